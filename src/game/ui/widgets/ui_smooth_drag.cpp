/*
 * Pans and scales a target straight from trigger events. Init stores the target and subscribes to
 * the trigger; each event then reaches Drag or Zoom, which starts from the value shown and clamps
 * the result. Only a smooth zoom defers work, leaving its goal in targetScale for OnUpdate.
 * Dispose removes the subscriptions, so each Init is to be paired with one Dispose.
 */
#include "game/ui/widgets/ui_smooth_drag.h"

#include "engine/core/clock.h"

namespace pellinor {

REGISTER_COMPONENT(UISmoothDrag);
REGISTER_COMPONENT(UISmoothZoom);

void UISmoothDrag::Describe(Fields& fields) {
    fields.Optional("dragTrigger", dragTrigger);
    fields.Optional("referenceCamera", referenceCamera);
    fields.Optional("dragAreaWidthOffsetPercent", dragAreaWidthOffsetPercent);
    fields.Optional("dragAreaHeightOffsetPercent", dragAreaHeightOffsetPercent);
}

void UISmoothDrag::Init(RectTransform* newTarget, RectTransform* newDragAreaRect) {
    target = newTarget;
    dragAreaRect = newDragAreaRect;
    defaultPosition = target ? target->AnchoredPosition() : Vector2(0, 0);
    const Vector2 area = dragAreaRect ? dragAreaRect->Size() : Vector2(0, 0);
    // Half the area's size less the percentage, measured once here: a width of 400 with an offset
    // of 10 gives 400 * 0.5 * 0.9 = 180, so x may run from -180 to 180. Without an area both
    // limits are 0 and a drag puts the target on its anchor point.
    dragArea = {area.x * 0.5f * (1 - dragAreaWidthOffsetPercent / 100),
                area.y * 0.5f * (1 - dragAreaHeightOffsetPercent / 100)};
    if (!dragTrigger)
        return;
    dragTrigger->Initialize();
    dragTrigger->SetReferenceCamera(referenceCamera.Get());
    dragTrigger->EventDragging.Add(this, &UISmoothDrag::OnDragging);
}

void UISmoothDrag::Dispose() {
    dragAreaRect = nullptr;
    if (!dragTrigger)
        return;
    dragTrigger->Dispose();
    dragTrigger->EventDragging.Remove(this);
}

void UISmoothDrag::SetReferenceCamera(Camera* camera) {
    // Kept as well as passed on, since Init hands the stored camera to the trigger again.
    referenceCamera = camera;
    if (dragTrigger)
        dragTrigger->SetReferenceCamera(camera);
}

void UISmoothDrag::SetPosition(Vector2 position) {
    if (target)
        target->SetAnchoredPosition(position);
}

void UISmoothDrag::Drag(Vector3 movePosition) {
    if (!target)
        return;
    const Vector2 moved = target->AnchoredPosition() + Vector2(movePosition.x, movePosition.y);
    SetPosition({Clamp(moved.x, -dragArea.x, dragArea.x), Clamp(moved.y, -dragArea.y, dragArea.y)});
}

void UISmoothZoom::Describe(Fields& fields) {
    fields.Optional("pinchTrigger", pinchTrigger);
    fields.Optional("referenceCamera", referenceCamera);
    fields.Optional("smoothZoom", smoothZoom);
    fields.Optional("zoomSpeed", zoomSpeed);
    fields.Optional("minZoom", minZoom);
    fields.Optional("maxZoom", maxZoom);
}

void UISmoothZoom::Init(Transform* newTarget) {
    target = newTarget;
    if (target)
        defaultScale = {target->LocalScale().x, target->LocalScale().y};
    if (!pinchTrigger)
        return;
    pinchTrigger->Initialize();
    pinchTrigger->SetReferenceCamera(referenceCamera.Get());
    pinchTrigger->EventPinching.Add(this, &UISmoothZoom::OnPinch);
    // Clears the goal, so a smooth zoom stops where it is when the pinch ends.
    pinchTrigger->EventPinchEnded.Add(this, &UISmoothZoom::OnPinchEnded);
}

void UISmoothZoom::Dispose() {
    targetScale.reset();
    if (!pinchTrigger)
        return;
    pinchTrigger->Dispose();
    pinchTrigger->EventPinching.Remove(this);
    pinchTrigger->EventPinchEnded.Remove(this);
}

void UISmoothZoom::SetReferenceCamera(Camera* camera) {
    referenceCamera = camera;
    if (pinchTrigger)
        pinchTrigger->SetReferenceCamera(camera);
}

// Sets the scale unclamped. A pending goal still pulls from here on the next update unless Stop is
// called first.
void UISmoothZoom::SetScale(Vector3 scale) {
    if (target)
        target->SetLocalScale(scale);
}

// Each step starts from the scale shown, not from where an easing is heading.
void UISmoothZoom::Zoom(float distance) {
    if (!target)
        return;
    const float step = distance / DISTANCE_PER_SCALE;
    const Vector3 scale = target->LocalScale();
    const Vector3 next{Clamp(scale.x + step, minZoom, maxZoom), Clamp(scale.y + step, minZoom, maxZoom), 0};
    if (smoothZoom)
        targetScale = next;
    else
        SetScale(next);
}

void UISmoothZoom::OnUpdate() {
    if (!targetScale || !target)
        return;
    const Vector3 scale = target->LocalScale();
    const Vector3 difference = *targetScale - scale;
    const float squared = glm::dot(difference, difference);
    // Ends the easing within about 0.00001 of the goal and keeps the division below away from
    // zero.
    if (squared < 9.9999994e-11f) {
        targetScale.reset();
        return;
    }
    // Dividing by the length gives a constant speed of zoomSpeed scale units a second: 0.02 s at
    // speed 1 over a gap of 0.5 is a fraction of 0.04, a move of 0.02. The limit of 1 prevents
    // overshoot.
    const float fraction = Clamp(Clock::DeltaTime() * zoomSpeed / std::sqrt(squared), 0.0f, 1.0f);
    SetScale(scale + difference * fraction);
}

} // namespace pellinor
