#pragma once

#include "game/data/enums/color_style_enum.h"
#include "game/foundation/prelude.h"
#include "game/services/localization/progress_localization.h"

namespace pellinor {

/// An icon and its background, by atlas and sprite name.
struct UIArenaIconInfoModel {
    UIArenaIconInfoModel() = default;
    UIArenaIconInfoModel(std::string atlasName, std::string spriteName, std::string bgAtlasName,
                         std::string bgSpriteName)
        : AtlasName(std::move(atlasName)), SpriteName(std::move(spriteName)), BGAtlasName(std::move(bgAtlasName)),
          BGSpriteName(std::move(bgSpriteName)) {}

    std::string AtlasName;
    std::string SpriteName;
    std::string BGAtlasName;
    std::string BGSpriteName;
};

/// The role badge: the role's icon on its element's ground.
struct UIArenaCharacterSlotRoleIconModel : UIArenaIconInfoModel {
    using UIArenaIconInfoModel::UIArenaIconInfoModel;
};

/// The rarity frame as the icon and the rarity's ground as the background.
struct UIArenaCharacterRarityIconModel : UIArenaIconInfoModel {
    using UIArenaIconInfoModel::UIArenaIconInfoModel;
};

/// One character of an arena squad picture. A hidden one carries nothing of the character.
struct UIArenaCharacterSlotModel {
    bool IsEmpty = true;
    bool IsUnknown = false;
    std::string CharacterAtlasName;
    std::string CharacterAssetName;
    bool IsShowLevel = false;
    std::string LevelString;
    bool IsShowQuality = false;
    int Quality = 0;
    int QualityVFXToShowAmount = 0;
    Color QualityVFXColor{0, 0, 0, 0};
    std::string RarityIconSpriteName;
    bool IsShowBGVFX = false;
    Color BGVFXColor{0, 0, 0, 0};
    std::optional<UIArenaCharacterSlotRoleIconModel> CharacterRoleModel;
    std::optional<UIArenaCharacterRarityIconModel> CharacterRarityIconModel;
};

/// Two paired characters, with the mark of their bond.
struct UIArenaPairCharacterGroupModel {
    bool IsFriendImageActive = false;
    bool IsRivalImageActive = false;
    UIArenaCharacterSlotModel CharacterSlot1;
    UIArenaCharacterSlotModel CharacterSlot2;
};

/// The attack or the defence block of the main screen.
struct UIArenaSetTeamModel {
    std::string LocalizedTitleKey;
    std::optional<UIArenaPairCharacterGroupModel> CharacterGroup1;
    std::optional<UIArenaPairCharacterGroupModel> CharacterGroup2;
};

/// The season's modifiers, at most two, with their icons and their already localized texts.
struct UIArenaStageBonusModel {
    bool HasBonusModifier = false;
    std::vector<std::string> LocalizedModifierText;
    std::vector<std::pair<std::string, std::string>> ModifierIconInfos;
};

struct UIArenaSeasonRankModel {
    bool IsLeaderboardButtonDuringSeason = false;
    bool IsRewardsButtonDuringSeason = false;
    std::string RankText;
    bool IsRewardsButtonNotificationEnabled = false;
};

struct UIArenaSeasonTimerModel {
    bool IsGroupEnabled = false;
    std::string LocalizationHeaderKey;
    /// Already localized.
    std::string LocalizedCountdownText;
};

/// A player as the arena's cards show them.
struct UIBaseArenaProfileModel {
    std::string NameString;
    std::string ProfileIconAtlasName;
    std::string ProfileIconAssetName;
    std::string LevelString;
    PlayerProfileLocalizationHelper::PlayerTitleModel Title;
};

struct UIArenaOpponentInfoModel : UIBaseArenaProfileModel {
    std::string RankString;
    std::vector<UIArenaPairCharacterGroupModel> PairingGroupModels;
};

struct UIArenaAttackPanelModel {
    UIArenaStageBonusModel StageBonusModel;
    std::vector<UIArenaOpponentInfoModel> ArenaOpponentInfoModels;
    std::string SeasonRankString;
};

struct UIArenaSeasonTopRankNodeModel {
    /// As the player wrote it: tags in it are not the text engine's.
    std::string Name;
    ColorStyleEnum NameColor = ColorStyleEnum::ColorArenaNormalTopRankName;
    PlayerProfileLocalizationHelper::PlayerTitleModel Title;
    std::string AvatarIconAtlasName;
    std::string AvatarIconSpriteName;
};

struct UIArenaSeasonRankPopupModel {
    std::string PreviousRankString;
    bool IsPlayerInTopDisplayRank = false;
    /// One per shown rank; an entry whose player could not be resolved stays empty.
    std::vector<std::optional<UIArenaSeasonTopRankNodeModel>> TopRankNodeModels;
};

} // namespace pellinor
