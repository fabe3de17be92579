/*
 * Holds the state behind the boss camera: the animator loads by boss id, the camera objects they
 * act on, and a flag for who drives the view. Calls belong between Init and Dispose, and a boss's
 * animator has to be loaded before its camera can be enabled.
 */
#pragma once

#include "engine/animation/animator_controller.h"
#include "game/foundation/logging.h"
#include "game/foundation/prelude.h"
#include "game/services/assets/asset_manager.h"

namespace pellinor {

class AssetManager;
class CameraGameplayController;
class GameDataManager;
class GIBossCameraAnimator;

/// Loads one camera controller per boss and hands the main camera from the virtual-camera rig to the boss camera,
/// whose animations then frame the boss's moves, and back.
class BossCameraVisualizer : public Object {
public:
    struct LoadInfo {
        Shared<AssetHandle<AnimatorController>> Asset;
        int ReferenceCount = 1;
    };

    void Init();
    void Dispose();

    void LoadBossAnimator(const std::string& bossId);
    void UnloadBossAnimator(const std::string& bossId);
    void UnloadAllAnimator();
    bool IsBossAnimatorLoadDone(const std::string& bossId) const;

    void EnableBossCamera(const std::string& bossId, Vector3 rootPosition);
    void DisableBossCamera();
    bool IsBossCameraEnabled() const { return isBossCameraEnabled; }

    void PlayBasicAttackCamera(int stateHash, float attackSpeedMultiplier, float transitionDuration);
    void PlayCombatSkillCameraAnim(int stateHash);
    void TriggerBarrierCastingCameraAnim();
    void TriggerGetHitCamera();
    void TriggerDeathCamera();
    void TriggerStunCamera();
    void SetBossCameraAnimatorSpeed(float speed);

    // Hands out the optional itself, so a caller has to check that it holds a map before looking
    // inside; it holds none before Init and after Dispose.
    const std::optional<std::map<std::string, LoadInfo>>& CameraAnimatorAssetLookup() const {
        return cameraAnimatorAssetLookup;
    }

private:
    static Logger Log() { return Logger("[BossCameraVisualizer] "); }

    Ref<AssetManager> assetManager;
    Ref<GameDataManager> gameDataManager;
    Ref<GIBossCameraAnimator> giBossCamera;
    Ref<CameraGameplayController> cameraController;
    std::optional<std::map<std::string, LoadInfo>> cameraAnimatorAssetLookup;
    // Set once EnableBossCamera has passed all its checks; a call that fails one leaves the flag
    // as it was.
    bool isBossCameraEnabled = false;
};

} // namespace pellinor
