/*
 * Measures how far the target's top and bottom lie below the content's top, compares them with the
 * part now in view, and sets the scroll position only when an edge lies at or beyond the view's.
 */
#include "game/inventory/widgets/scroll_into_view.h"

#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

namespace pellinor {

ScrollIntoViewResult ScrollElementIntoView(engine::ScrollView& scrollRect, const RectTransform& content,
                                           const RectTransform& viewport, const RectTransform& target) {
    if (!target.IsChildOf(&content))
        return ScrollIntoViewResult::NotInContent;
    // A list filled in this frame is laid out only now.
    engine::RebuildLayout(scrollRect.GetRectTransform());
    const Rect contentRect = content.ScreenRect();
    const Rect viewRect = viewport.ScreenRect();
    const Rect targetRect = target.ScreenRect();
    // Distances run down from the content's top edge, as the list lays its rows out.
    const float offset = contentRect.YMax() - viewRect.YMax();
    const float centre = std::abs(contentRect.YMax() - targetRect.Center().y);
    const float top = centre - 0.5f * targetRect.height;
    const float bottom = centre + 0.5f * targetRect.height;
    const float viewHeight = viewRect.height;
    const float scrollable = contentRect.height - viewHeight;
    const bool isAbove = top - offset <= 0;
    const bool isBelow = viewHeight <= bottom - offset;
    if (!isAbove && !isBelow)
        return ScrollIntoViewResult::AlreadyInView;
    // Leaves before the division below, which would be by zero.
    if (scrollable == 0)
        return ScrollIntoViewResult::NothingToScroll;
    if (isAbove && isBelow)
        return ScrollIntoViewResult::AboveAndBelow;
    // With a content height of 1000, a view of 200 and a target from 600 to 700 that is below the
    // view, progress is (700 - 200) / 800 = 0.625, so the position becomes 0.375, as 1 is the top.
    const float progress = isAbove ? top / scrollable : (bottom - viewHeight) / scrollable;
    scrollRect.SetVerticalNormalizedPosition(1 - std::clamp(progress, 0.0f, 1.0f));
    return ScrollIntoViewResult::Scrolled;
}

} // namespace pellinor
