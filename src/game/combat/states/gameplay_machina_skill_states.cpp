#include "game/combat/states/gameplay_machina_skill_states.h"

#include "game/app/game_controller.h"
#include "game/backend/models/squad_models.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/skill_user.h"
#include "game/combat/presentation/cutscenes/character_skill_cutscene_manager.h"
#include "game/combat/presentation/cutscenes/cutscene_loader.h"
#include "game/combat/presentation/cutscenes/cutscene_transition_visualizer.h"
#include "game/combat/presentation/visualizers/main_combat_visualizer.h"
#include "game/combat/skills/handlers/machina_point_handler.h"
#include "game/combat/skills/handlers/machina_skill_handler.h"
#include "game/combat/skills/targeting/skill_targets_helper.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/skill_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/shared_context.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

GameplayMachinaSkillState::GameplayMachinaSkillState(const GameplayStateParam& param)
    : BaseGameplayState(param, MakeOwned<GameplayMachinaStateEvents>(param.GameplayStateController)) {}

GameplayMachinaSkillState::~GameplayMachinaSkillState() = default;

void GameplayMachinaSkillState::Initialize() {
    BaseGameplayState::Initialize();
    AddTransitionsTo({GameplayStateType::Combat});
}

void GameplayMachinaSkillState::OnEnterState() {
    BaseGameplayState::OnEnterState();
    timeController = SharedContext::Get<TimeController>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    const Ref<MachinaSkillHandler>& handler = GameplayController->CurrentMachinaSkillHandler();
    if (!handler || !handler->IsSkillPending()) {
        LogError("OnEnterState: No machina skill to activate in GameplayMachinaSkillState.");
        return EndSequence(false, Guid());
    }
    Guid userUId;
    const bool isSuccess = RunMachinaSequence(userUId);
    EndSequence(isSuccess, userUId);
}

// The sequence has no waits: it fires, pays and starts the cut-in within the entry.
bool GameplayMachinaSkillState::RunMachinaSequence(Guid& userUId) {
    const Ref<MachinaSkillHandler> handler = GameplayController->CurrentMachinaSkillHandler();
    const Shared<PendingSkillModel> pending = handler->GetPendingSkillModel();
    userUId = pending->PendingSkillUser ? pending->PendingSkillUser->GetUId() : Guid();
    const std::string skillId = pending->PendingSkillID;
    if (!handler->TriggerPendingSkill() || !handler->TriggeredSkillActionResult()) {
        LogError("Cannot trigger machina skill data, stop machina skill sequence");
        return false;
    }
    const Shared<MachinaSkillData> data =
        gameDataManager ? gameDataManager->TryGetMachinaSkillDataById(skillId) : nullptr;
    if (!data) {
        LogError("Cannot get machina skill data, stop machina skill sequence");
        return false;
    }
    const Ref<MachinaPointHandler>& points = GameplayController->CurrentMachinaPointHandler();
    if (!points || !points->TryDeductMachinaPoint(data->MachinaPointRequire)) {
        LogError("Cannot deduct machina skill data, stop machina skill sequence");
        return false;
    }
    // An enemy's machina points are not the player's to see.
    if (const Owned<MainCombatVisualizer>& screen = GameplayStateController->GetMainCombatVisualizer();
        screen && screen->HasUIMainCombat() && points->Faction() != GameplayFactionEnum::Enemy)
        screen->UpdateMachinaSkill(points->CurrentMachinaPoint(), handler->GetAllMachinaSkillStatusModels());
    PlayMachinaPresentation(*pending, data, handler->TriggeredSkillActionResult()->SkillResultByActionIds);
    PlaySFX(MACHINA_CUT_IN_SFX);
    if (const Ref<CharacterSkillCutsceneManager>& cutscenes = GameplayController->GetCharacterSkillCutsceneManager();
        cutscenes && cutscenes->GetCutsceneSoundManager())
        cutscenes->GetCutsceneSoundManager()->PlayVOCutin(data->CutinVOId);
    return true;
}

// The cut-in and the effects keep the player's combat speed, whatever slows the battle meanwhile.
void GameplayMachinaSkillState::PlayMachinaPresentation(const PendingSkillModel& pending,
                                                        const Shared<MachinaSkillData>& data,
                                                        const ActionResultMap& results) {
    const Ref<CutsceneTransitionVisualizer> transitions =
        GameplayStateController && GameplayStateController->GetCutsceneTransitionVisualizer()
            ? GameplayStateController->GetCutsceneTransitionVisualizer().Get()
            : nullptr;
    const Ref<ISkillUser> user = pending.PendingSkillUser;
    if (!transitions || !user)
        return;
    const float speed = timeController ? timeController->GetCurrentCombatSpeed(true) : 1;
    transitions->SetTransitionSpeed(speed);
    transitions->SetVfxSpeed(speed);
    transitions->PlayMachinaCutinSequence(user->GetElement(0), user->GetGameplayFaction(), data);
    transitions->PlayMachinaSkillVfxs(user->GetCharacterController().Get(),
                                      SkillTargetsHelper::GetTargetsFromActionResults(results, false));
}

void GameplayMachinaSkillState::EndSequence(bool isSuccess, Guid userUId) {
    // The characters' visuals held for the cut-in would otherwise wait for one that never plays.
    if (!isSuccess) {
        if (const Ref<BaseGameplayingState> host = ParentState())
            host->TriggerAllPostCutsceneCharacterVisualActions();
    }
    GameplayController->ResetCurrentMachinaSkillComponents();
    Events->RaiseMachinaSkillCompleted(isSuccess, userUId);
    SetState(GameplayStateType::Combat);
}

void GameplayMachinaSkillState::OnExitState() {
    BaseGameplayState::OnExitState();
    if (const Ref<StageManager>& stage = GameplayController->GetStageManager())
        stage->EnableCharactersVfx();
    if (timeController)
        timeController->SetGameSpeed(GameSpeedEnum::Combat);
    if (const Ref<BaseGameplayingState> host = ParentState()) {
        host->SetIsWaitForSkillCutscene(false);
        host->ClearPostCutsceneActionCaches();
    }
    timeController = nullptr;
    gameDataManager = nullptr;
}

GameplayNextCombatState::GameplayNextCombatState(const GameplayStateParam& param)
    : BaseGameplayState(param, MakeOwned<GameplayNextCombatStateEvents>(param.GameplayStateController)) {}

GameplayNextCombatState::~GameplayNextCombatState() = default;

void GameplayNextCombatState::Initialize() {
    BaseGameplayState::Initialize();
    AddTransitionsTo({GameplayStateType::End});
}

void GameplayNextCombatState::OnEnterState() {
    BaseGameplayState::OnEnterState();
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    loadingVisualizer->EnableLoadingProgressScreen(false, true);
    loadingVisualizer->UpdateLoadingProgress(0, false);
    const Ref<GameModeManager> modes = GameController ? GameController->GetGameModeManager().Get() : nullptr;
    currentGameModeHandler = modes ? modes->GameModeHandler() : nullptr;
    if (!currentGameModeHandler) {
        LogError(fmt::format("{}| {}: {} is null, go to {} instead.", ClassName(), "OnEnterState",
                             "currentGameModeHandler", GameplayStateType(GameplayStateType::End)));
        SetState(GameplayStateType::End);
        return;
    }
    subscriptions.Add(currentGameModeHandler->EventStartStageCallback, this,
                      &GameplayNextCombatState::OnStartStageCallback);
    nextCombatRoutine.Restart(GoToNextCombatRoutine());
}

void GameplayNextCombatState::OnStartStageCallback(bool isSuccess) {
    isStartStageCallbackCompleted = true;
    isStartStageCallbackSuccess = isSuccess;
}

void GameplayNextCombatState::Fail(std::string message) {
    LogError(message);
    SetState(GameplayStateType::End);
}

Routine GameplayNextCombatState::GoToNextCombatRoutine() {
    const std::optional<std::string> actId = currentGameModeHandler->TryGetAvailableNextCombatActId();
    if (!actId)
        co_return Fail(fmt::format("{}| {}: Next combat act is not available.", ClassName(), "GoToNextCombatRoutine"));
    if (!currentGameModeHandler->TrySetupSelectStageInfo(*actId))
        co_return Fail(fmt::format("{}| {}: Fail to setup stage info with act Id {}", ClassName(),
                                   "GoToNextCombatRoutine", *actId));
    const Ref<SquadManager> squads = GameController->GetSquadManager().Get();
    const Shared<SquadInfo> squad =
        squads ? squads->TryGetActiveSquadInfo(currentGameModeHandler->SquadType()) : nullptr;
    if (!squad)
        co_return Fail(fmt::format("{}| {}: Fail to get active squad of type {}", ClassName(), "GoToNextCombatRoutine",
                                   currentGameModeHandler->SquadType()));
    isStartStageCallbackCompleted = false;
    isStartStageCallbackSuccess = false;
    currentGameModeHandler->StartSelectedStage(squad);
    co_await WaitUntil([this] { return isStartStageCallbackCompleted; });
    if (!isStartStageCallbackSuccess)
        co_return Fail(fmt::format("{}| {}: Fail to start selected stage with act Id {}", ClassName(),
                                   "GoToNextCombatRoutine", *actId));
    if (const Ref<PelAnalyticsHandler> analytics = GameController->GetPelAnalyticsHandler()) {
        analytics->SendOperationsGameplayDeploy(squad->AverageLevel, *actId, squad->BonusElement,
                                                squad->SquadIndex + 1);
        // The count is of the cadets deployed, not of the squad's slots.
        for (const std::string& characterId : squad->Characters) {
            if (!characterId.empty())
                analytics->SendOperationsGameplayDeployCharacter(*actId, characterId, squad->CharacterCount());
        }
    }
    if (const Ref<StageManager> stage = GameplayController->GetStageManager())
        co_await stage->UnloadAdditiveScenes();
    // The host's exit disposes this machine; it builds the next one on the scene that stays loaded.
    const Ref<BaseGameplayingState> host = ParentState();
    if (!host)
        co_return;
    host->CleanupForNextCombatAct();
    host->GoToNextCombatAct();
}

void GameplayNextCombatState::OnExitState() {
    nextCombatRoutine.Stop();
    subscriptions.Clear();
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    loadingVisualizer = nullptr;
    currentGameModeHandler = nullptr;
    BaseGameplayState::OnExitState();
}

} // namespace pellinor
