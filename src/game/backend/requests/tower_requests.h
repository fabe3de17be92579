/*
 * Declares the four tower requests, each with its own reply model. Start and end take different
 * model types, so the compiler rejects a result passed to the start request or the reverse.
 */
#pragma once

#include "game/backend/models/tower_models.h"
#include "game/backend/request_slot.h"

namespace pellinor {

struct TowerGetBackendRequest : BackendRequest<TowerGetResponseModel> {
    TowerGetBackendRequest(const std::string& playerId, ResponseCallback responseCallback);
};

struct TowerStartBackendRequest : BackendRequest<TowerStartResponseModel> {
    TowerStartBackendRequest(const std::string& playerId, TowerStartModel start, ResponseCallback responseCallback);
};

// Ending a run and claiming rewards build on ConnectionIdRequest, while reading and starting use
// BackendRequest; keep that split when adding or copying a request.
struct TowerEndBackendRequest : ConnectionIdRequest<TowerEndResponseModel> {
    TowerEndBackendRequest(const std::string& playerId, TowerResultModel result, ResponseCallback responseCallback);
};

struct TowerClaimAvailableRewardBackendRequest : ConnectionIdRequest<TowerClaimAvailableRewardResponseModel> {
    TowerClaimAvailableRewardBackendRequest(const std::string& playerId, const std::string& campaignId,
                                            ResponseCallback responseCallback);
};

} // namespace pellinor
