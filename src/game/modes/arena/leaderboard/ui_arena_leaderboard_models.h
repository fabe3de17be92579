/*
 * Holds the plain data that the arena leaderboard popup draws from. The popup model nests one
 * model per panel, and each panel model holds a list with one entry per row, so a single object
 * describes the whole screen. Text arrives ready to print and sprites arrive as atlas and icon
 * name pairs. Optional members mark parts that may be absent, and the popup code decides for each
 * whether to hide the part or leave it alone.
 */
#pragma once

#include "game/backend/enums/character_enums.h"
#include "game/services/localization/progress_localization.h"
#include "game/ui/widgets/display_nodes.h"
#include "game/ui/widgets/reward_item.h"
#include "game/ui/widgets/ui_generic_header_tab_button.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

enum class UIArenaLeaderboardTabEnum : int32_t { Ranking = 0, Reward = 1 };
enum class UIArenaLeaderboardRewardTabEnum : int32_t { HighestRankReward = 0, RankingReward = 1 };

/// The player's own line above the ranking.
struct UIArenaLeaderboardPlayerRankingInfoModel {
    std::string AvatarIconName;
    std::string AvatarAtlasName;
    std::string PlayerLevelString;
    std::string PlayerName;
    PlayerProfileLocalizationHelper::PlayerTitleModel PlayerTitle;
    /// "-" without a rank.
    std::string CurrentRankString;
};

// Each of the three sprites needs both its names; the row skips loading a sprite when either one
// is empty.
struct UIArenaLeaderboardCharacterIconModel {
    std::string IconName, AtlasName;
    std::string BGIconName, BGAtlasName;
    std::string FrameIconName, FrameAtlasName;
    // Gives way to IsEmpty when both are set. Either flag switches off the character and frame
    // images and tints the background with the row's empty colour.
    bool IsHide = false;
    bool IsEmpty = false;
    bool IsShowBGVFX = false;
    Color BGVFXColor{0, 0, 0, 0};
};

struct UIArenaLeaderboardPlayerNodeModel {
    // Key by which the ranking panel finds a row to scroll to; a search for an empty code stops
    // before it looks at the rows.
    std::string PlayerCode;
    std::string PlayerName;
    std::string AvatarIconName, AvatarAtlasName;
    PlayerProfileLocalizationHelper::PlayerTitleModel PlayerTitle;
    std::string PlayerLevelString;
    // Printed in the row and also compared when the panel jumps to a rank.
    int PlayerRank = 0;
    /// The first pair's two characters, then the second pair's; a place is empty when its character is unknown.
    std::vector<std::optional<UIArenaLeaderboardCharacterIconModel>> CharacterModelList;
    // Without a value the pair's bond image is hidden. Friend takes the friend colour and every
    // other value takes the rival colour.
    std::optional<BondTypeEnum> FirstPairBond, SecondPairBond;
    bool IsSelected = false;
};

struct UIArenaLeaderboardRankingInfoPanelModel {
    std::string CampaignId;
    // Without a value the player's own group is switched off.
    std::optional<UIArenaLeaderboardPlayerRankingInfoModel> PlayerInfoModel;
    // List order is row order: entry 0 fills the first row. An empty list turns on the panel's
    // empty object.
    std::vector<UIArenaLeaderboardPlayerNodeModel> PlayerNodeModels;
};

struct UIArenaLeaderboardRankingRewardNodeModel {
    bool IsSelected = false;
    std::string RankingRangeString;
    std::string RankAtlasName, RankIconName;
    std::optional<UIRewardItemModels> RewardItemNodeModels;
    std::optional<std::vector<UITitleTextNodeModel>> TitleTextNodeModels;
    std::optional<std::vector<UISpecialItemNodeModel>> SpecialItemNodeModels;
};

struct UIArenaLeaderboardHighestRankRewardNodeModel {
    std::string RewardId;
    std::string RankString;
    std::string RankAtlasName, RankIconName;
    bool HasClaimed = false;
    bool IsClaimable = false;
    std::optional<UIRewardItemModels> RewardItemNodeModels;
    UIGenericSecondaryButtonModel ClaimButtonModel;
};

struct UIArenaLeaderboardRewardInfoPanelModel {
    // Tab the reward panel opens at the end of its Populate.
    UIArenaLeaderboardRewardTabEnum SpecificTab = UIArenaLeaderboardRewardTabEnum::HighestRankReward;
    std::string CampaignId;
    UIGenericHeaderTabButtonModel RankingRewardButtonModel;
    UIGenericHeaderTabButtonModel HighestRankRewardButtonModel;
    // Its IsButtonDisabled flag also decides whether the glow around the button is lit.
    UIGenericSecondaryButtonModel ClaimAllButtonModel;
    std::string SeasonEndDateString;
    std::vector<UIArenaLeaderboardRankingRewardNodeModel> RankingRewardNodeModels;
    std::vector<UIArenaLeaderboardHighestRankRewardNodeModel> HighestRankRewardNodeModels;
};

struct UIArenaLeaderboardPopupModel {
    UIArenaLeaderboardTabEnum SpecificTab = UIArenaLeaderboardTabEnum::Ranking;
    UIGenericHeaderTabButtonModel RankingTabButtonModel;
    UIGenericHeaderTabButtonModel RewardTabButtonModel;
    UIArenaLeaderboardRankingInfoPanelModel RankingPanelModel;
    // Without a value the popup does not touch the reward panel's content.
    std::optional<UIArenaLeaderboardRewardInfoPanelModel> RewardPanelModel;
};

} // namespace pellinor
