#include "game/cadet/showcase_character.h"

#include "game/foundation/logging.h"

#include "engine/animation/animator.h"

namespace pellinor {
namespace {

constexpr Logger LOG("ShowcaseCharacter: ");
constexpr Color TALKING_TINT{1, 1, 1, 1};
constexpr Color LISTENING_TINT{0.55f, 0.58f, 0.68f, 1};

} // namespace

REGISTER_COMPONENT(ShowcaseCharacter);

void ShowcaseCharacterAnimationController::PlayAnimationByStateName(const std::string& stateName) {
    if (!animator || !animator->HasState(stateName))
        return;
    animator->Play(stateName);
    EventStateStarted(stateName);
}

bool ShowcaseCharacterAnimationController::IsAnimationPlaying(const std::string& stateName) const {
    return animator && animator->IsInState(stateName);
}

void ShowcaseCharacter::Describe(Fields& fields) {
    fields("model", model);
    fields.Optional("animator", animator);
    fields.Optional("weapon", weapon);
    fields.Optional("dialogueFocusPoint", dialogueFocusPoint);
}

void ShowcaseCharacter::Initialize() {
    animationController.Init(animator);
}

void ShowcaseCharacter::Dispose() {
    animationController.Dispose();
}

void ShowcaseCharacter::SetCharacterToDialogueMode() {
    animationController.SetDialogueMode(true);
    if (weapon)
        weapon->SetActive(false);
}

Vector3 ShowcaseCharacter::GetDialogueOffset() const {
    const Transform* focus = dialogueFocusPoint ? dialogueFocusPoint.Get() : GetTransform();
    return focus->LocalPosition() - Vector3(0, 1, 0);
}

void ShowcaseCharacter::IsCharacterTalking(bool talking) {
    isTalking = talking;
    if (!model) {
        LOG.Error("IsCharacterTalking: the character has no model");
        return;
    }
    model->SetColor(talking ? TALKING_TINT : LISTENING_TINT);
}

} // namespace pellinor
