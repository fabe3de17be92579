#pragma once

#include "engine/scene/component.h"
#include "game/foundation/prelude.h"

namespace engine {
class HttpRequest;
}

namespace pellinor {

class GameController;
class NetworkBackendManager;
class NetworkSignalRController;
class RemoteConfigController;

/// Puts the identity headers on every request, tells the backend which hub connection is the player's, and checks
/// with a heartbeat that pushes still arrive. The composition root must be registered before this starts.
class NetworkRequestCustomizeController : public Component {
public:
    /// Also stops the connection-id check and the heartbeat, until the next configuration.
    void StopSignalRConnection();
    void ReportSignalRToBackend(const std::string& playerId, const std::string& connectionId);
    [[nodiscard]] std::optional<std::string> TryGetPlayerId() const;

private:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

    void AddHeaders(HttpRequest& request) const;
    void OnGameConfigGenerated();
    void OnSignalRConnectedOrReconnected(const std::string& connectionId);
    bool HasPlayerAndConnection() const;
    Routine DetectSignalRChangedRoutine(float interval);
    Routine UpdateHeartbeatRoutine(float interval, float timeout);

    std::string clientVersion;
    std::string deviceId;
    Ref<NetworkBackendManager> networkBackendManager;
    Ref<RemoteConfigController> remoteConfigController;
    Ref<GameController> gameController;
    Ref<NetworkSignalRController> signalRController;
    std::string lastReportedConnectionId;
    RoutineSlot connectionIdRoutine;
    RoutineSlot heartbeatRoutine;
    Subscriptions subscriptions;
};

} // namespace pellinor
