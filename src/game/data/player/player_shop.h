/*
 * Declares the shop-related parts of the player's data, each a table with its own event. Setters
 * replace or merge the table and then raise the event; the public raise methods repeat that notice
 * without changing data. Getters hand out the held tables by const reference, so a caller sees
 * later changes through them and must copy to keep a snapshot. The private `Reset` overrides are
 * reached through the base class.
 */
#pragma once

#include "game/backend/models/loot_box_models.h"
#include "game/backend/models/shop_models.h"
#include "game/data/player/base_player_data.h"

namespace pellinor {

// Declaring the name is enough here, since `IsExpired` only takes a reference; the source file
// includes the full type.
class TimeManager;

/// Purchase counts, refresh counts and first-purchase marks.
class PlayerShopConditions : public BasePlayerData {
public:
    // Passes the held table itself, so a listener that needs the values later has to copy them.
    Event<const PlayerShopConditionTable&> EventPlayerShopConditionsUpdated;

    void SetData(const PlayerShopConditionTable& conditions);
    // Takes campaign and product ids mixed; ids that are not held are ignored.
    void RemoveShopConditions(const Set<std::string>& campaignOrProductIds);
    void RaiseDataUpdated() { EventPlayerShopConditionsUpdated(shopConditions); }

    const PlayerShopConditionTable& ShopConditions() const { return shopConditions; }
    // Gives 0 both when no such condition is held and when none of its values is a number, so 0
    // does not prove that a count was received.
    int GetShopProductRestrictionCount(std::string_view productId) const;
    int GetShopCampaignRefreshCount(std::string_view campaignId) const;
    bool HasFirstTimePurchaseProduct(std::string_view productId) const;

private:
    void Reset() override;

    PlayerShopConditionTable shopConditions;
};

/// The special offers that have been shown, and when they end.
class PlayerSpecialOffer : public BasePlayerData {
public:
    using Times = Map<std::string, DateTime>;

    Event<> EventSpecialOfferUpdated;

    void SetData(const PlayerModel& player);
    // Replaces both tables together and raises the event once, so listeners do not see new offers
    // with old ends.
    void SetSpecialOfferData(const Times& specialOffersShown, const Times& specialOffersExpire);
    void RaisePlayerSpecialOfferUpdated() { EventSpecialOfferUpdated(); }

    const Times& SpecialOfferShown() const { return shown; }
    const Times& SpecialOfferExpire() const { return expire; }
    /// An offer without an end counts as expired, with no time remaining.
    bool IsExpired(std::string_view campaignId, const TimeManager& timeManager, TimeSpan& remainingTime) const;
    /// The offers still running, the one that ends first at the front.
    Map<std::string, TimeSpan> GetSortedRemainingCampaigns() const;

private:
    void Reset() override;

    // Its keys choose the offers that `GetSortedRemainingCampaigns` looks at; the times are not
    // read there.
    Times shown;
    // Looked up by the same campaign ids as `shown`.
    Times expire;
};

// Growth pass progress, which arrives as full replies and as pushes. The stamp from
// `PushedPlayerData` decides whether a push is taken.
class PlayerGrowthPass : public PushedPlayerData {
public:
    Event<const GrowthPassTable&> EventPlayerGrowthPassesUpdated;

    /// Leaves the stamp as it is.
    void SetData(const GrowthPassTable& passes);
    // Replaces all passes and the stamp without testing the stamp first, unlike a push.
    void SetGrowthPassesData(const GrowthPassTable& passes, std::optional<DateTime> stamp);
    /// Merges a push of progress.
    void SetUpdatedGrowthPassesData(const GrowthPassTable& passes, std::optional<DateTime> stamp);
    void RaisePlayerGrowthPassesUpdated() { EventPlayerGrowthPassesUpdated(growthPasses); }

    const GrowthPassTable& GrowthPasses() const { return growthPasses; }

private:
    void Reset() override;

    // Accepted pushes change the records in here in place, so a record obtained earlier shows the
    // new progress.
    GrowthPassTable growthPasses;
};

/// The player's memberships.
class PlayerSubscription : public BasePlayerData {
public:
    Event<const SubscriptionTable&> EventPlayerSubscriptionUpdated;

    // Replaces the whole table: a membership that is absent from `table` is gone afterwards.
    void SetData(const SubscriptionTable& table);
    void RaisePlayerSubscriptionUpdated() { EventPlayerSubscriptionUpdated(subscriptions); }
    const SubscriptionTable& Subscriptions() const { return subscriptions; }

private:
    void Reset() override;

    SubscriptionTable subscriptions;
};

/// The player's standing in each recruitment campaign.
class PlayerLootBoxCampaign : public BasePlayerData {
public:
    using Pool = RecordsById<LootBoxCampaignInfoModel>;

    Event<const Pool&> EventCampaignPoolUpdated;

    void SetData(const Pool& pool);
    // Adds or replaces one campaign and leaves the others; needs a pool already filled by
    // `SetData`.
    void SetCampaignById(const std::string& campaignId, Shared<LootBoxCampaignInfoModel> model);
    void RaiseEventCampaignPoolUpdated() { EventCampaignPoolUpdated(campaignPool); }
    const Pool& CampaignPool() const { return campaignPool; }

private:
    void Reset() override;

    Pool campaignPool;
};

/// The counters towards guaranteed recruits.
class PlayerLootBoxGuarantee : public BasePlayerData {
public:
    using Pool = RecordsById<LootBoxGuaranteeModel>;

    Event<const Pool&> EventGuaranteePoolUpdated;

    void SetData(const Pool& pool);
    // Adds or replaces the counter under one stack id, on the same condition as `SetCampaignById`.
    void SetGuaranteeByStackId(const std::string& stackId, Shared<LootBoxGuaranteeModel> model);
    void RaiseEventGuaranteePoolUpdated() { EventGuaranteePoolUpdated(guaranteePool); }
    const Pool& GuaranteePool() const { return guaranteePool; }

private:
    // Empties the pool without raising the event.
    void Reset() override;

    Pool guaranteePool;
};

} // namespace pellinor
