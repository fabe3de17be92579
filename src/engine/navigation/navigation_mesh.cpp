#include "engine/navigation/navigation_mesh.h"

#include "engine/navigation/private/mesh_baker.h"

#include <DetourNavMeshQuery.h>

#include <array>
#include <atomic>
#include <bit>
#include <unordered_map>

namespace engine {
namespace {

constexpr int MAX_PATH_POLYGONS = 256;
constexpr int MAX_SEARCH_NODES = 2048;
/// How far from the mesh a point may be and still count as on it.
constexpr float ON_MESH_REACH = 0.5f;

std::optional<float> TryGetHeight(const Triangle& face, Vector3 point) {
    const auto across = [](Vector3 a, Vector3 b) { return a.x * b.z - a.z * b.x; };
    const Vector3 u = face[1] - face[0], v = face[2] - face[0], offset = point - face[0];
    const float area = across(u, v);
    const float alongU = across(offset, v) / area, alongV = across(u, offset) / area;
    constexpr float SLACK = 1e-4f;
    if (alongU < -SLACK || alongV < -SLACK || alongU + alongV > 1 + SLACK) {
        return std::nullopt;
    }
    return face[0].y + u.y * alongU + v.y * alongV;
}

/// Answers to questions of the mesh, kept by the exact bits of the question. A crowd asks most of them again and
/// again: the corners round the fighters that stand, and the lines between them, stay put while they do.
template <size_t N, class Answer>
class AnswerMemo {
public:
    template <class Compute>
    Answer Get(const std::array<float, N>& question, Compute compute) {
        Key key;
        for (size_t i = 0; i < N; ++i) {
            key[i] = std::bit_cast<uint32_t>(question[i]);
        }
        if (const auto known = answers.find(key); known != answers.end()) {
            return known->second;
        }
        // A bound on the memory; the answers are asked again as needed.
        if (answers.size() >= MAX_ANSWERS) {
            answers.clear();
        }
        return answers.emplace(key, compute()).first->second;
    }

private:
    static constexpr size_t MAX_ANSWERS = 1 << 16;
    using Key = std::array<uint32_t, N>;
    struct KeyHash {
        size_t operator()(const Key& key) const {
            uint64_t hash = 0xcbf29ce484222325;
            for (const uint32_t word : key) {
                hash = (hash ^ word) * 0x100000001b3;
                hash ^= hash >> 29;
            }
            return hash;
        }
    };

    std::unordered_map<Key, Answer, KeyHash> answers;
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

    explicit Baked(BakeResult baked) : result(std::move(baked)) { query.init(result.polygons.get(), MAX_SEARCH_NODES); }

    std::optional<Location> TryLocate(Vector3 point, float reach = ON_MESH_REACH) const {
        const Vector3 extents(reach, reach + ON_MESH_REACH, reach);
        Location location;
        query.findNearestPoly(&point.x, &extents.x, &filter, &location.polygon, &location.point.x);
        return location.polygon ? std::optional(location) : std::nullopt;
    }

    /// Puts a point of the polygons at the exact height of the highest ground near it.
    Vector3 Grounded(Vector3 point) const {
        std::optional<float> highest;
        for (const Triangle& face : result.ground) {
            const std::optional<float> height = TryGetHeight(face, point);
            if (height > highest && std::abs(*height - point.y) < ON_MESH_REACH) {
                highest = height;
            }
        }
        return WithY(point, highest.value_or(point.y));
    }

    bool IsInSight(const Location& from, const Location& to) const {
        dtRaycastHit hit{};
        query.raycast(from.polygon, &from.point.x, &to.point.x, &filter, 0, &hit);
        if (hit.t < 0.9999f) {
            return false;
        }
        // The ray is flat: on another storey it arrives above or below its goal.
        return from.polygon == to.polygon || std::abs(from.point.y - to.point.y) < ON_MESH_REACH;
    }

    BakeResult result;
    dtNavMeshQuery query;
    dtQueryFilter filter;
    AnswerMemo<4, std::optional<Vector3>> nearestPoints;
    AnswerMemo<6, bool> walkableLines;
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
    const auto start = baked ? baked->TryLocate(from) : std::nullopt;
    const auto goal = baked ? baked->TryLocate(to) : std::nullopt;
    if (!start || !goal) {
        return {};
    }
    if (baked->IsInSight(*start, *goal)) {
        return {PathStatus::Complete, {baked->Grounded(start->point), baked->Grounded(goal->point)}};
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
    return baked->walkableLines.Get({from.x, from.y, from.z, to.x, to.y, to.z}, [&] {
        // Corners lie exactly on the mesh's edge, where a ray would hit at once; so the line is shortened a little.
        const Vector3 inset = ClampMagnitude((to - from) * 0.25f, 0.01f);
        const auto start = baked->TryLocate(from + inset);
        const auto goal = baked->TryLocate(to - inset);
        return start && goal && baked->IsInSight(*start, *goal);
    });
}

Vector3 NavigationMesh::Slide(Vector3 from, Vector3 to) const {
    const auto start = baked ? baked->TryLocate(from) : std::nullopt;
    if (!start) {
        return from;
    }
    std::array<dtPolyRef, 32> visited;
    int count = 0;
    Vector3 reached = start->point;
    baked->query.moveAlongSurface(start->polygon, &start->point.x, &to.x, &baked->filter, &reached.x, visited.data(),
                                  &count, int(visited.size()));
    Vector3 onPolygon = start->point;
    if (count > 0) {
        baked->query.closestPointOnPoly(visited[count - 1], &reached.x, &onPolygon.x, nullptr);
    }
    return baked->Grounded(WithY(reached, onPolygon.y));
}

} // namespace engine
