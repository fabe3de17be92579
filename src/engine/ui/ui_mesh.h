#pragma once

#include "engine/render/draw_list.h"

#include <vector>

namespace engine {

/// Triangles in an element's local space, with texture coordinates from 0 to 1 over its sprite.
struct UIMesh {
    /// Covers `rect` with the `uv` part of the sprite.
    void AddQuad(const Rect& rect, const Rect& uv, Color color);
    /// Covers a box with the corners and lean of `style`.
    void AddShape(const Rect& rect, const BoxStyle& style, const Rect& uv, Color color);
    /// Covers the slice of that box from `startDegrees` (clockwise from the top) through `sweepDegrees`, which may be
    /// negative. A `ringWidth` above zero leaves the middle open.
    void AddSector(const Rect& rect, const BoxStyle& style, const Rect& uv, Color color, float startDegrees,
                   float sweepDegrees, float ringWidth = 0);

    /// The width over which the inner and outer edge of a sector fade out; a pixel's makes them smooth.
    float feather = 0;
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> triangles;
};

} // namespace engine
