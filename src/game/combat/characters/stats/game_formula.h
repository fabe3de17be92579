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

    static bool EvasionCheck(const CharacterStatsModel& attacker, const CharacterStatsModel& defender);
    static bool EffectCheck(const CharacterStatsModel& attacker, const CharacterStatsModel& defender,
                            float baseHitChance);
    /// False without a partner.
    static bool AssistCheck(const CharacterStatsModel* partner);
    /// The chance is a percentage; without one there is no roll.
    static bool FixedChanceCheck(std::optional<float> chance);
    static float GetFinalCriticalRate(const CharacterStatsModel& attacker);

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
    static float CalculateNonLethalDamage(const CharacterStatsModel& defender, float minDamage, float damage);
};

} // namespace pellinor
