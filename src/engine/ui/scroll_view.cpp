/*
 * Scrolls by writing the content's anchored position, in answer to drags, the wheel, direct calls
 * and its own movement between frames. `Overshoot` supplies the correction that brings the content
 * back within its limits, and each way of moving decides how much of it to apply. `OnDrag` gathers
 * the pointer's travel, `OnLateUpdate` turns that into a velocity, and `Coast` spends the velocity
 * once the drag is over. The normalised position is derived from the same bounds, and feeds both
 * the change event and the scrollbar.
 */
#include "engine/ui/scroll_view.h"

#include "engine/core/clock.h"
#include "engine/render/draw_list.h"
#include "engine/ui/layout_group.h"

namespace engine {
namespace {

// In units a second; `Coast` rounds anything slower down to a standstill.
constexpr float REST_SPEED = 1;
// Slack for rounding errors, so that content resting at its end does not count as beyond it.
constexpr float REST_DISTANCE = 0.01f;
// How fast the velocity follows the pointer: in a frame of 1/60 s it closes a third of the
// difference.
constexpr float VELOCITY_RESPONSE = 20;
constexpr float SCROLLBAR_WIDTH = 6;
constexpr float SCROLLBAR_MIN_LENGTH = 48;
/// Between the view's edge and its bar.
constexpr float SCROLLBAR_GAP = 4;

/// How much of a pull beyond the end shows; never as much as the view's size.
float RubberBand(float pull, float viewSize) {
    // The further the pull, the less of it shows. In a view of 550, a pull of 1000 gives (1 - 1/2)
    // * 550 = 275. A view without size gives 0 instead of a division by zero.
    return viewSize > 0 ? (1 - 1 / (std::abs(pull) * 0.55f / viewSize + 1)) * viewSize * Sign(pull) : 0;
}

} // namespace

REGISTER_COMPONENT(ScrollView);

void ScrollView::Describe(Fields& fields) {
    fields.Optional("scrollContent", content);
    fields("horizontal", horizontal);
    fields("vertical", vertical);
    fields("movement", movement);
    fields("elasticity", elasticity);
    fields("inertia", inertia);
    fields("decelerationRate", decelerationRate);
    fields("scrollSensitivity", scrollSensitivity);
    fields("scrollbar", scrollbar);
}

std::optional<float> ScrollView::MeasureContent(Axis axis) {
    // Only a limit makes the content's length a sensible size for the view.
    const bool isLimited = GetRectTransform().GetSizeRule(axis).max < SizeRule().max;
    // Content mode asks for the content's length outright, so it needs no limit.
    const bool isFitted = GetRectTransform().GetSizeRule(axis).mode == SizeMode::Content;
    return content && (isLimited || isFitted) ? std::optional(PreferredSize(*content, axis)) : std::nullopt;
}

RectTransform& ScrollView::Viewport() const {
    // Falls back to this view's own rectangle when there is no content or its parent has a plain
    // transform.
    return content && content->ParentRect() ? *content->ParentRect() : GetRectTransform();
}

Rect ScrollView::ContentBounds() const {
    const Vector2 scale(content->LocalScale());
    const Vector2 size = content->Size() * scale;
    // Content shorter than the view is padded around its pivot. With the pivot at the top, content
    // of 200 in a view of 300 gets 100 added below, so it rests at the top without counting as
    // overshot.
    const Vector2 padded = glm::max(size, Viewport().Size());
    const Vector2 min = Vector2(content->LocalPosition()) - padded * content->Pivot();
    return Rect::FromMinMax(min, min + padded);
}

Vector2 ScrollView::Overshoot(Vector2 shift) const {
    Vector2 overshoot(0);
    if (movement == ScrollMovement::Unrestricted)
        return overshoot;
    const Rect view = Viewport().GetRect();
    const Rect bounds = ContentBounds();
    for (const Axis axis : {HORIZONTAL, VERTICAL}) {
        // Negative when the content's low edge would lie inside the view, and `atEnd` is positive
        // when its high edge would. For a view from -50 to 50, content from -50 to 150 and a shift
        // of 30, `atStart` is -30: the move that closes the gap.
        const float atStart = view.Min()[axis] - bounds.Min()[axis] - shift[axis];
        const float atEnd = view.Max()[axis] - bounds.Max()[axis] - shift[axis];
        if (Scrolls(axis))
            overshoot[axis] = atStart < -REST_DISTANCE ? atStart : atEnd > REST_DISTANCE ? atEnd : 0;
    }
    return overshoot;
}

float ScrollView::NormalizedPosition(Axis axis) const {
    if (!content)
        return 0;
    const Rect bounds = ContentBounds();
    const float hidden = bounds.Size()[axis] - Viewport().Size()[axis];
    const float passed = Viewport().GetRect().Min()[axis] - bounds.Min()[axis];
    // With nothing hidden there is nothing to divide by, so the result is one end or the other.
    if (hidden <= REST_DISTANCE)
        return passed > REST_DISTANCE ? 1 : 0;
    return passed / hidden;
}

void ScrollView::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(HORIZONTAL, value.x);
    SetNormalizedPosition(VERTICAL, value.y);
}

void ScrollView::SetNormalizedPosition(Axis axis, float value) {
    if (!content)
        return;
    // The bounds read below are only right once the layout has taken in changes to the content.
    RebuildLayout(GetRectTransform());
    const Rect bounds = ContentBounds();
    const float hidden = bounds.Size()[axis] - Viewport().Size()[axis];
    Vector2 position = content->AnchoredPosition();
    // Moves the content's low edge to `value * hidden` below the view's. With 200 hidden, 0.25
    // puts it 50 below, which `NormalizedPosition` reads back as 50 / 200.
    position[axis] += Viewport().GetRect().Min()[axis] - value * hidden - bounds.Min()[axis];
    SetContentAnchoredPosition(position);
    velocity[axis] = 0;
}

void ScrollView::SetContentAnchoredPosition(Vector2 position) {
    const Vector2 now = content->AnchoredPosition();
    content->SetAnchoredPosition({horizontal ? position.x : now.x, vertical ? position.y : now.y});
}

void ScrollView::ScrollIntoView(const RectTransform& target) {
    RebuildLayout(GetRectTransform());
    const Rect view = Viewport().GetRect();
    const std::array<Vector3, 4> corners = target.WorldCorners();
    const Vector2 min(Viewport().InverseTransformPoint(corners[0])), max(Viewport().InverseTransformPoint(corners[2]));
    // At most one term counts for a target that fits: in a view from 0 to 100, a target from 120
    // to 160 gives -60. `Overshoot` then keeps the move within the content's limits.
    const Vector2 shift = glm::max(view.Min() - min, Vector2(0)) + glm::min(view.Max() - max, Vector2(0));
    SetContentAnchoredPosition(content->AnchoredPosition() + shift + Overshoot(shift));
    StopMovement();
}

bool ScrollView::TryHandOutwards(PointerEventData& eventData) {
    const Vector2 travel = glm::abs(eventData.position - eventData.pressPosition);
    const Axis axis = travel.x > travel.y ? HORIZONTAL : VERTICAL;
    // The direction of the whole travel since the press decides, and a tie counts as vertical. A
    // drag along an axis that this view scrolls stays here, as does one that `pointerDrag` assigns
    // to another object.
    if (Scrolls(axis) || eventData.pointerDrag != GetSceneObject())
        return false;
    for (const Ref<ScrollView>& outer : GetComponentsInParent<ScrollView>()) {
        if (outer->IsActiveAndEnabled() && outer->Scrolls(axis)) {
            // Set before the call, because the outer view's `OnBeginDrag` comes through this
            // method as well and finds the drag assigned to itself.
            eventData.pointerDrag = outer->GetSceneObject();
            outer->OnBeginDrag(eventData);
            return true;
        }
    }
    return false;
}

void ScrollView::ShiftContent(Vector2 shift) {
    if (!content)
        return;
    const Vector2 before = content->AnchoredPosition();
    SetContentAnchoredPosition(before + shift);
    // Adds the distance really moved, as an axis that does not scroll stays put. Without this, the
    // next `OnDrag` would start from the old place and undo the shift.
    dragStartContent += content->AnchoredPosition() - before;
}

void ScrollView::RestartDragFromHere() {
    if (!content || !isDragging)
        return;
    dragStartPointer = lastPointer;
    dragStartContent = content->AnchoredPosition();
    dragTravel = velocity = {0, 0};
}

void ScrollView::OnBeginDrag(PointerEventData& eventData) {
    // Takes the pointer's place before this event's move, so that the next `OnDrag` includes that
    // move.
    const std::optional<Vector2> pointer = Viewport().TryScreenToLocal(eventData.position - eventData.delta);
    // `TryHandOutwards` comes last because it may start a drag elsewhere, which must not happen if
    // this view could not have taken the drag itself.
    if (!content || !pointer || !IsActiveAndEnabled() || TryHandOutwards(eventData))
        return;
    isDragging = true;
    dragStartPointer = lastPointer = *pointer;
    dragStartContent = content->AnchoredPosition();
    dragTravel = velocity = {0, 0};
}

void ScrollView::OnDrag(PointerEventData& eventData) {
    const std::optional<Vector2> pointer = Viewport().TryScreenToLocal(eventData.position);
    if (!isDragging || !pointer || !content)
        return;
    dragTravel += *pointer - std::exchange(lastPointer, *pointer);
    // Measured from the start of the drag rather than step by step, so the resistance depends on
    // the whole pull and vanishes as the pointer comes back.
    Vector2 position = dragStartContent + *pointer - dragStartPointer;
    const Vector2 overshoot = Overshoot(position - content->AnchoredPosition());
    position += overshoot;
    // The position is within the limits by now, and an elastic view gives part of the pull back.
    // The overshoot points inwards, hence the minus: -1000 in a view of 550 becomes 275 outwards.
    if (movement == ScrollMovement::Elastic)
        position -= Vector2(RubberBand(overshoot.x, Viewport().Size().x), RubberBand(overshoot.y, Viewport().Size().y));
    SetContentAnchoredPosition(position);
}

void ScrollView::OnScroll(PointerEventData& eventData) {
    if (!content)
        return;
    Vector2 shift = Vector2(-eventData.scrollDelta.x, -eventData.scrollDelta.y) * scrollSensitivity;
    // Lets an ordinary wheel move a view that only scrolls sideways. A vertical delta of -1 at a
    // sensitivity of 120 moves the content 120 to the left.
    if (horizontal && !vertical && std::abs(shift.y) > std::abs(shift.x))
        shift.x = -shift.y;
    // Applies the correction in full, so the wheel does not stretch past the end even in an
    // elastic view.
    SetContentAnchoredPosition(content->AnchoredPosition() + shift + Overshoot(shift));
    StopMovement();
}

void ScrollView::OnDisabled() {
    isDragging = false;
    StopMovement();
}

void ScrollView::OnLateUpdate() {
    const float deltaTime = Clock::UnscaledDeltaTime();
    // The time is a divisor below. Travel gathered so far waits for the next frame.
    if (!content || deltaTime <= 0)
        return;
    // During a drag with inertia, the velocity blends towards the travel per second, with axes
    // that do not scroll masked to 0. A pointer held still brings it down again, so letting go
    // after a pause does not fling the content.
    if (!isDragging)
        Coast(deltaTime);
    else if (inertia)
        velocity =
            Lerp(velocity, dragTravel * Vector2(horizontal, vertical) / deltaTime, deltaTime * VELOCITY_RESPONSE);
    dragTravel = {0, 0};

    const Vector2 position = NormalizedPosition();
    // Compares with the last report, so moves from setters and layout count too. Nothing has been
    // reported before the first time, so that one always raises the event.
    if (std::exchange(reportedPosition, position) != position)
        EventValueChanged(position);
}

void ScrollView::Coast(float deltaTime) {
    const Vector2 overshoot = Overshoot();
    if (overshoot == Vector2(0) && velocity == Vector2(0))
        return;
    const Vector2 start = content->AnchoredPosition();
    Vector2 position = start;
    for (const Axis axis : {HORIZONTAL, VERTICAL}) {
        if (movement == ScrollMovement::Elastic && overshoot[axis] != 0) {
            // Springs back towards the limit, with `elasticity` as the smoothing time. The
            // velocity carries over, so a fling past the end slows down before it returns.
            position[axis] =
                SmoothDamp(start[axis], start[axis] + overshoot[axis], velocity[axis], elasticity, deltaTime);
        } else {
            // The power makes the decay independent of the frame rate: at 0.135, a speed of 1000
            // is about 367 after half a second and 135 after a whole one. Without inertia the
            // movement ends at once.
            velocity[axis] *= inertia ? std::pow(decelerationRate, deltaTime) : 0;
            position[axis] += velocity[axis] * deltaTime;
        }
        // Decay alone would never quite reach zero, which the early return above waits for.
        if (std::abs(velocity[axis]) < REST_SPEED)
            velocity[axis] = 0;
    }
    if (movement == ScrollMovement::Clamped)
        position += Overshoot(position - start);
    SetContentAnchoredPosition(position);
}

std::optional<Rect> ScrollView::ScrollbarRect(Axis axis) const {
    if (!content || scrollbar.a <= 0 || !Scrolls(axis))
        return std::nullopt;
    const float shown = Viewport().Size()[axis] / ContentBounds().Size()[axis];
    // Written as a negation so that 0 / 0, from a view and content without length, also means no
    // bar.
    if (!(shown < 0.999f))
        return std::nullopt;
    const Rect view = GetRectTransform().GetRect();
    // Sets the place across the bar for both axes: right of the view for a vertical bar, below it
    // for a horizontal one. The entries along the bar are overwritten next.
    Vector2 size(SCROLLBAR_WIDTH), min(view.XMax() + SCROLLBAR_GAP, view.y - SCROLLBAR_GAP - SCROLLBAR_WIDTH);
    // In a view of 400, content of 1600 gives a bar of 100, and content of 16000 would give 10 and
    // gets 48.
    size[axis] = std::max(view.Size()[axis] * shown, SCROLLBAR_MIN_LENGTH);
    // The bar travels only the length it leaves free: a bar of 100 in a view of 400 starts at 150
    // when halfway. Clamping keeps it within the view during an overshoot.
    min[axis] = view.Min()[axis] + (view.Size()[axis] - size[axis]) * Clamp01(NormalizedPosition(axis));
    return Rect::FromMinMax(min, min + size);
}

void ScrollView::DrawOverChildren(DrawList& list, const DrawState& state) {
    for (const Axis axis : {HORIZONTAL, VERTICAL})
        if (const std::optional<Rect> bar = ScrollbarRect(axis))
            list.AddBox(*bar, {.fill = scrollbar, .radii = Vector4(SCROLLBAR_WIDTH)});
}

} // namespace engine
