/*
 * Adds the overlay and the event module of the character screen to the main-menu lesson flow. The
 * lesson's own script runs first, and the base routine then receives the completion callback.
 * Listeners are recorded by key as they are added, so that clean-up removes just those.
 */
#include "game/tutorial/sequences/base_tutorial_cadet_sequence.h"

#include "game/foundation/events/game_event_service.h"
#include "game/tutorial/ui/tutorial_level_up_visualizer.h"

namespace pellinor {

BaseTutorialCadetSequence::~BaseTutorialCadetSequence() = default;

Routine
BaseTutorialCadetSequence::DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                                          std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                                          Callback<bool> callback) {
    // Set before the first wait, so the lesson counts as started while the overlay is still
    // loading.
    IsTutorialStarted = true;
    mainVisualizer = MakeOwned<TutorialLevelUpVisualizer>();
    co_await WaitUntil([this] { return mainVisualizer->CurrentState() == TutorialPageState::Loaded; });
    SetupEventModules();
    OnOverlayLoaded();
    co_await BaseTutorialMainMenuSequence::DoSetupTutorialSequenceRoutine(
        std::move(tutorialData), std::move(tutorialDialogList), std::move(callback));
}

void BaseTutorialCadetSequence::StartTutorialSequence(Callback<> onTutorialCompleted) {
    RaiseEventSetDialogActiveStatus(false);
    RaiseEventSetContinueButtonActiveStatus(false);
    OnStarting();
    BaseTutorialMainMenuSequence::StartTutorialSequence(std::move(onTutorialCompleted));
}

Routine BaseTutorialCadetSequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    co_await DoLessonRoutine();
    co_await BaseTutorialMainMenuSequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
}

void BaseTutorialCadetSequence::ListenToCadet(std::string_view key, std::function<void(const std::any&)> handler) {
    // Without the module the key is not recorded either, so cadetKeys holds only keys that have a
    // listener.
    if (!cadetEventModule)
        return;
    cadetEventModule->AddListener(key, this, std::move(handler));
    // Only a view is kept, so the characters behind the key must live until CleanupEventModules.
    cadetKeys.push_back(key);
}

void BaseTutorialCadetSequence::SetupEventModules() {
    BaseTutorialMainMenuSequence::SetupEventModules();
    cadetEventModule = GetEventServiceModule(GameEventKeys::Cadet::MODULE);
    // Must follow the line above, as ListenToCadet ignores a key while the module is null.
    ListenToCadetModule();
}

void BaseTutorialCadetSequence::CleanupEventModules() {
    if (cadetEventModule)
        for (const std::string_view key : cadetKeys)
            cadetEventModule->RemoveListener(key, this);
    cadetKeys.clear();
    cadetEventModule = nullptr;
    BaseTutorialMainMenuSequence::CleanupEventModules();
}

// The lesson's end, a restart and disposal all come here.
void BaseTutorialCadetSequence::Cleanup() {
    // Runs first, while the overlay, if made, still exists for the lesson to reach.
    ResetLesson();
    visualizerSubscriptions.Clear();
    if (mainVisualizer)
        mainVisualizer->Dispose();
    mainVisualizer = nullptr;
    BaseTutorialMainMenuSequence::Cleanup();
}

} // namespace pellinor
