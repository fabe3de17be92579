/*
 * Receives growth pass progress pushed by the hub and sends the player's reward claims. Both paths
 * write the result into the user data first and raise their success event afterwards, so listeners
 * find the player already updated. The constructor subscribes at once, and Dispose undoes this and
 * cancels the claims still running.
 */
#include "game/shop/growth_pass_manager.h"

#include "engine/core/json.h"
#include "game/app/game_controller.h"
#include "game/backend/models/reward_models.h"
#include "game/backend/requests/shop_requests.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| {1}", "GrowthPassManager");

} // namespace

GrowthPassManager::GrowthPassManager(GameController& gameController, UserDataManager& userDataManager,
                                     GameDataManager& gameDataManager)
    : gameController(&gameController), userDataManager(&userDataManager), gameDataManager(&gameDataManager),
      progressionListener(SignalREventNames::UPDATE_GROWTH_PASS_PROGRESSION,
                          Bind(this, &GrowthPassManager::OnGrowthPassesProgressionUpdated)) {
    SharedContext::Add(this);
    Subscribe();
}

void GrowthPassManager::Subscribe() {
    // The exchange sets the flag and returns its old value: the first call gets false and goes on,
    // a second gets true and leaves, so nothing is subscribed twice.
    if (std::exchange(isSubscribed, true))
        return;
    progressionListener.StartListening();
    subscriptions.Add(gameController->EventPreRestart, this, &GrowthPassManager::OnPreRestart);
}

void GrowthPassManager::Unsubscribe() {
    // Mirrors Subscribe: only a call that finds the flag true stops the listener, which makes
    // repeated calls harmless.
    if (!std::exchange(isSubscribed, false))
        return;
    progressionListener.StopListening();
    subscriptions.Clear();
}

void GrowthPassManager::Dispose() {
    Unsubscribe();
    claimLevelRequest.Cancel();
    claimAllRequest.Cancel();
    SharedContext::Remove(this);
}

// Only the running claims are dropped. The hub listener and the subscriptions stay until Dispose.
void GrowthPassManager::OnPreRestart() {
    claimLevelRequest.Cancel();
    claimAllRequest.Cancel();
}

void GrowthPassManager::OnGrowthPassesProgressionUpdated(bool isSuccess, const std::string&,
                                                         const std::string& payload) {
    // A failed delivery is only logged, whereas a payload that cannot be converted also raises the
    // failed event.
    if (!isSuccess) {
        LOG.Error(": OnGrowthPassesProgressionUpdated: signalR has failed");
        return;
    }
    GrowthPassProgressionUpdatedResponseModel update;
    try {
        update = FromJson<GrowthPassProgressionUpdatedResponseModel>(payload);
    } catch (const JsonError&) {
        LOG.Error(": OnGrowthPassesProgressionUpdated: cannot convert data");
        EventGrowthPassProgressionUpdatedFailed();
        return;
    }
    // Without verified player data the update is not stored, yet the success event below still
    // carries it to listeners.
    if (userDataManager->VerifyPlayerData())
        userDataManager->UserData().UpdatePlayerGrowthPassesProgression(update.UpdatedPlayerGrowthPasses,
                                                                        update.UpdatedAt);
    EventGrowthPassProgressionUpdatedSuccess(update.UpdatedPlayerGrowthPasses);
}

void GrowthPassManager::ClaimLevelReward(const std::string& growthPassId, const std::string& tierLevelParentId) {
    // The request takes the level's parent id before the pass id, the reverse of this method's
    // parameters. Both are strings, so the compiler would not notice a swap.
    claimLevelRequest.Send(MakeShared<ClaimGrowthPassLevelRewardBackendRequest>(
        userDataManager->GetUserID(), tierLevelParentId, growthPassId,
        Bind(this, &GrowthPassManager::OnClaimRewardResponse)));
}

void GrowthPassManager::ClaimAll(const std::string& growthPassId) {
    // Uses its own group but the same response handler as ClaimLevelReward, so listeners cannot
    // tell from the event which kind of claim was answered.
    claimAllRequest.Send(MakeShared<ClaimAllGrowthPassRewardBackendRequest>(
        userDataManager->GetUserID(), growthPassId, Bind(this, &GrowthPassManager::OnClaimRewardResponse)));
}

// Every answer raises one event, so that the claiming screen always leaves its loading circle.
void GrowthPassManager::OnClaimRewardResponse(const EventResponseModel<GrowthPassClaimRewardResponseModel>& response) {
    // A success without data counts as a failure, which also protects the dereferences below.
    if (!response.IsSuccess || !response.Data) {
        LOG.Error(": OnClaimRewardResponse: request has failed due to {}", response.Error);
        EventClaimRewardFailed();
        return;
    }
    userDataManager->UserData().UpdatePlayerFromClaimGrowthPassReward(*response.Data);
    EventClaimRewardSuccess(response.Data->ClaimRewardResult);
}

} // namespace pellinor
