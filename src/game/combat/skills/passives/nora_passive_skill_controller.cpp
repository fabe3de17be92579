/*
 * Turns hits on Nora into stacks, and at Ex turns enough stacks into a second buff. A landed hit
 * runs the first action from her skill data on herself. At Ex, the status effect events then
 * compare the stacks of the required effect with triggerStackCount to put the second buff on or
 * take it off. That count is read in Initialize and cleared in Dispose.
 */
#include "game/combat/skills/passives/nora_passive_skill_controller.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/stats/intake_info.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/data/records/skill_data.h"

namespace pellinor {

REGISTER_COMPONENT(NoraPassiveSkillContainer);

void NoraPassiveSkillController::Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                                            const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) {
    BasePassiveSkillController::Initialize(character, std::move(data), level, skillLevelExtras, skillLevelExtraValue);
    // Read after the base has received the data and level. The cast drops any fraction, so 3.9
    // would become 3 stacks.
    triggerStackCount = static_cast<int>(TriggerParamAtLevel(0));
}

void NoraPassiveSkillController::Dispose() {
    triggerStackCount = 0;
    BasePassiveSkillController::Dispose();
}

void NoraPassiveSkillController::SetupTriggerEventOnInitBasic() {
    if (characterController)
        characterController->EventCharacterDamageTaken.Add(this, &NoraPassiveSkillController::OnDamageTaken);
}

void NoraPassiveSkillController::SetupTriggerEventOnInitEx() {
    // Ex adds to the basic behaviour, so the damage subscription is made here as well;
    // RemoveTriggerEventOnDisposeEx undoes all three.
    SetupTriggerEventOnInitBasic();
    if (!characterController)
        return;
    characterController->EventStatusEffectAdded.Add(this, &NoraPassiveSkillController::OnStatusEffectAdded);
    characterController->EventStatusEffectRemoved.Add(this, &NoraPassiveSkillController::OnStatusEffectRemoved);
}

void NoraPassiveSkillController::RemoveTriggerEventOnDisposeBasic() {
    if (characterController)
        characterController->EventCharacterDamageTaken.Remove(this);
}

void NoraPassiveSkillController::RemoveTriggerEventOnDisposeEx() {
    RemoveTriggerEventOnDisposeBasic();
    if (!characterController)
        return;
    characterController->EventStatusEffectAdded.Remove(this);
    characterController->EventStatusEffectRemoved.Remove(this);
}

void NoraPassiveSkillController::OnDamageTaken(BaseCharacterController*, const DamageTakenInfo& info) {
    // Damage events that did not hit add no stack.
    if (info.IsHit)
        TriggerSkill();
}

bool NoraPassiveSkillController::TriggerSkill() {
    // With index 0 this rejects an empty action list. Later entries in the list are not run from
    // here.
    if (!skillData || skillData->ActionIds.size() <= STATUS_APPLY_ACTION_INDEX || !characterController)
        return false;
    const std::string& actionId = skillData->ActionIds[STATUS_APPLY_ACTION_INDEX];
    ActionTargetMap chosen;
    chosen[actionId] = CharacterList{characterController};
    const ActionResultMap results = DoSkillActions(chosen);
    const bool succeeded = AllSucceeded(results, actionId);
    Clear();
    return succeeded;
}

void NoraPassiveSkillController::OnStatusEffectAdded(BaseCharacterController*, const StatusEffectReceiveInfo& info) {
    // Runs on each successful add at or above the count, not just on reaching it: with a count of
    // 5, both the fifth and the sixth stack run the action. A refused add is ignored.
    if (info.EffectID == REQUIRED_ACTIVE_STATUS_EFFECT_ID && info.IsAddSuccess && info.StackCount >= triggerStackCount)
        DoPassiveAction(APPLY_PASSIVE_BUFFS_ACTION_ID);
}

void NoraPassiveSkillController::OnStatusEffectRemoved(BaseCharacterController*, std::string statusEffectId,
                                                       int remainingStackCount) {
    // The mirror of the test above: with a count of 5, dropping to 5 keeps the buff and dropping
    // to 4 goes on to remove it.
    if (statusEffectId != REQUIRED_ACTIVE_STATUS_EFFECT_ID || remainingStackCount >= triggerStackCount)
        return;
    // Without this check, each stack lost below the count would run the removal again with no buff
    // left to remove.
    if (characterController && characterController->StatusEffectHandler() &&
        characterController->StatusEffectHandler()->GetActiveStatusEffectStack(CONDITIONED_ACTIVE_STATUS_EFFECT_ID) > 0)
        DoPassiveAction(REMOVE_PASSIVE_BUFFS_ACTION_ID);
}

void NoraPassiveSkillController::DoPassiveAction(const std::string& actionId) {
    skillActionResults.clear();
    const std::optional<ActionResultMap> results = TryDoSkillAction(actionId);
    if (!results || !AllSucceeded(*results))
        LogError(ClassName() + "| DoPassiveAction: Fail to do action " + actionId);
}

} // namespace pellinor
