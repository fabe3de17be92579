#include "engine/navigation/private/navigation_world.h"

#include "engine/core/clock.h"
#include "engine/scene/main_loop.h"
#include "engine/scene/scene_object.h"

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

// An obstacle's disc follows only its transform's pose, as `NavigationObstacle::Disc` does. The poses are compared
// only when some transform has moved since they last were, as a step asks many questions between two moves, and only
// the discs of the obstacles that moved are taken again.
WalkableArea NavigationWorld::Area() {
    const auto discOf = [&](const NavigationObstacle& obstacle) {
        BlockedDisc disc = obstacle.Disc();
        disc.radius += mesh.Settings().agentRadius;
        return disc;
    };
    if (!areDiscsOfTheObstacles || discsMeshBuild != mesh.BuildSerial()) {
        discs.clear();
        discTransforms.clear();
        discPoseVersions.clear();
        for (const NavigationObstacle* obstacle : obstacles) {
            discs.push_back(discOf(*obstacle));
            discTransforms.push_back(obstacle->GetTransform());
            discPoseVersions.push_back(discTransforms.back()->PoseVersion());
        }
        discRows.Take(discs);
        areDiscsOfTheObstacles = true;
        discsMeshBuild = mesh.BuildSerial();
        discsMoveCount = Transform::MoveCount();
    } else if (Transform::MoveCount() != discsMoveCount) {
        // The obstacles are those that the discs were taken of, so their transforms are too.
        for (size_t i = 0; i < discTransforms.size(); ++i) {
            if (const uint32_t version = discTransforms[i]->PoseVersion(); version != discPoseVersions[i]) {
                discs[i] = discOf(*obstacles[i]);
                discPoseVersions[i] = version;
                discRows.Put(i, discs[i]);
            }
        }
        discsMoveCount = Transform::MoveCount();
    }
    return {mesh, discs, &discRows};
}

void NavigationWorld::AddObstacle(NavigationObstacle* obstacle) {
    obstacles.push_back(obstacle);
    areDiscsOfTheObstacles = false;
}

void NavigationWorld::RemoveObstacle(const NavigationObstacle* obstacle) {
    std::erase(obstacles, obstacle);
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
