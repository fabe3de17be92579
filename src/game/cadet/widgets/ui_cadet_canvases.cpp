/*
 * Drives the models shown behind the cadet page: turning them by drag, fitting them to their area,
 * placing characters in slots and playing canvas transitions. The camera canvas starts and stops
 * the background member, which does the same for its weapon container and its pair of bond
 * containers. Input arrives through drag events and changes only the angle, while size and
 * position are settled in the late update. The two bond containers know each other so that both
 * models are drawn at one scale. Init must run before characters are placed, because it builds the
 * list of slots.
 */
#include "game/cadet/widgets/ui_cadet_canvases.h"

#include "engine/animation/animator.h"
#include "engine/render/lighting.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/foundation/scene/camera_helper.h"
#include "game/ui/widgets/ui_event_triggers.h"

#include <algorithm>
#include <cmath>

namespace pellinor {

void GIRotatableModelContainer::Describe(Fields& fields) {
    fields("modelContainer", modelContainer);
    fields("rotatePoint", rotatePoint);
    fields("dragTrigger", dragTrigger);
    fields.Optional("rotateDegreePerScreenWidth", rotateDegreePerScreenWidth);
    fields.Optional("isFittedToArea", isFittedToArea);
}

void GIRotatableModelContainer::Init() {
    dragTrigger->Initialize();
    Subscribe();
}

void GIRotatableModelContainer::Subscribe() {
    // Makes a repeated call harmless. A second handler on the same trigger would turn the model
    // twice for each drag.
    if (hasSubscribed)
        return;
    hasSubscribed = true;
    dragTrigger->EventDragging.Add(this, &GIRotatableModelContainer::OnDragging);
}

void GIRotatableModelContainer::Unsubscribe() {
    if (!hasSubscribed)
        return;
    hasSubscribed = false;
    // The trigger may already be gone during teardown. The flag is cleared either way, so a later
    // Subscribe starts afresh.
    if (dragTrigger)
        dragTrigger->EventDragging.Remove(this);
}

void GIRotatableModelContainer::Dispose() {
    // The handler comes off before the trigger is disposed of, while the trigger can still be
    // reached.
    Unsubscribe();
    if (dragTrigger)
        dragTrigger->Dispose();
}

void GIRotatableModelContainer::SetReferenceCamera(Camera* camera) {
    dragTrigger->SetReferenceCamera(camera);
}

void GIRotatableModelContainer::ResetModelRotation() {
    // Clears all three angles, so a tilt around x or z is lost as well, whereas RotateModel
    // preserves both. Scale and position are left to the fit.
    rotatePoint->SetLocalEulerAngles({0, 0, 0});
}

// A drag to the right turns the model by a negative angle; vertical movement is ignored.
void GIRotatableModelContainer::OnDragging(const UIDragEventTriggerParams& params) {
    const int screenWidth = ScreenHelper::GetDisplayScreenWidth();
    // Dividing by a width of zero would give an infinite or undefined angle, which would then stay
    // in the model's rotation.
    if (screenWidth == 0)
        return;
    // The turn depends on the share of the screen crossed. With a width of 1000, a movement of 100
    // and a setting of 360 degrees, the model turns by -36.
    RotateModel(-(params.DeltaPosition.x / float(screenWidth)) * rotateDegreePerScreenWidth);
}

void GIRotatableModelContainer::RotateModel(float rotationAngleEuler) {
    const Vector3 angles = rotatePoint->LocalEulerAngles();
    // The remainder stops the angle from growing with every drag and keeps its sign: 350 plus 30
    // gives 20, and 10 minus 30 gives -20.
    rotatePoint->SetLocalEulerAngles({angles.x, std::fmod(angles.y + rotationAngleEuler, 360.0f), angles.z});
}

// The model's box is measured in its area, which has its pivot at the bottom middle, then scaled to fit the area's
// width and height and moved to stand in its middle. The fit is made again only when the area or the model changes,
// so a turn by dragging leaves the size alone. A paired model that fits smaller brings this one down to its scale.
void GIRotatableModelContainer::OnLateUpdate() {
    if (!isFittedToArea || !rotatePoint || !modelContainer)
        return;
    const RectTransform* area = RectTransform::Of(GetSceneObject());
    if (!area)
        return;
    const std::vector<Ref<Renderer>> renderers = modelContainer->GetComponentsInChildren<Renderer>();
    // The addresses serve only to recognise the same set of renderers on a later frame and are not
    // followed.
    std::vector<const void*> parts;
    for (const Ref<Renderer>& part : renderers)
        parts.push_back(part.Get());
    // Set on each pass that gets this far, before the early return, so that the paired container
    // stops following this one once its model has been removed.
    hasFittedModel = !parts.empty();
    if (!hasFittedModel)
        return;
    const Vector2 size = area->GetRect().Size();
    if (size != fittedAreaSize || parts != fittedParts) {
        fittedAreaSize = size;
        fittedParts = std::move(parts);
        // Taken once, before the first fit writes to the transform. Reading them again later would
        // take a fitted scale for the authored one, and the model would shrink further with each
        // fit.
        if (!authoredScale) {
            authoredScale = rotatePoint->LocalScale();
            authoredPosition = rotatePoint->LocalPosition();
        }
        // Starts inside out, so that the first corner measured replaces both limits.
        Vector3 low(1e9f), high(-1e9f);
        for (const Ref<Renderer>& part : renderers) {
            const Bounds bounds = part->GetBounds();
            for (int corner = 0; corner < 8; ++corner) {
                // Each bit of the counter picks a side on one axis. Corner 5 is binary 101 and
                // gives +1, -1, +1.
                const Vector3 sign(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f);
                // All eight corners are converted because the area may be turned against the axes
                // of the box, and then any of them can be the outermost.
                const Vector3 at = area->InverseTransformPoint(bounds.center + sign * bounds.extents);
                low = {std::min(low.x, at.x), std::min(low.y, at.y), std::min(low.z, at.z)};
                high = {std::max(high.x, at.x), std::max(high.y, at.y), std::max(high.z, at.z)};
            }
        }
        // The extents at the authored scale, left and right of the turning point and above the area's bottom.
        const Vector3 point = rotatePoint->LocalPosition();
        // The box was measured at the scale now in force, so dividing takes that scale out. With
        // fitScale 0.5, the point at 0, low.x at -50 and high.x at 30, left is 100 and right is
        // 60.
        const float left = (point.x - low.x) / fitScale, right = (high.x - point.x) / fitScale, top = high.y / fitScale;
        // A box without width or height above the bottom would make the divisions below
        // meaningless, so the previous scale and position are kept.
        if (left + right <= 0 || top <= 0)
            return;
        // The camera's perspective widens the parts nearest to it beyond the box seen square on: keep a margin.
        constexpr float ROOM = 0.85f;
        // The 1 in the list means that a model is shrunk but not enlarged. For an area of 100 by
        // 300 and a model 160 wide and 200 high, the candidates are 1, 0.53125 and 1.275, so
        // 0.53125 is used.
        ownFitScale = std::min({1.0f, ROOM * size.x / (left + right), ROOM * size.y / top});
        // Shifts the turning point so that both sides reach equally far. With left 100 and right
        // 60 the offset is 20, and the model spans -80 to 80.
        centreOffset = (left - right) / 2;
        fitScale = 0; // drawn again below at the scale found
    }
    float scale = ownFitScale;
    // Compares with the partner's own fit and not with the scale it is drawn at, so the reduction
    // can be undone. With fits of 0.8 and 0.5 both are drawn at 0.5, and hiding the smaller one
    // lets the other return to 0.8.
    if (pairedWith && pairedWith->IsActiveInHierarchy() && pairedWith->hasFittedModel)
        scale = std::min(scale, pairedWith->ownFitScale);
    // Avoids writing the transform on frames where nothing has changed.
    if (scale == fitScale)
        return;
    fitScale = scale;
    rotatePoint->SetLocalScale(*authoredScale * fitScale);
    // The offset was worked out at the authored scale and so is scaled too. The authored x is not
    // used, as the fit centres the model itself.
    rotatePoint->SetLocalPosition(
        {fitScale * centreOffset, authoredPosition->y * fitScale, authoredPosition->z * fitScale});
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
    // Paired in both directions, because each container looks only at its own partner. With one
    // call missing, only one of the two would adapt.
    leftContainer->PairWith(rightContainer);
    rightContainer->PairWith(leftContainer);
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
    // Hiding a side also affects the other one's size, since a container ignores an inactive
    // partner when it picks its scale.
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
    // Emptied first so that a second Init does not add the slots twice.
    characterHolders.clear();
    // Parents and effects are matched by position, and the effects list may be shorter. Three
    // parents and one effect give an effect to slot 0 and none to slots 1 and 2.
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
    // Switches both bond sides together, so hide a single side after this call and not before it.
    bondCharacterContainer->SetActiveAllCharacters(isActive);
}

void UIPlayerCadetBgMember::SetActiveFloor(bool isActive) {
    floor->SetActive(isActive);
}

// Without a character the slot's previous child stays where it was; only the slot is hidden. A character takes the
// slot's layer, so that the camera that draws the slot draws the character too.
void UIPlayerCadetBgMember::SetCharacter(int index, Transform* character) {
    // The bounds are checked: an index past the end throws, as does a negative one, which becomes
    // a huge value in the conversion. Before Init the list is empty and no index is valid.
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
    // Set after the change of parent because it is relative to the parent, so whatever scale the
    // character had elsewhere does not carry over.
    character->SetLocalScale({1, 1, 1});
}

REGISTER_COMPONENT(UIPlayerCadetBgMember);

void UICadetCameraCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields.Optional("animator", animator);
    fields("bg", bg);
}

void UICadetCameraCanvas::OnCreated() {
    // The base class is set up first and torn down last, so the background lives entirely within
    // the base canvas's lifetime.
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

// Gives null when there is no background, so callers have to check the result. The three getters
// below follow the same rule.
Ref<GIRotatableModelContainer> UICadetCameraCanvas::AnimaGearContainer() const {
    return bg ? bg->AnimaGearContainer() : nullptr;
}

Ref<GIBondCharacterModelContainer> UICadetCameraCanvas::BondCharacterContainer() const {
    return bg ? bg->BondCharacterContainer() : nullptr;
}

// Can be null even with a background present, because the effect is an optional field there. The
// same holds for the light.
Ref<ParticleSystem> UICadetCameraCanvas::EnhanceWeaponVFX() const {
    return bg ? bg->EnhanceWeaponVFX() : nullptr;
}

Ref<Light> UICadetCameraCanvas::CadetLight() const {
    return bg ? bg->CadetLight() : nullptr;
}

REGISTER_COMPONENT(UICadetOverlayCanvas);
REGISTER_COMPONENT(UICadetCameraCanvas);

} // namespace pellinor
