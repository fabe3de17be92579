/*
 * Holds growth passes and memberships as plain records. A pass contains its objectives, and an
 * objective its tier levels, so a reward is found by going from Objectives through
 * TierLevelByTierId to RewardId. Tiers are separate records that point back to their pass by id.
 */
#pragma once

#include "game/backend/enums/reward_enums.h"
#include "game/data/records/condition_data.h"

namespace pellinor {

/// The reward of one objective in one tier of a growth pass.
struct GrowthPassTierLevelData {
    void Describe(Fields& fields);

    std::string Id;
    std::string TierParentId;
    std::string TierId;
    std::string ObjectiveId;
    std::string RewardId;
};

struct GrowthPassObjectiveData {
    void Describe(Fields& fields);

    std::string Id;
    // One entry at most for a tier id, so an objective cannot give two reward ids in one tier.
    Map<std::string, Shared<GrowthPassTierLevelData>> TierLevelByTierId;
    Map<std::string, Shared<GameConditionData>> ProgressConditions;
};

struct GrowthPassData {
    void Describe(Fields& fields);

    std::string Id;
    std::vector<std::string> DefaultTierIds; // held without buying
    Map<std::string, Shared<GameConditionData>> UnlockProgressConditions;
    Map<std::string, Shared<GrowthPassObjectiveData>> Objectives;
    GrowthPassCategoryTypeEnum GrowthPassCategoryType;
    std::string LocalizationName;
    std::string LocalizationDescription;
    std::string LocalizationHeader;
    std::string BackgroundAtlasName;
    std::string BackgroundIconName;
};

struct GrowthPassTierData {
    void Describe(Fields& fields);

    std::string Id;
    // The link runs from tier to pass; the pass lists only its default tiers.
    std::string GrowthPassId;
    // A tier counts as free until its data says otherwise.
    TierTypeEnum TierType = TierTypeEnum::Free;
};

/// A membership.
struct SubscriptionData {
    void Describe(Fields& fields);

    std::string Id;
    std::vector<std::string> RewardIds;
    int MaxStack = 0;
    MembershipTypeEnum MembershipType;
    std::string ItemIconAtlasName;
    std::string ItemIconSpriteName;
};

} // namespace pellinor
