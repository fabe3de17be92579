#pragma once

#include "engine/physics/collision_shape.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/scene/layer.h"
#include "game/foundation/prelude.h"

namespace engine {
class Collider;
class Renderer;
} // namespace engine

namespace pellinor {

/// Fades a piece of scenery out and back in.
class TransparentObjectController : public Component {
public:
    static constexpr const char* TRANSPARENT_FX_SHADER_KEY = "_TransParentFX";
    static constexpr const char* DISABLE_ALPHA_SHADER_KEY = "_DisableAlpha";
    static constexpr float TRANSPARENT_FX_DISABLE_PROPERTY_VALUE = 1;
    static constexpr float TRANSPARENT_FX_ENABLE_PROPERTY_VALUE = 0;
    static constexpr float DISABLE_ALPHA_PROPERTY_VALUE = 1;
    static constexpr float ENABLE_ALPHA_PROPERTY_VALUE = 0;

    void Describe(Fields& fields) override;
    void Init();
    /// Leaves it opaque, and ready to fade again after the next Init.
    void Dispose();

    void Transparent(bool isEnable, bool immediate);
    /// `value` is the opacity while it is on.
    void SetTransparent(bool isOn, float value);
    bool IsTransparentable() const { return isTransparentable; }
    void SetTransparentable(bool isAllowed) { isTransparentable = isAllowed; }
    void SetActiveCollider(bool isActive);
    /// Of every renderer that Init collected.
    void SetCastShadow(ShadowCasting mode);

private:
    void OnEnabled() override;
    void OnDisabled() override { fade.Stop(); }
    Routine FadeRoutine(bool isFadingOut);
    void SetModelFloats(float transparentFX, float disableAlpha) const;

    float timeIntervalForTransparentFX = 0.2f;
    /// Every renderer below the object, when none is named.
    std::vector<Ref<Renderer>> toApplyTransparentFXRenderer;
    bool isTransparentable = true;

    std::vector<Ref<Renderer>> meshRenderers;
    std::vector<Ref<Collider>> transparentColliders;
    RoutineSlot fade;
    bool isTransparentFXEnabled = false;
    /// The look lags the flag: a fade was cut short, or the change came while it was off.
    bool isLookBehind = false;
};

/// Fades whatever stands on the layer "TransparentObject" between a viewer and its targets.
class TransparentController : public Object {
public:
    static constexpr int MAX_OVERLAP = 50;
    static constexpr float DEFAULT_CENTER_POSITION_Y = 0.5f;

    void SetupTarget(Transform* source, Transform* target) { SetupTarget(source, std::vector<Ref<Transform>>{target}); }
    void SetupTarget(Transform* source, std::vector<Ref<Transform>> targets);
    void RemoveTarget(Transform* target) { RemoveFirst(targetTransforms, target); }
    /// Once a frame.
    void CheckVision();
    /// Both leave every obstacle opaque.
    void Restart();
    void Dispose() { Restart(); }
    static Vector3 CenterPosition(Vector3 position) { return position + VECTOR_UP * DEFAULT_CENTER_POSITION_Y; }
    /// While on, every ray answered from what it met before, or cast with the others of its step, is cast again alone,
    /// and a difference is counted.
    static void SetChecking(bool isOn) { isChecking = isOn; }
    static int CheckedDifferences() { return checkedDifferences; }
    /// How many rays were answered from what they met before.
    int KeptRayCount() const { return keptRayCount; }

private:
    /// What the ray to a target met, up to `MAX_OVERLAP`, from where the viewer and the target stood.
    struct KeptSight {
        Ref<Transform> target;
        Vector3 origin{0, 0, 0};
        Vector3 aim{0, 0, 0};
        std::vector<Ref<Collider>> met;
    };
    /// A see-through collider as the kept rays were cast among it.
    struct SeenCollider {
        Ref<Collider> collider;
        bool isCastAmong = false;
        CollisionShape shape;
    };

    Ref<TransparentObjectController> TryGetTransparentController(SceneObject& object);
    /// Whether the colliders are the very ones the kept rays were cast among, in their order, each as able to be met
    /// and of the same shape to the bit; they are kept for the next step either way.
    bool AreCollidersAsSeen(const std::vector<Ref<Collider>>& colliders);
    /// What the ray met, nearest first, up to `MAX_OVERLAP`, written over `met`.
    static void KeepMet(const std::vector<RaycastHit>& hits, std::vector<Ref<Collider>>& met);
    std::vector<Ref<Collider>> CastAlone(Vector3 origin, Vector3 aim, float distance,
                                         const std::vector<Ref<Collider>>& colliders) const;

    const LayerMask RAYCAST_TRANSPARENT_LAYER_MASK = LayerMask::Of({"TransparentObject"});
    Ref<Transform> sourceTransform;
    std::vector<Ref<Transform>> targetTransforms;
    /// In the way in the last frame.
    std::vector<Ref<TransparentObjectController>> obstacles;
    /// Every object met; empty for one that cannot fade.
    Map<Ref<SceneObject>, Ref<TransparentObjectController>> cacheTransparentObject;
    /// A ray is answered from what it met in an earlier step while the viewer, its target and the colliders stand as
    /// they stood to the bit: the viewer and many fighters keep still for steps on end.
    std::vector<KeptSight> keptSights;
    std::vector<SeenCollider> seenColliders;
    int keptRayCount = 0;
    static inline bool isChecking = false;
    static inline int checkedDifferences = 0;
};

} // namespace pellinor
