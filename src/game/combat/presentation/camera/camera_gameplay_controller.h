#pragma once

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/curve.h"
#include "engine/core/routine.h"
#include "engine/render/camera.h"
#include "game/backend/enums/game_mode_enums.h"
#include "game/combat/characters/skill_user.h"
#include "game/combat/presentation/camera/camera_shaking.h"

namespace pellinor {

class GameplayController;
class GIBossCameraAnimator;
class StageManager;

/// The anchor at the foremost cadet, which the most-ahead camera follows while the squad walks along the stage.
class MostAheadPosition : public Component {
public:
    static constexpr float CAMERA_SMOOTH_TIME = 0.05f;

    void Describe(Fields& fields) override;

    void Initialize();
    void Dispose();
    void UpdateLogic(float deltaTime);
    void ForceUpdatePosition();
    Vector3 GetMostAheadPosition() const;
    void MoveToPosition(Vector3 destination, float deltaTime);

private:
    const CharacterList* PlayerTeam() const;

    float positionOffsetY = 0;
    float maxMoveSpeedX = 3;
    Ref<GameplayController> gameplayController;
    Vector3 cameraVelocity{0, 0, 0};
};

/// The anchor at the middle of the fight, which the battle-centre camera follows. Every character placed on the stage
/// joins it; one that dies is marked and keeps its place in the centre until its weight has run out.
class BattleCenterTargetGroup : public Component {
public:
    static constexpr float CAMERA_SMOOTH_TIME = 0.3f;
    static constexpr float CAMERA_SMOOTH_START_BUFFER = 2.0f;
    static constexpr float CAMERA_SMOOTH_END_BUFFER = 0.3f;
    static constexpr float FORWARD_OFFSET = 0;

    struct TargetMember {
        Ref<pellinor::Transform> Transform;
        float Weight = 0;
        bool IsRemoving = false;
        void SetIsRemoving(bool isRemoving) { IsRemoving = isRemoving; }
        void DecreaseWeight(float amount) { Weight -= amount; }
    };

    void Describe(Fields& fields) override;

    void Initialize();
    void Subscribe();
    void Unsubscribe();
    void Dispose();
    void Restart();
    void UpdateLogic(float deltaTime);
    void DecayTargetsWeight(float deltaTime);
    Vector3 GetBattleCenterPosition() const;
    void MoveToPosition(Vector3 destination);
    void RemoveTargetsImmediately();
    void RemoveTarget(const TargetMember& member);
    void SetMovementLockStatus(bool isLocked) { isMovementLock = isLocked; }
    void AddPlayerMembers(const CharacterList& characters);
    void AddOpponentMembers(const CharacterList& characters);
    void AddMembers(const CharacterList& characters, float initialWeight);
    bool IsTargetExist(const pellinor::Transform* target) const;
    void MarkMemberToRemove(BaseCharacterController* character);

    const std::vector<TargetMember>& TargetsToFollow() const { return targetsToFollow; }
    bool IsMovementLock() const { return isMovementLock; }
    bool IsMoving() const { return isMoving; }

private:
    float positionOffsetY = 0;
    float initialPlayerTargetWeight = 1;
    float initialOpponentTargetWeight = 1;
    float targetWeightDecayPerSecond = 1;
    Curve cameraSpeedCurve = Curve::Linear(0, 0, 1, 1);
    Ref<GameplayController> gameplayController;
    Ref<StageManager> stageManager;
    std::vector<TargetMember> targetsToFollow;
    float moveStartTime = 0;
    bool isMovementLock = false;
    bool isMoving = false;
    Subscriptions subscriptions;
};

/// The anchor that a caller puts on one character for the zoom-in camera.
class ZoomInPosition : public Component {
public:
    void SetTargetPosition(Vector3 position);
};

/// The camera rig of the battle: four virtual cameras on anchors that it moves, and the animator whose state picks
/// the live one.
class CameraGameplayController : public Component {
public:
    static const int MOST_AHEAD_TRIGGER_HASH;
    static const int BATTLE_CENTER_TRIGGER_HASH;
    static const int ZOOM_IN_TRIGGER_HASH;
    static const int ARENA_CENTER_TRIGGER_HASH;
    static const int MOST_AHEAD_STATE_HASH;
    static constexpr float BATTLE_CENTER_TARGET_LERP_DURATION = 0.2f;

    void Describe(Fields& fields) override;

    void Initialize(GameModeEnum gameMode);
    void UpdateLogic(float gameDeltaTime);
    void Restart();
    void Dispose();

    void SwitchToMostAheadCamera();
    /// Takes over from where the most-ahead camera looks, then lets the anchor travel to the battle centre.
    void SwitchToBattleCenterCamera();
    void SwitchToZoomInCamera();
    void SwitchToArenaCenterCamera();
    void CrossFadeToMostAheadState();
    void ResetStateDrivenAnimatorTrigger(int triggerHash);
    void UpdateZoomInTarget(Vector3 position);
    void ForceUpdateMostAheadPosition();
    void SetRootCameraPosition(Vector3 position);

    void ShakeCurrentCamera();
    void ShakeMostAheadCamera();
    void ShakeBattleCenterCamera();
    void ShakeZoomInCamera();
    void ShakeArenaCenterCamera();
    void StopShaking();

    void EnableCameraBrain() { SetBrain(true); }
    void DisableCameraBrain() { SetBrain(false); }
    /// A boss's camera moves frame the fight through the main camera's lens rather than the rig's angle.
    void EnableMainCameraPhysicalProperties() { SetMainCameraPhysicalProperties(true); }
    void DisableMainCameraPhysicalProperties() { SetMainCameraPhysicalProperties(false); }
    void EnableMainCamera() { SetMainCamera(true); }
    void DisableMainCamera() { SetMainCamera(false); }

    const Ref<Camera>& MainCamera() const { return mainCamera; }
    /// The animator-driven camera of boss fights; empty on a rig without one.
    const Ref<GIBossCameraAnimator>& GIBossCamera() const { return giBossCamera; }
    const Ref<Camera>& UICamera() const { return uiCamera; }
    const Ref<Camera>& CutsceneTransitionCamera() const { return cutsceneTransitionCamera; }
    const Ref<VirtualCamera>& CurrentVirtualCamera() const { return currentVirtualCamera; }
    const Ref<VirtualCamera>& BattleCenterCamera() const { return battleCenterCamera; }
    const Ref<VirtualCamera>& ZoomInCamera() const { return zoomInCamera; }
    bool IsArenaModeLockCameraToArenaCenter() const { return isArenaModeLockCameraToArenaCenter; }
    const Ref<MostAheadPosition>& GetMostAheadPosition() const { return mostAheadPosition; }
    const Ref<BattleCenterTargetGroup>& GetBattleCenterTargetGroup() const { return battleCenterTargetGroup; }
    bool IsSwitchingToBattleCenter() const { return switchToBattleCenterRoutine.IsRunning(); }

private:
    void SetBrain(bool isEnabled);
    void SetMainCamera(bool isEnabled);
    void SetMainCameraPhysicalProperties(bool isEnabled);
    void Aim(VirtualCamera* camera, Transform* target);
    void ShakeCamera(const Ref<CameraNoise>& perlin, const Shared<CameraShakingConfigs>& configs,
                     std::string_view name);

    Ref<Animator> stateDrivenAnimator;
    Ref<CameraBrain> cameraBrain;
    Ref<VirtualCamera> mostAheadCamera, battleCenterCamera, zoomInCamera, arenaCenterCamera;
    Ref<CameraOffset> mostAheadCameraOffset, battleCenterCameraOffset, zoomInCameraOffset, arenaCenterCameraOffset;
    Ref<Transform> rootCameraTransform;
    Ref<Camera> mainCamera, uiCamera, cutsceneTransitionCamera;
    Ref<GIBossCameraAnimator> giBossCamera;
    Ref<MostAheadPosition> mostAheadPosition;
    Ref<BattleCenterTargetGroup> battleCenterTargetGroup;
    float tabletCameraOffsetX = 0, tabletCameraOffsetZ = 0;
    Ref<ZoomInPosition> zoomInPosition;
    Ref<Transform> arenaCenterPosition;
    Shared<CameraShakingConfigs> mostAheadCameraShakingConfigs, battleCenterCameraShakingConfigs,
        zoomInCameraShakingConfigs, arenaCenterCameraShakingConfigs;

    Owned<GameplayCameraShakingHandler> cameraShakingHandler;
    Ref<CameraNoise> mostAheadCameraPerlin, battleCenterCameraPerlin, zoomInCameraPerlin, arenaCenterCameraPerlin;
    std::vector<std::pair<Ref<VirtualCamera>, Ref<CameraNoise>>> cameraPerlinLookup;
    std::vector<std::pair<Ref<CameraNoise>, Shared<CameraShakingConfigs>>> shakingConfigLookup;

    Routine SwitchToBattleCenterCameraRoutine();
    /// Every trigger reset, then this one set; a running switch goes on.
    void SetStateDrivenAnimatorTrigger(int triggerHash);

    RoutineSlot switchToBattleCenterRoutine;
    Ref<VirtualCamera> currentVirtualCamera;
    bool isArenaModeLockCameraToArenaCenter = false;
};

} // namespace pellinor
