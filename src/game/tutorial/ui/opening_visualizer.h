#pragma once

#include "game/ui/pages/page_handle.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

/// The page over the opening video: one skip button.
class UIOpeningCanvas : public BaseUIPage {
public:
    Event<> EventSkipOpeningButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void ShowSkipOpeningButton() { skipOpeningButton->SetActive(true); }
    void HideSkipOpeningButton() { skipOpeningButton->SetActive(false); }

private:
    void OnSkipOpeningButtonClicked() { EventSkipOpeningButtonClicked(); }

    Ref<GameButton> skipOpeningButton;
};

/// Loads the opening's page and shows its skip button when the opening tutorial asks. Every call is a silent no-op
/// without the page, so a sequence that did not load it may still make them.
class OpeningVisualizer : public Object {
public:
    enum class State { None, Loading, Loaded };

    Event<> EventSkipOpeningButtonClicked;

    void Init() {}
    void Load();
    void Unload();
    void Dispose();
    State CurrentState() const { return currentState; }

    void Show();
    void Hide();
    void ShowSkipOpeningButton();
    void HideSkipOpeningButton();

private:
    Routine LoadUIProcess();
    void LogError(std::string_view message) const;

    PageHandle<UIOpeningCanvas> mainCanvas;
    RoutineSlot loadCanvasRoutine;
    bool hasLoadRoutine = false;
    State currentState = State::None;
};

} // namespace pellinor
