#include "game/tutorial/sequences/tutorial_prologue_second_story_sequence.h"

#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/story/conversation_manager.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

bool TutorialPrologueSecondStorySequence::CanStartSequence() const {
    const Ref<pellinor::GameStateController> states =
        GameController ? GameController->GetStateController().Get() : nullptr;
    return states && states->CurrentState() && states->CurrentStateType() == TUTORIAL_STATE_INDEX;
}

void TutorialPrologueSecondStorySequence::StartTutorialSequence(Callback<> onTutorialCompleted) {
    SetupTutorialStage();
    BaseTutorialGameplaySequence::StartTutorialSequence(std::move(onTutorialCompleted));
}

Routine TutorialPrologueSecondStorySequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    RaiseEventSetContinueButtonActiveStatus(false);
    co_await WaitUntil([this] { return isPreCombatDialogStarted; });
    if (LoadingVisualizer) {
        LoadingVisualizer->DisableLoadingProgressScreen(true);
        LoadingVisualizer->DisableLoadingTransitionScreen();
    }
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingStory02PreCombat();
    co_await WaitUntil([this] { return IsStoryEnded; });
    co_await UpdateCheckPointProcess();
    Cleanup();
    co_await BaseTutorialGameplaySequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
}

void TutorialPrologueSecondStorySequence::OnPreDialogConversionEnded(const std::any& param) {
    BaseTutorialGameplaySequence::OnPreDialogConversionEnded(param);
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteStory02PreCombat(ConversationManager &&
                                                                  ConversationManager->IsSkipAll());
}

} // namespace pellinor
