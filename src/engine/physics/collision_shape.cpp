#include "engine/physics/collision_shape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <variant>

namespace engine {
namespace {

using Kind = CollisionShape::Kind;

constexpr float TOUCH_DISTANCE = CollisionShape::TOUCH_DISTANCE;
constexpr float SURE_MARGIN = CollisionShape::SURE_MARGIN;

/// The shortest way from one shape to another. Only the distance means anything once they overlap.
struct Gap {
    float distance = 0;
    Vector3 direction{0, 0, 0};
    Vector3 pointOnTarget{0, 0, 0};
};

btVector3 ToBullet(Vector3 vector) {
    return {vector.x, vector.y, vector.z};
}
Vector3 FromBullet(const btVector3& vector) {
    return {vector.x(), vector.y(), vector.z()};
}

/// A shape as a sharp core with a round skin: the core of a capsule is its axis.
class ConvexCore {
public:
    ConvexCore(const CollisionShape& shape, Vector3 origin)
        : pose(btQuaternion(shape.rotation.x, shape.rotation.y, shape.rotation.z, shape.rotation.w),
               ToBullet(shape.center - origin)),
          skin(shape.kind == Kind::Capsule ? shape.extents.x : 0) {
        const btVector3 extents = ToBullet(shape.extents - skin);
        if (shape.kind == Kind::Cylinder) {
            solid = &storage.emplace<btCylinderShape>(extents);
        } else {
            solid = &storage.emplace<btBoxShape>(extents);
        }
        solid->setMargin(0);
    }

    btTransform pose;
    float skin;
    btConvexShape* solid;

private:
    std::variant<std::monostate, btBoxShape, btCylinderShape> storage;
};

Gap GapFromSphere(const CollisionShape& sphere, const CollisionShape& target) {
    const Vector3 nearest = target.ClosestPoint(sphere.center);
    const float distance = Distance(sphere.center, nearest);
    return {distance - sphere.extents.x, distance > 0 ? (nearest - sphere.center) / distance : VECTOR_ZERO, nearest};
}

Gap MeasureGap(const CollisionShape& from, const CollisionShape& target) {
    if (from.kind == Kind::Sphere) {
        return GapFromSphere(from, target);
    }
    if (target.kind == Kind::Sphere) {
        const Gap reverse = GapFromSphere(target, from);
        return {reverse.distance, -reverse.direction, target.center + reverse.direction * target.extents.x};
    }
    const ConvexCore a(from, from.center);
    const ConvexCore b(target, from.center);
    btGjkEpaSolver2::sResults result;
    if (!btGjkEpaSolver2::Distance(a.solid, a.pose, b.solid, b.pose, b.pose.getOrigin(), result)) {
        return {0, VECTOR_ZERO, target.ClosestPoint(from.center)};
    }
    const Vector3 onTarget = FromBullet(result.witnesses[1]);
    const Vector3 direction = Normalize(onTarget - FromBullet(result.witnesses[0]));
    return {result.distance - a.skin - b.skin, direction, from.center + onTarget - direction * b.skin};
}

Vector3 ClosestLocalPoint(const CollisionShape& shape, Vector3 point) {
    const Vector3 extents = shape.extents;
    if (shape.kind == Kind::Box) {
        return glm::clamp(point, -extents, extents);
    }
    if (shape.kind == Kind::Cylinder) {
        return WithY(ClampMagnitude(WithY(point, 0), extents.x), Clamp(point.y, -extents.y, extents.y));
    }
    const float halfAxis = extents.y - extents.x;
    const Vector3 onAxis(0, Clamp(point.y, -halfAxis, halfAxis), 0);
    return SqrMagnitude(point - onAxis) <= extents.x * extents.x ? point
                                                                 : onAxis + Normalize(point - onAxis) * extents.x;
}

/// A box holds the other shape's centre well inside: a stage's areas hold the fighters that stand in them.
bool HoldsCentre(const CollisionShape& box, const CollisionShape& other) {
    const Vector3 local = glm::abs(glm::conjugate(box.rotation) * (other.center - box.center));
    const Vector3 inner = box.extents - SURE_MARGIN;
    return local.x <= inner.x && local.y <= inner.y && local.z <= inner.z;
}

/// Whether a sphere that moves `distance` along `direction` (of length 1, or zero) passes within `margin` of the
/// target's box, or of the ball that holds the target, along the way.
bool PassesNear(const CollisionShape& sphere, Vector3 direction, float distance, float margin,
                const CollisionShape& target, const Vector3* localCenter) {
    const float reach = sphere.extents.x + margin;
    if (target.kind != Kind::Box) {
        const Vector3 toCentre = target.center - sphere.center;
        const Vector3 nearest = direction * std::clamp(glm::dot(toCentre, direction), 0.0f, distance);
        const float limit = target.BoundingRadius() + reach;
        const Vector3 offset = toCentre - nearest;
        return glm::dot(offset, offset) <= limit * limit;
    }
    // The part of the way inside the box grown by the reach, axis by axis in the box's own frame.
    const Quaternion inverse = glm::conjugate(target.rotation);
    const Vector3 start = localCenter ? *localCenter : inverse * (sphere.center - target.center);
    const Vector3 way = inverse * direction;
    const Vector3 half = target.extents + reach;
    float enter = 0, leave = distance;
    for (int axis = 0; axis < 3; ++axis) {
        if (way[axis] == 0) {
            if (std::abs(start[axis]) > half[axis]) {
                return false;
            }
            continue;
        }
        const float first = (-half[axis] - start[axis]) / way[axis];
        const float second = (half[axis] - start[axis]) / way[axis];
        enter = std::max(enter, std::min(first, second));
        leave = std::min(leave, std::max(first, second));
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

} // namespace

CollisionShape CollisionShape::Sphere(Vector3 center, float radius) {
    return {Kind::Sphere, center, QUATERNION_IDENTITY, Vector3(std::abs(radius))};
}

CollisionShape CollisionShape::Box(Vector3 center, Vector3 extents, Quaternion rotation) {
    return {Kind::Box, center, rotation, glm::abs(extents)};
}

CollisionShape CollisionShape::Capsule(Vector3 center, float radius, float height, Quaternion rotation) {
    return {Kind::Capsule, center, rotation, {radius, std::max(height / 2, radius), radius}};
}

CollisionShape CollisionShape::Cylinder(Vector3 center, float radius, float height, Quaternion rotation) {
    return {Kind::Cylinder, center, rotation, {radius, height / 2, radius}};
}

Bounds CollisionShape::GetBounds() const {
    if (kind == Kind::Sphere) {
        return {center, extents};
    }
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const Vector3 up = glm::abs(axes[1]);
    if (kind == Kind::Capsule) {
        return {center, up * (extents.y - extents.x) + extents.x};
    }
    if (kind == Kind::Cylinder) {
        return {center, up * extents.y + glm::sqrt(glm::max(1.0f - up * up, 0.0f)) * extents.x};
    }
    return {center, glm::abs(axes[0]) * extents.x + up * extents.y + glm::abs(axes[2]) * extents.z};
}

Vector3 CollisionShape::ClosestPoint(Vector3 point) const {
    const Vector3 local = glm::conjugate(rotation) * (point - center);
    const Vector3 nearest = ClosestLocalPoint(*this, local);
    return nearest == local ? point : center + rotation * nearest;
}

bool CollisionShape::Overlaps(const CollisionShape& other) const {
    // A battle asks this of every sighting range against every fighter at every step, and most pairs are plain.
    const CollisionShape* const sphere = kind == Kind::Sphere ? this : other.kind == Kind::Sphere ? &other : nullptr;
    if (sphere) {
        const CollisionShape& nonSphere = sphere == this ? other : *this;
        const Vector3 offset = nonSphere.center - sphere->center;
        if (const std::optional<bool> decided =
                TryDecideSphereOverlap(glm::dot(offset, offset), sphere->extents.x, nonSphere.BoundingRadius())) {
            return *decided;
        }
    }
    return OverlapsUndecided(other);
}

bool CollisionShape::OverlapsUndecided(const CollisionShape& other) const {
    // A ball and a box, such as a sighting range that reaches a stage's wall: the ball's centre in the box's frame
    // answers both whether the box holds it and where the box's nearest point lies, as the two tests below work it out.
    if ((kind == Kind::Sphere && other.kind == Kind::Box) || (kind == Kind::Box && other.kind == Kind::Sphere)) {
        const CollisionShape& sphere = kind == Kind::Sphere ? *this : other;
        const CollisionShape& box = kind == Kind::Sphere ? other : *this;
        const Vector3 local = glm::conjugate(box.rotation) * (sphere.center - box.center);
        const Vector3 depth = glm::abs(local);
        const Vector3 inner = box.extents - SURE_MARGIN;
        if (depth.x <= inner.x && depth.y <= inner.y && depth.z <= inner.z) {
            return true;
        }
        const Vector3 nearest = ClosestLocalPoint(box, local);
        const Vector3 closest = nearest == local ? sphere.center : box.center + box.rotation * nearest;
        return Distance(sphere.center, closest) - sphere.extents.x <= TOUCH_DISTANCE;
    }
    if ((kind == Kind::Box && HoldsCentre(*this, other)) || (other.kind == Kind::Box && HoldsCentre(other, *this))) {
        return true;
    }
    // The gap's length alone, as `MeasureGap` measures it: from the sphere where there is one.
    if (kind == Kind::Sphere || other.kind == Kind::Sphere) {
        const CollisionShape& sphere = kind == Kind::Sphere ? *this : other;
        const CollisionShape& target = kind == Kind::Sphere ? other : *this;
        return Distance(sphere.center, target.ClosestPoint(sphere.center)) - sphere.extents.x <= TOUCH_DISTANCE;
    }
    return MeasureGap(*this, other).distance <= TOUCH_DISTANCE;
}

namespace {

/// The sweep itself, from its first measure when one is given.
[[gnu::always_inline]] inline std::optional<ShapeContact> Sweep(CollisionShape moving, Vector3 direction,
                                                                float maxDistance, const CollisionShape& target,
                                                                const SweepStart* measured) {
    // A contact is found where the gap is within touching, or else after every step, each as long as the gap at least:
    // then one of them began within a step's share of the way. A ball whose way never comes that near finds none,
    // and is not measured.
    if (moving.kind == Kind::Sphere && std::isfinite(maxDistance)) {
        const float way = std::max(maxDistance, 0.0f);
        if (!PassesNear(moving, direction, way, way / MAX_SWEEP_STEPS + TOUCH_DISTANCE + SURE_MARGIN, target,
                        measured ? &measured->localCenter : nullptr)) {
            return std::nullopt;
        }
    }
    const Vector3 start = moving.center;
    ShapeContact contact{.normal = -direction};
    for (int step = 0; step < MAX_SWEEP_STEPS; ++step) {
        const Gap gap = step == 0 && measured ? Gap{measured->distance, measured->direction, measured->pointOnTarget}
                                              : MeasureGap(moving, target);
        contact.point = gap.pointOnTarget;
        if (gap.distance <= TOUCH_DISTANCE) {
            return contact;
        }
        const float approach = Dot(direction, gap.direction);
        if (approach <= 1e-6f) {
            return std::nullopt;
        }
        contact.distance += gap.distance / approach;
        contact.normal = -gap.direction;
        if (contact.distance > maxDistance) {
            return std::nullopt;
        }
        moving.center = start + direction * contact.distance;
    }
    return contact;
}

} // namespace

// Two convex shapes cannot meet before the moving one has reached the plane that parts them, so each step goes that
// far.
std::optional<ShapeContact> TrySweep(CollisionShape moving, Vector3 direction, float maxDistance,
                                     const CollisionShape& target) {
    return Sweep(moving, direction, maxDistance, target, nullptr);
}

SweepStart MeasureSweepStart(const CollisionShape& moving, const CollisionShape& target) {
    const Gap gap = MeasureGap(moving, target);
    return {gap.distance, gap.direction, gap.pointOnTarget,
            glm::conjugate(target.rotation) * (moving.center - target.center)};
}

std::optional<ShapeContact> TrySweep(const SweepStart& start, CollisionShape moving, Vector3 direction,
                                     float maxDistance, const CollisionShape& target) {
    return Sweep(moving, direction, maxDistance, target, &start);
}

} // namespace engine
