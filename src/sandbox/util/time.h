#pragma once

#include "sandbox/sandbox.h"

#include <atomic>

namespace sandbox {

/// ISO 8601 in UTC, with milliseconds when there are any.
std::string FormatTime(Time time);
/// Takes runs of y, M, d, H, m and s, as in "d/M/yyyy H:mm:ss".
std::string FormatTime(Time time, std::string_view pattern);
/// Reads ISO 8601 and "d/M/yyyy H:mm:ss", as UTC.
std::optional<Time> ParseTime(std::string_view text);
/// Reads "H:mm" or "H:mm:ss", alone or after a date.
std::optional<Duration> ParseTimeOfDay(std::string_view text);
/// Reads an English day name in any letter case; Monday when it is none.
std::chrono::weekday ParseWeekday(std::string_view name);
/// Steps of 100 ns since the start of year 1.
std::int64_t ToTicks(Time time);
/// Turns "@now", "@now-3d" or "@today+12h|H:mm" into a date; any other text gives nothing.
std::optional<std::string> ExpandRelativeDate(std::string_view text, Time now);

/// The latest moment at or before `now` that lies at `timeOfDay`.
Time LastDailyReset(Time now, Duration timeOfDay);
Time LastWeeklyReset(Time now, Duration timeOfDay, std::chrono::weekday day);
Time LastMonthlyReset(Time now, Duration timeOfDay, unsigned dayOfMonth);

/// The sandbox's calendar, and a steady count of time passed for delays. `Advance` and `Elapsed` may be called from any
/// thread; `Set` and `Now` only from the sandbox's own.
class Clock {
public:
    explicit Clock(std::optional<Time> steppedStart);

    bool IsStepped() const { return isStepped; }
    Duration Elapsed() const;
    Time Now() const { return origin + Elapsed(); }
    void Set(Time time) { origin = time - Elapsed(); }
    /// Gives the time elapsed after it.
    Duration Advance(Duration duration);

private:
    bool isStepped;
    Time origin;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    std::atomic<Duration::rep> advanced{0};
};

} // namespace sandbox
