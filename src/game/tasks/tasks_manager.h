#pragma once

#include "game/backend/hub/signalr_listener.h"
#include "game/backend/models/response_model.h"
#include "game/backend/models/tasks_models.h"
#include "game/backend/request_slot.h"

namespace pellinor {

class GameController;
class GameDataManager;
class TimeManager;
class UserDataManager;

/// Keeps the player's task progress in step with the backend: fetches it, sends claims, merges the hub's progress
/// pushes and completes the time-of-day tasks locally at their time. The progress lives in the player data.
class TasksManager : public Object {
public:
    Event<const TasksEventTable&> EventGetTasksSuccess;
    Event<> EventGetTasksFailed;
    Event<const TasksEventTable&> EventTaskProgressionUpdatedSuccess;
    Event<> EventTaskProgressionUpdatedFailed;
    Event<const Shared<ClaimRewardModel>&> EventClaimRewardSuccess;
    Event<> EventClaimRewardFailed;

    explicit TasksManager(GameController& gameController);
    void Dispose();

    void UpdateCurrentTasks();
    /// The tasks menu keeps a second claim from being sent while one runs.
    void ClaimReward(const std::string& tasksId);
    void ClaimRewardByType(TasksTypeEnum tasksType);

    [[nodiscard]] Shared<TasksEventModel> TryGetTasksEventStatus(const std::string& taskEventId) const;
    bool IsTasksEventTabUnlocked(const std::string& tasksEventId) const;

    /// Completes a time-of-day task in every active event of the player that has it.
    void ExecuteAutoCompletedTask(const std::string& taskId, DateTime now);
    /// How long to wait from `now` for the next time of day `target`; the same instant counts as now.
    static TimeSpan GetAutoCompleteWait(DateTime now, TimeSpan target);
    int RunningAutoCompleteRoutineCount() const { return Count(autoCompletedTasksIds); }

private:
    void OnPreRestart();
    void OnGameDataLoaded() { StartAutoCompletedTasksProcess(); }
    void StartAutoCompletedTasksProcess();
    void StopAutoCompletedTasksProcess();
    Routine WaitToAutoCompletedTask(std::string taskId, TimeSpan target);
    void RegisterAutoCompletedTask(const std::string& taskId, TimeSpan target);

    void OnGetTasksEventResponed(const EventResponseModel<TasksProgressionUpdatedResponseModel>& response);
    void OnClaimRewardRespond(const EventResponseModel<TasksClaimRewardResponseModel>& response);
    TasksEventTable ProgressedTasks(const TasksEventTable& pushed) const;
    void OnTasksProgressionUpdated(bool isSuccess, const std::string& clientId, const std::string& data);

    Ref<GameController> gameController;
    Ref<UserDataManager> userDataManager;
    Ref<GameDataManager> gameDataManager;
    Ref<TimeManager> timeManager;
    RequestSlot getRequest;
    RequestSlot claimRequest;
    RequestSlot claimByTypeRequest;
    SignalRStringHandler tasksProgressionSignalRHandler;
    /// By task id.
    Map<std::string, RoutineSlot> autoCompletedTasksIds;
    Subscriptions subscriptions;
    bool isSubscribed = false;
};

} // namespace pellinor
