#pragma once

#include "game/settings/widgets/ui_credits_panel.h"
#include "game/ui/pages/page_handle.h"

namespace pellinor {

/// Loads the credits page over the settings popup, relays its panel's events and unloads it.
class CreditsVisualizer : public Object {
public:
    Event<> EventSkipButtonClicked;
    Event<> EventShowSkipButtonButtonClicked;
    Event<> EventsCreditsSequenceEnd;

    void Init() {}
    /// Refused, with a log line, while a page is held.
    void LoadCreditsCanvas(Callback<> callback);
    void StartCreditsSequence();
    void SkipCreditsSequence();
    void UnloadCreditsCanvas();
    void Dispose();
    Ref<UICreditsPanel> CreditsPanel() const;

private:
    Routine LoadCreditsCanvasRoutine(Callback<> callback);
    void LogError(std::string_view message) const;

    PageHandle<UICreditsCanvas> creditsCanvas;
    RoutineSlot loadRoutine;
};

} // namespace pellinor
