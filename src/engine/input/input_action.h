#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Input;

/// In the order in which a frame tells them, so that a position arrives before the press of the same touch.
enum class InputActionType {
    /// Performed with the screen position whenever the pointer moves or a finger comes down.
    Position,
    /// Starts with a press; performed by a release within `duration`, and cancelled otherwise.
    Tap,
    /// Starts with a press; performed once it has lasted `duration`, and cancelled by its release.
    Hold,
    /// Starts when the on-screen stick (or the arrow or WASD keys) leaves its rest, is performed with every new value,
    /// and is cancelled when it returns.
    Stick,
};

/// A gesture that can be switched on and off. Switching it off cancels one that is under way.
///
///     <object id="tapAction"><InputAction type="Tap"/></object>
class InputAction : public Component {
public:
    Event<> EventStarted;
    Event<> EventPerformed;
    Event<> EventCanceled;

    void Describe(Fields& fields) override;

    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }
    /// The position or the stick's value.
    Vector2 ReadValue() const { return value; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class InputActions;

    enum class State { Waiting, Started, Performed };

    void Update(const Input& input, Vector2 stick);
    void UpdatePress(const Input& input);
    void UpdateStick(Vector2 stick);
    void Cancel();

    InputActionType type = InputActionType::Tap;
    /// Real seconds.
    float duration = 0.25f;
    State state = State::Waiting;
    double pressTime = 0;
    Vector2 value{0, 0};
};

/// Switches the actions on its object and under it as a whole.
class PlayerInput : public Component {
public:
    void ActivateInput() { SetInputActive(true); }
    void DeactivateInput() { SetInputActive(false); }
    bool IsInputActive() const { return isInputActive; }

private:
    void SetInputActive(bool isActive);

    bool isInputActive = true;
};

/// Runs the enabled actions, early in each frame. Reach it with `Service<InputActions>()`.
class InputActions : public Object {
public:
    InputActions();

    /// Of length 1 at most. It holds until the next call.
    void FeedStick(Vector2 value) { stick = value; }

private:
    friend class InputAction;

    void Update();

    std::vector<Ref<InputAction>> actions;
    Vector2 stick{0, 0};
};

} // namespace engine
