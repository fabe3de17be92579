/*
 * Parses the text fields of the debug status effects into enums and copies them into the battle's
 * parameter structs. Each kind's `SerializeDebugParam` runs the base parse and then its own;
 * `ToStatusEffectParam` creates the matching struct, lets `Fill` set the shared fields and adds
 * the kind's own. For every kind but the stat one, the caller has to parse after editing a text
 * and before converting, or the struct carries the enums of the earlier parse.
 */
#include "game/debug/status_effect_debug_params.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/status/status_effect_params.h"
#include "game/combat/skills/actions/skill_action_helper.h"
#include "game/debug/base_debug_tools.h"

namespace pellinor {

void BaseStatusEffectDebugParam::SerializeDebugParam() {
    expireCondition = StatusEffectExpireConditionEnum::FromString(ExpireCondition);
}

void BaseStatusEffectDebugParam::Fill(BaseStatusEffectParam& param, BaseCharacterController* user) const {
    param.StatusEffectUser = user;
    param.StatusEffectID = StatusEffectID;
    param.Stack = Stack;
    // Taken from the parsed enum, so an edit to the `ExpireCondition` text arrives here only after
    // `SerializeDebugParam`. Stack and duration are copied as entered, with no range check.
    param.ExpireCondition = expireCondition;
    param.Duration = Duration;
}

void StatEffectDebugParam::SerializeDebugParam() {
    BaseStatusEffectDebugParam::SerializeDebugParam();
    statusEffectType = StatusEffectTypeEnum::FromString(StatusEffectType);
    actionStatType = BonusStatTypeEnum::FromString(ActionStatType);
    targetStatType = BonusStatTypeEnum::FromString(TargetStatType);
}

std::unique_ptr<BaseStatusEffectParam> StatEffectDebugParam::ToStatusEffectParam(BaseCharacterController* user) {
    // Has to come before `Fill`, which copies the parsed expiry condition.
    SerializeDebugParam();
    auto param = std::make_unique<StatEffectParam>();
    Fill(*param, user);
    param->Type = statusEffectType;
    param->StatType = targetStatType;
    // The entered value is scaled by the user's `actionStatType` stat, while `targetStatType`
    // above goes into the struct unscaled as the effect's stat.
    param->Value = SkillActionHelper::ScaleByUserStat(user, actionStatType, Value());
    return param;
}

void CrowdControlEffectDebugParam::SerializeDebugParam() {
    BaseStatusEffectDebugParam::SerializeDebugParam();
    crowdControlType = CrowdControlTypeEnum::FromString(CrowdControlType);
}

std::unique_ptr<BaseStatusEffectParam>
CrowdControlEffectDebugParam::ToStatusEffectParam(BaseCharacterController* user) {
    auto param = std::make_unique<CrowdControlEffectParam>();
    Fill(*param, user);
    param->CrowdControlType = crowdControlType;
    // This kind overrides `Value` to return 0, so a number given to `SetValue`, say 25, still
    // arrives as 0.
    param->Value = Value();
    return param;
}

void DamageOverTimeEffectDebugParam::SerializeDebugParam() {
    BaseStatusEffectDebugParam::SerializeDebugParam();
    actionClassStat = BonusStatTypeEnum::FromString(ActionClassStat);
    actionRange = ActionRangeTypeEnum::FromString(ActionRange);
}

std::unique_ptr<BaseStatusEffectParam>
DamageOverTimeEffectDebugParam::ToStatusEffectParam(BaseCharacterController* user) {
    auto param = std::make_unique<DamageOverTimeEffectParam>();
    Fill(*param, user);
    param->TriggerDamageInterval = TriggerDamageInterval;
    // Here the base `Value` applies, so 25 given to `SetValue` arrives as 25.
    param->Value = Value();
    param->ActionClassStats = actionClassStat;
    param->ActionRange = actionRange;
    param->FinalCriticalRate = FinalCriticalRate;
    param->FinalCriticalDamage = FinalCriticalDamage;
    return param;
}

void ElementalBarrierEffectDebugParam::SerializeDebugParam() {
    BaseStatusEffectDebugParam::SerializeDebugParam();
    elementType = ElementTypeEnum::FromString(ElementType);
}

std::unique_ptr<BaseStatusEffectParam>
ElementalBarrierEffectDebugParam::ToStatusEffectParam(BaseCharacterController* user) {
    auto param = std::make_unique<ElementalBarrierEffectParam>();
    Fill(*param, user);
    param->ElementType = elementType;
    // As with crowd control, the override yields 0 whatever `SetValue` stored.
    param->Value = Value();
    return param;
}

void CombatUtilityEffectDebugParam::SerializeDebugParam() {
    BaseStatusEffectDebugParam::SerializeDebugParam();
    combatUtilityType = CombatUtilityEffectTypeEnum::FromString(CombatUtilityType);
    bonusStatType = BonusStatTypeEnum::FromString(BonusStatType);
    statusEffectType = StatusEffectTypeEnum::FromString(StatusEffectType);
}

std::unique_ptr<BaseStatusEffectParam>
CombatUtilityEffectDebugParam::ToStatusEffectParam(BaseCharacterController* user) {
    auto param = std::make_unique<CombatUtilityEffectParam>();
    Fill(*param, user);
    param->Type = statusEffectType;
    param->CombatUtilityType = combatUtilityType;
    param->BonusStatType = bonusStatType;
    // This is the one kind that passes on the base class's `ActionParam`, as a JSON value; the
    // others leave that text out of their structs.
    param->ActionParam = JsonValue::From(ActionParam);
    param->Interval = Interval;
    param->SkillActionLevel = SkillActionLevel;
    param->Value = Value();
    return param;
}

Map<StatusEffectGroupEnum, std::vector<Shared<BaseStatusEffectDebugParam>>>
StatusEffectDebugParamsPreset::CreatePresets() {
    // No return follows, so this call must not come back normally: callers get the raised error
    // and no map.
    RaiseDebugToolsError("StatusEffectDebugParamsPreset", "CreatePresets", false);
}

} // namespace pellinor
