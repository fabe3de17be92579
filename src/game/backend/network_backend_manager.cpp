/*
 * Sends backend requests one at a time and reports how each ended. A request waits in a queue
 * until a game config is present and nothing is in flight, then becomes currentRequest until its
 * outcome is reported. The request itself hears the result first, and the event subscribers after
 * it. Callbacks can cancel or add requests while this runs, so the code holds its own reference to
 * the details and checks that they are still current before it goes on. The manager also owns the
 * SignalR controller and passes it the config and addresses.
 */
#include "game/backend/network_backend_manager.h"

#include "engine/core/text.h"
#include "engine/net/http_request.h"
#include "game/backend/backend_parameters.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/backend/hub/network_signalr_controller.h"
#include "game/backend/network_backend_request_base.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

REGISTER_COMPONENT(NetworkBackendManager);

namespace {

constexpr Logger LOG = Logger::Named("NetworkBackendManager").On(LogChannel::StagingAndDevelopment);

/// An account id is enough to sign in, so it stays out of the log.
std::string MaskedUri(const std::string& uri) {
    const size_t queryStart = uri.find('?');
    // Without a query there is nothing to hide, and the text goes back unchanged.
    if (queryStart == std::string::npos)
        return uri;
    std::vector<std::string> parameters = Split(uri.substr(queryStart + 1), '&');
    for (std::string& parameter : parameters) {
        // For a parameter without an equals sign the name is the whole text. If ID is one of the
        // two names, "a?ID=7&x=1" becomes "a?ID=***&x=1".
        const std::string name = parameter.substr(0, parameter.find('='));
        if (name == BackendParameters::USER_ID || name == BackendParameters::SOCIAL_ID)
            parameter = name + "=***";
    }
    return uri.substr(0, queryStart + 1) + Join(parameters, "&");
}

/// The queue goes on whatever a callback or a subscriber throws.
void Guarded(std::string_view activity, const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& exception) {
        LOG.Error("exception happens during {}. Message: {}", activity, exception.what());
        DebugLogHelper::LogException(exception, LogChannel::StagingAndDevelopment);
    }
}

void InvokeRequestReportResponseResult(NetworkBackendRequestBase& request, const Shared<BaseResponseModel>& envelope) {
    // An envelope that is null is reported as a failure, so the caller passes nullptr when no
    // response could be made.
    Guarded("InvokeCurrentRequestReportResponseResult()",
            [&] { request.ReportResponseResult(static_cast<bool>(envelope), envelope); });
}

template <class Detail>
void ReportFailure(const Event<NetworkBackendRequestBase&, Detail&>& event, NetworkBackendRequestBase& request,
                   Detail& detail) {
    // The two calls are guarded apart, so an exception from the request's own handler doesn't keep
    // the subscribers from being told.
    Guarded("InvokeCurrentRequestReportResponseResult()", [&] { request.ReportFailedOnTheWay(); });
    Guarded("InvokeOnNetworkEventCallback()", [&] { event(request, detail); });
}

} // namespace

bool NetworkBackendManager::IsAlive() {
    return SharedContext::Get<NetworkBackendManager>().IsLive();
}

void NetworkBackendManager::Describe(Fields& fields) {
    fields("useLocalServer", useLocalServer);
    fields("serverIdLocal", serverIdLocal);
    fields("localServerUri", localServerUri);
    fields("localServerGameplayUri", localServerGameplayUri);
    fields("localSignalRUri", localSignalRUri);
    fields("localSignalRAPIUri", localSignalRAPIUri);
}

void NetworkBackendManager::OnCreated() {
    KeepAcrossLoads(this);
    SharedContext::Add(this);
    // Must exist before the config callback is registered, since that callback uses it.
    signalRController = MakeOwned<NetworkSignalRController>(this);
    remoteConfigController = &Require<RemoteConfigController>();
    remoteConfigController->AddOnGameConfigGenerateSuccessCallback(
        Bind(this, &NetworkBackendManager::OnGameConfigGenerateSuccessCallback));
    remoteConfigController->OnFetchConfigStarted.Add(this, &NetworkBackendManager::OnFetchConfigStarted);
}

// The check on every update picks up requests that were queued before the config came.
void NetworkBackendManager::OnUpdate() {
    signalRController->Update();
    if (gameConfig && gameConfig->IsVersionSupported)
        TryToSendQueuingRequest();
}

void NetworkBackendManager::OnDestroyed() {
    signalRController->Dispose();
    ClearAllRequests();
    // The pointer is set only in OnCreated, so it may still be null.
    if (remoteConfigController) {
        remoteConfigController->RemoveOnGameConfigGenerateSuccessCallback(this);
        remoteConfigController->OnFetchConfigStarted.Remove(this);
    }
    gameConfig = nullptr;
    SharedContext::Remove(this);
}

void NetworkBackendManager::OnGameConfigGenerateSuccessCallback(const Shared<GameEnvironmentConfig>& config) {
    // A null config is ignored, and the last good one stays in use.
    if (!config)
        return;
    gameConfig = config;
    signalRController->SetGameEnvironmentConfig(config);
}

void NetworkBackendManager::SetServerData(std::string id, std::string api, std::string gameplayApi,
                                          std::vector<std::string> broadcastAPIs,
                                          std::vector<std::string> broadcastHubs) {
    serverId = std::move(id);
    baseBackendAPIUri = std::move(api);
    baseBackendGameplayAPIUri = std::move(gameplayApi);
    signalRController->SetURIs(std::move(broadcastAPIs), std::move(broadcastHubs));
    // With the local server switched on, the id and both API addresses just stored are overwritten
    // by the local ones.
    if (!useLocalServer)
        return;
    LOG.Warning("force using localServerUri which is {}", localServerUri);
    serverId = serverIdLocal;
    baseBackendAPIUri = localServerUri;
    baseBackendGameplayAPIUri = localServerGameplayUri;
}

void NetworkBackendManager::RequestToBackend(Shared<Request> request) {
    // The request in flight counts as requesting until its outcome has been reported. A callback
    // that passes the same object again is therefore refused, while a different one is queued and
    // follows later.
    if (IsRequesting(request.Get())) {
        LOG.Error("cannot request a request that has already been requested.");
        return;
    }
    waitToRequestQueue.push_back(std::move(request));
    TryToSendQueuingRequest();
}

// A queued request is just taken out, and one in flight is aborted. Once the response has arrived
// it is too late, as the outcome is already being reported. The request gets no callback for being
// cancelled.
void NetworkBackendManager::CancelTheRequest(const Request* request) {
    if (!IsRequesting(request))
        LOG.Error("cannot cancel a request that because it is not requesting.");
    else if (!currentRequest || currentRequest->BackendRequestBase != request)
        std::erase(waitToRequestQueue, request);
    else if (currentRequest->IsResponseReceived)
        LOG.Warning("cannot cancel that has already received the callback.");
    else
        DisposeAndClearCurrentRequest();
}

void NetworkBackendManager::ClearAllRequests() {
    // Aborting comes first, and currentRequest is empty before the queue is cleared.
    DisposeAndClearCurrentRequest();
    waitToRequestQueue.clear();
}

bool NetworkBackendManager::IsRequesting(const Request* request) const {
    return (currentRequest && currentRequest->BackendRequestBase == request) || Contains(waitToRequestQueue, request);
}

void NetworkBackendManager::TryToSendQueuingRequest() {
    // The check on currentRequest is what keeps requests from overlapping.
    if (currentRequest || !gameConfig || waitToRequestQueue.empty())
        return;
    // The local reference keeps the details, and the request inside them, alive if a subscriber
    // clears currentRequest below.
    const Shared<RequestDetails> details = currentRequest = MakeShared<RequestDetails>();
    details->BackendRequestBase = std::move(waitToRequestQueue.front());
    waitToRequestQueue.pop_front();
    Request& request = *details->BackendRequestBase;

    try {
        if (request.IsLoggedWhenRequest())
            LOG.Info("start requesting to backend with request name: {}", request.RequestName());
        details->Request = request.CreateRequest(Bind(this, &NetworkBackendManager::OnRequestFinished));
        // Runs before the event, so subscribers see the request with its limits already set.
        ApplyTimeOutAndRetriesFromConfig(*details->Request, *gameConfig);
        OnHTTPRequestCreatedBeforeSending(request, *details->Request);
        if (currentRequest == details) // a subscriber may have withdrawn it
            details->Request->Send();
    } catch (const std::exception& exception) {
        LOG.Error("exception during TryToSendQueuingRequest(), message: {}", exception.what());
        // A request withdrawn before the exception is no longer current and gets no report.
        if (currentRequest != details)
            return;
        InvokeRequestReportResponseResult(request, nullptr);
        // The report may itself have cancelled the request, so this is checked again. The next one
        // in the queue isn't started here but by a later update or a new request.
        if (currentRequest == details)
            DisposeAndClearCurrentRequest();
    }
}

void NetworkBackendManager::ApplyTimeOutAndRetriesFromConfig(HttpRequest& httpRequest,
                                                             const GameEnvironmentConfig& config) const {
    httpRequest.SetTimeout(config.RequestTimeOutSec);
    httpRequest.SetConnectTimeout(config.ConnectionTimeOutSec);
    // A GET only reads, so repeating it does no harm. Other methods could take effect twice and
    // keep the retry setting they came with.
    if (httpRequest.Method() == HttpMethod::Get)
        httpRequest.SetMaxRetries(config.MaxRetriesGetRequest);
}

void NetworkBackendManager::OnRequestFinished(HttpRequest& httpRequest) {
    // A withdrawn request may still report; it must not touch the one now in flight.
    if (!currentRequest || currentRequest->Request.Get() != &httpRequest)
        return LOG.Error("currentRequest cannot be null when there is a callback or finished RequestGUID is not the "
                         "sameone as currentRequest.RequestGUID.");
    // Keeps the request and its HTTP object alive during the callbacks, which may clear
    // currentRequest.
    const Shared<RequestDetails> details = currentRequest;
    // Set before reporting, so that a cancel from a callback is turned down and the cleanup
    // doesn't abort a finished request.
    details->IsResponseReceived = true;
    ReportOutcome(*details->BackendRequestBase, httpRequest);
    // A callback may have cleared the queue, and another request may be in flight by now.
    if (currentRequest == details)
        DisposeAndClearCurrentRequest();
    // Has to follow the cleanup, as nothing is sent while currentRequest is set.
    TryToSendQueuingRequest();
}

// Sorts the outcome by the state of the request first and looks at the response only if the state
// shows no failure. Each failure has an event of its own; the first three pass on the HTTP
// request, the last one the response.
void NetworkBackendManager::ReportOutcome(Request& request, HttpRequest& httpRequest) {
    const std::string subject = fmt::format("{}, uri: {}", request.RequestName(), MaskedUri(httpRequest.Uri()));
    const HttpResponse* const response = httpRequest.Response();
    if (httpRequest.State() == HttpRequestState::TimedOut) {
        LOG.Error("network request time out has occured. Request name: {}", subject);
        ReportFailure(OnNetworkRequestTimeOutOccured, request, httpRequest);
    } else if (httpRequest.State() == HttpRequestState::ConnectionTimedOut) {
        LOG.Error("network connection time out has occured. Request name: {}", subject);
        ReportFailure(OnNetworkConnectionTimeOutOccured, request, httpRequest);
    } else if (httpRequest.State() == HttpRequestState::Failed) {
        LOG.Error("there is an exception while making a request with Request name: {}. Message: {}", subject,
                  httpRequest.Error());
        // The state can be something else with no response at all; that case goes on to
        // ReportResponse with a null pointer.
        ReportFailure(OnNetworkExceptionOccured, request, httpRequest);
    } else if (!response || response->IsSuccess()) {
        ReportResponse(request, response, subject);
    } else {
        LOG.Error("httpResponse is not success while making a request with : {}. StatusCode: {}", subject,
                  response->statusCode);
        LOG.Error("httpResponse error message: {}", response->message);
        ReportFailure(OnNetworkResponseFailureOccured, request, *response);
    }
}

void NetworkBackendManager::ReportResponse(Request& request, const HttpResponse* response, const std::string& subject) {
    const Shared<BaseResponseModel> envelope = request.TryCreateResponse(response);
    if (!envelope)
        LOG.Error("fail to deserialize a response from a request name: {}", subject);
    else if (request.IsLoggedWhenRequest())
        LOG.Info("successfully deserialize a response from a request name: {}", subject);
    // An error inside the envelope is only logged here. The request is still told of success,
    // because the envelope exists, and has to look at the error fields itself.
    if (envelope && (!envelope->Error.empty() || !envelope->ErrorCode.empty()))
        LOG.Error(
            "even though the response can be deserialized successfully. There is an error code:{}, error message: {}",
            envelope->ErrorCode, envelope->Error);

    InvokeRequestReportResponseResult(request, envelope);
    // Runs even if no envelope could be made, so subscribers must expect a null one.
    Guarded("or OnHTTPResponseReceivedAndDeserialized.Invoke()",
            [&] { OnHTTPResponseReceivedAndDeserialized(request, response, envelope.Get()); });
}

void NetworkBackendManager::DisposeAndClearCurrentRequest() {
    // The member is emptied before the abort. Should the abort report back at once,
    // OnRequestFinished finds no current request and leaves the queue alone.
    const Shared<RequestDetails> details = std::exchange(currentRequest, nullptr);
    // Request is still null if CreateRequest threw, and a request that has its response needs no
    // abort.
    if (details && details->Request && !details->IsResponseReceived)
        details->Request->Abort();
}

} // namespace pellinor
