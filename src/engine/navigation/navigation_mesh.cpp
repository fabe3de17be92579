#include "engine/navigation/navigation_mesh.h"

#include "engine/navigation/private/answer_memo.h"
#include "engine/navigation/private/mesh_baker.h"
#include "engine/navigation/private/polygon_grid.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cfloat>
#include <cmath>
#include <span>
#include <utility>

namespace engine {
namespace {

constexpr int MAX_PATH_POLYGONS = 256;
constexpr int MAX_SEARCH_NODES = 2048;
/// How far from the mesh a point may be and still count as on it.
constexpr float ON_MESH_REACH = 0.5f;
/// The widest reach across of a search for the polygon under a point that the mesh's grid answers.
constexpr float GRID_REACH = 1000;

/// A face of the ground, with what every height over it is worked out from.
struct GroundFace {
    explicit GroundFace(const Triangle& face)
        : corner(face[0]), u(face[1] - face[0]), v(face[2] - face[0]), area(Across(u, v)) {}

    static float Across(Vector3 a, Vector3 b) { return a.x * b.z - a.z * b.x; }

    /// The face's height at a point over it, within a little slack: false where the point is not over it.
    bool TryGetHeight(Vector3 point, float& height) const {
        const Vector3 offset = point - corner;
        const float alongU = Across(offset, v) / area, alongV = Across(u, offset) / area;
        constexpr float SLACK = 1e-4f;
        if (alongU < -SLACK || alongV < -SLACK || alongU + alongV > 1 + SLACK) {
            return false;
        }
        height = corner.y + u.y * alongU + v.y * alongV;
        return true;
    }

    Vector3 corner, u, v;
    float area;
};

uint64_t NextBuildSerial() {
    static std::atomic<uint64_t> serial = 0;
    return ++serial;
}

} // namespace

class NavigationMesh::Baked {
public:
    struct Location {
        dtPolyRef polygon = 0;
        Vector3 point{0, 0, 0};
    };
    /// Each polygon's corners, and its fine triangles' corners in `detailTriangles`, as the library reads them.
    struct PolygonShape {
        std::array<Vector3, DT_VERTS_PER_POLYGON> corners{};
        int cornerCount = 0;
        size_t firstTriangle = 0, triangleCount = 0;
    };

    explicit Baked(BakeResult baked) : result(std::move(baked)) {
        query.init(result.polygons.get(), MAX_SEARCH_NODES);
        for (const Triangle& face : result.ground) {
            ground.emplace_back(face);
        }
        // A mesh is baked as one tile. The bounds of each polygon are those that the library works out afresh for every
        // question, from the polygon's corners, in the same way.
        tile = std::as_const(*result.polygons).getTile(0);
        if (result.polygons->getMaxTiles() != 1 || !tile || !tile->header) {
            tile = nullptr;
            return;
        }
        polygonBase = result.polygons->getPolyRefBase(tile);
        const dtNavMeshParams& tiles = *result.polygons->getParams();
        dtVcopy(&tileOrigin.x, tiles.orig);
        tileWidth = tiles.tileWidth;
        tileDepth = tiles.tileHeight;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& polygon = tile->polys[i];
            Bounds& bounds = polygonBounds.emplace_back();
            dtVcopy(&bounds.min.x, &tile->verts[polygon.verts[0] * 3]);
            dtVcopy(&bounds.max.x, &tile->verts[polygon.verts[0] * 3]);
            for (int j = 1; j < polygon.vertCount; ++j) {
                dtVmin(&bounds.min.x, &tile->verts[polygon.verts[j] * 3]);
                dtVmax(&bounds.max.x, &tile->verts[polygon.verts[j] * 3]);
            }
            PolygonShape& shape = polygonShapes.emplace_back();
            shape.cornerCount = polygon.vertCount;
            for (int j = 0; j < polygon.vertCount; ++j) {
                dtVcopy(&shape.corners[j].x, &tile->verts[polygon.verts[j] * 3]);
            }
            const dtPolyDetail& detail = tile->detailMeshes[i];
            shape.firstTriangle = detailTriangles.size();
            shape.triangleCount = detail.triCount;
            for (int j = 0; j < detail.triCount; ++j) {
                const unsigned char* const corners = &tile->detailTris[(detail.triBase + j) * 4];
                std::array<const float*, 3>& triangle = detailTriangles.emplace_back();
                for (int k = 0; k < 3; ++k) {
                    triangle[k] = corners[k] < polygon.vertCount
                                      ? &tile->verts[polygon.verts[corners[k]] * 3]
                                      : &tile->detailVerts[(detail.vertBase + (corners[k] - polygon.vertCount)) * 3];
                }
            }
        }
        std::vector<PolygonGrid::Polygon> polygons;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& polygon = tile->polys[i];
            const PolygonShape& shape = polygonShapes[i];
            polygons.push_back({std::span(shape.corners).first(size_t(shape.cornerCount)),
                                std::span(detailTriangles).subspan(shape.firstTriangle, shape.triangleCount),
                                polygon.getType() == DT_POLYTYPE_OFFMESH_CONNECTION, IsLetThrough(polygon),
                                polygonBounds[i].min.y, polygonBounds[i].max.y});
        }
        grid = PolygonGrid(polygons, result.ground, [&](Vector2 min, Vector2 max) {
            // The tile's place is that of both corners of the cell, so it lies between the places of the corners of
            // the box round any point of it; and the place of a point a reach away is still worked out in code.
            const std::pair place(tile->header->x, tile->header->y);
            constexpr double NEAR = 1 << 23;
            const auto isNear = [&](float value, float origin, float size) {
                return std::abs((double(value) - origin) / size) < NEAR;
            };
            return TileLocation(Vector3(min.x, 0, min.y)) == place && TileLocation(Vector3(max.x, 0, max.y)) == place &&
                   isNear(min.x - GRID_REACH, tileOrigin.x, tileWidth) &&
                   isNear(max.x + GRID_REACH, tileOrigin.x, tileWidth) &&
                   isNear(min.y - GRID_REACH, tileOrigin.z, tileDepth) &&
                   isNear(max.y + GRID_REACH, tileOrigin.z, tileDepth);
        });
    }

    /// The filter's own test of a polygon.
    bool IsLetThrough(const dtPoly& polygon) const {
        return (polygon.flags & filter.getIncludeFlags()) != 0 && (polygon.flags & filter.getExcludeFlags()) == 0;
    }

    /// The grid's cell of a finite point, where it tells which polygons the point stands over.
    const PolygonGrid::Cell* DecidedCell(Vector3 point) const {
        const PolygonGrid::Cell* const cell = grid.Find(point);
        return cell && cell->isDecided && std::isfinite(point.y) ? cell : nullptr;
    }

    /// Of a cell that tells, the polygon, by its place in the tile, if the cell's points stand over it.
    static const PolygonGrid::Over* OverOf(const PolygonGrid::Cell& cell, dtPolyRef polygon) {
        for (const PolygonGrid::Over& over : cell.overs) {
            if (over.polygon == polygon) {
                return &over;
            }
        }
        return nullptr;
    }

    /// The polygon nearest a point within a box round it, and its point nearest the point: where every question of
    /// the mesh starts.
    std::optional<Location> TryLocate(Vector3 point, float reach = ON_MESH_REACH) const {
        const Vector3 extents(reach, reach + ON_MESH_REACH, reach);
        if (const std::optional<Location> over = TryLocateOver(point, extents)) {
            return over;
        }
        return TryLocatePlainly(point, extents);
    }

    /// The library's own search, which measures every polygon in the box.
    std::optional<Location> TryLocatePlainly(Vector3 point, Vector3 extents) const {
        Location location;
        query.findNearestPoly(&point.x, &extents.x, &filter, &location.polygon, &location.point.x);
        return location.polygon ? std::optional(location) : std::nullopt;
    }

    /// What the library's search finds, found sooner where the point stands over a polygon of the box within a step
    /// of it, as it mostly does; `std::nullopt` where it does not, and the full search must be made.
    ///
    /// The library measures the polygons whose bounds meet the box in their order and keeps the first of the nearest,
    /// where a point over a polygon within a step of it is at no distance at all. So the first polygon at no distance
    /// is the answer, whatever the others are; and a polygon whose bounds the point lies clearly outside is neither
    /// one that it is over nor at no distance, and need not be measured.
    ///
    /// Where the grid tells which polygons a point stands over, only those need be measured: the others are passed
    /// over or found at some distance. The grid tells only in cells that lie in the mesh's one tile, so the test of the
    /// tile passes for the box round any point of such a cell, as far across as the grid's reach.
    std::optional<Location> TryLocateOver(Vector3 point, Vector3 extents) const {
        const PolygonGrid::Cell* const cell = DecidedCell(point);
        if (!cell || !(extents.x >= 0 && extents.x <= GRID_REACH && extents.z >= 0 && extents.z <= GRID_REACH &&
                       std::isfinite(extents.y))) {
            return TryLocateOverPolygons(point, extents);
        }
        const float boxMinY = point.y - extents.y, boxMaxY = point.y + extents.y;
        for (const PolygonGrid::Over& over : cell->overs) {
            if (!over.isLetThrough || boxMinY > over.maxY || boxMaxY < over.minY) {
                continue;
            }
            const std::optional<float> height = over.HeightAt(point);
            if (!height) {
                return TryLocateOverPolygons(point, extents);
            }
            // The library's own measure over a polygon, as below.
            float distance = dtAbs(point.y - *height) - tile->header->walkableClimb;
            distance = distance > 0 ? distance * distance : 0;
            if (distance == 0) {
                return Location{polygonBase | dtPolyRef(over.polygon), WithY(point, *height)};
            }
        }
        return std::nullopt;
    }

    /// The first of a cell's polygons that `TryLocateOver` finds a point of the cell at no distance from; `nullptr`
    /// where it finds none, or a polygon that the cell cannot give the height of. Its height there is worked out only
    /// where it is needed to tell: `height` is left alone where every height that the cell may give lies within a
    /// step of the point, as then the polygon's height is always given and found at no distance.
    [[gnu::always_inline]] const PolygonGrid::Over* TryGetOverWithin(const PolygonGrid::Cell& cell, Vector3 point,
                                                                     std::optional<float>& height) const {
        const float boxMinY = point.y - (2 * ON_MESH_REACH), boxMaxY = point.y + (2 * ON_MESH_REACH);
        const float climb = tile->header->walkableClimb;
        for (const PolygonGrid::Over& over : cell.overs) {
            if (!over.isLetThrough || boxMinY > over.maxY || boxMaxY < over.minY) {
                continue;
            }
            if (over.isAlwaysOver && point.y - over.lowest <= climb && over.highest - point.y <= climb) {
                return &over;
            }
            const std::optional<float> found = over.HeightAt(point);
            if (!found) {
                return nullptr;
            }
            float distance = dtAbs(point.y - *found) - climb;
            distance = distance > 0 ? distance * distance : 0;
            if (distance == 0) {
                height = found;
                return &over;
            }
        }
        return nullptr;
    }

    /// Whether the line between two points is in sight from the first's location to the second's, as `IsInSight` of
    /// their `TryLocate` finds it, answered from the grid alone where both points stand over a polygon that their
    /// cells tell of and the first's polygon is under the second too, as the ray then ends where it starts;
    /// `std::nullopt` where the locations and the ray must be worked out in full.
    std::optional<bool> TryIsInSightWithin(Vector3 from, Vector3 to) const {
        const PolygonGrid::Cell* const start = DecidedCell(from);
        const PolygonGrid::Cell* const end = start ? DecidedCell(to) : nullptr;
        if (!end) {
            return std::nullopt;
        }
        std::optional<float> startHeight, endHeight;
        const PolygonGrid::Over* const startOver = TryGetOverWithin(*start, from, startHeight);
        const PolygonGrid::Over* const endOver = startOver ? TryGetOverWithin(*end, to, endHeight) : nullptr;
        // A height that a cell gives is finite, as its triangles' corners and the point are.
        if (!endOver || (startHeight && !std::isfinite(*startHeight)) || (endHeight && !std::isfinite(*endHeight)) ||
            !(polygonBase | dtPolyRef(startOver->polygon))) {
            return std::nullopt;
        }
        // Both ends over one polygon, the end's over it among its cell's.
        if (startOver->polygon == endOver->polygon) {
            return true;
        }
        if (!OverOf(*end, dtPolyRef(startOver->polygon))) {
            return std::nullopt;
        }
        // Found at no distance, each polygon gives its height.
        const float startAt = startHeight ? *startHeight : *startOver->HeightAt(from);
        const float endAt = endHeight ? *endHeight : *endOver->HeightAt(to);
        return std::abs(startAt - endAt) < ON_MESH_REACH;
    }

    /// `TryLocateOver` measuring each polygon whose bounds the point lies in.
    std::optional<Location> TryLocateOverPolygons(Vector3 point, Vector3 extents) const {
        if (!tile || !dtVisfinite(&point.x) || !dtVisfinite(&extents.x)) {
            return std::nullopt;
        }
        const Vector3 boxMin = point - extents, boxMax = point + extents;
        // The tile is searched only if its place lies among those that the box's corners fall in.
        const auto [minX, minY] = TileLocation(boxMin);
        const auto [maxX, maxY] = TileLocation(boxMax);
        if (tile->header->x < minX || tile->header->x > maxX || tile->header->y < minY || tile->header->y > maxY) {
            return std::nullopt;
        }
        // Far more than the rounding of the library's test of whether a point is over a polygon.
        constexpr float OUTSIDE_MARGIN = 1e-3f;
        const auto count = int(polygonBounds.size());
        for (int i = 0; i < count; ++i) {
            const Bounds& bounds = polygonBounds[i];
            if (boxMin.x > bounds.max.x || boxMax.x < bounds.min.x || boxMin.y > bounds.max.y ||
                boxMax.y < bounds.min.y || boxMin.z > bounds.max.z || boxMax.z < bounds.min.z) {
                continue;
            }
            if (point.x < bounds.min.x - OUTSIDE_MARGIN || point.x > bounds.max.x + OUTSIDE_MARGIN ||
                point.z < bounds.min.z - OUTSIDE_MARGIN || point.z > bounds.max.z + OUTSIDE_MARGIN) {
                continue;
            }
            const dtPoly* const polygon = &tile->polys[i];
            const dtPolyRef reference = polygonBase | dtPolyRef(i);
            if (polygon->getType() == DT_POLYTYPE_OFFMESH_CONNECTION || !IsLetThrough(*polygon)) {
                continue;
            }
            Location location{reference, point};
            bool isOver = false;
            if (const std::optional<float> height = TryGetHeightOver(reference, point)) {
                location.point.y = *height;
                isOver = true;
            } else {
                query.closestPointOnPoly(reference, &point.x, &location.point.x, &isOver);
            }
            // The library's own measure: upright only, less a step, over the polygon, and straight elsewhere.
            const Vector3 offset = point - location.point;
            float distance = dtVlenSqr(&offset.x);
            if (isOver) {
                distance = dtAbs(offset.y) - tile->header->walkableClimb;
                distance = distance > 0 ? distance * distance : 0;
            }
            if (distance == 0) {
                return location;
            }
        }
        return std::nullopt;
    }

    /// The place in the library's grid of tiles of the tile that a point lies in, worked out as the library works it
    /// out: the whole number of tiles that the point lies past the grid's origin, across and along.
    std::pair<int, int> TileLocation(Vector3 point) const {
        const float x = (point.x - tileOrigin.x) / tileWidth, z = (point.z - tileOrigin.z) / tileDepth;
        // Far out, a whole number of tiles need not fit in an `int`; that is the library's to answer.
        constexpr float FAR = 1 << 24;
        if (!(std::abs(x) < FAR && std::abs(z) < FAR)) {
            int column = 0, row = 0;
            result.polygons->calcTileLoc(&point.x, &column, &row);
            return {column, row};
        }
        // Rounded down: a cast rounds toward zero.
        const auto down = [](float value) {
            const int whole = int(value);
            return float(whole) > value ? whole - 1 : whole;
        };
        return {down(x), down(z)};
    }

    /// The library's height of a polygon at a point over it, found as the library finds it: the point is over the
    /// polygon by the library's own test of its corners, and the height is that of the first of its fine triangles
    /// that the library's own test finds the point over. `std::nullopt` where the point is not over the polygon, or
    /// over none of its triangles, where the library measures the triangles' edges instead.
    std::optional<float> TryGetHeightOver(dtPolyRef reference, Vector3 point) const {
        // A reference of the tile is its base with the polygon's place in the low bits.
        const dtPolyRef polygon = reference ^ polygonBase;
        if (!tile || polygon >= polygonShapes.size() ||
            tile->polys[polygon].getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
            return std::nullopt;
        }
        if (const PolygonGrid::Cell* const cell = DecidedCell(point)) {
            const PolygonGrid::Over* const over = OverOf(*cell, polygon);
            if (!over) {
                return std::nullopt;
            }
            if (const std::optional<float> height = over->HeightAt(point)) {
                return height;
            }
        }
        const PolygonShape& shape = polygonShapes[polygon];
        if (!dtPointInPolygon(&point.x, &shape.corners[0].x, shape.cornerCount)) {
            return std::nullopt;
        }
        return HeightOverTriangles(shape, point);
    }

    /// Whether a finite point lies over a valid polygon of the mesh's tile by the library's own test of its corners.
    bool IsOverCorners(dtPolyRef reference, Vector3 point) const {
        const dtPolyRef polygon = reference ^ polygonBase;
        if (!tile || !reference || polygon >= polygonShapes.size() || !dtVisfinite(&point.x)) {
            return false;
        }
        if (const PolygonGrid::Cell* const cell = DecidedCell(point)) {
            return OverOf(*cell, polygon) != nullptr;
        }
        const PolygonShape& shape = polygonShapes[polygon];
        return dtPointInPolygon(&point.x, &shape.corners[0].x, shape.cornerCount);
    }

    /// `TryGetHeightOver` of a point known to lie over the corners of a polygon of the tile.
    std::optional<float> TryGetHeightOverTriangles(dtPolyRef reference, Vector3 point) const {
        const dtPolyRef polygon = reference ^ polygonBase;
        if (tile->polys[polygon].getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
            return std::nullopt;
        }
        if (const PolygonGrid::Cell* const cell = DecidedCell(point)) {
            if (const PolygonGrid::Over* const over = OverOf(*cell, polygon)) {
                if (const std::optional<float> height = over->HeightAt(point)) {
                    return height;
                }
            }
        }
        return HeightOverTriangles(polygonShapes[polygon], point);
    }

    /// The height of the first of a polygon's fine triangles that the library's own test finds a point over.
    [[gnu::always_inline]] std::optional<float> HeightOverTriangles(const PolygonShape& shape, Vector3 point) const {
        for (const std::array<const float*, 3>& triangle :
             std::span(detailTriangles).subspan(shape.firstTriangle, shape.triangleCount)) {
            float height = 0;
            if (dtClosestHeightPointTriangle(&point.x, triangle[0], triangle[1], triangle[2], height)) {
                return height;
            }
        }
        return std::nullopt;
    }

    /// Puts a point of the polygons at the exact height of the highest ground near it.
    ///
    /// Within the grid, only the faces that its cell does not lie far outside are measured.
    Vector3 Grounded(Vector3 point) const { return Grounded(point, grid.Find(point)); }

    /// `Grounded` of a point whose cell of the grid is known: `grid.Find` of it.
    Vector3 Grounded(Vector3 point, const PolygonGrid::Cell* cell) const {
        bool isFound = false;
        float highest = 0;
        const auto take = [&](float height) {
            if ((!isFound || height > highest) && std::abs(height - point.y) < ON_MESH_REACH) {
                highest = height;
                isFound = true;
            }
        };
        const auto measure = [&](const GroundFace& face) {
            float height = 0;
            if (face.TryGetHeight(point, height)) {
                take(height);
            }
        };
        if (cell) {
            // A level face that the cell lies over whole gives its corner's height, as its test would.
            for (const uint32_t face : cell->faces) {
                if (face & PolygonGrid::LEVEL_FACE) {
                    take(ground[face & ~PolygonGrid::LEVEL_FACE].corner.y);
                } else {
                    measure(ground[face]);
                }
            }
        } else {
            std::ranges::for_each(ground, measure);
        }
        return WithY(point, isFound ? highest : point.y);
    }

    /// `Grounded` as plainly as it can be put: each face's height at the point measured afresh.
    Vector3 GroundedPlainly(Vector3 point) const {
        const auto heightOver = [](const Triangle& face, Vector3 at) -> std::optional<float> {
            const auto across = [](Vector3 a, Vector3 b) { return a.x * b.z - a.z * b.x; };
            const Vector3 u = face[1] - face[0], v = face[2] - face[0], offset = at - face[0];
            const float area = across(u, v);
            const float alongU = across(offset, v) / area, alongV = across(u, offset) / area;
            constexpr float SLACK = 1e-4f;
            if (alongU < -SLACK || alongV < -SLACK || alongU + alongV > 1 + SLACK) {
                return std::nullopt;
            }
            return face[0].y + u.y * alongU + v.y * alongV;
        };
        std::optional<float> highest;
        for (const Triangle& face : result.ground) {
            const std::optional<float> height = heightOver(face, point);
            if (height > highest && std::abs(*height - point.y) < ON_MESH_REACH) {
                highest = height;
            }
        }
        return WithY(point, highest.value_or(point.y));
    }

    /// How far along the flat ray from a location to a point the polygons let it go, as the library's ray finds it:
    /// a part of the way, or `FLT_MAX` where it ends on them.
    float RayReach(const Location& from, Vector3 to) const {
        if (const std::optional<float> reach = TryGetRayReachWithin(from, to)) {
            return *reach;
        }
        return RayReachPlainly(from, to);
    }

    float RayReachPlainly(const Location& from, Vector3 to) const {
        dtRaycastHit hit{};
        query.raycast(from.polygon, &from.point.x, &to.x, &filter, 0, &hit);
        return hit.t;
    }

    /// The library's ray, answered without it where it ends in the polygon it starts in or misses that polygon: the
    /// library first clips the ray by that polygon's corners, with the same test, and stops there at once in both
    /// cases. `std::nullopt` where the ray leaves the polygon, and goes on into the next.
    std::optional<float> TryGetRayReachWithin(const Location& from, Vector3 to) const {
        // A reference of the tile is its base with the polygon's place in the low bits; the library checks the rest.
        const uint64_t polygon = from.polygon ^ polygonBase;
        if (!tile || !from.polygon || polygon >= polygonShapes.size() || !dtVisfinite(&from.point.x) ||
            !dtVisfinite(&to.x)) {
            return std::nullopt;
        }
        // Both ends over the polygon by the grid: the library's clip finds the ray inside it, and a ray from inside it
        // to a point off it leaves it, both wherever rounding cannot change the answer, which is where the grid tells.
        const PolygonGrid::Cell* const start = DecidedCell(from.point);
        if (const PolygonGrid::Cell* const end =
                start && OverOf(*start, dtPolyRef(polygon)) ? DecidedCell(to) : nullptr) {
            return OverOf(*end, dtPolyRef(polygon)) ? std::optional(FLT_MAX) : std::nullopt;
        }
        const PolygonShape& shape = polygonShapes[polygon];
        float enters = 0, leaves = 0;
        int enteringEdge = 0, leavingEdge = 0;
        if (!dtIntersectSegmentPoly2D(&from.point.x, &to.x, &shape.corners[0].x, shape.cornerCount, enters, leaves,
                                      enteringEdge, leavingEdge)) {
            return 0.0f;
        }
        return leavingEdge == -1 ? std::optional(FLT_MAX) : std::nullopt;
    }

    /// Where `Slide` from a location toward a point ends, answered from the grid alone where the point's cell tells
    /// that it lies over the location's polygon and gives its height there: the library's slide then ends at the point
    /// at once, as `Slide` finds it by the same tests. `std::nullopt` where the slide must be worked out in full.
    std::optional<Vector3> TrySlideWithin(const Location& from, Vector3 to) const {
        const dtPolyRef polygon = from.polygon ^ polygonBase;
        if (!tile || !from.polygon || polygon >= polygonShapes.size() || !dtVisfinite(&from.point.x) ||
            !dtVisfinite(&to.x)) {
            return std::nullopt;
        }
        const PolygonGrid::Cell* const cell = DecidedCell(to);
        // A polygon that a cell tells of is never an off-mesh connection.
        const PolygonGrid::Over* const over = cell ? OverOf(*cell, polygon) : nullptr;
        const std::optional<float> height = over ? over->HeightAt(to) : std::nullopt;
        if (!height) {
            return std::nullopt;
        }
        return Grounded(WithY(to, *height), cell);
    }

    /// `TrySlideWithin` of `TryLocate` of a point, where the point's cell tells which polygon that finds it over: its
    /// height over the polygon, which the slide then does not need, is worked out only where that is needed to tell.
    std::optional<Vector3> TrySlideWithinFrom(Vector3 from, Vector3 to) const {
        const PolygonGrid::Cell* const cell = DecidedCell(from);
        std::optional<float> height;
        const PolygonGrid::Over* const over = cell ? TryGetOverWithin(*cell, from, height) : nullptr;
        // As in `TryIsInSightWithin`, a height that a cell gives is finite.
        if (!over || (height && !std::isfinite(*height))) {
            return std::nullopt;
        }
        return TrySlideWithin({polygonBase | dtPolyRef(over->polygon), from}, to);
    }

    /// `TryLocate` of a point whose cell tells which polygon that finds it over, and the cell; `std::nullopt` where the
    /// cell cannot tell, and `TryLocate` must be asked.
    std::optional<Location> TryLocateWithin(Vector3 point, const PolygonGrid::Cell*& cell) const {
        cell = DecidedCell(point);
        std::optional<float> height;
        const PolygonGrid::Over* const over = cell ? TryGetOverWithin(*cell, point, height) : nullptr;
        if (!over) {
            return std::nullopt;
        }
        // Found at no distance, the polygon gives its height.
        return Location{polygonBase | dtPolyRef(over->polygon),
                        WithY(point, height ? *height : *over->HeightAt(point))};
    }

    /// `IsInSight` of two locations whose polygons their cells tell of, the second's cell given: where the first's
    /// polygon is among its polygons too, the ray ends on it, as `TryGetRayReachWithin` finds.
    bool IsInSight(const Location& from, const Location& to, const PolygonGrid::Cell& toCell) const {
        if (!from.polygon || !dtVisfinite(&from.point.x) || !dtVisfinite(&to.point.x) ||
            !OverOf(toCell, from.polygon ^ polygonBase)) {
            return IsInSight(from, to);
        }
        return from.polygon == to.polygon || std::abs(from.point.y - to.point.y) < ON_MESH_REACH;
    }

    bool IsInSight(const Location& from, const Location& to) const {
        if (RayReach(from, to.point) < 0.9999f) {
            return false;
        }
        // The ray is flat: on another storey it arrives above or below its goal.
        return from.polygon == to.polygon || std::abs(from.point.y - to.point.y) < ON_MESH_REACH;
    }

    BakeResult result;
    std::vector<GroundFace> ground;
    dtNavMeshQuery query;
    dtQueryFilter filter;
    struct Bounds {
        Vector3 min{0, 0, 0}, max{0, 0, 0};
    };
    const dtMeshTile* tile = nullptr;
    dtPolyRef polygonBase = 0;
    Vector3 tileOrigin{0, 0, 0};
    float tileWidth = 0, tileDepth = 0;
    std::vector<Bounds> polygonBounds;
    std::vector<PolygonShape> polygonShapes;
    std::vector<std::array<const float*, 3>> detailTriangles;
    PolygonGrid grid;
    // Room at once for the questions of a crowd's battle, which would otherwise grow the tables many times over.
    AnswerMemo<4, std::optional<Vector3>, 1 << 16, 1 << 14> nearestPoints;
    AnswerMemo<6, bool, 1 << 16, 1 << 15> walkableLines;
};

float NavigationPath::Length() const {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) {
        length += Distance(corners[i - 1], corners[i]);
    }
    return length;
}

NavigationMesh::NavigationMesh() : buildSerial(NextBuildSerial()) {}
NavigationMesh::~NavigationMesh() = default;

bool NavigationMesh::Build(std::vector<CollisionShape> newSolids, const NavigationSettings& newSettings) {
    if (newSettings == settings && std::ranges::is_permutation(newSolids, solids)) {
        return false;
    }
    BakeResult result = BakeNavigationMesh(newSolids, newSettings);
    baked = result.polygons ? std::make_unique<Baked>(std::move(result)) : nullptr;
    solids = std::move(newSolids);
    settings = newSettings;
    buildSerial = NextBuildSerial();
    return true;
}

std::optional<std::pair<int, int>> NavigationMesh::TryGetTileLocation(Vector3 point, bool isPlain) const {
    if (!baked || !baked->tile) {
        return std::nullopt;
    }
    if (isPlain) {
        int column = 0, row = 0;
        baked->result.polygons->calcTileLoc(&point.x, &column, &row);
        return std::pair(column, row);
    }
    return baked->TileLocation(point);
}

float NavigationMesh::GroundHeight(Vector3 point, bool isPlain) const {
    if (!baked) {
        return point.y;
    }
    return (isPlain ? baked->GroundedPlainly(point) : baked->Grounded(point)).y;
}

std::optional<NavigationMesh::Location> NavigationMesh::TryLocate(Vector3 point, float reach, bool isPlain) const {
    if (!baked) {
        return std::nullopt;
    }
    const auto location = isPlain ? baked->TryLocatePlainly(point, Vector3(reach, reach + ON_MESH_REACH, reach))
                                  : baked->TryLocate(point, reach);
    return location ? std::optional(Location{location->polygon, location->point}) : std::nullopt;
}

float NavigationMesh::RayReach(const Location& from, Vector3 to, bool isPlain) const {
    if (!baked) {
        return 0;
    }
    const Baked::Location start{dtPolyRef(from.polygon), from.point};
    return isPlain ? baked->RayReachPlainly(start, to) : baked->RayReach(start, to);
}

std::optional<Vector3> NavigationMesh::TryGetNearestPoint(Vector3 point, float maxDistance) const {
    if (!baked) {
        return std::nullopt;
    }
    return baked->nearestPoints.Get({point.x, point.y, point.z, maxDistance}, [&]() -> std::optional<Vector3> {
        const auto location = baked->TryLocate(point, maxDistance);
        if (!location) {
            return std::nullopt;
        }
        const Vector3 nearest = baked->Grounded(location->point);
        return Distance(point, nearest) <= maxDistance ? std::optional(nearest) : std::nullopt;
    });
}

NavigationPath NavigationMesh::FindPath(Vector3 from, Vector3 to) const {
    if (!baked) {
        return {};
    }
    // Where the ends' cells tell which polygons they stand over, the cells serve the ray and the ground too.
    const auto locate = [&](Vector3 point, const PolygonGrid::Cell*& cell) {
        std::optional<Baked::Location> location = baked->TryLocateWithin(point, cell);
        if (!location) {
            cell = nullptr;
            location = baked->TryLocate(point);
        }
        return location;
    };
    const PolygonGrid::Cell* startCell = nullptr;
    const PolygonGrid::Cell* goalCell = nullptr;
    const auto start = locate(from, startCell);
    const auto goal = locate(to, goalCell);
    if (!start || !goal) {
        return {};
    }
    if (startCell && goalCell ? baked->IsInSight(*start, *goal, *goalCell) : baked->IsInSight(*start, *goal)) {
        const auto grounded = [&](Vector3 point, const PolygonGrid::Cell* cell) {
            return cell ? baked->Grounded(point, cell) : baked->Grounded(point);
        };
        return {PathStatus::Complete, {grounded(start->point, startCell), grounded(goal->point, goalCell)}};
    }

    std::array<dtPolyRef, MAX_PATH_POLYGONS> polygons;
    int count = 0;
    baked->query.findPath(start->polygon, goal->polygon, &start->point.x, &goal->point.x, &baked->filter,
                          polygons.data(), &count, MAX_PATH_POLYGONS);
    if (count == 0) {
        return {};
    }
    const bool isComplete = polygons[count - 1] == goal->polygon;
    std::array<Vector3, MAX_PATH_POLYGONS> corners;
    int cornerCount = 0;
    baked->query.findStraightPath(&start->point.x, &goal->point.x, polygons.data(), count, &corners[0].x, nullptr,
                                  nullptr, &cornerCount, MAX_PATH_POLYGONS);

    NavigationPath path{isComplete ? PathStatus::Complete : PathStatus::Partial};
    for (const Vector3& corner : std::span(corners).first(cornerCount)) {
        path.corners.push_back(baked->Grounded(corner));
    }
    return path;
}

bool NavigationMesh::IsWalkableLine(Vector3 from, Vector3 to) const {
    if (!baked) {
        return false;
    }
    return baked->walkableLines.Get({from.x, from.y, from.z, to.x, to.y, to.z},
                                    [&] { return IsWalkableLineOnce(from, to); });
}

bool NavigationMesh::IsWalkableLineOnce(Vector3 from, Vector3 to) const {
    if (!baked) {
        return false;
    }
    // Corners lie exactly on the mesh's edge, where a ray would hit at once; so the line is shortened a little.
    const Vector3 inset = ClampMagnitude((to - from) * 0.25f, 0.01f);
    if (const std::optional<bool> isInSight = baked->TryIsInSightWithin(from + inset, to - inset)) {
        return *isInSight;
    }
    const auto start = baked->TryLocate(from + inset);
    const auto goal = baked->TryLocate(to - inset);
    return start && goal && baked->IsInSight(*start, *goal);
}

Vector3 NavigationMesh::Slide(Vector3 from, Vector3 to, bool isPlain) const {
    if (!isPlain && baked) {
        if (const std::optional<Vector3> within = baked->TrySlideWithinFrom(from, to)) {
            return *within;
        }
    }
    const auto start = baked ? baked->TryLocate(from) : std::nullopt;
    if (!start) {
        return from;
    }
    if (!isPlain) {
        if (const std::optional<Vector3> within = baked->TrySlideWithin(*start, to)) {
            return *within;
        }
    }
    std::array<dtPolyRef, 32> visited;
    int count = 0;
    Vector3 reached = start->point;
    // Where the goal lies over the polygon the slide starts in, the library's slide ends there at once, having visited
    // that polygon alone: its first test is the polygon's, by the same test.
    const bool isWithin = !isPlain && dtVisfinite(&start->point.x) && baked->IsOverCorners(start->polygon, to);
    if (isWithin) {
        reached = to;
        visited[0] = start->polygon;
        count = 1;
    } else {
        baked->query.moveAlongSurface(start->polygon, &start->point.x, &to.x, &baked->filter, &reached.x,
                                      visited.data(), &count, int(visited.size()));
    }
    Vector3 onPolygon = start->point;
    if (count > 0) {
        const std::optional<float> height = isWithin ? baked->TryGetHeightOverTriangles(visited[0], reached)
                                                     : baked->TryGetHeightOver(visited[count - 1], reached);
        if (height) {
            onPolygon = WithY(reached, *height);
        } else {
            baked->query.closestPointOnPoly(visited[count - 1], &reached.x, &onPolygon.x, nullptr);
        }
    }
    return baked->Grounded(WithY(reached, onPolygon.y));
}

} // namespace engine
