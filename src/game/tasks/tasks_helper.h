#pragma once

#include "game/backend/enums/currency_id.h"
#include "game/backend/models/tasks_models.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/ui/popups/toast_popup_visualizer.h"

namespace pellinor {

/// The claim state of one task.
struct TasksClaimStatus {
    bool IsClaimed = false;
    bool IsReadyToClaim = false;
    bool IsCompleted = false;
};

/// The summed progress of one task's conditions.
struct TasksProgressionInfo {
    int CurrentProgress = 0;
    int TargetProgress = 0;
};

struct GameConditionData;

/// Where the go button of a task leads: a state, and the data that the state opens with. A shortcut may name no
/// state (a stamina refill, which callers buy instead of navigating).
struct TaskShortcutData {
    std::string StateName;
    NavigationData Container;
};

/// Questions that the lobby, the menus and the badges ask about the player's task progress.
namespace TasksHelper {

inline const std::vector<TasksTypeEnum> MAIN_TASK_TYPE_LOOKUP = {TasksTypeEnum::Daily, TasksTypeEnum::Weekly,
                                                                 TasksTypeEnum::Achievement};
inline const std::vector<TasksTypeEnum> SPECIAL_EVENT_TASK_TYPE_LOOKUP = {TasksTypeEnum::Campaign,
                                                                          TasksTypeEnum::Beginner};

/// A claimed task counts as completed and no longer ready.
TasksClaimStatus GetTasksClaimStatus(const TasksObjectiveProgressionModel& model);
/// Conditions that the game data lacks are left out.
TasksProgressionInfo GetProgressionInfo(const TasksObjectiveProgressionModel& model);
int GetUnclaimedTasksCount(const TasksEventModel& model);
/// Zero without a model.
int GetUnclaimedTasksCount(const Shared<TasksEventModel>& model);
/// The first task not yet done, in the model's order; null without a model or once the whole event is done.
Shared<TasksObjectiveProgressionModel> FirstIncompleteTask(const Shared<TasksEventModel>& model);
/// True for a missing event or one without tasks.
bool IsAllTaskClaimed(const TasksEventModel* model);
TasksEventTable FilterTasksEventModel(const TasksEventTable& allTasksEvents, const std::vector<TasksTypeEnum>& types);
inline TasksEventTable GetMainTasksEventModel(const TasksEventTable& allTasksEvents) {
    return FilterTasksEventModel(allTasksEvents, MAIN_TASK_TYPE_LOOKUP);
}
/// The events that the tasks menu's tabs list: of its types, and marked in the game data to be shown there. An event
/// of those types that another screen shows, such as the canteen's meals, is left out.
TasksEventTable GetTasksTabEventModel(const TasksEventTable& allTasksEvents);
inline TasksEventTable GetSpecialEventTasksEventModel(const TasksEventTable& allTasksEvents) {
    return FilterTasksEventModel(allTasksEvents, SPECIAL_EVENT_TASK_TYPE_LOOKUP);
}
/// At least one of the conditions in the player's record of the task leads somewhere.
bool HasShortcutCondition(const TasksObjectiveProgressionModel* model);
/// Nothing for a condition that the game data lacks, or one that leads nowhere for this player.
[[nodiscard]] std::optional<TaskShortcutData> TryGetShortcutData(std::string_view conditionId);
[[nodiscard]] std::optional<TaskShortcutData> TryGetShortcutData(const GameConditionData& conditionData);
/// The first of the task's conditions, in their stored order, that leads somewhere.
[[nodiscard]] std::optional<TaskShortcutData> TryGetTaskShortcutData(const std::string& taskId);
/// Navigates to the task's shortcut; does nothing when it has none with a state.
void NavigateTask(const std::string& taskId);
/// The task is progressed by buying stamina; gives the currency to buy it with.
[[nodiscard]] std::optional<CurrencyId> IsPurchaseCurrencyTask(const std::string& taskId);
/// The toasts for a progress push: the completed tasks first, then the ones that moved on. They keep their keys, so
/// that each is written in the language of the moment it shows.
std::vector<ToastText> GetCompletedOrUpdatedTasksProgressionMessages(const TasksEventTable& updatedTasks);
std::string GetTasksTypeLocalizedName(const std::string& taskEventId, TasksTypeEnum tasksType);
/// The key of that name; nothing, logged, for an event of no special event.
[[nodiscard]] std::optional<std::string> TryGetTasksTypeNameKey(const std::string& taskEventId,
                                                                TasksTypeEnum tasksType);

} // namespace TasksHelper

struct TrophyInfo {
    int GoldCount = 0;
    int SilverCount = 0;
    int BronzeCount = 0;
};

namespace TasksAchievementHelper {

/// Completed or claimed tasks, counted by their rank.
TrophyInfo GetTrophyInfo(const std::vector<Shared<TasksEventModel>>& models);

} // namespace TasksAchievementHelper

} // namespace pellinor
