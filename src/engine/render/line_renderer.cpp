/*
 * Builds a ribbon from a pair of corners at each point, set apart at right angles to both the line
 * and the direction to the eye, and joins neighbouring pairs with two triangles.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/fields.h"
#include "engine/render/draw_list.h"
#include "engine/render/private/view_builder.h"
#include "engine/scene/element.h"

namespace engine {

REGISTER_COMPONENT(LineRenderer);
REGISTER_ELEMENT(line, Transform, [](ElementBuilder& element) { element.Add<LineRenderer>(); });

void LineRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields.Optional("positions", positions);
    fields.Optional("widthMultiplier", widthMultiplier);
}

void LineRenderer::Collect(ViewBuilder& view) const {
    const auto count = uint32_t(positions.size());
    if (count < 2)
        return;
    const Color color = FinalColor();
    const float halfWidth = widthMultiplier / 2;
    std::vector<DrawVertex> corners;
    std::vector<uint32_t> triangles;
    for (uint32_t i = 0; i < count; i++) {
        const Vector3 position = positions[i];
        // An inner point takes its direction from both neighbours, an end point from its only one.
        Vector3 along = positions[std::min(i + 1, count - 1)] - positions[i > 0 ? i - 1 : 0];
        // Repeated points, or a line that doubles back, give no direction to normalize.
        if (Dot(along, along) < 1e-12f)
            along = view.right;
        const Vector3 across = Normalize(Cross(along, view.DirectionToEye(position))) * halfWidth;
        for (const float side : {-1.0f, 1.0f}) {
            const Vector3 corner = position + across * side;
            // The points are already in the world, so z travels as the vertex's depth.
            corners.push_back({Vector2(corner), {}, color, corner.z});
        }
        // The first segment joins corners 0, 1, 3 and 0, 3, 2.
        if (i + 1 < count)
            triangles.insert(triangles.end(), {i * 2, i * 2 + 1, i * 2 + 3, i * 2, i * 2 + 3, i * 2 + 2});
    }
    DrawList& list = view.AddList(sortingOrder, view.DistanceTo(positions.front()));
    list.SetAdditive(material.IsAdditive());
    list.AddMesh(corners, triangles, nullptr);
}

} // namespace engine
