#pragma once

#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "game/ui/widgets/ui_position_helper.h"

namespace pellinor {

/// Geometry of a scroll view whose content is a row or a column of children of one size: which child the view is
/// on, the step between children, where the content stands for a child and which child shows the most.
class UIScrollRectHelper {
public:
    /// The shown child the view is on, kept so that a full view of children fits after it; never below 0, and 0 for an
    /// empty content, since callers address children with it.
    static int GetCurrentIndex(const ScrollView& scrollRect, const LinearLayoutGroup* layoutGroup,
                               float percentToSnapItem, int currentIndex);
    /// The nearest child, moving on only past `percentToSnapItem` of a step; in [0, child count − 1].
    static int GetNearIndex(const ScrollView& scrollRect, const LinearLayoutGroup* layoutGroup, float percentToSnapItem,
                            int currentIndex);
    /// The child's extent along the scroll axis, with the layout's spacing.
    static float GetChildSize(const ScrollView& scrollRect, const RectTransform& childRect,
                              const LinearLayoutGroup* layoutGroup);
    /// The content's extent along the scroll axis, less the padding across it shared out over the children.
    static float GetChildSize(const ScrollView& scrollRect, const LinearLayoutGroup* layoutGroup);
    /// The content position at which the child is aligned.
    static Vector2 GetChildPosition(const ScrollView& scrollRect, int index, const RectTransform& childRect,
                                    const LinearLayoutGroup* layoutGroup);
    static Vector2 GetChildPosition(const ScrollView& scrollRect, int index, const LinearLayoutGroup* layoutGroup);
    /// The child with the largest area inside the viewport, the earlier on a tie; −1 when none shows.
    static int GetMostVisibleChildIndex(const ScrollView& scrollRect);
    static Rect GetWorldRect(const RectTransform& rt);
    /// The zero rectangle when the two do not overlap.
    static Rect RectIntersection(const Rect& a, const Rect& b);

private:
    static Vector2 ChildPosition(const ScrollView& scrollRect, int index, float step);
};

/// Watches drags on a scroll view: tells the child index at the start, at each step and at the end of a drag, and
/// once a drag when the player keeps pulling the content past its end (a leaderboard then fetches more rows).
class UIScrollRectDragEventTrigger : public Component,
                                     public IBeginDragHandler,
                                     public IDragHandler,
                                     public IEndDragHandler {
public:
    /// True when the content was pulled past its left end (the viewport lies beyond the content's left edge).
    Event<bool> EventExceedingHorizontalDragTriggered;
    /// True when the list was pulled up past its bottom.
    Event<bool> EventExceedingVerticalDragTriggered;
    Event<int> EventBeginDragTriggered;
    Event<int> EventEndDragTriggered;
    Event<int> EventDragTriggered;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    int CurrentIndex() const { return currentIndex; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

private:
    int ComputeIndex() const;
    Routine PullPastEnd();
    bool IsViewportInside();

    Ref<ScrollView> scrollRect;
    Ref<LinearLayoutGroup> layoutGroup;
    float outsideThreshold = 50;
    float timeThreshold = 1.5f;
    float percentImageToSnap = 0.5f;
    RoutineSlot dragRoutine;
    std::optional<ValidateCornerResultModel> verticalValidateResult;
    std::optional<ValidateCornerResultModel> horizontalValidateResult;
    Ref<RectTransform> rectTransform;
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    int currentIndex = 0;
    int childCount = 0;
    bool isHorizontal = false;
};

} // namespace pellinor
