/*
 * Declares the tutorial requests as thin BackendRequest types, where the template argument picks
 * the model for the reply and the constructor fixes the endpoint and its parameters, leaving the
 * caller to supply values and a callback.
 */
#pragma once

#include "game/backend/models/tutorial_models.h"
#include "game/backend/request_slot.h"

namespace pellinor {

struct SkipTutorialBackendRequest : BackendRequest<SkipTutorialResponseModel> {
    SkipTutorialBackendRequest(const std::string& playerId, const std::string& tutorialSkipId,
                               ResponseCallback responseCallback);
};

struct UpdateTutorialBackendRequest : BackendRequest<UpdateTutorialResponseModel> {
    UpdateTutorialBackendRequest(const std::string& playerId, const std::string& tutorialId, bool isClaimReward,
                                 int claimRewardIndex, ResponseCallback responseCallback);
};

} // namespace pellinor
