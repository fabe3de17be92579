#pragma once

#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_agent.h"

#include <array>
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
    /// `WalkableArea::IsBlocked` of the area that `Area` last gave, answered by passing over the discs in bulk: every
    /// agent asks it at every step.
    bool IsBlocked(Vector3 point);

    NavigationMesh mesh;
    int buildCount = 0;
    Ref<NavigationSurface> builder;
    std::vector<NavigationObstacle*> obstacles;
    std::vector<NavigationAgent*> agents;

private:
    void Step();
    /// Whether the discs are still those of the obstacles: none has joined or left, none has moved, and the mesh's
    /// walker is the one they were widened for.
    bool AreDiscsCurrent();

    /// The obstacles' discs, kept from one question to the next while they stand: a step asks for them many times.
    std::vector<BlockedDisc> discs;
    /// The discs' centres, and the squares of the reach within which they hold a point, each in a row of its own.
    std::array<std::vector<float>, 4> discRows;
    bool areDiscRowsCurrent = false;
    /// Each obstacle's transform, and its pose version when its disc was taken.
    std::vector<const Transform*> discTransforms;
    std::vector<uint32_t> discPoseVersions;
    bool areDiscsOfTheObstacles = false;
    uint64_t discsMeshBuild = 0;
    /// The transforms' move count when the obstacles' pose versions were last compared with these.
    uint64_t discsMoveCount = 0;
};

} // namespace engine
