/*
 * Turns the special look of a weapon on or off by writing one shader property to its material. A
 * model holds either a list of separate weapon renderers or one combined mesh;
 * SetAllWeaponSpecialStatus picks the path, and both lead to SwitchMaterial, which logs and passes
 * over a weapon it cannot switch.
 */
#include "game/combat/characters/special_weapon_model_controller.h"

#include "engine/render/renderer.h"
#include "game/foundation/logging.h"

namespace pellinor {

REGISTER_COMPONENT(SpecialWeaponModelController);

namespace {

constexpr Logger LOG("SpecialWeaponModelController| ");

/// A renderer carries one material, so only material 0 names one. The index told is the weapon's place: its renderer's
/// in the list, or its material's in a combined mesh.
void SwitchMaterial(const Ref<Renderer>& renderer, int materialIndex, int index, bool isSpecial,
                    std::string_view caller) {
    // Separate renderers come with material 0 and fail only when null. A combined mesh with
    // weaponMaterialIndex 2 ends here, and the error names index 2.
    if (!renderer || materialIndex != 0) {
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

// Data that names none of these fields keeps the defaults: separate renderers and an empty list,
// for which a switch does nothing.
void SpecialWeaponModelController::Describe(Fields& fields) {
    fields.Optional("isEnableSpecialModeByDefault", isEnableSpecialModeByDefault);
    fields.Optional("weaponRenderers", weaponRenderers);
    fields.Optional("isCombinedMeshes", isCombinedMeshes);
    fields.Optional("combinedMeshes", combinedMeshes);
    fields.Optional("weaponMaterialIndex", weaponMaterialIndex);
}

void SpecialWeaponModelController::SetAllWeaponSpecialStatus(bool isEnableSpecialMode) {
    if (isCombinedMeshes) {
        // An unset combined mesh is passed over without an error, unlike a null entry in
        // weaponRenderers.
        if (combinedMeshes)
            SwitchMaterial(combinedMeshes, weaponMaterialIndex, weaponMaterialIndex, isEnableSpecialMode,
                           "SetCombinedMeshesWeaponSpecialStatus");
        return;
    }
    for (int index = 0; index < Count(weaponRenderers); ++index)
        SwitchMaterial(weaponRenderers[index], 0, index, isEnableSpecialMode, "SetWeaponSpecialStatusAtRendererIndex");
}

} // namespace pellinor
