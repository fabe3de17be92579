#pragma once

#include "engine/scene/component.h"
#include "game/foundation/prelude.h"

namespace engine {
class Animator;
}

namespace pellinor {

/// One part of a weapon, and the pose to which it returns.
struct DefaultTransformInfo {
    void Describe(Fields& fields) { fields.Optional("transform", transform); }
    void CachePosition();
    void CacheRotation();
    void SetToDefault() const;
    void ClearCache();

    Ref<Transform> transform;
    std::optional<Vector3> defaultPosition;
    std::optional<Quaternion> defaultRotation;
};

/// A weapon whose animated parts can be put back in their first pose.
class CharacterWeaponModel : public Component {
public:
    void Describe(Fields& fields) override;
    const Ref<Animator>& GetAnimator() const { return animator; }
    void CacheDefaultPosition();
    void ClearCache();
    void ResetWeapon();

private:
    Ref<Animator> animator;
    std::vector<DefaultTransformInfo> defaultTransforms;
};

} // namespace pellinor
