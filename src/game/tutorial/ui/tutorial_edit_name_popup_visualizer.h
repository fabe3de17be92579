#pragma once

#include "game/ui/pages/page_handle.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

class UINameAdjustmentPopup;
enum class NameVerificationErrorTypeEnum;

/// The page of the player's name popup that the story tutorials open.
class UITutorialEditNameCanvas : public BaseUIPage {
public:
    void Describe(Fields& fields) override;
    const Ref<UINameAdjustmentPopup>& NameAdjustmentPopup() const { return nameAdjustmentPopup; }

private:
    Ref<UINameAdjustmentPopup> nameAdjustmentPopup;
};

/// Loads the name popup, shows it filled with the player's saved name, passes every change of the text and every
/// confirm on, and draws the verdict that the tutorial hands back. It is loaded once in its life: a `Load` after
/// `Unload` is refused, and a tutorial builds a new one for each run.
class TutorialEditNamePopupVisualizer : public Object {
public:
    enum class State { None, Loading, Loaded };

    Event<> EventEditNameConfirmButtonClicked;
    Event<std::string> EventEditNameInputTextChanged;

    void Init();
    void Load();
    void Unload();
    void Dispose();
    State CurrentState() const { return currentState; }

    void ShowNameAdjustmentPopup();
    void UpdateNameAdjustmentPopup(bool isNameEmpty, bool isPassVerification,
                                   NameVerificationErrorTypeEnum nameVerificationErrorType, bool isShowPassIcon);
    void HidePopup();

private:
    void OnLoaded();
    void Subscribe();
    void Unsubscribe();
    void LogError(std::string_view message) const;
    /// Hides the popup and, once it has gone, empties it, so that it leaves as it stood.
    Routine HidePopupRoutine();

    PageHandle<UITutorialEditNameCanvas> mainCanvas;
    Ref<UINameAdjustmentPopup> mainPopup;
    std::string playerName;
    RoutineSlot hidePopupRoutine;
    State currentState = State::None;
    bool hasLoadRoutine = false;
};

} // namespace pellinor
