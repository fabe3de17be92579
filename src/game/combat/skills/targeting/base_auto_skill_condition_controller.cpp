/*
 * Counts a character's basic attacks and signals when enough have passed for a skill. The base
 * class fixes the order of update, check, reset and signal; the derived class supplies the counter
 * and hands itself to the combat controller.
 */
#include "game/combat/skills/targeting/base_auto_skill_condition_controller.h"

#include "game/combat/characters/base_character_combat_controller.h"

namespace pellinor {

void BaseAutoSkillConditionController::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("combatController", combatController);
}

void BaseAutoSkillConditionController::Init() {
    Subscribe();
    ResetConditionProgress();
}

bool BaseAutoSkillConditionController::UpdateAndCheckSkillCondition() {
    UpdateSkillCondition();
    return TryCheckSkillCondition();
}

bool BaseAutoSkillConditionController::TryCheckSkillCondition() {
    if (!CheckSkillCondition())
        return false;
    // Reset before the signal, so listeners find a fresh count. With amountToTriggerSkill at 3,
    // the fourth attack passes and the next starts from 0.
    ResetConditionProgress();
    OnConditionMet();
    return true;
}

void AutoSkillConditionNormalAttack::Describe(Fields& fields) {
    BaseAutoSkillConditionController::Describe(fields);
    fields("amountToTriggerSkill", amountToTriggerSkill);
}

void AutoSkillConditionNormalAttack::Init() {
    BaseAutoSkillConditionController::Init();
    if (combatController)
        combatController->SetAutoSkillConditionController(this);
}

REGISTER_COMPONENT(AutoSkillConditionNormalAttack);

} // namespace pellinor
