#pragma once

#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_agent.h"

#include <utility>
#include <vector>

namespace engine {

/// The mesh, with the enabled obstacles and agents. It steers the agents in the navigation phase.
class NavigationWorld : public Object {
public:
    NavigationWorld();

    void Build(std::vector<CollisionShape> solids, const NavigationSettings& settings);
    /// With the obstacles where they stand now. It is good until the next call.
    WalkableArea Area();
    void AddObstacle(NavigationObstacle* obstacle);
    void RemoveObstacle(const NavigationObstacle* obstacle);

    NavigationMesh mesh;
    int buildCount = 0;
    Ref<NavigationSurface> builder;
    std::vector<NavigationObstacle*> obstacles;
    std::vector<NavigationAgent*> agents;

private:
    void Step();

    /// The obstacles' discs, kept from one question to the next while they stand: a step asks for them many times.
    std::vector<BlockedDisc> discs;
    /// The same discs in bulk: every agent asks at every step whether it stands in one.
    DiscRows discRows;
    /// Each obstacle's transform, and its pose version when its disc was taken.
    std::vector<const Transform*> discTransforms;
    std::vector<uint32_t> discPoseVersions;
    /// Each obstacle transform with each of its discs, in the order of transform and disc, and the watched transforms
    /// that moved since the last question. The list keeps its room when the obstacles are listed again.
    std::vector<std::pair<const Transform*, uint32_t>> discOfTransform;
    std::vector<const Transform*> movedTransforms;
    /// Whether the discs are of the obstacles as they are listed now: none has joined or left since.
    bool areDiscsOfTheObstacles = false;
    uint64_t discsMeshBuild = 0;
};

} // namespace engine
