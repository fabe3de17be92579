/*
 * Plays the first battle as three stages in a row: preparing the squad, teaching the flash skill
 * and letting the boss use its own skill before the win is forced. The stages share the gameplay
 * controller, the cached character and the flags inherited from the base classes, and the boss is
 * held from the last stage until Cleanup. Stage ends are found by waiting on those flags or by
 * polling the battle's state. If no character was cached, the later stages are not run and the
 * game restarts.
 */
#include "game/tutorial/sequences/tutorial_gameplay_sequence.h"

#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/enemy_character_controller.h"
#include "game/combat/characters/enemy_hyper_gauge_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/presentation/input/skill_input_controller.h"
#include "game/combat/presentation/visualizers/main_combat_visualizer.h"
#include "game/combat/skills/handlers/cutscene_skill_handlers.h"
#include "game/combat/skills/handlers/machina_auto_handler.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/foundation/shared_context.h"
#include "game/tutorial/ui/tutorial_flash_cross_skill_visualizer.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

TutorialGameplaySequence::~TutorialGameplaySequence() = default;

void TutorialGameplaySequence::Cleanup() {
    // The sequence lets go of the enemy before the base class clears up the battle it belongs to.
    boss = nullptr;
    BaseTutorialFlashSkillBattleSequence::Cleanup();
}

// Aims made after the taught skill has ended are ignored, so later drags do not bring back the
// base class's reaction to aiming.
void TutorialGameplaySequence::OnFlashSkillAimingStarted(const std::string& characterId) {
    if (!isFlashSkillEnded)
        BaseTutorialGameplaySequence::OnFlashSkillAimingStarted(characterId);
}

Routine TutorialGameplaySequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    co_await WaitUntil([this] { return IsStartBossOpening; });
    if (LoadingVisualizer) {
        // Both loading screens stay up until the boss opening has started, so the player does not
        // see the battle before it is ready.
        LoadingVisualizer->DisableLoadingProgressScreen(true);
        LoadingVisualizer->DisableLoadingTransitionScreen();
    }
    co_await PreCombatProcess();
    if (!characterCache) {
        // Without the character to teach, the lesson cannot be given; the game starts again rather than wait.
        GameController->RestartGame(true, false, false);
        co_return;
    }
    co_await FlashSkillProcess();
    co_await BossProcess();
    co_await UpdateCheckPointProcess();
    Cleanup();
    co_await BaseTutorialGameplaySequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
}

Routine TutorialGameplaySequence::PreCombatProcess() {
    co_await WaitUntil([this] { return IsEnterPreCombat; });
    // The battle is made to start by this event, so unlike the first act's lesson there is no wait
    // for the start button.
    RaisePreCombatIsForceStartGameplayEvent(true);
    co_await TakeBattleBeforeStart();

    SubscribeTutorialFlashSkillReady(*gameplayController, TUTORIAL_COMBAT_1_CHARACTER_ID);
    // Returning early is enough here: the caller tests the same field and restarts the game, so
    // the steps that need the character are not reached.
    if (!characterCache)
        co_return;
    ModifyCharacterStats(gameplayController->PlayerCharacters(), {{CharacterStatTypeEnum::CritRate, 1},
                                                                  {CharacterStatTypeEnum::Defense, 200},
                                                                  {CharacterStatTypeEnum::AssistRate, 1},
                                                                  {CharacterStatTypeEnum::AnimaRechargeRate, 0.7f}});
    // The taught character gets his own values after the squad's. His recharge rate is given as 2
    // against the squad's 0.7, so his flash skill is the one to come up early.
    ModifyCharacterStats(*gameplayController, TUTORIAL_COMBAT_1_CHARACTER_ID,
                         {{CharacterStatTypeEnum::CritRate, 1},
                          {CharacterStatTypeEnum::Evasion, 0},
                          {CharacterStatTypeEnum::AssistRate, 1},
                          {CharacterStatTypeEnum::AnimaRechargeRate, 2}});
    // Keeps the cards closed until FlashSkillProcess has paused the battle and put up the drag
    // guide.
    gameplayController->GetSkillInputController()->SetBlockUISkillInteraction(true);
}

Routine TutorialGameplaySequence::FlashSkillProcess() {
    co_await WaitUntil([this] { return isFirstFlashSkillReady; });
    RaisePauseGameplayEvent();
    RaiseEventSetBlackOverlayActiveStatus(true);
    // Subscribing comes before the card is unblocked, so the drag that follows is not missed.
    if (gameplayController->GetFlashSkillHandler())
        SubscribeFlashSkillHandler(*gameplayController->GetFlashSkillHandler());
    SubscribeFlashSkillInputHandler(*gameplayController);
    RaiseEventSetDialogActiveStatus(true);
    RaiseEventSetContinueButtonActiveStatus(true);
    HideDialogGroup();
    SkillInputController& input = *gameplayController->GetSkillInputController();
    // Taps are blocked and then the cards opened, which leaves the drag shown by the guide as the
    // way to start the skill.
    input.SetBlockTapInput(true);
    input.SetBlockUISkillInteraction(false);
    flashTutorialVisualizer->ShowPanel();
    flashTutorialVisualizer->SetActiveAshfordCharacterSlot(true);
    flashTutorialVisualizer->SetActiveAshfordDragGuide(true);
    co_await WaitUntil([this] { return isFlashSkillStarted; });

    // One use is enough for the lesson, so the cards close while the skill plays and open again
    // with the taps once it has ended.
    gameplayController->GetSkillInputController()->SetBlockUISkillInteraction(true);
    RaiseEventSetBlackOverlayActiveStatus(false);
    flashTutorialVisualizer->SetActiveAshfordCharacterSlot(false);
    flashTutorialVisualizer->SetActiveAshfordDragGuide(false);
    co_await WaitUntil([this] { return isFlashSkillEnded; });

    gameplayController->GetSkillInputController()->SetBlockTapInput(false);
    gameplayController->GetSkillInputController()->SetBlockUISkillInteraction(false);
    // A skill whose cut-scene has already handed back to the fight has passed its closing state as well.
    co_await WaitUntil([this] {
        const int state = CurrentBattleStateType();
        return state == GameplayStateType::PostCutscene->TypeIndex || state == GameplayStateType::Combat->TypeIndex;
    });
    co_await WaitUntil([this] { return !IsBattleIn(GameplayStateType::PostCutscene->TypeIndex); });
    RaiseResumeGameplayEvent();
}

Routine TutorialGameplaySequence::BossProcess() {
    co_await WaitSeconds(AFTER_FLASH_SKILL_WAITING_TIME);
    // The first enemy in the list is taken as the boss. With no enemies the pointer is null, the
    // cast below gives null too, and the gauge step is skipped.
    boss = gameplayController && !gameplayController->EnemyCharacters().empty()
               ? gameplayController->EnemyCharacters().front()
               : nullptr;
    if (auto* enemy = dynamic_cast<EnemyCharacterController*>(boss.Get()); enemy && enemy->HyperGaugeController()) {
        // The gauge is enabled before the increase is applied to it.
        enemy->HyperGaugeController()->EnableHyperGauge();
        enemy->HyperGaugeController()->IncreaseGauge(BOSS_GAUGE_INCREASE);
    }
    // The boss's skill is recognised by the battle entering its Cutscene state. The fade starts
    // 2.5 seconds into it, so the player sees the skill begin before the screen goes black.
    co_await WaitUntil([this] { return IsBattleIn(GameplayStateType::Cutscene->TypeIndex); });
    co_await WaitSeconds(BEFORE_FADE_BLACK_WAITING_TIME);
    flashTutorialVisualizer->SetFadeBlackBGActive(true);
    flashTutorialVisualizer->FadeInBlackBG();
    // The win is forced after the battle has come back to Combat, so the cut-scene is not cut off
    // by the end of the game.
    co_await WaitUntil([this] { return IsBattleIn(GameplayStateType::Combat->TypeIndex); });

    if (gameplayController)
        gameplayController->ForceEndGameplay(GameEndTypeEnum::AllEnemyCharacterDead, boss.Get());
    // A result that reports nothing passes on at once, so its end counts as well.
    co_await WaitUntil([this] {
        const int state = CurrentBattleStateType();
        return state < 0 || state == GameplayStateType::Result->TypeIndex || state == GameplayStateType::End->TypeIndex;
    });
    co_await WaitSeconds(AFTER_FADE_BLACK_WAITING_TIME);

    // Lowered before the event is raised, because an old click would let the wait pass at once.
    // The sequence raises the click itself, so the player has nothing to press on the result.
    IsGameplayContinueButtonClicked = false;
    RaiseGameplayContinueButtonClicked();
    co_await WaitUntil([this] { return IsGameplayContinueButtonClicked; });
    if (LoadingVisualizer) {
        // The loading screen is enabled before the tutorial's panel is hidden, so the finished
        // battle is not uncovered in between.
        LoadingVisualizer->EnableLoadingProgressScreen(false, true);
        LoadingVisualizer->ResetNowLoadingText();
    }
    RaiseEventSetDialogActiveStatus(false);
    flashTutorialVisualizer->HidePanel();
    // The checkpoint update in the caller follows this wait, so it is not sent before the story
    // has ended.
    co_await WaitUntil([this] { return IsStoryEnded; });
}

} // namespace pellinor
