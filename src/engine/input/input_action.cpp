/*
 * Turns the frame's pointer, key and stick state into started, performed and canceled events.
 * Enabling an action puts it in the list that InputActions keeps, and disabling takes it out and
 * cancels a gesture under way. Once a frame InputActions::Update hands the listed actions the same
 * input and direction, and each one moves its own state on from there.
 */
#include "engine/input/input_action.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/input/input.h"
#include "engine/scene/main_loop.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Two keys for one direction count once and opposite keys cancel out. W with D gives (1, 1), which
// is normalized to about (0.71, 0.71), so a diagonal is no stronger than a straight push.
Vector2 KeyboardStick(const Input& input) {
    const auto held = [&](Key arrow, Key letter) { return float(input.IsKeyHeld(arrow) || input.IsKeyHeld(letter)); };
    return Normalize(
        Vector2(held(Key::Right, Key::D) - held(Key::Left, Key::A), held(Key::Up, Key::W) - held(Key::Down, Key::S)));
}

} // namespace

REGISTER_COMPONENT(InputAction);
REGISTER_COMPONENT(PlayerInput);

void InputAction::Describe(Fields& fields) {
    fields("type", type);
    fields("duration", duration);
}

void InputAction::OnEnabled() {
    Service<InputActions>().actions.emplace_back(this);
}

// A stick's value is zeroed before Cancel, so a handler of EventCanceled already reads the rest
// position.
void InputAction::OnDisabled() {
    std::erase(Service<InputActions>().actions, this);
    if (type == InputActionType::Stick)
        value = {0, 0};
    Cancel();
}

void InputAction::Cancel() {
    // The state is reset before the event goes out, so a handler that disables the action doesn't
    // cause a second cancel.
    if (std::exchange(state, State::Waiting) != State::Waiting)
        EventCanceled();
}

void InputAction::Update(const Input& input, Vector2 stick) {
    if (type == InputActionType::Stick)
        UpdateStick(stick);
    else if (type != InputActionType::Position)
        UpdatePress(input);
    else if (std::exchange(value, input.PointerPosition()) != value || input.PrimaryPressBegan())
        EventPerformed();
}

void InputAction::UpdatePress(const Input& input) {
    if (input.PrimaryPressBegan()) {
        state = State::Started;
        pressTime = Clock::RealTime();
        return EventStarted();
    }
    if (state == State::Waiting)
        return;

    const bool isLong = Clock::RealTime() - pressTime >= duration;
    if (type == InputActionType::Tap) {
        // Lateness is tested before the release: with a duration of 0.25, a release after 0.2
        // seconds performs the tap, while one seen at 0.25 cancels it.
        if (isLong || input.PrimaryPressCanceled())
            return Cancel();
        if (input.PrimaryPressEnded()) {
            state = State::Waiting;
            EventPerformed();
        }
        return;
    }
    if (isLong && state == State::Started) {
        state = State::Performed;
        EventPerformed();
    }
    if (input.PrimaryPressEnded())
        Cancel();
}

void InputAction::UpdateStick(Vector2 stick) {
    if (std::exchange(value, stick) == stick)
        return;
    if (stick == Vector2(0))
        return Cancel();
    if (std::exchange(state, State::Performed) == State::Waiting)
        EventStarted();
    // A handler of EventStarted may have disabled the action, which puts the state back to
    // Waiting; then nothing is performed.
    if (state == State::Performed)
        EventPerformed();
}

void PlayerInput::SetInputActive(bool isActive) {
    isInputActive = isActive;
    for (const Ref<InputAction>& action : GetComponentsInChildren<InputAction>(true))
        action->SetEnabled(isActive);
}

InputActions::InputActions() {
    Service<Input>(); // It has to join the phase first.
    MainLoop::On(Phase::Input).Add(this, &InputActions::Update);
}

void InputActions::Update() {
    const Input& input = Service<Input>();
    const Vector2 direction = stick != Vector2(0) ? stick : KeyboardStick(input);
    // Handlers can enable or disable actions and so change the list, hence the loop runs over a
    // copy and checks again that each action is still enabled.
    std::vector<Ref<InputAction>> ordered = actions;
    std::ranges::stable_sort(ordered, {}, [](const Ref<InputAction>& action) { return action->type; });
    for (const Ref<InputAction>& action : ordered) {
        if (action->IsActiveAndEnabled())
            RunGuarded("An input action", [&] { action->Update(input, direction); });
    }
}

} // namespace engine
