/*
 * Gives operation menu states their services, music, loading screen and navigation. Entry fetches
 * the services, finds the squad menu through the chain of parents and starts the page's music;
 * exit and disposal drop them again. The squad menu and header bar subscriptions are separate from
 * entry: they are made and removed by their own calls, each guarded by a flag, and disposal
 * removes whatever is left. OperationEventState builds on this with a second reference to the menu
 * visualizer and a transition back to selection.
 */
#include "game/operation/states/base_operation_menu_state.h"

#include "game/backend/errors/error_message_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/coroutine_helper.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/shared_context.h"
#include "game/lobby/states/lobby_state.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/operation/states/operation_squad_menu_navigation.h"
#include "game/operation/visualizers/operation_menu_visualizer.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/sound_config_keys.h"
#include "game/squad/squad_menu_handler.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

BaseOperationMenuState::BaseOperationMenuState(const OperationMenuStateParam& param)
    : BaseStateWithParent(param.EventHandler), gameController(param.GameController),
      operationMenuStateController(param.AssaultStateController) {}

BaseOperationMenuState::~BaseOperationMenuState() = default;

void BaseOperationMenuState::OnEnterState() {
    BaseStateWithParent::OnEnterState();
    gameDataManager = SharedContext::Get<GameDataManager>();
    gameDataSoundManager = SharedContext::Get<GameDataSoundManager>();
    userDataManager = SharedContext::Get<UserDataManager>();
    gameplayProgressionManager = SharedContext::Get<GameplayProgressionManager>();
    errorMessageController = SharedContext::Get<ErrorMessageController>();
    gameEventServiceManager = SharedContext::Get<GameEventServiceManager>();
    coroutineHelper = CoroutineHelper::Get();
    // Cached for the length of the visit. GetSquadMenuHandler itself walks the parents anew each
    // time, so it still works once this field has been dropped.
    squadMenuHandler = GetSquadMenuHandler();
    if (const Ref<OperationMenuState> parent = ParentState())
        operationMenuVisualizer = parent->GetOperationMenuVisualizer().Get();
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    // Has to come after gameDataSoundManager is fetched, since the call does nothing without it.
    StartPlayOperationStateBGM(*this, true, false);
}

// The subscriptions to the squad menu and header bar are not undone here; a state that made them
// removes them by its own calls.
void BaseOperationMenuState::OnExitState() {
    DropServices();
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    loadingVisualizer = nullptr;
    operationMenuVisualizer = nullptr;
    // The remembered act lasts for one visit only, so the next entry starts without one.
    cachedCurrentActID.clear();
    BaseStateWithParent::OnExitState();
}

void BaseOperationMenuState::LogEnterState() {
    Log(fmt::format("OperationMenuStateController: Entered {} state", Name()));
}

void BaseOperationMenuState::LogExitState() {
    Log(fmt::format("OperationMenuStateController: Exit {} state", Name()));
}

void BaseOperationMenuState::Dispose() {
    // Both removals come before the fields are cleared: the header bar one needs
    // operationMenuVisualizer to reach the events it detaches from.
    UnsubscribeEventSquadMenu();
    UnSubscribeEventHeaderBar();
    DropServices();
    operationMenuStateController = nullptr;
    operationMenuVisualizer = nullptr;
    cachedCurrentActID.clear();
    BaseStateWithParent::Dispose();
}

// Leaves out the visualizers and the state controller, which the callers treat differently: the
// controller survives an exit and is cleared only on disposal.
void BaseOperationMenuState::DropServices() {
    gameDataManager = nullptr;
    gameDataSoundManager = nullptr;
    userDataManager = nullptr;
    gameplayProgressionManager = nullptr;
    errorMessageController = nullptr;
    gameEventServiceManager = nullptr;
    coroutineHelper = nullptr;
    squadMenuHandler = nullptr;
}

void BaseOperationMenuState::SubscribeEventSquadMenu() {
    // The flag makes repeated calls harmless; without it a second call would add the same handlers
    // twice and each navigation event would be handled twice.
    if (isSubscribedSquadMenu)
        return;
    isSubscribedSquadMenu = true;
    // The handler that received the subscriptions is remembered on its own, because
    // squadMenuHandler is cleared on exit and removal must reach the same object even after that.
    subscribedSquadMenu = squadMenuHandler ? squadMenuHandler : GetSquadMenuHandler();
    if (!subscribedSquadMenu)
        return;
    subscribedSquadMenu->EventMaterialFinderNavigateToOperation.Add(this,
                                                                    &BaseOperationMenuState::OnNavigateToOperation);
    subscribedSquadMenu->EventMaterialFinderNavigateToAlchemy.Add(this, &BaseOperationMenuState::OnNavigateToAlchemy);
    subscribedSquadMenu->EventMaterialFinderNavigateToShop.Add(this, &BaseOperationMenuState::OnNavigateToShop);
    subscribedSquadMenu->EventNavigateToInventory.Add(this, &BaseOperationMenuState::OnNavigateToInventory);
}

void BaseOperationMenuState::UnsubscribeEventSquadMenu() {
    if (!isSubscribedSquadMenu)
        return;
    isSubscribedSquadMenu = false;
    if (subscribedSquadMenu) {
        // These removals mirror the additions above one for one. An event added there needs its
        // line here, or the handler would still call this state after disposal.
        subscribedSquadMenu->EventMaterialFinderNavigateToOperation.Remove(
            this, &BaseOperationMenuState::OnNavigateToOperation);
        subscribedSquadMenu->EventMaterialFinderNavigateToAlchemy.Remove(this,
                                                                         &BaseOperationMenuState::OnNavigateToAlchemy);
        subscribedSquadMenu->EventMaterialFinderNavigateToShop.Remove(this, &BaseOperationMenuState::OnNavigateToShop);
        subscribedSquadMenu->EventNavigateToInventory.Remove(this, &BaseOperationMenuState::OnNavigateToInventory);
    }
    subscribedSquadMenu = nullptr;
}

Ref<SquadMenuHandler> BaseOperationMenuState::GetSquadMenuHandler() const {
    // Operations state first, then the lobby that owns the squad menu; a break at either link
    // gives null.
    if (const Ref<OperationMenuState> operations = ParentState())
        if (const Ref<LobbyState> lobby = operations->ParentState())
            return lobby->GetSquadMenuHandler().Get();
    return nullptr;
}

NavigationData BaseOperationMenuState::CreateNavigateBackAdditionalDataContainer() {
    // Asks the parents and not the cached field, so the record can be built even while the cached
    // field is null. A null squad is passed on as it is.
    const Ref<SquadMenuHandler> squad = GetSquadMenuHandler();
    return OperationSquadMenuNavigation::CreateNavigateBackAdditionalDataContainer(Name(), squad.Get());
}

void BaseOperationMenuState::OnNavigateToOperation(const ActDataMaterialFinderModel& actData) {
    // The state's name and screen name tell the navigation where it starts from. No back data goes
    // along on this route, unlike the three below.
    OperationSquadMenuNavigation::NavigateToOperation(
        {gameController, loadingVisualizer.Get(), Name(), AnalyticScreenName()}, actData);
}

void BaseOperationMenuState::OnNavigateToAlchemy(const RecipeDataMaterialFinderModel& recipeModel) {
    OperationSquadMenuNavigation::NavigateToAlchemy(
        {gameController, loadingVisualizer.Get(), Name(), AnalyticScreenName()}, recipeModel,
        CreateNavigateBackAdditionalDataContainer());
}

void BaseOperationMenuState::OnNavigateToShop(const ShopDataMaterialFinderModel& shopModel) {
    OperationSquadMenuNavigation::NavigateToShop(
        {gameController, loadingVisualizer.Get(), Name(), AnalyticScreenName()}, shopModel,
        CreateNavigateBackAdditionalDataContainer());
}

void BaseOperationMenuState::OnNavigateToInventory(const NavigationData& additionalDataContainer) {
    // The selected mode is reset before the navigation starts, because leaving this state drops
    // gameplayProgressionManager and the reset would then do nothing. The other three routes leave
    // the mode as it is.
    SetSelectedGameplayMode(GameplayModeEnum::None);
    OperationSquadMenuNavigation::NavigateToInventory(
        {gameController, loadingVisualizer.Get(), Name(), AnalyticScreenName()}, additionalDataContainer,
        CreateNavigateBackAdditionalDataContainer());
}

void BaseOperationMenuState::GoToMainMenu() {
    if (const Ref<OperationMenuState> parent = ParentState())
        parent->GoToMainMenu();
}

void BaseOperationMenuState::GoToAssaultSelectionState() {
    // The controller stays set between visits, so this works until disposal and does nothing
    // afterwards.
    if (operationMenuStateController)
        operationMenuStateController->ChangeState(OperationMenuStateTypeEnum::Selection);
}

void BaseOperationMenuState::SetSelectedGameplayMode(GameplayModeEnum gameplayMode) {
    if (gameplayProgressionManager)
        gameplayProgressionManager->SetCurrentGameplayMode(gameplayMode);
}

void BaseOperationMenuState::StartPlayOperationStateBGM(const BaseState& state, bool isLoadingRequired,
                                                        bool isRestartPlay) {
    if (!gameDataSoundManager)
        return;
    // The track is chosen by the state's name. A state without an entry makes no request to the
    // sound manager, so this call leaves the current music as it is.
    const std::optional<std::string> soundId =
        SoundConfigKeys::BGM::MainMenu::Operation::TryGetOperationPageBGMSoundId(state.Name());
    if (soundId)
        gameDataSoundManager->PlayBGMByState(&state, *soundId, isLoadingRequired, isRestartPlay, false, false);
}

void BaseOperationMenuState::SubscribeEventHeaderBar() {
    // With no visualizer the flag stays false, so a later call can still subscribe once one is
    // present.
    if (isSubscribedHeaderBar || !operationMenuVisualizer)
        return;
    isSubscribedHeaderBar = true;
    // Lambdas cannot be compared for removal, so each is registered under this state's pointer,
    // and the removal below names only that pointer.
    operationMenuVisualizer->EventBackButtonClicked.Add(this, [this] { OnBackButtonClicked(); });
    operationMenuVisualizer->EventMainMenuButtonClicked.Add(this, [this] { OnMainMenuButtonClicked(); });
}

void BaseOperationMenuState::UnSubscribeEventHeaderBar() {
    if (!isSubscribedHeaderBar)
        return;
    isSubscribedHeaderBar = false;
    // Without a visualizer only the flag is reset, so call this before operationMenuVisualizer is
    // cleared if the handlers are to be detached.
    if (!operationMenuVisualizer)
        return;
    operationMenuVisualizer->EventBackButtonClicked.Remove(this);
    operationMenuVisualizer->EventMainMenuButtonClicked.Remove(this);
}

// The base has no route of its own to follow: it hands itself to the callback and finishes without
// waiting. The callback may be empty.
Routine BaseOperationMenuState::GetNavigationProcess(std::string /*route*/, NavigationCallback callback) {
    if (callback)
        callback(this);
    co_return;
}

void OperationEventState::Initialize() {
    BaseOperationMenuState::Initialize();
    // Declares the way back that GoToAssaultSelectionState asks the controller for.
    AddTransitionTo(OperationMenuStateTypeEnum::Selection);
}

void OperationEventState::OnEnterState() {
    BaseOperationMenuState::OnEnterState();
    // Has to follow the base entry, which is what fills operationMenuVisualizer; before it, the
    // copy would be null on a first visit.
    eventMenuVisualizer = operationMenuVisualizer;
    isSubscribed = true;
}

void OperationEventState::OnExitState() {
    // The event state's own fields are reset before the base clears the visualizer they refer to,
    // the reverse of the order on entry.
    isSubscribed = false;
    eventMenuVisualizer = nullptr;
    BaseOperationMenuState::OnExitState();
}

void OperationEventState::Dispose() {
    isSubscribed = false;
    eventMenuVisualizer = nullptr;
    BaseOperationMenuState::Dispose();
}

REGISTER_OPERATION_MENU_STATE(OperationEventState);

} // namespace pellinor
