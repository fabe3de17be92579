#include "engine/navigation/walkable_area.h"

#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

namespace engine {
namespace {

/// Points are put this far outside a disc, and lines may graze this far into one.
constexpr float CLEARANCE = 0.002f;
constexpr float STOREY_HEIGHT = 2;
constexpr int RING_CORNERS = 8;
constexpr int RIM_SAMPLES = 24;
constexpr float MAX_SLIDE_STEP = 0.25f;
constexpr int MAX_SLIDE_STEPS = 256;

Vector2 Flat(Vector3 point) {
    return {point.x, point.z};
}

Vector3 OnRim(const BlockedDisc& disc, float radius, float turn) {
    return disc.center + Vector3(std::cos(2 * PI * turn), 0, std::sin(2 * PI * turn)) * radius;
}

/// The point straight out from the disc's centre at that distance.
Vector3 PushedOut(const BlockedDisc& disc, Vector3 point, float radius) {
    const Vector3 outward = Normalize(WithY(point - disc.center, 0));
    return WithY(disc.center, point.y) + (outward == VECTOR_ZERO ? VECTOR_BACK : outward) * radius;
}

bool Contains(const BlockedDisc& disc, Vector3 point) {
    const Vector3 offset = point - disc.center;
    const float radius = disc.radius - CLEARANCE;
    return offset.x * offset.x + offset.z * offset.z < radius * radius && std::abs(offset.y) < STOREY_HEIGHT;
}

bool Crosses(const BlockedDisc& disc, Vector3 from, Vector3 to) {
    const Vector2 line = Flat(to - from), toCenter = Flat(disc.center - from);
    const float along = glm::dot(toCenter, line);
    if (along <= 0) {
        return false;
    }
    const Vector3 nearest = from + (to - from) * std::min(along / glm::dot(line, line), 1.0f);
    return Contains({disc.center, std::min(disc.radius, glm::length(toCenter))}, nearest);
}

/// A flat box, round a line or the part of the ground where a disc may be crossed.
struct FlatBox {
    float minX, maxX, minZ, maxZ;

    bool Meets(const FlatBox& other) const {
        // All four are compared, without a branch between them, as a crowd's discs are passed over in bulk.
        return (minX <= other.maxX) & (other.minX <= maxX) & (minZ <= other.maxZ) & (other.minZ <= maxZ);
    }
};

/// How far outside the box of a line a disc's rim may reach and still be measured. The nearest point of the line is
/// inside that box but for rounding, which is far less than this.
constexpr float BOX_SLACK = 0.01f;

FlatBox BoxOf(Vector3 from, Vector3 to) {
    return {std::min(from.x, to.x), std::max(from.x, to.x), std::min(from.z, to.z), std::max(from.z, to.z)};
}

/// A line that does not meet it does not cross the disc, which is how most of a crowd is passed over.
FlatBox BoxOf(const BlockedDisc& disc) {
    const float reach = disc.radius + BOX_SLACK;
    return {disc.center.x - reach, disc.center.x + reach, disc.center.z - reach, disc.center.z + reach};
}

/// A search for the shortest way among a path's own corners and the corners of rings laid round some discs.
///
/// It runs again each time a disc joins. A disc only closes ways, and nodes only join, so what is known of a way
/// between two nodes (its length, whether the mesh lets it through, the discs already found clear of it) holds for
/// the later runs: each way is measured once and tried against each disc once.
///
/// One search is made at a time, and its lists keep their room from one search to the next.
class BypassSearch {
public:
    BypassSearch(const NavigationMesh& mesh, const NavigationPath& direct)
        : mesh(mesh), direct(direct), lists(Lists()) {
        lists.nodes.clear();
        lists.avoided.clear();
        lists.avoidedBoxes.clear();
        lists.wayCount = 0;
        // A way left from an earlier search is stale; once the count wraps, every way is made stale by hand.
        if (++lists.search == 0) {
            std::ranges::fill(lists.ways, Way{});
            lists.search = 1;
        }
        for (const Vector3& corner : direct.corners) {
            lists.nodes.push_back({corner});
        }
    }

    void Avoid(const BlockedDisc& disc) {
        lists.avoided.push_back(disc);
        lists.avoidedBoxes.push_back(BoxOf(disc));
        const float radius = disc.radius / std::cos(PI / RING_CORNERS) + CLEARANCE;
        for (int i = 0; i < RING_CORNERS; ++i) {
            const Vector3 corner = OnRim(disc, radius, float(i) / RING_CORNERS);
            if (const auto onMesh = mesh.TryGetNearestPoint(corner, STOREY_HEIGHT)) {
                lists.nodes.push_back({*onMesh});
            }
        }
    }

    NavigationPath Run() {
        std::vector<Node>& nodes = lists.nodes;
        const size_t goal = direct.corners.size() - 1;
        for (Node& node : nodes) {
            node = {node.point};
            node.estimate = Distance(node.point, nodes[goal].point);
        }
        MakeWays();
        nodes[0].cost = 0;
        lists.open.clear();
        Open(0);
        size_t closest = 0;
        while (const std::optional<size_t> current = TryPickNext()) {
            if (*current == goal) {
                return Trace(goal, direct.status);
            }
            if (nodes[*current].estimate < nodes[closest].estimate) {
                closest = *current;
            }
            Expand(*current);
        }
        return Trace(closest, PathStatus::Partial);
    }

private:
    struct Node {
        Vector3 point;
        float cost = FLOAT_INFINITY;
        size_t previous = 0;
        bool isDone = false;
        /// The straight distance to the goal.
        float estimate = 0;
    };

    /// What is known of the way from one node to another. A search in a crowd holds some hundred thousand of these,
    /// so they are packed small.
    struct Way {
        float length = -1;
        /// The discs before this one in `avoided` leave it clear.
        uint32_t clearOfDiscs = 0;
        bool isCrossed = false;
        /// Unknown until asked of the mesh. Plain values keep the whole of a way plain, to be laid down in bulk.
        enum class Walkable : uint8_t { Unknown, Yes, No } walkable = Walkable::Unknown;
        /// The search that the rest holds for; a way of another search is taken as unknown.
        uint16_t search = 0;
    };
    static_assert(std::is_trivially_copyable_v<Way>);
    static_assert(sizeof(Way) <= 12);

    using Offer = std::pair<float, size_t>;

    struct SearchLists {
        std::vector<Node> nodes;
        std::vector<BlockedDisc> avoided;
        std::vector<FlatBox> avoidedBoxes;
        /// By the node that a way leaves from, then the one it goes to, `stride` to a row; the first `wayCount` of
        /// each row and rows are in use.
        std::vector<Way> ways;
        size_t stride = 0;
        size_t wayCount = 0;
        /// Counts the searches, for telling their ways apart without clearing them.
        uint16_t search = 0;
        /// The offers of nodes to pick, as a heap with the least first, and by their place on a tie.
        std::vector<Offer> open;
    };

    static SearchLists& Lists() {
        static SearchLists lists;
        return lists;
    }

    /// Gives every pair of nodes room for a way, keeping what is known of the ways between the nodes of the last run.
    /// The ways to and from the new nodes are still those of an earlier search, and are cleared as they are reached.
    void MakeWays() {
        const size_t count = lists.nodes.size(), known = lists.wayCount;
        if (count > lists.stride) {
            const size_t stride = std::max(count, 2 * lists.stride);
            std::vector<Way> ways(stride * stride);
            for (size_t from = 0; from < known; ++from) {
                std::copy_n(lists.ways.begin() + from * lists.stride, known, ways.begin() + from * stride);
            }
            lists.ways = std::move(ways);
            lists.stride = stride;
        }
        lists.wayCount = count;
    }

    /// Offers a node whose cost has just fallen. One that cannot be reached is never picked.
    void Open(size_t node) {
        const float estimate = lists.nodes[node].cost + lists.nodes[node].estimate;
        if (estimate < FLOAT_INFINITY) {
            lists.open.emplace_back(estimate, node);
            std::ranges::push_heap(lists.open, std::greater<>());
        }
    }

    /// The node not yet done with the least cost and estimate, the first of them on a tie. An offer made before the
    /// node's cost fell again no longer matches it and is passed over.
    std::optional<size_t> TryPickNext() {
        while (!lists.open.empty()) {
            std::ranges::pop_heap(lists.open, std::greater<>());
            const auto [estimate, node] = lists.open.back();
            lists.open.pop_back();
            if (!lists.nodes[node].isDone && estimate == lists.nodes[node].cost + lists.nodes[node].estimate) {
                return node;
            }
        }
        return std::nullopt;
    }

    void Expand(size_t from) {
        Node* const nodes = lists.nodes.data();
        const size_t count = lists.nodes.size();
        nodes[from].isDone = true;
        const Vector3 point = nodes[from].point;
        const float costSoFar = nodes[from].cost;
        // A walker that stands on a corner must be sent on to the next one.
        const size_t goal = direct.corners.size() - 1;
        Way* const row = &lists.ways[from * lists.stride];
        for (size_t to = 1; to < count; ++to) {
            Node& next = nodes[to];
            if (next.isDone) {
                continue;
            }
            Way& way = row[to];
            if (way.search != lists.search) {
                way = Way{};
                way.search = lists.search;
            }
            if (way.length < 0) {
                way.length = glm::length(point - next.point);
            }
            const bool isStandingOnIt = from == 0 && way.length < CLEARANCE && to != goal;
            const float cost = costSoFar + way.length;
            if (!isStandingOnIt && cost < next.cost && IsOpen(from, to, way)) {
                next.cost = cost;
                next.previous = from;
                Open(to);
            }
        }
    }

    bool IsOpen(size_t from, size_t to, Way& way) const {
        const Vector3 a = lists.nodes[from].point, b = lists.nodes[to].point;
        if (!way.isCrossed && way.clearOfDiscs < lists.avoided.size()) {
            const FlatBox box = BoxOf(a, b);
            uint32_t disc = way.clearOfDiscs;
            for (; disc < lists.avoided.size(); ++disc) {
                if (box.Meets(lists.avoidedBoxes[disc]) && Crosses(lists.avoided[disc], a, b)) {
                    way.isCrossed = true;
                    break;
                }
            }
            way.clearOfDiscs = disc;
        }
        if (way.isCrossed) {
            return false;
        }
        const bool isLegOfDirectPath = to == from + 1 && to < direct.corners.size();
        if (isLegOfDirectPath) {
            return true;
        }
        if (way.walkable == Way::Walkable::Unknown) {
            way.walkable = mesh.IsWalkableLine(a, b) ? Way::Walkable::Yes : Way::Walkable::No;
        }
        return way.walkable == Way::Walkable::Yes;
    }

    NavigationPath Trace(size_t last, PathStatus status) const {
        const std::vector<Node>& nodes = lists.nodes;
        NavigationPath path{status, {nodes[last].point}};
        for (size_t i = last; i != 0; i = nodes[i].previous) {
            path.corners.push_back(nodes[nodes[i].previous].point);
        }
        std::ranges::reverse(path.corners);
        return path;
    }

    const NavigationMesh& mesh;
    const NavigationPath& direct;
    SearchLists& lists;
};

} // namespace

bool WalkableArea::IsBlocked(Vector3 point) const {
    return std::ranges::any_of(discs, [&](const BlockedDisc& disc) { return Contains(disc, point); });
}

std::optional<Vector3> WalkableArea::TryGetNearestPoint(Vector3 point, float maxDistance) const {
    const std::optional<Vector3> onMesh = mesh.TryGetNearestPoint(point, maxDistance);
    if (!onMesh || !IsBlocked(*onMesh)) {
        return onMesh;
    }
    std::optional<Vector3> best;
    float bestDistance = maxDistance;
    const auto consider = [&](Vector3 candidate) {
        if (Distance(Flat(candidate), Flat(point)) > bestDistance || IsBlocked(candidate)) {
            return;
        }
        const auto snapped = mesh.TryGetNearestPoint(WithY(candidate, onMesh->y), STOREY_HEIGHT);
        if (snapped && Distance(*snapped, point) <= bestDistance && !IsBlocked(*snapped)) {
            best = snapped;
            bestDistance = Distance(*snapped, point);
        }
    };
    for (const BlockedDisc& disc : discs) {
        consider(PushedOut(disc, *onMesh, disc.radius + CLEARANCE));
    }
    // Where discs overlap one another or the mesh's edge, the nearest free point is somewhere else on a rim.
    for (const BlockedDisc& disc : discs) {
        if (std::abs(Distance(Flat(disc.center), Flat(point)) - disc.radius) + 2 * CLEARANCE < bestDistance) {
            for (int i = 0; i < RIM_SAMPLES; ++i) {
                consider(OnRim(disc, disc.radius + CLEARANCE, float(i) / RIM_SAMPLES));
            }
        }
    }
    return best;
}

NavigationPath WalkableArea::FindPath(Vector3 from, Vector3 to) const {
    const NavigationPath direct = mesh.FindPath(from, to);
    const BlockedDisc* disc = FindDiscAcross(direct.corners);
    if (!disc) {
        return direct;
    }
    // Only the discs that turn out to be in the way join the search, which keeps it small in a crowd.
    BypassSearch search(mesh, direct);
    NavigationPath path;
    for (; disc; disc = FindDiscAcross(path.corners)) {
        search.Avoid(*disc);
        path = search.Run();
    }
    return path;
}

Vector3 WalkableArea::Slide(Vector3 from, Vector3 to) const {
    const int steps = Clamp(CeilToInt(Distance(Flat(from), Flat(to)) / MAX_SLIDE_STEP), 1, MAX_SLIDE_STEPS);
    const Vector3 step = (to - from) / float(steps);
    for (int i = 0; i < steps; ++i) {
        from = SlideOneStep(from, from + step);
    }
    return from;
}

Vector3 WalkableArea::SlideOneStep(Vector3 from, Vector3 to) const {
    const auto shrunk = [&](const BlockedDisc& disc) {
        return BlockedDisc{disc.center, std::min(disc.radius, Distance(Flat(disc.center), Flat(from)))};
    };
    for (const BlockedDisc& disc : discs) {
        if (Contains(disc, to) && Contains(shrunk(disc), to)) {
            to = PushedOut(disc, to, shrunk(disc).radius);
        }
    }
    const Vector3 reached = mesh.Slide(from, to);
    const bool isWedged = std::ranges::any_of(
        discs, [&](const BlockedDisc& disc) { return Contains(disc, reached) && Contains(shrunk(disc), reached); });
    return isWedged ? from : reached;
}

const BlockedDisc* WalkableArea::FindDiscAcross(std::span<const Vector3> corners) const {
    for (size_t i = 1; i < corners.size(); ++i) {
        const FlatBox box = BoxOf(corners[i - 1], corners[i]);
        for (const BlockedDisc& disc : discs) {
            if (box.Meets(BoxOf(disc)) && Crosses(disc, corners[i - 1], corners[i])) {
                return &disc;
            }
        }
    }
    return nullptr;
}

} // namespace engine
