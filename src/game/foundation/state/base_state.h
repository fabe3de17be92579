#pragma once

#include "game/foundation/prelude.h"

#include <exception>
#include <functional>

namespace pellinor {

class BaseState;
class StateController;

/// The key of a state in its controller, given as a number, an enumerator, or a string enumeration with a TypeIndex.
struct StateKey {
    constexpr StateKey(int type) : index(type) {}
    template <AnyStringEnum T>
    constexpr StateKey(T type) : index(type->TypeIndex) {}
    template <class T>
        requires std::is_enum_v<T>
    constexpr StateKey(T type) : index(static_cast<int>(type)) {}

    int index;
};

/// Whether a transition may be taken now; an empty one always allows it. It may capture the state or its controller.
using StateTransitionCondition = std::function<bool()>;

/// What a state knows of its controller.
class IStateHandler {
public:
    virtual ~IStateHandler() = default;
    virtual BaseState* GetOwnerState() const = 0;
    virtual void OnStateStarting(BaseState& state) = 0;
    virtual void OnStateStarted(BaseState& state) = 0;
    virtual void OnStateEnding(BaseState& state) = 0;
    virtual void OnStateEnded(BaseState& state) = 0;
};

/// One state of a flow. It registers its outgoing transitions in Initialize.
class BaseState : public Object {
public:
    explicit BaseState(IStateHandler* handler) : stateHandler(handler) {}

    /// Unique within the controller.
    virtual int Type() const = 0;
    /// The class name, by which navigation knows the state.
    virtual const std::string& Name() const { return ClassName(); }
    virtual void Initialize() { hasInitialized = true; }
    virtual void Dispose();
    virtual bool IsReadyForGameRestart() const { return true; }
    virtual void UpdateLogic(float /*deltaTime*/) {}
    virtual void PhysicsUpdate() {}

    /// For the state machine only.
    void EnterState();
    void ExitState();

    bool IsStateActive() const { return isStateActive; }
    bool HasInitialized() const { return hasInitialized; }
    Ref<IStateHandler> StateHandler() const { return stateHandler; }

protected:
    virtual void OnEnterState() { LogEnterState(); }
    virtual void OnExitState() { LogExitState(); }
    /// "Controller: Entered Name state" and "Controller: Exit Name state", with the two class names.
    virtual void LogEnterState();
    virtual void LogExitState();
    virtual void LogError(std::string_view message) const;
    void Log(std::string_view message) const;
    void LogWarning(std::string_view message) const;
    void LogException(const std::exception& exception) const;

    /// The handler as the controller that it is.
    StateController& Controller() const;
    /// Allows the change from this state to the destination.
    void AddTransitionTo(StateKey destination, StateTransitionCondition condition = {});

private:
    Ref<IStateHandler> stateHandler;
    bool hasInitialized = false;
    bool isStateActive = false;
};

} // namespace pellinor
