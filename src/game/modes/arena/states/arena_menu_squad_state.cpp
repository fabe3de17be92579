/*
 * Runs the shared squad screen for one arena squad at a time. Entry takes the squad type from
 * cached navigation data or from the controller, shows the screen and subscribes to its events,
 * and those events drive the rest: hiding leads to another arena state, deploying sends the battle
 * start and waits for its answer, and the shortcuts hand control to other menus. A season change
 * can also send the player back to the main screen. The squad screen belongs to the owner state,
 * so leaving hides it and drops the reference instead of destroying it.
 */
#include "game/modes/arena/states/arena_menu_squad_state.h"

#include "game/app/game_controller.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/logging.h"
#include "game/modes/arena/arena_mode_handler.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/operation/states/operation_squad_menu_navigation.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/squad/squad_menu_handler.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}|{1}: ", "ArenaMenuSquadState");

} // namespace

ArenaMenuSquadState::~ArenaMenuSquadState() = default;

// Main and Attack are the only states this class passes to ChangeState; a further target would
// need its transition added here.
void ArenaMenuSquadState::Initialize() {
    BaseArenaMenuState::Initialize();
    AddTransitionTo(ArenaMenuStateTypeEnum::Main);
    AddTransitionTo(ArenaMenuStateTypeEnum::Attack);
}

void ArenaMenuSquadState::LogEnterState() {
    Log("Entered ArenaMenuSquadState state");
}

void ArenaMenuSquadState::LogExitState() {
    Log("Exit ArenaMenuSquadState state");
}

void ArenaMenuSquadState::OnEnterState() {
    BaseArenaMenuState::OnEnterState();
    // Cleanup drops these references on exit, so each entry fetches them again. Any of them can be
    // null when there is no game controller, which is why the later methods test before use.
    gameDataManager = gameController ? gameController->GetGameDataManager() : nullptr;
    squadManager = gameController ? gameController->GetSquadManager().Get() : nullptr;
    gameplayProgressionManager = gameController ? gameController->GetGameplayProgressionManager().Get() : nullptr;
    SetSelectedGameplayMode(GameplayModeEnum::Arena);
    // The cast yields null when the arena is owned by something other than an operation menu
    // state; no squad screen is then shown and its events are not subscribed to.
    if (const Ref<BaseOperationMenuState> owner =
            dynamic_cast<BaseOperationMenuState*>(StateHandler()->GetOwnerState()))
        squadMenuHandler = owner->GetSquadMenuHandler();
    const Ref<BaseGameModeHandler> handler = gameController && gameController->GetGameModeManager()
                                                 ? gameController->GetGameModeManager()->GameModeHandler()
                                                 : nullptr;
    arenaModeHandler = handler.As<ArenaModeHandler>();
    analyticsHandler = gameController ? gameController->GetPelAnalyticsHandler() : nullptr;
    // Taken once on entry and left alone until Cleanup: OnSeasonChanged compares against it, and
    // refreshing it in between would hide the passage from one season straight into the next.
    seasonId = CurrentSeasonId();

    const std::optional<NavigationPlace> place = TryGetNavigationData();
    // A place left behind by a shortcut wins over the controller's selection, and the default type
    // serves only when there is neither.
    currentSquadType =
        place ? place->SquadType : (stateController ? stateController->SelectedSquadType() : SquadTypeEnum());
    // Back from another menu the arena's machine is new and knows nothing of the squad being edited; it learns it
    // here, so that a season's end keeps a defence squad on the screen and takes an attack squad away.
    if (place && stateController)
        stateController->SelectSquadType(currentSquadType);
    // With a cached place the screen reopens where it was left, for example on slot 2 with the
    // same character selected. Without one it opens on the default submenu, slot 0 and no
    // character.
    if (squadMenuHandler)
        squadMenuHandler->Show(SquadMenuHandler::SquadMenuHandlerParams(
            currentSquadType, GameModeEnum::Arena, std::nullopt, std::nullopt, {}, std::nullopt, nullptr, std::nullopt,
            std::nullopt, false, place ? place->SubMenu : SquadMenuSubstateTypeEnum(), place ? place->SlotIndex : 0,
            place ? place->CharacterId : std::string()));
    // Created before Subscribe, so that the deploy and shortcut handlers find it ready from the
    // first event on.
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    Subscribe();
}

// All subscriptions go into one container, so the single Clear in Cleanup ends them together. A
// source that is null is skipped.
void ArenaMenuSquadState::Subscribe() {
    if (squadMenuHandler) {
        SquadMenuHandler& squad = *squadMenuHandler;
        subscriptions.Add(squad.EventHideSquadMenu, this, &ArenaMenuSquadState::OnArenaHideSquadMenu);
        subscriptions.Add(squad.EventDeployButtonClicked, this, &ArenaMenuSquadState::OnArenaDeploySquadButtonClicked);
        subscriptions.Add(squad.EventMaterialFinderNavigateToOperation, this,
                          &ArenaMenuSquadState::OnNavigateToOperation);
        subscriptions.Add(squad.EventMaterialFinderNavigateToAlchemy, this, &ArenaMenuSquadState::OnNavigateToAlchemy);
        subscriptions.Add(squad.EventMaterialFinderNavigateToShop, this, &ArenaMenuSquadState::OnNavigateToShop);
        subscriptions.Add(squad.EventNavigateToInventory, this, &ArenaMenuSquadState::OnNavigateToInventory);
    }
    if (arenaModeHandler)
        subscriptions.Add(arenaModeHandler->EventStartStageCallback, this, &ArenaMenuSquadState::OnStartStageCallback);
    if (stateController)
        subscriptions.Add(stateController->EventSeasonChanged, this, &ArenaMenuSquadState::OnSeasonChanged);
}

// Empty when the state was entered without navigation data or when that data has no entry under
// this state's name, which is the normal way in from the other arena screens.
std::optional<ArenaMenuSquadState::NavigationPlace> ArenaMenuSquadState::TryGetNavigationData() {
    const NavigationData data = GetNavigationAdditionalData();
    const std::optional<CachedSquadMenuStateModel> cached =
        data ? data->TryGetAdditionalDataValue<CachedSquadMenuStateModel>(Name()) : std::nullopt;
    if (!cached)
        return std::nullopt;
    // The members are filled by position, so this list must follow the declaration order of
    // NavigationPlace.
    return NavigationPlace{cached->SquadMenuType, cached->SquadCharacterSlotIndex,
                           cached->CadetsMenuSelectedCharacterId, cached->SquadType};
}

// Writes what TryGetNavigationData reads, under the same Name() key, so the two must change
// together. It has to run while squadMenuHandler is still set, before Cleanup; without the handler
// only the squad type is kept.
NavigationData ArenaMenuSquadState::CreateNavigateBackAdditionalDataContainer() const {
    auto container = MakeShared<AdditionalDataContainer>();
    container->AdditionalData[Name()] =
        squadMenuHandler
            ? CachedSquadMenuStateModel(squadMenuHandler->ActiveSquadMenu(),
                                        squadMenuHandler->CurrentCharacterSlotIndex(),
                                        squadMenuHandler->CurrentCadetMenuSelectedCharacterId(), currentSquadType)
            : CachedSquadMenuStateModel(SquadMenuSubstateTypeEnum(), 0, std::string(), currentSquadType);
    return container;
}

// Entry sets Arena, while closing the screen and each shortcut set None. Deploying leaves Arena in
// place for the battle.
void ArenaMenuSquadState::SetSelectedGameplayMode(GameplayModeEnum gameplayMode) {
    if (gameplayProgressionManager)
        gameplayProgressionManager->SetCurrentGameplayMode(gameplayMode);
}

// The way back follows the squad being edited: the attack squad was opened for a battle and
// returns to Attack, the defence squad returns to Main. The mode is reset before the controller is
// tested, so it is cleared even when no state change can follow.
void ArenaMenuSquadState::OnArenaHideSquadMenu(bool) {
    SetSelectedGameplayMode(GameplayModeEnum::None);
    if (!stateController)
        return;
    if (currentSquadType == SquadTypeEnum::ArenaOffense)
        stateController->ChangeState(ArenaMenuStateTypeEnum::Attack);
    else if (currentSquadType == SquadTypeEnum::ArenaDefense)
        stateController->ChangeState(ArenaMenuStateTypeEnum::Main);
    else
        LOG.Error("Squad type {0} is not support in this state.", currentSquadType.Value());
}

void ArenaMenuSquadState::OnArenaDeploySquadButtonClicked() {
    const Shared<SquadInfo> squad =
        squadManager ? squadManager->TryGetActiveSquadInfo(SquadTypeEnum::ArenaOffense) : nullptr;
    // Both are needed to send the start. Returning here, before the loading screen goes up, leaves
    // nothing to take down.
    if (!squad || !arenaModeHandler) {
        Logger("").Error("{0}: Can't get active squad for squad type {1}.", "OnArenaDeploySquadButtonClicked",
                         SquadTypeEnum(SquadTypeEnum::ArenaOffense).Value());
        return;
    }
    // The screen goes up first: a start that cannot be sent, as for an opponent whose squad never came, answers at
    // once, and its answer must find the screen there to take it down again.
    if (loadingVisualizer) {
        loadingVisualizer->EnableLoadingProgressScreen(false, true);
        loadingVisualizer->UpdateLoadingProgress(0, false);
    }
    // The answer comes to OnStartStageCallback, possibly before this call returns, so nothing that
    // the answer depends on may be placed after it.
    arenaModeHandler->StartSelectedStage(squad);
}

void ArenaMenuSquadState::OnStartStageCallback(bool isSuccess) {
    // An answer that finds the state disposed or no longer active is dropped, so that it cannot
    // start gameplay from a screen the player has left.
    if (!HasInitialized() || !IsStateActive())
        return;
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingProgressScreen(true);
    // After a failure the loading screen is already down and the squad screen is unchanged, so the
    // player can deploy again.
    if (!isSuccess)
        return;
    SendAnalyticDeploy();
    const int rank = stateController ? stateController->CurrentRank() : 0;
    // Only the analytics value is raised to zero: a rank of -1 is sent as 0 but cached below as
    // -1.
    if (analyticsHandler)
        analyticsHandler->SendArenaAttackStart(std::max(rank, 0));
    if (arenaModeHandler)
        arenaModeHandler->CacheCurrentRanks(rank);
    // Kept last, so that the analytics and the cached rank are done with this state's references
    // before the game moves on.
    if (gameController)
        gameController->InvokeTransitionToGameplaying();
}

void ArenaMenuSquadState::SendAnalyticDeploy() {
    const Shared<SquadInfo> squad =
        squadManager ? squadManager->TryGetSquadInfo(SquadTypeEnum::ArenaOffense, 0) : nullptr;
    if (!squad || !analyticsHandler || !gameDataManager)
        return;
    const std::string stageId = gameDataManager->GetDefaultArenaStageId();
    // SquadIndex counts from zero and the event counts from one, so squad 0 is reported as 1.
    analyticsHandler->SendOperationsGameplayDeploy(squad->AverageLevel, stageId, squad->BonusElement,
                                                   squad->SquadIndex + 1);
    // Empty ids stand for unfilled slots and send nothing: a list of "a", "" and "b" gives two
    // character events, both carrying the same count.
    const int count = squad->CharacterCount();
    for (const std::string& id : squad->Characters)
        if (!id.empty())
            analyticsHandler->SendOperationsGameplayDeployCharacter(stageId, id, count);
}

// Unlike the other three shortcuts, this one passes no return container along.
void ArenaMenuSquadState::OnNavigateToOperation(const ActDataMaterialFinderModel& actData) {
    SetSelectedGameplayMode(GameplayModeEnum::None);
    OperationSquadMenuNavigation::NavigateToOperation({gameController, loadingVisualizer.Get(), Name(), "squad"},
                                                      actData);
}

void ArenaMenuSquadState::OnNavigateToAlchemy(const RecipeDataMaterialFinderModel& recipeModel) {
    SetSelectedGameplayMode(GameplayModeEnum::None);
    OperationSquadMenuNavigation::NavigateToAlchemy({gameController, loadingVisualizer.Get(), Name(), "squad"},
                                                    recipeModel, CreateNavigateBackAdditionalDataContainer());
}

void ArenaMenuSquadState::OnNavigateToShop(const ShopDataMaterialFinderModel& shopModel) {
    SetSelectedGameplayMode(GameplayModeEnum::None);
    OperationSquadMenuNavigation::NavigateToShop({gameController, loadingVisualizer.Get(), Name(), "squad"}, shopModel,
                                                 CreateNavigateBackAdditionalDataContainer());
}

// Two containers of the same type are passed: first the event's own data for the inventory, then
// the way back to this screen. The compiler would not notice if they were swapped.
void ArenaMenuSquadState::OnNavigateToInventory(const NavigationData& additionalDataContainer) {
    SetSelectedGameplayMode(GameplayModeEnum::None);
    OperationSquadMenuNavigation::NavigateToInventory({gameController, loadingVisualizer.Get(), Name(), "squad"},
                                                      additionalDataContainer,
                                                      CreateNavigateBackAdditionalDataContainer());
}

// If the screen opened in season "s1" and the event arrives with true while the current id is
// "s2", the season counts as ended. With true and "s1" again it does not, and the player stays.
void ArenaMenuSquadState::OnSeasonChanged(bool isDuringSeason) {
    // The next season may follow without a pause; the opponent chosen was still one of the season that ended.
    const bool hasSeasonEnded = !isDuringSeason || CurrentSeasonId() != seasonId;
    if (hasSeasonEnded && stateController && stateController->SelectedSquadType() != SquadTypeEnum::ArenaDefense) {
        // Asked before the state change, so that the main screen is entered with the rank marked
        // as not yet fetched rather than with the old season's result.
        stateController->RequestGetArena();
        stateController->ChangeState(ArenaMenuStateTypeEnum::Main);
    }
}

// Runs on exit and again on Dispose, so every step must bear being repeated on members that are
// already null. Subscriptions go first: otherwise hiding the squad screen could come back through
// OnArenaHideSquadMenu and ask for another state change in the middle of leaving.
void ArenaMenuSquadState::Cleanup() {
    subscriptions.Clear();
    // The exchange empties the member before Dispose runs, so the visualizer cannot be disposed
    // twice.
    if (loadingVisualizer)
        std::exchange(loadingVisualizer, nullptr)->Dispose();
    if (squadMenuHandler)
        squadMenuHandler->Hide();
    gameDataManager = nullptr;
    squadManager = nullptr;
    gameplayProgressionManager = nullptr;
    squadMenuHandler = nullptr;
    arenaModeHandler = nullptr;
    analyticsHandler = nullptr;
    seasonId.clear();
}

void ArenaMenuSquadState::OnExitState() {
    Cleanup();
    BaseArenaMenuState::OnExitState();
}

// Cleanup precedes the base class, which drops the game controller, the state controller and the
// header bar.
void ArenaMenuSquadState::Dispose() {
    Cleanup();
    BaseArenaMenuState::Dispose();
}

} // namespace pellinor
