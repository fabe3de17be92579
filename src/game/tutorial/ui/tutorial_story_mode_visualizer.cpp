/*
 * Lets a tutorial show copies of the buttons that lead into a story act, and lay two of them over
 * the real controls. A press goes from the button to an event of UITutorialStoryModePanel and from
 * there to the event of the same name on TutorialStoryModeVisualizer. The visualizer holds the
 * panel only between OnPanelLoaded and OnPanelUnloading; outside that span its requests are logged
 * and dropped.
 */
#include "game/tutorial/ui/tutorial_story_mode_visualizer.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace pellinor {

namespace {

void RaiseWhenListened(Event<>& event) {
    if (event.HasListeners())
        event();
}

} // namespace

REGISTER_COMPONENT(UITutorialStoryModePanel);

void UITutorialStoryModePanel::Describe(Fields& fields) {
    fields("operationButton", operationButton);
    fields("chapterButton", chapterButton);
    fields("actButton", actButton);
    fields("actButtonParentObject", actButtonParentObject);
    fields("deployButton", deployButton);
}

void UITutorialStoryModePanel::RemoveListeners() {
    // Clear empties the whole listener list of a button, so code elsewhere that listens to a copy
    // directly loses its place here as well.
    for (const Ref<GameButton>& button : {operationButton, chapterButton, actButton, deployButton})
        if (button)
            button->ButtonClicked.Clear();
}

// Whatever listened to the copies before, only this panel does afterwards.
void UITutorialStoryModePanel::Init() {
    // Clearing first also makes a repeated Init harmless, since the lambdas below never pile up.
    RemoveListeners();
    operationButton->ButtonClicked.Add(this, [this] { RaiseWhenListened(EventOperationButtonClicked); });
    chapterButton->ButtonClicked.Add(this, [this] { RaiseWhenListened(EventChapterButtonClicked); });
    actButton->ButtonClicked.Add(this, [this] { RaiseWhenListened(EventActButtonClicked); });
    deployButton->ButtonClicked.Add(this, [this] { RaiseWhenListened(EventDeployButtonClicked); });
}

void UITutorialStoryModePanel::Dispose() {
    RemoveListeners();
}

// Works in screen pixels and divides by the canvas scale to get canvas units, which is exact as
// long as nothing between the canvas and the copy is scaled itself. At scale 2, a target of
// 300x100 pixels and a copy of 200x80 give a size delta larger by 50x10.
void UITutorialStoryModePanel::PlaceOver(const Ref<GameButton>& button, const RectTransform& target) {
    RectTransform* copy = RectTransform::Of(button.Get());
    const Canvas* canvas = copy ? copy->RootCanvas() : nullptr;
    // A scale of zero can't be divided by, so the copy keeps its place and size.
    if (!canvas || canvas->ScaleFactor() <= 0)
        return;
    const float scale = canvas->ScaleFactor();
    copy->SetSizeDelta(copy->SizeDelta() + (target.ScreenRect().Size() - copy->ScreenRect().Size()) / scale);
    // The copy is measured again because resizing moves its centre unless the pivot lies there. If
    // the centres are then 40 pixels apart at scale 2, the copy moves by 20 units.
    const Rect to = target.ScreenRect(), from = copy->ScreenRect();
    copy->SetAnchoredPosition(copy->AnchoredPosition() + (to.Center() - from.Center()) / scale);
}

bool TutorialStoryModeVisualizer::OnPanelLoaded(const Ref<SceneObject>& page) {
    mainPanel = page ? page->GetComponent<UITutorialStoryModePanel>() : nullptr;
    if (!mainPanel)
        return false;
    mainPanel->Init();
    const auto relay = [this](Event<>& from, Event<>& to) {
        // The target event is a member of this visualizer and is held by reference, so the
        // subscription must end before the visualizer does.
        subscriptions.Add(from, this, [&to] { RaiseWhenListened(to); });
    };
    relay(mainPanel->EventOperationButtonClicked, EventOperationButtonClicked);
    relay(mainPanel->EventChapterButtonClicked, EventChapterButtonClicked);
    relay(mainPanel->EventActButtonClicked, EventActButtonClicked);
    relay(mainPanel->EventDeployButtonClicked, EventDeployButtonClicked);
    return true;
}

void TutorialStoryModeVisualizer::OnPanelUnloading() {
    // Cleared first, while the panel that owns the source events is still held.
    subscriptions.Clear();
    if (mainPanel)
        mainPanel->Dispose();
    mainPanel = nullptr;
}

void TutorialStoryModeVisualizer::Dispose() {
    subscriptions.Clear();
    BaseTutorialPageVisualizer::Dispose();
}

void TutorialStoryModeVisualizer::Show() {
    if (!mainPanel)
        return LogError("Show: can't show story mode panel due to missing ref");
    mainPanel->Show();
}

void TutorialStoryModeVisualizer::Hide() {
    if (!mainPanel)
        return LogError("Hide: can't hide story mode panel due to missing ref");
    mainPanel->Hide();
}

// The placement is computed once from where the target stands now, so it has to be asked for again
// when the target moves.
void TutorialStoryModeVisualizer::PlaceChapterButtonOver(const RectTransform& target) {
    if (!mainPanel)
        return LogError(
            "PlaceChapterButtonOver: can't place the chapter copy due to missing tutorial story mode panel");
    mainPanel->PlaceChapterButtonOver(target);
}

void TutorialStoryModeVisualizer::PlaceActButtonOver(const RectTransform& target) {
    if (!mainPanel)
        return LogError("PlaceActButtonOver: can't place the act copy due to missing tutorial story mode panel");
    mainPanel->PlaceActButtonOver(target);
}

void TutorialStoryModeVisualizer::OnPanel(void (UITutorialStoryModePanel::*action)(bool), bool isActive) {
    if (!mainPanel)
        return LogError("can't change a copy due to missing tutorial story mode panel");
    ((*mainPanel).*action)(isActive);
}

} // namespace pellinor
