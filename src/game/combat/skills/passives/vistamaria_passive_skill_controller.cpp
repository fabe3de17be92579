/*
 * Adds critical damage to Vistamaria's outgoing hits according to the status effects the defender
 * carries. Both damage hooks write only to the attacker's bonus for the hit being worked out, so
 * this class stores nothing between hits.
 */
#include "game/combat/skills/passives/vistamaria_passive_skill_controller.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/data/character/bonus_stat_info.h"

namespace pellinor {

REGISTER_COMPONENT(VistamariaPassiveSkillContainer);

void VistamariaPassiveSkillController::OnPreCalculateDamageBasic(BaseCharacterController*,
                                                                 BaseCharacterController* defender,
                                                                 BonusStatInfo& attackerBonus, BonusStatInfo&,
                                                                 bool isAttacker) {
    // Hits where isAttacker is false get nothing. The status handler is tested here because the
    // lines below use it without a check.
    if (!IsInitialized() || !isAttacker || !defender || !defender->StatusEffectHandler())
        return;
    if (defender->StatusEffectHandler()->IsBlind())
        attackerBonus.AddBonusStat(BonusStatTypeEnum::CritDamage, ActionValueOf(INCREASE_CRIT_DMG_ACTION_ID));
}

void VistamariaPassiveSkillController::OnPreCalculateDamageEx(BaseCharacterController*,
                                                              BaseCharacterController* defender,
                                                              BonusStatInfo& attackerBonus, BonusStatInfo&,
                                                              bool isAttacker) {
    if (!IsInitialized() || !isAttacker || !defender || !defender->StatusEffectHandler())
        return;
    // The two bonuses are independent: a blind target under another negative effect gives both.
    if (defender->StatusEffectHandler()->HasActiveNegativeStatusEffect())
        attackerBonus.AddBonusStat(BonusStatTypeEnum::CritDamage, ActionValueOf(INCREASE_CRIT_DMG_ACTION_ID));
    // At Ex the base action's value belongs to any negative effect, so blindness reads the Ex
    // action instead. With values of 20 and 30, a target that passes both checks gives two
    // bonuses, one of each.
    if (defender->StatusEffectHandler()->IsBlind())
        attackerBonus.AddBonusStat(BonusStatTypeEnum::CritDamage, ActionValueOf(INCREASE_CRIT_DMG_EX_ACTION_ID));
}

} // namespace pellinor
