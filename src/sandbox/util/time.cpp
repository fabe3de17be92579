/*
 * Turns moments into text and back, and works out when the daily, weekly and monthly resets last
 * fell, in UTC. ParseTimeOfDay leans on ParseTime, and ExpandRelativeDate ends in FormatTime, so a
 * change to those two reaches further than their own callers. The resets share one step: they move
 * the present back by the time of day, so that a game day counts as a calendar day. Clock keeps
 * its origin apart from the time elapsed, which other threads may read and advance.
 */
#include "sandbox/util/time.h"

#include "sandbox/util/encoding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <fmt/format.h>

namespace sandbox {

using namespace std::chrono;

// Works run by run: a known letter gives its value, padded with zeros to the run's length but
// never cut, so the 5th is 5 under "d" and 05 under "dd", and the 15th is 15 under both. Other
// characters, such as T or a colon, are copied.
std::string FormatTime(Time time, std::string_view pattern) {
    const auto midnight = floor<days>(time);
    const year_month_day date(midnight);
    const hh_mm_ss clock(floor<seconds>(time - midnight));
    const std::map<char, long> parts = {{'y', int(date.year())},        {'M', unsigned(date.month())},
                                        {'d', unsigned(date.day())},    {'H', clock.hours().count()},
                                        {'m', clock.minutes().count()}, {'s', clock.seconds().count()}};
    std::string text;
    while (!pattern.empty()) {
        const auto run = std::min(pattern.find_first_not_of(pattern.front()), pattern.size());
        const auto part = parts.find(pattern.front());
        text += part == parts.end() ? std::string(pattern.substr(0, run)) : fmt::format("{:0{}}", part->second, run);
        pattern.remove_prefix(run);
    }
    return text;
}

std::string FormatTime(Time time) {
    const auto fraction = floor<milliseconds>(time - floor<seconds>(time)).count();
    return FormatTime(time, "yyyy-MM-ddTHH:mm:ss") + (fraction ? fmt::format(".{:03}Z", fraction) : "Z");
}

// The three fields of the date are enough in either form, and a missing time of day stays at
// midnight. "12/5/2024" stops the first form at the slash with only `y` written, and the second
// form then writes all three again.
std::optional<Time> ParseTime(std::string_view text) {
    const std::string terminated(text);
    int y = 0, h = 0, min = 0, s = 0, ms = 0;
    unsigned m = 0, d = 0;
    if (std::sscanf(terminated.c_str(), "%4d-%2u-%2u%*c%2d:%2d:%2d.%3d", &y, &m, &d, &h, &min, &s, &ms) < 3 &&
        std::sscanf(terminated.c_str(), "%2u/%2u/%4d %2d:%2d:%2d", &d, &m, &y, &h, &min, &s) < 3) {
        return std::nullopt;
    }
    // The date is checked with the year as written, before the clamp below, so 31 April gives
    // nothing in any year.
    if (!year_month_day(year(y), month(m), day(d)).ok()) {
        return std::nullopt;
    }
    // Years such as 1 and 9999 mean "always" and "never", and lie outside what Time holds.
    const year_month_day date(year(std::clamp(y, 1970, 2200)), month(m), day(d));
    return sys_days(date) + hours(h) + minutes(min) + seconds(s) + milliseconds(ms);
}

std::optional<Duration> ParseTimeOfDay(std::string_view text) {
    // A bare "5:30" fails both date forms at its colon and falls through to the reading below. A
    // date without a time counts as midnight.
    if (const auto time = ParseTime(text)) {
        return *time - floor<days>(*time);
    }
    int h = 0, m = 0, s = 0;
    if (std::sscanf(std::string(text).c_str(), "%2d:%2d:%2d", &h, &m, &s) < 2) {
        return std::nullopt;
    }
    return hours(h) + minutes(m) + seconds(s);
}

weekday ParseWeekday(std::string_view name) {
    constexpr std::array<std::string_view, 7> NAMES = {"sunday",   "monday", "tuesday", "wednesday",
                                                       "thursday", "friday", "saturday"};
    const auto found = std::ranges::find(NAMES, ToLower(name));
    // `weekday` counts from 0 for Sunday, so the order of NAMES matters: "friday" at index 5 is
    // Friday.
    return found == NAMES.end() ? Monday : weekday(unsigned(found - NAMES.begin()));
}

std::int64_t ToTicks(Time time) {
    constexpr std::int64_t TICKS_AT_EPOCH = 621'355'968'000'000'000;
    return TICKS_AT_EPOCH + duration_cast<nanoseconds>(time.time_since_epoch()).count() / 100;
}

std::optional<std::string> ExpandRelativeDate(std::string_view text, Time now) {
    const auto bar = text.find('|');
    std::string_view rest = text.substr(0, bar);
    const bool isToday = rest.starts_with("@today");
    if (!isToday && !rest.starts_with("@now")) {
        return std::nullopt;
    }
    Time time = isToday ? Time(floor<days>(now)) : Time(floor<seconds>(now));
    rest.remove_prefix(isToday ? 6 : 4);
    while (!rest.empty()) {
        int count = 0;
        const auto [unit, error] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), count);
        // The tests run in this order so that `*unit` is read only when a character follows the
        // number: "+12" ends without a unit and gives nothing. Steps may follow one another, as in
        // "@now-1d+6h".
        if ((rest.front() != '+' && rest.front() != '-') || error != std::errc() || unit == rest.data() + rest.size() ||
            (*unit != 'd' && *unit != 'h')) {
            return std::nullopt;
        }
        time += hours(*unit == 'd' ? 24 : 1) * (rest.front() == '-' ? -count : count);
        rest.remove_prefix(unit + 1 - rest.data());
    }
    return bar == text.npos ? FormatTime(time) : FormatTime(time, text.substr(bar + 1));
}

Time LastDailyReset(Time now, Duration timeOfDay) {
    // With a reset at 05:00, 03:00 becomes 22:00 of the day before, and so gives yesterday's
    // 05:00. At 05:00 sharp it gives today's.
    return floor<days>(now - timeOfDay) + timeOfDay;
}

Time LastWeeklyReset(Time now, Duration timeOfDay, weekday day) {
    const sys_days today = floor<days>(now - timeOfDay);
    // The difference of two weekdays is 0 to 6 days, never negative: from a Sunday back to Monday
    // it is 6.
    return today - (weekday(today) - day) + timeOfDay;
}

Time LastMonthlyReset(Time now, Duration timeOfDay, unsigned dayOfMonth) {
    const year_month_day today(floor<days>(now - timeOfDay));
    // Day 0 counts as the 1st, and a day that the month lacks as its last: 31 gives 30 April.
    const auto resetIn = [&](year_month month) {
        return sys_days(month / std::min(day(std::max(dayOfMonth, 1u)), (month / last).day())) + timeOfDay;
    };
    const year_month thisMonth = today.year() / today.month();
    // On 10 May a reset on the 15th still lies ahead, so April's is the latest. Going back from
    // January gives December of the year before.
    return resetIn(thisMonth) <= now ? resetIn(thisMonth) : resetIn(thisMonth - months(1));
}

// The system's time is read only here. After that the calendar runs on the steady clock, or on
// Advance alone when stepped, so a change of the system's time does not move it.
Clock::Clock(std::optional<Time> steppedStart)
    : isStepped(steppedStart.has_value()), origin(steppedStart.value_or(system_clock::now())) {}

Duration Clock::Elapsed() const {
    const Duration stepped(advanced.load());
    return isStepped ? stepped : stepped + (steady_clock::now() - started);
}

Duration Clock::Advance(Duration duration) {
    // `fetch_add` gives the count before this step, so adding the step gives this call's own
    // total. A second load could take in another thread's step.
    const Duration stepped(advanced.fetch_add(duration.count()) + duration.count());
    return isStepped ? stepped : stepped + (steady_clock::now() - started);
}

} // namespace sandbox
