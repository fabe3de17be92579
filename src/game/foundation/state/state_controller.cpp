/*
 * Runs a flow of states in which a change is allowed only along a registered path. The controller
 * owns the states by integer type and turns keys into pointers; the machine holds the current
 * state and looks up the pair of current and destination pointers. States have to be added before
 * the transitions that name them, and InitializeStates comes before StartStateMachine. The
 * controller also passes the states' start and end notices on to its listeners.
 */
#include "game/foundation/state/state_controller.h"

#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"

#include <stdexcept>

namespace pellinor {

// The state becomes current before it is entered, so its entry code can already call ChangeState
// and be taken as the source.
void StateMachine::Initialize(BaseState& startingState) {
    currentState = &startingState;
    startingState.EnterState();
}

// The state is still current while its exit runs. A second call finds no state and does nothing.
void StateMachine::Dispose() {
    if (currentState)
        currentState->ExitState();
    currentState = nullptr;
}

// Without a current state the lookup uses a null source, which AddStateTransition refuses to
// register, so the result is false.
bool StateMachine::ChangeState(BaseState& destinationState) {
    const StateTransitionCondition* condition = stateTransition.TryGet({currentState, &destinationState});
    // An empty condition means that the path is always open.
    if (!condition || (*condition && !(*condition)()))
        return false;

    // From here on the old state has been left, so the false returned below does not mean that
    // nothing happened.
    currentState->ExitState();
    // The exit work may have disposed the machine.
    if (!IsInitialized())
        return false;
    Initialize(destinationState);
    // True even if the destination's entry has already moved on to a further state.
    return true;
}

void StateMachine::AddTransition(StateTransition transition) {
    // Copied so that the error message can still name both states after the condition has been
    // moved out.
    const StateTransitionPath path = transition.TransitionPath;
    if (!stateTransition.TryAdd(path, std::move(transition.TransitionCondition))) {
        throw std::logic_error(fmt::format("The transition from {} to {} is registered twice", path.SourceState->Name(),
                                           path.DestinationState->Name()));
    }
}

StateController::StateController(BaseState* owner)
    : ownerState(owner), tutorialEventServiceModule(GameEvents::TryGetModule(GameEventKeys::Tutorial::MODULE)) {
    if (!tutorialEventServiceModule)
        LogError("BaseState| GetTutorialEventModule GameState event module is missing");
}

StateController::~StateController() = default;

void StateController::Dispose() {
    // The current state has to run its exit before the states are disposed.
    stateMachine.Dispose();
    for (const auto& [type, state] : states)
        state->Dispose();
    tutorialEventServiceModule = nullptr;
}

void StateController::UpdateLogic(float deltaTime) {
    if (const auto state = CurrentState())
        state->UpdateLogic(deltaTime);
}

void StateController::UpdatePhysics() {
    if (const auto state = CurrentState())
        state->PhysicsUpdate();
}

bool StateController::ChangeState(StateKey state) {
    BaseState* target = FindState(state);
    // The current type is turned down before the machine is asked, so a registered path from a
    // state to itself is not taken through here.
    return target && !IsCurrentState(target->Type()) && stateMachine.ChangeState(*target);
}

void StateController::AddStateTransition(StateKey sourceState, StateKey destinationState,
                                         StateTransitionCondition condition) {
    const StateTransitionPath path{FindState(sourceState), FindState(destinationState)};
    if (!path.SourceState || !path.DestinationState) {
        throw std::logic_error(fmt::format("{} lacks a state of the transition from {} to {}", ClassName(),
                                           sourceState.index, destinationState.index));
    }
    stateMachine.AddTransition({path, std::move(condition)});
}

void StateController::AddStateStartedHandler(StateKey state, Callback<> handler) {
    specificStateStartedHandlerDict[state.index] = std::move(handler);
}

Ref<BaseState> StateController::TryGetStateByIndex(StateKey index) const {
    BaseState* state = FindState(index);
    if (!state)
        LogError(fmt::format("StateController doesn't contain state:{}", index.index));
    return state;
}

// Order matters to listeners: the tutorial event goes first, then OnStarting, then the handler for
// this one type.
void StateController::OnStateStarting(BaseState& state) {
    if (tutorialEventServiceModule)
        tutorialEventServiceModule->RaiseEvent(GameEventKeys::Tutorial::VERIFY_CAN_START);
    OnStarting(state);
    specificStateStartedHandlerDict.GetOr(state.Type())();
}

BaseState& StateController::AddState(Owned<BaseState> state) {
    // Taken before the move; the state object stays where it is when its ownership passes to the
    // map.
    BaseState& added = *state;
    if (!states.TryAdd(added.Type(), std::move(state))) {
        throw std::logic_error(fmt::format("{} has two states of type {}", ClassName(), added.Type()));
    }
    return added;
}

void StateController::InitializeStates() {
    for (const auto& [type, state] : states)
        state->Initialize();
}

void StateController::StartStateMachine(StateKey firstState) {
    stateMachine.Initialize(*states.at(firstState.index));
}

// Silent on a miss, unlike TryGetStateByIndex, because HasState and ChangeState treat an unknown
// type as an ordinary answer.
BaseState* StateController::FindState(StateKey state) const {
    const auto* found = states.TryGet(state.index);
    return found ? found->Get() : nullptr;
}

void StateController::Log(std::string_view message) const {
    DebugLogHelper::Log(message, LogChannel::StagingAndDevelopment);
}
void StateController::LogError(std::string_view message) const {
    DebugLogHelper::LogError(message, LogChannel::StagingAndDevelopment);
}

} // namespace pellinor
