/*
 * Works out which child a scroll view is on and reports drags with that index. The helper takes
 * one child's size plus spacing as a uniform step and divides the content's anchored position by
 * it; GetCurrentIndex then limits what GetNearIndex finds to a full view. The drag trigger needs
 * Init before its handlers report anything. It feeds currentIndex back in as the reference for
 * each new index, while a routine started with the drag watches for a pull past the content's end.
 */
#include "game/ui/widgets/ui_scroll_rect_helper.h"

#include <cmath>

namespace pellinor {
namespace {

Axis ScrollAxis(const ScrollView& scrollRect) {
    return scrollRect.IsHorizontal() ? HORIZONTAL : VERTICAL;
}

float Along(Vector2 value, Axis axis) {
    return axis == HORIZONTAL ? value.x : value.y;
}

// Only the children on show, as the layout places them: a hidden pooled row waiting for a longer list is no child
// the view can be on.
const RectTransform* FirstChild(const RectTransform& content) {
    const std::vector<RectTransform*> shown = content.ActiveChildRects();
    return shown.empty() ? nullptr : shown.front();
}

int ShownChildCount(const RectTransform& content) {
    return int(content.ActiveChildRects().size());
}

} // namespace

float UIScrollRectHelper::GetChildSize(const ScrollView& scrollRect, const RectTransform& childRect,
                                       const LinearLayoutGroup* layoutGroup) {
    const float size = Along(childRect.Size(), ScrollAxis(scrollRect));
    return layoutGroup ? size + layoutGroup->Spacing() : size;
}

float UIScrollRectHelper::GetChildSize(const ScrollView& scrollRect, const LinearLayoutGroup* layoutGroup) {
    const RectTransform& content = *scrollRect.Content();
    const Axis axis = ScrollAxis(scrollRect);
    const int children = content.ChildCount();
    int sharedPadding = 0;
    // Integer arithmetic drops fractions: a cross-axis total of 50 over 4 children takes 12 off,
    // so a content extent of 400 gives 388. Without children there is nothing to divide by, and
    // the extent is returned whole.
    if (layoutGroup && children > 0)
        sharedPadding = int(layoutGroup->Padding().Total(axis == HORIZONTAL ? VERTICAL : HORIZONTAL)) / children;
    return Along(content.SizeDelta(), axis) - float(sharedPadding);
}

// A row moves left and a column moves up to reach later children: at step 110, index 3 gives x
// -330 or y 330. The other axis keeps its current value.
Vector2 UIScrollRectHelper::ChildPosition(const ScrollView& scrollRect, int index, float step) {
    const Vector2 current = scrollRect.Content()->AnchoredPosition();
    if (scrollRect.IsHorizontal())
        return {-float(index) * step, current.y};
    return {current.x, float(index) * step};
}

Vector2 UIScrollRectHelper::GetChildPosition(const ScrollView& scrollRect, int index, const RectTransform& childRect,
                                             const LinearLayoutGroup* layoutGroup) {
    return ChildPosition(scrollRect, index, GetChildSize(scrollRect, childRect, layoutGroup));
}

Vector2 UIScrollRectHelper::GetChildPosition(const ScrollView& scrollRect, int index,
                                             const LinearLayoutGroup* layoutGroup) {
    return ChildPosition(scrollRect, index, GetChildSize(scrollRect, layoutGroup));
}

int UIScrollRectHelper::GetNearIndex(const ScrollView& scrollRect, const LinearLayoutGroup* layoutGroup,
                                     float percentToSnapItem, int currentIndex) {
    const RectTransform& content = *scrollRect.Content();
    const RectTransform* first = FirstChild(content);
    const int count = ShownChildCount(content);
    if (!first || count == 0)
        return 0;
    const Axis axis = ScrollAxis(scrollRect);
    const float step = GetChildSize(scrollRect, *first, layoutGroup);
    // Negated for a row, so that moving towards later children is positive either way.
    const float sign = axis == HORIZONTAL ? -1.0f : 1.0f;
    const float position = sign * Along(content.AnchoredPosition(), axis);
    const float reference = sign * Along(GetChildPosition(scrollRect, currentIndex, *first, layoutGroup), axis);
    const float moved = position - reference;
    const float steps = std::abs(moved) / step;
    const float fraction = steps - std::floor(steps);
    const float value = position / step;
    // A step of 0 makes these divisions infinite or NaN, and converting such a value to int would
    // be undefined.
    if (!std::isfinite(value) || !std::isfinite(fraction))
        return 0;
    // Forwards, a small fraction stays (floor) and a large one moves on (ceil); backwards the
    // rounding swaps. With step 100, threshold 0.5 and current index 2, position 230 gives 2, 260
    // gives 3, 170 gives ceil(1.7) = 2 and 140 gives floor(1.4) = 1.
    const bool stays = (moved >= 0) == (fraction <= percentToSnapItem);
    const int index = int(stays ? std::floor(value) : std::ceil(value));
    return std::clamp(index, 0, count - 1);
}

int UIScrollRectHelper::GetCurrentIndex(const ScrollView& scrollRect, const LinearLayoutGroup* layoutGroup,
                                        float percentToSnapItem, int currentIndex) {
    const RectTransform& content = *scrollRect.Content();
    const RectTransform* first = FirstChild(content);
    if (!first)
        return 0;
    const int index = GetNearIndex(scrollRect, layoutGroup, percentToSnapItem, currentIndex);
    const Axis axis = ScrollAxis(scrollRect);
    const float step = GetChildSize(scrollRect, *first, layoutGroup);
    const RectTransform& own = *RectTransform::Of(scrollRect.GetSceneObject());
    // Whole children only: a view 350 long with step 100 fits 3, so among 10 shown children the
    // highest index returned is 7.
    const float fits = step > 0 ? std::floor(Along(own.GetRect().Size(), axis) / step) : 0;
    const int visible = std::isfinite(fits) ? int(fits) : 0;
    // A view with room for more children than there are would answer below 0 here.
    return std::max(0, std::min(index, ShownChildCount(content) - visible));
}

// Takes corners 0 and 2 as the lower-left and upper-right ones, so it holds for rectangles that
// aren't rotated in the world.
Rect UIScrollRectHelper::GetWorldRect(const RectTransform& rt) {
    const std::array<Vector3, 4> corners = rt.WorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

Rect UIScrollRectHelper::RectIntersection(const Rect& a, const Rect& b) {
    const float xMin = std::max(a.x, b.x), xMax = std::min(a.XMax(), b.XMax());
    const float yMin = std::max(a.y, b.y), yMax = std::min(a.YMax(), b.YMax());
    if (xMax <= xMin || yMax <= yMin)
        return {};
    return Rect::FromMinMax({xMin, yMin}, {xMax, yMax});
}

// The result indexes Children(), hidden ones included, unlike GetCurrentIndex, which counts shown
// children only.
int UIScrollRectHelper::GetMostVisibleChildIndex(const ScrollView& scrollRect) {
    const Rect view = GetWorldRect(scrollRect.Viewport());
    int best = -1;
    float bestArea = 0;
    const std::vector<Transform*>& children = scrollRect.Content()->Children();
    for (int i = 0; i < int(children.size()); ++i) {
        // A hidden child, such as a pooled row set aside, shows nothing wherever it lies.
        const auto* child = dynamic_cast<const RectTransform*>(children[i]);
        if (!child || !child->GetSceneObject()->IsActiveSelf())
            continue;
        const Rect rect = GetWorldRect(*child);
        if (!(rect.x < view.XMax() && rect.XMax() > view.x && rect.y < view.YMax() && rect.YMax() > view.y))
            continue;
        const Rect overlap = RectIntersection(view, rect);
        if (const float area = overlap.width * overlap.height; best < 0 || area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

REGISTER_COMPONENT(UIScrollRectDragEventTrigger);

void UIScrollRectDragEventTrigger::Describe(Fields& fields) {
    fields.Optional("scrollRect", scrollRect);
    fields.Optional("layoutGroup", layoutGroup);
    fields.Optional("outsideThreshold", outsideThreshold);
    fields.Optional("timeThreshold", timeThreshold);
    fields.Optional("percentImageToSnap", percentImageToSnap);
}

// Falls back to a ScrollView found through GetComponent when none is assigned. With neither,
// content isn't set here, and the drag handlers return early while it is null.
void UIScrollRectDragEventTrigger::Init() {
    if (!scrollRect)
        scrollRect = GetComponent<ScrollView>();
    if (!scrollRect)
        return;
    rectTransform = RectTransform::Of(scrollRect->GetSceneObject());
    content = scrollRect->Content();
    viewport = &scrollRect->Viewport();
    isHorizontal = scrollRect->IsHorizontal();
}

// Clearing content makes later drag events return early; scrollRect is kept, so Init can set the
// rest up again.
void UIScrollRectDragEventTrigger::Dispose() {
    content = nullptr;
    viewport = nullptr;
    verticalValidateResult.reset();
    horizontalValidateResult.reset();
    dragRoutine.Stop();
}

// Passes the last computed index as the reference, so the snap threshold is measured from the
// child the view was last on rather than from where the drag began.
int UIScrollRectDragEventTrigger::ComputeIndex() const {
    return UIScrollRectHelper::GetCurrentIndex(*scrollRect, layoutGroup.Get(), percentImageToSnap, currentIndex);
}

void UIScrollRectDragEventTrigger::OnBeginDrag(PointerEventData&) {
    if (!content)
        return;
    childCount = content->ChildCount();
    dragRoutine.Restart(PullPastEnd());
    currentIndex = ComputeIndex();
    EventBeginDragTriggered(currentIndex);
}

void UIScrollRectDragEventTrigger::OnDrag(PointerEventData&) {
    if (!content)
        return;
    currentIndex = ComputeIndex();
    EventDragTriggered(currentIndex);
}

void UIScrollRectDragEventTrigger::OnEndDrag(PointerEventData&) {
    // Stopped before the content check, so that the routine ends with the drag even when the
    // content is gone.
    dragRoutine.Stop();
    if (!content)
        return;
    currentIndex = ComputeIndex();
    EventEndDragTriggered(currentIndex);
}

// Tests the viewport against the content, not the reverse: a viewport corner beyond the content
// means the content was pulled past an end. Each call refreshes the result that PullPastEnd reads.
bool UIScrollRectDragEventTrigger::IsViewportInside() {
    if (isHorizontal)
        return UIPositionHelper::IsInsideContainer(*viewport, *content, horizontalValidateResult,
                                                   UIAxisTypeEnum::XAxis);
    return UIPositionHelper::IsInsideContainer(*viewport, *content, verticalValidateResult, UIAxisTypeEnum::YAxis);
}

Routine UIScrollRectDragEventTrigger::PullPastEnd() {
    float elapsed = 0;
    // Ends in the first frame where the viewport isn't inside and at least timeThreshold has
    // passed since the drag began. The clock covers the whole drag, not just the time past the
    // end: with 1.5 s, a pull past the end that starts after 2 s is evaluated at once.
    while (!content || !viewport || IsViewportInside() || elapsed < timeThreshold) {
        co_await NextFrame();
        elapsed += Clock::DeltaTime();
    }
    // One evaluation a drag, whether or not the pull went far enough.
    if (horizontalValidateResult) {
        // A viewport reaching beyond the content's right edge means the content was pulled left,
        // past its right end, hence false.
        if (horizontalValidateResult->ExceedRight >= outsideThreshold) {
            EventExceedingHorizontalDragTriggered(false);
            co_return;
        }
        if (horizontalValidateResult->ExceedLeft >= outsideThreshold) {
            EventExceedingHorizontalDragTriggered(true);
            co_return;
        }
    }
    if (verticalValidateResult) {
        if (verticalValidateResult->ExceedTop >= outsideThreshold)
            EventExceedingVerticalDragTriggered(false);
        else if (verticalValidateResult->ExceedBottom >= outsideThreshold)
            EventExceedingVerticalDragTriggered(true);
    }
}

} // namespace pellinor
