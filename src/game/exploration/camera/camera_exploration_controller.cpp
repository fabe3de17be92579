/*
 * Moves the exploration view between two cameras on the player's character and one on a fixed
 * area, by firing animator triggers. The player cameras both follow one helper object that copies
 * the character's position late in each frame. A zone that the player enters passes its target and
 * offsets to the exploration controller. The camera controller remembers the current and the
 * previous mode and the last area framed, so that a switch can be undone. `Initialize` has to run
 * before the first area switch, because it looks up the camera parts that the switch writes to.
 */
#include "game/exploration/camera/camera_exploration_controller.h"

#include "engine/animation/animator.h"
#include "engine/animation/name_hash.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/camera.h"
#include "game/exploration/exploration_controller.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {
constexpr Logger LOG("CameraExplorationController : ");
constexpr Logger ZONE_LOG("FocusedAreaZone : ");
} // namespace

REGISTER_COMPONENT(PlayerFocusedCameraPosition);
REGISTER_COMPONENT(CameraExplorationController);
REGISTER_COMPONENT(FocusedAreaZone);

// Running late lets the copy take the position the character reached in this frame's updates. Only
// the position is copied, so a turning character does not swing the focus. After `Dispose` the
// focus stays where it was.
void PlayerFocusedCameraPosition::OnLateUpdate() {
    if (cameraTarget)
        GetTransform()->SetPosition(cameraTarget->Position());
}

void CameraExplorationController::Describe(Fields& fields) {
    fields("explorationMainCamera", explorationMainCamera);
    fields("stateDrivenAnimator", stateDrivenAnimator);
    fields.Optional("cameraBrain", cameraBrain);
    fields("playerMoveFocusedCamera", playerMoveFocusedCamera);
    fields("playerIdleFocusedCamera", playerIdleFocusedCamera);
    fields("areaFocusedCamera", areaFocusedCamera);
    fields("playerFocusedCameraPosition", playerFocusedCameraPosition);
}

// The zones of the scene reach the cameras through the registry.
void CameraExplorationController::OnCreated() {
    SharedContext::Add(this);
}

void CameraExplorationController::OnDestroyed() {
    // The registry entry is taken out only while it is still this controller, so one registered in
    // its place survives the destruction of the old one.
    if (SharedContext::Get<CameraExplorationController>() == this)
        SharedContext::Remove(this);
}

void CameraExplorationController::Initialize(Transform* playerCharacter) {
    playerFocusedCameraPosition->Initialize(playerCharacter);
    // The move camera starts from its target rather than blending from where it was left.
    if (cameraBrain)
        cameraBrain->Cut();
    Transform* focus = playerFocusedCameraPosition->GetTransform();
    for (const Ref<VirtualCamera>& camera : {playerMoveFocusedCamera, playerIdleFocusedCamera}) {
        camera->SetFollow(focus);
        camera->SetLookAt(focus);
    }
    areaFocusedCameraTransposer = areaFocusedCamera->GetComponent<CameraBody>();
    areaFocusedCameraComposer = areaFocusedCamera->GetComponent<CameraAim>();
}

// Asking for the mode already set leaves the previous one alone. Going from move to area and then
// to area again keeps move as the previous mode, so a reset still leads out of the area.
void CameraExplorationController::SetCameraMode(CameraMode cameraMode) {
    if (cameraMode == currentCameraMode)
        return;
    prevCameraMode = currentCameraMode;
    currentCameraMode = cameraMode;
}

void CameraExplorationController::SwitchToAreaFocusedCamera(Transform* target, Vector3 followOffset,
                                                            Vector3 trackOffset) {
    SetCameraMode(CameraMode::AreaFocused);
    if (!target)
        return LOG.Warning("No target has been assigned when switch to AreaFocusedCamera");
    // Target and offsets are kept for `ResetToPreviousCamera`, which has no other source for them.
    // The trigger comes last, once the area camera has its new framing.
    areaFocusedTarget = target;
    areaFocusFollowOffset = followOffset;
    areaFocusTrackOffset = trackOffset;
    areaFocusedCamera->SetFollow(target);
    areaFocusedCamera->SetLookAt(target);
    if (!areaFocusedCameraTransposer)
        return LOG.Error("areaFocusedCameraTransposer is missing.");
    areaFocusedCameraTransposer->SetFollowOffset(followOffset);
    if (!areaFocusedCameraComposer)
        return LOG.Error("areaFocusedCameraComposer is missing.");
    areaFocusedCameraComposer->SetTrackedObjectOffset(trackOffset);
    ResetStateDrivenAnimatorTrigger(AREA_FOCUSED);
}

// A refused switch changes neither mode and fires nothing. An accepted one fires its trigger even
// when the mode is already set.
void CameraExplorationController::SwitchToPlayerCamera(CameraMode mode, int triggerHash, bool canOverride) {
    if (currentCameraMode == CameraMode::AreaFocused && !canOverride)
        return;
    SetCameraMode(mode);
    ResetStateDrivenAnimatorTrigger(triggerHash);
}

void CameraExplorationController::SwitchToPlayerMoveFocusedCamera(bool canOverride) {
    SwitchToPlayerCamera(CameraMode::PlayerMoveFocused, PLAYER_MOVE_FOCUSED, canOverride);
}

void CameraExplorationController::SwitchToPlayerIdleFocusedCamera(bool canOverride) {
    SwitchToPlayerCamera(CameraMode::PlayerIdleFocused, PLAYER_IDLE_FOCUSED, canOverride);
}

// Each call swaps the two modes: with area current and move previous, the first call goes to move
// and a second returns to the remembered area. The player switches get `true` because the mode
// being left may be the area focus, which would otherwise refuse them.
void CameraExplorationController::ResetToPreviousCamera() {
    switch (prevCameraMode) {
    case CameraMode::AreaFocused:
        return SwitchToAreaFocusedCamera(areaFocusedTarget.Get(), areaFocusFollowOffset, areaFocusTrackOffset);
    case CameraMode::PlayerIdleFocused: return SwitchToPlayerIdleFocusedCamera(true);
    case CameraMode::PlayerMoveFocused: return SwitchToPlayerMoveFocusedCamera(true);
    }
}

void CameraExplorationController::ResetStateDrivenAnimatorTrigger(int triggerHash) {
    stateDrivenAnimator->ResetAllTriggers();
    stateDrivenAnimator->SetTrigger(triggerHash);
}

void CameraExplorationController::EnableMainCamera() {
    explorationMainCamera->SetEnabled(true);
}

void CameraExplorationController::DisableMainCamera() {
    explorationMainCamera->SetEnabled(false);
}

// The modes are set back directly, without a trigger, so the animator keeps the state it is in.
void CameraExplorationController::Dispose() {
    currentCameraMode = CameraMode::PlayerMoveFocused;
    prevCameraMode = CameraMode::PlayerMoveFocused;
    if (playerFocusedCameraPosition)
        playerFocusedCameraPosition->Dispose();
}

void FocusedAreaZone::Describe(Fields& fields) {
    fields("followOffset", followOffset);
    fields("trackOffset", trackOffset);
    fields("cameraTarget", cameraTarget);
}

// The lookup is done once. A zone that finds no controller here logs an error at the player's
// entry and exit instead of looking again.
void FocusedAreaZone::OnStart() {
    explorationGameplayController = SharedContext::Get<ExplorationController>();
}

// The tag is read from the object that holds the collider itself, not from a parent.
bool FocusedAreaZone::IsPlayer(const Collider* other) const {
    return other && other->GetSceneObject()->Tag() == PLAYER_TAG;
}

void FocusedAreaZone::OnTriggerEnter(Collider* other) {
    if (!IsPlayer(other))
        return;
    if (!explorationGameplayController)
        return ZONE_LOG.Error("explorationGameplayController is missing.");
    explorationGameplayController->EnterAreaFocusedZone(cameraTarget.Get(), followOffset, trackOffset);
}

// Every exit goes back to the move camera, also when another zone was entered in between.
void FocusedAreaZone::OnTriggerExit(Collider* other) {
    if (!IsPlayer(other))
        return;
    if (!explorationGameplayController)
        return ZONE_LOG.Error("explorationGameplayController is missing.");
    explorationGameplayController->ExitAreaFocusedZone();
}

} // namespace pellinor
