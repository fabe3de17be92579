/*
 * Fetches the login campaigns, sends claims and answers questions about both by joining two
 * sources. The campaign table of the last successful fetch is kept here, while the player's status
 * from the same reply is written to the player data and read back from there for each question. A
 * restart cancels both requests and drops the campaigns, so a new fetch is needed before the
 * last-reward check can tell anything.
 */
#include "game/tasks/event_login_manager.h"

#include "game/app/game_controller.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/requests/special_event_requests.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_activities.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/foundation/logging.h"

namespace pellinor {

namespace {

constexpr Logger LOG("[EventLoginManager] ");

} // namespace

EventLoginManager::EventLoginManager(GameController& gameController, UserDataManager& userDataManager,
                                     GameDataManager& gameDataManager)
    : gameController(&gameController), userDataManager(&userDataManager), gameDataManager(&gameDataManager) {
    subscriptions.Add(gameController.EventPreRestart, this, &EventLoginManager::OnPreRestart);
}

void EventLoginManager::Dispose() {
    // The requests are cancelled before the pointers are cleared because both reply handlers
    // dereference them.
    OnPreRestart();
    subscriptions.Clear();
    gameController = nullptr;
    userDataManager = nullptr;
    gameDataManager = nullptr;
}

void EventLoginManager::OnPreRestart() {
    getRequest.Cancel();
    claimRequest.Cancel();
    // Reset to no value rather than to an empty table: HasEventLoginData reports a fetched but
    // empty table as present.
    eventLoginLookup.reset();
    campaignIdToClaimed.clear();
}

void EventLoginManager::GetEventLoginData() {
    getRequest.Send<GetEventLoginBackendRequest>(userDataManager->GetUserID(),
                                                 Bind(this, &EventLoginManager::OnGetEventLoginResponsed));
}

void EventLoginManager::ClaimEventLogin(const std::string& eventId) {
    // This test must precede the assignment below. The reply handler reports campaignIdToClaimed,
    // so overwriting it during a claim would credit that claim's reward to another campaign.
    if (claimRequest.IsRequesting())
        return;
    campaignIdToClaimed = eventId;
    claimRequest.Send<ClaimEventLoginBackendRequest>(userDataManager->GetUserID(), eventId,
                                                     Bind(this, &EventLoginManager::OnClaimEventLoginResult));
}

void EventLoginManager::OnGetEventLoginResponsed(const EventResponseModel<GetEventLoginDataResponse>& response) {
    if (!response.IsNetworkSuccess) {
        LOG.Error("OnGetEventLoginResponsed : Get event login data has failed due to network error");
        EventGetEventLoginFailed();
        return;
    }
    if (!response.IsSuccess || !response.Data) {
        LOG.Error("OnGetEventLoginResponsed : Get event login data has failed.");
        EventGetEventLoginFailed();
        return;
    }
    // Campaigns and status are both stored before the event fires, so a listener can query this
    // manager at once. A failed fetch returns earlier and leaves the previous table in place.
    eventLoginLookup = response.Data->EventLoginCampaign;
    userDataManager->UserData().SetEventLoginStatus(response.Data->EventLoginStatus);
    EventGetEventLoginSuccess(*eventLoginLookup);
}

void EventLoginManager::OnClaimEventLoginResult(const EventResponseModel<ClaimEventLoginResultModel>& response) {
    // A failed claim raises no event, unlike a failed fetch. A network failure is only logged,
    // while a refusal also shows the player an error.
    if (!response.IsNetworkSuccess) {
        LOG.Error("OnClaimEventLoginResult : Claim event login failed due to network error");
        return;
    }
    if (!response.IsSuccess || !response.Data) {
        LOG.Error("OnClaimEventLoginResult : Claim event login failed.");
        // The backend's own code reaches the player.
        if (const Owned<ErrorMessageController>& errors = gameController->GetErrorMessageController())
            errors->ShowError(response.ErrorCode);
        return;
    }
    LOG.Info("OnClaimEventLoginResult : Claim event login completed.");
    // The player data is updated before the callback, so that whoever handles the reward reads the
    // status after the claim.
    userDataManager->UserData().SetEventLoginClaimedResponse(*response.Data);
    OnRewardClaimed(campaignIdToClaimed, *response.Data);
}

// Null means that there is no verified player data, or that Dispose has run. Otherwise the pointer
// leads into the player data, which keeps ownership, so callers use it at once and do not store
// it.
const EventLoginStatusTable* EventLoginManager::Statuses() const {
    if (!userDataManager || !userDataManager->VerifyPlayerData())
        return nullptr;
    return &userDataManager->UserData().GetPlayerEventLoginStatus().GetPlayerEventLoginStatus();
}

Shared<EventLoginCampaignModel> EventLoginManager::TryGetEventLoginData(const std::string& eventId) const {
    if (!eventLoginLookup || eventLoginLookup->empty())
        return nullptr;
    return eventLoginLookup->GetOr(eventId);
}

Shared<EventLoginStatusModel> EventLoginManager::GetEventLoginStatus(const std::string& eventId) const {
    const EventLoginStatusTable* statuses = Statuses();
    if (!statuses || statuses->empty()) {
        LOG.Info("GetEventLoginStatus : There is no event login available now");
        return nullptr;
    }
    const Shared<EventLoginStatusModel> status = statuses->GetOr(eventId);
    if (!status)
        LOG.Info("GetEventLoginStatus : Unabled to get event login status of event id {}", eventId);
    return status;
}

bool EventLoginManager::IsRewardGroupClaimed(const std::string& eventId, const std::string& rewardGroupId) const {
    const Shared<EventLoginStatusModel> status = GetEventLoginStatus(eventId);
    return status && Contains(status->ClaimedRewardIds, rewardGroupId);
}

float EventLoginManager::GetCurrentProgression(const std::string& eventId, int rewardCount) const {
    const Shared<EventLoginStatusModel> status = GetEventLoginStatus(eventId);
    // The zero test guards the division. With 3 claimed ids and 7 rewards the result is about
    // 0.43; it is not capped, so a rewardCount below the number of claimed ids gives more than 1.
    if (!status || rewardCount == 0)
        return 0;
    return float(Count(status->ClaimedRewardIds)) / float(rewardCount);
}

bool EventLoginManager::IsEventLoginLastRewardClaimed(const std::string& eventId) const {
    const Shared<EventLoginCampaignModel> campaign = eventLoginLookup ? eventLoginLookup->GetOr(eventId) : nullptr;
    if (!campaign) {
        LOG.Warning("IsEventLoginLastRewardClaimed : Unable to get event login data of id [{}], This may occure when "
                    "call check IsEventLoginLastRewardClaimed before GetEventLogin",
                    eventId);
        return false;
    }
    const Shared<EventLoginStatusModel> status = GetEventLoginStatus(eventId);
    // The claim day has to move beyond the number of rewards: with 7 rewards, day 7 still answers
    // false and day 8 answers true.
    return status && Count(campaign->Rewards) < status->CurrentClaimDay;
}

bool EventLoginManager::IsEventLoginClaimable(const std::string& eventId) const {
    const EventLoginStatusTable* statuses = Statuses();
    if (!statuses || statuses->empty())
        return false;
    const Shared<EventLoginStatusModel> status = statuses->GetOr(eventId);
    // An unknown event stops at the null test, before the last-reward check can log its warning.
    // Until a fetch succeeds that check answers false, so the result then rests on IsTodayClaimed
    // alone.
    return status && !IsEventLoginLastRewardClaimed(eventId) && !status->IsTodayClaimed;
}

} // namespace pellinor
