/*
 * Turns a described backend call into an HTTP request, and the reply into a typed envelope for the
 * caller's callback. RequestToBackend checks the request and hands it to the manager's queue;
 * CreateRequest then builds what is sent, and TryCreateResponse and ReportResponseResult bring the
 * outcome back. A flag cleared on queuing and set just before the callback tells a request still
 * awaiting its result from one that is merely still held by the queue. Requests that carry a hub
 * connection id differ only in the creation step.
 */
#include "game/backend/network_backend_request_base.h"

#include "engine/core/encoding.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/net/http_request.h"
#include "game/backend/backend_parameters.h"
#include "game/backend/hub/network_signalr_controller.h"
#include "game/backend/network_backend_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

NetworkBackendRequestBase::NetworkBackendRequestBase(Description description) : description(std::move(description)) {}

NetworkBackendManager& NetworkBackendRequestBase::Manager() {
    return Require<NetworkBackendManager>();
}

// A refused call is only logged: nothing is queued and the callback does not run, so a caller must
// not wait for it.
void NetworkBackendRequestBase::RequestToBackend() {
    if (Uri().empty()) {
        Log::Error("NetworkBackendRequestBase: uri cannot be null or empty, fail to RequestToBackend(). Forget to call "
                   "SetUri(), ActionName: {}",
                   RequestName());
    } else if (!HasResponseCallback()) {
        Log::Error("NetworkBackendRequestBase: responseResultCallback cannot be null, fail to RequestToBackend(). "
                   "Forget to call SetReponseCallback()?, ActionName: {}",
                   RequestName());
    } else if (IsRequesting()) {
        Log::Error(
            "NetworkBackendRequestBase: already requesting! Cannot call RequestToBackend() again. RequestName: {}",
            RequestName());
    } else {
        // Cleared before queuing, so that an object sent a second time counts as awaiting its
        // response again.
        isReported = false;
        Manager().RequestToBackend(ShareThis(this));
    }
}

void NetworkBackendRequestBase::CancelTheRequest() {
    if (IsRequesting())
        Manager().CancelTheRequest(this);
}

bool NetworkBackendRequestBase::IsRequesting() const {
    // IsAlive is asked first, so that without a manager the answer is false and Manager() is not
    // reached. CancelTheRequest relies on this too.
    return NetworkBackendManager::IsAlive() && Manager().IsRequesting(this);
}

Owned<HttpRequest> NetworkBackendRequestBase::CreateRequest(Callback<HttpRequest&> onRequestFinish) {
    return CreateRequestTo(Uri(), std::move(onRequestFinish));
}

Owned<HttpRequest> NetworkBackendRequestBase::CreateRequestTo(std::string uri,
                                                              Callback<HttpRequest&> onRequestFinish) const {
    Owned<HttpRequest> request = MakeOwned<HttpRequest>(Method(), std::move(uri), std::move(onRequestFinish));
    for (const FormField& field : description.form)
        request->AddField(field.name, field.value());
    return request;
}

// Null means that the reply was missing, unsuccessful or unreadable. A reply in which the backend
// refuses the call is still returned: its envelope has IsNetworkSuccess true and IsSuccess false,
// and it may lack data.
Shared<BaseResponseModel> NetworkBackendRequestBase::TryCreateResponse(const HttpResponse* response) const {
    if (!response) {
        Log::Error("NetworkBackendRequestBase: httpResponse should not be null while calling TryCreateResponse().");
        return nullptr;
    }
    if (!response->IsSuccess()) {
        Log::Error("NetworkBackendRequestBase: httpResponse is not success, message{}", response->message);
        return nullptr;
    }

    const Shared<BaseResponseModel> envelope = CreateEnvelope();
    try {
        // A body holding a JSON null is not read into the envelope; like one that throws, it ends
        // at the error after the try block.
        if (const JsonValue document = JsonValue::Parse(response->body); !document.IsNull()) {
            document.ReadInto(*envelope);
            // Callers read the payload of every successful reply, so one without it is unreadable too.
            if (envelope->IsSuccess && envelope->LacksData()) {
                Log::Error("NetworkBackendRequestBase: a successful response of {} has no data.", RequestName());
                return nullptr;
            }
            envelope->IsNetworkSuccess = true;
            return envelope;
        }
    } catch (const std::exception& exception) {
        // The body stays out of the log: it may hold the bearer token or an account id.
        Log::Error("NetworkBackendRequestBase: fail to TryDeserializeObject of type: {} Exception: {}", ClassName(),
                   exception.what());
    }
    Log::Error("NetworkBackendRequestBase: fail to deserialize EventResponseModel.");
    return nullptr;
}

void NetworkBackendRequestBase::ReportResponseResult(bool success, const Shared<BaseResponseModel>& baseResponseModel) {
    // Set before the callback, so that code run from it already sees IsAwaitingResponse as false,
    // although IsRequesting can still be true.
    isReported = true;
    // A failure comes with no envelope, or with the empty one that `ReportFailedOnTheWay` marks.
    const Shared<BaseResponseModel> envelope = baseResponseModel ? baseResponseModel : CreateEnvelope();
    InvokeResponseCallback(*envelope);
}

void NetworkBackendRequestBase::ReportFailedOnTheWay() {
    const Shared<BaseResponseModel> envelope = CreateEnvelope();
    envelope->IsFailedOnTheWay = true;
    ReportResponseResult(false, envelope);
}

Owned<HttpRequest> GetConnectionIdRequestBase::CreateRequest(Callback<HttpRequest&> onRequestFinish) {
    using BackendParameters::SIGNALR_CONNECTION_ID;

    // A missing id does not stop the request: it is logged, and an empty id goes out in its place.
    // The GET branch joins the id with an ampersand, so the address must already have a query:
    // "a?b=1" becomes "a?b=1&" followed by the parameter name, "=" and the encoded id.
    const std::optional<std::string> found = Manager().SignalRController()->TryGetConnectionId();
    if (!found)
        Log::Write(LogKind::Exception, fmt::format("Failed to get signalR connectionId for request name: {}, {}",
                                                   RequestName(), ClassName()));
    const std::string connectionId = found.value_or("");

    // The id goes on a copy of the address, so that a request sent again carries it once.
    if (Method() == HttpMethod::Get && !Uri().empty())
        return CreateRequestTo(fmt::format("{}&{}={}", Uri(), SIGNALR_CONNECTION_ID, PercentEncode(connectionId)),
                               std::move(onRequestFinish));
    // A POST carries the id as one more form field, after those of the description. Any other
    // request that gets here is logged and still returned, without the id.
    Owned<HttpRequest> request = CreateRequestTo(Uri(), std::move(onRequestFinish));
    if (Method() == HttpMethod::Post)
        request->AddField(SIGNALR_CONNECTION_ID, connectionId);
    else if (Method() == HttpMethod::Get)
        Logger().Error("Uri is null or empty. Fail to add signalR connection id.");
    else
        Logger().Error("Unsupported HTTP method type: {} for adding signalR connection id.", EnumName(Method()));
    return request;
}

} // namespace pellinor
