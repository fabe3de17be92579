/*
 * Sends the game to its error state at a planned moment of server time. Schedule turns that moment
 * into a waiting time and starts one routine, whose slot also serves to cancel it.
 */
#include "game/app/maintenance_manager.h"

#include "game/app/game_controller.h"
#include "game/foundation/logging.h"
#include "game/foundation/time/time_manager.h"

namespace pellinor {

namespace {
constexpr Logger LOG = Logger::Named("MaintenanceManager");
}

MaintenanceManager::MaintenanceManager(GameController& gameController)
    : gameController(&gameController), timeManager(gameController.GetTimeManager()) {}

MaintenanceManager::ScheduleResult MaintenanceManager::Schedule(DateTime dateTime) {
    if (dateTime == DateTime()) {
        StopSchedule();
        return ScheduleResult::Stopped;
    }
    if (!timeManager->HasServerTime()) {
        LOG.Error("timeManager.CurrentServerTime cannot be default.");
        return ScheduleResult::InvalidServerTime;
    }
    const DateTime now = timeManager->CurrentServerTime();
    // A moment equal to the current time counts as passed.
    if (now >= dateTime) {
        GoToErrorState();
        return ScheduleResult::TimeAlreadyPassed;
    }
    // At 12:00:00 a schedule for 12:05:00 waits 300 real seconds; the clock is not read again.
    waitRoutine.Restart(WaitRoutine(dateTime - now));
    return ScheduleResult::Success;
}

Routine MaintenanceManager::WaitRoutine(TimeSpan duration) {
    co_await WaitRealSeconds(duration.TotalSeconds());
    GoToErrorState();
}

void MaintenanceManager::GoToErrorState() {
    // Set first, so code run by the state change can already see the cause.
    hasTriggeredScheduleMaintenance = true;
    gameController->GoToErrorState();
}

} // namespace pellinor
