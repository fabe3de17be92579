/*
 * Draws the link between two characters by placing, turning and stretching one decal, with a
 * material for friend or enemy.
 */
#include "game/combat/skills/targeting/cross_skill_indicator.h"

#include "engine/render/flat_renderers.h"
#include "engine/render/material.h"

namespace pellinor {

void CrossSkillIndicator::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("decalProjector", decalProjector);
    fields("friendDecalMaterial", friendDecalMaterial);
    fields("enemyDecalMaterial", enemyDecalMaterial);
}

void CrossSkillIndicator::SetBondVisual(bool isFriend) {
    const Shared<MaterialAsset>& material = isFriend ? friendDecalMaterial : enemyDecalMaterial;
    // An unset material leaves the decal as it was.
    if (material)
        decalProjector->SetMaterial(*material);
}

void CrossSkillIndicator::SetPositionVisual(Vector3 from, Vector3 to) {
    Transform* const transform = GetTransform();
    transform->SetPosition(from);
    const Vector3 direction = to - from;
    // Normalizing a vector of almost no length would give an unusable rotation, so the old one
    // stays.
    if (glm::length(direction) > 0.00001f)
        transform->SetRotation(LookRotation(glm::normalize(direction)));
    // From (0, 0, 0) to (3, 1, 4) the z scale becomes 5; height is ignored.
    const Vector3 scale = transform->LocalScale();
    // The link is as long as the gap on the ground.
    transform->SetLocalScale(Vector3(scale.x, scale.y, glm::length(Vector2(direction.x, direction.z))));
}

REGISTER_COMPONENT(CrossSkillIndicator);

} // namespace pellinor
