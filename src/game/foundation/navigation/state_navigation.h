#pragma once

#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/state/base_state.h"

namespace pellinor {

class IStateTraversal;

/// Takes the child that has been entered, or null when the step cannot go on.
using NavigationCallback = Callback<IStateTraversal*>;

/// A BaseState that navigation can reach. Every state of the navigation table derives from this, leaves included.
class IStateTraversal {
public:
    virtual ~IStateTraversal() = default;
    /// When ready, switches the state's own machine to the child named `route` and calls back, as a rule through
    /// StateNavigationHelper::ChangeStateAndContinue. Ending without calling back ends the navigation here.
    virtual Routine GetNavigationProcess(std::string route, NavigationCallback callback);
};

struct StateInfo {
    StateInfo() = default;
    StateInfo(std::string stateName, StateKey stateIndex)
        : StateName(std::move(stateName)), StateIndex(stateIndex.index) {}
    explicit StateInfo(const IStateTraversal& state);

    std::string StateName;
    int StateIndex = 0;
};

/// The tree of navigable states.
class StateNavigationIndex {
public:
    /// The lobby's type in the top-level machine.
    static constexpr int DEFAULT_ROOT_INDEX = 13;

    /// The children of each parent, by state name.
    static const Map<std::string, std::vector<StateInfo>>& TraversalPathIndex();
    /// The type of the named state in its own controller, which spares a parent a table of its routes.
    [[nodiscard]] static std::optional<int> TryGetChildIndex(std::string_view parentName, std::string_view childName);
};

/// Takes the player to a named state by walking the tree down from the lobby, one machine at a time.
class StateNavigationManager : public Object {
public:
    /// The destination.
    Event<std::string> EventNavigationStart;
    /// The current state and the next.
    Event<std::string, std::string> EventNavigationProgress;
    /// Whether the destination was reached, and where the walk ended.
    Event<bool, std::string> EventNavigationEnd;

    StateNavigationManager();
    void GenerateNavigationRoute(IStateTraversal* rootState);
    void OnRestart();
    void Dispose();

    /// Takes over from a navigation that is under way.
    void Navigate(std::string_view destination, NavigationData additionalData = {});
    /// Makes the next navigation go here, whatever it is asked.
    void OverrideNavigate(std::string_view destination, NavigationData additionalData = {});

    /// Whether some state below the lobby bears this name, so that a navigation there can arrive.
    bool HasRoute(std::string_view destination) const;
    bool IsNavigating() const { return isNavigating; }
    bool HasOverrideNavigate() const { return !overrideStateName.empty(); }
    const std::string& GetDestinationStateName() const { return destStateName; }
    NavigationData GetCurrentAdditionalData() const { return currentAdditionalDataContainer; }

private:
    void BuildRoutes(const std::string& parentName);
    void Continue(IStateTraversal* state);
    Routine RunStep(Ref<IStateTraversal> state, std::string route);
    void Complete();
    void AbandonStep();

    /// For each parent, the next hop towards every state below it.
    Map<std::string, Map<std::string, StateInfo>> routeIndex;
    Ref<IStateTraversal> root;
    std::string destStateName;
    std::string currentStateName;
    std::string overrideStateName;
    NavigationData currentAdditionalDataContainer;
    NavigationData overrideAdditionalDataContainer;
    bool isNavigating = false;
    RoutineSlot navigationRoutine;
    /// Tells the running step from one that has been answered or overtaken.
    int stepId = 0;
};

/// Short cuts to the registered managers.
class StateNavigationHelper {
public:
    static void ChangeStateAndContinue(StateController* stateController, StateKey stateIndex,
                                       const NavigationCallback& callback);
    static void Navigate(std::string_view targetState, NavigationData additionalData = {});
    /// The screen being left supplies the way back.
    static void NavigateWithFetchBacktrackData(std::string_view targetState);
    static void NavigateWithPushData(std::string_view targetState, std::string_view ownerState,
                                     NavigationData additionalData);
    /// For a destination below the menu whose back button is meant.
    static void NavigateWithPushData(std::string_view targetState, std::string_view startBackTrackingFromState,
                                     std::string_view backToState, NavigationData additionalData);
};

} // namespace pellinor
