/*
 * Works out the pose of a virtual camera from its targets and the optional components beside it.
 * `Evaluate` places the transform through `CameraBody`, turns it with `Aim`, then copies it into a
 * pose to which offset and noise are added. The pose is cached for the frame, so a brain may ask
 * for it repeatedly without advancing the damping or the noise twice.
 */
#include "engine/camera/virtual_camera.h"

#include "engine/camera/camera_target_group.h"
#include "engine/camera/private/camera_system.h"
#include "engine/core/clock.h"
#include "engine/core/service.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

/// The share of the way to go in one step, so that a hundredth is left after `damping` seconds.
float CatchUp(float damping, float seconds) {
    // The shares left over multiply, so the result does not depend on the frame rate. With a
    // damping of 2, one step of 1 second leaves 0.1 of the way, and so do two steps of half a
    // second.
    return damping > 0 ? 1 - std::pow(0.01f, seconds / damping) : 1;
}

/// Smooth noise from -1 to 1. Sines of unrelated periods never repeat visibly, and draw nothing from the generator.
Vector3 Wobble(double phase, double seed) {
    Vector3 wobble;
    for (int axis = 0; axis < 3; ++axis) {
        // Each axis has its own speed and starting angle, so the three do not swing together. The
        // weights 0.6 and 0.4 add up to 1, which keeps the range.
        const double turn = 2 * PI * phase * (1 + 0.13 * axis) + seed + 2.1 * axis;
        wobble[axis] = float(0.6 * std::sin(turn) + 0.4 * std::sin(turn * 1.618 + seed));
    }
    return wobble;
}

} // namespace

CameraPose Lerp(const CameraPose& from, const CameraPose& to, float t) {
    // Ends exactly on the target pose, without rounding, and stops a larger `t` from overshooting.
    if (t >= 1) {
        return to;
    }
    return {Lerp(from.position, to.position, t), Slerp(from.rotation, to.rotation, t),
            Lerp(from.fieldOfView, to.fieldOfView, t)};
}

void CameraBody::Describe(Fields& fields) {
    fields("followOffset", followOffset);
    fields("damping", damping);
    fields("turnsWithTarget", turnsWithTarget);
}

Vector3 CameraBody::Place(Vector3 current, const Transform& target, float seconds, bool snaps) const {
    const Ref<CameraTargetGroup> group = target.GetComponent<CameraTargetGroup>();
    // The pull-back lengthens the offset along its own direction, so the viewing angle stays the
    // same while the distance grows.
    const Vector3 offset = followOffset + Normalize(followOffset) * (group ? group->PullBack() : 0);
    const Vector3 wanted = target.Position() + (turnsWithTarget ? target.TransformDirection(offset) : offset);
    return snaps ? wanted : Lerp(current, wanted, CatchUp(damping, seconds));
}

void CameraAim::Describe(Fields& fields) {
    fields("trackedObjectOffset", trackedObjectOffset);
    fields("damping", damping);
}

void CameraNoise::Describe(Fields& fields) {
    fields("amplitudeGain", amplitudeGain);
    fields("frequencyGain", frequencyGain);
    fields("distance", distance);
    fields("angle", angle);
    fields("frequency", frequency);
}

void CameraNoise::Shake(CameraPose& pose, float seconds) {
    if (amplitudeGain == 0) {
        return;
    }
    // The phase is accumulated rather than computed from the time, so a change of `frequencyGain`
    // alters the speed without a jump in the view.
    phase += seconds * frequency * frequencyGain;
    pose.position += pose.rotation * (Wobble(phase, 0) * distance * amplitudeGain);
    // A different seed keeps the turning out of step with the shift.
    pose.rotation *= FromEuler(Wobble(phase, 4.7) * angle * amplitudeGain);
}

void VirtualCamera::Describe(Fields& fields) {
    fields.Optional("follow", follow);
    fields.Optional("lookAt", lookAt);
    fields("priority", priority);
    fields("fieldOfView", fieldOfView);
}

const CameraPose& VirtualCamera::Evaluate() {
    // Reads and updates the frame in one step. Evaluated in frame 10, a camera gets 1 in frame 11
    // and is damped, but 3 in frame 13 and snaps. The initial -2 makes the very first call snap
    // too, even in frame 0.
    const int64_t framesSince = Clock::FrameCount() - std::exchange(evaluatedFrame, Clock::FrameCount());
    if (framesSince == 0) {
        return pose;
    }
    const bool snaps = framesSince > 1;
    const float seconds = Clock::DeltaTime();
    if (snaps) {
        // Parts are looked up only on a snap, so a component added to a camera that is evaluated
        // every frame goes unnoticed until a frame is skipped.
        FindParts();
    }
    Transform* const transform = GetTransform();
    // Placing comes before aiming, because `Aim` looks from the position set here.
    if (body && IsTarget(follow)) {
        transform->SetPosition(body->Place(transform->Position(), *follow, seconds, snaps));
    }
    if (IsTarget(lookAt)) {
        Aim(seconds, snaps);
    }
    // Offset and noise change only this copy. Written to the transform, they would feed into the
    // next frame's damping and build up.
    pose = {transform->Position(), transform->Rotation(), fieldOfView};
    if (offset) {
        pose.position += pose.rotation * offset->Offset();
    }
    if (noise) {
        noise->Shake(pose, seconds);
    }
    return pose;
}

void VirtualCamera::OnEnabled() {
    Service<CameraSystem>().cameras.emplace_back(this);
}
void VirtualCamera::OnDisabled() {
    std::erase(Service<CameraSystem>().cameras, this);
}

bool VirtualCamera::IsTarget(const Ref<Transform>& target) const {
    // Following itself, a camera would add its offset to its own position every frame and drift
    // away.
    return target.IsLive() && target != GetTransform();
}

void VirtualCamera::FindParts() {
    body = GetComponent<CameraBody>();
    aim = GetComponent<CameraAim>();
    offset = GetComponent<CameraOffset>();
    noise = GetComponent<CameraNoise>();
}

void VirtualCamera::Aim(float seconds, bool snaps) {
    Transform* const transform = GetTransform();
    const Vector3 point = lookAt->Position() + (aim ? aim->TrackedObjectOffset() : VECTOR_ZERO);
    // Without a `CameraAim` the camera turns to its target at once.
    const float share = snaps || !aim ? 1 : CatchUp(aim->Damping(), seconds);
    transform->SetRotation(Slerp(transform->Rotation(), LookRotation(point - transform->Position()), share));
}

REGISTER_COMPONENT(CameraBody);
REGISTER_COMPONENT(CameraAim);
REGISTER_COMPONENT(CameraOffset);
REGISTER_COMPONENT(CameraNoise);
REGISTER_COMPONENT(VirtualCamera);

} // namespace engine
