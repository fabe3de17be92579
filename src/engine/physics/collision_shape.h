#pragma once

#include "engine/core/math.h"

#include <cmath>
#include <optional>

namespace engine {

/// A convex solid placed in the world. Capsules and cylinders stand along their own y axis.
struct CollisionShape {
    enum class Kind { Sphere, Box, Capsule, Cylinder };

    /// Two shapes this near count as touching.
    static constexpr float TOUCH_DISTANCE = 1e-4f;
    /// Far more than the rounding of a measured gap, so that a pair decided by the quick tests is decided as the
    /// measure would have decided it.
    static constexpr float SURE_MARGIN = 1e-3f;

    Kind kind = Kind::Sphere;
    Vector3 center{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    /// Half the size along the shape's own axes. For the round kinds, x is the radius.
    Vector3 extents{0, 0, 0};

    static CollisionShape Sphere(Vector3 center, float radius);
    static CollisionShape Box(Vector3 center, Vector3 extents, Quaternion rotation = QUATERNION_IDENTITY);
    /// The height includes both caps.
    static CollisionShape Capsule(Vector3 center, float radius, float height,
                                  Quaternion rotation = QUATERNION_IDENTITY);
    static CollisionShape Cylinder(Vector3 center, float radius, float height,
                                   Quaternion rotation = QUATERNION_IDENTITY);

    Bounds GetBounds() const;
    /// The radius of a ball round the centre that holds the whole shape. In the header, as the contact search asks it
    /// of every collider at every step.
    float BoundingRadius() const {
        switch (kind) {
        case Kind::Sphere: return extents.x;
        case Kind::Capsule: return extents.y;
        case Kind::Cylinder: return std::sqrt(extents.x * extents.x + extents.y * extents.y);
        case Kind::Box: break;
        }
        return glm::length(extents);
    }
    /// The point itself when it lies inside.
    Vector3 ClosestPoint(Vector3 point) const;
    bool Overlaps(const CollisionShape& other) const;
    /// What `Overlaps` answers for a pair that `TryDecideSphereOverlap` leaves undecided, or that holds no sphere,
    /// without asking the quick test again.
    bool OverlapsUndecided(const CollisionShape& other) const;
    /// What `Overlaps` answers for a sphere and another shape without measuring the gap, where the answer is plain:
    /// the other's centre lies well inside the sphere, or the ball that holds the other lies well outside it. Asks only
    /// the square of the distance from the sphere's centre to the other's, and the radii of the sphere and of the
    /// other's `BoundingRadius`, so that a caller that keeps them decides most pairs without the shapes.
    [[nodiscard, gnu::always_inline]] static std::optional<bool>
    TryDecideSphereOverlap(float squaredDistance, float sphereRadius, float otherRadius) {
        const float inner = sphereRadius - SURE_MARGIN;
        if (inner > 0 && squaredDistance <= inner * inner) {
            return true;
        }
        const float outer = sphereRadius + otherRadius + TOUCH_DISTANCE + SURE_MARGIN;
        if (squaredDistance > outer * outer) {
            return false;
        }
        return std::nullopt;
    }

    bool operator==(const CollisionShape&) const = default;
};

/// Where a moving shape first touches another.
struct ShapeContact {
    /// How far the shape had moved; 0 when the two overlapped from the start.
    float distance = 0;
    Vector3 point{0, 0, 0};
    /// Points out of the shape that was hit.
    Vector3 normal{0, 0, 0};
};

/// The most steps that a sweep takes toward a shape before it takes the place reached as the contact.
constexpr int MAX_SWEEP_STEPS = 48;

/// Moves a shape along a direction of length 1. A ray is a sphere of radius 0.
[[nodiscard]] std::optional<ShapeContact> TrySweep(CollisionShape moving, Vector3 direction, float maxDistance,
                                                   const CollisionShape& target);

/// What a sweep measures of its target before the moving shape has moved, whatever the direction: sweeps from one
/// place toward one target, such as many rays from one eye, measure it once.
struct SweepStart {
    float distance = 0;
    Vector3 direction{0, 0, 0};
    Vector3 pointOnTarget{0, 0, 0};
    /// The moving shape's centre in the target's own frame.
    Vector3 localCenter{0, 0, 0};
};
[[nodiscard]] SweepStart MeasureSweepStart(const CollisionShape& moving, const CollisionShape& target);
/// What `TrySweep` answers, to the bit, given what `MeasureSweepStart` measured of the same two shapes.
[[nodiscard]] std::optional<ShapeContact> TrySweep(const SweepStart& start, CollisionShape moving, Vector3 direction,
                                                   float maxDistance, const CollisionShape& target);

} // namespace engine
