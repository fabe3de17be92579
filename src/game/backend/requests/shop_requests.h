/*
 * Declares the shop, growth pass and subscription requests with their reply models. Loading,
 * refreshing and purchasing each have a separate model, while the two growth pass claims share
 * one, so a single path can handle their rewards.
 */
#pragma once

#include "game/backend/models/shop_models.h"
#include "game/backend/request_slot.h"

namespace pellinor {

struct GetShopBackendRequest : BackendRequest<ShopModel> {
    GetShopBackendRequest(const std::string& playerId, ResponseCallback responseCallback);
};

/// A GET that spends currency.
struct RefreshShopBackendRequest : BackendRequest<ShopRefreshResponseModel> {
    RefreshShopBackendRequest(const std::string& playerId, const std::string& campaignId,
                              ResponseCallback responseCallback);
};

/// The recruitment exchange buys with an empty campaign id.
struct ShopPurchaseBackendRequest : BackendRequest<PurchaseResponseModel> {
    // Campaign and product ids are adjacent strings and can be swapped unnoticed, while CurrencyId
    // is a type of its own that separates them from the quantity.
    ShopPurchaseBackendRequest(const std::string& playerId, const std::string& campaignId, const std::string& productId,
                               CurrencyId payCurrency, int quantity, ResponseCallback responseCallback);
};

/// `tierParentId` names the level.
struct ClaimGrowthPassLevelRewardBackendRequest : BackendRequest<GrowthPassClaimRewardResponseModel> {
    // The level comes before the pass, so a claim-all call extended to this one must insert its
    // new argument in the middle.
    ClaimGrowthPassLevelRewardBackendRequest(const std::string& playerId, const std::string& tierParentId,
                                             const std::string& growthPassId, ResponseCallback responseCallback);
};

struct ClaimAllGrowthPassRewardBackendRequest : BackendRequest<GrowthPassClaimRewardResponseModel> {
    ClaimAllGrowthPassRewardBackendRequest(const std::string& playerId, const std::string& growthPassId,
                                           ResponseCallback responseCallback);
};

// Its reply model differs from the growth pass one, so subscription rewards need their own
// handling.
struct SubscriptionClaimByIdBackendRequest : BackendRequest<ClaimSubscriptionRewardByIdResponseModel> {
    SubscriptionClaimByIdBackendRequest(const std::string& playerId, const std::string& subscriptionId,
                                        ResponseCallback responseCallback);
};

} // namespace pellinor
