#include "game/backend/requests/arena_requests.h"

#include "game/backend/api_path.h"

namespace pellinor {

using namespace BackendParameters;

namespace {

constexpr ApiPath ARENA_STATE = ApiPath::Gameplay("api/Arena");
constexpr ApiPath ARENA_OPPONENTS = ApiPath::Gameplay("/api/Arena/");
constexpr ApiPath ARENA_MATCH = ApiPath::Gameplay("/api/arena/");
constexpr ApiPath RANK_REWARD = ApiPath::Main("/api/ArenaReward/");
constexpr ApiPath SEASON_REWARD = ApiPath::Main("/api/ArenaSeasonReward/");
constexpr ApiPath DEFENSE_RECORD = ApiPath::Main("api/PlayerArenaDefenseRecord");
constexpr ApiPath DEFENSE_REWARD = ApiPath::Main("api/PlayerArenaDefenseReward");

} // namespace

ArenaGetBackendRequest::ArenaGetBackendRequest(const std::string& playerId, ResponseCallback responseCallback)
    : BackendRequest(ARENA_STATE.Get("get", {{PLAYER_ID, playerId}}), std::move(responseCallback)) {}

ArenaListOpponentPoolBackendRequest::ArenaListOpponentPoolBackendRequest(const std::string& playerId,
                                                                         ResponseCallback responseCallback)
    : BackendRequest(ARENA_OPPONENTS.Get("list_opponent_pool", {{PLAYER_ID, playerId}}), std::move(responseCallback)) {}

ArenaListOpponentSquadBackendRequest::ArenaListOpponentSquadBackendRequest(const std::string& playerId,
                                                                           const std::string& codes,
                                                                           ResponseCallback responseCallback)
    : BackendRequest(ARENA_OPPONENTS.Get("list_opponent_squad", {{PLAYER_ID, playerId}, {"Codes", codes}}),
                     std::move(responseCallback)) {}

ArenaStartBackendRequest::ArenaStartBackendRequest(const std::string& playerId, ArenaStartModel start,
                                                   ResponseCallback responseCallback)
    : BackendRequest(ARENA_MATCH.Post("start", {{PLAYER_ID, playerId}, RequestField::Json(DATA, std::move(start))}),
                     std::move(responseCallback)) {}

ArenaEndBackendRequest::ArenaEndBackendRequest(const std::string& playerId, ArenaEndModel end,
                                               ResponseCallback responseCallback)
    : BackendRequest(ARENA_MATCH.Post("end", {{PLAYER_ID, playerId}, RequestField::Json(DATA, std::move(end))}),
                     std::move(responseCallback)) {}

ArenaSearchMatchHistoryBackendRequest::ArenaSearchMatchHistoryBackendRequest(const std::string& campaignId,
                                                                             const std::string& offenseCode,
                                                                             const std::string& defenseCode, int page,
                                                                             int howMany,
                                                                             ResponseCallback responseCallback)
    : BackendRequest(ARENA_MATCH.Get("search_match_history", {{ARENA_CAMPAIGN_ID, campaignId},
                                                              {"OffenseCode", offenseCode},
                                                              {"DefenseCode", defenseCode},
                                                              {HISTORY_PAGE, page},
                                                              {HISTORY_HOW_MANY, howMany}}),
                     std::move(responseCallback)) {}

ArenaClaimHighestRankRewardBackendRequest::ArenaClaimHighestRankRewardBackendRequest(const std::string& playerId,
                                                                                     const std::string& campaignId,
                                                                                     const std::string& rewardId,
                                                                                     ResponseCallback responseCallback)
    : BackendRequest(
          RANK_REWARD.Post("claim",
                           {{PLAYER_ID, playerId}, {ARENA_CAMPAIGN_ID, campaignId}, {ARENA_REWARD_ID, rewardId}}),
          std::move(responseCallback)) {}

ArenaClaimAllHighestRankRewardBackendRequest::ArenaClaimAllHighestRankRewardBackendRequest(
    const std::string& playerId, const std::string& campaignId, ResponseCallback responseCallback)
    : BackendRequest(RANK_REWARD.Post("claim_all", {{PLAYER_ID, playerId}, {ARENA_CAMPAIGN_ID, campaignId}}),
                     std::move(responseCallback)) {}

ArenaClaimSeasonRewardBackendRequest::ArenaClaimSeasonRewardBackendRequest(const std::string& playerId,
                                                                           const std::string& campaignId,
                                                                           ResponseCallback responseCallback)
    : BackendRequest(SEASON_REWARD.Post("claim", {{PLAYER_ID, playerId}, {ARENA_CAMPAIGN_ID, campaignId}}),
                     std::move(responseCallback)) {}

CountArenaDefenseRecordBackendRequest::CountArenaDefenseRecordBackendRequest(const std::string& playerCode,
                                                                             bool isClaimable,
                                                                             ResponseCallback responseCallback)
    : BackendRequest(DEFENSE_RECORD.Get("claim", {{PLAYER_CODE, playerCode}, {CLAIMABLE, isClaimable}}),
                     std::move(responseCallback)) {}

ClaimArenaDefenseRewardBackendRequest::ClaimArenaDefenseRewardBackendRequest(const std::string& playerId,
                                                                             ResponseCallback responseCallback)
    : BackendRequest(DEFENSE_REWARD.Post("claim", {{PLAYER_ID, playerId}}), std::move(responseCallback)) {}

} // namespace pellinor
