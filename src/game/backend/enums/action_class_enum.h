/*
 * Ties each skill action to its text in the data and to the stat under which its value is shown.
 * The columns have defaults, so a row may stop after its text: Summon, for example, applies no
 * status effect and has neither a stat key nor an icon. Columns are filled by position, which is
 * why a row that names a stat must write the false before it.
 */
#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

// clang-format off
struct ActionClassColumns {
    // True for the three actions that put a status effect on a target. Actions that remove effects
    // leave it false.
    bool IsApplyStatusEffectAction = false;
    // The stat that the action's value is shown as:
    std::string_view LocalizationKey = {};
    // Chosen separately from the key: DamageOverTime has a stat key of its own but shares the
    // attack icon.
    std::string_view IconName = {};
};
/// What a skill action does.
STRING_ENUM_WITH(ActionClassEnum, ActionClassColumns,
    (None, "none"),
    (NormalAttack, "normal_attack", false, "cadet/status/atk", "Stat_ATK_Icon"),
    (HealDirect, "heal_direct", false, "cadet/status/rst", "Stat_Regen_Icon"),
    (HealEcho, "heal_echo", false, "cadet/status/rst", "Stat_Regen_Icon"),
    (HealByDamageDealt, "heal_by_damage_dealt", false, "cadet/status/rst", "Stat_Regen_Icon"),
    (ShieldDirect, "shield_direct", false, "cadet/status/def", "Stat_Def_Icon"),
    (Summon, "summon"),
    (SpawnProjectile, "spawn_projectile"),
    (DamageDirect, "damage_direct", false, "cadet/status/atk", "Stat_ATK_Icon"),
    (DamageExtra, "damage_extra", false, "cadet/status/atk", "Stat_ATK_Icon"),
    (DamageEcho, "damage_echo", false, "cadet/status/atk", "Stat_ATK_Icon"),
    (DamageTransfer, "damage_transfer", false, "cadet/status/atk", "Stat_ATK_Icon"),
    (DamageScaleWithStack, "damage_scale_with_stack", false, "cadet/status/atk", "Stat_ATK_Icon"),
    (SplashDamage, "splash_damage", false, "cadet/status/atk", "Stat_ATK_Icon"),
    (DamageOverTime, "damage_over_time", false, "cadet/status/dot", "Stat_ATK_Icon"),
    (ApplyStatusEffect, "apply_status_effect", true),
    (ApplyStatusEffectWithChance, "apply_status_effect_with_chance", true),
    (ApplyStatusEffectWhenAttackMiss, "apply_status_effect_when_attack_miss", true),
    (AdjustFinalStat, "adjust_final_stat"),
    (ResetBarrierCooldown, "reset_barrier_cooldown"),
    (RemoveStatusEffect, "remove_status_effect"),
    (RemoveStatusEffectStack, "remove_status_effect_stack"),
    (RemoveRandomStatusEffect, "remove_random_status_effect"),
    (CheatDeath, "cheat_death"),
    (NonLethalDamageOverTime, "non_lethal_damage_over_time", false, "cadet/status/atk", "Stat_ATK_Icon"),
    (TeleportSelf, "teleport_self"),
    (Displace, "displace"),
    (TeleportToward, "teleport_toward"),
    (HealOverTime, "heal_over_time", false, "cadet/status/rst", "Stat_Regen_Icon"));
// clang-format on

/// The member's name, such as "DamageDirect"; "none" for `None`.
constexpr std::string_view ActionClassEnumName(ActionClassEnum actionClass) {
    // Returns the member's name, not the data text "damage_direct". Values up to None are answered
    // before the table is indexed.
    return actionClass > ActionClassEnum::None ? ActionClassEnum::ROWS[actionClass.Index()].name : "none";
}

} // namespace pellinor
