/*
 * Ties a boss fight to its camera. Boss animators are preloaded from the stage's waves, then
 * EnterBossCombat turns the camera on and forwards the boss's animation events to the visualizer.
 * The death event starts a routine that ends the fight once the animation is over. A cut-scene can
 * suspend the camera and bring it back from the remembered boss id and position. Init has to come
 * before use, as it creates the visualizer and the record of bosses seen.
 */
#include "game/combat/presentation/camera/boss_combat_handler.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_animation_controller.h"
#include "game/combat/presentation/visualizers/boss_camera_visualizer.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/stage_data.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

BossCombatHandler::BossCombatHandler() = default;
BossCombatHandler::~BossCombatHandler() = default;

void BossCombatHandler::Init() {
    gameDataManager = SharedContext::TryGet<GameDataManager>();
    bossCameraVisualizer = MakeOwned<BossCameraVisualizer>();
    bossCameraVisualizer->Init();
    // An engaged lookup also marks the handler as initialized; MarkAsSeen and HasSeen log an error
    // while it is empty.
    bossSeenStatusLookup.emplace();
}

void BossCombatHandler::Dispose() {
    // Leaving the fight comes first, while the visualizer still exists, because the event handlers
    // hold a raw pointer to it and the camera has to be switched off through it.
    ExitBossCombat();
    if (bossCameraVisualizer)
        bossCameraVisualizer->Dispose();
    bossCameraVisualizer = nullptr;
    deathAnimationWait.Stop();
    gameDataManager = nullptr;
    bossSeenStatusLookup.reset();
    preloadBossIds.reset();
}

void BossCombatHandler::Restart() {
    // Preloaded animators and the record of bosses seen are kept, so a restarted battle neither
    // loads them again nor forgets them.
    ExitBossCombat();
}

// The waves of every sub-stage, in order; a boss met twice is listed twice and loaded once.
void BossCombatHandler::PreLoadBossCombatAnimator(GameModeEnum gameMode, const StageData& stage) {
    if (preloadBossIds) {
        Log().Warning("PreLoadBossCombatAnimator: the stage's boss cameras are loaded already");
        return;
    }
    // The optional is engaged before anything can return, so it doubles as the "already called"
    // flag. A stage without bosses, or a missing data manager, leaves an empty list and a later
    // call still warns until the list is reset.
    preloadBossIds.emplace();
    if (!gameDataManager)
        return;
    for (const std::string& substageId : stage.GetAllSubstages()) {
        const Shared<SubstageData> substage = gameDataManager->TryGetSubstageData(gameMode, substageId);
        if (!substage)
            continue;
        for (const std::string& waveId : substage->EnemyWaveIDs) {
            const Shared<EnemyWaveData> wave = gameDataManager->TryGetEnemyWaveData(gameMode, waveId);
            if (!wave)
                continue;
            for (const std::string& enemyId : wave->EnemyIDs) {
                const Shared<EnemyCharacterData> enemy = gameDataManager->TryGetEnemyCharacterData(enemyId);
                if (enemy && enemy->CharacterType == CharacterTypeEnum::Boss)
                    preloadBossIds->push_back(enemyId);
            }
        }
    }
    if (bossCameraVisualizer)
        for (const std::string& id : *preloadBossIds)
            bossCameraVisualizer->LoadBossAnimator(id);
}

bool BossCombatHandler::IsPreLoadDone() const {
    // With nothing requested there is nothing to wait for, so a caller polling this is not held
    // up.
    if (!preloadBossIds || !bossCameraVisualizer)
        return true;
    for (const std::string& id : *preloadBossIds) {
        const auto& lookup = bossCameraVisualizer->CameraAnimatorAssetLookup();
        // An id without an entry must be skipped, not counted as pending, or the preload might
        // never report itself done.
        if (!lookup || !lookup->contains(id))
            continue; // nothing to load for it
        if (!bossCameraVisualizer->IsBossAnimatorLoadDone(id))
            return false;
    }
    return true;
}

void BossCombatHandler::UnloadAllBossCombatAnimator() {
    if (preloadBossIds && bossCameraVisualizer) {
        const auto& lookup = bossCameraVisualizer->CameraAnimatorAssetLookup();
        for (const std::string& id : *preloadBossIds)
            if (lookup && lookup->contains(id))
                bossCameraVisualizer->UnloadBossAnimator(id);
    }
    // Clearing the list lets PreLoadBossCombatAnimator run again for another stage.
    preloadBossIds.reset();
}

void BossCombatHandler::EnterBossCombat(BaseCharacterController* boss) {
    if (!boss)
        return;
    if (IsInBossCombat()) {
        Log().Warning("System not support, More than one boss character active at the same time");
        return;
    }
    bossCharacter = boss;
    // Comes before the animation check, so a boss without an animation controller still gets its
    // camera, just without reactions to its animations.
    EnableBossCamera(boss->GetGameDataID(), boss->GetTransform()->Position());
    const Ref<CharacterAnimationController>& animation = boss->AnimationController();
    if (!animation || !bossCameraVisualizer)
        return;
    // The lambdas capture this raw pointer, so the subscriptions must not outlive the visualizer.
    BossCameraVisualizer* camera = bossCameraVisualizer.Get();
    bossSubscriptions.Add(animation->EventBasicAttackAnimStarted, this,
                          [camera](int state, float speed, float transition) {
                              camera->PlayBasicAttackCamera(state, speed, transition);
                          });
    bossSubscriptions.Add(animation->EventCombatSkillAnimStarted, this,
                          [camera](int state) { camera->PlayCombatSkillCameraAnim(state); });
    bossSubscriptions.Add(animation->EventBarrierSkillAnimStarted, this,
                          [camera] { camera->TriggerBarrierCastingCameraAnim(); });
    bossSubscriptions.Add(animation->EventGetHitAnimStarted, this, [camera] { camera->TriggerGetHitCamera(); });
    bossSubscriptions.Add(animation->EventStunAnimStarted, this, [camera] { camera->TriggerStunCamera(); });
    // Death goes to a method of the handler, because besides triggering the camera it has to start
    // the wait that ends the fight.
    bossSubscriptions.Add(animation->EventDeathAnimStarted, this, &BossCombatHandler::OnBossDeathAnimStarted);
}

void BossCombatHandler::OnBossDeathAnimStarted() {
    if (bossCameraVisualizer)
        bossCameraVisualizer->TriggerDeathCamera();
    // The fight is not left at once, since ExitBossCombat would switch the camera off before the
    // death could be seen.
    deathAnimationWait.Restart(WaitForBossDeathRoutine());
}

// A boss that has gone back to its pool, or lost its animator, plays no more of its death.
Routine BossCombatHandler::WaitForBossDeathRoutine() {
    co_await WaitUntil([this] {
        // Looked up afresh at each check, since the boss or its controller may vanish while the
        // routine waits; either loss ends the wait.
        const Ref<CharacterAnimationController> animation =
            bossCharacter ? bossCharacter->AnimationController() : nullptr;
        return !bossCharacter || bossCharacter->IsReturned() ||
               !bossCharacter->GetSceneObject()->IsActiveInHierarchy() || !animation ||
               animation->IsDeathAnimFinished();
    });
    ExitBossCombat();
}

void BossCombatHandler::ExitBossCombat() {
    if (IsInBossCombat())
        bossSubscriptions.Clear();
    // Runs even when no fight is on, which also drops a pending suspension, so a later resume does
    // not bring the camera back.
    DisableBossCamera();
    bossCharacter = nullptr;
}

void BossCombatHandler::EnableBossCamera(const std::string& bossId, Vector3 rootPosition) {
    // Remembered for ResumeBossCameraAfterCutscene, which reuses the position from when the camera
    // was enabled, not where the boss stands by then.
    cameraBossId = bossId;
    cameraRootPosition = rootPosition;
    isCameraSuspended = false;
    if (bossCameraVisualizer)
        bossCameraVisualizer->EnableBossCamera(bossId, rootPosition);
}

void BossCombatHandler::DisableBossCamera() {
    isCameraSuspended = false;
    if (bossCameraVisualizer)
        bossCameraVisualizer->DisableBossCamera();
}

void BossCombatHandler::SuspendBossCameraForCutscene() {
    // A camera that is already off sets no flag, so a cut-scene outside a boss fight has nothing
    // to resume.
    if (!bossCameraVisualizer || !bossCameraVisualizer->IsBossCameraEnabled())
        return;
    bossCameraVisualizer->DisableBossCamera();
    isCameraSuspended = true;
}

void BossCombatHandler::ResumeBossCameraAfterCutscene() {
    // Reads and clears the flag in one step, so a second resume does nothing.
    if (!std::exchange(isCameraSuspended, false))
        return;
    // A boss that fell to the cut-scene's blow still plays its death through the boss camera.
    if (bossCameraVisualizer && !cameraBossId.empty())
        bossCameraVisualizer->EnableBossCamera(cameraBossId, cameraRootPosition);
}

void BossCombatHandler::SetBossCameraAnimatorSpeed(float speed) {
    if (bossCameraVisualizer)
        bossCameraVisualizer->SetBossCameraAnimatorSpeed(speed);
}

void BossCombatHandler::MarkAsSeen(const std::string& bossId) {
    if (!bossSeenStatusLookup) {
        Log().Error("MarkAsSeen Missing initialization or already disposed");
        return;
    }
    if (!bossId.empty())
        (*bossSeenStatusLookup)[bossId] = true;
}

bool BossCombatHandler::HasSeen(const std::string& bossId) const {
    if (!bossSeenStatusLookup) {
        Log().Error("HasSeen Missing initialization or already disposed");
        return false;
    }
    // Presence of the key is enough, because MarkAsSeen stores nothing but true.
    return bossSeenStatusLookup->contains(bossId);
}

} // namespace pellinor
