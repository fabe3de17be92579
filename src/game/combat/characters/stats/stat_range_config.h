/*
 * Gathers the limits and starting values for stats and combat formulas as compile-time constants,
 * so nothing here is stored per character or changes at run time. The values use several scales:
 * some are fractions where 1 is the whole, some run up to 100 or more, and some are plain factors
 * or amounts. Check a constant's scale before combining it with another. A range held in a
 * variable goes into the small pair type instead.
 */
#pragma once

namespace pellinor {

// A default-made pair is the range 0 to 0, which admits only 0, so both ends have to be filled in
// before it is used as a limit.
struct MinMaxStatValue {
    float MinValue = 0;
    float MaxValue = 0;
};

/// The floors, ceilings and bases of stats and of the formulas that read them.
struct StatRangeConfig {
    // A fraction, on the same scale as the draws from 0 to 1 in GameFormula: a chance of 0.25
    // succeeds about one time in four, and a chance of 1 succeeds on every draw.
    static constexpr float MIN_HIT_RATE = 0.25f;
    static constexpr float MAX_HIT_RATE = 1;
    static constexpr float MIN_DR = 0;
    static constexpr float MAX_DR = 0.75f;
    static constexpr float MIN_FINAL_CRIT_RATE = 0;
    static constexpr float MAX_FINAL_CRIT_RATE = 1;
    static constexpr float MIN_CRIT_DAMAGE = 1;
    static constexpr float MIN_MAX_HEALTH = 1;
    static constexpr float MIN_HEALTH = 0;
    static constexpr float MIN_ATTACK = 0;
    static constexpr float MIN_DEFENSE = 0;
    static constexpr float MIN_SHIELD = 0;
    static constexpr float MIN_ACCURACY = 0;
    static constexpr float MIN_EVASION = 0;
    static constexpr float MIN_ATTACK_SPEED = 0;
    static constexpr float MAX_ATTACK_SPEED = 200;
    static constexpr float MIN_CROWD_CONTROL_RESIST = 0;
    // Reaches 100 where the hit rate stops at 1; GameFormula::PERCENT_TO_FLOAT_RATIO brings one
    // scale to the other, as 100 * 0.01 = 1.
    static constexpr float MAX_CROWD_CONTROL_RESIST = 100;
    static constexpr float MIN_RECHARGE_RATE = 0.25f;
    static constexpr float RECHARGE_RATE_PER_SECOND_CONSTANT = 20;
    static constexpr float MIN_BONUS_STAT_PERCENT = 0;
    // The range includes 0, so code that divides by a delay has to handle that case first.
    static constexpr float MIN_ATTACK_DELAY = 0;
    static constexpr float MAX_ATTACK_DELAY = 3600;
    static constexpr float ATTACK_ANIMATION_SPEED = 1;
    static constexpr float MIN_MOVE_SPEED_PERCENT = 0.2f; // a fraction of the base speed
    static constexpr float MIN_PROJECTILE_SPEED = 100;    // game distance
    static constexpr float MAX_PROJECTILE_SPEED = 2000;   // game distance
    static constexpr float BASE_APPLY_STATUS_EFFECT_CHANCE = 1;
    static constexpr float MIN_FINAL_APPLY_STATUS_EFFECT_CHANCE = 0;
    static constexpr float MAX_FINAL_APPLY_STATUS_EFFECT_CHANCE = 1;
    static constexpr float MIN_TOTAL_SHIELD_MULTIPLIER = 0;
    static constexpr float BASE_SHIELD_MULTIPLIER_PERCENT = 0;
    // As a factor, 1 changes nothing: GameFormula::CalculateShields turns a base of 50 into 50 * 1
    // = 50. The percent base above is 0, the neutral value for something that is added.
    static constexpr float BASE_SHIELD_MULTIPLIER = 1;
    static constexpr float MIN_SHIELD_MULTIPLIER = 0;
    static constexpr float MIN_TOTAL_HEALING_MULTIPLIER = 0;
    static constexpr float BASE_HEALING_PERCENT = 0;
    static constexpr float BASE_HEALING_MULTIPLIER = 1;
    static constexpr float MIN_HEALING_MULTIPLIER = 0;
    static constexpr float MIN_TOTAL_CROWD_CONTROL_MULTIPLIER = 0;
    static constexpr float BASE_CROWD_CONTROL_PERCENT = 0;
    static constexpr float BASE_CROWD_CONTROL_MULTIPLIER = 1;
    static constexpr float MIN_CROWD_CONTROL_MULTIPLIER = 0;
    static constexpr float BASE_TOTAL_DMG_TAKEN_MULTIPLIER = 1;
    static constexpr float MIN_TOTAL_DMG_TAKEN_MULTIPLIER = 0;
    // Unlike the total two lines up, this starts at 0, which is neutral in a sum but would wipe
    // out a product.
    static constexpr float BASE_DMG_TAKEN_MULTIPLIER = 0;
    static constexpr float BASE_TOTAL_DMG_MULTIPLIER = 1;
    static constexpr float MIN_TOTAL_DMG_MULTIPLIER = 0;
    static constexpr float BASE_DMG_MULTIPLIER_PERCENT = 0;
    static constexpr float MIN_DMG_MULTIPLIER = 0;
    static constexpr float BASE_SKILL_DMG_MULTIPLIER = 0;
    static constexpr float BASE_DMG_TO_SHIELD_PERCENT = 0;
    static constexpr float BASE_DMG_TO_SHIELD = 0;
    static constexpr float MIN_DMG_TO_SHIELD_MULTIPLIER = 0;
    static constexpr float BASE_DMG_TO_ELITE_PERCENT = 0;
    static constexpr float BASE_DMG_TO_ELITE = 0;
    static constexpr float MIN_DMG_TO_ELITE_MULTIPLIER = 0;
    static constexpr float BASE_DMG_TO_EXPOSED_PERCENT = 0;
    static constexpr float BASE_DMG_TO_EXPOSED = 0;
    static constexpr float MIN_DMG_TO_EXPOSED_MULTIPLIER = 0;
};

} // namespace pellinor
