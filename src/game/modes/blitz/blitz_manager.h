#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/backend/request_group.h"
#include "game/backend/request_slot.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class BlitzModeHandler;
class ErrorMessageController;
class GameController;
class GameDataManager;
class UserDataManager;
struct BlitzCampaignData;
struct BlitzClaimRewardResponseModel;
struct BlitzClaimSeasonRewardResponseModel;
struct BlitzLeaderboardRecordModel;
struct BlitzModel;
struct BlitzStartModel;
struct BlitzStartResponseModel;
struct BlitzUpdateModel;
struct BlitzUpdateResponseModel;
struct ClaimRewardModel;
template <class T>
struct EventResponseModel;

/// The blitz's backend client: the run's start, update and cancel, the reward claims and another player's record. It
/// hands each session reply's id to the blitz handler, keeps the player's blitz data current, and answers questions
/// about the running season.
class BlitzManager : public Object {
public:
    Event<bool, Shared<BlitzModel>> EventBlitzStartCallback;
    Event<bool, Shared<BlitzUpdateResponseModel>> EventBlitzUpdateCallback;
    Event<bool, Shared<BlitzModel>> EventBlitzCancelCallback;
    Event<Shared<ClaimRewardModel>> EventClaimRewardSuccess;
    Event<> EventClaimRewardFailed;
    Event<bool, Shared<BlitzLeaderboardRecordModel>> EventBlitzGetLeaderboardRecordCallback;

    BlitzManager(GameController& gameController, GameDataManager& gameDataManager, UserDataManager& userDataManager,
                 ErrorMessageController& errorMessageController);
    void Init();
    void Dispose();

    /// These four send nothing while one of their kind is in flight.
    void Start(BlitzStartModel start);
    void Update(BlitzUpdateModel update);
    void Cancel();
    void GetPlayerLeaderboardRecord(const std::string& playerCode);
    /// The claims send every call.
    void ClaimAccumulateScoreReward(const std::string& campaignId, const std::string& rewardId);
    void ClaimAll(const std::string& campaignId);
    void ClaimSeasonReward(const std::string& campaignId);

    [[nodiscard]] Shared<BlitzModel> GetPlayerBlitzModel() const;
    [[nodiscard]] Shared<BlitzCampaignData> GetCurrentBlitzCampaign() const;
    [[nodiscard]] Shared<BlitzCampaignData> GetNextBlitzCampaign() const;
    bool IsCurrentCampaignActive() const;
    bool HasActiveCampaign() const;
    /// Empty without a current campaign.
    [[nodiscard]] std::optional<std::vector<std::string>> GetCurrentCampaignModifierIds() const;
    bool HasStarted() const;
    DifficultyEnum GetPlayerHighestClearedDifficulty() const;
    std::string GetPlayerId() const;

private:
    void OnUserSignedIn();
    /// The current handler when it is the blitz's; logs when it is not.
    Ref<BlitzModeHandler> FindBlitzModeHandler(std::string_view method) const;
    void OnBlitzStartResponsed(const EventResponseModel<BlitzStartResponseModel>& response);
    void OnBlitzUpdateResponsed(const EventResponseModel<BlitzUpdateResponseModel>& response);
    void OnBlitzCancelResponsed(const EventResponseModel<BlitzModel>& response);
    void OnClaimRewardResponse(const EventResponseModel<BlitzClaimRewardResponseModel>& response);
    void OnClaimSeasonRewardResponse(const EventResponseModel<BlitzClaimSeasonRewardResponseModel>& response);
    void OnGetLeaderboardRecordResponse(const EventResponseModel<BlitzLeaderboardRecordModel>& response);

    Ref<GameController> gameController;
    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<ErrorMessageController> errorMessageController;
    Ref<BlitzModeHandler> blitzModeHandler;
    std::string playerId;
    RequestSlot blitzStartBackendRequest;
    RequestSlot blitzUpdateBackendRequest;
    RequestSlot blitzCancelBackendRequest;
    RequestSlot blitzGetLeaderboardRecordBackendRequest;
    /// Claims are never refused; these are only cancelled with the manager.
    RequestGroup claimRequests;
    Subscriptions subscriptions;
    bool isDisposed = false;
};

/// Whether an accumulated-score reward of the blitz waits to be claimed.
struct BlitzLeaderboardNotificationHelper {
    static bool HasNotification(int accumulatedScore);
};

} // namespace pellinor
