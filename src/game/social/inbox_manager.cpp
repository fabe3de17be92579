/*
 * Keeps the player's inbox in step with the backend and raises an event for each outcome. Messages
 * arrive in two ways: the hub pushes new ones, which are added to the inbox, and the replies to
 * list, read and delete requests carry a whole inbox that replaces the old one. Claims go to the
 * player data as a whole instead, since they also bring rewards. Each kind of request has its own
 * slot, so a second one is refused while the first is in flight, but a read and a claim can run
 * side by side. After Dispose the reply handlers do nothing.
 */
#include "game/social/inbox_manager.h"

#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "game/backend/models/player_model.h"
#include "game/backend/requests/inbox_requests.h"
#include "game/data/player/player_possessions.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/foundation/logging.h"

namespace pellinor {

namespace {

constexpr Logger LOG("InboxManager| ");

// Packs the ids into the single string that the requests take, with separators only between them:
// three ids get two. The callers refuse an empty list beforehand, so a request is never sent for
// no ids.
std::string JoinIds(const std::vector<std::string>& ids) {
    std::string joined;
    for (const std::string& id : ids) {
        if (!joined.empty())
            joined += InboxManager::INBOX_ID_SEPARATOR;
        joined += id;
    }
    return joined;
}

} // namespace

// The hub listener cannot be added yet, because the player data may not be ready. The routine
// started here waits for it.
InboxManager::InboxManager(UserDataManager& userDataManager) : userDataManager(&userDataManager) {
    listenerRoutine.Restart(CreateListenerWhenPlayerDataReady());
}

// The routine is stopped before the handler is removed, so it cannot create a new one afterwards.
// The handler is null if the player data never became ready, hence the check.
void InboxManager::Dispose() {
    for (RequestSlot* slot : {&readManyInboxBackendRequest, &claimOneInboxBackendRequest, &claimManyInboxBackendRequest,
                              &deleteManyInboxBackendRequest, &getInboxBackendRequest})
        slot->Cancel();
    listenerRoutine.Stop();
    if (notificationHandler)
        notificationHandler->RemoveListener();
    notificationHandler = nullptr;
    userDataManager = nullptr;
    isDisposed = true;
}

// ---- Hub pushes

Routine InboxManager::CreateListenerWhenPlayerDataReady() {
    // Until this wait ends there is no listener, so messages pushed earlier do not come through
    // here; ListInbox fetches the full inbox.
    co_await WaitUntil([this] { return userDataManager && userDataManager->VerifyPlayerData(); });
    notificationHandler = MakeOwned<SignalRStringHandler>(SignalREventNames::INBOX_NOTIFICATION,
                                                          Bind(this, &InboxManager::OnInboxNotification));
    notificationHandler->AddListener();
}

// Checks everything before touching the inbox: a failed, empty or unreadable push changes nothing
// and raises no event. A push is additive, so it uses AddData, where a reply with the whole inbox
// uses SetData.
void InboxManager::OnInboxNotification(bool isSuccess, const std::string&, const std::string& data) {
    LOG.Info("SIGNAL_R MATCH INBOX NOTIFICATION RECEIVED, AT TIME {0} ", Clock::RealTime());
    if (!isSuccess) {
        LOG.Error("InboxNotification signal request has failed.");
        return;
    }
    if (data.empty()) {
        LOG.Error("InboxNotification signal data is null or empty.");
        return;
    }
    // The player data was ready when the listener was added but may have gone since, for instance
    // after a sign-out, so it is checked again for each push.
    if (!userDataManager || !userDataManager->VerifyPlayerData())
        return;
    InboxList pushed;
    try {
        pushed = FromJson<InboxList>(data);
    } catch (const std::exception& exception) {
        // A push that is not a list of messages is dropped whole, so the inbox never holds half of one.
        LOG.Error("InboxNotification signal data cannot be read: {}", exception.what());
        return;
    }
    // Null entries are skipped, so a push of three messages with one null adds two. The event
    // comes after AddData, so its listeners find the messages in the inbox already.
    InboxList copies;
    for (const Shared<InboxItemModel>& item : pushed)
        if (item)
            copies.push_back(item->Copy());
    userDataManager->UserData().GetPlayerInbox().AddData(copies);
    EventInboxNotificationReceived(copies);
}

// ---- Requests

void InboxManager::ListInbox() {
    // Send returns false while the slot is busy. The call is then only logged and raises no event
    // of its own; the reply to the earlier request still does.
    if (!getInboxBackendRequest.Send<ListInboxBackendRequest>(userDataManager->GetUserID(),
                                                              Bind(this, &InboxManager::OnListInboxRespond)))
        LOG.Error("SendListInboxRequestToBackend: There is ongoing request, do nothing.");
}

void InboxManager::ReadManyInboxes(const std::vector<std::string>& inboxIds) {
    if (inboxIds.empty()) {
        LOG.Error("ReadManyInboxes: inboxIds can't be null or empty.");
        return;
    }
    if (!readManyInboxBackendRequest.Send<ReadManyInboxBackendRequest>(
            userDataManager->GetUserID(), JoinIds(inboxIds), Bind(this, &InboxManager::OnReadManyInboxResponsed)))
        LOG.Error("SendReadManyInboxRequestToBackend: There is ongoing request, do nothing.");
}

void InboxManager::ClaimInbox(const std::string& inboxId) {
    if (inboxId.empty()) {
        LOG.Error("ClaimInbox: inboxId can't be null or empty.");
        return;
    }
    // Claiming one message and claiming many use separate slots, so neither blocks the other,
    // though both end in OnClaimed.
    if (!claimOneInboxBackendRequest.Send<ClaimOneInboxBackendRequest>(
            userDataManager->GetUserID(), inboxId, Bind(this, &InboxManager::OnClaimOneInboxResponsed)))
        LOG.Error("SendClaimOneInboxRequestToBackend: There is ongoing request, do nothing.");
}

void InboxManager::ClaimManyInboxes(const std::vector<std::string>& inboxIds) {
    if (inboxIds.empty()) {
        LOG.Error("ClaimManyInboxes: inboxIds can't be null or empty.");
        return;
    }
    if (!claimManyInboxBackendRequest.Send<ClaimManyInboxBackendRequest>(
            userDataManager->GetUserID(), JoinIds(inboxIds), Bind(this, &InboxManager::OnClaimManyInboxResponsed)))
        LOG.Error("SendClaimManyInboxRequestToBackend: There is ongoing request, do nothing.");
}

void InboxManager::DeleteManyInboxes(const std::vector<std::string>& inboxIds, bool isForce) {
    if (inboxIds.empty()) {
        LOG.Error("DeleteManyInboxes: inboxIds can't be null or empty.");
        return;
    }
    if (!deleteManyInboxBackendRequest.Send<DeleteManyInboxBackendRequest>(
            userDataManager->GetUserID(), JoinIds(inboxIds), isForce,
            Bind(this, &InboxManager::OnDeleteManyInboxResponsed)))
        LOG.Error("SendDeleteManyInboxRequestToBackend: There is ongoing request, do nothing.");
}

// ---- Answers

void InboxManager::OnListInboxRespond(const EventResponseModel<ListInboxResultModel>& response) {
    // Dispose sets userDataManager to null, so this check must come before any use of it. The
    // other reply handlers check for the same reason.
    if (isDisposed)
        return;
    if (!response.IsSuccess || !response.Data) {
        LOG.Error("OnListInboxRespond: Get inbox request failed due to {}", response.Error);
        EventListInboxRespond(false);
        return;
    }
    userDataManager->UserData().GetPlayerInbox().SetData(response.Data->Inbox);
    EventListInboxRespond(true);
}

// Shared by the read and delete replies, which both carry the whole player; only its inbox is
// taken. On failure the old inbox stays and the result is false, which the callers pass on as the
// event's flag.
bool InboxManager::TryReplaceInbox(std::string_view failure, const EventResponseModel<PlayerModel>& response) {
    if (!response.IsSuccess || !response.Data) {
        LOG.Error("{}{}", failure, response.Error);
        return false;
    }
    userDataManager->UserData().GetPlayerInbox().SetData(response.Data->Inbox);
    return true;
}

void InboxManager::OnReadManyInboxResponsed(const EventResponseModel<PlayerModel>& response) {
    // The argument is worked out before the event is raised, so listeners already see the new
    // inbox.
    if (!isDisposed)
        EventInboxRead(TryReplaceInbox("OnReadManyInboxResponsed: Read many inbox request failed due to ", response));
}

void InboxManager::OnDeleteManyInboxResponsed(const EventResponseModel<PlayerModel>& response) {
    if (!isDisposed)
        EventInboxDeleted(
            TryReplaceInbox("OnDeleteManyInboxResponsed: Delete many inbox request failed due to ", response));
}

void InboxManager::OnClaimOneInboxResponsed(const EventResponseModel<ClaimInboxResultModel>& response) {
    OnClaimed("OnClaimOneInboxResponsed: Claim one inbox request failed due to ", response);
}

void InboxManager::OnClaimManyInboxResponsed(const EventResponseModel<ClaimInboxResultModel>& response) {
    OnClaimed("OnClaimManyInboxResponsed: Claim many inbox request failed due to ", response);
}

// Common end of both claim replies; failure is the start of the log line and tells them apart. The
// player data is updated before the event, so listeners see the claimed state along with the
// reward. On failure nothing changes and the reward is null.
void InboxManager::OnClaimed(std::string_view failure, const EventResponseModel<ClaimInboxResultModel>& response) {
    if (isDisposed)
        return;
    if (!response.IsSuccess || !response.Data) {
        LOG.Error("{}{}", failure, response.Error);
        EventInboxClaimed(false, nullptr);
        return;
    }
    userDataManager->UserData().UpdatePlayerFromClaimInbox(*response.Data);
    EventInboxClaimed(true, response.Data->ClaimRewardResult);
}

} // namespace pellinor
