/*
 * Runs the headquarters scene from its loading cover to its teardown. Once the scene is there,
 * OnSceneLoadSuccess gathers the managers, builds the visualizers and starts
 * LoadUIComponentsProcess, which waits for characters and pages, fills the panels, subscribes and
 * lifts the cover. From then on, events from the scene, the views and the player's data drive the
 * handlers. A meeting is held by hangoutStateController: while it is set, the hangout button stays
 * hidden and no second meeting starts. OnExitState takes things down in order: listeners, meeting,
 * scene, routines, then views.
 */
#include "game/exploration/states/exploration_state.h"

#include "engine/core/enum_names.h"
#include "engine/core/random.h"
#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/backend/models/response_model.h"
#include "game/backend/requests/account_requests.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/get_player_signalr_manager.h"
#include "game/data/player/stamina_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/condition_data.h"
#include "game/data/records/config_data.h"
#include "game/exploration/characters/exploration_character_controller.h"
#include "game/exploration/exploration_controller.h"
#include "game/exploration/hangout_manager.h"
#include "game/exploration/states/hangout_state.h"
#include "game/exploration/visualizers/exploration_visualizer.h"
#include "game/exploration/visualizers/hangout_visualizer.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/scene/application_state_handler.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/daily_reset_time_manager.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/tasks/tasks_helper.h"
#include "game/tasks/tasks_manager.h"
#include "game/ui/header/header_bar_handler.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/toast_popup_visualizer.h"

namespace pellinor {

REGISTER_GAME_STATE(ExplorationState);

ExplorationState::ExplorationState(const GameStateParam& param) : BaseLoadSingleSceneGameState(param) {}

ExplorationState::~ExplorationState() = default;

void ExplorationState::Initialize() {
    BaseLoadSingleSceneGameState::Initialize();
    AddTransitionsTo({GameStateType::Tutorial, GameStateType::Lobby, GameStateType::Error});
}

// The cover comes before the scene is asked for: the scene on screen stays until the cover hides it.
void ExplorationState::OnEnterState() {
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    loadingVisualizer->EnableLoadingTransitionScreen();
    BaseLoadSingleSceneGameState::OnEnterState();
    gameDataSoundManager = gameController->GetGameDataSoundManager().Get();
}

// OnExitState drops several of these references, so they are fetched again on each successful
// load.
void ExplorationState::OnSceneLoadSuccess() {
    gameDataManager = gameController->GetGameDataManager();
    userDataManager = gameController->GetUserDataManager();
    hangoutManager = gameController->GetHangoutManager().Get();
    tasksManager = gameController->GetTasksManager().Get();
    dailyResetTimeManager = gameController->GetDailyResetTimeManager().Get();
    getPlayerSignalRManager = gameController->GetGetPlayerSignalRManager().Get();
    navigationManager = gameController->GetStateNavigationManager().Get();
    saveNavigationDataManager = gameController->GetSaveNavigationDataManager().Get();
    staminaManager = SharedContext::Get<StaminaManager>();
    explorationController = SharedContext::Get<ExplorationController>();
    // Leaves before the visualizers and the header bar are made. That is one reason why
    // OnExitState tests them for null before disposing of them.
    if (!explorationController) {
        LogError(fmt::format("{}| {}: the scene has no exploration controller", ClassName(), "OnSceneLoadSuccess"));
        ChangeState(GameStateType::Error);
        return;
    }
    explorationController->ShowExplorationObjects();
    applicationStateHandler = SharedContext::Get<ApplicationStateHandler>();
    headerBarHandler = MakeOwned<HeaderBarHandler>();
    headerBarHandler->Initialize();
    // A reset that passed before this entry is caught up here with a direct request. One that
    // passes while the state runs goes through OnPassDailyResetTime instead.
    if (dailyResetTimeManager && dailyResetTimeManager->IsPassDailyResetTime())
        SendGetPlayerRequest();
    // The music starts from the callback, once its sound is loaded. The usage id is kept so that
    // OnExitState can give the sound back; without a sound manager it stays unset and nothing is
    // unloaded.
    if (gameDataSoundManager)
        bgmUsageId = gameDataSoundManager->LoadSoundId(BGM_SOUND_ID, Bind(this, [this] {
                                                           gameDataSoundManager->StartPlayBGM(BGM_SOUND_ID, true, false,
                                                                                              true, false);
                                                           FadeAmbient(AMBIENT_VOLUME_ON_HANGOUT_CLOSED);
                                                       }));
    explorationVisualizer = MakeOwned<ExplorationVisualizer>();
    explorationVisualizer->Init();
    hangoutVisualizer = MakeOwned<HangoutVisualizer>();
    hangoutVisualizer->Init();
    toastPopupVisualizer = MakeOwned<ToastPopupVisualizer>();
    toastPopupVisualizer->Init();
    // Tasks move on by themselves, so their news waits while a popup is up.
    toastPopupVisualizer->SetWaitsForOverlays(true);
    // Started after both visualizers are initialized, because the routine calls each of them
    // before its first wait.
    loadUIComponentsRoutine.Restart(LoadUIComponentsProcess());
}

void ExplorationState::OnSceneLoadFailed() {
    ChangeState(GameStateType::Error);
}

// The loading screen stays until both characters' halves, the hangout pages and the populated main page are there.
Routine ExplorationState::LoadUIComponentsProcess() {
    LoadExplorationCharacter();
    // Cleared before the page load is started. If it were cleared afterwards, a page that finished
    // early could have its flag wiped, and the wait below would never end.
    isMainMenuPopulated = false;
    loadMainMenuPanelRoutine.Restart(
        explorationVisualizer->LoadUIPanelComponents(Bind(this, &ExplorationState::OnMainMenuPageLoaded)));
    hangoutVisualizer->LoadUIComponent();
    co_await WaitUntil(
        [this] { return explorationController && explorationController->IsAllCharacterLoadCompleted(); });
    co_await WaitUntil([this] { return hangoutVisualizer->CurrentState() == HangoutVisualizer::State::Loaded; });
    // Both waits above are needed: the characters supply the content, and the hangout pages must
    // be loaded to show it.
    PopulateExplorationPanel();
    PopulateHangoutBalloonPanel();
    co_await WaitUntil([this] { return isMainMenuPopulated; });
    // The handlers use the controller, the visualizers and the filled panels without waiting for
    // them, so they are attached only now.
    Subscribe();
    // A cadet found in reach while the hall was loading, before the state listened, is offered all the same.
    const Ref<ExplorationCharacterController> nearest = explorationController->NearestAvailableHangoutCharacter();
    OnAvailableHangoutCharacterUpdated(bool(nearest), nearest.Get());
    loadingVisualizer->DisableLoadingTransitionScreen();
    // Comes after the panel's state has been chosen, because GetHangoutCharacterPanelStatus reads
    // the visited flag. Marking the visit earlier would give a first visit the panel of a later
    // one.
    UpdateExplorationVisited();
}

// The page being loaded is not yet the page being populated: the character rows also need the
// characters and their atlas. They are left to a routine, and isMainMenuPopulated, which
// LoadUIComponentsProcess waits for, is set from that routine's callback.
void ExplorationState::OnMainMenuPageLoaded() {
    populateUIHangoutCharacterPanelRoutine.Restart(PopulateUIHangoutCharacterPanelProcess(Bind(this, [this] {
        explorationVisualizer->ForceUpdateHangoutCharacterPanelStatus(GetHangoutCharacterPanelStatus());
        isMainMenuPopulated = true;
    })));
    UpdateCurrencyBar();
    explorationVisualizer->Subscribe();
    explorationVisualizer->ShowHeadquarterPanel();
    hangoutVisualizer->SetBalloonCoveringRects(explorationVisualizer->HeadquarterCoveringRects());
    explorationVisualizer->ResetJoystick();
    explorationController->OnMainMenuLoadComplete(explorationVisualizer->GetGraphicRaycaster());
}

// Releases the old atlas, waits for the characters, preloads the atlas for their ids, fills the
// panel and then calls action. The first fill passes a callback that sets the panel open or
// collapsed. Later refreshes pass an empty one, so they do not force that state again.
Routine ExplorationState::PopulateUIHangoutCharacterPanelProcess(Callback<> action) {
    isAtlasPreloaded = false;
    // The member has room for one id, so the earlier preload is released before its id is
    // overwritten. Otherwise nothing would be left to release it by.
    if (preloadedAtlasId != Guid::Empty()) {
        explorationVisualizer->UnPreloadAtlas(preloadedAtlasId);
        preloadedAtlasId = Guid::Empty();
    }
    co_await WaitUntil(
        [this] { return explorationController && explorationController->IsAllCharacterLoadCompleted(); });
    std::vector<std::string> ids;
    // Without a manager or a zone map the list stays empty, and the preload is still asked for
    // with no ids.
    if (hangoutManager && hangoutManager->CharacterIdToSpawnZone())
        ids = hangoutManager->CharacterIdToSpawnZone()->Keys();
    // isAtlasPreloaded was cleared at the top of the routine, so a callback that arrives during
    // this very call still counts.
    preloadedAtlasId = explorationVisualizer->PreloadAtlas(ids, Bind(this, [this] { isAtlasPreloaded = true; }));
    // A refused preload has nothing to wait for.
    if (preloadedAtlasId == Guid::Empty())
        isAtlasPreloaded = true;
    co_await WaitUntil([this] { return isAtlasPreloaded; });
    PopulateHangoutCharacterPanel();
    if (action)
        action();
}

void ExplorationState::PopulateHangoutCharacterPanel() {
    std::vector<HangoutCharacterInfoModel> infos;
    if (!explorationController->TryGetHangoutCharacterInfos(infos))
        return LogError(fmt::format("{}| {}: can't start populating hangout characters panel due to unable to get "
                                    "hangout character infos",
                                    ClassName(), "PopulateHangoutCharacterPanel"));
    explorationVisualizer->PopulateHangoutCharacterPanel(infos);
    hangoutVisualizer->ShowHangoutBalloon();
}

// Hands over the full list of available characters each time, not the difference. That is why
// loading, a new set of characters and a finished hangout can all call it in the same way.
void ExplorationState::PopulateHangoutBalloonPanel() {
    std::vector<Ref<ExplorationCharacterController>> characters;
    if (!explorationController || !explorationController->TryGetAvailableHangoutCharacters(characters))
        return LogError(fmt::format("{}| {}: can't start populating hangout characters balloon panel due to unable to "
                                    "get available hangout characters",
                                    ClassName(), "PopulateHangoutBalloonPanel"));
    hangoutVisualizer->PopulateHangoutBalloonPanel(characters);
}

// Open on every visit until one ends with the tutorial far enough; collapsed after that.
bool ExplorationState::GetHangoutCharacterPanelStatus() const {
    const Shared<GameConditionData> condition =
        gameDataManager->TryGetGameConditionByID(TUTORIAL_COMPLETED_CONDITION_ID);
    if (!condition) {
        LogError(fmt::format("{} | {}: Unable to find game condition with Id: {}.", ClassName(),
                             "GetHangoutCharacterPanelStatus", TUTORIAL_COMPLETED_CONDITION_ID));
        return FIRST_VISIT_HANGOUT_PANEL_ACTIVE_STATE;
    }
    // Both parts are needed. On the first visit after the tutorial condition passes,
    // HasVisitedExploration is still false, so the first-visit state is returned;
    // UpdateExplorationVisited then sets the flag, and a later call returns the default state.
    if (GameConditionHelper::IsPassGameCondition(*condition) && explorationController->HasVisitedExploration())
        return DEFAULT_HANGOUT_PANEL_ACTIVE_STATE;
    return FIRST_VISIT_HANGOUT_PANEL_ACTIVE_STATE;
}

void ExplorationState::UpdateExplorationVisited() {
    const Shared<GameConditionData> condition =
        gameDataManager->TryGetGameConditionByID(TUTORIAL_COMPLETED_CONDITION_ID);
    if (!condition)
        return LogError(fmt::format("{} | {}: Unable to find game condition with Id: {}.", ClassName(),
                                    "UpdateExplorationVisited", TUTORIAL_COMPLETED_CONDITION_ID));
    // Visits made before the condition passes are not marked, so they do not count toward
    // collapsing the panel.
    if (GameConditionHelper::IsPassGameCondition(*condition))
        explorationController->SetHasVisitedExploration();
}

// Also serves a character change: OnExplorationCharacterUpdated calls it, and the id is read
// afresh from the player data, not from selectedCharacterId. The player data must therefore hold
// the new id before that event is raised. With no id in the player data, the configured default is
// used.
void ExplorationState::LoadExplorationCharacter(Callback<> callback) {
    explorationCharacterId = userDataManager->UserData().GetPlayerData().ExplorationCharacterId();
    if (explorationCharacterId.empty())
        explorationCharacterId = gameDataManager->GetGameConfig()->DefaultExplorationCharacterId;
    explorationController->LoadPlayerCharacter(explorationCharacterId, std::move(callback));
}

// The flag keeps a second call from attaching the handlers twice. The managers tested for null
// below are optional; the user data, the exploration controller and both visualizers are used
// untested and must be set by now.
void ExplorationState::Subscribe() {
    if (isSubscribed)
        return;
    isSubscribed = true;
    if (tasksManager)
        subscriptions.Add(tasksManager->EventTaskProgressionUpdatedSuccess, this,
                          &ExplorationState::OnTaskProgressionUpdatedSuccess);
    if (dailyResetTimeManager)
        subscriptions.Add(dailyResetTimeManager->EventPassDailyResetTime, this,
                          &ExplorationState::OnPassDailyResetTime);
    if (staminaManager) {
        subscriptions.Add(staminaManager->EventStaminaDataUpdated, this, &ExplorationState::OnStaminaDataUpdated);
        subscriptions.Add(staminaManager->EventStaminaUpdated, this, &ExplorationState::OnStaminaUpdated);
    }
    subscriptions.Add(userDataManager->UserData().GetPlayerTasks().EventPlayerTasksUpdated, this,
                      &ExplorationState::OnPlayerTasksUpdated);
    // The counters follow the wallet as the lobby's do, so a refill or a reward shows at once.
    subscriptions.Add(userDataManager->UserData().GetPlayerWallet().EventPlayerWalletUpdated, this,
                      &ExplorationState::OnPlayerWalletUpdated);
    ExplorationController& scene = *explorationController;
    subscriptions.Add(scene.EventExplorationCharacterUpdated, this, &ExplorationState::OnExplorationCharacterUpdated);
    subscriptions.Add(scene.EventAvailableHangoutCharacterUpdated, this,
                      &ExplorationState::OnAvailableHangoutCharacterUpdated);
    subscriptions.Add(scene.EventInteractObject, this, &ExplorationState::OnInteract);
    subscriptions.Add(scene.EventHangoutAutoNavigationStopped, this, &ExplorationState::OnHangoutAutoNavigationStopped);
    subscriptions.Add(scene.EventAlreadyHangoutCharacterUpdated, this,
                      &ExplorationState::OnAlreadyHangoutCharacterUpdated);
    subscriptions.Add(scene.EventHangoutCharacterUpdated, this, &ExplorationState::OnHangoutCharacterUpdated);
    subscriptions.Add(scene.EventHangoutOpened, this, &ExplorationState::OnHangoutOpened);
    subscriptions.Add(scene.EventHangoutClosed, this, &ExplorationState::OnHangoutClosed);
    if (applicationStateHandler)
        subscriptions.Add(applicationStateHandler->EventApplicationFocus, this, &ExplorationState::OnApplicationFocus);
    ExplorationVisualizer& view = *explorationVisualizer;
    subscriptions.Add(view.EventHangoutButtonClicked, this, &ExplorationState::OnHangoutButtonClicked);
    subscriptions.Add(view.EventHangoutPanelCharacterNodeClicked, this,
                      &ExplorationState::OnHangoutPanelCharacterNodeClicked);
    subscriptions.Add(view.EventLobbyButtonClicked, this, &ExplorationState::OnLobbyButtonClicked);
    subscriptions.Add(view.EventChangeExplorationCharacterButtonClicked, this,
                      &ExplorationState::OnChangeCharacterButtonClicked);
    subscriptions.Add(view.EventChangeExplorationCharacterConfirmButtonClicked, this,
                      &ExplorationState::OnChangeCharacterConfirmButtonClicked);
    // Three ways out of the popup share one handler, and none of them applies the picked
    // character. The pick is cleared when the popup is next opened.
    for (Event<>* closing : {&view.EventChangeExplorationCharacterCloseButtonClicked,
                             &view.EventChangeExplorationCharacterCancelButtonClicked,
                             &view.EventChangeExplorationCharacterBackgroundButtonClicked})
        subscriptions.Add(*closing, this, &ExplorationState::OnChangeCharacterCloseButtonClicked);
    subscriptions.Add(view.EventChangeExplorationCharacterNodeClicked, this,
                      &ExplorationState::OnChangeCharacterNodeClicked);
    subscriptions.Add(view.EventCurrencyPlusButtonClicked, this, &ExplorationState::OnCurrencyPlusButtonClicked);
    subscriptions.Add(view.EventProfileButtonClicked, this, &ExplorationState::OnEditPlayerProfileButtonClicked);
    subscriptions.Add(view.EventRecurringTaskNodeClicked, this, &ExplorationState::OnRecurringTaskNodeClicked);
    subscriptions.Add(view.EventSpecialEventTaskNodeClicked, this, &ExplorationState::OnSpecialEventTaskNodeClicked);
    subscriptions.Add(hangoutVisualizer->EventStartHangoutButtonClicked, this,
                      &ExplorationState::OnStartHangoutButtonClicked);
}

void ExplorationState::OnTaskProgressionUpdatedSuccess(const TasksEventTable& updatedTasks) {
    if (toastPopupVisualizer)
        toastPopupVisualizer->ShowToastMessages(
            TasksHelper::GetCompletedOrUpdatedTasksProgressionMessages(updatedTasks), TOAST_POPUP_DELAY);
}

void ExplorationState::Unsubscribe() {
    // Nothing is attached yet when the state is left before LoadUIComponentsProcess gets as far as
    // Subscribe.
    if (!isSubscribed)
        return;
    subscriptions.Clear();
    isSubscribed = false;
}

void ExplorationState::OnChangeCharacterButtonClicked() {
    // Starting without a pick means that a confirm before any click does nothing.
    selectedCharacterId.clear();
    const auto owned = userDataManager->UserData().GetPlayerCharacter().OwnedCharacters().Values();
    cachedOwnedCharacterIds = explorationVisualizer->PopulateCharacterSelectPopup(explorationCharacterId, owned);
    explorationVisualizer->ShowCharacterSelectPopup();
}

// The popup leaves out the characters that have no art, so a node's index is read against the nodes it shows.
void ExplorationState::OnChangeCharacterNodeClicked(int index) {
    if (index < 0 || index >= Count(cachedOwnedCharacterIds))
        return LogError(fmt::format("{}|{}: cachedOwnedCharacters is null or index is out of range", ClassName(),
                                    "OnChangeCharacterNodeClicked"));
    // If the popup shows B and C, index 1 picks C. The popup is then filled again around that
    // pick, and the returned ids replace the cached ones, so the next click is read against the
    // nodes shown by then.
    selectedCharacterId = cachedOwnedCharacterIds[index];
    const auto owned = userDataManager->UserData().GetPlayerCharacter().OwnedCharacters().Values();
    cachedOwnedCharacterIds = explorationVisualizer->PopulateCharacterSelectPopup(selectedCharacterId, owned);
}

void ExplorationState::OnChangeCharacterConfirmButtonClicked() {
    // With no pick, or with the current character picked again, no update is sent and the popup
    // stays open.
    if (selectedCharacterId.empty() || selectedCharacterId == explorationCharacterId)
        return;
    explorationController->UpdateExplorationCharacter(selectedCharacterId);
    // The cover stays up until OnExplorationCharacterUpdated has had the new character loaded.
    loadingVisualizer->EnableLoadingTransitionScreen();
}

void ExplorationState::OnChangeCharacterCloseButtonClicked() {
    explorationVisualizer->HideCharacterSelectPopup();
}

void ExplorationState::OnExplorationCharacterUpdated() {
    // The popup and the cover go in the load's callback, not right away, so the swap of characters
    // happens behind the cover.
    LoadExplorationCharacter(Bind(this, [this] {
        explorationVisualizer->HideCharacterSelectPopup();
        loadingVisualizer->DisableLoadingTransitionScreen();
    }));
}

void ExplorationState::OnInteract(InteractObjectType type) {
    // A new kind of interaction needs its own branch here; until it has one, it ends in the error
    // log.
    if (type == InteractObjectType::Hangout)
        return InteractNearestHangoutCharacter(true);
    LogError(fmt::format("{} does not have interaction method", EnumName(type)));
}

void ExplorationState::InteractNearestHangoutCharacter(bool useAutoNavigate) {
    // A meeting already open, a scene already released or no character in reach each make this a
    // quiet no-op, so callers need not check first.
    if (hangoutStateController || !explorationController || !explorationController->NearestAvailableHangoutCharacter())
        return;
    interactHangoutCharacterRoutine.Restart(InteractNearestHangoutCharacterRoutine(useAutoNavigate));
}

Routine ExplorationState::InteractNearestHangoutCharacterRoutine(bool useAutoNavigate) {
    // The obstacle goes off a frame before the meeting starts, so the change has a frame to take
    // effect before InteractHangoutCharacter is told to navigate.
    explorationController->SetActiveNavmeshObstacleOfNearestHangoutCharacter(false);
    co_await NextFrame();
    // Read after the wait, not before it: the nearest character can change or disappear during
    // that frame.
    const Ref<ExplorationCharacterController>& nearest = explorationController->NearestAvailableHangoutCharacter();
    if (nearest && explorationController->PlayerCharacter())
        nearest->UpdateCharacterRotationLookAt(explorationController->PlayerCharacter()->GetTransform());
    else
        LogError(fmt::format("{}| {}: nearest available hangout character is missing", ClassName(),
                             "InteractNearestHangoutCharacterRoutine"));
    hangoutVisualizer->InteractHangoutCharacter(useAutoNavigate);
    // From here on the guard in InteractNearestHangoutCharacter holds. The controller is given
    // this state and a plain pointer to the visualizer, so it has to be disposed of before either
    // goes away.
    hangoutStateController = MakeOwned<HangoutStateController>(this, *gameController, hangoutVisualizer.Get());
    hangoutStateController->InitStateMachine();
    explorationVisualizer->HideHangoutCharacterPanel();
    // The meeting's own start button stands where the hangout button does.
    explorationVisualizer->HideHangoutButton();
}

void ExplorationState::CloseHangoutCharacterSelectionPanel() {
    if (hangoutVisualizer)
        hangoutVisualizer->HideCharacterSelectionPanel();
    // Turns the character back from the player, whom it was made to face when the meeting began.
    // If it is no longer there, that is logged and the closing goes on.
    if (explorationController && explorationController->NearestAvailableHangoutCharacter())
        explorationController->NearestAvailableHangoutCharacter()->ResetRotation();
    else
        LogError(fmt::format("{}| {}: nearest available hangout character is missing", ClassName(),
                             "CloseHangoutCharacterSelectionPanel"));
    // The steps above run even when no meeting is open. The ones below restore what the meeting
    // hid, so they need one to end.
    if (!hangoutStateController)
        return LogError("Cannot exit hangout state because the controller is null.");
    hangoutStateController->Dispose();
    hangoutStateController = nullptr;
    explorationVisualizer->ShowHangoutCharacterPanel();
    // The flag was kept up to date during the meeting, so the button returns only if a character
    // is in reach now, not because one was at the start.
    if (isHangoutCharacterAvailable)
        explorationVisualizer->ShowHangoutButton();
}

Ref<BaseState> ExplorationState::GetCurrentHangoutState() const {
    return hangoutStateController ? hangoutStateController->CurrentState() : nullptr;
}

void ExplorationState::OnHangoutPanelCharacterNodeClicked(int index) {
    // The same index picks the destination and the highlighted row, so both lists must be in the
    // same order. When no destination can be set, an earlier highlight is removed as well.
    if (explorationController->TrySetPlayerDestinationToHangoutCharacter(index))
        explorationVisualizer->SetSelectedHangoutCharacter(index);
    else
        explorationVisualizer->DeselectedHangoutCharacter();
}

void ExplorationState::OnHangoutAutoNavigationStopped() {
    explorationVisualizer->DeselectedHangoutCharacter();
}

void ExplorationState::OnAvailableHangoutCharacterUpdated(bool isAvailable, ExplorationCharacterController*) {
    // Stored even when a meeting keeps the button hidden. If a character comes into reach during a
    // meeting, the flag turns true with the button still hidden, and
    // CloseHangoutCharacterSelectionPanel then shows it.
    isHangoutCharacterAvailable = isAvailable;
    isAvailable && !hangoutStateController ? explorationVisualizer->ShowHangoutButton()
                                           : explorationVisualizer->HideHangoutButton();
}

void ExplorationState::OnHangoutCharacterUpdated() {
    updateHangoutUIComponentsRoutine.Restart(UpdateHangoutUIComponentsProcess());
    // The panel's rows lead to the hall's cadets by their place in its list, so a new set is listed anew.
    populateUIHangoutCharacterPanelRoutine.Restart(PopulateUIHangoutCharacterPanelProcess({}));
}

// The balloons need the loaded pages and the new characters. The second wait matters most after a
// change of characters, when the pages are long there but the characters may still be loading.
Routine ExplorationState::UpdateHangoutUIComponentsProcess() {
    co_await WaitUntil([this] { return hangoutVisualizer->CurrentState() == HangoutVisualizer::State::Loaded; });
    co_await WaitUntil([this] { return explorationController->IsAllCharacterLoadCompleted(); });
    PopulateHangoutBalloonPanel();
}

void ExplorationState::OnAlreadyHangoutCharacterUpdated() {
    // Refreshed at once, without the waits that a new set of characters needs. The panel still
    // goes through its routine, because that one renews the atlas too.
    PopulateHangoutBalloonPanel();
    populateUIHangoutCharacterPanelRoutine.Restart(PopulateUIHangoutCharacterPanelProcess({}));
}

void ExplorationState::FadeAmbient(float volume) {
    if (gameDataSoundManager)
        gameDataSoundManager->FadeAmbientToVolume(volume);
}

void ExplorationState::OnHangoutOpened() {
    FadeAmbient(AMBIENT_VOLUME_ON_HANGOUT_OPENED);
}

void ExplorationState::OnHangoutClosed() {
    FadeAmbient(AMBIENT_VOLUME_ON_HANGOUT_CLOSED);
}

void ExplorationState::OnLobbyButtonClicked() {
    Navigate("MainMenuState");
}

// Whatever the destination, the state changed to is Lobby; the destination travels in the
// navigation data. That data is handed over before ChangeState, so it is in place when the change
// is asked for.
void ExplorationState::Navigate(std::string_view destination, Map<std::string, std::any> data) {
    // Written last into the caller's map, so it replaces a value the caller put under the same
    // key.
    data[StateNavigationAdditionalDataKeys::IS_FROM_EXPLORATION_STATE] = true;
    if (navigationManager)
        navigationManager->Navigate(destination, MakeNavigationData(std::move(data)));
    ChangeState(GameStateType::Lobby);
}

void ExplorationState::NavigateWithPushData(std::string_view destination, Map<std::string, std::any> data) {
    // Pushed before navigating, with this state's name beside the destination. Plain Navigate
    // leaves the stack alone.
    if (saveNavigationDataManager)
        saveNavigationDataManager->PushDataToStack(destination, "ExplorationState");
    Navigate(destination, std::move(data));
}

void ExplorationState::SendGetPlayerRequest() {
    getPlayerByIdBackendRequest.Replace<GetPlayerByIdBackendRequest>(
        userDataManager->GetUserID(), Bind(this, &ExplorationState::OnGetPlayerResponded));
}

void ExplorationState::OnGetPlayerResponded(const EventResponseModel<PlayerModel>& response) {
    // On failure the reset is not reported as completed, and the player data stays as it was.
    if (!response.IsSuccess || !response.Data)
        return LogError(fmt::format("{}| {}: get player request has failed due to {}", ClassName(),
                                    "OnGetPlayerResponded", response.Error));
    // The data is updated before completion is reported, so whoever reacts to the completion finds
    // the new values.
    userDataManager->UserData().UpdatePlayerData(*response.Data);
    if (dailyResetTimeManager)
        dailyResetTimeManager->SetGetPlayerProcessCompleted();
}

void ExplorationState::OnPassDailyResetTime() {
    // A request is sent only while the manager's state has the value 0; in other states this event
    // is dropped, not queued.
    if (!getPlayerSignalRManager || int(getPlayerSignalRManager->CurrentState()) != 0)
        return;
    const Shared<GameConfig>& config = gameDataManager->GetGameConfig();
    // The delay is drawn at random between the two configured bounds, so clients that pass the
    // reset together do not all ask at the same moment.
    getPlayerSignalRManager->SendGetPlayerSignalRToBackend(
        Random::Range(config->MinDailyResetDelayTime, config->MaxDailyResetDelayTime),
        Bind(this, [this](bool isSuccess) {
            // The manager is tested again because the answer comes later, and OnExitState may have
            // cleared the member by then.
            if (isSuccess && dailyResetTimeManager)
                dailyResetTimeManager->SetGetPlayerProcessCompleted();
        }));
}

// Can run after a complete visit, a failed load or a load cut short, so members that may not have
// been set are tested first. The order matters: users of an object go before the object itself.
void ExplorationState::OnExitState() {
    FadeAmbient(AMBIENT_VOLUME_ON_EXIT_STATE);
    if (gameDataSoundManager)
        gameDataSoundManager->StopCurrentBGMWithoutFade();
    // Done before anything is released, so that events raised by the steps below do not reach
    // handlers whose objects are going away.
    Unsubscribe();
    // A meeting still open goes first, so that its menu never outlives the scene it looks at.
    if (hangoutStateController) {
        hangoutStateController->Dispose();
        hangoutStateController = nullptr;
    }
    // The controller gets its exit call while the reference is still held; the reference is
    // dropped right after, before the scene goes.
    if (explorationController)
        explorationController->OnExitExplorationState();
    explorationController = nullptr;
    getPlayerByIdBackendRequest.Cancel();
    // The routines' wait conditions read the visualizers without a null test, so they have to stop
    // before those are cleared below.
    loadUIComponentsRoutine.Stop();
    loadMainMenuPanelRoutine.Stop();
    updateHangoutUIComponentsRoutine.Stop();
    populateUIHangoutCharacterPanelRoutine.Stop();
    interactHangoutCharacterRoutine.Stop();
    if (bgmUsageId && gameDataSoundManager)
        gameDataSoundManager->UnloadSoundId(*bgmUsageId);
    // Reset so that a later exit cannot unload the same usage twice.
    bgmUsageId.reset();
    if (hangoutVisualizer)
        hangoutVisualizer->Dispose();
    if (explorationVisualizer) {
        // The visualizer has a subscription of its own, made in OnMainMenuPageLoaded. It is
        // separate from this state's subscriptions and has to be ended here.
        explorationVisualizer->Unsubscribe();
        explorationVisualizer->Dispose();
    }
    if (toastPopupVisualizer)
        toastPopupVisualizer->Dispose();
    hangoutVisualizer = nullptr;
    explorationVisualizer = nullptr;
    toastPopupVisualizer = nullptr;
    if (headerBarHandler)
        headerBarHandler->Dispose();
    headerBarHandler = nullptr;
    // An exit during loading or in the middle of a character change would otherwise leave the
    // cover on screen.
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
    gameDataManager = nullptr;
    userDataManager = nullptr;
    hangoutManager = nullptr;
    staminaManager = nullptr;
    tasksManager = nullptr;
    dailyResetTimeManager = nullptr;
    getPlayerSignalRManager = nullptr;
    applicationStateHandler = nullptr;
    // The ids and task fields are emptied so that the next visit does not start from this one's
    // selection or tasks.
    cachedOwnedCharacterIds.clear();
    explorationCharacterId.clear();
    selectedCharacterId.clear();
    incompleteRecurringTask = nullptr;
    incompleteSpecialEventTask = nullptr;
    specialEventTaskId.clear();
    hasClaimableRecurringTask = hasClaimableSpecialEventTask = false;
    // The base's exit comes last, when this state has already let go of its controller and views.
    BaseLoadSingleSceneGameState::OnExitState();
}

} // namespace pellinor
