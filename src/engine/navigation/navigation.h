#pragma once

#include "engine/navigation/walkable_area.h"
#include "engine/scene/component.h"
#include "engine/scene/layer.h"

#include <optional>

namespace engine {

/// Questions to the one navigation mesh, less its enabled obstacles.
class Navigation {
public:
    [[nodiscard]] static std::optional<Vector3> TrySamplePosition(Vector3 point, float maxDistance);
    /// Invalid when either end is off the mesh.
    static NavigationPath CalculatePath(Vector3 from, Vector3 to);
    /// How often the mesh has really been built.
    static int BuildCount();
};

/// Builds the navigation mesh from the enabled colliders of its layers, anywhere in the scene. Triggers, and colliders
/// on or under an agent or an obstacle, are left out. The mesh lasts until the next build or the surface's destruction.
class NavigationSurface : public Component {
public:
    void Describe(Fields& fields) override;
    /// Done when it returns, with the agents back on the mesh. Unchanged geometry is not built again.
    void Build();

private:
    void OnStart() override;
    void OnDestroyed() override;

    LayerMask layers = LayerMask::Everything();
    NavigationSettings settings;
    bool buildsOnStart = false;
};

/// While enabled, keeps samples, paths and agents away from its centre by its own radius and that of the mesh's walker.
class NavigationObstacle : public Component {
public:
    void Describe(Fields& fields) override;

    Vector3 Center() const { return center; }
    float Radius() const { return radius; }
    /// In the world, scaled by the transform.
    BlockedDisc Disc() const;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    Vector3 center{0, 0, 0};
    float radius = 0.4f;
    /// The disc as it was at the transform's pose of that version: every path and sample of a step asks for it.
    mutable std::optional<BlockedDisc> disc;
    mutable uint32_t discPoseVersion = 0;
};

} // namespace engine
