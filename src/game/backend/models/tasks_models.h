#pragma once

#include "game/backend/models/reward_models.h"
#include "game/foundation/state/tasks_type_enum.h"

namespace pellinor {

/// One task.
struct TasksObjectiveProgressionModel {
    void Describe(Fields& fields);

    std::string Id;
    std::optional<DateTime> ClaimAt;
    bool IsClaim = false;
    std::optional<DateTime> CompletedAt;
    bool IsCompleted = false;
    ConditionProgressionTable ConditionProgressions;
};

/// A set of tasks of one type.
struct TasksEventModel {
    void Describe(Fields& fields);

    std::string Id;
    TasksTypeEnum Type;
    std::optional<DateTime> CreatedAt;
    std::optional<DateTime> CompletedAt;
    bool IsCompleted = false;
    /// By task id.
    Map<std::string, Shared<TasksObjectiveProgressionModel>> TasksObjectiveProgressions;
};

/// By task event id.
using TasksEventTable = Map<std::string, Shared<TasksEventModel>>;

/// The player's tasks, whether asked for or pushed.
struct TasksProgressionUpdatedResponseModel {
    void Describe(Fields& fields);

    std::optional<DateTime> UpdatedAt;
    TasksEventTable UpdatedTasks;
};

struct TasksClaimRewardResponseModel {
    void Describe(Fields& fields);

    std::optional<DateTime> UpdatedAt;
    Shared<ClaimRewardModel> Reward;
    CurrencyAmounts Wallets;
    DrillsTicketTable DrillsTickets;
    InventoryTable Inventory;
    TasksEventTable UpdatedTasks;
    Shared<StaminaModel> Stamina;
};

} // namespace pellinor
