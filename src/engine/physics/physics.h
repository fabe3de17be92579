#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/layer.h"

#include <optional>
#include <span>
#include <vector>

namespace engine {

struct RaycastHit : ShapeContact {
    Ref<Collider> collider;
};

/// Questions to the enabled colliders, triggers included. Lists come nearest first, and among equals in the order in
/// which the colliders were enabled. Directions need not have length 1.
class Physics {
public:
    /// A ray does not hit a collider that it starts in.
    [[nodiscard]] static std::optional<RaycastHit> TryRaycast(Ray ray, float maxDistance = FLOAT_INFINITY,
                                                              LayerMask layers = LayerMask::Everything());
    static std::vector<RaycastHit> RaycastAll(Ray ray, float maxDistance = FLOAT_INFINITY,
                                              LayerMask layers = LayerMask::Everything());
    /// What `RaycastAll` lists among the colliders given, which `Colliders` listed: for many rays at the colliders of a
    /// few layers, without asking every other collider's layer for each ray. Those switched off or destroyed since are
    /// passed over.
    static std::vector<RaycastHit> RaycastAmong(Ray ray, float maxDistance, std::span<const Ref<Collider>> among);

    /// What a sweep overlaps at its start is hit at distance 0. With a zero direction it finds only that.
    static std::vector<RaycastHit> SweepAll(const CollisionShape& shape, Vector3 direction,
                                            float maxDistance = FLOAT_INFINITY,
                                            LayerMask layers = LayerMask::Everything());
    /// The hit on one collider that `SweepAll` lists, if it lists one: for a sweep that asks after a single collider,
    /// without measuring every other.
    [[nodiscard]] static std::optional<RaycastHit> TrySweepOne(const CollisionShape& shape, Vector3 direction,
                                                               const Collider& collider,
                                                               float maxDistance = FLOAT_INFINITY,
                                                               LayerMask layers = LayerMask::Everything());
    static std::vector<RaycastHit> SphereCastAll(Vector3 center, float radius, Vector3 direction,
                                                 float maxDistance = FLOAT_INFINITY,
                                                 LayerMask layers = LayerMask::Everything());
    static std::vector<RaycastHit> BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                              Quaternion rotation = QUATERNION_IDENTITY,
                                              float maxDistance = FLOAT_INFINITY,
                                              LayerMask layers = LayerMask::Everything());

    /// In the order in which they were enabled.
    static std::vector<Ref<Collider>> Colliders(LayerMask layers = LayerMask::Everything());
};

/// Rays from one point among the same colliders, each answered as `Physics::RaycastAmong` answers it, to the bit: the
/// colliders' shapes, and what a ray measures of each before it leaves the point, are taken once for every ray. The
/// colliders must neither move, change nor be switched off or on while it is asked.
class RaycastFan {
public:
    RaycastFan(Vector3 origin, std::span<const Ref<Collider>> among);
    std::vector<RaycastHit> Cast(Vector3 direction, float maxDistance) const;

private:
    struct Target {
        Ref<Collider> collider;
        CollisionShape shape;
        Bounds bounds;
        /// Measured for the first ray that comes near.
        mutable std::optional<SweepStart> start;
    };

    Vector3 origin;
    CollisionShape point;
    std::vector<Target> targets;
};

} // namespace engine
