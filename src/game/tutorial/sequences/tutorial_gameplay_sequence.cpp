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

bool TutorialGameplaySequence::CanStartSequence() const {
    return GameStateController && GameStateController->CurrentState() &&
           GameStateController->CurrentStateType() == TUTORIAL_STATE_INDEX;
}

void TutorialGameplaySequence::Dispose() {
    Cleanup();
    BaseTutorialGameplaySequence::Dispose();
}

void TutorialGameplaySequence::OnPreRestart() {
    Cleanup();
    BaseTutorialGameplaySequence::OnPreRestart();
}

Routine
TutorialGameplaySequence::DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                                         std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                                         Callback<bool> callback) {
    flashTutorialVisualizer = MakeOwned<TutorialFlashCrossSkillVisualizer>();
    flashTutorialVisualizer->Init();
    flashTutorialVisualizer->Load();
    co_await WaitUntil([this] {
        return flashTutorialVisualizer &&
               flashTutorialVisualizer->CurrentState() == TutorialFlashCrossSkillVisualizer::State::Loaded;
    });
    co_await BaseTutorialGameplaySequence::DoSetupTutorialSequenceRoutine(
        std::move(tutorialData), std::move(tutorialDialogList), std::move(callback));
}

void TutorialGameplaySequence::StartTutorialSequence(Callback<> onTutorialCompleted) {
    SetupTutorialStage();
    BaseTutorialGameplaySequence::StartTutorialSequence(std::move(onTutorialCompleted));
}

void TutorialGameplaySequence::Cleanup() {
    isFirstFlashSkillReady = isFlashSkillStarted = isFlashSkillEnded = false;
    if (flashTutorialVisualizer)
        flashTutorialVisualizer->Dispose();
    flashTutorialVisualizer = nullptr;
    if (gameplayController) {
        UnsubscribeGameplayControllerEvents(gameplayController.Get());
        UnsubscribeFlashSkillInputHandler(gameplayController.Get());
    }
    UnsubscribeFlashSkillHandler();
    energySubscription.Clear();
    characterCache = nullptr;
    gameplayController = nullptr;
    mainCombatVisualizer = nullptr;
    boss = nullptr;
    isGameplayControllerSubscribed = false;
    BaseTutorialGameplaySequence::Cleanup();
}

void TutorialGameplaySequence::OnFlashSkillAimingStarted(const std::string& characterId) {
    if (!isFlashSkillEnded)
        BaseTutorialGameplaySequence::OnFlashSkillAimingStarted(characterId);
}

int TutorialGameplaySequence::CurrentBattleStateType() const {
    const Ref<BaseState> state = GameStateController ? GameStateController->CurrentState() : nullptr;
    const auto* host = dynamic_cast<const BaseGameplayingState*>(state.Get());
    const GameplayStateController* battle = host ? host->GetGameplayStateController().Get() : nullptr;
    return battle && battle->CurrentState() ? battle->CurrentStateType() : -1;
}

void TutorialGameplaySequence::TakeGameplayController() {
    if (!gameplayController)
        gameplayController = SharedContext::Get<GameplayController>();
    const Ref<BaseState> state = GameStateController ? GameStateController->CurrentState() : nullptr;
    if (const auto* host = dynamic_cast<const BaseGameplayingState*>(state.Get());
        host && host->GetGameplayStateController())
        mainCombatVisualizer = host->GetGameplayStateController()->GetMainCombatVisualizer().Get();
}

Routine TutorialGameplaySequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    co_await WaitUntil([this] { return IsStartBossOpening; });
    if (LoadingVisualizer) {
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
    RaisePreCombatIsForceStartGameplayEvent(true);
    TakeGameplayController();
    if (gameplayController && !isGameplayControllerSubscribed) {
        SubscribeGameplayControllerEvents(*gameplayController);
        isGameplayControllerSubscribed = true;
    }
    if (mainCombatVisualizer) {
        mainCombatVisualizer->HideMachinaSkillPanel();
        mainCombatVisualizer->SetMachinaSkillPanelDisableStatus(true);
    }
    co_await WaitUntil([this] { return gameplayController && gameplayController->GetMachinaAutoHandler(); });
    gameplayController->GetMachinaAutoHandler()->DisableMachinaAutoBehaviour();
    gameplayController->GetMachinaAutoHandler()->SetBlockIsEnableStatusChange(true);
    co_await WaitUntil([this] { return IsGameplayStartButtonClicked; });

    SubscribeFlashSkillReady();
    if (!characterCache)
        co_return;
    ModifyCharacterStats(gameplayController->PlayerCharacters(), {{CharacterStatTypeEnum::CritRate, 1},
                                                                  {CharacterStatTypeEnum::Defense, 200},
                                                                  {CharacterStatTypeEnum::AssistRate, 1},
                                                                  {CharacterStatTypeEnum::AnimaRechargeRate, 0.7f}});
    ModifyCharacterStats(*gameplayController, TUTORIAL_COMBAT_1_CHARACTER_ID,
                         {{CharacterStatTypeEnum::CritRate, 1},
                          {CharacterStatTypeEnum::Evasion, 0},
                          {CharacterStatTypeEnum::AssistRate, 1},
                          {CharacterStatTypeEnum::AnimaRechargeRate, 2}});
    gameplayController->GetSkillInputController()->SetBlockUISkillInteraction(true);
}

Routine TutorialGameplaySequence::FlashSkillProcess() {
    co_await WaitUntil([this] { return isFirstFlashSkillReady; });
    RaisePauseGameplayEvent();
    RaiseEventSetBlackOverlayActiveStatus(true);
    if (gameplayController->GetFlashSkillHandler())
        SubscribeFlashSkillHandler(*gameplayController->GetFlashSkillHandler());
    SubscribeFlashSkillInputHandler(*gameplayController);
    RaiseEventSetDialogActiveStatus(true);
    RaiseEventSetContinueButtonActiveStatus(true);
    HideDialogGroup();
    SkillInputController& input = *gameplayController->GetSkillInputController();
    input.SetBlockTapInput(true);
    input.SetBlockUISkillInteraction(false);
    flashTutorialVisualizer->ShowPanel();
    flashTutorialVisualizer->SetActiveAshfordCharacterSlot(true);
    flashTutorialVisualizer->SetActiveAshfordDragGuide(true);
    co_await WaitUntil([this] { return isFlashSkillStarted; });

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
    boss = gameplayController && !gameplayController->EnemyCharacters().empty()
               ? gameplayController->EnemyCharacters().front()
               : nullptr;
    if (auto* enemy = dynamic_cast<EnemyCharacterController*>(boss.Get()); enemy && enemy->HyperGaugeController()) {
        enemy->HyperGaugeController()->EnableHyperGauge();
        enemy->HyperGaugeController()->IncreaseGauge(BOSS_GAUGE_INCREASE);
    }
    co_await WaitUntil([this] { return IsBattleIn(GameplayStateType::Cutscene->TypeIndex); });
    co_await WaitSeconds(BEFORE_FADE_BLACK_WAITING_TIME);
    flashTutorialVisualizer->SetFadeBlackBGActive(true);
    flashTutorialVisualizer->FadeInBlackBG();
    co_await WaitUntil([this] { return IsBattleIn(GameplayStateType::Combat->TypeIndex); });

    if (gameplayController)
        gameplayController->ForceEndGameplay(GameEndTypeEnum::AllEnemyCharacterDead, boss.Get());
    // A result that reports nothing passes on at once, so its end counts as well.
    co_await WaitUntil([this] {
        const int state = CurrentBattleStateType();
        return state < 0 || state == GameplayStateType::Result->TypeIndex || state == GameplayStateType::End->TypeIndex;
    });
    co_await WaitSeconds(AFTER_FADE_BLACK_WAITING_TIME);

    IsGameplayContinueButtonClicked = false;
    RaiseGameplayContinueButtonClicked();
    co_await WaitUntil([this] { return IsGameplayContinueButtonClicked; });
    if (LoadingVisualizer) {
        LoadingVisualizer->EnableLoadingProgressScreen(false, true);
        LoadingVisualizer->ResetNowLoadingText();
    }
    RaiseEventSetDialogActiveStatus(false);
    flashTutorialVisualizer->HidePanel();
    co_await WaitUntil([this] { return IsStoryEnded; });
}

void TutorialGameplaySequence::SubscribeFlashSkillReady() {
    if (characterCache)
        return LogError("SubscribeTutorialFlashSkillReady : Please Cleanup before Subscribing again");
    const Ref<BaseCharacterController> character =
        gameplayController->TryGetPlayerCharacter(TUTORIAL_COMBAT_1_CHARACTER_ID);
    auto* player = dynamic_cast<PlayerCharacterController*>(character.Get());
    if (!player)
        return LogError(fmt::format("SubscribeTutorialFlashSkillReady : character with id : {} not found ",
                                    TUTORIAL_COMBAT_1_CHARACTER_ID));
    characterCache = character;
    energySubscription.Add(player->EventEnergyUpdated, this, [this](std::string, float energy, float cost) {
        if (energy >= cost)
            isFirstFlashSkillReady = true;
    });
}

void TutorialGameplaySequence::SubscribeFlashSkillHandler(FlashSkillHandler& flashSkillHandler) {
    flashSkillHandlerSubscriptions.Add(flashSkillHandler.EventSkillPrestart, this,
                                       &TutorialGameplaySequence::OnFlashSkillPreStart);
    flashSkillHandlerSubscriptions.Add(flashSkillHandler.EventSkillCompleted, this,
                                       &TutorialGameplaySequence::OnFlashSkillCompleted);
}

void TutorialGameplaySequence::UnsubscribeFlashSkillHandler() {
    flashSkillHandlerSubscriptions.Clear();
}

} // namespace pellinor
