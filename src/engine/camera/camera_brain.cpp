/*
 * Turns the views of the virtual cameras into the pose of the real one. On each `Drive`,
 * `ChooseLiveCamera` picks the live camera and sets up a blend, `TryBlendLiveCamera` evaluates it
 * and mixes in the former view, and the newest valid override is laid over the result. Components
 * enter the lists of `CameraSystem` when enabled and leave them when disabled, and the choices
 * made here depend on the order of those lists.
 */
#include "engine/camera/camera_brain.h"

#include "engine/animation/animator.h"
#include "engine/camera/private/camera_system.h"
#include "engine/core/clock.h"
#include "engine/core/service.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace engine {
namespace {

VirtualCamera* FindHighestPriority(const std::vector<Ref<VirtualCamera>>& cameras) {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& camera : cameras) {
        // `>=` lets the later entry win a tie. Since cameras are appended as they are enabled,
        // that is the newest one.
        if (!best || camera->Priority() >= best->Priority()) {
            best = camera;
        }
    }
    return best;
}

} // namespace

void StateDrivenCamera::Shot::Describe(Fields& fields) {
    fields("state", state);
    fields("camera", camera);
    fields("blend", blend);
}

void StateDrivenCamera::Describe(Fields& fields) {
    fields("animator", animator);
    fields("shot", shots);
}

const StateDrivenCamera::Shot* StateDrivenCamera::FindLiveShot() const {
    if (!animator) {
        return nullptr;
    }
    const AnimatorStateInfo state = animator->IsInTransition() ? animator->NextState() : animator->CurrentState();
    // The first match in list order wins. A shot whose camera is gone is passed over, so a later
    // shot for the same state can stand in. The result points into `shots` and holds only until
    // that list changes.
    const auto found =
        std::ranges::find_if(shots, [&](const Shot& shot) { return state.IsName(shot.state) && shot.camera.IsLive(); });
    return found == shots.end() ? nullptr : &*found;
}

int StateDrivenCamera::JumpCount() const {
    return animator ? animator->JumpCount() : 0;
}

void StateDrivenCamera::OnEnabled() {
    Service<CameraSystem>().selectors.emplace_back(this);
}
void StateDrivenCamera::OnDisabled() {
    std::erase(Service<CameraSystem>().selectors, this);
}

Ref<CameraBrain> CameraBrain::OfMainCamera() {
    const Ref<Camera> main = Camera::Main();
    return main ? main->GetComponent<CameraBrain>() : nullptr;
}

void CameraBrain::Describe(Fields& fields) {
    fields("blend", blend);
}

void CameraBrain::SetOverride(const Object* owner, Override shot) {
    const auto found = std::ranges::find_if(overrides, [&](const auto& entry) { return entry.first == owner; });
    if (found != overrides.end()) {
        // An owner already listed keeps its place, so updating an older override does not bring it
        // in front of a newer one.
        found->second = std::move(shot);
    } else {
        overrides.emplace_back(owner, std::move(shot));
    }
}

void CameraBrain::ClearOverride(const Object* owner) {
    std::erase_if(overrides, [&](const auto& entry) { return entry.first == owner; });
}

void CameraBrain::OnEnabled() {
    camera = GetComponent<Camera>();
    // The stored pose may be long out of date, so the first frame after enabling must not blend
    // from it.
    Cut();
    Service<CameraSystem>().brains.emplace_back(this);
}

void CameraBrain::OnDisabled() {
    std::erase(Service<CameraSystem>().brains, this);
}

void CameraBrain::Drive() {
    ChooseLiveCamera();
    // The live camera is evaluated even when an override hides it. Its damping and blend thus keep
    // running, and its pose is there for an override that has no `from`.
    std::optional<CameraPose> pose = TryBlendLiveCamera();
    // Must precede the use of `back()`: once an owner or its target camera is gone, the next older
    // override shows.
    std::erase_if(overrides, [](const auto& entry) { return !entry.first.IsLive() || !entry.second.to.IsLive(); });
    if (!overrides.empty()) {
        const Override& shot = overrides.back().second;
        const CameraPose target = shot.to->Evaluate();
        const CameraPose start =
            shot.from.IsLive() && shot.progress < 1 ? shot.from->Evaluate() : pose.value_or(target);
        pose = Lerp(start, target, SmoothStep(0, 1, shot.progress));
    }
    // With neither a live camera nor an override, the real camera keeps its last view.
    if (!pose) {
        return;
    }
    GetTransform()->SetPositionAndRotation(pose->position, pose->rotation);
    if (camera) {
        camera->SetFieldOfView(pose->fieldOfView);
    }
}

void CameraBrain::ChooseLiveCamera() {
    const CameraSystem& system = Service<CameraSystem>();
    const StateDrivenCamera* const selector = system.selectors.empty() ? nullptr : system.selectors.back().Get();
    const StateDrivenCamera::Shot* const shot = selector ? selector->FindLiveShot() : nullptr;
    VirtualCamera* const chosen = shot ? shot->camera.Get() : FindHighestPriority(system.cameras);
    // Any difference from the count last seen is enough, so several jumps between two frames make
    // a single cut.
    if (selector && std::exchange(seenJumpCount, selector->JumpCount()) != selector->JumpCount()) {
        Cut();
    }
    // The source is picked before the times are reset, because `IsBlending` reads them.
    if (chosen != live.Get()) {
        // A blend that is interrupted goes on from where the view is, not from either of its cameras.
        blendSource = IsBlending() ? nullptr : live;
        blendStart = lastPose;
        blendElapsed = 0;
        // The first live camera has nothing to blend from, so it cuts.
        blendDuration = !live ? 0 : (shot ? shot->blend.value_or(blend) : blend);
        live = chosen;
    }
    // Has to follow the change of camera, which would otherwise set the duration again. The flag
    // is used up even if the camera stayed the same.
    if (std::exchange(cutsNext, false)) {
        blendDuration = 0;
    }
}

std::optional<CameraPose> CameraBrain::TryBlendLiveCamera() {
    if (!live) {
        return std::nullopt;
    }
    lastPose = live->Evaluate();
    // Time is added before the second check, so the last frame shows the live camera unmixed: with
    // a blend of 0.6, going from 0.59 to 0.61 ends it.
    blendElapsed += IsBlending() ? Clock::DeltaTime() : 0;
    if (IsBlending()) {
        // The former camera keeps moving during the blend. If it is destroyed, its last pose,
        // still in `blendStart`, serves as a fixed start.
        blendStart = blendSource.IsLive() ? blendSource->Evaluate() : blendStart;
        lastPose = Lerp(blendStart, lastPose, SmoothStep(0, 1, blendElapsed / blendDuration));
    }
    return lastPose;
}

REGISTER_COMPONENT(StateDrivenCamera);
REGISTER_COMPONENT(CameraBrain);

} // namespace engine
