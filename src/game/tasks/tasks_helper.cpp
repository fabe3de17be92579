#include "game/tasks/tasks_helper.h"

#include "game/data/game_data_manager.h"
#include "game/data/records/condition_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor::TasksHelper {

namespace {

constexpr Logger LOG("TasksHelper| ");

} // namespace

TasksClaimStatus GetTasksClaimStatus(const TasksObjectiveProgressionModel& model) {
    if (model.IsClaim)
        return {.IsClaimed = true, .IsReadyToClaim = false, .IsCompleted = true};
    return {.IsClaimed = false, .IsReadyToClaim = model.IsCompleted, .IsCompleted = model.IsCompleted};
}

TasksProgressionInfo GetProgressionInfo(const TasksObjectiveProgressionModel& model) {
    TasksProgressionInfo info;
    const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>();
    if (!data)
        return info;
    for (const auto& [conditionId, progress] : model.ConditionProgressions) {
        const Shared<GameConditionData> condition = data->TryGetGameConditionByID(conditionId);
        if (!condition || !progress)
            continue;
        info.CurrentProgress += progress->Progression;
        info.TargetProgress += condition->UnlockConditionProgressAmount;
    }
    return info;
}

int GetUnclaimedTasksCount(const TasksEventModel& model) {
    int count = 0;
    for (const auto& [taskId, task] : model.TasksObjectiveProgressions)
        count += task && !task->IsClaim && task->IsCompleted;
    return count;
}

bool IsAllTaskClaimed(const TasksEventModel* model) {
    if (!model) {
        LOG.Error("IsAllTaskClaimed: model is null, return TRUE as default");
        return true;
    }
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

} // namespace pellinor::TasksHelper
