#pragma once

#include "engine/core/math.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Also the index of a vector's component.
enum Axis { HORIZONTAL = 0, VERTICAL = 1 };

enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// 0, 0.5 or 1 for each axis, counted from the top left.
Vector2 AlignmentFactors(Alignment alignment);

/// Room at the four sides of a rectangle. Spelt as one number, as "x y", or as "left top right bottom".
struct Insets {
    [[nodiscard]] static std::optional<Insets> TryParse(std::string_view text);
    std::string ToString() const;

    /// Left or top.
    float Start(Axis axis) const { return axis == HORIZONTAL ? left : top; }
    float Total(Axis axis) const { return axis == HORIZONTAL ? left + right : top + bottom; }
    bool operator==(const Insets&) const = default;

    float left = 0, top = 0, right = 0, bottom = 0;
};

} // namespace engine
