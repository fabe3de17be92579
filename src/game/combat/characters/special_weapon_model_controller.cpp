#include "game/combat/characters/special_weapon_model_controller.h"

#include "engine/render/renderer.h"
#include "game/foundation/logging.h"

namespace pellinor {

REGISTER_COMPONENT(SpecialWeaponModelController);

namespace {

constexpr Logger LOG("SpecialWeaponModelController| ");

/// A renderer carries one material, so only index 0 names one.
void SwitchMaterial(const Ref<Renderer>& renderer, int index, bool isSpecial, std::string_view caller) {
    if (!renderer || index != 0) {
        LOG.Error("{}: can't find weapon renderer at index {}", caller, index);
        return;
    }
    Material& material = renderer->GetMaterial();
    if (!material.HasProperty(SpecialWeaponModelController::SHADER_WEAPON_SPECIAL_MODE)) {
        LOG.Error("{}: weapon at index {} doesn't contain property name {}", caller, index,
                  SpecialWeaponModelController::SHADER_WEAPON_SPECIAL_MODE);
        return;
    }
    material.SetFloat(SpecialWeaponModelController::SHADER_WEAPON_SPECIAL_MODE, isSpecial ? 1.0f : 0.0f);
}

} // namespace

void SpecialWeaponModelController::Describe(Fields& fields) {
    fields.Optional("isEnableSpecialModeByDefault", isEnableSpecialModeByDefault);
    fields.Optional("weaponRenderers", weaponRenderers);
    fields.Optional("isCombinedMeshes", isCombinedMeshes);
    fields.Optional("combinedMeshes", combinedMeshes);
    fields.Optional("weaponMaterialIndex", weaponMaterialIndex);
}

void SpecialWeaponModelController::SetAllWeaponSpecialStatus(bool isEnableSpecialMode) {
    if (isCombinedMeshes) {
        if (combinedMeshes)
            SwitchMaterial(combinedMeshes, weaponMaterialIndex, isEnableSpecialMode,
                           "SetCombinedMeshesWeaponSpecialStatus");
        return;
    }
    for (const Ref<Renderer>& renderer : weaponRenderers)
        SwitchMaterial(renderer, 0, isEnableSpecialMode, "SetWeaponSpecialStatusAtRendererIndex");
}

} // namespace pellinor
