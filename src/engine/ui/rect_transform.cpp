/*
 * Keeps a UI rectangle's size and local position in step with its anchors and its parent's
 * rectangle. Setters write to `shape` or `anchoredPosition` and then call `Apply`, which works out
 * both results and passes a change of size or shape down to the child rectangles. Such a change
 * also queues the element for layout and marks the branch for repainting. Layouts write back
 * through `DriveSize` and `DrivePlacement`, which end in `Apply` too but leave the size rule
 * alone. The remaining methods convert between local, world and screen space through the outermost
 * canvas.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"

namespace engine {

REGISTER_COMPONENT(RectTransform);

void SizeRule::Describe(Fields& fields) {
    fields("mode", mode);
    fields("share", share);
    fields("min", min);
    fields("max", max);
}

RectTransform* RectTransform::Of(const SceneElement* element) {
    return element ? dynamic_cast<RectTransform*>(element->GetTransform()) : nullptr;
}

void RectTransform::Describe(Fields& fields) {
    Transform::Describe(fields);
    fields("anchorMin", shape.anchorMin);
    fields("anchorMax", shape.anchorMax);
    fields("pivot", shape.pivot);
    fields("sizeDelta", shape.sizeDelta);
    fields("anchoredPosition", anchoredPosition);
    fields("widthRule", shape.widthRule);
    fields("heightRule", shape.heightRule);
    fields("grow", shape.grow);
    fields("layoutMargin", shape.margin);
    fields("ignoreLayout", shape.ignoreLayout);
}

void RectTransform::OnFieldsChanged() {
    Transform::OnFieldsChanged();
    Apply();
}

// Solves the anchored position back from the given one, so that the next `Apply` arrives at the
// same place. With the anchor point at (-100, -50), a local position of (-80, -40) is stored as
// (20, 10).
void RectTransform::SetLocalPosition(Vector3 position) {
    Transform::SetLocalPosition(position);
    anchoredPosition = Vector2(position) - AnchorPoint();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    shape.anchorMin = min;
    shape.anchorMax = max;
    Apply();
}

void RectTransform::Stretch() {
    // With no size delta and anchors at the parent's corners, the size comes out as exactly the
    // parent's. The rules' limits and shares stay as they were.
    shape.anchorMin = shape.sizeDelta = anchoredPosition = {0, 0};
    shape.anchorMax = {1, 1};
    shape.widthRule.mode = shape.heightRule.mode = SizeMode::Auto;
    Apply();
}

void RectTransform::SetPivot(Vector2 value) {
    shape.pivot = value;
    Apply();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    anchoredPosition = value;
    Apply();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    for (const Axis axis : {HORIZONTAL, VERTICAL}) {
        // Only an axis whose value really changes becomes fixed. Going from (100, 40) to (100, 60)
        // pins the height, while the width keeps following its rule.
        if (!Approximately(value[axis], shape.sizeDelta[axis]))
            RuleOf(axis).mode = SizeMode::Fixed;
    }
    shape.sizeDelta = value;
    Apply();
}

void RectTransform::SetSize(Axis axis, float value) {
    RuleOf(axis).mode = SizeMode::Fixed;
    DriveSize(axis, value);
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    // The reverse of `OffsetMin` and `OffsetMax`: offsets 10 and 50 with pivot 0.5 give position
    // 30 and size delta 40. The position is set first because `SetSizeDelta` applies both.
    anchoredPosition = min + (max - min) * shape.pivot;
    SetSizeDelta(max - min);
}

void RectTransform::SetSizeRule(Axis axis, SizeRule rule) {
    RuleOf(axis) = rule;
    Apply();
}

void RectTransform::SetMargin(Insets value) {
    shape.margin = value;
    Apply();
}

void RectTransform::SetIgnoreLayout(bool value) {
    shape.ignoreLayout = value;
    Apply();
    // `Apply` does not queue the parent, yet its layout has one child more or fewer to place now.
    if (RectTransform* parent = ParentRect())
        parent->MarkLayoutDirty();
}

void RectTransform::DriveSize(Axis axis, float value) {
    // Turns around the size formula in `Apply`. In a parent 400 wide with anchors at 0 and 1, a
    // width of 300 is stored as -100.
    shape.sizeDelta[axis] = value - ParentArea().Size()[axis] * (shape.anchorMax - shape.anchorMin)[axis];
    Apply();
}

void RectTransform::DrivePlacement(Axis axis, float position, float value) {
    // Both anchors meet at the left or, as y points up, the top edge, so the size delta is the
    // whole size. Vertically, position 20, size 50 and pivot 0.5 give -45: the element reaches
    // from 20 to 70 below the parent's top.
    shape.anchorMin[axis] = shape.anchorMax[axis] = axis == HORIZONTAL ? 0 : 1;
    shape.sizeDelta[axis] = value;
    anchoredPosition[axis] =
        axis == HORIZONTAL ? position + value * shape.pivot.x : -position - value * (1 - shape.pivot.y);
    Apply();
}

Rect RectTransform::ParentArea() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->GetRect() : Rect();
}

Vector2 RectTransform::AnchorPoint() const {
    const Rect area = ParentArea();
    // The pivot picks the point between the anchors: for anchors 0.25 and 0.75 and pivot 0.5, it
    // is the middle of the parent.
    return area.Min() + area.Size() * (shape.anchorMin + (shape.anchorMax - shape.anchorMin) * shape.pivot);
}

void RectTransform::Apply() {
    const Vector2 newSize = ParentArea().Size() * (shape.anchorMax - shape.anchorMin) + shape.sizeDelta;
    // Calls the base version, since the override would work `anchoredPosition` out anew from the
    // result. This comes before the early return, because a mere move changes neither size nor
    // shape.
    if (const Vector3 position(AnchorPoint() + anchoredPosition, LocalPosition().z); position != LocalPosition())
        Transform::SetLocalPosition(position);
    // Children depend on this element's size and pivot but not on its position, so the descent
    // ends here when neither size nor shape has changed.
    if (newSize == size && shape == appliedShape)
        return;

    // Must be stored before the children are visited, as their `ParentArea` reads this size.
    size = newSize;
    appliedShape = shape;
    MarkLayoutDirty();
    MarkAppearanceChanged();
    for (Transform* child : Children()) {
        if (auto* rect = dynamic_cast<RectTransform*>(child))
            rect->Apply();
    }
}

void RectTransform::MarkLayoutDirty() {
    // An inactive element is not queued; `OnEnabled` makes up for that.
    if (!isLayoutQueued && GetSceneObject() && IsActiveInHierarchy())
        Service<CanvasSystem>().QueueLayout(*this);
}

void RectTransform::OnEnabled() {
    Apply();
    // `Apply` returns early if nothing changed while the element was off, so the layout is queued
    // here in any case.
    MarkLayoutDirty();
}

void RectTransform::OnDisabled() {
    // The siblings may have to close the gap, unless this element took no part in the layout.
    if (RectTransform* parent = ParentRect(); parent && !shape.ignoreLayout)
        parent->MarkLayoutDirty();
}

void RectTransform::OnParentChanged() {
    Apply();
    MarkLayoutDirty();
}

void RectTransform::OnChildrenChanged() {
    MarkLayoutDirty();
}

std::vector<RectTransform*> RectTransform::ActiveChildRects() const {
    std::vector<RectTransform*> rects;
    for (Transform* child : Children()) {
        if (auto* rect = child->IsActiveSelf() ? dynamic_cast<RectTransform*>(child) : nullptr)
            rects.push_back(rect);
    }
    return rects;
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Rect rect = GetRect();
    // The order matters to callers: `ScrollView::ScrollIntoView` takes entries 0 and 2 as opposite
    // corners.
    return {TransformPoint({rect.x, rect.y, 0}), TransformPoint({rect.x, rect.YMax(), 0}),
            TransformPoint({rect.XMax(), rect.YMax(), 0}), TransformPoint({rect.XMax(), rect.y, 0})};
}

void RectTransform::MarkAppearanceChanged() {
    Canvas* outermost = nullptr;
    // Climbs to the very top without stopping at the first canvas, so the last one found is the
    // outermost. Each rectangle on the way is flagged, because its branch contains this element.
    for (Transform* transform = this; transform; transform = transform->Parent()) {
        if (auto* rect = dynamic_cast<RectTransform*>(transform))
            rect->isBranchChanged = true;
        for (const Owned<Component>& component : transform->GetSceneObject()->Components()) {
            if (auto* canvas = dynamic_cast<Canvas*>(component.Get()))
                outermost = canvas;
        }
    }
    if (outermost)
        outermost->MarkForRepaint();
}

Canvas* RectTransform::RootCanvas() const {
    const std::vector<Ref<Canvas>> canvases = GetComponentsInParent<Canvas>(true);
    return canvases.empty() ? nullptr : canvases.back().Get();
}

std::optional<Vector2> RectTransform::TryScreenToLocal(Vector2 screenPoint) const {
    const Canvas* canvas = RootCanvas();
    // Without a canvas, the screen point is taken as a world point at z 0. A canvas may fail to
    // convert the point, and then the result is empty.
    const std::optional<Vector3> world = canvas ? canvas->TryScreenToWorld(screenPoint) : Vector3(screenPoint, 0);
    return world ? std::optional(Vector2(InverseTransformPoint(*world))) : std::nullopt;
}

Vector2 RectTransform::LocalToScreen(Vector2 localPoint) const {
    const Canvas* canvas = RootCanvas();
    const Vector3 world = TransformPoint({localPoint, 0});
    return canvas ? canvas->WorldToScreen(world) : Vector2(world);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const std::optional<Vector2> local = TryScreenToLocal(screenPoint);
    return local && GetRect().Contains(*local);
}

Rect RectTransform::ScreenRect() const {
    const Canvas* canvas = RootCanvas();
    // Starts inside out, so that the first corner sets both bounds. All four corners are needed
    // because a rotated element's extremes may lie at any of them.
    Vector2 min(FLOAT_INFINITY), max(-FLOAT_INFINITY);
    for (const Vector3& corner : WorldCorners()) {
        const Vector2 point = canvas ? canvas->WorldToScreen(corner) : Vector2(corner);
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Rect::FromMinMax(min, max);
}

} // namespace engine
