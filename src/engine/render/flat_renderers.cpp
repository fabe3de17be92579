/*
 * Draws flat shapes in the scene: pictures, ground shadows and ground marks. Each `Collect` asks
 * the `ViewBuilder` for a list at a sorting order and distance, sets that list's transform and
 * then adds its shape in the list's own x-y plane. Shadows and marks lay that plane on the ground
 * through `OnGround`. A mark's outline goes to `AddPicture` when the material has a sprite and
 * otherwise to `AddMark`, which relies on the outline running clockwise.
 */
#include "engine/render/flat_renderers.h"

#include "engine/render/private/view_builder.h"
#include "engine/scene/element.h"

namespace engine {
namespace {

/// Marks lie this far above their object, so that a floor at the same height does not cut through them.
constexpr float LIFT = 0.03f;

/// Takes a list's x and y to the object's x and z.
Matrix4 OnGround(const Transform& transform) {
    // Swaps the second and third columns, so a list point (2, 3) lands 2 along the object's x and
    // 3 along its z. The lift is added in world units, so the object's scale and tilt do not
    // change it.
    const Matrix4& local = transform.LocalToWorld();
    return {local[0], local[2], local[1], local[3] + Vector4(0, LIFT, 0, 0)};
}

Rect Centered(Vector2 size) {
    return Rect::FromMinMax(size / -2.0f, size / 2.0f);
}

/// Fills a closed outline that is visible from its centre, and adds a line along it.
void AddMark(DrawList& list, const std::vector<Vector2>& outline, Vector2 center, Color color, float fill, float edge) {
    constexpr float FEATHER = 0.025f;
    constexpr uint32_t RINGS = 4;
    // Without an edge, `line` equals `fill` and the rings only soften the rim. `width` is at least
    // the feather, which keeps the insets in order.
    const float line = edge > 0 ? 1 : fill, width = std::max(edge, FEATHER);
    // With an edge of 0.06 the rings lie 0.085, 0.06, 0.025 and 0 inside the outline: opacity goes
    // from the fill to the full line, holds, then fades to nothing.
    const std::pair<float, float> insetsAndOpacities[RINGS] = {
        {width + FEATHER, fill}, {width, line}, {FEATHER, line}, {0, 0}};
    const auto count = uint32_t(outline.size());
    std::vector<DrawVertex> corners;
    std::vector<uint32_t> triangles;
    for (uint32_t i = 0; i < count; i++) {
        const uint32_t next = (i + 1) % count;
        const Vector2 before = Normalize(outline[i] - outline[(i + count - 1) % count]),
                      after = Normalize(outline[next] - outline[i]);
        // Lengthens the step at a corner so that both sides move in by the same inset: a right
        // angle gives (1, 1), a straight run a unit vector. The floor of 0.1 keeps sharp tips from
        // shooting far inward. Turning right from `along` points inward only for a clockwise
        // outline.
        const Vector2 along = (before + after) / std::max(1 + Dot(before, after), 0.1f), inward(along.y, -along.x);
        for (const auto& [inset, opacity] : insetsAndOpacities) {
            corners.push_back({outline[i] + inward * inset, {}, color.WithAlpha(color.a * opacity)});
        }
        // The centre is pushed after all the rings, so its index is already known: 16 for a
        // rectangle's four corners.
        if (fill > 0)
            triangles.insert(triangles.end(), {count * RINGS, i * RINGS, next * RINGS});
        for (uint32_t ring = 0; ring + 1 < RINGS; ring++) {
            const uint32_t a = i * RINGS + ring, b = next * RINGS + ring;
            triangles.insert(triangles.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    }
    // Fainter than the innermost ring, so the fill brightens outwards.
    corners.push_back({center, {}, color.WithAlpha(color.a * fill * 0.35f)});
    list.AddMesh(corners, triangles, nullptr);
}

void AddPicture(DrawList& list, const std::vector<Vector2>& outline, Vector2 half, Color color, TexturePtr picture) {
    std::vector<DrawVertex> corners{{{0, 0}, {0.5f, 0.5f}, color}};
    std::vector<uint32_t> triangles;
    for (uint32_t i = 0; i < outline.size(); i++) {
        // Maps -half to 0 and +half to 1, so a fan shows its part of the picture instead of
        // squeezing the whole into it.
        corners.push_back({outline[i], outline[i] / half / 2.0f + 0.5f, color});
        triangles.insert(triangles.end(), {0, 1 + i, 1 + (i + 1) % uint32_t(outline.size())});
    }
    list.AddMesh(corners, triangles, std::move(picture));
}

} // namespace

REGISTER_COMPONENT(BillboardRenderer);
REGISTER_COMPONENT(BlobShadow);
REGISTER_COMPONENT(DecalProjector);
REGISTER_ELEMENT(billboard, Transform, [](ElementBuilder& element) { element.Add<BillboardRenderer>(); });
REGISTER_ELEMENT(shadow, Transform, [](ElementBuilder& element) { element.Add<BlobShadow>(); });
REGISTER_ELEMENT(decal, Transform, [](ElementBuilder& element) { element.Add<DecalProjector>(); });

void BillboardRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("size", size);
    fields("stamp", stamp);
    fields("facesCamera", facesCamera);
}

void BillboardRenderer::Collect(ViewBuilder& view) const {
    Matrix4 matrix = GetTransform()->LocalToWorld();
    const Vector3 center(matrix[3]);
    const Vector2 scale(glm::length(matrix[0]), glm::length(matrix[1]));
    // Half the scaled diagonal encloses the quad however it is turned.
    if (!view.Sees(center, Magnitude(size * scale) / 2))
        return;
    // Replaces the object's rotation with the camera's axes but keeps its scale.
    if (facesCamera) {
        matrix[0] = Vector4(view.right * scale.x, 0);
        matrix[1] = Vector4(view.up * scale.y, 0);
    }
    DrawList& list = view.AddList(sortingOrder, view.DistanceTo(center));
    list.SetTransform(matrix);
    list.SetAdditive(material.IsAdditive());
    const Shared<Sprite>& sprite = material.sprite;
    list.AddQuad(Centered(size), AtTextureLevel(sprite ? sprite->Rasterize(sprite->Size()) : TextureOf(stamp)),
                 FinalColor());
}

BlobShadow::BlobShadow() {
    material.color = Color::FromHex(0x080A1C, 0.45f);
}

void BlobShadow::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("size", size);
}

void BlobShadow::Collect(ViewBuilder& view) const {
    DrawList& list = view.AddList(sortingOrder, ViewBuilder::SHADOW_DISTANCE);
    // The matrix keeps the object's scale here, so the shadow grows with it.
    list.SetTransform(OnGround(*GetTransform()));
    list.AddQuad(Centered(size), TextureOf(Stamp::Shadow), FinalColor());
}

DecalProjector::DecalProjector() {
    material.shader = Shader::Unlit;
}

void DecalProjector::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("shape", shape);
    fields("size", size);
    fields("pivot", pivot);
    fields("fill", fill);
    fields("edge", edge);
}

// Clockwise, seen from above.
std::vector<Vector2> DecalProjector::Outline(Vector2 half) const {
    if (shape == DecalShape::Rectangle)
        return {-half, {-half.x, half.y}, half, {half.x, -half.y}};
    constexpr float DEGREES_PER_STEP = 5;
    const float opening = Clamp(InheritedFloat("_Radius"), 1, 360);
    const int steps = CeilToInt(opening / DEGREES_PER_STEP);
    std::vector<Vector2> outline;
    // A full circle has 72 steps and 72 points, as one more would repeat the first. A fan of 90
    // degrees has 18 steps and needs 19 points, from -45 to 45 degrees about +y.
    for (int i = 0; i < steps + (opening < 360); i++) {
        const float angle = (float(i) / float(steps) - 0.5f) * opening * DEG_TO_RAD;
        outline.push_back(Vector2(std::sin(angle), std::cos(angle)) * half);
    }
    // The apex closes the fan; `Collect` recognises a fan by this last point.
    if (opening < 360)
        outline.emplace_back(0, 0);
    return outline;
}

void DecalProjector::Collect(ViewBuilder& view) const {
    // The scale goes into the outline instead of the matrix, so that the edge line keeps its width.
    Matrix4 matrix = OnGround(*GetTransform());
    // Must come before the columns are divided by the scale, so that the pivot is scaled too.
    matrix[3] += matrix[0] * pivot.x + matrix[1] * pivot.y;
    const Vector2 scale(glm::length(matrix[0]), glm::length(matrix[1])), half = Vector2(size) * scale / 2.0f;
    // Written so that NaN fails as well. Past this point both scales are above zero, which the
    // divisions below need.
    if (!(half.x > 0 && half.y > 0) || !view.Sees(Vector3(matrix[3]), Magnitude(half)))
        return;
    matrix[0] /= scale.x;
    matrix[1] /= scale.y;

    DrawList& list = view.AddList(sortingOrder, ViewBuilder::DECAL_DISTANCE);
    list.SetTransform(matrix);
    list.SetAdditive(material.IsAdditive());
    const std::vector<Vector2> outline = Outline(half);
    if (material.sprite)
        return AddPicture(list, outline, half, FinalColor(),
                          AtTextureLevel(material.sprite->Rasterize(material.sprite->Size())));
    const bool isFan = outline.back() == Vector2(0, 0);
    // A fan's apex lies at the origin, so its centre moves forward to lie inside the shape. The
    // edge is limited to half the shorter side.
    AddMark(list, outline, {0, isFan ? half.y * 0.3f : 0}, FinalColor(), fill, std::min({edge, half.x, half.y}));
}

} // namespace engine
