/*
 * Drives the first act from its opening conversation through the taught battle to the saved
 * checkpoint. The outer coroutine handles the conversations, the loading screen and the end of the
 * story, and CombatTutorialProcess handles the battle in between. Each step raises events or
 * blocks input, then waits for a flag or a battle condition before the next step. The card, taps
 * and battle time are held and released in a fixed order, so moving a step can let the player act
 * too early or stop the battle for good.
 */
#include "game/tutorial/sequences/tutorial_flash_skill_sequence.h"

#include "game/app/game_state_controller.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/presentation/input/skill_input_controller.h"
#include "game/combat/skills/handlers/cutscene_skill_handlers.h"
#include "game/combat/skills/handlers/machina_auto_handler.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/foundation/shared_context.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/story/conversation_manager.h"
#include "game/tutorial/ui/tutorial_flash_cross_skill_visualizer.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

TutorialFlashSkillSequence::~TutorialFlashSkillSequence() = default;

// The base handling runs first, then the card is marked as aimed. The visualizer is tested because
// it is set to null at the end of the sequence.
void TutorialFlashSkillSequence::OnFlashSkillAimingStarted(const std::string& characterId) {
    BaseTutorialFlashSkillBattleSequence::OnFlashSkillAimingStarted(characterId);
    if (flashTutorialVisualizer)
        flashTutorialVisualizer->SetCardAimed(true);
}

void TutorialFlashSkillSequence::OnFlashSkillAimingStopped(const std::string& characterId) {
    BaseTutorialFlashSkillBattleSequence::OnFlashSkillAimingStopped(characterId);
    if (flashTutorialVisualizer)
        flashTutorialVisualizer->SetCardAimed(false);
}

void TutorialFlashSkillSequence::OnPreDialogConversionEnded(const std::any& param) {
    BaseTutorialGameplaySequence::OnPreDialogConversionEnded(param);
    // Without a ConversationManager the conversation is reported as not skipped.
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteStory01PreCombat(ConversationManager &&
                                                                  ConversationManager->IsSkipAll());
}

Routine TutorialFlashSkillSequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    // The tutorial's dialog and continue button stay off during the act's own conversation;
    // CombatTutorialProcess turns them on for its lines.
    RaiseEventSetDialogActiveStatus(false);
    RaiseEventSetContinueButtonActiveStatus(false);
    co_await WaitUntil([this] { return IsPreCombatDialogStarted(); });

    if (LoadingVisualizer)
        LoadingVisualizer->DisableLoadingProgressScreen(true);
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingStory01PreCombat();
    co_await WaitUntil([this] { return IsPreCombatDialogCompleted(); });

    if (LoadingVisualizer) {
        // Progress goes back to 0 before the screen is enabled, so the battle's loading does not
        // open on an old value.
        LoadingVisualizer->UpdateLoadingProgress(0, false);
        LoadingVisualizer->EnableLoadingProgressScreen(false, true);
    }
    co_await CombatTutorialProcess();
    // An act whose closing conversation has no lines reports only the story's end.
    co_await WaitUntil([this] { return IsPostCombatDialogCompleted() || IsStoryEnded; });

    // The act ends on its reward popup, which a loading screen would cover and leave unanswerable.
    co_await WaitUntil([this] { return IsStoryEnded; });
    // The checkpoint update runs after the story has ended and before Cleanup and the base
    // routine, which takes the completion callback last.
    co_await UpdateCheckPointProcess();
    if (flashTutorialVisualizer)
        flashTutorialVisualizer->Dispose();
    // Clearing the pointer makes the aiming handlers skip the disposed visualizer if they are
    // called again.
    flashTutorialVisualizer = nullptr;
    Cleanup();
    co_await BaseTutorialGameplaySequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
}

Routine TutorialFlashSkillSequence::CombatTutorialProcess() {
    // The controller is fetched from the shared context after the scene has loaded, since it
    // belongs to the battle. The wait for IsEnterPreCombat comes after the subscription to its
    // events.
    co_await WaitUntil([this] { return IsTutorialSceneLoadSuccess(); });
    gameplayController = SharedContext::Get<GameplayController>();
    if (gameplayController)
        SubscribeGameplayControllerEvents(*gameplayController);
    co_await WaitUntil([this] { return IsEnterPreCombat; });

    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingStory01Combat();
    RaiseEventSetBlackOverlayActiveStatus(true);
    RaiseEventSetDialogActiveStatus(true);
    RaiseEventSetContinueButtonActiveStatus(true);
    RaisePreCombatIsHideObjectivePanelEvent(true);
    co_await ShowDialogIndex(0);

    // The first line has been finished by now, so the overlay is lifted and the objective panel,
    // hidden before the line, is brought back for the player to start the battle.
    HideDialogGroup();
    RaiseEventSetBlackOverlayActiveStatus(false);
    RaisePreCombatObjectivePanelActiveStatusChangedEvent(true);
    co_await WaitUntil([this] { return gameplayController && gameplayController->GetMachinaAutoHandler(); });
    // Auto behaviour is switched off first and its switch locked second, so the player cannot turn
    // it back on and have the skill used without the lesson.
    gameplayController->GetMachinaAutoHandler()->DisableMachinaAutoBehaviour();
    gameplayController->GetMachinaAutoHandler()->SetBlockIsEnableStatusChange(true);
    co_await WaitUntil([this] { return IsGameplayStartButtonClicked; });

    // The wait for the auto handler above has also shown that the controller is there, which the
    // dereference here depends on.
    SubscribeTutorialFlashSkillReady(*gameplayController, TUTORIAL_COMBAT_1_CHARACTER_ID);
    SkillInputController& input = *gameplayController->GetSkillInputController();
    // Cards stay blocked from the start of the battle, so the flash skill cannot be spent before
    // its explanation.
    input.SetBlockUISkillInteraction(true);
    // The energy may be full while the squad still walks up; the lesson waits until the skill reaches an enemy.
    co_await WaitUntil([this] {
        return isFirstFlashSkillReady && gameplayController &&
               IsFlashSkillTargetInReach(*gameplayController, TUTORIAL_COMBAT_1_CHARACTER_ID);
    });

    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingStory01CombatFlashSkill();
    // The battle is paused before the lines are shown, so nothing moves while the player reads.
    RaisePauseGameplayEvent();
    RaiseEventSetBlackOverlayActiveStatus(true);
    // Both subscriptions are in place before the card is unblocked below, so the player's drag
    // finds them listening.
    if (gameplayController->GetFlashSkillHandler())
        SubscribeFlashSkillHandler(*gameplayController->GetFlashSkillHandler());
    SubscribeFlashSkillInputHandler(*gameplayController);
    RaiseEventSetDialogActiveStatus(true);
    RaiseEventSetContinueButtonActiveStatus(true);
    co_await ShowFlashSkillDialogueSequence();

    // Only a drag of the card may start the skill.
    HideDialogGroup();
    input.SetBlockTapInput(true);
    input.SetBlockUISkillInteraction(false);
    flashTutorialVisualizer->ShowPanel();
    flashTutorialVisualizer->SetActiveAshfordCharacterSlot(true);
    flashTutorialVisualizer->SetActiveAshfordDragGuide(true);
    co_await WaitUntil([this] { return isFlashSkillStarted; });

    // The card is blocked again as soon as the skill starts, so a second drag cannot follow during
    // the first one.
    input.SetBlockUISkillInteraction(true);
    RaiseEventSetBlackOverlayActiveStatus(false);
    flashTutorialVisualizer->HidePanel();
    flashTutorialVisualizer->SetActiveAshfordCharacterSlot(false);
    flashTutorialVisualizer->SetActiveAshfordDragGuide(false);
    // The skill's hits need the battle's time, which the pause holds; it runs on from here.
    RaiseResumeGameplayEvent();
    co_await WaitUntil([this] { return isFlashSkillEnded; });

    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteStory01CombatFlashSkill();
    // Taps come back once the skill has ended; until then they stay blocked from the moment the
    // card was offered.
    input.SetBlockTapInput(false);
    // The cut-scene may be over already by now.
    co_await WaitUntil([this] { return !IsInSkillCutscene(); });
    RaiseResumeGameplayEvent();
    co_await WaitUntil([this] { return IsGameplayContinueButtonClicked; });

    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteStory01Combat();
    RaiseEventSetDialogActiveStatus(false);
}

Routine TutorialFlashSkillSequence::ShowFlashSkillDialogueSequence() {
    co_await ShowDialogIndex(1);
    co_await ShowDialogIndex(2);
}

// Shows one line and returns when it is finished. The finished flag is shared, so lines have to be
// shown one after another. An index outside the list is logged and skipped without waiting: with
// two lines, index 1 is shown, while index 2 fails the test 2 >= 2 and the lesson goes on.
Routine TutorialFlashSkillSequence::ShowDialogIndex(int index) {
    // Lowered before the line is raised, since a value left from the line before would end the
    // wait below at once.
    IsCurrentDialogFinished = false;
    if (index < 0 || index >= std::ssize(TutorialDialogList)) {
        LogError(fmt::format("ShowDialogIndex: the tutorial {} has no dialog {}", TutorialId(), index));
        co_return;
    }
    RaiseEventShowDialog(TutorialDialogList[index], Bind(this, [this] { IsCurrentDialogFinished = true; }));
    co_await WaitUntil([this] { return IsCurrentDialogFinished; });
}

} // namespace pellinor
