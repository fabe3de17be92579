/*
 * Binds progress in game modes and conditions to its keys, and answers whether a reward was
 * claimed.
 */
#include "game/backend/models/progression_models.h"

namespace pellinor {

void ActProgressionModel::Describe(Fields& fields) {
    fields("CompletedObjectives", CompletedObjectives);
}

void GameProgressionModel::Describe(Fields& fields) {
    fields("LastPlayed", LastPlayed);
    fields("ActProgression", ActProgression);
    fields("PlayedCounts", PlayedCounts);
    fields("ClaimedRewards", ClaimedRewards);
}

bool GameProgressionModel::HasClaimedReward(std::string_view rewardID) const {
    // Looks through the list of claimed ids, so an empty list gives false. A claim made later
    // counts only once its id is in ClaimedRewards.
    return Contains(ClaimedRewards, rewardID);
}

void ConditionProgressionModel::Describe(Fields& fields) {
    fields("Id", Id);
    fields("IsCompleted", IsCompleted);
    fields("LastUpdate", LastUpdate);
    fields("Progression", Progression);
}

} // namespace pellinor
