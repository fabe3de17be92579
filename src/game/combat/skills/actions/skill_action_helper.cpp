/*
 * Runs the actions of a skill in the order of their value map and sums up what they did. The usual
 * path is to resolve targets per action, build the values for a skill level, and then let
 * DoSkillAction pick a handler by action class, call it once per target and store the results
 * under the action id. Those stored results feed the later actions of the run, which can inherit
 * targets from them or read them through the call record. The same results later drive the display
 * functions and the damage and healing totals. Action data is looked up by id in the shared
 * GameDataManager, and an id without data is skipped or answered with an empty result.
 */
#include "game/combat/skills/actions/skill_action_helper.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/characters/status/status_effect_helper.h"
#include "game/combat/characters/status/status_effect_params.h"
#include "game/combat/presentation/effects/character_vfx_controller.h"
#include "game/combat/presentation/in_game_coordinate_helper.h"
#include "game/combat/skills/actions/skill_action_handlers.h"
#include "game/combat/skills/targeting/skill_target_group_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/skill_data.h"
#include "game/data/records/status_effect_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {

constexpr Logger LOG("{0}| ", "SkillActionHelper");

using HandlerTable = Map<ActionClassEnum, const ISkillActionHandler*>;

/// One instance of each handler serves every skill. The classes without one are the work of status and utility
/// effects, and an action of such a class is refused.
const HandlerTable& Handlers() {
    // Function-local statics are built on the first call and live until program exit, so the raw
    // pointers in the table stay valid. The handlers are declared before the table and are
    // therefore destroyed after it. NormalAttack and DamageDirect have separate instances of the
    // same handler class, so both deal damage in the same way.
    static const DamageDirectAction normalAttack;
    static const DamageDirectAction damageDirect;
    static const HealDirectAction healDirect;
    static const HealEchoAction healEcho;
    static const HealByDamageDealtAction healByDamageDealt;
    static const ShieldDirectAction shieldDirect;
    static const SummonAction summon;
    static const SpawnProjectileAction spawnProjectile;
    static const DamageExtraAction damageExtra;
    static const DamageEchoAction damageEcho;
    static const DamageScaleWithStackAction damageScaleWithStack;
    static const SplashDamageAction splashDamage;
    static const ApplyStatusEffectAction applyStatusEffect;
    static const ApplyStatusEffectWithChanceAction applyStatusEffectWithChance;
    static const ApplyStatusEffectWhenAttackMissAction applyStatusEffectWhenAttackMiss;
    static const AdjustFinalStatAction adjustFinalStat;
    static const ResetBarrierCooldownAction resetBarrierCooldown;
    static const RemoveStatusEffectAction removeStatusEffect;
    static const RemoveStatusEffectStackAction removeStatusEffectStack;
    static const RemoveRandomStatusEffectAction removeRandomStatusEffect;
    static const TeleportSelfAction teleportSelf;
    static const DisplaceAction displace;
    static const TeleportTowardAction teleportToward;
    static const HandlerTable table = {
        {ActionClassEnum::NormalAttack, &normalAttack},
        {ActionClassEnum::HealDirect, &healDirect},
        {ActionClassEnum::HealEcho, &healEcho},
        {ActionClassEnum::HealByDamageDealt, &healByDamageDealt},
        {ActionClassEnum::ShieldDirect, &shieldDirect},
        {ActionClassEnum::Summon, &summon},
        {ActionClassEnum::SpawnProjectile, &spawnProjectile},
        {ActionClassEnum::DamageDirect, &damageDirect},
        {ActionClassEnum::DamageExtra, &damageExtra},
        {ActionClassEnum::DamageEcho, &damageEcho},
        {ActionClassEnum::DamageScaleWithStack, &damageScaleWithStack},
        {ActionClassEnum::SplashDamage, &splashDamage},
        {ActionClassEnum::ApplyStatusEffect, &applyStatusEffect},
        {ActionClassEnum::ApplyStatusEffectWithChance, &applyStatusEffectWithChance},
        {ActionClassEnum::ApplyStatusEffectWhenAttackMiss, &applyStatusEffectWhenAttackMiss},
        {ActionClassEnum::AdjustFinalStat, &adjustFinalStat},
        {ActionClassEnum::ResetBarrierCooldown, &resetBarrierCooldown},
        {ActionClassEnum::RemoveStatusEffect, &removeStatusEffect},
        {ActionClassEnum::RemoveStatusEffectStack, &removeStatusEffectStack},
        {ActionClassEnum::RemoveRandomStatusEffect, &removeRandomStatusEffect},
        {ActionClassEnum::TeleportSelf, &teleportSelf},
        {ActionClassEnum::Displace, &displace},
        {ActionClassEnum::TeleportToward, &teleportToward},
    };
    return table;
}

// Null for a class that has no handler; callers check for it and log, since data can name such a
// class.
const ISkillActionHandler* FindHandler(ActionClassEnum actionClass) {
    return Handlers().GetOr(actionClass, nullptr);
}

// Null both when no GameDataManager is registered and when the id is unknown, so callers treat the
// two cases alike.
Shared<SkillActionData> FindAction(std::string_view actionId) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    return gameData ? gameData->TryGetSkillActionDataById(actionId) : nullptr;
}

// Accepts a null user, so the error paths that log a name need no check of their own.
std::string NameOf(const ISkillUser* skillUser) {
    return skillUser ? skillUser->GetName() : std::string("null");
}

/// Takes the effect that this user left on earlier targets off them, for an effect that follows its caster's aim.
void PreHandleAction(const SkillActionData& actionData, ISkillUser* skillUser) {
    // Other action classes, and effect actions that name no effect, leave earlier targets alone.
    if (!actionData.ActionClass || !actionData.ActionClass->IsApplyStatusEffectAction ||
        actionData.StatusEffectID.empty())
        return;
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<StatusEffectData> effect =
        gameData ? gameData->TryGetStatusEffectData(actionData.StatusEffectID) : nullptr;
    if (!effect) {
        LOG.Error("PreHandleAction: Fail to find status effect data with id {} from action with id {}",
                  actionData.StatusEffectID, actionData.ActionID);
        return;
    }
    // This has to happen before the handlers run. Done afterwards, it would also strip the effect
    // that the current action had just applied.
    if (effect->IsRemoveFromPreviousTargets)
        StatusEffectHelper::RemoveStatusEffectFromEffectUser(skillUser, actionData.StatusEffectID);
}

// Plays the effect's visual on the caster, not on the targets, and only once at least one target
// has really received the effect. It therefore has to wait until all targets of the action are
// handled.
void PlayCasterVFX(const SkillActionData& actionData, ISkillUser* skillUser, const ActionResultList& results) {
    if (!actionData.ActionClass || !actionData.ActionClass->IsApplyStatusEffectAction ||
        actionData.StatusEffectID.empty() || !skillUser)
        return;
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<StatusEffectData> effect =
        gameData ? gameData->TryGetStatusEffectData(actionData.StatusEffectID) : nullptr;
    if (!effect || effect->CasterVFXPath.empty())
        return;
    for (const auto& result : results) {
        // A result of another type, or a failed application, does not count; the search goes on to
        // the next target.
        const auto applied = result.As<ApplyStatusEffectResultModel>();
        if (!applied || !applied->IsSuccess())
            continue;
        const Ref<BaseCharacterController> user = skillUser->GetCharacterController();
        const auto& param = applied->StatusEffectResultModel.StatusEffectParam;
        // The duration comes from the first successful application, so the visual follows the
        // effect as it was built for that target.
        if (user && user->VFXController() && param)
            user->VFXController()->PlayStatusEffectCasterVFX(*effect, param->Duration);
        // Leaving after the first success keeps it to one visual per action: an effect that lands
        // on five targets still plays once on the caster.
        return;
    }
}

/// The characters that an action really affected and that are still alive, for an action that inherits them.
CharacterList InheritedTargetsOf(const ActionResultList& results) {
    CharacterList inherited;
    for (const auto& result : results) {
        // A splash result stands for many defenders at once, so its attacks are unpacked one by
        // one instead of reading the single Target. For example, a splash over four defenders that
        // misses one and kills another passes on two.
        if (const auto splash = result.As<SplashDamageResultModel>()) {
            for (const AttackResultModel& attack : splash->AOEAttackResults) {
                BaseCharacterController* const defender = attack.DefenderCharacterController;
                if (attack.IsHit && defender && defender->StatsController() && !defender->StatsController()->IsDead())
                    inherited.push_back(defender);
            }
        } else if (SkillTargetGroupHelper::IsResultTargetValidForInheritedGroup(*result)) {
            inherited.push_back(result->Target);
        }
    }
    return inherited;
}

/// Final-stat changes last only while the rest of their run resolves.
void UndoAdjustFinalStats(const std::vector<std::string>& actionIds, const ActionResultMap& results) {
    // Works through the ids noted by the current run only, because the result map may also hold
    // actions of earlier runs. The change is removed by action id, the key under which the stats
    // controller is asked to drop it.
    for (const std::string& actionId : actionIds) {
        const ActionResultList* const list = results.TryGet(actionId);
        if (!list) {
            LOG.Error("Can't remove adjust final stat due to skill action result doesn't contain actionID : {}",
                      actionId);
            continue;
        }
        for (const auto& result : *list) {
            BaseCharacterController* const target = result ? result->Target.Get() : nullptr;
            // Only successful results have a change to take back. A target that has gone, or has
            // no stats controller, is passed over.
            if (result->IsSuccess() && target && target->StatsController())
                target->StatsController()->TryRemoveFinalStatEffect(actionId);
        }
    }
}

} // namespace

// Value, duration and interval are all read with the same level and extras, so the three belong to
// one state of the skill. Use this form when the action data is already at hand.
Shared<SkillActionValue> SkillActionValue::AtLevel(const SkillActionData& action, int skillLevel,
                                                   const std::vector<int>& skillLevelExtras,
                                                   float skillLevelExtraValue) {
    auto value =
        MakeShared<SkillActionValue>(action.GetActionValueAtLevel(skillLevel, skillLevelExtras, skillLevelExtraValue),
                                     action.ActionClassStats, skillLevel);
    value->SetStatusEffectValues(action.GetDurationAtLevel(skillLevel, skillLevelExtras, skillLevelExtraValue),
                                 action.GetIntervalAtLevel(skillLevel, skillLevelExtras, skillLevelExtraValue));
    return value;
}

// Does the same as AtLevel, starting from an id. An unknown id gives null without a log, and
// DoSkillAction later refuses a null value, so check the answer before putting it in a value map.
Shared<SkillActionValue> SkillActionHelper::TryGetSkillActionValue(const std::string& actionID, int skillLevel,
                                                                   const std::vector<int>& skillLevelExtras,
                                                                   float skillLevelExtraValue) {
    const Shared<SkillActionData> action = FindAction(actionID);
    if (!action)
        return nullptr;
    auto value =
        MakeShared<SkillActionValue>(action->GetActionValueAtLevel(skillLevel, skillLevelExtras, skillLevelExtraValue),
                                     action->ActionClassStats, skillLevel);
    value->SetStatusEffectValues(action->GetDurationAtLevel(skillLevel, skillLevelExtras, skillLevelExtraValue),
                                 action->GetIntervalAtLevel(skillLevel, skillLevelExtras, skillLevelExtraValue));
    return value;
}

// Resolves the targets of a whole skill before it runs. The answer is never an empty map: missing
// data, no actions and no targets for any action all give nullopt. An action without targets has
// no entry, and DoSkillAction skips it unless its group is Inherit.
std::optional<ActionTargetMap> SkillActionHelper::TryGetSkillTargets(ISkillUser* skillUser, const SkillData* skillData,
                                                                     const CharacterList& baseActionTargets,
                                                                     const CharacterList& allies,
                                                                     const CharacterList& opponents) {
    // The lists are settled once here, because TryGetTargetsForAction takes its allies and
    // opponents as they are.
    const CharacterList allAllies = GetAllies(allies);
    const CharacterList allOpponents = GetOpponents(opponents);
    if (!skillData) {
        LOG.Error("Skill data of {} is null", NameOf(skillUser));
        return std::nullopt;
    }
    if (skillData->ActionIds.empty()) {
        LOG.Error("Skill {} of character {} doesn't have any action", skillData->Id, NameOf(skillUser));
        return std::nullopt;
    }
    ActionTargetMap targets;
    CharacterList inherited;
    for (const std::string& actionId : skillData->ActionIds) {
        auto found = TryGetTargetsForAction(skillUser, actionId, skillData->GetSkillType(), baseActionTargets,
                                            inherited, allAllies, allOpponents);
        // An action that finds nobody does not reset the inherited list. With actions A, B and C,
        // where B finds no targets, C still inherits those of A.
        if (!found)
            continue;
        // The copy must come before the move on the next line, which leaves the found list without
        // its content.
        inherited = *found;
        targets[actionId] = std::move(*found);
    }
    if (targets.empty())
        return std::nullopt;
    return targets;
}

// Resolves one action from the inherited targets, the base targets, the partner and both sides. An
// empty id, missing data and an empty target list all give nullopt; only the first two are logged,
// since having no target is a normal outcome.
std::optional<CharacterList>
SkillActionHelper::TryGetTargetsForAction(ISkillUser* skillUser, const std::string& actionId,
                                          CharacterSkillTypeEnum skillType, const CharacterList& baseActionTargets,
                                          const CharacterList& inheritedTargets, const CharacterList& allies,
                                          const CharacterList& opponents) {
    if (actionId.empty()) {
        LOG.Error("Action Id {} of character {} is null or empty", actionId, NameOf(skillUser));
        return std::nullopt;
    }
    const Ref<BaseCharacterController> partner = TryGetPartner(skillUser);
    const Shared<SkillActionData> action = FindAction(actionId);
    if (!action) {
        LOG.Error("Action data not found for action ID: {}", actionId);
        return std::nullopt;
    }
    CharacterList targets = SkillTargetGroupHelper::GetTargetsForAction(inheritedTargets, baseActionTargets, skillUser,
                                                                        partner, allies, opponents, *action, skillType);
    if (targets.empty())
        return std::nullopt;
    return targets;
}

// Each action goes through the same steps: settle the inherited list, choose targets, roll the
// fixed chance, call the handler per target, then store the results and derive the next inherited
// list. The order matters, as every step reads what the one before it left behind. An action that
// is skipped early stores no result, while one that merely reaches nobody stores an empty list.
ActionResultMap SkillActionHelper::DoSkillAction(ISkillUser* skillUser, const std::string& skillId,
                                                 ActionValueMap skillActionValues, ActionTargetMap actionTargets,
                                                 const AdditionalFormulaParams& additionalFormulaParams,
                                                 std::optional<int> skillLevel,
                                                 std::optional<Vector3> indicatorPosition,
                                                 ActionResultMap* actionResults, CharacterList initialInheritedTargets,
                                                 bool isHitGuaranteed) {
    ActionResultMap ownResults;
    // With a map from the caller, the run adds to it, and handlers can see the results of earlier
    // runs. Without one, the results start empty. The return value is a copy in the first case,
    // and the caller's map is updated as well.
    ActionResultMap& results = actionResults ? *actionResults : ownResults;
    CharacterList inherited = std::move(initialInheritedTargets);
    std::vector<std::string> adjustFinalStatIds;
    // Once raised during the run, this stays raised for all the actions that follow.
    bool hitGuaranteed = isHitGuaranteed;
    // A handler may raise events that start runs of their own; everything here is a copy or a shared record.
    for (const auto& [actionId, actionValue] : skillActionValues) {
        const Shared<SkillActionData> action = FindAction(actionId);
        if (!action) {
            LOG.Error("DoSkillAction: Action data not found for action ID: {}", actionId);
            continue;
        }
        if (!actionValue) {
            LOG.Error("DoSkillAction: actionSkillValue can't be null.");
            continue;
        }
        const TargetGroupEnum group = action->TargetGroup;
        // InheritAction with a parameter replaces the inherited list by the targets of the named
        // action, which need not be the previous one. If nothing is stored under that id yet, the
        // current list stays.
        if (group == TargetGroupEnum::InheritAction && !action->TargetGroupParam.empty()) {
            if (const ActionResultList* const base = results.TryGet(action->TargetGroupParam)) {
                inherited.clear();
                for (const auto& result : *base)
                    inherited.push_back(result->Target);
            }
        }
        // This narrows the running list itself and happens before the action can be skipped for
        // lack of targets. Later actions therefore start from the narrowed list even if this one
        // does nothing.
        inherited = SkillTargetGroupHelper::ApplyTargetCondition(
            action->TargetCondition, action->MaxTargets, skillUser, inherited, action->TargetOperation,
            action->ConditionStat, additionalFormulaParams.SkillType, action->TargetConditionValue, false);
        if ((group == TargetGroupEnum::Inherit || group == TargetGroupEnum::InheritAction) && !inherited.empty())
            hitGuaranteed = true;

        CharacterList targets;
        // Inherit depends on whom the previous action really affected, which is known only during
        // the run, so the prepared map is not consulted. The other groups, InheritAction included,
        // take their list from actionTargets.
        if (group == TargetGroupEnum::Inherit) {
            targets = inherited;
        } else if (const CharacterList* const listed = actionTargets.TryGet(actionId)) {
            targets = *listed;
        } else {
            continue;
        }
        // Noted only after the target check. An action skipped for want of a target list would
        // otherwise be reported by UndoAdjustFinalStats as having no result.
        if (action->ActionClass == ActionClassEnum::AdjustFinalStat)
            adjustFinalStatIds.push_back(actionId);

        const ISkillActionHandler* const handler = FindHandler(action->ActionClass);
        if (!handler) {
            LOG.Error("Action handler not found for action class: {}", action->ActionClass.Value());
            continue;
        }
        // The chance is rolled once for the whole action, not per target. On a failure the targets
        // are cleared but the action goes on, so an empty result is stored, and an Inherit action
        // that follows starts from an empty list.
        if (!GameFormula::FixedChanceCheck(action->FixedChance))
            targets.clear();
        // Runs even when the roll above has emptied the targets, so an effect that follows the
        // caster's aim leaves its earlier targets in that case too.
        PreHandleAction(*action, skillUser);

        ActionResultList actionResultList;
        for (const Ref<BaseCharacterController>& targetRef : targets) {
            BaseCharacterController* const target = targetRef.Get();
            // Checked for each target just before its turn, because the handler for an earlier
            // target may have caused this one to disappear.
            if (!target || !targetRef.IsLive() || !target->StatusEffectHandler())
                continue;
            // A fresh copy per target keeps the exposed flag of one target from reaching the next.
            // The flag is read at this moment, so an earlier action of the run that changes it is
            // taken into account.
            AdditionalFormulaParams formula = additionalFormulaParams;
            formula.IsTargetExposed = target->StatusEffectHandler()->IsExposed();
            // The record holds references to the action data, the value and the results, so a
            // handler must not keep it beyond the call. The results it sees do not yet include
            // this action, whose list is stored after the last target.
            const SkillActionCall call{*action, actionValue, skillUser,         target,    hitGuaranteed,
                                       results, formula,     indicatorPosition, skillLevel};
            // A null result means the action could not be tried on this target. Leaving it out
            // lets the code below use the entries without a check.
            if (auto result = handler->HandleAction(call))
                actionResultList.push_back(std::move(result));
        }

        // From here on, inheritance means those really affected by this action. If it affected
        // nobody, the list is empty, in contrast to TryGetSkillTargets, which keeps the last list
        // that was found.
        inherited = InheritedTargetsOf(actionResultList);
        // Can happen when several runs share one map and repeat an action. The earlier list is
        // lost to inheritance, to handlers that read past results and to the totals.
        if (results.contains(actionId))
            LOG.Error("Action result already contain action Id:{}, previous result will be override", actionId);
        PlayCasterVFX(*action, skillUser, actionResultList);
        results[actionId] = std::move(actionResultList);
    }
    // Must wait for the last action, since the changed stats are meant to count for the actions
    // after the change. It reads the target lists from the results, so these have to be stored
    // first.
    UndoAdjustFinalStats(adjustFinalStatIds, results);
    return results;
}

// Wraps a single action into a run of its own, with one value and one target list. An empty target
// list is passed on, so the answer is then an empty list and not nullopt. For the Inherit group
// the resolved targets are not used: DoSkillAction works from inheritedTargets, which it receives
// as the initial list.
std::optional<ActionResultList> SkillActionHelper::DoSkillActionByActionId(
    ISkillUser* skillUser, const std::string& skillId, std::string actionId, Shared<SkillActionValue> skillActionValue,
    const CharacterList& baseActionTargets, const CharacterList& inheritedTargets, const CharacterList& allies,
    const CharacterList& opponents, const AdditionalFormulaParams& additionalFormulaParams,
    std::optional<int> skillLevel, std::optional<Vector3> indicatorPosition, ActionResultMap* actionResults,
    bool isHitGuaranteed) {
    if (actionId.empty()) {
        LOG.Error("Action Id {} of character {} is null or empty", actionId, NameOf(skillUser));
        return std::nullopt;
    }
    const Shared<SkillActionData> action = FindAction(actionId);
    if (!action) {
        LOG.Error("Action data not found for action ID: {}", actionId);
        return std::nullopt;
    }
    const Ref<BaseCharacterController> partner = TryGetPartner(skillUser);
    CharacterList targets = SkillTargetGroupHelper::GetTargetsForAction(
        inheritedTargets, baseActionTargets, skillUser, partner, GetAllies(allies), GetOpponents(opponents), *action,
        additionalFormulaParams.SkillType);
    ActionValueMap values;
    values[actionId] = std::move(skillActionValue);
    ActionTargetMap targetMap;
    targetMap[actionId] = std::move(targets);
    ActionResultMap results =
        DoSkillAction(skillUser, skillId, std::move(values), std::move(targetMap), additionalFormulaParams, skillLevel,
                      indicatorPosition, actionResults, inheritedTargets, isHitGuaranteed);
    // There is no list when the run refused the action, for example because its value was null or
    // no handler exists for its class. DoSkillAction has then already logged the cause, and this
    // line adds which user it concerned.
    const ActionResultList* const list = results.TryGet(actionId);
    if (!list) {
        LOG.Error("Can't find result of Action Id {} of character {}", actionId, NameOf(skillUser));
        return std::nullopt;
    }
    return *list;
}

void SkillActionHelper::DisplayActionResults(const std::string& actionId,
                                             const std::optional<ActionResultList>& actionResult) {
    if (actionResult)
        DisplaySkillActionResult(*actionResult);
}

// The handler is found through the class stored in the result, so results can be displayed after
// the run without their action data.
void SkillActionHelper::DisplaySkillActionResult(const SkillActionResultModel& result) {
    const ISkillActionHandler* const handler = FindHandler(result.ActionClass());
    if (!handler) {
        LOG.Error("Action handler not found for action class: {}", result.ActionClass().Value());
        return;
    }
    if (result.IsSuccess())
        handler->DisplaySucceedAction(result);
    else
        handler->DisplayFailedAction(result);
}

void SkillActionHelper::DisplaySkillActionResult(const ActionResultList& results) {
    // Iterates over a copy, so a display handler that leads to a change of the caller's list
    // cannot invalidate the loop.
    for (const auto& result : ActionResultList(results)) {
        if (result)
            DisplaySkillActionResult(*result);
    }
}

// Adds up the damage of hits from single-target results; an empty predicate admits everything. A
// hit for 120, a miss and a hit for 80 give 200. Splash results are logged and left out, so they
// add nothing to any total built on this function.
float SkillActionHelper::GetTotalDamage(const ActionResultList& results,
                                        const DamageResultPredicate& damageResultPredicate,
                                        const AttackResultPredicate& attackResultPredicate) {
    float total = 0;
    for (const auto& result : results) {
        if (!result)
            continue;
        if (result.As<SplashDamageResultModel>()) {
            LOG.Error("GetTotalDamage: This method currently not support action result of type "
                      "SplashDamageResultModel");
            continue;
        }
        const auto damage = result.As<BaseSingleTargetDamageResultModel>();
        // Heals, shields and other results without damage are passed over silently, so a mixed
        // list can be given as it is.
        if (!damage || (damageResultPredicate && !damageResultPredicate(*damage)))
            continue;
        if (!damage->AttackResultModel) {
            LOG.Error("GetTotalDamage: Result is BaseSingleTargetDamageResultModel but the AttackResultModel is null.");
            continue;
        }
        const AttackResultModel& attack = *damage->AttackResultModel;
        // The result predicate has seen the action result above; this second one sees the attack
        // itself, and only after it is known to have hit.
        if (!attack.IsHit || (attackResultPredicate && !attackResultPredicate(attack)))
            continue;
        if (!attack.DamageTakenInfo) {
            LOG.Error("GetTotalDamage: Result contain AttackResultModel but the DamageTakenInfo is null.");
            continue;
        }
        total += attack.DamageTakenInfo->DamageValue;
    }
    return total;
}

// Leaves out damage to the attacker's own side. The allies are asked of each attack's own attacker
// at the time of the call, so one list may hold attacks by different users. Damage without an
// attacker is counted.
float SkillActionHelper::GetTotalDamageIgnoreAllies(const ActionResultList& results) {
    return GetTotalDamage(results, {}, [](const AttackResultModel& attack) {
        ISkillUser* const attacker = attack.AttackUser.Get();
        return !attacker || !Contains(attacker->GetAllies(), attack.DefenderCharacterController);
    });
}

float SkillActionHelper::GetTotalDamageIgnoreAllies(const ActionResultMap& actionResults) {
    float total = 0;
    for (const auto& [actionId, results] : actionResults)
        total += GetTotalDamageIgnoreAllies(results);
    return total;
}

// The target is compared on the action result and the attacker on the attack, so both must match
// for a hit to count. A null attacker matches only attacks that have no attacker.
float SkillActionHelper::GetTotalDamageFromAttackerToTarget(const ActionResultMap& actionResults, ISkillUser* attacker,
                                                            BaseCharacterController* target) {
    float total = 0;
    for (const auto& [actionId, results] : actionResults) {
        total += GetTotalDamage(
            results, [target](const BaseSingleTargetDamageResultModel& result) { return result.Target == target; },
            [attacker](const AttackResultModel& attack) { return attack.AttackUser.Get() == attacker; });
    }
    return total;
}

// Counts successful heals only, and an empty predicate admits everything. Successful heals of 50
// and 30 beside a failed one give 80. The healing information is checked before the second
// predicate, which takes it by reference.
float SkillActionHelper::GetTotalHeal(const ActionResultList& results, const HealResultPredicate& healResultPredicate,
                                      const HealingInfoPredicate& healingReceivedInfoPredicate) {
    float total = 0;
    for (const auto& result : results) {
        const auto heal = result.As<BaseHealActionResultModel>();
        if (!heal || !heal->IsSuccess() || (healResultPredicate && !healResultPredicate(*heal)))
            continue;
        if (!heal->HealingReceivedInfo) {
            LOG.Error("GetTotalHeal: Result is BaseHealActionResultModel but the HealingReceivedInfo is null.");
            continue;
        }
        if (!healingReceivedInfoPredicate || healingReceivedInfoPredicate(*heal->HealingReceivedInfo))
            total += heal->HealingReceivedInfo->HealingAmount;
    }
    return total;
}

float SkillActionHelper::GetTotalHeal(const ActionResultMap& actionResults) {
    float total = 0;
    for (const auto& [actionId, results] : actionResults)
        total += GetTotalHeal(results);
    return total;
}

float SkillActionHelper::GetTotalHealFromHealerToTarget(const ActionResultMap& actionResults, ISkillUser* healer,
                                                        BaseCharacterController* target) {
    // Healers are compared by id and not by pointer, since the healing information carries an id.
    // A null healer becomes the default Guid and matches only heals recorded with that same id.
    const Guid healerId = healer ? healer->GetUId() : Guid();
    float total = 0;
    for (const auto& [actionId, results] : actionResults) {
        total += GetTotalHeal(
            results, [target](const BaseHealActionResultModel& result) { return result.Target == target; },
            [healerId](const HealingReceivedInfo& info) { return info.HealerUId == healerId; });
    }
    return total;
}

// Without a scaling stat the value is a plain game distance and is converted here. With a stat it
// goes to GetScaledActionValueFromStat, and without a stats model to read from it is returned as
// it came.
float SkillActionHelper::GetDistanceActionValue(const CharacterStatsController* characterStatsController,
                                                const SkillActionData& skillActionData,
                                                const SkillActionValue& skillActionValue) {
    const float value = skillActionValue.ActionValue();
    if (!skillActionData.ActionClassStats || skillActionData.ActionClassStats == BonusStatTypeEnum::None)
        return InGameCoordinateHelper::FromGameDistance(value);
    if (!characterStatsController || !characterStatsController->StatsModel())
        return value;
    return GetScaledActionValueFromStat(
        [characterStatsController](CharacterStatTypeEnum stat) { return characterStatsController->TryGetStat(stat); },
        characterStatsController->CharacterID(), skillActionData.ActionClassStats, value);
}

// Scales a value by the user's own stat. A user that is not a character, or whose stats are not
// there, gets the value back unchanged, so callers need not check beforehand.
float SkillActionHelper::ScaleByUserStat(ISkillUser* skillUser, BonusStatTypeEnum actionClassStats, float actionValue) {
    if (!skillUser || !skillUser->IsCharacter())
        return actionValue;
    const Ref<BaseCharacterController> character = skillUser->GetCharacterController();
    if (!character || !character->StatsController() || !character->StatsController()->StatsModel())
        return actionValue;
    const CharacterStatsController* const stats = character->StatsController().Get();
    return GetScaledActionValueFromStat([stats](CharacterStatTypeEnum stat) { return stats->TryGetStat(stat); },
                                        stats->CharacterID(), actionClassStats, actionValue);
}

// In a battle, recognised by a registered GameplayController, the caller's list is used. Outside
// one, the registered test characters replace it, and if there are none the caller's list stands
// after all.
CharacterList SkillActionHelper::GetAllies(const CharacterList& allies) {
    if (SharedContext::Get<GameplayController>())
        return allies;
    const Ref<ISkillTestCharacters> test = SharedContext::Get<ISkillTestCharacters>();
    return test ? test->AllyCharacters() : allies;
}

// Follows the same order as GetAllies. The two must agree, or a skill would meet allies from one
// source and opponents from another.
CharacterList SkillActionHelper::GetOpponents(const CharacterList& opponents) {
    if (SharedContext::Get<GameplayController>())
        return opponents;
    const Ref<ISkillTestCharacters> test = SharedContext::Get<ISkillTestCharacters>();
    return test ? test->OpponentCharacters() : opponents;
}

// Partners are known only to the GameplayController, so outside a battle there is none. Callers
// pass the null on to the target search as a normal case.
Ref<BaseCharacterController> SkillActionHelper::TryGetPartner(ISkillUser* skillUser) {
    const Ref<GameplayController> gameplay = SharedContext::Get<GameplayController>();
    if (!gameplay || !skillUser)
        return nullptr;
    return gameplay->TryGetPartnerCharacter(skillUser->GetUId());
}

} // namespace pellinor
