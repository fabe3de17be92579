/*
 * Answers questions about one owned character without changing its record. The level comes from
 * `CharacterManager`, and the open slot count and percent conversion come from the helpers. The
 * enhancement getters build on one another: the sum asks for the current preset, which is found by
 * index and dropped if it was never enhanced.
 */
#include "game/data/player/player_character_model.h"

#include "game/data/character/character_manager.h"
#include "game/data/character/enhancement_helper.h"
#include "game/data/character_helper.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

float PlayerCharacterModel::GetBondXP(std::string_view bondId) const {
    // The row may be empty, so it is tested first; without a row the bond counts as 0.
    return CharacterBondsProgression ? CharacterBondsProgression->GetOr(bondId) : 0;
}

int PlayerCharacterModel::GetSkillLevel(CharacterSkillTypeEnum skillType) const {
    return CharacterSkillsProgression.GetOr(skillType).Level;
}

int PlayerCharacterModel::GetSkillsLevel() const {
    using Skill = CharacterSkillTypeEnum;
    int total = 0;
    for (const Skill skill : {Skill::BasicAttack, Skill::Combat, Skill::Flash, Skill::Machina, Skill::Cross})
        total += GetSkillLevel(skill);
    return total;
}

int PlayerCharacterModel::GetCharacterLevel() const {
    // Asks by id and does not read this record's `XP`; an unknown character falls back to a
    // default `LevelInfo`.
    return Require<CharacterManager>().TryGetPlayerCharacterLevelInfo(CharacterID).value_or(LevelInfo()).Level;
}

Shared<EnhancementPresetModel> PlayerCharacterModel::TryGetEnhancementPreset(int presetIndex) const {
    return EnhancementPresets.GetOr(presetIndex);
}

std::optional<EnhancementSlots> PlayerCharacterModel::TryGetEnhancementsFromPresetIndex(int presetIndex) const {
    const Shared<EnhancementPresetModel> preset = TryGetEnhancementPreset(presetIndex);
    if (!preset || !preset->IsEnhanced())
        return std::nullopt;
    return preset->EnhancementsBySlotIndex;
}

std::optional<EnhancementSlots> PlayerCharacterModel::TryGetEnhancementsFromCurrentPreset() const {
    return TryGetEnhancementsFromPresetIndex(EnhancementPresetIndex);
}

float PlayerCharacterModel::GetEnhancementValues() const {
    constexpr Logger LOG("{0}| {1}: ", "PlayerCharacterModel");
    // Leaves before the lookup, so that a character without enhancements gives 0 without logging
    // an error.
    if (EnhancementCount <= 0)
        return 0;
    const std::optional<EnhancementSlots> enhancements = TryGetEnhancementsFromCurrentPreset();
    if (!enhancements) {
        LOG.Error("Can't get enhancements from character");
        return 0;
    }
    float total = 0;
    const int openSlots = CharacterHelper::GetAvailableEnhancementSlots(*this);
    // An open slot without an enhancement is logged and adds nothing: with three open slots, rolls
    // of 40 and 70 percent and one gap give 110.
    for (int slot = 0; slot < openSlots; ++slot) {
        if (const auto enhancement = enhancements->GetOr(slot))
            total += EnhancementHelper::ConvertEnhancementToPercentage(*enhancement);
        else
            LOG.Error("Can't get enhancements from character");
    }
    return total;
}

} // namespace pellinor
