/*
 * Builds the tower calls: read the state, start a run, end it and claim available rewards. The
 * paths come from ApiPath::Gameplay, where the other request groups use ApiPath::Main. Start and
 * end both put their model in a JSON field named by DATA, so the endpoint tells the two apart.
 */
#include "game/backend/requests/tower_requests.h"

#include "game/backend/api_path.h"

namespace pellinor {

using namespace BackendParameters;

namespace {

constexpr ApiPath TOWER = ApiPath::Gameplay("/api/tower/");

} // namespace

TowerGetBackendRequest::TowerGetBackendRequest(const std::string& playerId, ResponseCallback responseCallback)
    : BackendRequest(TOWER.Get("get", {{PLAYER_ID, playerId}}), std::move(responseCallback)) {}

// The start model is taken by value and moved into the field, so a caller can hand over a
// temporary or keep its own copy.
TowerStartBackendRequest::TowerStartBackendRequest(const std::string& playerId, TowerStartModel start,
                                                   ResponseCallback responseCallback)
    : BackendRequest(TOWER.Post("start", {{PLAYER_ID, playerId}, RequestField::Json(DATA, std::move(start))}),
                     std::move(responseCallback)) {}

TowerEndBackendRequest::TowerEndBackendRequest(const std::string& playerId, TowerResultModel result,
                                               ResponseCallback responseCallback)
    : BackendRequest(TOWER.Post("end", {{PLAYER_ID, playerId}, RequestField::Json(DATA, std::move(result))}),
                     std::move(responseCallback)) {}

// Covers one campaign and lists no floor or reward ids; the caller only says which campaign to
// claim for.
TowerClaimAvailableRewardBackendRequest::TowerClaimAvailableRewardBackendRequest(const std::string& playerId,
                                                                                 const std::string& campaignId,
                                                                                 ResponseCallback responseCallback)
    : BackendRequest(TOWER.Post("claim_available_reward", {{PLAYER_ID, playerId}, {TOWER_CAMPAIGN_ID, campaignId}}),
                     std::move(responseCallback)) {}

} // namespace pellinor
