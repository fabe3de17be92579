/*
 * Turns a component's fields and its transform into a solid in world space, and enters the
 * component in the collision world while it is enabled. The shape is built lazily: a query finds
 * the cached one out of date and calls `Rebuild`, which asks the subclass for its shape through
 * `MakeShape`.
 */
#include "engine/physics/collider.h"

#include "engine/core/service.h"
#include "engine/physics/private/collision_world.h"
#include "engine/scene/scene_object.h"

namespace engine {

void Collider::Describe(Fields& fields) {
    fields("isTrigger", isTrigger);
    fields("center", center);
}

void Collider::Rebuild() const {
    const Transform* const transform = GetTransform();
    const uint32_t version = transform->PoseVersion();
    // A mirrored object has a negative scale; `glm::abs` gives `MakeShape` sizes alone. The bounds
    // come from the new shape, so they follow it.
    shape = MakeShape(transform->TransformPoint(center), transform->Rotation(), glm::abs(transform->WorldScale()));
    bounds = shape.GetBounds();
    poseVersion = version;
    isShapeStale = false;
}

void Collider::OnEnabled() {
    Service<CollisionWorld>().Add(this);
}
void Collider::OnDisabled() {
    Service<CollisionWorld>().Remove(this);
}

void SphereCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("radius", radius);
}

CollisionShape SphereCollider::MakeShape(Vector3 worldCenter, Quaternion, Vector3 scale) const {
    // A sphere cannot stretch: radius 0.5 under scale (1, 2, 3) becomes 1.5.
    return CollisionShape::Sphere(worldCenter, radius * std::max({scale.x, scale.y, scale.z}));
}

void BoxCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("size", size);
}

CollisionShape BoxCollider::MakeShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const {
    // `size` is the full width, while `Box` takes half of it.
    return CollisionShape::Box(worldCenter, size * scale * 0.5f, rotation);
}

void UprightCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("radius", radius);
    fields("height", height);
}

CollisionShape CapsuleCollider::MakeShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const {
    // Radius 0.5 and height 2 under scale (1, 3, 2) give radius 1 and height 6.
    return CollisionShape::Capsule(worldCenter, Radius() * std::max(scale.x, scale.z), Height() * scale.y, rotation);
}

CollisionShape CylinderCollider::MakeShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const {
    return CollisionShape::Cylinder(worldCenter, Radius() * std::max(scale.x, scale.z), Height() * scale.y, rotation);
}

REGISTER_COMPONENT(SphereCollider);
REGISTER_COMPONENT(BoxCollider);
REGISTER_COMPONENT(CapsuleCollider);
REGISTER_COMPONENT(CylinderCollider);

} // namespace engine
