#pragma once

#include "engine/core/curve.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

/// Moves a scroll view's content so that a chosen child comes into view, at once or along a curve: the story map to
/// its latest act, a strip of offers to a pack, a board to a page. Every target is clamped to the scrollable range.
///
///     smoothScroll->Init();                   // after the fixed children, before the rows
///     smoothScroll->SmoothScrollTo(latestActIndex, UIAutoSmoothScroll::UIAutoScrollingModeEnum::ScrollToCenterTarget);
class UIAutoSmoothScroll : public Component {
public:
    enum class UIScrollingTypeEnum : int32_t { Vertical = 0, Horizontal = 1 };
    enum class UIAutoScrollingModeEnum : int32_t {
        ScrollToFirst = 0,
        ScrollToFullyRevealTarget = 1,
        ScrollToCenterTarget = 2
    };

    /// After `SmoothScrollTo` has arrived, with the child's index in the content.
    Event<int> EventSmoothScrollFinished;
    /// When any animated move ends.
    Event<> EventSmoothScrollToPositionFinished;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();

    /// One frame, then the content's layout settled.
    Routine ForceUpdateCanvasAndLayout();
    void SetPositionTo(int childIndex, UIAutoScrollingModeEnum autoScrollingMode);
    void SmoothScrollTo(int childIndex, UIAutoScrollingModeEnum autoScrollingMode);
    void SmoothScrollToPosition(Vector2 targetPosition);

    bool IsScrolling() const { return scrollRoutine.IsRunning(); }
    int InitialChildCount() const { return initialChildCount; }
    Vector2 MaxPosition() const { return maxPosition; }
    /// Where the content would go for a child (counted after the fixed ones) and mode.
    Vector2 GetTargetPosition(int contentChildIndex, UIAutoScrollingModeEnum autoScrollingMode);

private:
    Routine SmoothScrollRoutine(int childIndex, UIAutoScrollingModeEnum autoScrollingMode);
    Routine SmoothScrollToPositionRoutine(Vector2 targetPosition, float duration, bool isUpdateScrollRect);
    bool IsValidChildIndex(int contentChildIndex) const;
    RectTransform* ChildAt(int contentChildIndex) const;
    void UpdateScrollableRange(UIAutoScrollingModeEnum autoScrollingMode);
    Vector2 ClampPosition(Vector2 position) const;
    Vector2 GetHorizontalTargetPosition(RectTransform& child, UIAutoScrollingModeEnum autoScrollingMode);
    Vector2 GetVerticalTargetPosition(RectTransform& child, UIAutoScrollingModeEnum autoScrollingMode);
    Vector2 CenterInContent(const RectTransform& child) const;
    void LogError(std::string_view message) const;

    Ref<ScrollView> scrollRect;
    float scrollingDuration = 0.3f;
    Curve scrollCurve = Curve::Linear(0, 0, 1, 1);
    UIScrollingTypeEnum scrollingType = UIScrollingTypeEnum::Vertical;
    /// Their insets place a leading child; a centred one is placed by where it lies.
    Ref<HorizontalLayoutGroup> horizontalLayoutGroup;
    Ref<VerticalLayoutGroup> verticalLayoutGroup;
    Ref<GridLayoutGroup> gridLayoutGroup;
    RoutineSlot scrollRoutine;
    int initialChildCount = 0;
    Vector2 minPosition{0, 0};
    Vector2 maxPosition{0, 0};
};

} // namespace pellinor
