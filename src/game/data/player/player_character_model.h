#pragma once

#include "game/data/character/character_progression.h"

namespace pellinor {

/// One character that the player owns.
struct PlayerCharacterModel {
    float GetBondXP(std::string_view bondId) const;
    int GetSkillLevel(CharacterSkillTypeEnum skillType) const;
    /// The sum over the five skills that the player levels up; the passive one does not count.
    int GetSkillsLevel() const;
    /// The level of the player's own character of this id, or 0.
    int GetCharacterLevel() const;
    [[nodiscard]] Shared<EnhancementPresetModel> TryGetEnhancementPreset(int presetIndex) const;
    /// Nothing for a preset that is missing or has never been enhanced.
    [[nodiscard]] std::optional<EnhancementSlots> TryGetEnhancementsFromPresetIndex(int presetIndex) const;
    [[nodiscard]] std::optional<EnhancementSlots> TryGetEnhancementsFromCurrentPreset() const;
    /// The sum of the open slots' rolls, each in percent of its range.
    float GetEnhancementValues() const;

    std::string CharacterID;
    bool IsLocked = false;
    int XP = 0;
    int Quality = 0;
    int LimitBreak = 0;
    AnimaGearPaths AnimaGearPathsProgression;
    SkillTable CharacterSkillsProgression;
    /// The very row of the player's bond table, so it shows later replies too. May be empty.
    Shared<BondRow> CharacterBondsProgression = MakeShared<BondRow>();
    EnhancementPresetTable EnhancementPresets;
    int EnhancementPresetIndex = 0;
    int EnhancementCount = 0;
};

} // namespace pellinor
