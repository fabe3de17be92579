/*
 * Defines the character stats, the bonuses that act on them, and the functions that scale and
 * order those bonuses. Each bonus row points at the stat it affects, and that stat's row decides
 * whether values are percentages and where the bonus is displayed. Bonus values arrive in
 * percentage points where a percentage is meant, so they go through GetScaledStatValue before
 * being combined with a stat, as GetScaledActionValueFromStat does itself; scaling beforehand as
 * well would divide by 100 twice.
 */
#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

// clang-format off
struct CharacterStatTypeColumns {
    /// The sort order of a stat that is not listed.
    static constexpr int DEFAULT_SORT_ORDER = -1;

    // This also changes how flat bonuses are read: a CritRate bonus of 5 is scaled to 0.05 and
    // added, taking a rate of 0.2 to 0.25, whereas a flat Attack bonus of 5 adds 5.
    bool IsPercent = false; // a fraction, shown as a percentage
    std::string_view LocalizationKey = {};
    std::string_view IconName = {};
    // SortBonusStats can drop stats left at the default. If it keeps them, their -1 places them
    // before MaxHP at 0 in ascending order.
    int SortOrder = DEFAULT_SORT_ORDER;
};
// Health, MaxHP and HPPercentage share one label and icon, but only MaxHP has a sort order, so a
// filtered bonus list shows hit points through MaxHP alone. Having a label does not make a stat
// listed: DMGMultiplier and CCMultiplier have one and keep the default order.
STRING_ENUM_WITH(CharacterStatTypeEnum, CharacterStatTypeColumns,
    (None, "none"),
    (Health, "health", false, "cadet/status/hp", "Stat_HP_Icon"),
    (MaxHP, "max_hp", false, "cadet/status/hp", "Stat_HP_Icon", 0),
    (HPPercentage, "hp_percentage", true, "cadet/status/hp", "Stat_HP_Icon"),
    (Attack, "attack", false, "cadet/status/atk", "Stat_ATK_Icon", 1),
    (Defense, "defense", false, "cadet/status/def", "Stat_Def_Icon", 2),
    (Restoration, "restoration", false, "cadet/status/rst", "Stat_Regen_Icon", 3),
    (Accuracy, "accuracy", false, "cadet/status/accuracy", "Stat_Acc_Icon", 4),
    (Evasion, "evasion", false, "cadet/status/evasion", "Stat_Eva_Icon", 5),
    (AttackSpeed, "attack_speed", false, "cadet/status/atk-spd", "Stat_ATKSpeed_Icon", 6),
    (AttackRange, "attack_range"),
    (AnimaRechargeRate, "anima_recharge_rate", true, "cadet/status/anima-recharge-rate", "Stat_AnimaRegen_Icon", 7),
    (AssistRate, "assist_rate", true, "cadet/status/assist-rate", "Stat_AssistRate_Icon", 8),
    (CritRate, "critical_rate", true, "cadet/status/crit-rate", "Stat_CriRate_Icon", 9),
    (CritDamage, "critical_damage", true, "cadet/status/crit-damage", "Stat_CritDamage_Icon", 10),
    (CCResist, "cc_resist", true, "cadet/status/cc-res", "Stat_CCRes_Icon", 12),
    (FlashSkillCost, "flash_skill_cost"),
    (MoveSpeed, "move_speed"),
    (Shield, "shield"),
    (DMGMultiplier, "damage_multiplier", true, "cadet/status/atk", "Stat_ATK_Icon"),
    (DMGBasicAttackMultiplier, "damage_basic_attack", true),
    (DMGCombatSkillMultiplier, "damage_combat_skill", true),
    (DMGFlashSkillMultiplier, "damage_flash_skill", true),
    (DMGCrossSkillMultiplier, "damage_cross_skill", true),
    (DMGPassiveSkillMultiplier, "damage_passive_skill", true),
    (DMGTakenMultiplier, "damage_taken_multiplier", true),
    (ShieldMultiplier, "shield_multiplier", true),
    (HealingMultiplier, "healing_multiplier", true),
    (CCMultiplier, "cc_multiplier", true, "cadet/status/cc-up", "Stat_CCRes_Icon"),
    (ProjectileSpeed, "projectile_speed"),
    (DMGToShieldMultiplier, "damage_to_shield", true),
    (DMGToEliteMultiplier, "damage_to_elite", true),
    (DMGToExposedMultiplier, "damage_to_exposed", true));

struct BonusStatTypeColumns {
    // The two factors must stay inverses, so that a value scaled down and up again keeps its
    // meaning: 25 becomes 0.25, then 25.
    static constexpr float TO_PERCENTAGE_SCALE_DOWN = 0.01f;
    static constexpr float TO_PERCENTAGE_SCALE_UP = 100;

    // True for AttackPercent through its own flag and for flat CritRate through its stat, but
    // false for flat Attack. The stat is dereferenced, so every row has to name one; None names
    // CharacterStatTypeEnum::None, which is not a percentage, and so passes unscaled.
    bool IsMultiplicativeOrPercent() const { return IsMultiplicative || AffectedCharacterStatType->IsPercent; }

    CharacterStatTypeEnum AffectedCharacterStatType;
    // Chooses between multiplying the stat and adding to it. It is separate from IsPercent: flat
    // CritRate is scaled as a percentage yet still added.
    bool IsMultiplicative;
};

// Writes both rows of a stat, so the pair cannot drift apart. Stat must be a member of
// CharacterStatTypeEnum, and text must be a string literal, since the suffix is joined to it by
// literal concatenation. The text need not equal the stat's own: DMGBasicAttackMultiplier is
// "damage_basic_attack" as a stat but "damage_basic_attack_multiplier_f" as a flat bonus.
#define FLAT_AND_PERCENT(Stat, text) \
    (Stat, text "_f", CharacterStatTypeEnum::Stat, false), (Stat##Percent, text "_p", CharacterStatTypeEnum::Stat, true)
/// A bonus to one stat: a flat amount (`Attack`, "attack_f") or a share of the base (`AttackPercent`, "attack_p").
STRING_ENUM_WITH(BonusStatTypeEnum, BonusStatTypeColumns,
    (None, "none", CharacterStatTypeEnum::None, false),
    FLAT_AND_PERCENT(Health, "health"),
    FLAT_AND_PERCENT(MaxHP, "max_hp"),
    FLAT_AND_PERCENT(Attack, "attack"),
    FLAT_AND_PERCENT(Defense, "defense"),
    FLAT_AND_PERCENT(Restoration, "restoration"),
    FLAT_AND_PERCENT(Accuracy, "accuracy"),
    FLAT_AND_PERCENT(Evasion, "evasion"),
    FLAT_AND_PERCENT(AttackSpeed, "attack_speed"),
    FLAT_AND_PERCENT(AttackRange, "attack_range"),
    FLAT_AND_PERCENT(AnimaRechargeRate, "anima_recharge_rate"),
    FLAT_AND_PERCENT(AssistRate, "assist_rate"),
    FLAT_AND_PERCENT(CritRate, "critical_rate"),
    FLAT_AND_PERCENT(CritDamage, "critical_damage"),
    FLAT_AND_PERCENT(CCResist, "cc_resist"),
    FLAT_AND_PERCENT(FlashSkillCost, "flash_skill_cost"),
    FLAT_AND_PERCENT(MoveSpeed, "move_speed"),
    FLAT_AND_PERCENT(Shield, "shield"),
    FLAT_AND_PERCENT(DMGMultiplier, "damage_multiplier"),
    FLAT_AND_PERCENT(DMGBasicAttackMultiplier, "damage_basic_attack_multiplier"),
    FLAT_AND_PERCENT(DMGCombatSkillMultiplier, "damage_combat_attack_multiplier"), // so spelled in the data
    FLAT_AND_PERCENT(DMGFlashSkillMultiplier, "damage_flash_skill_multiplier"),
    FLAT_AND_PERCENT(DMGCrossSkillMultiplier, "damage_cross_skill_multiplier"),
    FLAT_AND_PERCENT(DMGPassiveSkillMultiplier, "damage_passive_skill_multiplier"),
    FLAT_AND_PERCENT(DMGTakenMultiplier, "damage_taken_multiplier"),
    FLAT_AND_PERCENT(ShieldMultiplier, "shield_multiplier"),
    FLAT_AND_PERCENT(HealingMultiplier, "healing_multiplier"),
    FLAT_AND_PERCENT(CCMultiplier, "cc_multiplier"),
    FLAT_AND_PERCENT(ProjectileSpeed, "projectile_speed"),
    FLAT_AND_PERCENT(DMGToShieldMultiplier, "damage_to_shield"),
    FLAT_AND_PERCENT(DMGToEliteMultiplier, "damage_to_elite"),
    FLAT_AND_PERCENT(DMGToExposedMultiplier, "damage_to_exposed"));
#undef FLAT_AND_PERCENT

/// Turns a percentage of the data into a fraction, or back for display. Other values pass unchanged.
float GetScaledStatValue(BonusStatTypeEnum bonusStatType, float rawValue, bool isScaleDown);

/// An action's value once it is scaled by its user's stat. `readStat` gives a stat's current value, or nothing when
/// the character has no such stat.
float GetScaledActionValueFromStat(const std::function<std::optional<float>(CharacterStatTypeEnum)>& readStat,
                                   std::string_view characterId, BonusStatTypeEnum actionStat, float actionValue);

/// The bonuses in display order: by stat, and when ascending the percent one before the flat one.
std::vector<std::pair<BonusStatTypeEnum, float>>
SortBonusStats(const Map<BonusStatTypeEnum, float>& bonuses, bool isFilterOutDefaultSortOrder, bool isAscending);
// clang-format on

} // namespace pellinor
