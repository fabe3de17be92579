/*
 * Records the local pose of each weapon part and later puts the parts back in it.
 * CacheDefaultPosition has to run before ResetWeapon has a pose to restore, and after ClearCache a
 * reset moves nothing until the poses are cached again.
 */
#include "game/combat/characters/character_weapon_model.h"

#include "engine/animation/animator.h"
#include "game/foundation/logging.h"

namespace pellinor {

REGISTER_COMPONENT(CharacterWeaponModel);

namespace {

// The default argument is evaluated at the call, so the log names the calling method, such as
// CachePosition.
bool IsBound(const DefaultTransformInfo& part, const char* caller = __builtin_FUNCTION()) {
    if (!part.transform)
        Logger().Error("[DefaultTransformInfo.{}] Transform reference is null", caller);
    return static_cast<bool>(part.transform);
}

} // namespace

void DefaultTransformInfo::CachePosition() {
    if (IsBound(*this))
        defaultPosition = transform->LocalPosition();
}

void DefaultTransformInfo::CacheRotation() {
    if (IsBound(*this))
        defaultRotation = transform->LocalRotation();
}

void DefaultTransformInfo::SetToDefault() const {
    if (!IsBound(*this))
        return;
    // Position and rotation are restored independently; one that was not cached leaves the
    // transform's current value alone.
    if (defaultPosition)
        transform->SetLocalPosition(*defaultPosition);
    if (defaultRotation)
        transform->SetLocalRotation(*defaultRotation);
}

void DefaultTransformInfo::ClearCache() {
    defaultPosition.reset();
    defaultRotation.reset();
}

void CharacterWeaponModel::Describe(Fields& fields) {
    fields.Optional("animator", animator);
    fields("defaultTransforms", defaultTransforms);
}

void CharacterWeaponModel::CacheDefaultPosition() {
    for (DefaultTransformInfo& part : defaultTransforms) {
        part.CachePosition();
        part.CacheRotation();
    }
}

void CharacterWeaponModel::ClearCache() {
    for (DefaultTransformInfo& part : defaultTransforms)
        part.ClearCache();
}

void CharacterWeaponModel::ResetWeapon() {
    for (const DefaultTransformInfo& part : defaultTransforms)
        part.SetToDefault();
}

} // namespace pellinor
