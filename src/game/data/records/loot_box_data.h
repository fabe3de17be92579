#pragma once

#include "game/backend/enums/currency_id.h"
#include "game/backend/enums/loot_box_enums.h"
#include "game/backend/enums/reward_enums.h"

namespace pellinor {

/// A recruitment banner: when it runs, what it can give and how it looks.
struct LootBoxCampaignData {
    void Describe(Fields& fields);

    std::string ID;
    std::string Location;
    LootBoxCategoryEnum Type;
    int Sort = 0;
    std::string BannerImage;
    std::string BannerImageUrlEn;
    std::string BannerImageUrlTh;
    std::string LocalizationNameKey;
    std::string LocalizationDescriptionKey;
    std::string LocalizationRateDescriptionKey;
    std::optional<DateTime> StartDate;
    std::optional<DateTime> EndDate;
    std::vector<std::string> Rewards; // the reward groups that form the pool
    std::optional<int> GuaranteeCount;
    bool IsTutorial = false;
    bool ShowBannerOnButton = false;
    std::string ButtonBannerAtlas = "Banner_ArtIcon_Default_Atlas";
    std::string ButtonBannerSprite = "004_Ruvozoda_BannerIcon";
    std::string MainBannerBGAtlas = "Banner_ArtBG_Ruvozoda_Atlas";
    std::string MainBannerBGSprite = "004_Ruvozoda_BannerBG";
    std::string MainBannerAtlas = "Banner_ArtCharacter_Ruvozoda_Atlas";
    std::string MainBannerSprite = "004_Ruvozoda_BannerCharacter";
    std::string MainBannerPrefab = "Ruvozoda_BannerArtPrefab";
    std::string BannerVideo;
    std::string ButtonLocalizationNameKey;
    bool IsEvent = false;
    std::vector<std::string> FeaturedItemIDs;
    std::string DetailsID;
    std::vector<std::string> RateTypes;
    std::string StackId; // campaigns that share it share the guarantee counter
    LootBoxBannerTypeEnum BannerType;
    std::string ExchangeProductId;
    std::vector<std::string> FeatureRewards;
    std::vector<std::string> AvailableConditions;
    std::string UnlockCondition;
    std::string LockConditionLocalizationKey;
    bool IsDisplayCurrency = false;
    bool IsDisplayDetailAndHistory = false;
    std::optional<double> IncludeGuaranteePercentRare;
    std::optional<double> IncludeGuaranteePercentEpic;
    std::optional<double> IncludeGuaranteePercentLegen;
};

/// One roll button of a campaign. Its id is also that of the loot box that it opens.
struct LootBoxPriceData {
    void Describe(Fields& fields);

    std::string ID;
    std::string CampaignID;
    CurrencyId CurrencyID;
    int Price = 0;
    int Amount = 0;
    int Extra = 0;
    int Guarantee = 0;
    std::string Rate;
    std::string GuaranteeRate;
    std::vector<std::string> LootBoxes;
    int ButtonPos = 0;
};

/// The weights of the rarities; only their ratio matters.
struct LootBoxRateData {
    void Describe(Fields& fields);

    std::string ID;
    LootBoxPurchaseCurrencyEnum PurchaseCurrency;
    int LegendRate = 0;
    int EpicRate = 0;
    int RareRate = 0;
    int RareBoosterRate = 0;
    int CommonBoosterRate = 0;
};

/// One entry of a reward pool.
struct LootBoxRewardData {
    void Describe(Fields& fields);

    std::string ID;
    std::string RewardGroup;
    std::string ItemId;
    RewardTypeEnum ItemType = RewardTypeEnum::None;
    LootBoxRateGroupEnum RandomGroup;
    int Weight = 0;
    int Amount = 0;
    bool IsFeatureReward = false;
    bool IsLimitedReward = false;
    std::optional<double> OverridePercent;
};

struct GachaData {
    void Describe(Fields& fields);

    int MinRate = 0;
    int Rate = 0;
    std::string Type;
};

struct LootBoxStackGuarantee {
    void Describe(Fields& fields);

    std::string Id;
    Map<std::string, int> StackByRarity;
    std::vector<GachaData> Rates;
};

/// What the backend opens. The client needs only its campaign and price.
struct LootBoxData {
    void Describe(Fields& fields);

    std::string ID;
    std::string CampaignID;
    CurrencyId CurrencyID;
    int Price = 0;
    int Amount = 0;
    std::string RateID;
    int Extra = 0;
    int Guarantee = 0;
    std::vector<GachaData> Gacha;
    std::vector<GachaData> GuaranteePool;
    std::optional<GachaData> MustReturnRewardGroup;
    std::vector<LootBoxStackGuarantee> StackGuaranteePool;
    Map<std::string, int> MaxStackByRarity;
};

struct LootBoxDetailsData {
    void Describe(Fields& fields);

    std::string ID;
    std::string HeaderKey;
    std::vector<std::string> DetailKeys;
};

} // namespace pellinor
