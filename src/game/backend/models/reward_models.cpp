/*
 * Binds rewards and the results of claims to their keys. A claim carries both what was gained and
 * the holdings after it, and the richer claim types either extend ClaimRewardModel or hold one.
 * Tables keyed by currency or ticket type go through ModelConverter.
 */
#include "game/backend/models/reward_models.h"

namespace pellinor {

void RewardModel::Describe(Fields& fields) {
    fields("Id", ID);
    fields("ItemId", ItemID);
    fields("Type", Type);
    fields("Amount", Amount);
    fields("Action", Action);
    fields("ActionParameters", ActionParameters);
}

// The copy is the reward itself, without the action that it may stand for.
Shared<RewardModel> RewardModel::Copy() const {
    // Action and ActionParameters are left out of the initializer and so stay empty in the copy.
    return MakeShared<RewardModel>(RewardModel{.ID = ID, .ItemID = ItemID, .Type = Type, .Amount = Amount});
}

void ClaimRewardModel::Describe(Fields& fields) {
    fields("rewards", Rewards);
    fields("Characters", Characters);
    fields("PlayerInventoryItems", PlayerInventoryItems);
    fields("InventoryItemDetails", InventoryItemDetails);
    fields("Stamina", Stamina);
    fields("Subscriptions", Subscriptions);
    ModelConverter::Describe(fields, "currencyGain", CurrencyGain);
    ModelConverter::Describe(fields, "Wallet", Wallets);
    ModelConverter::Describe(fields, "DrillsTickets", ConvertedDrillsTickets);
    ModelConverter::Describe(fields, "ArenaTickets", ConvertedArenaTickets);
}

void ClaimProgressionRewardModel::Describe(Fields& fields) {
    // The base part has to be called by hand, as Describe is not virtual here. For the same
    // reason, a call through a ClaimRewardModel reference would skip the two fields below.
    ClaimRewardModel::Describe(fields);
    fields("GameProgressions", GameProgression);
    fields("InventoryItems", InventoryItems);
}

void FeatureClaimResponseModel::Describe(Fields& fields) {
    fields("UpdatedAt", UpdatedAt);
    fields("Reward", ClaimRewardResult);
    fields("PlayerInventory", Inventory);
    // The outer wallet is PlayerWallet, while the nested claim has its own under Wallet; they fill
    // separate members.
    ModelConverter::Describe(fields, "PlayerWallet", Wallets);
}

} // namespace pellinor
