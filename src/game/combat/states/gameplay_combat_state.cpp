#include "game/combat/states/gameplay_combat_state.h"

#include "game/app/game_controller.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/presentation/visualizers/combat_action_value_visualizer.h"
#include "game/combat/presentation/visualizers/gameplay_character_bar_visualizer.h"
#include "game/combat/skills/handlers/cutscene_skill_handlers.h"
#include "game/combat/skills/handlers/machina_auto_handler.h"
#include "game/combat/skills/handlers/machina_skill_handler.h"
#include "game/combat/states/gameplay_boss_opening_state.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/data/game_data_manager.h"
#include "game/foundation/shared_context.h"
#include "game/tutorial/progress/tutorial_manager.h"
#include "game/tutorial/state/tutorial_state_controller.h"
#include "game/ui/popups/toast_popup_visualizer.h"

namespace pellinor {

GameplayCombatState::GameplayCombatState(const GameplayStateParam& param)
    : BaseGameplayState(param,
                        MakeOwned<GameplayCombatStateEvents>(param.GameplayStateController, param.GameplayController)) {
}

GameplayCombatState::~GameplayCombatState() = default;

void GameplayCombatState::Initialize() {
    BaseGameplayState::Initialize();
    AddTransitionsTo({GameplayStateType::PreCutscene, GameplayStateType::MachinaSkill, GameplayStateType::PostCombat,
                      GameplayStateType::Pause, GameplayStateType::BossOpening, GameplayStateType::Result});
    timeController = SharedContext::Get<TimeController>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    if (GameController) {
        gameplaySettingManager = GameController->GetGameplaySettingManager().Get();
        gameModeManager = GameController->GetGameModeManager().Get();
    }
}

void GameplayCombatState::Dispose() {
    timeController = nullptr;
    gameDataManager = nullptr;
    gameplaySettingManager = nullptr;
    gameModeManager = nullptr;
    isAutoCombatEnabled = false;
    BaseGameplayState::Dispose();
}

void GameplayCombatState::UpdateLogic(float deltaTime) {
    BaseGameplayState::UpdateLogic(deltaTime);
    const float gameDelta = timeController ? timeController->UpdateLogic(deltaTime) : deltaTime;
    GameplayController->UpdateLogic(gameDelta);
    if (const Ref<BaseGameplayingState> host = ParentState(); host && host->CombatActionValueVisualizer())
        host->CombatActionValueVisualizer()->UpdateLogic(gameDelta);
}

void GameplayCombatState::OnEnterState() {
    BaseGameplayState::OnEnterState();
    if (GameplayController->IsStageCompleted()) {
        SetState(GameplayStateType::PostCombat);
        return;
    }
    if (timeController)
        GameplayController->ResumeCharactersVFX(timeController->GetCurrentCombatSpeed());
    // The combat screen plays its start-of-stage sequence before automatic machina is applied. Without that screen
    // the choice is applied at the first entry; either way once per battle, also when combat is left early.
    if (!hasAppliedMachinaAuto)
        ApplyMachinaAuto();

    const Owned<EnemyCutsceneSkillHandler>& enemySkills = GameplayController->GetEnemyCutsceneSkillHandler();
    if (enemySkills && enemySkills->IsSkillPending() && SetState(GameplayStateType::PreCutscene))
        return;
    const Ref<BaseGameplayingState> host = ParentState();
    if (host && host->CharacterBarVisualizer()) {
        // From here on, the bars of characters that arrive later show at once as well.
        host->CharacterBarVisualizer()->SetDefaultShowBar(true);
        host->CharacterBarVisualizer()->ShowUIComponents();
    }

    if (GameController && GameController->GetErrorMessageController() &&
        GameController->GetErrorMessageController()->IsWaitingToShowRestartMessage()) {
        PauseCombat();
        return;
    }
    isAutoCombatEnabled = gameplaySettingManager && gameplaySettingManager->IsAutoCombatEnabled();
    GameplayController->EnableCharactersMovementLogic(GameplayController->PlayerCharacters());
    GameplayController->EnableCharactersMovementLogic(GameplayController->EnemyCharacters());
    if (host && host->CombatActionValueVisualizer())
        host->CombatActionValueVisualizer()->ShowUIComponents();
    SetupMainCombat();
}

void GameplayCombatState::SetupMainCombat() {
    Subscribe();
    GameplayController->ResumeCharactersDeadEvent();
}

void GameplayCombatState::Subscribe() {
    subscriptions.Clear();
    pellinor::GameplayController& battle = *GameplayController;
    subscriptions.Add(battle.EventGameplayEnded, this, &GameplayCombatState::OnGameplayEnded);
    subscriptions.Add(battle.EventEnterBossCombat, this, &GameplayCombatState::OnEnterBossCombat);
    subscriptions.Add(battle.EventSetEnemyCharactersCompleted, this,
                      &GameplayCombatState::OnSetEnemyCharactersCompleted);
    if (battle.GetFlashSkillHandler())
        subscriptions.Add(battle.GetFlashSkillHandler()->EventPendingSkillReady, this,
                          &GameplayCombatState::OnPendingFlashSkillReady);
    if (battle.GetEnemyCutsceneSkillHandler())
        subscriptions.Add(battle.GetEnemyCutsceneSkillHandler()->EventPendingSkillReady, this,
                          &GameplayCombatState::OnPendingEnemySkillReady);
    subscriptions.Add(Events->MachinaSkillUsed, this, &GameplayCombatState::OnMachinaSkillUsed);
    if (GameController)
        subscriptions.Add(GameController->EventRestartErrorOccured, this, &GameplayCombatState::PauseCombat);
}

void GameplayCombatState::Unsubscribe() {
    subscriptions.Clear();
}

// The toast page is loaded at the first toast of an entry: combat is entered and left again and again within a
// frame around boss openings and skills.
void GameplayCombatState::ShowToast(std::string_view key) {
    if (!toastPopupVisualizer) {
        toastPopupVisualizer = MakeOwned<ToastPopupVisualizer>();
        const Ref<TutorialStateController> tutorial =
            GameController ? GameController->GetTutorialStateController().Get() : nullptr;
        toastPopupVisualizer->Init(tutorial && tutorial->HasActiveTutorialSequence());
    }
    toastPopupVisualizer->ShowToastMessage(key);
}

namespace {

bool IsTutorialFullyCompleted(const GameController* game) {
    return game && game->GetTutorialManager() && game->GetTutorialManager()->IsTutorialFullyCompleted();
}

} // namespace

void GameplayCombatState::OnPauseButtonClicked() {
    if (gameplaySettingManager && gameplaySettingManager->IsPauseButtonLocked())
        return ShowToast("combat/button-lock/toast-message/tutorial-pause-button-lock");
    PauseCombat();
}

void GameplayCombatState::PauseCombat() {
    GameplayController->UpdateMissionReport();
    Events->RaiseCombatPaused();
}

// The button toggles two speeds in every mode; a stored Level2 is followed by Normal.
void GameplayCombatState::OnCombatSpeedLevelUpdated(CombatSpeedLevel currentLevel) {
    const CombatSpeedLevel next =
        currentLevel == CombatSpeedLevel::Normal ? CombatSpeedLevel::Level1 : CombatSpeedLevel::Normal;
    if (gameplaySettingManager && gameplaySettingManager->IsSpeedButtonLocked())
        return ShowToast(IsTutorialFullyCompleted(GameController.Get())
                             ? "combat/button-lock/toast-message/story-speed-button-lock"
                             : "combat/button-lock/toast-message/tutorial-speed-button-lock");
    if (timeController)
        timeController->SetCombatSpeedLevel(next);
    if (gameplaySettingManager)
        gameplaySettingManager->SetCombatSpeed(next);
}

void GameplayCombatState::OnAutoButtonClicked() {
    if (!gameplaySettingManager || gameplaySettingManager->IsAutoCombatLocked())
        return ShowToast(IsTutorialFullyCompleted(GameController.Get())
                             ? "combat/button-lock/toast-message/story-auto-button-lock"
                             : "combat/button-lock/toast-message/tutorial-auto-button-lock");
    isAutoCombatEnabled = !isAutoCombatEnabled;
    gameplaySettingManager->SetAutoCombatStatus(isAutoCombatEnabled);
}

void GameplayCombatState::OnSkipCutsceneButtonClicked() {
    if (!gameplaySettingManager) {
        LogError("GameplaySettingManager or MainCombatVisualizer is null, cannot toggle cutscene play mode");
        return;
    }
    if (gameplaySettingManager->IsCutscenePlayModeLocked())
        return;
    if (gameplaySettingManager->CurrentCutscenePlayMode() == CutscenePlayModeEnum::SkipCutscene) {
        gameplaySettingManager->SetCutscenePlayMode(CutscenePlayModeEnum::FullCutscene);
        ShowToast("combat/skip-cutscene-button/toast-message/enable-skill-cutscene");
    } else {
        gameplaySettingManager->SetCutscenePlayMode(CutscenePlayModeEnum::SkipCutscene);
        ShowToast("combat/skip-cutscene-button/toast-message/disable-skill-cutscene");
    }
}

bool GameplayCombatState::IsEncounteringEnemy() const {
    const Owned<EnemyEncounterHandler>& encounter = GameplayStateController->GetEnemyEncounterHandler();
    return encounter && encounter->IsEncounteringEnemy();
}

void GameplayCombatState::OnSetEnemyCharactersCompleted(const CharacterList& /*enemies*/) {
    if (GameplayStateController->GetEnemyEncounterHandler())
        GameplayStateController->GetEnemyEncounterHandler()->TryStartEnemyEncounterRoutine();
}

void GameplayCombatState::OnGameplayEnded() {
    SetState(GameplayStateType::PostCombat);
}

// The boss opening plays once per boss and battle.
void GameplayCombatState::OnEnterBossCombat(BaseCharacterController* boss) {
    const auto* opening = dynamic_cast<const GameplayBossOpeningState*>(
        GameplayStateController->TryGetStateByIndex(GameplayStateType::BossOpening).Get());
    if (boss && opening && !opening->HasSeen(boss->GetGameDataID()))
        SetState(GameplayStateType::BossOpening);
}

void GameplayCombatState::OnMachinaSkillUsed(Guid userUId, const std::string& machinaSkillId) {
    if (!gameDataManager || !gameDataManager->TryGetMachinaSkillDataById(machinaSkillId)) {
        LogError("Machina data for machina ID:" + machinaSkillId + " could not be found");
        return;
    }
    GameplayController->SetCurrentMachinaSkillComponents(userUId);
    const Ref<MachinaSkillHandler>& handler = GameplayController->CurrentMachinaSkillHandler();
    if (!handler)
        return;
    if (handler->IsSkillAvailable(userUId))
        SetState(GameplayStateType::MachinaSkill);
    else
        Log("Machina skill not available");
}

void GameplayCombatState::ApplyMachinaAuto() {
    hasAppliedMachinaAuto = true;
    const bool isAutoMachina = gameplaySettingManager && gameplaySettingManager->IsAutoMachinaEnabled();
    for (const auto& [faction, handler] : GameplayController->MachinaAutoHandlers()) {
        if (!handler) {
            LogError("Missing MachinaAutoHandler or State already exit");
            continue;
        }
        if (faction == GameplayFactionEnum::Enemy || isAutoMachina)
            handler->EnableMachinaAutoBehaviour();
        else
            handler->DisableMachinaAutoBehaviour();
    }
}

void GameplayCombatState::OnExitState() {
    GameplayController->DisableCharactersMovementLogic(GameplayController->PlayerCharacters());
    GameplayController->DisableCharactersMovementLogic(GameplayController->EnemyCharacters());
    GameplayController->PauseCharactersVFX();
    Unsubscribe();
    if (toastPopupVisualizer)
        toastPopupVisualizer->Dispose();
    toastPopupVisualizer = nullptr;
    isAutoCombatEnabled = false;
    BaseGameplayState::OnExitState();
}

} // namespace pellinor
