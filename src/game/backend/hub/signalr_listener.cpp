/*
 * Registers listeners with the backend manager's SignalR controller and prepares the payloads that
 * arrive for them. An incoming event runs OnEventReceivedCallback, which converts the text and
 * then calls the stored callback; a failed conversion still reaches it, with false and a default
 * value. JSON conversions pass through UnpackPayload, and their exceptions end in
 * LogDecodeFailure. SignalRStringHandler wraps a text listener and puts a catch around the
 * callback it was given.
 */
#include "game/backend/hub/signalr_listener.h"

#include "engine/core/log.h"
#include "game/backend/hub/network_signalr_controller.h"
#include "game/backend/network_backend_manager.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/text/json_helper.h"

namespace pellinor {

namespace {
// Must agree with what the server compresses, since nothing in the payload itself is checked.
constexpr std::array<std::string_view, 4> COMPRESSED_EVENTS{SignalREventNames::GET_PLAYER, SignalREventNames::GET_SHOP,
                                                            SignalREventNames::SEND_SPECIAL_OFFER,
                                                            SignalREventNames::UPDATE_ARENA_DEFENSE_RESULT};
}

SignalRListenerBase::SignalRListenerBase(std::string eventName)
    : manager(SharedContext::Get<NetworkBackendManager>()), eventName(std::move(eventName)) {}

Callback<const std::string&, const std::string&> SignalRListenerBase::GetOnReceivedEventCallbackAction() {
    return Bind(this, &SignalRListenerBase::OnEventReceivedCallback);
}

void SignalRListenerBase::StartListening() {
    // The constructor may run before the manager is available and leave this null, so the lookup
    // is repeated here and kept for StopListening and IsListening.
    if (!manager)
        manager = &Require<NetworkBackendManager>();
    manager->SignalRController()->AddSignalREventListener(this);
}

void SignalRListenerBase::StopListening() {
    if (!manager)
        return Log::Warning("SignalRListenerBase: manager is null.");
    if (!manager->SignalRController()->IsDisposed())
        manager->SignalRController()->RemoveSignalREventListener(this);
}

bool SignalRListenerBase::IsListening() const {
    return manager && manager->SignalRController()->IsListenerAdded(this);
}

std::string SignalRListenerBase::UnpackPayload(const std::string& inputData) const {
    // The event name alone decides: GET_SHOP is decompressed, HEARTBEAT is returned as it came.
    return Contains(COMPRESSED_EVENTS, eventName) ? JsonHelper::DecompressToJson(inputData) : inputData;
}

// The payload is left out: it can be a whole player.
void SignalRListenerBase::LogDecodeFailure(const std::exception& exception) const {
    Log::Error("SignalRListener: fail to TryDeserializeObject of event: {} Exception: {}", eventName, exception.what());
}

std::optional<std::string> SignalRListenerString::TryConvertInputData(const std::string& inputData) const {
    // UnpackPayload is not called, so a text listener for GET_PLAYER receives the data still
    // compressed.
    return inputData.empty() ? std::nullopt : std::optional(inputData);
}

SignalRStringHandler::SignalRStringHandler(std::string eventName, SignalRListenerString::ResultCallback callback)
    : signalRCallback(std::move(callback)),
      listener(std::move(eventName), Bind(this, &SignalRStringHandler::OnSignalRCallbackReceived)) {}

void SignalRStringHandler::OnSignalRCallbackReceived(bool isSuccess, const std::string& clientId,
                                                     const std::string& data) {
    // Keeps a std::exception from the callback from unwinding into the code that delivered the
    // event.
    try {
        signalRCallback(isSuccess, clientId, data);
    } catch (const std::exception& exception) {
        Log::Error(
            "SignalRStringHandler: exception has happened during OnSignalRCallbackReceived, message: {}\ndata : {}",
            exception.what(), data);
    }
}

} // namespace pellinor
