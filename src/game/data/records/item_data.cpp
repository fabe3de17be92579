/*
 * Pairs item records with their data keys and turns the draw ranges of a box into odds. Derived
 * items run the Describe of their base first and then add their own keys. For a box, AfterRead
 * must follow Describe, because it computes RewardRandomRates from the loaded Rewards.
 */
#include "game/data/records/item_data.h"

namespace pellinor {

void BaseItemData::Describe(Fields& fields) {
    fields("id", ID);
    fields("localization_name", LocalizationNameKey);
    fields("localization_desc", LocalizationDescriptionKey);
    fields("icon_atlas", ItemAtlasName);
    fields("icon_name", IconSpriteName);
    fields("tier", Tier);
    fields("inventory_page", InventoryGroup);
    fields("item_type", ItemType);
    fields("sort_order", SortOrder);
    fields("active", IsActive);
    fields("is_display_usage_not_allowed", IsDisplayUsageNotAllowed);
}

void ConsumableAnimaPowerItemData::Describe(Fields& fields) {
    BaseItemData::Describe(fields);
    fields("type", Type);
    fields("amount", Amount);
    fields("is_instant_stamina", IsInstantStamina);
}

void ConsumableItemRewardData::Describe(Fields& fields) {
    fields("id", RewardId);
    fields("exchange_reward_id", ExchangeRewardId);
    fields("random_weight_floor", RandomWeightFloor);
    fields("random_weight_ceiling", RandomWeightCeiling);
}

void ConsumableItemData::Describe(Fields& fields) {
    BaseItemData::Describe(fields);
    fields("rewards", Rewards);
    fields("is_random", IsRandom);
    fields("is_consume_many_allowed", IsConsumeManyAllowed);
}

// Does not derive from BaseItemData, so these five keys are repeated by hand. A key renamed there
// must be renamed here too.
void DailyAnimaPowerItemData::Describe(Fields& fields) {
    fields("id", ID);
    fields("localization_name", LocalizationNameKey);
    fields("localization_desc", LocalizationDescriptionKey);
    fields("icon_atlas", ItemAtlasName);
    fields("icon_name", IconSpriteName);
}

void PlayerCharacterUpgradeMaterialData::Describe(Fields& fields) {
    fields("id", ID);
    fields("action_role", ActionRole);
    fields("skill_role", SkillRole);
    fields("action_stone", ActionStone);
    fields("skill_stone", SkillStone);
    fields("action_misc", ActionMisc);
    fields("skill_misc", SkillMisc);
    fields("gear_misc", GearMisc);
    fields("enhancement_misc", EnhancementMisc);
    fields("gear_element", GearElement);
    fields("shards", Shards);
}

void CharacterShardExchangeData::Describe(Fields& fields) {
    fields("id", ID);
    fields("character_shard_id", ShardID);
    fields("character_shards_require", Amount);
}

void CharacterShardConversionData::Describe(Fields& fields) {
    fields("character_rarity", CharacterRarity);
    fields("conversion_amount_per_shard", ConversionAmountPerShard);
    fields("currency_acquire", CurrencyAcquire);
}

void ExpirableItemModel::Describe(Fields& fields) {
    fields("id", Id);
    fields("days_to_expire", DaysToExpire);
}

void UpgradeLevelMaterialData::Describe(Fields& fields) {
    // Runs the whole chain: the base item keys, then sub_type. Without this call just xp_amount
    // would be described.
    MaterialWithSubtype::Describe(fields);
    fields("xp_amount", XPAmount);
}

// Each rate is the width of a reward's range divided by the width of the whole draw. Ranges 1 to
// 70 and 71 to 100 give 0.7 and 0.3. Rewards must be in ascending order without gaps for the rates
// to add up to 1.
void ConsumableItemData::AfterRead() {
    // Gives every reward a rate of 0 first, so the indexes of both lists match even when no odds
    // can be computed.
    RewardRandomRates.assign(Rewards.size(), 0);
    if (Rewards.empty())
        return;
    // Both ends are inclusive, hence the 1: from 1 to 70 there are 70 values. The 64-bit
    // parameters keep the subtraction from overflowing int.
    const auto width = [](int64_t floor, int64_t ceiling) { return static_cast<float>(ceiling - floor + 1); };
    // Reads just the first floor and the last ceiling. With the two example ranges swapped, this
    // would be 70 - 71 + 1 = 0.
    const float total = width(Rewards.front()->RandomWeightFloor, Rewards.back()->RandomWeightCeiling);
    // Prevents division by zero or a negative width; the rates then stay 0.
    if (total >= 1)
        RewardRandomRates = Select(Rewards, [&](const auto& reward) {
            return width(reward->RandomWeightFloor, reward->RandomWeightCeiling) / total;
        });
}

AssetDataModel::AssetDataModel(SpriteHolderTypeEnum holderType, std::string_view holderName, std::string_view iconName,
                               std::string_view nameKey, std::string_view descriptionKey, ItemTierEnum tier)
    : SpriteHolderType(holderType), SpriteHolderName(holderName), SpriteIconName(iconName),
      LocalizationNameKey(nameKey), LocalizationDescriptionKey(descriptionKey), Tier(tier) {}

// Ignores the tier and the holder type, so a model with just those set still counts as empty.
bool AssetDataModel::IsEmpty() const {
    return SpriteHolderName.empty() && SpriteIconName.empty() && LocalizationNameKey.empty() &&
           LocalizationDescriptionKey.empty();
}

} // namespace pellinor
