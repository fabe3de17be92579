/*
 * Records who acted on whom, and marks a result as replayed in a cut-scene, with either a
 * cut-scene character or a bare transform.
 */
#include "game/combat/skills/skill_action_result_model.h"

#include "game/combat/characters/base_character_controller.h"

namespace pellinor {

SkillActionResultModel::SkillActionResultModel(ISkillUser* skillUser, BaseCharacterController* target, bool succeeded)
    : AcionUserUId(skillUser ? skillUser->GetUId() : Guid()), Target(target), isSuccess(succeeded) {}

void SkillActionResultModel::SetCutsceneCharacterTarget(ICutsceneCharacter* cutsceneCharacterTarget) {
    CutsceneCharacterTarget = cutsceneCharacterTarget;
    IsCutsceneSkill = true;
    // The interface does not derive from Component, so this cast depends on the object's real
    // type. A null argument gives null here, and so a null transform.
    auto* const component = dynamic_cast<Component*>(cutsceneCharacterTarget);
    CutsceneTargetTransform = component ? component->GetTransform() : nullptr;
}

void SkillActionResultModel::SetCutsceneCharacterTarget(Transform* targetTransform) {
    CutsceneTargetTransform = targetTransform;
    IsCutsceneSkill = true;
}

} // namespace pellinor
