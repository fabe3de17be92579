/*
 * Declares the task progress request and three reward claims. The claims share one reply model, so
 * the same reward handling works whichever scope was used.
 */
#pragma once

#include "game/backend/models/tasks_models.h"
#include "game/backend/request_slot.h"

namespace pellinor {

struct GetTasksEventBackendRequest : BackendRequest<TasksProgressionUpdatedResponseModel> {
    GetTasksEventBackendRequest(const std::string& playerId, ResponseCallback responseCallback);
};

struct ClaimTasksRewardBackendRequest : BackendRequest<TasksClaimRewardResponseModel> {
    ClaimTasksRewardBackendRequest(const std::string& playerId, const std::string& tasksId,
                                   ResponseCallback responseCallback);
};

// TasksTypeEnum in place of a string keeps this from being confused with the claim by id, whose
// constructor otherwise has the same shape.
struct ClaimTasksRewardByTypeBackendRequest : BackendRequest<TasksClaimRewardResponseModel> {
    ClaimTasksRewardByTypeBackendRequest(const std::string& playerId, TasksTypeEnum tasksType,
                                         ResponseCallback responseCallback);
};

struct ClaimAllTasksRewardBackendRequest : BackendRequest<TasksClaimRewardResponseModel> {
    ClaimAllTasksRewardBackendRequest(const std::string& playerId, ResponseCallback responseCallback);
};

} // namespace pellinor
