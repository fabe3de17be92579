#include "engine/render/draw_list.h"

#include "engine/render/sprite.h"

#include <array>

namespace engine {
namespace {

constexpr uint32_t QUAD_TRIANGLES[] = {0, 1, 2, 0, 2, 3};

/// Where each corner lies from a box's centre: top left, then clockwise.
constexpr Vector2 CORNER_SIDES[] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};

/// The straight steps of a quarter of a rounded corner of `radius` pixels. A step of a quarter of n cuts about
/// 0.31 × radius / n² into the curve, so that this many keep every cut within 0.38 of a pixel, well inside the smooth
/// edge of a pixel's width that runs round every box; finer steps would cost triangles that change no pixel.
int CornerSteps(float radius, bool isCut) {
    constexpr float STEPS_PER_ROOT_PIXEL = 0.9f;
    return isCut ? 1 : Clamp(CeilToInt(std::sqrt(radius) * STEPS_PER_ROOT_PIXEL), 1, 16);
}

std::array<DrawVertex, 4> QuadCorners(const Rect& rect, const Rect& uv, Color color) {
    return {{{rect.Min(), uv.Min(), color},
             {{rect.x, rect.YMax()}, {uv.x, uv.YMax()}, color},
             {rect.Max(), uv.Max(), color},
             {{rect.XMax(), rect.y}, {uv.XMax(), uv.y}, color}}};
}

uint8_t ToByte(float value) {
    return uint8_t(ToInt(Clamp01(value) * 255 + 0.5f));
}

DrawList::Vertex Between(const DrawList::Vertex& from, const DrawList::Vertex& to, float t) {
    DrawList::Vertex result{glm::mix(from.position, to.position, t), glm::mix(from.uv, to.uv, t), {}, from.greyscale};
    for (int i = 0; i < 4; i++)
        result.color[i] = uint8_t(Lerp(from.color[i], to.color[i], t) + 0.5f);
    return result;
}

/// Builds a box from concentric outlines. Bands between two outlines give borders, shadows and smooth edges with no
/// work per pixel.
class BoxMesh {
public:
    std::vector<DrawVertex> corners;
    std::vector<uint32_t> triangles;

    BoxMesh(const Rect& rect, const BoxStyle& style, float pixel) : rect(rect), style(style) {
        const float limit = std::min(rect.width, rect.height) / 2;
        radii = glm::clamp(style.radii, 0.0f, limit);
        const float largest = std::max({radii.x, radii.y, radii.z, radii.w});
        const float reach = largest + (style.shadow.a > 0 ? style.shadowSize / 4 : 0);
        steps = CornerSteps(reach / pixel, style.cut);

        // A plain rectangle keeps hard edges, so that two of them meet without a seam.
        const float edge = largest > 0 || style.skew != 0 ? std::min(pixel / 2, limit) : 0;
        if (style.shadow.a > 0 && style.shadowSize > 0)
            AddShadow(edge);
        if (style.fill.a > 0 || (style.fillEnd && style.fillEnd->a > 0))
            AddFill(edge);
        if (style.border.a > 0 && style.borderWidth > 0)
            AddBorder(edge, pixel, limit);
    }

private:
    uint32_t OutlineSize() const { return 4 * (steps + 1); }

    /// Adds the outline that lies `grow` outside the box, and returns its first corner.
    template <class Paint>
    uint32_t AddOutline(float grow, Paint paint, Vector2 shift = {0, 0}) {
        static const Vector2 SIDES[] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
        constexpr float CUT_GROWTH = 0.586f; // 2 - sqrt(2): keeps a cut edge parallel at the same distance
        const auto first = uint32_t(corners.size());
        const Vector2 half = rect.Size() / 2.0f + grow;
        for (int side = 0; side < 4; side++) {
            const bool staysSharp = radii[side] == 0 && grow < style.shadowSize / 4;
            const float radius = staysSharp ? 0 : std::max(radii[side] + grow * (style.cut ? CUT_GROWTH : 1), 0.0f);
            for (int step = 0; step <= steps; step++) {
                const float angle = PI - (float(side) + float(step) / float(steps)) * PI / 2;
                Vector2 point = SIDES[side] * (half - radius) + Vector2(std::cos(angle), std::sin(angle)) * radius;
                const Color color = paint(point);
                point.x += point.y * style.skew;
                corners.push_back({rect.Center() + point + shift, {0, 0}, color});
            }
        }
        return first;
    }

    uint32_t AddOutline(float grow, Color color, Vector2 shift = {0, 0}) {
        return AddOutline(grow, [color](Vector2) { return color; }, shift);
    }

    /// The steps of a sharp corner all lie at one place. A triangle with two corners there covers no pixel but would
    /// still be set up for drawing, so only corners that lie apart are joined.
    bool IsApart(uint32_t from, uint32_t to) const { return corners[from].position != corners[to].position; }

    /// Makes room for `count` more triangles, so that each can be added without a check.
    void Reserve(uint32_t count) {
        if (const size_t needed = triangles.size() + 3 * size_t(count); needed > triangles.capacity())
            triangles.reserve(std::max(needed, 2 * triangles.capacity()));
    }

    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        triangles.push_back(a);
        triangles.push_back(b);
        triangles.push_back(c);
    }

    uint32_t Join(uint32_t inner, uint32_t outer) {
        Reserve(2 * OutlineSize());
        for (uint32_t i = 0; i < OutlineSize(); i++) {
            const uint32_t next = (i + 1) % OutlineSize();
            if (IsApart(outer + i, outer + next))
                AddTriangle(inner + i, outer + i, outer + next);
            if (IsApart(inner + i, inner + next))
                AddTriangle(inner + i, outer + next, inner + next);
        }
        return outer;
    }

    Color FillAt(Vector2 point) const {
        if (!style.fillEnd)
            return style.fill;
        const float angle = style.gradientAngle * DEG_TO_RAD;
        const Vector2 direction(std::sin(angle), -std::cos(angle));
        return Lerp(style.fill, *style.fillEnd, Dot(point, direction) / Dot(rect.Size(), glm::abs(direction)) + 0.5f);
    }

    void AddFill(float edge) {
        const uint32_t first = AddOutline(-edge, [this](Vector2 point) { return FillAt(point); });
        // A zigzag between the two halves avoids the long slivers of a fan.
        Reserve(OutlineSize());
        for (uint32_t low = first, high = first + OutlineSize() - 1; low + 1 < high; low++, high--) {
            if (IsApart(low, low + 1))
                AddTriangle(low, low + 1, high);
            if (IsApart(high - 1, high))
                AddTriangle(low + 1, high - 1, high);
        }
        if (edge > 0)
            Join(first, AddOutline(edge, Color::CLEAR));
    }

    void AddBorder(float edge, float pixel, float limit) {
        const float width = std::min(std::max(style.borderWidth, pixel), limit);
        const Color color = style.border.WithAlpha(style.border.a * std::min(style.borderWidth / width, 1.0f));
        uint32_t last = AddOutline(edge - width, color);
        if (edge > 0)
            Join(AddOutline(std::max(-width - edge, -limit), Color::CLEAR), last);
        last = Join(last, AddOutline(-edge, color));
        if (edge > 0)
            Join(last, AddOutline(edge, Color::CLEAR));
    }

    void AddShadow(float edge) {
        const auto faded = [&](float share) { return style.shadow.WithAlpha(style.shadow.a * share); };
        const float size = std::max(style.shadowSize, Magnitude(style.shadowOffset));
        uint32_t last = AddOutline(-edge, faded(0.75f));
        for (const auto& [distance, share] : {std::pair{0.3f, 0.36f}, {0.62f, 0.11f}, {1.0f, 0.0f}}) {
            last = Join(last, AddOutline(size * distance, faded(share), style.shadowOffset * distance));
        }
    }

    const Rect& rect;
    const BoxStyle& style;
    Vector4 radii;
    int steps;
};

} // namespace

void DrawList::Revise() {
    static uint64_t lastRevision = 0;
    revision = ++lastRevision;
}

void DrawList::Clear(float newPixelsPerUnit) {
    Revise();
    vertices.clear();
    indices.clear();
    runs.clear();
    stillParts.clear();
    clips.clear();
    transform = Matrix4(1);
    tint = Color::WHITE;
    greyscale = 0;
    coverage = 1;
    pixelsPerUnit = newPixelsPerUnit;
}

void DrawList::SetTransform(const Matrix4& localToCanvas) {
    transform = localToCanvas;
}

Rect DrawList::ClipCorner::Square() const {
    const Vector2 far = center + CORNER_SIDES[corner] * radius;
    return Rect::FromMinMax(glm::min(center, far), glm::max(center, far));
}

float DrawList::ClipCorner::Reach() const {
    return radius * std::cos(PI / 4 / float(steps));
}

Vector2 DrawList::ClipCorner::Outward(int step) const {
    const float angle = PI - (float(corner) + (float(step) + 0.5f) / float(steps)) * PI / 2;
    return {std::cos(angle), std::sin(angle)};
}

bool DrawList::ClipCorner::Keeps(Vector2 point) const {
    if (!Square().Contains(point))
        return true;
    const float reach = Reach();
    for (int step = 0; step < steps; step++) {
        if (Dot(point - center, Outward(step)) > reach)
            return false;
    }
    return true;
}

std::vector<DrawList::ClipCorner> DrawList::CornersOf(const Rect& canvasRect, Vector4 radii, bool isCut,
                                                      float pixelsPerUnit) {
    // As a box's corners are drawn: limited to half the shorter side, with as many steps as the largest needs.
    radii = glm::clamp(radii, 0.0f, std::min(canvasRect.width, canvasRect.height) / 2);
    const float largest = std::max({radii.x, radii.y, radii.z, radii.w});
    const int steps = CornerSteps(largest * pixelsPerUnit, isCut);
    std::vector<ClipCorner> corners;
    for (int corner = 0; corner < 4; corner++) {
        if (radii[corner] > 0)
            corners.push_back({canvasRect.Center() + CORNER_SIDES[corner] * (canvasRect.Size() / 2.0f - radii[corner]),
                               radii[corner], corner, steps});
    }
    return corners;
}

void DrawList::PushClip(const Rect& canvasRect, Vector4 radii, bool isCut) {
    ClipArea area{clips.empty() ? canvasRect : canvasRect.Intersection(clips.back().rect), {}};
    const auto keep = [&](const ClipCorner& corner) {
        if (corner.Square().Overlaps(area.rect))
            area.corners.push_back(corner);
    };
    if (!clips.empty())
        std::ranges::for_each(clips.back().corners, keep);
    std::ranges::for_each(CornersOf(canvasRect, radii, isCut, pixelsPerUnit), keep);
    clips.push_back(std::move(area));
}

void DrawList::PopClip() {
    if (!clips.empty())
        clips.pop_back();
}

Vector2 DrawList::PixelSize(Vector2 localSize) const {
    const Vector2 scale(Magnitude(Vector3(transform[0])), Magnitude(Vector3(transform[1])));
    return glm::abs(localSize) * scale * pixelsPerUnit;
}

void DrawList::AddQuad(const Rect& rect, const TexturePtr& texture, Color color, const Rect& uv) {
    if (color.a > 0)
        Append(QuadCorners(rect, uv, color), QUAD_TRIANGLES, texture, false);
}

void DrawList::AddMesh(std::span<const DrawVertex> corners, std::span<const uint32_t> triangles,
                       const TexturePtr& texture) {
    Append(corners, triangles, texture, false);
}

void DrawList::AddBox(const Rect& rect, const BoxStyle& style) {
    const Vector2 density = PixelSize({1, 1});
    if (!(rect.width > 0 && rect.height > 0 && density.x > 0 && density.y > 0) || tint.a <= 0)
        return;
    const BoxMesh mesh(rect, style, 1 / std::max(density.x, density.y));
    Append(mesh.corners, mesh.triangles, nullptr, false);
}

void DrawList::AddSprite(const Rect& rect, const Sprite& sprite, Color color, const Rect& uv) {
    if (uv.width == 0 || uv.height == 0)
        return;
    AddQuad(rect, sprite.Rasterize(PixelSize(rect.Size() / uv.Size())), color, uv);
}

void DrawList::AddSlicedSprite(const Rect& rect, const Sprite& sprite, Vector4 border, Color color) {
    const Vector2 low(border.x, border.y), high(border.z, border.w);
    const Vector2 squeeze = glm::clamp(rect.Size() / glm::max(low + high, 1e-5f), 0.0f, 1.0f);
    const Vector2 positions[] = {rect.Min(), rect.Min() + low * squeeze, rect.Max() - high * squeeze, rect.Max()};
    const Vector2 uvs[] = {{0, 0}, low / sprite.Size(), 1.0f - high / sprite.Size(), {1, 1}};
    const TexturePtr texture = sprite.Rasterize(PixelSize(sprite.Size()));
    for (int y = 0; y < 3; y++) {
        for (int x = 0; x < 3; x++) {
            const auto cell = [&](const Vector2* lines) {
                return Rect::FromMinMax({lines[x].x, lines[y].y}, {lines[x + 1].x, lines[y + 1].y});
            };
            AddQuad(cell(positions), texture, color, cell(uvs));
        }
    }
}

void DrawList::AddBlur(const Rect& rect, Color color) {
    Append(QuadCorners(rect, {}, color), QUAD_TRIANGLES, nullptr, true);
}

DrawList::Vertex DrawList::Place(const DrawVertex& corner) const {
    const Color color = corner.color * tint;
    const float alpha = Clamp01(color.a);
    return {Vector3(transform * Vector4(corner.position, corner.depth, 1)),
            corner.uv,
            {ToByte(color.r * alpha), ToByte(color.g * alpha), ToByte(color.b * alpha), ToByte(alpha * coverage)},
            greyscale};
}

void DrawList::Append(std::span<const DrawVertex> corners, std::span<const uint32_t> triangles,
                      const TexturePtr& texture, bool isBlur) {
    if (tint.a <= 0 || triangles.empty())
        return;
    Revise();
    for (const uint32_t index : triangles) {
        if (index >= corners.size())
            throw std::out_of_range("A triangle names a corner that its mesh does not have");
    }

    const auto first = uint32_t(vertices.size());
    const size_t firstIndex = indices.size();
    Vector2 min(FLOAT_INFINITY), max(-FLOAT_INFINITY);
    for (const DrawVertex& corner : corners) {
        const Vector2 position(vertices.emplace_back(Place(corner)).position);
        min = glm::min(min, position);
        max = glm::max(max, position);
    }

    const Rect bounds = Rect::FromMinMax(min, max);
    const ClipArea* clip = Clip();
    const auto isCutBy = [&](const ClipCorner& corner) { return corner.Square().Overlaps(bounds); };
    if (!clip || (min.x >= clip->rect.x && min.y >= clip->rect.y && max.x <= clip->rect.XMax() &&
                  max.y <= clip->rect.YMax() && std::ranges::none_of(clip->corners, isCutBy))) {
        for (const uint32_t index : triangles)
            indices.push_back(first + index);
    } else {
        const std::vector<Vertex> placed(vertices.begin() + first, vertices.end());
        vertices.resize(first);
        for (size_t i = 0; i + 2 < triangles.size() && bounds.Overlaps(clip->rect); i += 3) {
            AppendClipped(placed[triangles[i]], placed[triangles[i + 1]], placed[triangles[i + 2]], *clip);
        }
    }
    if (indices.size() == firstIndex)
        return;

    if (runs.empty() || isBlur || runs.back().isBlur || runs.back().texture != texture)
        runs.push_back({texture, isBlur});
    runs.back().vertexEnd = uint32_t(vertices.size());
    runs.back().indexEnd = uint32_t(indices.size());
}

void DrawList::AppendPart(const DrawList& from, uint32_t vertexBegin, uint32_t vertexEnd, uint32_t indexBegin,
                          uint32_t indexEnd) {
    if (indexBegin >= indexEnd)
        return;
    Revise();
    const auto shift = uint32_t(vertices.size()) - vertexBegin;
    vertices.insert(vertices.end(), from.vertices.begin() + vertexBegin, from.vertices.begin() + vertexEnd);
    indices.reserve(indices.size() + (indexEnd - indexBegin));
    for (uint32_t i = indexBegin; i < indexEnd; i++)
        indices.push_back(from.indices[i] + shift);
    // The runs are joined as `Append` joins them, so each begins where one began in `from`, or where the part does.
    uint32_t runBegin = 0;
    for (const Run& run : from.runs) {
        if (run.indexEnd > indexBegin && runBegin < indexEnd) {
            if (runs.empty() || run.isBlur || runs.back().isBlur || runs.back().texture != run.texture)
                runs.push_back({run.texture, run.isBlur});
            runs.back().vertexEnd = std::min(run.vertexEnd, vertexEnd) + shift;
            runs.back().indexEnd = uint32_t(indices.size()) - (indexEnd - std::min(run.indexEnd, indexEnd));
        }
        runBegin = run.indexEnd;
    }
}

void DrawList::MarkStill(const Fill& start, uint64_t key) {
    if (indices.size() > start.indices)
        stillParts.push_back({uint32_t(start.vertices), uint32_t(vertices.size()), uint32_t(start.indices),
                              uint32_t(indices.size()), key});
}

void DrawList::Rewind(const Fill& fill) {
    Revise();
    std::erase_if(stillParts, [&](const StillPart& part) { return part.indexEnd > fill.indices; });
    vertices.resize(fill.vertices);
    indices.resize(fill.indices);
    runs.resize(fill.runs);
    if (!runs.empty())
        runs.back() = fill.last;
}

// Cutting here rather than on the graphics card works under any transform and never splits a batch.
void DrawList::AppendClipped(const Vertex& a, const Vertex& b, const Vertex& c, const ClipArea& clip) {
    polygon.assign({a, b, c});
    // Keeps the part of the polygon where the depth inside a straight edge is not below zero.
    // A new corner is then placed on the edge by `placeOnEdge`, where the edge allows it to the bit.
    const auto cut = [&](const auto& depthInside, const auto& placeOnEdge) {
        kept.clear();
        for (size_t i = 0; i < polygon.size(); i++) {
            const Vertex &from = polygon[i], &to = polygon[(i + 1) % polygon.size()];
            const float start = depthInside(from), end = depthInside(to);
            if (start >= 0)
                kept.push_back(from);
            if ((start >= 0) != (end >= 0)) {
                // A side that two triangles share is walked one way by one and the other way by the other; the new
                // corner is blended from the same end in both, so that their pieces meet on it to the bit.
                const auto at = [](const Vertex& vertex) { return std::pair(vertex.position.x, vertex.position.y); };
                kept.push_back(at(from) < at(to) ? Between(from, to, start / (start - end))
                                                 : Between(to, from, end / (end - start)));
                placeOnEdge(kept.back());
            }
        }
        std::swap(polygon, kept);
    };
    for (int side = 0; side < 4 && polygon.size() >= 3; side++) {
        const int axis = side % 2;
        const float edge = side < 2 ? clip.rect.Min()[axis] : clip.rect.Max()[axis];
        // The blend of the two ends can miss the edge by a rounding step, either way; on it, the pieces of
        // neighbouring triangles meet there and none reaches past it.
        cut(
            [&](const Vertex& vertex) {
                return side < 2 ? vertex.position[axis] - edge : edge - vertex.position[axis];
            },
            [&](Vertex& vertex) { vertex.position[axis] = edge; });
    }
    // A corner blended on a later side may lie a rounding step beyond an earlier one.
    for (Vertex& vertex : polygon) {
        vertex.position.x = Clamp(vertex.position.x, clip.rect.x, clip.rect.XMax());
        vertex.position.y = Clamp(vertex.position.y, clip.rect.y, clip.rect.YMax());
    }
    // Each straight piece of a rounded corner's arc cuts only within the corner's square, as the area is convex.
    for (const ClipCorner& corner : clip.corners) {
        if (polygon.size() < 3)
            return;
        Vector2 min(FLOAT_INFINITY), max(-FLOAT_INFINITY);
        for (const Vertex& vertex : polygon) {
            min = glm::min(min, Vector2(vertex.position));
            max = glm::max(max, Vector2(vertex.position));
        }
        if (!corner.Square().Overlaps(Rect::FromMinMax(min, max)))
            continue;
        const float reach = corner.Reach();
        for (int step = 0; step < corner.steps && polygon.size() >= 3; step++) {
            const Vector2 outward = corner.Outward(step);
            cut([&](const Vertex& vertex) { return reach - Dot(Vector2(vertex.position) - corner.center, outward); },
                [](Vertex&) {});
        }
    }
    if (polygon.size() < 3)
        return;

    const auto first = uint32_t(vertices.size());
    vertices.insert(vertices.end(), polygon.begin(), polygon.end());
    for (auto i = uint32_t(2); i < polygon.size(); i++)
        indices.insert(indices.end(), {first, first + i - 1, first + i});
}

} // namespace engine
