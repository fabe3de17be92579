// The two task nodes of the lobby: the daily or weekly tasks, and the tasks of the first lobby event that has some.

#include "game/backend/models/tasks_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/task_data.h"
#include "game/lobby/states/main_menu_state.h"
#include "game/lobby/visualizers/main_menu_visualizer.h"
#include "game/tasks/special_event_state_model.h"
#include "game/tasks/tasks_helper.h"
#include "game/ui/purchase/stamina_currency_purchase_handler.h"

namespace pellinor {
namespace {

// Decides what the lobby's two task nodes show and where a click on them leads. A task update
// makes both nodes look through the player's task records, where a claimable reward goes before a
// task in progress and a node with neither is hidden. The choice is kept in the claimable flags,
// the stored incomplete tasks, recurringTaskType and specialEventTaskId. The click handlers read
// these and not the records, so a click follows what the last update chose.
constexpr std::string_view DAILY_TASK_EVENT_ID = "daily-01";
constexpr std::string_view WEEKLY_TASK_EVENT_ID = "weekly-01";

/// Objectives that are complete and not claimed; none for a missing status.
} // namespace

// The player's own record of the event, as the backend last sent it.
Shared<TasksEventModel> MainMenuState::TryGetTasksEventStatus(const std::string& tasksEventId) const {
    // A player without a record of the event gets null, which the callers have to expect.
    return userDataManager->UserData().GetPlayerTasks().Tasks().GetOr(tasksEventId);
}

// The order of choice is daily claimable, weekly claimable, daily in progress, weekly in progress.
// One missing record is logged, but the other can still fill the node.
void MainMenuState::UpdateUIMainMenuRecurringTaskComponent() {
    const Shared<TasksEventModel> daily = TryGetTasksEventStatus(std::string(DAILY_TASK_EVENT_ID));
    const Shared<TasksEventModel> weekly = TryGetTasksEventStatus(std::string(WEEKLY_TASK_EVENT_ID));
    for (const auto& [status, id] : {std::pair{daily, DAILY_TASK_EVENT_ID}, std::pair{weekly, WEEKLY_TASK_EVENT_ID}})
        if (!status)
            LogError(fmt::format("{}|{}: Unable to find task status for id {}.", ClassName(),
                                 "UpdateUIMainMenuRecurringTaskComponent", id));
    if (!daily && !weekly) {
        mainMenuVisualizer->HideRecurringTaskNode();
        return;
    }
    const int dailyCount = TasksHelper::GetUnclaimedTasksCount(daily);
    const int weeklyCount = TasksHelper::GetUnclaimedTasksCount(weekly);
    hasClaimableRecurringTask = dailyCount > 0 || weeklyCount > 0;
    if (hasClaimableRecurringTask) {
        // With 0 daily and 2 weekly rewards the node is weekly; with some of both it is daily, and
        // weekly has its turn once the daily ones are claimed.
        recurringTaskType = dailyCount > 0 ? TasksTypeEnum::Daily : TasksTypeEnum::Weekly;
        // incompleteRecurringTask may still hold an older task here; the click handler tests the
        // claimable flag first and so does not use it.
        mainMenuVisualizer->PopulateRecurringTaskNode(recurringTaskType, true, nullptr);
        return;
    }
    // A missing record does not count as incomplete, so only one that is present can start the
    // search for a task.
    const bool isIncomplete = (daily && !daily->IsCompleted) || (weekly && !weekly->IsCompleted);
    if (isIncomplete) {
        // The assignments are themselves the tests: a null from daily is replaced by the weekly
        // result, and if both are null the member ends up null.
        if ((incompleteRecurringTask = TasksHelper::FirstIncompleteTask(daily)))
            recurringTaskType = TasksTypeEnum::Daily;
        else if ((incompleteRecurringTask = TasksHelper::FirstIncompleteTask(weekly)))
            recurringTaskType = TasksTypeEnum::Weekly;
        if (incompleteRecurringTask) {
            mainMenuVisualizer->PopulateRecurringTaskNode(recurringTaskType, hasClaimableRecurringTask,
                                                          incompleteRecurringTask);
            return;
        }
        LogError(fmt::format("{}|{}: Unable to find incomplete daily/weekly task despite task status being marked as "
                             "incomplete.",
                             ClassName(), "UpdateUIMainMenuRecurringTaskComponent"));
    }
    incompleteRecurringTask = nullptr;
    mainMenuVisualizer->HideRecurringTaskNode();
}

void MainMenuState::UpdateUIMainMenuSpecialEventTaskComponent() {
    for (const Shared<SpecialEventData>& event : gameDataManager->GetSortedLobbySpecialEventData()) {
        // Set before the records are searched, so that on an early return it names the event the
        // node shows, which the click handler passes on.
        specialEventTaskId = event->Id;
        for (const std::string& tasksEventId : event->EventIds) {
            const Shared<TasksEventModel> status = TryGetTasksEventStatus(tasksEventId);
            if (!status) {
                LogError(fmt::format("{}|{}: Unable to find task status for id {}.", ClassName(),
                                     "UpdateUIMainMenuSpecialEventTaskComponent", tasksEventId));
                continue;
            }
            // A true value ends the search at once, so the branch for a task in progress is
            // reached only with false.
            hasClaimableSpecialEventTask = TasksHelper::GetUnclaimedTasksCount(status) > 0;
            if (hasClaimableSpecialEventTask) {
                mainMenuVisualizer->PopulateSpecialEventTaskNode(event->TaskTagLocalizationKey, true, nullptr);
                return;
            }
            // Finished and with nothing left to claim: the search moves to the next record, then
            // to the next event.
            if (status->IsCompleted)
                continue;
            if ((incompleteSpecialEventTask = TasksHelper::FirstIncompleteTask(status))) {
                mainMenuVisualizer->PopulateSpecialEventTaskNode(
                    event->TaskTagLocalizationKey, hasClaimableSpecialEventTask, incompleteSpecialEventTask);
                return;
            }
            LogError(fmt::format("{}|{}: Unable to find incomplete beginner task despite task status id {} being "
                                 "marked as incomplete.",
                                 ClassName(), "UpdateUIMainMenuSpecialEventTaskComponent", status->Id));
        }
    }
    // Reached only when no event had a task to show; the id may still name the last event looked
    // at and has to be cleared.
    specialEventTaskId.clear();
    incompleteSpecialEventTask = nullptr;
    mainMenuVisualizer->HideSpecialEventTaskNode();
}

void MainMenuState::OnPlayerTasksUpdated() {
    UpdateUIMainMenuRecurringTaskComponent();
    UpdateUIMainMenuSpecialEventTaskComponent();
}

// A node that shows a task in progress leads to where that task is done, when that screen is there to go to; a
// claimable task, or one that leads nowhere, opens the node's own menu.
bool MainMenuState::CanFollowTaskShortcut(const Shared<TasksObjectiveProgressionModel>& task) const {
    // The null check comes first because the task's id is read below, and
    // OnSpecialEventTaskNodeClicked passes its stored task without a check of its own.
    if (!task || !navigationManager || !TasksHelper::HasShortcutCondition(task.Get()))
        return false;
    const std::optional<TaskShortcutData> shortcut = TasksHelper::TryGetTaskShortcutData(task->Id);
    return shortcut && navigationManager->HasRoute(shortcut->StateName);
}

void MainMenuState::OnRecurringTaskNodeClicked() {
    if (hasClaimableRecurringTask || !incompleteRecurringTask)
        return NavigateToTasksState();
    // Tested before the shortcut, because such a task is answered with the stamina purchase popup
    // and not with a change of screen. Without a handler for it the tasks screen opens.
    if (TasksHelper::IsPurchaseCurrencyTask(incompleteRecurringTask->Id)) {
        if (const Ref<StaminaCurrencyPurchaseHandler> stamina = GetStaminaCurrencyPurchaseHandler())
            return stamina->ShowPurchasePopup();
        return NavigateToTasksState();
    }
    if (!CanFollowTaskShortcut(incompleteRecurringTask))
        return NavigateToTasksState();
    TasksHelper::NavigateTask(incompleteRecurringTask->Id);
}

void MainMenuState::OnSpecialEventTaskNodeClicked() {
    if (!navigationManager)
        return;
    // A true answer from CanFollowTaskShortcut also means that the task is not null, so its id can
    // be read.
    if (!hasClaimableSpecialEventTask && CanFollowTaskShortcut(incompleteSpecialEventTask))
        return TasksHelper::NavigateTask(incompleteSpecialEventTask->Id);
    navigationManager->Navigate(SPECIAL_EVENT_MENU_STATE,
                                CreateSpecialEventAdditionalDataContainer(specialEventTaskId));
}

void MainMenuState::NavigateToTasksState() {
    if (!navigationManager)
        return;
    // The type left by the last update of the node picks the tab; a value other than these two is
    // logged and the player stays in the lobby.
    if (recurringTaskType == TasksTypeEnum::Daily)
        navigationManager->Navigate("TasksTabsDailyState");
    else if (recurringTaskType == TasksTypeEnum::Weekly)
        navigationManager->Navigate("TasksTabsWeeklyState");
    else
        LogError(fmt::format("{}|{}: Task type {} is not supported.", ClassName(), "NavigateToTasksState",
                             recurringTaskType.Value()));
}

} // namespace pellinor
