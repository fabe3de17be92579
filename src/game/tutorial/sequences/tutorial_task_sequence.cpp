/*
 * Runs the lesson as three coroutine steps awaited in order: the main menu's dialog, the tap on
 * the copied shortcut and the framed task list. Two flags link these steps to the outside: the
 * overlay's click sets one, the task module's panel event the other, and the routines wait on
 * them. SubscribeLessonEvents therefore has to run before the flags are awaited.
 */
#include "game/tutorial/sequences/tutorial_task_sequence.h"

#include "game/foundation/events/game_event_service.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/tutorial/ui/tutorial_recruitment_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

// In seconds; spent once before the continue button appears and once before the task list is
// framed.
constexpr float STEP_DELAY = 0.5f;

} // namespace

std::string_view TutorialTaskSequence::MenuShownEvent() const {
    return Keys::Task::MAIN_PANEL_SHOWED;
}

Event<>& TutorialTaskSequence::ShortcutClicked(TutorialRecruitmentVisualizer& overlay) const {
    return overlay.EventTaskShortcutButtonClicked;
}

// The listeners only record that something happened. The routines decide when to go on, so an
// early event can't make the lesson jump a step.
void TutorialTaskSequence::SubscribeLessonEvents() {
    if (mainVisualizer)
        mainVisualizer->EventTaskShortcutButtonClicked.Add(this, [this] { OnTaskShortcutButtonClicked(); });
    if (menuEventModule)
        menuEventModule->AddListener(Keys::Task::MAIN_PANEL_SHOWED, this,
                                     [this](const std::any& value) { OnShowTaskMainPanel(value); });
}

void TutorialTaskSequence::OnTaskShortcutButtonClicked() {
    isShortcutButtonClicked = true;
}

void TutorialTaskSequence::OnShowTaskMainPanel(const std::any&) {
    isMenuShown = true;
}

Routine TutorialTaskSequence::DoLessonRoutine() {
    co_await DoTutorialOpenTaskShortcut();
}

Routine TutorialTaskSequence::DoTutorialOpenTaskShortcut() {
    co_await MainmenuSequenceRoutine();
    co_await TaskShortcutRoutine();
    co_await TaskPanelSequenceRoutine();
}

Routine TutorialTaskSequence::MainmenuSequenceRoutine() {
    // Switched on ahead of the wait, so the overlay is already requested while the main menu is
    // still becoming available.
    RaiseEventSetBlackOverlayActiveStatus(true);
    co_await WaitMainMenuAvailable();
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingHeadquarter2();
    co_await WaitSeconds(STEP_DELAY);
    RaiseEventSetContinueButtonActiveStatus(true);
    co_await WaitDialog();
}

Routine TutorialTaskSequence::TaskShortcutRoutine() {
    // The copy appears only after this wait, so the shortcut can't be tapped through it while the
    // line is still running.
    co_await WaitDialog();
    mainVisualizer->SetActiveTaskShortcut(true);
    co_await WaitUntil([this] { return isShortcutButtonClicked; });
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialFinalLandingTask();
    mainVisualizer->SetActiveTaskShortcut(false);
    RaiseEventSetLeftDialogNodeActiveStatus(false);
    RaiseEventSetRightDialogNodeActiveStatus(false);
    RaiseEventSetBlackOverlayActiveStatus(false);
    // Only the showing that the shortcut brings counts, not one while the lesson waited for the main menu.
    isMenuShown = false;
    // Raised after the reset: if the panel shows itself within this call, the flag is already true
    // when TaskPanelSequenceRoutine starts to wait. A reset after this line would wipe that out
    // and leave the lesson waiting.
    RaiseMainMenuEventModule(Keys::MainMenu::TUTORIAL_TASK_BUTTON_CLICKED);
}

Routine TutorialTaskSequence::TaskPanelSequenceRoutine() {
    co_await WaitUntil([this] { return isMenuShown; });
    RaiseEventSetBlackOverlayActiveStatus(false);
    co_await WaitSeconds(STEP_DELAY);
    // Only the frame darkens the screen around the task list while the last line is read.
    if (RectTransform* area = mainVisualizer->GetTaskHighlightArea())
        ShowSquareHighlightFromRectTransform(*area, mainVisualizer->GetCanvasScale());
    else
        LogError("TaskPanelSequenceRoutine: can't frame the task list due to missing highlight area");
    RaiseLobbySetHeaderBarCanvasGroupAlpha(BLACK_OVERLAY_HEADER_BAR_CANVAS_GROUP_ALPHA);
    // Holds only for the line awaited next; the empty list below lifts it again.
    RaiseEventKeepDialogClearOf({mainVisualizer->TaskTabsArea()});
    co_await WaitDialog();
    RaiseEventKeepDialogClearOf({});
    HideSquareHighlightUI();
    RaiseEventSetRightDialogNodeActiveStatus(false);
    RaiseEventSetBlackOverlayActiveStatus(false);
    // Last of the steps that take back what was set up for the framed list.
    RaiseLobbySetHeaderBarCanvasGroupAlpha(FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
}

} // namespace pellinor
