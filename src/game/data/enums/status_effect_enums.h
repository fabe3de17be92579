/*
 * Names the kinds of status effect in the game data, what ends them and what the crowd control and
 * utility kinds do. Two of the enums carry columns, so the effect shown after a cutscene and the
 * interruptions caused by crowd control are read from the value itself.
 */
#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

// clang-format off
/// The family of behaviour that a status effect belongs to.
STRING_ENUM(StatusEffectGroupEnum,
    (StatEffect, "stat_effect"), (FinalStatEffect, "final_stat_effect"), (CrowdControlEffect, "crowd_control"),
    (DamageOverTimeEffect, "damage_over_time"), (ElementalBarrierEffect, "elemental_barrier"),
    (CombatUtilityEffect, "combat_utility"), (TokenEffect, "token"), (HealOverTime, "heal_over_time"));

// Negative and CrowdControl share one asset, so the asset name cannot be used to tell the two
// apart.
struct StatusEffectTypeColumns {
    std::string_view PostCutsceneTargetVFXAssetName;
};
/// Whether an effect helps or harms.
STRING_ENUM_WITH(StatusEffectTypeEnum, StatusEffectTypeColumns,
    (Positive, "positive", "PostCutscene_SkillTarget_Buff_Fang"),
    (Negative, "negative", "PostCutscene_SkillTarget_Buff_Blood"),
    (CrowdControl, "crowd_control", "PostCutscene_SkillTarget_Buff_Blood"));

// The text is not a mechanical form of the name: HPPercentMoreThanOrEqual is written
// "hp_p_more_than_or_equal".
STRING_ENUM(StatusEffectExpireConditionEnum,
    (None, "none"), (Duration, "duration"), (ShieldDepleted, "shield_depleted"), (AboutToDead, "about_to_dead"),
    (HPPercentMoreThanOrEqual, "hp_p_more_than_or_equal"), (UserTakeDirectDamage, "user_take_direct_damage"),
    (DurationAndUserTakeDirectDamage, "duration_and_user_take_direct_damage"), (UserSkillUsed, "user_skill_used"));

// Movement and skills are interrupted independently. Root stops movement but not skills, FrostBite
// stops skills but not movement, Taunt and Blind stop neither, and Stun, Mute and Charm stop both.
struct CrowdControlTypeColumns {
    bool CanInterruptedMovement;
    bool CanInterruptSkill;
    // The values 0 to 6 are each used once, so two different kinds do not tie. A new kind needs a
    // number of its own to keep that.
    int VFXDisplayPriority; // decides which one shows when several are active
};
STRING_ENUM_WITH(CrowdControlTypeEnum, CrowdControlTypeColumns,
    (Stun, "stun", true, true, 5),
    (Taunt, "taunt", false, false, 6),
    (Blind, "blind", false, false, 3),
    (Mute, "mute", true, true, 4),
    (Root, "root", true, false, 1),
    (Charm, "charm", true, true, 2),
    (FrostBite, "frost_bite", false, true, 0));

// Dealt and Taken name the two sides of an adjustment. Damage, healing, shields, debuff duration
// and action range have both, while the element type exists for damage taken alone.
STRING_ENUM(CombatUtilityEffectTypeEnum,
    (CheatDeath, "cheat_death"),
    (AdjustStatWhenDamageAgainstStatusEffectId, "adjust_stat_when_damage_against_status_effect_id"),
    (AdjustStatWhenDamageWithMultiplierType, "adjust_stat_when_damage_with_multiplier_type"),
    (AdjustFinalDamageDealt, "adjust_final_damage_dealt"),
    (AdjustFinalDamageTaken, "adjust_final_damage_taken"),
    (AdjustFinalHealDealt, "adjust_final_heal_dealt"),
    (AdjustFinalHealTaken, "adjust_final_heal_taken"),
    (AdjustFinalShieldDealt, "adjust_final_shield_dealt"),
    (AdjustFinalShieldTaken, "adjust_final_shield_taken"),
    (AdjustFinalDebuffDurationDealt, "adjust_final_debuff_duration_dealt"),
    (AdjustFinalDebuffDurationTaken, "adjust_final_debuff_duration_taken"),
    (AdjustFinalDamageDealtWithActionRange, "adjust_final_damage_dealt_with_action_range"),
    (AdjustFinalDamageTakenWithActionRange, "adjust_final_damage_taken_with_action_range"),
    (AdjustFinalDamageTakenWithElementType, "adjust_final_damage_taken_with_element_type"),
    (DoActionAfterDealDirectDamage, "do_action_after_deal_direct_damage"),
    (DoActionAfterTakeDirectDamageIncludeMiss, "do_action_after_take_direct_damage_include_miss"),
    (NonLethalDamageOverTime, "non_lethal_damage_over_time"),
    (DamageTransfer, "damage_transfer"),
    (UntargetableWithSkillType, "untargetable_with_skill_type"),
    (HealCap, "heal_cap"));
// clang-format on

} // namespace pellinor
