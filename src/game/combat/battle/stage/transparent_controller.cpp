/*
 * Fades scenery that stands between a viewer and its targets, and restores it once it is out of
 * the way. CheckVision casts a ray to each target, maps the colliders met to their
 * TransparentObjectController, and compares those with the obstacles of the previous step to
 * decide which fades to start. Rays are cast again only when an end point, the target or a
 * collider has changed. Each object controller runs its own fade and writes the result to its
 * materials. Restart makes everything opaque and forgets all that was cached.
 */
#include "game/combat/battle/stage/transparent_controller.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace pellinor {

REGISTER_COMPONENT(TransparentObjectController);

void TransparentObjectController::Describe(Fields& fields) {
    fields.Optional("timeIntervalForTransparentFX", timeIntervalForTransparentFX);
    fields.Optional("toApplyTransparentFXRenderer", toApplyTransparentFXRenderer);
    fields.Optional("isTransparentable", isTransparentable);
}

// Fills the lists that the other methods work on; before it, and after Dispose, they are empty and
// those methods change nothing. An empty toApplyTransparentFXRenderer means all renderers found in
// the children.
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
    // The fade stops first, so that it cannot write over the opaque look. That look in turn must
    // be set while meshRenderers is still filled.
    fade.Stop();
    SetModelFloats(TRANSPARENT_FX_DISABLE_PROPERTY_VALUE, DISABLE_ALPHA_PROPERTY_VALUE);
    // Opaque again, so that it fades anew when it is met after the clean-up.
    isTransparentFXEnabled = false;
    isLookBehind = false;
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
    // Acts only on a real change, so repeated calls do not restart a fade. An object that may not
    // become transparent can still be turned back to opaque.
    const bool turnsOn = isEnable && isTransparentable && !isTransparentFXEnabled;
    const bool turnsOff = !isEnable && isTransparentFXEnabled;
    if (!turnsOn && !turnsOff)
        return;
    isTransparentFXEnabled = isEnable;
    if (immediate) {
        isLookBehind = false;
        SetTransparent(isEnable, 0);
        return;
    }
    // Set before the check for being active: on a hidden object no fade starts, and OnEnabled
    // later sees the flag and applies the final look.
    isLookBehind = true;
    if (!IsActiveAndEnabled())
        return;
    fade.Restart(FadeRoutine(isEnable), this);
}

// Hiding the scenery, as a skill's cut-scene does, stops a fade where it stands: shown again, the obstacle takes the
// look that the fade was heading for.
void TransparentObjectController::OnEnabled() {
    if (!std::exchange(isLookBehind, false))
        return;
    SetTransparent(isTransparentFXEnabled, 0);
}

void TransparentObjectController::SetTransparent(bool isOn, float value) {
    // When turning off, value is ignored and the fixed disable values are used.
    SetModelFloats(isOn ? value : TRANSPARENT_FX_DISABLE_PROPERTY_VALUE,
                   isOn ? ENABLE_ALPHA_PROPERTY_VALUE : DISABLE_ALPHA_PROPERTY_VALUE);
}

// Moves from 1 to 0 when fading out and from 0 to 1 when fading in. With an interval of 0.5 and
// frames of 0.2, a fade-out writes 0.6, 0.2 and then 0, since the third step reaches -0.2 and is
// clamped. The last step always passes the interval, so the end value is reached whatever the
// frame rate.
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
    // A fade-in ends with alpha still enabled, so the material is switched to its opaque values
    // here. A fade-out stays as the last step left it.
    if (!isFadingOut)
        SetModelFloats(TRANSPARENT_FX_DISABLE_PROPERTY_VALUE, DISABLE_ALPHA_PROPERTY_VALUE);
    // Reached only when the fade runs to its end; a fade cut short leaves the flag set for
    // OnEnabled.
    isLookBehind = false;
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

// The kept sights need no clearing here, because CheckVision compares the target and both end
// points of each before using it again.
void TransparentController::SetupTarget(Transform* source, std::vector<Ref<Transform>> targets) {
    sourceTransform = source;
    targetTransforms = std::move(targets);
}

// Examines each object once and keeps the answer until Restart, so a later change to whether it
// may become transparent goes unnoticed until then. Init runs only when the object is first met.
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

namespace {

template <class T>
bool AreSameBits(const T& a, const T& b) {
    // Compares bits rather than values: 0.0 and -0.0 count as different, which costs at most a
    // needless new cast.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Compares member by member, so that padding bytes between them cannot make equal shapes differ.
bool AreSameBits(const CollisionShape& a, const CollisionShape& b) {
    return a.kind == b.kind && AreSameBits(a.center, b.center) && AreSameBits(a.rotation, b.rotation) &&
           AreSameBits(a.extents, b.extents);
}

} // namespace

// Tells whether the list matches the one from the previous call, entry by entry and in the same
// order, and records the new state as it goes. The loop runs on after a difference, because
// stopping there would leave old entries for the next call. Going from 3 colliders to 4 returns
// false once; the same 4 return true the next time.
bool TransparentController::AreCollidersAsSeen(const std::vector<Ref<Collider>>& colliders) {
    bool isAsSeen = colliders.size() == seenColliders.size();
    seenColliders.resize(colliders.size());
    for (size_t i = 0; i < colliders.size(); ++i) {
        SeenCollider& seen = seenColliders[i];
        const Ref<Collider>& collider = colliders[i];
        // The ray skips a collider that is gone or off, whatever its shape.
        const bool isCastAmong = collider.IsLive() && collider->IsActiveAndEnabled();
        const CollisionShape shape = isCastAmong ? collider->Shape() : CollisionShape{};
        isAsSeen = isAsSeen && seen.collider == collider && seen.isCastAmong == isCastAmong &&
                   (!isCastAmong || AreSameBits(seen.shape, shape));
        seen = {collider, isCastAmong, shape};
    }
    return isAsSeen;
}

// Keeps the first MAX_OVERLAP colliders in the order of the hits and drops the rest.
void TransparentController::KeepMet(const std::vector<RaycastHit>& hits, std::vector<Ref<Collider>>& met) {
    met.clear();
    for (size_t index = 0; index < hits.size() && index < static_cast<size_t>(MAX_OVERLAP); ++index)
        met.push_back(hits[index].collider);
}

// Casts a single ray without the fan, as a second result to compare with. The distance must not be
// zero, since the direction is divided by it.
std::vector<Ref<Collider>> TransparentController::CastAlone(Vector3 origin, Vector3 aim, float distance,
                                                            const std::vector<Ref<Collider>>& colliders) const {
    std::vector<Ref<Collider>> met;
    KeepMet(Physics::RaycastAmong(Ray{origin, (aim - origin) / distance}, distance, colliders), met);
    return met;
}

void TransparentController::CheckVision() {
    if (!sourceTransform || targetTransforms.empty())
        return;
    const Vector3 origin = sourceTransform->Position();
    // Fading what stands in the way changes only its look: the colliders that the rays may hit are listed once for all.
    const std::vector<Ref<Collider>> seeThrough = Physics::Colliders(RAYCAST_TRANSPARENT_LAYER_MASK);
    // Any change among the colliders can alter any ray, so all kept results go. The resize below
    // then makes blank entries, which match no target and force new casts.
    if (!AreCollidersAsSeen(seeThrough))
        keptSights.clear();
    keptSights.resize(targetTransforms.size());
    std::vector<Ref<TransparentObjectController>> inTheWay;
    const std::vector<Ref<Transform>> targets = targetTransforms;
    // The rays of a step all leave the viewer among the same colliders, which nothing here moves.
    std::optional<RaycastFan> fan;
    for (size_t index = 0; index < targets.size(); ++index) {
        const Ref<Transform>& target = targets[index];
        if (!target)
            continue;
        const Vector3 aim = CenterPosition(target->Position());
        const float distance = glm::distance(origin, aim);
        // A target practically at the viewer has nothing in between, and dividing by such a
        // distance would give no usable direction.
        if (distance <= 0.00001f)
            continue;
        KeptSight& kept = keptSights[index];
        if (kept.target == target && AreSameBits(kept.origin, origin) && AreSameBits(kept.aim, aim)) {
            ++keptRayCount;
        } else {
            // Built for the first ray that needs casting, so a step in which nothing has moved
            // does not build one.
            if (!fan)
                fan.emplace(origin, seeThrough);
            // In place, so that the list keeps its room from one step to the next.
            kept.target = target;
            kept.origin = origin;
            kept.aim = aim;
            KeepMet(fan->Cast((aim - origin) / distance, distance), kept.met);
        }
        // Only counts disagreements; the kept result is used either way.
        if (isChecking && CastAlone(origin, aim, distance, seeThrough) != kept.met)
            ++checkedDifferences;
        for (const Ref<Collider>& collider : kept.met) {
            if (!collider)
                continue;
            const Ref<TransparentObjectController> controller =
                TryGetTransparentController(*collider->GetSceneObject());
            // Several colliders, or several targets, can lead to the same controller, which is
            // listed once.
            if (!controller || std::ranges::find(inTheWay, controller) != inTheWay.end())
                continue;
            // Only newcomers start to fade. With A and B as the former obstacles and B and C in
            // the way now, C fades out, A is restored and B is left alone.
            if (std::ranges::find(obstacles, controller) == obstacles.end())
                controller->Transparent(true, false);
            inTheWay.push_back(controller);
        }
    }
    // Runs after all targets are done, because an object clear of one target's ray may still block
    // another's.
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
    keptSights.clear();
    seenColliders.clear();
    for (const auto& [object, controller] : cacheTransparentObject) {
        // Dispose empties the controllers' lists, and only Init fills them again. The cache is
        // therefore cleared as well, so that the next meeting runs Init anew.
        if (controller)
            controller->Dispose();
    }
    cacheTransparentObject.clear();
}

} // namespace pellinor
