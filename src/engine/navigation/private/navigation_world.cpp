#include "engine/navigation/private/navigation_world.h"

#include "engine/core/clock.h"
#include "engine/scene/main_loop.h"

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
    discs.clear();
    for (const NavigationObstacle* obstacle : obstacles) {
        discs.emplace_back(obstacle->Disc()).radius += mesh.Settings().agentRadius;
    }
    return {mesh, discs};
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
