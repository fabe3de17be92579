/*
 * Runs the lobby from entry to exit: it covers the screen, loads the scene, builds the header bar,
 * menu handlers and menu machine, and lifts the cover once all is ready. Entry starts the scene
 * load and a progress routine side by side; OnSceneLoadSuccess creates the objects that the
 * routine waits for, then subscribes to events. Those events refresh the header bar, show toasts,
 * reread the player's record or change the game state. The objects built for the scene are null
 * before the load succeeds and after exit, so code that can run outside that span tests them. Exit
 * takes things down roughly in reverse.
 */
#include "game/lobby/states/lobby_state.h"
#include "game/story/storytelling_state_controller.h"

#include "engine/core/random.h"
#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/backend/models/gameplay_models.h"
#include "game/backend/models/inbox_models.h"
#include "game/backend/models/reward_models.h"
#include "game/backend/requests/account_requests.h"
#include "game/backend/reward_type_helper.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/get_player_signalr_manager.h"
#include "game/data/player/stamina_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/scene/application_state_handler.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/daily_reset_time_manager.h"
#include "game/lobby/menu_state_controller.h"
#include "game/lobby/states/main_menu_state.h"
#include "game/operation/sweep_manager.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/sound_config_keys.h"
#include "game/social/states/player_profile_states.h"
#include "game/squad/squad_menu_handler.h"
#include "game/tasks/special_event_manager.h"
#include "game/tasks/tasks_helper.h"
#include "game/tasks/tasks_manager.h"
#include "game/ui/header/header_bar_handler.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/toast_popup_visualizer.h"

namespace pellinor {
namespace {

// The keys of a music map are state names, which is the form that UnloadStateBGM is given.
std::vector<std::string> StateNamesOf(const BGMSoundIdMap& music) {
    return music.Keys();
}

// Null entries are skipped, and an empty list answers false.
bool HasInstantStaminaItem(const RewardList& rewards) {
    return std::ranges::any_of(rewards, [](const Shared<RewardModel>& reward) {
        return reward && RewardTypeHelper::IsClaimedRewardInstantStaminaType(*reward);
    });
}

} // namespace

LobbyState::LobbyState(const GameStateParam& param) : BaseLoadSingleSceneGameState(param) {}

LobbyState::~LobbyState() = default;

void LobbyState::Initialize() {
    BaseLoadSingleSceneGameState::Initialize();
    // The ChangeState calls below go to GamePlaying, Exploration and Error, so those three have to
    // stay among the targets.
    AddTransitionsTo({GameStateType::Tutorial, GameStateType::GamePlaying, GameStateType::FetchConfig,
                      GameStateType::Error, GameStateType::Exploration});
}

// From the headquarters the cover comes before the scene is asked for: the headquarters stay until it hides them.
void LobbyState::OnEnterState() {
    navigationManager = SharedContext::Get<StateNavigationManager>();
    const NavigationData navigationData = navigationManager ? navigationManager->GetCurrentAdditionalData() : nullptr;
    // Without a navigation manager, navigation data or the key itself this is false, and the
    // ordinary progress screen is used.
    isFromExplorationState =
        navigationData &&
        navigationData->TryGetAdditionalDataValue<bool>(StateNavigationAdditionalDataKeys::IS_FROM_EXPLORATION_STATE)
            .value_or(false);
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    if (isFromExplorationState)
        loadingVisualizer->EnableLoadingTransitionScreen();

    BaseLoadSingleSceneGameState::OnEnterState();
    gameDataSoundManager = gameController->GetGameDataSoundManager().Get();
    applicationStateHandler = SharedContext::Get<ApplicationStateHandler>();

    // A missing module is logged but does not stop the lobby; Subscribe and Unsubscribe test it
    // and leave out its two header bar events.
    lobbyEventServiceModule = GameEvents::TryGetModule(GameEventKeys::Lobby::MODULE);
    if (!lobbyEventServiceModule)
        LogError(fmt::format("{}| {}: Event module {} doesn't exist.", ClassName(), "OnEnterState",
                             GameEventKeys::Lobby::MODULE));

    if (!isFromExplorationState) {
        loadingVisualizer->ResetNowLoadingText();
        loadingVisualizer->EnableLoadingProgressScreen(false, true);
        loadingVisualizer->UpdateLoadingProgress(0);
    }
    // Started once the loading screen exists, because the routine writes to it without a test.
    doLoadSceneProgressRoutine.Restart(DoLoadSceneProgress());
}

// The screen stays up until the scene has loaded and, while the main menu is current, until it has loaded too; a
// menu that is left meanwhile no longer holds the screen up.
Routine LobbyState::DoLoadSceneProgress() {
    isLoading = true;
    // Raised before the load is asked for, so that a callback arriving during the call is not
    // overwritten and the wait below cannot hang on it.
    isLoadingLobbyBGM = static_cast<bool>(gameDataSoundManager);
    // A usage id still held means the sound was already asked for, so it is not loaded a second
    // time; OnExitState releases the id.
    if (gameDataSoundManager && !lobbyBGMUsageId.has_value())
        lobbyBGMUsageId =
            gameDataSoundManager->LoadSoundId(std::string(SoundConfigKeys::BGM::MainMenu::LOBBY_BGM_SOUND_ID),
                                              Bind(this, [this] { isLoadingLobbyBGM = false; }));
    else
        isLoadingLobbyBGM = false;
    float progress = 0;
    if (!isFromExplorationState) {
        // The bar advances by a fixed step each frame and does not measure the scene load. Clamp01
        // keeps the last step from passing 1: from 0.95, a step of 0.1 would give 1 and not 1.05.
        // The real waiting is done below, with the bar full.
        while (progress < MAX_PROGRESS) {
            progress = Clamp01(progress + LOAD_PROGRESS);
            loadingVisualizer->UpdateLoadingProgress(progress, progress >= MAX_PROGRESS);
            co_await NextFrame();
        }
    }
    // A running navigation may still change the menu, so the check of the current menu comes only
    // after it has ended.
    co_await WaitUntil(
        [this] { return !(navigationManager && navigationManager->IsNavigating()) && !isLoadingLobbyBGM; });
    // This wait also guarantees the controller that the next condition dereferences.
    co_await WaitUntil([this] { return isSceneLoaded && menuStateController; });
    co_await WaitUntil([this] {
        // The current state is looked up anew at each check. It converts to null when another menu
        // is current, which ends the wait, and a failed load of the main menu ends it too.
        const Ref<MainMenuState> mainMenu = menuStateController->CurrentState().As<MainMenuState>();
        return !mainMenu || mainMenu->IsMainMenuUILoadCompleted() || mainMenu->HasMainMenuUILoadFailed();
    });
    co_await WaitSeconds(LOAD_DELAY);
    // The flag has to be unchanged since OnEnterState, as it picks which of the two screens was
    // put up there.
    if (isFromExplorationState)
        loadingVisualizer->DisableLoadingTransitionScreen();
    else
        loadingVisualizer->DisableLoadingProgressScreen(true);
    isLoading = false;
    // Back from a story battle: the act goes on with its closing dialogue, over the lobby rather than behind the
    // loading screen.
    if (const Ref<StorytellingStateController> story = gameController->GetStorytellingStateController().Get();
        story && story->IsCurrentState(StorytellingStateTypeEnum::Combat))
        story->ChangeState(StorytellingStateTypeEnum::PostCombat);
}

// Builds the lobby in order of dependence: managers first, then the header bar, the handlers that
// are given its visualizer, the squad handler that is given the other two, and last the menu
// machine.
void LobbyState::OnSceneLoadSuccess() {
    staminaManager = SharedContext::Get<StaminaManager>();
    if (staminaManager)
        staminaManager->StartStaminaUpdateRoutine();
    gameDataManager = gameController->GetGameDataManager();
    userDataManager = gameController->GetUserDataManager();
    dailyResetTimeManager = gameController->GetDailyResetTimeManager().Get();
    getPlayerSignalRManager = gameController->GetGetPlayerSignalRManager().Get();
    specialEventManager = gameController->GetSpecialEventManager().Get();

    // Covers a reset that passed before the lobby began to listen; later ones arrive through
    // EventPassDailyResetTime. SendGetPlayer reads userDataManager, so this has to follow its
    // assignment.
    if (dailyResetTimeManager && dailyResetTimeManager->IsPassDailyResetTime())
        SendGetPlayer();

    headerBarHandler = MakeOwned<HeaderBarHandler>();
    headerBarHandler->Initialize();
    cadetMenuHandler = MakeOwned<CadetMenuHandler>();
    cadetMenuHandler->Init(GetHeaderBarVisualizer());
    playerProfileMenuHandler = MakeOwned<PlayerProfileMenuHandler>();
    playerProfileMenuHandler->Init(GetHeaderBarVisualizer());
    squadMenuHandler = MakeOwned<SquadMenuHandler>();
    squadMenuHandler->Initialize(GetHeaderBarVisualizer(), cadetMenuHandler.Get(), playerProfileMenuHandler.Get());
    // The menus take this state as their parent, so the handlers are in place before the main menu
    // is entered on the next line.
    menuStateController = MakeOwned<MenuStateController>(*gameController, this);
    menuStateController->InitStateMachine(MenuStateTypeEnum::MainMenu);

    toastPopupVisualizer = MakeOwned<ToastPopupVisualizer>();
    toastPopupVisualizer->Init();
    // Tasks move on by themselves, so their news waits while a popup or a full-screen scene is up.
    toastPopupVisualizer->SetWaitsForOverlays(true);
    // A failed claim locks the event button only until the lobby loads again.
    if (specialEventManager)
        specialEventManager->ResetClaimRequestingStatus();
    // Subscribing last means that no event reaches the lobby while it is only partly built.
    Subscribe();
}

// The handlers and the menu machine were never created on this path, which is one reason why
// OnExitState tests each before disposing of it.
void LobbyState::OnSceneLoadFailed() {
    ChangeState(GameStateType::Error);
}

// The flag makes a second call harmless: without it each event would be handled twice. Managers
// that are null are left out, so this has to run after they are fetched.
void LobbyState::Subscribe() {
    if (isSubscribed)
        return;
    isSubscribed = true;
    subscriptions.Add(gameController->EventTransitionToGameplaying, this, &LobbyState::OnTransitionToGameplayingReady);
    if (dailyResetTimeManager)
        subscriptions.Add(dailyResetTimeManager->EventPassDailyResetTime, this, &LobbyState::OnPassDailyResetTime);
    if (applicationStateHandler)
        subscriptions.Add(applicationStateHandler->EventApplicationFocus, this, &LobbyState::OnApplicationFocus);
    if (staminaManager)
        subscriptions.Add(staminaManager->EventStaminaRefillRespond, this, &LobbyState::OnStaminaRefillRespond);
    if (specialEventManager)
        subscriptions.Add(specialEventManager->EventPassSpecialEventRefreshTime, this,
                          &LobbyState::OnPassSpecialEventRefreshTime);
    if (const Owned<TasksManager>& tasks = gameController->GetTasksManager()) {
        subscriptions.Add(tasks->EventTaskProgressionUpdatedSuccess, this, &LobbyState::OnTaskProgressionUpdated);
        subscriptions.Add(tasks->EventClaimRewardSuccess, this, &LobbyState::OnTasksClaimRewardSuccess);
    }
    if (const Owned<SweepManager>& sweep = gameController->GetSweepManager())
        subscriptions.Add(sweep->EventSweepRespondCallback, this, &LobbyState::OnSweepRespond);
    if (lobbyEventServiceModule) {
        lobbyEventServiceModule->AddListener(GameEventKeys::Lobby::SET_ENABLED_HEADER_BAR_CANVAS_GROUP, this,
                                             &LobbyState::OnModuleEventSetEnabledHeaderBarCanvasGroup);
        lobbyEventServiceModule->AddListener(GameEventKeys::Lobby::SET_HEADER_BAR_CANVAS_GROUP_ALPHA, this,
                                             &LobbyState::OnModuleEventSetHeaderBarCanvasGroupAlpha);
    }
}

void LobbyState::Unsubscribe() {
    subscriptions.Clear();
    // The module's listeners are not held in subscriptions, so clearing that does not remove them.
    if (lobbyEventServiceModule) {
        lobbyEventServiceModule->RemoveListener(GameEventKeys::Lobby::SET_ENABLED_HEADER_BAR_CANVAS_GROUP, this);
        lobbyEventServiceModule->RemoveListener(GameEventKeys::Lobby::SET_HEADER_BAR_CANVAS_GROUP_ALPHA, this);
    }
    isSubscribed = false;
}

void LobbyState::OnTaskProgressionUpdated(const TasksEventTable& updatedTasks) {
    if (toastPopupVisualizer)
        toastPopupVisualizer->ShowToastMessages(
            TasksHelper::GetCompletedOrUpdatedTasksProgressionMessages(updatedTasks), TOAST_POPUP_DELAY);
}

void LobbyState::OnTransitionToGameplayingReady() {
    ChangeState(GameStateType::GamePlaying);
}

void LobbyState::GoToExplorationState() {
    ChangeState(GameStateType::Exploration);
}

// Null until the scene has loaded and again after exit.
Ref<BaseState> LobbyState::GetCurrentState() const {
    return menuStateController ? menuStateController->CurrentState() : nullptr;
}

void LobbyState::OnPassDailyResetTime() {
    // Anything but None means that a request is already under way, and a second is not started.
    if (!getPlayerSignalRManager || getPlayerSignalRManager->CurrentState() != GetPlayerSignalRManager::State::None)
        return;
    const Shared<GameConfig>& config = gameDataManager->GetGameConfig();
    // Each client draws its own delay, which spreads out the requests of players who pass the same
    // reset together: with bounds of 5 and 65, one might wait 12 and another 48.
    const float delay = Random::Range(config->MinDailyResetDelayTime, config->MaxDailyResetDelayTime);
    getPlayerSignalRManager->SendGetPlayerSignalRToBackend(delay, Bind(this, [this](bool isSuccess) {
                                                               // A failure reports no completion, so neither the
                                                               // managers nor the listeners of
                                                               // EventGetPlayerProcessCompleted are told.
                                                               if (isSuccess)
                                                                   SetGetPlayerProcessCompleted();
                                                           }));
}

// Sends without the random delay of the daily reset; used when the scene loads after a reset and
// when a special event's refresh time passes.
void LobbyState::SendGetPlayer() {
    getPlayerByIdBackendRequest.Replace<GetPlayerByIdBackendRequest>(
        userDataManager->GetUserID(), Bind(this, &LobbyState::OnFinishedGetPlayerFromBackend));
}

void LobbyState::OnFinishedGetPlayerFromBackend(const EventResponseModel<PlayerModel>& response) {
    // A success without data counts as a failure: the record already held stays as it is and no
    // completion is reported.
    if (!response.IsSuccess || !response.Data) {
        LogError(fmt::format("{}| {}: get player request has failed due to {}", ClassName(),
                             "OnFinishedGetPlayerFromBackend", response.Error));
        return;
    }
    // The record is updated before the completion is announced, so that listeners read the new
    // values.
    userDataManager->UserData().UpdatePlayerData(*response.Data);
    SetGetPlayerProcessCompleted();
}

// Both ways of rereading the player end here. The two managers are told before the event is
// raised, so its listeners find them already up to date.
void LobbyState::SetGetPlayerProcessCompleted() {
    if (dailyResetTimeManager)
        dailyResetTimeManager->SetGetPlayerProcessCompleted();
    if (specialEventManager)
        specialEventManager->SetGetPlayerProcessCompleted();
    EventGetPlayerProcessCompleted();
}

Ref<HeaderBarVisualizer> LobbyState::GetHeaderBarVisualizer() const {
    return headerBarHandler ? headerBarHandler->HeaderBarVisualizer() : nullptr;
}

// The argument is ignored: the currencies are refreshed when focus is lost as well as when it
// returns.
void LobbyState::OnApplicationFocus(bool /*hasFocus*/) {
    if (const Ref<HeaderBarVisualizer> header = GetHeaderBarVisualizer())
        header->RefreshPlayerCurrencies();
}

void LobbyState::OnStaminaRefillRespond(int staminaGain) {
    const Ref<HeaderBarVisualizer> header = GetHeaderBarVisualizer();
    if (!header)
        return;
    header->RefreshPlayerCurrencies();
    // A gain of 0 still refreshes the numbers above, but shows no effect.
    if (staminaGain > 0)
        header->ShowStaminaCurrencyGainEffect();
}

// A special event that starts or ends changes what the player holds, so the whole record is read again.
void LobbyState::OnPassSpecialEventRefreshTime() {
    SendGetPlayer();
}

// Only the stamina effect is shown here; the currencies are not refreshed by this handler.
void LobbyState::OnTasksClaimRewardSuccess(const Shared<ClaimRewardModel>& reward) {
    const Ref<HeaderBarVisualizer> header = GetHeaderBarVisualizer();
    if (header && reward && HasInstantStaminaItem(reward->Rewards))
        header->ShowStaminaCurrencyGainEffect();
}

void LobbyState::OnSweepRespond(Shared<SweepResponseModel> response) {
    const Ref<HeaderBarVisualizer> header = GetHeaderBarVisualizer();
    if (!header)
        return;
    // Refreshed even when the response is null or brings no rewards, which only rules out the
    // effect below.
    header->RefreshPlayerCurrencies();
    if (!response || response->Rewards.empty())
        return;
    const Shared<PlayerLevelUpModel>& levelUp = response->PlayerLevelUpResult;
    // The rewards of a level-up count as well. If the sweep gives only coins but the level-up
    // gives instant stamina, the effect is shown; if both give it, it is still shown once.
    if (HasInstantStaminaItem(response->Rewards) ||
        (levelUp && levelUp->Reward && HasInstantStaminaItem(levelUp->Reward->Rewards)))
        header->ShowStaminaCurrencyGainEffect();
}

void LobbyState::OnModuleEventSetEnabledHeaderBarCanvasGroup(const std::any& param) {
    const std::optional<bool> isEnabled = GameEvents::TryGetParam<bool>(param);
    // A parameter of the wrong type is logged and the header bar stays as it was. A valid one is
    // dropped if there is no header bar yet, not kept for later.
    if (!isEnabled) {
        LogError("OnModuleEventSetEnabledHeaderBarCanvasGroup: event param is not boolean");
        return;
    }
    if (const Ref<HeaderBarVisualizer> header = GetHeaderBarVisualizer())
        header->SetActiveCanvasGroupComponent(*isEnabled);
}

void LobbyState::OnModuleEventSetHeaderBarCanvasGroupAlpha(const std::any& param) {
    const std::optional<float> alpha = GameEvents::TryGetParam<float>(param);
    if (!alpha) {
        LogError("OnModuleEventSetHeaderBarCanvasGroupAlpha: event param is not float");
        return;
    }
    if (const Ref<HeaderBarVisualizer> header = GetHeaderBarVisualizer())
        header->SetCanvasGroupAlpha(*alpha);
}

// The route and callback are taken by value because the routine can outlast the call that started
// it. A route other than the two handled ends at once, without calling the callback.
Routine LobbyState::GetNavigationProcess(std::string route, NavigationCallback callback) {
    // Exploration belongs to the game's state machine, so this route does not wait for the lobby
    // scene.
    if (route == "ExplorationState") {
        StateNavigationHelper::ChangeStateAndContinue(gameStateController.Get(), GameStateType::Exploration, callback);
        co_return;
    }
    if (route != "MainMenuState")
        co_return;
    // The navigation may begin while the scene is still loading, before there is a menu machine to
    // change.
    co_await WaitUntil([this] { return isSceneLoaded && menuStateController; });
    StateNavigationHelper::ChangeStateAndContinue(menuStateController.Get(), MenuStateTypeEnum::MainMenu, callback);
}

void LobbyState::UnloadOperationPageBGM() {
    if (gameDataSoundManager)
        gameDataSoundManager->UnloadStateBGM(
            StateNamesOf(SoundConfigKeys::BGM::MainMenu::Operation::OperationPageBGMSoundIdMap()));
}

void LobbyState::StopCurrentBGM() {
    if (gameDataSoundManager)
        gameDataSoundManager->StopCurrentBGM();
}

void LobbyState::OnExitState() {
    const bool wasSceneLoaded = isSceneLoaded;
    isLoading = false;
    isFromExplorationState = false;
    Unsubscribe();
    // The menus go first, while the handlers and managers of their parent are still there. The
    // handlers follow in the reverse order of their creation, so none outlives the header bar or
    // handler that it was given.
    if (menuStateController)
        menuStateController->Dispose();
    menuStateController = nullptr;
    // The exchange empties the member before Dispose runs, so code called back during the disposal
    // finds null rather than a handler half taken down. The object itself is destroyed at the end
    // of the statement.
    if (squadMenuHandler)
        std::exchange(squadMenuHandler, nullptr)->Dispose();
    if (playerProfileMenuHandler)
        std::exchange(playerProfileMenuHandler, nullptr)->Dispose();
    if (cadetMenuHandler)
        std::exchange(cadetMenuHandler, nullptr)->Dispose();
    if (headerBarHandler)
        std::exchange(headerBarHandler, nullptr)->Dispose();
    // The manager comes from SharedContext and outlives the lobby, so only its routine is stopped.
    if (staminaManager)
        staminaManager->StopStaminaUpdateRoutine();
    staminaManager = nullptr;
    // An answer arriving after exit would reach for userDataManager, which is cleared below.
    getPlayerByIdBackendRequest.Cancel();
    // Has to stop before loadingVisualizer is disposed of, since the routine uses it after each
    // wait.
    doLoadSceneProgressRoutine.Stop();
    // Playback stops before the sounds behind it are unloaded.
    StopCurrentBGM();
    if (gameDataSoundManager && lobbyBGMUsageId)
        gameDataSoundManager->UnloadSoundId(*lobbyBGMUsageId);
    // Cleared so that the next entry loads the lobby music again instead of taking it as already
    // held.
    lobbyBGMUsageId.reset();
    if (gameDataSoundManager)
        gameDataSoundManager->UnloadStateBGM(StateNamesOf(SoundConfigKeys::BGM::MainMenu::MenuPageBGMSoundIdMap()));
    if (wasSceneLoaded) {
        loadingVisualizer->DisableLoadingProgressScreen();
        // The toasts are created only after a successful load, so there are none to dispose of
        // otherwise.
        if (toastPopupVisualizer)
            toastPopupVisualizer->Dispose();
    }
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    loadingVisualizer = nullptr;
    toastPopupVisualizer = nullptr;
    gameDataManager = nullptr;
    userDataManager = nullptr;
    dailyResetTimeManager = nullptr;
    getPlayerSignalRManager = nullptr;
    specialEventManager = nullptr;
    // Saved navigation steps do not carry over to the next visit to the lobby.
    if (const Ref<SaveNavigationDataManager> saved = SharedContext::Get<SaveNavigationDataManager>())
        saved->ClearStack();
    navigationManager = nullptr;
    BaseLoadSingleSceneGameState::OnExitState();
}

REGISTER_GAME_STATE(LobbyState);

} // namespace pellinor
