#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

class GameController;
class TimeManager;

/// Cuts a running game off when a scheduled maintenance begins.
class MaintenanceManager : public Object {
public:
    enum class ScheduleResult { Success, Stopped, InvalidServerTime, TimeAlreadyPassed };

    explicit MaintenanceManager(GameController& gameController);
    void Dispose() { StopSchedule(); }

    /// In server time. Replaces the earlier schedule; the zero date only cancels it.
    ScheduleResult Schedule(DateTime dateTime);
    void StopSchedule() { waitRoutine.Stop(); }
    bool HasTriggeredScheduleMaintenance() const { return hasTriggeredScheduleMaintenance; }

private:
    Routine WaitRoutine(TimeSpan duration);
    void GoToErrorState();

    Ref<GameController> gameController;
    Ref<TimeManager> timeManager;
    RoutineSlot waitRoutine;
    bool hasTriggeredScheduleMaintenance = false;
};

} // namespace pellinor
