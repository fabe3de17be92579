/*
 * Turns a cut-scene model into something that can be lent out and handed back unchanged. Renting
 * records the listed transforms, the weapons' default positions, the animator's controller and the
 * scale; the cut-scene may then swap weapons, rescale the model or strip its controller, and
 * returning it restores the transforms, weapons and scale. The pool keeps one load handle per
 * asset name, waits for it, rents a copy from the loaded template and passes that copy to the
 * caller's callback. A failed load reaches the callback as null.
 */
#include "game/combat/presentation/cutscenes/cutscene_character.h"

#include "game/combat/characters/character_animation_controller.h"
#include "game/combat/characters/special_weapon_model_controller.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

REGISTER_COMPONENT(CutsceneCharacter);

void CutsceneCharacter::Describe(Fields& fields) {
    PoolObjectBase::Describe(fields);
    fields.Optional("animationController", animationController);
    fields.Optional("leftHandWeapon", leftHandWeapon);
    fields.Optional("rightHandWeapon", rightHandWeapon);
    fields.Optional("leftHandHolder", leftHandHolder);
    fields.Optional("rightHandHolder", rightHandHolder);
    fields.Optional("weaponComponents", weaponComponents);
    fields.Optional("targetPoint", targetPoint);
    fields.Optional("defaultTransforms", defaultTransforms);
    fields.Optional("specialWeaponModelController", specialWeaponModelController);
}

void CutsceneCharacter::TriggerGetHit() {
    if (animationController)
        animationController->TriggerGetHit();
}

Ref<Animator> CutsceneCharacter::GetAnimator() const {
    return animationController ? animationController->GetAnimator() : nullptr;
}

// Records the state that OnReturned and ScaleSize rely on, so it has to run before a cut-scene
// changes the model. The base class goes first here and last in OnReturned.
void CutsceneCharacter::OnRented() {
    PoolObjectBase::OnRented();
    for (DefaultTransformInfo& info : defaultTransforms) {
        if (!info.transform) {
            DebugLogHelper::LogError("[CutsceneCharacter.CacheDefaultTransformsValues] Null value exist on the list");
            continue;
        }
        info.CachePosition();
        info.CacheRotation();
    }
    for (const Ref<CharacterWeaponModel>& weapon : {leftHandWeapon, rightHandWeapon}) {
        if (weapon)
            weapon->CacheDefaultPosition();
    }
    if (specialWeaponModelController)
        specialWeaponModelController->Init();
    // The flag is never cleared, so the controller found on the first rent that has an animator is
    // kept for the object's whole life. A later rent therefore cannot overwrite it with the null
    // left by RemoveRuntimeAnimatorController.
    if (!hasCachedAnimatorController && GetAnimator()) {
        cachedAnimatorController = GetAnimator()->Controller();
        hasCachedAnimatorController = true;
    }
    defaultScale = GetTransform()->LocalScale();
}

void CutsceneCharacter::OnReturned() {
    // Restoring and clearing are separate passes: each default is written back before any cache is
    // dropped, because SetToDefault needs what CachePosition and CacheRotation stored on rent.
    for (const DefaultTransformInfo& info : defaultTransforms) {
        if (!info.transform) {
            DebugLogHelper::LogError("[CutsceneCharacter.ResetTransforms] Null value exist on the list");
            continue;
        }
        info.SetToDefault();
    }
    for (DefaultTransformInfo& info : defaultTransforms) {
        if (!info.transform) {
            DebugLogHelper::LogError("[CutsceneCharacter.ClearDefaultTransformsCache] Null value exist on the list");
            continue;
        }
        info.ClearCache();
    }
    ResetWeaponsParent();
    if (specialWeaponModelController)
        specialWeaponModelController->Dispose();
    GetTransform()->SetLocalScale(defaultScale);
    PoolObjectBase::OnReturned();
}

// Shared by both hands. An empty slot is skipped; otherwise the weapon is shown again, hung back
// under its holder and reset, and its cache is cleared last so that ResetWeapon can still use it.
void CutsceneCharacter::ResetWeapon(const Ref<CharacterWeaponModel>& weapon, const Ref<Transform>& holder) {
    if (!weapon)
        return;
    weapon->SetActive(true);
    weapon->GetTransform()->SetParent(holder.Get(), false);
    weapon->ResetWeapon();
    weapon->ClearCache();
}

void CutsceneCharacter::ResetWeaponsParent() {
    ResetWeapon(leftHandWeapon, leftHandHolder);
    ResetWeapon(rightHandWeapon, rightHandHolder);
}

// A missing entry is logged and skipped, so the remaining components still switch.
void CutsceneCharacter::SetWeaponActive(bool isActive) {
    for (const Ref<SceneObject>& component : weaponComponents) {
        if (!component) {
            DebugLogHelper::LogError("SetWeaponActive: some weapon component is missing.");
            continue;
        }
        component->SetActive(isActive);
    }
}

// Scales from the size recorded on rent, not from the current size, so calls do not add up: with a
// default of 1, ScaleSize(2) followed by ScaleSize(1.5) gives 1.5, not 3. ScaleSize(1) restores
// the default.
void CutsceneCharacter::ScaleSize(float multiplier) {
    GetTransform()->SetLocalScale(defaultScale * multiplier);
}

// Null empties the slot, and ResetWeapon then has nothing to do for this hand. The weapon set
// before is not touched here.
void CutsceneCharacter::SetLeftWeapon(CharacterWeaponModel* weapon) {
    leftHandWeapon = weapon;
    if (weapon)
        weapon->GetTransform()->SetParent(leftHandHolder.Get(), false);
}

void CutsceneCharacter::SetRightWeapon(CharacterWeaponModel* weapon) {
    rightHandWeapon = weapon;
    if (weapon)
        weapon->GetTransform()->SetParent(rightHandHolder.Get(), false);
}

// Puts back the controller that RemoveRuntimeAnimatorController took away. Nothing happens if no
// animator was found while renting, since there is then no recorded controller to give.
void CutsceneCharacter::SetRuntimeAnimationController() {
    if (const Ref<Animator> animator = GetAnimator(); animator && hasCachedAnimatorController)
        animator->SetController(cachedAnimatorController);
}

void CutsceneCharacter::RemoveRuntimeAnimatorController() {
    if (const Ref<Animator> animator = GetAnimator())
        animator->SetController(nullptr);
}

void CutsceneCharacter::TriggerSkipCutsceneAnimation(const std::string& animationState) {
    if (animationState.empty()) {
        DebugLogHelper::LogError("TriggerSkipCutsceneAnimation: animationState can't be null");
        return;
    }
    if (animationController)
        animationController->PlayAnimationByState(animationState);
}

// ---- pool

void CutsceneCharacterPool::Initialize() {
    if (!assetManager)
        assetManager = SharedContext::Get<AssetManager>();
}

// The name and callback are taken by value because the coroutine still uses them after it has been
// suspended, when the caller's own variables may be gone.
Routine CutsceneCharacterPool::Rent(std::string assetName, Vector3 initialPosition,
                                    Callback<Ref<CutsceneCharacter>> onRentCompleted) {
    // The handle is stored before the load has finished, so a second Rent of the same name during
    // loading waits on the same handle instead of starting another load.
    if (!cutsceneCharacterComponentLookup.contains(assetName) && assetManager)
        cutsceneCharacterComponentLookup[assetName] = assetManager->LoadComponentAsync<CutsceneCharacter>(assetName);
    // Holding a shared copy keeps the handle object alive through the wait even if
    // ClearLoadedAssets empties the lookup meanwhile.
    const Shared<AssetComponentHandle<CutsceneCharacter>> handle =
        cutsceneCharacterComponentLookup.contains(assetName) ? cutsceneCharacterComponentLookup.at(assetName) : nullptr;
    // An invalid handle ends the wait as well, otherwise a load that can no longer finish would
    // hold the caller forever. With no handle at all, the null result is delivered a frame later.
    if (handle)
        co_await WaitUntil([&] { return handle->IsDone() || !handle->IsValid(); });
    else
        co_await NextFrame();
    // A model that fails to load is left out, so the cut-scene still plays.
    const Ref<CutsceneCharacter> characterTemplate = handle ? handle->Component() : nullptr;
    if (!characterTemplate) {
        DebugLogHelper::LogError(fmt::format("Rent: Fail to load cutscene character <{}>", assetName));
        onRentCompleted(nullptr);
        co_return;
    }
    const Ref<CutsceneCharacter> character = characterTemplate->Rent();
    character->GetTransform()->SetPosition(initialPosition);
    onRentCompleted(character);
}

// Releases the handles before forgetting them. A later Rent of the same name starts a new load.
void CutsceneCharacterPool::ClearLoadedAssets() {
    for (const auto& [name, handle] : cutsceneCharacterComponentLookup) {
        if (handle)
            handle->Release();
    }
    cutsceneCharacterComponentLookup.clear();
}

} // namespace pellinor
