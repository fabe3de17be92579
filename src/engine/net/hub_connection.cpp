#include "engine/net/hub_connection.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/net/http_request.h"
#include "engine/net/network.h"
#include "engine/net/private/web_socket.h"

namespace engine {
namespace {

constexpr std::array RETRY_DELAYS{0.0, 2.0, 10.0, 30.0};
constexpr double PING_INTERVAL = 15;
constexpr double SERVER_TIMEOUT = 30;
constexpr int MAX_REDIRECTS = 5;

} // namespace

HubConnection::HubConnection(std::string address) : url(std::move(address)) {}

HubConnection::~HubConnection() = default;

void HubConnection::Start() {
    if (state != HubState::Initial)
        throw std::logic_error("A HubConnection is started only once");
    state = HubState::Connecting;
    Service<Network>().hubs.emplace_back(this);
    BeginAttempt();
}

void HubConnection::Close() {
    if (state == HubState::Closed || state == HubState::Closing)
        return;
    state = state == HubState::Initial ? HubState::Closed : HubState::Closing;
    Disconnect();
}

bool HubConnection::Pump() {
    return socket && socket->Pump();
}

bool HubConnection::IsAwaitingUpgrade() const {
    return socket && socket->state == WebSocket::State::Connecting;
}

bool HubConnection::IsLevelWith(const PeerActivity& peer) const {
    if (!socket || socket->state == WebSocket::State::Closed)
        return true;
    // A connection that the peer no longer lists is about to be seen closing.
    const auto written = peer.hubRecords.find(connectionToken);
    const size_t arrived = recordsRead + std::ranges::count(socket->received, hub::RECORD_SEPARATOR);
    return written != peer.hubRecords.end() && arrived >= written->second;
}

bool HubConnection::IsQuiet() const {
    return !socket || (socket->state == WebSocket::State::Open && !socket->IsSending());
}

void HubConnection::Update() {
    if (state == HubState::Closing)
        return End("");
    if (retryTime && Clock::RealTime() >= *retryTime)
        return BeginAttempt();
    if (!socket)
        return;

    if (!socket->received.empty())
        lastReceiveTime = Clock::RealTime();
    for (const std::string& record : reader.Feed(std::exchange(socket->received, {}))) {
        ++recordsRead;
        RunGuarded("HubConnection", [&] { Handle(record); });
        if (!socket || IsSilenced())
            return;
    }

    if (reader.IsOverflowing())
        Lose("The server sent an oversized record");
    else if (socket->state == WebSocket::State::Closed)
        Lose(socket->error.empty() ? "The server closed the socket" : std::string(socket->error));
    else
        KeepAlive();
}

void HubConnection::BeginAttempt() {
    retryTime.reset();
    redirectCount = 0;
    accessToken = accessTokenProvider ? accessTokenProvider() : "";
    Negotiate(url);
}

void HubConnection::Negotiate(const std::string& address) {
    // A bad address goes out as an empty one, so that it fails in a later frame like any other attempt.
    std::optional<Url> target = Url::TryParse(address);
    if (target) {
        endpoint = *target;
        target->scheme = target->IsSecure() ? "https" : "http";
        target->path += target->path.ends_with('/') ? "negotiate" : "/negotiate";
        target->AddQuery("negotiateVersion", "1");
    }
    negotiation = MakeOwned<HttpRequest>(HttpMethod::Post, target ? target->ToString() : "",
                                         Bind(this, &HubConnection::OnNegotiated));
    if (!accessToken.empty())
        negotiation->SetHeader("Authorization", "Bearer " + accessToken);
    negotiation->Send();
}

void HubConnection::OnNegotiated(HttpRequest& request) {
    negotiation = nullptr;
    const hub::Negotiation answer = request.IsSuccess() ? hub::Negotiation::Parse(request.Response()->body)
                                                        : hub::Negotiation{.error = request.Error()};
    if (!answer.error.empty())
        return Lose("Negotiation failed: " + answer.error);
    if (!answer.redirectUrl.empty()) {
        if (++redirectCount > MAX_REDIRECTS)
            return Lose("Negotiation failed: too many redirects");
        accessToken = answer.accessToken;
        return Negotiate(answer.redirectUrl);
    }

    connectionId = answer.connectionId;
    connectionToken = answer.connectionToken;
    endpoint.AddQuery("id", connectionToken);
    if (!accessToken.empty())
        endpoint.AddQuery("access_token", accessToken);
    reader = {};
    recordsRead = 0;
    lastReceiveTime = lastPingTime = Clock::RealTime();
    socket = WebSocket::Connect(endpoint);
    socket->Send(std::string(hub::HANDSHAKE_RECORD));
}

void HubConnection::Handle(const std::string& record) {
    std::optional<hub::Message> message = hub::Message::TryParse(record);
    if (!message)
        return Lose("The server sent a record that is not a JSON object");
    if (state != HubState::Connected)
        return OnHandshake(*message);

    if (message->kind == hub::Message::Kind::Close && message->allowReconnect) {
        Lose(message->error.empty() ? "The server asked for a new connection" : message->error);
    } else if (message->kind == hub::Message::Kind::Close) {
        End(message->error);
    } else if (const auto handler = handlers.find(message->target); handler != handlers.end()) {
        message->arguments.resize(2);
        const Handler copy = handler->second; // It may remove itself.
        copy(message->arguments[0], message->arguments[1]);
    }
}

void HubConnection::OnHandshake(const hub::Message& message) {
    if (message.kind != hub::Message::Kind::Handshake || !message.error.empty())
        return Lose("The handshake was refused: " + message.error);
    retryCount = 0;
    if (std::exchange(state, HubState::Connected) == HubState::Reconnecting)
        EventReconnected();
    else
        EventConnected();
}

void HubConnection::KeepAlive() {
    const double now = Clock::RealTime();
    if (now - lastReceiveTime >= SERVER_TIMEOUT)
        return Lose("The server has fallen silent");
    if (state == HubState::Connected && now - lastPingTime >= PING_INTERVAL) {
        lastPingTime = now;
        socket->Send(std::string(hub::PING_RECORD));
    }
}

void HubConnection::Disconnect() {
    // Closing says goodbye at once, outside the network's pumping.
    if (socket) {
        socket->Close();
        if (Network* network = FindService<Network>())
            ++network->changes;
    }
    socket.reset();
    negotiation = nullptr;
    retryTime.reset();
}

void HubConnection::Lose(const std::string& reason) {
    if (state == HubState::Connecting || retryCount == RETRY_DELAYS.size())
        return End(reason);
    Disconnect();
    retryTime = Clock::RealTime() + RETRY_DELAYS[retryCount++];
    if (std::exchange(state, HubState::Reconnecting) == HubState::Connected)
        EventReconnecting(reason);
}

void HubConnection::End(const std::string& error) {
    Disconnect();
    state = HubState::Closed;
    if (error.empty())
        EventClosed();
    else
        EventError(error);
}

} // namespace engine
