#include "engine/physics/physics.h"

#include "engine/core/service.h"
#include "engine/physics/private/collision_world.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace engine {

std::optional<RaycastHit> Physics::TryRaycast(Ray ray, float maxDistance, LayerMask layers) {
    const std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layers);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::vector<RaycastHit> Physics::RaycastAll(Ray ray, float maxDistance, LayerMask layers) {
    std::vector<RaycastHit> hits = SphereCastAll(ray.origin, 0, ray.direction, maxDistance, layers);
    // One that starts on the very surface still counts: characters stand exactly on the ground.
    const Vector3 behind = ray.origin - Normalize(ray.direction) * 0.001f;
    std::erase_if(
        hits, [&](const RaycastHit& hit) { return hit.distance == 0 && hit.collider->ClosestPoint(behind) == behind; });
    return hits;
}

std::vector<RaycastHit> Physics::SweepAll(const CollisionShape& shape, Vector3 direction, float maxDistance,
                                          LayerMask layers) {
    direction = Normalize(direction);
    std::vector<RaycastHit> hits;
    for (const Ref<Collider>& collider : Colliders(layers)) {
        if (const std::optional<ShapeContact> contact = TrySweep(shape, direction, maxDistance, collider->Shape())) {
            hits.push_back({*contact, collider});
        }
    }
    std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
    return hits;
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 center, float radius, Vector3 direction, float maxDistance,
                                               LayerMask layers) {
    return SweepAll(CollisionShape::Sphere(center, radius), direction, maxDistance, layers);
}

std::vector<RaycastHit> Physics::BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction, Quaternion rotation,
                                            float maxDistance, LayerMask layers) {
    return SweepAll(CollisionShape::Box(center, halfExtents, rotation), direction, maxDistance, layers);
}

std::vector<Ref<Collider>> Physics::Colliders(LayerMask layers) {
    std::vector<Ref<Collider>> colliders;
    for (const CollisionWorld::Entry& entry : Service<CollisionWorld>().Entries()) {
        if (layers.Contains(entry.collider->GetSceneObject()->Layer())) {
            colliders.emplace_back(entry.collider);
        }
    }
    return colliders;
}

} // namespace engine
