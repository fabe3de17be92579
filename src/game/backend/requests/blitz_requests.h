#pragma once

#include "game/backend/models/blitz_models.h"
#include "game/backend/request_slot.h"

namespace pellinor {

struct BlitzGetCurrentBackendRequest : BackendRequest<BlitzGetCurrentResponseModel> {
    BlitzGetCurrentBackendRequest(const std::string& playerId, ResponseCallback responseCallback);
};

struct BlitzStartBackendRequest : BackendRequest<BlitzStartResponseModel> {
    BlitzStartBackendRequest(const std::string& playerId, BlitzStartModel start, ResponseCallback responseCallback);
};

struct BlitzUpdateBackendRequest : BackendRequest<BlitzUpdateResponseModel> {
    BlitzUpdateBackendRequest(const std::string& playerId, BlitzUpdateModel update, ResponseCallback responseCallback);
};

struct BlitzCancelBackendRequest : BackendRequest<BlitzModel> {
    BlitzCancelBackendRequest(const std::string& playerId, ResponseCallback responseCallback);
};

struct BlitzGetLeaderboardRecordBackendRequest : BackendRequest<BlitzLeaderboardRecordModel> {
    BlitzGetLeaderboardRecordBackendRequest(const std::string& playerCode, ResponseCallback responseCallback);
};

struct BlitzClaimAccumulateRewardsBackendRequest : BackendRequest<BlitzClaimRewardResponseModel> {
    BlitzClaimAccumulateRewardsBackendRequest(const std::string& playerId, const std::string& campaignId,
                                              const std::string& rewardId, ResponseCallback responseCallback);
};

struct BlitzClaimAllAccumulateRewardsBackendRequest : BackendRequest<BlitzClaimRewardResponseModel> {
    BlitzClaimAllAccumulateRewardsBackendRequest(const std::string& playerId, const std::string& campaignId,
                                                 ResponseCallback responseCallback);
};

struct BlitzClaimSeasonRewardBackendRequest : BackendRequest<BlitzClaimSeasonRewardResponseModel> {
    BlitzClaimSeasonRewardBackendRequest(const std::string& playerId, const std::string& campaignId,
                                         ResponseCallback responseCallback);
};

} // namespace pellinor
