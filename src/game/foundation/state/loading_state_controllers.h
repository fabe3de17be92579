#pragma once

#include "game/foundation/state/state_controller.h"

namespace pellinor {

/// The screen that covers the change to a menu which takes time to appear.
class ILoadingTransition {
public:
    virtual ~ILoadingTransition() = default;
    virtual void ShowLoadingTransition() = 0;
    virtual void HideLoadingTransition() = 0;
    virtual void Dispose() = 0;
};

/// A controller whose next state can be asked to appear behind the loading screen.
class BaseStateControllerWithLoading : public StateController {
public:
    /// With the game's own loading screen.
    explicit BaseStateControllerWithLoading(BaseState* owner);
    BaseStateControllerWithLoading(BaseState* owner, Owned<ILoadingTransition> initializedVisualizer)
        : StateController(owner), loadingVisualizer(std::move(initializedVisualizer)) {}

    void Dispose() override;
    void SetForceShowLoadingOnEnterState(bool isShow) { isForceShowLoadingOnEnterState = isShow; }
    /// Shows the loading screen if that has been asked for.
    bool TryForceShowLoadingOnEnterState(bool autoResetBool = true);
    void HideLoading();

private:
    Owned<ILoadingTransition> loadingVisualizer;
    bool isForceShowLoadingOnEnterState = false;
};

/// Whatever performs and counts a preload.
class IPreloadProgress {
public:
    virtual ~IPreloadProgress() = default;
    virtual bool IsPreloadDone() const = 0;
};

struct PreloadParams {
    bool IsEnterStateAfterPreloaded = true;
    std::optional<int> InitialStateIndex = {};
    Set<std::string> Atlases = {};
};

/// The part of BasePreloadStateController that does not depend on the type of its parameters.
class PreloadStateControllerCore : public StateController {
public:
    Event<> EventPreloadDone;
    Event<> EventInitialStateAfterEntered;

    using StateController::StateController;

    void Dispose() override;
    virtual int DefaultStateIndex() const { return 0; }
    virtual bool IsPreloadDone() const;
    /// For parameters that asked not to enter it as soon as the preload is done.
    void EnterInitialState();
    bool IsInitialized() const { return isInitialized; }

protected:
    void MarkInitialized(const PreloadParams& preloadParams);
    void RestartWaitForPreload() { waitRoutine.Restart(WaitForPreload()); }

    /// Set, and owned, by the derived controller.
    Ref<IPreloadProgress> preloadVisualizer;

private:
    Routine WaitForPreload();
    bool TryEnterInitialState();
    void RaiseGuarded(const Event<>& event);

    bool isInitialized = false;
    bool isEnterStateAfterPreloaded = true;
    std::optional<int> initialStateIndex;
    RoutineSlot waitRoutine;
};

/// A controller that starts its machine only when what its screens need has been loaded. `T` is a PreloadParams.
template <class T = PreloadParams>
class BasePreloadStateController : public PreloadStateControllerCore {
public:
    using PreloadStateControllerCore::PreloadStateControllerCore;

    virtual void Initialize(const T& preloadParams) {
        MarkInitialized(preloadParams);
        cachedPreloadParams = preloadParams;
        Preload(preloadParams);
        RestartWaitForPreload();
    }

    void Dispose() override {
        if (const auto preloadParams = std::exchange(cachedPreloadParams, std::nullopt))
            UnPreload(*preloadParams);
        PreloadStateControllerCore::Dispose();
    }

protected:
    virtual void Preload(const T& preloadParams) = 0;
    virtual void UnPreload(const T& preloadParams) = 0;

    std::optional<T> cachedPreloadParams;
};

} // namespace pellinor
