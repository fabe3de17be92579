/*
 * Declares the state in which the arena's state machine starts and to which the squad screen
 * returns after a defence edit or a season's end. The handlers for rank, claimable count and
 * season take the same arguments as the controller's events of those names. The main sequence, the
 * season countdown and the top rank popup each have a routine slot, so one can be restarted or
 * stopped without touching the others. Visualizers are owned here, while the managers are only
 * referenced.
 */
#pragma once

#include "game/modes/arena/leaderboard/arena_leaderboard_notification_helper.h"
#include "game/modes/arena/states/arena_menu_state_controller.h"

namespace pellinor {

class ArenaLeaderboardHandler;
class ArenaMatchHistoryHandler;
class ArenaMenuMainVisualizer;
class ArenaTopRankPopupVisualizer;
class LeaderboardManager;
class LoadingVisualizer;
class RewardPopupVisualizer;
class ToastPopupVisualizer;
struct ArenaSeasonModel;
struct ClaimRewardModel;

/// The arena's first screen: the season and its timer, the tickets, the attack and defence squads, the season's
/// modifiers, the player's rank and defence rewards. It makes sure a defence squad exists, shows the top of a finished
/// season once, and leads to the attack screen, the defence squad, the shop, the leaderboard and the history.
class ArenaMenuMainState : public BaseArenaMenuState, public IStateTraversal {
public:
    static constexpr int START_SQUAD_INDEX = 0;

    using BaseArenaMenuState::BaseArenaMenuState;
    // Several Owned members hold types that are only forward-declared here, so the body belongs
    // where those types are complete.
    ~ArenaMenuMainState() override;

    int Type() const override { return ArenaMenuStateTypeEnum::Main->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    std::string AnalyticScreenName() const override { return "arena"; }
    // OperationArenaState answers each arena route, the squad and attack ones included, by
    // changing to this state with the callback.
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;

    // The reference is to the member itself, so it follows a later reset or replacement and does
    // not keep the visualizer alive.
    const Owned<ArenaMenuMainVisualizer>& MainVisualizer() const { return arenaMenuMainVisualizer; }
    bool IsMainRoutineRunning() const { return mainRoutine.IsRunning(); }
    bool IsShowingLoadingCircle() const { return isShowingLoadingCircle; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void LogEnterState() override;
    void LogExitState() override;

private:
    void Subscribe();
    void Unsubscribe();
    void Cleanup();
    void RestartMainStateRoutine(bool isLoadingTransition);
    Routine MainStateRoutine(bool isLoadingTransition);
    Routine SetupDefaultDefenseSquad();
    void RefreshDisplayAll();
    void RefreshTickets();
    void OnPlayerArenaTicketUpdated();
    void RefreshRank();
    Routine DisplaySeasonTimeRemainRoutine();
    Routine ShowPreviousArenaTopRankPopupRoutine();
    void ClaimPreviousSeasonReward();
    Shared<ArenaSeasonModel> PreviousSeason() const;
    void ShowLoadingCircle();
    void HideLoadingCircle();

    void OnAttackButtonClicked();
    void OnDefenseButtonClicked();
    void OnShopButtonClicked();
    void OnDefenseRewardsButtonClicked();
    void OnLeaderboardButtonClicked();
    void OnLeaderboardRewardsButtonClicked();
    void OnHistoryButtonClicked();
    void OnBackButtonClicked();
    void OnTopRankPopupCloseButtonClicked() { ClaimPreviousSeasonReward(); }
    // The controller raises the rank event after every successful fetch, even with an unchanged
    // rank, but after a defence message only on a change, so the same rank can arrive twice in a
    // row.
    void OnCurrentRankUpdated(int rank);
    void OnClaimableDefenseRewardCountUpdated(int count);
    // Successive calls can carry the same flag, for instance true after true when one season
    // follows another without a pause.
    void OnSeasonChanged(bool isDuringSeason);
    void OnClaimRewardCallback(bool isSuccess, const Shared<ClaimRewardModel>& model);
    void OnClaimSeasonRewardCallback(bool isSuccess, const Shared<ClaimRewardModel>& model);
    void OnClaimArenaDefenseRewardCallback(bool isSuccess, const Shared<ClaimArenaDefenseRewardModel>& model);

    Ref<ArenaManager> arenaManager;
    Ref<TimeManager> timeManager;
    Ref<LeaderboardManager> leaderboardManager;
    Owned<LoadingVisualizer> loadingVisualizer;
    Owned<ArenaLeaderboardHandler> arenaLeaderboardHandler;
    Owned<ArenaMatchHistoryHandler> arenaMatchHistoryHandler;
    Owned<ArenaMenuMainVisualizer> arenaMenuMainVisualizer;
    Owned<ArenaTopRankPopupVisualizer> topRankPopupVisualizer;
    Owned<ToastPopupVisualizer> toastPopupVisualizer;
    Owned<RewardPopupVisualizer> rewardPopupVisualizer;
    RoutineSlot mainRoutine;
    RoutineSlot seasonTimeRoutine;
    RoutineSlot topRankPopupRoutine;
    bool isShowingLoadingCircle = false;
    bool isShowingTransition = false;
    bool isDefenseSquadUploading = false;
    // An empty value is not the same as a count of zero, so presence has to be tested apart from
    // the number.
    std::optional<int> claimingDefenseRewardCount;
    Subscriptions subscriptions;
};

} // namespace pellinor
