#pragma once

#include "game/backend/enums/currency_id.h"
#include "game/backend/enums/item_enums.h"
#include "game/backend/enums/reward_enums.h"

namespace pellinor {

/// One line of a reward group.
struct RewardItemData {
    void Describe(Fields& fields);

    std::string RewardID;
    std::string ItemID;
    RewardTypeEnum Type = RewardTypeEnum::None;
    int Amount = 0;
    int MinAmount = 0;
    int MaxAmount = 0;
    float Rate = 0;
    std::string Action;
    std::string ActionParameters; // a special treatment of the line, such as instant stamina
};

/// A reward group.
struct RewardGameDataModel {
    void Describe(Fields& fields);

    std::string ID;
    std::vector<Shared<RewardItemData>> Items;
};

/// A drop that an act lists.
struct StageRewardModel {
    void Describe(Fields& fields);

    std::string ID;
    std::string RewardID;
    std::string ItemID;
    RewardTypeEnum ItemType = RewardTypeEnum::None;
    int ItemAmount = 0;
    std::string Action;
    std::string ActionParameters;
    int ItemAmountMin = 0;
    int ItemAmountMax = 0;
    float Rate = 0;
};

/// The rewards of a stage, by what they are paid for.
struct RewardData {
    /// The first list of a type stays.
    bool TryAddFixedReward(StageRewardTypeEnum type, std::vector<Shared<RewardItemData>> rewards) {
        return FixedRewards.TryAdd(type, std::move(rewards));
    }

    Map<StageRewardTypeEnum, std::vector<Shared<RewardItemData>>> FixedRewards;
};

/// A reward line whose action replaces its item by another.
struct ActionRewardItemData {
    std::string RewardId;
    std::string OriginalItemId;
    std::string ReplacedItemId;
    RewardTypeEnum Type = RewardTypeEnum::None;
    int Amount = 0;
};

/// An alchemy recipe, with amounts by item id.
struct RecipeModel {
    void Describe(Fields& fields);
    /// The first result; empty without any.
    std::string ResultItemId() const { return Results.empty() ? "" : Results.begin()->first; }

    std::string Id;
    Map<std::string, int> Materials;
    Map<std::string, int> Results;
    CurrencyId CurrencyType;
    int CurrencyAmount = 0;
    RecipeTypeEnum RecipeType;
};

} // namespace pellinor
