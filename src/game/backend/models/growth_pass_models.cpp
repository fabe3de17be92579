/*
 * Maps growth passes, their objectives, claim replies and pushed updates to their wire keys. A
 * GrowthPassTable holds passes, and a pass holds its objectives with their conditions and claims.
 */
#include "game/backend/models/growth_pass_models.h"

namespace pellinor {

void GrowthPassObjectiveProgressionModel::Describe(Fields& fields) {
    fields("ClaimedAtByTier", ClaimedAtByTier);
    fields("ConditionProgressions", ConditionProgressions);
}

void GrowthPassModel::Describe(Fields& fields) {
    fields("Tiers", Tiers);
    fields("UnlockConditionProgressions", UnlockConditionProgressions);
    fields("ObjectiveProgressions", ObjectiveProgressions);
}

void GrowthPassClaimRewardResponseModel::Describe(Fields& fields) {
    FeatureClaimResponseModel::Describe(fields);
    // The key is singular, yet it carries a whole table of passes by id.
    fields("PlayerGrowthPass", GrowthPasses);
}

void GrowthPassProgressionUpdatedResponseModel::Describe(Fields& fields) {
    fields("UpdatedAt", UpdatedAt);
    fields("UpdatedPlayerGrowthPasses", UpdatedPlayerGrowthPasses);
}

} // namespace pellinor
