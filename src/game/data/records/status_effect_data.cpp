/*
 * Binds status effects and summoned objects to their data keys, and turns two numbers of a status
 * effect from text into integers. Describe stores the stack limit and sort order as raw text, and
 * StackLimit and SortOrder parse it on each call, so there is no cached number to keep in step.
 */
#include "game/data/records/status_effect_data.h"

#include "engine/core/text.h"

#include <climits>

namespace pellinor {

void StatusEffectData::Describe(Fields& fields) {
    fields("status_effect_id", ID);
    fields("status_effect_group", StatusEffectGroup);
    fields("type", Type);
    fields("expire_condition", ExpireCondition);
    fields("expire_condition_param", ExpireConditionParam);
    fields("param_type", ParamType);
    fields("is_stackable", IsStackable);
    fields("is_removable", IsRemovable);
    fields("is_individual_duration", IsIndividualDuration);
    fields("is_ignore_stack_count", IsIgnoreStackCount);
    fields("stack_limit", stackLimit);
    fields("sort_order", sortOrder);
    fields("status_icon_name", StatusIconName);
    fields("localization_name", LocalizationName);
    fields("localization_desc", LocalizationDesc);
    fields("afflicted_vfx_path", AfflictedVFXPath);
    fields("caster_vfx_path", CasterVFXPath);
    fields("is_remove_on_skill_user_death", IsRemoveOnSkillUserDeath);
    fields("is_remove_from_previous_targets", IsRemoveFromPreviousTargets);
}

void SummonObjectData::Describe(Fields& fields) {
    fields("id", Id);
    fields("animator_layer", AnimatorLayer);
    // The key and the member have different names here, as they do for `action_value` below;
    // search for both when tracing a field.
    fields("prefab_name", ObjectAssetName);
    fields("is_single_summon", IsSingleSummon);
    fields("skill_handler_id", SkillHandlerId);
    fields("action_ids", ActionIds);
    fields("combat_level_ref_params", CombatLevelReferenceParams);
    fields("stat_ref", StatReferenceType);
    fields("ref_stats", ReferenceStats);
    fields("ref_stats_multiplier", ReferenceStatsMultiplier);
    fields("custom_stats", CustomStats);
    fields("custom_stats_value", CustomStatsValue);
    fields("range", Range);
    fields("action_class_stat", ActionClassStat);
    fields("action_value", ActionClassValue);
    fields("action_value_up", ActionValueUp);
    fields("expire_when_owner_dead", ExpireWhenOwnerDead);
    fields("expire_when_wave_ended", ExpireWhenWaveEnded);
    fields("can_be_hit", CanBeHit);
}

// A text of 5 gives 5, while text that is not a number gives INT_MAX. IsHideStackCount compares
// this result with 1, so an unlimited stackable effect still shows its count unless
// IsIgnoreStackCount is set.
int StatusEffectData::StackLimit() const {
    return TryParseInt(stackLimit).value_or(INT_MAX);
}

// Effects without a number all share INT_MAX and so tie with each other. Adding to the result
// could overflow.
int StatusEffectData::SortOrder() const {
    return TryParseInt(sortOrder).value_or(INT_MAX);
}

} // namespace pellinor
