/*
 * Plays the opening clip as a tutorial of its own and lets the player cut it short. Set-up waits
 * for the opening state's scene, takes the cutscene controller from the shared context and loads
 * the page with the skip button. The start hooks up both events, and the script then plays the
 * clip, waits for its end flag and records the checkpoint. The skip button does not end the script
 * itself: it sends the clip to its end, and the clip's end event sets the flag that the script
 * waits on.
 */
#include "game/tutorial/sequences/tutorial_opening_sequence.h"

#include "game/app/game_state_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/shared_context.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/tutorial/ui/opening_cutscene_controller.h"
#include "game/tutorial/ui/opening_visualizer.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

TutorialOpeningSequence::~TutorialOpeningSequence() = default;

// Only once the opening's scene is in: its pages would otherwise go with the scene that the load replaces.
bool TutorialOpeningSequence::CanStartSequence() const {
    return GameStateController && GameStateController->CurrentState() &&
           GameStateController->CurrentStateType() == OPENING_STATE_INDEX &&
           TutorialHelper::IsOpeningSceneLoadCompleted();
}

void TutorialOpeningSequence::Dispose() {
    Cleanup();
    BaseTutorialSequence::Dispose();
}

void TutorialOpeningSequence::OnPreRestart() {
    Cleanup();
    BaseTutorialSequence::OnPreRestart();
}

Routine
TutorialOpeningSequence::DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                                        std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                                        Callback<bool> callback) {
    co_await WaitUntil([this] { return CanStartSequence() && TutorialHelper::IsOpeningSceneLoadCompleted(); });
    openingCutsceneController = SharedContext::Get<OpeningCutsceneController>();
    // A missing controller is answered with false before any page is created, so this exit has
    // nothing to release.
    if (!openingCutsceneController) {
        LogError("DoSetupTutorialSequenceRoutine: OpeningCutsceneController is null, cannot proceed with tutorial "
                 "setup.");
        callback(false);
        co_return;
    }
    loadingVisualizer = MakeOwned<pellinor::LoadingVisualizer>();
    loadingVisualizer->Init();
    openingVisualizer = MakeOwned<OpeningVisualizer>();
    openingVisualizer->Init();
    openingVisualizer->Load();
    // The script later shows the page without looking at its state, so set-up does not go on until
    // it is loaded.
    co_await WaitUntil([this] { return openingVisualizer->CurrentState() == OpeningVisualizer::State::Loaded; });
    openingVisualizer->HideSkipOpeningButton();
    // The callback moves on with the data; this override must neither call it nor read the data
    // after this point.
    co_await BaseTutorialSequence::DoSetupTutorialSequenceRoutine(std::move(tutorialData),
                                                                  std::move(tutorialDialogList), std::move(callback));
}

void TutorialOpeningSequence::StartTutorialSequence(Callback<> onTutorialCompleted) {
    // The handlers go in before the base starts the script, so an early end of the clip is not
    // missed. Set-up must have run by now, as Subscribe passes over objects that are still null.
    Subscribe();
    BaseTutorialSequence::StartTutorialSequence(std::move(onTutorialCompleted));
}

Routine TutorialOpeningSequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    co_await OpeningSequenceProcess();
    co_await UpdateCheckPointProcess();
    Cleanup();
    co_await BaseTutorialSequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
}

// The page with the skip button comes up after the configured seconds even when the clip has already ended, so a
// clip shorter than that delay goes on at once.
Routine TutorialOpeningSequence::OpeningSequenceProcess() {
    isCutsceneEnded = false;
    RaiseEventSetContinueButtonActiveStatus(false);
    const float skipButtonDelay = GameDataManager && GameDataManager->GetGameConfig()
                                      ? GameDataManager->GetGameConfig()->SkipButtonActiveTimeSec
                                      : 0.0f;
    if (TutorialManager && TutorialManager->IsTutorialOpeningSeen())
        openingVisualizer->ShowSkipOpeningButton();
    co_await WaitSeconds(FIRST_DELAY);

    // The return of PlayVideo is not taken for the clip's end, which is reported by
    // OnCutsceneEnded.
    co_await openingCutsceneController->PlayVideo();
    loadingVisualizer->DisableLoadingProgressScreen(true);
    co_await WaitSeconds(skipButtonDelay);

    openingVisualizer->Show();
    openingVisualizer->ShowSkipOpeningButton();
    co_await WaitUntil([this] { return isCutsceneEnded; });

    // Set after a skipped clip as well as a watched one; the next run reads it to show the skip
    // button before the first delay.
    if (TutorialManager)
        TutorialManager->SetIsTutorialOpeningSeen(true);
    loadingVisualizer->ResetNowLoadingText();
    loadingVisualizer->EnableLoadingProgressScreen(false, true);
    loadingVisualizer->UpdateLoadingProgress(0);
}

void TutorialOpeningSequence::Subscribe() {
    if (openingVisualizer)
        openingVisualizer->EventSkipOpeningButtonClicked.Add(this,
                                                             &TutorialOpeningSequence::OnSkipOpeningButtonClicked);
    if (openingCutsceneController)
        openingCutsceneController->EventOpeningVideoEnded.Add(this, &TutorialOpeningSequence::OnCutsceneEnded);
}

void TutorialOpeningSequence::Unsubscribe() {
    if (openingVisualizer)
        openingVisualizer->EventSkipOpeningButtonClicked.Remove(this);
    if (openingCutsceneController)
        openingCutsceneController->EventOpeningVideoEnded.Remove(this);
}

void TutorialOpeningSequence::OnSkipOpeningButtonClicked() {
    if (openingVisualizer)
        openingVisualizer->HideSkipOpeningButton();
    if (openingCutsceneController)
        openingCutsceneController->SkipVideoToEnd();
}

// Unsubscribe comes first because it reaches the publishers through the pointers that are cleared
// below. A second call, such as Dispose after a finished script, finds them null and does nothing
// more. The cutscene controller belongs to the shared context, so it is let go without being
// disposed.
void TutorialOpeningSequence::Cleanup() {
    Unsubscribe();
    if (openingVisualizer)
        openingVisualizer->Dispose();
    openingVisualizer = nullptr;
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    loadingVisualizer = nullptr;
    openingCutsceneController = nullptr;
    isCutsceneEnded = false;
}

} // namespace pellinor
