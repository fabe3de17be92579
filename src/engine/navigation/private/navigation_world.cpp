/*
 * Keeps the obstacles' discs in step with their transforms and moves the agents over the mesh in
 * the navigation phase. Questions go through `Area`, which brings the discs up to date before it
 * pairs them with the mesh. Searches from blocked points are kept by the question, the mesh's
 * build and an identity of the discs, so an answer is reused only where all three agree.
 */
#include "engine/navigation/private/navigation_world.h"

#include "engine/core/clock.h"
#include "engine/scene/main_loop.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <functional>

namespace engine {
namespace {

// Compares bits, not values, so 0 and -0 differ. The assertion rules out padding, whose stray
// bytes would make equal discs look different.
bool IsSameToTheBit(const BlockedDisc& disc, const BlockedDisc& other) {
    static_assert(sizeof(BlockedDisc) == 4 * sizeof(float));
    return std::memcmp(&disc, &other, sizeof disc) == 0;
}

// Used only within an `assert`, which release builds drop.
[[maybe_unused]] bool IsSameToTheBit(const std::optional<Vector3>& point, const std::optional<Vector3>& other) {
    return point.has_value() == other.has_value() && (!point || std::memcmp(&*point, &*other, sizeof *point) == 0);
}

} // namespace

NavigationWorld::NavigationWorld() {
    MainLoop::On(Phase::Navigation).Add(this, &NavigationWorld::Step);
}

void NavigationWorld::Build(std::vector<CollisionShape> solids, const NavigationSettings& settings) {
    if (!mesh.Build(std::move(solids), settings)) {
        return;
    }
    // Reached only by a real rebuild: the agents stood on the old polygons and have to find their
    // place on the new ones.
    ++buildCount;
    for (NavigationAgent* agent : agents) {
        agent->SnapToMesh();
    }
}

// An obstacle's disc follows only its transform's pose, as `NavigationObstacle::Disc` does. The obstacles' transforms
// are watched, so only those listed as moved since the last question have their poses compared, as a step asks many
// questions between two moves and an agent's move is followed by the next agent's question; and only the discs of the
// obstacles that moved are taken again.
WalkableArea NavigationWorld::Area() {
    const auto discOf = [&](const NavigationObstacle& obstacle) {
        BlockedDisc disc = obstacle.Disc();
        // Widening the disc by the agent's radius lets the agent be tested as a point: an obstacle
        // of 0.5 and an agent of 0.3 give 0.8. The discs therefore depend on the mesh's settings,
        // and a new build has them all taken again.
        disc.radius += mesh.Settings().agentRadius;
        return disc;
    };
    // Taken before the choice below, so that a full retake uses up the list too and old moves
    // don't linger for the next question.
    Transform::TakeWatchedMoves(movedTransforms);
    if (!areDiscsOfTheObstacles || discsMeshBuild != mesh.BuildSerial()) {
        discs.clear();
        discTransforms.clear();
        discPoseVersions.clear();
        discOfTransform.clear();
        for (const NavigationObstacle* obstacle : obstacles) {
            discs.push_back(discOf(*obstacle));
            discTransforms.push_back(obstacle->GetTransform());
            discPoseVersions.push_back(discTransforms.back()->PoseVersion());
            discOfTransform.emplace_back(discTransforms.back(), static_cast<uint32_t>(discs.size() - 1));
        }
        // `std::less` orders unrelated pointers, which a plain `<` does not promise. Obstacles may
        // share a transform; their entries then lie side by side, and the loop below visits each.
        std::sort(discOfTransform.begin(), discOfTransform.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? std::less<const Transform*>()(a.first, b.first) : a.second < b.second;
        });
        discRows.Take(discs);
        ++discsSerial;
        areDiscsOfTheObstacles = true;
        discsMeshBuild = mesh.BuildSerial();
    } else {
        // The obstacles are those that the discs were taken of, so their transforms are too.
        for (const Transform* transform : movedTransforms) {
            auto entry = std::lower_bound(
                discOfTransform.begin(), discOfTransform.end(), transform,
                [](const auto& pair, const Transform* key) { return std::less<const Transform*>()(pair.first, key); });
            for (; entry != discOfTransform.end() && entry->first == transform; ++entry) {
                const uint32_t i = entry->second;
                if (const uint32_t version = transform->PoseVersion(); version != discPoseVersions[i]) {
                    const BlockedDisc moved = discOf(*obstacles[i]);
                    // A pose can change and leave the disc as it was. The serial then stays, and
                    // with it the identity worked out for the discs.
                    if (!IsSameToTheBit(moved, discs[i])) {
                        ++discsSerial;
                    }
                    discs[i] = moved;
                    // Noted even when the disc is unchanged, or the same pose would be worked out
                    // again at the next listing.
                    discPoseVersions[i] = version;
                    discRows.Put(i, discs[i]);
                }
            }
        }
    }
    return {mesh, discs, &discRows};
}

// A number for what the discs hold, not for when they changed: if an obstacle goes away and comes
// back to the same bits, the serial has risen by two but the old identity returns, and its kept
// points count again. It reads the discs as they are, so `Area` must have run first.
uint64_t NavigationWorld::DiscsIdentity() {
    if (identifiedSerial == discsSerial) {
        return identity;
    }
    identifiedSerial = discsSerial;
    for (const NamedDiscs& named : namedDiscs) {
        // Identity 0 marks an unused entry. The test for empty keeps `memcmp` from being given the
        // null data of empty vectors.
        if (named.identity != 0 && named.discs.size() == discs.size() &&
            (discs.empty() || std::memcmp(named.discs.data(), discs.data(), discs.size() * sizeof(BlockedDisc)) == 0)) {
            identity = named.identity;
            return identity;
        }
    }
    // Entries are replaced in turn, oldest first. A forgotten arrangement that returns gets a new
    // number, so its old kept points merely stop matching.
    NamedDiscs& named = namedDiscs[nextNamed];
    nextNamed = (nextNamed + 1) % namedDiscs.size();
    named.discs.assign(discs.begin(), discs.end());
    named.identity = identity = ++identities;
    return identity;
}

// Gives nothing when the mesh has no point in reach. A mesh point that no disc covers is the
// answer itself; otherwise the area searches around the discs.
std::optional<Vector3> NavigationWorld::NearestFreePoint(Vector3 point, float maxDistance) {
    const WalkableArea area = Area();
    // Most questions fall on free ground, which the mesh's own answer, kept by the mesh, and one look at the discs
    // settle: only a blocked point's search is worth keeping.
    const std::optional<Vector3> onMesh = mesh.TryGetNearestPoint(point, maxDistance);
    if (!onMesh || !area.IsBlocked(*onMesh)) {
        return onMesh;
    }
    const std::array<uint32_t, 4> question{std::bit_cast<uint32_t>(point.x), std::bit_cast<uint32_t>(point.y),
                                           std::bit_cast<uint32_t>(point.z), std::bit_cast<uint32_t>(maxDistance)};
    const uint64_t discsIdentity = DiscsIdentity();
    uint64_t hash = 0xcbf29ce484222325 ^ discsIdentity;
    for (const uint32_t word : question) {
        hash = (hash ^ word) * 0x100000001b3;
        hash ^= hash >> 29;
    }
    // Each hash has a single place, and a newcomer overwrites what is there. The whole question is
    // compared below, so two that share a place cost a new search, never a wrong answer.
    KeptPoint& kept = keptPoints[hash % keptPoints.size()];
    if (kept.discsIdentity == discsIdentity && kept.meshBuild == mesh.BuildSerial() && kept.question == question) {
        assert(IsSameToTheBit(kept.point, area.TryGetNearestPoint(point, maxDistance)));
        return kept.point;
    }
    // A search that finds nothing is kept as well, so it is not repeated either.
    kept = {question, discsIdentity, mesh.BuildSerial(), area.TryGetNearestPoint(point, maxDistance, *onMesh)};
    return kept.point;
}

void NavigationWorld::AddObstacle(NavigationObstacle* obstacle) {
    obstacles.push_back(obstacle);
    obstacle->GetTransform()->WatchMoves(true);
    // The discs, versions and transforms are matched to `obstacles` by index, so any change to the
    // list calls for a full retake.
    areDiscsOfTheObstacles = false;
}

void NavigationWorld::RemoveObstacle(const NavigationObstacle* obstacle) {
    // Watching ends only if the obstacle was listed. Its transform is still used here, so it must
    // be alive when it is removed.
    if (std::erase(obstacles, obstacle)) {
        obstacle->GetTransform()->WatchMoves(false);
    }
    areDiscsOfTheObstacles = false;
}

void NavigationWorld::Step() {
    if (agents.empty()) {
        return;
    }
    // Taken once ahead of the loop and handed to every agent, so the obstacles' moves before the
    // step are already in it.
    const WalkableArea area = Area();
    for (NavigationAgent* agent : agents) {
        agent->Step(area, Clock::DeltaTime());
    }
}

} // namespace engine
