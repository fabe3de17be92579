#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/net/hub_protocol.h"
#include "engine/net/url.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class HttpRequest;
class WebSocket;
struct PeerActivity;

enum class HubState { Initial, Connecting, Connected, Reconnecting, Closing, Closed };

/// A listening client of a SignalR hub. A connection that is lost is tried again after 0, 2, 10 and 30 seconds. It ends
/// with either `EventClosed` or `EventError`, never both. Dropping it cuts it off without an event.
class HubConnection : public Object {
public:
    using Handler = Callback<const std::string&, const std::string&>;

    Event<> EventConnected;
    /// With the reason of the loss.
    Event<const std::string&> EventReconnecting;
    /// The connection id is a new one.
    Event<> EventReconnected;
    /// After `Close`, or when the server ends the connection in good order.
    Event<> EventClosed;
    /// The first attempt or the last retry failed, or the server ended the connection with an error.
    Event<const std::string&> EventError;

    explicit HubConnection(std::string url);
    ~HubConnection() override;

    const std::string& Uri() const { return url; }
    HubState State() const { return state; }
    /// Empty until a negotiation has given one.
    const std::string& ConnectionId() const { return connectionId; }

    /// Sets the one handler of a server event. It gets the event's first two arguments.
    void On(std::string eventName, Handler handler) { handlers[std::move(eventName)] = std::move(handler); }
    void Off(const std::string& eventName) { handlers.erase(eventName); }
    /// Gives the request token that each attempt carries: a bearer header at negotiation, and "access_token" on the
    /// socket. It is asked again before every attempt, so a reconnection carries the latest.
    void SetAccessTokenProvider(std::function<std::string()> provider) { accessTokenProvider = std::move(provider); }

    void Start();
    void Close();

private:
    friend class Network;

    bool Pump();
    void Update();
    bool IsAwaitingUpgrade() const;
    bool IsLevelWith(const PeerActivity& peer) const;
    /// Has no bytes to send, and is not connecting.
    bool IsQuiet() const;

    void BeginAttempt();
    void Negotiate(const std::string& address);
    void OnNegotiated(HttpRequest& request);
    void Handle(const std::string& record);
    void OnHandshake(const hub::Message& message);
    void KeepAlive();
    void Disconnect();
    void Lose(const std::string& reason);
    void End(const std::string& error);

    std::string url;
    std::map<std::string, Handler> handlers;
    std::function<std::string()> accessTokenProvider;
    HubState state = HubState::Initial;
    std::string connectionId;
    std::string connectionToken;

    Url endpoint;
    std::string accessToken;
    int redirectCount = 0;
    Owned<HttpRequest> negotiation;
    std::unique_ptr<WebSocket> socket;
    hub::RecordReader reader;
    size_t recordsRead = 0;

    size_t retryCount = 0;
    std::optional<double> retryTime;
    double lastReceiveTime = 0;
    double lastPingTime = 0;
};

} // namespace engine
