#pragma once

#include "game/backend/enums/character_enums.h"
#include "game/data/enums/combat_character_enums.h"

namespace pellinor {

class CharacterStatsModel;
struct CombatFormulaConfig;
struct DamageLogMessageModel;

/// What one run of actions adds to the inputs of the damage formulas.
struct AdditionalFormulaParams {
    /// For a run of that kind of skill, with its own damage multiplier.
    static AdditionalFormulaParams For(CharacterSkillTypeEnum skillType) {
        return {skillType->MultiplierSkillType, skillType};
    }

    MultiplierSkillTypeEnum AdditionalMultiplierTypes = MultiplierSkillTypeEnum::None;
    /// Read by targeting, not by the formulas.
    CharacterSkillTypeEnum SkillType;
    bool IsTargetExposed = false;
};

struct OutGoingDamageResult {
    float Damage = 0;
    bool IsCriticalHit = false;
    bool IsResist = false;
    bool IsWeak = false;
};

/// The formulas of combat. A roll draws one number from 0 to 1, and succeeds when that is at most its chance.
class GameFormula {
public:
    static constexpr float PERCENT_TO_FLOAT_RATIO = 0.01f;
    static constexpr float MIN_HEALTH_FOR_NON_LETHAL = 1;
    static constexpr float MIN_CALCULATED_LEVEL_PENALTY_MULTIPLIER = 1;
    /// Every kind but `None`, in declaration order.
    static constexpr MultiplierSkillTypeEnum DAMAGE_MULTIPLIER_ENUMS[] = {
        MultiplierSkillTypeEnum::BasicAttack, MultiplierSkillTypeEnum::CombatSkill, MultiplierSkillTypeEnum::FlashSkill,
        MultiplierSkillTypeEnum::CrossSkill, MultiplierSkillTypeEnum::PassiveSkill};

    static bool EvasionCheck(const CharacterStatsModel& attacker, const CharacterStatsModel& defender);
    static float GetHitChance(const CharacterStatsModel& attacker, const CharacterStatsModel& defender);
    static bool EffectCheck(const CharacterStatsModel& attacker, const CharacterStatsModel& defender,
                            float baseHitChance);
    static bool CriticalCheck(const CharacterStatsModel& attacker);
    /// False without a partner.
    static bool AssistCheck(const CharacterStatsModel* partner);
    /// The chance is a percentage; without one there is no roll.
    static bool FixedChanceCheck(std::optional<float> chance);
    static float GetFinalCriticalRate(const CharacterStatsModel& attacker);
    static float GetCritDMGMultiplier(const CharacterStatsModel& statsModel, bool isCriticalHit);

    static float CalculateDMGReduction(const CharacterStatsModel& attacker, const CharacterStatsModel& defender);
    /// A weakness wins over a resistance, and at most one of the two is set.
    static float CalculateElementWeaknessAndResistance(const CharacterStatsModel& attacker,
                                                       const CharacterStatsModel& defender, bool& isResist,
                                                       bool& isWeak);
    /// The penalty is a percentage.
    static float CalculateElementalPenaltyMultiplier(float elementalPenalty);
    /// Only an attacker of a lower level is penalised.
    static float CalculateLevelPenaltyMultiplier(int attackerLevel, int defenderLevel);
    static bool IsShieldCharacter(const CharacterStatsModel& statsModel);
    static bool IsEliteCharacter(CharacterTypeEnum characterType);

    static OutGoingDamageResult CalculateOutgoingDamage(const CharacterStatsModel& attacker,
                                                        const CharacterStatsModel& defender, float baseDamage,
                                                        float elementalPenalty,
                                                        const AdditionalFormulaParams& additionalFormulaParams,
                                                        bool isAllowLevelPeneltyCalculation = true, bool noCrit = false,
                                                        DamageLogMessageModel* logMessage = nullptr);
    static float CalculateOutgoingHeal(const CharacterStatsModel& userStatsModel,
                                       const CharacterStatsModel& targetStatsModel, float baseHeal,
                                       float nonCharacterHealMultiplier, bool isCharacter);
    static float CalculateShields(float baseShield, float shieldMultiplier) { return baseShield * shieldMultiplier; }
    /// Never more than leaves the defender at 1 HP, and never less than the minimum.
    static float CalculateNonLethalDamage(const CharacterStatsModel& defender, float minDamage, float damage);

    static float CalculateStat(float baseStat, float bonusFlatStat, float bonusPercentStat, float minValue,
                               float maxValue);
    /// The base is in percent.
    static float CalculatePercentStat(float baseStat, float bonusFlatStat, float bonusPercentStat, float minValue,
                                      float maxValue);
    static float GetAttackDelay(float baseAttackDelay);
    static float GetAttackAnimationSpeed(float attackDelay);
    static float CalculateAnimaRechargePerSecond(const CharacterStatsModel& character);
    /// Empty without game data.
    static Shared<CombatFormulaConfig> GetFormulaConfig();

private:
    static bool Roll(float chance);
};

} // namespace pellinor
