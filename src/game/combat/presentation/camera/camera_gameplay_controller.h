#pragma once

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/camera.h"
#include "game/backend/enums/game_mode_enums.h"
#include "game/combat/characters/skill_user.h"
#include "game/combat/presentation/camera/camera_shaking.h"

namespace pellinor {

class GameplayController;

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

    void Describe(Fields& fields) override;

    void Initialize(GameModeEnum gameMode);
    void UpdateLogic(float gameDeltaTime);
    void Restart();
    void Dispose();

    void SwitchToMostAheadCamera();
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
    void EnableMainCamera() { SetMainCamera(true); }
    void DisableMainCamera() { SetMainCamera(false); }

    const Ref<Camera>& MainCamera() const { return mainCamera; }
    const Ref<Camera>& UICamera() const { return uiCamera; }
    const Ref<Camera>& CutsceneTransitionCamera() const { return cutsceneTransitionCamera; }
    const Ref<VirtualCamera>& CurrentVirtualCamera() const { return currentVirtualCamera; }
    bool IsArenaModeLockCameraToArenaCenter() const { return isArenaModeLockCameraToArenaCenter; }
    const Ref<MostAheadPosition>& GetMostAheadPosition() const { return mostAheadPosition; }
    const GameplayCameraShakingHandler* CameraShakingHandler() const { return cameraShakingHandler.Get(); }

private:
    void SetBrain(bool isEnabled);
    void SetMainCamera(bool isEnabled);
    void Aim(VirtualCamera* camera, Transform* target);
    void ShakeCamera(const Ref<CameraNoise>& perlin, const Shared<CameraShakingConfigs>& configs,
                     std::string_view name);

    Ref<Animator> stateDrivenAnimator;
    Ref<CameraBrain> cameraBrain;
    Ref<VirtualCamera> mostAheadCamera, battleCenterCamera, zoomInCamera, arenaCenterCamera;
    Ref<CameraOffset> mostAheadCameraOffset, battleCenterCameraOffset, zoomInCameraOffset, arenaCenterCameraOffset;
    Ref<Transform> rootCameraTransform;
    Ref<Camera> mainCamera, uiCamera, cutsceneTransitionCamera;
    Ref<MostAheadPosition> mostAheadPosition;
    float tabletCameraOffsetX = 0, tabletCameraOffsetZ = 0;
    Ref<ZoomInPosition> zoomInPosition;
    Ref<Transform> arenaCenterPosition;
    Shared<CameraShakingConfigs> mostAheadCameraShakingConfigs, battleCenterCameraShakingConfigs,
        zoomInCameraShakingConfigs, arenaCenterCameraShakingConfigs;

    Owned<GameplayCameraShakingHandler> cameraShakingHandler;
    Ref<CameraNoise> mostAheadCameraPerlin, battleCenterCameraPerlin, zoomInCameraPerlin, arenaCenterCameraPerlin;
    std::vector<std::pair<Ref<VirtualCamera>, Ref<CameraNoise>>> cameraPerlinLookup;
    std::vector<std::pair<Ref<CameraNoise>, Shared<CameraShakingConfigs>>> shakingConfigLookup;

    Ref<VirtualCamera> currentVirtualCamera;
    bool isArenaModeLockCameraToArenaCenter = false;
};

} // namespace pellinor
