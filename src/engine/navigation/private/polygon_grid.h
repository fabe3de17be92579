#pragma once

#include "engine/core/math.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace engine {

/// A flat grid over a mesh's polygons that tells, for every point of one of its cells, what the library's own tests of
/// a point against the polygons' corners and their fine triangles find: the polygons that the point stands over, each
/// with the first of its fine triangles that the point is over, or the few among which the test of the point's height
/// must choose, and the faces of the ground that it may stand over.
///
/// A cell tells that only where no rounding of those tests could change it: it must lie clear, by a margin far wider
/// than the tests' rounding, of every edge that decides them. A cell nearer than that to such an edge tells nothing of
/// the polygons, and the tests must be made; a point is mostly far from every edge, and the tests cost more than the
/// work they do.
class PolygonGrid {
public:
    /// A polygon of the mesh, as the library reads it.
    struct Polygon {
        std::span<const Vector3> corners;
        std::span<const std::array<const float*, 3>> triangles;
        /// An off-mesh connection is no area to stand over: no cell near one tells anything.
        bool isConnection = false;
        bool isLetThrough = true;
        float minY = 0, maxY = 0;
    };
    /// A fine triangle of a polygon, as the library's test of a point's height over it takes it.
    struct OverTriangle {
        /// The library's height of the triangle at a point, worked out as its test works it out, in the same order:
        /// `std::nullopt` where the test finds the point off the triangle.
        std::optional<float> HeightAt(Vector3 point) const {
            const float offsetX = point.x - corner.x, offsetZ = point.z - corner.z;
            float u = toSecond.z * offsetX - toSecond.x * offsetZ, v = toThird.x * offsetZ - toThird.z * offsetX;
            float area = across;
            if (area < 0) {
                area = -area;
                u = -u;
                v = -v;
            }
            if (!(u >= 0 && v >= 0 && u + v <= area)) {
                return std::nullopt;
            }
            return corner.y + (toThird.y * u + toSecond.y * v) / area;
        }

        /// The triangle's first corner, the ways from it to the other two as the test takes them, and the test's
        /// measure of the triangle's area, which is never too small for it.
        Vector3 corner, toSecond, toThird;
        float across;
    };
    /// A polygon that every point of a cell stands over, with those of its fine triangles, in their order, that the
    /// library's test may find a point of the cell over, up to the first that it finds every point of the cell over.
    struct Over {
        /// The library's height of the polygon at a point of the cell: that of the first of the triangles that its test
        /// finds the point over. `std::nullopt` where it finds it over none of them, as on a thread between two
        /// triangles, where the library measures the triangles' edges instead.
        std::optional<float> HeightAt(Vector3 point) const {
            for (const OverTriangle& triangle : triangles) {
                if (const std::optional<float> height = triangle.HeightAt(point)) {
                    return height;
                }
            }
            return std::nullopt;
        }

        float minY, maxY;
        uint32_t polygon;
        bool isLetThrough;
        /// Whether the test finds every point of the cell over one of the triangles, so that `HeightAt` always
        /// answers; and bounds, with room for rounding, of every height that it answers.
        bool isAlwaysOver;
        float lowest, highest;
        std::span<const OverTriangle> triangles;
    };
    /// What a cell tells of its points.
    struct Cell {
        /// Whether `overs` are all the polygons that its points stand over; they are in the polygons' order.
        bool isDecided = false;
        std::span<const Over> overs;
        /// The faces of the ground, by their places, in their order, that its points may lie over: every other face
        /// is far from the cell. Always known. A place marked with `LEVEL_FACE` is that of a level face that every
        /// point of the cell lies over, whose height at each is its corners'.
        std::span<const uint32_t> faces;
    };

    /// The mark, in a cell's `faces`, of a level face that the cell lies over whole.
    static constexpr uint32_t LEVEL_FACE = uint32_t(1) << 31;

    PolygonGrid() = default;
    PolygonGrid(const PolygonGrid&) = delete;
    PolygonGrid& operator=(const PolygonGrid&) = delete;
    PolygonGrid(PolygonGrid&&) = default;
    PolygonGrid& operator=(PolygonGrid&&) = default;
    /// `isInOneTile` tells whether the whole of a flat box lies in the mesh's one tile, for the library's tests of
    /// tiles.
    PolygonGrid(std::span<const Polygon> polygons, std::span<const std::array<Vector3, 3>> ground,
                const std::function<bool(Vector2 min, Vector2 max)>& isInOneTile);

    /// The cell of a point, or `nullptr` for a point outside the grid or not finite across.
    const Cell* Find(Vector3 point) const {
        const float column = (point.x - origin.x) * perCell, row = (point.z - origin.y) * perCell;
        if (!(column >= 0 && column < float(columns) && row >= 0 && row < float(rows))) {
            return nullptr;
        }
        return &kinds[cells[int(row) * columns + int(column)]];
    }

    /// What the library's own tests find of a point and a polygon: whether the point lies within its corners, and the
    /// height of the first of its fine triangles that the point is over, where it is over one.
    static bool IsWithinPlainly(const Polygon& polygon, Vector3 point);
    static std::optional<float> HeightOverPlainly(const Polygon& polygon, Vector3 point);

    /// How many cells tell which polygons their points stand over, of all.
    std::pair<size_t, size_t> DecidedCells() const;

private:
    Vector2 origin{0, 0};
    float perCell = 0;
    int columns = 0, rows = 0;
    /// The kinds of cells that the grid has, by their place in `kinds`; cells alike share one.
    std::vector<uint16_t> cells;
    std::vector<Cell> kinds;
    std::vector<Over> overs;
    std::vector<OverTriangle> overTriangles;
    std::vector<uint32_t> faces;
};

} // namespace engine
