#pragma once

#include "game/backend/models/reward_models.h"

namespace pellinor {

/// One level of a growth pass, reached when all of its conditions are completed.
struct GrowthPassObjectiveProgressionModel {
    void Describe(Fields& fields);

    /// Lists the tiers whose reward has been claimed.
    Map<std::string, DateTime> ClaimedAtByTier;
    ConditionProgressionTable ConditionProgressions;
};

struct GrowthPassModel {
    void Describe(Fields& fields);

    /// Whether the player holds each tier.
    Map<std::string, bool> Tiers;
    /// The pass is unlocked when all of these are completed.
    ConditionProgressionTable UnlockConditionProgressions;
    Map<std::string, Shared<GrowthPassObjectiveProgressionModel>> ObjectiveProgressions;
};

/// By pass id.
using GrowthPassTable = Map<std::string, Shared<GrowthPassModel>>;

struct GrowthPassClaimRewardResponseModel : FeatureClaimResponseModel {
    void Describe(Fields& fields);

    GrowthPassTable GrowthPasses;
};

/// Pushed when a pass has made progress.
struct GrowthPassProgressionUpdatedResponseModel {
    void Describe(Fields& fields);

    std::optional<DateTime> UpdatedAt;
    GrowthPassTable UpdatedPlayerGrowthPasses;
};

} // namespace pellinor
