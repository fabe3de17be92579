/*
 * Hooks into the camera phase and centres the target groups before driving the brains, so cameras
 * that follow a group see its new position.
 */
#include "engine/camera/private/camera_system.h"

#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_target_group.h"
#include "engine/scene/main_loop.h"

namespace engine {

CameraSystem::CameraSystem() {
    MainLoop::On(Phase::Cameras).Add(this, &CameraSystem::Run);
}

void CameraSystem::Run() {
    for (const Ref<CameraTargetGroup>& group : groups) {
        group->MoveToCenter();
    }
    for (const Ref<CameraBrain>& brain : brains) {
        brain->Drive();
    }
}

} // namespace engine
