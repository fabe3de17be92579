#include "engine/navigation/private/navigation_world.h"

#include "engine/core/clock.h"
#include "engine/scene/main_loop.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <functional>

namespace engine {

NavigationWorld::NavigationWorld() {
    MainLoop::On(Phase::Navigation).Add(this, &NavigationWorld::Step);
}

void NavigationWorld::Build(std::vector<CollisionShape> solids, const NavigationSettings& settings) {
    if (!mesh.Build(std::move(solids), settings)) {
        return;
    }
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
        disc.radius += mesh.Settings().agentRadius;
        return disc;
    };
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
        std::sort(discOfTransform.begin(), discOfTransform.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? std::less<const Transform*>()(a.first, b.first) : a.second < b.second;
        });
        discRows.Take(discs);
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
                    discs[i] = discOf(*obstacles[i]);
                    discPoseVersions[i] = version;
                    discRows.Put(i, discs[i]);
                }
            }
        }
    }
    return {mesh, discs, &discRows};
}

void NavigationWorld::AddObstacle(NavigationObstacle* obstacle) {
    obstacles.push_back(obstacle);
    obstacle->GetTransform()->WatchMoves(true);
    areDiscsOfTheObstacles = false;
}

void NavigationWorld::RemoveObstacle(const NavigationObstacle* obstacle) {
    if (std::erase(obstacles, obstacle)) {
        obstacle->GetTransform()->WatchMoves(false);
    }
    areDiscsOfTheObstacles = false;
}

void NavigationWorld::Step() {
    if (agents.empty()) {
        return;
    }
    const WalkableArea area = Area();
    for (NavigationAgent* agent : agents) {
        agent->Step(area, Clock::DeltaTime());
    }
}

} // namespace engine
