#pragma once

#include "engine/animation/name_hash.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "game/foundation/prelude.h"

namespace engine {
class Animator;
class Camera;
class CameraAim;
class CameraBody;
class CameraBrain;
class VirtualCamera;
} // namespace engine

namespace pellinor {

class ExplorationController;

/// Follows the player's character, and is what the two player cameras follow and look at.
class PlayerFocusedCameraPosition : public Component {
public:
    void Initialize(Transform* playerCharacter) { cameraTarget = playerCharacter; }
    void Dispose() { cameraTarget = nullptr; }

private:
    void OnLateUpdate() override;

    Ref<Transform> cameraTarget;
};

/// Chooses which of the exploration's three virtual cameras is live, by firing the triggers of the animator that
/// drives them: one frames the moving player, one the resting player, one a fixed area of the scene.
class CameraExplorationController : public Component {
public:
    enum class CameraMode { PlayerMoveFocused, PlayerIdleFocused, AreaFocused };

    void Describe(Fields& fields) override;
    void Initialize(Transform* playerCharacter);
    /// The switch is recorded even when it then stops for a missing target or part.
    void SwitchToAreaFocusedCamera(Transform* cameraTarget, Vector3 followOffset, Vector3 trackOffset);
    /// Without `canOverride` an area focus holds.
    void SwitchToPlayerMoveFocusedCamera(bool canOverride);
    void SwitchToPlayerIdleFocusedCamera(bool canOverride);
    void ResetToPreviousCamera();
    /// Records a change without firing a trigger.
    void SetCameraMode(CameraMode cameraMode);
    void EnableMainCamera();
    void DisableMainCamera();
    void Dispose();

    CameraMode CurrentCameraMode() const { return currentCameraMode; }
    CameraMode PreviousCameraMode() const { return prevCameraMode; }
    const Ref<Camera>& MainCamera() const { return explorationMainCamera; }

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void SwitchToPlayerCamera(CameraMode mode, int triggerHash, bool canOverride);
    /// Every other trigger is reset first, so that one left from an earlier switch never fires late.
    void ResetStateDrivenAnimatorTrigger(int triggerHash);

    static constexpr int PLAYER_MOVE_FOCUSED = HashName("playerMoveFocused");
    static constexpr int PLAYER_IDLE_FOCUSED = HashName("playerIdleFocused");
    static constexpr int AREA_FOCUSED = HashName("areaFocused");
    Ref<Camera> explorationMainCamera;
    Ref<Animator> stateDrivenAnimator;
    Ref<CameraBrain> cameraBrain;
    Ref<VirtualCamera> playerMoveFocusedCamera, playerIdleFocusedCamera, areaFocusedCamera;
    Ref<PlayerFocusedCameraPosition> playerFocusedCameraPosition;
    Ref<CameraBody> areaFocusedCameraTransposer;
    Ref<CameraAim> areaFocusedCameraComposer;
    CameraMode currentCameraMode = CameraMode::PlayerMoveFocused;
    CameraMode prevCameraMode = CameraMode::PlayerMoveFocused;
    Ref<Transform> areaFocusedTarget;
    Vector3 areaFocusFollowOffset{}, areaFocusTrackOffset{};
};

/// A volume in which the area camera frames a fixed part of the scene while the player's character stands inside.
class FocusedAreaZone : public Component, public ITriggerListener {
public:
    static constexpr char PLAYER_TAG[] = "Player";

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
    bool IsPlayer(const Collider* other) const;

    Vector3 followOffset{}, trackOffset{};
    Ref<Transform> cameraTarget;
    Ref<ExplorationController> explorationGameplayController;
};

} // namespace pellinor
