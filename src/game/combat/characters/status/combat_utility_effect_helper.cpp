/*
 * Turns the combat utility effects of the characters involved into multipliers, limits and
 * follow-up actions for damage, healing, shields and debuffs. A shared template lookup fetches the
 * handler for a utility type, and a character without one gets a neutral answer. The calculations
 * sum the contributions of both sides with 1, floor the sum at 0 and scale the amount by it. After
 * direct damage, PostDirectDamageProcess starts the extra actions through DoExtraAction, with one
 * result map passed through both passes. The helper keeps no state between calls.
 */
#include "game/combat/characters/status/combat_utility_effect_helper.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/stats/damage_log_message_model.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/characters/status/combat_utility_effects.h"
#include "game/combat/skills/actions/skill_action_helper.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/data/character/bonus_stat_info.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {

constexpr Logger LOG("CombatUtilityEffectHelper| ");
// Traces of adjusted values go through this channel, while errors use LOG itself.
constexpr Logger INFO = LOG.On(LogChannel::StagingAndDevelopment);

// Accepts null because the calculations below log their participants even when one of them is
// missing.
std::string IdOf(const BaseCharacterController* character) {
    return character ? character->GetGameDataID() : std::string();
}

/// Empty when the character has none of that kind, or the one it has is another class.
template <class T>
Ref<T> TryGetCombatUtilityEffectHandler(const BaseCharacterController* character, CombatUtilityEffectTypeEnum type,
                                        std::string_view operation) {
    // A missing character is allowed here, so the callers can pass theirs on unchecked and get the
    // same empty answer as for a character without the effect.
    if (!character || !character->StatusEffectHandler())
        return nullptr;
    const Shared<CombatUtilityEffectHandler> handler =
        character->StatusEffectHandler()->ActiveCombatUtilityHandlers().GetOr(type);
    // Having no handler is the ordinary case and stays silent; only a handler of the wrong class
    // is logged.
    if (!handler)
        return nullptr;
    // The utility type is a runtime value, so the compiler cannot check that it belongs to T. A
    // wrong pairing ends here as null, and after the log entry the caller goes on as if there were
    // no effect.
    T* typed = dynamic_cast<T*>(handler.Get());
    if (!typed)
        LOG.Error("{0}: Combat utility handler of character {1} for utility type {2} is not handler of type {3}",
                  operation, IdOf(character), type.Value(), TypeName<T>());
    return typed;
}

/// Contributions below -1 would turn a hit into a heal, or a heal into a hit.
float FloorMultiplier(float multiplier) {
    // Contributions of -0.7 and -0.6 sum with 1 to about -0.3, which becomes 0, so the amount is
    // cancelled and not reversed. There is no upper limit.
    return std::max(multiplier, 0.0f);
}

} // namespace

float CombatUtilityEffectHelper::GetAdjustFinalResultEffectValueMultiplier(
    const BaseCharacterController* character, CombatUtilityEffectTypeEnum combatUtilityType) {
    const auto handler = TryGetCombatUtilityEffectHandler<AdjustFinalGameFormulaResultValueEffectHandler>(
        character, combatUtilityType, "GetAdjustFinalResultEffectValueMultiplier");
    // 0 is the neutral value because callers sum it with 1; a total of 0.2 means a fifth more.
    return handler ? handler->TotalValueAsMultiplier() : 0;
}

float CombatUtilityEffectHelper::GetAdjustFinalResultEffectValueWithActionRangeMultiplier(
    const BaseCharacterController* character, CombatUtilityEffectTypeEnum combatUtilityType,
    ActionRangeTypeEnum actionRangeType) {
    const auto handler =
        TryGetCombatUtilityEffectHandler<AdjustFinalGameFormulaResultValueWithActionRangeEffectHandler>(
            character, combatUtilityType, "GetAdjustFinalResultEffectValueWithActionRangeMultiplier");
    // The handler keeps one total for each action range. A range without an entry contributes 0,
    // just like a missing handler.
    return handler ? handler->TotalMultiplierValueByActionRangeLookup().GetOr(actionRangeType, 0) : 0;
}

float CombatUtilityEffectHelper::GetAdjustFinalResultEffectValueWithElementTypeMultiplier(
    const BaseCharacterController* attacker, const BaseCharacterController* defender,
    CombatUtilityEffectTypeEnum combatUtilityType) {
    // The element comes from the attacker but the handler from the defender. The lookup copes with
    // a null defender, whereas GetElement needs a real attacker, hence this check.
    if (!attacker)
        return 0;
    const auto handler =
        TryGetCombatUtilityEffectHandler<AdjustFinalGameFormulaResultValueWithElementTypeEffectHandler>(
            defender, combatUtilityType, "GetAdjustFinalResultEffectValueWithElementTypeMultiplier");
    return handler ? handler->TotalMultiplierValueByElementTypeLookup().GetOr(attacker->GetElement(), 0) : 0;
}

float CombatUtilityEffectHelper::CalculateFinalOutgoingDamage(float outgoingDamage, ActionRangeTypeEnum actionRangeType,
                                                              BaseCharacterController* attacker,
                                                              BaseCharacterController* defender,
                                                              DamageLogMessageModel* logMessage) {
    using Type = CombatUtilityEffectTypeEnum;
    // Effects on what is dealt are read from the attacker and effects on what is taken from the
    // defender. Swapping the two would apply a character's own bonus to the damage it receives.
    const float dealt = GetAdjustFinalResultEffectValueMultiplier(attacker, Type::AdjustFinalDamageDealt);
    const float taken = GetAdjustFinalResultEffectValueMultiplier(defender, Type::AdjustFinalDamageTaken);
    const float dealtWithRange = GetAdjustFinalResultEffectValueWithActionRangeMultiplier(
        attacker, Type::AdjustFinalDamageDealtWithActionRange, actionRangeType);
    const float takenWithRange = GetAdjustFinalResultEffectValueWithActionRangeMultiplier(
        defender, Type::AdjustFinalDamageTakenWithActionRange, actionRangeType);
    const float takenWithElement = GetAdjustFinalResultEffectValueWithElementTypeMultiplier(
        attacker, defender, Type::AdjustFinalDamageTakenWithElementType);
    // The log model gets the five raw contributions, before they are summed and floored, so they
    // can add up to less than the multiplier that is applied.
    if (logMessage) {
        logMessage->SetFinalDMGDeltMultiplier(dealt);
        logMessage->SetFinalDMGTakenMultiplier(taken);
        logMessage->SetFinalDMGDeltWithActionRangeMultiplier(dealtWithRange);
        logMessage->SetFinalDMGTakenWithActionRangeMultiplier(takenWithRange);
        logMessage->SetFinalDMGTakenWithElementTypeMultiplier(takenWithElement);
    }
    // Contributions are added, not multiplied with each other: 0.2 dealt and 0.3 taken give 1.5,
    // not 1.56. A negative one can thus cancel a positive one of the same size.
    float multiplier = DEFAULT_MULIPLIER + dealt + taken + dealtWithRange + takenWithRange + takenWithElement;
    multiplier = FloorMultiplier(multiplier);
    // The exact comparison decides only whether a line is logged. A rounding difference in the sum
    // costs at most a superfluous entry.
    if (multiplier != DEFAULT_MULIPLIER)
        INFO.Info("{0}: Damage from {1} to {2} is multiplied by {3}", "CalculateFinalOutgoingDamage", IdOf(attacker),
                  IdOf(defender), multiplier);
    return multiplier * outgoingDamage;
}

float CombatUtilityEffectHelper::GetHealCapMultiplier(const BaseCharacterController* character) {
    const auto handler = TryGetCombatUtilityEffectHandler<HealCapEffectHandler>(
        character, CombatUtilityEffectTypeEnum::HealCap, "GetHealCapMultiplier");
    // A handler without values counts as no cap. Without this exit the loop below would have
    // nothing to compare and infinity would be returned.
    if (!handler || handler->HealCapValueByEffectLookup().empty())
        return DEFAULT_MULIPLIER;
    // Starting from infinity lets the first value replace it. The strictest cap wins: 0.6 and 0.4
    // give 0.4.
    float cap = FLOAT_INFINITY;
    for (const float value : handler->HealCapValueByEffectLookup().Values())
        cap = std::min(cap, value);
    return cap;
}

float CombatUtilityEffectHelper::CalculateFinalOutgoingHeal(float healAmount, BaseCharacterController* healer,
                                                            BaseCharacterController* target) {
    using Type = CombatUtilityEffectTypeEnum;
    float multiplier = DEFAULT_MULIPLIER +
                       GetAdjustFinalResultEffectValueMultiplier(healer, Type::AdjustFinalHealDealt) +
                       GetAdjustFinalResultEffectValueMultiplier(target, Type::AdjustFinalHealTaken);
    multiplier = FloorMultiplier(multiplier);
    if (multiplier != DEFAULT_MULIPLIER)
        INFO.Info("{0}: Heal from {1} to {2} is multiplied by {3}", "CalculateFinalOutgoingHeal", IdOf(healer),
                  IdOf(target), multiplier);
    float result = multiplier * healAmount;
    // The cap belongs to the target and is applied after the multiplier, so a healing bonus cannot
    // lift the target above it.
    const float cap = GetHealCapMultiplier(target);
    // A cap of 1 or more skips this step, so healing beyond the maximum HP is not trimmed here.
    if (cap < DEFAULT_MULIPLIER && target && target->StatsController()) {
        const float maxHealth = target->StatsController()->MaxHealth();
        const float health = target->StatsController()->Health();
        // With 1000 maximum HP, a cap of 0.5, 400 HP and a heal of 300, the limit of 500 is below
        // 700 and the heal shrinks to 100. At 600 HP the difference is -100, which the floor turns
        // into 0, so a target already above its cap loses nothing.
        if (cap * maxHealth < result + health)
            result = std::max(0.0f, cap * maxHealth - health);
        INFO.Info("{0}: Heal cap of {1} is at {2} of max hp, adjust healing to {3}", "CalculateFinalOutgoingHeal",
                  IdOf(target), cap, result);
    }
    return result;
}

float CombatUtilityEffectHelper::CalculateFinalOutgoingShield(float shieldAmount, BaseCharacterController* shielder,
                                                              BaseCharacterController* target) {
    using Type = CombatUtilityEffectTypeEnum;
    // Follows the same sum as healing, but no cap limits the result.
    float multiplier = DEFAULT_MULIPLIER +
                       GetAdjustFinalResultEffectValueMultiplier(shielder, Type::AdjustFinalShieldDealt) +
                       GetAdjustFinalResultEffectValueMultiplier(target, Type::AdjustFinalShieldTaken);
    multiplier = FloorMultiplier(multiplier);
    if (multiplier != DEFAULT_MULIPLIER)
        INFO.Info("{0}: Shield from {1} to {2} is multiplied by {3}", "CalculateFinalOutgoingShield", IdOf(shielder),
                  IdOf(target), multiplier);
    return multiplier * shieldAmount;
}

float CombatUtilityEffectHelper::CalculateFinalStatusEffectDuration(float effectDuration,
                                                                    StatusEffectTypeEnum effectType,
                                                                    BaseCharacterController* effectUser,
                                                                    BaseCharacterController* target) {
    using Type = CombatUtilityEffectTypeEnum;
    // Positive effects keep their duration, since the two contributions below concern debuffs. Any
    // other type goes through the calculation.
    if (effectType == StatusEffectTypeEnum::Positive)
        return DEFAULT_MULIPLIER * effectDuration;
    // With 0.5 from the user and -0.25 from the target, the multiplier is 1.25 and a duration of 4
    // becomes 5. Strong reductions can bring it down to 0.
    float multiplier = DEFAULT_MULIPLIER +
                       GetAdjustFinalResultEffectValueMultiplier(effectUser, Type::AdjustFinalDebuffDurationDealt) +
                       GetAdjustFinalResultEffectValueMultiplier(target, Type::AdjustFinalDebuffDurationTaken);
    multiplier = FloorMultiplier(multiplier);
    if (multiplier != DEFAULT_MULIPLIER)
        INFO.Info("{0}: Status effect duration from {1} to {2} is multiplied by {3}",
                  "CalculateFinalStatusEffectDuration", IdOf(effectUser), IdOf(target), multiplier);
    return multiplier * effectDuration;
}

float CombatUtilityEffectHelper::TransferDamageFromCombatUtility(float incomingDamage,
                                                                 BaseCharacterController* attacker,
                                                                 BaseCharacterController* defender) {
    // The effect sits on the defender, and the attacker is only handed on to the handler. Without
    // a handler the defender keeps the whole amount.
    const auto handler = TryGetCombatUtilityEffectHandler<DamageTransferEffectHandler>(
        defender, CombatUtilityEffectTypeEnum::DamageTransfer, "TransferDamageFromCombatUtility");
    return handler ? handler->TransferDamage(incomingDamage, attacker) : incomingDamage;
}

void CombatUtilityEffectHelper::CalculateBonusStatOnPreCalculateAction(
    ISkillUser* skillUser, BaseCharacterController* target, const AdditionalFormulaParams& additionalFormulaParams,
    BonusStatInfo& userBonusStatInfo, BonusStatInfo& targetBonusStatInfo) {
    // A skill user need not be a character. The controller is then null, and the check below ends
    // the call before either record is touched.
    const Ref<BaseCharacterController> user = skillUser ? skillUser->GetCharacterController() : nullptr;
    if (!user || !target) {
        LOG.Error("CalculateBonusStatOnPreCalculateAction: Attacker or defender can't be null.");
        return;
    }
    const auto againstEffect = TryGetCombatUtilityEffectHandler<AdjustStatAgainstStatusEffectIdEffectHandler>(
        user.Get(), CombatUtilityEffectTypeEnum::AdjustStatWhenDamageAgainstStatusEffectId,
        "CalculateBonusStatAgainstStatusEffectId");
    const Owned<CharacterStatusEffectHandler>& targetEffects = target->StatusEffectHandler();
    // Needs an effect on the user and at least one active status effect on the target; otherwise
    // no id could match and the loop is skipped.
    if (againstEffect && againstEffect->HasEffect() && targetEffects && targetEffects->HasActiveStatusEffect()) {
        for (const auto& [effectId, bonus] : againstEffect->StatusEffectIdToBonusStatLookup()) {
            // The stack count serves only as a yes or no: three stacks add the bonus once, as one
            // stack does. Different ids are tested separately, so several bonuses can add up.
            if (targetEffects->GetActiveStatusEffectStack(effectId) > 0)
                userBonusStatInfo.AddBonusStats(bonus);
        }
    }
    // This second source of bonuses depends on the user and the multiplier types of the action,
    // not on the target's effects.
    const auto withMultiplier = TryGetCombatUtilityEffectHandler<AdjustStatWhenDamageWithMultiplierTypeEffectHandler>(
        user.Get(), CombatUtilityEffectTypeEnum::AdjustStatWhenDamageWithMultiplierType,
        "CalculateBonusStatAgainstMultiplierType");
    const Owned<CharacterStatusEffectHandler>& userEffects = user->StatusEffectHandler();
    if (withMultiplier && withMultiplier->HasEffect() && userEffects && userEffects->HasActiveStatusEffect()) {
        // The whole set of types must match, not one flag of it.
        for (const auto& [multiplierType, bonus] : withMultiplier->MultiplierTypeToBonusStatLookup()) {
            if (multiplierType == additionalFormulaParams.AdditionalMultiplierTypes)
                userBonusStatInfo.AddBonusStats(bonus);
        }
    }
}

CharacterList CombatUtilityEffectHelper::FilterAutoSkillTargetsBySkillType(CharacterSkillTypeEnum skillType,
                                                                           const CharacterList& targets) {
    // Keeps the order of the targets and may end up empty, which the caller has to expect.
    CharacterList filtered;
    for (const Ref<BaseCharacterController>& target : targets) {
        const auto handler = TryGetCombatUtilityEffectHandler<UntargetableWithSkillTypeEffectHandler>(
            target.Get(), CombatUtilityEffectTypeEnum::UntargetableWithSkillType, "FilterAutoSkillTargetsBySkillType");
        // A target without this effect is kept; only a handler that refuses the skill type takes
        // one out.
        if (!handler || handler->IsTargetable(skillType))
            filtered.push_back(target);
    }
    return filtered;
}

void CombatUtilityEffectHelper::PostDirectDamageProcess(const std::string& actionId,
                                                        const Shared<DamageDirectResultModel>& damageDirectResultModel,
                                                        BaseCharacterController* attacker,
                                                        BaseCharacterController* defender) {
    // IsHit is read from the attack result further down, so that model must exist as well.
    // Checking it first means no extra action runs for an incomplete result.
    if (actionId.empty() || !damageDirectResultModel || !damageDirectResultModel->AttackResultModel) {
        LOG.Error("PostDirectDamageProcess: actionId or damageDirectResultModel can't be null.");
        return;
    }
    // The map starts with the action that dealt the damage. As DoExtraAction skips ids it already
    // finds there, that action cannot be triggered again by its own result.
    ActionResultMap actionResults;
    actionResults[actionId] = ActionResultList{damageDirectResultModel};
    // The roles are swapped for this call: the defender performs the extra action and the attacker
    // is its target.
    DoExtraAction(actionId, actionResults, CombatUtilityEffectTypeEnum::DoActionAfterTakeDirectDamageIncludeMiss,
                  defender, attacker);
    // A missed attack ends here for the attacker. Both calls share the map, so results entered
    // during the defender's pass also count when the attacker's actions are checked for repeats.
    if (damageDirectResultModel->AttackResultModel->IsHit)
        DoExtraAction(actionId, actionResults, CombatUtilityEffectTypeEnum::DoActionAfterDealDirectDamage, attacker,
                      defender);
}

void CombatUtilityEffectHelper::DoExtraAction(const std::string& sourceDamageDirectActionId,
                                              ActionResultMap& actionResults,
                                              CombatUtilityEffectTypeEnum combatUtilityEffectType,
                                              BaseCharacterController* extraActionUser,
                                              BaseCharacterController* inheritedActionTarget) {
    // A null user finds no handler and leaves at the check below, so the calls for allies and
    // opponents always have a character to work on.
    const auto handler = TryGetCombatUtilityEffectHandler<DoExtraActionEffectHandler>(
        extraActionUser, combatUtilityEffectType, "DoExtraAction");
    if (!handler || !handler->HasEffect())
        return;
    // An extra action that deals direct damage would start the whole process again.
    const Map<std::string, Shared<SkillActionValue>> actions = handler->GetActionIdToActionValueLookup(
        [](const DoExtraActionEffect& effect) { return effect.ActionClassToDo() != ActionClassEnum::DamageDirect; });
    if (actions.empty())
        return;
    // The value of the utility type is passed as the skill id, which ties the extra action to the
    // kind of effect that caused it.
    const std::string skillId = combatUtilityEffectType.Value();
    // The one inherited character fills both target parameters of the call below.
    const CharacterList targets{Ref<BaseCharacterController>(inheritedActionTarget)};
    const CharacterList allies = extraActionUser->GetAllies();
    const CharacterList opponents = extraActionUser->GetOpponents();
    // May be empty. The extra actions still run then, and only the report to the battle is left
    // out.
    const Ref<GameplayController> battle = SharedContext::Get<GameplayController>();
    for (const auto& [actionId, actionValue] : actions) {
        // Skips an action that already has results, which keeps extra actions from repeating
        // within one direct damage process.
        if (actionResults.contains(actionId))
            continue;
        const std::optional<ActionResultList> results = SkillActionHelper::DoSkillActionByActionId(
            extraActionUser, skillId, actionId, actionValue, targets, targets, allies, opponents,
            AdditionalFormulaParams{}, std::nullopt, std::nullopt, &actionResults);
        // No value means there is nothing to report for this action; the remaining ones still get
        // their turn.
        if (!results)
            continue;
        // The results are filed under the id of the direct damage that set them off, not under the
        // extra action's own id. This happens before the success check, so failed results are
        // handed over too.
        if (battle)
            battle->UpdateExtraSkillActionResults(sourceDamageDirectActionId, *results);
        // A failure is only logged. It neither stops the loop nor undoes earlier actions.
        for (const Shared<SkillActionResultModel>& result : *results) {
            if (!result || !result->IsSuccess())
                LOG.Error("DoExtraAction: Fail to do action {}", actionId);
        }
    }
}

} // namespace pellinor
