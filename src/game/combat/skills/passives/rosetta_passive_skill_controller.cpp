/*
 * Turns shield events on the character's stats controller into buff actions. The Basic pair of
 * setup and removal handles one event, the Ex pair three, and each removal mirrors its setup under
 * the same null checks. Received shields pass through MayBuff before an apply action runs, while
 * the loss of shields goes straight to the remove action. No state is kept here between events.
 */
#include "game/combat/skills/passives/rosetta_passive_skill_controller.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/status/character_status_effect_handler.h"

namespace pellinor {

REGISTER_COMPONENT(RosettaPassiveSkillContainer);

// The pointer tests come before the handler is used, so a missing character or handler simply
// means no buff. A shield amount of 0 or less also gives none.
bool RosettaPassiveSkillController::MayBuff(const ShieldReceiveInfo& shieldInfo) const {
    return shieldInfo.ShieldAmount > 0 && characterController && characterController->StatusEffectHandler() &&
           !characterController->StatusEffectHandler()->HasDoActionAfterTakeDirectDamageIncludeMiss();
}

void RosettaPassiveSkillController::SetupTriggerEventOnInitBasic() {
    if (characterController && characterController->StatsController())
        characterController->StatsController()->EventShieldReceived.Add(
            this, &RosettaPassiveSkillController::OnShieldReceivedBasic);
}

void RosettaPassiveSkillController::RemoveTriggerEventOnDisposeBasic() {
    if (characterController && characterController->StatsController())
        characterController->StatsController()->EventShieldReceived.Remove(this);
}

void RosettaPassiveSkillController::SetupTriggerEventOnInitEx() {
    if (!characterController || !characterController->StatsController())
        return;
    const auto& stats = characterController->StatsController();
    stats->EventShieldReceived.Add(this, &RosettaPassiveSkillController::OnShieldReceivedEx);
    // Depleted and broken are separate events, and both lead to the same handler, so the Ex buff
    // ends whichever of them is raised.
    stats->EventAllShieldDepleted.Add(this, &RosettaPassiveSkillController::OnAllShieldsGoneEx);
    stats->EventAllShieldBroken.Add(this, &RosettaPassiveSkillController::OnAllShieldsGoneEx);
}

void RosettaPassiveSkillController::RemoveTriggerEventOnDisposeEx() {
    if (!characterController || !characterController->StatsController())
        return;
    const auto& stats = characterController->StatsController();
    stats->EventShieldReceived.Remove(this);
    stats->EventAllShieldDepleted.Remove(this);
    stats->EventAllShieldBroken.Remove(this);
}

void RosettaPassiveSkillController::OnShieldReceivedBasic(const ShieldReceiveInfo& shieldInfo) {
    if (MayBuff(shieldInfo) &&
        (shieldInfo.ShieldId == FLASH_SHIELD_ACTION_ID || shieldInfo.ShieldId == FLASH_SHIELD_EX_ACTION_ID))
        TryDoBuffAction(APPLY_BUFF_BASIC_ACTION_ID);
}

void RosettaPassiveSkillController::OnShieldReceivedEx(const ShieldReceiveInfo& shieldInfo) {
    if (MayBuff(shieldInfo))
        TryDoBuffAction(APPLY_BUFF_EX_ACTION_ID);
}

// MayBuff is not asked here: the status effect that bars a new buff must not hold back the removal
// of an old one.
void RosettaPassiveSkillController::OnAllShieldsGoneEx() {
    TryDoBuffAction(REMOVE_BUFF_EX_ACTION_ID);
}

} // namespace pellinor
