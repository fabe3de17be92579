/*
 * Answers ray and sweep queries against colliders. A ray is a sphere of radius 0, so rays and
 * casts share one route: `SweepPath` rejects a collider by layer and by bounding box, and
 * `TrySweep` measures what is left. Hits come back nearest first, and ray queries then drop the
 * colliders that the ray began inside. World queries walk the entries of `CollisionWorld`, while
 * `RaycastAmong` and `RaycastFan` test a list given by the caller. Triggers are reported like
 * solids, so a caller that wants solids alone must filter them out.
 */
#include "engine/physics/physics.h"

#include "engine/core/service.h"
#include "engine/physics/private/collision_world.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Far beyond a sweep's rounding and its touching distance.
constexpr float SWEEP_MARGIN = 0.01f;

bool AreTouching(const Bounds& a, const Bounds& b) {
    // The extents are half sizes. Centres 3 apart on x with extents 1 and 2 leave a gap of 0,
    // which still counts as touching; one axis with a positive gap parts the boxes.
    const Vector3 gap = glm::abs(a.center - b.center) - a.extents - b.extents;
    return gap.x <= 0 && gap.y <= 0 && gap.z <= 0;
}

} // namespace

std::optional<RaycastHit> Physics::TryRaycast(Ray ray, float maxDistance, LayerMask layers) {
    // The nearest hit is known only after the colliders that the ray starts in have been dropped,
    // so the whole sorted list is built first.
    const std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layers);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

namespace {

/// Leaves out what a ray starts in, but not what it starts on the very surface of: characters stand exactly on the
/// ground.
void PassOverWhatTheRayStartsIn(Ray ray, std::vector<RaycastHit>& hits) {
    if (std::ranges::none_of(hits, [](const RaycastHit& hit) { return hit.distance == 0; })) {
        return;
    }
    // A point just behind the origin tells inside from surface, since `ClosestPoint` returns an
    // inner point unchanged. From the top of a floor at y = 0, a ray down has its point at 0.001,
    // outside, and keeps the floor; a ray up has it at -0.001, inside, and drops it.
    const Vector3 behind = ray.origin - Normalize(ray.direction) * 0.001f;
    std::erase_if(
        hits, [&](const RaycastHit& hit) { return hit.distance == 0 && hit.collider->ClosestPoint(behind) == behind; });
}

} // namespace

std::vector<RaycastHit> Physics::RaycastAll(Ray ray, float maxDistance, LayerMask layers) {
    std::vector<RaycastHit> hits = SphereCastAll(ray.origin, 0, ray.direction, maxDistance, layers);
    PassOverWhatTheRayStartsIn(ray, hits);
    return hits;
}

namespace {

/// A sweep as every collider is asked about it: its direction of length 1, and the box that it passes through, grown
/// by more than a sweep's steps could ever cover before it gives up (each step goes at least as far as the gap). A
/// collider outside that box cannot be hit, and is not measured.
struct SweepPath {
    [[gnu::always_inline]] SweepPath(const CollisionShape& shape, Vector3 towards, float maxDistance)
        : SweepPath(shape, shape.GetBounds(), towards, maxDistance) {}
    /// For a shape whose bounds are known.
    [[gnu::always_inline]] SweepPath(const CollisionShape& shape, const Bounds& bounds, Vector3 towards,
                                     float maxDistance)
        : shape(shape), direction(Normalize(towards)), maxDistance(maxDistance),
          isBounded(std::isfinite(maxDistance) && maxDistance >= 0), swept(bounds) {
        // An endless or negative distance has no box to build, so `TryHit` then measures every
        // collider on the wanted layers.
        if (isBounded) {
            // `Encapsulate` itself, without the call: the many rays of a fan each pass here.
            const Bounds end{swept.center + direction * maxDistance, swept.extents};
            swept = Bounds::FromMinMax(glm::min(swept.Min(), end.Min()), glm::max(swept.Max(), end.Max()));
            // A ray of length 48 along x from the origin spans 0 to 48; the growth is 48 / 48 +
            // 0.01, so the box reaches from -1.01 to 49.01 on x.
            swept.extents += Vector3(maxDistance / MAX_SWEEP_STEPS + SWEEP_MARGIN);
        }
    }

    [[gnu::always_inline]] std::optional<ShapeContact> TryHit(const Collider& collider, LayerMask layers) const {
        // The tests run from cheap to costly: the layer, then the boxes, then the stepped sweep.
        if (!layers.Contains(collider.GetSceneObject()->Layer()))
            return std::nullopt;
        const auto [colliderShape, bounds] = collider.ShapeAndBounds();
        if (isBounded && !AreTouching(swept, bounds))
            return std::nullopt;
        return TrySweep(shape, direction, maxDistance, colliderShape);
    }

    // Held by reference, so the shape must outlive the path.
    const CollisionShape& shape;
    Vector3 direction;
    float maxDistance;
    bool isBounded;
    Bounds swept;
};

} // namespace

std::vector<RaycastHit> Physics::SweepAll(const CollisionShape& shape, Vector3 direction, float maxDistance,
                                          LayerMask layers) {
    const SweepPath path(shape, direction, maxDistance);
    std::vector<RaycastHit> hits;
    // The enabled colliders in their order, as `Colliders` lists them, without the list.
    for (const CollisionWorld::Entry& entry : Service<CollisionWorld>().Entries()) {
        if (const std::optional<ShapeContact> contact = path.TryHit(*entry.collider, layers)) {
            hits.push_back({*contact, entry.collider});
        }
    }
    // The sort is stable: colliders hit at the same distance keep the order of the world's
    // entries, and the answer does not vary between equal calls.
    std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAmong(Ray ray, float maxDistance, std::span<const Ref<Collider>> among) {
    const CollisionShape point = CollisionShape::Sphere(ray.origin, 0);
    const SweepPath path(point, ray.direction, maxDistance);
    std::vector<RaycastHit> hits;
    for (const Ref<Collider>& collider : among) {
        // `IsLive` must come first, as the reference may outlast its collider. Disabled colliders
        // have to be left out here, because the caller's list, unlike the world's entries, may
        // still name them.
        if (!collider.IsLive() || !collider->IsActiveAndEnabled()) {
            continue;
        }
        if (const std::optional<ShapeContact> contact = path.TryHit(*collider, LayerMask::Everything())) {
            hits.push_back({*contact, collider});
        }
    }
    if (hits.size() > 1) {
        std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
    }
    PassOverWhatTheRayStartsIn(ray, hits);
    return hits;
}

RaycastFan::RaycastFan(Vector3 origin, std::span<const Ref<Collider>> among)
    : origin(origin), point(CollisionShape::Sphere(origin, 0)) {
    targets.reserve(among.size());
    for (const Ref<Collider>& collider : among) {
        // Who takes part is settled here, once. `Cast` does not ask again, so a fan is meant for
        // rays cast while its colliders stay enabled and in place.
        if (collider.IsLive() && collider->IsActiveAndEnabled()) {
            const auto [shape, bounds] = collider->ShapeAndBounds();
            targets.push_back({collider, shape, bounds, std::nullopt});
        }
    }
}

std::vector<RaycastHit> RaycastFan::Cast(Vector3 direction, float maxDistance) const {
    // A ball's bounds, as `GetBounds` gives them.
    const SweepPath path(point, Bounds{point.center, point.extents}, direction, maxDistance);
    std::vector<RaycastHit> hits;
    for (const Target& target : targets) {
        if (path.isBounded && !AreTouching(path.swept, target.bounds))
            continue;
        // Measured when the first ray comes near the target and kept for the later ones, since the
        // start does not depend on the direction. `Cast` is const yet writes here, so one fan must
        // not be cast from two threads at once.
        if (!target.start)
            target.start = MeasureSweepStart(point, target.shape);
        if (const std::optional<ShapeContact> contact =
                TrySweep(*target.start, point, path.direction, maxDistance, target.shape)) {
            hits.push_back({*contact, target.collider});
        }
    }
    if (hits.size() > 1) {
        std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
    }
    PassOverWhatTheRayStartsIn(Ray{origin, direction}, hits);
    return hits;
}

std::optional<RaycastHit> Physics::TrySweepOne(const CollisionShape& shape, Vector3 direction, const Collider& collider,
                                               float maxDistance, LayerMask layers) {
    const std::vector<CollisionWorld::Entry>& entries = Service<CollisionWorld>().Entries();
    const auto entry =
        std::ranges::find_if(entries, [&](const CollisionWorld::Entry& each) { return each.collider == &collider; });
    // A collider that is not among the world's entries, such as a disabled one, cannot be hit. The
    // entry found also supplies the reference that the hit carries.
    if (entry == entries.end()) {
        return std::nullopt;
    }
    const std::optional<ShapeContact> contact = SweepPath(shape, direction, maxDistance).TryHit(collider, layers);
    return contact ? std::optional(RaycastHit{*contact, entry->collider}) : std::nullopt;
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 center, float radius, Vector3 direction, float maxDistance,
                                               LayerMask layers) {
    return SweepAll(CollisionShape::Sphere(center, radius), direction, maxDistance, layers);
}

std::vector<RaycastHit> Physics::BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction, Quaternion rotation,
                                            float maxDistance, LayerMask layers) {
    // Takes half sizes, unlike the `size` field of `BoxCollider`.
    return SweepAll(CollisionShape::Box(center, halfExtents, rotation), direction, maxDistance, layers);
}

std::vector<Ref<Collider>> Physics::Colliders(LayerMask layers) {
    std::vector<Ref<Collider>> colliders;
    // Keeps the order of the entries, the same order in which `SweepAll` visits them.
    for (const CollisionWorld::Entry& entry : Service<CollisionWorld>().Entries()) {
        if (layers.Contains(entry.collider->GetSceneObject()->Layer())) {
            colliders.emplace_back(entry.collider);
        }
    }
    return colliders;
}

} // namespace engine
