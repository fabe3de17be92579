/*
 * Controls a fixed list of effect containers on a character's model, and separately moves a point
 * smoothly after a joint. Init, Dispose and the bulk setters walk the non-null containers, while
 * the calls that take an index go through FindContainer, which logs a bad index or an empty slot
 * and answers null. PlayAtIndex remembers the container it played last, and pausing or stopping
 * acts on that one alone.
 */
#include "game/combat/presentation/effects/base_character_vfx.h"

#include "game/combat/presentation/effects/vfx_container.h"
#include "game/foundation/logging.h"

namespace pellinor {
namespace {

constexpr Logger LOG("BaseCharacterVFX| ");

} // namespace

REGISTER_COMPONENT(BasicAttackVFX);
REGISTER_COMPONENT(CombatSkillVFX);
REGISTER_COMPONENT(DeathVFX);
REGISTER_COMPONENT(HealVFX);
REGISTER_COMPONENT(CharacterModelSmoothCenterPoint);

void BaseCharacterVFX::Describe(Fields& fields) {
    fields("containers", containers);
}

// A null member is reported but does not keep the others from being set up: with three slots of
// which one is null, the error is logged and the other two are initialised.
void BaseCharacterVFX::Init() {
    const std::vector<Ref<VFXContainer>> present = PresentContainers();
    if (containers.empty())
        LOG.Error("ValidateContainers: Character VFX <{}> has no VFX container.", GetSceneObject()->Name());
    else if (present.size() < containers.size())
        LOG.Error("ValidateContainers: Character VFX <{}> contain null member.", GetSceneObject()->Name());
    for (const Ref<VFXContainer>& container : present)
        container->Init();
}

void BaseCharacterVFX::Dispose() {
    for (const Ref<VFXContainer>& container : PresentContainers())
        container->Dispose();
}

void BaseCharacterVFX::PlayAllIndices() {
    for (int index = 0; index < Count(containers); ++index)
        PlayAtIndex(index);
}

bool BaseCharacterVFX::PlayAtIndex(int index) {
    const Ref<VFXContainer> container = FindContainer(index, "PlayAtIndex");
    if (!container)
        return false;
    currentVfx = container;
    container->Play();
    return true;
}

void BaseCharacterVFX::EnableAtIndex(int index) {
    if (const Ref<VFXContainer> container = FindContainer(index, "EnableAtIndex"))
        container->Enable();
}

void BaseCharacterVFX::DisableAtIndex(int index) {
    if (const Ref<VFXContainer> container = FindContainer(index, "DisableAtIndex"))
        container->Disable();
}

void BaseCharacterVFX::PauseCurrentVFX() {
    if (currentVfx)
        currentVfx->Pause();
}

void BaseCharacterVFX::StopCurrentVFX() {
    if (currentVfx)
        currentVfx->Stop();
}

void BaseCharacterVFX::SetSpeed(float value) {
    for (const Ref<VFXContainer>& container : PresentContainers())
        container->SetSpeed(value);
}

void BaseCharacterVFX::SetRendererActiveStatus(bool isActive) {
    for (const Ref<VFXContainer>& container : PresentContainers())
        container->SetRendererActiveStatus(isActive);
}

Ref<VFXContainer> BaseCharacterVFX::FindContainer(int index, std::string_view operation) const {
    if (index < 0 || index >= Count(containers)) {
        LOG.Error("{}: Index out of range, Index:<{}>, Container Length:<{}>.", operation, index, containers.size());
        return nullptr;
    }
    // An empty slot is logged and then returned as it is, so callers need one null test for both
    // failures.
    if (!containers[index])
        LOG.Error("{}: VFX at index <{}> is null.", operation, index);
    return containers[index];
}

// Positions shift when nulls are dropped, so an index must be looked up in containers, not in this
// result.
std::vector<Ref<VFXContainer>> BaseCharacterVFX::PresentContainers() const {
    return Filter(containers, [](const VFXContainer* container) { return container != nullptr; });
}

void CharacterModelSmoothCenterPoint::Describe(Fields& fields) {
    fields.Optional("targetJointTransform", targetJointTransform);
    fields("offset", offset);
    fields("lerpSpeed", lerpSpeed);
}

void CharacterModelSmoothCenterPoint::OnUpdate() {
    // Each frame covers a share of the distance left: a lerpSpeed of 10 and a frame of 0.02
    // seconds give 0.2. The offset is added as it stands, without the joint's rotation.
    if (targetJointTransform)
        GetTransform()->SetPosition(Lerp(GetTransform()->Position(), targetJointTransform->Position() + offset,
                                         lerpSpeed * Clock::DeltaTime()));
}

} // namespace pellinor
