/*
 * Lets a heal by the combat skill at index 0 echo onto the targets it reached. On deployment the
 * controller finds that skill and listens for the end of its actions. The results then go to
 * TryDoPassiveHealEchoAction, which keeps the successes, draws once against triggerParam and runs
 * the basic or the Ex echo action. The link to the skill is made on deployment and dropped on
 * undeployment.
 */
#include "game/combat/skills/passives/anne_passive_skill_controller.h"

#include "engine/core/random.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/skills/base_combat_skill_controller.h"
#include "game/combat/skills/skill_action_result_model.h"

namespace pellinor {

REGISTER_COMPONENT(AnnePassiveSkillContainer);

void AnnePasssiveSkillController::Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                                             const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) {
    BasePassiveSkillController::Initialize(character, std::move(data), level, skillLevelExtras, skillLevelExtraValue);
    // Comes after the base call, which stores the skill data and level extras that
    // TriggerParamAtLevel reads; without skill data the result is 0.
    triggerParam = TriggerParamAtLevel(0);
}

void AnnePasssiveSkillController::Dispose() {
    healCombatSkillController = nullptr;
    triggerParam = 0;
    BasePassiveSkillController::Dispose();
}

void AnnePasssiveSkillController::OnCharacterDeployed() {
    const auto* skills = characterController ? &characterController->CombatSkillControllers() : nullptr;
    if (!skills || skills->size() <= HEAL_COMBAT_SKILL_INDEX || !(*skills)[HEAL_COMBAT_SKILL_INDEX]) {
        LogError(ClassName() + "| OnCharacterDeployed: Combat skill index [" + std::to_string(HEAL_COMBAT_SKILL_INDEX) +
                 "] is invalid");
        return;
    }
    // Must be set before the base call, whose setup hooks subscribe to this controller and skip a
    // null one.
    healCombatSkillController = (*skills)[HEAL_COMBAT_SKILL_INDEX];
    BasePassiveSkillController::OnCharacterDeployed();
}

void AnnePasssiveSkillController::OnCharacterUndeployed() {
    // Unsubscribing needs healCombatSkillController, so the base call comes before the pointer is
    // cleared.
    BasePassiveSkillController::OnCharacterUndeployed();
    healCombatSkillController = nullptr;
}

void AnnePasssiveSkillController::SetupTriggerEventOnDeployedBasic() {
    if (healCombatSkillController)
        healCombatSkillController->EventDoSkillActionsFinished.Add(
            this, &AnnePasssiveSkillController::OnDoHealCombatSkillActionsFinishedBasic);
}

void AnnePasssiveSkillController::SetupTriggerEventOnDeployedEx() {
    if (healCombatSkillController)
        healCombatSkillController->EventDoSkillActionsFinished.Add(
            this, &AnnePasssiveSkillController::OnDoHealCombatSkillActionsFinishedEx);
}

void AnnePasssiveSkillController::RemoveTriggerEventOnUndeployedBasic() {
    if (healCombatSkillController)
        healCombatSkillController->EventDoSkillActionsFinished.Remove(this);
}

void AnnePasssiveSkillController::OnDoHealCombatSkillActionsFinishedBasic(SkillActionResultWithUserModel model) {
    TryDoPassiveHealEchoAction(PASSIVE_HEAL_ECHO_ACTION_ID, model.SkillResultByActionIds);
}

void AnnePasssiveSkillController::OnDoHealCombatSkillActionsFinishedEx(SkillActionResultWithUserModel model) {
    TryDoPassiveHealEchoAction(PASSIVE_HEAL_ECHO_EX_ACTION_ID, model.SkillResultByActionIds);
}

bool AnnePasssiveSkillController::TryDoPassiveHealEchoAction(const std::string& actionId,
                                                             const ActionResultMap& combatSkillResults) {
    ActionResultMap successful;
    CharacterList echoTargets;
    for (const auto& [id, results] : combatSkillResults) {
        ActionResultList kept;
        for (const Shared<SkillActionResultModel>& result : results) {
            if (!result || !result->IsSuccess())
                continue;
            kept.push_back(result);
            // A target healed by two actions of the same use is listed only once for the echo.
            if (std::ranges::find(echoTargets, result->Target) == echoTargets.end())
                echoTargets.push_back(result->Target);
        }
        if (!kept.empty())
            successful[id] = std::move(kept);
    }
    // One draw decides for all targets together, and it is made only if some heal succeeded. With
    // triggerParam at 0.3, a draw of 0.25 goes on to the echo and one of 0.31 ends here.
    if (successful.empty() || Random::Value() > triggerParam)
        return false;
    // The echo reads the heal's successful results as the earlier results of this use.
    skillActionResults = std::move(successful);
    const ActionResultMap results = DoSkillAction(actionId, echoTargets, SkillLevel());
    const auto found = results.find(actionId);
    // One failed result among the targets is enough to log an error and return false, though the
    // action has already run by then.
    if (found != results.end() && AllSucceeded(found->second))
        return true;
    LogError(ClassName() + "| TryDoPassiveHealEchoAction: Fail to do action " + actionId);
    return false;
}

} // namespace pellinor
