#include "game/combat/battle/stage/transparent_controller.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"

#include <algorithm>

namespace pellinor {

REGISTER_COMPONENT(TransparentObjectController);

void TransparentObjectController::Describe(Fields& fields) {
    fields.Optional("timeIntervalForTransparentFX", timeIntervalForTransparentFX);
    fields.Optional("toApplyTransparentFXRenderer", toApplyTransparentFXRenderer);
    fields.Optional("isTransparentable", isTransparentable);
}

void TransparentObjectController::Init() {
    meshRenderers.clear();
    for (const Ref<Renderer>& renderer : toApplyTransparentFXRenderer.empty() ? GetComponentsInChildren<Renderer>(true)
                                                                              : toApplyTransparentFXRenderer) {
        if (renderer)
            meshRenderers.push_back(renderer);
    }
    const std::vector<Ref<Collider>> colliders = GetComponents<Collider>();
    transparentColliders.insert(transparentColliders.end(), colliders.begin(), colliders.end());
}

void TransparentObjectController::Dispose() {
    fade.Stop();
    SetModelFloats(TRANSPARENT_FX_DISABLE_PROPERTY_VALUE, DISABLE_ALPHA_PROPERTY_VALUE);
    // Opaque again, so that it fades anew when it is met after the clean-up.
    isTransparentFXEnabled = false;
    meshRenderers.clear();
    transparentColliders.clear();
}

void TransparentObjectController::SetModelFloats(float transparentFX, float disableAlpha) const {
    for (const Ref<Renderer>& renderer : meshRenderers) {
        if (!renderer)
            continue;
        renderer->GetMaterial().SetFloat(TRANSPARENT_FX_SHADER_KEY, transparentFX);
        renderer->GetMaterial().SetFloat(DISABLE_ALPHA_SHADER_KEY, disableAlpha);
    }
}

void TransparentObjectController::Transparent(bool isEnable, bool immediate) {
    const bool turnsOn = isEnable && isTransparentable && !isTransparentFXEnabled;
    const bool turnsOff = !isEnable && isTransparentFXEnabled;
    if (!turnsOn && !turnsOff)
        return;
    isTransparentFXEnabled = isEnable;
    if (immediate) {
        SetTransparent(isEnable, 0);
        return;
    }
    if (!IsActiveAndEnabled())
        return;
    fade.Restart(FadeRoutine(isEnable), this);
}

void TransparentObjectController::SetTransparent(bool isOn, float value) {
    SetModelFloats(isOn ? value : TRANSPARENT_FX_DISABLE_PROPERTY_VALUE,
                   isOn ? ENABLE_ALPHA_PROPERTY_VALUE : DISABLE_ALPHA_PROPERTY_VALUE);
}

Routine TransparentObjectController::FadeRoutine(bool isFadingOut) {
    const float coefficient = isFadingOut ? -1.0f : 1.0f;
    float elapsed = 0;
    float current = isFadingOut ? 1.0f : 0.0f;
    while (elapsed <= timeIntervalForTransparentFX) {
        const float deltaTime = Clock::DeltaTime();
        elapsed += deltaTime;
        current += deltaTime / timeIntervalForTransparentFX * coefficient;
        SetModelFloats(std::clamp(current, 0.0f, 1.0f), ENABLE_ALPHA_PROPERTY_VALUE);
        co_await NextFrame();
    }
    if (!isFadingOut)
        SetModelFloats(TRANSPARENT_FX_DISABLE_PROPERTY_VALUE, DISABLE_ALPHA_PROPERTY_VALUE);
}

void TransparentObjectController::SetActiveCollider(bool isActive) {
    for (const Ref<Collider>& collider : transparentColliders) {
        if (collider)
            collider->SetEnabled(isActive);
    }
}

void TransparentObjectController::SetCastShadow(ShadowCasting mode) {
    for (const Ref<Renderer>& renderer : meshRenderers) {
        if (renderer)
            renderer->SetShadowCasting(mode);
    }
}

void TransparentController::SetupTarget(Transform* source, std::vector<Ref<Transform>> targets) {
    sourceTransform = source;
    targetTransforms = std::move(targets);
}

Ref<TransparentObjectController> TransparentController::TryGetTransparentController(SceneObject& object) {
    const Ref<SceneObject> key = &object;
    if (const Ref<TransparentObjectController>* cached = cacheTransparentObject.TryGet(key))
        return *cached;
    Ref<TransparentObjectController> controller = object.GetComponent<TransparentObjectController>();
    if (controller && controller->IsTransparentable()) {
        controller->Init();
    } else {
        // Remembered as one that cannot fade, so that it is never examined again.
        controller = nullptr;
    }
    cacheTransparentObject[key] = controller;
    return controller;
}

void TransparentController::CheckVision() {
    if (!sourceTransform || targetTransforms.empty())
        return;
    const Vector3 origin = sourceTransform->Position();
    // Fading what stands in the way changes only its look: the colliders that the rays may hit are listed once for all.
    const std::vector<Ref<Collider>> seeThrough = Physics::Colliders(RAYCAST_TRANSPARENT_LAYER_MASK);
    std::vector<Ref<TransparentObjectController>> inTheWay;
    for (const Ref<Transform>& target : std::vector<Ref<Transform>>(targetTransforms)) {
        if (!target)
            continue;
        const Vector3 aim = CenterPosition(target->Position());
        const float distance = glm::distance(origin, aim);
        if (distance <= 0.00001f)
            continue;
        std::vector<RaycastHit> hits =
            Physics::RaycastAmong(Ray{origin, (aim - origin) / distance}, distance, seeThrough);
        if (Count(hits) > MAX_OVERLAP)
            hits.resize(MAX_OVERLAP);
        for (const RaycastHit& hit : hits) {
            if (!hit.collider)
                continue;
            const Ref<TransparentObjectController> controller =
                TryGetTransparentController(*hit.collider->GetSceneObject());
            if (!controller || std::ranges::find(inTheWay, controller) != inTheWay.end())
                continue;
            if (std::ranges::find(obstacles, controller) == obstacles.end())
                controller->Transparent(true, false);
            inTheWay.push_back(controller);
        }
    }
    for (const Ref<TransparentObjectController>& previous : obstacles) {
        if (previous && std::ranges::find(inTheWay, previous) == inTheWay.end())
            previous->Transparent(false, false);
    }
    obstacles = std::move(inTheWay);
}

void TransparentController::Restart() {
    sourceTransform = nullptr;
    targetTransforms.clear();
    obstacles.clear();
    for (const auto& [object, controller] : cacheTransparentObject) {
        if (controller)
            controller->Dispose();
    }
    cacheTransparentObject.clear();
}

} // namespace pellinor
