/*
 * Runs two routines for the current wave: one holds the fight to introduce its first mini-boss,
 * the other shows an alert while the front line approaches its first boss. Both wait on the
 * distance from the front line and give up when the enemy or the battle is gone. An encounter that
 * has started ends in `Complete`, whether it runs out or is cut short, and there the screen and
 * the speed come back and the completion is raised. `Init` has to come first, since nothing starts
 * without the gameplay controller.
 */
#include "game/combat/states/enemy_encounter_handler.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/battle/stage/substage_container.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/presentation/camera/camera_gameplay_controller.h"
#include "game/combat/presentation/cutscenes/cutscene_transition_visualizer.h"
#include "game/combat/presentation/visualizers/gameplay_character_bar_visualizer.h"
#include "game/combat/presentation/visualizers/main_combat_visualizer.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

void EnemyEncounterHandler::Init(GameplayStateController* stateController) {
    owner = stateController;
    timeController = SharedContext::Get<TimeController>();
    gameplayController = SharedContext::Get<GameplayController>();
    if (!gameplayController)
        return;
    // The introduction does not outlive its mini-boss or its battle.
    for (Event<>* battleOver : {&gameplayController->EventGameplayEnded, &gameplayController->EventGameplayRestart}) {
        subscriptions.Add(*battleOver, this, &EnemyEncounterHandler::CleanupEnemyEncounterRoutine);
        subscriptions.Add(*battleOver, this, &EnemyEncounterHandler::CleanupBossApproachAlert);
    }
    subscriptions.Add(gameplayController->EventEnemyCharacterDied, this, &EnemyEncounterHandler::OnEnemyCharacterDied);
}

void EnemyEncounterHandler::OnEnemyCharacterDied(BaseCharacterController* character) {
    // The null test matters: with no encounter running the stored mini-boss is null too, and a
    // null character would match it.
    if (character && character == encounteredMiniBoss.Get())
        CleanupEnemyEncounterRoutine();
    if (character && character == approachingBoss.Get())
        CleanupBossApproachAlert();
}

void EnemyEncounterHandler::Dispose() {
    // Both cleanups come before the controllers are dropped, because `Complete` needs the time
    // controller to lift the pause.
    CleanupEnemyEncounterRoutine();
    CleanupBossApproachAlert();
    subscriptions.Clear();
    timeController = nullptr;
    gameplayController = nullptr;
}

void EnemyEncounterHandler::LogError(std::string_view message) const {
    Logger("EnemyEncounterHandler| ").On(LogChannel::All).Error("{}", message);
}

bool EnemyEncounterHandler::TryStartEnemyEncounterRoutine() {
    if (!gameplayController)
        return false;
    if (IsEncounteringEnemy()) {
        LogError("An enemy encounter routine is already running, cannot start a new one");
        return false;
    }
    if (gameplayController->EnemyCharacters().empty() || !gameplayController->GetStageManager())
        return false;
    // The alert is tried before the mini-boss check, so a wave with only a boss still gets it
    // although the answer is false. A wave with both gets both routines.
    TryStartBossApproachAlert();
    const CharacterList miniBosses = gameplayController->GetStageManager()->TryGetMiniBoessesInCurrentWave();
    if (miniBosses.empty())
        return false;
    hasStarted = false;
    isSpeedChanged = false;
    // The mini-boss is stored before the routine starts, so its death is recognised from the first
    // step on.
    encounteredMiniBoss = miniBosses.front();
    encounterRoutine.Restart(MiniBossEncounterRoutine(miniBosses.front()));
    return true;
}

float EnemyEncounterHandler::GetDistanceFromMostAhead(const BaseCharacterController& target) const {
    if (!gameplayController || gameplayController->PlayerCharacters().empty()) {
        LogError("Player characters are null, cannot get distance from most ahead to target");
        // Callers compare with `<=`, so this zero reads as being within the threshold.
        return 0;
    }
    // The front line: the deepest player character (the first among equals), on the middle of its sub-stage.
    Ref<BaseCharacterController> mostAhead;
    for (const Ref<BaseCharacterController>& character : gameplayController->PlayerCharacters()) {
        if (character && (!mostAhead || character->GetWorldPosition().z > mostAhead->GetWorldPosition().z))
            mostAhead = character;
    }
    if (!mostAhead)
        return 0;
    Vector3 front = mostAhead->GetWorldPosition();
    // The middle falls back to x = 0 when no placed sub-stage spans the front's depth.
    float lateral = 0;
    if (const Ref<StageManager>& stage = gameplayController->GetStageManager()) {
        for (const auto& [index, substage] : stage->PlacedSubstages()) {
            if (!substage)
                continue;
            const Bounds walkable = substage->WalkableBounds();
            // Both ends are inclusive, so on a shared border the sub-stage that comes first in the
            // iteration supplies the middle.
            if (front.z >= walkable.Min().z && front.z <= walkable.Max().z) {
                lateral = walkable.center.x;
                break;
            }
        }
    }
    // Sideways position of the player character is thereby ignored. A front at (3, 0, 40) in a
    // sub-stage centred on x = 0 becomes (0, 0, 40), and an enemy at (0, 0, 52) is 12 away: within
    // the alert's 20, outside the introduction's 10.
    front.x = lateral;
    return glm::distance(front, target.GetWorldPosition());
}

bool EnemyEncounterHandler::IsEncounterOver(const Ref<BaseCharacterController>& enemy) const {
    // The null test comes first, and the routines ask this before they dereference the enemy.
    // Swapping the operands of their conditions would break that.
    return !enemy || enemy->IsDead() || enemy->IsReturned() || !gameplayController ||
           gameplayController->IsStageCompleted();
}

void EnemyEncounterHandler::TryStartBossApproachAlert() {
    const CharacterList bosses = gameplayController->GetStageManager()->TryGetBossesInCurrentWave();
    if (bosses.empty() || gameplayController->PlayerCharacters().empty())
        return;
    // An earlier alert is taken down before the new boss is stored, since the cleanup also clears
    // `approachingBoss`.
    CleanupBossApproachAlert();
    approachingBoss = bosses.front();
    alertRoutine.Restart(BossApproachAlertRoutine(bosses.front()));
}

// Only a boss still farther than the introduction's threshold when it comes within the alert's is announced.
Routine EnemyEncounterHandler::BossApproachAlertRoutine(Ref<BaseCharacterController> boss) {
    co_await WaitUntil(
        [this, boss] { return IsEncounterOver(boss) || GetDistanceFromMostAhead(*boss) <= ALERT_DISTANCE_THRESHOLD; });
    // The wait says only that one of its conditions held, so they are told apart here. A front
    // line that goes from 25 to 18 shows the alert; one that jumps from 25 to 8 does not.
    if (IsEncounterOver(boss) || GetDistanceFromMostAhead(*boss) <= INTRO_DISTANCE_THRESHOLD)
        co_return;
    const Ref<CutsceneTransitionVisualizer> transition =
        owner ? owner->GetCutsceneTransitionVisualizer().Get() : nullptr;
    if (!transition)
        co_return;
    // The alert follows the player's speed even while the fight is held from outside.
    if (timeController)
        transition->SetAlertSpeed(timeController->GetCurrentCombatSpeed(true));
    transition->ShowAlert();
    isAlertShown = true;
    co_await WaitUntil(
        [this, boss] { return IsEncounterOver(boss) || GetDistanceFromMostAhead(*boss) <= INTRO_DISTANCE_THRESHOLD; });
    // The routine stops its own slot here, so this has to stay its last step.
    CleanupBossApproachAlert();
}

void EnemyEncounterHandler::CleanupBossApproachAlert() {
    alertRoutine.Stop();
    approachingBoss = nullptr;
    if (!isAlertShown)
        return;
    // The flag falls before the hiding, so repeated cleanups hide a shown alert at most once.
    isAlertShown = false;
    if (owner && owner->GetCutsceneTransitionVisualizer())
        owner->GetCutsceneTransitionVisualizer()->HideAlert();
}

// The waits are of the frame clock: game time meanwhile runs at the paused factor.
Routine EnemyEncounterHandler::MiniBossEncounterRoutine(Ref<BaseCharacterController> miniBoss) {
    // The two early exits come before `hasStarted` is set, so they raise neither a start nor a
    // completion.
    if (!miniBoss) {
        LogError("Mini boss character is null, cannot start mini boss encounter routine");
        co_return;
    }
    if (gameplayController->PlayerCharacters().empty()) {
        LogError("Player characters are null, cannot start mini boss encounter routine");
        co_return;
    }
    // Set before the event is raised, so `Complete` can match the start with a completion even if
    // a listener ends the encounter at once.
    hasStarted = true;
    EventEncounterStarted();
    co_await WaitUntil([this, miniBoss] {
        return IsEncounterOver(miniBoss) || GetDistanceFromMostAhead(*miniBoss) <= INTRO_DISTANCE_THRESHOLD;
    });
    // Nothing is paused or hidden yet, so `Complete` only raises the completion here.
    if (IsEncounterOver(miniBoss))
        co_return Complete();
    if (timeController) {
        timeController->SetGameSpeed(GameSpeedEnum::Paused);
        // Records that there is a pause to undo. An encounter cut short before this point must not
        // switch the speed back.
        isSpeedChanged = true;
    }
    const Ref<CameraGameplayController> camera = gameplayController->GetCameraGameplayController();
    const Ref<CutsceneTransitionVisualizer> transition =
        owner ? owner->GetCutsceneTransitionVisualizer().Get() : nullptr;
    if (camera)
        camera->UpdateZoomInTarget(miniBoss->GetWorldPosition());
    // The combat screen, and with it the pause button, stays hidden while the fight stands still for the introduction.
    if (owner && owner->GetMainCombatVisualizer()) {
        owner->GetMainCombatVisualizer()->HideUIComponents();
        isCombatScreenHidden = true;
    }
    if (transition)
        transition->ShowEnemyIntro(miniBoss->GetGameDataID());
    // The waits add up to 0.5 + 0.25 + 1.5 + 0.5 = 2.75 seconds. The introduction is hidden after
    // 0.75, the camera turns back after 2.25, and the fight resumes at the end.
    co_await WaitSeconds(ENEMY_INTRO_PRE_ZOOM_DURATION);
    if (camera)
        camera->SwitchToZoomInCamera();
    if (transition)
        transition->PlayDangerTag();
    co_await WaitSeconds(ENEMY_INTRO_POST_ZOOM_DURATION);
    if (transition)
        transition->HideEnemyIntro();
    co_await WaitSeconds(INTRO_DELAY_DURATION);
    if (camera)
        camera->SwitchToBattleCenterCamera();
    co_await WaitSeconds(GAME_RESUME_DELAY);
    // Only an introduction that runs to its end shows the boss bar; a cut-short one goes to
    // `Complete` without it.
    if (owner)
        if (const auto host = owner->OwnerState().As<BaseGameplayingState>(); host && host->CharacterBarVisualizer())
            host->CharacterBarVisualizer()->ShowBossCharacterBar();
    Complete();
}

void EnemyEncounterHandler::ShowCombatScreen() {
    if (isCombatScreenHidden && owner && owner->GetMainCombatVisualizer())
        owner->GetMainCombatVisualizer()->ShowUIComponents();
    isCombatScreenHidden = false;
}

// The screen and the speed are restored before the event, so its listeners find the fight already
// resumed. Each part is undone only if its flag says it was done.
void EnemyEncounterHandler::Complete() {
    ShowCombatScreen();
    if (isSpeedChanged && timeController)
        timeController->SetGameSpeedToPrevious();
    isSpeedChanged = false;
    if (!hasStarted)
        return;
    // Cleared before the event is raised, so a listener that calls the cleanup does not cause a
    // second completion.
    hasStarted = false;
    EventEncounterCompleted();
}

void EnemyEncounterHandler::CleanupEnemyEncounterRoutine() {
    // Asked before the stop, after which the routine no longer counts as running. An idle handler
    // thus raises nothing.
    const bool wasRunning = IsEncounteringEnemy();
    encounterRoutine.Stop();
    encounteredMiniBoss = nullptr;
    if (wasRunning)
        Complete();
}

} // namespace pellinor
