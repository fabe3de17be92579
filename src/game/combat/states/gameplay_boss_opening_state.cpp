/*
 * Plays the opening cutscene of a boss not yet seen, then moves on to the fight or to the state
 * before it. Entry connects the visualizer and the event module, chooses the boss, and either
 * starts the cutscene routine or leaves at once. The cutscene's end event leads to the same way
 * out, and the exit undoes what the entry set up. `bossId` links the two: it is empty unless an
 * opening was started.
 */
#include "game/combat/states/gameplay_boss_opening_state.h"

#include "game/combat/presentation/visualizers/main_combat_visualizer.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/presentation/camera/boss_combat_handler.h"
#include "game/combat/presentation/visualizers/boss_opening_visualizer.h"
#include "game/combat/presentation/visualizers/gameplay_character_bar_visualizer.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/foundation/events/game_event_service.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

GameplayBossOpeningState::GameplayBossOpeningState(const GameplayStateParam& param)
    : BaseGameplayState(param, MakeOwned<GameplayBossOpeningStateEvents>(param.GameplayStateController)) {}

GameplayBossOpeningState::~GameplayBossOpeningState() = default;

void GameplayBossOpeningState::Initialize() {
    BaseGameplayState::Initialize();
    // `LeaveOpening` chooses between these two states, so both transitions are needed.
    AddTransitionsTo({GameplayStateType::PreCombat, GameplayStateType::Combat});
}

namespace BossOpening = GameEventKeys::Gameplay::BossOpening;

// A boss already seen in this battle, or none, passes straight through. What a tutorial asks of the opening when it
// hears of the entry (to hold it, or to start it part-way in) is heard, since the listeners come first.
void GameplayBossOpeningState::OnEnterState() {
    BaseGameplayState::OnEnterState();
    // Both visualizers are made anew on each entry and dropped on exit, so a skip time or a hold
    // set on one visit does not carry over to the next.
    bossOpeningVisualizer = MakeOwned<BossOpeningVisualizer>();
    bossOpeningVisualizer->Init();
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    gameplayEventServiceModule = GameEvents::TryGetModule(EVENT_MODULE_ID);
    // A missing module is logged but does not stop the opening, so each later use of it tests for
    // null.
    if (!gameplayEventServiceModule)
        LogError(fmt::format("{}| {}: Event module {} doesn't exist.", ClassName(), "OnEnterState", EVENT_MODULE_ID));
    bossOpeningVisualizer->EventBossOpeningCutscenePositionUpdated.Add(
        this, &GameplayBossOpeningState::TakeLoadingScreenDown);
    // A failure takes the loading screen down as well, so its removal does not depend on a
    // position update that may never come.
    bossOpeningVisualizer->EventBossOpeningCutsceneFailed.Add(this, &GameplayBossOpeningState::TakeLoadingScreenDown);
    bossOpeningVisualizer->EventBossOpeningCutsceneLoaded.Add(this, &GameplayBossOpeningState::OnOpeningLoaded);
    bossOpeningVisualizer->EventBossOpeningCutsceneStart.Add(this, &GameplayBossOpeningState::OnOpeningStarted);
    bossOpeningVisualizer->EventBossOpeningCutsceneEnded.Add(this, &GameplayBossOpeningState::LeaveOpening);
    if (gameplayEventServiceModule) {
        gameplayEventServiceModule->AddListener(BossOpening::SET_IS_BOSS_OPENING_NOT_AVAILABLE, this,
                                                &GameplayBossOpeningState::OnSetIsBossOpeningNotAvailable);
        gameplayEventServiceModule->AddListener(BossOpening::SET_SKIP_OPENING_TO_TIME_SEC, this,
                                                &GameplayBossOpeningState::OnSetSkipOpeningToTimeSec);
    }
    if (const Ref<BaseGameplayingState> host = ParentState(); host && host->CharacterBarVisualizer())
        host->CharacterBarVisualizer()->HideUIComponents();
    // An answer given while this event is raised reaches the visualizer before the cutscene
    // routine is created further down.
    if (gameplayEventServiceModule)
        gameplayEventServiceModule->RaiseEvent(BossOpening::BOSS_OPENING_ENTERED);
    // This has to be known before the first possible `LeaveOpening` below, which reads it to pick
    // the next state.
    hasEnteredFromCombatState = GameplayStateController->PreviousStateType() == GameplayStateType::Combat->TypeIndex;
    const Ref<StageManager>& stage = GameplayController->GetStageManager();
    const Owned<BossCombatHandler>& bossCombat = GameplayStateController->GetBossCombatHandler();
    Ref<BaseCharacterController> boss = bossCombat ? bossCombat->CurrentBossInCombat() : nullptr;
    // The boss already in combat has precedence. If it is missing, dead or returned, the first
    // boss of the current wave takes its place, and without one the state is left.
    if (!boss || boss->IsDead() || boss->IsReturned()) {
        const CharacterList bosses = stage ? stage->TryGetBossesInCurrentWave() : CharacterList();
        boss = !bosses.empty() ? bosses.front() : nullptr;
    }
    // `bossId` is still empty on this way out, which tells the exit to leave the boss camera and
    // the combat panel alone.
    if (!boss || !bossCombat || bossCombat->HasSeen(boss->GetGameDataID()))
        return LeaveOpening();
    // From here on a filled id means that the opening has taken over the camera and the screen,
    // and that the exit must give them back.
    bossId = boss->GetGameDataID();
    // The opening's own shots frame it; the boss camera comes back when the fight does.
    bossCombat->DisableBossCamera();
    SetCombatScreenShown(false);
    // The slot keeps the routine, so the exit can stop a cutscene that is still playing.
    bossOpeningRoutine.Restart(bossOpeningVisualizer->StartBossOpeningCutsceneRoutine(bossId, boss->GetTransform(),
                                                                                      boss->AnimationController()));
}

void GameplayBossOpeningState::TakeLoadingScreenDown() {
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingProgressScreen(true);
}

void GameplayBossOpeningState::OnOpeningLoaded() {
    if (gameplayEventServiceModule)
        gameplayEventServiceModule->RaiseEvent(BossOpening::BOSS_OPENING_CUTSCENE_LOADED);
}

void GameplayBossOpeningState::OnOpeningStarted() {
    if (gameplayEventServiceModule)
        gameplayEventServiceModule->RaiseEvent(BossOpening::BOSS_OPENING_STARTED);
}

void GameplayBossOpeningState::OnSetIsBossOpeningNotAvailable(const std::any& param) {
    // A parameter of another type is logged and leaves the visualizer's setting as it was.
    const std::optional<bool> value = GameEvents::TryGetParam<bool>(param);
    if (!value)
        return LogError("GameplayBossOpeningState: OnModuleSetIsBossOpeningNotAvailable: Invalid event parameter type. "
                        "Expected bool.");
    if (bossOpeningVisualizer)
        bossOpeningVisualizer->SetIsPlayingBossOpeningNotAvailable(*value);
}

void GameplayBossOpeningState::OnSetSkipOpeningToTimeSec(const std::any& param) {
    const std::optional<float> value = GameEvents::TryGetParam<float>(param);
    if (!value)
        return LogError("GameplayBossOpeningState: OnModuleSkipOpeningToTimeSec: Invalid event parameter type. "
                        "Expected float.");
    // The skip time is passed on as it comes, without a range check here.
    if (bossOpeningVisualizer)
        bossOpeningVisualizer->SetSkipBossOpeningToTimeSec(*value);
}

// The opening plays over the whole screen; the combat panel comes back with the fight.
void GameplayBossOpeningState::SetCombatScreenShown(bool isShown) {
    MainCombatVisualizer* const screen = GameplayStateController->GetMainCombatVisualizer().Get();
    if (!screen)
        return;
    if (isShown)
        screen->ShowUIComponents();
    else
        screen->HideUIComponents();
}

// Reached from the cutscene's end event or straight from the entry. Coming from `Combat` it goes
// back there; from any other state it goes to `PreCombat`.
void GameplayBossOpeningState::LeaveOpening() {
    SetState(hasEnteredFromCombatState ? GameplayStateType::Combat : GameplayStateType::PreCombat);
}

void GameplayBossOpeningState::OnExitState() {
    if (const Owned<BossCombatHandler>& bossCombat = GameplayStateController->GetBossCombatHandler()) {
        // The boss is marked on exit and not at the cutscene's end, so an opening that was left
        // early counts as seen too.
        bossCombat->MarkAsSeen(bossId);
        // The camera goes to the boss in combat at this moment, which may be none; then it stays
        // off.
        if (const Ref<BaseCharacterController>& boss = bossCombat->CurrentBossInCombat(); boss && !bossId.empty())
            bossCombat->EnableBossCamera(boss->GetGameDataID(), boss->GetTransform()->Position());
    }
    // The panel was hidden only for a started opening, so it is shown again only after one. This
    // has to come before the id is cleared.
    if (!bossId.empty())
        SetCombatScreenShown(true);
    if (const Ref<BaseGameplayingState> host = ParentState(); host && host->CharacterBarVisualizer())
        host->CharacterBarVisualizer()->ShowUIComponents();
    // A leftover id would make the next visit look as if it had started an opening, even when it
    // passed straight through.
    bossId.clear();
    hasEnteredFromCombatState = false;
    // The routine came from the visualizer, so it is stopped before the visualizer is disposed of.
    bossOpeningRoutine.Stop();
    if (bossOpeningVisualizer)
        bossOpeningVisualizer->Dispose();
    bossOpeningVisualizer = nullptr;
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    loadingVisualizer = nullptr;
    // Removing the listeners keeps later requests from reaching a state that has been left. The
    // next entry adds them again.
    if (gameplayEventServiceModule) {
        gameplayEventServiceModule->RemoveListener(BossOpening::SET_IS_BOSS_OPENING_NOT_AVAILABLE, this);
        gameplayEventServiceModule->RemoveListener(BossOpening::SET_SKIP_OPENING_TO_TIME_SEC, this);
    }
    gameplayEventServiceModule = nullptr;
    // The base exit comes last, mirroring the entry, where the base goes first.
    BaseGameplayState::OnExitState();
}

} // namespace pellinor
