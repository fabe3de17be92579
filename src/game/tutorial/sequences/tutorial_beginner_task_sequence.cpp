/*
 * Brings the player from the main menu to the special-events panel and frames two areas there, one
 * line for each. The first coroutine ends with the tap on the copied shortcut, and the second
 * begins by waiting for the panel. The handlers just set isShortcutButtonClicked and isMenuShown,
 * which the coroutines wait on, so the moment at which isMenuShown is cleared decides which
 * showing counts.
 */
#include "game/tutorial/sequences/tutorial_beginner_task_sequence.h"

#include "game/foundation/events/game_event_service.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/tasks/widgets/ui_special_event_content_panels.h"
#include "game/tutorial/ui/tutorial_recruitment_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

constexpr float STEP_DELAY = 0.5f;

} // namespace

std::string_view TutorialBeginnerTaskSequence::MenuShownEvent() const {
    return Keys::SpecialEvent::SPECIAL_EVENTS_PANEL_SHOWED;
}

// Hands out a reference to the overlay's own event, valid only while that overlay lives.
Event<>& TutorialBeginnerTaskSequence::ShortcutClicked(TutorialRecruitmentVisualizer& overlay) const {
    return overlay.EventSpecialEventsButtonClicked;
}

// Each source is tested by itself, so a missing overlay does not keep the panel's listener from
// being added, nor the other way round.
void TutorialBeginnerTaskSequence::SubscribeLessonEvents() {
    if (mainVisualizer)
        mainVisualizer->EventSpecialEventsButtonClicked.Add(this, [this] { OnSpecialEventsButtonClicked(); });
    if (menuEventModule)
        menuEventModule->AddListener(Keys::SpecialEvent::SPECIAL_EVENTS_PANEL_SHOWED, this,
                                     [this](const std::any& value) { OnShowSpecialEventsMainPanel(value); });
}

void TutorialBeginnerTaskSequence::OnSpecialEventsButtonClicked() {
    isShortcutButtonClicked = true;
}

// The event's value is ignored; that the panel was shown is all the lesson needs.
void TutorialBeginnerTaskSequence::OnShowSpecialEventsMainPanel(const std::any&) {
    isMenuShown = true;
}

// The second part relies on the first having cleared isMenuShown and asked for the panel.
Routine TutorialBeginnerTaskSequence::DoLessonRoutine() {
    co_await TutorialOpenSpecialEventShortcutProcess();
    co_await TutorialBeginnerTaskProcess();
}

void TutorialBeginnerTaskSequence::OnLessonCompleted() {
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteBeginnerTasks();
}

Routine TutorialBeginnerTaskSequence::TutorialOpenSpecialEventShortcutProcess() {
    co_await WaitMainMenuAvailable();
    co_await WaitSeconds(STEP_DELAY);
    RaiseEventSetBlackOverlayActiveStatus(true);
    RaiseEventSetContinueButtonActiveStatus(true);
    co_await WaitDialog();
    co_await WaitDialog();
    // The copy appears only after both opening lines, so the shortcut cannot be tapped through it
    // while they are being read.
    mainVisualizer->SetActiveSpecialEventButton(true);
    co_await WaitUntil([this] { return isShortcutButtonClicked; });
    mainVisualizer->SetActiveSpecialEventButton(false);
    // Only the showing that the shortcut brings counts, not the day's events that opened by themselves while the
    // lesson waited for the main menu.
    isMenuShown = false;
    // Raised after the flag is cleared: if the panel opens during this very call, its showing is
    // still counted.
    RaiseMainMenuEventModule(Keys::MainMenu::TUTORIAL_EVENT_BUTTON_CLICKED);
    CloseAllDialog();
}

Routine TutorialBeginnerTaskSequence::TutorialBeginnerTaskProcess() {
    co_await WaitUntil([this] { return isMenuShown; });
    co_await WaitSeconds(STEP_DELAY);
    // Both frames use the scale read before the first.
    const Vector2 canvasScale = mainVisualizer->GetCanvasScale();
    // The lines stand clear of the details that they speak of, of the list of tasks below them and of the featured
    // cadet's card with its recruit button beside them.
    std::vector<Ref<SceneObject>> keptClear;
    // Areas are found by id within each panel, and an id that is not found is skipped: one panel
    // with three of the four adds three areas. With no panel the list stays empty.
    for (const Ref<UISpecialEventTaskPanel>& panel : FindComponents<UISpecialEventTaskPanel>())
        for (const char* id : {"titleText", "headerTabScrollRect", "taskList", "characterInfo"})
            if (Ref<SceneObject> area = panel->GetSceneObject()->FindById(id))
                keptClear.push_back(std::move(area));
    RaiseEventKeepDialogClearOf(std::move(keptClear));
    // The order of the areas is the order of the lines: details first, then rewards.
    for (RectTransform* area :
         {mainVisualizer->GetBeginnerTaskDetailHighlightArea(), mainVisualizer->GetBeginnerTaskRewardHighlightArea()}) {
        if (area)
            ShowSquareHighlightFromRectTransform(*area, canvasScale);
        else
            LogError("TutorialBeginnerTaskProcess: can't frame the beginner tasks due to missing highlight area");
        // Waits for a line even when its area is missing, so the lines keep in step with the areas
        // and the lesson still reaches its end.
        co_await WaitDialog();
    }
    // From here the lesson undoes its own settings: the kept areas, the continue button that the
    // first part switched on, the frame and the dialog.
    RaiseEventKeepDialogClearOf({});
    RaiseEventSetContinueButtonActiveStatus(false);
    HideSquareHighlightUI();
    CloseAllDialog();
}

} // namespace pellinor
