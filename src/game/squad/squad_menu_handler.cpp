/*
 * Runs the squad screen from the moment a host asks for it until it closes. Show builds the
 * visualizers, subscribes to outside events and starts loading the canvas and the scene side by
 * side, while a waiting routine holds back the sub-state controller until both are in and the
 * camera is set. Hide undoes all of that and puts back squads changed by an unaccepted automatic
 * formation, whereas Dispose also lets go of the collaborators and restores nothing. Closing by
 * the back button, a navigation or a failed load goes through OnBackButtonClicked, so the host
 * gets the same event each time.
 */
#include "game/squad/squad_menu_handler.h"

#include "game/app/game_controller.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/state/state_context.h"
#include "game/inventory/material_finder_helper.h"
#include "game/lobby/lobby_controller.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/squad/states/squad_menu_draft_substate.h"
#include "game/squad/states/squad_menu_substate_controller.h"
#include "game/squad/visualizers/squad_scene_visualizer.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

// A missing recommended level is stored as 0, so code reading parameters built here finds a value.
// RecommendElementsBySquadIndex has no argument and starts empty; a host that needs it fills it in
// afterwards.
SquadMenuHandler::SquadMenuHandlerParams::SquadMenuHandlerParams(
    SquadTypeEnum squadType, GameModeEnum gameMode, std::optional<int> recommendLevel,
    std::optional<std::vector<ElementTypeEnum>> recommendElements, std::string stageNameLocalizationKey,
    std::optional<std::vector<std::string>> stageNameLocalizationParams, Shared<pellinor::SquadInfo> squadInfo,
    std::optional<std::vector<Shared<PlayerCharacterModel>>> characterDatas, std::optional<int> squadIndex,
    bool showDeployButton, SquadMenuSubstateTypeEnum subMenu, std::optional<int> selectedCharacterSlot,
    std::string cadetMenuSelectedCharacterId)
    : SquadType(squadType), GameMode(gameMode), RecommendLevel(recommendLevel.value_or(0)),
      RecommendElements(std::move(recommendElements)), StageNameLocalizationKey(std::move(stageNameLocalizationKey)),
      StageNameLocalizationParams(std::move(stageNameLocalizationParams)), SquadInfo(std::move(squadInfo)),
      CharacterDatas(std::move(characterDatas)), SquadIndex(squadIndex), ShowDeployButton(showDeployButton),
      SubMenu(subMenu), SelectedCharacterSlot(selectedCharacterSlot),
      CadetMenuSelectedCharacterId(std::move(cadetMenuSelectedCharacterId)) {}

// Constructor and destructor are defined here because the header only forward-declares the types
// behind the Owned members.
SquadMenuHandler::SquadMenuHandler() = default;
SquadMenuHandler::~SquadMenuHandler() = default;

// Must run before Show. The collaborators may be null, and the code below checks for that: without
// a squad manager, for instance, no preset event is subscribed and nothing is restored.
void SquadMenuHandler::Initialize(Ref<HeaderBarVisualizer> headerBar, Ref<CadetMenuHandler> cadetMenu,
                                  Ref<PlayerProfileMenuHandler> playerProfileMenu) {
    navigationManager = SharedContext::Get<StateNavigationManager>();
    const Ref<GameController> gameController = SharedContext::Get<GameController>();
    squadManager = gameController ? gameController->GetSquadManager().Get() : nullptr;
    lobbyController = SharedContext::Get<LobbyController>();
    stateContextManager = SharedContext::Get<StateContextManager>();
    headerBarVisualizer = std::move(headerBar);
    cadetMenuHandler = std::move(cadetMenu);
    playerProfileMenuHandler = std::move(playerProfileMenu);
}

void SquadMenuHandler::Dispose() {
    // The routines stop before the visualizers go, so that no load callback or waiting step
    // resumes against an object already disposed.
    canvasLoadRoutine.Stop();
    sceneLoadRoutine.Stop();
    waitRoutine.Stop();
    subscriptions.Clear();
    if (canvasVisualizer)
        std::exchange(canvasVisualizer, nullptr)->Dispose();
    if (squadSceneVisualizer)
        std::exchange(squadSceneVisualizer, nullptr)->Dispose();
    if (loadingVisualizer)
        std::exchange(loadingVisualizer, nullptr)->Dispose();
    // The flag is set only where Show entered the context, which keeps each exit paired with one
    // enter.
    if (isEnterContext && stateContextManager)
        stateContextManager->ExitContext(StateContextEnum::Squad);
    isEnterContext = false;
    // The cache is forgotten, not restored: the lobby is going and the player's data with it.
    currentSquadType = {};
    autoFormationOriginalSquadInfo.clear();
    if (squadMenuSubstateController)
        std::exchange(squadMenuSubstateController, nullptr)->Dispose();
    stateContextManager = nullptr;
    navigationManager = nullptr;
    squadManager = nullptr;
    lobbyController = nullptr;
    headerBarVisualizer = nullptr;
    cadetMenuHandler = nullptr;
    playerProfileMenuHandler = nullptr;
    pelAnalyticsHandler = nullptr;
    parameters.reset();
    isLoadedUISquadCanvas = isLoadedSquadScene = isFinishedSetupCamera = isLoadFailed = isShown = false;
}

void SquadMenuHandler::Show(SquadMenuHandlerParams shownParameters) {
    // A request while the screen is up opens it afresh for that request: building a second screen over the first
    // would leave the first one's pages, context and sub-states behind with nothing to close them.
    if (isShown)
        Hide();
    pelAnalyticsHandler = SharedContext::Get<PelAnalyticsHandler>();
    if (pelAnalyticsHandler)
        pelAnalyticsHandler->SendGenericScreenVisit(ANALYTIC_SCREEN_NAME);
    // Stored only after the Hide above, which resets the parameters.
    parameters = std::move(shownParameters);
    isShown = true;
    isLoadFailed = false;

    canvasVisualizer = MakeOwned<EmptySquadCanvasVisualizer>();
    canvasVisualizer->Initialize();
    squadSceneVisualizer = MakeOwned<SquadSceneVisualizer>();
    squadSceneVisualizer->Initialize();
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    loadingVisualizer->EnableLoadingTransitionScreen();

    currentSquadType = parameters->SquadType;
    autoFormationOriginalSquadInfo.clear();

    if (navigationManager)
        subscriptions.Add(navigationManager->EventNavigationStart, this, &SquadMenuHandler::OnNavigationStart);
    if (squadManager)
        subscriptions.Add(squadManager->EventSquadPresetUpdated, this, &SquadMenuHandler::OnSquadPresetUpdated);
    SubscribeCadetMenuNavigation();

    // Hide clears both loaded flags, so a reopened screen loads its canvas and scene again into
    // the new visualizers.
    if (!isLoadedUISquadCanvas)
        canvasLoadRoutine.Restart(canvasVisualizer->LoadUISquadCanvas(Bind(this, &SquadMenuHandler::OnCanvasLoaded)));
    if (!isLoadedSquadScene)
        sceneLoadRoutine.Restart(squadSceneVisualizer->LoadSquadScene(Bind(this, &SquadMenuHandler::OnSceneLoaded)));
    waitRoutine.Restart(WaitForLoading());

    if (stateContextManager) {
        stateContextManager->EnterContext(StateContextEnum::Squad);
        isEnterContext = true;
    }
}

void SquadMenuHandler::OnCanvasLoaded(bool isLoaded) {
    if (!isLoaded)
        return OnLoadFailed();
    isLoadedUISquadCanvas = true;
}

// The camera takes the lobby's squad position before it is switched to the squad scene. Without a
// lobby controller it keeps the transform it has, and setup still counts as finished, since
// otherwise WaitForLoading would never get past its condition.
void SquadMenuHandler::OnSceneLoaded(bool isLoaded) {
    if (!isLoaded)
        return OnLoadFailed();
    isLoadedSquadScene = true;
    if (lobbyController)
        squadSceneVisualizer->SetCameraTransform(lobbyController->SquadCameraTransform());
    squadSceneVisualizer->SetCameraOnSquadScene();
    isFinishedSetupCamera = true;
}

// A screen without its canvas or its scene cannot be used: the transition screen comes down and the host gets the
// player back as from the back button.
void SquadMenuHandler::OnLoadFailed() {
    // The canvas and the scene can each report a failure; only the first one logs and closes the
    // screen. Show clears the flag for the next attempt.
    if (isLoadFailed)
        return;
    isLoadFailed = true;
    Logger("SquadMenuHandler| ").Error("The squad screen did not load, and closes.");
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
    OnBackButtonClicked(false);
}

Routine SquadMenuHandler::WaitForLoading() {
    // The two loads may finish in either order, since the condition looks only at the flags their
    // callbacks set.
    co_await WaitUntil([this] { return isLoadedUISquadCanvas && isLoadedSquadScene && isFinishedSetupCamera; });
    // Without a requested slot the index keeps its last value, because Hide does not reset it:
    // after a show with slot 2, a later show that names none still starts at 2 unless
    // SetCharacterSlotIndex changed it.
    if (parameters && parameters->SelectedCharacterSlot)
        currentCharacterSlotIndex = *parameters->SelectedCharacterSlot;
    const SquadMenuSubstateTypeEnum start =
        parameters && parameters->SubMenu ? parameters->SubMenu : SquadMenuSubstateTypeEnum::Display;
    // From here on IsLoaded returns true and GetCurrentSquadState can return a state.
    squadMenuSubstateController = MakeOwned<SquadMenuSubstateController>(
        *this, *parameters, headerBarVisualizer, squadSceneVisualizer.Get(), canvasVisualizer.Get(), start);
    co_await NextFrame();
    // Otherwise the character screen that the draft opens for that character takes the transition screen down.
    if (parameters && parameters->CadetMenuSelectedCharacterId.empty() && loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
}

void SquadMenuHandler::Hide() {
    pelAnalyticsHandler = nullptr;
    canvasLoadRoutine.Stop();
    sceneLoadRoutine.Stop();
    waitRoutine.Stop();
    subscriptions.Clear();
    // Has to come before the squad type is emptied on the next line, because the restore saves
    // under that type and drops the cache when there is none.
    RestoreAutoFormation();
    currentSquadType = {};
    // Hide may be called on a hidden screen; the check keeps such a call from switching off a
    // header bar that this screen is not using.
    if (isShown && headerBarVisualizer)
        headerBarVisualizer->DisableHeaderBar();
    if (canvasVisualizer)
        std::exchange(canvasVisualizer, nullptr)->Dispose();
    isLoadedUISquadCanvas = false;
    if (squadSceneVisualizer)
        std::exchange(squadSceneVisualizer, nullptr)->Dispose();
    if (loadingVisualizer)
        std::exchange(loadingVisualizer, nullptr)->Dispose();
    isLoadedSquadScene = false;
    isFinishedSetupCamera = false;
    if (squadMenuSubstateController)
        std::exchange(squadMenuSubstateController, nullptr)->Dispose();
    parameters.reset();
    currentCadetMenuSelectedCharacterId.clear();
    if (isEnterContext && stateContextManager)
        stateContextManager->ExitContext(StateContextEnum::Squad);
    isEnterContext = false;
    isShown = false;
}

// Writes each cached squad back to its preset index. With indexes 0 and 2 cached, two saves
// follow; a null entry, for a preset that did not exist, is passed on as null. After
// EventSquadPresetUpdated the cache is empty, so an accepted formation stays.
void SquadMenuHandler::RestoreAutoFormation() {
    if (!squadManager || !currentSquadType)
        return autoFormationOriginalSquadInfo.clear();
    // The cache is moved into a local first, so the loop is not disturbed if a save leads to the
    // member being cleared or filled.
    const Map<int, Shared<SquadInfo>> cached = std::exchange(autoFormationOriginalSquadInfo, {});
    for (const auto& [index, squad] : cached)
        squadManager->TrySaveSquad(currentSquadType, index, squad.Get());
}

// Hide runs before the event, so listeners find the screen already closed and may show it again at
// once. A second call finds isShown false and raises nothing.
void SquadMenuHandler::OnBackButtonClicked(bool isGoToMainMenu) {
    if (!isShown)
        return;
    Hide();
    EventHideSquadMenu(isGoToMainMenu);
}

void SquadMenuHandler::OnNavigationStart(const std::string& /*destination*/) {
    OnBackButtonClicked(false);
}

// Added on each Show and dropped with the other subscriptions in Hide, so trips from the character
// screen are handled only while the squad screen is up.
void SquadMenuHandler::SubscribeCadetMenuNavigation() {
    if (!cadetMenuHandler)
        return;
    CadetMenuHandler& cadet = *cadetMenuHandler;
    subscriptions.Add(cadet.EventNavigateToOperation, this, &SquadMenuHandler::OnCadetNavigateToOperation);
    subscriptions.Add(cadet.EventNavigateToAlchemy, this, &SquadMenuHandler::OnCadetNavigateToAlchemy);
    subscriptions.Add(cadet.EventNavigateToShop, this, &SquadMenuHandler::OnCadetNavigateToShop);
    subscriptions.Add(cadet.EventNavigateToInventory, this, &SquadMenuHandler::OnCadetNavigateToInventory);
}

void SquadMenuHandler::LeaveCadetMenu() {
    if (!cadetMenuHandler)
        return;
    // Read before the character screen hides. The value lasts until this screen's own Hide clears
    // it, so a host that wants it for its back record must take it before calling Hide.
    currentCadetMenuSelectedCharacterId = cadetMenuHandler->SelectedCharacterId();
    cadetMenuHandler->Hide();
}

void SquadMenuHandler::OnCadetNavigateToOperation(const ActDataMaterialFinderModel& actData) {
    // Copied before the character screen closes, so that the event does not depend on the caller's
    // reference outliving that Hide. The three handlers below do the same.
    const ActDataMaterialFinderModel copy = actData;
    LeaveCadetMenu();
    EventMaterialFinderNavigateToOperation(copy);
}

void SquadMenuHandler::OnCadetNavigateToAlchemy(const RecipeDataMaterialFinderModel& recipeModel) {
    const RecipeDataMaterialFinderModel copy = recipeModel;
    LeaveCadetMenu();
    EventMaterialFinderNavigateToAlchemy(copy);
}

void SquadMenuHandler::OnCadetNavigateToShop(const ShopDataMaterialFinderModel& shopModel) {
    const ShopDataMaterialFinderModel copy = shopModel;
    LeaveCadetMenu();
    EventMaterialFinderNavigateToShop(copy);
}

void SquadMenuHandler::OnCadetNavigateToInventory(const Shared<AdditionalDataContainer>& container) {
    const Shared<AdditionalDataContainer> copy = container;
    LeaveCadetMenu();
    EventNavigateToInventory(copy);
}

// Say preset 1 holds A, a formation makes it B and another makes it C: the first call stores A,
// the second is ignored, and closing without acceptance saves A again.
void SquadMenuHandler::CacheAutoFormationOriginalSquadInfo(int squadIndex, Shared<SquadInfo> squadInfo) {
    // A second formation before the first is answered must not replace what the preset held before both.
    if (!autoFormationOriginalSquadInfo.contains(squadIndex))
        autoFormationOriginalSquadInfo.TryAdd(squadIndex, std::move(squadInfo));
}

void SquadMenuHandler::OnDraftMenuLoadCompleted(SquadMenuDraftSubstate* draftState) {
    if (!draftState || !parameters || parameters->CadetMenuSelectedCharacterId.empty())
        return;
    // The id is copied out because the reset destroys the string. With the parameters gone, later
    // draft loads return early, and WaitForLoading leaves the transition screen alone.
    const std::string characterId = parameters->CadetMenuSelectedCharacterId;
    parameters.reset();
    draftState->NavigateToCadetMenu(characterId);
}

Ref<BaseState> SquadMenuHandler::GetCurrentSquadState() const {
    return squadMenuSubstateController ? squadMenuSubstateController->CurrentState() : nullptr;
}

// Finds the menu by comparing the running state's type with the type index each enum member
// carries. The result is empty when no state runs or no member matches.
SquadMenuSubstateTypeEnum SquadMenuHandler::ActiveSquadMenu() const {
    const Ref<BaseState> current = GetCurrentSquadState();
    if (!current)
        return {};
    for (const SquadMenuSubstateTypeEnum member : SquadMenuSubstateTypeEnum::Members())
        if (member->TypeIndex == current->Type())
            return member;
    return {};
}

} // namespace pellinor
