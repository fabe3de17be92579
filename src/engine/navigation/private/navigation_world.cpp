#include "engine/navigation/private/navigation_world.h"

#include "engine/core/clock.h"
#include "engine/scene/main_loop.h"
#include "engine/scene/scene_object.h"

#include <cmath>
#include <tuple>

namespace engine {
namespace {

/// A disc holds the points of its storey this far inside its rim, as `WalkableArea` has it.
constexpr float BLOCKED_CLEARANCE = 0.002f;
constexpr float BLOCKED_STOREY_HEIGHT = 2;

} // namespace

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
        discTransforms.clear();
        discPoseVersions.clear();
        for (const NavigationObstacle* obstacle : obstacles) {
            discs.emplace_back(obstacle->Disc()).radius += mesh.Settings().agentRadius;
            discTransforms.push_back(obstacle->GetTransform());
            discPoseVersions.push_back(discTransforms.back()->PoseVersion());
        }
        areDiscRowsCurrent = false;
        areDiscsOfTheObstacles = true;
        discsMeshBuild = mesh.BuildSerial();
        discsMoveCount = Transform::MoveCount();
    }
    return {mesh, discs};
}

bool NavigationWorld::IsBlocked(Vector3 point) {
    if (!areDiscRowsCurrent) {
        for (std::vector<float>& row : discRows) {
            row.clear();
        }
        for (const BlockedDisc& disc : discs) {
            // As `WalkableArea::IsBlocked` measures it.
            const float reach = disc.radius - BLOCKED_CLEARANCE;
            discRows[0].push_back(disc.center.x);
            discRows[1].push_back(disc.center.y);
            discRows[2].push_back(disc.center.z);
            discRows[3].push_back(reach * reach);
        }
        areDiscRowsCurrent = true;
    }
    const auto [xs, ys, zs, reaches] = std::tie(discRows[0], discRows[1], discRows[2], discRows[3]);
    // Without a branch, so that the rows are compared several discs at a time.
    bool isBlocked = false;
    for (size_t i = 0; i < xs.size(); ++i) {
        const float x = point.x - xs[i], y = point.y - ys[i], z = point.z - zs[i];
        isBlocked |= int(x * x + z * z < reaches[i]) & int(std::abs(y) < BLOCKED_STOREY_HEIGHT);
    }
    return isBlocked;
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
    // The obstacles are those that the discs were taken of, so their transforms are too.
    for (size_t i = 0; i < discTransforms.size(); ++i) {
        if (discTransforms[i]->PoseVersion() != discPoseVersions[i]) {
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
