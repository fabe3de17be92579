#pragma once

#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_agent.h"

#include <array>
#include <cstdint>
#include <optional>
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
    /// `Area().TryGetNearestPoint`. The answers are kept while the mesh and the discs stay the same to the bit: the
    /// walkers of a crowd ask again for the same points, step after step, while those round them stand.
    std::optional<Vector3> NearestFreePoint(Vector3 point, float maxDistance);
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
    /// Counts the changes of the discs to the bit.
    uint64_t discsSerial = 1;
    /// Names the discs as they stand by their bits: the discs often stand as they stood a little earlier, as when a
    /// turning fighter's disc comes back to its width of before. `DiscsIdentity` looks for them among the last few
    /// named.
    uint64_t DiscsIdentity();
    struct NamedDiscs {
        uint64_t identity = 0;
        std::vector<BlockedDisc> discs;
    };
    std::array<NamedDiscs, 8> namedDiscs;
    size_t nextNamed = 0;
    uint64_t identities = 0, identifiedSerial = 0, identity = 0;
    /// An answer of `NearestFreePoint`, by the bits of the question, the discs' identity and the mesh's build, in a
    /// slot chosen by the question and the identity.
    struct KeptPoint {
        std::array<uint32_t, 4> question{};
        uint64_t discsIdentity = 0;
        uint64_t meshBuild = 0;
        std::optional<Vector3> point;
    };
    std::array<KeptPoint, 1024> keptPoints;
};

} // namespace engine
