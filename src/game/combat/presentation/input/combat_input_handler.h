#pragma once

#include "game/foundation/prelude.h"

namespace engine {
class InputAction;
class PlayerInput;
} // namespace engine

namespace pellinor {

class GameController;

/// The battle scene's pointer input for skills: a tap, a hold and the pointer's position, passed on as plain events
/// with a screen position. It knows nothing of skills.
class CombatInputHandler : public Component {
public:
    Event<> TapStarted;
    Event<Vector2> TapPerformed;
    Event<Vector2> TapCanceled;
    Event<> HoldStarted;
    Event<Vector2> HoldPerformed;
    Event<Vector2> HoldCanceled;
    Event<Vector2> MousePositionUpdated;

    void Describe(Fields& fields) override;
    /// Both are ignored once the game has announced a restart.
    void ActivateInput();
    void DeactivateInput();

    Vector2 MousePosition() const { return mousePosition; }
    bool IsInputActive() const;

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void OnPreRestart() { isRestarting = true; }
    void OnTapStarted() { TapStarted(); }
    void OnTapPerformed() { TapPerformed(mousePosition); }
    void OnTapCanceled() { TapCanceled(mousePosition); }
    void OnHoldStarted() { HoldStarted(); }
    void OnHoldPerformed() { HoldPerformed(mousePosition); }
    void OnHoldCanceled() { HoldCanceled(mousePosition); }
    void OnMousePositionPerformed();
    void SetActionsEnabled(bool isEnabled);

    Ref<engine::InputAction> tapAction;
    Ref<engine::InputAction> holdAction;
    Ref<engine::InputAction> mousePositionAction;
    Ref<engine::PlayerInput> playerInput;
    Ref<pellinor::GameController> gameController;
    Vector2 mousePosition{0, 0};
    bool isRestarting = false;
};

} // namespace pellinor
