#pragma once

#include "engine/animation/animator.h"
#include "game/combat/characters/character_weapon_model.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/foundation/scene/pool.h"
#include "game/services/assets/asset_manager.h"

namespace pellinor {

class CharacterAnimationController;
class SpecialWeaponModelController;

/// The light model of a character acting inside a skill cut-scene, rented from a pool and put back as it was.
class CutsceneCharacter : public PoolObject<CutsceneCharacter>, public ICutsceneCharacter {
public:
    void Describe(Fields& fields) override;
    void TriggerGetHit() override;

    void SetWeaponActive(bool isActive);
    void ScaleSize(float multiplier);
    void SetLeftWeapon(CharacterWeaponModel* weapon);
    void SetRightWeapon(CharacterWeaponModel* weapon);
    const Ref<CharacterWeaponModel>& GetLeftHandWeapon() const { return leftHandWeapon; }
    const Ref<CharacterWeaponModel>& GetRightHandWeapon() const { return rightHandWeapon; }
    Transform* GetTargetPointTransform() const { return targetPoint ? targetPoint.Get() : GetTransform(); }
    bool IsContainSpecialWeapon() const { return specialWeaponModelController != nullptr; }
    const Ref<SpecialWeaponModelController>& GetSpecialWeaponModelController() const {
        return specialWeaponModelController;
    }
    const Ref<CharacterAnimationController>& AnimationController() const { return animationController; }
    /// The animator of the model, or none.
    Ref<Animator> GetAnimator() const;
    void ResetWeaponsParent();
    void SetRuntimeAnimationController();
    /// A timeline track drives the animator while it has no controller.
    void RemoveRuntimeAnimatorController();
    void TriggerSkipCutsceneAnimation(const std::string& animationState);

protected:
    void OnRented() override;
    void OnReturned() override;

private:
    static void ResetWeapon(const Ref<CharacterWeaponModel>& weapon, const Ref<Transform>& holder);

    Ref<CharacterAnimationController> animationController;
    Ref<CharacterWeaponModel> leftHandWeapon;
    Ref<CharacterWeaponModel> rightHandWeapon;
    Ref<Transform> leftHandHolder;
    Ref<Transform> rightHandHolder;
    std::vector<Ref<SceneObject>> weaponComponents;
    Ref<Transform> targetPoint;
    std::vector<DefaultTransformInfo> defaultTransforms;
    Ref<SpecialWeaponModelController> specialWeaponModelController;

    Shared<AnimatorController> cachedAnimatorController;
    bool hasCachedAnimatorController = false;
    Vector3 defaultScale{1, 1, 1};
};

/// Loads each cut-scene model once and rents its instances.
class CutsceneCharacterPool : public Object {
public:
    void Initialize();
    void Dispose() { ClearLoadedAssets(); }
    /// Calls back with the instance at that position, or with none when the model does not load.
    Routine Rent(std::string assetName, Vector3 initialPosition, Callback<Ref<CutsceneCharacter>> onRentCompleted);
    void ClearLoadedAssets();

private:
    Ref<AssetManager> assetManager;
    Map<std::string, Shared<AssetComponentHandle<CutsceneCharacter>>> cutsceneCharacterComponentLookup;
};

} // namespace pellinor
