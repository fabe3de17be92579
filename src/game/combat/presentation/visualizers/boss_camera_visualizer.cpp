/*
 * Keeps one animator load per boss id and switches the main camera between its usual brain and an
 * animator made for the boss. Init has to run first, because it creates the map that loading,
 * enabling and disabling depend on. LoadBossAnimator then starts a load, IsBossAnimatorLoadDone is
 * polled, and EnableBossCamera puts the finished animator in charge until DisableBossCamera hands
 * the view back. Attack, skill, barrier, hit, death and stun cues are passed on only in between.
 */
#include "game/combat/presentation/visualizers/boss_camera_visualizer.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/presentation/camera/camera_gameplay_controller.h"
#include "game/combat/presentation/camera/gi_boss_camera_animator.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

void BossCameraVisualizer::Init() {
    assetManager = SharedContext::TryGet<AssetManager>();
    gameDataManager = SharedContext::TryGet<GameDataManager>();
    // With no gameplay controller in the shared context the boss camera stays null: animators can
    // still be loaded, but enabling and the cues do nothing.
    if (const Ref<GameplayController> gameplay = SharedContext::TryGet<GameplayController>())
        cameraController = gameplay->GetCameraGameplayController();
    giBossCamera = cameraController ? cameraController->GIBossCamera() : nullptr;
    // An engaged but empty map means initialised with nothing requested; a disengaged one makes
    // the load and camera switching methods log an error and return.
    cameraAnimatorAssetLookup.emplace();
}

void BossCameraVisualizer::Dispose() {
    // Both calls log an error when the map is missing, so this check keeps a Dispose without Init,
    // or a second one, quiet. The camera goes back first, which detaches the animator before its
    // asset is released.
    if (cameraAnimatorAssetLookup) {
        DisableBossCamera();
        UnloadAllAnimator();
    }
    cameraAnimatorAssetLookup.reset();
    assetManager = nullptr;
    gameDataManager = nullptr;
    giBossCamera = nullptr;
    cameraController = nullptr;
}

void BossCameraVisualizer::LoadBossAnimator(const std::string& bossId) {
    if (!cameraAnimatorAssetLookup) {
        Log().Error("LoadBossAnimator, Missing Initialization");
        return;
    }
    const Shared<EnemyCharacterAssetData> asset =
        gameDataManager ? gameDataManager->TryGetEnemyCharacterAssetData(bossId) : nullptr;
    if (!asset) {
        Log().Error("Boss Id:{} asset data could not be found", bossId);
        return;
    }
    if (asset->CameraAnimatorAssetName.empty()) {
        Log().Error("Boss ID:{} Invalid asset data", bossId);
        return;
    }
    // An id already in the map keeps its first handle, even if that load failed, so a repeated
    // request starts nothing. Loading again takes an UnloadBossAnimator first.
    if (cameraAnimatorAssetLookup->contains(bossId) || !assetManager)
        return;
    // The entry is stored while the load is still running, so being in the map means requested,
    // not ready.
    cameraAnimatorAssetLookup->emplace(
        bossId, LoadInfo{assetManager->LoadAssetAsync<AnimatorController>(asset->CameraAnimatorAssetName), 1});
}

void BossCameraVisualizer::UnloadBossAnimator(const std::string& bossId) {
    if (!cameraAnimatorAssetLookup) {
        Log().Error("UnloadBossAnimator, Missing Initialization");
        return;
    }
    const auto found = cameraAnimatorAssetLookup->find(bossId);
    if (found == cameraAnimatorAssetLookup->end()) {
        Log().Warning("Camera Animator for Boss ID:{} doesn't being load", bossId);
        return;
    }
    if (found->second.Asset)
        found->second.Asset->Release();
    cameraAnimatorAssetLookup->erase(found);
}

void BossCameraVisualizer::UnloadAllAnimator() {
    if (!cameraAnimatorAssetLookup) {
        Log().Error("UnloadAllAnimator, Missing Initialization");
        return;
    }
    for (auto& [id, info] : *cameraAnimatorAssetLookup)
        if (info.Asset)
            info.Asset->Release();
    // The map is emptied but stays engaged, so bosses can be loaded again without another Init.
    cameraAnimatorAssetLookup->clear();
}

bool BossCameraVisualizer::IsBossAnimatorLoadDone(const std::string& bossId) const {
    if (!cameraAnimatorAssetLookup) {
        Log().Error("IsBossAnimatorLoadDone, Missing Initialization");
        return false;
    }
    const auto found = cameraAnimatorAssetLookup->find(bossId);
    if (found == cameraAnimatorAssetLookup->end()) {
        Log().Warning("Camera Animator for Boss ID:{} doesn't being load", bossId);
        return false;
    }
    // A finished load counts as done even if it failed, so a caller polling this is not held up;
    // EnableBossCamera checks for success itself.
    return found->second.Asset && found->second.Asset->IsDone();
}

void BossCameraVisualizer::EnableBossCamera(const std::string& bossId, Vector3 rootPosition) {
    if (!cameraAnimatorAssetLookup) {
        Log().Error("EnableBossCamera, Missing Initialization");
        return;
    }
    const auto found = cameraAnimatorAssetLookup->find(bossId);
    if (found == cameraAnimatorAssetLookup->end() || !found->second.Asset || !found->second.Asset->IsSuccess()) {
        // A load still running gets its own warning; an id never requested and a load that failed
        // share the other. The camera is left untouched in these cases.
        if (found != cameraAnimatorAssetLookup->end() && found->second.Asset && !found->second.Asset->IsDone())
            Log().Warning("EnableBossCamera, Animator For Boss Id:{} loading are not finish", bossId);
        else
            Log().Warning("EnableBossCamera, Animator For Boss Id:{} doesn't load properly", bossId);
        return;
    }
    if (!cameraController || !giBossCamera)
        return;
    cameraController->SetRootCameraPosition(rootPosition);
    // The brain is switched off before the boss animator is set, so that the two do not both drive
    // the main camera. DisableBossCamera undoes this step and the next in reverse order, but
    // leaves the root position where it was put.
    cameraController->DisableCameraBrain();
    cameraController->EnableMainCameraPhysicalProperties();
    giBossCamera->SetRuntimeAnimator(found->second.Asset->Asset());
    isBossCameraEnabled = true;
}

// Does not ask whether the boss camera was on, so it can be called at any time after Init, as
// Dispose does.
void BossCameraVisualizer::DisableBossCamera() {
    if (!cameraAnimatorAssetLookup) {
        Log().Error("DisableBossCamera, Missing Initialization");
        return;
    }
    if (cameraController) {
        cameraController->DisableMainCameraPhysicalProperties();
        cameraController->EnableCameraBrain();
    }
    if (giBossCamera)
        giBossCamera->SetRuntimeAnimator(nullptr);
    isBossCameraEnabled = false;
}

// A cue that comes before EnableBossCamera or after DisableBossCamera is dropped, not kept for
// later.
void BossCameraVisualizer::PlayBasicAttackCamera(int stateHash, float attackSpeedMultiplier, float transitionDuration) {
    if (giBossCamera && isBossCameraEnabled)
        giBossCamera->PlayBasicAttack(stateHash, attackSpeedMultiplier, transitionDuration);
}

void BossCameraVisualizer::PlayCombatSkillCameraAnim(int stateHash) {
    if (giBossCamera && isBossCameraEnabled)
        giBossCamera->PlayCombatSkillAnim(stateHash);
}

void BossCameraVisualizer::TriggerBarrierCastingCameraAnim() {
    if (giBossCamera && isBossCameraEnabled)
        giBossCamera->TriggerBarrierCastingAnim();
}

void BossCameraVisualizer::TriggerGetHitCamera() {
    if (giBossCamera && isBossCameraEnabled)
        giBossCamera->TriggerGetHit();
}

void BossCameraVisualizer::TriggerDeathCamera() {
    if (giBossCamera && isBossCameraEnabled)
        giBossCamera->TriggerDeath();
}

void BossCameraVisualizer::TriggerStunCamera() {
    if (giBossCamera && isBossCameraEnabled)
        giBossCamera->TriggerStartStun();
}

// Unlike the cues, the speed is passed on even while the boss camera is off.
void BossCameraVisualizer::SetBossCameraAnimatorSpeed(float speed) {
    if (giBossCamera)
        giBossCamera->SetAnimatorSpeed(speed);
}

} // namespace pellinor
