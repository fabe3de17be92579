#pragma once

#include "game/foundation/prelude.h"

namespace engine {
class HubConnection;
}

namespace pellinor {

class NetworkBackendManager;
class SignalRListenerBase;
struct GameEnvironmentConfig;

/// Keeps one connection to one of the server's hubs, reconnects it, and hands each server event to its listeners.
class NetworkSignalRController : public Object {
public:
    using ConnectionIdCallback = Callback<const std::string&>;

    /// Both carry the connection id.
    Event<const std::string&> OnSignalRConnected;
    Event<const std::string&> OnSignalRReconnected;
    Event<> OnSignalRHubError;

    explicit NetworkSignalRController(NetworkBackendManager* manager);
    ~NetworkSignalRController() override;
    void Dispose();
    bool IsDisposed() const { return isDisposed; }

    /// The two lists match index for index.
    void SetURIs(std::vector<std::string> broadcastAPIs, std::vector<std::string> broadcastHubs);
    void SetRetryIntervals(const std::vector<int>& intervalSecs);
    void SetGameEnvironmentConfig(Shared<GameEnvironmentConfig> config) { gameConfig = std::move(config); }
    const std::string& CurrentSignalRHubUri() const {
        return baseSignalRHubUris.at(currentSignalRUriIndex.value_or(0));
    }
    const std::string& CurrentSignalRAPIUri() const {
        return baseSignalRAPIUris.at(currentSignalRUriIndex.value_or(0));
    }

    /// Connects at once, to a hub chosen at random.
    void StartSignalRConnection(bool isResetRetryCount);
    void StartSignalRConnection(float delayInSec) { timeCountdownToStartSignalRSec = delayInSec; }
    void StopSignalRConnection(bool isResetRetryCount);
    void Update();

    void AddSignalREventListener(SignalRListenerBase* listener);
    void RemoveSignalREventListener(const SignalRListenerBase* listener);
    bool IsListenerAdded(const SignalRListenerBase* listener) const;

    bool IsConnectionIdAvailable() const;
    [[nodiscard]] std::optional<std::string> TryGetConnectionId() const;
    /// Calls back once: now, or when the connection has been established.
    void GetConnectionId(ConnectionIdCallback callback);
    void CancelGetConnectionId(const ConnectionIdCallback& callback) { getConnectionIdCallbacks->Remove(callback); }

private:
    int GetRandomSignalRUriIndex() const;
    void Subscribe(const std::string& eventName);
    void Dispatch(const std::string& eventName, const std::string& clientId, const std::string& data);
    void OnHubConnected();
    void OnHubReconnected();
    void OnHubClosed();
    void OnHubError(const std::string& message);
    void AnnounceConnection(const Event<const std::string&>& event);
    void AnswerWaitingCallbacks(const std::string& connectionId);

    Ref<NetworkBackendManager> manager;
    Shared<GameEnvironmentConfig> gameConfig;
    std::vector<std::string> baseSignalRHubUris;
    std::vector<std::string> baseSignalRAPIUris;
    std::optional<int> currentSignalRUriIndex;
    std::vector<TimeSpan> retryTimeSpans;
    int currentRetryCount = 0;
    std::optional<float> timeCountdownToStartSignalRSec;
    Owned<HubConnection> hubConnection;
    /// To the current connection alone: one that has been stopped is not heard any more.
    Subscriptions connectionSubscriptions;
    /// Held only so that its closing can finish.
    Owned<HubConnection> closingConnection;
    Map<std::string, std::vector<Ref<SignalRListenerBase>>> listenersLookup;
    Shared<Event<const std::string&>> getConnectionIdCallbacks;
    bool isDisposed = false;
};

} // namespace pellinor
