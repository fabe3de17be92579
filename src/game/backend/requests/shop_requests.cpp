/*
 * Builds the shop, growth pass and subscription calls from three base paths. Reading and
 * refreshing the shop use GET, while purchases and claims use POST. Shop requests send the player
 * under SHOP_PLAYER_ID and the growth pass and subscription requests under PLAYER_ID, so a field
 * list copied from one group to the other needs its key changed.
 */
#include "game/backend/requests/shop_requests.h"

#include "game/backend/api_path.h"

namespace pellinor {

using namespace BackendParameters;

namespace {

constexpr ApiPath SHOP = ApiPath::Main("/api/Shop/");
constexpr ApiPath GROWTH_PASS_REWARD = ApiPath::Main("/api/GrowthPassReward/");
constexpr ApiPath SUBSCRIPTION = ApiPath::Main("/api/Subscription/");

} // namespace

// Asks for the player's shop as a whole; no campaign is named, unlike the refresh below.
GetShopBackendRequest::GetShopBackendRequest(const std::string& playerId, ResponseCallback responseCallback)
    : BackendRequest(SHOP.Get("get", {{SHOP_PLAYER_ID, playerId}}), std::move(responseCallback)) {}

// Aimed at one campaign, given by campaignId. Being a GET does not make it a plain read, so it
// should not be repeated as freely as the request above.
RefreshShopBackendRequest::RefreshShopBackendRequest(const std::string& playerId, const std::string& campaignId,
                                                     ResponseCallback responseCallback)
    : BackendRequest(SHOP.Get("refresh", {{SHOP_PLAYER_ID, playerId}, {SHOP_CAMPAIGN_ID, campaignId}}),
                     std::move(responseCallback)) {}

// The currency wrapper is unpacked with Value(), so the field holds the underlying id. No price is
// sent, only the product, the currency and the quantity: buying 3 sends quantity 3, not a total.
// Zero or negative quantities are not rejected here.
ShopPurchaseBackendRequest::ShopPurchaseBackendRequest(const std::string& playerId, const std::string& campaignId,
                                                       const std::string& productId, CurrencyId payCurrency,
                                                       int quantity, ResponseCallback responseCallback)
    : BackendRequest(SHOP.Post("purchase_campaign", {{SHOP_PLAYER_ID, playerId},
                                                     {SHOP_CAMPAIGN_ID, campaignId},
                                                     {SHOP_PRODUCT_ID, productId},
                                                     {SHOP_PAY_CURRENCY, payCurrency.Value()},
                                                     {SHOP_QUANTITY, quantity}}),
                     std::move(responseCallback)) {}

// Claims one level, so it needs both the tier parent id and the pass id. The arguments and fields
// keep the same order, tier parent before pass.
ClaimGrowthPassLevelRewardBackendRequest::ClaimGrowthPassLevelRewardBackendRequest(const std::string& playerId,
                                                                                   const std::string& tierParentId,
                                                                                   const std::string& growthPassId,
                                                                                   ResponseCallback responseCallback)
    : BackendRequest(GROWTH_PASS_REWARD.Post("claim_level", {{PLAYER_ID, playerId},
                                                             {GROWTH_PASS_TIER_PARENT_ID, tierParentId},
                                                             {GROWTH_PASS_ID, growthPassId}}),
                     std::move(responseCallback)) {}

// Leaves out the tier parent id that the single-level claim sends; the pass id alone sets the
// scope.
ClaimAllGrowthPassRewardBackendRequest::ClaimAllGrowthPassRewardBackendRequest(const std::string& playerId,
                                                                               const std::string& growthPassId,
                                                                               ResponseCallback responseCallback)
    : BackendRequest(GROWTH_PASS_REWARD.Post("claim_all", {{PLAYER_ID, playerId}, {GROWTH_PASS_ID, growthPassId}}),
                     std::move(responseCallback)) {}

// Names a single subscription, so claiming for several takes one request each.
SubscriptionClaimByIdBackendRequest::SubscriptionClaimByIdBackendRequest(const std::string& playerId,
                                                                         const std::string& subscriptionId,
                                                                         ResponseCallback responseCallback)
    : BackendRequest(SUBSCRIPTION.Post("claim_by_id", {{PLAYER_ID, playerId}, {SUBSCRIPTION_ID, subscriptionId}}),
                     std::move(responseCallback)) {}

} // namespace pellinor
