/*
 * Tells the backend who the player is and which hub connection reaches them. Headers go on each
 * request just before it is sent, and a connection event reports the new id at once. Two endless
 * routines, started when a configuration is there, cover what the events miss: one compares the
 * current id with the last one reported, the other sends a heartbeat and waits for its echo.
 * Events and routines report through the same method, which keeps the last reported id.
 */
#include "game/backend/network_request_customize_controller.h"

#include "engine/core/service.h"
#include "engine/net/http_request.h"
#include "engine/os/device.h"
#include "game/app/game_controller.h"
#include "game/backend/authentication_manager.h"
#include "game/backend/backend_parameters.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/backend/hub/hub_requests.h"
#include "game/backend/hub/network_signalr_controller.h"
#include "game/backend/network_backend_manager.h"
#include "game/backend/request_slot.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/waits.h"

#include <stdexcept>

namespace pellinor {

REGISTER_COMPONENT(NetworkRequestCustomizeController);

namespace {
constexpr Logger LOG = Logger::Named("NetworkRequestCustomizeController");
}

void NetworkRequestCustomizeController::OnCreated() {
    KeepAcrossLoads(this);
    clientVersion = Service<Device>().ApplicationVersion();
    deviceId = Service<Device>().UniqueId();
    remoteConfigController = SharedContext::Get<RemoteConfigController>();
    networkBackendManager = SharedContext::Get<NetworkBackendManager>();
}

void NetworkRequestCustomizeController::OnStart() {
    using Self = NetworkRequestCustomizeController;
    gameController = &Require<GameController>();
    signalRController = networkBackendManager->SignalRController();
    subscriptions.Add(remoteConfigController->OnGameConfigGenerated, this, &Self::OnGameConfigGenerated);
    subscriptions.Add(networkBackendManager->OnHTTPRequestCreatedBeforeSending, this,
                      [this](NetworkBackendRequestBase&, HttpRequest& request) { AddHeaders(request); });
    subscriptions.Add(signalRController->OnSignalRConnected, this, &Self::OnSignalRConnectedOrReconnected);
    subscriptions.Add(signalRController->OnSignalRReconnected, this, &Self::OnSignalRConnectedOrReconnected);
    subscriptions.Add(gameController->EventPreRestart, this, &Self::StopSignalRConnection);
    // A configuration generated before the subscription above would have gone unheard, so the
    // handler is run once by hand. With no configuration yet it returns at once and the event
    // starts the routines later.
    OnGameConfigGenerated();
}

// The subscriptions go first, so that a configuration event raised during the stop cannot start
// the routines again.
void NetworkRequestCustomizeController::OnDestroyed() {
    subscriptions.Clear();
    StopSignalRConnection();
}

void NetworkRequestCustomizeController::AddHeaders(HttpRequest& request) const {
    using namespace BackendParameters;
    request.SetHeader("Client-Version", clientVersion);
    // Token and server id are read at each send, so a change to either applies from the next
    // request on.
    request.SetHeader(AUTHENTICATION_HEADER,
                      AUTHENTICATION_BEARER + gameController->GetAuthenticationManager()->Token());
    if (!deviceId.empty())
        request.SetHeader(DEVICE_ID_HEADER, deviceId);
    if (!networkBackendManager->ServerId().empty())
        request.SetHeader(SERVER_ID_HEADER, networkBackendManager->ServerId());
}

void NetworkRequestCustomizeController::OnGameConfigGenerated() {
    const Shared<GameEnvironmentConfig> config = remoteConfigController->GetGameEnvironmentConfig();
    if (!config)
        return;
    // Restarting replaces the running loops, so a further configuration changes the intervals
    // without leaving two checks side by side.
    connectionIdRoutine.Restart(DetectSignalRChangedRoutine(config->SignalRUpdateConnectionIdChangedSec));
    heartbeatRoutine.Restart(
        UpdateHeartbeatRoutine(config->SignalRHeartbeatIntervalSec, config->SignalRHeartbeatTimeoutSec));
}

void NetworkRequestCustomizeController::StopSignalRConnection() {
    connectionIdRoutine.Stop();
    heartbeatRoutine.Stop();
    // Still null when the component is destroyed before OnStart has run.
    if (signalRController)
        signalRController->StopSignalRConnection(true);
}

std::optional<std::string> NetworkRequestCustomizeController::TryGetPlayerId() const {
    const Ref<UserDataManager>& user = gameController->GetUserDataManager();
    if (!user || !user->VerifyPlayerData() || user->GetUserID().empty())
        return std::nullopt;
    return user->GetUserID();
}

bool NetworkRequestCustomizeController::HasPlayerAndConnection() const {
    return signalRController->IsConnectionIdAvailable() && TryGetPlayerId();
}

// Without a player nothing is sent and the last reported id stays as it was, so the connection-id
// check sees the difference and reports once the player is known.
void NetworkRequestCustomizeController::OnSignalRConnectedOrReconnected(const std::string& connectionId) {
    if (const std::optional<std::string> playerId = TryGetPlayerId())
        ReportSignalRToBackend(*playerId, connectionId);
}

// A failure puts the earlier id back, so that the connection-id check reports again.
void NetworkRequestCustomizeController::ReportSignalRToBackend(const std::string& playerId,
                                                               const std::string& connectionId) {
    // Recorded before the reply comes, so that the check does not repeat a report still under way.
    // With "A" reported and "B" new, the field reads "B" at once; after a failure it is "A" again,
    // and the next check finds that "B" differs.
    const std::string previous = std::exchange(lastReportedConnectionId, connectionId);
    SendRequest<UpdateSignalRBackendRequest>(
        playerId, connectionId, Bind(this, [this, previous](const BaseResponseModel& response) {
            if (response.IsSuccess)
                return;
            // A reply that the backend refused is logged as an exception; one that never arrived, as an error.
            if (response.IsNetworkSuccess)
                DebugLogHelper::LogException(std::runtime_error(
                    fmt::format("Fail To UpdateSignalRBackendRequest() from backend. Error: {}", response.Error)));
            else
                LOG.Error("Fail To UpdateSignalRBackendRequest() from network layer.");
            lastReportedConnectionId = previous;
        }));
}

Routine NetworkRequestCustomizeController::DetectSignalRChangedRoutine(float interval) {
    while (true) {
        co_await WaitRealSeconds(interval);
        // The value() calls below rely on this wait having seen both a player and a connection. A
        // suspension added in between could let either go, and value() would then throw.
        co_await WaitUntil([this] { return HasPlayerAndConnection(); });
        const std::string connectionId = signalRController->TryGetConnectionId().value();
        if (connectionId != lastReportedConnectionId)
            ReportSignalRToBackend(TryGetPlayerId().value(), connectionId);
    }
}

Routine NetworkRequestCustomizeController::UpdateHeartbeatRoutine(float interval, float timeout) {
    struct Answers {
        bool hasResponse = false;
        bool hasEcho = false;
    };

    while (true) {
        co_await WaitRealSeconds(interval);
        co_await WaitUntil([this] { return HasPlayerAndConnection(); });
        const std::string playerId = TryGetPlayerId().value();
        // Each pass has its own shared answers: a callback that comes after the timeout still has
        // something to write to, and cannot count for a later heartbeat.
        const auto answers = MakeShared<Answers>();
        const auto request = SendRequest<SignalRHeartbeatRequest>(
            SignalREventNames::HEARTBEAT, signalRController->TryGetConnectionId().value(), playerId,
            Unguarded([answers] { answers->hasResponse = true; }), Unguarded([answers] { answers->hasEcho = true; }));
        co_await WaitUntilWithTimeout([&] { return answers->hasResponse && answers->hasEcho; }, timeout);
        // Done whether or not the echo came, and before the loop can continue, so that listeners
        // do not pile up pass by pass.
        request->DetachListener();

        // The echo alone decides. A reply without an echo, even one received well within the
        // timeout, means that the push did not arrive in time.
        if (answers->hasEcho)
            continue;
        // The id is read again, since it may have changed during the wait, and is reported even
        // when it equals the last one. With no id left there is nothing to report, so a connection
        // is started instead.
        if (const std::optional<std::string> connectionId = signalRController->TryGetConnectionId())
            ReportSignalRToBackend(playerId, *connectionId);
        else
            signalRController->StartSignalRConnection(false);
    }
}

} // namespace pellinor
