/*
 * Builds the task calls: one loads task progress and three claim rewards at different scopes, by
 * task id, by task type or all at once. All four are POSTs, the load included. Progress and
 * rewards have separate base paths.
 */
#include "game/backend/requests/tasks_requests.h"

#include "game/backend/api_path.h"

namespace pellinor {

using namespace BackendParameters;

namespace {

constexpr ApiPath TASKS_EVENT_API_PATH = ApiPath::Main("api/tasksevent");
constexpr ApiPath TASKS_REWARD_API_PATH = ApiPath::Main("api/tasksreward");

} // namespace

// Sent with POST although the endpoint is named get, unlike the reads of the shop, tower and
// special events, which use GET.
GetTasksEventBackendRequest::GetTasksEventBackendRequest(const std::string& playerId, ResponseCallback responseCallback)
    : BackendRequest(TASKS_EVENT_API_PATH.Post("get", {{PLAYER_ID, playerId}}), std::move(responseCallback)) {}

// The narrowest claim: one id per request, so several chosen tasks need several requests.
ClaimTasksRewardBackendRequest::ClaimTasksRewardBackendRequest(const std::string& playerId, const std::string& tasksId,
                                                               ResponseCallback responseCallback)
    : BackendRequest(TASKS_REWARD_API_PATH.Post("claim", {{PLAYER_ID, playerId}, {TASKS_ID, tasksId}}),
                     std::move(responseCallback)) {}

// The enum wrapper is unpacked with Value() before sending, so the field carries the underlying
// value and not the wrapper.
ClaimTasksRewardByTypeBackendRequest::ClaimTasksRewardByTypeBackendRequest(const std::string& playerId,
                                                                           TasksTypeEnum tasksType,
                                                                           ResponseCallback responseCallback)
    : BackendRequest(
          TASKS_REWARD_API_PATH.Post("claim_by_type", {{PLAYER_ID, playerId}, {TASKS_TYPE, tasksType.Value()}}),
          std::move(responseCallback)) {}

// Sends neither an id nor a type, so the caller cannot narrow what is claimed.
ClaimAllTasksRewardBackendRequest::ClaimAllTasksRewardBackendRequest(const std::string& playerId,
                                                                     ResponseCallback responseCallback)
    : BackendRequest(TASKS_REWARD_API_PATH.Post("claim_all", {{PLAYER_ID, playerId}}), std::move(responseCallback)) {}

} // namespace pellinor
