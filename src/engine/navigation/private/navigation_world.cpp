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

WalkableArea NavigationWorld::Area() {
    if (!AreDiscsCurrent()) {
        discs.clear();
        discPoseVersions.clear();
        for (const NavigationObstacle* obstacle : obstacles) {
            discs.emplace_back(obstacle->Disc()).radius += mesh.Settings().agentRadius;
            discPoseVersions.push_back(obstacle->GetTransform()->PoseVersion());
        }
        areDiscsOfTheObstacles = true;
        discsMeshBuild = mesh.BuildSerial();
        discsMoveCount = Transform::MoveCount();
    }
    return {mesh, discs};
}

void NavigationWorld::AddObstacle(NavigationObstacle* obstacle) {
    obstacles.push_back(obstacle);
    areDiscsOfTheObstacles = false;
}

void NavigationWorld::RemoveObstacle(const NavigationObstacle* obstacle) {
    std::erase(obstacles, obstacle);
    areDiscsOfTheObstacles = false;
}

// An obstacle's disc follows only its transform's pose, as `NavigationObstacle::Disc` does. The poses are compared
// only when some transform has moved since they last were: a step asks many questions between two moves.
bool NavigationWorld::AreDiscsCurrent() {
    if (!areDiscsOfTheObstacles || discsMeshBuild != mesh.BuildSerial()) {
        return false;
    }
    if (Transform::MoveCount() == discsMoveCount) {
        return true;
    }
    for (size_t i = 0; i < obstacles.size(); ++i) {
        if (obstacles[i]->GetTransform()->PoseVersion() != discPoseVersions[i]) {
            return false;
        }
    }
    discsMoveCount = Transform::MoveCount();
    return true;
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
