#pragma once

#include "game/backend/hub/signalr_listener.h"
#include "game/backend/network_backend_request_base.h"

namespace pellinor {

/// A request whose HTTP reply only acknowledges it: the answer comes later, as a hub event. The queue lets go of it
/// after the acknowledgement, so whoever wants the answer keeps holding it.
class SignalRStringRequestBase : public NetworkBackendRequestBase {
public:
    /// Takes whether there is a payload, the client id and the payload.
    using SignalRCallback = SignalRListenerString::ResultCallback;

    SignalRStringRequestBase(Description description, std::string eventName, SignalRCallback signalRCallback = {});

    void SetSignalRCallback(SignalRCallback callback) { signalRCallback = std::move(callback); }
    bool IsListeningSignalR() const { return listener.IsListening(); }
    void AttachListener();
    void DetachListener();

    void RequestToBackend() override;
    void CancelTheRequest() override;
    void ReportResponseResult(bool success, const Shared<BaseResponseModel>& baseResponseModel) override;

protected:
    virtual void OnSignalRCallbackReceived(bool isSuccess, const std::string& clientId, const std::string& resultData);

private:
    SignalRCallback signalRCallback;
    SignalRListenerString listener;
};

/// Its constructor takes the description, the acknowledgement's callback, the event's name and the answer's callback.
using SignalRStringRequest = BackendRequest<JsonValue, SignalRStringRequestBase>;

} // namespace pellinor
