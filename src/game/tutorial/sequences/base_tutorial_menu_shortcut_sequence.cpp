/*
 * Runs a lesson that waits for a tap on a shortcut's copy and for one menu to show. Set-up loads
 * the overlay and goes on to the base once it is there; the start ties the listeners, then the
 * script, the checkpoint and the completion follow in that order. Restart and completion share one
 * clean-up, which drops the overlay, the listeners and the flags.
 */
#include "game/tutorial/sequences/base_tutorial_menu_shortcut_sequence.h"

#include "game/foundation/events/game_event_service.h"
#include "game/tutorial/ui/tutorial_recruitment_visualizer.h"

namespace pellinor {

BaseTutorialMenuShortcutSequence::~BaseTutorialMenuShortcutSequence() = default;

Routine BaseTutorialMenuShortcutSequence::DoSetupTutorialSequenceRoutine(
    Shared<TutorialData> tutorialData, std::vector<Shared<TutorialDialogData>> tutorialDialogList,
    Callback<bool> callback) {
    IsTutorialStarted = true;
    SetupEventModules();
    mainVisualizer = MakeOwned<TutorialRecruitmentVisualizer>();
    mainVisualizer->Load();
    // A failed load ends the wait too; waiting for Loaded alone would then hold the set-up for
    // good.
    co_await WaitUntil([this] {
        return mainVisualizer->CurrentState() == TutorialPageState::Loaded || mainVisualizer->IsLoadFailed();
    });
    if (!IsOverlayLoaded(mainVisualizer->IsLoadFailed(), callback))
        co_return;
    co_await BaseTutorialMainMenuSequence::DoSetupTutorialSequenceRoutine(
        std::move(tutorialData), std::move(tutorialDialogList), std::move(callback));
}

void BaseTutorialMenuShortcutSequence::StartTutorialSequence(Callback<> onTutorialCompleted) {
    Subscribe();
    // Cleared before the base's start, so that a tap or a showing seen in an earlier run does not
    // count.
    isShortcutButtonClicked = false;
    isMenuShown = false;
    BaseTutorialMainMenuSequence::StartTutorialSequence(std::move(onTutorialCompleted));
}

void BaseTutorialMenuShortcutSequence::OnPreRestart() {
    Cleanup();
    BaseTutorialMainMenuSequence::OnPreRestart();
}

// A failed checkpoint is logged and the tutorial stays undone, to be offered again.
Routine BaseTutorialMenuShortcutSequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    co_await DoLessonRoutine();
    co_await WaitBackendRequest();
    // Comes before Cleanup, so the lesson still has its overlay here.
    OnLessonCompleted();
    Cleanup();
    co_await BaseTutorialMainMenuSequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
}

void BaseTutorialMenuShortcutSequence::SetupEventModules() {
    menuEventModule = GetEventServiceModule(MenuModuleId());
    BaseTutorialMainMenuSequence::SetupEventModules();
}

void BaseTutorialMenuShortcutSequence::Subscribe() {
    // Removing first keeps a repeated call from listening twice.
    Unsubscribe();
    SubscribeLessonEvents();
}

void BaseTutorialMenuShortcutSequence::Unsubscribe() {
    if (mainVisualizer)
        ShortcutClicked(*mainVisualizer).Remove(this);
    if (menuEventModule)
        menuEventModule->RemoveListener(MenuShownEvent(), this);
}

void BaseTutorialMenuShortcutSequence::Cleanup() {
    RaiseExplorationEventModule(GameEventKeys::Exploration::TUTORIAL_SET_ENABLED_CHARACTER_MOVEMENT, true);
    // Reaches the listeners through the overlay and the module, so it has to come before both are
    // dropped.
    Unsubscribe();
    menuEventModule = nullptr;
    if (mainVisualizer)
        mainVisualizer->Dispose();
    mainVisualizer = nullptr;
    isShortcutButtonClicked = false;
    isMenuShown = false;
    BaseTutorialMainMenuSequence::Cleanup();
}

} // namespace pellinor
