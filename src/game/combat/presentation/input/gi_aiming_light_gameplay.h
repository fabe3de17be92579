#pragma once

#include "game/foundation/prelude.h"

namespace engine {
class Light;
}

namespace pellinor {

class GameplayController;
class SkillInputController;

/// Dims the scenery's light while the player aims a flash skill or picks a machina skill, and while the battle lights
/// up the targets of a skill; switches its listed lights off when the battle is left.
///
/// The values do not nest: the first stop restores the light, even with another start still in force.
class GIAimingLightGameplay : public Component {
public:
    // The shaders spell them so.
    static constexpr std::string_view SHADER_GLOW_OBJECT_REFERENCE_NAME_1 = "_GlowbalLightVolume";
    static constexpr std::string_view SHADER_GLOW_OBJECT_REFERENCE_NAME_2 = "_GlowbalLightVolume1";
    static constexpr std::string_view SHADER_GLOW_OBJECT_REFERENCE_NAME_3 = "_GlowbalLightVolume2";
    static constexpr float NORMAL_LIGHT_VALUE = 1;
    static constexpr float DIMMED_LIGHT_VALUE = 0.3f;

    void Describe(Fields& fields) override;
    static void SetLightValues(float value);

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    void EnableTargetHighlight() { SetLightValues(DIMMED_LIGHT_VALUE); }
    void DisableTargetHighlight() { SetLightValues(NORMAL_LIGHT_VALUE); }
    void TurnOffLight();

    std::vector<Ref<SceneObject>> requiredTurnOffLights;
    Ref<GameplayController> gameplayController;
    Ref<SkillInputController> skillInputController;
    Subscriptions subscriptions;
};

/// Puts the scenery's light back to normal when a scene other than the battle starts.
class GIGlobalShaderReset : public Component {
protected:
    void OnStart() override { GIAimingLightGameplay::SetLightValues(GIAimingLightGameplay::NORMAL_LIGHT_VALUE); }
};

/// Swaps the ordinary directional light for the one that lights skill targets.
class LightAimingController : public Component {
public:
    void Describe(Fields& fields) override;
    void IsAiming(bool isAiming);

private:
    Ref<engine::Light> normalDirectionalLight;
    Ref<engine::Light> isTargetDirectionalLight;
};

} // namespace pellinor
