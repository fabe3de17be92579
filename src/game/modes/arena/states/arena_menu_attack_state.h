#pragma once

#include "game/modes/arena/arena_opponent_pool_manager.h"
#include "game/modes/arena/states/arena_menu_state_controller.h"

namespace pellinor {

class ArenaAttackVisualizer;
class ArenaModeHandler;
class LoadingVisualizer;

/// The arena screen on which the player picks one of three opponents. It refreshes them on request (with a
/// cool-down) and by itself after a while, checks the entry tickets, and hands the chosen one to the arena's mode
/// handler before the squad screen.
class ArenaMenuAttackState : public BaseArenaMenuState, public IStateTraversal {
public:
    using BaseArenaMenuState::BaseArenaMenuState;
    ~ArenaMenuAttackState() override;

    int Type() const override { return ArenaMenuStateTypeEnum::Attack->TypeIndex; }
    void Initialize() override;
    void Dispose() override;

    const std::vector<SelectedOpponentModel>& CurrentOpponentSquads() const { return currentOpponentSquads; }
    void OnSelectOpponentButtonClicked(int index);
    void OnRefreshButtonClicked();

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void LogEnterState() override;
    void LogExitState() override;

private:
    void Subscribe();
    void Cleanup();
    Routine EnterStateRoutine();
    void PopulateMainPanel();
    void OnOpponentsSelected(bool isSuccess, const std::vector<SelectedOpponentModel>& opponents);
    Routine CountdownCampaignRemainingTimeRoutine();
    Routine CountdownOpponentRefreshRoutine();
    Routine CountdownAutoRefreshOpponentPoolRoutine();
    void OnBackButtonClicked();
    void OnSeasonChanged(bool isDuringSeason);
    void ShowLoadingCircle();
    void HideLoadingCircle();

    Ref<GameDataManager> gameDataManager;
    Ref<TimeManager> timeManager;
    Ref<ArenaManager> arenaManager;
    Ref<ArenaOpponentPoolManager> arenaOpponentPoolManager;
    Ref<ArenaModeHandler> arenaModeHandler;
    Ref<ErrorMessageController> errorMessageController;
    Owned<ArenaAttackVisualizer> arenaAttackVisualizer;
    Owned<LoadingVisualizer> loadingVisualizer;
    RoutineSlot enterStateRoutine;
    RoutineSlot campaignRemainingTimeRoutine;
    RoutineSlot opponentRefreshRoutine;
    RoutineSlot autoRefreshOpponentRoutine;
    int currentRank = 0;
    int currentScore = 0;
    /// The season in which the screen opened, whose pools offered the opponents on it.
    std::string seasonId;
    bool isRefreshOnCooldown = false;
    bool isShowingLoadingCircle = false;
    bool isPanelLoaded = false;
    std::vector<SelectedOpponentModel> currentOpponentSquads;
    Subscriptions subscriptions;
};

} // namespace pellinor
