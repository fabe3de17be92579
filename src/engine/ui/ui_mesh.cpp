/*
 * Builds triangles for plain quads, for boxes with shaped corners, and for slices or rings of such
 * boxes. Outline turns a size and a style into a convex polygon around the centre, which AddShape
 * fills as a fan and AddSector cuts with spokes whose length Reach finds. VertexAt moves such a
 * point into the rectangle and gives it its texture coordinates. The methods append to the mesh,
 * so new indices count from the vertices already there.
 */
#include "engine/ui/ui_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int SEGMENTS_PER_CORNER = 12;

// Clockwise from the top, with y up: 0 gives (0, 1) and 90 gives (1, 0).
Vector2 Direction(float degrees) {
    return {std::sin(degrees * DEG_TO_RAD), std::cos(degrees * DEG_TO_RAD)};
}

/// The edge of a box, clockwise, relative to its centre.
std::vector<Vector2> Outline(Vector2 size, const BoxStyle& style) {
    static const Vector2 CORNERS[] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    const Vector2 half = size / 2.0f;
    std::vector<Vector2> points;
    for (int corner = 0; corner < 4; ++corner) {
        // A radius above half the shorter side would make neighbouring corners overlap.
        const float radius = Clamp(style.radii[corner], 0.0f, std::min(half.x, half.y));
        // A square corner is one point, a cut one is two points with a straight edge between them,
        // and a round one is 13 points.
        const int segments = radius <= 0 ? 0 : style.cut ? 1 : SEGMENTS_PER_CORNER;
        for (int step = 0; step <= segments; ++step) {
            const float degrees = 90 * (float(corner) - 1 + float(step) / float(std::max(segments, 1)));
            const Vector2 point = CORNERS[corner] * (half - radius) + Direction(degrees) * radius;
            points.emplace_back(point.x + point.y * style.skew, point.y);
        }
    }
    return points;
}

/// How far a convex outline lies from its centre in a direction.
float Reach(const std::vector<Vector2>& outline, Vector2 direction) {
    float reach = FLOAT_INFINITY;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2 edge = outline[(i + 1) % outline.size()] - outline[i];
        const Vector2 outward = Normalize(Vector2(-edge.y, edge.x));
        // Measures along `direction` to the line of an edge that it heads towards; the nearest
        // such line bounds a convex shape. In a 100 by 60 box at 45 degrees, the top gives 30 /
        // 0.707 = 42 and the right side 71, so the reach is 42. An edge of no length fails the
        // test.
        if (const float approach = Dot(outward, direction); approach > 1e-5f)
            reach = std::min(reach, Dot(outward, outline[i]) / approach);
    }
    return std::isfinite(reach) ? reach : 0;
}

DrawVertex VertexAt(Vector2 fromCenter, const Rect& rect, const Rect& uv, Color color) {
    return {rect.Center() + fromCenter, uv.Center() + fromCenter / rect.Size() * uv.Size(), color};
}

} // namespace

void UIMesh::AddQuad(const Rect& rect, const Rect& uv, Color color) {
    const auto first = uint32_t(vertices.size());
    vertices.push_back({rect.Min(), uv.Min(), color});
    vertices.push_back({{rect.x, rect.YMax()}, {uv.x, uv.YMax()}, color});
    vertices.push_back({rect.Max(), uv.Max(), color});
    vertices.push_back({{rect.XMax(), rect.y}, {uv.XMax(), uv.y}, color});
    triangles.insert(triangles.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void UIMesh::AddShape(const Rect& rect, const BoxStyle& style, const Rect& uv, Color color) {
    if (rect.width <= 0 || rect.height <= 0)
        return;
    const auto first = uint32_t(vertices.size());
    for (const Vector2& point : Outline(rect.Size(), style))
        vertices.push_back(VertexAt(point, rect, uv, color));
    for (uint32_t i = first + 2; i < vertices.size(); ++i)
        triangles.insert(triangles.end(), {first, i - 1, i});
}

void UIMesh::AddSector(const Rect& rect, const BoxStyle& style, const Rect& uv, Color color, float startDegrees,
                       float sweepDegrees, float ringWidth) {
    if (rect.width <= 0 || rect.height <= 0 || sweepDegrees == 0)
        return;
    const std::vector<Vector2> outline = Outline(rect.Size(), style);
    // A start of 90 with a sweep of -60 becomes a start of 30 with a sweep of 60.
    const float from = std::min(startDegrees, startDegrees + sweepDegrees);
    const float sweep = std::abs(sweepDegrees);

    std::vector<float> angles{0, sweep};
    for (const Vector2& point : outline) {
        // Outline points inside the slice get a spoke of their own, so that the straight pieces
        // between spokes follow the outline without cutting its corners.
        if (const float angle = Repeat(std::atan2(point.x, point.y) * RAD_TO_DEG - from, 360); angle < sweep)
            angles.push_back(angle);
    }
    std::ranges::sort(angles);

    const auto first = uint32_t(vertices.size());
    for (const float angle : angles) {
        const Vector2 direction = Direction(from + angle);
        const float reach = Reach(outline, direction);
        // With a reach of 50, a ring of 10 and a feather of 1, the spoke's vertices lie at 39.5,
        // 40.5, 49.5 and 50.5. Without a ring, the first two meet at the centre and nothing fades
        // there.
        const float inner = ringWidth > 0 ? std::max(reach - ringWidth, 0.0f) : 0;
        const float innerFade = inner > 0 ? feather / 2 : 0;
        vertices.push_back(VertexAt(direction * (inner - innerFade), rect, uv, color.WithAlpha(0)));
        vertices.push_back(VertexAt(direction * (inner + innerFade), rect, uv, color));
        vertices.push_back(VertexAt(direction * (reach - feather / 2), rect, uv, color));
        vertices.push_back(VertexAt(direction * (reach + feather / 2), rect, uv, color.WithAlpha(0)));
    }
    // Joins a spoke to the one before it by three quads: inner fade, solid band and outer fade.
    // This relies on the angles being sorted and on four vertices per spoke.
    for (uint32_t spoke = first + 4; spoke < vertices.size(); spoke += 4) {
        for (uint32_t i = spoke; i < spoke + 3; ++i)
            triangles.insert(triangles.end(), {i - 4, i - 3, i + 1, i + 1, i, i - 4});
    }
}

} // namespace engine
