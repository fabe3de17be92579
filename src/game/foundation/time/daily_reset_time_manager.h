#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

class IResetSchedule;
class TimeManager;

/// Raises one event when the daily reset passes. The countdown starts again when the player has been fetched anew.
class DailyResetTimeManager : public Object {
public:
    Event<> EventPassDailyResetTime;

    DailyResetTimeManager(IResetSchedule* gameData, TimeManager* clock);
    void Dispose();

    bool IsPassDailyResetTime() const { return isPassDailyResetTime; }
    void SetIsPassDailyResetTime(bool value) { isPassDailyResetTime = value; }
    void SetGetPlayerProcessCompleted();
    TimeSpan GetTimeLeftBeforeDailyReset();
    /// The configured time of the daily reset on today's server date, which may already have passed. Nothing when the
    /// configured time cannot be read.
    std::optional<DateTime> GetDailyResetTime();
    TimeSpan GetTimeLeftBeforeWeeklyReset();

private:
    void StartCountdownDailyReset() { countdownDailyReset.Restart(CountdownDailyReset()); }
    Routine CountdownDailyReset();
    void ReacquireServices(std::string_view caller);

    Ref<IResetSchedule> gameDataManager;
    Ref<TimeManager> timeManager;
    RoutineSlot countdownDailyReset;
    Subscriptions subscriptions;
    bool isPassDailyResetTime = false;
    /// The unreadable reset time already reported, so that each restart of the countdown does not report it again.
    std::optional<std::string> unreadableResetTimeLogged;
    /// The reset that the event was last raised for.
    std::optional<DateTime> lastPassedReset;
};

} // namespace pellinor
