#pragma once

#include "engine/core/math.h"

#include <optional>
#include <string_view>

namespace engine {

class ElementBuilder;

namespace detail {

/// A side or corner, spelt "top-left", "right", "center" and so on: 0, 0.5 or 1 from the top left for each axis that
/// the words name.
struct Side {
    [[nodiscard]] static std::optional<Side> TryParse(std::string_view text);
    std::string ToString() const;

    Vector2 Or(Vector2 fallback) const { return {x.value_or(fallback.x), y.value_or(fallback.y)}; }

    std::optional<float> x, y;
};

/// Whether an attribute stands on the element itself, and does not come from its look or template.
bool IsWrittenHere(const ElementBuilder& element, std::string_view attribute);

/// Sets the rectangle from `anchor`, `size`, `width`, `height`, `fill`, `fit`, `margin`, `offset`, `pivot` and the
/// limits. An anchored element without a size takes its content's if `hasContent`, and else spans its parent.
void Place(ElementBuilder& element, bool hasContent);

} // namespace detail
} // namespace engine
