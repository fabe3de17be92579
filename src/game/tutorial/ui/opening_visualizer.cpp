/*
 * Loads one page with a skip button and passes its presses on to the listeners of the visualizer.
 * A press travels from the button to the canvas event and from there, through a relay made when
 * the page arrives, to the visualizer's own event. `Unload` undoes these links and then lets the
 * page go.
 */
#include "game/tutorial/ui/opening_visualizer.h"

#include "game/foundation/logging.h"

namespace pellinor {

REGISTER_COMPONENT(UIOpeningCanvas);

void UIOpeningCanvas::Describe(Fields& fields) {
    fields("skipOpeningButton", skipOpeningButton);
}

void UIOpeningCanvas::Init() {
    skipOpeningButton->ButtonClicked.Add(this, &UIOpeningCanvas::OnSkipOpeningButtonClicked);
}

void UIOpeningCanvas::Dispose() {
    if (skipOpeningButton)
        skipOpeningButton->ButtonClicked.Remove(this);
}

void OpeningVisualizer::LogError(std::string_view message) const {
    Logger().Error("OpeningVisualizer| {}", message);
}

// The routine's first step marks the page as loading, so a second call in the same frame is refused by state.
void OpeningVisualizer::Load() {
    if (currentState != State::None)
        return LogError(fmt::format("Load: Can't perform loading process in {} state.",
                                    currentState == State::Loading ? "Loading" : "Loaded"));
    // `Unload` returns the state to `None` but leaves this flag set, so one visualizer starts its
    // load only once.
    if (hasLoadRoutine)
        return LogError("Load: Can't perform loading process due to loadCanvasRoutine is not null.");
    hasLoadRoutine = true;
    loadCanvasRoutine.Restart(LoadUIProcess());
}

Routine OpeningVisualizer::LoadUIProcess() {
    if (currentState != State::None) {
        LogError("LoadUIProcess: Load process should not be called multiple times without unloading.");
        co_return;
    }
    currentState = State::Loading;
    mainCanvas.Load(UIPageEnum::OpeningCanvas,
                    Bind(this,
                         [this] {
                             mainCanvas->Init();
                             mainCanvas->EventSkipOpeningButtonClicked.Relay(this, EventSkipOpeningButtonClicked);
                         }),
                    Bind(this, [this] { LogError("LoadUIProcess: Panel can not be null."); }));
    co_await WaitUntil([this] { return !mainCanvas.IsLoading(); });
    // This is reached when the request is over, with or without a page. `Loaded` therefore does
    // not promise a canvas, and the calls below test `mainCanvas` themselves.
    currentState = State::Loaded;
}

void OpeningVisualizer::Show() {
    if (mainCanvas)
        mainCanvas->Show();
}

void OpeningVisualizer::Hide() {
    if (mainCanvas)
        mainCanvas->Hide();
}

void OpeningVisualizer::ShowSkipOpeningButton() {
    if (mainCanvas)
        mainCanvas->ShowSkipOpeningButton();
}

void OpeningVisualizer::HideSkipOpeningButton() {
    if (mainCanvas)
        mainCanvas->HideSkipOpeningButton();
}

void OpeningVisualizer::Unload() {
    // The relay and the button link are removed before the release, while the canvas can still be
    // reached.
    if (const Ref<UIOpeningCanvas> canvas = mainCanvas.Get()) {
        canvas->EventSkipOpeningButtonClicked.Remove(this);
        canvas->Dispose();
    }
    mainCanvas.Release();
    currentState = State::None;
}

void OpeningVisualizer::Dispose() {
    // A routine left waiting could set `Loaded` after `Unload` has put the state back to `None`.
    loadCanvasRoutine.Stop();
    Unload();
}

} // namespace pellinor
