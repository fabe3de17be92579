#pragma once

#include "game/backend/hub/signalr_listener.h"
#include "game/backend/models/growth_pass_models.h"
#include "game/backend/request_group.h"
#include "game/backend/request_slot.h"

namespace pellinor {

class GameController;
class GameDataManager;
class UserDataManager;
struct ClaimRewardModel;

/// Keeps the player's growth pass progress current from the hub, and claims its rewards, one level or all at once.
class GrowthPassManager : public Object {
public:
    /// The update as received.
    Event<const GrowthPassTable&> EventGrowthPassProgressionUpdatedSuccess;
    Event<> EventGrowthPassProgressionUpdatedFailed;
    Event<Shared<ClaimRewardModel>> EventClaimRewardSuccess;
    /// Raised also when a claim is lost on the way or answered without data, so that the screen leaves its loading.
    Event<> EventClaimRewardFailed;

    GrowthPassManager(GameController& gameController, UserDataManager& userDataManager,
                      GameDataManager& gameDataManager);
    void Dispose();

    void ClaimLevelReward(const std::string& growthPassId, const std::string& tierLevelParentId);
    void ClaimAll(const std::string& growthPassId);

private:
    void Subscribe();
    void Unsubscribe();
    void OnGrowthPassesProgressionUpdated(bool isSuccess, const std::string& clientId, const std::string& payload);
    void OnClaimRewardResponse(const EventResponseModel<GrowthPassClaimRewardResponseModel>& response);
    void OnPreRestart();

    Ref<GameController> gameController;
    Ref<UserDataManager> userDataManager;
    Ref<GameDataManager> gameDataManager;
    SignalRListenerString progressionListener;
    /// A second claim of a kind does not stop the first.
    RequestGroup claimLevelRequest;
    RequestGroup claimAllRequest;
    Subscriptions subscriptions;
    bool isSubscribed = false;
};

} // namespace pellinor
