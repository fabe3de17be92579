/*
 * Turns friend and pact member commands into backend requests, and turns their replies and the
 * hub's pushes into player data changes and events. A friend snapshot, whether pushed or
 * requested, passes through UpdateFriends into the player data, and the listener on that data
 * finds the new friends and saves the accepted codes. Sign-in prepares this path: it sets
 * playerCode, takes the baseline of accepted friends and attaches the listener, and OnUserCleared
 * takes these down again. Entries that the player cancelled, denied or removed stay in the player
 * data but are left out of the counts through removedFriendCodes, until a later table lacks them
 * or a requested list arrives.
 */
#include "game/social/friend_manager.h"

#include "engine/core/json.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/os/preferences.h"
#include "game/app/game_controller.h"
#include "game/app/region_manager.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/models/player_model.h"
#include "game/backend/requests/friend_requests.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_activities.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/config_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/time_manager.h"

#include <ranges>

namespace pellinor {

namespace {

constexpr Logger LOG("FriendManager| ");

// Log wording for one friend action. The actions share one reply handler, so the handler name and
// the verb in its log lines come from here.
struct FriendActionText {
    std::string_view Method;
    std::string_view Verb;
};

// Indexed by the value of FriendAction, so the rows must keep the order Add, Cancel, Accept, Deny,
// Remove: Deny is 3 and picks the fourth row. A new action needs a row here and an entry in the
// events array of OnFriendActionResponsed, or the lookup would read past the end.
constexpr FriendActionText ACTION_TEXTS[] = {
    {"OnAddFriendResponsed", "Add"},   {"OnCancelFriendResponsed", "Cancel"}, {"OnAcceptFriendResponsed", "Accept"},
    {"OnDenyFriendResponsed", "Deny"}, {"OnRemoveFriendResponsed", "Remove"},
};

// Null models and entries of any other status are left out: a table with A accepted, B pending and
// C null gives {A}.
Set<std::string> AcceptedCodes(const FriendTable& table) {
    Set<std::string> codes;
    for (const auto& [code, model] : table)
        if (model && model->Status == FriendStatusEnum::Accepted)
            codes.insert(code);
    return codes;
}

} // namespace

// regionManager is the one dependency that may be null, so AddFriend checks it before asking for a
// server id. The hub handler is built here but is added as a listener only in Subscribe.
FriendManager::FriendManager(GameController& gameController, UserDataManager& userDataManager,
                             GameDataManager& gameDataManager, TimeManager& timeManager, RegionManager* regionManager,
                             ErrorMessageController& errorMessageController)
    : gameController(&gameController), userDataManager(&userDataManager), gameDataManager(&gameDataManager),
      regionManager(regionManager), timeManager(&timeManager), errorMessageController(&errorMessageController),
      updateFriendEventSignalRHandler(SignalREventNames::UPDATE_FRIENDS, Bind(this, &FriendManager::OnFriendUpdated)) {
    SharedContext::Add(this);
    Subscribe();
    isInitialized = true;
}

// Listeners go first, so that no event reaches the manager while its state is being cleared. The
// requests follow, and isInitialized turns false so that a late pact member suggestion is ignored.
void FriendManager::Dispose() {
    Unsubscribe();
    DisposeRequests();
    newFriendCodes.clear();
    removedFriendCodes.clear();
    acceptedBeforeUpdate.clear();
    cachedRecord = nullptr;
    lastNewFriendCodesUpdatedAt.reset();
    isInitialized = false;
    SharedContext::Remove(this);
}

// The friend table's own event is not among these, because it belongs to player data that is only
// checked at sign-in. It has a separate subscription so that clearing the user can drop it without
// losing the listeners added here.
void FriendManager::Subscribe() {
    updateFriendEventSignalRHandler.AddListener();
    subscriptions.Add(gameController->EventPreRestart, this, &FriendManager::OnPreRestart);
    subscriptions.Add(userDataManager->EventUserCleared, this, &FriendManager::OnUserCleared);
    subscriptions.Add(userDataManager->EventUserSignedIn, this, &FriendManager::OnUserSignedIn);
}

void FriendManager::Unsubscribe() {
    updateFriendEventSignalRHandler.RemoveListener();
    subscriptions.Clear();
    friendUpdateSubscription.Clear();
}

// Runs on a restart as well as on Dispose. A new RequestSlot has to join this list, or its request
// would outlive both.
void FriendManager::DisposeRequests() {
    for (RequestSlot* slot : {&getFriendSuggestionBackendRequest, &getPactMemberSuggestionBackendRequest,
                              &getPactMemberRecordBackendRequest, &claimPactMemberRewardBackendRequest,
                              &updatePactMemberCharacterBackendRequest, &addFriendBackendRequest,
                              &cancelFriendBackendRequest, &acceptFriendBackendRequest, &denyFriendBackendRequest,
                              &removeFriendBackendRequest, &searchPlayerByKeyRequest, &listFriendsBackendRequest})
        slot->Cancel();
    // Each code belongs to the request that was in flight in its slot, so it goes when that
    // request is cancelled.
    cachedCancelCode.clear();
    cachedDenyCode.clear();
    cachedRemoveCode.clear();
}

// Only the requests and the sign-in time are dropped. The new codes, the removed codes and the
// cached record stay, and until the next sign-in sets a time again UpdateNewFriends takes every
// update.
void FriendManager::OnPreRestart() {
    DisposeRequests();
    lastNewFriendCodesUpdatedAt.reset();
}

// The listener, the baseline and playerCode go in either case, and the next sign-in sets them
// again. The new codes, the removed codes and the cached record go only when the account changes.
// playerCode is cleared last because it names the preference to delete.
void FriendManager::OnUserCleared(bool isAccountChanged) {
    if (isAccountChanged) {
        Preferences& preferences = Service<Preferences>();
        if (!playerCode.empty() && preferences.HasKey(PrefKey(playerCode)))
            preferences.DeleteKey(PrefKey(playerCode));
        // What one account removed or lent is nothing to the next.
        removedFriendCodes.clear();
        cachedRecord = nullptr;
        newFriendCodes.clear();
    }
    friendUpdateSubscription.Clear();
    acceptedBeforeUpdate.clear();
    playerCode.clear();
}

// Finds the friends gained since the codes were last saved. With "A1,B2" saved and A1, B2 and C3
// accepted, newFriendCodes becomes {C3}; with nothing saved, every accepted friend counts as new.
// A null player leaves newFriendCodes and its time as they were, but the baseline and the listener
// are still renewed.
void FriendManager::OnUserSignedIn(Shared<PlayerModel> player) {
    playerCode = userDataManager->GetUserCode();
    if (player) {
        const std::string saved = Service<Preferences>().GetString(PrefKey(playerCode));
        // The character split on here must stay the one in SEPERATOR, with which
        // SaveLastFriendCodesPlayerPref joins the codes. An empty string is handled apart, so that
        // it yields no codes at all.
        const std::vector<std::string> savedCodes = saved.empty() ? std::vector<std::string>() : Split(saved, ',');
        newFriendCodes.clear();
        for (const std::string& code : AcceptedCodes(player->Friends))
            if (std::ranges::find(savedCodes, code) == savedCodes.end())
                newFriendCodes.push_back(code);
        lastNewFriendCodesUpdatedAt = ServerNow();
    }
    if (!userDataManager->VerifyPlayerData()) {
        LOG.Error("OnUserSignedIn: user already signed in but player data has been created some how");
        return;
    }
    PlayerFriend& friends = userDataManager->UserData().GetPlayerFriend();
    // The baseline for UpdateNewFriends. Without it, the first update after sign-in would report
    // every accepted friend as new and repeat the codes collected above.
    acceptedBeforeUpdate = AcceptedCodes(friends.Friends());
    // The player data outlives a restart, so a second sign-in must not add a second listener.
    friendUpdateSubscription.Clear();
    friendUpdateSubscription.Add(friends.EventPlayerFriendsUpdated, this, &FriendManager::OnPlayerFriendUpdated);
}

// The new codes are worked out against the baseline in memory, not against the preference. Saving
// after each update means that the next sign-in reports only friends accepted after this one.
void FriendManager::OnPlayerFriendUpdated(const FriendTable& playerFriends) {
    UpdateNewFriends(playerFriends, ServerNow());
    SaveLastFriendCodesPlayerPref();
}

// Adds the codes that are accepted now but were not in the baseline, then makes the current set
// the baseline. With {A, B} before and {B, C} now, C is added and the baseline becomes {B, C}. A
// is not reported as lost, and would count as new if it were accepted again.
void FriendManager::UpdateNewFriends(const FriendTable& updatedFriends, std::optional<DateTime> updatedAt) {
    // The time compared with is the one set at sign-in, so a table older than that cannot move the
    // baseline back. An equal time passes, and so does an update when either time is absent.
    if (lastNewFriendCodesUpdatedAt && updatedAt && *lastNewFriendCodesUpdatedAt > *updatedAt)
        return;
    Set<std::string> accepted = AcceptedCodes(updatedFriends);
    for (const std::string& code : accepted)
        if (!acceptedBeforeUpdate.contains(code))
            newFriendCodes.push_back(code);
    acceptedBeforeUpdate = std::move(accepted);
}

// Saves the accepted codes of the player data under the current playerCode. With no accepted
// friends it writes an empty string, which sign-in reads as no codes; without player data it
// leaves the saved value alone.
void FriendManager::SaveLastFriendCodesPlayerPref() const {
    const FriendTable* friends = PlayerFriends();
    if (!friends)
        return;
    std::string joined;
    for (const std::string& code : AcceptedCodes(*friends)) {
        if (!joined.empty())
            joined += SEPERATOR;
        joined += code;
    }
    Preferences& preferences = Service<Preferences>();
    preferences.SetString(PrefKey(playerCode), joined);
    preferences.Save();
}

// Each account on the device has its own saved list: the code "AB12" gives the key "friendsAB12".
std::string FriendManager::PrefKey(const std::string& code) const {
    return std::string(LATEST_FRIENDS_CODES_PLAYER_PREF_KEY_PREFIX) + code;
}

// Null means that there is no verified player data, which is different from an empty table. The
// pointer leads into the player data, so use it at once and do not keep it past an update or a
// change of user.
const FriendTable* FriendManager::PlayerFriends() const {
    if (!userDataManager || !userDataManager->VerifyPlayerData())
        return nullptr;
    return &userDataManager->UserData().GetPlayerFriend().Friends();
}

int FriendManager::GetFriendCount(FriendStatusEnum status) const {
    const FriendTable* friends = PlayerFriends();
    if (!friends)
        return 0;
    int count = 0;
    for (const auto& [code, model] : *friends)
        if (model && model->Status == status && !removedFriendCodes.contains(code))
            ++count;
    return count;
}

// Applies two filters on top of the status: entries that the player has just removed and requests
// past their age limit. The age is checked on each call, so the count can fall with time alone,
// without any update.
int FriendManager::CurrentPendingFriendRequestCount() const {
    const FriendTable* friends = PlayerFriends();
    if (!friends)
        return 0;
    int count = 0;
    for (const auto& [code, model] : *friends)
        if (model && model->Status == FriendStatusEnum::Pending && !removedFriendCodes.contains(code) &&
            !IsFriendRequestExpired(model->Status, model->CreatedAt))
            ++count;
    return count;
}

// The limit itself already counts as expired: with 14 days, a request exactly 14 days old has
// expired, while one of 13 days and 23 hours has not.
bool FriendManager::IsFriendRequestExpired(FriendStatusEnum status, const std::optional<DateTime>& createdAt) const {
    if (status == FriendStatusEnum::Accepted)
        return false;
    if (!createdAt)
        return true;
    const Shared<GameConfig> config = gameDataManager ? gameDataManager->GetGameConfig() : nullptr;
    // 14 days stand in while there is no game config, and the device's UTC clock stands in for the
    // server's when there is no time manager.
    const int expireDays = config ? config->FriendRequestExpireTime : 14;
    const DateTime now = timeManager ? timeManager->CurrentServerTime() : DateTime::UtcNow();
    return now - *createdAt >= TimeSpan::FromDays(expireDays);
}

// An empty table gives nullopt, just as missing player data does. A table that has entries but
// none of this status gives an empty vector, so callers can tell "nothing loaded or no entries"
// from "none of this kind". The models are shared with the player data, not copied.
std::optional<std::vector<Shared<FriendModel>>> FriendManager::GetFriend(FriendStatusEnum status) const {
    const FriendTable* friends = PlayerFriends();
    if (!friends || friends->empty())
        return std::nullopt;
    std::vector<Shared<FriendModel>> found;
    for (const auto& [code, model] : *friends)
        if (model && model->Status == status)
            found.push_back(model);
    return found;
}

// Null covers missing player data, an unknown code and an entry stored without a model. A code in
// removedFriendCodes is still found as long as the table holds it.
Shared<FriendModel> FriendManager::TryGetFriendModel(const std::string& code) const {
    const FriendTable* friends = PlayerFriends();
    if (!friends)
        return nullptr;
    const auto found = friends->find(code);
    return found == friends->end() ? nullptr : found->second;
}

// Counts rent records, not renters: one renter with two claimable records and another with one
// give 3. Null renters and null records add nothing, and the result is 0 until a record has been
// received.
int FriendManager::GetUnclaimedPactMemberRewardCount() const {
    if (!cachedRecord)
        return 0;
    int count = 0;
    for (const auto& [code, renter] : cachedRecord->RenterRecords)
        if (renter)
            for (const Shared<RentRecordModel>& rent : renter->RentRecords)
                count += rent && rent->Claimable;
    return count;
}

// ---- Friend snapshots

void FriendManager::UpdateFriends(const FriendTable& updatedFriends, std::optional<DateTime> updatedAt) {
    if (userDataManager->VerifyPlayerData())
        userDataManager->UserData().UpdatePlayerFriends(updatedFriends, updatedAt);
    // A snapshot that the player data refused as older is not what the screens must draw: they get what it holds.
    const FriendTable* held = PlayerFriends();
    // A copy, so that the table handed to the listeners stays the same even if one of them changes
    // the player data during the event.
    const FriendTable current = held ? *held : updatedFriends;
    // The codes are gathered first and erased afterwards, because erasing inside the loop would
    // invalidate the iterator that walks the set. With A and B hidden and only B still in the
    // table, A leaves the set while B stays hidden, so a snapshot that still lists B does not
    // bring it back into the counts.
    std::vector<std::string> gone;
    for (const std::string& code : removedFriendCodes)
        if (!current.contains(code))
            gone.push_back(code);
    for (const std::string& code : gone)
        removedFriendCodes.erase(code);
    EventFriendUpdated(true, current);
}

// A failed push and an unreadable one both leave the player data as it was and raise the event
// with false and an empty table. Listeners must look at the flag first, or they would take the
// failure for a player without friends.
void FriendManager::OnFriendUpdated(bool isSuccess, const std::string&, const std::string& data) {
    if (!isSuccess) {
        LOG.Error("OnFriendUpdated: signalR has failed");
        EventFriendUpdated(false, {});
        return;
    }
    FriendsUpdatedResponseModel snapshot;
    try {
        snapshot = FromJson<FriendsUpdatedResponseModel>(data);
    } catch (const std::exception& exception) {
        LOG.Error("{0}: got exception {1} after trying to deserialize {2} into {3} ", "OnFriendUpdated",
                  exception.what(), data, "FriendsUpdatedResponseModel");
        EventFriendUpdated(false, {});
        return;
    }
    UpdateFriends(snapshot.UpdatedFriends, snapshot.UpdatedAt);
}

// ---- Friend requests

void FriendManager::ForceUpdateFriends() {
    // Without a user id nothing is sent and no event follows, so a caller must not wait for an
    // answer. The other commands that need an id behave the same way.
    const std::string playerId = userDataManager->GetUserID();
    if (!playerId.empty())
        listFriendsBackendRequest.Send<ListFriendsBackendRequest>(playerId,
                                                                  Bind(this, &FriendManager::OnGetFriendListResponsed));
}

void FriendManager::GetFriendSuggestion() {
    const std::string playerId = userDataManager->GetUserID();
    if (!playerId.empty())
        getFriendSuggestionBackendRequest.Send<GetFriendSuggestionBackendRequest>(
            playerId, Bind(this, &FriendManager::OnGetFriendSuggestionResponsed));
}

// Unlike the other requests, a search carries no player id, so it is sent whether or not one is
// set.
void FriendManager::SearchPlayerByKey(const std::string& searchKey, int searchAmount, int pageNumber) {
    searchPlayerByKeyRequest.Send<SearchPlayerByKeyBackendRequest>(
        searchKey, searchAmount, pageNumber, Bind(this, &FriendManager::OnSearchPlayerByKeyResponsed));
}

void FriendManager::AddFriend(const std::string& targetCode) {
    SendFriendAction(FriendAction::Add, targetCode);
}
void FriendManager::CancelFriend(const std::string& targetCode) {
    SendFriendAction(FriendAction::Cancel, targetCode);
}
void FriendManager::AcceptFriend(const std::string& targetCode) {
    SendFriendAction(FriendAction::Accept, targetCode);
}
void FriendManager::DenyFriend(const std::string& targetCode) {
    SendFriendAction(FriendAction::Deny, targetCode);
}
void FriendManager::RemoveFriend(const std::string& targetCode) {
    SendFriendAction(FriendAction::Remove, targetCode);
}

// The common path of the friend commands. Cancel, Deny and Remove also store the target code,
// because their reply handler is told only the action and needs the code to hide the right entry.
void FriendManager::SendFriendAction(FriendAction action, const std::string& targetCode) {
    const std::string playerId = userDataManager->GetUserID();
    if (playerId.empty())
        return;
    // Builds the reply handler for the chosen request. It carries the action along, which is how
    // OnFriendActionResponsed knows which event to raise and which stored code to take.
    const auto callback = [this, action] {
        return Callback<const EventResponseModel<JsonValue>&>(
            Bind(this, [this, action](const EventResponseModel<JsonValue>& response) {
                OnFriendActionResponsed(action, response);
            }));
    };
    switch (action) {
    case FriendAction::Add: {
        if (addFriendBackendRequest.IsRequesting())
            return;
        // The request has to name a server, so nothing is sent while no region manager or no
        // server id is at hand.
        const std::optional<std::string> serverId =
            regionManager ? regionManager->TryGetSelectedOrDefaultServerId() : std::nullopt;
        if (!serverId || serverId->empty()) {
            LOG.Error("AddFriend: Unable to get selected server Id.");
            return;
        }
        addFriendBackendRequest.Send<AddFriendBackendRequest>(playerId, targetCode, *serverId, callback());
        return;
    }
    case FriendAction::Cancel:
        // The slot is checked before the code is stored. Otherwise a second call during a request
        // would overwrite the code, and the reply to the first would hide the wrong entry. Deny
        // and Remove follow the same rule.
        if (!cancelFriendBackendRequest.IsRequesting()) {
            cachedCancelCode = targetCode;
            cancelFriendBackendRequest.Send<CancelFriendBackendRequest>(playerId, targetCode, callback());
        }
        return;
    case FriendAction::Accept:
        // There is no code to keep for Accept, so no check is needed here: Send itself refuses
        // while the slot is busy.
        acceptFriendBackendRequest.Send<AcceptFriendBackendRequest>(playerId, targetCode, callback());
        return;
    case FriendAction::Deny:
        if (!denyFriendBackendRequest.IsRequesting()) {
            cachedDenyCode = targetCode;
            denyFriendBackendRequest.Send<DenyFriendBackendRequest>(playerId, targetCode, callback());
        }
        return;
    case FriendAction::Remove:
        if (!removeFriendBackendRequest.IsRequesting()) {
            cachedRemoveCode = targetCode;
            removeFriendBackendRequest.Send<RemoveFriendBackendRequest>(playerId, targetCode, callback());
        }
        return;
    }
}

// Handles the reply to every friend action. A failure shows an error and raises the action's event
// with false; a success hides the entry where needed and raises it with true. The friend table
// itself is not changed here and follows with the next snapshot or list.
void FriendManager::OnFriendActionResponsed(FriendAction action, const EventResponseModel<JsonValue>& response) {
    std::string removedCode;
    switch (action) {
    // The stored code is taken and emptied whatever the outcome, so a failed request leaves
    // nothing behind for the next one. Add and Accept leave removedCode empty and therefore hide
    // nothing.
    case FriendAction::Cancel: removedCode = std::exchange(cachedCancelCode, {}); break;
    case FriendAction::Deny: removedCode = std::exchange(cachedDenyCode, {}); break;
    case FriendAction::Remove: removedCode = std::exchange(cachedRemoveCode, {}); break;
    default: break;
    }
    const FriendActionText& text = ACTION_TEXTS[static_cast<int>(action)];
    // In the order of FriendAction, like ACTION_TEXTS, since both are indexed by the same value.
    Event<bool>* events[] = {&EventAddFriendCompleted, &EventCancelFriendCompleted, &EventAcceptFriendCompleted,
                             &EventDenyFriendCompleted, &EventRemoveFriendCompleted};
    Event<bool>& completed = *events[static_cast<int>(action)];
    // A reply without an envelope is a transport failure: only the backend's word hides an entry.
    if (!response.IsNetworkSuccess) {
        LOG.Error("{} : {} friend has failed due to network error", text.Method, text.Verb);
        if (errorMessageController)
            errorMessageController->ShowError(ErrorCodes::DEFAULT);
        completed(false);
        return;
    }
    if (!response.IsSuccess) {
        LOG.Error("{} : {} friend has failed.", text.Method, text.Verb);
        if (errorMessageController)
            errorMessageController->ShowError(response.ErrorCode);
        completed(false);
        return;
    }
    // Hidden before the event is raised, so listeners that ask for a count already get it without
    // this entry.
    if (!removedCode.empty())
        removedFriendCodes.insert(removedCode);
    completed(true);
}

// A success without data is passed on as an empty list. The reference that listeners get is only
// good during the event, so they must copy what they want to keep.
void FriendManager::OnGetFriendSuggestionResponsed(const EventResponseModel<FriendSuggestionList>& response) {
    if (response.IsSuccess) {
        EventGetFriendSuggestionCompleted(true, response.Data ? *response.Data : FriendSuggestionList());
        return;
    }
    if (response.IsNetworkSuccess)
        LOG.Error("OnGetFriendSuggestionResponsed : Get friend suggestion has failed.");
    else
        LOG.Error("OnGetFriendSuggestionResponsed : Get friend suggestion has failed due to network error");
    EventGetFriendSuggestionCompleted(false, {});
}

// The page is passed on as it came, so it can be null even when the flag is true.
void FriendManager::OnSearchPlayerByKeyResponsed(const EventResponseModel<PagingModel<FriendSearchModel>>& response) {
    if (response.IsSuccess) {
        EventSearchPlayerByKeyCompleted(true, response.Data);
        return;
    }
    if (response.IsNetworkSuccess)
        LOG.Error("OnSearchPlayerByKeyResponsed : Search player by key has failed.");
    else
        LOG.Error("OnSearchPlayerByKeyResponsed : Search player by key has failed due to network error");
    EventSearchPlayerByKeyCompleted(false, nullptr);
}

void FriendManager::OnGetFriendListResponsed(const EventResponseModel<FriendsUpdatedResponseModel>& response) {
    // A success that carries no data is treated as a failure, which keeps the removed codes and
    // the player data unchanged.
    if (response.IsSuccess && response.Data) {
        // Only a list that arrived says the removed entries are gone on the server too.
        removedFriendCodes.clear();
        UpdateFriends(response.Data->UpdatedFriends, response.Data->UpdatedAt);
        return;
    }
    if (response.IsNetworkSuccess)
        LOG.Error("OnGetFriendListResponsed : Get friend list has failed.");
    else
        LOG.Error("OnGetFriendListResponsed : Get friend list has failed due to network error");
    EventFriendUpdated(false, {});
}

// ---- Pact members

void FriendManager::GetPactMemberSuggestion() {
    const std::string playerId = userDataManager->GetUserID();
    if (!playerId.empty())
        getPactMemberSuggestionBackendRequest.Send<GetPactMemberSuggestionBackendRequest>(
            playerId, Bind(this, &FriendManager::OnSendGetPactMemberSuggestionResponse));
}

// Asks by user code, where the other pact member requests use the user id.
void FriendManager::GetPactMemberRecord() {
    const std::string code = userDataManager->GetUserCode();
    if (!code.empty())
        getPactMemberRecordBackendRequest.Send<GetPactMemberRecordBackendRequest>(
            code, Bind(this, &FriendManager::OnGetPactMemberRecordResponsed));
}

void FriendManager::ClaimPactReward() {
    const std::string playerId = userDataManager->GetUserID();
    if (!playerId.empty())
        claimPactMemberRewardBackendRequest.Send<ClaimPactMemberRewardBackendRequest>(
            playerId, Bind(this, &FriendManager::OnClaimPactMemberRewardResponsed));
}

void FriendManager::UpdatePactMemberCharacter(const std::string& characterId) {
    const std::string playerId = userDataManager->GetUserID();
    if (!characterId.empty() && !playerId.empty())
        updatePactMemberCharacterBackendRequest.Send<UpdatePactMemberCharacterBackendRequest>(
            playerId, characterId, Bind(this, &FriendManager::OnUpdatePactMemberCharacterResponsed));
}

// isInitialized is false once Dispose has run, so an answer that arrives later raises no event.
void FriendManager::OnSendGetPactMemberSuggestionResponse(const EventResponseModel<FriendSuggestionList>& response) {
    if (!isInitialized)
        return;
    if (response.IsSuccess) {
        EventGetPactMemberSuggestionCompleted(true, response.Data ? *response.Data : FriendSuggestionList());
        return;
    }
    LOG.Error("OnSendGetPactMemberSuggestionResponse: request has failed due to {}", response.Error);
    EventGetPactMemberSuggestionCompleted(false, {});
}

// A failure raises the event with null but keeps the previous cachedRecord, so the reward count
// does not drop to 0 because of a lost connection.
void FriendManager::OnGetPactMemberRecordResponsed(const EventResponseModel<RentalCharacterRecordModel>& response) {
    if (response.IsSuccess) {
        // Stored first: the dot's listeners read the record from here.
        cachedRecord = response.Data;
        EventGetPactMemberRecordCompleted(true, response.Data);
        return;
    }
    if (response.IsNetworkSuccess)
        LOG.Error("OnGetPactMemberRecordResponsed : Get pact member record has failed.");
    else
        LOG.Error("OnGetPactMemberRecordResponsed : Get pact member record has failed due to network error");
    EventGetPactMemberRecordCompleted(false, nullptr);
}

// Each branch but the last logs its own reason and falls through to the one failure event at the
// end. A success without data counts as a failure too, since there is no reward to apply.
void FriendManager::OnClaimPactMemberRewardResponsed(const EventResponseModel<ClaimRewardModel>& response) {
    if (!response.IsNetworkSuccess) {
        LOG.Error("OnClaimPactMemberRewardResponsed : Claim pact member reward has failed due to network error");
    } else if (!response.IsSuccess) {
        LOG.Error("OnClaimPactMemberRewardResponsed : Claim pact member reward has failed.");
    } else if (!response.Data) {
        LOG.Error("OnClaimPactMemberRewardResponsed : Claim pact member reward has succeed but response data is null.");
    } else {
        // The reward goes into the player data before the event, so listeners that read balances
        // or items already see it.
        if (userDataManager->VerifyPlayerData())
            userDataManager->UserData().UpdatePlayerFromClaimRewardResponse(*response.Data);
        EventClaimPactMemberRewardCompleted(true, response.Data);
        return;
    }
    EventClaimPactMemberRewardCompleted(false, nullptr);
}

// Only reports the result: neither the player data nor cachedRecord is changed here.
void FriendManager::OnUpdatePactMemberCharacterResponsed(const EventResponseModel<RentalCharacterModel>& response) {
    if (response.IsSuccess) {
        EventUpdatePactMemberCharacterCompleted(true, response.Data);
        return;
    }
    if (response.IsNetworkSuccess)
        LOG.Error("OnUpdatePactMemberCharacterResponsed : Update pact member character has failed.");
    else
        LOG.Error(
            "OnUpdatePactMemberCharacterResponsed : Update pact member character has failed due to network error");
    EventUpdatePactMemberCharacterCompleted(false, nullptr);
}

} // namespace pellinor
