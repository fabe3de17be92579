/*
 * Turns solids into the polygons that agents walk on, and a list of the faces that can be stood
 * on. Each solid becomes a prism and then triangles, which Recast draws into a grid of cells; the
 * walkable cells are cleared, narrowed, traced into polygons and packed for Detour. The steps hand
 * their work on through the baker's own fields, so their order is fixed and a baker serves for one
 * bake. A library call that fails ends the bake with an exception.
 */
#include "engine/navigation/private/mesh_baker.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

constexpr float FINEST_CELL = 0.15f;
constexpr float CELL_HEIGHT = 0.1f;
/// Wider ground gets coarser cells, which bounds the time that a build takes.
constexpr float MAX_CELLS = 160'000;
constexpr int ROUND_SIDES = 16;
// Counted in cells, so the ground it stands for grows with the cell: at the finest, 16 cells are
// 0.36 square units.
constexpr int MIN_REGION_CELLS = 16;
constexpr int MERGED_REGION_CELLS = 400;
constexpr float MAX_EDGE_ERROR = 1.1f;

/// A solid as the outlines of its two ends. Spheres and capsules count as the cylinder around them.
struct Prism {
    std::vector<Vector3> bottom, top;
};

// The outline runs from the x axis toward the z axis for both kinds of solid, and `Triangulate`
// relies on that sense for its winding. A round solid's corners lie on its circle, so the middles
// of its 16 sides fall about 2% of the radius inside it.
Prism ToPrism(const CollisionShape& solid) {
    std::vector<Vector2> outline{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    if (solid.kind != CollisionShape::Kind::Box) {
        outline.clear();
        for (int side = 0; side < ROUND_SIDES; ++side) {
            const float angle = 2 * PI * float(side) / ROUND_SIDES;
            outline.emplace_back(std::cos(angle), std::sin(angle));
        }
    }
    Prism prism;
    for (const Vector2& corner : outline) {
        prism.bottom.push_back(solid.center + solid.rotation * (solid.extents * Vector3(corner.x, -1, corner.y)));
        prism.top.push_back(solid.center + solid.rotation * (solid.extents * Vector3(corner.x, 1, corner.y)));
    }
    return prism;
}

/// Wound so that the cross product of the first two edges points outward.
std::vector<Triangle> Triangulate(const Prism& prism) {
    const auto& [bottom, top] = prism;
    std::vector<Triangle> faces;
    for (size_t i = 0; i < top.size(); ++i) {
        const size_t next = (i + 1) % top.size();
        faces.push_back({bottom[i], top[i], top[next]});
        faces.push_back({bottom[i], top[next], bottom[next]});
        // Each end is a fan from corner 0. The first and last sides touch that corner and would
        // give faces without area, so a box gets two faces for each end and 12 in all.
        if (i > 0 && next > 0) {
            faces.push_back({top[0], top[next], top[i]});
            faces.push_back({bottom[0], bottom[i], bottom[next]});
        }
    }
    return faces;
}

void Require(bool succeeded) {
    if (!succeeded) {
        throw std::runtime_error("The navigation mesh could not be built");
    }
}

class Baker {
public:
    // Height rounds up and climb rounds down, so that rounding errs toward the stricter walker: a
    // step of 0.45 counts as 4 cells, not 5. The solids are only borrowed and must outlive the
    // baker.
    Baker(std::span<const CollisionShape> solids, const NavigationSettings& settings)
        : solids(solids), settings(settings), height(CeilToInt(settings.agentHeight / CELL_HEIGHT)),
          climb(FloorToInt(settings.stepHeight / CELL_HEIGHT)) {}

    // Moves the result out. Where no polygon came of the trace, `polygons` in the result stays
    // null, though `ground` may still hold faces.
    BakeResult Bake() {
        Rasterize();
        ClearInteriors();
        TracePolygons();
        if (polygons->npolys > 0) {
            Pack();
        }
        return std::move(result);
    }

private:
    void Rasterize() {
        Bounds bounds = solids.front().GetBounds();
        for (const CollisionShape& solid : solids) {
            bounds.Encapsulate(solid.GetBounds());
        }
        // Ground of up to 3,600 square units, such as 60 by 60, keeps the finest cell; 120 by 120
        // gives sqrt(14,400 / 160,000) = 0.3.
        cell = std::max(FINEST_CELL, std::sqrt(bounds.Size().x * bounds.Size().z / MAX_CELLS));
        const Vector3 min = bounds.Min() - cell;
        const Vector3 max = bounds.Max() + cell;
        int width = 0, depth = 0;
        rcCalcGridSize(&min.x, &max.x, cell, &width, &depth);

        rcHeightfield field;
        Require(rcCreateHeightfield(&context, field, width, depth, &min.x, &max.x, cell, CELL_HEIGHT));
        // The y of a face's unit normal is the cosine of its slope, so 45 degrees asks for about
        // 0.707. Walls, at 0, and undersides, below it, fail.
        const float minRise = std::cos(settings.maxSlope * DEG_TO_RAD);
        for (const CollisionShape& solid : solids) {
            for (const Triangle& face : Triangulate(ToPrism(solid))) {
                const bool isGround = Normalize(Cross(face[1] - face[0], face[2] - face[0])).y >= minRise;
                if (isGround) {
                    result.ground.push_back(face);
                }
                // Faces too steep to stand on are drawn as well, since they still take up headroom
                // and stand in the way.
                Require(rcRasterizeTriangle(&context, &face[0].x, &face[1].x, &face[2].x,
                                            isGround ? RC_WALKABLE_AREA : RC_NULL_AREA, field, climb));
            }
        }
        // Low ledges within a climb of walkable ground become walkable first; the headroom test
        // comes after, so that it judges those too.
        rcFilterLowHangingWalkableObstacles(&context, climb, field);
        rcFilterWalkableLowHeightSpans(&context, height, field);
        Require(rcBuildCompactHeightfield(&context, height, climb, field, *cells));
    }

    /// Only faces are rasterised, so the floor inside a tall upright solid would pass for a room.
    void ClearInteriors() {
        for (const CollisionShape& solid : solids) {
            const Bounds bounds = solid.GetBounds();
            // The clearing below works on an upright column, so solids tilted by more than about
            // 2.6 degrees are left out. One lower than the agent has no headroom inside to clear.
            if ((solid.rotation * VECTOR_UP).y < 0.999f || bounds.Size().y < settings.agentHeight) {
                continue;
            }
            const std::vector<Vector3> outline = ToPrism(solid).bottom;
            // Starts a cell below the base, to catch the floor it stands on despite rounding, and
            // stops a step short of the top, so that the top stays walkable. With a step of 0.4, a
            // box from 0 to 3 clears -0.1 to 2.6.
            rcMarkConvexPolyArea(&context, &outline[0].x, int(outline.size()), bounds.Min().y - CELL_HEIGHT,
                                 bounds.Max().y - settings.stepHeight, RC_NULL_AREA, *cells);
        }
    }

    void TracePolygons() {
        const std::unique_ptr<rcContourSet, FreeWith<rcFreeContourSet>> contours(rcAllocContourSet());
        // Narrowing by the agent's radius lets a path treat the agent as a point. It must follow
        // the clearing of interiors, to keep the same distance from those solids: 0.3 over cells
        // of 0.15 takes off 2 cells.
        Require(rcErodeWalkableArea(&context, CeilToInt(settings.agentRadius / cell), *cells));
        // The regions are grown from this field, so it has to be built first.
        Require(rcBuildDistanceField(&context, *cells));
        Require(rcBuildRegions(&context, *cells, 0, MIN_REGION_CELLS, MERGED_REGION_CELLS));
        Require(rcBuildContours(&context, *cells, MAX_EDGE_ERROR, 0, *contours));
        // With no contours the polygon count stays 0, which `Bake` reads as nothing to pack.
        if (contours->nconts > 0) {
            Require(rcBuildPolyMesh(&context, *contours, DT_VERTS_PER_POLYGON, *polygons));
            Require(rcBuildPolyMeshDetail(&context, *polygons, *cells, cell * 8, CELL_HEIGHT, *detail));
        }
    }

    void Pack() {
        // Detour's default filter passes only polygons with a flag set, so one left at 0 would be
        // shut to every such query.
        std::fill_n(polygons->flags, polygons->npolys, 1);
        dtNavMeshCreateParams params{};
        params.verts = polygons->verts;
        params.vertCount = polygons->nverts;
        params.polys = polygons->polys;
        params.polyAreas = polygons->areas;
        params.polyFlags = polygons->flags;
        params.polyCount = polygons->npolys;
        params.nvp = polygons->nvp;
        params.detailMeshes = detail->meshes;
        params.detailVerts = detail->verts;
        params.detailVertsCount = detail->nverts;
        params.detailTris = detail->tris;
        params.detailTriCount = detail->ntris;
        // World units here, unlike `height` and `climb`, which count cells.
        params.walkableHeight = settings.agentHeight;
        params.walkableRadius = settings.agentRadius;
        params.walkableClimb = settings.stepHeight;
        rcVcopy(params.bmin, polygons->bmin);
        rcVcopy(params.bmax, polygons->bmax);
        params.cs = cell;
        params.ch = CELL_HEIGHT;
        params.buildBvTree = false;

        unsigned char* data = nullptr;
        int size = 0;
        Require(dtCreateNavMeshData(&params, &data, &size));
        result.polygons.reset(dtAllocNavMesh());
        // The flag hands `data` over to the mesh, which frees it along with itself.
        Require(dtStatusSucceed(result.polygons->init(data, size, DT_TILE_FREE_DATA)));
    }

    std::span<const CollisionShape> solids;
    NavigationSettings settings;
    int height, climb;
    // Holds its final value only once `Rasterize` has measured the ground; later steps turn
    // distances into cells with it.
    float cell = FINEST_CELL;
    rcContext context{false};
    std::unique_ptr<rcCompactHeightfield, FreeWith<rcFreeCompactHeightfield>> cells{rcAllocCompactHeightfield()};
    std::unique_ptr<rcPolyMesh, FreeWith<rcFreePolyMesh>> polygons{rcAllocPolyMesh()};
    std::unique_ptr<rcPolyMeshDetail, FreeWith<rcFreePolyMeshDetail>> detail{rcAllocPolyMeshDetail()};
    BakeResult result;
};

} // namespace

// No solids give an empty result at once, as `Rasterize` takes its first bounds from the front
// one.
BakeResult BakeNavigationMesh(std::span<const CollisionShape> solids, const NavigationSettings& settings) {
    return solids.empty() ? BakeResult{} : Baker(solids, settings).Bake();
}

} // namespace engine
