/*
 * Turns the player's rank, total score and leaderboard rows into display models, without touching
 * the popup itself. One builder makes the model of the whole popup for its first show, while the
 * panel and list builders can also be called alone to refresh a part. Every builder is const and
 * returns by value, and those with an optional result can report that they have no model to give.
 */
#pragma once

#include "game/modes/blitz/leaderboard/ui_blitz_leaderboard_models.h"
#include "game/services/localization/localization_keys.h"

namespace pellinor {

class GameDataManager;
class PlayerBlitz;
class PlayerData;
class PlayerProfileData;
struct BossRaidLeaderboardItemModel;

/// Builds every model of the blitz leaderboard popup from the rows the blitz menu holds, the player's data and the
/// season's tiers and score rewards.
class BlitzLeaderboardUIModelConverter {
public:
    static constexpr const char* RANKING_TAB_ID = "ranking";
    static constexpr const char* REWARDS_TAB_ID = "rewards";
    // These two name the tabs inside the reward panel, while the two above belong to the popup's
    // own pair of tabs.
    static constexpr const char* RANKING_REWARDS_TAB_ID = "ranking_rewards";
    static constexpr const char* TOTAL_SCORE_REWARDS_TAB_ID = "total_score_rewards";
    static constexpr const char* NONE_TEXT = "-";
    // A rank of 0 stands for "not ranked", so real ranks must never use it.
    static constexpr int NONE_BLITZ_RANK_VALUE = 0;
    static constexpr const char* CLAIM_BUTTON_KEY = LocalizationKeys::MainMenu::Operation::Blitz::CLAIM_BUTTON;
    static constexpr const char* CLAIMED_BUTTON_KEY = LocalizationKeys::MainMenu::Operation::Blitz::CLAIMED_BUTTON;

    using LeaderboardRows = std::vector<Shared<BossRaidLeaderboardItemModel>>;

    // The visualizer passes addresses of objects that live inside the user data, so the converter
    // borrows them and must not outlive or delete them.
    BlitzLeaderboardUIModelConverter(GameDataManager* gameDataManager, PlayerData* playerData, PlayerBlitz* playerBlitz,
                                     PlayerProfileData* playerProfile);

    // Takes no campaign id, unlike the panel builders. When it returns no value the visualizer
    // logs an error and releases the loaded popup instead of showing it.
    [[nodiscard]] std::optional<UIBlitzLeaderboardPopupModel>
    GetUIBlitzLeaderboardPopupModel(const std::string& selectedRankingTierId, bool isShowRankingInfoFirst,
                                    int currentRank, int currentTotalScore, const LeaderboardRows& rows) const;
    // Always returns a panel model; what may be lacking is marked inside it, by the optional
    // player info and rank badges. The visualizer calls this again for each refresh of the ranking
    // panel.
    UIBlitzLeaderboardRankingInfoPanelModel
    GetUIBlitzLeaderboardRankingInfoPanelModel(const std::string& campaignId, const std::string& selectedRankingTierId,
                                               int currentRank, int currentTotalScore,
                                               const LeaderboardRows& rows) const;
    [[nodiscard]] std::optional<std::vector<UIBlitzLeaderboardRankBadgeButtonModel>>
    GetUIBlitzLeaderboardRankBadgeButtonModels(const std::string& campaignId,
                                               const std::string& selectedRankingTierId) const;
    [[nodiscard]] std::optional<UIBlitzLeaderboardPlayerRankingInfoModel>
    GetUIBlitzLeaderboardPlayerRankingInfoModel(const std::string& campaignId, int currentRank,
                                                int currentTotalScore) const;
    std::vector<UIBlitzLeaderboardPlayerScoreNodeModel>
    GetUIBlitzLeaderboardPlayerScoreNodeModels(const LeaderboardRows& rows) const;
    [[nodiscard]] std::optional<UIBlitzLeaderboardRewardInfoPanelModel>
    GetUIBlitzLeaderboardRewardInfoPanelModel(const std::string& campaignId, bool isShowRankingRewardTabFirst,
                                              int currentRank, int currentTotalScore) const;
    [[nodiscard]] std::optional<std::vector<UIBlitzLeaderboardRankingRewardNodeModel>>
    GetUIBlitzLeaderboardRankingRewardNodeModels(const std::string& campaignId, int currentRank) const;
    // Needs only the score, so the visualizer can refresh the reward list without rebuilding the
    // rest of the reward panel.
    std::vector<UIBlitzLeaderboardTotalScoreRewardNodeModel>
    GetUIBlitzLeaderboardTotalScoreRewardNodeModels(int currentTotalScore) const;
    // The visualizer calls this just before it destroys the converter.
    void Dispose();

private:
    Ref<GameDataManager> gameDataManager;
    Ref<PlayerData> playerData;
    Ref<PlayerBlitz> playerBlitz;
    Ref<PlayerProfileData> playerProfile;
};

} // namespace pellinor
