/*
 * Turns one skill action into combat effects: a handler's HandleAction takes a SkillActionCall,
 * reads the action's parameter text and value, runs a sequence of CombatLogicSequenceHelper and
 * wraps the outcome in a result model that also carries the user and the target.
 * ResetBarrierCooldownAction is the exception and acts on the enemy's barrier controller directly.
 * Handlers keep their working data in locals, so what passes from one action to the next travels
 * in call.actionResults, which the echo, heal-by-damage and attack-miss handlers read; their
 * outcome therefore depends on the order in which actions run. Bad parameter text is mostly logged
 * and replaced by a default, while a status effect that can't be built yields a null result.
 */
#include "game/combat/skills/actions/skill_action_handlers.h"

#include "engine/core/text.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/enemy_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/stats/stat_range_config.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/characters/status/combat_utility_effect_helper.h"
#include "game/combat/characters/status/status_effect_helper.h"
#include "game/combat/characters/status/status_effect_params.h"
#include "game/combat/skills/actions/combat_logic_sequence_helper.h"
#include "game/combat/skills/actions/skill_action_helper.h"
#include "game/combat/skills/enemy_barrier_skill_controller.h"
#include "game/combat/skills/targeting/aoe_area_pool.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/skill_data.h"
#include "game/data/records/status_effect_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {

constexpr Logger DAMAGE_LOG("{0}| ", "BaseDamageAction");
constexpr Logger STATUS_LOG("ApplyStatusEffectAction| ");
constexpr Logger CHANCE_LOG("ApplyStatusEffectWithChanceAction| ");
constexpr Logger REMOVE_LOG("RemoveStatusEffectAction| ");
constexpr Logger HEAL_ECHO_LOG("HealEchoAction| ");

/// The text of an action's parameters; nothing when the data has none.
std::optional<std::string> ParamsText(const SkillActionData& actionData) {
    // Null data gives nullopt, but an empty string comes back as a present, empty text. Callers
    // that treat the two alike must test for both, as IsNonLethal does.
    if (actionData.ActionParams.IsNull())
        return std::nullopt;
    return actionData.ActionParams.Text();
}

/// Truncated toward zero.
int AmountOf(float actionValue) {
    // Converting NaN or infinity to int is undefined in C++, so those become 0 first. A value of
    // 2.9 gives 2 and -2.9 gives -2.
    return std::isfinite(actionValue) ? static_cast<int>(actionValue) : 0;
}

// Result must be constructible from the optional attack, the user and the target, and convertible
// to SkillActionResultModel. An empty optional is passed on as it is, so the result model has to
// cope with an attack that produced nothing.
template <class Result>
Shared<SkillActionResultModel> DamageResult(std::optional<AttackResultModel> attack, const SkillActionCall& call) {
    return MakeShared<Result>(std::move(attack), call.skillUser, call.target);
}

} // namespace

// ---- damage

void BaseDamageAction::DisplaySucceedAction(const SkillActionResultModel& result) const {
    // Outside a cutscene, or without a cutscene target, this shows nothing.
    if (result.IsCutsceneSkill && result.CutsceneCharacterTarget)
        result.CutsceneCharacterTarget->TriggerGetHit();
}

// The whole parameter text is read as one bool, not as a list. Absent or empty text is a normal
// case and means false without a log entry; only text that fails to parse is reported, and it also
// counts as false, so such damage may kill.
bool BaseDamageAction::IsNonLethal(const SkillActionData& actionData) {
    const std::optional<std::string> params = ParamsText(actionData);
    if (!params || params->empty())
        return false;
    if (const std::optional<bool> value = TryParseBool(*params))
        return *value;
    DAMAGE_LOG.Error("SetupParams: can't get is lethal status due to action params {} is invalid", *params);
    return false;
}

ISkillActionHandler::Result DamageDirectAction::HandleAction(const SkillActionCall& call) const {
    auto attack = CombatLogicSequenceHelper::DoDamageDirectActionSequence(
        call.skillUser, call.target, call.isHitGuaranteed, IsNonLethal(call.actionData), call.actionData,
        call.ActionValue(), call.additionalFormulaParams);
    auto result = MakeShared<DamageDirectResultModel>(std::move(attack), call.skillUser, call.target);
    // The result has to exist before this step, because the post-damage processing receives it
    // along with the action ID. A call without a user passes a null controller here, whereas the
    // target goes through as given.
    CombatUtilityEffectHelper::PostDirectDamageProcess(
        call.actionData.ActionID, result, call.skillUser ? call.skillUser->GetCharacterController().Get() : nullptr,
        call.target);
    return result;
}

ISkillActionHandler::Result DamageExtraAction::HandleAction(const SkillActionCall& call) const {
    // Extra damage never sets off extra actions.
    return DamageResult<DamageExtraResultModel>(
        CombatLogicSequenceHelper::DoDamageExtraActionSequence(call.skillUser, call.target, call.isHitGuaranteed,
                                                               IsNonLethal(call.actionData), call.actionData,
                                                               call.ActionValue(), call.additionalFormulaParams),
        call);
}

// The echo is worked out from call.actionResults, so the actions it echoes must have run before
// it. Unlike direct and extra damage, it takes neither the hit guarantee nor the additional
// formula parameters.
ISkillActionHandler::Result DamageEchoAction::HandleAction(const SkillActionCall& call) const {
    return DamageResult<DamageEchoResultModel>(
        CombatLogicSequenceHelper::DoDamageEchoActionSequence(call.skillUser, call.target, IsNonLethal(call.actionData),
                                                              call.actionData, call.ActionValue(), call.actionResults),
        call);
}

// Multiplies the action value by the target's stacks of one status effect, then deals ordinary
// direct damage with the product. With an action value of 1.5 and 3 stacks the sequence receives
// 4.5. The parameter text is the ID of the effect to count, and it is used untrimmed.
ISkillActionHandler::Result DamageScaleWithStackAction::HandleAction(const SkillActionCall& call) const {
    const AttackResultModel missed{call.skillUser, call.target};
    // Shared by the early exits: a result with a bare attack record and 0 stacks, not a null one,
    // so callers still get a result object that names the user and target.
    const auto empty = [&] {
        return MakeShared<DamageScaleWithStackResultModel>(missed, 0, call.skillUser, call.target);
    };
    if (!call.target || !call.target->StatusEffectHandler()) {
        DAMAGE_LOG.Error("DamageScaleWithStackAction: Missing Target Character Reference");
        return empty();
    }
    const std::string effectId = ParamsText(call.actionData).value_or(std::string());
    if (effectId.empty()) {
        DAMAGE_LOG.Error("DamageScaleWithStackAction: Missing Status Effect ID in Action Params of Action {}",
                         call.actionData.ActionID);
        return empty();
    }
    const int stacks = call.target->StatusEffectHandler()->GetActiveStatusEffectStack(effectId);
    // Having no stacks is an ordinary outcome and isn't logged, unlike a missing target or effect
    // ID. Leaving here also keeps the damage sequence from running with a value of zero.
    if (stacks <= 0)
        return empty();
    // This handler never reads a non-lethal flag.
    auto attack = CombatLogicSequenceHelper::DoDamageDirectActionSequence(
        call.skillUser, call.target, call.isHitGuaranteed, false, call.actionData,
        call.ActionValue() * static_cast<float>(stacks), call.additionalFormulaParams);
    return MakeShared<DamageScaleWithStackResultModel>(std::move(attack), stacks, call.skillUser, call.target);
}

// Expects three comma-separated fields: non-lethal flag, whether the base target is hit too, and
// range, for example "false, true, 3.5". Fields after the third are ignored. Absent text returns
// the defaults silently, and fewer than three fields returns them with an error.
SplashDamageAction::Params SplashDamageAction::SetupParams(const SkillActionData& actionData) {
    Params params;
    const std::optional<std::string> text = ParamsText(actionData);
    if (!text)
        return params;
    std::vector<std::string> parts = Split(*text, ',');
    if (parts.size() < 3) {
        DAMAGE_LOG.Error("SetupParams: action params {} is invalid, please recheck SkillActionData of action {}", *text,
                         actionData.ActionID);
        return params;
    }
    // Trimming comes before the checks below, so that blanks after commas are harmless and a field
    // of blanks alone counts as empty.
    for (std::string& part : parts)
        part = Trim(part);
    // An empty first or third field drops the whole set to defaults without a log entry, even if
    // the second field is valid. An empty second field doesn't stop here but goes on to its own
    // parse.
    if (parts[0].empty() || parts[2].empty())
        return params;
    // From here each field stands alone: one that fails to parse is logged and keeps its default,
    // while the others still take effect.
    if (const auto value = TryParseBool(parts[0]))
        params.isNonLethal = *value;
    else
        DAMAGE_LOG.Error("SetupParams: can't get is lethal status due to action params {} is invalid", parts[0]);
    if (const auto value = TryParseBool(parts[1]))
        params.isHitBaseTarget = *value;
    else
        DAMAGE_LOG.Error("SetupParams: can't get is hit base target due to action params {} is invalid", parts[1]);
    if (const auto value = TryParseFloat(parts[2]))
        params.actionRange = *value;
    else
        DAMAGE_LOG.Error("SetupParams: can't get is action range due to action params {} is invalid", parts[2]);
    return params;
}

ISkillActionHandler::Result SplashDamageAction::HandleAction(const SkillActionCall& call) const {
    // Parsed for this call alone: a nested run may splash in the middle of this one.
    const Params params = SetupParams(call.actionData);
    const Ref<AOEAreaPool> pool = SharedContext::Get<AOEAreaPool>();
    const ActionAOETypeEnum aoeType = ActionAOETypeEnum::Circle;
    const Ref<BaseAOEArea> rented = pool ? pool->TryRent(aoeType->AOEAreaAssetPath) : nullptr;
    // With no pool or no area to rent, the action still returns a result, with an empty attack
    // list. This differs from the wrong area type below, which returns null.
    if (!rented)
        return MakeShared<SplashDamageResultModel>(std::vector<AttackResultModel>{}, call.skillUser, call.target);
    const Ref<CircularAOEArea> area = rented.As<CircularAOEArea>();
    if (!area) {
        // This exit skips the Return at the end of the method, so the rented area has to go back
        // to the pool here or it would stay rented.
        rented->Return();
        return nullptr;
    }
    // The area is set up in full before GetTargets is called. The target must be non-null by this
    // point, since its position is read to place the circle.
    area->Init(call.actionData, call.skillUser, call.target);
    area->SetSize(params.actionRange);
    area->SetPosition(call.target->GetTransform()->Position());
    // The radius does not narrow the area: it reaches everyone whom the filter admits.
    const CharacterList characters = area->GetTargets();
    std::vector<AttackResultModel> attacks;
    for (const Ref<BaseCharacterController>& character : characters) {
        // The base target is left out unless the second parameter says otherwise. With targets A,
        // B and C around base target A and the flag false, only B and C are attacked.
        if (!character || (character == call.target && !params.isHitBaseTarget))
            continue;
        // Every character reached takes the full action value; it isn't shared out among them. The
        // hit guarantee is passed as false whatever the call says, so a guaranteed run doesn't
        // carry over to the splash. A sequence that yields no attack adds no entry, so the list
        // can be shorter than the number of characters tried.
        if (auto attack = CombatLogicSequenceHelper::DoDamageDirectActionSequence(
                call.skillUser, character, false, params.isNonLethal, call.actionData, call.ActionValue(),
                call.additionalFormulaParams))
            attacks.push_back(std::move(*attack));
    }
    // The area goes back only after the last attack, so it stays rented while nested runs
    // triggered by those attacks rent their own.
    if (area)
        area->Return();
    return MakeShared<SplashDamageResultModel>(std::move(attacks), call.skillUser, call.target);
}

// ---- healing and shields

ISkillActionHandler::Result HealDirectAction::HandleAction(const SkillActionCall& call) const {
    HealingReceivedInfo healing = CombatLogicSequenceHelper::DoHealingDirectActionSequence(
        call.skillUser, call.target, call.actionData.ActionClass, call.actionData.ActionClassStats, call.ActionValue(),
        call.additionalFormulaParams);
    // Direct healing is reported as a success whatever amount was healed. The echo and
    // damage-based heals below succeed only if their sequence returns healing.
    return MakeShared<HealDirectActionResultModel>(true, std::move(healing), call.skillUser, call.target);
}

// Here the parameter is mandatory: absent text is logged as an error before falling back to false,
// whereas IsNonLethal accepts it silently. Empty text isn't singled out and goes to the bool
// parse.
bool HealEchoAction::IsEchoFromTotalHeal(const SkillActionData& actionData) {
    const std::optional<std::string> params = ParamsText(actionData);
    if (!params) {
        HEAL_ECHO_LOG.Error(
            "IsEchoFromTotalHeal: can't get is echo from total heal due to missing action params for {}",
            actionData.ActionID);
        return false;
    }
    if (const auto value = TryParseBool(*params))
        return *value;
    HEAL_ECHO_LOG.Error("IsEchoFromTotalHeal: actionParams {} is not bool, expected bool", *params);
    return false;
}

ISkillActionHandler::Result HealEchoAction::HandleAction(const SkillActionCall& call) const {
    auto healing = CombatLogicSequenceHelper::DoHealingEchoActionSequence(call.skillUser, call.target, call.actionData,
                                                                          call.ActionValue(), call.actionResults,
                                                                          IsEchoFromTotalHeal(call.actionData));
    // Read before healing is moved into the result, so that the flag doesn't depend on a
    // moved-from object.
    const bool healed = healing.has_value();
    return MakeShared<HealEchoActionResultModel>(healed, std::move(healing), call.skillUser, call.target);
}

// Heals on the basis of earlier entries in call.actionResults, so the damaging action has to come
// first in the run. No healing from the sequence means an unsuccessful result that is still
// non-null.
ISkillActionHandler::Result HealByDamageDealtAction::HandleAction(const SkillActionCall& call) const {
    auto healing = CombatLogicSequenceHelper::DoHealingByDamageDealtActionSequence(
        call.skillUser, call.target, call.actionData, call.ActionValue(), call.actionResults);
    const bool healed = healing.has_value();
    return MakeShared<HealByDamageDealtResultModel>(healed, std::move(healing), call.skillUser, call.target);
}

ISkillActionHandler::Result ShieldDirectAction::HandleAction(const SkillActionCall& call) const {
    const Ref<BaseCharacterController> user =
        call.skillUser && call.skillUser->IsCharacter() ? call.skillUser->GetCharacterController() : nullptr;
    // A user that is no character has no stats, so its total multiplier is 1.
    float multiplier = 1;
    // The whole chain is checked because TotalShieldMultiplier is read only when a stats model is
    // present. A character whose controller or model is missing therefore keeps the multiplier of
    // 1 as well.
    if (user && user->StatsController() && user->StatsController()->StatsModel())
        multiplier = user->StatsController()->TotalShieldMultiplier();
    // The duration comes from call.actionSkillValue, which must be non-null. The result below
    // reports success for whatever amount comes back, 0 included.
    const float amount = CombatLogicSequenceHelper::DoShieldingActionSequence(
        call.skillUser, call.target, call.actionData.ActionID, call.actionData.ActionClass,
        call.actionData.ActionClassStats, call.ActionValue(), multiplier, call.actionSkillValue->StatusEffectDuration);
    return MakeShared<ShieldDirectResultModel>(true, amount, call.skillUser, call.target);
}

// ---- status effects

Shared<BaseStatusEffectParam> ApplyStatusEffectAction::ConstructStatusEffectParam(const SkillActionCall& call) {
    const SkillActionData& action = call.actionData;
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    // A missing data manager and an unknown effect ID end the same way: one logged error and a
    // null param, which makes the handlers that call this return null without touching the target.
    const Shared<StatusEffectData> data = gameData ? gameData->TryGetStatusEffectData(action.StatusEffectID) : nullptr;
    if (!data) {
        STATUS_LOG.Error("ConstructStatusEffectParam: Cannot find status effect data with id {}",
                         action.StatusEffectID);
        return nullptr;
    }
    const SkillActionValue& value = *call.actionSkillValue;
    Shared<BaseStatusEffectParam> param;
    // The effect's group decides which param class is created, and DoStatusEffectToTarget later
    // picks the sequence by testing for that class. A new group needs a case here, and also a
    // branch there unless the general sequence suits it.
    switch (data->StatusEffectGroup) {
    case StatusEffectGroupEnum::StatEffect: {
        auto stat = MakeShared<StatEffectParam>();
        stat->StatType = data->GetStatsParamType();
        param = stat;
        break;
    }
    case StatusEffectGroupEnum::FinalStatEffect: {
        auto stat = MakeShared<FinalStatEffectParam>();
        stat->StatType = data->GetStatsParamType();
        param = stat;
        break;
    }
    case StatusEffectGroupEnum::CrowdControlEffect: {
        auto crowdControl = MakeShared<CrowdControlEffectParam>();
        crowdControl->CrowdControlType = data->GetCrowdControlParamType();
        param = crowdControl;
        break;
    }
    case StatusEffectGroupEnum::DamageOverTimeEffect: {
        auto dot = MakeShared<DamageOverTimeEffectParam>();
        dot->TriggerDamageInterval = value.StatusEffectInterval;
        dot->ActionClassStats = action.ActionClassStats;
        dot->ActionRange = action.ActionRangeType;
        const Ref<BaseCharacterController> user =
            call.skillUser && call.skillUser->IsCharacter() ? call.skillUser->GetCharacterController() : nullptr;
        // Critical values are fixed when the param is built, from the best source at hand: the
        // character's stats controller, then the stats model that the user itself offers, then
        // zero. The second source serves users that are no character, and characters whose
        // controller has no model.
        if (user && user->StatsController() && user->StatsController()->StatsModel()) {
            dot->FinalCriticalDamage = user->StatsController()->CriticalStrikeDamage();
            dot->FinalCriticalRate = user->StatsController()->CriticalStrikeRate();
        } else if (const Shared<CharacterStatsModel> stats =
                       call.skillUser ? call.skillUser->GetStatsModel() : nullptr) {
            dot->FinalCriticalDamage = stats->CriticalStrikeDamage;
            dot->FinalCriticalRate = stats->CriticalStrikeRate;
        } else {
            // No stats: no critical hit.
            dot->FinalCriticalDamage = 0;
            dot->FinalCriticalRate = 0;
        }
        param = dot;
        break;
    }
    case StatusEffectGroupEnum::ElementalBarrierEffect: {
        auto barrier = MakeShared<ElementalBarrierEffectParam>();
        barrier->ElementType = data->GetElementTypeParamType();
        param = barrier;
        break;
    }
    case StatusEffectGroupEnum::CombatUtilityEffect: {
        auto utility = MakeShared<CombatUtilityEffectParam>();
        utility->CombatUtilityType = data->GetCombatUtilityEffectType();
        utility->BonusStatType = action.ActionClassStats;
        utility->Interval = value.StatusEffectInterval;
        // The parameter text is handed on unparsed with the effect. An action of this group can't
        // also use it freely: ApplyStatusEffectWithChanceAction reads its chance from the first
        // field of the same text.
        utility->ActionParam = action.ActionParams;
        utility->SkillActionLevel = value.SkillActionLevel;
        param = utility;
        break;
    }
    case StatusEffectGroupEnum::TokenEffect: param = MakeShared<TokenEffectParam>(); break;
    case StatusEffectGroupEnum::HealOverTime: {
        auto hot = MakeShared<HealOverTimeEffectParam>();
        hot->TriggerHealInterval = value.StatusEffectInterval;
        param = hot;
        break;
    }
    // A null return here keeps the shared assignments below from dereferencing an empty param.
    default:
        STATUS_LOG.Error("ConstructStatusEffectParam: Cannot find status effect group {}",
                         data->StatusEffectGroup.Value());
        return nullptr;
    }
    // From here on the fields common to all groups are filled in. ID, expiry condition and
    // individual duration come from the effect's data, the stack from the action, and the duration
    // from the action's skill value, so one effect can last differently under different actions.
    param->StatusEffectUser = call.skillUser;
    // Crowd control, damage over time and barriers keep the type that their kind gives them.
    const StatusEffectGroupEnum group = data->StatusEffectGroup;
    if (group != StatusEffectGroupEnum::CrowdControlEffect && group != StatusEffectGroupEnum::DamageOverTimeEffect &&
        group != StatusEffectGroupEnum::ElementalBarrierEffect)
        param->Type = data->Type;
    param->StatusEffectID = data->ID;
    param->Stack = action.GetStatusEffectStack();
    param->ExpireCondition = data->ExpireCondition;
    param->Duration = value.StatusEffectDuration;
    param->IsIndividualDuration = data->IsIndividualDuration;
    // The last argument is true for combat utility effects alone.
    param->Value = StatusEffectHelper::GetStatusEffectValue(call.skillUser, action, value,
                                                            group == StatusEffectGroupEnum::CombatUtilityEffect);
    return param;
}

StatusEffectResultModel ApplyStatusEffectAction::DoStatusEffectToTarget(const Shared<BaseStatusEffectParam>& param,
                                                                        const SkillActionCall& call,
                                                                        bool isHitGuaranteed, float baseEffectChance) {
    using Sequences = CombatLogicSequenceHelper;
    // The order of arguments differs by kind, and so does what is taken into account. Damage over
    // time uses the hit guarantee, the chance and the formula parameters.
    if (const auto dot = param.As<DamageOverTimeEffectParam>())
        return Sequences::DoDamageOverTimeEffectActionSequence(call.skillUser, call.target, isHitGuaranteed,
                                                               baseEffectChance, dot, call.additionalFormulaParams)
            .Result;
    // Neither the hit guarantee nor the base chance is handed on for healing over time, so a
    // chance parsed by the caller plays no part in this branch.
    if (const auto hot = param.As<HealOverTimeEffectParam>())
        return Sequences::DoHealOverTimeEffectActionSequence(call.skillUser, call.target, hot,
                                                             call.additionalFormulaParams)
            .Result;
    if (param.As<CrowdControlEffectParam>())
        return Sequences::DoCrowdControlEffectActionSequence(call.skillUser, call.target, isHitGuaranteed,
                                                             baseEffectChance, param)
            .Result;
    // Barriers take the base chance but not the hit guarantee.
    if (param.As<ElementalBarrierEffectParam>())
        return Sequences::DoElementalBarrierEffectActionSequence(call.skillUser, call.target, baseEffectChance, param)
            .Result;
    // Stat, final stat, combat utility and token effects end up here, as none of the casts above
    // matches them.
    return Sequences::DoStatusEffectActionSequence(call.skillUser, call.target, isHitGuaranteed, baseEffectChance,
                                                   param)
        .Result;
}

ISkillActionHandler::Result ApplyStatusEffectAction::HandleAction(const SkillActionCall& call) const {
    const Shared<BaseStatusEffectParam> param = ConstructStatusEffectParam(call);
    if (!param)
        return nullptr;
    return MakeShared<ApplyStatusEffectResultModel>(
        DoStatusEffectToTarget(param, call, call.isHitGuaranteed, StatRangeConfig::BASE_APPLY_STATUS_EFFECT_CHANCE),
        call.skillUser, call.target);
}

// Only the first comma-separated field is read, as a percentage: "35,abc" gives 35 times the
// percent ratio. The value isn't clamped here. Absent or unreadable text is logged and falls back
// to the minimum chance, not to the base chance that ApplyStatusEffectAction uses.
float ApplyStatusEffectWithChanceAction::GetBaseEffectChance(const SkillActionData& actionData) {
    const std::optional<std::string> params = ParamsText(actionData);
    const std::vector<std::string> parts = params ? Split(*params, ',') : std::vector<std::string>();
    if (parts.empty()) {
        CHANCE_LOG.Error(
            "GetBaseEffectChance: can't get chance to apply status effect due to missing action params for {}",
            actionData.ActionID);
        return StatRangeConfig::MIN_FINAL_APPLY_STATUS_EFFECT_CHANCE;
    }
    if (const auto chance = TryParseFloat(parts[0]))
        return *chance * GameFormula::PERCENT_TO_FLOAT_RATIO;
    CHANCE_LOG.Error("GetBaseEffectChance: can't get chance to apply status effect due to action params {} is invalid",
                     Join(parts, ","));
    return StatRangeConfig::MIN_FINAL_APPLY_STATUS_EFFECT_CHANCE;
}

ISkillActionHandler::Result ApplyStatusEffectWithChanceAction::HandleAction(const SkillActionCall& call) const {
    const Shared<BaseStatusEffectParam> param = ConstructStatusEffectParam(call);
    if (!param)
        return nullptr;
    // It rolls even when the run guarantees the hit.
    return MakeShared<ApplyStatusEffectWithChanceResultModel>(
        DoStatusEffectToTarget(param, call, false, GetBaseEffectChance(call.actionData)), call.skillUser, call.target);
}

ISkillActionHandler::Result ApplyStatusEffectWhenAttackMissAction::HandleAction(const SkillActionCall& call) const {
    // The most recently added action of the map; a replaced entry keeps its place.
    bool isPreviousMissed = true;
    // A single success in the last entry cancels the miss. Results of miss and hit mean no effect,
    // while miss and null still count as missed. With no earlier actions, or an entry without
    // results, the flag stays true and the effect is applied.
    if (!call.actionResults.empty()) {
        for (const auto& result : (call.actionResults.end() - 1)->second) {
            if (result && result->IsSuccess())
                isPreviousMissed = false;
        }
    }
    // Built before the miss is considered, because the record carries the param in both cases. An
    // effect that can't be built thus returns null even when the previous action hit.
    const Shared<BaseStatusEffectParam> param = ConstructStatusEffectParam(call);
    if (!param)
        return nullptr;
    // This record is what gets reported when the previous action succeeded: it names the param,
    // user and target, but no sequence has run.
    StatusEffectResultModel record{param, call.skillUser, call.target};
    // The hit is passed as guaranteed here regardless of call.isHitGuaranteed.
    if (isPreviousMissed)
        record = DoStatusEffectToTarget(param, call, true, StatRangeConfig::BASE_APPLY_STATUS_EFFECT_CHANCE);
    return MakeShared<ApplyStatusEffectWhenAttackMissResultModel>(record, call.skillUser, call.target);
}

ISkillActionHandler::Result AdjustFinalStatAction::HandleAction(const SkillActionCall& call) const {
    auto param = MakeShared<AdjustFinalStatParam>();
    // The adjustment is identified by the action's ID, not by a status effect ID, and the stat to
    // adjust is taken from ActionClassStats.
    param->AdjustFinalStatID = call.actionData.ActionID;
    param->AdjustStatUser = call.skillUser;
    param->StatType = call.actionData.ActionClassStats;
    param->Value = call.ActionValue();
    const auto outcome = CombatLogicSequenceHelper::DoAdjustFinalStatActionSequence(call.skillUser, call.target, param,
                                                                                    call.isHitGuaranteed);
    return MakeShared<AdjustFinalStatActionResultModel>(outcome.Result, call.skillUser, call.target);
}

// ---- removal

namespace {

struct GroupAndType {
    StatusEffectGroupEnum group;
    StatusEffectTypeEnum type;
};

// Reads "group" or "group,type", with blanks around either part allowed. The type is optional, and
// fields after the second are ignored. If the group is missing or unknown, the type isn't read at
// all and both come back empty.
GroupAndType GetStatusEffectGroupAndType(const SkillActionData& actionData) {
    const std::optional<std::string> params = ParamsText(actionData);
    std::vector<std::string> parts = params ? Split(*params, ',') : std::vector<std::string>();
    if (parts.empty()) {
        REMOVE_LOG.Error("GetStatusEffectGroupAndType: can't get StatusEffectGroup due to missing action params for {}",
                         actionData.ActionID);
        return {};
    }
    for (std::string& part : parts)
        part = Trim(part);
    const StatusEffectGroupEnum group = StatusEffectGroupEnum::FromString(parts[0]);
    if (!group) {
        REMOVE_LOG.Error("GetStatusEffectGroupAndType: can't get StatusEffectGroup due to can't parse string <{}> to "
                         "StatusEffectGroupEnum",
                         parts[0]);
        return {};
    }
    GroupAndType result{group, {}};
    // Unlike the group, a type name isn't checked after parsing: whatever FromString returns is
    // passed on without a log entry.
    if (parts.size() > 1 && !parts[1].empty())
        result.type = StatusEffectTypeEnum::FromString(parts[1]);
    return result;
}

} // namespace

// Serves removal both in random and in non-random order; the caller chooses with isRandom. The
// action value is the count and is cut to a whole number, so 2.9 removes at most what a value of 2
// would.
ISkillActionHandler::Result RemoveStatusEffectAction::Remove(const SkillActionCall& call, bool isRandom) {
    const GroupAndType groupAndType = GetStatusEffectGroupAndType(call.actionData);
    // Without a group nothing is removed, and the removal still succeeds.
    const RemoveStatusEffectResultModel record = CombatLogicSequenceHelper::DoRemoveStatusEffectActionSequence(
        call.target, groupAndType.group, AmountOf(call.ActionValue()), isRandom, groupAndType.type);
    return MakeShared<RemoveStatusEffectActionResultModel>(record, call.skillUser, call.target);
}

// Picks the effect by the action's StatusEffectID and ignores the parameter text, unlike Remove,
// which selects by group and type.
ISkillActionHandler::Result RemoveStatusEffectStackAction::HandleAction(const SkillActionCall& call) const {
    const RemoveStatusEffectResultModel record = CombatLogicSequenceHelper::DoRemoveStatusEffectStackActionSequence(
        call.target, call.actionData.StatusEffectID, AmountOf(call.ActionValue()));
    return MakeShared<RemoveStatusEffectActionResultModel>(record, call.skillUser, call.target);
}

ISkillActionHandler::Result ResetBarrierCooldownAction::HandleAction(const SkillActionCall& call) const {
    // dynamic_cast turns a null target or one that is no enemy into null, so both simply end as no
    // hit. An enemy without a barrier controller does too, and each case still returns a result,
    // with isHit false.
    auto* const enemy = dynamic_cast<EnemyCharacterController*>(call.target);
    const bool isHit = enemy && enemy->BarrierSkillController();
    if (isHit)
        enemy->BarrierSkillController()->SetBarrierReady();
    return MakeShared<ResetBarrierCooldownActionResultModel>(
        ResetBarrierCooldownResultModel{call.skillUser, call.target, isHit}, call.skillUser, call.target);
}

} // namespace pellinor
