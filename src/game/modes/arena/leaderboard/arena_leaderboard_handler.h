#pragma once

#include "game/modes/arena/leaderboard/arena_leaderboard_visualizer.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/reward_popup_visualizer.h"

namespace pellinor {

class ArenaManager;
class LeaderboardManager;
class PlayerArena;
class TimeManager;
class UserDataManager;
struct ArenaCampaignData;
struct ClaimRewardModel;
struct GetArenaResponseModel;

/// Runs the arena leaderboard popup for the arena menu: fetches the season's first page as soon as the player's channel
/// is known, loads further pages as the list is pulled past its ends or the player asks for their own row, counts the
/// season down and claims the highest-rank rewards.
///
///     handler->Init();
///     handler->Open(true);   // the ranking first; false opens the rewards
class ArenaLeaderboardHandler : public Object {
public:
    static constexpr int NONE_ARENA_RANK_VALUE = 0;
    using Entries = ArenaLeaderboardVisualizer::Entries;

    Event<> EventClosedByPlayer;

    /// The arena menu keeps the player's current rank here; each reply of the arena's get also sets it.
    void Init(int currentRank = NONE_ARENA_RANK_VALUE);
    void Dispose();
    void Open(bool isShowRankingPanelFirst);
    void Close(bool isInvokeEvent);
    void SetCurrentRank(int rank) { currentRank = rank; }

    bool IsActive() const { return isActive; }
    int CurrentRank() const { return currentRank; }
    bool HasDefaultPage() const { return defaultLeaderboardItemModels.has_value(); }
    const Owned<ArenaLeaderboardVisualizer>& Visualizer() const { return leaderboardVisualizer; }

private:
    Routine GetDefaultLeaderboardRoutine();
    Routine FetchLeaderboardRoutine(int start, int end, int targetRank, bool isPagingDown = false);
    Routine SeasonCountdownRoutine(DateTime endDate);

    void OnListDefaultArenaLeaderboard(bool isSuccess, const Entries& page);
    void OnFetchArenaLeaderboard(bool isSuccess, const Entries& page);
    void OnClaimReward(bool isSuccess, Shared<ClaimRewardModel> reply);
    void OnGetArena(bool isSuccess, Shared<GetArenaResponseModel> reply);
    void OnClaimHighestRankReward(const std::string& campaignId, const std::string& rewardId);
    void OnClaimAllHighestRankReward(const std::string& campaignId);
    void OnMyRankButtonClicked(const std::string& campaignId);
    void OnLeaderboardFetchingTriggered(const std::string& campaignId, bool isFetchingUp);
    void ShowLoading();
    void HideLoading();

    Ref<UserDataManager> userDataManager;
    Ref<LeaderboardManager> leaderboardManager;
    Ref<ArenaManager> arenaManager;
    Ref<TimeManager> timeManager;
    Owned<ArenaLeaderboardVisualizer> leaderboardVisualizer;
    RewardPopupVisualizer rewardPopupVisualizer;
    LoadingVisualizer loadingVisualizer;
    Ref<PlayerArena> playerArena;
    Shared<ArenaCampaignData> currentCampaignData;
    std::optional<Entries> defaultLeaderboardItemModels;
    Entries currentLeaderboardItemModels;
    RoutineSlot defaultLeaderboardRoutine, seasonCountdownRoutine, fetchLeaderboardRoutine;
    int currentRank = NONE_ARENA_RANK_VALUE;
    bool isActive = false;
    bool isRequestGetLeaderboard = false;
    // The window in flight was asked for by a pull past the bottom of the list.
    bool isRequestPagingDown = false;
    bool isClaimingHighestRankReward = false;
    bool isShowLoading = false;
};

} // namespace pellinor
