/*
 * Builds the squad screen's sub-states from one shared parameter set and starts the machine.
 */
#include "game/squad/states/squad_menu_substate_controller.h"

#include "game/squad/states/squad_menu_display_substate.h"
#include "game/squad/states/squad_menu_draft_substate.h"
#include "game/squad/states/squad_menu_pact_member_substate.h"

namespace pellinor {

SquadMenuSubstateController::SquadMenuSubstateController(
    SquadMenuHandler& squadMenuHandler, const SquadMenuHandler::SquadMenuHandlerParams& squadMenuHandlerParams,
    Ref<HeaderBarVisualizer> headerBarVisualizer, Ref<SquadSceneVisualizer> squadSceneVisualizer,
    Ref<EmptySquadCanvasVisualizer> canvasVisualizer, SquadMenuSubstateTypeEnum initialState) {
    // Every sub-state gets the same handler and parameters by address, so both must outlive the
    // sub-states' use of them.
    const SquadSubstateParam param{this,
                                   this,
                                   &squadMenuHandler,
                                   &squadMenuHandlerParams,
                                   std::move(headerBarVisualizer),
                                   std::move(squadSceneVisualizer),
                                   std::move(canvasVisualizer)};
    AddState<SquadMenuDisplaySubstate>(param);
    AddState<SquadMenuDraftSubstate>(param);
    AddState<SquadMenuPactMemberSubstate>(param);
    InitializeStates();
    // All three states are added and initialized before the start, because starting enters one of
    // them at once; an empty initial state means the display.
    StartStateMachine(initialState ? initialState : SquadMenuSubstateTypeEnum::Display);
}

} // namespace pellinor
