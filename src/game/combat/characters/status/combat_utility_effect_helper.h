#pragma once

#include "game/combat/characters/skill_user.h"
#include "game/combat/characters/stats/game_formula.h"
#include "game/combat/skills/skill_types.h"
#include "game/data/enums/skill_enums.h"
#include "game/data/enums/status_effect_enums.h"

namespace pellinor {

class BonusStatInfo;
struct DamageDirectResultModel;

/// The points at which combat utility effects step into an action. The acting character is null for a user that is
/// no character.
class CombatUtilityEffectHelper {
public:
    static constexpr float DEFAULT_MULIPLIER = 1;

    /// Each answers a contribution to be summed with 1; 0 without an effect.
    static float GetAdjustFinalResultEffectValueMultiplier(const BaseCharacterController* character,
                                                           CombatUtilityEffectTypeEnum combatUtilityType);
    static float GetAdjustFinalResultEffectValueWithActionRangeMultiplier(const BaseCharacterController* character,
                                                                          CombatUtilityEffectTypeEnum combatUtilityType,
                                                                          ActionRangeTypeEnum actionRangeType);
    static float
    GetAdjustFinalResultEffectValueWithElementTypeMultiplier(const BaseCharacterController* attacker,
                                                             const BaseCharacterController* defender,
                                                             CombatUtilityEffectTypeEnum combatUtilityType);
    /// The smallest share of the maximum HP that healing may reach; 1 without a cap.
    static float GetHealCapMultiplier(const BaseCharacterController* character);
    /// Adds to both records.
    static void CalculateBonusStatOnPreCalculateAction(ISkillUser* skillUser, BaseCharacterController* target,
                                                       const AdditionalFormulaParams& additionalFormulaParams,
                                                       BonusStatInfo& userBonusStatInfo,
                                                       BonusStatInfo& targetBonusStatInfo);
    static float CalculateFinalOutgoingDamage(float outgoingDamage, ActionRangeTypeEnum actionRangeType,
                                              BaseCharacterController* attacker, BaseCharacterController* defender,
                                              DamageLogMessageModel* logMessage = nullptr);
    static float CalculateFinalOutgoingHeal(float healAmount, BaseCharacterController* healer,
                                            BaseCharacterController* target);
    static float CalculateFinalOutgoingShield(float shieldAmount, BaseCharacterController* shielder,
                                              BaseCharacterController* target);
    static float CalculateFinalStatusEffectDuration(float effectDuration, StatusEffectTypeEnum effectType,
                                                    BaseCharacterController* effectUser,
                                                    BaseCharacterController* target);
    /// Answers what is left for the defender.
    static float TransferDamageFromCombatUtility(float incomingDamage, BaseCharacterController* attacker,
                                                 BaseCharacterController* defender);
    /// Leaves out those whom this kind of skill may not target.
    static CharacterList FilterAutoSkillTargetsBySkillType(CharacterSkillTypeEnum skillType,
                                                           const CharacterList& targets);
    /// Runs the defender's extra actions, also after a miss, and then after a hit the attacker's.
    static void PostDirectDamageProcess(const std::string& actionId,
                                        const Shared<DamageDirectResultModel>& damageDirectResultModel,
                                        BaseCharacterController* attacker, BaseCharacterController* defender);
    static void DoExtraAction(const std::string& sourceDamageDirectActionId, ActionResultMap& actionResults,
                              CombatUtilityEffectTypeEnum combatUtilityEffectType,
                              BaseCharacterController* extraActionUser, BaseCharacterController* inheritedActionTarget);
};

} // namespace pellinor
