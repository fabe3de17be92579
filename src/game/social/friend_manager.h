#pragma once

#include "game/backend/hub/signalr_listener.h"
#include "game/backend/models/friend_models.h"
#include "game/backend/models/response_model.h"
#include "game/backend/request_slot.h"

namespace pellinor {

class ErrorMessageController;
class GameController;
class GameDataManager;
class RegionManager;
class TimeManager;
class UserDataManager;
struct ClaimRewardModel;
struct PlayerModel;

struct FriendTabColumns {
    int SortOrder;
    std::string_view LocalizationNameKey;
    std::string_view TabIconName;
};
/// The tabs of the friend screen, in the order of its tab panel.
STRING_ENUM_WITH(FriendTabTypeEnum, FriendTabColumns,
                 (FriendList, "FriendList", 0, "friends/friend-list", "Friend-List-Button-Icon"),
                 (Requests, "Requests", 1, "friends/requests", "Friend-Requests-Button-Icon"),
                 (PendingInvites, "PendingInvites", 2, "friends/pending-invites", "Friend-PendingInvites-Button-Icon"),
                 (PactMember, "PactMember", 3, "friends/pact-member", "Friend-List-Button-Icon"));

struct FriendSortingColumns {
    int SortOrder;
    std::string_view LocalizationNameKey;
};
/// The sorting dropdown's index is the member's order.
STRING_ENUM_WITH(FriendSortingTypeEnum, FriendSortingColumns,
                 (LastLogin, "LastLogin", 0, "friends/requests/sorting/last-login"));

using FriendSuggestionList = std::vector<Shared<FriendSuggestionModel>>;

/// The friend service: sends every friend and pact member request, relays the hub's friend snapshots into the player
/// data, and keeps the new friends since the player last looked and the entries removed while the game runs.
/// The friends themselves live in the player data.
class FriendManager : public Object {
public:
    static constexpr std::string_view SEPERATOR = ",";
    static constexpr std::string_view LATEST_FRIENDS_CODES_PLAYER_PREF_KEY_PREFIX = "friends";

    /// The table is empty when the update failed.
    Event<bool, const FriendTable&> EventFriendUpdated;
    Event<bool, const FriendSuggestionList&> EventGetFriendSuggestionCompleted;
    Event<bool, const FriendSuggestionList&> EventGetPactMemberSuggestionCompleted;
    Event<bool, Shared<RentalCharacterRecordModel>> EventGetPactMemberRecordCompleted;
    Event<bool, Shared<ClaimRewardModel>> EventClaimPactMemberRewardCompleted;
    Event<bool, Shared<RentalCharacterModel>> EventUpdatePactMemberCharacterCompleted;
    Event<bool> EventAddFriendCompleted;
    Event<bool> EventCancelFriendCompleted;
    Event<bool> EventAcceptFriendCompleted;
    Event<bool> EventDenyFriendCompleted;
    Event<bool> EventRemoveFriendCompleted;
    Event<bool, Shared<PagingModel<FriendSearchModel>>> EventSearchPlayerByKeyCompleted;

    FriendManager(GameController& gameController, UserDataManager& userDataManager, GameDataManager& gameDataManager,
                  TimeManager& timeManager, RegionManager* regionManager,
                  ErrorMessageController& errorMessageController);
    void Dispose();

    /// The last lending record received; it survives a restart, not an account change.
    const Shared<RentalCharacterRecordModel>& CachedRentalCharacterRecordModel() const { return cachedRecord; }
    /// Rent records whose reward can still be claimed, over every renter of the cached record.
    int GetUnclaimedPactMemberRewardCount() const;

    int CurrentFriendCount() const { return GetFriendCount(FriendStatusEnum::Accepted); }
    /// The invites that the player can still answer: an expired one is on no list of the friend screen and cannot be
    /// accepted, so it is left out of the invites' counter and dot.
    int CurrentPendingFriendRequestCount() const;
    int NewFriendCount() const { return Count(newFriendCodes); }
    const std::vector<std::string>& NewFriendCodes() const { return newFriendCodes; }
    const Set<std::string>& RemovedFriendCodes() const { return removedFriendCodes; }
    /// Leaves out the entries removed since the last friend list.
    int GetFriendCount(FriendStatusEnum status) const;
    /// Empty without friend data. Removed entries are still in it; the screens leave them out.
    [[nodiscard]] std::optional<std::vector<Shared<FriendModel>>> GetFriend(FriendStatusEnum status) const;
    [[nodiscard]] std::optional<std::vector<Shared<FriendModel>>> GetFriendList() const {
        return GetFriend(FriendStatusEnum::Accepted);
    }
    [[nodiscard]] Shared<FriendModel> TryGetFriendModel(const std::string& playerCode) const;
    bool HasPendingFriendRequests() const { return CurrentPendingFriendRequestCount() > 0; }
    /// An accepted entry never expires, an undated request has, and any other once it is as old as the configured
    /// days, on the server's clock.
    bool IsFriendRequestExpired(FriendStatusEnum status, const std::optional<DateTime>& createdAt) const;
    bool ShouldUpdateFriends() const { return !removedFriendCodes.empty(); }

    // Each command sends nothing, and raises nothing, while its previous request is in flight.
    void ForceUpdateFriends();
    void GetFriendSuggestion();
    void AddFriend(const std::string& targetCode);
    void CancelFriend(const std::string& targetCode);
    void AcceptFriend(const std::string& targetCode);
    void DenyFriend(const std::string& targetCode);
    void RemoveFriend(const std::string& targetCode);
    void SearchPlayerByKey(const std::string& searchKey, int searchAmount, int pageNumber);
    void CleanupNewFriendsRecord() { newFriendCodes.clear(); }

    void GetPactMemberSuggestion();
    void GetPactMemberRecord();
    void ClaimPactReward();
    void UpdatePactMemberCharacter(const std::string& characterId);

private:
    enum class FriendAction { Add, Cancel, Accept, Deny, Remove };

    void Subscribe();
    void Unsubscribe();
    void DisposeRequests();
    void OnPreRestart();
    void OnUserCleared(bool isAccountChanged);
    void OnUserSignedIn(Shared<PlayerModel> player);
    void OnPlayerFriendUpdated(const FriendTable& playerFriends);
    void OnFriendUpdated(bool isSuccess, const std::string& clientId, const std::string& data);

    void UpdateFriends(const FriendTable& updatedFriends, std::optional<DateTime> updatedAt);
    void UpdateNewFriends(const FriendTable& updatedFriends, std::optional<DateTime> updatedAt);
    void SaveLastFriendCodesPlayerPref() const;
    std::string PrefKey(const std::string& code) const;
    const FriendTable* PlayerFriends() const;

    void SendFriendAction(FriendAction action, const std::string& targetCode);
    void OnFriendActionResponsed(FriendAction action, const EventResponseModel<JsonValue>& response);
    void OnGetFriendSuggestionResponsed(const EventResponseModel<FriendSuggestionList>& response);
    void OnSearchPlayerByKeyResponsed(const EventResponseModel<PagingModel<FriendSearchModel>>& response);
    void OnGetFriendListResponsed(const EventResponseModel<FriendsUpdatedResponseModel>& response);
    void OnSendGetPactMemberSuggestionResponse(const EventResponseModel<FriendSuggestionList>& response);
    void OnGetPactMemberRecordResponsed(const EventResponseModel<RentalCharacterRecordModel>& response);
    void OnClaimPactMemberRewardResponsed(const EventResponseModel<ClaimRewardModel>& response);
    void OnUpdatePactMemberCharacterResponsed(const EventResponseModel<RentalCharacterModel>& response);

    Ref<GameController> gameController;
    Ref<UserDataManager> userDataManager;
    Ref<GameDataManager> gameDataManager;
    Ref<RegionManager> regionManager;
    Ref<TimeManager> timeManager;
    Ref<ErrorMessageController> errorMessageController;
    SignalRStringHandler updateFriendEventSignalRHandler;
    std::vector<std::string> newFriendCodes;
    std::optional<DateTime> lastNewFriendCodesUpdatedAt;
    /// The accepted friends as they stood before the latest update, to tell the new ones.
    Set<std::string> acceptedBeforeUpdate;
    std::string playerCode;
    Set<std::string> removedFriendCodes;
    std::string cachedCancelCode, cachedDenyCode, cachedRemoveCode;
    Shared<RentalCharacterRecordModel> cachedRecord;

    RequestSlot getFriendSuggestionBackendRequest;
    RequestSlot getPactMemberSuggestionBackendRequest;
    RequestSlot getPactMemberRecordBackendRequest;
    RequestSlot claimPactMemberRewardBackendRequest;
    RequestSlot updatePactMemberCharacterBackendRequest;
    RequestSlot addFriendBackendRequest;
    RequestSlot cancelFriendBackendRequest;
    RequestSlot acceptFriendBackendRequest;
    RequestSlot denyFriendBackendRequest;
    RequestSlot removeFriendBackendRequest;
    RequestSlot searchPlayerByKeyRequest;
    RequestSlot listFriendsBackendRequest;

    Subscriptions subscriptions;
    Subscriptions friendUpdateSubscription;
    bool isInitialized = false;
};

} // namespace pellinor
