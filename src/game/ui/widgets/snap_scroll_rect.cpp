/*
 * Keeps a scroll view on a set of snap points, loops a row of pages, and scrolls a list by itself.
 * In SnapScrollRect, drags and scrolls set currentIndex to the nearest point, the end of a drag
 * picks and reports the point to snap to, and the late update holds the content between the
 * anchors that Init measured. CarouselScrollRect lends its first or last page to the other end and
 * jumps the content by whole widths. UIAutoScrollContent runs a routine that steps to the end,
 * waits and starts over.
 */
#include "game/ui/widgets/snap_scroll_rect.h"

#include "engine/ui/layout_group.h"
#include "game/foundation/logging.h"

#include <cmath>

namespace pellinor {
namespace {

bool IsSameDirection(Vector2 a, Vector2 b) {
    const Vector2 difference = a - b;
    // The limit is on the squared distance, so vectors match within about 0.00001. A slanted
    // direction such as (0.6, 0.8) matches none of the axis directions.
    return glm::dot(difference, difference) < 9.9999994e-11f;
}

} // namespace

REGISTER_COMPONENT(SnapScrollRect);
REGISTER_COMPONENT(CarouselScrollRect);
REGISTER_COMPONENT(UIAutoScrollContent);

void SnapScrollRect::Describe(Fields& fields) {
    ScrollView::Describe(fields);
    fields.Optional("snapPoints", snapPoints);
    fields.Optional("background", background);
}

void SnapScrollRect::Init() {
    if (snapPoints.empty())
        return;
    // No point has index -1, so the first SetCurrentIndex after Init raises its event even for
    // point 0.
    currentIndex = -1;
    firstIndex = 0;
    lastIndex = int(snapPoints.size()) - 1;
    // Measured once, so Init must run when the snap points and the viewport have their final
    // layout; later changes do not reach these limits.
    firstAnchorPosition = GetAnchorPosition(firstIndex);
    lastAnchorPosition = GetAnchorPosition(lastIndex);
}

void SnapScrollRect::Dispose() {
    currentIndex = firstIndex = lastIndex = 0;
    firstAnchorPosition = lastAnchorPosition = prevPosition = {0, 0};
}

Vector2 SnapScrollRect::GetAnchorPosition(int index) const {
    // For an index without a point, such as the -1 set by Init, the answer is where the content
    // already stands, so a comparison with its position shows no difference.
    if (index < 0 || index >= int(snapPoints.size()) || !snapPoints[index] || !Content())
        return Content() ? Content()->AnchoredPosition() : Vector2(0, 0);
    // The point is taken in the content's own space, so scrolling does not change the result. With
    // a viewport 400 wide and a point at x 600, the content must stand at 200 - 600 = -400 to
    // bring that point to the middle. The other axis keeps its current value.
    const Vector3 point = Content()->InverseTransformPoint(snapPoints[index]->Position());
    const Vector2 current = Content()->AnchoredPosition();
    const Vector2 viewport = Viewport().Size();
    if (IsHorizontal())
        return {viewport.x / 2 - point.x, current.y};
    return {current.x, viewport.y / 2 - point.y};
}

void SnapScrollRect::SetCurrentIndex(int updatedIndex) {
    if (updatedIndex == currentIndex)
        return;
    currentIndex = updatedIndex;
    EventSnapPointUpdated(currentIndex);
}

// On equal distances the later point wins.
void SnapScrollRect::UpdateClosestPoint() {
    if (snapPoints.empty() || !Content())
        return;
    const Vector2 position = Content()->AnchoredPosition();
    int closest = currentIndex;
    float best = INFINITY;
    for (int i = 0; i < int(snapPoints.size()); ++i) {
        const float distance = glm::length(position - GetAnchorPosition(i));
        if (distance <= best) {
            best = distance;
            closest = i;
        }
    }
    SetCurrentIndex(closest);
}

void SnapScrollRect::OnDrag(PointerEventData& eventData) {
    // Taken before the base class moves the content, because GetSnapPoint reads the direction of
    // the last step from the difference.
    if (Content())
        prevPosition = Content()->AnchoredPosition();
    ScrollView::OnDrag(eventData);
    UpdateClosestPoint();
}

void SnapScrollRect::OnScroll(PointerEventData& eventData) {
    if (Content())
        prevPosition = Content()->AnchoredPosition();
    ScrollView::OnScroll(eventData);
    UpdateClosestPoint();
}

void SnapScrollRect::OnEndDrag(PointerEventData& eventData) {
    ScrollView::OnEndDrag(eventData);
    if (snapPoints.empty())
        return;
    // The choice is only reported; nothing here moves the content to it. EventEndDrag is raised
    // even when the index stays the same.
    const int chosen = GetSnapPoint();
    SetCurrentIndex(chosen);
    EventEndDrag(chosen);
}

int SnapScrollRect::GetSnapPoint() const {
    const Vector2 position = Content() ? Content()->AnchoredPosition() : Vector2(0, 0);
    const Vector2 move = position - prevPosition;
    const Vector2 direction = glm::length(move) > 1e-5f ? glm::normalize(move) : Vector2(0, 0);
    // A drag has already made the nearest point current, so the direction adds one point at most.
    // With anchors 0, -400 and -800, a move left that ends at -450 is past point 1 and gives 2.
    // One that ends at -650 has point 2 as nearest, has not passed -800 and stays on 2.
    const Vector2 anchor = GetAnchorPosition(currentIndex);
    int index = currentIndex;
    if (IsSameDirection(direction, {0, 0}))
        index = currentIndex;
    else if (IsSameDirection(direction, {-1, 0}))
        index = position.x < anchor.x ? currentIndex + 1 : currentIndex;
    else if (IsSameDirection(direction, {1, 0}))
        index = position.x > anchor.x ? currentIndex - 1 : currentIndex;
    else if (IsSameDirection(direction, {0, 1}))
        index = position.y < anchor.y ? currentIndex + 1 : currentIndex;
    else if (IsSameDirection(direction, {0, -1}))
        index = position.y > anchor.y ? currentIndex - 1 : currentIndex;
    else
        DebugLogHelper::LogError(fmt::format("{}| {}: drag direction ({}, {}) is not supported",
                                             TypeName<SnapScrollRect>(), "GetSnapPoint", direction.x, direction.y));
    return Clamp(index, firstIndex, lastIndex);
}

void SnapScrollRect::OnLateUpdate() {
    if (snapPoints.empty() || !Content()) {
        ScrollView::OnLateUpdate();
        return;
    }
    const Vector2 position = Content()->AnchoredPosition();
    // The first anchor is the upper limit and the last the lower one. With 0 and -800, x 20 is set
    // back to 0 and x -830 to -800. Both axes are tested, so on the axis that does not scroll the
    // content must keep the place it had at Init.
    const bool isBeyondFirst = position.x > firstAnchorPosition.x || position.y > firstAnchorPosition.y;
    const bool isBeyondLast = position.x < lastAnchorPosition.x || position.y < lastAnchorPosition.y;
    if (isBeyondFirst) {
        StopMovement();
        Content()->SetAnchoredPosition(firstAnchorPosition);
        SetCurrentIndex(firstIndex);
    } else if (isBeyondLast) {
        StopMovement();
        Content()->SetAnchoredPosition(lastAnchorPosition);
        SetCurrentIndex(lastIndex);
    }
    UpdateBackground();
    // Left out in a frame that put the content back, so the base update cannot move it off the
    // limit again.
    if (!isBeyondFirst && !isBeyondLast)
        ScrollView::OnLateUpdate();
}

void SnapScrollRect::UpdateBackground() {
    if (!background || !Content())
        return;
    const Vector2 position = Content()->AnchoredPosition();
    const auto share = [](float value, float first, float last) {
        // Equal ends, as on the axis that does not scroll, give 0 instead of a division by zero.
        // With ends 0 and -800, a position of -200 gives 0.25.
        return last == first ? 0.0f : Clamp((value - first) / (last - first), 0.0f, 1.0f);
    };
    background->SetNormalizedPosition({share(position.x, firstAnchorPosition.x, lastAnchorPosition.x),
                                       share(position.y, firstAnchorPosition.y, lastAnchorPosition.y)});
    if (background->Content())
        RebuildLayout(*background->Content());
}

bool CarouselScrollRect::IsLoopable() const {
    return Content() && Content()->ChildCount() > 1;
}

RectTransform* CarouselScrollRect::Page(int index) const {
    if (!Content() || index < 0 || index >= Content()->ChildCount())
        return nullptr;
    return RectTransform::Of(Content()->GetChild(index));
}

void CarouselScrollRect::ShiftPage(RectTransform* page, float distance) {
    if (!page)
        return;
    const Vector3 position = page->LocalPosition();
    page->SetLocalPosition({position.x + distance, position.y, position.z});
}

// The drag places the content from the pointer, so the offset is added after it on every step.
void CarouselScrollRect::ApplyShiftVector() {
    if (Content())
        Content()->SetAnchoredPosition(Content()->AnchoredPosition() + contentHorizontalShiftVector * contentWidth);
}

void CarouselScrollRect::OnBeginDrag(PointerEventData& eventData) {
    contentWidth = Content() ? Content()->Size().x : 0;
    contentChildCount = Content() ? Content()->ChildCount() : 0;
    contentHorizontalShiftVector = {0, 0};
    ResetTransition();
    ScrollView::OnBeginDrag(eventData);
}

// The content jumps by whole widths so that the real first or last page takes the place of its moved copy.
void CarouselScrollRect::OnDrag(PointerEventData& eventData) {
    ScrollView::OnDrag(eventData);
    if (contentChildCount < 2 || !Content())
        return;
    ApplyShiftVector();
    // One page's share of the scroll range, when pages are as wide as the viewport. Four pages of
    // 100 have a range of 300 and a step of 1/3. At -1/3 the content stands at 100; one width of
    // 400 less puts it at -300, which is position 1 with the real last page in view. A changed
    // shift shows on the next drag event, because ApplyShiftVector has already run.
    const float step = 1.0f / float(contentChildCount - 1);
    const float position = HorizontalNormalizedPosition();
    if (position <= -step)
        contentHorizontalShiftVector += Vector2(-1, 0);
    else if (position < 0)
        TriggerTransition(TransitionDirection::Left);
    else if (position <= 1)
        ResetTransition();
    else if (position < 1 + step)
        TriggerTransition(TransitionDirection::Right);
    else
        contentHorizontalShiftVector += Vector2(1, 0);
}

void CarouselScrollRect::TriggerTransition(TransitionDirection direction) {
    // Without this check each drag event would move the page a further width. A change of
    // direction therefore needs ResetTransition first.
    if (currentTransitionDirection != TransitionDirection::None)
        return;
    if (direction == TransitionDirection::Right)
        ShiftPage(Page(0), contentWidth);
    else if (direction == TransitionDirection::Left)
        ShiftPage(Page(Content()->ChildCount() - 1), -contentWidth);
    currentTransitionDirection = direction;
}

void CarouselScrollRect::ResetTransition() {
    // Moves the page back by contentWidth and finds it by index again, so neither the width nor
    // the order of the children may change during a transition.
    if (currentTransitionDirection == TransitionDirection::Right)
        ShiftPage(Page(0), -contentWidth);
    else if (currentTransitionDirection == TransitionDirection::Left && Content())
        ShiftPage(Page(Content()->ChildCount() - 1), contentWidth);
    currentTransitionDirection = TransitionDirection::None;
}

void CarouselScrollRect::TriggerSnapTransition(int indexToSnap) {
    const int count = Content() ? Content()->ChildCount() : 0;
    // The moved last page is on show, while the snap aims at its real place. With four pages of
    // 100 and the content at 60, the jump goes to -340: the last page still shows at -40 and the
    // first, now moved to the right end, at 60. The picture stays the same and the snap has only
    // 40 to go.
    if (currentTransitionDirection == TransitionDirection::Left && indexToSnap == count - 1) {
        contentHorizontalShiftVector = {-1, 0};
        ApplyShiftVector();
        ResetTransition();
        TriggerTransition(TransitionDirection::Right);
    } else if (currentTransitionDirection == TransitionDirection::Right && indexToSnap == 0) {
        contentHorizontalShiftVector = {1, 0};
        ApplyShiftVector();
        ResetTransition();
        TriggerTransition(TransitionDirection::Left);
    }
}

void UIAutoScrollContent::Describe(Fields& fields) {
    fields.Optional("scrollRect", scrollRect);
    fields.Optional("scrollingType", scrollingType);
    fields.Optional("autoScrollCurve", autoScrollCurve);
    fields.Optional("timeWaitBeforeAutoScroll", timeWaitBeforeAutoScroll);
    fields.Optional("delayBeforeReset", delayBeforeReset);
}

void UIAutoScrollContent::OnEnabled() {
    if (!scrollRect)
        scrollRect = GetSceneObject()->GetComponent<ScrollView>();
    const std::string prefix = fmt::format("{} | ", TypeName<UIAutoScrollContent>());
    if (scrollRect && scrollingType == ScrollingType::Horizontal && !scrollRect->IsHorizontal())
        DebugLogHelper::LogError(
            prefix + "ScrollingType horizontal but ScrollRect horizontal is not enabled. Please enable it.");
    if (scrollRect && scrollingType == ScrollingType::Vertical && !scrollRect->IsVertical())
        DebugLogHelper::LogError(prefix +
                                 "ScrollingType vertical but ScrollRect vertical is not enabled. Please enable it.");
    StartAutoScroll();
}

bool UIAutoScrollContent::IsAtEnd() const {
    // Horizontal scrolling runs from 0 up to 1, vertical from 1 at the top down to 0. The caller
    // must have tested scrollRect.
    return scrollingType == ScrollingType::Horizontal
               ? scrollRect->HorizontalNormalizedPosition() >= HORIZONTAL_END_THRESHOLD
               : scrollRect->VerticalNormalizedPosition() <= VERTICAL_END_THRESHOLD;
}

// The step is per frame, not per second.
Routine UIAutoScrollContent::AutoScroll() {
    co_await WaitSeconds(timeWaitBeforeAutoScroll);
    const bool isHorizontal = scrollingType == ScrollingType::Horizontal;
    while (scrollRect) {
        if (IsAtEnd()) {
            co_await WaitSeconds(delayBeforeReset);
            if (!scrollRect)
                co_return;
            if (isHorizontal)
                scrollRect->SetHorizontalNormalizedPosition(0);
            else
                scrollRect->SetVerticalNormalizedPosition(1);
            co_await WaitSeconds(timeWaitBeforeAutoScroll);
            // Gives up a frame in this pass even when both waits are zero.
            co_await NextFrame();
            continue;
        }
        // The curve is read at the progress so far and gives the next step: at 0.5, a value of
        // 0.01 leads to 0.51. A value of 0 holds the list at that place.
        if (isHorizontal) {
            const float position = scrollRect->HorizontalNormalizedPosition();
            scrollRect->SetHorizontalNormalizedPosition(
                Clamp(position + autoScrollCurve.Evaluate(position), 0.0f, 1.0f));
        } else {
            // Vertical progress is 1 - position, so the same curve serves both directions: at 0.9
            // it is read at 0.1, and a step of 0.01 leads to 0.89.
            const float position = scrollRect->VerticalNormalizedPosition();
            scrollRect->SetVerticalNormalizedPosition(
                Clamp(position - autoScrollCurve.Evaluate(1 - position), 0.0f, 1.0f));
        }
        co_await NextFrame();
    }
}

} // namespace pellinor
