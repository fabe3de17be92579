/*
 * Drives the life of the credits page: loading it, passing its panel's events on, starting or
 * skipping the sequence, and unloading. The panel is looked up through the page handle at each
 * use, so start and skip calls do nothing while there is no page. Loading runs as a routine, and
 * its callback comes only after the relays are connected.
 */
#include "game/settings/visualizers/credits_visualizer.h"

#include "game/foundation/logging.h"

namespace pellinor {

void CreditsVisualizer::LogError(std::string_view message) const {
    DebugLogHelper::LogError(fmt::format("CreditsVisualizer | {}", message), LogChannel::All);
}

Ref<UICreditsPanel> CreditsVisualizer::CreditsPanel() const {
    const Ref<UICreditsCanvas> canvas = creditsCanvas.Get();
    return canvas ? canvas->CreditsPanel() : nullptr;
}

void CreditsVisualizer::LoadCreditsCanvas(Callback<> callback) {
    if (creditsCanvas.IsHeld()) {
        LogError("LoadCreditsCanvas already call");
        return;
    }
    loadRoutine.Restart(LoadCreditsCanvasRoutine(std::move(callback)));
}

Routine CreditsVisualizer::LoadCreditsCanvasRoutine(Callback<> callback) {
    creditsCanvas.Load(UIPageEnum::CreditsCanvas, Bind(this, [this] {
                           if (const Ref<UICreditsPanel> panel = CreditsPanel())
                               panel->Init();
                       }));
    // The events can be connected only once a panel exists. If loading ends without one, the
    // routine stops below and the callback is not run.
    co_await WaitWhile([this] { return creditsCanvas.IsLoading(); });
    const Ref<UICreditsPanel> panel = CreditsPanel();
    if (!panel)
        co_return;
    panel->EventSkipButtonClicked.Relay(this, EventSkipButtonClicked);
    panel->EventShowSkipButtonButtonClicked.Relay(this, EventShowSkipButtonButtonClicked);
    panel->EventCreditsSequenceEnd.Relay(this, EventsCreditsSequenceEnd);
    callback();
}

void CreditsVisualizer::StartCreditsSequence() {
    if (const Ref<UICreditsPanel> panel = CreditsPanel())
        panel->StartCreditsSequence();
}

void CreditsVisualizer::SkipCreditsSequence() {
    if (const Ref<UICreditsPanel> panel = CreditsPanel())
        panel->SkipCreditSequence();
}

void CreditsVisualizer::UnloadCreditsCanvas() {
    // Stopped first, so that a load still waiting cannot go on to connect relays or run its
    // callback while the page is being released.
    loadRoutine.Stop();
    if (const Ref<UICreditsPanel> panel = CreditsPanel())
        panel->Dispose();
    creditsCanvas.Release();
}

void CreditsVisualizer::Dispose() {
    if (const Ref<UICreditsPanel> panel = CreditsPanel()) {
        panel->EventSkipButtonClicked.Remove(this);
        panel->EventShowSkipButtonButtonClicked.Remove(this);
        panel->EventCreditsSequenceEnd.Remove(this);
    }
    UnloadCreditsCanvas();
}

} // namespace pellinor
