/*
 * Holds the replies to updating and skipping tutorials, where the skip reply extends the update
 * reply with game progressions.
 */
#pragma once

#include "game/backend/models/reward_models.h"

namespace pellinor {

struct UpdateTutorialResponseModel {
    void Describe(Fields& fields);

    std::vector<std::string> CompletedTutorials;
    Shared<ClaimRewardModel> RewardResult;
};

struct SkipTutorialResponseModel : UpdateTutorialResponseModel {
    void Describe(Fields& fields);

    GameProgressionTable PlayerGameProgressions;
};

} // namespace pellinor
