/*
 * Works out on demand whether the Devadi Cache pages or the growth passes deserve a badge, and
 * keeps no result between calls. The managers are taken afresh from SharedContext each time, and a
 * missing one means no badge. For the cache, each available campaign is reduced to one refresh
 * condition, which is weighed against the time its page was last seen. For passes, the unlock
 * conditions come first, then the unclaimed tiers of each objective.
 */
#include "game/shop/shop_notification_helpers.h"

#include "game/backend/models/growth_pass_models.h"
#include "game/backend/models/progression_models.h"
#include "game/backend/models/shop_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_shop.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/pass_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/shop/shop_condition_helper.h"
#include "game/shop/shop_manager.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger DEVADI_LOG = Logger("{0}| {1}: ", "ShopDevadiCacheNotificationHelper").On(LogChannel::All);
// Unlike the prefix above, this one ends without a colon, so the messages sent to it begin with
// their own.
constexpr Logger PASS_LOG = Logger("{0}| {1}", "GrowthPassNotificationHelper").On(LogChannel::All);

// Must match the cases below that return a stored time. A condition listed here without one would
// always come back as unseen and keep the badge lit.
constexpr ShopConditionEnum PAGED_REFRESH_CONDITIONS[] = {
    ShopConditionEnum::RefreshDaily, ShopConditionEnum::RefreshWeekly, ShopConditionEnum::RefreshMonthly};

// An empty table counts as completed, so a pass without unlock conditions is open. A null entry
// counts as not completed.
bool IsAllCompleted(const ConditionProgressionTable& conditions) {
    return std::ranges::all_of(conditions, [](const auto& entry) { return entry.second && entry.second->IsCompleted; });
}

} // namespace

bool ShopDevadiCacheNotificationHelper::HasNotification() {
    return HasNotification(ShopConditionHelper::EXPECTED_REFRESH_CONDITIONS);
}

bool ShopDevadiCacheNotificationHelper::HasNotification(std::span<const ShopConditionEnum> refreshConditions) {
    const Ref<ShopManager> shop = SharedContext::Get<ShopManager>();
    if (!shop || !shop->ShopData())
        return false;
    std::vector<Shared<PlayerShopCampaign>> campaigns;
    if (!shop->TryGetAvailableShopCampaignDataByCategory(&shop->ShopData()->PlayerShopCampaignList,
                                                         DEVADI_CACHE_CATEGORY, campaigns))
        return false;
    for (const Shared<PlayerShopCampaign>& campaign : campaigns) {
        // A campaign without a refresh condition is treated as daily, with an empty value.
        ShopConditionEnum condition = ShopConditionEnum::RefreshDaily;
        JsonValue value;
        for (const auto& [key, conditionValue] : campaign->Conditions()) {
            if (ShopConditionHelper::IsRefreshCondition(key)) {
                condition = key;
                value = conditionValue;
                // The first refresh condition in table order decides; later ones on the same
                // campaign are ignored.
                break;
            }
        }
        // With only RefreshWeekly requested, for example, a daily campaign is passed over here.
        if (std::ranges::find(refreshConditions, condition) == refreshConditions.end())
            continue;
        // A page that can never be marked seen must not hold the badge on for ever.
        if (std::ranges::find(PAGED_REFRESH_CONDITIONS, condition) == std::end(PAGED_REFRESH_CONDITIONS))
            continue;
        // Read only after both filters, so a seasonal campaign does not log an error on each
        // query.
        const std::optional<DateTime> seen = GetSeenDevadiCachePageDateTimeFromShopCondition(condition);
        // A page never seen counts as new. The order matters, since the time may be dereferenced
        // only when it exists.
        if (!seen || ShopConditionHelper::IsPassRefreshTimeFromShopCondition(*seen, condition, value))
            return true;
    }
    return false;
}

// An empty result can mean never seen, unsupported condition or no shop, so callers filter the
// conditions beforehand.
std::optional<DateTime>
ShopDevadiCacheNotificationHelper::GetSeenDevadiCachePageDateTimeFromShopCondition(ShopConditionEnum condition) {
    const Ref<ShopManager> shop = SharedContext::Get<ShopManager>();
    if (!shop)
        return std::nullopt;
    switch (condition) {
    case ShopConditionEnum::RefreshDaily: return shop->GetSeenDevadiDailyPageDateTime();
    case ShopConditionEnum::RefreshWeekly: return shop->GetSeenDevadiWeeklyPageDateTime();
    case ShopConditionEnum::RefreshMonthly: return shop->GetSeenDevadiMonthlyPageDateTime();
    case ShopConditionEnum::RefreshSeasonal:
        DEVADI_LOG.Error("not supported get seen datetime devadi cache seasonal yet");
        return std::nullopt;
    default: DEVADI_LOG.Error("not supported shop condition : {}", EnumName(condition)); return std::nullopt;
    }
}

bool GrowthPassNotificationHelper::HasNotification() {
    const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>();
    if (!data) {
        PASS_LOG.Error(": There is no GameDataManager when try to get from SharedContext");
        return false;
    }
    for (const auto& [id, pass] : data->GetGrowthPassData()) {
        if (IsUnlocked(id) && GetClaimRewardStatus(id).IsContainClaimableReward)
            return true;
    }
    return false;
}

bool GrowthPassNotificationHelper::HasNotification(GrowthPassCategoryTypeEnum category) {
    const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>();
    if (!data) {
        PASS_LOG.Error(": There is no GameDataManager when try to get from SharedContext");
        return false;
    }
    // The entries are dereferenced untested, so the list must hold no null pass.
    for (const Shared<GrowthPassData>& pass : data->GetAllGrowthPassDataFromType(category)) {
        if (IsUnlocked(pass->Id) && GetClaimRewardStatus(pass->Id).IsContainClaimableReward)
            return true;
    }
    return false;
}

bool GrowthPassNotificationHelper::IsUnlocked(const std::string& growthPassId) {
    const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>();
    if (!users) {
        PASS_LOG.Error(": There is no UserDataManager when try to get from SharedContext");
        return false;
    }
    const GrowthPassTable& passes = users->UserData().GetPlayerGrowthPass().GrowthPasses();
    // An empty table means locked without a log entry, while an id missing from a filled table is
    // logged as an error.
    if (passes.empty())
        return false;
    const auto pass = passes.find(growthPassId);
    if (pass == passes.end() || !pass->second) {
        PASS_LOG.Error(": IsUnlocked: player doesn't contain growth model with id {}", growthPassId);
        return false;
    }
    return IsAllCompleted(pass->second->UnlockConditionProgressions);
}

// Starts from all false, which is also the answer for a locked or unknown pass. With the free
// tiers claimed and one complete premium tier unclaimed, the result is {true, false, true} if
// premium is held and {true, false, false} if not.
GrowthPassClaimRewardStatusInfo GrowthPassNotificationHelper::GetClaimRewardStatus(const std::string& growthPassId) {
    GrowthPassClaimRewardStatusInfo status;
    const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>();
    const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>();
    if (!data || !users)
        return status;
    const Shared<GrowthPassData> pass = data->TryGetGrowthPassData(growthPassId);
    if (!pass) {
        PASS_LOG.Error(": GetClaimRewardStatus: gamedata doesn't contain growth pass data with id {}", growthPassId);
        return status;
    }
    const GrowthPassTable& passes = users->UserData().GetPlayerGrowthPass().GrowthPasses();
    const auto held = passes.find(growthPassId);
    if (held == passes.end() || !held->second) {
        PASS_LOG.Error(": GetClaimRewardStatus: player doesn't contain growth model with id {}", growthPassId);
        return status;
    }
    const GrowthPassModel& model = *held->second;
    const std::string premiumTier = data->GetGrowthPassTierId(growthPassId, TierTypeEnum::Premium);
    const auto premium = model.Tiers.find(premiumTier);
    const bool isPremiumOwned = premium != model.Tiers.end() && premium->second;
    if (!IsAllCompleted(model.UnlockConditionProgressions))
        return status;

    // Assumes everything is claimed and lets the loop disprove it, so an unlocked pass without
    // objective progress reports {true, true, false}.
    status = {true, true, false};
    for (const auto& [objectiveId, progression] : model.ObjectiveProgressions) {
        const auto objective = pass->Objectives.find(objectiveId);
        if (!progression || objective == pass->Objectives.end() || !objective->second)
            continue;
        for (const auto& [tierId, level] : objective->second->TierLevelByTierId) {
            // The level's own tier id takes precedence; the map key serves only when the level is
            // null.
            const Shared<GrowthPassTierData> tier = data->TryGetGrowthPassTierData(level ? level->TierId : tierId);
            if (!tier || progression->ClaimedAtByTier.contains(tier->Id))
                continue;
            // An incomplete objective clears both flags, even when the unclaimed tier is premium.
            if (!IsAllCompleted(progression->ConditionProgressions)) {
                status.IsClaimAllFreeRewards = status.IsClaimAllRewards = false;
            } else if (tier->TierType == TierTypeEnum::Premium) {
                status.IsClaimAllRewards = false;
                // Plain assignment is enough because premium ownership does not change during the
                // loop.
                status.IsContainClaimableReward = isPremiumOwned;
            } else {
                // Returning at once matters: a later premium tier would otherwise overwrite the
                // claimable flag with false for a player without premium.
                return {false, false, true};
            }
        }
    }
    return status;
}

} // namespace pellinor
