/*
 * Holds the combat rolls and formulas, which read stats models and never change them.
 * CalculateOutgoingDamage joins most of them: it gathers the factors from attacker, defender and
 * game data, rolls for a critical hit, fills the log if there is one and multiplies. Whether the
 * attack hits and whether it may kill are separate questions, answered by EvasionCheck and
 * CalculateNonLethalDamage. Where game data is absent, the formulas fall back to fixed results.
 */
#include "game/combat/characters/stats/game_formula.h"

#include "engine/core/random.h"
#include "game/combat/characters/stats/character_stats_model.h"
#include "game/combat/characters/stats/damage_log_message_model.h"
#include "game/combat/characters/status/base_status_effect.h"
#include "game/data/character/stat_formula.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/shared_context.h"

#include <algorithm>

namespace pellinor {

namespace {

/// The game data of the running game, looked up again every time so that no battle lives in a static.
Ref<GameDataManager> GameData() {
    return SharedContext::TryGet<GameDataManager>();
}

} // namespace

// A draw equal to the chance counts as success, so even a chance of 0 passes on a draw of exactly
// 0.
bool GameFormula::Roll(float chance) {
    return Random::Value() <= chance;
}

float GameFormula::GetHitChance(const CharacterStatsModel& attacker, const CharacterStatsModel& defender) {
    const float difference = std::max(0.0f, defender.Evasion - attacker.Accuracy);
    return Clamp(500 / (difference + 500), StatRangeConfig::MIN_HIT_RATE, StatRangeConfig::MAX_HIT_RATE);
}

// True means that the attack hits, not that it was evaded.
bool GameFormula::EvasionCheck(const CharacterStatsModel& attacker, const CharacterStatsModel& defender) {
    return Roll(GetHitChance(attacker, defender));
}

bool GameFormula::EffectCheck(const CharacterStatsModel& attacker, const CharacterStatsModel& defender,
                              float baseHitChance) {
    const float chance = Clamp(
        attacker.GetTotalCrowdControlMultiplier() * baseHitChance * (1 - defender.CrowdControlResistance),
        StatRangeConfig::MIN_FINAL_APPLY_STATUS_EFFECT_CHANCE, StatRangeConfig::MAX_FINAL_APPLY_STATUS_EFFECT_CHANCE);
    return Roll(chance);
}

bool GameFormula::CriticalCheck(const CharacterStatsModel& attacker) {
    return Roll(GetFinalCriticalRate(attacker));
}

// The bounds apply to the returned rate only; the stat in the model keeps its value.
float GameFormula::GetFinalCriticalRate(const CharacterStatsModel& attacker) {
    return Clamp(attacker.CriticalStrikeRate, StatRangeConfig::MIN_FINAL_CRIT_RATE,
                 StatRangeConfig::MAX_FINAL_CRIT_RATE);
}

// The stat is the whole factor and not a bonus on top of 1: a value of 1.5 makes a critical hit
// deal 1.5 times the damage.
float GameFormula::GetCritDMGMultiplier(const CharacterStatsModel& statsModel, bool isCriticalHit) {
    return isCriticalHit ? statsModel.CriticalStrikeDamage : StatRangeConfig::MIN_CRIT_DAMAGE;
}

// Without a partner the check fails before anything is drawn.
bool GameFormula::AssistCheck(const CharacterStatsModel* partner) {
    return partner && Roll(partner->AssistRate);
}

// The chance is a percentage: 25 becomes 0.25, and 150 is cut to 1. No chance at all means success
// without a roll.
bool GameFormula::FixedChanceCheck(std::optional<float> chance) {
    return !chance || Roll(Clamp(*chance / 100, 0.0f, 1.0f));
}

// Returns the share of damage that gets through, not the share removed. Defense 400 against an
// attacker of level 10 gives 400 / (400 + 200 + 300), about 0.44, so about 0.56 remains if the
// bounds allow it. A higher attacker level makes the same defense count for less.
float GameFormula::CalculateDMGReduction(const CharacterStatsModel& attacker, const CharacterStatsModel& defender) {
    const float defense = defender.Defense;
    const float levelTerm = static_cast<float>(30 * attacker.Level);
    return 1 - Clamp(defense / (defense + 200 + levelTerm), StatRangeConfig::MIN_DR, StatRangeConfig::MAX_DR);
}

// Gives one factor however many elements match, and sets at most one of the two flags.
float GameFormula::CalculateElementWeaknessAndResistance(const CharacterStatsModel& attacker,
                                                         const CharacterStatsModel& defender, bool& isResist,
                                                         bool& isWeak) {
    isResist = isWeak = false;
    if (attacker.Elements.empty())
        return 1;
    const Ref<GameDataManager> gameData = GameData();
    // Without a game config both factors are 1, but the flags below are still set from the
    // elements.
    const auto [weakness, resistance] = gameData && gameData->GetGameConfig()
                                            ? gameData->GetElementMultiplier()
                                            : GameDataManager::ElementMultipliers{1, 1};
    // All elements are tried for a weakness before any is tried for a resistance. An attacker
    // whose first element is resisted and whose second meets a weakness therefore gets the
    // weakness factor.
    for (ElementTypeEnum element : attacker.Elements) {
        if (defender.IsWeakAgainst(element)) {
            isWeak = true;
            return weakness;
        }
    }
    for (ElementTypeEnum element : attacker.Elements) {
        if (defender.IsResistAgainst(element)) {
            isResist = true;
            return resistance;
        }
    }
    return 1;
}

// A penalty of 0 gives 1 before the bounds are applied.
float GameFormula::CalculateElementalPenaltyMultiplier(float elementalPenalty) {
    return Clamp(1 - PERCENT_TO_FLOAT_RATIO * elementalPenalty, ElementalBarrierEffect::MinElementalPenaltyMultiplier,
                 ElementalBarrierEffect::MaxElementalPenaltyMultiplier);
}

// Only an attacker of lower level is penalised. With a configured penalty of 4 and a minimum of
// 50, being 5 levels below gives 0.04 * -5 + 1 = 0.8, while 20 levels below would give 0.2 and is
// raised to 0.5.
float GameFormula::CalculateLevelPenaltyMultiplier(int attackerLevel, int defenderLevel) {
    const Shared<CombatFormulaConfig> config = GetFormulaConfig();
    const int difference = attackerLevel - defenderLevel;
    // A missing config is treated like an attacker of equal or higher level.
    if (difference >= 0 || !config)
        return MIN_CALCULATED_LEVEL_PENALTY_MULTIPLIER;
    const float multiplier = (config->LevelPenaltyMultiplier / 100) * static_cast<float>(difference) + 1;
    const float floor = config->MinLevelPenaltyMultiplier / 100;
    return multiplier > floor ? multiplier : floor;
}

// Looks at the shield held right now, so the answer changes once the last shield is gone.
bool GameFormula::IsShieldCharacter(const CharacterStatsModel& statsModel) {
    return statsModel.TotalShield() > 0;
}

// Without game data or a character type, nobody counts as elite.
bool GameFormula::IsEliteCharacter(CharacterTypeEnum characterType) {
    const Ref<GameDataManager> gameData = GameData();
    return gameData && characterType && gameData->IsEliteCharacterType(characterType);
}

// Expects the caller to have settled that the attack hits. A base of 100 with a damage multiplier
// of 1.5, a reduction factor of 0.6, a critical factor of 2 and all others at 1 gives 180. The log
// only records and does not affect the result.
OutGoingDamageResult GameFormula::CalculateOutgoingDamage(const CharacterStatsModel& attacker,
                                                          const CharacterStatsModel& defender, float baseDamage,
                                                          float elementalPenalty,
                                                          const AdditionalFormulaParams& additionalFormulaParams,
                                                          bool isAllowLevelPeneltyCalculation, bool noCrit,
                                                          DamageLogMessageModel* logMessage) {
    // Read from the defender as it is now, so the shield bonus depends on this running before the
    // hit is taken off the shields.
    const bool isShieldTarget = IsShieldCharacter(defender);
    const bool isEliteTarget = IsEliteCharacter(defender.CharacterType);
    const float damageMultiplier =
        attacker.GetTotalDMGMultiplier(additionalFormulaParams.AdditionalMultiplierTypes, isShieldTarget, isEliteTarget,
                                       additionalFormulaParams.IsTargetExposed, logMessage);
    const float damageTaken = defender.GetTotalDMGTakenMultiplier();
    const float reduction = CalculateDMGReduction(attacker, defender);
    bool isResist = false;
    bool isWeak = false;
    const float element = CalculateElementWeaknessAndResistance(attacker, defender, isResist, isWeak);
    // With noCrit set the roll is skipped altogether, so no random number is used up.
    const bool isCritical = !noCrit && CriticalCheck(attacker);
    const float critical = GetCritDMGMultiplier(attacker, isCritical);
    const float penalty = CalculateElementalPenaltyMultiplier(elementalPenalty);
    const float level = isAllowLevelPeneltyCalculation ? CalculateLevelPenaltyMultiplier(attacker.Level, defender.Level)
                                                       : MIN_CALCULATED_LEVEL_PENALTY_MULTIPLIER;
    if (logMessage) {
        logMessage->SetBaseDamage(baseDamage);
        logMessage->SetDamageMultiplier(damageMultiplier);
        logMessage->SetDamageTakenMultiplier(damageTaken);
        logMessage->SetDamageReductionMultiplier(reduction);
        logMessage->SetCritDMGMultiplier(critical);
        logMessage->SetLevelPenaltyMultiplier(level);
        logMessage->SetElementDMGMultiplier(element);
    }
    // Multiplied in exactly this order.
    const float damage =
        element * ((((((damageMultiplier * baseDamage) * damageTaken) * reduction) * critical) * penalty) * level);
    return {damage, isCritical, isResist, isWeak};
}

// The receiver's stats play no part. For a user that is not a character, the given multiplier
// applies as it is, without the minimum that the healing stat has.
float GameFormula::CalculateOutgoingHeal(const CharacterStatsModel& userStatsModel, const CharacterStatsModel&,
                                         float baseHeal, float nonCharacterHealMultiplier, bool isCharacter) {
    return isCharacter ? userStatsModel.GetTotalHealingMultiplier() * baseHeal : nonCharacterHealMultiplier * baseHeal;
}

float GameFormula::CalculateNonLethalDamage(const CharacterStatsModel& defender, float minDamage, float damage) {
    if (defender.Health <= 0 || damage < minDamage)
        return minDamage;
    // Counts health only, not shields. With 100 health, damage of 150 is cut to 100 minus
    // MIN_HEALTH_FOR_NON_LETHAL.
    const float lethalBoundary = defender.Health - MIN_HEALTH_FOR_NON_LETHAL;
    return damage > lethalBoundary ? lethalBoundary : damage;
}

// Passes straight on to StatFormula, as does CalculatePercentStat, so a change to either formula
// belongs there.
float GameFormula::CalculateStat(float baseStat, float bonusFlatStat, float bonusPercentStat, float minValue,
                                 float maxValue) {
    return StatFormula::CalculateStat(baseStat, bonusFlatStat, bonusPercentStat, minValue, maxValue);
}

float GameFormula::CalculatePercentStat(float baseStat, float bonusFlatStat, float bonusPercentStat, float minValue,
                                        float maxValue) {
    return StatFormula::CalculatePercentStat(baseStat, bonusFlatStat, bonusPercentStat, minValue, maxValue);
}

// Only applies the bounds; attack speed does not enter the delay.
float GameFormula::GetAttackDelay(float baseAttackDelay) {
    return Clamp(baseAttackDelay, StatRangeConfig::MIN_ATTACK_DELAY, StatRangeConfig::MAX_ATTACK_DELAY);
}

// The argument is ignored: the animation speed is the same constant for every caller.
float GameFormula::GetAttackAnimationSpeed(float) {
    return StatRangeConfig::ATTACK_ANIMATION_SPEED;
}

// The stat scales a fixed rate without bounds, so 1.2 recharges a fifth faster than 1.
float GameFormula::CalculateAnimaRechargePerSecond(const CharacterStatsModel& character) {
    return StatRangeConfig::RECHARGE_RATE_PER_SECOND_CONSTANT * character.AnimaRechargeRate;
}

// May return null, which callers have to check as CalculateLevelPenaltyMultiplier does.
Shared<CombatFormulaConfig> GameFormula::GetFormulaConfig() {
    const Ref<GameDataManager> gameData = GameData();
    return gameData ? gameData->GetCombatFormulaConfig() : nullptr;
}

} // namespace pellinor
