#pragma once

#include "engine/core/curve.h"
#include "engine/ui/layout_group.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

/// Places its children on the left half of a circle, like cards on a wheel. One angle scrolls them along the arc; a
/// drag past the window springs back, a chosen node can be brought to the middle and grown while the others shrink.
/// Angles are degrees counter-clockwise from the circle's rightmost point: 90 is the top, 180 the left, 270 the bottom.
class CurveLayoutGroup : public LayoutGroup {
public:
    static constexpr int FIRST_NODE_INDEX = 0;
    static constexpr int INVALID_NODE_INDEX = -1;

    void Describe(Fields& fields) override;
    void SetLayoutHorizontal() override { CalculateLayout(); }
    void SetLayoutVertical() override { CalculateLayout(); }

    void UpdateChildNodes();
    void SetPivot();
    void SetNodeToAngle(int index, float angle);
    void CalculateLayout();
    void OnDrags(float delta);
    void OnDragEnd();
    void SetNodeIndexSelected(int index) { SetNodeIndexSelected(index, true); }
    void SetNodeIndexSelected(int index, bool isSnapToSelected);
    void ResetSize();
    void ResetAll();

    float CurrentAngle() const { return currentAngle; }
    float MidPointAngle() const { return midPointAngle; }
    float CurrentTotalAngle() const { return currentTotalAngle; }
    /// The angle of a node from node 0.
    float NodeOffset(int index) const;
    int NodeCount() const { return int(nodes.size()); }
    /// Whether the node's middle lies on the arc that the list shows when it rests.
    bool IsNodeInWindow(int index) const {
        const float angle = currentAngle + NodeOffset(index);
        return angle >= snapContentMinAngle && angle <= snapContentMaxAngle;
    }
    bool IsMoving() const { return elasticRoutine.IsRunning() || snapRoutine.IsRunning() || resizeRoutine.IsRunning(); }

protected:
    void OnEnabled() override;

private:
    float MinAngle() const { return std::min(snapContentMaxAngle - currentTotalAngle, snapContentMinAngle); }
    bool IsContentEmpty() const;
    bool IsShortList() const { return currentTotalAngle < snapContentMaxAngle - snapContentMinAngle; }
    Routine ElasticSnap();
    Routine SnapToSelected(int index);
    Routine Resize(int index);

    Vector2 childAnchorPivotPoint{0.5f, 0.5f};
    float spacing = 0;
    float radius = 100;
    float startingCurrentAngle = 150;
    float snapContentMinAngle = 145;
    float snapContentMaxAngle = 240;
    float startShowContentAngle = 90;
    float endShowContentAngle = 270;
    float midPointAngle = 180;
    float hiddenNodeAngle = 0;
    float currentAngle = 150;
    float resizeDuration = 0.5f;
    float selectScrollDuration = 0.2f;
    float defaultSize = 60;
    float selectedSizeMultiplier = 1.5f;
    Curve selectScrollCurve = Curve::EaseInOut(0, 0, 1, 1);
    Curve elasticCurve = Curve::EaseInOut(0, 0, 1, 1);
    float currentTotalAngle = 0;
    Map<int, float> indexToAngleMapper;
    std::vector<Ref<RectTransform>> nodes;
    RoutineSlot resizeRoutine;
    RoutineSlot snapRoutine;
    RoutineSlot elasticRoutine;
};

/// Feeds a curve layout the drags and wheel turns of its touch surface. A drag counts along the arc at the layout's
/// mid point: up and down on the left of the wheel, sideways at its bottom, so that the nodes follow the finger.
class CurveLayoutScroll : public Component,
                          public IBeginDragHandler,
                          public IDragHandler,
                          public IEndDragHandler,
                          public IScrollHandler {
public:
    void Describe(Fields& fields) override;
    void SetIsDisableDragging(bool isDisable) { isDisableDragging = isDisable; }
    void OnDragUpdate(float deltaY);
    void OnDragEnd();

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

private:
    float DragDir() const { return isInverseDrag ? 1.0f : -1.0f; }
    float DragStep(Vector2 delta) const;

    Ref<CurveLayoutGroup> layout;
    float dragSensitivity = 1;
    float scrollSensitivity = 1;
    bool isInverseDrag = false;
    bool isDisableDragging = false;
};

} // namespace pellinor
