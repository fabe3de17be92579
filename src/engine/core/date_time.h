#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A signed length of time, in ticks of 100 ns. Arithmetic stops at the limits.
class TimeSpan {
public:
    static constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr int64_t TICKS_PER_SECOND = TICKS_PER_MILLISECOND * 1000;
    static constexpr int64_t TICKS_PER_MINUTE = TICKS_PER_SECOND * 60;
    static constexpr int64_t TICKS_PER_HOUR = TICKS_PER_MINUTE * 60;
    static constexpr int64_t TICKS_PER_DAY = TICKS_PER_HOUR * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t tickCount) : ticks(tickCount) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks(hours * TICKS_PER_HOUR + minutes * TICKS_PER_MINUTE + seconds * TICKS_PER_SECOND) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds)
        : ticks(days * TICKS_PER_DAY + TimeSpan(hours, minutes, seconds).ticks) {}

    static constexpr TimeSpan Zero() { return {}; }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    /// Reads "[-][d.]h:mm[:ss[.fffffff]]", or a whole number of days.
    [[nodiscard]] static std::optional<TimeSpan> TryParse(std::string_view text);
    /// "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;
    /// Writes the unsigned components by a pattern of d, h, m, s and f, such as "hh\\:mm\\:ss".
    std::string ToString(std::string_view pattern) const;

    constexpr int64_t Ticks() const { return ticks; }
    constexpr int Days() const { return int(ticks / TICKS_PER_DAY); }
    constexpr int Hours() const { return int(ticks / TICKS_PER_HOUR % 24); }
    constexpr int Minutes() const { return int(ticks / TICKS_PER_MINUTE % 60); }
    constexpr int Seconds() const { return int(ticks / TICKS_PER_SECOND % 60); }
    constexpr int Milliseconds() const { return int(ticks / TICKS_PER_MILLISECOND % 1000); }
    constexpr double TotalDays() const { return double(ticks) / TICKS_PER_DAY; }
    constexpr double TotalHours() const { return double(ticks) / TICKS_PER_HOUR; }
    constexpr double TotalMinutes() const { return double(ticks) / TICKS_PER_MINUTE; }
    constexpr double TotalSeconds() const { return double(ticks) / TICKS_PER_SECOND; }
    /// The same length without its sign.
    TimeSpan Duration() const { return ticks < 0 ? -*this : *this; }

    TimeSpan operator-() const { return TimeSpan() - *this; }
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator*(double factor) const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t ticks = 0;
};

/// An instant in UTC, in ticks of 100 ns since the start of year 1. Arithmetic stops at the minimum (which is also the
/// default) and the maximum.
class DateTime {
public:
    static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;
    static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t tickCount)
        : ticks(tickCount < 0 ? 0 : (tickCount > MAX_TICKS ? MAX_TICKS : tickCount)) {}
    /// Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static constexpr DateTime MinValue() { return {}; }
    static constexpr DateTime MaxValue() { return DateTime(MAX_TICKS); }
    static constexpr DateTime UnixEpoch() { return DateTime(UNIX_EPOCH_TICKS); }
    static DateTime UtcNow();
    /// What the device's wall clock shows.
    static DateTime Now() { return UtcNow().ToLocalTime(); }
    /// The device's date.
    static DateTime Today() { return Now().Date(); }
    static DateTime FromUnixSeconds(int64_t seconds);
    static int DaysInMonth(int year, int month);

    /// Reads ISO 8601: a date, then optionally a time (after "T" or a blank) and an offset. No offset means UTC.
    [[nodiscard]] static std::optional<DateTime> TryParse(std::string_view text);
    /// Reads by a pattern such as "d/M/yyyy H:mm:ss". A pattern without a date gives a time on the first day.
    [[nodiscard]] static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view pattern);
    /// Reads a bare time of day: "H:mm" or "H:mm:ss".
    [[nodiscard]] static std::optional<TimeSpan> TryParseTimeOfDay(std::string_view text);
    /// "yyyy-MM-ddTHH:mm:ss[.fffffff]Z".
    std::string ToString() const;
    /// Writes by a pattern of y, M, d, H, h, m, s, f and tt. MMM and ddd give English names.
    std::string ToString(std::string_view pattern) const;

    constexpr int64_t Ticks() const { return ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    constexpr int Hour() const { return TimeOfDay().Hours(); }
    constexpr int Minute() const { return TimeOfDay().Minutes(); }
    constexpr int Second() const { return TimeOfDay().Seconds(); }
    constexpr DayOfWeek GetDayOfWeek() const { return DayOfWeek((ticks / TimeSpan::TICKS_PER_DAY + 1) % 7); }
    constexpr TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TICKS_PER_DAY); }
    constexpr DateTime Date() const { return DateTime(ticks - TimeOfDay().Ticks()); }
    constexpr int64_t ToUnixSeconds() const { return (ticks - UNIX_EPOCH_TICKS) / TimeSpan::TICKS_PER_SECOND; }
    /// Shifted by the device's time zone, for display.
    DateTime ToLocalTime() const;

    /// The day is clamped to the length of the month reached.
    [[nodiscard]] DateTime AddMonths(int months) const;
    [[nodiscard]] DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    [[nodiscard]] DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }

    DateTime operator+(TimeSpan span) const { return DateTime((TimeSpan(ticks) + span).Ticks()); }
    DateTime operator-(TimeSpan span) const { return DateTime((TimeSpan(ticks) - span).Ticks()); }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(ticks - other.ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    auto operator<=>(const DateTime&) const = default;

private:
    int64_t ticks = 0;
};

} // namespace engine
