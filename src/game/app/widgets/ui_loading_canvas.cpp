/*
 * Implements the loading canvas with its progress bar, spinner and transition cover, and a popup
 * that confirms a download size. The canvas registers under its interface and its own type, and
 * hands calls on to the panels. While it is blocked, requests to switch the three layers are
 * ignored, not postponed, though progress values and the size popup still get through. The cover
 * differs from the other layers in that it plays an animation in a routine before it switches off.
 */
#include "game/app/widgets/ui_loading_canvas.h"

#include "engine/animation/animator.h"
#include "engine/ui/slider.h"
#include "game/app/visualizers/loading_screen_visualizers.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_keys.h"

namespace pellinor {

REGISTER_COMPONENT(UILoadingCirclePanel);
REGISTER_COMPONENT(UILoadingProgressPanel);
REGISTER_COMPONENT(UILoadingScreenTransitionPanel);
REGISTER_COMPONENT(UILoadingSizePopup);
REGISTER_COMPONENT(UILoadingCanvas);

void UILoadingCirclePanel::Describe(Fields& fields) {
    fields("backgroundImage", backgroundImage);
}

void UILoadingProgressPanel::Describe(Fields& fields) {
    fields("sliderBar", sliderBar);
    fields("nowLoadingText", nowLoadingText);
    fields("imageSequenceHolder", imageSequenceHolder);
}

void UILoadingProgressPanel::Disable() {
    UIBaseLoadingPanel::Disable();
    ResetSliderBarValue();
}

void UILoadingProgressPanel::SetProgress(float value) {
    // Set without notifying, so listeners on the slider do not take loading progress for a change
    // of value.
    sliderBar->SetValueWithoutNotify(value);
}

void UILoadingProgressPanel::SetNowLoadingText(const std::string& textKey, const std::vector<std::string>& parameters) {
    std::vector<ParameterDetails> details(parameters.begin(), parameters.end());
    LocalizationHelper::SetLocalizedText(nowLoadingText, textKey, details);
}

void UILoadingScreenTransitionPanel::Describe(Fields& fields) {
    fields("animator", animator);
}

void UILoadingScreenTransitionPanel::Enable() {
    // A request during the hide animation is dropped: the cover finishes hiding and switches off,
    // and showing it takes a new call after that.
    if (isTransitioning)
        return;
    // Stays false until the animation's event or a call to Disable sets it, so a caller can wait
    // on it before it shows the next menu.
    isMenuPanelShowReadied = false;
    UIBaseLoadingPanel::Enable();
}

// A cover taken away before its animation said so still lets the next menu show.
void UILoadingScreenTransitionPanel::Disable() {
    isMenuPanelShowReadied = true;
    // A second call during the animation would otherwise restart the routine and trigger "Hide"
    // again halfway through.
    if (!IsActiveSelf() || isTransitioning)
        return;
    isTransitioning = true;
    hideRoutine.Restart(HideProcess(), this);
}

Routine UILoadingScreenTransitionPanel::HideProcess() {
    ResetAndSetTrigger(animator.Get(), "Hide");
    // The animator may still be in its former state right after the trigger. Without this wait,
    // the next one could read the time of that state and end too early. A normalizedTime above 1
    // means that the state has played through once.
    co_await WaitUntil([this] { return animator->IsInState("ScreenTransition"); });
    co_await WaitUntil([this] { return animator->CurrentState().normalizedTime > 1; });
    isTransitioning = false;
    // The base version switches the object off directly, while this class's own Disable would
    // start the animation again.
    UIBaseLoadingPanel::Disable();
}

void UILoadingSizePopup::Describe(Fields& fields) {
    fields("confirmButton", confirmButton);
    fields("loadingSizeText", loadingSizeText);
}

void UILoadingSizePopup::OnStart() {
    confirmButton->ButtonClicked.Add(this, &UILoadingSizePopup::OnConfirmClicked);
}

void UILoadingSizePopup::SetLoadingSizeText(const std::string& loadingSizeStr) {
    LocalizationHelper::SetLocalizedText(loadingSizeText, LocalizationKeys::Config::DownloadSizePopup::TEXT,
                                         {loadingSizeStr});
}

void UILoadingCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("loadingSizePopup", loadingSizePopup);
    fields("loadingProgressPanel", loadingProgressPanel);
    fields("loadingCirclePanel", loadingCirclePanel);
    fields("loadingScreenTransitionPanel", loadingScreenTransitionPanel);
}

void UILoadingCanvas::OnCreated() {
    BaseUICanvas::OnCreated();
    SharedContext::Add<ILoadingCanvas>(this);
    SharedContext::Add(this);
}

void UILoadingCanvas::OnStart() {
    BaseUICanvas::OnStart();
    KeepAcrossLoads(GetSceneObject());
    loadingSizePopup->EventConfirmButtonClicked.Add(this, &UILoadingCanvas::OnSizeConfirmed);
    loadingSizePopup->Disable();
}

void UILoadingCanvas::OnDestroyed() {
    SharedContext::Remove<ILoadingCanvas>();
    SharedContext::Remove<UILoadingCanvas>();
}

void UILoadingCanvas::OnSizeConfirmed() {
    // Closed before the event goes out, so a listener that opens the popup again finds it still
    // open afterwards.
    loadingSizePopup->Disable();
    EventConfirmButtonClicked();
}

void UILoadingCanvas::EnableLoadingProgressScreen() {
    if (!isCanvasStatusChangeBlocked)
        loadingProgressPanel->Enable();
}

void UILoadingCanvas::DisableLoadingProgressScreen() {
    if (!isCanvasStatusChangeBlocked)
        loadingProgressPanel->Disable();
}

// The finish flag is not used: the bar just follows the value, and the layer stays until
// DisableLoadingProgressScreen is called.
void UILoadingCanvas::UpdateLoadingProgress(float value, bool) {
    loadingProgressPanel->SetProgress(value);
}

Owned<ILoadingSlideShow> UILoadingCanvas::CreateSlideShow() {
    // The slide show is built on the progress panel's image holder and belongs to the caller; the
    // canvas keeps no reference to it.
    return MakeOwned<SlideShowVisualizer>(GetImageSequenceHolder());
}

void UILoadingCanvas::EnableLoadingCircleScreen() {
    if (!isCanvasStatusChangeBlocked)
        loadingCirclePanel->Enable();
}

void UILoadingCanvas::DisableLoadingCircleScreen() {
    if (!isCanvasStatusChangeBlocked)
        loadingCirclePanel->Disable();
}

void UILoadingCanvas::EnableLoadingTransitionScreen() {
    if (!isCanvasStatusChangeBlocked)
        loadingScreenTransitionPanel->Enable();
}

void UILoadingCanvas::DisableLoadingTransitionScreen() {
    // While blocked, the cover's Disable is not reached, so this call does not mark the next menu
    // as ready either.
    if (!isCanvasStatusChangeBlocked)
        loadingScreenTransitionPanel->Disable();
}

void UILoadingCanvas::ShowLoadingSizePopup(const std::string& fileSizeStr) {
    loadingSizePopup->Enable();
    loadingSizePopup->SetLoadingSizeText(fileSizeStr);
}

} // namespace pellinor
