/*
 * Finds cameras for other code, either the main one or an overlay chosen by purpose. A
 * CameraOverlayController registers itself in SharedContext when it is created, and
 * TryGetOverlayCamera asks whichever controller is registered there. Failed overlay lookups are
 * logged and give null, so callers have to check the result.
 */
#include "game/foundation/scene/camera_helper.h"

#include "engine/core/service.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {
namespace {

constexpr Logger CONTROLLER_LOG("CameraOverlayController | ");
constexpr Logger HELPER_LOG("{0}| {1}: ", "CameraHelper");

} // namespace

REGISTER_COMPONENT(CameraOverlayController);
REGISTER_COMPONENT(CaptureEnemyUISignalEmitter);

void OverlayCameraContainer::Describe(Fields& fields) {
    fields("type", Type);
    fields("camera", Camera);
}

void CameraOverlayController::Describe(Fields& fields) {
    fields("cameraContainers", cameraContainers);
}

Ref<Camera> CameraOverlayController::GetCamera(OverlayCameraType type) const {
    if (!IsCreated()) {
        CONTROLLER_LOG.Error("GetCamera : cameraLookup is null");
        return nullptr;
    }
    // The first entry of a type wins, so a later duplicate is not returned. An entry whose camera
    // is unset gives null without the message below.
    for (const OverlayCameraContainer& container : cameraContainers) {
        if (container.Type == type)
            return container.Camera;
    }
    CONTROLLER_LOG.Error("GetCamera : Camera[{}] not found", EnumName(type));
    return nullptr;
}

void CameraOverlayController::OnCreated() {
    // A duplicate is reported but still takes over, so lookups go to the newest controller.
    if (SharedContext::Get<CameraOverlayController>())
        CONTROLLER_LOG.Error("AddToSharedContext : CameraOverlayController Duplicated");
    SharedContext::Remove(this);
    SharedContext::Add(this);
}

void CameraOverlayController::OnDestroyed() {
    // A controller that has been replaced must not take its successor's entry away with it.
    if (SharedContext::Get<CameraOverlayController>() == this)
        SharedContext::Remove(this);
}

Ref<Camera> CameraHelper::TryGetPriorityCamera() {
    if (const Ref<Camera> shown = Camera::Shown())
        return shown;
    // Only without an enabled base camera does it walk the scene.
    return FindComponent<Camera>(true);
}

Ref<Camera> CameraHelper::TryGetOverlayCamera(OverlayCameraType overlayCameraType) {
    const auto controller = SharedContext::Get<CameraOverlayController>();
    if (!controller) {
        HELPER_LOG.Error("CameraOverlayController is null");
        return nullptr;
    }
    const Ref<Camera> camera = controller->GetCamera(overlayCameraType);
    // Covers a missing entry, which GetCamera has already logged, and also an entry with no camera
    // set, which it has not.
    if (!camera)
        HELPER_LOG.Error("overlay camera is null");
    return camera;
}

int ScreenHelper::GetDisplayScreenWidth() {
    return Service<Screen>().Width();
}
int ScreenHelper::GetDisplayScreenHeight() {
    return Service<Screen>().Height();
}

} // namespace pellinor
