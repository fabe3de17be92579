#pragma once

#include "engine/core/curve.h"
#include "game/foundation/prelude.h"

namespace engine {
class Renderer;
} // namespace engine

namespace pellinor {

/// Sits on a gear's 3D model: shows or hides the weapon and plays the enhance effect, a timed blend that the weapon's
/// surfaces read as "_BlendUpgrade".
///
///     <GIAnimaGearEffect weaponModel="weapon" enhanceAnimationCurve="0 0; 0.3 1; 1 0" enhanceDuration="0.8"/>
class GIAnimaGearEffect : public Component {
public:
    static constexpr std::string_view ENHANCE_BLEND_SHADER_KEY = "_BlendUpgrade";

    void Describe(Fields& fields) override;
    void SetActive(bool isActive);
    /// Starts the blend over from the curve's start; nothing without weapon surfaces.
    void PlayEnhanceVFX();
    void SetEnhanceWeaponMaterials(float value);

    bool IsPlaying() const { return enhanceRoutine.IsRunning(); }
    /// The surfaces that take the blend: every renderer under the weapon model unless the asset names them.
    const std::vector<Ref<engine::Renderer>>& WeaponMaterials();

protected:
    void OnDestroyed() override { enhanceRoutine.Stop(); }

private:
    Routine EnhanceRoutine();

    Ref<SceneObject> weaponModel;
    std::vector<Ref<engine::Renderer>> weaponMaterials;
    Curve enhanceAnimationCurve;
    float enhanceDuration = 0;
    RoutineSlot enhanceRoutine;
};

} // namespace pellinor
