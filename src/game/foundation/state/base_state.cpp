/*
 * Runs a state's entry and exit, with the handler told before and after the state's own hook. The
 * active flag is up before the first entry notice and goes down between the exit hook and the last
 * notice. Logging and transition registration are passed on to the log helper and the controller.
 */
#include "game/foundation/state/base_state.h"

#include "game/foundation/logging.h"
#include "game/foundation/state/state_controller.h"

namespace pellinor {

void BaseState::Dispose() {
    hasInitialized = false;
    isStateActive = false;
}

void BaseState::EnterState() {
    isStateActive = true;
    stateHandler->OnStateStarting(*this);
    OnEnterState();
    stateHandler->OnStateStarted(*this);
}

void BaseState::ExitState() {
    // A repeated exit does nothing, and neither does one after Dispose, which clears the flag
    // without running the exit hook.
    if (!isStateActive)
        return;
    stateHandler->OnStateEnding(*this);
    OnExitState();
    isStateActive = false;
    stateHandler->OnStateEnded(*this);
}

void BaseState::LogEnterState() {
    Log(fmt::format("{}: Entered {} state", ObjectOf(stateHandler.Get())->ClassName(), Name()));
}
void BaseState::LogExitState() {
    Log(fmt::format("{}: Exit {} state", ObjectOf(stateHandler.Get())->ClassName(), Name()));
}
void BaseState::LogError(std::string_view message) const {
    DebugLogHelper::LogError(message);
}
void BaseState::Log(std::string_view message) const {
    DebugLogHelper::Log(message, LogChannel::StagingAndDevelopment);
}
void BaseState::LogWarning(std::string_view message) const {
    DebugLogHelper::LogWarning(message, LogChannel::StagingAndDevelopment);
}
void BaseState::LogException(const std::exception& exception) const {
    DebugLogHelper::LogException(exception);
}

StateController& BaseState::Controller() const {
    // Throws std::bad_cast when the handler is not a StateController.
    return dynamic_cast<StateController&>(*stateHandler);
}

void BaseState::AddTransitionTo(StateKey destination, StateTransitionCondition condition) {
    Controller().AddStateTransition(Type(), destination, std::move(condition));
}

} // namespace pellinor
