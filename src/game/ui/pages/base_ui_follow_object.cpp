#include "game/ui/pages/base_ui_follow_object.h"

#include "engine/core/service.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_component.h"
#include "game/foundation/scene/camera_helper.h"

namespace pellinor {

REGISTER_COMPONENT(BaseUIFollowObject);

void BaseUIFollowObject::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("content", content);
    fields("screenOffset", screenOffset);
    fields("localOffset", localOffset);
    fields("lerpSpeed", lerpSpeed);
}

void BaseUIFollowObject::OnCreated() {
    pixelOffset = screenOffset * Service<Screen>().Size();
}

void BaseUIFollowObject::SetUpdatePositionStatus(bool isFollowing) {
    isEnable = isFollowing;
    UpdatePosition();
}

void BaseUIFollowObject::UpdatePosition() {
    if (!isEnable || !targetTransform)
        return;
    const Ref<Camera> camera = CameraHelper::TryGetPriorityCamera();
    if (!camera)
        return;
    const Vector2 point(camera->WorldToScreenPoint(targetTransform->TransformPoint(localOffset)));
    const Vector2 screen = Service<Screen>().Size();
    const bool isOnScreen = point.x >= 0 && point.x <= screen.x && point.y >= 0 && point.y <= screen.y;
    content->SetAlpha(isOnScreen ? SHOW_BAR_ALPHA : HIDE_BAR_ALPHA);
    if (!isOnScreen)
        return;
    const Vector2 current(GetTransform()->Position());
    GetTransform()->SetPosition({Lerp(current, point + pixelOffset, lerpSpeed * Clock::DeltaTime()), 0});
}

} // namespace pellinor
