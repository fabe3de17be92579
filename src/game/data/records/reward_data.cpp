/*
 * Ties reward lines, reward groups, act drops and recipes to their serialized keys, one Describe
 * for each.
 */
#include "game/data/records/reward_data.h"

namespace pellinor {

void RewardItemData::Describe(Fields& fields) {
    fields("reward_id", RewardID);
    fields("item_id", ItemID);
    fields("type", Type);
    fields("amount", Amount);
    fields("min_amount", MinAmount);
    fields("max_amount", MaxAmount);
    fields("rate", Rate);
    fields("action", Action);
    fields("action_parameters", ActionParameters);
}

void RewardGameDataModel::Describe(Fields& fields) {
    // The keys of this record start with capitals, unlike the others in this file.
    fields("Id", ID);
    fields("Items", Items);
}

void StageRewardModel::Describe(Fields& fields) {
    fields("id", ID);
    fields("reward_id", RewardID);
    fields("item_id", ItemID);
    fields("item_type", ItemType);
    fields("item_amount", ItemAmount);
    fields("action", Action);
    fields("action_parameters", ActionParameters);
    // The range uses the same keys as a reward line, though the members here have other names.
    fields("min_amount", ItemAmountMin);
    fields("max_amount", ItemAmountMax);
    fields("rate", Rate);
}

void RecipeModel::Describe(Fields& fields) {
    fields("id", Id);
    // The singular keys material and result each stand for a whole map.
    fields("material", Materials);
    fields("result", Results);
    fields("currency_type", CurrencyType);
    fields("currency_amount", CurrencyAmount);
    fields("recipe_type", RecipeType);
}

} // namespace pellinor
