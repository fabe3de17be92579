#pragma once

#include "game/foundation/state/base_state.h"

namespace pellinor {

class BaseGameEventServiceModule;

struct StateTransitionPath {
    const BaseState* SourceState = nullptr;
    const BaseState* DestinationState = nullptr;

    size_t Hash() const {
        return (reinterpret_cast<size_t>(SourceState) * 31 + reinterpret_cast<size_t>(DestinationState)) >> 4;
    }
    bool operator==(const StateTransitionPath&) const = default;
};

struct StateTransition {
    StateTransitionPath TransitionPath;
    StateTransitionCondition TransitionCondition;
};

/// The current state and the table of allowed changes.
class StateMachine {
public:
    /// Enters the state; nothing is exited and no transition is consulted.
    void Initialize(BaseState& startingState);
    /// Exits the current state. The table stays.
    void Dispose();
    bool ChangeState(BaseState& destinationState);
    /// Throws when the path is there already.
    void AddTransition(StateTransition transition);

    bool IsInitialized() const { return currentState != nullptr; }
    Ref<BaseState> CurrentState() const { return currentState; }

private:
    Ref<BaseState> currentState;
    Map<StateTransitionPath, StateTransitionCondition> stateTransition;
};

/// Owns the states of one flow and moves between them. A state may change state from inside its own entry.
///
///     TowerStateController::TowerStateController(BaseState* owner) : StateController(owner) {
///         AddState<TowerMainState>(this);
///         AddState<TowerSquadState>(this);
///         InitializeStates();
///         StartStateMachine(TowerStateTypeEnum::Main);
///     }
class StateController : public Object, public IStateHandler {
public:
    Event<BaseState&> OnStarting;
    Event<BaseState&> OnStarted;
    Event<BaseState&> OnEnding;
    Event<BaseState&> OnEnded;

    explicit StateController(BaseState* owner = nullptr);
    ~StateController() override;

    virtual void Dispose();
    virtual void UpdateLogic(float deltaTime);
    virtual void UpdatePhysics();

    /// False, with nothing changed or logged, for an unknown or the current type and a missing or refused transition.
    bool ChangeState(StateKey state);
    /// Throws for an unknown type and for a pair that is registered already.
    void AddStateTransition(StateKey sourceState, StateKey destinationState, StateTransitionCondition condition = {});
    /// Enters or replaces the one callback that runs when that state starts.
    void AddStateStartedHandler(StateKey state, Callback<> handler);
    /// Logs a miss.
    [[nodiscard]] Ref<BaseState> TryGetStateByIndex(StateKey index) const;
    bool HasState(StateKey state) const { return FindState(state) != nullptr; }

    Ref<BaseState> OwnerState() const { return ownerState; }
    Ref<BaseState> CurrentState() const { return stateMachine.CurrentState(); }
    /// Throws without a current state.
    int CurrentStateType() const { return CurrentState()->Type(); }
    bool IsCurrentState(StateKey state) const { return CurrentState() && CurrentStateType() == state.index; }

    BaseState* GetOwnerState() const final { return ownerState; }
    void OnStateStarting(BaseState& state) override;
    void OnStateStarted(BaseState& state) override { OnStarted(state); }
    void OnStateEnding(BaseState& state) override { OnEnding(state); }
    void OnStateEnded(BaseState& state) override { OnEnded(state); }

protected:
    /// Creates a state and enters it under its own Type.
    template <class State, class... Args>
    State& AddState(Args&&... args) {
        return static_cast<State&>(AddState(MakeOwned<State>(std::forward<Args>(args)...)));
    }
    BaseState& AddState(Owned<BaseState> state);
    /// Call it once every state has been added.
    void InitializeStates();
    void StartStateMachine(StateKey firstState);
    BaseState* FindState(StateKey state) const;

    void Log(std::string_view message) const;
    void LogError(std::string_view message) const;

    Map<int, Owned<BaseState>> states;
    StateMachine stateMachine;

private:
    Ref<BaseState> ownerState;
    Ref<BaseGameEventServiceModule> tutorialEventServiceModule;
    Map<int, Callback<>> specificStateStartedHandlerDict;
};

} // namespace pellinor
