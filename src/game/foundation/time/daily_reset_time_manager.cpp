#include "game/foundation/time/daily_reset_time_manager.h"

#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/foundation/time/reset_schedule.h"
#include "game/foundation/time/time_manager.h"

namespace pellinor {
namespace {

constexpr Logger LOG = Logger("DailyResetTimeManager| ").On(LogChannel::All);
constexpr float DELAY_TIME_BEFORE_TRIGGER_EVENT = 0.1f;

} // namespace

DailyResetTimeManager::DailyResetTimeManager(IResetSchedule* gameData, TimeManager* clock)
    : gameDataManager(gameData), timeManager(clock) {
    SharedContext::Add(this);
    subscriptions.Add(gameDataManager->ScheduleLoadedEvent(), this, &DailyResetTimeManager::StartCountdownDailyReset);
}

void DailyResetTimeManager::Dispose() {
    SharedContext::Remove(this);
    subscriptions.Clear();
    countdownDailyReset.Stop();
    gameDataManager = nullptr;
    timeManager = nullptr;
}

void DailyResetTimeManager::SetGetPlayerProcessCompleted() {
    isPassDailyResetTime = false;
    StartCountdownDailyReset();
}

TimeSpan DailyResetTimeManager::GetTimeLeftBeforeDailyReset() {
    ReacquireServices("GetTimeLeftBeforeDailyReset");
    return DateTimeHelper::GetResetDateTimeSpan(gameDataManager->DailyResetTimeString());
}

std::optional<DateTime> DailyResetTimeManager::GetDailyResetTime() {
    ReacquireServices("GetDailyResetTime");
    const std::string text = gameDataManager->DailyResetTimeString();
    const auto resetTime = DateTimeHelper::TryParseTimeStringToDateTimeWithServerDate(text);
    if (!resetTime)
        LOG.Error("GetDailyResetTime: can't parse {} to DateTime format", text);
    return resetTime;
}

TimeSpan DailyResetTimeManager::GetTimeLeftBeforeWeeklyReset() {
    ReacquireServices("GetTimeLeftBeforeWeeklyReset");
    const std::string dayText = gameDataManager->WeeklyResetDayString();
    const auto day = DateTimeHelper::TryParseDayOfWeek(dayText);
    if (!day) {
        LOG.Error("Cannot parse the weekly reset day '{}', please check the game configuration", dayText);
        return {};
    }
    const auto resetDate = DateTimeHelper::TryGetWeeklyResetDate(*day);
    if (!resetDate) {
        LOG.Error("Cannot place the weekly reset at '{}'", gameDataManager->DailyResetTimeString());
        return {};
    }
    return *resetDate - timeManager->CurrentServerTime();
}

Routine DailyResetTimeManager::CountdownDailyReset() {
    co_await WaitUntil([this] { return timeManager->HasServerTime(); });
    // A reset time that cannot be read has no moment to count down to. Firing at once would make every listener
    // fetch the player again, restart the countdown and fire again, so nothing is raised until the configuration
    // is loaded anew.
    ReacquireServices("CountdownDailyReset");
    const std::string text = gameDataManager->DailyResetTimeString();
    if (!DateTimeHelper::TryParseTimeStringToDateTimeWithServerDate(text)) {
        if (unreadableResetTimeLogged != text) {
            LOG.Error("CountdownDailyReset: can't parse {} to DateTime format, the daily reset is not counted down",
                      text);
            unreadableResetTimeLogged = text;
        }
        co_return;
    }
    unreadableResetTimeLogged.reset();
    // The clock counts whole seconds, so within the reset's own second the time left is still zero. A countdown
    // restarted there, by listeners that had the player again at once, waits for the next day's reset instead of
    // firing for the one it fired for.
    TimeSpan timeLeft = GetTimeLeftBeforeDailyReset();
    DateTime reset = timeManager->CurrentServerTime() + timeLeft;
    if (lastPassedReset && reset <= *lastPassedReset) {
        timeLeft = timeLeft + TimeSpan(1, 0, 0, 0);
        reset = reset.AddDays(1);
    }
    co_await WaitRealSeconds(float(timeLeft.TotalSeconds()) + DELAY_TIME_BEFORE_TRIGGER_EVENT);
    lastPassedReset = reset;
    isPassDailyResetTime = true;
    EventPassDailyResetTime();
}

void DailyResetTimeManager::ReacquireServices(std::string_view caller) {
    if (!timeManager) {
        LOG.Warning("{}: timeManager is null, got from shared context instead", caller);
        timeManager = SharedContext::Get<TimeManager>();
    }
    if (!gameDataManager) {
        LOG.Warning("{}: gameDataManager is null, got from shared context instead", caller);
        gameDataManager = SharedContext::Get<IResetSchedule>();
    }
}

} // namespace pellinor
