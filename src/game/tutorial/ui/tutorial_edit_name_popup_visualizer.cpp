/*
 * Runs a name popup from its loading to its teardown. Load asks for the page, and OnLoaded takes
 * the popup out of it, initialises it and hooks its two events, which are passed on through this
 * object's own events. Showing, updating and hiding work through the popup pointer and log an
 * error while it is null, which it is before OnLoaded and after Unload. A confirm changes nothing
 * here by itself: the listener reaches a verdict and hands it back through
 * UpdateNameAdjustmentPopup.
 */
#include "game/tutorial/ui/tutorial_edit_name_popup_visualizer.h"

#include "game/app/game_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/social/player_profile_info.h"
#include "game/social/widgets/base_ui_text_adjustment_popup.h"

namespace pellinor {

REGISTER_COMPONENT(UITutorialEditNameCanvas);

void UITutorialEditNameCanvas::Describe(Fields& fields) {
    fields("nameAdjustmentPopup", nameAdjustmentPopup);
}

void TutorialEditNamePopupVisualizer::LogError(std::string_view message) const {
    Logger().Error("TutorialEditNamePopupVisualizer| {}", message);
}

// The saved name is read again each time the popup opens, so it never shows what was typed before.
void TutorialEditNamePopupVisualizer::Init() {
    currentState = State::None;
}

void TutorialEditNamePopupVisualizer::Load() {
    if (currentState != State::None)
        return LogError(fmt::format("Load: Can't perform loading process in {} state.",
                                    currentState == State::Loading ? "Loading" : "Loaded"));
    // Unload puts the state back to None, so the check above would let a second Load through; this
    // flag stays set until Dispose.
    if (hasLoadRoutine)
        return LogError("Load: Can't perform loading process due to loadCanvasRoutine is not null.");
    hasLoadRoutine = true;
    currentState = State::Loading;
    mainCanvas.Load(UIPageEnum::TutorialEditNameCanvas, Bind(this, &TutorialEditNamePopupVisualizer::OnLoaded),
                    Bind(this, [this] {
                        LogError("LoadCanvasProcess: UITutorialEditNameCanvas is missing");
                        // A failed load ends in Loaded too, so code that waits for that state goes
                        // on; mainPopup stays null and later calls log an error.
                        currentState = State::Loaded;
                    }));
}

void TutorialEditNamePopupVisualizer::OnLoaded() {
    currentState = State::Loaded;
    mainPopup = mainCanvas->NameAdjustmentPopup();
    if (!mainPopup)
        return LogError("LoadCanvasProcess: edit name popup is missing in UITutorialEditNameCanvas");
    mainPopup->Init();
    Subscribe();
}

void TutorialEditNamePopupVisualizer::Subscribe() {
    mainPopup->EventInputTextChanged.Add(this, [this](const std::string& text) {
        if (EventEditNameInputTextChanged.HasListeners())
            EventEditNameInputTextChanged(text);
    });
    mainPopup->EventConfirmButtonClicked.Add(this, [this] {
        if (EventEditNameConfirmButtonClicked.HasListeners())
            EventEditNameConfirmButtonClicked();
    });
}

// Returns quietly on a null popup, because Unload comes through here even when the page never
// finished loading.
void TutorialEditNamePopupVisualizer::Unsubscribe() {
    if (!mainPopup)
        return;
    mainPopup->EventInputTextChanged.Remove(this);
    mainPopup->EventConfirmButtonClicked.Remove(this);
}

void TutorialEditNamePopupVisualizer::ShowNameAdjustmentPopup() {
    if (!mainCanvas)
        return LogError("ShowNameAdjustmentPopup: Can't showing name adjustment popup cause main canvas is missing");
    if (!mainPopup)
        return LogError("ShowNameAdjustmentPopup: Can't showing name adjustment popup cause popup is missing");
    const Ref<GameController> game = SharedContext::Get<GameController>();
    const Ref<UserDataManager> users = game ? game->GetUserDataManager().Get() : nullptr;
    // Opens on the neutral verdict: name not empty, verification passed, no error, pass icon off.
    const UINameAdjustmentPopupModel model = PlayerProfileHelper::ConvertDataToUINameAdjustmentPopupModel(
        false, true, NameVerificationErrorTypeEnum::None, false);
    mainPopup->Populate(&model);
    // Without a game controller or user data the field starts empty.
    mainPopup->SetDefaultInputFieldText(users ? users->GetUserName() : std::string());
    mainPopup->Show();
}

void TutorialEditNamePopupVisualizer::UpdateNameAdjustmentPopup(bool isNameEmpty, bool isPassVerification,
                                                                NameVerificationErrorTypeEnum nameVerificationErrorType,
                                                                bool isShowPassIcon) {
    if (!mainPopup)
        return LogError("UpdateNameAdjustmentPopup: Can't updating name adjustment popup cause popup is missing");
    const UINameAdjustmentPopupModel model = PlayerProfileHelper::ConvertDataToUINameAdjustmentPopupModel(
        isNameEmpty, isPassVerification, nameVerificationErrorType, isShowPassIcon);
    mainPopup->Populate(&model);
}

void TutorialEditNamePopupVisualizer::HidePopup() {
    if (!mainPopup)
        return LogError("HidePopup: Can't hiding popup because popup is missing");
    hidePopupRoutine.Restart(HidePopupRoutine());
}

Routine TutorialEditNamePopupVisualizer::HidePopupRoutine() {
    if (!mainPopup)
        co_return;
    mainPopup->Hide();
    // An inactive popup ends the wait as well, so the emptying does not depend on the hide state
    // being reached. The pointer is tested first, and again after the wait, because it may have
    // been cleared meanwhile.
    co_await WaitUntil([this] {
        return !mainPopup || mainPopup->IsStateHide() || !mainPopup->GetSceneObject()->IsActiveInHierarchy();
    });
    if (mainPopup)
        mainPopup->Depopulate();
}

void TutorialEditNamePopupVisualizer::Unload() {
    // The hide routine stops first, so that it cannot go on with a popup being disposed.
    // Unsubscribing needs the pointer and so comes before it is cleared, and the page that holds
    // the popup is released last.
    hidePopupRoutine.Stop();
    Unsubscribe();
    if (mainPopup)
        mainPopup->Dispose();
    mainPopup = nullptr;
    mainCanvas.Release();
    currentState = State::None;
}

void TutorialEditNamePopupVisualizer::Dispose() {
    Unload();
    hasLoadRoutine = false;
}

} // namespace pellinor
