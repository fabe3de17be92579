/*
 * Adds two things to a state controller: a loading screen that can be requested for the next
 * state, and a start that waits for a preload. The preload controller is first marked initialized,
 * then a routine polls the progress, raises the preload event and, if the parameters ask for it,
 * enters the initial state. Otherwise the owner enters it later by an explicit call.
 */
#include "game/foundation/state/loading_state_controllers.h"

#include "game/ui/loading_visualizer.h"

namespace pellinor {

BaseStateControllerWithLoading::BaseStateControllerWithLoading(BaseState* owner) : StateController(owner) {
    auto visualizer = MakeOwned<LoadingVisualizer>();
    visualizer->Init();
    loadingVisualizer = std::move(visualizer);
}

void BaseStateControllerWithLoading::Dispose() {
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    loadingVisualizer = nullptr;
    StateController::Dispose();
}

bool BaseStateControllerWithLoading::TryForceShowLoadingOnEnterState(bool autoResetBool) {
    if (!isForceShowLoadingOnEnterState)
        return false;
    // With auto reset, one request shows the screen once; without it, the request stays set for
    // the following states too.
    isForceShowLoadingOnEnterState = !autoResetBool;
    loadingVisualizer->ShowLoadingTransition();
    return true;
}

void BaseStateControllerWithLoading::HideLoading() {
    // A state that exits during Dispose finds the visualizer gone.
    if (loadingVisualizer)
        loadingVisualizer->HideLoadingTransition();
}

void PreloadStateControllerCore::Dispose() {
    // Stopped before the base is disposed, so that the wait cannot resume and start the state
    // machine during or after the teardown.
    waitRoutine.Stop();
    isInitialized = false;
    StateController::Dispose();
}

bool PreloadStateControllerCore::IsPreloadDone() const {
    if (preloadVisualizer)
        return preloadVisualizer->IsPreloadDone();
    LogError("PreloadVisualizer is still null.");
    // Counts as done, so that a controller without a progress source does not wait forever.
    return true;
}

void PreloadStateControllerCore::EnterInitialState() {
    if (!isInitialized)
        LogError("Cannot enter initial state because the controller is not initialized yet.");
    else if (!IsPreloadDone())
        LogError("Cannot enter initial state because the preload is not done yet.");
    else if (stateMachine.IsInitialized())
        LogError("Cannot enter initial state because the state machine is already initialized.");
    else
        TryEnterInitialState();
}

void PreloadStateControllerCore::MarkInitialized(const PreloadParams& preloadParams) {
    isInitialized = true;
    isEnterStateAfterPreloaded = preloadParams.IsEnterStateAfterPreloaded;
    initialStateIndex = preloadParams.InitialStateIndex;
}

Routine PreloadStateControllerCore::WaitForPreload() {
    co_await WaitUntil([this] { return IsPreloadDone(); });
    RaiseGuarded(EventPreloadDone);
    if (isInitialized && isEnterStateAfterPreloaded)
        TryEnterInitialState();
}

bool PreloadStateControllerCore::TryEnterInitialState() {
    // An index given in the parameters wins even when it is 0, since only an absent one falls back
    // to the default.
    const int type = initialStateIndex.value_or(DefaultStateIndex());
    if (!FindState(type)) {
        LogError(fmt::format("StateIndex {} not found. Unable to init stateMachine.", type));
        return false;
    }
    // A listener of the preload event may already have called EnterInitialState; the waiting
    // routine then arrives here second and must not start the machine again.
    if (stateMachine.IsInitialized())
        return false;
    StartStateMachine(type);
    RaiseGuarded(EventInitialStateAfterEntered);
    return true;
}

void PreloadStateControllerCore::RaiseGuarded(const Event<>& event) {
    try {
        event();
    } catch (const std::exception& exception) {
        // Logged rather than passed on, so that a failing listener of the preload event does not
        // keep the routine from entering the initial state. Only exceptions derived from
        // std::exception are held back.
        LogError(fmt::format("There is an exception while invoking the event: {}", exception.what()));
    }
}

} // namespace pellinor
