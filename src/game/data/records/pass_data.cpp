/*
 * Ties the growth pass and membership records to their serialized keys. The keys are written out
 * apart from the member names, so a member can be renamed freely, while a changed key no longer
 * matches existing data. Nested records, such as the objectives of a pass, are described by their
 * own Describe.
 */
#include "game/data/records/pass_data.h"

namespace pellinor {

void GrowthPassTierLevelData::Describe(Fields& fields) {
    fields("id", Id);
    fields("growth_pass_tier_parent_id", TierParentId);
    fields("growth_pass_tier_id", TierId);
    fields("growth_pass_objective_id", ObjectiveId);
    fields("reward_id", RewardId);
}

void GrowthPassObjectiveData::Describe(Fields& fields) {
    fields("id", Id);
    fields("tier_levels", TierLevelByTierId);
    fields("progress_conditions", ProgressConditions);
}

void GrowthPassData::Describe(Fields& fields) {
    fields("id", Id);
    fields("default_tier_ids", DefaultTierIds);
    // The key is shorter than the member's name; the data knows nothing of the word progress here.
    fields("unlock_conditions", UnlockProgressConditions);
    fields("objectives", Objectives);
    fields("growth_pass_type", GrowthPassCategoryType);
    fields("localization_name", LocalizationName);
    fields("localization_description", LocalizationDescription);
    fields("localization_header", LocalizationHeader);
    fields("background_atlas_name", BackgroundAtlasName);
    fields("background_icon_name", BackgroundIconName);
}

void GrowthPassTierData::Describe(Fields& fields) {
    fields("id", Id);
    fields("growth_pass_id", GrowthPassId);
    fields("tier_type", TierType);
}

void SubscriptionData::Describe(Fields& fields) {
    fields("id", Id);
    fields("reward_ids", RewardIds);
    fields("max_stack", MaxStack);
    // The data says plain type, although the member is called MembershipType.
    fields("type", MembershipType);
    fields("item_icon_atlas_name", ItemIconAtlasName);
    fields("item_icon_sprite_name", ItemIconSpriteName);
}

} // namespace pellinor
