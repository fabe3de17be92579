/*
 * Maps characters, skills, gear paths and enhancements to and from keyed wire fields. One Describe
 * per type serves both directions, because the Fields object decides whether a member is read or
 * written. Tables with integer keys go through DescribeNumbered, and From reduces a CharacterModel
 * to the smaller progression model.
 */
#include "game/backend/models/character_models.h"

#include "engine/core/json.h"
#include "engine/core/text.h"
#include "game/backend/models/model_converter.h"

namespace pellinor {

namespace {

/// A table that the wire keys by decimal text. Other keys are skipped. Answers whether the table was there.
template <class Value>
bool DescribeNumbered(Fields& fields, std::string_view name, Map<int, Value>& table) {
    if (fields.IsWriting()) {
        fields(name, table);
        return true;
    }
    // The optional keeps a missing table apart from an empty one: missing returns false, empty
    // returns true with no entries.
    std::optional<Map<std::string, Value>> raw;
    fields(name, raw);
    // Cleared before the check, so a missing table leaves no entries from an earlier read.
    table.clear();
    if (!raw)
        return false;
    for (const auto& [key, value] : *raw) {
        if (const std::optional<int> number = TryParseInt(key))
            table[*number] = value;
    }
    return true;
}

} // namespace

void SkillModel::Describe(Fields& fields) {
    fields("Level", Level);
    fields("IsLocked", IsLocked);
}

void EquipmentProgressionModel::Describe(Fields& fields) {
    fields("Quality", Tier);
    fields("XP", XP);
}

void EnhancementModel::Describe(Fields& fields) {
    fields("StatType", BonusStatType);
    fields("Value", Value);
    fields("icon_atlas_name", IconAtlasName);
    fields("icon_asset_name", IconAssetName);
    fields("Tier", tier);
}

// TierEnum is not described on its own; it follows tier, which must be read first. A tier named A
// is looked up as "a".
void EnhancementModel::AfterRead() {
    TierEnum = EnhancementTierEnum::FromString(ToLower(EnumName(tier)));
}

void EnhancementPresetModel::Describe(Fields& fields) {
    // This throw is reached only when reading, since DescribeNumbered returns true when writing.
    // An empty table passes.
    if (!DescribeNumbered(fields, "Enhancements", EnhancementsBySlotIndex))
        throw JsonError("An enhancement preset has no Enhancements");
}

void CharacterModel::Describe(Fields& fields) {
    fields("Id", CharacterID);
    fields("IsLocked", IsLocked);
    fields("XP", XP);
    fields("Rarity", Rarity);
    fields("Quality", Quality);
    fields("LimitBreak", LimitBreak);
    fields("characterEquipmentProgression", AnimaGearPathsProgression);
    ModelConverter::Describe(fields, "Skills", CharacterSkillsProgression);
    // The result is ignored, so a character may lack this table, unlike a preset its slots.
    DescribeNumbered(fields, "EnhancementPresets", EnhancementPresetsByPresetIndex);
    fields("EnhancementPreset", EnhancementPresetIndex);
    fields("EnhancementCount", EnhancementCount);
}

BaseCharacterWithProgressionModel BaseCharacterWithProgressionModel::From(const CharacterModel& character) {
    // The values fill the members in declaration order. XP, Quality and LimitBreak are all int, so
    // swapping them would still compile.
    return {character.CharacterID,
            character.XP,
            character.Quality,
            character.LimitBreak,
            character.CharacterSkillsProgression,
            character.EnhancementPresetsByPresetIndex,
            character.EnhancementPresetIndex};
}

void BaseCharacterWithProgressionModel::Describe(Fields& fields) {
    fields("Id", Id);
    fields("XP", XP);
    fields("Quality", Quality);
    fields("LimitBreak", LimitBreak);
    ModelConverter::Describe(fields, "Skills", CharacterSkillsProgression);
    DescribeNumbered(fields, "EnhancementPresets", EnhancementPresetsLookup);
    fields("EnhancementPreset", EnhancementPresetIndex);
}

} // namespace pellinor
