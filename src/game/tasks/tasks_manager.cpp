/*
 * Keeps the player's task record in step with the backend, by fetches, reward claims and hub
 * pushes, and completes tasks that fall due at a time of day. Replies and pushes are written into
 * the user data first and announced through events afterwards, so listeners read the new state. A
 * push is also reduced to the tasks that moved, which needs the stored record as it was before the
 * update. The time-of-day tasks run as one endless routine per task, started from the game data
 * and stopped on restart and disposal.
 */
#include "game/tasks/tasks_manager.h"

#include "game/app/game_controller.h"
#include "game/backend/requests/tasks_requests.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_activities.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/condition_data.h"
#include "game/data/records/task_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/time/time_manager.h"

namespace pellinor {

namespace {

constexpr Logger LOG("TasksManager| ");
// Used by the time-of-day tasks; the rest of the code logs through LOG, whose prefix differs.
constexpr Logger PLAIN("TasksManager: ");

} // namespace

TasksManager::TasksManager(GameController& gameController)
    : gameController(&gameController), userDataManager(gameController.GetUserDataManager()),
      gameDataManager(gameController.GetGameDataManager()), timeManager(gameController.GetTimeManager()),
      tasksProgressionSignalRHandler(SignalREventNames::UPDATE_TASKS_PROGRESSION,
                                     Bind(this, &TasksManager::OnTasksProgressionUpdated)) {
    if (!isSubscribed) {
        tasksProgressionSignalRHandler.AddListener();
        subscriptions.Add(gameController.EventPreRestart, this, &TasksManager::OnPreRestart);
        subscriptions.Add(gameDataManager->EventLoadGameDataCompleted, this, &TasksManager::OnGameDataLoaded);
        isSubscribed = true;
    }
    // When the remote config is already there, the time-of-day waits start at once instead of
    // depending on a later load of the game data.
    if (gameDataManager->HasObtainedRemoteConfig())
        StartAutoCompletedTasksProcess();
}

void TasksManager::Dispose() {
    // The flag keeps a second call from removing the listeners twice; the cancels and the stop
    // below run on every call.
    if (isSubscribed) {
        tasksProgressionSignalRHandler.RemoveListener();
        subscriptions.Clear();
        isSubscribed = false;
    }
    getRequest.Cancel();
    claimRequest.Cancel();
    claimByTypeRequest.Cancel();
    StopAutoCompletedTasksProcess();
}

// Drops the work in flight but, unlike Dispose, keeps the subscriptions, so this object still
// hears the game data load that follows and the hub's pushes.
void TasksManager::OnPreRestart() {
    getRequest.Cancel();
    claimRequest.Cancel();
    claimByTypeRequest.Cancel();
    StopAutoCompletedTasksProcess();
}

// ---- Fetch and claims

void TasksManager::UpdateCurrentTasks() {
    // The request is held in a member so that a restart or disposal can cancel it before its
    // callback reaches this object.
    getRequest.Replace<GetTasksEventBackendRequest>(userDataManager->GetUserID(),
                                                    Bind(this, &TasksManager::OnGetTasksEventResponed));
}

void TasksManager::ClaimReward(const std::string& tasksId) {
    claimRequest.Replace<ClaimTasksRewardBackendRequest>(userDataManager->GetUserID(), tasksId,
                                                         Bind(this, &TasksManager::OnClaimRewardRespond));
}

void TasksManager::ClaimRewardByType(TasksTypeEnum tasksType) {
    // Shares its reply handler with ClaimReward but has its own slot, so starting one kind of
    // claim leaves a running claim of the other kind alone.
    claimByTypeRequest.Replace<ClaimTasksRewardByTypeBackendRequest>(userDataManager->GetUserID(), tasksType,
                                                                     Bind(this, &TasksManager::OnClaimRewardRespond));
}

void TasksManager::OnGetTasksEventResponed(const EventResponseModel<TasksProgressionUpdatedResponseModel>& response) {
    // A success without data is handled as a failure, since there is nothing to store.
    if (response.IsSuccess && response.Data) {
        const TasksProgressionUpdatedResponseModel& reply = *response.Data;
        userDataManager->UserData().UpdatePlayerTasks(reply.UpdatedTasks, reply.UpdatedAt);
        EventGetTasksSuccess(reply.UpdatedTasks);
        return;
    }
    LOG.Error("OnGetTasksEventResponed: request has failed due to {}", response.Error);
    // A transport failure is answered too, so that the tasks menu leaves its loading screen.
    EventGetTasksFailed();
}

void TasksManager::OnClaimRewardRespond(const EventResponseModel<TasksClaimRewardResponseModel>& response) {
    if (response.IsSuccess && response.Data) {
        const TasksClaimRewardResponseModel& reply = *response.Data;
        // One claim can change tasks, wallets, tickets, inventory and stamina, so all of them are
        // stored in one call before the event; the event itself carries just the reward.
        userDataManager->UserData().UpdatePlayerTasksByClaimReward(
            reply.UpdatedTasks, reply.Wallets, reply.DrillsTickets, reply.Inventory, reply.Stamina, reply.UpdatedAt);
        EventClaimRewardSuccess(reply.Reward);
        return;
    }
    LOG.Error("OnClaimRewardRespond: request has failed due to {}", response.Error);
    EventClaimRewardFailed();
}

// ---- Hub pushes

void TasksManager::OnTasksProgressionUpdated(bool isSuccess, const std::string&, const std::string& data) {
    // A failed hub call is only logged, while data that cannot be read also raises the failure
    // event.
    if (!isSuccess) {
        LOG.Error("OnTasksProgressionUpdated: signalR has failed");
        return;
    }
    // Stays empty when the conversion throws, so one test below catches every unreadable push.
    std::optional<TasksProgressionUpdatedResponseModel> push;
    try {
        push = FromJson<TasksProgressionUpdatedResponseModel>(data);
    } catch (const std::exception&) {
    }
    if (!push) {
        LOG.Error("OnTasksProgressionUpdated: cannot convert data");
        EventTaskProgressionUpdatedFailed();
        return;
    }
    // Without player data there is no record to compare with or to update, so the listeners get
    // the push whole and unfiltered.
    if (!userDataManager->VerifyPlayerData()) {
        EventTaskProgressionUpdatedSuccess(push->UpdatedTasks);
        return;
    }
    // Has to run before the update on the next line: compared with a record that already holds the
    // push, no task would seem to have moved.
    const TasksEventTable progressed = ProgressedTasks(push->UpdatedTasks);
    userDataManager->UserData().UpdatePlayerTasksProgression(push->UpdatedTasks, push->UpdatedAt);
    EventTaskProgressionUpdatedSuccess(progressed);
}

// A push carries whole events, and an event is sent again whenever anything of it changed: only the tasks that moved
// since the player's record are news. A claimed task is done with, and the tasks of a tab that is still locked are
// not the player's to follow yet.
TasksEventTable TasksManager::ProgressedTasks(const TasksEventTable& pushed) const {
    // With equal sizes, finding each condition id in the old record proves that both hold the same
    // ids. A null condition on either side counts as a change. For example, progress 2 against a
    // stored 3 is a move, so a decrease is reported as well.
    const auto sameProgress = [](const TasksObjectiveProgressionModel& task,
                                 const TasksObjectiveProgressionModel& was) {
        if (task.IsCompleted != was.IsCompleted ||
            task.ConditionProgressions.size() != was.ConditionProgressions.size())
            return false;
        for (const auto& [conditionId, condition] : task.ConditionProgressions) {
            const Shared<ConditionProgressionModel> before = was.ConditionProgressions.GetOr(conditionId);
            if (!condition || !before || condition->Progression != before->Progression)
                return false;
        }
        return true;
    };
    const TasksEventTable& stored = userDataManager->UserData().GetPlayerTasks().Tasks();
    TasksEventTable progressed;
    for (const auto& [eventId, event] : pushed) {
        // The game data is asked first, so an unknown event is skipped quietly;
        // IsTasksEventTabUnlocked would log an error for it.
        if (!event || !gameDataManager->TryGetTasksEventData(eventId) || !IsTasksEventTabUnlocked(eventId))
            continue;
        const Shared<TasksEventModel> storedEvent = stored.GetOr(eventId);
        // Works on a copy, because the pushed event is stored whole afterwards and must keep all
        // its tasks. The copy keeps the event's other fields, and its task list is refilled with
        // the moved ones.
        auto moved = MakeShared<TasksEventModel>(*event);
        moved->TasksObjectiveProgressions.clear();
        for (const auto& [taskId, task] : event->TasksObjectiveProgressions) {
            if (!task || task->IsClaim)
                continue;
            const Shared<TasksObjectiveProgressionModel> was =
                storedEvent ? storedEvent->TasksObjectiveProgressions.GetOr(taskId) : nullptr;
            // A task or a whole event that the record lacks counts as moved.
            if (!was || !sameProgress(*task, *was))
                moved->TasksObjectiveProgressions[taskId] = task;
        }
        // An event in which nothing moved is left out. Of an event with three tasks where one went
        // from 1 to 2, the result holds the event with that one task.
        if (!moved->TasksObjectiveProgressions.empty())
            progressed[eventId] = moved;
    }
    return progressed;
}

// ---- Queries

Shared<TasksEventModel> TasksManager::TryGetTasksEventStatus(const std::string& taskEventId) const {
    if (!userDataManager || !userDataManager->VerifyPlayerData())
        return nullptr;
    const TasksEventTable& tasks = userDataManager->UserData().GetPlayerTasks().Tasks();
    return tasks.empty() ? nullptr : tasks.GetOr(taskEventId);
}

// Every listed condition has to pass, so an event that lists none is unlocked. A condition id
// missing from the game data keeps the tab locked.
bool TasksManager::IsTasksEventTabUnlocked(const std::string& tasksEventId) const {
    const Shared<TasksEventData> event = gameDataManager->TryGetTasksEventData(tasksEventId);
    if (!event) {
        LOG.Error("IsTasksEventTabUnlocked : Unabled to get tasks event data of id [{}]", tasksEventId);
        return false;
    }
    for (const std::string& id : event->UnlockTabConditionIds) {
        const Shared<GameConditionData> condition = gameDataManager->TryGetGameConditionByID(id);
        if (!condition || !GameConditionHelper::IsPassGameCondition(*condition))
            return false;
    }
    return true;
}

// ---- Time-of-day tasks

void TasksManager::StopAutoCompletedTasksProcess() {
    for (auto& [taskId, routine] : autoCompletedTasksIds)
        routine.Stop();
    autoCompletedTasksIds.clear();
}

void TasksManager::StartAutoCompletedTasksProcess() {
    // Clearing first makes repeated starts harmless and drops the routines of tasks that newly
    // loaded data no longer times.
    StopAutoCompletedTasksProcess();
    for (const Shared<TasksObjectiveData>& task : gameDataManager->GetAllTasksData()) {
        if (!task || !task->AutoCompletedAtTime)
            continue;
        // Only the time of day is kept and the date is dropped, so the task falls due daily.
        RegisterAutoCompletedTask(task->Id, task->AutoCompletedAtTime->TimeOfDay());
    }
}

void TasksManager::RegisterAutoCompletedTask(const std::string& taskId, TimeSpan target) {
    autoCompletedTasksIds[taskId].Restart(WaitToAutoCompletedTask(taskId, target));
}

// Gives the time until the target next comes round. For a target of 12:00, 09:00 gives 3 hours,
// 18:00 gives 24 - 18 + 12 = 18 hours, and exactly 12:00 gives zero, so it is due at once.
TimeSpan TasksManager::GetAutoCompleteWait(DateTime now, TimeSpan target) {
    const TimeSpan timeOfDay = now.TimeOfDay();
    if (timeOfDay <= target)
        return target - timeOfDay;
    return TimeSpan::FromDays(1) - timeOfDay + target;
}

// The id is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first wait.
Routine TasksManager::WaitToAutoCompletedTask(std::string taskId, TimeSpan target) {
    std::optional<DateTime> lastFired;
    while (true) {
        co_await WaitUntil([this] { return timeManager && timeManager->HasServerTime(); });
        const DateTime now = timeManager->CurrentServerTime();
        // The server clock moves in whole seconds, so just after firing it may still read the target instant, or
        // one before it: that instant has had its completion, and the next one is a day later.
        DateTime due = now + GetAutoCompleteWait(now, target);
        // Suppose noon has just fired and the clock still reads 11:59:59. The computed due time is
        // the same noon again, so it moves on a day and the wait becomes 24 hours and 1 second.
        while (lastFired && due <= *lastFired)
            due = due + TimeSpan::FromDays(1);
        const TimeSpan wait = due - now;
        PLAIN.Info("TaskId: {0}: has a wait to auto complete task at TOD: {1}, the current server TOD is {2}. "
                   "Wait time to refresh will be {3}",
                   taskId, target.ToString(), now.TimeOfDay().ToString(), wait.ToString());
        co_await WaitRealSeconds(wait.TotalSeconds());
        if (userDataManager && userDataManager->VerifyPlayerData())
            ExecuteAutoCompletedTask(taskId, timeManager->CurrentServerTime());
        // Set even when the player data was absent, so that day's completion is skipped, not
        // retried. The due instant is stored instead of the clock's reading, so the comparison
        // above is exact.
        lastFired = due;
        co_await NextFrame();
    }
}

void TasksManager::ExecuteAutoCompletedTask(const std::string& taskId, DateTime now) {
    // Copied: each completion raises the tasks' update, whose listeners may replace the table.
    const TasksEventTable events = userDataManager->UserData().GetPlayerTasks().Tasks();
    for (const auto& [eventId, event] : events) {
        if (!event)
            continue;
        const Shared<TasksObjectiveProgressionModel> task = event->TasksObjectiveProgressions.GetOr(taskId);
        if (!task)
            continue;
        const Shared<TasksEventData> data = gameDataManager->TryGetTasksEventData(eventId);
        if (!data) {
            PLAIN.Error("cannot find event data with id {}", eventId);
            continue;
        }
        // The start is inclusive and the end exclusive, and an absent date leaves that side open.
        // An event ending at 12:00 no longer completes a task due at 12:00.
        if ((data->StartDate && *data->StartDate > now) || (data->EndDate && *data->EndDate <= now)) {
            PLAIN.Error("cannot execute auto complete task for event data with id {} since it is not during an active "
                        "date.",
                        eventId);
            continue;
        }
        // Each condition is given the full amount that the game data asks for, whatever its
        // progress was. One missing from the game data is logged and left out, and the others are
        // still sent.
        Map<std::string, int> amounts;
        for (const auto& [conditionId, progress] : task->ConditionProgressions) {
            if (const Shared<GameConditionData> condition = gameDataManager->TryGetGameConditionByID(conditionId))
                amounts[conditionId] = condition->UnlockConditionProgressAmount;
            else
                PLAIN.Error("cannot find condition data with id {}", conditionId);
        }
        userDataManager->UserData().UpdatePlayerTasksAutoCompleted(eventId, taskId, amounts, now);
    }
}

} // namespace pellinor
