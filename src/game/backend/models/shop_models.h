#pragma once

#include "engine/core/json.h"
#include "game/backend/enums/shop_enums.h"
#include "game/backend/models/growth_pass_models.h"

namespace pellinor {

/// The conditions of a product or a campaign. The form of each value depends on the condition.
using ShopConditionValues = Map<ShopConditionEnum, JsonValue>;

/// The player's standing against one condition, such as the purchases made so far.
struct PlayerShopConditionModel {
    void Describe(Fields& fields);

    ShopConditionEnum Condition = ShopConditionEnum::RefreshDaily;
    JsonValue Value;
};

/// By campaign or product id.
using PlayerShopConditionTable = Map<std::string, std::vector<Shared<PlayerShopConditionModel>>>;

/// One campaign of a shop tab.
struct PlayerShopCampaign {
    void Describe(Fields& fields);
    bool IsOnSale(DateTime serverTime) const;

    std::string ShopCampaignId;
    ShopCategoryType Category;
    std::vector<std::string> ProductIdList;
    int SortOrder = 0;
    ShopItemStatusEnum ShopItemStatus = ShopItemStatusEnum::None;
    bool IsActive = false;
    std::string LocalizationName;
    std::string LocalizationDescription;
    std::string BannerAtlas;
    std::string Banner;
    std::string BonusValue;
    std::string CustomSmallBannerAtlas;
    std::string CustomSmallBanner;
    int ReleaseVersion = 0;
    std::optional<DateTime> StartDate;
    std::optional<DateTime> EndDate;
    std::string BannerEN;
    std::string BannerTH;
    std::string BannerVideo;
    /// Nothing when the server sent no conditions map at all.
    std::optional<ShopConditionValues> ShopConditions;

    /// The campaign's conditions, empty when it has none.
    const ShopConditionValues& Conditions() const;
};

/// One product.
struct PlayerProductPrice {
    void Describe(Fields& fields);

    std::string ProductId;
    RewardTypeEnum RewardType = RewardTypeEnum::None;
    std::string RewardId;
    std::vector<std::string> CampaignIds;
    int Amount = 0;
    /// By currency text. A purchase costs the whole part of the price.
    Map<std::string, float> PriceList;
    /// The first value is the bonus shown.
    Map<std::string, float> DiscountList;
    ShopItemStatusEnum ShopItemStatus = ShopItemStatusEnum::None;
    ShopConditionValues ShopConditions;
    std::string LocalizationName;
    std::string LocalizationDescription;
    std::string LocalizationSummary;
    std::string Tier = "1";
    std::string IconAtlas;
    std::string IconName;
    std::string BackgroundIconAtlas;
    std::string BackgroundIconName;
    std::string PrefabName;
    std::string AssetPageId;
    int SortOrder = 0;
    std::string Bonus;
    std::string ItemAmount;
    std::string ExtraAmount;
    bool IsFeatured = false;
    std::string FeaturedIconAtlas;
    std::string FeaturedIconName;
};

/// The catalogue.
struct ShopModel {
    void Describe(Fields& fields);

    /// By product id.
    Map<std::string, Shared<PlayerProductPrice>> PlayerProductPriceList;
    /// By the text of a `ShopCategoryType`.
    Map<std::string, std::vector<Shared<PlayerShopCampaign>>> PlayerShopCampaignList;
    /// Replaces this catalogue at `NextShopRefreshTime`, which is the zero date when no refresh is scheduled.
    Shared<ShopModel> Next;
    DateTime NextShopRefreshTime;
    PlayerShopConditionTable PlayerShopConditions;
};

struct ShopRefreshResponseModel {
    void Describe(Fields& fields);

    Shared<PlayerShopCampaign> Current;
    /// The same campaign in the next catalogue.
    Shared<PlayerShopCampaign> Next;
    PlayerShopConditionTable PlayerShopCondition;
    std::optional<CurrencyAmounts> Wallets;
};

struct PurchaseResponseModel {
    void Describe(Fields& fields);

    InventoryTable InventoryItems;
    CharacterModelList Characters;
    CurrencyAmounts Wallets;
    DrillsTicketTable ConvertedDrillsTickets;
    ArenaTicketTable ConvertedArenaTickets;
    PurchaseStatusEnum PurchaseStatus = PurchaseStatusEnum::None;
    /// By product id.
    Map<std::string, Shared<InventoryModel>> ReceivedProductList;
    RewardList ReceivedRewardList;
    PlayerShopConditionTable ShopConditions;
    GrowthPassTable GrowthPasses;
    SubscriptionTable Subscriptions;
    Shared<StaminaModel> Stamina;
    Map<std::string, int> SpecialOffersPurchased;
};

struct ClaimSubscriptionRewardByIdResponseModel {
    void Describe(Fields& fields);

    SubscriptionTable Subscriptions;
    Shared<ClaimRewardModel> ClaimRewardResult;
};

/// Pushed when a popup package is offered. Both tables are keyed by campaign id.
struct SpecialOfferPopupPackageModel {
    void Describe(Fields& fields);

    std::string PlayerId;
    Map<std::string, DateTime> SpecialOffersShown;
    Map<std::string, DateTime> SpecialOffersExpire;
};

} // namespace pellinor
