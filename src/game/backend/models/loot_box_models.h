#pragma once

#include "game/backend/models/character_models.h"
#include "game/backend/models/holding_models.h"

namespace pellinor {

/// The opens that count towards one guarantee.
struct LootBoxGuaranteeModel {
    void Describe(Fields& fields);

    std::string StackId;
    /// By rarity group id.
    Map<std::string, int> StackByRarity;
    std::string LatestRateUpReward;
};

/// A result that awaits its claim.
struct LootBoxPendingRewardModel {
    void Describe(Fields& fields);

    std::string LootBoxId;
    std::vector<std::string> PendingRewardIds;
};

/// The player's standing in one campaign.
struct LootBoxCampaignInfoModel {
    void Describe(Fields& fields);

    std::string CampaignId;
    int OpenAmount = 0;
    /// The featured reward that the player has chosen.
    std::string SelectedRewardFromPool;
    Shared<LootBoxPendingRewardModel> PendingReward;
};

/// By stack id.
using LootBoxGuaranteeTable = Map<std::string, Shared<LootBoxGuaranteeModel>>;
/// By campaign id.
using LootBoxCampaignInfoTable = Map<std::string, Shared<LootBoxCampaignInfoModel>>;

/// What a result became because the player owned it already.
struct ExchangedRewardItemModel {
    void Describe(Fields& fields);

    std::string ItemId;
    RewardTypeEnum Type = RewardTypeEnum::None;
    int Amount = 0;
};

struct GachaResultModel {
    void Describe(Fields& fields);

    /// Item or character ids with their amounts, in the order drawn.
    std::vector<KeyValue<std::string, int>> Items;
    /// By position in `Items`.
    Map<int, std::vector<Shared<ExchangedRewardItemModel>>> ExchangedRewardItems;
    bool IsRewardPending = false;
    std::vector<std::string> RewardIds;
    std::vector<int> RewardItemTypes;
    std::vector<int> GuaranteeIndex;
    Map<int, KeyValue<std::string, int>> ExchangedDictionary;
};

struct LootBoxResultModel {
    void Describe(Fields& fields);

    std::string LootBoxId;
    std::string CampaignId;
    int OpenedAmount = 0;
    CurrencyAmounts Wallets;
    LootBoxGuaranteeTable LootBoxGuaranteePool;
    LootBoxCampaignInfoTable LootBoxCampaignInfo;
    InventoryTable InventoryItems;
    Shared<GachaResultModel> GachaResult;
    CurrencyId LootBoxCurrency;
    int LootBoxPrice = 0;
    CharacterModelList Characters;
    std::string OpenedLootBoxType;
    /// By currency text.
    Map<std::string, int> CurrencyGains;
    Map<std::string, int> NewInventoryItems;
    Map<std::string, int> NewCharacters;
};

struct LootBoxSelectFeatureRewardResultModel {
    void Describe(Fields& fields);

    std::string LootBoxId;
    std::string CampaignId;
    Shared<LootBoxCampaignInfoModel> CampaignInfo;
};

struct LootBoxHistoryModel {
    void Describe(Fields& fields);

    std::string Id;
    DateTime CreateAt;
    std::string PlayerId;
    std::string LootBoxId;
    std::string ItemId;
    int Amount = 0;
};

} // namespace pellinor
