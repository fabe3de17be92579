/*
 * Plain value types that carry finished display data from the converter to the popup. They nest as
 * the screen does: the popup model holds a ranking panel and an optional reward panel, which in
 * turn hold lists of rows, badges and reward nodes. Most texts are already formatted strings, so
 * the widgets need no access to player or season data.
 */
#pragma once

#include "game/foundation/time/date_time_helper.h"
#include "game/services/localization/progress_localization.h"
#include "game/ui/widgets/display_nodes.h"
#include "game/ui/widgets/reward_item.h"
#include "game/ui/widgets/ui_generic_header_tab_button.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

enum class UIBlitzLeaderboardTabEnum : int32_t { Ranking = 0, Reward = 1 };
enum class UIBlitzLeaderboardRewardTabEnum : int32_t { RankingReward = 0, TotalScoreReward = 1 };

struct UIBlitzLeaderboardPlayerRankingInfoModel {
    std::string AvatarIconName, AvatarAtlasName;
    std::string PlayerLevelString;
    std::string PlayerName;
    PlayerProfileLocalizationHelper::PlayerTitleModel PlayerTitle;
    /// "-" for 0.
    std::string DailyScoreString, TotalScoreString, CurrentRankString;
    /// Empty without a tier.
    std::string RankIconName, RankAtlasName;
};

// IsSelected gives the state at population; later changes of selection are made by tier id,
// without a new model.
struct UIBlitzLeaderboardRankBadgeButtonModel {
    std::string TierId;
    std::string IconName, IconAtlasName;
    bool IsSelected = false;
};

struct UIPlayerScoreCharacterIconModel {
    std::string IconName, AtlasName;
    std::string BGIconName, BGAtlasName;
    std::string FrameIconName, FrameAtlasName;
    bool IsRentedCharacter = false;
    // Starts false, so a default-constructed icon doesn't count as empty although all its names
    // are blank. Whoever fills the model must set the flag.
    bool IsEmpty = false;
    bool IsShowBGVFX = false;
    Color BGVFXColor{0, 0, 0, 0};
};

/// The texts of a row, as the row shows them; what the squads of its player are asked for with.
struct UIBlitzLeaderboardPlayerScoreNodeInfoModel {
    std::string PlayerCode;
    std::string PlayerNameText;
    std::string PlayerTitleText;
    std::string PlayerTotalScoreText;
};

struct UIBlitzLeaderboardPlayerScoreNodeModel {
    std::string PlayerCode;
    std::string PlayerName;
    std::string AvatarIconName, AvatarAtlasName;
    PlayerProfileLocalizationHelper::PlayerTitleModel PlayerTitle;
    std::string PlayerLevelString;
    std::string TotalScoreString;
    // Kept as a number, unlike the score and level beside it, which are display text.
    int PlayerRank = 0;
    bool IsFriendBondType = false;
    bool IsContainEmpty = false;
    bool IsSelected = false;
    // Both icons are held by value and so are always present; a missing character is expressed by
    // IsEmpty on the icon.
    UIPlayerScoreCharacterIconModel FirstMVPCharacterModel, SecondMVPCharacterModel;
};

struct UIBlitzLeaderboardRankingInfoPanelModel {
    std::string CampaignId;
    // The player info and the badges can each be absent on their own. The rows can't: having none
    // is simply an empty list.
    std::optional<UIBlitzLeaderboardPlayerRankingInfoModel> PlayerInfoModel;
    std::optional<std::vector<UIBlitzLeaderboardRankBadgeButtonModel>> RankBadgeButtonModels;
    std::vector<UIBlitzLeaderboardPlayerScoreNodeModel> PlayerScoreNodeModels;
};

struct UIBlitzLeaderboardRankingRewardNodeModel {
    bool IsSelected = false;
    std::string RankingRangeString;
    std::string RankAtlasName, RankIconName;
    std::optional<UIRewardItemModels> RewardItemNodeModels;
    std::optional<std::vector<UITitleTextNodeModel>> TitleTextNodeModels;
    std::optional<std::vector<UISpecialItemNodeModel>> SpecialItemNodeModels;
};

struct UIBlitzLeaderboardTotalScoreRewardNodeModel {
    std::string RewardId;
    std::string TotalScoreString;
    // Two separate flags give three useful states: neither set for a score not yet reached,
    // claimable, and claimed. The type doesn't exclude both being true, so the code that fills it
    // has to keep them consistent.
    bool HasClaimed = false;
    bool IsClaimable = false;
    std::optional<UIRewardItemModels> RewardItemNodeModels;
    UIGenericSecondaryButtonModel ClaimButtonModel;
};

struct UIBlitzLeaderboardRewardInfoPanelModel {
    UIBlitzLeaderboardRewardTabEnum SpecificTab = UIBlitzLeaderboardRewardTabEnum::RankingReward;
    std::string CampaignId;
    UIGenericHeaderTabButtonModel RankingRewardButtonModel;
    UIGenericHeaderTabButtonModel TotalScoreRewardButtonModel;
    UIGenericSecondaryButtonModel ClaimAllButtonModel;
    // The visualizer can also send a new countdown to the open popup by itself, without this model
    // being rebuilt.
    DateTimeHelper::CountdownText SeasonEndCountdown;
    std::optional<std::vector<UIBlitzLeaderboardRankingRewardNodeModel>> RankingRewardNodeModels;
    std::vector<UIBlitzLeaderboardTotalScoreRewardNodeModel> TotalScoreRewardNodeModels;
};

struct UIBlitzLeaderboardPopupModel {
    UIBlitzLeaderboardTabEnum SpecificTab = UIBlitzLeaderboardTabEnum::Ranking;
    UIGenericHeaderTabButtonModel RankingTabButtonModel;
    UIGenericHeaderTabButtonModel RewardTabButtonModel;
    UIBlitzLeaderboardRankingInfoPanelModel RankingPanelModel;
    // Without a value the popup model is still valid, so code reading it must check before using
    // the reward panel.
    std::optional<UIBlitzLeaderboardRewardInfoPanelModel> RewardPanelModel;
};

} // namespace pellinor
