#pragma once

#include "engine/core/curve.h"
#include "engine/ui/scroll_view.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

/// A scroll view with snap points inside its content. It follows the nearest point while dragged, picks the point to
/// settle on when the drag ends (one on past the nearest in the drag's direction), holds the content between the first
/// and last point, and moves a background view in parallax. The owner glides the content to `GetAnchorPosition`.
class SnapScrollRect : public ScrollView {
public:
    Event<int> EventSnapPointUpdated;
    /// The point chosen for the drag that has just ended.
    Event<int> EventEndDrag;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    /// The content position that centres snap point `index` in the viewport along the scroll axis.
    Vector2 GetAnchorPosition(int index) const;
    void SetCurrentIndex(int updatedIndex);
    int CurrentIndex() const { return currentIndex; }

    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void OnLateUpdate() override;

private:
    void UpdateClosestPoint();
    int GetSnapPoint() const;
    void UpdateBackground();

    std::vector<Ref<RectTransform>> snapPoints;
    Ref<ScrollView> background;
    int currentIndex = -1;
    int firstIndex = 0;
    int lastIndex = 0;
    Vector2 firstAnchorPosition{0, 0};
    Vector2 lastAnchorPosition{0, 0};
    Vector2 prevPosition{0, 0};
};

/// A horizontal scroll view whose pages wrap while dragged: the first follows the last and the last precedes the first.
class CarouselScrollRect : public ScrollView {
public:
    enum class TransitionDirection : int32_t { None = 0, Left = 1, Right = 2 };

    bool IsLoopable() const;
    TransitionDirection CurrentTransitionDirection() const { return currentTransitionDirection; }
    /// Forgets a moved page without moving it back, for an owner that has rearranged the pages itself.
    void ForceResetCurrentTransitionDirection() { currentTransitionDirection = TransitionDirection::None; }
    void TriggerSnapTransition(int indexToSnap);
    void OnContentSnapped() { ResetTransition(); }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    RectTransform* Page(int index) const;
    void ShiftPage(RectTransform* page, float distance);
    void ApplyShiftVector();
    void TriggerTransition(TransitionDirection direction);
    void ResetTransition();

    float contentWidth = 0;
    int contentChildCount = 0;
    Vector2 contentHorizontalShiftVector{0, 0};
    TransitionDirection currentTransitionDirection = TransitionDirection::None;
};

/// Scrolls the view beside it slowly from start to end by itself, pauses, jumps back and starts again; a drag stops it
/// until released.
class UIAutoScrollContent : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    enum class ScrollingType : int32_t { Horizontal = 0, Vertical = 1 };

    static constexpr float HORIZONTAL_END_THRESHOLD = 0.99f;
    static constexpr float VERTICAL_END_THRESHOLD = 0.01f;

    void Describe(Fields& fields) override;
    bool IsAutoScrolling() const { return autoScrollRoutine.IsRunning(); }

    void OnBeginDrag(PointerEventData& eventData) override { autoScrollRoutine.Stop(); }
    void OnEndDrag(PointerEventData& eventData) override { StartAutoScroll(); }

protected:
    void OnEnabled() override;
    void OnDisabled() override { autoScrollRoutine.Stop(); }
    void OnDestroyed() override { autoScrollRoutine.Stop(); }

private:
    void StartAutoScroll() { autoScrollRoutine.Restart(AutoScroll()); }
    Routine AutoScroll();
    bool IsAtEnd() const;

    Ref<ScrollView> scrollRect;
    ScrollingType scrollingType = ScrollingType::Horizontal;
    Curve autoScrollCurve = Curve::Constant(0.002f);
    float timeWaitBeforeAutoScroll = 1.5f;
    float delayBeforeReset = 1.5f;
    RoutineSlot autoScrollRoutine;
};

} // namespace pellinor
