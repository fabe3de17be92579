/*
 * Ties the tutorial replies to their JSON keys, with a skip adding game progress to what an update
 * carries.
 */
#include "game/backend/models/tutorial_models.h"

namespace pellinor {

void UpdateTutorialResponseModel::Describe(Fields& fields) {
    fields("Tutorials", CompletedTutorials);
    fields("RewardResult", RewardResult);
}

void SkipTutorialResponseModel::Describe(Fields& fields) {
    UpdateTutorialResponseModel::Describe(fields);
    fields("PlayerGameProgressions", PlayerGameProgressions);
}

} // namespace pellinor
