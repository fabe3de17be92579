/*
 * Does the arithmetic, parsing and formatting of time spans and dates, both held as a count of
 * ticks, with std::chrono supplying the calendar. Reading goes through a Scanner that walks the
 * text and notes mismatches, while TryMake checks the ranges of a date. Writing splits a pattern
 * into tokens and turns each into text, with date tokens falling back on the span writer for the
 * time of day. The current time comes from Clock, not straight from the system.
 */
#include "engine/core/date_time.h"

#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/core/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <stdexcept>

namespace engine {
namespace {

constexpr int MAX_YEAR = 9999;
// The seventh decimal of a second is one tick of 100 ns, so seven digits read as an integer are a
// tick count.
constexpr size_t FRACTION_DIGITS = 7;
constexpr int64_t UNIX_EPOCH_DAY = DateTime::UNIX_EPOCH_TICKS / TimeSpan::TICKS_PER_DAY;
constexpr std::string_view DAY_NAMES[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::string_view MONTH_NAMES[] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};

std::chrono::year_month_day CalendarDate(int64_t ticks) {
    // Ticks count from year 1 and sys_days from 1970, so the days between them are taken off.
    return std::chrono::sys_days(std::chrono::days(ticks / TimeSpan::TICKS_PER_DAY - UNIX_EPOCH_DAY));
}

std::optional<DateTime> TryMake(int year, int month, int day, int hour, int minute, int second) {
    const auto isWithin = [](int value, int min, int max) { return value >= min && value <= max; };
    // The month is checked before DaysInMonth receives it, and the short circuit keeps a bad one
    // out.
    if (!isWithin(year, 1, MAX_YEAR) || !isWithin(month, 1, 12) ||
        !isWithin(day, 1, DateTime::DaysInMonth(year, month)) || !isWithin(hour, 0, 23) || !isWithin(minute, 0, 59) ||
        !isWithin(second, 0, 59)) {
        return std::nullopt;
    }
    const std::chrono::sys_days date = std::chrono::year(year) / month / day;
    return DateTime(TimeSpan(int(date.time_since_epoch().count() + UNIX_EPOCH_DAY), hour, minute, second).Ticks());
}

/// Reads a text from the left. A mismatch is remembered, so that a parser checks once, at its end.
class Scanner {
public:
    explicit Scanner(std::string_view input) : text(input) {}

    bool IsComplete() const { return isValid && text.empty(); }

    bool Accept(std::string_view literal) {
        const bool isPresent = text.starts_with(literal);
        if (isPresent)
            text.remove_prefix(literal.size());
        return isPresent;
    }

    void Expect(std::string_view literal) { isValid &= Accept(literal); }

    int Number(size_t minDigits, size_t maxDigits) { return TryParseInt(Digits(minDigits, maxDigits)).value_or(0); }

    /// The digits after a decimal point, as ticks.
    TimeSpan Fraction() {
        // "5" becomes "5000000", half a second, and digits past the seventh are cut off, not
        // rounded. With no digits at all, the padding still leaves ParseInt a valid 0.
        std::string digits(Digits(1, text.size()));
        digits.resize(FRACTION_DIGITS, '0');
        return TimeSpan(ParseInt(digits));
    }

    /// What follows the hours in "h:mm[:ss[.f]]".
    TimeSpan TimeOfDayAfter(int hours) {
        Expect(":");
        const int minutes = Number(1, 2);
        const int seconds = Accept(":") ? Number(1, 2) : 0;
        isValid &= hours < 24 && minutes < 60 && seconds < 60;
        return TimeSpan(hours, minutes, seconds) + (Accept(".") ? Fraction() : TimeSpan());
    }

    TimeSpan UtcOffset() {
        const bool isWest = Accept("-");
        // A text without an offset, like one ending in "Z", is taken as UTC.
        if (!isWest && !Accept("+")) {
            Accept("Z");
            return {};
        }
        const int hours = Number(2, 2);
        // Without a colon the minutes may be absent: "+02", "+0230" and "+02:30" are all accepted.
        const int minutes = Accept(":") ? Number(2, 2) : Number(0, 2);
        isValid &= hours <= 14 && minutes < 60;
        return TimeSpan(hours, minutes, 0) * (isWest ? -1 : 1);
    }

private:
    std::string_view Digits(size_t minDigits, size_t maxDigits) {
        const std::string_view digits = text.substr(0, std::min(text.find_first_not_of("0123456789"), maxDigits));
        isValid &= digits.size() >= minDigits;
        text.remove_prefix(digits.size());
        return digits;
    }

    std::string_view text;
    bool isValid = true;
};

/// A run of one pattern letter, or literal text (letter 0).
struct Token {
    char letter;
    // A view into the pattern, which must outlive the token.
    std::string_view text;
};

std::vector<Token> Tokenize(std::string_view pattern) {
    std::vector<Token> tokens;
    while (!pattern.empty()) {
        const char c = pattern.front();
        size_t length = pattern.find_first_not_of(c);
        if (c == '\\') {
            length = 2;
            tokens.push_back({0, pattern.substr(1, 1)});
        } else if (c == '\'') {
            // For "'at' H" the closing quote is at 3, so 4 characters are consumed and the token's
            // text is "at". Without a closing quote the rest of the pattern is literal, and the
            // clamp below absorbs the extra 1.
            length = std::min(pattern.find(c, 1), pattern.size()) + 1;
            tokens.push_back({0, pattern.substr(1, length - 2)});
        } else {
            // Separators such as ":" become runs too; the writers' default cases copy them
            // unchanged.
            tokens.push_back({c, pattern.substr(0, length)});
        }
        pattern.remove_prefix(std::min(length, pattern.size()));
    }
    return tokens;
}

std::string WriteNumber(int64_t value, const Token& token) {
    return fmt::format("{:0{}}", value, token.text.size());
}
std::string WriteName(std::string_view name, const Token& token) {
    return std::string(token.text.size() == 3 ? name.substr(0, 3) : name);
}

std::string WriteSpanToken(TimeSpan span, const Token& token) {
    switch (token.letter) {
    case 'd': return WriteNumber(span.Days(), token);
    case 'H':
    case 'h': return WriteNumber(span.Hours(), token);
    case 'm': return WriteNumber(span.Minutes(), token);
    case 's': return WriteNumber(span.Seconds(), token);
    // Padded to seven digits before cutting, so 0.05 s is "0500000" and "ff" writes "05".
    case 'f': return fmt::format("{:07}", span.Ticks() % TimeSpan::TICKS_PER_SECOND).substr(0, token.text.size());
    default: return std::string(token.text);
    }
}

std::string WriteDateToken(DateTime time, const Token& token) {
    const bool isLong = token.text.size() > 2;
    switch (token.letter) {
    case 'y': return WriteNumber(isLong ? time.Year() : time.Year() % 100, token);
    case 'M': return isLong ? WriteName(MONTH_NAMES[time.Month() - 1], token) : WriteNumber(time.Month(), token);
    case 'd': return isLong ? WriteName(DAY_NAMES[int(time.GetDayOfWeek())], token) : WriteNumber(time.Day(), token);
    // Maps 0 to 12, 12 to 12 and 13 to (13 + 11) % 12 + 1 = 1.
    case 'h': return WriteNumber((time.Hour() + 11) % 12 + 1, token);
    case 't': return std::string(time.Hour() < 12 ? "AM" : "PM").substr(0, token.text.size());
    default: return WriteSpanToken(time.TimeOfDay(), token);
    }
}

} // namespace

TimeSpan TimeSpan::FromDays(double days) {
    return TimeSpan(TICKS_PER_DAY) * days;
}
TimeSpan TimeSpan::FromHours(double hours) {
    return TimeSpan(TICKS_PER_HOUR) * hours;
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return TimeSpan(TICKS_PER_MINUTE) * minutes;
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan(TICKS_PER_SECOND) * seconds;
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return TimeSpan(TICKS_PER_MILLISECOND) * milliseconds;
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    int64_t sum = 0;
    // A sum can overflow only when both operands have the same sign, so the sign of the other one
    // tells which limit to return.
    if (__builtin_add_overflow(ticks, other.ticks, &sum))
        return other.ticks > 0 ? MaxValue() : MinValue();
    return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    int64_t difference = 0;
    if (__builtin_sub_overflow(ticks, other.ticks, &difference))
        return other.ticks < 0 ? MaxValue() : MinValue();
    return TimeSpan(difference);
}

TimeSpan TimeSpan::operator*(double factor) const {
    // The product goes through a double, which holds every whole number only up to 2^53, about 28
    // years in ticks; longer spans may not keep their last ticks.
    return TimeSpan(ToInt64(RoundHalfAway(double(ticks) * factor)));
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
    const std::string trimmed = Trim(text);
    Scanner scanner(trimmed);
    const bool isNegative = scanner.Accept("-");
    // Seven digits at most: 9,999,999 days are about 8.64e18 ticks, which still fits in 64 bits,
    // where the limit is about 9.22e18.
    const int first = scanner.Number(1, 7);
    TimeSpan span(first, 0, 0, 0);
    // The first number means days in "5" and in "1.02:30", but hours in "2:30".
    if (scanner.Accept("."))
        span += scanner.TimeOfDayAfter(scanner.Number(1, 2));
    else if (!scanner.IsComplete())
        span = scanner.TimeOfDayAfter(first);
    if (!scanner.IsComplete())
        return std::nullopt;
    return isNegative ? -span : span;
}

std::string TimeSpan::ToString() const {
    // The pattern overload writes Duration(), so the sign is put in front here. Days and fraction
    // appear only when they are not zero: 90061 seconds give "1.01:01:01".
    return (ticks < 0 ? "-" : "") + ToString(fmt::format("{}hh:mm:ss{}", Days() != 0 ? "d." : "",
                                                         ticks % TICKS_PER_SECOND != 0 ? ".fffffff" : ""));
}

std::string TimeSpan::ToString(std::string_view pattern) const {
    std::string text;
    for (const Token& token : Tokenize(pattern))
        text += WriteSpanToken(Duration(), token);
    return text;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    const auto time = TryMake(year, month, day, hour, minute, second);
    if (!time)
        throw std::out_of_range(fmt::format("No such date: {}-{}-{} {}:{}:{}", year, month, day, hour, minute, second));
    *this = *time;
}

DateTime DateTime::UtcNow() {
    return DateTime(Clock::UtcTicks());
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    constexpr int64_t LIMIT = MAX_TICKS / TimeSpan::TICKS_PER_SECOND;
    // Clamped before multiplying, so that the product cannot overflow.
    return UnixEpoch() + TimeSpan(Clamp(seconds, -LIMIT, LIMIT) * TimeSpan::TICKS_PER_SECOND);
}

int DateTime::DaysInMonth(int year, int month) {
    return int(unsigned((std::chrono::year(year) / month / std::chrono::last).day()));
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    const std::string trimmed = Trim(text);
    Scanner scanner(trimmed);
    const int year = scanner.Number(4, 4);
    scanner.Expect("-");
    const int month = scanner.Number(1, 2);
    scanner.Expect("-");
    const auto date = TryMake(year, month, scanner.Number(1, 2), 0, 0, 0);
    TimeSpan time;
    if (scanner.Accept("T") || scanner.Accept(" "))
        time = scanner.TimeOfDayAfter(scanner.Number(1, 2));
    // Subtracting the offset leads to UTC and may turn the time negative: "2024-03-01T01:00+02:00"
    // gives -1 hour, and so 23:00 on 29 February.
    time -= scanner.UtcOffset();
    if (!date || !scanner.IsComplete())
        return std::nullopt;
    return *date + time;
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view pattern) {
    Scanner scanner(text);
    // Parts that the pattern lacks keep these values, so "HH:mm" alone yields a time on 1 January
    // of year 1.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    TimeSpan fraction;
    for (const Token& token : Tokenize(pattern)) {
        const size_t width = token.text.size();
        switch (token.letter) {
        case 'y': year = width > 2 ? scanner.Number(4, 4) : 2000 + scanner.Number(2, 2); break;
        // The run's length is the least number of digits: "M" takes "3" or "12", while "MM" needs
        // two.
        case 'M': month = scanner.Number(width, 2); break;
        case 'd': day = scanner.Number(width, 2); break;
        case 'H': hour = scanner.Number(width, 2); break;
        case 'm': minute = scanner.Number(width, 2); break;
        case 's': second = scanner.Number(width, 2); break;
        case 'f': fraction = scanner.Fraction(); break;
        default: scanner.Expect(token.text);
        }
    }
    const auto time = TryMake(year, month, day, hour, minute, second);
    if (!time || !scanner.IsComplete())
        return std::nullopt;
    return *time + fraction;
}

std::optional<TimeSpan> DateTime::TryParseTimeOfDay(std::string_view text) {
    const std::string trimmed = Trim(text);
    Scanner scanner(trimmed);
    const TimeSpan time = scanner.TimeOfDayAfter(scanner.Number(1, 2));
    return scanner.IsComplete() ? std::optional(time) : std::nullopt;
}

std::string DateTime::ToString() const {
    // The zeros go first, then a point left bare: ".5000000" becomes ".5" and ".0000000" becomes
    // nothing.
    return ToString("yyyy-MM-ddTHH:mm:ss") + TrimEnd(TrimEnd(ToString(".fffffff"), "0"), ".") + "Z";
}

std::string DateTime::ToString(std::string_view pattern) const {
    std::string text;
    for (const Token& token : Tokenize(pattern))
        text += WriteDateToken(*this, token);
    return text;
}

int DateTime::Year() const {
    return int(CalendarDate(ticks).year());
}
int DateTime::Month() const {
    return int(unsigned(CalendarDate(ticks).month()));
}
int DateTime::Day() const {
    return int(unsigned(CalendarDate(ticks).day()));
}

DateTime DateTime::ToLocalTime() const {
    const std::time_t seconds = ToUnixSeconds();
    std::tm local{};
    // tm_gmtoff is the offset in force at this moment, daylight saving included. It is added to
    // the full time, so fractions of a second survive; if the conversion fails, the time stays
    // unshifted.
    return localtime_r(&seconds, &local) ? AddSeconds(double(local.tm_gmtoff)) : *this;
}

DateTime DateTime::AddMonths(int months) const {
    // Counts months from year 0, in 64 bits so that a huge argument cannot overflow; 12 is January
    // of year 1.
    const int64_t index = int64_t{Year()} * 12 + Month() - 1 + months;
    if (index < 12)
        return MinValue();
    if (index / 12 > MAX_YEAR)
        return MaxValue();
    const int year = int(index / 12);
    const int month = int(index % 12) + 1;
    // 31 January 2024 plus 1 month has index 24289, so year 2024 and month 2, and the day drops
    // from 31 to 29.
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month))) + TimeOfDay();
}

} // namespace engine
