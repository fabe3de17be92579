/*
 * Runs the states around a fight: the page shown before it, the final exit from the battle, and
 * the restart of a stage. The pregame state loads its page, shows it a frame later and starts the
 * battle on a button press, a countdown or a forced start, then closes the page and changes to
 * Combat. Its routines and event listeners meet through a few flags, which tell whether the page
 * is loaded, shown, hidden or already started. The restart state asks for a new run and goes to
 * Preload or to the lobby depending on the answer, and the end state hands control to the host's
 * next game state.
 */
#include "game/combat/states/gameplay_pregame_states.h"

#include "game/app/game_controller.h"
#include "game/backend/models/squad_models.h"
#include "game/combat/battle/battle_report_controller.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/battle/mission_report_controller.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/presentation/camera/boss_combat_handler.h"
#include "game/combat/presentation/cutscenes/cutscene_transition_visualizer.h"
#include "game/combat/presentation/visualizers/combat_action_value_visualizer.h"
#include "game/combat/presentation/visualizers/gameplay_character_bar_visualizer.h"
#include "game/combat/presentation/visualizers/gameplay_match_faction_info_visualizer.h"
#include "game/combat/presentation/visualizers/main_combat_visualizer.h"
#include "game/combat/presentation/visualizers/precombat_visualizer.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/data/records/stage_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/shared_context.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

namespace PreGame = GameEventKeys::Gameplay::PreGame;

GameplayPregameState::GameplayPregameState(const GameplayStateParam& param)
    : BaseGameplayState(param, MakeOwned<GameplayPregameStateEvents>(param.GameplayStateController)) {}

GameplayPregameState::~GameplayPregameState() = default;

void GameplayPregameState::Initialize() {
    BaseGameplayState::Initialize();
    // Taken here and kept from one entry to the next until Dispose, unlike the game data manager,
    // which is fetched on entry and dropped on exit.
    timeController = SharedContext::Get<TimeController>();
    AddTransitionsTo({GameplayStateType::Combat});
}

void GameplayPregameState::Dispose() {
    timeController = nullptr;
    BaseGameplayState::Dispose();
}

void GameplayPregameState::OnEnterState() {
    BaseGameplayState::OnEnterState();
    gameDataManager = SharedContext::Get<GameDataManager>();
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    // Reopens the latch in StartGame, which stayed closed after the previous start.
    hasStartedGame = false;
    if (const Ref<BaseGameplayingState> host = ParentState()) {
        if (host->CharacterBarVisualizer())
            host->CharacterBarVisualizer()->HideUIComponents();
        if (host->MatchFactionInfoVisualizer())
            host->MatchFactionInfoVisualizer()->HideUIComponents();
    }

    gameplayEventServiceModule = GameEvents::TryGetModule(EVENT_MODULE_ID);
    if (!gameplayEventServiceModule)
        LogError(fmt::format("{}| {}: Event module {} doesn't exist.", ClassName(), "OnEnterState", EVENT_MODULE_ID));
    if (gameplayEventServiceModule)
        gameplayEventServiceModule->RaiseEvent(PreGame::PRECOMBAT_ENTER);

    // A boss wave opens on the boss's own camera.
    if (const Owned<BossCombatHandler>& bosses = GameplayStateController->GetBossCombatHandler()) {
        const Ref<StageManager>& stage = GameplayController->GetStageManager();
        // The list is empty without a stage or without bosses in the wave, and the camera is then
        // left alone. With several bosses the first one decides.
        const CharacterList waveBosses = stage ? stage->TryGetBossesInCurrentWave() : CharacterList();
        if (!waveBosses.empty() && waveBosses.front())
            bosses->EnableBossCamera(waveBosses.front()->GetGameDataID(),
                                     waveBosses.front()->GetTransform()->Position());
    }

    // Both flags must be lowered before the load starts, because the load can call back within
    // this entry and its result would otherwise be wiped out.
    isLoadPreCombatPanelCompleted = false;
    isPrecombatPageShown = false;
    precombatVisualizer = MakeOwned<PrecombatVisualizer>();
    precombatVisualizer->Init();
    // The visualizer is created anew on each entry, so the button has to be connected each time,
    // and it is connected before the page can appear.
    precombatVisualizer->EventStartButtonClicked.Add(this, &GameplayPregameState::StartGame);
    loadPrecombatRoutine.Restart(
        precombatVisualizer->LoadUIPrecombat(Bind(this, &GameplayPregameState::OnPrecombatPanelLoaded)));

    if (GameplayController->GetBattleReportController())
        GameplayController->GetBattleReportController()->StartTracking();
    if (GameplayController->GetMissionReportController())
        GameplayController->GetMissionReportController()->StartTracking();
    if (const Owned<StageEndConditionHandler>& endConditions = GameplayStateController->StageEndHandler()) {
        // Conditions left from an earlier run are dropped first, so only those of the current
        // stage are tracked.
        endConditions->StopAllTracking();
        const Ref<StageManager>& stage = GameplayController->GetStageManager();
        if (stage && stage->GetStageData()) {
            for (const std::string& conditionId : stage->GetStageData()->AdditionalEndConditions)
                endConditions->StartTracking(conditionId);
        }
    }

    // Each key added here is also in the list that OnExitState removes. A new listener has to be
    // added in both places, or it would remain registered after the state is left.
    if (gameplayEventServiceModule) {
        gameplayEventServiceModule->AddListener(PreGame::PRECOMBAT_IS_HIDE_OBJECTIVE_POPUP, this,
                                                &GameplayPregameState::OnModuleIsHideObjectivePopup);
        gameplayEventServiceModule->AddListener(PreGame::PRECOMBAT_IS_FORCE_START_GAMEPLAY, this,
                                                &GameplayPregameState::OnModuleIsForceStartGameplay);
        gameplayEventServiceModule->AddListener(PreGame::PRECOMBAT_OBJECTIVE_POPUP_ACTIVE_STATUS_CHANGED, this,
                                                &GameplayPregameState::OnModuleObjectivePopupActiveStatusChanged);
        gameplayEventServiceModule->AddListener(PreGame::START_BUTTON_CLICKED, this,
                                                &GameplayPregameState::OnModuleStartButtonClicked);
    }

    const Ref<GameplaySettingManager> settings =
        GameController ? GameController->GetGameplaySettingManager().Get() : nullptr;
    // A locked speed button means the player could not change the speed during the fight, so it
    // starts at Normal and the stored level is ignored.
    if (timeController && settings)
        timeController->SetCombatSpeedLevel(settings->IsSpeedButtonLocked() ? CombatSpeedLevel::Normal
                                                                            : settings->InitialCombatSpeedLevel());
}

// The page's load calls back inside the entry, before the tutorial has had a chance to raise its two flags, so
// what depends on them, the page's showing included, waits a frame.
void GameplayPregameState::OnPrecombatPanelLoaded() {
    // Also releases CloseObjectivePanelRoutine, which may already be waiting if the start came
    // before the page was loaded.
    isLoadPreCombatPanelCompleted = true;
    if (loadingVisualizer) {
        loadingVisualizer->DisableLoadingProgressScreen(true);
        loadingVisualizer->DisableLoadingTransitionScreen();
    }
    if (const Ref<BaseGameplayingState> host = ParentState())
        host->PlayStageSound();
    getUIPrecombatRoutine.Restart(ShowPrecombatRoutine());
}

Routine GameplayPregameState::ShowPrecombatRoutine() {
    co_await NextFrame();
    // A forced start never shows the page, not even its dimmed ground for a frame.
    if (isForceStartGameplay)
        co_return StartGame();
    // A start that came while the page was loading has already sent its panel away.
    if (hasStartedGame)
        co_return;
    // Without a mode handler or a selected stage there is nothing to fill the page with. The
    // routine still goes on, so the flag below is set and SetObjectivePanelActiveStatusRoutine
    // does not wait for it in vain.
    const Ref<GameModeManager> modes = GameController ? GameController->GetGameModeManager().Get() : nullptr;
    const Ref<BaseGameModeHandler> handler = modes ? modes->GameModeHandler() : nullptr;
    if (precombatVisualizer && handler && handler->SelectedStageInfo())
        precombatVisualizer->ShowUIPrecombat(GameplayController->GameMode(), *handler->SelectedStageInfo());
    isPrecombatPageShown = true;
    if (isHideObjectivePanel)
        co_return;
    // The objective card comes in once the loading cover (and its logo) has faded away, not through it.
    co_await WaitUntil([this] { return !IsLoadingCoverHiding(); });
    // Tested again because either flag can change while the cover fades: an event may hide the
    // panel, or the player may start.
    if (isHideObjectivePanel || hasStartedGame)
        co_return;
    // The countdown begins with the objective card, so loading time and the cover's fade do not
    // use it up.
    RestartAutoStartCombat();
    if (precombatVisualizer)
        precombatVisualizer->ShowUIObjectivePanel();
}

bool GameplayPregameState::IsLoadingCoverHiding() const {
    return loadingVisualizer && loadingVisualizer->IsLoadingTransitionScreenHiding();
}

// A missing visualizer counts as hidden, which lets CloseObjectivePanelRoutine finish when there
// is no page left to close.
bool GameplayPregameState::IsObjectivePanelHidden() const {
    return !precombatVisualizer || precombatVisualizer->IsObjectivePanelHidden();
}

// Each time the objective card is shown the countdown is started from the full time, whatever was
// left of an earlier one.
void GameplayPregameState::RestartAutoStartCombat() {
    autoStartCombatRoutine.Restart(AutoStartCombatRoutine());
}

Routine GameplayPregameState::AutoStartCombatRoutine() {
    // Without a game config the time is 0, and the battle starts without a countdown.
    const float seconds =
        gameDataManager && gameDataManager->GetGameConfig() ? gameDataManager->GetGameConfig()->AutoStartCombatTime : 0;
    co_await WaitSeconds(seconds);
    StartGame();
}

// The button, the countdown and the forced start all end up here, and two of them can come close
// together. The latch lets the first one through, so the battle is started and reported once per
// entry.
void GameplayPregameState::StartGame() {
    if (hasStartedGame)
        return;
    hasStartedGame = true;
    const Ref<SquadManager> squads = GameController ? GameController->GetSquadManager().Get() : nullptr;
    const Shared<SquadInfo> squad = GameplayController->PlayerSquad();
    const Ref<StageManager>& stage = GameplayController->GetStageManager();
    // The report needs the squad for its average level and is left out without one. A missing
    // stage only leaves the stage id empty.
    if (GameController && GameController->GetPelAnalyticsHandler() && squads && squad)
        GameController->GetPelAnalyticsHandler()->SendGameplayCombatStart(
            squad->AverageLevel, stage && stage->GetStageData() ? stage->GetStageData()->ID : "");
    GameplayController->StartGameplay();
    if (GameplayStateController->GetEnemyEncounterHandler())
        GameplayStateController->GetEnemyEncounterHandler()->TryStartEnemyEncounterRoutine();
    // With a module the event comes back to this state's own listener, which closes the page.
    // Without one the listener is called directly, so the change to Combat does not depend on the
    // module.
    if (gameplayEventServiceModule)
        gameplayEventServiceModule->RaiseEvent(PreGame::START_BUTTON_CLICKED);
    else
        OnModuleStartButtonClicked({});
}

void GameplayPregameState::OnModuleStartButtonClicked(const std::any&) {
    closeObjectivePanelRoutine.Restart(CloseObjectivePanelRoutine());
}

// Closes in a fixed order: wait for the load, hide the panel, wait until it is hidden, close the
// page, and only then change to Combat. Changing earlier would dispose the visualizer in
// OnExitState and cut off the hiding.
Routine GameplayPregameState::CloseObjectivePanelRoutine() {
    co_await WaitUntil([this] { return isLoadPreCombatPanelCompleted; });
    if (precombatVisualizer)
        precombatVisualizer->HideUIObjectivePanel();
    co_await WaitUntil([this] { return IsObjectivePanelHidden(); });
    if (precombatVisualizer)
        precombatVisualizer->CloseUIPrecombat();
    SetState(GameplayStateType::Combat);
}

void GameplayPregameState::OnModuleIsHideObjectivePopup(const std::any& param) {
    // A parameter that yields no bool leaves the flag as it was. ShowPrecombatRoutine reads the
    // flag a frame after the load, and again after the cover has faded.
    if (const std::optional<bool> value = GameEvents::TryGetParam<bool>(param))
        isHideObjectivePanel = *value;
}

void GameplayPregameState::OnModuleIsForceStartGameplay(const std::any& param) {
    if (const std::optional<bool> value = GameEvents::TryGetParam<bool>(param))
        isForceStartGameplay = *value;
}

void GameplayPregameState::OnModuleObjectivePopupActiveStatusChanged(const std::any& param) {
    // Runs in a slot because the request may have to wait for the page. A newer request takes the
    // place of one still waiting, so the last status counts.
    if (const std::optional<bool> value = GameEvents::TryGetParam<bool>(param))
        setObjectivePanelActiveStatusRoutine.Restart(SetObjectivePanelActiveStatusRoutine(*value));
}

Routine GameplayPregameState::SetObjectivePanelActiveStatusRoutine(bool isActive) {
    // The panel to show or hide is chosen when the page is filled, a frame after its load.
    co_await WaitUntil([this] { return isPrecombatPageShown; });
    // Only showing waits for the loading cover; hiding can take effect behind it.
    if (isActive)
        co_await WaitUntil([this] { return !IsLoadingCoverHiding(); });
    if (isActive) {
        RestartAutoStartCombat();
        if (precombatVisualizer)
            precombatVisualizer->ShowUIObjectivePanel();
    } else {
        // The countdown stops with the panel, or the battle would start by itself while the panel
        // is hidden. Showing it again begins a full countdown.
        autoStartCombatRoutine.Stop();
        if (precombatVisualizer)
            precombatVisualizer->HideUIObjectivePanel();
    }
}

void GameplayPregameState::OnExitState() {
    BaseGameplayState::OnExitState();
    if (gameplayEventServiceModule) {
        for (const std::string_view key :
             {PreGame::PRECOMBAT_IS_HIDE_OBJECTIVE_POPUP, PreGame::PRECOMBAT_IS_FORCE_START_GAMEPLAY,
              PreGame::PRECOMBAT_OBJECTIVE_POPUP_ACTIVE_STATUS_CHANGED, PreGame::START_BUTTON_CLICKED})
            gameplayEventServiceModule->RemoveListener(key, this);
    }
    // The routines that load and fill the page are stopped before the visualizer they work on is
    // disposed.
    getUIPrecombatRoutine.Stop();
    loadPrecombatRoutine.Stop();
    if (precombatVisualizer)
        precombatVisualizer->Dispose();
    precombatVisualizer = nullptr;
    setObjectivePanelActiveStatusRoutine.Stop();
    closeObjectivePanelRoutine.Stop();
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    loadingVisualizer = nullptr;
    gameplayEventServiceModule = nullptr;
    // The event flags hold for one entry. Left set, a forced start or a hidden panel would carry
    // over to the next pregame.
    isHideObjectivePanel = false;
    isLoadPreCombatPanelCompleted = false;
    isPrecombatPageShown = false;
    isForceStartGameplay = false;
    // A countdown still running would call StartGame after the exit, and once the next entry has
    // reopened the latch it could start that battle too early.
    autoStartCombatRoutine.Stop();
    gameDataManager = nullptr;
}

GameplayEndState::GameplayEndState(const GameplayStateParam& param)
    : BaseGameplayState(param, MakeOwned<GameplayEndStateEvents>(param.GameplayStateController)) {}

void GameplayEndState::OnEnterState() {
    BaseGameplayState::OnEnterState();
    // Leaving for the lobby disposes this machine and the battle controller before the call returns.
    const Ref<pellinor::GameplayController> battle = GameplayController;
    if (const Ref<BaseGameplayingState> host = ParentState()) {
        // A host that stays a while after the battle, as a tutorial does, shows no bars over what follows.
        if (host->CharacterBarVisualizer())
            host->CharacterBarVisualizer()->Dispose();
        host->GoToNextGameStateAfterGameplay();
    }
    // The local reference is tested instead of the member, because this state may itself be gone
    // by the time the host's call returns.
    if (battle)
        battle->ExitGameplay();
}

GameplayRestartState::GameplayRestartState(const GameplayStateParam& param)
    : BaseGameplayState(param, MakeOwned<GameplayRestartStateEvents>(param.GameplayStateController)) {}

void GameplayRestartState::Initialize() {
    BaseGameplayState::Initialize();
    // Only the successful path uses this transition. A failed restart leaves through the game
    // controller instead.
    AddTransitionsTo({GameplayStateType::Preload});
}

void GameplayRestartState::OnEnterState() {
    BaseGameplayState::OnEnterState();
    const Ref<BaseGameplayingState> host = ParentState();
    if (host && host->CombatActionValueVisualizer())
        host->CombatActionValueVisualizer()->Clear();
    // The combat screen is loaded again with the stage, and plays its start sequence again.
    if (GameplayStateController->GetMainCombatVisualizer())
        GameplayStateController->GetMainCombatVisualizer()->UnloadUIMainCombat();
    // Kept in a member so that OnExitState can remove the callback from the same controller it was
    // added to.
    restartingGameplayController = SharedContext::Get<pellinor::GameplayController>();
    // No controller is treated like a refused restart and leads to the lobby.
    if (!restartingGameplayController)
        return OnRestartStageCallback(false);
    // Added before the request is sent, so an answer that arrives within the call is not missed.
    restartingGameplayController->EventRestartStageCallback.Add(this, &GameplayRestartState::OnRestartStageCallback);
    restartingGameplayController->SendRestartStageRequest();
    // The stage is loaded again from the start, with new bars for its characters.
    if (host && host->CharacterBarVisualizer())
        host->CharacterBarVisualizer()->Restart();
    if (GameplayStateController->GetCutsceneTransitionVisualizer())
        GameplayStateController->GetCutsceneTransitionVisualizer()->Restart();
    // An introduction that waits for a mini-boss of the stage that is left ends with it.
    if (GameplayStateController->GetEnemyEncounterHandler())
        GameplayStateController->GetEnemyEncounterHandler()->CleanupEnemyEncounterRoutine();
    // The conditions belong to the run being left. GameplayPregameState tracks those of the stage
    // again on its next entry.
    if (const Owned<StageEndConditionHandler>& endConditions = GameplayStateController->StageEndHandler())
        endConditions->StopAllTracking();
}

void GameplayRestartState::OnRestartStageCallback(bool isSuccess) {
    // This branch has to return before the controller is used, since OnEnterState also calls it
    // with false when there is no controller. No state is set here, because the whole battle is
    // left for the lobby.
    if (!isSuccess) {
        if (GameController)
            GameController->GoToLobbyState();
        return;
    }
    // The battle is reset before the change to Preload, so the new state finds it restarted, and
    // while the reference is still held, as OnExitState clears it.
    restartingGameplayController->RestartGameplay();
    SetState(GameplayStateType::Preload);
}

void GameplayRestartState::OnExitState() {
    // Removing the callback keeps a late answer from reaching a state that is no longer current,
    // and keeps the next restart from being answered twice.
    if (restartingGameplayController)
        restartingGameplayController->EventRestartStageCallback.Remove(this);
    restartingGameplayController = nullptr;
    BaseGameplayState::OnExitState();
}

} // namespace pellinor
