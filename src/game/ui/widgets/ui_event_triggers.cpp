/*
 * Pointer callbacks on a UI element come out as drag, hold, pinch, double tap and touch events.
 * Starting or moving a drag or pinch depends on an enabled flag and on the number of fingers down;
 * positions are then converted before the event is raised. The flags start false and `Initialize`
 * sets them, so these triggers stay silent until their owner calls it. Holding works differently:
 * it has no such flag, reports no position and waits in a routine.
 */
#include "game/ui/widgets/ui_event_triggers.h"

#include "engine/core/clock.h"
#include "engine/core/service.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace pellinor {
namespace {

Vector3 Flat(Vector2 point) {
    return {point.x, point.y, 0};
}

} // namespace

void BaseUIEventTrigger::Describe(Fields& fields) {
    fields.Optional("ReferenceCamera", ReferenceCamera);
    fields.Optional("ParentRect", ParentRect);
    fields.Optional("ReceivedSingleTouch", ReceivedSingleTouch);
    fields.Optional("PositionType", PositionType);
}

// A rectangle that is already set wins over the actual parent. If the parent is no
// `RectTransform`, the reference stays null and local positions come out as zero.
void BaseUIEventTrigger::ValidateParent() {
    if (ParentRect)
        return;
    if (Transform* parent = GetTransform()->Parent())
        if (auto* rect = dynamic_cast<RectTransform*>(parent))
            ParentRect = rect;
}

int BaseUIEventTrigger::TouchesDown() {
    return Service<Input>().TouchCount();
}

bool BaseUIEventTrigger::VerifyInput() {
    // With `ReceivedSingleTouch` set, a count of zero fails just as two does.
    return !ReceivedSingleTouch || TouchesDown() == 1;
}

// In local mode (0, 0) also stands for a missing parent rectangle or a failed conversion, so it
// does not prove that the pointer is at the origin.
Vector2 BaseUIEventTrigger::ConvertScreenPointToUIPosition(Vector2 eventPosition) {
    if (PositionType == ReturnPositionType::Screen)
        return eventPosition;
    // The rectangle converts through the camera of its own canvas, which is the reference camera where one is set.
    if (!ParentRect)
        return {0, 0};
    return ParentRect->TryScreenToLocal(eventPosition).value_or(Vector2(0, 0));
}

REGISTER_COMPONENT(UIDragEventTrigger);

void UIDragEventTrigger::Initialize() {
    ValidateParent();
    Draggable = true;
    IsDragging = false;
}

void UIDragEventTrigger::Dispose() {
    StartPosition = CurrentPosition = {0, 0, 0};
    Draggable = false;
    IsDragging = false;
}

Vector3 UIDragEventTrigger::GetStartPosition(Vector2 eventPosition) {
    return Flat(ConvertScreenPointToUIPosition(eventPosition));
}

Vector3 UIDragEventTrigger::GetDragPosition(Vector2 eventPosition) {
    return Flat(ConvertScreenPointToUIPosition(eventPosition));
}

void UIDragEventTrigger::OnBeginDrag(PointerEventData& eventData) {
    if (Draggable && VerifyInput())
        DragStart(eventData.position);
}

void UIDragEventTrigger::OnDrag(PointerEventData& eventData) {
    // `IsDragging` keeps out moves whose begin was refused, for example because two fingers were
    // down. Such a gesture stays ignored even after one finger lifts.
    if (Draggable && IsDragging && VerifyInput())
        Drag(eventData.position);
}

void UIDragEventTrigger::OnEndDrag(PointerEventData&) {
    // The finger count is not checked here, since it may have changed by the time of release and a
    // started drag must still end.
    if (Draggable && IsDragging)
        DragEnd();
}

void UIDragEventTrigger::DragStart(Vector2 eventPosition) {
    IsDragging = true;
    StartPosition = CurrentPosition = GetStartPosition(eventPosition);
    EventDragStarted(StartPosition);
}

// Moves refused by `OnDrag` leave `CurrentPosition` alone, so the next accepted one covers the
// gap: from x = 10, a refused 14 and then an accepted 20 give a delta of 10.
void UIDragEventTrigger::Drag(Vector2 eventPosition) {
    const Vector3 position = GetDragPosition(eventPosition);
    const Vector3 delta = position - CurrentPosition;
    CurrentPosition = position;
    EventDragging(UIDragEventTriggerParams(position, delta, Magnitude(delta)));
}

void UIDragEventTrigger::DragEnd() {
    IsDragging = false;
    // Cleared before the event, so listeners of `EventDragEnded` read zeros here and must take the
    // last position from `EventDragging`.
    StartPosition = CurrentPosition = {0, 0, 0};
    EventDragEnded();
}

REGISTER_COMPONENT(UIHoldEventTrigger);

void UIHoldEventTrigger::Describe(Fields& fields) {
    fields.Optional("holdTriggerDuration", holdTriggerDuration);
}

// `isHovered` is left as it is, so a pointer already over the element still counts.
void UIHoldEventTrigger::Initialize() {
    isPointerDown = false;
    holdRoutine.Stop();
}

void UIHoldEventTrigger::Dispose() {
    isHovered = false;
    isPointerDown = false;
    holdRoutine.Stop();
}

void UIHoldEventTrigger::OnPointerDown(PointerEventData&) {
    isPointerDown = true;
    // Restarting drops the wait of an earlier press. With a duration of 1, a press at 0 s, a
    // release at 0.5 s and a new press at 0.8 s trigger at 1.8 s; the old wait would have found
    // the pointer down at 1 s and fired too early.
    holdRoutine.Restart(Hold(), this);
    EventHoldStarted();
}

void UIHoldEventTrigger::OnPointerUp(PointerEventData&) {
    // The wait runs on; its check fails once the pointer is up.
    isPointerDown = false;
    EventHoldEnded();
}

Routine UIHoldEventTrigger::Hold() {
    co_await WaitSeconds(holdTriggerDuration);
    // Hovering is tested only now, so a pointer that left and came back during the wait still
    // triggers.
    if (isHovered && isPointerDown)
        EventHoldTrigger();
}

REGISTER_COMPONENT(UIPinchEventTrigger);

void UIPinchEventTrigger::Initialize() {
    ValidateParent();
    CurrentDistance = 0;
    Pinchable = true;
    IsPinching = false;
}

void UIPinchEventTrigger::Dispose() {
    Pinchable = false;
    IsPinching = false;
    CurrentDistance = 0;
}

bool UIPinchEventTrigger::VerifyInput() {
    // This is the class's own constant of 2, which hides the base's 1. `ReceivedSingleTouch` has
    // no effect on pinching.
    return TouchesDown() == NUMBER_OF_TOUCH;
}

Vector2 UIPinchEventTrigger::GetFirstPosition(Vector2) {
    return ConvertScreenPointToUIPosition(Service<Input>().GetTouch(FIRST_POSITION_INDEX).position);
}

Vector2 UIPinchEventTrigger::GetSecondPosition(Vector2) {
    return ConvertScreenPointToUIPosition(Service<Input>().GetTouch(SECOND_POSITION_INDEX).position);
}

// The event position goes unused here, as both points are read from the input. Two touches must be
// down, which the handlers check through `VerifyInput` first.
float UIPinchEventTrigger::GetDistance(Vector2 eventPosition) {
    return Magnitude(GetSecondPosition(eventPosition) - GetFirstPosition(eventPosition));
}

void UIPinchEventTrigger::OnPointerDown(PointerEventData& eventData) {
    if (Pinchable && VerifyInput())
        PinchStart(eventData.position);
}

void UIPinchEventTrigger::OnDrag(PointerEventData& eventData) {
    if (Pinchable && VerifyInput())
        Pinch(eventData.position);
}

void UIPinchEventTrigger::OnPointerUp(PointerEventData&) {
    // Lifting either finger ends the pinch, so the count of two is not required here.
    if (Pinchable && IsPinching)
        PinchEnd();
}

// The fingers of the wheel press nothing, so no press starts their pinch: each turn measures how far they moved.
void UIPinchEventTrigger::OnScroll(PointerEventData& eventData) {
    if (!Pinchable || !VerifyInput())
        return;
    const Input& input = Service<Input>();
    const Touch& first = input.GetTouch(FIRST_POSITION_INDEX);
    const Touch& second = input.GetTouch(SECOND_POSITION_INDEX);
    // Whole points are converted, rather than the deltas, so both distances are in the same space.
    // Fingers now at 100 and 200 that moved by -10 and +10 were 80 apart and are 100 apart, which
    // reports 20 at a scale of one.
    const float before = Magnitude(ConvertScreenPointToUIPosition(second.position - second.deltaPosition) -
                                   ConvertScreenPointToUIPosition(first.position - first.deltaPosition));
    if (!IsPinching) {
        IsPinching = true;
        EventPinchStarted();
    }
    CurrentDistance = GetDistance(eventData.position);
    if (CurrentDistance != before)
        EventPinching(CurrentDistance - before);
}

void UIPinchEventTrigger::PinchStart(Vector2 eventPosition) {
    IsPinching = true;
    CurrentDistance = GetDistance(eventPosition);
    EventPinchStarted();
}

void UIPinchEventTrigger::Pinch(Vector2 eventPosition) {
    const float distance = GetDistance(eventPosition);
    const float change = distance - CurrentDistance;
    // Both fingers can report a drag in one frame; the second call then measures the same distance
    // and raises nothing.
    if (change == 0)
        return;
    CurrentDistance = distance;
    EventPinching(change);
}

void UIPinchEventTrigger::PinchEnd() {
    IsPinching = false;
    CurrentDistance = 0;
    EventPinchEnded();
}

REGISTER_COMPONENT(UITapEventTrigger);

void UITapEventTrigger::OnPointerClick(PointerEventData& eventData) {
    // The count must match exactly, so a third click counted as 3 does not raise the event again.
    if (Tapable && eventData.clickCount == NUMBER_OF_TAP)
        DoubleTap();
}

REGISTER_COMPONENT(UITouchEventTrigger);

void UITouchEventTrigger::Initialize() {
    ValidateParent();
    Touchable = true;
}

Vector3 UITouchEventTrigger::GetTouchPosition(Vector2 eventPosition) {
    return Flat(ConvertScreenPointToUIPosition(eventPosition));
}

void UITouchEventTrigger::OnPointerDown(PointerEventData& eventData) {
    if (Touchable)
        StartTouch(eventData.position);
}

void UITouchEventTrigger::OnPointerUp(PointerEventData& eventData) {
    if (Touchable)
        EndTouch(eventData.position);
}

} // namespace pellinor
