/*
 * Keeps the `RenderWorld` lists of lights and volumes in step with what is enabled. Each component
 * adds a plain pointer to itself when enabled and removes it when disabled, so the two calls must
 * stay paired.
 */
#include "engine/render/lighting.h"

#include "engine/core/service.h"
#include "engine/render/render_world.h"
#include "engine/scene/element.h"

namespace engine {

REGISTER_COMPONENT(Light);
REGISTER_COMPONENT(LightingVolume);
REGISTER_ELEMENT(light, Transform, [](ElementBuilder& element) { element.Add<Light>(); });
REGISTER_ELEMENT(volume, Transform, [](ElementBuilder& element) { element.Add<LightingVolume>(); });

void Light::Describe(Fields& fields) {
    fields("color", color);
    fields("intensity", intensity);
}

void Light::OnEnabled() {
    Service<RenderWorld>().lights.push_back(this);
}

void Light::OnDisabled() {
    std::erase(Service<RenderWorld>().lights, this);
}

void LightingVolume::Describe(Fields& fields) {
    fields("priority", priority);
    fields("ambient", ambient);
    fields("rim", rim);
    fields("fog", fog);
    fields("fogRange", fogRange);
    fields("sky", sky);
    fields("horizon", horizon);
    fields("stars", stars);
    fields.Optional("backdrop", backdrop);
}

void LightingVolume::OnEnabled() {
    // Appending keeps the list in the order of enabling, which tells apart volumes of equal
    // priority.
    Service<RenderWorld>().volumes.push_back(this);
}

void LightingVolume::OnDisabled() {
    // Erasing leaves the order of the others as it was.
    std::erase(Service<RenderWorld>().volumes, this);
}

} // namespace engine
