#pragma once

#include "game/ui/pages/base_ui_page.h"

#include <optional>
#include <vector>

namespace engine {
class Camera;
class Animator;
class Light;
class ParticleSystem;
} // namespace engine

namespace pellinor {

class UIDragEventTrigger;
class UIDragEventTriggerParams;

/// A 3D model that the player turns about its vertical axis by dragging across it.
class GIRotatableModelContainer : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Subscribe();
    void Unsubscribe();
    void Dispose();
    void SetReferenceCamera(Camera* camera);
    void ResetModelRotation();
    void OnDragging(const UIDragEventTriggerParams& dragEventTriggerParams);
    void RotateModel(float rotationAngleEuler);

    const Ref<Transform>& ModelContainer() const { return modelContainer; }
    float CurrentAngle() const;
    /// The two models of a pair are drawn at one scale: each fits its own area and takes the smaller of the two fits,
    /// so that a slim cadet does not stand twice as tall as a broad partner.
    void PairWith(const Ref<GIRotatableModelContainer>& partner) { pairedWith = partner; }

protected:
    void OnLateUpdate() override;

private:
    Ref<Transform> modelContainer;
    Ref<Transform> rotatePoint;
    Ref<UIDragEventTrigger> dragTrigger;
    /// Degrees for a drag across the whole screen width.
    float rotateDegreePerScreenWidth = 360;
    /// Whether the model is shrunk and centred to stay inside its area, each time the area or the model changes;
    /// never past its authored scale.
    bool isFittedToArea = false;
    std::optional<Vector3> authoredScale, authoredPosition;
    /// The scale drawn now, and the one that the model alone would take in its area, both against the authored
    /// scale; and how far the model's middle stands from the turning point at the authored scale.
    float fitScale = 1, ownFitScale = 1, centreOffset = 0;
    bool hasFittedModel = false;
    Ref<GIRotatableModelContainer> pairedWith;
    /// What the last fit was made for: the area's size and the model's parts.
    Vector2 fittedAreaSize{0, 0};
    std::vector<const void*> fittedParts;
    bool hasSubscribed = false;
};

/// The two turnable places of a bond pair: the selected character on the left, its partner on the right.
class GIBondCharacterModelContainer : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void SetActiveAllCharacters(bool isActive);
    void SetActiveLeftCharacter(bool isActive);
    void SetActiveRightCharacter(bool isActive);
    void SetReferenceCamera(Camera* camera);
    void ResetAllCharactersRotation();
    void ResetLeftCharacterRotation();
    void ResetRightCharacterRotation();

private:
    Ref<GIRotatableModelContainer> leftContainer;
    Ref<GIRotatableModelContainer> rightContainer;
};

/// A place for one showcase character and its effect.
struct CharacterHolder {
    Ref<Transform> Parent;
    Ref<SceneObject> Effect;
};

/// The 3D background behind the character pages: the light, the floor, the anima gear model, the bond characters and
/// the places for showcase characters.
class UIPlayerCadetBgMember : public BaseUIPage {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void SetActiveWeapon(bool isActive);
    void SetActiveCharacter(bool isActive);
    void SetActiveFloor(bool isActive);
    void SetCharacter(int index, Transform* character);

    const Ref<Light>& CadetLight() const { return cadetLight; }
    const Ref<GIRotatableModelContainer>& AnimaGearContainer() const { return animaGearContainer; }
    const Ref<GIBondCharacterModelContainer>& BondCharacterContainer() const { return bondCharacterContainer; }
    const Ref<ParticleSystem>& EnhanceWeaponVFX() const { return enhanceWeaponVFX; }

private:
    Ref<Light> cadetLight;
    Ref<SceneObject> characterObject;
    Ref<GIRotatableModelContainer> animaGearContainer;
    Ref<GIBondCharacterModelContainer> bondCharacterContainer;
    /// Built at Init from the two lists that the template binds, slot by slot.
    std::vector<CharacterHolder> characterHolders;
    std::vector<Ref<Transform>> characterHolderParents;
    std::vector<Ref<SceneObject>> characterHolderEffects;
    Ref<SceneObject> floor;
    Ref<ParticleSystem> enhanceWeaponVFX;
};

/// The character screen's overlay canvas; it has no behaviour of its own.
class UICadetOverlayCanvas : public BaseUICanvas {};

/// The character screen's camera canvas: the 3D background and the transitions of the 3D view.
class UICadetCameraCanvas : public BaseUICanvas {
public:
    static constexpr std::string_view HASH_TRIGGER_TO_SKILL_UPGRADE = "ToSkillUpgrade";
    static constexpr std::string_view HASH_TRIGGER_EXIT_SKILL_UPGRADE = "ExitSkillUpgrade";
    static constexpr std::string_view HASH_TRIGGER_TO_ANIMA_GEAR_UPGRADE = "ToGearUpgrade";
    static constexpr std::string_view HASH_TRIGGER_EXIT_ANIMA_GEAR_UPGRADE = "ExitGearUpgrade";
    static constexpr std::string_view HASH_TRIGGER_TO_BOND_DETAIL = "ToBondDetail";
    static constexpr std::string_view HASH_TRIGGER_EXIT_BOND_DETAIL = "ExitBondDetail";

    void Describe(Fields& fields) override;
    void SetReferenceCamera(Camera* camera);
    void ToSkillUpgrade() { PlayTransition(HASH_TRIGGER_TO_SKILL_UPGRADE); }
    void ExitSkillUpgrade() { PlayTransition(HASH_TRIGGER_EXIT_SKILL_UPGRADE); }
    void ToGearUpgrade() { PlayTransition(HASH_TRIGGER_TO_ANIMA_GEAR_UPGRADE); }
    void ExitGearUpgrade() { PlayTransition(HASH_TRIGGER_EXIT_ANIMA_GEAR_UPGRADE); }
    void ToBondDetail() { PlayTransition(HASH_TRIGGER_TO_BOND_DETAIL); }
    void ExitBondDetail() { PlayTransition(HASH_TRIGGER_EXIT_BOND_DETAIL); }
    void SetBgMemberCharacter(int index, Transform* character) { bg->SetCharacter(index, character); }
    void SetActiveBgMember(bool isActive) { bg->SetActive(isActive); }
    void SetActiveBgMemberWeapon(bool isActive) { bg->SetActiveWeapon(isActive); }
    void SetActiveBgMemberFloor(bool isActive) { bg->SetActiveFloor(isActive); }
    void SetActiveBgMemberCharacter(bool isActive) { bg->SetActiveCharacter(isActive); }

    Ref<GIRotatableModelContainer> AnimaGearContainer() const;
    Ref<GIBondCharacterModelContainer> BondCharacterContainer() const;
    Ref<ParticleSystem> EnhanceWeaponVFX() const;
    Ref<Light> CadetLight() const;
    const Ref<UIPlayerCadetBgMember>& Bg() const { return bg; }
    const Ref<Animator>& GetAnimator() const { return animator; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void PlayTransition(std::string_view trigger);

    Ref<Animator> animator;
    Ref<UIPlayerCadetBgMember> bg;
};

} // namespace pellinor
