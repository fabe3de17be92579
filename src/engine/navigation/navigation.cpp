/*
 * Connects scene components to the one NavigationWorld they share. A surface collects solid
 * colliders and has the world build its area from them, while obstacles join and leave the world
 * as they are enabled and disabled. The static Navigation calls answer from that same world.
 */
#include "engine/navigation/navigation.h"

#include "engine/core/service.h"
#include "engine/navigation/private/navigation_world.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"

namespace engine {

std::optional<Vector3> Navigation::TrySamplePosition(Vector3 point, float maxDistance) {
    return Service<NavigationWorld>().NearestFreePoint(point, maxDistance);
}

NavigationPath Navigation::CalculatePath(Vector3 from, Vector3 to) {
    return Service<NavigationWorld>().Area().FindPath(from, to);
}

int Navigation::BuildCount() {
    return Service<NavigationWorld>().buildCount;
}

void NavigationSurface::Describe(Fields& fields) {
    fields("layers", layers);
    fields("agentRadius", settings.agentRadius);
    fields("agentHeight", settings.agentHeight);
    fields("stepHeight", settings.stepHeight);
    fields("maxSlope", settings.maxSlope);
    fields("buildOnStart", buildsOnStart);
}

void NavigationSurface::Build() {
    std::vector<CollisionShape> solids;
    for (const Ref<Collider>& collider : Physics::Colliders(layers)) {
        // Triggers don't block, and the colliders of agents and obstacles are left out so that
        // they aren't built into the area as fixed solids.
        if (!collider->IsTrigger() && !collider->GetComponentInParent<NavigationAgent>(true) &&
            !collider->GetComponentInParent<NavigationObstacle>(true)) {
            solids.push_back(collider->Shape());
        }
    }
    NavigationWorld& world = Service<NavigationWorld>();
    // The last surface to build is remembered, so that destroying an earlier one doesn't empty the
    // area that replaced its own.
    world.builder = this;
    world.Build(std::move(solids), settings);
}

void NavigationSurface::OnStart() {
    if (buildsOnStart) {
        Build();
    }
}

void NavigationSurface::OnDestroyed() {
    NavigationWorld* const world = FindService<NavigationWorld>();
    if (world && world->builder == this) {
        world->Build({}, settings);
    }
}

void NavigationObstacle::Describe(Fields& fields) {
    fields("center", center);
    fields("radius", radius);
}

BlockedDisc NavigationObstacle::Disc() const {
    const Transform* const transform = GetTransform();
    const uint32_t version = transform->PoseVersion();
    // The disc is worked out again only when the transform's pose version has changed.
    if (!disc || discPoseVersion != version) {
        const Matrix4& toWorld = transform->LocalToWorld();
        // The larger of the x and z scales counts, and height has no effect: a radius of 0.5 under
        // scale (2, 5, 3) becomes 1.5.
        const float scale = std::sqrt(std::max(SqrMagnitude(Vector3(toWorld[0])), SqrMagnitude(Vector3(toWorld[2]))));
        disc = BlockedDisc{MultiplyPoint(toWorld, center), radius * scale};
        discPoseVersion = version;
    }
    return *disc;
}

void NavigationObstacle::OnEnabled() {
    Service<NavigationWorld>().AddObstacle(this);
}
void NavigationObstacle::OnDisabled() {
    Service<NavigationWorld>().RemoveObstacle(this);
}

REGISTER_COMPONENT(NavigationSurface);
REGISTER_COMPONENT(NavigationObstacle);

} // namespace engine
