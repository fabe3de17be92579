/*
 * Builds the two tutorial POST requests, one that skips a tutorial and one that updates it or
 * claims its reward. The constructors do the whole job: they pack their arguments into named
 * parameters and hand the post and the callback to BackendRequest.
 */
#include "game/backend/requests/tutorial_requests.h"

#include "game/backend/api_path.h"

namespace pellinor {

using namespace BackendParameters;

namespace {

// The two paths differ in the case of one letter, and URL paths can be case-sensitive, so swapping
// one constant for the other changes the address that is sent.
constexpr ApiPath TUTORIAL_SKIP = ApiPath::Main("/api/tutorial/");
constexpr ApiPath TUTORIAL_UPDATE = ApiPath::Main("/api/Tutorial/");

} // namespace

SkipTutorialBackendRequest::SkipTutorialBackendRequest(const std::string& playerId, const std::string& tutorialSkipId,
                                                       ResponseCallback responseCallback)
    : BackendRequest(TUTORIAL_SKIP.Post("skip", {{PLAYER_ID, playerId}, {TUTORIAL_SKIP_ID, tutorialSkipId}}),
                     std::move(responseCallback)) {}

UpdateTutorialBackendRequest::UpdateTutorialBackendRequest(const std::string& playerId, const std::string& tutorialId,
                                                           bool isClaimReward, int claimRewardIndex,
                                                           ResponseCallback responseCallback)
    : BackendRequest(TUTORIAL_UPDATE.Post("Update", {{PLAYER_ID, playerId},
                                                     {TUTORIAL_ID, tutorialId},
                                                     {TUTORIAL_IS_CLAIM_REWARD, isClaimReward},
                                                     {TUTORIAL_CLAIM_REWARD_INDEX, claimRewardIndex}}),
                     std::move(responseCallback)) {}

} // namespace pellinor
