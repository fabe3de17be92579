/*
 * Describes the skill, action and enemy records, and computes the values that depend on a skill's
 * level or its indicator. The Describe of a derived record calls those of its bases and adds its
 * own keys to the same Fields. Values by level all go through AtLevel, which adds a levelled
 * increase to a base. Questions about indicators go through SkillIndicatorDataHelper to
 * GameDataManager, which must therefore be available before they are asked.
 */
#include "game/data/records/skill_data.h"

#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

// Called by the combat, flash, enemy cutscene and enemy phase skills with their own Fields, so a
// key added here must not clash with any of theirs.
void ISkillAutoSelectTargetData::Describe(Fields& fields) {
    fields("auto_target_type", autoTargetType);
    fields("auto_target_type_param", autoTargetTypeParam);
    fields("auto_trigger_condition_ids", autoTriggerConditions);
    fields("auto_target_condition", autoTargetCondition);
    fields("auto_target_param_operation", autoTargetParamOperation);
    fields("auto_target_param_stat", autoTargetParamStat);
    fields("auto_target_condition_value", autoTargetConditionValue);
}

void IAOESkillData::Describe(Fields& fields) {
    fields("player_skill_indicator_id", PlayerFactionIndicatorId);
    fields("enemy_skill_indicator_id", EnemyFactionIndicatorId);
    fields("size_width", SkillWidth);
    fields("size_length", SkillLength);
}

void SkillData::Describe(Fields& fields) {
    fields("id", Id);
    fields("character_id", CharacterId);
    fields("skill_quality", SkillQuality);
    fields("action_ids", ActionIds);
    fields("max_targets", MaxTargets);
    fields("localization_desc", LocalizationDesc);
    fields("target_group_filter", TargetGroupFilter);
    fields("skill_icon_name", SkillIconName);
    fields("localization_name", LocalizationName);
}

// Each base adds its part to one flat record. Dropping a call would leave that base's members
// undescribed, without any error here.
void CombatSkillData::Describe(Fields& fields) {
    SkillData::Describe(fields);
    IAOESkillData::Describe(fields);
    ISkillAutoSelectTargetData::Describe(fields);
    fields("cooldown", Cooldown);
    fields("initial_cooldown", InitialCooldown);
    fields("animation_state_name", AnimationStateName);
}

// Flash and enemy cutscene skills reach SkillData through this method, so they do not call
// SkillData::Describe themselves; doing so would describe its keys twice.
void CutsceneSkillData::Describe(Fields& fields) {
    SkillData::Describe(fields);
    fields("cutscene_action_id", CutsceneActionID);
    fields("cutscene_path", CutsceneAssetPath);
    fields("skip_cutscene_anim_state_name", SkipCutsceneAnimationStateName);
    fields("cutscene_sfx_id", CutsceneSFXId);
    fields("cut_in_vo_id", CutinVOId);
}

void FlashSkillData::Describe(Fields& fields) {
    CutsceneSkillData::Describe(fields);
    IAOESkillData::Describe(fields);
    ISkillAutoSelectTargetData::Describe(fields);
    fields("cost", Cost);
    fields("combat_atlas_name", CombatAtlasName);
    fields("combat_icon_name", CombatIconName);
    fields("is_indicator_target_required", IsIndicatorTargetRequired);
    fields("is_indicator_interactive", IsIndicatorInteractive);
}

void EnemyCutsceneSkillData::Describe(Fields& fields) {
    CutsceneSkillData::Describe(fields);
    ISkillAutoSelectTargetData::Describe(fields);
    fields("cooldown", Cooldown);
    fields("initial_cooldown", InitialCooldown);
    fields("skill_level", SkillLevel);
    // This record does not call IAOESkillData::Describe, so it names the two sizes itself, under
    // the same keys that the area skills use.
    fields("size_width", SkillWidth);
    fields("size_length", SkillLength);
}

void PassiveSkillData::Describe(Fields& fields) {
    SkillData::Describe(fields);
    // Each value comes with an _up partner, the increase that AtLevel multiplies for the skill's
    // level.
    fields("trigger_param", TriggerParam);
    fields("trigger_param_up", TriggerParamUp);
    fields("trigger_param_2", TriggerParam2);
    fields("trigger_param_2_up", TriggerParam2Up);
    fields("cooldown", Cooldown);
    fields("cooldown_up", CooldownUp);
}

void MachinaSkillData::Describe(Fields& fields) {
    SkillData::Describe(fields);
    fields("mp_requirement", MachinaPointRequire);
    fields("skill_icon_atlas", SkillIconAtlasName);
    fields("cut_in_atlas", CutinAtlas);
    fields("cut_in_icon_name", CutinIconName);
    fields("cooldown", Cooldown);
    fields("initial_cooldown", InitialCooldown);
    fields("cut_in_vo_id", CutinVOId);
}

void EnemyPhaseSkillData::Describe(Fields& fields) {
    SkillData::Describe(fields);
    IAOESkillData::Describe(fields);
    ISkillAutoSelectTargetData::Describe(fields);
    fields("animation_state_name", AnimationStateName);
}

void EnemyBarrierSkillData::Describe(Fields& fields) {
    // This record does not build on SkillData::Describe, so it has to name its own id.
    fields("id", ID);
    fields("barrier_action_ids", BarrierActionIds);
    fields("initial_cooldown", InitialCooldown);
    fields("cooldown", Cooldown);
    fields("animation_state_name", AnimationStateName);
}

void EnemyPhaseData::Describe(Fields& fields) {
    fields("id", Id);
    fields("character_id", CharacterId);
    fields("phase_number", PhaseNumber);
    fields("is_initial_phase", IsInitialPhase);
    fields("phases_hp_condition_value", PhaseHPConditionValue);
    fields("phase_action_type", PhaseActionType);
    fields("phase_action_param", PhaseActionParam);
}

void EnemyHyperGaugeData::Describe(Fields& fields) {
    fields("id", ID);
    fields("initial_gauge_value", InitialGaugeValue);
    fields("enable_phase", EnablePhase);
    fields("is_auto_regen_gauge", IsAutoRegenGauge);
    fields("base_gauge_regen_per_second", BaseGaugeRegenRate);
    fields("gauge_update_params", GaugeUpdateParams);
    fields("max_gauge_value", MaxGaugeValue);
    fields("consume_gauge_at_value", ConsumeAt);
    fields("consume_gauge_action_type", ConsumeActionType);
}

void EnemySkillLocalizationData::Describe(Fields& fields) {
    fields("id", EnemyId);
    fields("skill_name_localization_keys", SkillNameLocalizationKeys);
    fields("skill_detail_localization_keys", SkillDetailLocalizationKeys);
}

void SkillIndicatorData::Describe(Fields& fields) {
    fields("id", Id);
    fields("aoe_type", TargetingType);
    fields("prefab_path", AssetPath);
}

void SkillAutoTriggerConditionData::Describe(Fields& fields) {
    fields("id", Id);
    fields("auto_trigger_condition_type", ConditionType);
    fields("condition_params", ConditionParams);
}

void CharacterBasicAttackData::Describe(Fields& fields) {
    fields("id", Id);
    fields("action_ids", ActionIds);
    fields("animation_state_name", AnimationStateName);
}

void SkillActionData::Describe(Fields& fields) {
    fields("action_id", ActionID);
    fields("action_class", ActionClass);
    fields("action_class_stats", ActionClassStats);
    fields("action_range_type", ActionRangeType);
    // The value, the duration and the interval are each a pair of base and _up increase, joined by
    // the AtLevel methods further down.
    fields("action_value", ActionValue);
    fields("action_value_up", ActionValueUp);
    fields("action_params", ActionParams);
    fields("fixed_chance", FixedChance);
    fields("max_targets", MaxTargets);
    fields("target_group", TargetGroup);
    fields("target_group_filter", TargetGroupFilter);
    fields("target_group_param", TargetGroupParam);
    fields("target_condition", TargetCondition);
    fields("target_operation", TargetOperation);
    fields("condition_stat", ConditionStat);
    fields("target_condition_value", TargetConditionValue);
    fields("summon_object_id", SummonObjectId);
    fields("status_effect_id", StatusEffectID);
    fields("status_effect_stack", StatusEffectStack);
    fields("duration", Duration);
    fields("duration_up", DurationUp);
    fields("interval", Interval);
    fields("interval_up", IntervalUp);
    fields("hit_sound_id", HitSoundId);
    fields("miss_sound_id", MissSoundId);
}

namespace {

// Prefers the player's indicator and falls back to the enemy's; with neither set, the id is empty.
// The result refers to a string inside the skill, so the skill must outlive it.
const std::string& EitherIndicatorId(const IAOESkillData& skill) {
    return skill.PlayerFactionIndicatorId.empty() ? skill.EnemyFactionIndicatorId : skill.PlayerFactionIndicatorId;
}

// Adds the increase, times the multiplier that CharacterHelper gives for the level and the extra
// levels, to the base. A base of 10, an increase of 2 and a multiplier of 3 give 16. A missing
// part counts as 0, so a value without an increase stays the same at every level.
float AtLevel(std::optional<float> base, std::optional<float> increase, int skillLevel,
              const std::vector<int>& extraLevels, float extraValue) {
    return base.value_or(0) +
           increase.value_or(0) * CharacterHelper::GetLevelMultiplierValue(skillLevel, extraLevels, extraValue);
}

} // namespace

// A skill may carry the indicator of just one faction, so either one can settle the targeting
// type.
SkillTargetingTypeEnum IAOESkillData::GetTargetingType() const {
    return SkillIndicatorDataHelper::GetTargetingType(EitherIndicatorId(*this));
}

// Uses the player's id alone; an enemy indicator does not stand in for it here.
std::string IAOESkillData::GetPlayerFactionIndicatorAssetPath() const {
    return SkillIndicatorDataHelper::GetIndicatorAssetPath(PlayerFactionIndicatorId);
}

std::string IAOESkillData::GetEnemyFactionIndicatorAssetPath() const {
    return SkillIndicatorDataHelper::GetIndicatorAssetPath(EnemyFactionIndicatorId);
}

// Goes by the player's indicator alone, where the IAOESkillData version can fall back to the
// enemy's.
SkillTargetingTypeEnum FlashSkillData::GetTargetingType() const {
    return SkillIndicatorDataHelper::GetTargetingType(PlayerFactionIndicatorId);
}

// Here the enemy's indicator stands in when the player's id is empty, so the path may belong to
// either faction.
std::string FlashSkillData::GetPlayerFactionIndicatorAssetPath() const {
    return SkillIndicatorDataHelper::GetIndicatorAssetPath(EitherIndicatorId(*this));
}

// Index 0 picks the first parameter and its increase. Any other index, negative ones included,
// picks the second, so no index is rejected.
float PassiveSkillData::GetTriggerParamValueAtLevel(int skillLevel, const std::vector<int>& extraLevels,
                                                    float extraValue, int index) const {
    return index == 0 ? AtLevel(TriggerParam, TriggerParamUp, skillLevel, extraLevels, extraValue)
                      : AtLevel(TriggerParam2, TriggerParam2Up, skillLevel, extraLevels, extraValue);
}

// A negative CooldownUp shortens the cooldown as the multiplier grows. The sum is returned as it
// is, without a lower bound.
float PassiveSkillData::GetCooldownValueAtLevel(int skillLevel, const std::vector<int>& extraLevels,
                                                float extraValue) const {
    return AtLevel(Cooldown, CooldownUp, skillLevel, extraLevels, extraValue);
}

// An action with neither value nor increase gives 0, so the result does not tell a missing value
// from a real 0.
float SkillActionData::GetActionValueAtLevel(int skillLevel, const std::vector<int>& extraLevels,
                                             float extraValue) const {
    return AtLevel(ActionValue, ActionValueUp, skillLevel, extraLevels, extraValue);
}

float SkillActionData::GetDurationAtLevel(int skillLevel, const std::vector<int>& extraLevels, float extraValue) const {
    return AtLevel(Duration, DurationUp, skillLevel, extraLevels, extraValue);
}

// Gives 0 for an action without an interval, so a caller that divides by the result or steps by it
// has to check first.
float SkillActionData::GetIntervalAtLevel(int skillLevel, const std::vector<int>& extraLevels, float extraValue) const {
    return AtLevel(Interval, IntervalUp, skillLevel, extraLevels, extraValue);
}

// Without a status effect the count is 0, even if a stack is set. With one,
// DEFAULT_STATUS_EFFECT_STACK is both the fallback for a missing stack and the minimum for a
// smaller one.
int SkillActionData::GetStatusEffectStack() const {
    return StatusEffectID.empty() ? 0 : std::max(StatusEffectStack.value_or(0), DEFAULT_STATUS_EFFECT_STACK);
}

// An id without a record is no error here: the path is then empty, and callers have to check for
// that before they load anything.
std::string SkillIndicatorDataHelper::GetIndicatorAssetPath(std::string_view skillIndicatorID) {
    const auto indicator = Require<GameDataManager>().TryGetSkillIndicatorData(skillIndicatorID);
    return indicator ? indicator->AssetPath : "";
}

// An id without a record gives NONE, the same answer as an indicator whose own type is NONE.
SkillTargetingTypeEnum SkillIndicatorDataHelper::GetTargetingType(std::string_view skillIndicatorID) {
    const auto indicator = Require<GameDataManager>().TryGetSkillIndicatorData(skillIndicatorID);
    return indicator ? indicator->TargetingType : SkillTargetingTypeEnum::NONE;
}

// Takes the id of the faction asked for and never swaps in the other's, so the result can be empty
// for a known faction too.
std::string SkillIndicatorDataHelper::GetIndicatorIdFromAOESkill(const IAOESkillData& skill,
                                                                 GameplayFactionEnum faction) {
    switch (faction) {
    case GameplayFactionEnum::Player: return skill.GetPlayerFactionIndicatorId();
    case GameplayFactionEnum::Enemy: return skill.GetEnemyFactionIndicatorId();
    }
    // Both cases above return, so only another faction gets here. A faction added to the enum is
    // logged and gets an empty id until it has a case of its own.
    DebugLogHelper::LogException(std::invalid_argument("Unsupport faction:" + EnumName(faction)));
    return {};
}

} // namespace pellinor
