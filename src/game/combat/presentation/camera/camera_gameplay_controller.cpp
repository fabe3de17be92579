/*
 * Runs the battle camera by moving anchor transforms that virtual cameras follow, and by firing
 * animator triggers whose states choose the live camera. Initialize has to come first: it wires
 * the anchors to the gameplay controller, aims the cameras at them and fills the tables used for
 * shaking. After that, UpdateLogic moves the most-ahead and battle-centre anchors, while the
 * switch methods fire a trigger and record the chosen camera in currentVirtualCamera.
 * ShakeCurrentCamera reads that record to find the noise component to shake. The battle-centre
 * switch alone takes several frames, so the other switches stop it before they set their own
 * trigger.
 */
#include "game/combat/presentation/camera/camera_gameplay_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/presentation/camera/gi_boss_camera_animator.h"
#include "game/combat/presentation/in_game_coordinate_helper.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/ui/pages/ui_page_loader.h"

#include <limits>

namespace pellinor {

REGISTER_COMPONENT(MostAheadPosition);
REGISTER_COMPONENT(ZoomInPosition);
REGISTER_COMPONENT(BattleCenterTargetGroup);
REGISTER_COMPONENT(CameraGameplayController);

namespace {

constexpr Logger LOG("{0} | ", "CameraGameplayController");

/// A coordinate that is not above the lowest float stands for no answer; the anchor then keeps its own.
float OrOwn(float value, float own) {
    // NaN also fails this comparison, so it falls back to the anchor's own coordinate as well.
    return value > std::numeric_limits<float>::lowest() ? value : own;
}

} // namespace

// These names must match the animator's own. The first four are trigger parameters for SetTrigger;
// the last, MostAhead with a capital, is a state that CrossFade jumps to directly, so the two
// kinds of hash are not interchangeable.
const int CameraGameplayController::MOST_AHEAD_TRIGGER_HASH = HashName("mostAhead");
const int CameraGameplayController::BATTLE_CENTER_TRIGGER_HASH = HashName("battleCenter");
const int CameraGameplayController::ZOOM_IN_TRIGGER_HASH = HashName("zoomIn");
const int CameraGameplayController::ARENA_CENTER_TRIGGER_HASH = HashName("arenaCenter");
const int CameraGameplayController::MOST_AHEAD_STATE_HASH = HashName("MostAhead");

void MostAheadPosition::Describe(Fields& fields) {
    fields.Optional("positionOffsetY", positionOffsetY);
    fields.Optional("maxMoveSpeedX", maxMoveSpeedX);
}

void MostAheadPosition::Initialize() {
    gameplayController = SharedContext::Get<GameplayController>();
    cameraVelocity = VECTOR_ZERO;
}

void MostAheadPosition::Dispose() {
    gameplayController = nullptr;
}

// Null before Initialize and after Dispose, so a caller must check it. Otherwise it points at the
// gameplay controller's own list, not at a copy.
const CharacterList* MostAheadPosition::PlayerTeam() const {
    return gameplayController ? &gameplayController->PlayerCharacters() : nullptr;
}

Vector3 MostAheadPosition::GetMostAheadPosition() const {
    // Stands in for a missing team, so the helper still gets a valid list. Being a const lvalue
    // like *team, it also lets the conditional below bind without copying a list.
    static const CharacterList NONE;
    const CharacterList* team = PlayerTeam();
    Vector3 target = InGameCoordinateHelper::GetMostAheadCharacterAndPlatformPositions(team ? *team : NONE);
    // The offset may be added before the no-answer check: the lowest float is so large in
    // magnitude that adding an ordinary offset such as 1.5 rounds back to the same value, and
    // OrOwn still recognises it.
    target.y += positionOffsetY;
    const Vector3 own = GetTransform()->Position();
    return {OrOwn(target.x, own.x), OrOwn(target.y, own.y), OrOwn(target.z, own.z)};
}

void MostAheadPosition::UpdateLogic(float deltaTime) {
    MoveToPosition(GetMostAheadPosition(), deltaTime);
}

// Jumps straight to the target, with neither the speed limit nor the smoothing of MoveToPosition.
void MostAheadPosition::ForceUpdatePosition() {
    GetTransform()->SetPosition(GetMostAheadPosition());
}

// Limits only x: y and z head for the destination at once and are merely smoothed. With
// maxMoveSpeedX 3 and a deltaTime of 0.02 the limit is 0.06, so a destination 5 units ahead gives
// an intermediate point 0.06 ahead, and SmoothDamp then eases towards that point.
void MostAheadPosition::MoveToPosition(Vector3 destination, float deltaTime) {
    const Vector3 current = GetTransform()->Position();
    // The absolute value keeps the lower bound of the clamp below the upper one even for a
    // negative speed or time step; std::clamp is undefined when they are reversed.
    const float limit = std::abs(maxMoveSpeedX * deltaTime);
    const float step = std::clamp(destination.x - current.x, -limit, limit);
    const Vector3 intermediate{current.x + step, destination.y, destination.z};
    // cameraVelocity is carried from call to call, as SmoothDamp needs. The smoothing runs on the
    // clock's frame time, while the x limit above uses the deltaTime passed in.
    GetTransform()->SetPosition(SmoothDamp(current, intermediate, cameraVelocity, CAMERA_SMOOTH_TIME,
                                           Clock::DeltaTime(), std::numeric_limits<float>::infinity()));
}

void BattleCenterTargetGroup::Describe(Fields& fields) {
    fields.Optional("positionOffsetY", positionOffsetY);
    fields.Optional("initialPlayerTargetWeight", initialPlayerTargetWeight);
    fields.Optional("initialOpponentTargetWeight", initialOpponentTargetWeight);
    fields.Optional("targetWeightDecayPerSecond", targetWeightDecayPerSecond);
    fields.Optional("cameraSpeedCurve", cameraSpeedCurve);
}

void BattleCenterTargetGroup::Initialize() {
    gameplayController = SharedContext::Get<GameplayController>();
    stageManager = gameplayController ? gameplayController->GetStageManager().Get() : nullptr;
    targetsToFollow.clear();
    isMoving = false;
    Subscribe();
}

void BattleCenterTargetGroup::Subscribe() {
    // Clearing first makes a repeated call harmless: no handler ends up registered twice.
    subscriptions.Clear();
    if (stageManager) {
        subscriptions.Add(stageManager->EventSetPlayerCharactersCompleted, this,
                          &BattleCenterTargetGroup::AddPlayerMembers);
        subscriptions.Add(stageManager->EventSetEnemyCharactersCompleted, this,
                          &BattleCenterTargetGroup::AddOpponentMembers);
    }
    if (gameplayController) {
        subscriptions.Add(gameplayController->EventPlayerCharacterDied, this,
                          &BattleCenterTargetGroup::MarkMemberToRemove);
        subscriptions.Add(gameplayController->EventEnemyCharacterDied, this,
                          &BattleCenterTargetGroup::MarkMemberToRemove);
    }
}

void BattleCenterTargetGroup::Unsubscribe() {
    subscriptions.Clear();
}

void BattleCenterTargetGroup::Dispose() {
    Unsubscribe();
    targetsToFollow.clear();
    gameplayController = nullptr;
    stageManager = nullptr;
}

// Empties the group but keeps the subscriptions, so the next events that report placed characters
// fill it again. The movement lock is left as it is.
void BattleCenterTargetGroup::Restart() {
    targetsToFollow.clear();
    isMoving = false;
    GetTransform()->SetLocalPosition(VECTOR_ZERO);
}

void BattleCenterTargetGroup::UpdateLogic(float deltaTime) {
    // Comes before the lock check, so dead members run out and leave the group even while the
    // anchor is held still.
    DecayTargetsWeight(deltaTime);
    if (isMovementLock)
        return;
    MoveToPosition(GetBattleCenterPosition());
}

void BattleCenterTargetGroup::DecayTargetsWeight(float deltaTime) {
    // Walks from the back so that an erase shifts only members already visited. The test happens
    // before the decrement, so an empty list ends at once and the unsigned index is never used
    // after wrapping.
    for (size_t index = targetsToFollow.size(); index-- > 0;) {
        TargetMember& member = targetsToFollow[index];
        if (!member.IsRemoving)
            continue;
        // With a weight of 1 and a decay of 1 per second, a dead member stays for about one second
        // of the passed time. The weight is only this countdown: GetBattleCenterPosition counts a
        // member in full until it is erased.
        member.DecreaseWeight(targetWeightDecayPerSecond * deltaTime);
        if (member.Weight <= 0)
            targetsToFollow.erase(targetsToFollow.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

// Only y and z come from the members; x stays the anchor's own, so the fight never pulls it
// sideways along that axis. With no live transform left, the anchor's present position is returned
// without the offset, and it stays where it is.
Vector3 BattleCenterTargetGroup::GetBattleCenterPosition() const {
    const Vector3 own = GetTransform()->Position();
    std::vector<Vector3> positions;
    for (const TargetMember& member : targetsToFollow)
        if (member.Transform)
            positions.push_back(member.Transform->Position());
    if (positions.empty())
        return own;
    const Vector3 center = InGameCoordinateHelper::GetCenterPosition(positions);
    return Vector3{own.x, OrOwn(center.y, own.y) + positionOffsetY, OrOwn(center.z, own.z)} +
           Vector3(0, 0, 1) * FORWARD_OFFSET;
}

// Starts and stops at different distances so that small shifts of the centre don't make the camera
// jitter. A z gap of 1.5 doesn't start a move, one of 2.5 does, and the move then goes on until
// the gap is under 0.3. A difference in y alone starts nothing, but y is carried along during a
// move.
void BattleCenterTargetGroup::MoveToPosition(Vector3 destination) {
    const Vector3 current = GetTransform()->Position();
    if (!isMoving && std::abs(current.z - destination.z) > CAMERA_SMOOTH_START_BUFFER) {
        isMoving = true;
        moveStartTime = static_cast<float>(Clock::Time());
    }
    if (!isMoving)
        return;
    // Share of the smoothing time since the move began, held at 1 afterwards, so a long move keeps
    // using the end value of the curve.
    const float elapsed =
        std::clamp((static_cast<float>(Clock::Time()) - moveStartTime) / CAMERA_SMOOTH_TIME, 0.f, 1.f);
    // Fraction of the remaining gap covered this frame. A curve value of 0.5 with a frame of 0.03
    // s gives 0.5 * 0.03 / 0.3 = 0.05, or 5 percent. The clamp keeps a long frame from
    // overshooting the destination.
    const float factor =
        std::clamp(cameraSpeedCurve.Evaluate(elapsed) * Clock::DeltaTime() / CAMERA_SMOOTH_TIME, 0.f, 1.f);
    const Vector3 next = Lerp(current, destination, factor);
    GetTransform()->SetPosition(next);
    // Each step covers only part of what remains, so the gap shrinks without reliably reaching
    // zero; the end buffer is what finishes the move.
    if (std::abs(next.z - destination.z) < CAMERA_SMOOTH_END_BUFFER)
        isMoving = false;
}

// Drops marked members without waiting for their weight to run out. The battle-centre switch calls
// it so that the dead don't affect the centre the camera is about to take over.
void BattleCenterTargetGroup::RemoveTargetsImmediately() {
    std::erase_if(targetsToFollow, [](const TargetMember& member) { return member.IsRemoving; });
}

void BattleCenterTargetGroup::RemoveTarget(const TargetMember& member) {
    std::erase_if(targetsToFollow, [&](const TargetMember& other) { return other.Transform == member.Transform; });
}

void BattleCenterTargetGroup::AddPlayerMembers(const CharacterList& characters) {
    AddMembers(characters, initialPlayerTargetWeight);
}

void BattleCenterTargetGroup::AddOpponentMembers(const CharacterList& characters) {
    AddMembers(characters, initialOpponentTargetWeight);
}

void BattleCenterTargetGroup::AddMembers(const CharacterList& characters, float initialWeight) {
    for (const Ref<BaseCharacterController>& character : characters) {
        // The check for an existing member keeps a character from being entered twice, and so
        // counted twice in the centre, when an event lists it again.
        if (!character || character->IsDead() || IsTargetExist(character->GetTransform()))
            continue;
        targetsToFollow.push_back({character->GetTransform(), initialWeight, false});
    }
}

bool BattleCenterTargetGroup::IsTargetExist(const pellinor::Transform* target) const {
    return std::ranges::any_of(targetsToFollow,
                               [&](const TargetMember& member) { return member.Transform.Get() == target; });
}

// Only sets the flag. The member goes later, in DecayTargetsWeight or RemoveTargetsImmediately,
// and a character that isn't in the group is ignored.
void BattleCenterTargetGroup::MarkMemberToRemove(BaseCharacterController* character) {
    if (!character)
        return;
    for (TargetMember& member : targetsToFollow)
        if (member.Transform.Get() == character->GetTransform())
            member.SetIsRemoving(true);
}

void ZoomInPosition::SetTargetPosition(Vector3 position) {
    GetTransform()->SetPosition(position);
}

void CameraGameplayController::Describe(Fields& fields) {
    fields("stateDrivenAnimator", stateDrivenAnimator);
    fields("cameraBrain", cameraBrain);
    fields("mostAheadCamera", mostAheadCamera);
    fields.Optional("battleCenterCamera", battleCenterCamera);
    fields("zoomInCamera", zoomInCamera);
    fields.Optional("arenaCenterCamera", arenaCenterCamera);
    fields.Optional("mostAheadCameraOffset", mostAheadCameraOffset);
    fields.Optional("battleCenterCameraOffset", battleCenterCameraOffset);
    fields.Optional("zoomInCameraOffset", zoomInCameraOffset);
    fields.Optional("arenaCenterCameraOffset", arenaCenterCameraOffset);
    fields.Optional("rootCameraTransform", rootCameraTransform);
    fields("mainCamera", mainCamera);
    fields.Optional("giBossCamera", giBossCamera);
    fields.Optional("uiCamera", uiCamera);
    fields.Optional("cutsceneTransitionCamera", cutsceneTransitionCamera);
    fields.Optional("mostAheadPosition", mostAheadPosition);
    fields.Optional("battleCenterTargetGroup", battleCenterTargetGroup);
    fields.Optional("tabletCameraOffsetX", tabletCameraOffsetX);
    fields.Optional("tabletCameraOffsetZ", tabletCameraOffsetZ);
    fields.Optional("zoomInPosition", zoomInPosition);
    fields.Optional("arenaCenterPosition", arenaCenterPosition);
    fields.Optional("mostAheadCameraShakingConfigs", mostAheadCameraShakingConfigs);
    fields.Optional("battleCenterCameraShakingConfigs", battleCenterCameraShakingConfigs);
    fields.Optional("zoomInCameraShakingConfigs", zoomInCameraShakingConfigs);
    fields.Optional("arenaCenterCameraShakingConfigs", arenaCenterCameraShakingConfigs);
}

// Position and view direction share one target. A rig may lack some cameras, so a null one is
// skipped.
void CameraGameplayController::Aim(VirtualCamera* camera, Transform* target) {
    if (!camera)
        return;
    camera->SetFollow(target);
    camera->SetLookAt(target);
}

// The order matters: a missing anchor logs an error and ends the setup there, so the lookups, the
// tablet offsets and the choice of the first camera further down are not reached. The arena anchor
// is the exception; without it the setup simply goes on.
void CameraGameplayController::Initialize(GameModeEnum gameMode) {
    if (giBossCamera)
        giBossCamera->Init(false);
    cameraShakingHandler = MakeOwned<GameplayCameraShakingHandler>();
    cameraShakingHandler->Init();
    const auto noiseOf = [](const Ref<VirtualCamera>& camera) {
        return camera ? camera->GetComponent<CameraNoise>() : Ref<CameraNoise>();
    };
    if (!mostAheadPosition) {
        LOG.Error("Initialize : mostAheadPosition is missing.");
        return;
    }
    mostAheadPosition->Initialize();
    Aim(mostAheadCamera.Get(), mostAheadPosition->GetTransform());
    mostAheadCameraPerlin = noiseOf(mostAheadCamera);
    if (!battleCenterTargetGroup) {
        LOG.Error("Initialize : battleCenterTargetGroup is missing.");
        return;
    }
    battleCenterTargetGroup->Initialize();
    Aim(battleCenterCamera.Get(), battleCenterTargetGroup->GetTransform());
    battleCenterCameraPerlin = noiseOf(battleCenterCamera);
    if (!zoomInPosition) {
        LOG.Error("Initialize : zoomInPosition is missing.");
        return;
    }
    Aim(zoomInCamera.Get(), zoomInPosition->GetTransform());
    zoomInCameraPerlin = noiseOf(zoomInCamera);
    if (arenaCenterPosition) {
        Aim(arenaCenterCamera.Get(), arenaCenterPosition.Get());
        arenaCenterCameraPerlin = noiseOf(arenaCenterCamera);
    }
    // Cleared first so that a second Initialize leaves no stale or duplicate entries. The tables
    // form a chain: virtual camera to noise, then noise to shaking configs. A camera without noise
    // gets no entry; null configs are stored and checked when a shake is asked for.
    cameraPerlinLookup.clear();
    shakingConfigLookup.clear();
    for (const auto& [camera, perlin, configs] :
         {std::tuple{mostAheadCamera, mostAheadCameraPerlin, mostAheadCameraShakingConfigs},
          std::tuple{battleCenterCamera, battleCenterCameraPerlin, battleCenterCameraShakingConfigs},
          std::tuple{zoomInCamera, zoomInCameraPerlin, zoomInCameraShakingConfigs},
          std::tuple{arenaCenterCamera, arenaCenterCameraPerlin, arenaCenterCameraShakingConfigs}}) {
        if (!perlin)
            continue;
        cameraPerlinLookup.emplace_back(camera, perlin);
        shakingConfigLookup.emplace_back(perlin, configs);
    }

    const Ref<UIPageLoader> pages = SharedContext::Get<UIPageLoader>();
    if (pages && pages->CurrentUIConfiguration() == UIConfigurationEnum::Tablet4By3) {
        // Replaces x and z but keeps the y that each offset already has. The arena camera's offset
        // is not touched.
        for (CameraOffset* offset :
             {mostAheadCameraOffset.Get(), battleCenterCameraOffset.Get(), zoomInCameraOffset.Get()})
            if (offset)
                offset->SetOffset({tabletCameraOffsetX, offset->Offset().y, tabletCameraOffsetZ});
    }

    // In arena mode the flag makes later calls to SwitchToMostAheadCamera and
    // SwitchToBattleCenterCamera return at once. The trigger is therefore set directly here rather
    // than through one of them.
    if (gameMode == GameModeEnum::Arena) {
        isArenaModeLockCameraToArenaCenter = true;
        ResetStateDrivenAnimatorTrigger(ARENA_CENTER_TRIGGER_HASH);
        currentVirtualCamera = arenaCenterCamera;
    } else {
        SwitchToMostAheadCamera();
    }
}

// Both anchors are updated whichever camera is live, so the most-ahead one is already in place
// when its camera returns. The battle-centre one moves only while unlocked.
void CameraGameplayController::UpdateLogic(float gameDeltaTime) {
    if (mostAheadPosition)
        mostAheadPosition->UpdateLogic(gameDeltaTime);
    if (battleCenterTargetGroup)
        battleCenterTargetGroup->UpdateLogic(gameDeltaTime);
}

void CameraGameplayController::Restart() {
    if (mostAheadPosition)
        mostAheadPosition->GetTransform()->SetLocalPosition(VECTOR_ZERO);
    if (battleCenterTargetGroup)
        battleCenterTargetGroup->Restart();
    CrossFadeToMostAheadState();
}

void CameraGameplayController::Dispose() {
    // Stopped first, because the routine resumes on later frames and would go on moving an anchor
    // and firing a trigger after the teardown.
    switchToBattleCenterRoutine.Stop();
    if (cameraShakingHandler)
        cameraShakingHandler->Dispose();
    cameraShakingHandler = nullptr;
    if (giBossCamera)
        giBossCamera->Dispose();
    if (mostAheadPosition)
        mostAheadPosition->Dispose();
    if (battleCenterTargetGroup)
        battleCenterTargetGroup->Dispose();
    // The gains are zeroed while the noise references are still held; once those are cleared
    // below, nothing here could reach the components.
    for (const Ref<CameraNoise>& perlin : {mostAheadCameraPerlin, battleCenterCameraPerlin, zoomInCameraPerlin}) {
        if (perlin) {
            perlin->SetAmplitudeGain(0);
            perlin->SetFrequencyGain(0);
        }
    }
    mostAheadCameraPerlin = battleCenterCameraPerlin = zoomInCameraPerlin = nullptr;
    cameraPerlinLookup.clear();
    shakingConfigLookup.clear();
    currentVirtualCamera = nullptr;
}

void CameraGameplayController::ShakeCamera(const Ref<CameraNoise>& perlin, const Shared<CameraShakingConfigs>& configs,
                                           std::string_view name) {
    if (!perlin) {
        LOG.Warning("{0} is null, cannot start shaking", name);
        return;
    }
    // Missing configs don't prevent the shake here: the handler receives an empty optional.
    // ShakeCurrentCamera differs, as it warns and gives up in that case.
    if (cameraShakingHandler)
        cameraShakingHandler->Shake(perlin, configs ? std::optional(CameraShakingModel(*configs)) : std::nullopt);
}

void CameraGameplayController::ShakeMostAheadCamera() {
    ShakeCamera(mostAheadCameraPerlin, mostAheadCameraShakingConfigs, "mostAheadCameraPerlin");
}

void CameraGameplayController::ShakeBattleCenterCamera() {
    ShakeCamera(battleCenterCameraPerlin, battleCenterCameraShakingConfigs, "battleCenterCameraPerlin");
}

void CameraGameplayController::ShakeZoomInCamera() {
    ShakeCamera(zoomInCameraPerlin, zoomInCameraShakingConfigs, "zoomInCameraPerlin");
}

void CameraGameplayController::ShakeArenaCenterCamera() {
    ShakeCamera(arenaCenterCameraPerlin, arenaCenterCameraShakingConfigs, "arenaCenterCameraPerlin");
}

// Shakes the camera recorded by the last completed switch. While a switch to the battle centre is
// still running, that is the previous camera, since the routine updates the record only at its
// end.
void CameraGameplayController::ShakeCurrentCamera() {
    if (!currentVirtualCamera) {
        LOG.Warning("Current virtual camera is null, cannot start shaking process");
        return;
    }
    const auto perlin =
        std::ranges::find(cameraPerlinLookup, currentVirtualCamera, &decltype(cameraPerlinLookup)::value_type::first);
    if (perlin == cameraPerlinLookup.end()) {
        LOG.Warning("Camera perlin that match with virtual camera:{0} could not be found",
                    currentVirtualCamera->GetSceneObject()->Name());
        return;
    }
    const auto configs =
        std::ranges::find(shakingConfigLookup, perlin->second, &decltype(shakingConfigLookup)::value_type::first);
    if (configs == shakingConfigLookup.end() || !configs->second) {
        LOG.Warning("Shaking config that match with Camera Perlin:{0} could not be found",
                    perlin->second->GetSceneObject()->Name());
        return;
    }
    if (cameraShakingHandler)
        cameraShakingHandler->Shake(perlin->second, CameraShakingModel(*configs->second));
}

void CameraGameplayController::StopShaking() {
    if (cameraShakingHandler)
        cameraShakingHandler->StopShaking();
}

void CameraGameplayController::SwitchToMostAheadCamera() {
    if (isArenaModeLockCameraToArenaCenter)
        return;
    // Holds the battle-centre anchor still while this camera is in use, until the switch routine
    // unlocks it.
    if (battleCenterTargetGroup)
        battleCenterTargetGroup->SetMovementLockStatus(true);
    ResetStateDrivenAnimatorTrigger(MOST_AHEAD_TRIGGER_HASH);
    currentVirtualCamera = mostAheadCamera;
}

void CameraGameplayController::SwitchToBattleCenterCamera() {
    if (isArenaModeLockCameraToArenaCenter)
        return;
    // Unlike the other switches this one takes effect later: the trigger and currentVirtualCamera
    // change only when the routine finishes. A call during a running switch begins it anew from
    // wherever the anchor is by then.
    switchToBattleCenterRoutine.Restart(SwitchToBattleCenterCameraRoutine());
}

Routine CameraGameplayController::SwitchToBattleCenterCameraRoutine() {
    if (!battleCenterTargetGroup || !mostAheadPosition)
        co_return;
    battleCenterTargetGroup->RemoveTargetsImmediately();
    const Vector3 start = battleCenterTargetGroup->GetTransform()->Position();
    float timer = 0;
    // The anchor glides to the most-ahead anchor, whose position is read afresh each frame because
    // it keeps moving. With frames of 0.08 s the factor goes 0.4, 0.8, then 1.2 clamped to 1, so
    // the last step lands exactly on it.
    while (timer < BATTLE_CENTER_TARGET_LERP_DURATION) {
        co_await NextFrame();
        timer += Clock::DeltaTime();
        const float factor = std::clamp(timer / BATTLE_CENTER_TARGET_LERP_DURATION, 0.f, 1.f);
        battleCenterTargetGroup->GetTransform()->SetPosition(
            Lerp(start, mostAheadPosition->GetTransform()->Position(), factor));
    }
    // Unlocked only after the glide, since UpdateLogic would otherwise pull the anchor towards the
    // battle centre at the same time. From here MoveToPosition takes it there.
    battleCenterTargetGroup->SetMovementLockStatus(false);
    // Must not go through ResetStateDrivenAnimatorTrigger: that stops switchToBattleCenterRoutine,
    // the slot this very routine is running in.
    SetStateDrivenAnimatorTrigger(BATTLE_CENTER_TRIGGER_HASH);
    currentVirtualCamera = battleCenterCamera;
}

// Not held back by the arena lock. The zoom-in anchor doesn't track a character by itself; it
// stays where the last UpdateZoomInTarget call put it, so a moving subject needs repeated calls.
void CameraGameplayController::SwitchToZoomInCamera() {
    ResetStateDrivenAnimatorTrigger(ZOOM_IN_TRIGGER_HASH);
    currentVirtualCamera = zoomInCamera;
}

void CameraGameplayController::SwitchToArenaCenterCamera() {
    isArenaModeLockCameraToArenaCenter = true;
    ResetStateDrivenAnimatorTrigger(ARENA_CENTER_TRIGGER_HASH);
    currentVirtualCamera = arenaCenterCamera;
}

// Forces the state with a zero-length fade instead of waiting for a transition. The pending switch
// is stopped and the triggers are cleared first, as either could lead the animator away again.
void CameraGameplayController::CrossFadeToMostAheadState() {
    switchToBattleCenterRoutine.Stop();
    if (!stateDrivenAnimator)
        return;
    AnimatorExtension::ResetAllTriggers(stateDrivenAnimator.Get());
    stateDrivenAnimator->CrossFade(MOST_AHEAD_STATE_HASH, 0);
}

void CameraGameplayController::ResetStateDrivenAnimatorTrigger(int triggerHash) {
    switchToBattleCenterRoutine.Stop();
    SetStateDrivenAnimatorTrigger(triggerHash);
}

void CameraGameplayController::SetStateDrivenAnimatorTrigger(int triggerHash) {
    if (!stateDrivenAnimator)
        return;
    // An animator trigger stays set until a transition consumes it, so an older unused one could
    // otherwise fire after this one and bring back the wrong camera.
    AnimatorExtension::ResetAllTriggers(stateDrivenAnimator.Get());
    stateDrivenAnimator->SetTrigger(triggerHash);
}

void CameraGameplayController::UpdateZoomInTarget(Vector3 position) {
    if (zoomInPosition)
        zoomInPosition->SetTargetPosition(position);
}

void CameraGameplayController::ForceUpdateMostAheadPosition() {
    if (mostAheadPosition)
        mostAheadPosition->ForceUpdatePosition();
}

// Moves the assigned root if there is one, else this component's parent, and its own transform
// only when it has no parent.
void CameraGameplayController::SetRootCameraPosition(Vector3 position) {
    if (rootCameraTransform) {
        rootCameraTransform->SetPosition(position);
        return;
    }
    Transform* own = GetTransform();
    (own->Parent() ? own->Parent() : own)->SetPosition(position);
}

void CameraGameplayController::SetBrain(bool isEnabled) {
    if (cameraBrain)
        cameraBrain->SetEnabled(isEnabled);
}

void CameraGameplayController::SetMainCamera(bool isEnabled) {
    if (mainCamera)
        mainCamera->SetEnabled(isEnabled);
}

void CameraGameplayController::SetMainCameraPhysicalProperties(bool isEnabled) {
    if (mainCamera)
        mainCamera->SetUsePhysicalProperties(isEnabled);
}

} // namespace pellinor
