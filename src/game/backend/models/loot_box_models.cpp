/*
 * Binds loot-box data to its keys on the wire, one call per member. The same Describe serves
 * reading and writing, so a key changed here changes both. LootBoxResultModel is the outermost
 * piece: its tables and its gacha result hold the smaller models of this group. The casing of the
 * keys varies, even within one model, and belongs to the format.
 */
#include "game/backend/models/loot_box_models.h"

#include "engine/core/json.h"

namespace pellinor {

void LootBoxGuaranteeModel::Describe(Fields& fields) {
    fields("StackId", StackId);
    fields("StackByRarity", StackByRarity);
    fields("LatestRateUpReward", LatestRateUpReward);
}

void LootBoxPendingRewardModel::Describe(Fields& fields) {
    fields("LootBoxId", LootBoxId);
    fields("PendingRewardIds", PendingRewardIds);
}

void LootBoxCampaignInfoModel::Describe(Fields& fields) {
    fields("CampaignId", CampaignId);
    fields("OpenAmount", OpenAmount);
    fields("SelectedRewardFromPool", SelectedRewardFromPool);
    fields("PendingReward", PendingReward);
}

void ExchangedRewardItemModel::Describe(Fields& fields) {
    fields("ItemId", ItemId);
    fields("Type", Type);
    fields("Amount", Amount);
}

void GachaResultModel::Describe(Fields& fields) {
    fields("Items", Items);
    fields("ExchangedRewardItems", ExchangedRewardItems);
    fields("IsRewardPending", IsRewardPending);
    fields("RewardIds", RewardIds);
    fields("RewardItemTypes", RewardItemTypes);
    fields("GuaranteeIndex", GuaranteeIndex);
    fields("ExchangedDictionary", ExchangedDictionary);
}

void LootBoxResultModel::Describe(Fields& fields) {
    // When reading, the optional starts empty, so a missing wallet can be told from one without
    // currencies; a plain map would look the same in both cases. When writing, it starts as a copy
    // of Wallets, so the test below passes.
    std::optional<CurrencyAmounts> wallet = fields.IsWriting() ? std::optional(Wallets) : std::nullopt;
    ModelConverter::Describe(fields, "wallet", wallet);
    if (!wallet)
        throw JsonError("A loot-box result has no wallet");
    // In a writing pass this moves the copy back, so Wallets ends with the content it began with.
    Wallets = std::move(*wallet);

    fields("lootBoxId", LootBoxId);
    fields("campaignId", CampaignId);
    fields("openedAmount", OpenedAmount);
    fields("lootBoxGuaranteePool", LootBoxGuaranteePool);
    fields("LootBoxCampaignInfo", LootBoxCampaignInfo);
    fields("inventoryItems", InventoryItems);
    fields("gachaResult", GachaResult);
    fields("lootBoxCurrency", LootBoxCurrency);
    fields("lootBoxPrice", LootBoxPrice);
    fields("characters", Characters);
    fields("openedLootBoxType", OpenedLootBoxType);
    fields("currencyGain", CurrencyGains);
    fields("newInventoryItems", NewInventoryItems);
    fields("newCharacters", NewCharacters);
}

void LootBoxSelectFeatureRewardResultModel::Describe(Fields& fields) {
    fields("LootBoxId", LootBoxId);
    fields("CampaignId", CampaignId);
    fields("CampaignInfo", CampaignInfo);
}

void LootBoxHistoryModel::Describe(Fields& fields) {
    fields("Id", Id);
    fields("CreateAt", CreateAt);
    fields("PlayerId", PlayerId);
    fields("LootBoxId", LootBoxId);
    fields("ItemId", ItemId);
    fields("Amount", Amount);
}

} // namespace pellinor
