/*
 * Loads the operations page, then builds the machine of sub-states that works on it: one hub and
 * the battle modes around it. Sub-states register their factories during static initialisation.
 * Entering the menu starts the load, whose callback either creates the controller, which sorts,
 * adds and initialises the states, or sends the player back to the main menu. Two flags record how
 * the load ended, and a navigation waits on them before it touches the machine. Leaving the menu
 * drops both page and machine, so each entry builds them anew.
 */
#include "game/operation/states/operation_menu_state.h"

#include "game/app/game_controller.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/operation/states/base_operation_menu_state.h"
#include "game/operation/visualizers/operation_menu_visualizer.h"
#include "game/ui/loading_visualizer.h"

#include <algorithm>

namespace pellinor {
namespace {

// The order in which the sub-states are created and initialised; each registers its transitions in that order.
const std::vector<OperationMenuStateTypeEnum>& CreationOrder() {
    static const std::vector<OperationMenuStateTypeEnum> ORDER = {
        OperationMenuStateTypeEnum::Selection,     OperationMenuStateTypeEnum::Expedition,
        OperationMenuStateTypeEnum::TacticalDrill, OperationMenuStateTypeEnum::Gauntlet,
        OperationMenuStateTypeEnum::AnimaHarvest,  OperationMenuStateTypeEnum::Blitz,
        OperationMenuStateTypeEnum::Events,        OperationMenuStateTypeEnum::MainStory,
        OperationMenuStateTypeEnum::SideStory,     OperationMenuStateTypeEnum::Arena,
        OperationMenuStateTypeEnum::Tower};
    return ORDER;
}

// The position in CreationOrder, compared by TypeIndex: Selection gives 0 and Tower 10. For a type
// missing from the list find_if returns the end, which gives 11, so such a state sorts after the
// listed ones.
size_t CreationRank(int type) {
    const auto& order = CreationOrder();
    return std::ranges::find_if(order, [type](OperationMenuStateTypeEnum state) { return state->TypeIndex == type; }) -
           order.begin();
}

std::vector<OperationMenuStateFactory>& Factories() {
    // Built at the first call. Registrations run in static initialisers of other .cpp files, whose
    // order relative to this one is not fixed, so a vector at namespace scope might not exist yet
    // when the first of them arrives.
    static std::vector<OperationMenuStateFactory> factories;
    return factories;
}

// The routes by which a navigation passes through the operations menu; each goes on in the hub.
constexpr std::string_view NAVIGATION_ROUTES[] = {"OperationSelectionState",
                                                  "OperationExpeditionState",
                                                  "OperationTacticalDrillState",
                                                  "OperationAnimaHarvestState",
                                                  "OperationBlitzState",
                                                  "MainStoryState",
                                                  "SideStoryState"};

constexpr std::string_view SELECTION_STATE_NAME = "OperationSelectionState";

} // namespace

bool OperationMenuStateRegistry::Add(OperationMenuStateFactory factory) {
    Factories().push_back(factory);
    // The result gives the static bool in REGISTER_OPERATION_MENU_STATE its initialiser, which is
    // what makes the call run at start-up.
    return true;
}

const std::vector<OperationMenuStateFactory>& OperationMenuStateRegistry::All() {
    return Factories();
}

OperationMenuStateController::OperationMenuStateController(GameController& gameController, BaseState* ownerState)
    : StateController(ownerState), param{&gameController, this, this} {
    std::vector<Owned<BaseOperationMenuState>> created;
    for (const OperationMenuStateFactory factory : OperationMenuStateRegistry::All())
        created.push_back(factory(param));
    // Factories arrive in the order of static initialisation, so the fixed order is imposed here.
    // The sort is stable: unlisted types, which share rank 11, stay in the order they registered.
    std::ranges::stable_sort(created, {},
                             [](const Owned<BaseOperationMenuState>& state) { return CreationRank(state->Type()); });
    for (Owned<BaseOperationMenuState>& state : created)
        AddState(std::move(state));
    // Must follow the whole loop: the hub's Initialize asks HasState for its destinations and
    // would leave out a mode not yet added.
    InitializeStates();
}

OperationMenuState::OperationMenuState(const MenuStateParam& param) : BaseMenuState(param) {}

OperationMenuState::~OperationMenuState() = default;

void OperationMenuState::Initialize() {
    BaseMenuState::Initialize();
    AddTransitionTo(MenuStateTypeEnum::MainMenu);
}

void OperationMenuState::Dispose() {
    isLoadOperationMenuPanelComponentsCompleted = false;
    if (operationMenuVisualizer)
        operationMenuVisualizer->Dispose();
    operationMenuVisualizer = nullptr;
    if (operationMenuStateController)
        operationMenuStateController->Dispose();
    operationMenuStateController = nullptr;
    BaseMenuState::Dispose();
}

void OperationMenuState::OnEnterState() {
    // Cleared before the load starts, so that the result of an earlier visit cannot release a
    // navigation that waits for this one.
    isLoadOperationMenuPanelComponentsCompleted = false;
    isLoadOperationMenuPanelComponentsFailed = false;
    BaseMenuState::OnEnterState();
    operationMenuVisualizer = MakeOwned<OperationMenuVisualizer>();
    operationMenuVisualizer->Init();
    const NavigationData navigationData = GetNavigationAdditionalData();
    // Missing navigation data or a missing key counts as false. The value is carried into the load
    // callback, so that both ends of a successful load agree on whether the loading screen is
    // handled here.
    const bool isFromGameplayState =
        navigationData &&
        navigationData->TryGetAdditionalDataValue<bool>(StateNavigationAdditionalDataKeys::IS_FROM_GAMEPLAY_STATE)
            .value_or(false);
    if (!isFromGameplayState && loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
    operationMenuVisualizer->LoadOperationCanvas(Bind(this, [this, isFromGameplayState](bool isLoaded) {
        if (isLoaded)
            OnLoadOperationCanvasCompleted(isFromGameplayState);
        else
            OnLoadOperationCanvasFailed();
    }));
}

void OperationMenuState::OnLoadOperationCanvasCompleted(bool isFromGameplayState) {
    isLoadOperationMenuPanelComponentsCompleted = true;
    operationMenuStateController = MakeOwned<OperationMenuStateController>(*gameController, this);
    operationMenuStateController->InitStateMachine();
    if (isFromGameplayState || !loadingVisualizer)
        return;
    // The hub takes the screen down once its cards are there; a deeper destination manages it from here.
    const bool isHubShown =
        !IsNavigating() && operationMenuStateController->IsCurrentState(OperationMenuStateTypeEnum::Selection);
    if (isHubShown || IsNavigatingTo(SELECTION_STATE_NAME))
        return;
    loadingVisualizer->DisableLoadingTransitionScreen();
}

// Without its page the menu cannot be used: the screen comes down, a navigation through it ends, and the player is
// back in the main menu.
void OperationMenuState::OnLoadOperationCanvasFailed() {
    // OnExitState clears the completed flag but leaves this one set, so a navigation still waiting
    // ends even after the menu has been left.
    isLoadOperationMenuPanelComponentsFailed = true;
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
    GoToMainMenu();
}

void OperationMenuState::OnExitState() {
    if (operationMenuStateController)
        operationMenuStateController->Dispose();
    operationMenuStateController = nullptr;
    if (operationMenuVisualizer)
        operationMenuVisualizer->Dispose();
    operationMenuVisualizer = nullptr;
    isLoadOperationMenuPanelComponentsCompleted = false;
    BaseMenuState::OnExitState();
}

void OperationMenuState::GoToMainMenu() {
    if (menuStateController)
        menuStateController->SetForceCloseRightSidePanelStatus(true);
    SetState(MenuStateTypeEnum::MainMenu);
}

Ref<BaseState> OperationMenuState::GetCurrentState() const {
    return operationMenuStateController ? operationMenuStateController->CurrentState() : nullptr;
}

// Takes a navigation as far as the hub, whose own GetNavigationProcess maps route names to modes.
// A route outside the list ends here without using the callback.
Routine OperationMenuState::GetNavigationProcess(std::string route, NavigationCallback callback) {
    if (std::ranges::find(NAVIGATION_ROUTES, route) == std::end(NAVIGATION_ROUTES))
        co_return;
    co_await WaitUntil(
        [this] { return isLoadOperationMenuPanelComponentsCompleted || isLoadOperationMenuPanelComponentsFailed; });
    // After a failed load there is no machine to change state in.
    if (!isLoadOperationMenuPanelComponentsCompleted)
        co_return;
    StateNavigationHelper::ChangeStateAndContinue(operationMenuStateController.Get(),
                                                  OperationMenuStateTypeEnum::Selection, callback);
}

REGISTER_MENU_STATE(OperationMenuState);

} // namespace pellinor
