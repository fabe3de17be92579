/*
 * Works out when daily, weekly, monthly and season resets fall, how many have passed, and how a
 * countdown is worded. Reset texts are first placed on the server's current date; weekly and
 * monthly calculations then use only their time of day. Time left and passed counts share the same
 * helpers for finding a reset, so both agree on where a period begins. The schedule, the clock and
 * the localizer are looked up on use, so they must be registered before the calls that require
 * them. No state is kept here between calls.
 */
#include "game/foundation/time/date_time_helper.h"

#include "engine/core/text.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/reset_schedule.h"
#include "game/foundation/time/time_manager.h"
#include "game/services/localization/localization_keys.h"

#include <cmath>

namespace pellinor {
namespace {

constexpr Logger LOG("DateTimeHelper| ");
// Every month has a day 28, so a day up to this limit can be placed in any month.
constexpr int LATEST_RESET_DAY = 28;
constexpr int WEEK = DateTimeHelper::DAYS_OF_THE_WEEK;
constexpr std::string_view BLITZ_MODE = "BossRaid";

std::optional<DateTime> TryPlaceResetTime(std::string_view caller, std::string_view text) {
    const auto time = DateTimeHelper::TryParseTimeStringToDateTimeWithServerDate(text);
    if (!time)
        LOG.Error("{}: can't parse {} to DateTime format", caller, text);
    return time;
}

// Weekly and monthly resets have no time of their own: they happen at the configured time of the
// daily reset.
std::optional<DateTime> TryPlaceResetTime(std::string_view caller) {
    return TryPlaceResetTime(caller, Require<IResetSchedule>().DailyResetTimeString());
}

/// The last weekly reset at or before the moment.
DateTime LastWeeklyReset(DateTime moment, DayOfWeek day, DateTime resetTime) {
    // Adding a week before the remainder keeps the result from going negative. From a Monday back
    // to a Friday the difference is -4, which becomes 3 days.
    const int daysSince = (int(moment.GetDayOfWeek()) - int(day) + WEEK) % WEEK;
    const DateTime reset = moment.Date().AddDays(-daysSince) + resetTime.TimeOfDay();
    // On the reset day itself, before the reset time, the last reset was a week earlier. A moment
    // exactly on the reset counts as past it.
    return reset > moment ? reset.AddDays(-WEEK) : reset;
}

/// The month of the last monthly reset at or before the moment, counted from year 0.
int MonthOfLastReset(DateTime moment, int day, DateTime resetTime) {
    const bool isAhead = DateTimeHelper::GetResetDateTime(moment, day, resetTime) > moment;
    // Counting months from year 0 makes a difference work across a new year: January 2024 is 24289
    // and December 2023 is 24288. While this month's reset is still ahead, the previous month
    // counts.
    return moment.Year() * 12 + moment.Month() - (isAhead ? 1 : 0);
}

bool VerifyHasSeasons(std::string_view caller, std::string_view gameMode) {
    if (gameMode == BLITZ_MODE)
        return true;
    // The mode is refused in both cases; the schedule only decides whether the log calls it
    // unsupported or unknown.
    if (Require<IResetSchedule>().IsGameMode(gameMode))
        LOG.Error("{}: Doesn't support gameMode [{}]", caller, gameMode);
    else
        LOG.Error("{}: Can't convert string [{}] to GameModeEnum", caller, gameMode);
    return false;
}

} // namespace

std::optional<DateTime> DateTimeHelper::TryParseTimeStringToDateTimeWithServerDate(std::string_view timeString) {
    const auto time = TryParseDateTimeStringToDateTime(timeString, DateTimeKind::Utc);
    if (!time)
        return std::nullopt;
    // Any date in the text is discarded and only hours, minutes and seconds are kept. The result
    // may therefore already be past, and callers that need the next reset must move it on.
    return ServerNow().Date() + TimeSpan(time->Hour(), time->Minute(), time->Second());
}

std::optional<DateTime> DateTimeHelper::TryParseDateTimeStringToDateTime(std::string_view text,
                                                                         std::string_view format) {
    return DateTime::TryParseExact(text, format);
}

std::optional<DateTime> DateTimeHelper::TryParseDateTimeStringToDateTime(std::string_view text,
                                                                         DateTimeKind dateTimeKind) {
    std::optional<DateTime> time = DateTime::TryParse(text);
    // A bare time of day takes precedence over whatever the general parser made of the same text.
    if (const auto timeOfDay = DateTime::TryParseTimeOfDay(text))
        time = DateTime::Today() + *timeOfDay;
    // The patterns are a fallback, tried only until something has been read. The month comes
    // first, so 3/4/2024 is 4 March.
    for (const char* pattern : {"M/d/yyyy H:mm:ss", "M/d/yyyy H:mm", "M/d/yyyy"}) {
        if (!time)
            time = DateTime::TryParseExact(Trim(text), pattern);
    }
    // The difference between the value and its local form is the device's offset, and subtracting
    // it gives UTC. At seven hours ahead, 10:00 turns into 17:00, the offset is 7 hours and the
    // result is 03:00.
    if (time && dateTimeKind == DateTimeKind::Local)
        *time -= time->ToLocalTime() - *time;
    return time;
}

std::optional<DayOfWeek> DateTimeHelper::TryParseDayOfWeek(std::string_view text) {
    const auto day = TryParseEnum<DayOfWeek>(Trim(text));
    // The bounds turn away a parsed value that is not one of the seven days.
    return day && *day >= DayOfWeek::Sunday && *day <= DayOfWeek::Saturday ? day : std::nullopt;
}

std::optional<DateTime> DateTimeHelper::TryGetWeeklyResetDate(DayOfWeek dayOfWeek) {
    const auto resetTime = TryPlaceResetTime("TryGetWeeklyResetDate");
    if (!resetTime)
        return std::nullopt;
    // The last reset is at or before now and less than a week old, so a week later is always
    // ahead. Exactly at a reset this gives the following one.
    return LastWeeklyReset(ServerNow(), dayOfWeek, *resetTime).AddDays(WEEK);
}

bool DateTimeHelper::IsActive(DateTime startDate, DateTime endDate) {
    const DateTime now = ServerNow();
    return startDate <= now && now < endDate;
}

TimeSpan DateTimeHelper::GetRemainingTime(DateTime endDate) {
    return endDate - ServerNow();
}

TimeSpan DateTimeHelper::GetResetDateTimeSpan(std::string_view resetDateTimeString) {
    const auto reset = TryPlaceResetTime("GetResetDateTimeSpan", resetDateTimeString);
    if (!reset)
        return {};
    // With a reset at 04:00, a call at 05:00 gives 23 hours. Exactly at the reset the result is
    // zero, unlike the weekly and monthly overloads, which already move on to the next one.
    return GetRemainingTime(ServerNow() > *reset ? reset->AddDays(1) : *reset);
}

TimeSpan DateTimeHelper::GetResetDateTimeSpan(DayOfWeek resetDayOfWeek) {
    const auto resetTime = TryPlaceResetTime("GetResetDateTimeSpan");
    if (!resetTime)
        return {};
    return GetRemainingTime(LastWeeklyReset(ServerNow(), resetDayOfWeek, *resetTime).AddDays(WEEK));
}

TimeSpan DateTimeHelper::GetResetDateTimeSpan(int resetDayOfMonth) {
    const auto resetTime = TryPlaceResetTime("GetResetDateTimeSpan");
    if (!resetTime)
        return {};
    if (resetDayOfMonth < 0 || resetDayOfMonth > LATEST_RESET_DAY) {
        LOG.Error(
            "GetResetDateTimeSpan: GetResetDateTimeSpan: can't get rest timespan for resetDayOfMonth morethan 28");
        return {};
    }
    const DateTime now = ServerNow();
    const DateTime reset = GetResetDateTime(now, resetDayOfMonth, *resetTime);
    // Once this month's reset is reached, the next month's is used. GetResetDateTime takes only
    // year and month from its base, so day 0 becomes the last day of that next month.
    return (now < reset ? reset : GetResetDateTime(now.AddMonths(1), resetDayOfMonth, *resetTime)) - now;
}

// Day 0 means the last day of the base month, such as 29 in February 2024. Other days are used
// unchecked; the monthly methods here reject anything outside 0 to 28 before calling.
DateTime DateTimeHelper::GetResetDateTime(DateTime baseTime, int dayOfMonth, DateTime resetTimeUTC) {
    const int day = dayOfMonth == 0 ? DateTime::DaysInMonth(baseTime.Year(), baseTime.Month()) : dayOfMonth;
    return {baseTime.Year(), baseTime.Month(), day, resetTimeUTC.Hour(), resetTimeUTC.Minute(), resetTimeUTC.Second()};
}

TimeSpan DateTimeHelper::GetResetGameModeDateTimeSpan(std::string_view gameModeString) {
    return VerifyHasSeasons("GetResetGameModeDateTimeSpan", gameModeString) ? GetResetBossRaidDateTimeSpan(ServerNow())
                                                                            : TimeSpan();
}

TimeSpan DateTimeHelper::GetResetBossRaidDateTimeSpan(DateTime currentTime) {
    const auto seasons = Require<IResetSchedule>().BlitzSeasons();
    if (!seasons) {
        LOG.Error("GetResetBossRaidDateTimeSpan: Blitz campaign data is missing");
        return {};
    }
    std::optional<DateTime> nextStart;
    for (const auto& season : *seasons) {
        // Seasons may come in any order, since the earliest start after the current time is kept.
        // A season starting exactly now is not the next one.
        if (season.StartDate > currentTime && (!nextStart || season.StartDate < nextStart))
            nextStart = season.StartDate;
    }
    if (!nextStart)
        LOG.Error("GetResetBossRaidDateTimeSpan: Next Blitz campaign data is missing");
    // With no later season the current time stands in for the start, which gives zero.
    return nextStart.value_or(currentTime) - currentTime;
}

int DateTimeHelper::GetPassedResetTime(DateTime lastTime, std::string_view resetTimeString) {
    const auto resetTime = TryPlaceResetTime("GetPassedResetTime", resetTimeString);
    if (!resetTime)
        return 0;
    // Counting starts from the last reset at or before the earlier time, not from that time
    // itself. With a reset at 04:00, from 03:00 to 05:00 on one day is 25 hours after the previous
    // day's reset, so one reset has passed.
    const DateTime reset = lastTime.Date() + resetTime->TimeOfDay();
    return (ServerNow() - (reset > lastTime ? reset.AddDays(-1) : reset)).Days();
}

int DateTimeHelper::GetPassedResetTime(DateTime lastTime, DayOfWeek dayOfWeek) {
    const auto resetTime = TryPlaceResetTime("GetPassedResetTime");
    return resetTime ? (ServerNow() - LastWeeklyReset(lastTime, dayOfWeek, *resetTime)).Days() / WEEK : 0;
}

int DateTimeHelper::GetPassedResetTime(DateTime lastTime, int dayOfMonth) {
    if (dayOfMonth < 0 || dayOfMonth > LATEST_RESET_DAY) {
        LOG.Error("GetPassedResetTime: can't get passed reset time for resetDayOfMonth morethan 28");
        return 0;
    }
    const auto resetTime = TryPlaceResetTime("GetPassedResetTime");
    // The difference between reset months is the number of resets. With day 5, from 4 January to 6
    // January gives 1, and from 31 January to 4 February gives 0.
    return resetTime ? MonthOfLastReset(ServerNow(), dayOfMonth, *resetTime) -
                           MonthOfLastReset(lastTime, dayOfMonth, *resetTime)
                     : 0;
}

int DateTimeHelper::GetPassedGameModeResetTime(std::string_view gameModeString, DateTime lastTime) {
    return VerifyHasSeasons("GetPassedGameModeResetTime", gameModeString)
               ? GetPassedBossRaidSeasonResetTime(lastTime, ServerNow())
               : 0;
}

int DateTimeHelper::GetPassedBossRaidSeasonResetTime(DateTime lastTime, DateTime currentTime) {
    const auto seasons = Require<IResetSchedule>().BlitzSeasons();
    if (!seasons) {
        LOG.Error("GetPassedBossRaidSeasonResetTime: Blitz campaign data is missing");
        return 0;
    }
    // Passed seasons are counted by their end, while the countdown above looks at starts. Leaving
    // out the earlier bound and including the later one means back-to-back intervals never count a
    // season twice.
    return Count(Filter(
        *seasons, [&](const auto& season) { return season.EndDate > lastTime && season.EndDate <= currentTime; }));
}

std::string DateTimeHelper::GetGenericRemainingDateTimeFormat(DateTime targetDate) {
    return GetGenericDateTimeFormat(Require<TimeManager>().GetTimeLeftBeforeDate(targetDate));
}

DateTimeHelper::CountdownText DateTimeHelper::GetGenericRemainingDateTimeKey(DateTime targetDate) {
    return GetGenericDateTimeKey(Require<TimeManager>().GetTimeLeftBeforeDate(targetDate));
}

std::string DateTimeHelper::GetGenericDateTimeFormat(TimeSpan timeSpan) {
    const CountdownText text = GetGenericDateTimeKey(timeSpan);
    return Require<ITextLocalizer>().LocalizeText(text.Key, text.Parameters);
}

DateTimeHelper::CountdownText DateTimeHelper::GetGenericDateTimeKey(TimeSpan timeSpan) {
    namespace Keys = LocalizationKeys::Generic;
    using std::to_string;
    // The largest unit that is not zero picks the key, and smaller units beyond those it shows are
    // dropped without rounding: 1 day, 2 hours and 59 minutes gives "1" and "2". The parameters
    // must stay in the order the localized text expects.
    if (timeSpan.Days() >= 1)
        return {Keys::TIMER_D_H, {to_string(timeSpan.Days()), to_string(timeSpan.Hours())}};
    if (timeSpan.Hours() >= 1)
        return {Keys::TIMER_H_M, {to_string(timeSpan.Hours()), to_string(timeSpan.Minutes())}};
    if (timeSpan.Minutes() >= 1)
        return {Keys::TIMER_M, {to_string(timeSpan.Minutes())}};
    return {Keys::TIMER_LOWER_M, {to_string(timeSpan.Seconds())}};
}

float DateTimeHelper::GetWaitingTimeToUpdate(TimeSpan timeSpan) {
    // In the last minute the text shows seconds, so it needs a refresh every second.
    if (timeSpan.Hours() == 0 && timeSpan.Minutes() == 0)
        return MIN_WAITING_TIME_SEC;
    // Otherwise the wait lasts until the minutes change: 5 minutes 20 seconds gives 20. On a full
    // minute the remainder is 0, and the minimum keeps the caller from waiting no time at all.
    const auto seconds = float(std::ceil(std::fmod(timeSpan.TotalSeconds(), 60)));
    return seconds == 0 ? MIN_WAITING_TIME_SEC : seconds;
}

std::string DateTimeHelper::GetDateTimeString(DateTime dateTime, std::string_view format) {
    const size_t month = format.find("MMM");
    // Four letters ask for the full month name, which is left to the ordinary formatting.
    const bool isShortMonth = month != format.npos && format.substr(month, 4) != "MMMM";
    const Ref<ITextLocalizer> localizer = SharedContext::Get<ITextLocalizer>();
    // The localizer is optional here: without one the date is still written, with the month as
    // ToString gives it.
    if (!isShortMonth || !localizer || localizer->CurrentLanguageCode() == "EN")
        return dateTime.ToString(format);
    // The format is split around the month: "dd MMM yyyy" is written as the day, the localized
    // month and then " yyyy" through a further call, which also handles a later short month.
    return dateTime.ToString(format.substr(0, month)) +
           localizer->LocalizeText(fmt::format("generic/date/month-short/{}", dateTime.Month()), {}) +
           GetDateTimeString(dateTime, format.substr(month + 3));
}

std::string DateTimeHelper::GetDaySuffix(int day) {
    if (Require<ITextLocalizer>().CurrentLanguageCode() != "EN")
        return {};
    // The last digit decides, except for 11 to 13: 21 gives "st" but 11 gives "th". The exceptions
    // compare the whole number, which is enough for days of a month.
    if (day % 10 == 1 && day != 11)
        return "st";
    if (day % 10 == 2 && day != 12)
        return "nd";
    return day % 10 == 3 && day != 13 ? "rd" : "th";
}

} // namespace pellinor
