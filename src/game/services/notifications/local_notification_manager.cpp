/*
 * Schedules reminders on the device when the game is paused and cancels them when it resumes, so
 * that they reach a player only while away. The base class hands requests to the platform service,
 * and the derived class decides whether a reminder is due and when. Each reminder passes its own
 * chain of checks before its delay is computed. Scheduling works only between construction and
 * Dispose, whereas cancelling does not depend on that state.
 */
#include "game/services/notifications/local_notification_manager.h"

#include "engine/core/service.h"
#include "engine/sdk/notifications.h"
#include "game/app/game_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/stamina_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/daily_reset_time_manager.h"
#include "game/foundation/time/time_manager.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/settings/option_setting_controller.h"

namespace pellinor {

namespace {

constexpr Logger LOG("[LocalNotificationManager] ");
constexpr Logger SKIP_LOG("[{0}] {1} : Local notification wasn't schedule since ", "PelLocalNotificationManager");

// Dereferences the controller's pointer, so the option settings must exist before a reminder is
// considered.
const OptionSettingController& Options() {
    return *Require<GameController>().GetOptionSettingController();
}

} // namespace

void LocalNotificationManager::ScheduleNotification(const std::string& title, const std::string& message,
                                                    TimeSpan delayTime, const std::string& smallIcon,
                                                    const std::string& largeIcon, const std::string& customData) {
    Service<LocalNotifications>().Schedule({title, message, delayTime, smallIcon, largeIcon, customData});
    LOG.Info("ScheduleNotification\ntitle : {}\nmessage : {}\ndelayTime : {}", title, message, delayTime.ToString());
}

void LocalNotificationManager::CancelAllNotifications() {
    Service<LocalNotifications>().CancelAll();
}

// Old notifications are cancelled before the flag is set, so this run starts with an empty
// schedule.
PelLocalNotificationManager::PelLocalNotificationManager(GameDataManager& gameDataManager,
                                                         UserDataManager& userDataManager, TimeManager& timeManager,
                                                         DailyResetTimeManager& dailyResetTimeManager)
    : gameDataManager(&gameDataManager), userDataManager(&userDataManager), timeManager(&timeManager),
      dailyResetTimeManager(&dailyResetTimeManager) {
    InitializeLocalNotification();
    isInitialized = true;
}

// Cancelling on resume also keeps the next pause from adding a second copy of each reminder.
void PelLocalNotificationManager::OnGamePause(bool isPaused) {
    if (!isPaused)
        return ClearAllScheduleNotification();
    ScheduleAnimaPowerRefill();
    ScheduleDailyTaskReminder();
}

// Player data is verified before stamina is calculated. The time until full is the delay itself:
// 5400 seconds gives a reminder in 90 minutes, and anything below one second counts as full.
void PelLocalNotificationManager::ScheduleAnimaPowerRefill() {
    if (!isInitialized || !userDataManager->VerifyPlayerData() || !Options().IsFullResourceNotiEnable())
        return;
    const int seconds = Require<StaminaManager>().CalculateCurrentStamina().FullyReplenishedTimeInSeconds;
    if (seconds < 1)
        return SKIP_LOG.Info("anima power is full");
    ScheduleReminder("local-notification/anima-power-refill", TimeSpan::FromSeconds(seconds));
}

void PelLocalNotificationManager::ScheduleDailyTaskReminder() {
    if (!isInitialized || !Options().IsDailyTaskNotiEnable())
        return;
    const PlayerTasks& tasks = userDataManager->UserData().GetPlayerTasks();
    if (tasks.Tasks().empty())
        return SKIP_LOG.Info("player have no daily task");
    if (tasks.IsAllDailyTasksCompleted())
        return SKIP_LOG.Info("player completed all daily task");
    // The delay below is measured up to the daily reset, so nothing is scheduled until the
    // server's time is known.
    if (!timeManager->HasServerTime())
        return SKIP_LOG.Info("server time didn't set yet");
    // With five hours to the reset and a configured lead of 120 minutes, the delay is three hours.
    // With 90 minutes left it would be minus 30 minutes, so the reminder is skipped.
    const TimeSpan delay = dailyResetTimeManager->GetTimeLeftBeforeDailyReset() -
                           TimeSpan::FromMinutes(gameDataManager->GetGameConfig()->DailyTasksReminderMinuteBeforeReset);
    if (delay <= TimeSpan::Zero())
        return SKIP_LOG.Info("pass reminder time");
    ScheduleReminder("local-notification/daily-tasks-reminder", delay);
}

// Both texts are resolved now, so the notification keeps the language in use at scheduling.
void PelLocalNotificationManager::ScheduleReminder(const std::string& keyPrefix, TimeSpan delay) {
    ScheduleNotification(LocalizationHelper::GetLocalizedString(keyPrefix + "/title"),
                         LocalizationHelper::GetLocalizedString(keyPrefix + "/message"), delay);
}

} // namespace pellinor
