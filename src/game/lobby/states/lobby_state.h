#pragma once

#include "engine/core/guid.h"
#include "game/app/states/base_game_state.h"
#include "game/backend/models/tasks_models.h"
#include "game/backend/request_slot.h"
#include "game/foundation/navigation/state_navigation.h"

namespace pellinor {

class ApplicationStateHandler;
class BaseGameEventServiceModule;
class CadetMenuHandler;
class PlayerProfileMenuHandler;
class DailyResetTimeManager;
class GameDataManager;
class GameDataSoundManager;
class GetPlayerSignalRManager;
class HeaderBarHandler;
class HeaderBarVisualizer;
class LoadingVisualizer;
class MenuStateController;
struct ClaimRewardModel;
struct PlayerModel;
class SpecialEventManager;
class SquadMenuHandler;
class StaminaManager;
struct SweepResponseModel;
class ToastPopupVisualizer;
class UserDataManager;

/// The top-level state between battles: it loads the lobby scene behind a loading screen, builds the menu machine,
/// refreshes the player after the daily reset, and hands over to a battle or to the exploration scene. Navigation to
/// any menu starts here.
class LobbyState : public BaseLoadSingleSceneGameState, public IStateTraversal {
public:
    static constexpr float LOAD_PROGRESS = 0.1f;
    static constexpr float LOAD_DELAY = 0.5f;
    static constexpr float MAX_PROGRESS = 1;
    /// The task toasts wait a moment, so that the screen the player came back to is there.
    static constexpr float TOAST_POPUP_DELAY = 0.75f;

    /// Each time a refresh of the player's data has completed.
    Event<> EventGetPlayerProcessCompleted;

    explicit LobbyState(const GameStateParam& param);
    ~LobbyState() override;

    int Type() const override { return GameStateType::Lobby; }
    void Initialize() override;
    StateContextEnum GetStateContextEnum() const override { return StateContextEnum::Lobby; }
    std::string SceneName() const override { return "LobbyTemp"; }
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;

    void OnTransitionToGameplayingReady();
    void GoToExplorationState();
    /// The current menu; empty while the menus do not exist.
    Ref<BaseState> GetCurrentState() const;
    const Owned<MenuStateController>& GetMenuStateController() const { return menuStateController; }
    void SendGetPlayer();
    void UnloadOperationPageBGM();
    void StopCurrentBGM();

    const Owned<LoadingVisualizer>& GetLoadingVisualizer() const { return loadingVisualizer; }
    /// The header bar shared by every menu; empty outside a loaded lobby.
    const Owned<HeaderBarHandler>& GetHeaderBarHandler() const { return headerBarHandler; }
    Ref<HeaderBarVisualizer> GetHeaderBarVisualizer() const;
    /// The squad screen, shown by every menu that lets the player look at or change a squad.
    const Owned<SquadMenuHandler>& GetSquadMenuHandler() const { return squadMenuHandler; }
    /// The character screen, shown by every menu that shows a character.
    const Owned<CadetMenuHandler>& GetCadetMenuHandler() const { return cadetMenuHandler; }
    const Owned<PlayerProfileMenuHandler>& GetPlayerProfileMenuHandler() const { return playerProfileMenuHandler; }
    bool IsLoading() const { return isLoading; }
    bool IsFromExplorationState() const { return isFromExplorationState; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void OnSceneLoadSuccess() override;
    void OnSceneLoadFailed() override;

private:
    Routine DoLoadSceneProgress();
    void Subscribe();
    void Unsubscribe();
    void OnPassDailyResetTime();
    void OnFinishedGetPlayerFromBackend(const EventResponseModel<PlayerModel>& response);
    void SetGetPlayerProcessCompleted();
    void OnApplicationFocus(bool hasFocus);
    void OnStaminaRefillRespond(int staminaGain);
    void OnPassSpecialEventRefreshTime();
    void OnTasksClaimRewardSuccess(const Shared<ClaimRewardModel>& reward);
    void OnSweepRespond(Shared<SweepResponseModel> response);
    void OnTaskProgressionUpdated(const TasksEventTable& updatedTasks);
    void OnModuleEventSetEnabledHeaderBarCanvasGroup(const std::any& param);
    void OnModuleEventSetHeaderBarCanvasGroupAlpha(const std::any& param);

    Owned<MenuStateController> menuStateController;
    Owned<HeaderBarHandler> headerBarHandler;
    Owned<SquadMenuHandler> squadMenuHandler;
    Owned<CadetMenuHandler> cadetMenuHandler;
    Owned<PlayerProfileMenuHandler> playerProfileMenuHandler;
    Ref<StaminaManager> staminaManager;
    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<DailyResetTimeManager> dailyResetTimeManager;
    Ref<StateNavigationManager> navigationManager;
    Ref<GetPlayerSignalRManager> getPlayerSignalRManager;
    Ref<SpecialEventManager> specialEventManager;
    Owned<ToastPopupVisualizer> toastPopupVisualizer;
    Owned<LoadingVisualizer> loadingVisualizer;
    Ref<GameDataSoundManager> gameDataSoundManager;
    Ref<BaseGameEventServiceModule> lobbyEventServiceModule;
    Ref<ApplicationStateHandler> applicationStateHandler;
    RequestSlot getPlayerByIdBackendRequest;
    RoutineSlot doLoadSceneProgressRoutine;
    Subscriptions subscriptions;
    /// The lobby music, loaded while the screen is up and kept until the lobby is left.
    std::optional<Guid> lobbyBGMUsageId;
    bool isLoadingLobbyBGM = false;
    bool isLoading = false;
    bool isFromExplorationState = false;
    bool isSubscribed = false;
};

} // namespace pellinor
