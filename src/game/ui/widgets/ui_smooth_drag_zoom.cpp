/*
 * Pans and scales a target in two stages: input only moves a goal, and OnUpdate brings the shown
 * value closer to it by a share of the remaining gap. Setup gives the target and makes its present
 * state both default and goal, so nothing moves before the first input. The resets write goal and
 * shown value together, leaving no gap to ease.
 */
#include "game/ui/widgets/ui_smooth_drag_zoom.h"

#include "engine/ui/rect_transform.h"
#include "game/ui/widgets/ui_event_triggers.h"

namespace pellinor {

void UISmoothDrag::Describe(Fields& fields) {
    fields.Optional("smoothSpeed", smoothSpeed);
}

void UISmoothDrag::Setup(RectTransform* newTarget, RectTransform* area) {
    target = newTarget;
    dragArea = area;
    defaultPosition = targetPosition = target ? target->AnchoredPosition() : Vector2{0, 0};
}

void UISmoothDrag::ResetPosition() {
    targetPosition = defaultPosition;
    // In the middle of a drag, the next event then only records a new starting point and adds no
    // movement.
    lastPoint.reset();
    if (target)
        target->SetAnchoredPosition(defaultPosition);
}

std::optional<Vector2> UISmoothDrag::ToAreaPoint(Vector2 screenPoint) const {
    return dragArea ? dragArea->TryScreenToLocal(screenPoint) : std::nullopt;
}

void UISmoothDrag::OnBeginDrag(PointerEventData& eventData) {
    lastPoint = ToAreaPoint(eventData.position);
}

void UISmoothDrag::OnDrag(PointerEventData& eventData) {
    const std::optional<Vector2> point = ToAreaPoint(eventData.position);
    // Needs two points in a row. After one that could not be converted lastPoint is empty, so the
    // next only starts afresh and the goal does not jump.
    if (point && lastPoint)
        targetPosition += *point - *lastPoint;
    lastPoint = point;
}

void UISmoothDrag::OnUpdate() {
    if (!target)
        return;
    const Vector2 current = target->AnchoredPosition();
    if (current == targetPosition)
        return;
    const float step = Clamp01(Clock::DeltaTime() * smoothSpeed);
    const Vector2 next = current + (targetPosition - current) * step;
    // At 0.02 s and speed 14 a gap of 100 shrinks by 28 percent to 72. A share below 1 never
    // closes the gap, so within half a unit the goal is taken exactly.
    target->SetAnchoredPosition(glm::length(targetPosition - next) < 0.5f ? targetPosition : next);
}

REGISTER_COMPONENT(UISmoothDrag);

void UISmoothZoom::Describe(Fields& fields) {
    fields.Optional("pinchTrigger", pinchTrigger);
    fields.Optional("minScale", minScale);
    fields.Optional("maxScale", maxScale);
    fields.Optional("wheelSpeed", wheelSpeed);
    fields.Optional("pinchSpeed", pinchSpeed);
    fields.Optional("smoothSpeed", smoothSpeed);
}

void UISmoothZoom::Setup(RectTransform* newTarget) {
    target = newTarget;
    // Only x is read, and scales are written with x and y equal.
    defaultScale = targetScale = target ? target->GetTransform()->LocalScale().x : 1;
    if (pinchTrigger) {
        pinchTrigger->Initialize();
        pinchTrigger->EventPinching.Add(this, &UISmoothZoom::OnPinching);
    }
}

void UISmoothZoom::ResetScale() {
    targetScale = defaultScale;
    if (target)
        target->GetTransform()->SetLocalScale({defaultScale, defaultScale, 1});
}

void UISmoothZoom::ZoomBy(float amount) {
    // Adds to the goal, not to the shown scale, so quick wheel steps add up: three of 0.1 from 1
    // aim at 1.3.
    targetScale = Clamp(targetScale + amount, minScale, maxScale);
}

void UISmoothZoom::OnScroll(PointerEventData& eventData) {
    ZoomBy(eventData.scrollDelta.y * wheelSpeed);
}

void UISmoothZoom::OnPinching(float distanceChange) {
    ZoomBy(distanceChange * pinchSpeed);
}

void UISmoothZoom::OnUpdate() {
    if (!target)
        return;
    const float current = target->GetTransform()->LocalScale().x;
    if (current == targetScale)
        return;
    const float next = current + (targetScale - current) * Clamp01(Clock::DeltaTime() * smoothSpeed);
    const float scale = std::abs(targetScale - next) < 0.001f ? targetScale : next;
    target->GetTransform()->SetLocalScale({scale, scale, 1});
}

REGISTER_COMPONENT(UISmoothZoom);

} // namespace pellinor
