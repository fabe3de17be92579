/*
 * Ties the task models to their JSON keys, from a task event down through its table of tasks to
 * their condition progress. The update and claim replies both use the PlayerTasks wording in the
 * key for their task table.
 */
#include "game/backend/models/tasks_models.h"

namespace pellinor {

void TasksObjectiveProgressionModel::Describe(Fields& fields) {
    fields("Id", Id);
    fields("ClaimAt", ClaimAt);
    fields("IsClaim", IsClaim);
    fields("CompletedAt", CompletedAt);
    fields("IsCompleted", IsCompleted);
    fields("ConditionProgressions", ConditionProgressions);
}

void TasksEventModel::Describe(Fields& fields) {
    fields("Id", Id);
    fields("Type", Type);
    fields("CreatedAt", CreatedAt);
    fields("CompletedAt", CompletedAt);
    fields("IsCompleted", IsCompleted);
    fields("TasksObjectiveProgressions", TasksObjectiveProgressions);
}

void TasksProgressionUpdatedResponseModel::Describe(Fields& fields) {
    fields("UpdatedAt", UpdatedAt);
    fields("UpdatedPlayerTasks", UpdatedTasks);
}

void TasksClaimRewardResponseModel::Describe(Fields& fields) {
    fields("UpdatedAt", UpdatedAt);
    fields("Reward", Reward);
    // Wallets and drills tickets go through ModelConverter, unlike the plain pairs around them.
    ModelConverter::Describe(fields, "PlayerWallet", Wallets);
    ModelConverter::Describe(fields, "PlayerDrillsTickets", DrillsTickets);
    fields("PlayerInventory", Inventory);
    fields("PlayerTasks", UpdatedTasks);
    fields("PlayerStamina", Stamina);
}

} // namespace pellinor
