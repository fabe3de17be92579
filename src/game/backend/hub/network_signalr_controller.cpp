/*
 * Runs the hub connection as a cycle: a start picks a hub, wires the handlers and connects; a
 * closed connection is replaced at once, and an error sets a countdown that Update runs down
 * before the next start. Listeners are grouped by event name in listenersLookup, which outlives
 * single connections, so each new connection subscribes to the groups afresh. Callers waiting for
 * a connection id are collected in one event and answered together when an id is there. The game
 * config must be set before SetURIs, and Update must be called regularly or delayed retries do not
 * happen.
 */
#include "game/backend/hub/network_signalr_controller.h"

#include "engine/core/random.h"
#include "engine/net/hub_connection.h"
#include "game/backend/authentication_manager.h"
#include "game/backend/config/game_environment.h"
#include "game/backend/hub/signalr_listener.h"
#include "game/backend/network_backend_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger::Named("NetworkSignalRController").On(LogChannel::StagingAndDevelopment);
constexpr Logger PLAIN_LOG = Logger().On(LogChannel::StagingAndDevelopment);

// Keeps an exception from outside handlers from breaking the controller's own sequence, for
// instance the answering of waiting callbacks after the connected event. It stops what derives
// from std::exception; anything else passes through.
template <class Action>
void InvokeGuarded(std::string_view what, Action action) {
    try {
        action();
    } catch (const std::exception& exception) {
        LOG.Error("exception while invoking an {}, message: {}", what, exception.what());
    }
}

} // namespace

NetworkSignalRController::NetworkSignalRController(NetworkBackendManager* manager)
    : manager(manager), getConnectionIdCallbacks(MakeShared<Event<const std::string&>>()) {
    SetRetryIntervals({0, 2, 10, 60});
}

NetworkSignalRController::~NetworkSignalRController() = default;

// The connection is stopped first because StopSignalRConnection walks listenersLookup to
// unsubscribe the events.
void NetworkSignalRController::Dispose() {
    StopSignalRConnection(true);
    listenersLookup.clear();
    gameConfig = nullptr;
    manager = nullptr;
    isDisposed = true;
}

void NetworkSignalRController::SetURIs(std::vector<std::string> broadcastAPIs, std::vector<std::string> broadcastHubs) {
    baseSignalRAPIUris = std::move(broadcastAPIs);
    baseSignalRHubUris = std::move(broadcastHubs);
    SetRetryIntervals(gameConfig->SignalRReconnectIntervals);
    // Both lists are overwritten together, which keeps them the same length, with index 0 as the
    // one valid choice.
    if (manager->UseLocalServer()) {
        LOG.Warning("force using localServerUri which is {}", manager->LocalSignalRUri());
        baseSignalRHubUris = {manager->LocalSignalRUri()};
        baseSignalRAPIUris = {manager->LocalSignalRAPIUri()};
    }
    // Another server may have fewer hubs than the one still connected to.
    if (currentSignalRUriIndex >= Count(baseSignalRHubUris))
        currentSignalRUriIndex.reset();
}

// An empty list is refused and the previous intervals stay. The constructor sets four, so
// retryTimeSpans is not empty when OnHubError takes its last index.
void NetworkSignalRController::SetRetryIntervals(const std::vector<int>& intervalSecs) {
    if (intervalSecs.empty())
        return LOG.Error("intervalSecs is null or empty.");
    retryTimeSpans = Select(intervalSecs, TimeSpan::FromSeconds);
}

// Replaces whatever connection exists. The old one is stopped before the list of hubs is checked,
// so a call with no hubs configured still ends it.
void NetworkSignalRController::StartSignalRConnection(bool isResetRetryCount) {
    StopSignalRConnection(isResetRetryCount);
    if (baseSignalRHubUris.empty())
        return LOG.Error("fail to StartSignalRConnection because baseSignalRHubUris is null or empty.");

    // Chosen before the connection is made, because CurrentSignalRHubUri reads this index and
    // would fall back to the first hub without it.
    currentSignalRUriIndex = GetRandomSignalRUriIndex();
    hubConnection = MakeOwned<HubConnection>(CurrentSignalRHubUri());
    // The hub takes only a client that carries the request token, as the backend's calls do.
    hubConnection->SetAccessTokenProvider([] {
        const Ref<AuthenticationManager> authentication = SharedContext::Get<AuthenticationManager>();
        return authentication ? authentication->Token() : std::string();
    });
    connectionSubscriptions.Add(hubConnection->EventConnected, this, &NetworkSignalRController::OnHubConnected);
    connectionSubscriptions.Add(hubConnection->EventReconnecting, this,
                                [] { LOG.Info("OnHubReconnecting() called."); });
    connectionSubscriptions.Add(hubConnection->EventReconnected, this, &NetworkSignalRController::OnHubReconnected);
    connectionSubscriptions.Add(hubConnection->EventClosed, this, &NetworkSignalRController::OnHubClosed);
    connectionSubscriptions.Add(hubConnection->EventError, this, &NetworkSignalRController::OnHubError);
    // Subscriptions belong to one connection, so the groups gathered so far are registered again,
    // before Start, so that an early event finds its handler.
    for (const auto& [eventName, listeners] : listenersLookup)
        Subscribe(eventName);
    hubConnection->Start();
}

// Also cancels a pending delayed start, so after a stop nothing reconnects until someone starts
// again. The retry count is kept when the stop is part of a retry; otherwise the waits would not
// grow.
void NetworkSignalRController::StopSignalRConnection(bool isResetRetryCount) {
    timeCountdownToStartSignalRSec.reset();
    currentSignalRUriIndex.reset();
    if (isResetRetryCount)
        currentRetryCount = 0;
    if (!hubConnection)
        return;
    // Must come before Close: a closed event still heard here would run OnHubClosed, which starts
    // a new connection.
    connectionSubscriptions.Clear();
    for (const auto& [eventName, listeners] : listenersLookup)
        hubConnection->Off(eventName);
    // Taking over this slot releases the connection that was stopped before this one.
    closingConnection = std::move(hubConnection);
    closingConnection->Close();
}

// The start clears the countdown through StopSignalRConnection, so one countdown leads to one
// start. A wait of 0 seconds fires on the next call.
void NetworkSignalRController::Update() {
    if (timeCountdownToStartSignalRSec && (*timeCountdownToStartSignalRSec -= Clock::DeltaTime()) <= 0)
        StartSignalRConnection(false);
}

// The moment of a reconnection must not shift the random sequence of a battle.
int NetworkSignalRController::GetRandomSignalRUriIndex() const {
    return Random::Cosmetic().Range(0, Count(baseSignalRHubUris));
}

void NetworkSignalRController::AddSignalREventListener(SignalRListenerBase* listener) {
    const std::string& eventName = listener->EventName();
    if (eventName.empty())
        return LOG.Error("failed to AddSignalREventListener because eventName is null or empty.");
    // With no connection yet the group is just recorded, and StartSignalRConnection subscribes it
    // later. One subscription serves the whole group, so a second listener for the same event adds
    // none.
    if (listenersLookup.TryAdd(eventName, {}) && hubConnection)
        Subscribe(eventName);
    std::vector<Ref<SignalRListenerBase>>& listeners = listenersLookup.at(eventName);
    if (Contains(listeners, listener))
        return PLAIN_LOG.Error("The listener has already been added to signalR. Canno be added again.");
    // Listeners that went away without removing themselves are dropped here, when the next one
    // joins their group.
    std::erase_if(listeners, [](const Ref<SignalRListenerBase>& each) { return !each.IsLive(); });
    listeners.emplace_back(listener);
}

void NetworkSignalRController::RemoveSignalREventListener(const SignalRListenerBase* listener) {
    const std::string& eventName = listener->EventName();
    if (eventName.empty())
        return LOG.Error("failed to RemoveSignalREventListener because eventName is null or empty.");
    std::vector<Ref<SignalRListenerBase>>* const listeners = listenersLookup.TryGet(eventName);
    if (!listeners || !RemoveFirst(*listeners, listener))
        return LOG.Error("failed to RemoveSignalREventListener because listener group with eventName: {} {}", eventName,
                         listeners ? "does not have this listener." : "does not exist.");
    // The server event stays subscribed while the group has an entry; the last removal
    // unsubscribes it and drops the group.
    if (!listeners->empty())
        return;
    // A failing Off is caught so that the empty group is still erased below.
    try {
        if (hubConnection)
            hubConnection->Off(eventName);
    } catch (const std::exception& exception) {
        PLAIN_LOG.Error("Fail to detech listener with exception: {}", exception.what());
    }
    listenersLookup.erase(eventName);
}

bool NetworkSignalRController::IsListenerAdded(const SignalRListenerBase* listener) const {
    if (listener->EventName().empty())
        LOG.Error("failed to IsListenerAdded because eventName is null or empty.");
    const auto* const listeners = listenersLookup.TryGet(listener->EventName());
    return listeners && Contains(*listeners, listener);
}

// Needs an existing hubConnection; both callers make sure of it. The name is captured by value
// because the handler lives longer than the caller's reference.
void NetworkSignalRController::Subscribe(const std::string& eventName) {
    hubConnection->On(eventName, Bind(this, [this, eventName](const std::string& clientId, const std::string& data) {
                          Dispatch(eventName, clientId, data);
                      }));
}

// Walks a copy: everyone who listened when the event arrived receives it, whoever is removed meanwhile.
void NetworkSignalRController::Dispatch(const std::string& eventName, const std::string& clientId,
                                        const std::string& data) {
    for (const Ref<SignalRListenerBase>& listener : listenersLookup.GetOr(eventName)) {
        // Guarded per listener, so one that throws does not keep the event from those after it.
        try {
            if (listener)
                listener->GetOnReceivedEventCallbackAction()(clientId, data);
        } catch (const std::exception& exception) {
            PLAIN_LOG.Error("ListenerContainer: fail to invoke callback with an exception, message: {}",
                            exception.what());
        }
    }
}

bool NetworkSignalRController::IsConnectionIdAvailable() const {
    return hubConnection && hubConnection->State() == HubState::Connected && !hubConnection->ConnectionId().empty();
}

std::optional<std::string> NetworkSignalRController::TryGetConnectionId() const {
    return IsConnectionIdAvailable() ? std::optional(hubConnection->ConnectionId()) : std::nullopt;
}

// Registers first and then answers through the same path as a new connection does, so an available
// id also serves the others still waiting. Without an id the callback stays registered until
// AnnounceConnection, or until it is cancelled.
void NetworkSignalRController::GetConnectionId(ConnectionIdCallback callback) {
    getConnectionIdCallbacks->Add(callback);
    if (const std::optional<std::string> connectionId = TryGetConnectionId())
        AnswerWaitingCallbacks(*connectionId);
}

void NetworkSignalRController::OnHubConnected() {
    LOG.Info("OnHubConnected() called. With ConnectionId: {}", hubConnection->ConnectionId());
    AnnounceConnection(OnSignalRConnected);
}

void NetworkSignalRController::OnHubReconnected() {
    LOG.Info("OnHubReconnected() called.");
    AnnounceConnection(OnSignalRReconnected);
}

void NetworkSignalRController::AnnounceConnection(const Event<const std::string&>& event) {
    // Copied before any handler runs, since a handler may stop the connection and the id is needed
    // again for the waiting callbacks.
    const std::string connectionId = hubConnection->ConnectionId();
    // A connection that came about ends the series of failures, so the next error starts again
    // with the shortest configured wait at the front of the list.
    currentRetryCount = 0;
    InvokeGuarded("action", [&] { event(connectionId); });
    AnswerWaitingCallbacks(connectionId);
}

void NetworkSignalRController::AnswerWaitingCallbacks(const std::string& connectionId) {
    // The event is swapped for a fresh one before it is raised. Each callback is thus answered
    // once, and one that asks again from inside its call is not added to the event being raised.
    const auto waiting = std::exchange(getConnectionIdCallbacks, MakeShared<Event<const std::string&>>());
    InvokeGuarded("getConnectionIdCallbacks action", [&] { (*waiting)(connectionId); });
}

void NetworkSignalRController::OnHubClosed() {
    LOG.Info("OnHubClosed() called for {}.", hubConnection->Uri());
    StartSignalRConnection(false);
}

void NetworkSignalRController::OnHubError(const std::string& message) {
    LOG.Error("OnHubError() called with message: {}", message);
    // The count picks the wait and then grows, and the last interval repeats. With 0, 2, 10 and 60
    // the first error waits 0 seconds, the fourth 60, and the fifth 60 again.
    const TimeSpan wait = retryTimeSpans.at(std::min(currentRetryCount++, Count(retryTimeSpans) - 1));
    // The cast selects the overload that takes a delay; the bool overload would connect at once.
    // The retry is set before the event is raised, so a handler that calls StopSignalRConnection
    // cancels it.
    StartSignalRConnection(static_cast<float>(wait.TotalSeconds()));
    InvokeGuarded("action", [&] { OnSignalRHubError(); });
}

} // namespace pellinor
