#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

class DailyResetTimeManager;
class GameDataManager;
class TimeManager;
class UserDataManager;

/// Schedules notifications on the device itself.
class LocalNotificationManager : public Object {
public:
    /// Cancels what an earlier run has left.
    void InitializeLocalNotification() { CancelAllNotifications(); }
    virtual void ScheduleNotification(const std::string& title, const std::string& message, TimeSpan delayTime,
                                      const std::string& smallIcon = {}, const std::string& largeIcon = {},
                                      const std::string& customData = {});
    virtual void CancelAllNotifications();
    virtual void ClearAllScheduleNotification() { CancelAllNotifications(); }
};

/// Reminds a player who is away of full stamina and of open daily tasks, as far as the options allow.
class PelLocalNotificationManager : public LocalNotificationManager {
public:
    PelLocalNotificationManager(GameDataManager& gameDataManager, UserDataManager& userDataManager,
                                TimeManager& timeManager, DailyResetTimeManager& dailyResetTimeManager);
    void Dispose() { isInitialized = false; }

    void OnGamePause(bool isPaused);
    void ScheduleAnimaPowerRefill();
    void ScheduleDailyTaskReminder();

private:
    void ScheduleReminder(const std::string& keyPrefix, TimeSpan delay);

    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<TimeManager> timeManager;
    Ref<DailyResetTimeManager> dailyResetTimeManager;
    bool isInitialized = false;
};

} // namespace pellinor
