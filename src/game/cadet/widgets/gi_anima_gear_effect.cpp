/*
 * Drives one shader float on a weapon's renderers along a curve, one step per frame, until the
 * configured duration has passed. PlayEnhanceVFX starts the run, and the renderer list it works on
 * is gathered once, on first need, and then kept.
 */
#include "game/cadet/widgets/gi_anima_gear_effect.h"

#include "engine/core/clock.h"
#include "engine/render/renderer.h"

namespace pellinor {

REGISTER_COMPONENT(GIAnimaGearEffect);

void GIAnimaGearEffect::Describe(Fields& fields) {
    fields.Optional("weaponModel", weaponModel);
    fields.Optional("weaponMaterials", weaponMaterials);
    fields("enhanceAnimationCurve", enhanceAnimationCurve);
    fields("enhanceDuration", enhanceDuration);
}

const std::vector<Ref<engine::Renderer>>& GIAnimaGearEffect::WeaponMaterials() {
    if (weaponMaterials.empty() && weaponModel)
        for (const Ref<engine::Renderer>& renderer : weaponModel->GetComponentsInChildren<engine::Renderer>())
            weaponMaterials.push_back(renderer);
    return weaponMaterials;
}

void GIAnimaGearEffect::SetActive(bool isActive) {
    if (weaponModel)
        weaponModel->SetActive(isActive);
}

void GIAnimaGearEffect::PlayEnhanceVFX() {
    if (WeaponMaterials().empty())
        return;
    enhanceRoutine.Restart(EnhanceRoutine());
}

Routine GIAnimaGearEffect::EnhanceRoutine() {
    float elapsed = 0;
    while (elapsed < enhanceDuration) {
        // A duration of zero never enters the loop, so the division can't meet a zero; at 0.2
        // seconds of 0.8 the curve is read at 0.25.
        SetEnhanceWeaponMaterials(enhanceAnimationCurve.Evaluate(elapsed / enhanceDuration));
        elapsed += engine::Clock::DeltaTime();
        co_await NextFrame();
    }
}

void GIAnimaGearEffect::SetEnhanceWeaponMaterials(float value) {
    for (const Ref<engine::Renderer>& renderer : WeaponMaterials())
        if (renderer)
            renderer->GetMaterial().SetFloat(std::string(ENHANCE_BLEND_SHADER_KEY), value);
}

} // namespace pellinor
