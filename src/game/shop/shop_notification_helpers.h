#pragma once

#include "game/backend/enums/shop_enums.h"
#include "game/data/game_data_types.h"

namespace pellinor {

struct GrowthPassCategoryTypeEnum;

/// Whether a Devadi Cache page has refreshed since the player last opened it.
namespace ShopDevadiCacheNotificationHelper {
inline constexpr ShopCategoryType DEVADI_CACHE_CATEGORY = ShopCategoryType::DevadiCache;

/// Over the daily, weekly and monthly pages.
bool HasNotification();
bool HasNotification(std::span<const ShopConditionEnum> refreshConditions);
/// Nothing for the seasonal refresh, which has no page of its own.
std::optional<DateTime> GetSeenDevadiCachePageDateTimeFromShopCondition(ShopConditionEnum condition);
} // namespace ShopDevadiCacheNotificationHelper

/// The claim status of one growth pass.
struct GrowthPassClaimRewardStatusInfo {
    /// Every unclaimed tier is a complete premium tier.
    bool IsClaimAllFreeRewards = false;
    /// No tier is unclaimed.
    bool IsClaimAllRewards = false;
    /// A complete free tier, or a complete premium tier that the player holds, waits for its claim.
    bool IsContainClaimableReward = false;
};

/// Whether an unlocked growth pass holds a reward to claim.
namespace GrowthPassNotificationHelper {
bool HasNotification();
bool HasNotification(GrowthPassCategoryTypeEnum category);
bool IsUnlocked(const std::string& growthPassId);
GrowthPassClaimRewardStatusInfo GetClaimRewardStatus(const std::string& growthPassId);
} // namespace GrowthPassNotificationHelper

} // namespace pellinor
