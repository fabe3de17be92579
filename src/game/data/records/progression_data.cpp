/*
 * Describes the progression records and works out the stat bonuses of gear.
 * GetBonusStatInfoAtLevel brings the level and its cap into range, then sends each of the three
 * bonus slots through GetBonusValue, which interpolates between the slot's start and maximum and
 * scales the result for its stat. Nothing is kept between calls, so the caller supplies the cap
 * each time.
 */
#include "game/data/records/progression_data.h"

#include "game/data/character/bonus_stat_info.h"

namespace pellinor {

// The experience tables for characters, players, equipment and bonds inherit this method, so a
// changed key affects all four.
void BaseXPData::Describe(Fields& fields) {
    fields("level", Level);
    fields("cumulative_xp_required", CumulativeXPRequired);
}

void BaseTierMaxLevelData::Describe(Fields& fields) {
    fields("max_level", MaxLevel);
}

void CharacterBondTypeData::Describe(Fields& fields) {
    fields("bond_from", BondFrom);
    fields("bond_to", BondTo);
}

void BondData::Describe(Fields& fields) {
    fields("level", Level);
    fields("level_bonus_type", LevelBonusType);
    fields("level_bonus_value", LevelBonusValue);
}

void EquipmentAttributeLevelBonusData::Describe(Fields& fields) {
    fields("id", Id);
    fields("type", Type);
    fields("tier", Tier);
    fields("level_bonus_type_1", LevelBonusType1);
    fields("start_value_1", StartValue1);
    fields("max_value_1", MaxValue1);
    fields("level_bonus_type_2", LevelBonusType2);
    fields("start_value_2", StartValue2);
    fields("max_value_2", MaxValue2);
    fields("level_bonus_type_3", LevelBonusType3);
    fields("start_value_3", StartValue3);
    fields("max_value_3", MaxValue3);
}

void EnhancementConfig::Describe(Fields& fields) {
    fields("max_slots", MaxSlots);
    fields("default_slots", DefaultSlots);
    fields("character_qualities_to_unlock_extra_slots", CharacterQualitiesToUnlockExtraSlots);
    fields("max_lock_slots_offset", MaxLockSlotsOffset);
    fields("character_enhanceable_level", CharacterEnhanceableLevel);
    fields("preset_count", PresetCount);
    fields("high_tier_threshold", HighTierThreshold);
}

void EnhancementSelectionConfig::Describe(Fields& fields) {
    fields("fixed_stat_tier", FixedStatTier);
    fields("fixed_stat_quantity", FixedStatQuantity);
    fields("require_material_item", RequireMaterialItemId);
    fields("require_material_item_amount", RequireMaterialItemAmount);
}

void EnhancementTierData::Describe(Fields& fields) {
    fields("id", Id);
    fields("tier", Tier);
    fields("chance", Chance);
    fields("min_quantity_percent", MinQualityPercent);
    fields("max_quantity_percent", MaxQualityPercent);
    fields("localization_name", LocalizationName);
    fields("icon_atlas_name", IconAtlasName);
    fields("icon_asset_name", IconAssetName);
}

void EnhancementStatData::Describe(Fields& fields) {
    fields("id", Id);
    fields("stat_type", StatType);
    fields("min_stat", MinStat);
    fields("max_stat", MaxStat);
    fields("localization_name", LocalizationName);
    fields("localization_desc", LocalizationDescription);
}

void PlayerCharacterQualityUpgradeRequirementData::Describe(Fields& fields) {
    fields("quality", Quality);
    fields("character_shards_require", CharacterShardsRequire);
    fields("currencies", Currencies);
    fields("currency_amounts", CurrenciesAmount);
    fields("currencies_require", CurrenciesRequire);
}

void CharacterQualityUpgradeRequirementByRarityData::Describe(Fields& fields) {
    fields("rarity", Rarity);
    fields("upgrade_requirement_by_quality", UpgradeRequirementByQuality);
}

void CharacterUpgradableRequirementData::Describe(Fields& fields) {
    fields("level", Level);
    fields("currencies", CurrenciesType);
    fields("currencies_amount", CurrenciesAmount);
    fields("materials_type", MaterialsType);
    fields("materials_tier", MaterialsTier);
    fields("materials_amount", MaterialsAmount);
}

void CharacterUpgradableMaterialData::Describe(Fields& fields) {
    fields("id", Id);
    fields("tier", Tier);
}

// Level 0 counts as 1, and level 70 under a cap of 60 counts as 60, so a level out of range still
// gets a bonus.
BonusStatInfo EquipmentAttributeLevelBonusData::GetBonusStatInfoAtLevel(int level, int maxLevel) const {
    // The cap is raised before the level is clamped, because std::clamp needs a lower bound no
    // greater than the upper one. A cap of 0 becomes 1.
    maxLevel = std::max(maxLevel, MIN_LEVEL);
    level = std::clamp(level, MIN_LEVEL, maxLevel);
    BonusStatInfo info;
    // A slot without a stat type is still added, with a value of 0.
    info.AddBonusStat(LevelBonusType1, GetBonusValue(LevelBonusType1, StartValue1, MaxValue1, level, maxLevel));
    info.AddBonusStat(LevelBonusType2, GetBonusValue(LevelBonusType2, StartValue2, MaxValue2, level, maxLevel));
    info.AddBonusStat(LevelBonusType3, GetBonusValue(LevelBonusType3, StartValue3, MaxValue3, level, maxLevel));
    return info;
}

// Expects a level from 1 to maxLevel, which the method above ensures; a direct caller must do the
// same. With a start of 10, a maximum of 50 and a cap of 5, level 3 gives 40 / 4 * 2 + 10 = 30
// before scaling.
float EquipmentAttributeLevelBonusData::GetBonusValue(BonusStatTypeEnum statType, float startStatValue,
                                                      float maxStatValue, int level, int maxLevel) {
    // Without a stat type the start and maximum are ignored and no scaling takes place.
    if (!statType)
        return 0;
    float value = startStatValue;
    // The cap is tested before the lowest level. With a cap of 1, level 1 is both: it gets the
    // maximum and never reaches the division by maxLevel - 1, which would be zero. At any cap this
    // also returns the maximum without rounding from the interpolation.
    if (level == maxLevel)
        value = maxStatValue;
    else if (level != MIN_LEVEL)
        value = (maxStatValue - startStatValue) / static_cast<float>(maxLevel - 1) * static_cast<float>(level - 1) +
                startStatValue;
    // Scaling comes last, so the interpolation works on the values as the record holds them.
    return GetScaledStatValue(statType, value, true);
}

} // namespace pellinor
