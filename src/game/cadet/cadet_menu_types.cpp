/*
 * Builds character progression snapshots from three sources and gives readers one way to read them
 * all. The constructor stores its own tables, while the two factories keep a handle to an owned or
 * a rented character, and the accessors pick the source by which handle is set. Plain numbers are
 * copied at creation in every case.
 */
#include "game/cadet/cadet_menu_types.h"

#include "game/data/player/player_character_model.h"

namespace pellinor {

// Inside each initializer's parentheses the shared name means the parameter, so the tables are
// moved into the members. Both handles stay null, which makes the accessors return these tables.
PreviewCharacterModel::PreviewCharacterModel(std::string characterId, int xp, int quality, int limitBreak,
                                             ElementTypeEnum elementType, AnimaGearPaths animaGearPathsProgression,
                                             SkillTable characterSkillsProgression,
                                             EnhancementPresetTable enhancementPresets, int enhancementPresetIndex)
    : CharacterID(std::move(characterId)), XP(xp), Quality(quality), LimitBreak(limitBreak), ElementType(elementType),
      EnhancementPresetIndex(enhancementPresetIndex), animaGearPathsProgression(std::move(animaGearPathsProgression)),
      characterSkillsProgression(std::move(characterSkillsProgression)),
      enhancementPresets(std::move(enhancementPresets)) {}

// The character must not be null. If its XP goes from 100 to 150 later, the snapshot still says
// 100, though its maps show the change.
PreviewCharacterModel PreviewCharacterModel::FromPlayerCharacter(const Shared<PlayerCharacterModel>& character) {
    PreviewCharacterModel model;
    model.CharacterID = character->CharacterID;
    model.XP = character->XP;
    model.Quality = character->Quality;
    model.LimitBreak = character->LimitBreak;
    model.EnhancementPresetIndex = character->EnhancementPresetIndex;
    model.playerCharacter = character;
    return model;
}

PreviewCharacterModel PreviewCharacterModel::FromRentalCharacter(const Shared<RentalCharacterModel>& character) {
    PreviewCharacterModel model;
    model.CharacterID = character->Id;
    model.XP = character->XP;
    model.Quality = character->Quality;
    model.LimitBreak = character->LimitBreak;
    model.EnhancementPresetIndex = character->EnhancementPresetIndex;
    model.rentalCharacter = character;
    return model;
}

// There is no branch for a rented character: it falls through to the snapshot's own table, which
// FromRentalCharacter leaves empty.
const AnimaGearPaths& PreviewCharacterModel::AnimaGearPathsProgression() const {
    return playerCharacter ? playerCharacter->AnimaGearPathsProgression : animaGearPathsProgression;
}

// The reference points into the character or into this snapshot, so it must not be kept beyond
// either.
const SkillTable& PreviewCharacterModel::CharacterSkillsProgression() const {
    if (playerCharacter)
        return playerCharacter->CharacterSkillsProgression;
    return rentalCharacter ? rentalCharacter->CharacterSkillsProgression : characterSkillsProgression;
}

const EnhancementPresetTable& PreviewCharacterModel::EnhancementPresets() const {
    if (playerCharacter)
        return playerCharacter->EnhancementPresets;
    return rentalCharacter ? rentalCharacter->EnhancementPresetsLookup : enhancementPresets;
}

} // namespace pellinor
