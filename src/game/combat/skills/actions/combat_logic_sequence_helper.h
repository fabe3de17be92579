#pragma once

#include "game/combat/characters/stats/game_formula.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/data/enums/status_effect_enums.h"

namespace pellinor {

struct DamageOverTimeEffectParam;
struct HealOverTimeEffectParam;

/// The record of a sequence, and whether its effect was really added: a roll can land on a target that refuses it.
template <class Record>
struct SequenceOutcome {
    bool IsAdded = false;
    Record Result;
};

/// Resolves one effect on one target: the roll, the stats that take part, the formula, and the change to the target.
/// A sequence that answers nothing has logged why. A user that is no character counts as having stats of 0.
class CombatLogicSequenceHelper {
public:
    using EffectOutcome = SequenceOutcome<StatusEffectResultModel>;

    /// Direct and extra damage. A miss still reaches the target, as damage of 0.
    static std::optional<AttackResultModel>
    DoDamageActionWithGameFormulaSequence(ISkillUser* skillUser, BaseCharacterController* target, bool isHitGuaranteed,
                                          bool isNonLethal, const SkillActionData& actionData, float actionValue,
                                          const AdditionalFormulaParams& formulaParams);
    /// The same, writing each factor of the damage into `logMessage` on the way.
    static std::optional<AttackResultModel>
    DoDamageActionWithGameFormulaSequence(ISkillUser* skillUser, BaseCharacterController* target, bool isHitGuaranteed,
                                          bool isNonLethal, const SkillActionData& actionData, float actionValue,
                                          const AdditionalFormulaParams& formulaParams,
                                          DamageLogMessageModel& logMessage);
    template <class... Args>
    static std::optional<AttackResultModel> DoDamageDirectActionSequence(Args&&... args) {
        return DoDamageActionWithGameFormulaSequence(std::forward<Args>(args)...);
    }
    template <class... Args>
    static std::optional<AttackResultModel> DoDamageExtraActionSequence(Args&&... args) {
        return DoDamageActionWithGameFormulaSequence(std::forward<Args>(args)...);
    }
    /// A percentage of the damage that this user has dealt to this target in the results.
    static std::optional<AttackResultModel>
    DoDamageEchoActionSequence(ISkillUser* skillUser, BaseCharacterController* target, bool isNonLethal,
                               const SkillActionData& actionData, float actionValue,
                               const ActionResultMap& actionResults);

    /// Answers the amount granted.
    static float DoShieldingActionSequence(ISkillUser* skillUser, BaseCharacterController* target,
                                           const std::string& shieldId, ActionClassEnum actionClass,
                                           BonusStatTypeEnum actionClassStats, float actionValue,
                                           float shieldMultiplier, float duration);
    static HealingReceivedInfo DoHealingDirectActionSequence(ISkillUser* skillUser, BaseCharacterController* target,
                                                             ActionClassEnum actionClass,
                                                             BonusStatTypeEnum actionClassStats, float actionValue,
                                                             const AdditionalFormulaParams& formulaParams);
    static std::optional<HealingReceivedInfo>
    DoHealingEchoActionSequence(ISkillUser* skillUser, BaseCharacterController* target,
                                const SkillActionData& actionData, float actionValue,
                                const ActionResultMap& actionResults, bool isEchoFromTotalHeal);
    static std::optional<HealingReceivedInfo>
    DoHealingByDamageDealtActionSequence(ISkillUser* skillUser, BaseCharacterController* target,
                                         const SkillActionData& actionData, float actionValue,
                                         const ActionResultMap& actionResults);

    /// Stat, final-stat, combat-utility and token effects.
    static EffectOutcome DoStatusEffectActionSequence(ISkillUser* skillUser, BaseCharacterController* target,
                                                      bool isHitGuaranteed, float baseEffectChance,
                                                      const Shared<BaseStatusEffectParam>& param);
    static EffectOutcome DoElementalBarrierEffectActionSequence(ISkillUser* skillUser, BaseCharacterController* target,
                                                                float baseEffectChance,
                                                                const Shared<BaseStatusEffectParam>& param);
    /// As a status effect, but the target's passive is not told first.
    static EffectOutcome DoCrowdControlEffectActionSequence(ISkillUser* skillUser, BaseCharacterController* target,
                                                            bool isHitGuaranteed, float baseEffectChance,
                                                            const Shared<BaseStatusEffectParam>& param);
    static EffectOutcome DoDamageOverTimeEffectActionSequence(ISkillUser* skillUser, BaseCharacterController* target,
                                                              bool isHitGuaranteed, float baseEffectChance,
                                                              const Shared<DamageOverTimeEffectParam>& param,
                                                              const AdditionalFormulaParams& formulaParams);
    static EffectOutcome DoHealOverTimeEffectActionSequence(ISkillUser* skillUser, BaseCharacterController* target,
                                                            const Shared<HealOverTimeEffectParam>& param,
                                                            const AdditionalFormulaParams& formulaParams);
    static SequenceOutcome<AdjustFinalStatResultModel>
    DoAdjustFinalStatActionSequence(ISkillUser* skillUser, BaseCharacterController* target,
                                    const Shared<AdjustFinalStatParam>& param, bool isHitGuaranteed);

    /// Both succeed even when they find nothing to remove.
    static RemoveStatusEffectResultModel DoRemoveStatusEffectActionSequence(BaseCharacterController* target,
                                                                            StatusEffectGroupEnum group,
                                                                            int removeAmount, bool isRandom,
                                                                            StatusEffectTypeEnum type);
    static RemoveStatusEffectResultModel DoRemoveStatusEffectStackActionSequence(BaseCharacterController* target,
                                                                                 const std::string& statusEffectId,
                                                                                 int removeAmount);

    static DisplaceResultModel DoDisplaceActionSequence(ISkillUser* skillUser, BaseCharacterController* target,
                                                        const SkillActionData& actionData,
                                                        const SkillActionValue& actionValue, bool isHitGuaranteed,
                                                        Vector3 sourcePosition);
};

} // namespace pellinor
