#pragma once

#include "engine/core/math.h"
#include "engine/physics/collision_shape.h"

#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace engine {

enum class PathStatus { Complete, Partial, Invalid };

/// A way over the navigation mesh. Corner 0 is the start; a partial path ends as near to its goal as it can.
struct NavigationPath {
    PathStatus status = PathStatus::Invalid;
    std::vector<Vector3> corners;

    float Length() const;
};

/// The walker that a mesh is built for.
struct NavigationSettings {
    float agentRadius = 0.3f;
    float agentHeight = 1.6f;
    float stepHeight = 0.4f;
    float maxSlope = 45;

    bool operator==(const NavigationSettings&) const = default;
};

/// The walkable surface of a set of solids. It knows nothing of obstacles, which come and go too often to be built in.
class NavigationMesh {
public:
    NavigationMesh();
    ~NavigationMesh();

    /// Returns false, having done nothing, when the mesh was built from the same input.
    bool Build(std::vector<CollisionShape> solids, const NavigationSettings& settings);
    const NavigationSettings& Settings() const { return settings; }
    /// Different for every build of every mesh, so that what was worked out of one build is never taken for another's.
    uint64_t BuildSerial() const { return buildSerial; }

    /// Where a point meets the mesh: the polygon nearest it within `reach` across (and a little more upright), and the
    /// point of that polygon nearest it. Every question of the mesh starts from one.
    struct Location {
        uint64_t polygon = 0;
        Vector3 point{0, 0, 0};
    };
    /// `isPlain` asks the library's own search, which measures every polygon in reach; the quick one must match it.
    [[nodiscard]] std::optional<Location> TryLocate(Vector3 point, float reach, bool isPlain = false) const;

    /// The place of the tile that a point lies in, in the grid of the mesh's tiles; `isPlain` asks the library.
    [[nodiscard]] std::optional<std::pair<int, int>> TryGetTileLocation(Vector3 point, bool isPlain = false) const;
    /// The height of the highest ground within a step of a point of the polygons, or its own where there is none;
    /// `isPlain` asks the faces of the ground one by one.
    [[nodiscard]] float GroundHeight(Vector3 point, bool isPlain = false) const;

    /// How far along the flat ray from a location toward a point the polygons let it go: the part of the way where it
    /// leaves them, or `FLT_MAX` where it ends on them. `isPlain` asks the library's own ray.
    [[nodiscard]] float RayReach(const Location& from, Vector3 to, bool isPlain = false) const;

    [[nodiscard]] std::optional<Vector3> TryGetNearestPoint(Vector3 point, float maxDistance) const;
    /// Both ends must lie on the mesh, or within a step of it.
    NavigationPath FindPath(Vector3 from, Vector3 to) const;
    bool IsWalkableLine(Vector3 from, Vector3 to) const;
    /// `IsWalkableLine` of a line that will hardly be asked again, whose answer is not kept for it.
    bool IsWalkableLineOnce(Vector3 from, Vector3 to) const;
    /// Goes from a point of the mesh toward another, sliding along the edges in the way; `isPlain` always asks the
    /// library's slide.
    Vector3 Slide(Vector3 from, Vector3 to, bool isPlain = false) const;

private:
    class Baked;

    std::vector<CollisionShape> solids;
    NavigationSettings settings;
    std::unique_ptr<Baked> baked;
    uint64_t buildSerial;
};

} // namespace engine
