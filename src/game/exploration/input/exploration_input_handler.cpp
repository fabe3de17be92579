/*
 * Offers the walking character's input as events and decides which input actions are live.
 * OnCreated registers the component and groups the actions by control type, OnStart attaches the
 * handlers, and from then on the actions call the private On methods, which pass the input on
 * through the public events. SetControllerTypeFromSetting is the one place that enables or
 * disables single actions, and creation, ActivateInput and a changed setting all go through it.
 * mousePosition is the state shared between handlers: the pointer action writes it and a tap sends
 * it out.
 */
#include "game/exploration/input/exploration_input_handler.h"

#include "engine/input/input_action.h"
#include "game/app/game_controller.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/settings/option_setting_controller.h"

namespace pellinor {

namespace {
constexpr Logger LOG("ExplorationInputHandler| ");
} // namespace

REGISTER_COMPONENT(ExplorationInputHandler);

void ExplorationInputHandler::Describe(Fields& fields) {
    fields("moveAction", moveAction);
    fields("tapAction", tapAction);
    fields("holdAction", holdAction);
    fields("mousePositionAction", mousePositionAction);
    fields("playerInput", playerInput);
}

void ExplorationInputHandler::OnCreated() {
    SharedContext::Add(this);
    // The lists copy the action references as they are now, so the action fields must be filled
    // before this runs.
    availableInputActionsByControllerType = {
        {int(ExplorationControllerTypeEnum::Analog), {moveAction}},
        {int(ExplorationControllerTypeEnum::ScreenTap), {tapAction, holdAction, mousePositionAction}},
    };
    // The setting controller is optional. Without it the Analog type is used here and in
    // ActivateInput, and no change event is listened to.
    if (const Ref<GameController> game = SharedContext::Get<GameController>())
        optionSettingController = game->GetOptionSettingController().Get();
    SetControllerTypeFromSetting(optionSettingController ? optionSettingController->GetExplorationControllerSetting()
                                                         : ExplorationControllerTypeEnum::Analog);
}

void ExplorationInputHandler::OnStart() {
    moveAction->EventPerformed.Add(this, &ExplorationInputHandler::OnMovePerformed);
    moveAction->EventCanceled.Add(this, &ExplorationInputHandler::OnMoveCanceled);
    tapAction->EventPerformed.Add(this, &ExplorationInputHandler::OnTapPerformed);
    holdAction->EventPerformed.Add(this, &ExplorationInputHandler::OnHoldPerformed);
    holdAction->EventCanceled.Add(this, &ExplorationInputHandler::OnHoldCanceled);
    mousePositionAction->EventPerformed.Add(this, &ExplorationInputHandler::OnMousePositionUpdated);
    if (optionSettingController)
        optionSettingController->EventExplorationControllerTypeChanged.Add(
            this, &ExplorationInputHandler::OnExplorationControllerTypeChanged);
}

void ExplorationInputHandler::OnDestroyed() {
    // An action may be missing here, for instance when creation never completed, so each is tested
    // before its handlers are removed.
    for (const Ref<InputAction>& action : {moveAction, tapAction, holdAction, mousePositionAction}) {
        if (action) {
            action->EventPerformed.Remove(this);
            action->EventCanceled.Remove(this);
        }
    }
    if (optionSettingController)
        optionSettingController->EventExplorationControllerTypeChanged.Remove(this);
    // Another handler may have registered itself since. Only this object's own entry is taken out.
    if (SharedContext::Get<ExplorationInputHandler>() == this)
        SharedContext::Remove(this);
}

void ExplorationInputHandler::SetControllerTypeFromSetting(ExplorationControllerTypeEnum explorationControllerType) {
    const auto entry = std::ranges::find(availableInputActionsByControllerType, int(explorationControllerType),
                                         &std::pair<int, std::vector<Ref<InputAction>>>::first);
    // An unknown type is logged and returns before the loop, so the actions keep the state they
    // had.
    if (entry == availableInputActionsByControllerType.end())
        return LOG.Error("{}: controller type {} not supported yet.", "SetControllerTypeFromSetting",
                         int(explorationControllerType));
    for (const Ref<InputAction>& action : {moveAction, tapAction, holdAction, mousePositionAction}) {
        if (!action)
            continue;
        // The whole set is walked, not just the chosen list, so the other type's actions go off.
        // For ScreenTap, moveAction is disabled and the other three are enabled.
        std::ranges::find(entry->second, action) != entry->second.end() ? action->Enable() : action->Disable();
    }
}

void ExplorationInputHandler::ActivateInput() {
    playerInput->ActivateInput();
    // The control type is applied again after the player input comes on, so that the enabled
    // actions match the current setting.
    SetControllerTypeFromSetting(optionSettingController ? optionSettingController->GetExplorationControllerSetting()
                                                         : ExplorationControllerTypeEnum::Analog);
}

void ExplorationInputHandler::DeactivateInput() {
    playerInput->DeactivateInput();
}

void ExplorationInputHandler::SetGraphicsRaycaster(SceneObject* raycaster) {
    // A null argument leaves the earlier raycaster in place.
    if (!raycaster)
        return LOG.Error("SetGraphicsRaycaster: GraphicRaycaster param is null");
    graphicRaycaster = raycaster;
}

void ExplorationInputHandler::OnMovePerformed() {
    MovePerformed(moveAction->ReadValue());
}

void ExplorationInputHandler::OnMousePositionUpdated() {
    if (!mousePositionAction->IsEnabled())
        return;
    // Stored before the event goes out, so a tap raised by a listener would already carry the new
    // position.
    mousePosition = mousePositionAction->ReadValue();
    MousePositionUpdated(mousePosition);
}

void ExplorationInputHandler::OnExplorationControllerTypeChanged(ExplorationControllerTypeEnum type) {
    SetControllerTypeFromSetting(type);
}

} // namespace pellinor
