#pragma once

#include "game/combat/characters/skill_user.h"

namespace engine {
class Renderer;
}

namespace pellinor {

class GameplayController;
class IUIMachinaSkill;
class SpecialWeaponModelController;
class TargetingBehavior;

/// Shows and hides a battle character's model, and darkens or highlights it while the player aims.
class CharacterModelController : public Component {
public:
    static constexpr const char* SHADER_AIMING_LIGHT_REFERENCE_NAME = "_DefaultAimingLightValue";
    static constexpr const char* SHADER_FACE_AIMING_LIGHT_REFERENCE_NAME = "_FaceAimingLightValue";
    static constexpr const char* SHADER_ISTARGET_REFERENCE_NAME = "_isTarget";
    static constexpr const char* SHADER_SELECTTARGET_REFERENCE_NAME = "_SelectTraget"; // so spelled in the shader
    static constexpr const char* SHADER_ENABLE_INDICATOR = "_Enable_Indicator";
    static constexpr float SHADER_SWITCH_ON_VALUE = 1;
    static constexpr float SHADER_SWITCH_OFF_VALUE = 0;

    void Describe(Fields& fields) override;
    void Init(BaseCharacterController* character);
    void Dispose();

    /// The dimmed light of aiming, for the whole scene.
    static void SetAimingShaderValue(bool isOn);
    void SetMaterialToNormal() { SetLook(SHADER_SWITCH_ON_VALUE, SHADER_SWITCH_OFF_VALUE); }
    void SetMaterialToHighlight() { SetLook(SHADER_SWITCH_ON_VALUE, SHADER_SWITCH_ON_VALUE); }
    void SetMaterialToBlack() { SetLook(SHADER_SWITCH_OFF_VALUE, SHADER_SWITCH_OFF_VALUE); }
    void SetIndicatorAmount(float amount) { SetMaterialValue(SHADER_ENABLE_INDICATOR, amount); }
    /// Showing is refused while it is not allowed.
    void SetModelVisibleComponentActiveStatus(bool isActive);
    void SetAllowModelVisibleComponentEnabling(bool isAllow) { allowModelVisibleComponentEnabling = isAllow; }

    const Ref<SpecialWeaponModelController>& GetSpecialWeaponModelController() const {
        return specialWeaponModelController;
    }
    bool IsContainSpecialWeapon() const { return specialWeaponModelController != nullptr; }
    const Ref<Transform>& WeaponJoint() const { return weaponJoint; }

private:
    void SetLook(float isTarget, float isSelected);
    void SetMaterialValue(const std::string& name, float value);
    CharacterList AllCharacters() const;
    void SubscribeToSkillInput();
    static void SetAllToLook(const CharacterList& characters, void (CharacterModelController::*look)());

    // The battle's skill input reaches every character's model through these.
    /// Keeps the targets that this character's flash skill may pick, when it is the one aiming.
    void OnAimingStarted(const std::string& characterId);
    void OnAimingStopped();
    /// Sliding off a machina skill keeps the field dark, as the selection's start makes it.
    void OnMachinaSkillDeselect(IUIMachinaSkill* skill);
    void OnMachinaSkillSelectionStarted();
    void OnMachinaSkillSelectionStopped();
    void OnUpdateSkillTargetList(BaseCharacterController* user, TargetingBehavior* behavior, bool isHighlight);
    void OnSkillTargetListCleared();

    std::vector<Ref<Renderer>> characterModelRenderers;
    std::vector<Ref<SceneObject>> additionalCharacterModelVisibleObjects;
    Ref<Transform> weaponJoint;
    Ref<SpecialWeaponModelController> specialWeaponModelController;

    Ref<BaseCharacterController> characterController;
    Ref<GameplayController> gameplayController;
    CharacterList cachedCurrentSelectableFlashTargets;
    Subscriptions subscriptions;
    bool allowModelVisibleComponentEnabling = true;
};

} // namespace pellinor
