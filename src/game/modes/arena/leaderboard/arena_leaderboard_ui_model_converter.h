/*
 * Declares the converter between arena data and the popup's UI models, along with the tab ids and
 * text keys those models carry. The builders are const and return fresh models, so the visualizer
 * can ask for the whole popup once and later for a single panel or list. An optional result means
 * that the piece can't be shown, and the caller has to check it before use.
 */
#pragma once

#include "game/modes/arena/leaderboard/ui_arena_leaderboard_models.h"
#include "game/services/localization/localization_keys.h"

namespace pellinor {

class GameDataManager;
class PlayerArena;
class PlayerData;
class PlayerProfileData;
struct ArenaLeaderboardItemModel;

/// Builds every model of the arena leaderboard popup from the board's entries, the player's data and the game data.
class ArenaLeaderboardUIModelConverter {
public:
    // These ids go into HeaderTabId of the tab buttons. Each has to stay distinct, as the id is
    // what tells one tab from another.
    static constexpr const char* RANKING_TAB_ID = "ranking";
    static constexpr const char* REWARDS_TAB_ID = "rewards";
    static constexpr const char* RANKING_REWARDS_TAB_ID = "ranking_rewards";
    static constexpr const char* HIGHEST_RANK_REWARDS_TAB_ID = "highest_rank_rewards";
    static constexpr const char* NONE_TEXT = "-";
    // Must equal ArenaLeaderboardHandler::NONE_ARENA_RANK_VALUE, because the handler's rank
    // reaches this class as a bare int.
    static constexpr int NONE_ARENA_RANK_VALUE = 0;
    static constexpr const char* CLAIM_BUTTON_KEY =
        LocalizationKeys::MainMenu::Operation::Arena::Leaderboard::CLAIM_BUTTON;
    static constexpr const char* CLAIMED_BUTTON_KEY =
        LocalizationKeys::MainMenu::Operation::Arena::Leaderboard::CLAIMED_BUTTON;

    using Entries = std::vector<Shared<ArenaLeaderboardItemModel>>;

    // Keeps the references for later calls and reads nothing yet, so each build sees the data as
    // it is at that time.
    ArenaLeaderboardUIModelConverter(GameDataManager* gameDataManager, PlayerData* playerData, PlayerArena* playerArena,
                                     PlayerProfileData* playerProfile);

    [[nodiscard]] std::optional<UIArenaLeaderboardPopupModel>
    GetUIArenaLeaderboardPopupModel(bool isShowRankingInfoFirst, int currentRank, const Entries& entries) const;
    UIArenaLeaderboardRankingInfoPanelModel
    GetUIArenaLeaderboardRankingInfoPanelModel(const std::string& activeArenaCampaignId, int currentRank,
                                               const Entries& entries) const;
    [[nodiscard]] std::optional<UIArenaLeaderboardRewardInfoPanelModel>
    GetUIArenaLeaderboardRewardInfoPanelModel(const std::string& activeArenaCampaignId,
                                              bool isShowHighestRankRewardTabFirst, int currentRank,
                                              int highestRank) const;
    [[nodiscard]] std::optional<UIArenaLeaderboardPlayerRankingInfoModel>
    GetUIArenaLeaderboardPlayerRankingInfoModel(const std::string& campaignId, int currentRank) const;
    std::vector<UIArenaLeaderboardPlayerNodeModel> GetUIArenaLeaderboardPlayerNodeModels(const Entries& entries) const;
    // std::nullopt means a failed lookup; an empty place gives a model with IsEmpty set instead.
    [[nodiscard]] std::optional<UIArenaLeaderboardCharacterIconModel>
    CreateCharacterIconModel(const std::string& characterId, int characterIndex, int playerRank) const;
    std::vector<UIArenaLeaderboardRankingRewardNodeModel>
    GetUIArenaLeaderboardRankingRewardNodeModels(const std::string& activeArenaCampaignId, int currentRank) const;
    std::vector<UIArenaLeaderboardHighestRankRewardNodeModel>
    GetUIArenaLeaderboardHighestRankRewardNodeModels(int highestRank) const;
    void Dispose();

private:
    // All four are set by the constructor and cleared together by Dispose.
    Ref<GameDataManager> gameDataManager;
    Ref<PlayerData> playerData;
    Ref<PlayerArena> playerArena;
    Ref<PlayerProfileData> playerProfile;
};

} // namespace pellinor
