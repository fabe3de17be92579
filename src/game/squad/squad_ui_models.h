#pragma once

#include "game/backend/models/squad_models.h"

namespace pellinor {

/// The relation shown between the two partners of a squad pair.
enum class SquadPairTypeEnum { None = 0, Friend = 1, Rival = 2 };

/// A character card on the squad panels.
struct UISquadCharacterCardModel {
    std::string CharacterID;
    int Quality = 0;
    int QualityVFXToShowAmount = 0;
    Color QualityVFXColor;
    int Level = 0;
    /// The 3D showcase model.
    std::string ModelName;
    /// The key, not the text.
    std::string LocalizationName;
    std::string CharacterIconAtlasName;
    std::string CharacterIconSpriteName;
    std::string CharacterRoleAtlasName;
    std::string CharacterRoleSpriteName;
    std::string ElementIconAtlasName;
    std::string ElementIconSpriteName;
    std::string RarityFrameIconAtlasName;
    std::string RarityFrameIconSpriteName;
    std::string RarityBackgroundIconAtlasName;
    std::string RarityBackgroundIconSpriteName;
    std::string RarityIconSpriteName;
    bool IsShowBGVFX = false;
    Color BGVFXColor;
    /// The character is the squad's borrowed one.
    bool IsPactMemberTagActive = false;
};

/// A small character slot in the lists of the squad screens.
struct UISquadCharacterSlotModel {
    std::string Id;
    int Quality = 0;
    int QualityVFXToShowAmount = 0;
    Color QualityVFXColor;
    int Level = 0;
    /// For example, the character already stands in a squad.
    bool IsHighlight = false;
    std::optional<std::string> HighlightText;
    /// When given, the highlight's word is this key's and follows a change of language.
    std::string HighlightTextKey;
    bool IsPactMemberTagActive = false;
    std::string CharacterIconAtlasName;
    std::string CharacterIconSpriteName;
    std::string CharacterRoleAtlasName;
    std::string CharacterRoleSpriteName;
    std::string ElementIconAtlasName;
    std::string ElementIconSpriteName;
    std::string RarityBackgroundAtlasName;
    std::string RarityBackgroundSpriteName;
    std::string RarityFrameAtlasName;
    std::string RarityFrameSpriteName;
    std::string RarityIconSpriteName;
    bool IsShowBGVFX = false;
    Color BGVFXColor;
};

/// One pair of a squad: its two cards and their bond.
struct UISquadPairModel {
    std::optional<UISquadCharacterCardModel> FirstCharacter;
    std::optional<UISquadCharacterCardModel> SecondCharacter;
    int BondLevel = 0;
    /// Progress within the level, 1 at the maximum level.
    float CurrentBondLevelPercent = 0;
    bool IsBondLevelMax = false;
    SquadPairTypeEnum BondType = SquadPairTypeEnum::None;
    Color BondColor;
    std::string BondLocalizedString;
};

/// A squad as its panels show it: slots 0 and 1, then 2 and 3.
struct UISquadModel {
    UISquadPairModel FirstPairModel;
    UISquadPairModel SecondPairModel;
};

/// A formation and the characters that stand in it.
struct PlayerCharacterTeamInfo {
    PlayerCharacterTeamInfo(TeamFormationEnum teamFormation, std::vector<std::string> characters)
        : TeamFormation(teamFormation), Characters(std::move(characters)) {}

    TeamFormationEnum TeamFormation;
    std::vector<std::string> Characters;
};

} // namespace pellinor
