#pragma once

#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_agent.h"

#include <vector>

namespace engine {

/// The mesh, with the enabled obstacles and agents. It steers the agents in the navigation phase.
class NavigationWorld : public Object {
public:
    NavigationWorld();

    void Build(std::vector<CollisionShape> solids, const NavigationSettings& settings);
    /// With the obstacles where they stand now. It is good until the next call.
    WalkableArea Area();

    NavigationMesh mesh;
    int buildCount = 0;
    Ref<NavigationSurface> builder;
    std::vector<NavigationObstacle*> obstacles;
    std::vector<NavigationAgent*> agents;

private:
    void Step();

    std::vector<BlockedDisc> discs;
};

} // namespace engine
