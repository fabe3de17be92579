/*
 * Keeps a UI element near a world point by projecting that point to the screen every update. If
 * the point is on screen and the element's box there is uncovered, the element becomes visible and
 * glides towards it; otherwise only its alpha drops and it stays where it was. Following needs
 * both a target and SetUpdatePositionStatus(true).
 */
#include "game/ui/pages/base_ui_follow_object.h"

#include "engine/core/service.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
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
    fields("coveredInsets", coveredInsets);
}

void BaseUIFollowObject::OnCreated() {
    // Turns the share into pixels once: 0.05 of a height of 1080 is 54.
    pixelOffset = screenOffset * Service<Screen>().Size();
}

// Switching off leaves the last alpha and position in place, since UpdatePosition then returns at
// once.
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
    // The edges are tested against the bare point, without pixelOffset; IsCovered adds the offset
    // itself.
    const bool isOnScreen =
        point.x >= 0 && point.x <= screen.x && point.y >= 0 && point.y <= screen.y && !IsCovered(point, screen);
    content->SetAlpha(isOnScreen ? SHOW_BAR_ALPHA : HIDE_BAR_ALPHA);
    if (!isOnScreen)
        return;
    const Vector2 current(GetTransform()->Position());
    // The step scales with frame time: speed 6 at 1/60 second covers a tenth of the remaining
    // distance.
    GetTransform()->SetPosition({Lerp(current, point + pixelOffset, lerpSpeed * Clock::DeltaTime()), 0});
}

bool BaseUIFollowObject::IsCovered(Vector2 point, Vector2 screen) const {
    if (coveredInsets == Insets() && coveringRects.empty())
        return false;
    const RectTransform* rect = RectTransform::Of(GetSceneObject());
    if (!rect)
        return false;
    const Canvas* canvas = rect->RootCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    // The box is placed at the destination, not at the gliding position. Size 100 by 40 at scale 2
    // is 200 by 80; with a centred pivot and anchor (150, 300), min is (50, 260). A left inset of
    // 30 becomes 60 pixels, so the element counts as covered.
    const Vector2 size = rect->Size() * scale, anchor = point + pixelOffset;
    const Vector2 min = anchor - size * rect->Pivot(), max = anchor + size * (Vector2(1) - rect->Pivot());
    if ((coveredInsets.left > 0 && min.x < coveredInsets.left * scale) ||
        (coveredInsets.bottom > 0 && min.y < coveredInsets.bottom * scale) ||
        (coveredInsets.right > 0 && max.x > screen.x - coveredInsets.right * scale) ||
        (coveredInsets.top > 0 && max.y > screen.y - coveredInsets.top * scale))
        return true;
    const Rect box = Rect::FromMinMax(min, max);
    for (const Ref<RectTransform>& covering : coveringRects)
        if (covering && covering->IsActiveInHierarchy() && box.Overlaps(covering->ScreenRect()))
            return true;
    return false;
}

} // namespace pellinor
