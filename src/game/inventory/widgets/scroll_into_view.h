#pragma once

#include "engine/ui/scroll_view.h"
#include "game/foundation/prelude.h"

namespace pellinor {

/// What bringing one element of a vertical list into its viewport came to.
enum class ScrollIntoViewResult {
    Scrolled,
    AlreadyInView,
    NotInContent,
    NothingToScroll,
    AboveAndBelow,
};

/// Scrolls a vertical list just far enough that the target shows: a target above the view is aligned at its top, one
/// below at its bottom. The heights are measured on screen, so the list's scale does not matter.
ScrollIntoViewResult ScrollElementIntoView(engine::ScrollView& scrollRect, const RectTransform& content,
                                           const RectTransform& viewport, const RectTransform& target);

} // namespace pellinor
