#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

/// Localized text for the countdowns. The localization service registers itself under this type.
class ITextLocalizer {
public:
    virtual ~ITextLocalizer() = default;
    virtual std::string LocalizeText(const std::string& key, const std::vector<std::string>& parameters) const = 0;
    /// "EN" or "TH".
    virtual std::string CurrentLanguageCode() const = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };

/// The reset calendar and the countdown texts, all on the server's clock and in UTC. A failure is logged and gives a
/// zero duration or count.
class DateTimeHelper {
public:
    struct CountdownText {
        std::string Key;
        std::vector<std::string> Parameters;
    };

    static constexpr float MIN_WAITING_TIME_SEC = 1.0f;
    static constexpr int DAYS_OF_THE_WEEK = 7;

    /// Today's server date at the time of day in the text.
    [[nodiscard]] static std::optional<DateTime>
    TryParseTimeStringToDateTimeWithServerDate(std::string_view timeString);
    [[nodiscard]] static std::optional<DateTime> TryParseDateTimeStringToDateTime(std::string_view text,
                                                                                  std::string_view format);
    /// Reads ISO 8601, "M/d/yyyy" with or without a time, or a bare time of day on the device's date. A local time
    /// is converted to UTC.
    [[nodiscard]] static std::optional<DateTime> TryParseDateTimeStringToDateTime(std::string_view text,
                                                                                  DateTimeKind dateTimeKind);
    /// An English name in any letter case.
    [[nodiscard]] static std::optional<DayOfWeek> TryParseDayOfWeek(std::string_view text);
    [[nodiscard]] static std::optional<DateTime> TryGetWeeklyResetDate(DayOfWeek dayOfWeek);

    /// The start is included and the end is not.
    static bool IsActive(DateTime startDate, DateTime endDate);
    /// Negative once past.
    static TimeSpan GetRemainingTime(DateTime endDate);

    /// Until the next daily, weekly or monthly reset. A day of the month is 1 to 28, or 0 for the last.
    static TimeSpan GetResetDateTimeSpan(std::string_view resetDateTimeString);
    static TimeSpan GetResetDateTimeSpan(DayOfWeek resetDayOfWeek);
    static TimeSpan GetResetDateTimeSpan(int resetDayOfMonth);
    /// The reset of the base time's month.
    static DateTime GetResetDateTime(DateTime baseTime, int dayOfMonth, DateTime resetTimeUTC);
    static TimeSpan GetResetGameModeDateTimeSpan(std::string_view gameModeString);
    static TimeSpan GetResetBossRaidDateTimeSpan(DateTime currentTime);

    /// How many daily, weekly, monthly or season resets have passed since then.
    static int GetPassedResetTime(DateTime lastTime, std::string_view resetTimeString);
    static int GetPassedResetTime(DateTime lastTime, DayOfWeek dayOfWeek);
    static int GetPassedResetTime(DateTime lastTime, int dayOfMonth);
    static int GetPassedGameModeResetTime(std::string_view gameModeString, DateTime lastTime);
    static int GetPassedBossRaidSeasonResetTime(DateTime lastTime, DateTime currentTime);
    static bool IsPassedResetTime(DateTime lastTime, std::string_view resetTimeString) {
        return GetPassedResetTime(lastTime, resetTimeString) > 0;
    }

    static std::string GetGenericRemainingDateTimeFormat(DateTime targetDate);
    /// The same text before it is localized.
    static CountdownText GetGenericRemainingDateTimeKey(DateTime targetDate);
    static std::string GetGenericDateTimeFormat(TimeSpan timeSpan);
    /// The same text before it is localized.
    static CountdownText GetGenericDateTimeKey(TimeSpan timeSpan);
    /// Seconds until a countdown on screen must be refreshed.
    static float GetWaitingTimeToUpdate(TimeSpan timeSpan);
    /// "st", "nd", "rd" or "th" in English; empty in other languages.
    static std::string GetDaySuffix(int day);
    /// A short month ("MMM") is written in the player's language.
    static std::string GetDateTimeString(DateTime dateTime, std::string_view format);
};

} // namespace pellinor
