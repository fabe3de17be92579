#pragma once

#include "game/foundation/prelude.h"

namespace engine {
class Renderer;
}

namespace pellinor {

/// Switches the shine of a character's weapon, in battle and on the other screens that show the character.
class SpecialWeaponModelController : public Component {
public:
    static constexpr const char* SHADER_WEAPON_SPECIAL_MODE = "_isSpecialMode";

    void Describe(Fields& fields) override;
    void Init() { SetAllWeaponSpecialStatus(isEnableSpecialModeByDefault); }
    void Dispose() { SetAllWeaponSpecialStatus(false); }
    void SetAllWeaponSpecialStatus(bool isEnableSpecialMode);

private:
    bool isEnableSpecialModeByDefault = false;
    std::vector<Ref<Renderer>> weaponRenderers;
    /// A combined mesh is a model whose parts are its materials; the weapon is the part at that index.
    bool isCombinedMeshes = false;
    Ref<Renderer> combinedMeshes;
    int weaponMaterialIndex = 0;
};

} // namespace pellinor
