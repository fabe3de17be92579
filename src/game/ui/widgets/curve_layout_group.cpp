#include "game/ui/widgets/curve_layout_group.h"

#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "game/ui/row_turnover.h"

#include <cmath>

namespace pellinor {
namespace {

constexpr float DEGREES = 57.29578f;

float HalfAngle(float height, float radius) {
    return std::atan(height / (2 * radius)) * DEGREES;
}

} // namespace

REGISTER_COMPONENT(CurveLayoutGroup);
REGISTER_COMPONENT(CurveLayoutScroll);

void CurveLayoutGroup::Describe(Fields& fields) {
    LayoutGroup::Describe(fields);
    fields.Optional("childAnchorPivotPoint", childAnchorPivotPoint);
    fields.Optional("spacing", spacing);
    fields.Optional("radius", radius);
    fields.Optional("startingCurrentAngle", startingCurrentAngle);
    fields.Optional("snapContentMinAngle", snapContentMinAngle);
    fields.Optional("snapContentMaxAngle", snapContentMaxAngle);
    fields.Optional("startShowContentAngle", startShowContentAngle);
    fields.Optional("endShowContentAngle", endShowContentAngle);
    fields.Optional("midPointAngle", midPointAngle);
    fields.Optional("hiddenNodeAngle", hiddenNodeAngle);
    fields.Optional("currentAngle", currentAngle);
    fields.Optional("resizeDuration", resizeDuration);
    fields.Optional("selectScrollDuration", selectScrollDuration);
    fields.Optional("defaultSize", defaultSize);
    fields.Optional("selectedSizeMultiplier", selectedSizeMultiplier);
    fields.Optional("selectScrollCurve", selectScrollCurve);
    fields.Optional("elasticCurve", elasticCurve);
}

void CurveLayoutGroup::OnEnabled() {
    LayoutGroup::OnEnabled();
    currentAngle = startingCurrentAngle;
    UpdateChildNodes();
    SetPivot();
    OnDragEnd();
}

bool CurveLayoutGroup::IsContentEmpty() const {
    return !GetSceneObject()->IsActiveInHierarchy() || GetTransform()->ChildCount() == 0;
}

float CurveLayoutGroup::NodeOffset(int index) const {
    const auto found = indexToAngleMapper.find(index);
    return found == indexToAngleMapper.end() ? 0 : found->second;
}

void CurveLayoutGroup::UpdateChildNodes() {
    nodes.clear();
    indexToAngleMapper.clear();
    for (RectTransform* child : RectChildren())
        nodes.push_back(child);
    float running = 0;
    for (int i = 0; i < int(nodes.size()); ++i) {
        const float half = HalfAngle(nodes[i]->Size().y, radius);
        if (i == 0) {
            indexToAngleMapper[i] = 0;
            running = half + spacing;
            continue;
        }
        const float offset = running + half;
        indexToAngleMapper[i] = offset;
        running = i == int(nodes.size()) - 1 ? offset : running + 2 * half + spacing;
    }
    currentTotalAngle = running;
}

void CurveLayoutGroup::SetPivot() {
    for (const Ref<RectTransform>& node : nodes) {
        node->SetPivot({0.5f, 0.5f});
        node->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    }
}

void CurveLayoutGroup::SetNodeToAngle(int index, float angle) {
    if (IsContentEmpty())
        return;
    currentAngle = angle - NodeOffset(index);
    CalculateLayout();
}

// The centre is where the group's padding and alignment would start its children; nodes outside the visible arc are
// parked at one angle instead of following the circle.
void CurveLayoutGroup::CalculateLayout() {
    if (IsContentEmpty() || nodes.empty())
        return;
    const RectTransform& rect = *RectTransform::Of(GetSceneObject());
    const Vector2 factors = AlignmentFactors(ChildAlignment());
    const float startX = Padding().left + (rect.Size().x - Padding().Total(HORIZONTAL)) * factors.x;
    const float startY = Padding().top + (rect.Size().y - Padding().Total(VERTICAL)) * factors.y;
    for (int i = 0; i < int(nodes.size()); ++i) {
        if (!nodes[i])
            continue;
        float angle = currentAngle + NodeOffset(i);
        if (angle < startShowContentAngle || angle > endShowContentAngle)
            angle = hiddenNodeAngle;
        const float radians = angle / DEGREES;
        nodes[i]->SetLocalPosition({startX + radius * std::cos(radians), startY + radius * std::sin(radians), 0});
    }
}

void CurveLayoutGroup::OnDrags(float delta) {
    elasticRoutine.Stop();
    snapRoutine.Stop();
    SetNodeToAngle(FIRST_NODE_INDEX, currentAngle + delta);
}

void CurveLayoutGroup::OnDragEnd() {
    elasticRoutine.Restart(ElasticSnap());
}

void CurveLayoutGroup::SetNodeIndexSelected(int index, bool isSnapToSelected) {
    if (IsContentEmpty())
        return;
    // The wheel turns and resizes its nodes under the pointer that chose one, within the click delay: each node is a
    // new one to whoever looks at it, so the second click of a double click is not taken for the neighbour slid in.
    for (const Ref<RectTransform>& node : nodes)
        if (node)
            RowLook::HoldBackClicks(*node);
    if (isSnapToSelected)
        snapRoutine.Restart(SnapToSelected(index));
    resizeRoutine.Restart(Resize(index));
}

void CurveLayoutGroup::ResetSize() {
    if (!IsContentEmpty())
        resizeRoutine.Restart(Resize(INVALID_NODE_INDEX));
}

void CurveLayoutGroup::ResetAll() {
    if (IsContentEmpty())
        return;
    elasticRoutine.Stop();
    resizeRoutine.Restart(Resize(INVALID_NODE_INDEX));
    snapRoutine.Restart(SnapToSelected(FIRST_NODE_INDEX));
}

// A list shorter than the window is centred on the mid point.
Routine CurveLayoutGroup::ElasticSnap() {
    if (IsContentEmpty())
        co_return;
    const float start = currentAngle;
    const float target =
        IsShortList() ? midPointAngle - currentTotalAngle / 2 : Clamp(currentAngle, MinAngle(), snapContentMinAngle);
    float elapsed = 0;
    while (elapsed < selectScrollDuration) {
        elapsed += Clock::DeltaTime();
        const float progress = Clamp(elasticCurve.Evaluate(elapsed / selectScrollDuration), 0.0f, 1.0f);
        SetNodeToAngle(FIRST_NODE_INDEX, start + (target - start) * progress);
        co_await NextFrame();
    }
    SetNodeToAngle(FIRST_NODE_INDEX, target);
}

// The node goes to the mid point unless that would push the list out of its window.
Routine CurveLayoutGroup::SnapToSelected(int index) {
    if (IsContentEmpty())
        co_return;
    const float offset = NodeOffset(index);
    const float start = offset + currentAngle;
    const float target = IsShortList() ? offset + midPointAngle - currentTotalAngle / 2
                                       : Clamp(midPointAngle, offset + MinAngle(), offset + snapContentMinAngle);
    float elapsed = 0;
    while (elapsed < selectScrollDuration) {
        elapsed += Clock::DeltaTime();
        const float progress = Clamp(selectScrollCurve.Evaluate(elapsed / selectScrollDuration), 0.0f, 1.0f);
        SetNodeToAngle(index, start + (target - start) * progress);
        co_await NextFrame();
    }
    SetNodeToAngle(index, target);
}

// Angles follow the changing heights.
Routine CurveLayoutGroup::Resize(int index) {
    if (IsContentEmpty())
        co_return;
    float elapsed = 0;
    while (elapsed < resizeDuration) {
        elapsed += Clock::DeltaTime();
        const float progress = Clamp(elapsed / resizeDuration, 0.0f, 1.0f);
        for (int i = 0; i < int(nodes.size()); ++i) {
            if (!nodes[i])
                continue;
            const float goal = defaultSize * (i == index ? selectedSizeMultiplier : 1.0f);
            const Vector2 size = nodes[i]->Size();
            const Vector2 difference = Vector2(goal, goal) - size;
            if (glm::dot(difference, difference) >= 9.9999994e-11f)
                nodes[i]->SetSize(size + difference * progress);
        }
        UpdateChildNodes();
        CalculateLayout();
        co_await NextFrame();
    }
    UpdateChildNodes();
}

void CurveLayoutScroll::Describe(Fields& fields) {
    fields.Optional("layout", layout);
    fields.Optional("dragSensitivity", dragSensitivity);
    fields.Optional("scrollSensitivity", scrollSensitivity);
    fields.Optional("isInverseDrag", isInverseDrag);
    fields.Optional("isDisableDragging", isDisableDragging);
}

void CurveLayoutScroll::OnDragUpdate(float deltaY) {
    if (!layout)
        return;
    RebuildLayout(*RectTransform::Of(layout->GetSceneObject()));
    layout->OnDrags(deltaY);
}

void CurveLayoutScroll::OnDragEnd() {
    if (layout)
        layout->OnDragEnd();
}

// The drag's share along the way the nodes run at the mid point; on the left of the wheel that is the drag's height
// reversed, so dragging up moves the nodes towards the top of the arc.
float CurveLayoutScroll::DragStep(Vector2 delta) const {
    const float midPoint = (layout ? layout->MidPointAngle() : 180.0f) * DEG_TO_RAD;
    const float alongArc = -delta.x * std::sin(midPoint) + delta.y * std::cos(midPoint);
    return alongArc * dragSensitivity * -DragDir();
}

void CurveLayoutScroll::OnBeginDrag(PointerEventData& eventData) {
    if (!isDisableDragging)
        OnDragUpdate(DragStep(eventData.delta));
}

void CurveLayoutScroll::OnDrag(PointerEventData& eventData) {
    if (!isDisableDragging)
        OnDragUpdate(DragStep(eventData.delta));
}

void CurveLayoutScroll::OnEndDrag(PointerEventData& eventData) {
    if (isDisableDragging)
        return;
    OnDragUpdate(DragStep(eventData.delta));
    OnDragEnd();
}

void CurveLayoutScroll::OnScroll(PointerEventData& eventData) {
    if (isDisableDragging)
        return;
    OnDragUpdate(eventData.scrollDelta.y * scrollSensitivity);
    OnDragEnd();
}

} // namespace pellinor
