/*
 * Pairs the records behind recruitment banners with their data keys: campaigns, roll prices,
 * rarity weights, reward pools, guarantees and detail texts. The records are linked by strings and
 * not by pointers: prices and loot boxes carry a campaign id, and campaigns list reward groups.
 * Nothing here checks that such an id exists. Nested records such as GachaData have a Describe of
 * their own.
 */
#include "game/data/records/loot_box_data.h"

namespace pellinor {

void LootBoxCampaignData::Describe(Fields& fields) {
    fields("id", ID);
    fields("location", Location);
    fields("type", Type);
    fields("sort", Sort);
    fields("banner_image", BannerImage);
    fields("banner_en", BannerImageUrlEn);
    fields("banner_th", BannerImageUrlTh);
    fields("localization_name", LocalizationNameKey);
    fields("localization_desc", LocalizationDescriptionKey);
    fields("rate_localization_desc", LocalizationRateDescriptionKey);
    // Both dates are optional, so a campaign may lack a start or an end. Test for a value before
    // comparing.
    fields("start_date", StartDate);
    fields("end_date", EndDate);
    fields("rewards", Rewards);
    fields("guarantee_count", GuaranteeCount);
    fields("is_tutorial", IsTutorial);
    fields("show_banner_on_button", ShowBannerOnButton);
    // From here to main_banner_prefab, the seven art members have initialisers that name default
    // art, so they are not empty before this call.
    fields("button_banner_atlas", ButtonBannerAtlas);
    fields("button_banner_sprite", ButtonBannerSprite);
    fields("main_banner_bg_atlas", MainBannerBGAtlas);
    fields("main_banner_bg_sprite", MainBannerBGSprite);
    fields("main_banner_atlas", MainBannerAtlas);
    fields("main_banner_sprite", MainBannerSprite);
    fields("main_banner_prefab", MainBannerPrefab);
    fields("banner_video", BannerVideo);
    fields("button_localization_name", ButtonLocalizationNameKey);
    fields("is_event", IsEvent);
    // The key says "feature" and the member "Featured". This list is also distinct from
    // feature_rewards below.
    fields("feature_item_ids", FeaturedItemIDs);
    fields("details_id", DetailsID);
    fields("rate_types", RateTypes);
    fields("stack_id", StackId);
    fields("banner_type", BannerType);
    fields("exchange_product_id", ExchangeProductId);
    fields("feature_rewards", FeatureRewards);
    fields("available_condition", AvailableConditions);
    fields("unlock_condition", UnlockCondition);
    fields("lock_condition_localization", LockConditionLocalizationKey);
    fields("display_currency", IsDisplayCurrency);
    fields("display_detail_and_history", IsDisplayDetailAndHistory);
    // The three percentages are optional, which keeps "not given" apart from a real 0 percent.
    fields("incl_guarantee_percent_rare", IncludeGuaranteePercentRare);
    fields("incl_guarantee_percent_epic", IncludeGuaranteePercentEpic);
    fields("incl_guarantee_percent_legen", IncludeGuaranteePercentLegen);
}

void LootBoxPriceData::Describe(Fields& fields) {
    fields("id", ID);
    fields("campaign_id", CampaignID);
    // Currency, price, amount, extra and guarantee also appear in LootBoxData under the same keys.
    // Nothing here keeps the two copies equal.
    fields("currency", CurrencyID);
    fields("price", Price);
    fields("amount", Amount);
    fields("extra", Extra);
    fields("guarantee", Guarantee);
    fields("rate", Rate);
    fields("guarantee_rate", GuaranteeRate);
    fields("loot_boxes", LootBoxes);
    fields("button_pos", ButtonPos);
}

void LootBoxRateData::Describe(Fields& fields) {
    fields("id", ID);
    fields("purchase_currency", PurchaseCurrency);
    // The key is shortened to "legen" while the member says Legend. With weights of 2, 8, 30, 60
    // and 100 the sum is 200, so this rarity would have 2 / 200, or 1 percent; doubling all five
    // changes nothing.
    fields("legen_rate", LegendRate);
    fields("epic_rate", EpicRate);
    fields("rare_rate", RareRate);
    fields("rare_booster_rate", RareBoosterRate);
    fields("common_booster_rate", CommonBoosterRate);
}

void LootBoxRewardData::Describe(Fields& fields) {
    fields("id", ID);
    fields("reward_group", RewardGroup);
    fields("item_id", ItemId);
    fields("item_type", ItemType);
    fields("random_group", RandomGroup);
    fields("weight", Weight);
    fields("amount", Amount);
    fields("feature_reward", IsFeatureReward);
    fields("is_limited", IsLimitedReward);
    // Optional, so an entry without an override differs from one set to 0 percent.
    fields("override_percent", OverridePercent);
}

void GachaData::Describe(Fields& fields) {
    fields("min_rate", MinRate);
    fields("rate", Rate);
    fields("type", Type);
}

void LootBoxStackGuarantee::Describe(Fields& fields) {
    // The keys of this record begin with capitals, unlike the snake case of the others. They must
    // stay that way to match the data.
    fields("Id", Id);
    fields("StackByRarity", StackByRarity);
    fields("Rates", Rates);
}

void LootBoxData::Describe(Fields& fields) {
    fields("id", ID);
    fields("campaign_id", CampaignID);
    fields("currency", CurrencyID);
    fields("price", Price);
    fields("amount", Amount);
    fields("rate_id", RateID);
    fields("extra", Extra);
    fields("guarantee", Guarantee);
    fields("gacha", Gacha);
    fields("guarantee_pool", GuaranteePool);
    // A single optional entry, unlike the pools around it, which are lists and express "none" by
    // being empty.
    fields("must_return_reward_group", MustReturnRewardGroup);
    fields("stack_guarantee_pool", StackGuaranteePool);
    // Maps a rarity name to a count, as StackByRarity does inside each stack guarantee, so both
    // need the same spelling of the names to be compared.
    fields("max_stack_by_rarity", MaxStackByRarity);
}

void LootBoxDetailsData::Describe(Fields& fields) {
    fields("id", ID);
    fields("header", HeaderKey);
    // Holds localization keys and not texts, several under the one header.
    fields("details", DetailKeys);
}

} // namespace pellinor
