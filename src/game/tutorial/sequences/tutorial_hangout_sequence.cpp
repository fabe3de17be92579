/*
 * Guides the first hangout by laying a copy of the partner button over the menu. The hangout
 * module's event delivers the selected character, which is stored and then flagged, and the lesson
 * coroutine starts its first step on that flag. A tap on the copy sets a second flag, after which
 * the coroutine sends the matching event so that the real menu reacts. The listeners are dropped
 * in CleanupEventModules and Unsubscribe, and ResetLessonState clears what the lesson has
 * gathered.
 */
#include "game/tutorial/sequences/tutorial_hangout_sequence.h"

#include "game/foundation/events/game_event_service.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/tutorial/ui/tutorial_hangout_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

} // namespace

TutorialHangoutSequence::~TutorialHangoutSequence() = default;

bool TutorialHangoutSequence::CanStartSequence() const {
    return TutorialHelper::IsEnterHangoutState();
}

// Init comes before Load, and Load is given this sequence's own configuration, Mobile16By9, in
// place of the one in use.
void TutorialHangoutSequence::LoadVisualizer() {
    mainVisualizer->Init();
    mainVisualizer->Load(OverriddenConfigurationEnum());
}

Routine TutorialHangoutSequence::DoLessonRoutine() {
    co_await DoTutorialHangoutPage();
}

void TutorialHangoutSequence::OnLessonCompleted() {
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteHangout();
}

Routine TutorialHangoutSequence::DoTutorialHangoutPage() {
    // The event that sets this flag stores the character first, so the info is there by the time
    // the wait ends.
    co_await WaitUntil([this] { return isHangoutCharacterSelectionPopulated; });
    RaiseEventSetContinueButtonActiveStatus(true);
    RaiseEventSetBlackOverlayActiveStatus(true);
    co_await WaitSeconds(STEP_DELAY);
    co_await WaitDialog();

    if (currentSelectedInfo)
        mainVisualizer->SetupHangoutCharacterSelectionButton(*currentSelectedInfo);
    co_await WaitSeconds(STEP_DELAY);

    // The line stays up while the copy waits for its tap; its end is not waited for.
    mainVisualizer->SetActiveHangoutCharacterSelectionButton(true);
    RaiseEventKeepDialogClearOf(mainVisualizer->PointedAreas());
    // When the list has no line left, the copy is still shown and its tap still awaited, so the
    // lesson can go on without words.
    if (CurrentDialogIndex < static_cast<int>(TutorialDialogList.size()))
        RaiseEventShowDialog(TutorialDialogList.at(CurrentDialogIndex),
                             Bind(this, [this] { IsCurrentDialogFinished = true; }));
    co_await WaitUntil([this] { return isHangoutCharacterSelectionButtonClicked; });

    // The line was raised directly, so the index is moved on here; otherwise the WaitDialog below
    // would start from the same line.
    CurrentDialogIndex++;
    mainVisualizer->SetActiveHangoutCharacterSelectionButton(false);
    RaiseEventSetBlackOverlayActiveStatus(false);
    // The copy does not open anything itself: this event is what makes the real menu act on the
    // tap. It is sent after the copy and the overlay are gone, and the last line follows half a
    // second later.
    RaiseEventModule(hangoutEventServiceModule, Keys::Hangout::CHARACTER_SELECTION_BUTTON_CLICKED);
    co_await WaitSeconds(STEP_DELAY);
    co_await WaitDialog();
    // The empty list frees the dialog from avoiding the areas of the copy, which is no longer
    // shown.
    RaiseEventKeepDialogClearOf({});
    RaiseEventSetContinueButtonActiveStatus(false);
    CloseAllDialog();
}

// Old subscriptions are cleared first, so calling this twice still leaves one handler on the
// button. Without a visualizer it ends with none.
void TutorialHangoutSequence::Subscribe() {
    Unsubscribe();
    if (mainVisualizer)
        visualizerSubscriptions.Add(mainVisualizer->EventHangoutCharacterSelectionButtonClicked, this,
                                    &TutorialHangoutSequence::OnHangoutCharacterSelectionButtonClicked);
}

void TutorialHangoutSequence::Unsubscribe() {
    visualizerSubscriptions.Clear();
}

void TutorialHangoutSequence::OnCharacterSelectionPopulated(const std::any& param) {
    // The pointer form of any_cast gives null for a wrong type instead of throwing. Such an event
    // is logged and leaves the flag unset, so the lesson keeps waiting for a valid one.
    const auto* info = std::any_cast<HangoutSelectedCharacterInfoModel>(&param);
    if (!info)
        return LogError("OnCharacterSelectionPopulated: Param from hangout/character-selection-populated is invalid");
    // A copy is kept, because the event's parameter need not outlive this call while the coroutine
    // reads the info later.
    currentSelectedInfo = *info;
    isHangoutCharacterSelectionPopulated = true;
}

// This listener is added before the base class sets up its own modules; if the hangout module is
// not found, that part is skipped.
void TutorialHangoutSequence::SetupEventModules() {
    hangoutEventServiceModule = GetEventServiceModule(Keys::Hangout::MODULE);
    if (hangoutEventServiceModule)
        hangoutEventServiceModule->AddListener(Keys::Hangout::CHARACTER_SELECTION_POPULATED, this,
                                               &TutorialHangoutSequence::OnCharacterSelectionPopulated);
    BaseTutorialMainMenuSequence::SetupEventModules();
}

// The listener is removed while the module pointer is still held, and the pointer is cleared after
// that, so a second call finds nothing to remove.
void TutorialHangoutSequence::CleanupEventModules() {
    if (hangoutEventServiceModule)
        hangoutEventServiceModule->RemoveListener(Keys::Hangout::CHARACTER_SELECTION_POPULATED, this);
    hangoutEventServiceModule = nullptr;
    BaseTutorialMainMenuSequence::CleanupEventModules();
}

// All three go together: a flag left set without its info would let the page run on and skip
// filling the copy.
void TutorialHangoutSequence::ResetLessonState() {
    isHangoutCharacterSelectionPopulated = false;
    isHangoutCharacterSelectionButtonClicked = false;
    currentSelectedInfo.reset();
}

} // namespace pellinor
