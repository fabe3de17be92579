/*
 * Builds the loot box calls: opening a box, searching the history, claiming what is pending and
 * updating the chosen feature reward. The search is a GET and the other three are POSTs. All four
 * send the player under LOOTBOX_PLAYER_ID, not the PLAYER_ID key used by other request groups.
 */
#include "game/backend/requests/loot_box_requests.h"

#include "game/backend/api_path.h"

namespace pellinor {

using namespace BackendParameters;

namespace {

constexpr ApiPath LOOT_BOX = ApiPath::Main("/api/LootBox/");
// Serves the feature reward update alone; the other three requests start from LOOT_BOX.
constexpr ApiPath LOOTBOX_SELECT_FEATURE_REWARD_API_PATH = ApiPath::Main("api/lootbox");

} // namespace

// The box id comes before the player id, the reverse of the other requests here. Both are strings,
// so a swapped call compiles.
OpenLootBoxBackendRequest::OpenLootBoxBackendRequest(const std::string& lootBoxId, const std::string& playerId,
                                                     ResponseCallback responseCallback)
    : BackendRequest(LOOT_BOX.Post("open", {{LOOTBOX_ID, lootBoxId}, {LOOTBOX_PLAYER_ID, playerId}}),
                     std::move(responseCallback)) {}

// No offset is computed: page 2 with howMany 20 is sent as those two numbers. The banner type
// travels as text under a literal key.
SearchLootBoxBackendRequest::SearchLootBoxBackendRequest(const std::string& playerId, int page, int howMany,
                                                         const std::string& bannerType,
                                                         ResponseCallback responseCallback)
    : BackendRequest(LOOT_BOX.Get("search", {{LOOTBOX_PLAYER_ID, playerId},
                                             {HISTORY_PAGE, page},
                                             {HISTORY_HOW_MANY, howMany},
                                             {"BannerType", bannerType}}),
                     std::move(responseCallback)) {}

// Identified by campaign, not by a loot box id.
LootBoxClaimPendingBackendRequest::LootBoxClaimPendingBackendRequest(const std::string& playerId,
                                                                     const std::string& campaignId,
                                                                     ResponseCallback responseCallback)
    : BackendRequest(LOOT_BOX.Post("claim_pending", {{LOOTBOX_PLAYER_ID, playerId}, {LOOTBOX_CAMPAIGN_ID, campaignId}}),
                     std::move(responseCallback)) {}

// The campaign id says where the choice applies and the reward id what was chosen, so both are
// sent with the player.
LootBoxUpdateSelectFeatureRewardBackendRequest::LootBoxUpdateSelectFeatureRewardBackendRequest(
    const std::string& playerId, const std::string& campaignId, const std::string& rewardId,
    ResponseCallback responseCallback)
    : BackendRequest(
          LOOTBOX_SELECT_FEATURE_REWARD_API_PATH.Post(
              "update_select_feature_reward",
              {{LOOTBOX_PLAYER_ID, playerId}, {LOOTBOX_CAMPAIGN_ID, campaignId}, {LOOTBOX_REWARD_ID, rewardId}}),
          std::move(responseCallback)) {}

} // namespace pellinor
