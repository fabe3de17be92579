/*
 * Connects the device to push messaging and keeps the backend's list of a player's devices in step
 * with sign-in and sign-out. InitializePushMessaging starts a dependency check whose answer leads
 * to Initialize, where the token and message handlers and the global topic are hooked up. The
 * token event only raises a flag, which the verification after a sign-in waits for before it asks
 * for the token itself. Messages pass through the ProcessMessageReceived hook, whose override can
 * restart the game. A sign-out only notes the player's id, and the removal is sent once the
 * restart is over.
 */
#include "game/services/notifications/push_messaging_manager.h"

#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/sdk/notifications.h"
#include "game/app/game_controller.h"
#include "game/app/user_sign_in_manager.h"
#include "game/backend/models/player_model.h"
#include "game/backend/request_slot.h"
#include "game/backend/requests/profile_requests.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/waits.h"

namespace pellinor {

namespace {

constexpr Logger LOG("[PushMessagingManager] ");

void OnUpdateNotificationDeviceResponsed(const BaseResponseModel& response) {
    // The network flag is tested first, so a request that never got through is logged without the
    // backend's error code and text.
    if (!response.IsNetworkSuccess)
        LOG.Error("OnUpdateNotificationDeviceResponsed : Network request has failed.");
    else if (!response.IsSuccess)
        LOG.Error(
            "OnUpdateNotificationDeviceResponsed : Response from the backend has failed. Error Code: {} Error: {}",
            response.ErrorCode, response.Error);
    else
        LOG.Info("OnUpdateNotificationDeviceResponsed : update notification device success.");
}

// The token arrives through a callback, so it is passed back in a shared box. The callback holds
// its own share: when the waiting routine is replaced or stopped, a late token is still written to
// living memory.
Routine FetchDeviceId(Shared<std::optional<std::string>> deviceId) {
    Service<PushMessaging>().GetToken(Unguarded([deviceId](const std::string& token) { *deviceId = token; }));
    // There is no time limit here. The wait ends with a token, or when the slot that runs the
    // calling routine is restarted or stopped.
    co_await WaitUntil([&] { return deviceId->has_value(); });
}

// Lists the device with the player when isAdd is true and takes it off when false. The answer is
// only logged, so a failed update is not sent again from here.
void SendDeviceUpdate(bool isAdd, const std::string& playerId, const std::string& deviceId) {
    SendRequest<UpdateNotificationDeviceBackendRequest>(isAdd, playerId, deviceId,
                                                        Unguarded(&OnUpdateNotificationDeviceResponsed));
}

} // namespace

void PushMessagingManager::InitializePushMessaging() {
    // Both results are cleared before the check, so a caller that polls them does not take an
    // earlier outcome for the new one. The token flag is left alone: a token received before still
    // counts.
    isPushMessagingInitialized = hasInitializationFailed = false;
    Service<PushMessaging>().CheckDependencies(Bind(this, &PushMessagingManager::OnDependenciesChecked));
}

void PushMessagingManager::OnDependenciesChecked(bool isAvailable) {
    if (isAvailable)
        return Initialize();
    LOG.Error("The dependencies of push messaging are not resolved.");
    hasInitializationFailed = true;
}

void PushMessagingManager::Initialize() {
    // The handlers go in before the initialised flag is set, so whoever sees the flag finds them
    // in place. The flag does not wait for the topic: that result comes to the callback in
    // SubscribeTopic and is only logged.
    Service<PushMessaging>().EventTokenReceived.Add(this, &PushMessagingManager::OnTokenReceived);
    Service<PushMessaging>().EventMessageReceived.Add(this, &PushMessagingManager::OnMessageReceived);
    SubscribeTopic(GLOBAL_MESSAGE_TOPIC_NAME);
    isPushMessagingInitialized = true;
}

void PushMessagingManager::SubscribeTopic(const std::string& topicName) {
    LOG.Info("SubscribeTopic: Start Subscribe to topic: {}", topicName);
    // The topic name is captured by value, because the callback may run after the caller's string
    // is gone. An empty fault text means success.
    Service<PushMessaging>().Subscribe(topicName, Bind(this, [topicName](const std::string& fault) {
                                           if (fault.empty())
                                               LOG.Info("SubscribeTopic : Subscribed to topic: {}", topicName);
                                           else
                                               LOG.Error("SubscribeTopic : Failed to subscribe to topic: {}, error: {}",
                                                         topicName, fault);
                                       }));
}

void PushMessagingManager::UnsubscribeTopic(const std::string& topicName) {
    LOG.Info("UnsubscribeTopic: Start Unsubscribe to topic: {}", topicName);
    Service<PushMessaging>().Unsubscribe(
        topicName, Bind(this, [topicName](const std::string& fault) {
            if (fault.empty())
                LOG.Info("UnsubscribeTopic : Unsubscribed from topic: {}", topicName);
            else
                LOG.Error("UnsubscribeTopic : Failed to unsubscribe from topic: {}, error: {}", topicName, fault);
        }));
}

void PushMessagingManager::OnTokenReceived() {
    LOG.Info("OnTokenReceived : Received a registration token.");
    // The token's text is not kept, only the fact that there is one. Nothing in the class lowers
    // the flag again.
    hasReceivedToken = true;
}

void PushMessagingManager::OnMessageReceived(const PushMessage& message) {
    LOG.Info("OnMessageReceived : Received a new message [{}]", message.title.value_or(""));
    ProcessMessageReceived(message);
}

PelPushMessagingManager::PelPushMessagingManager(GameController& gameController, UserDataManager& userDataManager,
                                                 UserSignInManager* userSignInManager)
    : gameController(&gameController), userDataManager(&userDataManager), userSignInManager(userSignInManager) {
    subscriptions.Add(userDataManager.EventUserSignedIn, this, &PelPushMessagingManager::OnPlayerSignedIn);
    // With no sign-in manager, signOutPlayerId is not filled by an event, and OnPostRestart then
    // finds nothing to send.
    if (userSignInManager)
        subscriptions.Add(userSignInManager->EventGameUserSignedOut, this, &PelPushMessagingManager::OnUserSignedOut);
    subscriptions.Add(gameController.EventPostRestart, this, &PelPushMessagingManager::OnPostRestart);
}

void PelPushMessagingManager::Dispose() {
    // The routines stop first, so neither can wake up later and send an update. A removal still
    // waiting for its restart is dropped with signOutPlayerId.
    verifyRoutine.Stop();
    updateRoutine.Stop();
    subscriptions.Clear();
    userSignInManager = nullptr;
    signOutPlayerId.clear();
}

void PelPushMessagingManager::ProcessMessageReceived(const PushMessage& message) {
    // A message without the key is an ordinary one and is passed over silently. With the key, the
    // value is trimmed before parsing, so " true " is read as "true". Text that is not a boolean
    // is logged as an error and does not restart the game.
    const auto entry = message.data.find(RESTART_PARAM_KEY);
    if (entry == message.data.end())
        return;
    const std::optional<bool> isRestart = TryParseBool(Trim(entry->second));
    if (!isRestart)
        return LOG.Error("Failed to parse restart param value: {}", entry->second);
    if (!*isRestart)
        return LOG.Info("Detect restart param value false. No action.");
    LOG.Info("Detect restart param value true. Force restart game now.");
    gameController->RestartGame(true, false, false);
}

void PelPushMessagingManager::OnPlayerSignedIn(const Shared<PlayerModel>& player) {
    VerifyNotificationDevice(player->Id, player->NotificationDevices);
}

void PelPushMessagingManager::VerifyNotificationDevice(std::string playerId,
                                                       std::vector<std::string> playerNotiDevices) {
    // The id and the list are moved into the routine, which needs its own copies because it
    // outlives this call while it waits.
    verifyRoutine.Restart(VerifyNotificationDeviceRoutine(std::move(playerId), std::move(playerNotiDevices)));
}

// Only the last device of the list counts: one listed earlier is sent again.
Routine PelPushMessagingManager::VerifyNotificationDeviceRoutine(std::string playerId,
                                                                 std::vector<std::string> playerNotiDevices) {
    co_await WaitUntilWithTimeout([this] { return HasReceivedToken(); }, TIMEOUT_WAIT_FOR_TOKEN_SEC);
    // The timed wait ends in the same way for a token and for a timeout, so the flag is asked
    // again. After a timeout of 4 seconds nothing is sent, and the next verification has to try
    // again.
    if (!HasReceivedToken())
        co_return LOG.Error("VerifyNotificationDeviceRoutine : Token not received and has timeout.");

    const auto deviceId = MakeShared<std::optional<std::string>>();
    co_await FetchDeviceId(deviceId);
    // The test for an empty list must come first, since back() needs at least one element. With
    // devices A and B listed in that order, B matches and sends nothing.
    if (!playerNotiDevices.empty() && playerNotiDevices.back() == *deviceId)
        co_return LOG.Info("VerifyNotificationDeviceRoutine : Notification device matched with user.");
    LOG.Info("VerifyNotificationDeviceRoutine : Notification device doesn't match with user, Need to update.");
    SendDeviceUpdate(true, playerId, deviceId->value());
}

void PelPushMessagingManager::OnUserSignedOut(bool isUserDeleted) {
    // The id is read now and used only in OnPostRestart. For a deleted user nothing is noted, so
    // no removal follows.
    if (!isUserDeleted && userDataManager->VerifyPlayerData())
        signOutPlayerId = userDataManager->GetUserID();
}

// Not earlier, because the restart drops every queued request.
void PelPushMessagingManager::OnPostRestart() {
    // The exchange empties the id as it is handed on, so a later restart without a new sign-out
    // sends nothing.
    if (!signOutPlayerId.empty())
        UpdateNotificationDevice(false, std::exchange(signOutPlayerId, {}));
}

void PelPushMessagingManager::UpdateNotificationDevice(bool isAdd, std::string playerId) {
    // Updates have a slot of their own, so an update and a verification can wait side by side
    // without replacing each other.
    updateRoutine.Restart(UpdateNotificationDeviceRoutine(isAdd, std::move(playerId)));
}

// Unlike the verification, this does not look at the token flag and has no timeout, so it waits
// for as long as the token takes.
Routine PelPushMessagingManager::UpdateNotificationDeviceRoutine(bool isAdd, std::string playerId) {
    const auto deviceId = MakeShared<std::optional<std::string>>();
    co_await FetchDeviceId(deviceId);
    SendDeviceUpdate(isAdd, playerId, deviceId->value());
}

} // namespace pellinor
