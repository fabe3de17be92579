#include "game/cadet/widgets/ui_cadet_canvases.h"

#include "engine/animation/animator.h"
#include "engine/render/lighting.h"
#include "engine/render/particle_system.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/foundation/scene/camera_helper.h"
#include "game/ui/widgets/ui_event_triggers.h"

#include <cmath>

namespace pellinor {

void GIRotatableModelContainer::Describe(Fields& fields) {
    fields("modelContainer", modelContainer);
    fields("rotatePoint", rotatePoint);
    fields("dragTrigger", dragTrigger);
    fields.Optional("rotateDegreePerScreenWidth", rotateDegreePerScreenWidth);
}

void GIRotatableModelContainer::Init() {
    dragTrigger->Initialize();
    Subscribe();
}

void GIRotatableModelContainer::Subscribe() {
    if (hasSubscribed)
        return;
    hasSubscribed = true;
    dragTrigger->EventDragging.Add(this, &GIRotatableModelContainer::OnDragging);
}

void GIRotatableModelContainer::Unsubscribe() {
    if (!hasSubscribed)
        return;
    hasSubscribed = false;
    if (dragTrigger)
        dragTrigger->EventDragging.Remove(this);
}

void GIRotatableModelContainer::Dispose() {
    Unsubscribe();
    if (dragTrigger)
        dragTrigger->Dispose();
}

void GIRotatableModelContainer::SetReferenceCamera(Camera* camera) {
    dragTrigger->SetReferenceCamera(camera);
}

void GIRotatableModelContainer::ResetModelRotation() {
    rotatePoint->SetLocalEulerAngles({0, 0, 0});
}

// A drag to the right turns the model by a negative angle; vertical movement is ignored.
void GIRotatableModelContainer::OnDragging(const UIDragEventTriggerParams& params) {
    const int screenWidth = ScreenHelper::GetDisplayScreenWidth();
    if (screenWidth == 0)
        return;
    RotateModel(-(params.DeltaPosition.x / float(screenWidth)) * rotateDegreePerScreenWidth);
}

void GIRotatableModelContainer::RotateModel(float rotationAngleEuler) {
    const Vector3 angles = rotatePoint->LocalEulerAngles();
    rotatePoint->SetLocalEulerAngles({angles.x, std::fmod(angles.y + rotationAngleEuler, 360.0f), angles.z});
}

float GIRotatableModelContainer::CurrentAngle() const {
    return rotatePoint->LocalEulerAngles().y;
}

REGISTER_COMPONENT(GIRotatableModelContainer);

void GIBondCharacterModelContainer::Describe(Fields& fields) {
    fields("leftContainer", leftContainer);
    fields("rightContainer", rightContainer);
}

void GIBondCharacterModelContainer::Init() {
    leftContainer->Init();
    rightContainer->Init();
}

void GIBondCharacterModelContainer::Dispose() {
    if (leftContainer)
        leftContainer->Dispose();
    if (rightContainer)
        rightContainer->Dispose();
}

void GIBondCharacterModelContainer::SetActiveAllCharacters(bool isActive) {
    SetActiveLeftCharacter(isActive);
    SetActiveRightCharacter(isActive);
}

void GIBondCharacterModelContainer::SetActiveLeftCharacter(bool isActive) {
    leftContainer->SetActive(isActive);
}

void GIBondCharacterModelContainer::SetActiveRightCharacter(bool isActive) {
    rightContainer->SetActive(isActive);
}

void GIBondCharacterModelContainer::SetReferenceCamera(Camera* camera) {
    leftContainer->SetReferenceCamera(camera);
    rightContainer->SetReferenceCamera(camera);
}

void GIBondCharacterModelContainer::ResetAllCharactersRotation() {
    ResetLeftCharacterRotation();
    ResetRightCharacterRotation();
}

void GIBondCharacterModelContainer::ResetLeftCharacterRotation() {
    leftContainer->ResetModelRotation();
}

void GIBondCharacterModelContainer::ResetRightCharacterRotation() {
    rightContainer->ResetModelRotation();
}

REGISTER_COMPONENT(GIBondCharacterModelContainer);

void UIPlayerCadetBgMember::Describe(Fields& fields) {
    fields.Optional("cadetLight", cadetLight);
    fields("characterObject", characterObject);
    fields("animaGearContainer", animaGearContainer);
    fields("bondCharacterContainer", bondCharacterContainer);
    fields("characterHolderParents", characterHolderParents);
    fields.Optional("characterHolderEffects", characterHolderEffects);
    fields("floor", floor);
    fields.Optional("enhanceWeaponVFX", enhanceWeaponVFX);
}

void UIPlayerCadetBgMember::Init() {
    characterHolders.clear();
    for (size_t index = 0; index < characterHolderParents.size(); ++index)
        characterHolders.push_back({characterHolderParents[index],
                                    index < characterHolderEffects.size() ? characterHolderEffects[index] : nullptr});
    animaGearContainer->Init();
    bondCharacterContainer->Init();
}

void UIPlayerCadetBgMember::Dispose() {
    if (animaGearContainer)
        animaGearContainer->Dispose();
    if (bondCharacterContainer)
        bondCharacterContainer->Dispose();
}

void UIPlayerCadetBgMember::SetActiveWeapon(bool isActive) {
    animaGearContainer->SetActive(isActive);
}

void UIPlayerCadetBgMember::SetActiveCharacter(bool isActive) {
    characterObject->SetActive(isActive);
    bondCharacterContainer->SetActiveAllCharacters(isActive);
}

void UIPlayerCadetBgMember::SetActiveFloor(bool isActive) {
    floor->SetActive(isActive);
}

// Without a character the slot's previous child stays where it was; only the slot is hidden. A character takes the
// slot's layer, so that the camera that draws the slot draws the character too.
void UIPlayerCadetBgMember::SetCharacter(int index, Transform* character) {
    const CharacterHolder& holder = characterHolders.at(size_t(index));
    holder.Parent->SetActive(character != nullptr);
    if (holder.Effect)
        holder.Effect->SetActive(character != nullptr);
    if (!character)
        return;
    character->SetParent(holder.Parent.Get());
    character->GetSceneObject()->SetLayerRecursively(holder.Parent->GetSceneObject()->Layer());
    character->SetPosition(holder.Parent->Position());
    character->SetRotation(holder.Parent->Rotation());
    character->SetLocalScale({1, 1, 1});
}

REGISTER_COMPONENT(UIPlayerCadetBgMember);

void UICadetCameraCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields.Optional("animator", animator);
    fields("bg", bg);
}

void UICadetCameraCanvas::OnCreated() {
    BaseUICanvas::OnCreated();
    bg->Init();
}

void UICadetCameraCanvas::OnDestroyed() {
    if (bg)
        bg->Dispose();
    BaseUICanvas::OnDestroyed();
}

void UICadetCameraCanvas::SetReferenceCamera(Camera* camera) {
    if (!bg) {
        Logger("{0}: ", "UICadetCameraCanvas")
            .Error("SetReferenceCamera: There is no bg UI when trying to set camera.");
        return;
    }
    bg->AnimaGearContainer()->SetReferenceCamera(camera);
    bg->BondCharacterContainer()->SetReferenceCamera(camera);
}

// Resetting first drops a trigger that was set and not yet taken, so that only the latest request plays.
void UICadetCameraCanvas::PlayTransition(std::string_view trigger) {
    if (!animator) {
        Logger("{0}: ", "UICadetCameraCanvas").Error("ResetAnimatorTrigger : Animator is missing");
        return;
    }
    ResetAndSetTrigger(animator.Get(), trigger);
}

Ref<GIRotatableModelContainer> UICadetCameraCanvas::AnimaGearContainer() const {
    return bg ? bg->AnimaGearContainer() : nullptr;
}

Ref<GIBondCharacterModelContainer> UICadetCameraCanvas::BondCharacterContainer() const {
    return bg ? bg->BondCharacterContainer() : nullptr;
}

Ref<ParticleSystem> UICadetCameraCanvas::EnhanceWeaponVFX() const {
    return bg ? bg->EnhanceWeaponVFX() : nullptr;
}

Ref<Light> UICadetCameraCanvas::CadetLight() const {
    return bg ? bg->CadetLight() : nullptr;
}

REGISTER_COMPONENT(UICadetOverlayCanvas);
REGISTER_COMPONENT(UICadetCameraCanvas);

} // namespace pellinor
