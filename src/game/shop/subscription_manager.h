#pragma once

#include "game/backend/models/reward_models.h"
#include "game/backend/models/shop_models.h"
#include "game/backend/request_slot.h"

namespace pellinor {

class GameController;
class GameDataManager;
class UserDataManager;

/// The standing of one membership.
struct SubscriptionStatusInfo {
    std::string SubscriptionId;
    bool IsActive = false;
    bool IsClaimable = false;
    /// No further purchase can be stacked.
    bool IsReachMaxLimit = false;
    int LatestClaimedRewardIndex = 0;
    int NextClaimedRewardIndex = 0;
    int RemainingDays = 0;
};

/// Answers whether a membership is active, what it pays next and how long it runs, and claims its daily reward.
class SubscriptionManager : public Object {
public:
    /// The rewards are empty on failure.
    Event<bool, const RewardList&> EventClaimSubscriptionRewardByIdCallback;

    SubscriptionManager(GameController& gameController, UserDataManager& userDataManager,
                        GameDataManager& gameDataManager);
    void Dispose();

    [[nodiscard]] std::optional<SubscriptionStatusInfo>
    TryGetSubscriptionStatusInfo(const std::string& subscriptionId) const;
    /// How many runs of the membership are held now and how many can be held at once.
    [[nodiscard]] std::optional<std::pair<int, int>> TryGetStack(const std::string& subscriptionId) const;
    /// Ignored while a claim is in flight.
    void ClaimSubscriptionReward(const std::string& subscriptionId);

private:
    void
    OnClaimSubscriptionRewardResponded(const EventResponseModel<ClaimSubscriptionRewardByIdResponseModel>& response);
    void OnPreRestart() { claimRequest.Cancel(); }

    Ref<GameController> gameController;
    Ref<UserDataManager> userDataManager;
    Ref<GameDataManager> gameDataManager;
    RequestSlot claimRequest;
    Subscriptions subscriptions;
};

} // namespace pellinor
