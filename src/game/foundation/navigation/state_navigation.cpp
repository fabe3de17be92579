/*
 * Walks the state tree from its root to a named destination, one hop at a time.
 * GenerateNavigationRoute has to run first, because it fills the table of next hops that Continue
 * reads. Navigate resets the walk and hands the root to Continue, which picks the next child and
 * starts RunStep. The state's own process then switches its machine and calls back into Continue,
 * until Complete reports the outcome. Saved copies of stepId are compared with its present value,
 * so that a late answer from an abandoned step is ignored.
 */
#include "game/foundation/navigation/state_navigation.h"

#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/state/state_controller.h"

namespace pellinor {
namespace {

constexpr Logger LOG("[{0}].{1} : ", "StateNavigationManager");
constexpr Logger HELPER_LOG("[{0}].{1} : ", "StateNavigationHelper");

} // namespace

Routine IStateTraversal::GetNavigationProcess(std::string, NavigationCallback) {
    return {};
}

// Throws std::bad_cast when the traversal state is not also a BaseState, since the cast is to a
// reference.
StateInfo::StateInfo(const IStateTraversal& state) {
    const auto& base = dynamic_cast<const BaseState&>(state);
    StateName = base.Name();
    StateIndex = base.Type();
}

StateNavigationManager::StateNavigationManager() {
    SharedContext::Add(this);
}

void StateNavigationManager::GenerateNavigationRoute(IStateTraversal* rootState) {
    root = rootState;
    routeIndex.clear();
    BuildRoutes(StateInfo(*root).StateName);
}

// Finishes a child's routes before copying them up to the parent with that child as the first hop.
// From LobbyState the entry for ShopArenaState is MainMenuState, while from MainMenuState it is
// ShopMenuState. The recursion stops at leaves, so the table must not contain a cycle.
void StateNavigationManager::BuildRoutes(const std::string& parentName) {
    for (const StateInfo& child : StateNavigationIndex::TraversalPathIndex().GetOr(parentName)) {
        BuildRoutes(child.StateName);
        routeIndex[parentName][child.StateName] = child;
        for (const std::string& descendant : routeIndex.GetOr(child.StateName).Keys())
            routeIndex[parentName][descendant] = child;
    }
}

// Drops the walk without raising EventNavigationEnd. The routes, the root and a pending override
// stay, so navigation can start again.
void StateNavigationManager::OnRestart() {
    destStateName.clear();
    currentStateName.clear();
    isNavigating = false;
    AbandonStep();
}

void StateNavigationManager::Dispose() {
    OnRestart();
    routeIndex.clear();
    root = nullptr;
    SharedContext::Remove(this);
}

void StateNavigationManager::Navigate(std::string_view destination, NavigationData additionalData) {
    // Before start-up builds the route, or after disposal, there is no tree to walk.
    if (!root) {
        LOG.Error("no route has been generated, can not go to state[{}]", destination);
        return;
    }
    currentStateName = StateInfo(*root).StateName;
    // The override is read here but cleared only in Complete, so a navigation that is overtaken
    // leaves it in force for its successor.
    destStateName = HasOverrideNavigate() ? overrideStateName : std::string(destination);
    currentAdditionalDataContainer = HasOverrideNavigate() ? overrideAdditionalDataContainer : additionalData;
    isNavigating = true;
    AbandonStep();

    // A listener of the start event may itself call Navigate or OnRestart. Either one moves stepId
    // through AbandonStep, and this older call must then not start a second walk.
    const int startId = stepId;
    EventNavigationStart(destStateName);
    if (startId == stepId)
        Continue(root);
}

// The root's own name is not among its routes, so the answer for it is false, although navigating
// to the root completes at once as reached.
bool StateNavigationManager::HasRoute(std::string_view destination) const {
    if (!root)
        return false;
    const auto* routes = routeIndex.TryGet(StateInfo(*root).StateName);
    return routes && routes->contains(destination);
}

void StateNavigationManager::OverrideNavigate(std::string_view destination, NavigationData additionalData) {
    overrideStateName = destination;
    overrideAdditionalDataContainer = std::move(additionalData);
}

void StateNavigationManager::Continue(IStateTraversal* state) {
    // Taking a new number first makes the step that called back outdated. With a null state
    // currentStateName keeps the last state entered, so Complete reports where the walk stopped.
    const int id = ++stepId;
    if (state)
        currentStateName = StateInfo(*state).StateName;
    if (!state || currentStateName == destStateName)
        return Complete();

    const auto* routes = routeIndex.TryGet(currentStateName);
    if (!routes) {
        LOG.Error("not found route index of state[{}]", currentStateName);
        return Complete();
    }
    if (!routes->contains(destStateName)) {
        LOG.Error("not found route to state[{}]", destStateName);
        return Complete();
    }
    // Copied, so the name outlives any change a listener makes to the routes.
    const std::string nextStateName = routes->at(destStateName).StateName;
    EventNavigationProgress(currentStateName, nextStateName);
    if (id == stepId)
        navigationRoutine.Restart(RunStep(state, nextStateName));
}

Routine StateNavigationManager::RunStep(Ref<IStateTraversal> state, std::string route) {
    // A callback raises stepId through Continue, so the check after the await passes only for a
    // process that ended without an answer. A second callback from the same step is ignored for
    // the same reason.
    const int id = stepId;
    const NavigationCallback onEntered = Bind(this, [this, id](IStateTraversal* next) {
        if (id == stepId)
            Continue(next);
    });
    co_await state->GetNavigationProcess(route, onEntered);
    if (id == stepId)
        Continue(nullptr);
}

// Clears everything before raising the event, so a listener can start the next navigation without
// having its values wiped. GetCurrentAdditionalData is therefore already empty when the listener
// runs.
void StateNavigationManager::Complete() {
    const std::string stateName = std::exchange(currentStateName, {});
    const bool isReached = stateName == destStateName;
    destStateName.clear();
    overrideStateName.clear();
    isNavigating = false;
    currentAdditionalDataContainer = nullptr;
    overrideAdditionalDataContainer = nullptr;
    EventNavigationEnd(isReached, stateName);
}

void StateNavigationManager::AbandonStep() {
    ++stepId;
    navigationRoutine.Stop();
}

void StateNavigationHelper::ChangeStateAndContinue(StateController* stateController, StateKey stateIndex,
                                                   const NavigationCallback& callback) {
    if (!stateController) {
        HELPER_LOG.Error("stateController is null");
        return callback(nullptr);
    }
    stateController->ChangeState(stateIndex);
    // The child is looked up only after the change. A null result ends the navigation in Continue.
    callback(stateController->TryGetStateByIndex(stateIndex).As<IStateTraversal>());
}

void StateNavigationHelper::Navigate(std::string_view targetState, NavigationData additionalData) {
    Require<StateNavigationManager>().Navigate(targetState, std::move(additionalData));
}

void StateNavigationHelper::NavigateWithFetchBacktrackData(std::string_view targetState) {
    Require<SaveNavigationDataManager>().FetchBacktrackData(targetState);
    Navigate(targetState);
}

void StateNavigationHelper::NavigateWithPushData(std::string_view targetState, std::string_view ownerState,
                                                 NavigationData additionalData) {
    NavigateWithPushData(targetState, targetState, ownerState, std::move(additionalData));
}

void StateNavigationHelper::NavigateWithPushData(std::string_view targetState,
                                                 std::string_view startBackTrackingFromState,
                                                 std::string_view backToState, NavigationData additionalData) {
    // The data goes on the back stack and is not passed to Navigate. The push comes first because
    // Navigate raises its start event before it returns.
    Require<SaveNavigationDataManager>().PushDataToStack(startBackTrackingFromState, backToState,
                                                         std::move(additionalData));
    Navigate(targetState);
}

} // namespace pellinor
