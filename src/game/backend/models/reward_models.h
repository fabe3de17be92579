#pragma once

#include "game/backend/models/character_models.h"
#include "game/backend/models/holding_models.h"
#include "game/backend/models/progression_models.h"

namespace pellinor {

enum class RewardActionEnum { None, LootBox, Event, Subscription, GrowthPass, InstantStamina };

/// One reward that the backend hands out.
struct RewardModel {
    void Describe(Fields& fields);
    Shared<RewardModel> Copy() const;

    std::string ID;
    /// Empty when the reward's meaning lies in its action.
    std::string ItemID;
    RewardTypeEnum Type = RewardTypeEnum::None;
    int Amount = 0;
    /// The number of a `RewardActionEnum`, as text.
    std::string Action;
    std::string ActionParameters;
};

using RewardList = std::vector<Shared<RewardModel>>;

/// What a claim handed out, and the player's holdings after it.
struct ClaimRewardModel {
    void Describe(Fields& fields);

    RewardList Rewards;
    CharacterModelList Characters;
    InventoryTable PlayerInventoryItems;
    /// The player's items held one by one, each with its expiry, when the claim gave one; absent otherwise.
    std::optional<InventoryDetailTable> InventoryItemDetails;
    Shared<StaminaModel> Stamina;
    SubscriptionTable Subscriptions;
    CurrencyAmounts CurrencyGain;
    CurrencyAmounts Wallets;
    DrillsTicketTable ConvertedDrillsTickets;
    ArenaTicketTable ConvertedArenaTickets;
};

/// The claim of a chapter's rewards.
struct ClaimProgressionRewardModel : ClaimRewardModel {
    void Describe(Fields& fields);

    GameProgressionTable GameProgression;
    InventoryTable InventoryItems;
};

/// What the claims of a season's or a pass's rewards have in common.
struct FeatureClaimResponseModel {
    void Describe(Fields& fields);

    std::optional<DateTime> UpdatedAt;
    Shared<ClaimRewardModel> ClaimRewardResult;
    InventoryTable Inventory;
    CurrencyAmounts Wallets;
};

} // namespace pellinor
