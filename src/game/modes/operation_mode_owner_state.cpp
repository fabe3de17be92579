/*
 * Runs an operation mode's own step machine inside the lobby's operations menu. Entry selects the
 * game mode, fills the lobby's header bar and then has the derived class build the machine; exit
 * takes these down again, machine first, and leaves the selected mode as it is. The header bar is
 * looked up through the parent states at each use and not kept, so entry and exit also work where
 * no lobby is above.
 */
#include "game/modes/operation_mode_owner_state.h"

#include "game/app/game_controller.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/state/loading_state_controllers.h"
#include "game/foundation/state/state_types.h"
#include "game/lobby/states/lobby_state.h"
#include "game/ui/header/header_bar_handler.h"
#include "game/ui/header/header_bar_visualizer.h"

namespace pellinor {

// Climbs from the mode's state to the operations menu and from there to the lobby; a missing link
// at either step gives an empty result, which callers must test.
Ref<HeaderBarHandler> LobbyHeaderBarHandler(BaseOperationMenuState* owner) {
    if (!owner)
        return nullptr;
    if (const Ref<OperationMenuState> operations = owner->ParentState())
        if (const Ref<LobbyState> lobby = operations->ParentState())
            return lobby->GetHeaderBarHandler().Get();
    return nullptr;
}

OperationModeOwnerState::OperationModeOwnerState(const OperationMenuStateParam& param, GameModeEnum gameMode,
                                                 std::string_view headerKey, std::string_view modeSelectionRoute)
    : BaseOperationMenuState(param), gameMode(gameMode), headerKey(headerKey), modeSelectionRoute(modeSelectionRoute) {}

void OperationModeOwnerState::Initialize() {
    BaseOperationMenuState::Initialize();
    AddTransitionTo(OperationMenuStateTypeEnum::Selection);
}

void OperationModeOwnerState::OnEnterState() {
    BaseOperationMenuState::OnEnterState();
    if (gameController && gameController->GetGameModeManager())
        gameController->GetGameModeManager()->SelectMode(gameMode);
    if (const Ref<HeaderBarHandler> handler = LobbyHeaderBarHandler(this))
        if (const Ref<HeaderBarVisualizer> headerBar = handler->HeaderBarVisualizer()) {
            headerBar->Populate(std::string(headerKey), true, true, true, std::vector<std::string>{}, false);
            headerBar->EnableHeaderBar();
        }
    // Built last, so a step that starts during the build already finds the mode selected and the
    // header bar filled, and may then change the bar.
    CreateStepController();
}

// The header bar belongs to the lobby and outlives the mode: left up, its title, back button and currencies would stay
// over the main menu, whose screen has no header of its own, with nothing listening to its buttons.
void OperationModeOwnerState::OnExitState() {
    // The steps go before the bar is hidden, so nothing they do to it while being disposed can
    // bring it back up.
    DropStepController();
    if (const Ref<HeaderBarHandler> handler = LobbyHeaderBarHandler(this))
        if (const Ref<HeaderBarVisualizer> headerBar = handler->HeaderBarVisualizer())
            headerBar->DisableHeaderBar();
    BaseOperationMenuState::OnExitState();
}

void OperationModeOwnerState::Dispose() {
    // Covers a state disposed without an exit. After an exit this is a second drop, so
    // DropStepController must accept having no controller, as DisposeAndDrop does by nulling it.
    DropStepController();
    BaseOperationMenuState::Dispose();
}

Ref<BaseState> OperationModeOwnerState::GetCurrentState() const {
    const BaseStateControllerWithLoading* controller = StepController();
    return controller ? controller->CurrentState() : nullptr;
}

Routine OperationModeOwnerState::GetNavigationProcess(std::string route, NavigationCallback callback) {
    // On a match the helper receives the callback to continue the navigation; for another route
    // the routine ends without using it.
    if (route == modeSelectionRoute)
        StateNavigationHelper::ChangeStateAndContinue(StepController(),
                                                      OperationGameplayStateTypeEnum::GameplayModeSelection, callback);
    co_return;
}

} // namespace pellinor
