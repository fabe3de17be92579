#pragma once

#include "game/foundation/state/state_controller.h"
#include "game/squad/squad_menu_handler.h"

namespace pellinor {

/// The machine of the squad screen's three sub-states. Creating it enters the first; the display is the hub, and
/// the draft and the pact member step each lead only back to it.
class SquadMenuSubstateController : public StateController {
public:
    SquadMenuSubstateController(SquadMenuHandler& squadMenuHandler,
                                const SquadMenuHandler::SquadMenuHandlerParams& squadMenuHandlerParams,
                                Ref<HeaderBarVisualizer> headerBarVisualizer,
                                Ref<SquadSceneVisualizer> squadSceneVisualizer,
                                Ref<EmptySquadCanvasVisualizer> canvasVisualizer,
                                SquadMenuSubstateTypeEnum initialState);
};

} // namespace pellinor
