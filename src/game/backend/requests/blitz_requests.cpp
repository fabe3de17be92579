#include "game/backend/requests/blitz_requests.h"

#include "game/backend/api_path.h"

namespace pellinor {

using namespace BackendParameters;

namespace {

constexpr ApiPath BLITZ_STATE = ApiPath::Gameplay("api/bossraid");
constexpr ApiPath BLITZ = ApiPath::Gameplay("/api/bossraid/");
constexpr ApiPath SCORE_REWARD = ApiPath::Main("/api/BossRaidReward/");
constexpr ApiPath SEASON_REWARD = ApiPath::Main("/api/BossRaidSeasonReward/");

} // namespace

BlitzGetCurrentBackendRequest::BlitzGetCurrentBackendRequest(const std::string& playerId,
                                                             ResponseCallback responseCallback)
    : BackendRequest(BLITZ_STATE.Get("get_current", {{PLAYER_ID, playerId}}), std::move(responseCallback)) {}

BlitzStartBackendRequest::BlitzStartBackendRequest(const std::string& playerId, BlitzStartModel start,
                                                   ResponseCallback responseCallback)
    : BackendRequest(BLITZ.Post("start", {{PLAYER_ID, playerId}, RequestField::Json(DATA, std::move(start))}),
                     std::move(responseCallback)) {}

BlitzUpdateBackendRequest::BlitzUpdateBackendRequest(const std::string& playerId, BlitzUpdateModel update,
                                                     ResponseCallback responseCallback)
    : BackendRequest(BLITZ.Post("update", {{PLAYER_ID, playerId}, RequestField::Json(DATA, std::move(update))}),
                     std::move(responseCallback)) {}

BlitzCancelBackendRequest::BlitzCancelBackendRequest(const std::string& playerId, ResponseCallback responseCallback)
    : BackendRequest(BLITZ.Post("cancel", {{PLAYER_ID, playerId}}), std::move(responseCallback)) {}

BlitzGetLeaderboardRecordBackendRequest::BlitzGetLeaderboardRecordBackendRequest(const std::string& playerCode,
                                                                                 ResponseCallback responseCallback)
    : BackendRequest(BLITZ.Get("get_ranking_record", {}, {{PLAYER_CODE, playerCode}}), std::move(responseCallback)) {}

BlitzClaimAccumulateRewardsBackendRequest::BlitzClaimAccumulateRewardsBackendRequest(const std::string& playerId,
                                                                                     const std::string& campaignId,
                                                                                     const std::string& rewardId,
                                                                                     ResponseCallback responseCallback)
    : BackendRequest(
          SCORE_REWARD.Post("claim",
                            {{PLAYER_ID, playerId}, {BLITZ_CAMPAIGN_ID, campaignId}, {BLITZ_REWARD_ID, rewardId}}),
          std::move(responseCallback)) {}

BlitzClaimAllAccumulateRewardsBackendRequest::BlitzClaimAllAccumulateRewardsBackendRequest(
    const std::string& playerId, const std::string& campaignId, ResponseCallback responseCallback)
    : BackendRequest(SCORE_REWARD.Post("claim_all", {{PLAYER_ID, playerId}, {BLITZ_CAMPAIGN_ID, campaignId}}),
                     std::move(responseCallback)) {}

BlitzClaimSeasonRewardBackendRequest::BlitzClaimSeasonRewardBackendRequest(const std::string& playerId,
                                                                           const std::string& campaignId,
                                                                           ResponseCallback responseCallback)
    : BackendRequest(SEASON_REWARD.Post("claim", {{PLAYER_ID, playerId}, {BLITZ_CAMPAIGN_ID, campaignId}}),
                     std::move(responseCallback)) {}

} // namespace pellinor
