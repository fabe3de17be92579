#pragma once

#include "game/backend/models/character_models.h"
#include "game/data/character/character_progression.h"
#include "game/data/enums/combat_character_enums.h"

namespace pellinor {

struct PlayerCharacterModel;

/// How the character screen shows its one character.
enum class CadetMode {
    /// An owned character chosen from the list; the tabs can upgrade it.
    Player = 0,
    /// One given progression snapshot, for a rented or a given character.
    FixedPreview = 1,
    /// A character of the game data at its minimum or at its maximum progression, with a switch between the two.
    MinMaxPreview = 2,
};

/// A character's progression as the character screen previews it. A snapshot of an owned or a rented character reads
/// that character's live maps, so it shows later changes to them too.
struct PreviewCharacterModel {
    PreviewCharacterModel() = default;
    PreviewCharacterModel(std::string characterId, int xp, int quality, int limitBreak, ElementTypeEnum elementType,
                          AnimaGearPaths animaGearPathsProgression, SkillTable characterSkillsProgression,
                          EnhancementPresetTable enhancementPresets, int enhancementPresetIndex);
    /// The element stays empty.
    static PreviewCharacterModel FromPlayerCharacter(const Shared<PlayerCharacterModel>& character);
    /// A rented character shows no anima gear progress; the element stays empty.
    static PreviewCharacterModel FromRentalCharacter(const Shared<RentalCharacterModel>& character);

    const AnimaGearPaths& AnimaGearPathsProgression() const;
    const SkillTable& CharacterSkillsProgression() const;
    const EnhancementPresetTable& EnhancementPresets() const;

    std::string CharacterID;
    int XP = 0;
    int Quality = 0;
    int LimitBreak = 0;
    /// Empty when the snapshot was taken from an owned or a rented character.
    ElementTypeEnum ElementType;
    int EnhancementPresetIndex = 0;

private:
    Shared<PlayerCharacterModel> playerCharacter;
    Shared<RentalCharacterModel> rentalCharacter;
    AnimaGearPaths animaGearPathsProgression;
    SkillTable characterSkillsProgression;
    EnhancementPresetTable enhancementPresets;
};

/// One entry of the character list as the controller builds it.
struct CharacterSelectIconDataWithAtlasName {
    std::string CharacterID;
    std::string AtlasName;
    std::string IconName;
    /// Already localized.
    std::string CharacterName;
    int XP = 0;
    CharacterRarityEnum Rarity;
    int Quality = 0;
    std::vector<ElementTypeEnum> ElementTypes;
    CharacterRoleEnum Role;
};

} // namespace pellinor
