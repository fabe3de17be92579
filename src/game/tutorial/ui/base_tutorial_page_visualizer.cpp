/*
 * Runs a staged load as a coroutine and takes the result down again in the opposite order. `Load`
 * guards and starts the routine, the routine moves `currentState` from `None` through `Loading` to
 * `Loaded`, and derived classes join in through the virtual hooks. `Unload` resets the state,
 * while `Dispose` also stops the routine.
 */
#include "game/tutorial/ui/base_tutorial_page_visualizer.h"

#include "game/foundation/logging.h"

namespace pellinor {

BaseTutorialPageVisualizer::~BaseTutorialPageVisualizer() = default;

void BaseTutorialPageVisualizer::LogError(std::string_view message) const {
    Logger().Error("{}| {}", typeName, message);
}

void BaseTutorialPageVisualizer::Load(std::optional<UIConfigurationEnum> overriddenConfigurationEnum) {
    if (currentState != TutorialPageState::None)
        return LogError(fmt::format("Load: Can't perform loading process in {} state.",
                                    currentState == TutorialPageState::Loading ? "Loading" : "Loaded"));
    // Neither `Unload` nor `Dispose` clears this flag, so the check still refuses when the state
    // is back at `None`.
    if (hasLoadRoutine)
        return LogError("Load: Can't perform loading process due to loadCanvasRoutine is not null.");
    hasLoadRoutine = true;
    loadCanvasRoutine.Restart(LoadUIProcess(overriddenConfigurationEnum));
}

Routine BaseTutorialPageVisualizer::LoadUIProcess(std::optional<UIConfigurationEnum> configuration) {
    currentState = TutorialPageState::Loading;
    tutorialCanvas.Load(UIPageEnum::TutorialOverlayCanvas, Bind(this, [this] { tutorialCanvas->Init(); }),
                        Bind(this, [this] { LogError("LoadUIProcess: Canvas can not be null."); }), configuration);
    co_await WaitUntil([this] { return !tutorialCanvas.IsLoading(); });
    if (!tutorialCanvas) {
        isLoadFailed = true;
        if (IsLoadUndoneWithoutCanvas())
            currentState = TutorialPageState::None;
        co_return;
    }
    mainPage.Load(Page(),
                  Bind(this,
                       [this] {
                           if (!OnPanelLoaded(mainPage.Instance()))
                               LogError("LoadUIProcess: Panel can not be null.");
                       }),
                  Bind(this, [this] { LogError("LoadUIProcess: Panel can not be null."); }), configuration);
    // Called right after the page request and before the wait for it, so an extra load started
    // here need not wait for the page.
    OnPanelLoadStarted();
    co_await WaitUntil([this] { return !mainPage.IsLoading(); });
    co_await WaitUntil([this] { return IsExtraLoadDone(); });
    currentState = TutorialPageState::Loaded;
}

void BaseTutorialPageVisualizer::Unload() {
    if (mainPage.IsHeld()) {
        // The hook runs while the page is still held, so a derived class can still unsubscribe
        // from it.
        OnPanelUnloading();
        mainPage.Release();
    }
    if (const Ref<UITutorialOverlayCanvas> canvas = tutorialCanvas.Get())
        canvas->Dispose();
    tutorialCanvas.Release();
    currentState = TutorialPageState::None;
}

void BaseTutorialPageVisualizer::Dispose() {
    // Stopping comes first: a routine still waiting could otherwise resume after `Unload` and set
    // the state to `Loaded`.
    loadCanvasRoutine.Stop();
    Unload();
}

} // namespace pellinor
