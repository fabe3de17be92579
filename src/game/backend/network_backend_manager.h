#pragma once

#include "engine/scene/component.h"
#include "game/foundation/prelude.h"

#include <deque>

namespace engine {
class HttpRequest;
struct HttpResponse;
} // namespace engine

namespace pellinor {

class NetworkBackendRequestBase;
class NetworkSignalRController;
class RemoteConfigController;
struct BaseResponseModel;
struct GameEnvironmentConfig;

/// The one gateway to the backend: sends requests in the order queued, one at a time, and owns the hub connection.
/// Every outcome goes first to the request's own callback and then to one of the events.
class NetworkBackendManager : public Component {
public:
    using Request = NetworkBackendRequestBase;

    Event<Request&, HttpRequest&> OnNetworkRequestTimeOutOccured;
    Event<Request&, HttpRequest&> OnNetworkConnectionTimeOutOccured;
    Event<Request&, HttpRequest&> OnNetworkExceptionOccured;
    Event<Request&, const HttpResponse&> OnNetworkResponseFailureOccured;
    /// The headers are added here.
    Event<Request&, HttpRequest&> OnHTTPRequestCreatedBeforeSending;
    /// The envelope is null when the response could not be read.
    Event<Request&, const HttpResponse*, const BaseResponseModel*> OnHTTPResponseReceivedAndDeserialized;

    static bool IsAlive();
    void Describe(Fields& fields) override;

    void RequestToBackend(Shared<Request> request);
    /// These two call no callback and raise no event.
    void CancelTheRequest(const Request* request);
    void ClearAllRequests();
    bool IsRequesting(const Request* request) const;
    bool IsIdle() const { return !currentRequest && waitToRequestQueue.empty(); }

    /// Needs a configuration, from which the hub takes its reconnection intervals.
    void SetServerData(std::string id, std::string api, std::string gameplayApi, std::vector<std::string> broadcastAPIs,
                       std::vector<std::string> broadcastHubs);
    NetworkSignalRController* SignalRController() const { return signalRController.Get(); }
    const std::string& ServerId() const { return serverId; }
    const std::string& BaseBackendAPIUri() const { return baseBackendAPIUri; }
    const std::string& BaseBackendGameplayAPIUri() const { return baseBackendGameplayAPIUri; }

    bool UseLocalServer() const { return useLocalServer; }
    const std::string& LocalServerUri() const { return localServerUri; }
    const std::string& LocalServerGameplayUri() const { return localServerGameplayUri; }
    const std::string& LocalSignalRUri() const { return localSignalRUri; }
    const std::string& LocalSignalRAPIUri() const { return localSignalRAPIUri; }

private:
    /// The request in flight.
    struct RequestDetails {
        Shared<NetworkBackendRequestBase> BackendRequestBase;
        Owned<HttpRequest> Request;
        bool IsResponseReceived = false;
    };

    void OnCreated() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    void OnGameConfigGenerateSuccessCallback(const Shared<GameEnvironmentConfig>& config);
    void OnFetchConfigStarted() { gameConfig = nullptr; }

    void TryToSendQueuingRequest();
    void ApplyTimeOutAndRetriesFromConfig(HttpRequest& httpRequest, const GameEnvironmentConfig& config) const;
    void OnRequestFinished(HttpRequest& httpRequest);
    void ReportOutcome(Request& request, HttpRequest& httpRequest);
    void ReportResponse(Request& request, const HttpResponse* response, const std::string& subject);
    void DisposeAndClearCurrentRequest();

    Owned<NetworkSignalRController> signalRController;
    Ref<RemoteConfigController> remoteConfigController;
    /// Nothing is sent without one.
    Shared<GameEnvironmentConfig> gameConfig;
    std::string serverId;
    std::string baseBackendAPIUri;
    std::string baseBackendGameplayAPIUri;
    std::deque<Shared<Request>> waitToRequestQueue;
    Shared<RequestDetails> currentRequest;

    // For a backend on the developer's own machine.
    bool useLocalServer = false;
    std::string serverIdLocal = "sea1_sg1";
    std::string localServerUri = "https://localhost:5001";
    std::string localServerGameplayUri = "https://localhost:5003";
    std::string localSignalRUri = "https://localhost:5005/LiveHub";
    std::string localSignalRAPIUri = "https://localhost:5005/api";
};

} // namespace pellinor
