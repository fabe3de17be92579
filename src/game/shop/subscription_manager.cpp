/*
 * Works out how far a player has got through a subscription's run of rewards and sends the claim
 * for the next one. The status queries combine the subscription's definition in the game data with
 * the player's own purchase records, and change neither. A claim goes out through a single request
 * slot; its response first updates the player data and then raises the event, so a listener that
 * queries again reads the new state. Dispose comes last, because the queries and the response
 * handler depend on the references it clears.
 */
#include "game/shop/subscription_manager.h"

#include "game/app/game_controller.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/requests/shop_requests.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_shop.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/pass_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| {1}", "SubscriptionManager");

} // namespace

SubscriptionManager::SubscriptionManager(GameController& gameController, UserDataManager& userDataManager,
                                         GameDataManager& gameDataManager)
    : gameController(&gameController), userDataManager(&userDataManager), gameDataManager(&gameDataManager) {
    SharedContext::Add(this);
    subscriptions.Add(gameController.EventPreRestart, this, &SubscriptionManager::OnPreRestart);
}

void SubscriptionManager::Dispose() {
    SharedContext::Remove(this);
    // Cancelled before the references below are cleared, because the response handler goes through
    // userDataManager to store the claimed rewards.
    claimRequest.Cancel();
    subscriptions.Clear();
    gameController = nullptr;
    userDataManager = nullptr;
    gameDataManager = nullptr;
}

// An empty id, an unknown id or a definition without rewards is logged and gives no value. A
// player with no records for the id also gets none, but silently. Records that exist without an
// active one do give a value, with IsActive false.
std::optional<SubscriptionStatusInfo>
SubscriptionManager::TryGetSubscriptionStatusInfo(const std::string& subscriptionId) const {
    if (subscriptionId.empty()) {
        LOG.Error(": TryGetSubscriptionStatusInfo: SubscriptionId is null or empty");
        return std::nullopt;
    }
    const Shared<SubscriptionData> data = gameDataManager->TryGetSubscriptionDataById(subscriptionId);
    if (!data) {
        LOG.Error(": TryGetSubscriptionStatusInfo: Can't find subscription data by id {}", subscriptionId);
        return std::nullopt;
    }
    if (data->RewardIds.empty()) {
        LOG.Error(": TryGetSubscriptionStatusInfo: Can't find subscription rewards in id {}", subscriptionId);
        return std::nullopt;
    }
    const SubscriptionTable& table = userDataManager->UserData().GetPlayerSubscription().Subscriptions();
    const auto records = table.find(subscriptionId);
    if (records == table.end() || records->second.empty())
        return std::nullopt;

    // One pass finds two things: the number of active records, which is the height of the stack,
    // and the first active record, whose claim history drives the rest of the result.
    int activeCount = 0;
    Shared<SubscriptionModel> active;
    for (const Shared<SubscriptionModel>& record : records->second) {
        if (!record || !record->IsActive)
            continue;
        ++activeCount;
        if (!active)
            active = record;
    }
    // With a MaxStack of 3, two active records leave the limit unreached and a third reaches it.
    SubscriptionStatusInfo info{.SubscriptionId = subscriptionId,
                                .IsActive = static_cast<bool>(active),
                                .IsReachMaxLimit = activeCount >= data->MaxStack};
    if (!active)
        return info;

    const int rewards = Count(data->RewardIds);
    // Each stacked purchase after the active one adds a whole run of rewards, claimed or not.
    const int stacked = rewards * (activeCount - 1);
    // Nothing has been claimed yet, so both indexes keep their default 0 and the whole run is
    // still due. With 30 rewards and two active records that is 30 + 30 = 60 days.
    if (!active->LastClaimedAt) {
        info.IsClaimable = true;
        info.RemainingDays = rewards + stacked;
        return info;
    }
    const int latest = active->ClaimedIndexes.empty() ? 0 : active->ClaimedIndexes.back();
    const int passed =
        DateTimeHelper::GetPassedResetTime(*active->LastClaimedAt, gameDataManager->DailyResetTimeString());
    // Indexes are zero-based, so rewards - 1 is the last one. The index moves on by passed rather
    // than by one, which jumps over rewards of periods without a claim; a passed of zero leaves it
    // at latest.
    const int next = Clamp(latest + passed, latest, rewards - 1);
    info.LatestClaimedRewardIndex = latest;
    info.NextClaimedRewardIndex = next;
    // The reward at next is not counted. With 30 rewards, latest 4 and passed 2, next is 6 and 23
    // days remain, or 53 with one more run stacked.
    info.RemainingDays = Clamp(rewards - 1 - next, 0, rewards) + stacked;
    info.IsClaimable = passed > 0;
    return info;
}

// Needs only the definition: a subscription the player holds no records for gives 0 held with its
// maximum, while an empty or unknown id gives no value.
std::optional<std::pair<int, int>> SubscriptionManager::TryGetStack(const std::string& subscriptionId) const {
    const Shared<SubscriptionData> data =
        subscriptionId.empty() ? nullptr : gameDataManager->TryGetSubscriptionDataById(subscriptionId);
    if (!data)
        return std::nullopt;
    const SubscriptionTable& table = userDataManager->UserData().GetPlayerSubscription().Subscriptions();
    const auto records = table.find(subscriptionId);
    const int held =
        records == table.end() ? 0 : static_cast<int>(std::ranges::count_if(records->second, [](const auto& record) {
            return record && record->IsActive;
        }));
    return std::pair{held, data->MaxStack};
}

void SubscriptionManager::ClaimSubscriptionReward(const std::string& subscriptionId) {
    claimRequest.Send<SubscriptionClaimByIdBackendRequest>(
        userDataManager->GetUserID(), subscriptionId,
        Bind(this, &SubscriptionManager::OnClaimSubscriptionRewardResponded));
}

void SubscriptionManager::OnClaimSubscriptionRewardResponded(
    const EventResponseModel<ClaimSubscriptionRewardByIdResponseModel>& response) {
    if (response.IsSuccess && response.Data) {
        LOG.Info(": OnClaimSubscriptionRewardResponded: Claim subscription reward completed.");
        userDataManager->UserData().UpdatePlayerFromClaimSubscriptionRewardByIdResponse(*response.Data);
        // A reply without a claim result still counts as a success, and listeners then receive an
        // empty list.
        const Shared<ClaimRewardModel>& result = response.Data->ClaimRewardResult;
        EventClaimSubscriptionRewardByIdCallback(true, result ? result->Rewards : RewardList());
        return;
    }
    // The three failures differ only in their log line; the error shown and the event raised below
    // are the same for each.
    if (!response.IsNetworkSuccess)
        LOG.Error(": OnClaimSubscriptionRewardResponded: Claim subscription reward failed due to network error");
    else if (!response.IsSuccess)
        LOG.Error(": OnClaimSubscriptionRewardResponded: Claim subscription reward failed.");
    else
        LOG.Error(": OnClaimSubscriptionRewardResponded : Claim subscription reward has succeed but response data is "
                  "null.");
    // The controller is looked up at the moment of failure and may be absent; listeners are told
    // of the failure either way.
    if (const auto errors = SharedContext::Get<ErrorMessageController>())
        errors->ShowError(ErrorCodes::Subscription::CLAIM_SUBSCRIPTION_REWARD_BY_ID_EXCEPTION);
    EventClaimSubscriptionRewardByIdCallback(false, RewardList());
}

} // namespace pellinor
