#pragma once

#include "game/foundation/prelude.h"

namespace engine {
class InputAction;
class PlayerInput;
} // namespace engine

namespace pellinor {

enum class ExplorationControllerTypeEnum;
class OptionSettingController;

/// Turns the headquarters' input actions into six plain events for the walking character, and switches on only the
/// actions of the control type that the player chose: the on-screen stick, or taps and holds on the scene.
class ExplorationInputHandler : public Component {
public:
    Event<Vector2> MovePerformed;
    Event<> MoveCanceled;
    /// With the pointer's last position, not one carried by the tap.
    Event<Vector2> TapPerformed;
    Event<> HoldPerformed;
    Event<> HoldCanceled;
    Event<Vector2> MousePositionUpdated;

    void Describe(Fields& fields) override;
    void SetControllerTypeFromSetting(ExplorationControllerTypeEnum explorationControllerType);
    void ActivateInput();
    void DeactivateInput();
    /// What lies over the scene: a tap on it moves nothing.
    void SetGraphicsRaycaster(SceneObject* raycaster);
    const Ref<SceneObject>& GraphicRaycaster() const { return graphicRaycaster; }

private:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;
    void OnMovePerformed();
    void OnMoveCanceled() { MoveCanceled(); }
    void OnTapPerformed() { TapPerformed(mousePosition); }
    void OnHoldPerformed() { HoldPerformed(); }
    void OnHoldCanceled() { HoldCanceled(); }
    void OnMousePositionUpdated();
    void OnExplorationControllerTypeChanged(ExplorationControllerTypeEnum type);

    Ref<InputAction> moveAction, tapAction, holdAction, mousePositionAction;
    Ref<PlayerInput> playerInput;
    Vector2 mousePosition{0, 0};
    Ref<SceneObject> graphicRaycaster;
    Ref<OptionSettingController> optionSettingController;
    std::vector<std::pair<int, std::vector<Ref<InputAction>>>> availableInputActionsByControllerType;
};

} // namespace pellinor
