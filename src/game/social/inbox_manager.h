#pragma once

#include "game/backend/hub/signalr_listener.h"
#include "game/backend/models/inbox_models.h"
#include "game/backend/models/response_model.h"
#include "game/backend/request_slot.h"

namespace pellinor {

class UserDataManager;
struct PlayerModel;

/// Keeps the player's inbox in step with the backend: lists it, marks messages read, claims their attachments,
/// deletes them, and appends the messages that the hub pushes. It shows nothing; the inbox screen and the main
/// menu's badge listen.
class InboxManager : public Object {
public:
    static constexpr std::string_view INBOX_ID_SEPARATOR = ",";

    Event<const InboxList&> EventInboxNotificationReceived;
    Event<bool> EventInboxRead;
    /// The reward is empty on failure.
    Event<bool, const Shared<ClaimRewardModel>&> EventInboxClaimed;
    Event<bool> EventInboxDeleted;
    Event<bool> EventListInboxRespond;

    explicit InboxManager(UserDataManager& userDataManager);
    void Dispose();

    void ListInbox();
    void ReadManyInboxes(const std::vector<std::string>& inboxIds);
    void ClaimInbox(const std::string& inboxId);
    void ClaimManyInboxes(const std::vector<std::string>& inboxIds);
    /// What `isForce` changes is the backend's to decide.
    void DeleteManyInboxes(const std::vector<std::string>& inboxIds, bool isForce);

    bool IsListeningNotifications() const { return notificationHandler != nullptr; }

private:
    Routine CreateListenerWhenPlayerDataReady();
    void OnInboxNotification(bool isSuccess, const std::string& clientId, const std::string& data);

    void OnListInboxRespond(const EventResponseModel<ListInboxResultModel>& response);
    void OnReadManyInboxResponsed(const EventResponseModel<PlayerModel>& response);
    void OnClaimOneInboxResponsed(const EventResponseModel<ClaimInboxResultModel>& response);
    void OnClaimManyInboxResponsed(const EventResponseModel<ClaimInboxResultModel>& response);
    void OnDeleteManyInboxResponsed(const EventResponseModel<PlayerModel>& response);
    void OnClaimed(std::string_view failure, const EventResponseModel<ClaimInboxResultModel>& response);
    /// The reply's inbox replaces the player's; false when the reply failed.
    bool TryReplaceInbox(std::string_view failure, const EventResponseModel<PlayerModel>& response);

    Ref<UserDataManager> userDataManager;
    RoutineSlot listenerRoutine;
    Owned<SignalRStringHandler> notificationHandler;
    RequestSlot readManyInboxBackendRequest;
    RequestSlot claimOneInboxBackendRequest;
    RequestSlot claimManyInboxBackendRequest;
    RequestSlot deleteManyInboxBackendRequest;
    RequestSlot getInboxBackendRequest;
    bool isDisposed = false;
};

} // namespace pellinor
