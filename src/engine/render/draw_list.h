#pragma once

#include "engine/core/math.h"
#include "engine/render/texture.h"

#include <optional>
#include <span>
#include <vector>

namespace engine {

class Camera;
class Sprite;

struct DrawVertex {
    Vector2 position{0, 0};
    Vector2 uv{0, 0};
    Color color = Color::WHITE;
    /// The third coordinate, for shapes that are not flat.
    float depth = 0;
};

/// A box drawn without a texture, sharp at any size.
struct BoxStyle {
    Color fill = Color::WHITE;
    /// Makes the fill a gradient from `fill` to this.
    std::optional<Color> fillEnd;
    /// Where the gradient runs: 0 is top to bottom, 90 left to right.
    float gradientAngle = 0;
    /// Top left, top right, bottom right, bottom left; each is limited to half the shorter side.
    Vector4 radii{0, 0, 0, 0};
    /// Corners are cut straight instead of rounded.
    bool cut = false;
    /// Leans the box: its top moves right and its bottom left, each by this share of half its height.
    float skew = 0;
    /// Lies inside the box's edge.
    float borderWidth = 0;
    Color border = Color::CLEAR;
    /// A soft shadow or glow, drawn around the box but not behind it.
    float shadowSize = 0;
    Vector2 shadowOffset{0, 0};
    Color shadow = Color::CLEAR;

    bool operator==(const BoxStyle&) const = default;
};

/// What one canvas shows, as triangles in the canvas's own space (y up), in painting order. It knows nothing of the
/// graphics card, and may be kept from frame to frame while nothing changes.
///
///     list.Clear(pixelsPerUnit);
///     list.SetTransform(elementToCanvas);
///     list.AddBox(rect, style);
///     list.AddSprite(rect, *icon);
class DrawList {
public:
    struct Vertex {
        Vector3 position;
        Vector2 uv;
        /// Premultiplied red, green, blue and alpha.
        uint8_t color[4];
        float greyscale;
    };

    /// A run of triangles with one texture. Runs use consecutive vertices and indices.
    struct Run {
        /// Empty for plain colour.
        TexturePtr texture;
        /// Shows what is behind it, blurred, in place of a texture.
        bool isBlur = false;
        uint32_t vertexEnd = 0, indexEnd = 0;
    };

    /// `pixelsPerUnit` is the screen pixels that one canvas unit covers; it sets how fine edges and sprites are.
    void Clear(float pixelsPerUnit = 1);

    /// From the space of the following shapes to the canvas's.
    void SetTransform(const Matrix4& localToCanvas);
    /// Multiplies the following colours; a group's alpha goes here.
    void SetTint(Color value) { tint = value; }
    /// From 0 for full colour to 1 for grey.
    void SetGreyscale(float value) { greyscale = value; }
    /// Whether the following shapes add their light to what is behind them.
    void SetAdditive(bool value) { coverage = value ? 0 : 1; }
    /// Between the two: they add their light and hide this share of what is behind, which keeps their hue.
    void SetCoverage(float share) { coverage = share; }
    /// A rounded corner of a clip: what lies beyond its arc, inside the square between the arc's centre and the
    /// clip's corner, is cut away. The arc is a chain of `steps` straight pieces, as a box's corner is drawn.
    struct ClipCorner {
        Vector2 center{0, 0};
        float radius = 0;
        /// 0 is the top left corner, then clockwise.
        int corner = 0;
        int steps = 1;

        bool operator==(const ClipCorner&) const = default;
        /// The square that the corner cuts within.
        Rect Square() const;
        /// How far from the centre the arc's straight pieces lie, and which way the piece `step` faces.
        float Reach() const;
        Vector2 Outward(int step) const;
        /// Whether a point is left by the corner's cut: it lies outside its square or within its arc.
        bool Keeps(Vector2 point) const;
    };
    /// What shapes are cut to: a rectangle, less the rounding of its own corners and those of the clips around it.
    struct ClipArea {
        Rect rect;
        std::vector<ClipCorner> corners;

        bool operator==(const ClipArea&) const = default;
    };

    /// Cuts the following shapes to a rectangle in the canvas's space, within any earlier one. `radii` (top left, top
    /// right, bottom right, bottom left) round its corners as a box's are, or cut them straight.
    void PushClip(const Rect& canvasRect, Vector4 radii = {0, 0, 0, 0}, bool isCut = false);
    /// The corners that such a clip cuts, for a list of `pixelsPerUnit`, which sets how many pieces an arc has.
    static std::vector<ClipCorner> CornersOf(const Rect& canvasRect, Vector4 radii, bool isCut, float pixelsPerUnit);
    void PopClip();

    void AddQuad(const Rect& rect, const TexturePtr& texture, Color color = Color::WHITE,
                 const Rect& uv = {0, 0, 1, 1});
    /// Triangles of either winding; the texture may be empty.
    void AddMesh(std::span<const DrawVertex> corners, std::span<const uint32_t> triangles, const TexturePtr& texture);
    void AddBox(const Rect& rect, const BoxStyle& style);
    /// Stretches the `uv` part of the sprite over the rectangle.
    void AddSprite(const Rect& rect, const Sprite& sprite, Color color = Color::WHITE, const Rect& uv = {0, 0, 1, 1});
    /// Nine-slice: the border (left, bottom, right, top, in the sprite's units) keeps its size.
    void AddSlicedSprite(const Rect& rect, const Sprite& sprite, Vector4 border, Color color = Color::WHITE);
    /// Blurs everything drawn so far behind the rectangle. The colour multiplies it and its alpha fades it in.
    void AddBlur(const Rect& rect, Color color = Color::WHITE);

    /// Adds the triangles that `from` was given between two of its sizes, with the runs and vertex ranges that
    /// adding them here one by one would give, as if they had been drawn again at the end of this list.
    void AppendPart(const DrawList& from, uint32_t vertexBegin, uint32_t vertexEnd, uint32_t indexBegin,
                    uint32_t indexEnd);

    /// How far the list is filled, to go back to with `Rewind`.
    struct Fill {
        size_t vertices = 0, indices = 0, runs = 0;
        Run last;
    };
    Fill Filled() const { return {vertices.size(), indices.size(), runs.size(), runs.empty() ? Run{} : runs.back()}; }
    /// Takes away what was added since the list was filled so far, and leaves the transform, clips and the rest.
    void Rewind(const Fill& fill);

    /// A part of the list that was handed on unchanged from an earlier painting, and is likely to stay so: the
    /// graphics device may draw it once into a picture and lay that back while its triangles stay the same. `key`
    /// tells one part from the others of the list that the painter hands on from frame to frame.
    struct StillPart {
        uint32_t vertexBegin = 0, vertexEnd = 0, indexBegin = 0, indexEnd = 0;
        uint64_t key = 0;
    };
    /// Marks what was added since the list was filled to `start` as such a part. Parts follow one another.
    void MarkStill(const Fill& start, uint64_t key);
    const std::vector<StillPart>& StillParts() const { return stillParts; }

    /// What the following shapes are cut to, if anything, and how much of what is behind they hide.
    const ClipArea* Clip() const { return clips.empty() ? nullptr : &clips.back(); }
    float Coverage() const { return coverage; }

    /// The screen pixels that a size covers under the current transform, for `Sprite::Rasterize` and text.
    Vector2 PixelSize(Vector2 localSize) const;

    /// Differs from that of every other list, and from this list's own before any change to its triangles.
    uint64_t Revision() const { return revision; }
    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    const std::vector<Run>& Runs() const { return runs; }

private:
    void Append(std::span<const DrawVertex> corners, std::span<const uint32_t> triangles, const TexturePtr& texture,
                bool isBlur);
    Vertex Place(const DrawVertex& corner) const;
    void AppendClipped(const Vertex& a, const Vertex& b, const Vertex& c, const ClipArea& clip);
    void Revise();

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Run> runs;
    std::vector<StillPart> stillParts;
    std::vector<ClipArea> clips;
    /// The polygon being cut, and what is kept of it at each cut.
    std::vector<Vertex> polygon, kept;
    Matrix4 transform{1};
    Color tint = Color::WHITE;
    float greyscale = 0;
    float pixelsPerUnit = 1;
    float coverage = 1;
    uint64_t revision = 0;
};

/// One canvas handed to the renderer for one frame, through `RenderWorld::EventCollectCanvases`.
struct CanvasDraw {
    enum class Mode {
        /// Over all cameras.
        Overlay,
        /// Seen by `camera` alone. It covers what lies behind its plane; models and particles in front cover it.
        Camera,
        /// A flat object in the scene, seen by every camera whose mask has its layer.
        World,
    };

    const DrawList* list = nullptr;
    Mode mode = Mode::Overlay;
    /// From the canvas's space to screen pixels (bottom left is zero) for an overlay, else to the world.
    Matrix4 transform{1};
    int sortingOrder = 0;
    const engine::Camera* camera = nullptr;
    int layer = 0;
};

} // namespace engine
