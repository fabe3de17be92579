/*
 * Binds the shop's campaigns, products and prices, and the replies to refreshes, purchases and
 * subscription claims, to their keys. Two helpers on PlayerShopCampaign add logic: Conditions
 * gives a usable reference even when none were sent, and IsOnSale tests the sale period against a
 * time that the caller passes in. Wallets and tickets go through ModelConverter, so an empty key
 * in them fails the reading.
 */
#include "game/backend/models/shop_models.h"

namespace pellinor {

void PlayerShopConditionModel::Describe(Fields& fields) {
    fields("Condition", Condition);
    fields("Value", Value);
}

void PlayerShopCampaign::Describe(Fields& fields) {
    fields("ShopCampaignId", ShopCampaignId);
    fields("Category", Category);
    fields("ProductIdList", ProductIdList);
    fields("SortOrder", SortOrder);
    fields("ShopItemStatus", ShopItemStatus);
    fields("IsActive", IsActive);
    fields("LocalizationName", LocalizationName);
    fields("LocalizationDescription", LocalizationDescription);
    fields("BannerAtlas", BannerAtlas);
    fields("Banner", Banner);
    fields("BonusValue", BonusValue);
    fields("CustomSmallBannerAtlas", CustomSmallBannerAtlas);
    fields("CustomSmallBanner", CustomSmallBanner);
    fields("ReleaseVersion", ReleaseVersion);
    fields("StartDate", StartDate);
    fields("EndDate", EndDate);
    fields("BannerEN", BannerEN);
    fields("BannerTH", BannerTH);
    fields("BannerVideo", BannerVideo);
    fields("ShopConditions", ShopConditions);
}

const ShopConditionValues& PlayerShopCampaign::Conditions() const {
    // One shared empty value that lives until the program ends, so the returned reference stays
    // valid when the campaign has no conditions. Otherwise the reference points at the campaign's
    // own conditions and must not outlive them.
    static const ShopConditionValues NONE;
    return ShopConditions ? *ShopConditions : NONE;
}

bool PlayerShopCampaign::IsOnSale(DateTime serverTime) const {
    // The start counts and the end does not: for a sale from 10:00 to 12:00, 10:00 is on sale and
    // 12:00 is not, so two campaigns that meet at 12:00 never overlap. A missing date gives false,
    // and both are tested before they are dereferenced. IsActive and ShopItemStatus play no part.
    return StartDate && EndDate && *StartDate <= serverTime && serverTime < *EndDate;
}

void PlayerProductPrice::Describe(Fields& fields) {
    fields("ProductId", ProductId);
    // ItemType and ItemId on the wire become RewardType and RewardId here.
    fields("ItemType", RewardType);
    fields("ItemId", RewardId);
    fields("CampaignIds", CampaignIds);
    fields("Amount", Amount);
    fields("PriceList", PriceList);
    fields("DiscountList", DiscountList);
    fields("ShopItemStatus", ShopItemStatus);
    fields("ShopConditions", ShopConditions);
    fields("LocalizationName", LocalizationName);
    fields("LocalizationDescription", LocalizationDescription);
    fields("LocalizationSummary", LocalizationSummary);
    fields("Tier", Tier);
    fields("IconAtlas", IconAtlas);
    fields("IconName", IconName);
    fields("BackgroundIconAtlas", BackgroundIconAtlas);
    fields("BackgroundIconName", BackgroundIconName);
    fields("PrefabName", PrefabName);
    fields("AssetPageId", AssetPageId);
    fields("SortOrder", SortOrder);
    fields("Bonus", Bonus);
    fields("ItemAmount", ItemAmount);
    fields("ExtraAmount", ExtraAmount);
    fields("IsFeatured", IsFeatured);
    fields("FeaturedIconAtlas", FeaturedIconAtlas);
    fields("FeaturedIconName", FeaturedIconName);
}

void ShopModel::Describe(Fields& fields) {
    fields("PlayerProductPriceList", PlayerProductPriceList);
    fields("PlayerShopCampaignList", PlayerShopCampaignList);
    fields("Next", Next);
    fields("NextShopRefreshTime", NextShopRefreshTime);
    fields("PlayerShopConditions", PlayerShopConditions);
}

void ShopRefreshResponseModel::Describe(Fields& fields) {
    fields("Current", Current);
    fields("Next", Next);
    fields("PlayerShopCondition", PlayerShopCondition);
    // The key is PlayerWallet in this reply but Wallet in a purchase, so the two lines are not
    // interchangeable.
    ModelConverter::Describe(fields, "PlayerWallet", Wallets);
}

void PurchaseResponseModel::Describe(Fields& fields) {
    fields("InventoryItems", InventoryItems);
    fields("Characters", Characters);
    ModelConverter::Describe(fields, "Wallet", Wallets);
    ModelConverter::Describe(fields, "DrillsTickets", ConvertedDrillsTickets);
    ModelConverter::Describe(fields, "ArenaTickets", ConvertedArenaTickets);
    fields("PurchaseStatus", PurchaseStatus);
    // The wire says Receive where the members say Received, here and on the next line.
    fields("ReceiveProductList", ReceivedProductList);
    fields("ReceiveRewardList", ReceivedRewardList);
    fields("ShopConditions", ShopConditions);
    fields("GrowthPasses", GrowthPasses);
    fields("Subscriptions", Subscriptions);
    fields("Stamina", Stamina);
    fields("SpecialOffersPurchased", SpecialOffersPurchased);
}

void ClaimSubscriptionRewardByIdResponseModel::Describe(Fields& fields) {
    fields("Subscriptions", Subscriptions);
    // Uses the key Reward for ClaimRewardResult, as FeatureClaimResponseModel does.
    fields("Reward", ClaimRewardResult);
}

void SpecialOfferPopupPackageModel::Describe(Fields& fields) {
    fields("PlayerId", PlayerId);
    // PlayerModel has members of the same names as these two, but under the keys
    // SpecialOffersShown and PopupPackageExpire.
    fields("PlayerSpecialOfferShown", SpecialOffersShown);
    fields("PlayerPopupPackageExpire", SpecialOffersExpire);
}

} // namespace pellinor
