/*
 * Brings a child of a scroll view's content into view, at once with SetPositionTo or along a curve
 * with SmoothScrollTo. Both turn the caller's index into a content index, and GetTargetPosition
 * turns that into a clamped content position by scrolling type and mode. The targets depend on
 * where the children lie, so both ways rebuild the layout first. Smooth scrolls share one routine
 * slot, so a new one replaces the one under way.
 */
#include "game/ui/widgets/ui_auto_smooth_scroll.h"

#include "engine/core/clock.h"
#include "game/foundation/logging.h"
#include "game/ui/widgets/ui_position_helper.h"

#include <algorithm>

namespace pellinor {

REGISTER_COMPONENT(UIAutoSmoothScroll);

void UIAutoSmoothScroll::Describe(Fields& fields) {
    fields.Optional("scrollRect", scrollRect);
    fields.Optional("scrollingDuration", scrollingDuration);
    fields.Optional("scrollCurve", scrollCurve);
    fields.Optional("scrollingType", scrollingType);
    fields.Optional("horizontalLayoutGroup", horizontalLayoutGroup);
    fields.Optional("verticalLayoutGroup", verticalLayoutGroup);
    fields.Optional("gridLayoutGroup", gridLayoutGroup);
}

// Children present now are skipped by later indices: with 2 of them, child index 0 means content
// child 2. Rows to be counted from 0 must therefore be added after this call.
void UIAutoSmoothScroll::Init() {
    initialChildCount = scrollRect && scrollRect->Content() ? scrollRect->Content()->ChildCount() : 0;
}

void UIAutoSmoothScroll::Dispose() {
    scrollRoutine.Stop();
    initialChildCount = 0;
}

void UIAutoSmoothScroll::LogError(std::string_view message) const {
    DebugLogHelper::LogError(fmt::format("{}| {}", TypeName<UIAutoSmoothScroll>(), message));
}

// The content is checked after the wait, since it may have gone during that frame.
Routine UIAutoSmoothScroll::ForceUpdateCanvasAndLayout() {
    co_await NextFrame();
    if (scrollRect && scrollRect->Content())
        RebuildLayout(*scrollRect->Content());
}

bool UIAutoSmoothScroll::IsValidChildIndex(int contentChildIndex) const {
    return scrollRect && scrollRect->Content() && contentChildIndex >= 0 &&
           contentChildIndex < scrollRect->Content()->ChildCount();
}

RectTransform* UIAutoSmoothScroll::ChildAt(int contentChildIndex) const {
    return RectTransform::Of(scrollRect->Content()->GetChild(contentChildIndex));
}

void UIAutoSmoothScroll::SetPositionTo(int childIndex, UIAutoScrollingModeEnum autoScrollingMode) {
    const int index = childIndex + initialChildCount;
    if (!IsValidChildIndex(index)) {
        // The misspelling is this call's own log line.
        LogError(fmt::format("{}: chiled index {} is invalid target for scrolling", "SetPositionTo", index));
        return;
    }
    // Rows filled just before are placed first, so that the target and the range it is clamped to are those of the
    // list as it now stands, not of the one it replaced.
    RectTransform& content = *scrollRect->Content();
    RebuildLayout(content);
    content.SetAnchoredPosition(GetTargetPosition(index, autoScrollingMode));
    // A drag under way goes on from the new place: were it left to start from the old one, the next move of the
    // pointer would take the list back there.
    scrollRect->RestartDragFromHere();
    // Speed left over from a fling would carry the content away from the place just set.
    scrollRect->SetVelocity({0, 0});
}

void UIAutoSmoothScroll::SmoothScrollTo(int childIndex, UIAutoScrollingModeEnum autoScrollingMode) {
    const int index = childIndex + initialChildCount;
    if (!IsValidChildIndex(index)) {
        LogError(fmt::format("{}: child index {} is invalid target for scrolling", "SmoothScrollTo", index));
        return;
    }
    // The index is checked again inside the routine, because children can be removed during the
    // frame it waits.
    scrollRoutine.Restart(SmoothScrollRoutine(index, autoScrollingMode));
}

// The target is used as given, without clamping to the scrollable range.
void UIAutoSmoothScroll::SmoothScrollToPosition(Vector2 targetPosition) {
    scrollRoutine.Restart(SmoothScrollToPositionRoutine(targetPosition, scrollingDuration, true));
}

Routine UIAutoSmoothScroll::SmoothScrollRoutine(int childIndex, UIAutoScrollingModeEnum autoScrollingMode) {
    co_await ForceUpdateCanvasAndLayout();
    if (!IsValidChildIndex(childIndex)) {
        LogError(fmt::format("{}: child index {} is invalid target for scrolling", "SmoothScrollRoutine", childIndex));
        co_return;
    }
    co_await SmoothScrollToPositionRoutine(GetTargetPosition(childIndex, autoScrollingMode), scrollingDuration, false);
    // The index reported here is the content index, with the children counted by Init included.
    // This event comes after EventSmoothScrollToPositionFinished.
    EventSmoothScrollFinished(childIndex);
}

Routine UIAutoSmoothScroll::SmoothScrollToPositionRoutine(Vector2 targetPosition, float duration,
                                                          bool isUpdateScrollRect) {
    if (!scrollRect || !scrollRect->Content())
        co_return;
    const Vector2 start = scrollRect->Content()->AnchoredPosition();
    // Compares the squared distance, so anything closer than 0.00001 counts as already there and
    // finishes without waiting a frame.
    if (glm::dot(start - targetPosition, start - targetPosition) < 1e-10f) {
        EventSmoothScrollToPositionFinished();
        co_return;
    }
    float elapsed = 0;
    while (true) {
        // The view may go away between frames; the routine then ends without raising its event.
        if (!scrollRect || !scrollRect->Content())
            co_return;
        // Checked before the division below, so a duration of 0 jumps straight to the target. It
        // also makes the end exact, whatever value the curve ends on.
        if (elapsed >= duration) {
            scrollRect->Content()->SetAnchoredPosition(targetPosition);
            EventSmoothScrollToPositionFinished();
            co_return;
        }
        // The clamp keeps a curve that overshoots from carrying the content past the start or the
        // target. From 0 to -200, a curve value of 0.8 gives -160 and one of 1.2 gives -200.
        const float t = Clamp(scrollCurve.Evaluate(elapsed / duration), 0.0f, 1.0f);
        scrollRect->Content()->SetAnchoredPosition(start + (targetPosition - start) * t);
        if (isUpdateScrollRect) {
            // Lets a view that follows its own position (snap points, pagination) see the step.
            PointerEventData empty;
            scrollRect->OnScroll(empty);
        }
        elapsed += Clock::DeltaTime();
        co_await NextFrame();
    }
}

// Sets the limits that ClampPosition uses, so it has to run first, with the same mode. Content
// 1000 wide in a viewport 400 wide may move to x -600, or to 200 - 1000 = -800 when centring.
// Content 900 high in a viewport 600 high may move to y 300. Content that fits on an axis gets the
// range 0 to 0 there, except where centring halves the width.
void UIAutoSmoothScroll::UpdateScrollableRange(UIAutoScrollingModeEnum autoScrollingMode) {
    const Vector2 viewport = scrollRect->Viewport().Size();
    const Vector2 content = scrollRect->Content()->Size();
    const float viewportWidth =
        autoScrollingMode == UIAutoScrollingModeEnum::ScrollToCenterTarget ? viewport.x * 0.5f : viewport.x;
    minPosition = {std::min(0.0f, viewportWidth - content.x), 0};
    maxPosition = {0, std::max(0.0f, content.y - viewport.y)};
}

Vector2 UIAutoSmoothScroll::ClampPosition(Vector2 position) const {
    return {Clamp(position.x, minPosition.x, maxPosition.x), Clamp(position.y, minPosition.y, maxPosition.y)};
}

// The child's middle as its distance from the content's left edge and below its top edge: where it lies already
// includes the layout's insets and whatever pivot the child has.
Vector2 UIAutoSmoothScroll::CenterInContent(const RectTransform& child) const {
    const Vector3 pivot = child.LocalPosition();
    // Steps from the pivot to the middle: a child at (20, -10) with pivot (0, 1) and size (100,
    // 40) has its middle at (70, -30).
    const Vector2 middle = Vector2(pivot.x, pivot.y) + (Vector2(0.5f, 0.5f) - child.Pivot()) * child.Size();
    const Rect content = scrollRect->Content()->GetRect();
    return {middle.x - content.x, content.YMax() - middle.y};
}

// When no target can be worked out, the current position is returned, so the content stays where
// it is.
Vector2 UIAutoSmoothScroll::GetTargetPosition(int contentChildIndex, UIAutoScrollingModeEnum autoScrollingMode) {
    if (!IsValidChildIndex(contentChildIndex))
        return scrollRect && scrollRect->Content() ? scrollRect->Content()->AnchoredPosition() : Vector2(0, 0);
    RectTransform* child = ChildAt(contentChildIndex);
    if (!child)
        return scrollRect->Content()->AnchoredPosition();
    UpdateScrollableRange(autoScrollingMode);
    switch (scrollingType) {
    case UIScrollingTypeEnum::Horizontal: return GetHorizontalTargetPosition(*child, autoScrollingMode);
    case UIScrollingTypeEnum::Vertical: return GetVerticalTargetPosition(*child, autoScrollingMode);
    }
    LogError(fmt::format("{}: not support scrolling type {}", "GetTargetPosition", int(scrollingType)));
    return scrollRect->Content()->AnchoredPosition();
}

Vector2 UIAutoSmoothScroll::GetVerticalTargetPosition(RectTransform& child, UIAutoScrollingModeEnum autoScrollingMode) {
    const Vector2 current = scrollRect->Content()->AnchoredPosition();
    const Vector3 pivot = child.LocalPosition();
    switch (autoScrollingMode) {
    // This lines up the child's pivot, not its top edge: a pivot at y -250 gives 250, before
    // clamping.
    case UIAutoScrollingModeEnum::ScrollToFirst: return ClampPosition({0, -pivot.y});
    case UIAutoScrollingModeEnum::ScrollToFullyRevealTarget: {
        std::optional<ValidateCornerResultModel> exceed;
        if (UIPositionHelper::IsFurthestCornerInsideContainer(child, scrollRect->Viewport(), exceed,
                                                              UIAxisTypeEnum::YAxis) ||
            !exceed)
            return current;
        // Moves just as far as the child sticks out. From y 100, 30 hidden at the bottom gives
        // 130, and 20 hidden at the top gives 80. The bottom is dealt with first when both are
        // hidden.
        if (exceed->ExceedBottom > 0)
            return ClampPosition({current.x, current.y + exceed->ExceedBottom});
        return ClampPosition({current.x, current.y - exceed->ExceedTop});
    }
    case UIAutoScrollingModeEnum::ScrollToCenterTarget:
        return ClampPosition({current.x, CenterInContent(child).y - scrollRect->Viewport().Size().y * 0.5f});
    }
    LogError(
        fmt::format("{}: not support auto scrolling mode {}", "GetVerticalTargetPosition", int(autoScrollingMode)));
    return current;
}

Vector2 UIAutoSmoothScroll::GetHorizontalTargetPosition(RectTransform& child,
                                                        UIAutoScrollingModeEnum autoScrollingMode) {
    const Vector2 current = scrollRect->Content()->AnchoredPosition();
    const Vector3 pivot = child.LocalPosition();
    const float width = child.Size().x;
    switch (autoScrollingMode) {
    case UIAutoScrollingModeEnum::ScrollToFirst: {
        const float left = horizontalLayoutGroup ? std::round(horizontalLayoutGroup->Padding().left) : 0;
        // With a left padding of 20, a width of 100 and a pivot at x 370, the result is -(370 - 10
        // - 50) = -310. For a centred pivot the child's left edge is at 320, so half the padding
        // stays in view before it.
        return ClampPosition({-(pivot.x - left * 0.5f - width * 0.5f), 0});
    }
    case UIAutoScrollingModeEnum::ScrollToFullyRevealTarget: {
        std::optional<ValidateCornerResultModel> exceed;
        if (UIPositionHelper::IsFurthestCornerInsideContainer(child, scrollRect->Viewport(), exceed,
                                                              UIAxisTypeEnum::XAxis) ||
            !exceed)
            return current;
        // The signs are the reverse of the vertical case, as the content moves towards negative x
        // to reveal its right side: from -100, 40 hidden on the right gives -140.
        if (exceed->ExceedRight > 0)
            return ClampPosition({current.x - exceed->ExceedRight, current.y});
        return ClampPosition({current.x + exceed->ExceedLeft, current.y});
    }
    case UIAutoScrollingModeEnum::ScrollToCenterTarget:
        // A middle at 500 in a viewport 400 wide gives -300; one at 100 would give 100 and is
        // clamped to 0.
        return ClampPosition({-(CenterInContent(child).x - scrollRect->Viewport().Size().x * 0.5f), current.y});
    }
    LogError(
        fmt::format("{}: not support auto scrolling mode {}", "GetHorizontalTargetPosition", int(autoScrollingMode)));
    return current;
}

} // namespace pellinor
