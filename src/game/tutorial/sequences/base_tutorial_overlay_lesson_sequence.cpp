/*
 * Loads a lesson's overlays first and sets up the event modules after them, then runs the script,
 * the checkpoint wait and the lesson's completion hook before the base's completion. A failed
 * overlay ends the set-up before a module is fetched.
 */
#include "game/tutorial/sequences/base_tutorial_overlay_lesson_sequence.h"

namespace pellinor {

BaseTutorialOverlayLessonSequence::~BaseTutorialOverlayLessonSequence() = default;

Routine BaseTutorialOverlayLessonSequence::DoSetupTutorialSequenceRoutine(
    Shared<TutorialData> tutorialData, std::vector<Shared<TutorialDialogData>> tutorialDialogList,
    Callback<bool> callback) {
    IsTutorialStarted = true;
    co_await DoLoadOverlaysRoutine();
    if (!IsOverlayLoaded(IsOverlayLoadFailed(), callback))
        co_return;
    SetupEventModules();
    // Runs after the modules are fetched and before the base's set-up, so a lesson can use both
    // overlays and modules here.
    OnOverlaysReady();
    co_await BaseTutorialMainMenuSequence::DoSetupTutorialSequenceRoutine(
        std::move(tutorialData), std::move(tutorialDialogList), std::move(callback));
}

void BaseTutorialOverlayLessonSequence::StartTutorialSequence(Callback<> onTutorialCompleted) {
    // Set before the base's start, so that the lesson's opening state is in place when it begins.
    RaiseEventSetDialogActiveStatus(false);
    RaiseEventSetContinueButtonActiveStatus(IsContinueButtonActiveAtStart());
    BaseTutorialMainMenuSequence::StartTutorialSequence(std::move(onTutorialCompleted));
}

Routine BaseTutorialOverlayLessonSequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    co_await DoLessonRoutine();
    co_await WaitBackendRequest();
    OnLessonCompleted();
    co_await BaseTutorialMainMenuSequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
}

} // namespace pellinor
