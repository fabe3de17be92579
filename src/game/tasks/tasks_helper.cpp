/*
 * Works out claim states, progress sums, filtered event tables, names and toast texts from the
 * player's task models, and counts trophies by rank. The models hold the player's progress under
 * ids, and the matching fixed records are looked up by those ids in the GameDataManager from
 * SharedContext. Nothing is kept between calls. The functions accept a missing manager or record
 * and answer with a default, an empty value or a skipped entry. Tables they return are new, but
 * the event models in them are shared with the input.
 */
#include "game/tasks/tasks_helper.h"

#include "game/data/game_data_manager.h"
#include "game/data/records/condition_data.h"
#include "game/data/records/task_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"

namespace pellinor::TasksHelper {

namespace {

constexpr Logger LOG("TasksHelper| ");

} // namespace

// A claimed task counts as completed whatever the model's IsCompleted says, and it is no longer
// ready to claim. An unclaimed one is ready exactly when it is completed, so IsClaimed and
// IsReadyToClaim are not true together.
TasksClaimStatus GetTasksClaimStatus(const TasksObjectiveProgressionModel& model) {
    if (model.IsClaim)
        return {.IsClaimed = true, .IsReadyToClaim = false, .IsCompleted = true};
    return {.IsClaimed = false, .IsReadyToClaim = model.IsCompleted, .IsCompleted = model.IsCompleted};
}

// Adds up all conditions of a task into one pair. Conditions at 3 of 5 and 1 of 2 give 4 of 7.
// Without game data the default info is returned.
TasksProgressionInfo GetProgressionInfo(const TasksObjectiveProgressionModel& model) {
    TasksProgressionInfo info;
    const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>();
    if (!data)
        return info;
    for (const auto& [conditionId, progress] : model.ConditionProgressions) {
        const Shared<GameConditionData> condition = data->TryGetGameConditionByID(conditionId);
        // Skips both sides of the sum together, so progress is not counted without its target or
        // the other way round.
        if (!condition || !progress)
            continue;
        info.CurrentProgress += progress->Progression;
        info.TargetProgress += condition->UnlockConditionProgressAmount;
    }
    return info;
}

int GetUnclaimedTasksCount(const TasksEventModel& model) {
    int count = 0;
    // Each test adds 1 or 0, and a null task stops at the first check and adds 0. One claimed, one
    // completed and unclaimed, and one unfinished task give 1.
    for (const auto& [taskId, task] : model.TasksObjectiveProgressions)
        count += task && !task->IsClaim && task->IsCompleted;
    return count;
}

int GetUnclaimedTasksCount(const Shared<TasksEventModel>& model) {
    return model ? GetUnclaimedTasksCount(*model) : 0;
}

// Narrows the main events to those that the game data allows on the tabs. Events without a record
// are dropped silently, so without game data the result is empty. Erasing works on a table of its
// own and leaves the caller's untouched.
TasksEventTable GetTasksTabEventModel(const TasksEventTable& allTasksEvents) {
    TasksEventTable shown = GetMainTasksEventModel(allTasksEvents);
    const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>();
    shown.EraseIf([&](const std::string& eventId, const Shared<TasksEventModel>&) {
        const Shared<TasksEventData> event = data ? data->TryGetTasksEventData(eventId) : nullptr;
        return !event || !event->CanDisplayOnTasksTab;
    });
    return shown;
}

// Returns the first unfinished task in the order of the model's table. Null means that there is no
// model, that the event is already marked completed, or that no unfinished task was found.
Shared<TasksObjectiveProgressionModel> FirstIncompleteTask(const Shared<TasksEventModel>& model) {
    if (!model || model->IsCompleted)
        return nullptr;
    for (const auto& [taskId, task] : model->TasksObjectiveProgressions)
        if (task && !task->IsCompleted)
            return task;
    return nullptr;
}

bool IsAllTaskClaimed(const TasksEventModel* model) {
    if (!model) {
        LOG.Error("IsAllTaskClaimed: model is null, return TRUE as default");
        return true;
    }
    // An event without tasks counts as fully claimed, since all_of holds for an empty range. A
    // null task counts as unclaimed and makes the answer false.
    return std::ranges::all_of(model->TasksObjectiveProgressions,
                               [](const auto& entry) { return entry.second && entry.second->IsClaim; });
}

TasksEventTable FilterTasksEventModel(const TasksEventTable& allTasksEvents, const std::vector<TasksTypeEnum>& types) {
    TasksEventTable filtered;
    for (const auto& [id, event] : allTasksEvents)
        if (event && Contains(types, event->Type))
            filtered[id] = event;
    return filtered;
}

// Walks the task's conditions in order, and the first that asks for a stamina recharge gives the
// stamina currency. An empty result stands both for a task of another kind and for a record that
// could not be found; only the latter is logged.
std::optional<CurrencyId> IsPurchaseCurrencyTask(const std::string& taskId) {
    const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>();
    const Shared<TasksObjectiveData> task = data ? data->TryGetTasksObjectiveData(taskId) : nullptr;
    if (!task) {
        LOG.Error("IsPurchaseCurrencyTask Task data not found, task id: {}", taskId);
        return std::nullopt;
    }
    for (const auto& [conditionId, listed] : task->ProgressConditions) {
        // A task record was found above, so data is not null here.
        const Shared<GameConditionData> condition = data->TryGetGameConditionByID(conditionId);
        // A missing condition record ends the search; the conditions after it are not looked at.
        if (!condition) {
            LOG.Error("IsPurchaseCurrencyTask Fail to get condition data: {}", conditionId);
            return std::nullopt;
        }
        if (condition->UnlockCondition == GameConditionEnum::RechargeStamina)
            return CurrencyId::StaminaCurrency;
    }
    return std::nullopt;
}

std::string GetTasksTypeLocalizedName(const std::string& taskEventId, TasksTypeEnum tasksType) {
    const std::optional<std::string> key = TryGetTasksTypeNameKey(taskEventId, tasksType);
    return key ? LocalizationHelper::GetLocalizedString(*key) : std::string();
}

// The main types carry their own header key, so the event id matters only for the others, whose
// name comes from the special event that contains it.
std::optional<std::string> TryGetTasksTypeNameKey(const std::string& taskEventId, TasksTypeEnum tasksType) {
    if (Contains(MAIN_TASK_TYPE_LOOKUP, tasksType))
        return std::string(tasksType->HeaderLocalizationKey);
    const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>();
    if (const Shared<SpecialEventData> special = data ? data->TryGetSpecialEventDataByEventId(taskEventId) : nullptr)
        return special->LocalizationName;
    LOG.Error("GetTasksTypeLocalizedName: Can't get special event that contain event Id {}", taskEventId);
    return std::nullopt;
}

// Builds at most one toast per task: completed if its reward is ready to claim, otherwise an
// update with the current numbers. The two kinds are collected apart so that all completions come
// before all updates in the result.
std::vector<ToastText> GetCompletedOrUpdatedTasksProgressionMessages(const TasksEventTable& updatedTasks) {
    std::vector<ToastText> completed, updated;
    const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>();
    for (const auto& [eventId, event] : updatedTasks) {
        if (!event || !data)
            continue;
        const std::optional<std::string> nameKey = TryGetTasksTypeNameKey(eventId, event->Type);
        // An unknown name becomes an empty text instead of being left out, so the description
        // keeps its second place among the parameters.
        const ParameterDetails name = nameKey ? ParameterDetails::Key(*nameKey) : ParameterDetails::Plain("");
        for (const auto& [taskId, task] : event->TasksObjectiveProgressions) {
            // A null task is treated like a missing record: it is logged and skipped, so task can
            // be dereferenced below.
            const Shared<TasksObjectiveData> objective = task ? data->TryGetTasksObjectiveData(taskId) : nullptr;
            if (!objective) {
                LOG.Error("GetCompletedOrUpdatedTasksProgressionMessages TasksObjectiveData not found for id: {}",
                          taskId);
                continue;
            }
            const ParameterDetails description = ParameterDetails::Key(objective->LocalizationDescKey);
            if (GetTasksClaimStatus(*task).IsReadyToClaim) {
                completed.push_back(
                    {.Key = LocalizationKeys::MainMenu::Tasks::OBJECTIVE_COMPLETE, .Parameters = {name, description}});
                continue;
            }
            const TasksProgressionInfo progress = GetProgressionInfo(*task);
            // Achievements are announced only on completion, and a task with no progress stays
            // silent. A daily task at 2 of 5 gets the parameters name, description, 2 and 5.
            if (event->Type != TasksTypeEnum::Achievement && progress.CurrentProgress != 0)
                updated.push_back({.Key = LocalizationKeys::MainMenu::Tasks::OBJECTIVE_UPDATE,
                                   .Parameters = {name, description,
                                                  ParameterDetails::Plain(std::to_string(progress.CurrentProgress)),
                                                  ParameterDetails::Plain(std::to_string(progress.TargetProgress))}});
        }
    }
    AppendAll(completed, updated);
    return completed;
}

} // namespace pellinor::TasksHelper

namespace pellinor::TasksAchievementHelper {

namespace {

constexpr Logger LOG("TasksAchievementHelper| ");

} // namespace

// Counts the completed tasks of all given events by the rank in their game data. Two finished gold
// tasks and one finished bronze give 2, 0 and 1; unfinished tasks add nothing.
TrophyInfo GetTrophyInfo(const std::vector<Shared<TasksEventModel>>& models) {
    TrophyInfo info;
    const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>();
    for (const Shared<TasksEventModel>& event : models) {
        if (!event || !data)
            continue;
        for (const auto& [taskId, task] : event->TasksObjectiveProgressions) {
            // Asks the claim status and not the model's own flag, so that claimed tasks count as
            // completed too.
            if (!task || !TasksHelper::GetTasksClaimStatus(*task).IsCompleted)
                continue;
            const Shared<TasksObjectiveData> objective = data->TryGetTasksObjectiveData(taskId);
            if (!objective) {
                LOG.Error("GetTrophyInfo: Fail to get data of objective <{}>.", taskId);
                continue;
            }
            // A rank outside these three is logged and adds to no count, so the sum can be lower
            // than the number of completed tasks.
            if (objective->Rank == TasksRankEnum::Gold)
                ++info.GoldCount;
            else if (objective->Rank == TasksRankEnum::Silver)
                ++info.SilverCount;
            else if (objective->Rank == TasksRankEnum::Bronze)
                ++info.BronzeCount;
            else
                LOG.Error("{0}: Invalid rank <{1}> for task objective <{2}>.", "GetTrophyInfo", objective->Rank.Value(),
                          taskId);
        }
    }
    return info;
}

} // namespace pellinor::TasksAchievementHelper
