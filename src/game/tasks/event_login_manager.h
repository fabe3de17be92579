#pragma once

#include "game/backend/models/response_model.h"
#include "game/backend/models/special_event_models.h"
#include "game/backend/request_slot.h"

namespace pellinor {

class ErrorMessageController;
class GameController;
class GameDataManager;
class UserDataManager;

using EventLoginCampaignTable = Map<std::string, Shared<EventLoginCampaignModel>>;

/// The login calendars: fetches the campaigns with their rewards and the player's standing, and answers whether a
/// campaign can be claimed today. The standing lives in the player data.
class EventLoginManager : public Object {
public:
    Event<const EventLoginCampaignTable&> EventGetEventLoginSuccess;
    Event<> EventGetEventLoginFailed;
    /// After a direct claim, with the campaign and what it paid.
    Callback<const std::string&, const ClaimEventLoginResultModel&> OnRewardClaimed;

    EventLoginManager(GameController& gameController, UserDataManager& userDataManager,
                      GameDataManager& gameDataManager);
    void Dispose();

    /// Each does nothing while its previous request is in flight.
    void GetEventLoginData();
    void ClaimEventLogin(const std::string& eventId);

    /// Whether a fetch has brought the calendars in.
    bool HasEventLoginData() const { return eventLoginLookup.has_value(); }
    bool IsRequestingEventLoginData() const { return getRequest.IsRequesting(); }
    [[nodiscard]] Shared<EventLoginCampaignModel> TryGetEventLoginData(const std::string& eventId) const;
    [[nodiscard]] Shared<EventLoginStatusModel> GetEventLoginStatus(const std::string& eventId) const;
    bool IsRewardGroupClaimed(const std::string& eventId, const std::string& rewardGroupId) const;
    float GetCurrentProgression(const std::string& eventId, int rewardCount) const;
    /// Without the campaigns of a fetch this cannot be known, and answers false.
    bool IsEventLoginLastRewardClaimed(const std::string& eventId) const;
    bool IsEventLoginClaimable(const std::string& eventId) const;

private:
    void OnPreRestart();
    void OnGetEventLoginResponsed(const EventResponseModel<GetEventLoginDataResponse>& response);
    void OnClaimEventLoginResult(const EventResponseModel<ClaimEventLoginResultModel>& response);
    const EventLoginStatusTable* Statuses() const;

    Ref<GameController> gameController;
    Ref<UserDataManager> userDataManager;
    Ref<GameDataManager> gameDataManager;
    RequestSlot getRequest;
    RequestSlot claimRequest;
    std::optional<EventLoginCampaignTable> eventLoginLookup;
    std::string campaignIdToClaimed;
    Subscriptions subscriptions;
};

} // namespace pellinor
