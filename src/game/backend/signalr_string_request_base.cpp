/*
 * Runs a request whose real answer arrives as a hub event after the HTTP reply. Sending starts the
 * listener, a good acknowledgement leaves it running, and the event, a failure or a cancel stops
 * it.
 */
#include "game/backend/signalr_string_request_base.h"

#include "engine/core/log.h"

namespace pellinor {

SignalRStringRequestBase::SignalRStringRequestBase(Description description, std::string eventName,
                                                   SignalRCallback signalRCallback)
    : NetworkBackendRequestBase(std::move(description)), signalRCallback(std::move(signalRCallback)),
      listener(std::move(eventName), Bind(this, &SignalRStringRequestBase::OnSignalRCallbackReceived)) {}

void SignalRStringRequestBase::AttachListener() {
    // The check lets attach and detach be called repeatedly, as several paths below may both try
    // to stop the same listener.
    if (!IsListeningSignalR())
        listener.StartListening();
}

void SignalRStringRequestBase::DetachListener() {
    if (IsListeningSignalR())
        listener.StopListening();
}

void SignalRStringRequestBase::RequestToBackend() {
    AttachListener(); // first, so that a send that fails at once detaches it again
    NetworkBackendRequestBase::RequestToBackend();
}

void SignalRStringRequestBase::CancelTheRequest() {
    NetworkBackendRequestBase::CancelTheRequest();
    DetachListener();
}

void SignalRStringRequestBase::ReportResponseResult(bool success, const Shared<BaseResponseModel>& baseResponseModel) {
    // Any of the three signs of failure means no event is awaited, so listening ends before the
    // base class reports the result.
    if (!success || !baseResponseModel || !baseResponseModel->IsSuccess)
        DetachListener();
    NetworkBackendRequestBase::ReportResponseResult(success, baseResponseModel);
}

void SignalRStringRequestBase::OnSignalRCallbackReceived(bool isSuccess, const std::string& clientId,
                                                         const std::string& resultData) {
    // Detaching first limits each attach to one answer, and a callback that sends the request
    // again keeps its new listener.
    DetachListener();
    try {
        signalRCallback(isSuccess, clientId, resultData);
    } catch (const std::exception& exception) {
        Log::Error("SignalRStringRequestBase: exception has happened during OnSignalRCallbackReceived, message: {}",
                   exception.what());
    }
}

} // namespace pellinor
