/*
 * Turns the engine's input actions into the battle's pointer events. The position action keeps the
 * latest screen position, and the tap and hold handlers send that stored value along. Two things
 * gate the flow: PlayerInput, which is switched from outside through ActivateInput and
 * DeactivateInput, and the enabled state of this component. The object can be found in
 * SharedContext from its creation until it is destroyed.
 */
#include "game/combat/presentation/input/combat_input_handler.h"

#include "engine/input/input_action.h"
#include "game/app/game_controller.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

REGISTER_COMPONENT(CombatInputHandler);

void CombatInputHandler::Describe(Fields& fields) {
    fields("tapAction", tapAction);
    fields("holdAction", holdAction);
    fields("mousePositionAction", mousePositionAction);
    fields("playerInput", playerInput);
}

void CombatInputHandler::OnCreated() {
    SharedContext::Add(this);
}

// The position action comes first in a frame, so a press carries the position of its own touch.
void CombatInputHandler::OnStart() {
    gameController = SharedContext::Get<pellinor::GameController>();
    if (gameController)
        gameController->EventPreRestart.Add(this, &CombatInputHandler::OnPreRestart);
    tapAction->EventStarted.Add(this, &CombatInputHandler::OnTapStarted);
    tapAction->EventPerformed.Add(this, &CombatInputHandler::OnTapPerformed);
    tapAction->EventCanceled.Add(this, &CombatInputHandler::OnTapCanceled);
    holdAction->EventStarted.Add(this, &CombatInputHandler::OnHoldStarted);
    holdAction->EventPerformed.Add(this, &CombatInputHandler::OnHoldPerformed);
    holdAction->EventCanceled.Add(this, &CombatInputHandler::OnHoldCanceled);
    mousePositionAction->EventPerformed.Add(this, &CombatInputHandler::OnMousePositionPerformed);
    // Touches reach the skills only once the combat state switches the input on; until then, while the battle
    // loads and its canvas is not there, no press is classified.
    if (playerInput)
        playerInput->DeactivateInput();
}

void CombatInputHandler::OnMousePositionPerformed() {
    // Stored before the event goes out, so a listener that asks MousePosition() gets the same
    // value it was passed.
    mousePosition = mousePositionAction->ReadValue();
    MousePositionUpdated(mousePosition);
}

void CombatInputHandler::SetActionsEnabled(bool isEnabled) {
    for (const Ref<engine::InputAction>* action : {&tapAction, &holdAction, &mousePositionAction})
        if (*action)
            (*action)->SetEnabled(isEnabled);
}

void CombatInputHandler::OnEnabled() {
    // Enabling the component must not open input that PlayerInput holds shut, so the actions
    // follow its state. Without a PlayerInput they are simply switched on.
    SetActionsEnabled(!playerInput || playerInput->IsInputActive());
}

void CombatInputHandler::OnDisabled() {
    SetActionsEnabled(false);
}

void CombatInputHandler::ActivateInput() {
    // Nothing here resets isRestarting, so after the announcement the input stays as it is for the
    // rest of this object's life.
    if (!isRestarting && playerInput)
        playerInput->ActivateInput();
}

void CombatInputHandler::DeactivateInput() {
    if (!isRestarting && playerInput)
        playerInput->DeactivateInput();
}

bool CombatInputHandler::IsInputActive() const {
    return playerInput && playerInput->IsInputActive();
}

void CombatInputHandler::OnDestroyed() {
    // The actions and the game controller are held by reference and may outlive this component, so
    // its handlers are taken off them here.
    for (const Ref<engine::InputAction>* action : {&tapAction, &holdAction, &mousePositionAction})
        if (*action) {
            (*action)->EventStarted.Remove(this);
            (*action)->EventPerformed.Remove(this);
            (*action)->EventCanceled.Remove(this);
        }
    if (gameController)
        gameController->EventPreRestart.Remove(this);
    gameController = nullptr;
    // Another handler may have registered itself by now; only this one's own entry is removed.
    if (SharedContext::Get<CombatInputHandler>().Get() == this)
        SharedContext::Remove<CombatInputHandler>();
}

} // namespace pellinor
