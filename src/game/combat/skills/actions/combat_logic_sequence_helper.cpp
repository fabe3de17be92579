#include "game/combat/skills/actions/combat_logic_sequence_helper.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_movement_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/stats/damage_log_message_model.h"
#include "game/combat/characters/status/base_status_effect.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/characters/status/combat_utility_effect_helper.h"
#include "game/combat/characters/status/displace_effect.h"
#include "game/combat/characters/status/status_effect_params.h"
#include "game/combat/skills/actions/skill_action_helper.h"
#include "game/combat/skills/passives/base_passive_skill_controller.h"
#include "game/data/character/bonus_stat_info.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"

namespace pellinor {

namespace {

constexpr Logger LOG("{0}| ", "CombatLogicSequenceHelper");
constexpr float PERCENT_TO_MULTIPLIER_RATIO = 0.01f;

/// The user's character; null for a user that is no character.
BaseCharacterController* CharacterOf(ISkillUser* skillUser) {
    return skillUser && skillUser->IsCharacter() ? skillUser->GetCharacterController().Get() : nullptr;
}

bool HasStats(const BaseCharacterController* character) {
    return character && character->StatsController() && character->StatsController()->StatsModel();
}

/// A user without stats of its own, such as the stage's modifier manager: everything 0, so no critical hit, and every
/// total multiplier comes to 1.
Shared<CharacterStatsModel> NoStats() {
    auto stats = MakeShared<CharacterStatsModel>();
    stats->AttackSpeed = 0;
    stats->AttackRange = 0;
    stats->AnimaRechargeRate = 0;
    stats->CriticalStrikeRate = 0;
    stats->CriticalStrikeDamage = 0;
    return stats;
}

/// The stats in force, without any extra bonus.
Shared<CharacterStatsModel> StatsOf(ISkillUser* skillUser) {
    BaseCharacterController* const character = CharacterOf(skillUser);
    if (HasStats(character))
        return character->StatsController()->StatsModel();
    if (skillUser && !skillUser->IsCharacter()) {
        if (Shared<CharacterStatsModel> own = skillUser->GetStatsModel())
            return own;
    }
    return NoStats();
}

Ref<BasePassiveSkillController> PlayerPassiveOf(BaseCharacterController* character) {
    auto* const player = dynamic_cast<PlayerCharacterController*>(character);
    return player ? player->PassiveSkillController() : nullptr;
}

struct ActionStats {
    Shared<CharacterStatsModel> user;
    Shared<CharacterStatsModel> target;
};

/// Both characters' stats with this action's extra bonuses from passives and utility effects. The bonuses do not stay.
ActionStats ModifyStatsOnPreCalculateAction(ISkillUser* skillUser, BaseCharacterController* target,
                                            const AdditionalFormulaParams& formulaParams, bool isDamage) {
    BaseCharacterController* const user = CharacterOf(skillUser);
    BonusStatInfo userBonus;
    BonusStatInfo targetBonus;
    if (const Ref<BasePassiveSkillController> passive = PlayerPassiveOf(user)) {
        if (isDamage)
            passive->OnPreCalculateDamage(user, target, userBonus, targetBonus, true);
        else
            passive->OnPreCalculateHealing(user, target, userBonus, targetBonus, true);
    }
    if (const Ref<BasePassiveSkillController> passive = PlayerPassiveOf(target)) {
        if (isDamage)
            passive->OnPreCalculateDamage(user, target, userBonus, targetBonus, false);
        else
            passive->OnPreCalculateHealing(user, target, userBonus, targetBonus, false);
    }
    // The utility effects pair two characters; a user without one, such as the stage's modifiers, adds nothing.
    if (user)
        CombatUtilityEffectHelper::CalculateBonusStatOnPreCalculateAction(skillUser, target, formulaParams, userBonus,
                                                                          targetBonus);
    ActionStats stats;
    stats.user = HasStats(user) ? user->StatsController()->GetStatsModelWithExtraBonus(userBonus) : StatsOf(skillUser);
    stats.target = target->StatsController()->GetStatsModelWithExtraBonus(targetBonus);
    return stats;
}

bool IsBlindOrStunned(const BaseCharacterController* character) {
    const CharacterStatusEffectHandler* const handler = character ? character->StatusEffectHandler().Get() : nullptr;
    return handler && (handler->IsBlind() || handler->IsStunned());
}

bool IsHit(const CharacterStatsModel& attacker, const CharacterStatsModel& defender,
           const BaseCharacterController* defenderCharacter) {
    return IsBlindOrStunned(defenderCharacter) || GameFormula::EvasionCheck(attacker, defender);
}

struct EffectRoll {
    bool isHit = false;
    bool isImmune = false;
};

EffectRoll IsEffectHit(const CharacterStatsModel& attacker, const CharacterStatsModel& defender,
                       const BaseCharacterController* defenderCharacter, const BaseStatusEffectParam& param,
                       bool isHitGuaranteed, float baseEffectChance) {
    if (defenderCharacter && defenderCharacter->StatusEffectHandler()) {
        const auto* const crowdControl = dynamic_cast<const CrowdControlEffectParam*>(&param);
        if (crowdControl && defenderCharacter->StatusEffectHandler()->IsImmune(crowdControl->CrowdControlType))
            return {false, true};
    }
    if (isHitGuaranteed || param.Type == StatusEffectTypeEnum::Positive)
        return {true, false};
    if (IsBlindOrStunned(defenderCharacter))
        return {true, false};
    return {GameFormula::EffectCheck(attacker, defender, baseEffectChance), false};
}

Guid UIdOf(const ISkillUser* skillUser) {
    return skillUser ? skillUser->GetUId() : Guid();
}

bool IsAllyOfUser(ISkillUser* skillUser, BaseCharacterController* target) {
    return skillUser && Contains(skillUser->GetAllies(), target);
}

bool IsTargetDead(const BaseCharacterController* target) {
    return !HasStats(target) || target->StatsController()->IsDead() || target->IsDead();
}

CombatLogicSequenceHelper::EffectOutcome AddEffect(ISkillUser* skillUser, BaseCharacterController* target,
                                                   bool isHitGuaranteed, float baseEffectChance,
                                                   const Shared<BaseStatusEffectParam>& param, bool isNotifyPassive) {
    CombatLogicSequenceHelper::EffectOutcome outcome;
    outcome.Result = {param, skillUser, target};
    if (!param || !HasStats(target) || !target->StatusEffectHandler())
        return outcome;
    param->Duration = CombatUtilityEffectHelper::CalculateFinalStatusEffectDuration(param->Duration, param->Type,
                                                                                    CharacterOf(skillUser), target);
    const EffectRoll roll = IsEffectHit(*StatsOf(skillUser), *target->StatsController()->StatsModel(), target, *param,
                                        isHitGuaranteed, baseEffectChance);
    outcome.Result.IsHit = roll.isHit;
    outcome.Result.IsImmune = roll.isImmune;
    if (isNotifyPassive) {
        if (const Ref<BasePassiveSkillController> passive = PlayerPassiveOf(target))
            passive->OnPreGetStatusEffect(param->StatusEffectID);
    }
    outcome.IsAdded = target->StatusEffectHandler()->TryAddStatusEffect(param, roll.isHit, roll.isImmune);
    return outcome;
}

} // namespace

std::optional<AttackResultModel> CombatLogicSequenceHelper::DoDamageActionWithGameFormulaSequence(
    ISkillUser* skillUser, BaseCharacterController* target, bool isHitGuaranteed, bool isNonLethal,
    const SkillActionData& actionData, float actionValue, const AdditionalFormulaParams& formulaParams) {
    DamageLogMessageModel logMessage;
    return DoDamageActionWithGameFormulaSequence(skillUser, target, isHitGuaranteed, isNonLethal, actionData,
                                                 actionValue, formulaParams, logMessage);
}

std::optional<AttackResultModel> CombatLogicSequenceHelper::DoDamageActionWithGameFormulaSequence(
    ISkillUser* skillUser, BaseCharacterController* target, bool isHitGuaranteed, bool isNonLethal,
    const SkillActionData& actionData, float actionValue, const AdditionalFormulaParams& formulaParams,
    DamageLogMessageModel& logMessage) {
    if (!target || !HasStats(target)) {
        LOG.Error("DoDamageActionWithGameFormulaSequence: Missing Target Character Reference");
        return std::nullopt;
    }
    BaseCharacterController* const attacker = CharacterOf(skillUser);
    const ActionStats stats = ModifyStatsOnPreCalculateAction(skillUser, target, formulaParams, true);
    const bool isHit = isHitGuaranteed || IsHit(*stats.user, *stats.target, target);
    const float baseDamage =
        attacker ? SkillActionHelper::ScaleByUserStat(skillUser, actionData.ActionClassStats, actionValue) : 1.0f;
    // Damage to an ally is never reduced for level, and a user without stats has no level to compare.
    const bool isLevelPenaltyAllowed = attacker && !IsAllyOfUser(skillUser, target);

    OutGoingDamageResult damage;
    if (isHit) {
        damage = GameFormula::CalculateOutgoingDamage(*stats.user, *stats.target, baseDamage,
                                                      ElementalBarrierEffect::MinElementalPenalty, formulaParams,
                                                      isLevelPenaltyAllowed, attacker == nullptr, &logMessage);
        damage.Damage = CombatUtilityEffectHelper::CalculateFinalOutgoingDamage(
            damage.Damage, actionData.ActionRangeType, attacker, target);
        const float beforeTransfer = damage.Damage;
        damage.Damage = CombatUtilityEffectHelper::TransferDamageFromCombatUtility(damage.Damage, attacker, target);
        logMessage.SetTransferDamageAmount(beforeTransfer - damage.Damage);
        if (isNonLethal) {
            const float beforeNonLethal = damage.Damage;
            damage.Damage =
                GameFormula::CalculateNonLethalDamage(*target->StatsController()->StatsModel(), 0, damage.Damage);
            logMessage.SetReduceFromNonLethalDamageAmount(beforeNonLethal - damage.Damage);
        }
    }
    logMessage.SetBasicInfo(skillUser, target, &actionData, isHit, damage.IsCriticalHit, damage.IsResist, damage.IsWeak,
                            isNonLethal);
    logMessage.SetOutgoingDamage(damage.Damage);
    AttackResultModel result{skillUser, target, damage.Damage, isHit, damage.IsCriticalHit, IsTargetDead(target)};
    const ElementTypeEnum element = skillUser ? skillUser->GetElement(0) : ElementTypeEnum();
    result.DamageTakenInfo =
        target->StatsController()->TakeDamage(damage.Damage, actionData.ActionClass, element, UIdOf(skillUser), isHit,
                                              damage.IsCriticalHit, damage.IsResist, damage.IsWeak, false);
    return result;
}

std::optional<AttackResultModel>
CombatLogicSequenceHelper::DoDamageEchoActionSequence(ISkillUser* skillUser, BaseCharacterController* target,
                                                      bool isNonLethal, const SkillActionData& actionData,
                                                      float actionValue, const ActionResultMap& actionResults) {
    if (!target || !HasStats(target)) {
        LOG.Error("DoDamageEchoActionSequence: Missing Target Character Reference");
        return std::nullopt;
    }
    if (actionData.ActionClassStats && actionData.ActionClassStats != BonusStatTypeEnum::None) {
        LOG.Error("DoDamageEchoActionSequence: DamageEchoAction action currently support only action stat of type {}",
                  BonusStatTypeEnum(BonusStatTypeEnum::None).Value());
        return std::nullopt;
    }
    if (actionResults.empty()) {
        LOG.Error("DoDamageEchoActionSequence: actionResults Can't be null or empty.");
        return std::nullopt;
    }
    const float previousDamage =
        SkillActionHelper::GetTotalDamageFromAttackerToTarget(actionResults, skillUser, target);
    float damage = previousDamage * actionValue * PERCENT_TO_MULTIPLIER_RATIO;
    DamageLogMessageModel logMessage;
    logMessage.SetBasicInfo(skillUser, target, &actionData, true, false, false, false, isNonLethal);
    logMessage.SetPreviousDamage(previousDamage);
    logMessage.SetEchoMultiplier(actionValue * PERCENT_TO_MULTIPLIER_RATIO);
    if (isNonLethal) {
        const float beforeNonLethal = damage;
        damage = GameFormula::CalculateNonLethalDamage(*target->StatsController()->StatsModel(), 0, damage);
        logMessage.SetReduceFromNonLethalDamageAmount(beforeNonLethal - damage);
    }
    logMessage.SetOutgoingDamage(damage);
    Logger().Info("{}", logMessage.ToDamageEchoLogMessage());
    AttackResultModel result{skillUser, target, damage, true, false, IsTargetDead(target)};
    const ElementTypeEnum element = skillUser ? skillUser->GetElement(0) : ElementTypeEnum();
    result.DamageTakenInfo = target->StatsController()->TakeDamage(damage, actionData.ActionClass, element,
                                                                   UIdOf(skillUser), true, false, false, false, false);
    return result;
}

float CombatLogicSequenceHelper::DoShieldingActionSequence(ISkillUser* skillUser, BaseCharacterController* target,
                                                           const std::string& shieldId, ActionClassEnum actionClass,
                                                           BonusStatTypeEnum actionClassStats, float actionValue,
                                                           float shieldMultiplier, float duration) {
    const float value = SkillActionHelper::ScaleByUserStat(skillUser, actionClassStats, actionValue);
    float shield = GameFormula::CalculateShields(value, shieldMultiplier);
    shield = CombatUtilityEffectHelper::CalculateFinalOutgoingShield(shield, CharacterOf(skillUser), target);
    if (HasStats(target))
        target->StatsController()->GainShield(shieldId, shield, duration, actionClass, UIdOf(skillUser));
    return shield;
}

HealingReceivedInfo CombatLogicSequenceHelper::DoHealingDirectActionSequence(
    ISkillUser* skillUser, BaseCharacterController* target, ActionClassEnum actionClass,
    BonusStatTypeEnum actionClassStats, float actionValue, const AdditionalFormulaParams& formulaParams) {
    if (!HasStats(target))
        return {};
    const bool isCharacter = CharacterOf(skillUser) != nullptr;
    const float value = SkillActionHelper::ScaleByUserStat(skillUser, actionClassStats, actionValue);
    const ActionStats stats = ModifyStatsOnPreCalculateAction(skillUser, target, formulaParams, false);
    // A user that is no character heals by the value as it stands.
    constexpr float NON_CHARACTER_HEAL_MULTIPLIER = 1;
    float heal = GameFormula::CalculateOutgoingHeal(*stats.user, *stats.target, value, NON_CHARACTER_HEAL_MULTIPLIER,
                                                    isCharacter);
    heal = CombatUtilityEffectHelper::CalculateFinalOutgoingHeal(heal, CharacterOf(skillUser), target);
    return target->StatsController()->TakeHealing(heal, actionClass, UIdOf(skillUser));
}

std::optional<HealingReceivedInfo>
CombatLogicSequenceHelper::DoHealingEchoActionSequence(ISkillUser* skillUser, BaseCharacterController* target,
                                                       const SkillActionData& actionData, float actionValue,
                                                       const ActionResultMap& actionResults, bool isEchoFromTotalHeal) {
    if (!target || !HasStats(target)) {
        LOG.Error("DoHealingEchoActionSequence: Missing Target Character Reference");
        return std::nullopt;
    }
    if (actionData.ActionClassStats && actionData.ActionClassStats != BonusStatTypeEnum::None) {
        LOG.Error("DoHealingEchoActionSequence: HealEchoAction action currently support only action stat of type {}",
                  BonusStatTypeEnum(BonusStatTypeEnum::None).Value());
        return std::nullopt;
    }
    if (actionResults.empty()) {
        LOG.Error("DoHealingEchoActionSequence: actionResults Can't be null or empty.");
        return std::nullopt;
    }
    const float base = isEchoFromTotalHeal
                           ? SkillActionHelper::GetTotalHeal(actionResults)
                           : SkillActionHelper::GetTotalHealFromHealerToTarget(actionResults, skillUser, target);
    return target->StatsController()->TakeHealing(base * actionValue * PERCENT_TO_MULTIPLIER_RATIO,
                                                  actionData.ActionClass, UIdOf(skillUser));
}

std::optional<HealingReceivedInfo>
CombatLogicSequenceHelper::DoHealingByDamageDealtActionSequence(ISkillUser* skillUser, BaseCharacterController* target,
                                                                const SkillActionData& actionData, float actionValue,
                                                                const ActionResultMap& actionResults) {
    if (!target || !HasStats(target)) {
        LOG.Error("DoHealingByDamageDealtActionSequence: Missing Target Character Reference");
        return std::nullopt;
    }
    if (actionData.ActionClassStats && actionData.ActionClassStats != BonusStatTypeEnum::None) {
        // The stat plays no part in the amount, so the heal still happens.
        LOG.Error("DoHealingByDamageDealtActionSequence: HealByDamageDealtAction action currently support only "
                  "action stat of type {}",
                  BonusStatTypeEnum(BonusStatTypeEnum::None).Value());
    }
    if (actionResults.empty()) {
        LOG.Error("DoHealingByDamageDealtActionSequence: actionResults Can't be null or empty.");
        return std::nullopt;
    }
    return target->StatsController()->TakeHealing(SkillActionHelper::GetTotalDamageIgnoreAllies(actionResults) *
                                                      actionValue * PERCENT_TO_MULTIPLIER_RATIO,
                                                  actionData.ActionClass, UIdOf(skillUser));
}

CombatLogicSequenceHelper::EffectOutcome
CombatLogicSequenceHelper::DoStatusEffectActionSequence(ISkillUser* skillUser, BaseCharacterController* target,
                                                        bool isHitGuaranteed, float baseEffectChance,
                                                        const Shared<BaseStatusEffectParam>& param) {
    return AddEffect(skillUser, target, isHitGuaranteed, baseEffectChance, param, true);
}

CombatLogicSequenceHelper::EffectOutcome CombatLogicSequenceHelper::DoElementalBarrierEffectActionSequence(
    ISkillUser* skillUser, BaseCharacterController* target, float baseEffectChance,
    const Shared<BaseStatusEffectParam>& param) {
    return AddEffect(skillUser, target, true, baseEffectChance, param, true);
}

CombatLogicSequenceHelper::EffectOutcome
CombatLogicSequenceHelper::DoCrowdControlEffectActionSequence(ISkillUser* skillUser, BaseCharacterController* target,
                                                              bool isHitGuaranteed, float baseEffectChance,
                                                              const Shared<BaseStatusEffectParam>& param) {
    return AddEffect(skillUser, target, isHitGuaranteed, baseEffectChance, param, false);
}

CombatLogicSequenceHelper::EffectOutcome CombatLogicSequenceHelper::DoDamageOverTimeEffectActionSequence(
    ISkillUser* skillUser, BaseCharacterController* target, bool isHitGuaranteed, float baseEffectChance,
    const Shared<DamageOverTimeEffectParam>& param, const AdditionalFormulaParams& formulaParams) {
    EffectOutcome outcome;
    outcome.Result = {param, skillUser, target};
    if (!param || IsTargetDead(target) || !target->StatusEffectHandler())
        return outcome;
    BaseCharacterController* const attacker = CharacterOf(skillUser);
    const ActionStats stats = ModifyStatsOnPreCalculateAction(skillUser, target, formulaParams, true);
    const EffectRoll roll = IsEffectHit(*stats.user, *stats.target, target, *param, isHitGuaranteed, baseEffectChance);
    const float duration =
        CombatUtilityEffectHelper::CalculateFinalStatusEffectDuration(param->Duration, param->Type, attacker, target);
    // The critical roll is left to each tick.
    const OutGoingDamageResult tick = GameFormula::CalculateOutgoingDamage(
        *stats.user, *stats.target, param->Value, ElementalBarrierEffect::MinElementalPenalty, formulaParams,
        attacker && !IsAllyOfUser(skillUser, target), true);
    param->Duration = duration;
    param->Value = tick.Damage;
    param->FinalCriticalRate = GameFormula::GetFinalCriticalRate(*stats.user);
    param->FinalCriticalDamage = stats.user->CriticalStrikeDamage;
    param->IsResist = tick.IsResist;
    param->IsWeak = tick.IsWeak;
    outcome.Result.IsHit = roll.isHit;
    outcome.Result.IsImmune = roll.isImmune;
    outcome.IsAdded = target->StatusEffectHandler()->TryAddStatusEffect(param, roll.isHit, roll.isImmune);
    return outcome;
}

CombatLogicSequenceHelper::EffectOutcome
CombatLogicSequenceHelper::DoHealOverTimeEffectActionSequence(ISkillUser* skillUser, BaseCharacterController* target,
                                                              const Shared<HealOverTimeEffectParam>& param,
                                                              const AdditionalFormulaParams& formulaParams) {
    EffectOutcome outcome;
    outcome.Result = {param, skillUser, target};
    if (!param || IsTargetDead(target) || !target->StatusEffectHandler())
        return outcome;
    BaseCharacterController* const healer = CharacterOf(skillUser);
    const ActionStats stats = ModifyStatsOnPreCalculateAction(skillUser, target, formulaParams, false);
    param->Duration =
        CombatUtilityEffectHelper::CalculateFinalStatusEffectDuration(param->Duration, param->Type, healer, target);
    constexpr float NON_CHARACTER_HEAL_MULTIPLIER = 1;
    float heal = GameFormula::CalculateOutgoingHeal(*stats.user, *stats.target, param->Value,
                                                    NON_CHARACTER_HEAL_MULTIPLIER, healer != nullptr);
    param->Value = CombatUtilityEffectHelper::CalculateFinalOutgoingHeal(heal, healer, target);
    // A heal over time always lands and is never refused as immune.
    outcome.Result.IsHit = true;
    outcome.IsAdded = target->StatusEffectHandler()->TryAddStatusEffect(param, true, false);
    return outcome;
}

SequenceOutcome<AdjustFinalStatResultModel>
CombatLogicSequenceHelper::DoAdjustFinalStatActionSequence(ISkillUser* skillUser, BaseCharacterController* target,
                                                           const Shared<AdjustFinalStatParam>& param,
                                                           bool isHitGuaranteed) {
    SequenceOutcome<AdjustFinalStatResultModel> outcome;
    outcome.Result = {param, skillUser, target};
    if (!param || !HasStats(target))
        return outcome;
    const bool isHit = isHitGuaranteed || IsHit(*StatsOf(skillUser), *target->StatsController()->StatsModel(), target);
    outcome.Result.IsHit = isHit;
    outcome.IsAdded = target->StatsController()->TryAddFinalStatEffect(*param, isHit);
    return outcome;
}

RemoveStatusEffectResultModel
CombatLogicSequenceHelper::DoRemoveStatusEffectActionSequence(BaseCharacterController* target,
                                                              StatusEffectGroupEnum group, int removeAmount,
                                                              bool isRandom, StatusEffectTypeEnum type) {
    RemoveStatusEffectResultModel result{target, true, {}};
    if (target && target->StatusEffectHandler() && group)
        result.RemovedStatusEffects =
            target->StatusEffectHandler()->RemoveStatusEffect(removeAmount, isRandom, group, type);
    return result;
}

RemoveStatusEffectResultModel CombatLogicSequenceHelper::DoRemoveStatusEffectStackActionSequence(
    BaseCharacterController* target, const std::string& statusEffectId, int removeAmount) {
    RemoveStatusEffectResultModel result{target, true, {}};
    if (target && target->StatusEffectHandler())
        result.RemovedStatusEffects =
            target->StatusEffectHandler()->RemoveStatusEffectStack(statusEffectId, removeAmount);
    return result;
}

DisplaceResultModel CombatLogicSequenceHelper::DoDisplaceActionSequence(ISkillUser* skillUser,
                                                                        BaseCharacterController* target,
                                                                        const SkillActionData& actionData,
                                                                        const SkillActionValue& actionValue,
                                                                        bool isHitGuaranteed, Vector3 sourcePosition) {
    BaseCharacterController* const user = CharacterOf(skillUser);
    const CharacterStatsController* const userStats = HasStats(user) ? user->StatsController().Get() : nullptr;
    const float distance = SkillActionHelper::GetDistanceActionValue(userStats, actionData, actionValue);
    auto effect = MakeShared<DisplaceEffect>(sourcePosition, distance, actionValue.StatusEffectDuration);
    // Blindness and stun give no sure hit here.
    const bool isHit =
        isHitGuaranteed ||
        (HasStats(target) && GameFormula::EvasionCheck(*StatsOf(skillUser), *target->StatsController()->StatsModel()));
    if (isHit && target && target->MovementController())
        target->MovementController()->AddDisplaceEffect(effect);
    return {effect, skillUser, target, isHit};
}

} // namespace pellinor
