#pragma once

#include "game/backend/enums/character_enums.h"
#include "game/foundation/prelude.h"
#include "game/operation/widgets/ui_generic_act_reward_slot.h"
#include "game/ui/widgets/reward_item.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace pellinor {

/// One character that the result screens and the battle report show: who it is and the sprites that draw it.
struct ResultCharacterSlotData {
    std::string CharacterID;
    /// The localization key of the name.
    std::string CharacterName;
    std::string CharacterIconSpriteName;
    std::string CharacterIconAtlasName;
    std::string RarityFrameIconSpriteName;
    std::string RarityFrameIconAtlasName;
    std::string RarityBGIconSpriteName;
    std::string RarityBGIconAtlasName;
    /// False for the opponent's characters in the arena.
    bool IsPlayerCharacter = true;
};

/// The player's team level and experience before and after the battle, each pair measured inside its own level.
struct UIPlayerSummaryModel {
    int PreGameLevel = 0;
    int CurrentLevel = 0;
    float PreGameLevelXP = 0;
    float PreGameLevelMaxXP = 0;
    float CurrentLevelXP = 0;
    float CurrentLevelMaxXP = 0;
    int GainedXP = 0;
    bool IsLevelUp = false;
    bool IsMaxLevel = false;
    /// The mode charged an entry currency, whose refund is shown after a defeat.
    bool IsRequireEntryCurrency = false;
    /// The refund text's parameters: the currency's glyph index, then the amount.
    std::array<std::string, 2> RequiredCurrencyParams;
};

/// One squad member's level and experience after the battle.
struct UICharacterSummaryModel {
    std::string CharacterID;
    std::string IconName;
    std::string AtlasName;
    std::string BGIconName;
    std::string BGAtlasName;
    std::string FrameIconName;
    std::string FrameAtlasName;
    Color QualityVFXColor = Color(1, 1, 1);
    /// The share of the current level gathered, 0 to 1; the spelling is the one the screens read.
    float CurrentXPRaio = 0;
    int Quality = 0;
    int QualityVFXToShowAmount = 0;
    std::string RarityIconSpriteName;
    int CurrentLevel = 0;
    int GainedXP = 0;
    bool IsLevelUp = false;
    /// The level is the cap of the character's current limit break.
    bool IsMaxLevel = false;
    bool IsDead = false;
    bool IsShowBGVFX = false;
    Color BGVFXColor = Color(1, 1, 1);
};

/// One bond between two squad members after the battle.
struct UIBondSummaryModel {
    BondTypeEnum BondType;
    int CurrentLevel = 0;
    float CurrentLevelXP = 0;
    /// 0 at the highest level.
    float CurrentLevelMaxXP = 0;
    float GainedXP = 0;
    bool IsLevelUp = false;
    bool IsMaxLevel = false;
};

/// The squad's members and bonds by slot; a slot without an entry shows empty (members) or hidden (bonds).
struct UISquadSummaryModel {
    Map<int, UICharacterSummaryModel> CharacterSummaryModels;
    Map<int, UIBondSummaryModel> BondSummaryModels;
};

/// A plain reward cell record. The result screens fill their slots from `UIGenericActRewardSlotModel` instead.
struct UIRewardSlotModel {
    std::string ItemID;
    std::string IconName;
    std::string AtlasName;
    std::string BgIconName;
    std::string BgAtlasName;
    int Amount = 0;
    bool IsGuarantee = false;
};

/// One suggestion after a defeat: the stage's recommended value and how far the squad is from it.
struct UIDefeatUpgradeCardModel {
    /// Empty when the stage names no value.
    std::string RecommendLevelText;
    /// 0 to 1.
    float GaugeLevel = 1;
    bool IsCritical = false;
};

struct UIDefeatMatchingElementNodeModel {
    std::string ElementText;
    std::string ElementAtlas;
    std::string ElementSprite;
};

struct UIDefeatMatchingElementModel {
    std::vector<UIDefeatMatchingElementNodeModel> RecElementModels;
};

/// The four suggestions of a defeat.
struct UIUpgradeListModel {
    UIDefeatUpgradeCardModel MemberLevelCardModel;
    UIDefeatUpgradeCardModel SkillLevelCardModel;
    UIDefeatUpgradeCardModel EnhancementValueCardModel;
    UIDefeatMatchingElementModel MatchingElementCardModel;
};

/// The blitz score breakdown, every text formatted.
struct UIBlitzScoreSummaryModel {
    std::string BaseScoreText;
    std::string FormattedTimeLeftText;
    std::string TimeLeftScoreText;
    bool IsIntensityLevel = false;
    std::string FormattedIntensityLevelText;
    std::string IntensityLevelScoreText;
    std::string TotalScoreText;
};

/// The player's arena rank before and after the battle, as texts.
struct UIArenaRankSummaryModel {
    std::string PreviousRank;
    std::string NewRank;
};

/// The two ranks that the arena's rank-update popup shows.
struct UIRankUpdatePopupModel {
    std::string PreviousRank;
    std::string NewRank;
};

/// What a defeat offers; the result page decides it by mode.
struct UIRetryPanelModel {
    std::string ContinueButtonLocalizationKey;
    std::optional<UIPlayerSummaryModel> PlayerSummaryModel;
    std::optional<UIUpgradeListModel> UpgradeListModel;
    bool HasUpgradeCard = false;
    bool HasBattleReport = false;
};

/// The player's new level, its rewards and one line for each mode it unlocks.
struct UILevelUpPopupModel {
    int level = 0;
    std::optional<UIRewardItemModels> RewardItemModels;
    std::vector<std::string> NotificationStringList;
};

} // namespace pellinor
