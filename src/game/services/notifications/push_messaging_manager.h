#pragma once

#include "game/foundation/prelude.h"

namespace engine {
struct PushMessage;
}

namespace pellinor {

class GameController;
class UserDataManager;
class UserSignInManager;
struct PlayerModel;

/// Connects the device to push messaging and its global topic, and hands each message to a hook.
class PushMessagingManager : public Object {
public:
    static constexpr char GLOBAL_MESSAGE_TOPIC_NAME[] = "GLOBAL_MESSAGE";

    /// Ends, in a later frame, as either initialised or failed.
    void InitializePushMessaging();
    bool IsPushMessagingInitialized() const { return isPushMessagingInitialized; }
    bool HasInitializationFailed() const { return hasInitializationFailed; }
    bool HasReceivedToken() const { return hasReceivedToken; }

    void SubscribeTopic(const std::string& topicName);
    void UnsubscribeTopic(const std::string& topicName);

protected:
    virtual void ProcessMessageReceived(const PushMessage& message) {}

private:
    void OnDependenciesChecked(bool isAvailable);
    void Initialize();
    void OnTokenReceived();
    void OnMessageReceived(const PushMessage& message);

    bool isPushMessagingInitialized = false;
    bool hasInitializationFailed = false;
    bool hasReceivedToken = false;
};

/// Keeps this device listed with the signed-in player, and restarts the game when a message says so.
class PelPushMessagingManager : public PushMessagingManager {
public:
    static constexpr char RESTART_PARAM_KEY[] = "RESTART";
    static constexpr float TIMEOUT_WAIT_FOR_TOKEN_SEC = 4;

    /// Without a sign-in manager no sign-out is heard.
    PelPushMessagingManager(GameController& gameController, UserDataManager& userDataManager,
                            UserSignInManager* userSignInManager);
    void Dispose();

    /// Listens to sign-in, while the player data is still there.
    void OnUserSignedOut(bool isUserDeleted);
    /// Lists this device with the player unless it is the last device listed already. A new call replaces one that
    /// is still waiting.
    void VerifyNotificationDevice(std::string playerId, std::vector<std::string> playerNotiDevices);
    /// Adds this device to the player's, or takes it away. A new call replaces one that is still waiting.
    void UpdateNotificationDevice(bool isAdd, std::string playerId);

private:
    void ProcessMessageReceived(const PushMessage& message) override;
    void OnPlayerSignedIn(const Shared<PlayerModel>& player);
    void OnPostRestart();
    Routine VerifyNotificationDeviceRoutine(std::string playerId, std::vector<std::string> playerNotiDevices);
    Routine UpdateNotificationDeviceRoutine(bool isAdd, std::string playerId);

    Ref<GameController> gameController;
    Ref<UserDataManager> userDataManager;
    Ref<UserSignInManager> userSignInManager;
    /// Whose device is removed after the restart that follows a sign-out.
    std::string signOutPlayerId;
    RoutineSlot verifyRoutine;
    RoutineSlot updateRoutine;
    Subscriptions subscriptions;
};

} // namespace pellinor
