/*
 * Builds the requests that deal with the hub connection: one announces a connection id, one asks
 * for an echo, and the others read a player or a shop through a queue endpoint. A queued read is
 * answered twice: the backend's response goes to the ResponseCallback, while the data arrives as a
 * hub event on the connection named in the request. The payload of that event is compressed JSON,
 * which DecodeFor turns into a model before it calls the reader.
 */
#include "game/backend/hub/hub_requests.h"

#include "game/backend/api_path.h"
#include "game/backend/hub/network_signalr_controller.h"
#include "game/backend/models/player_model.h"
#include "game/backend/models/shop_models.h"
#include "game/backend/network_backend_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/text/json_helper.h"

namespace pellinor {

using namespace BackendParameters;

namespace {

constexpr ApiPath PLAYER_QUEUE = ApiPath::Main("/api/playerqueue/");
constexpr ApiPath SHOP_QUEUE = ApiPath::Main("/api/ShopQueue/");

// The connection id travels with the player id so that the backend knows where to push the result.
ApiPath::Description QueuedRead(ApiPath path, const std::string& playerId, const std::string& connectionId) {
    return path.Get("get", {{PLAYER_ID, playerId}, {SIGNALR_CONNECTION_ID, connectionId}});
}

// The callback keeps requestClass as a bare pointer, so the text must outlive it; the callers here
// pass string literals.
template <class Model>
SignalRStringRequest::SignalRCallback DecodeFor(const char* requestClass, Callback<bool, Shared<Model>> onModel) {
    return Unguarded([requestClass, onModel](bool hasPayload, const std::string&, const std::string& payload) {
        Shared<Model> model;
        // A payload that is no Base64 or no gzip throws past this, to the guard of the listener.
        const std::string json = hasPayload ? JsonHelper::DecompressToJson(payload) : std::string();
        // Just the parsing stands inside the try, so an exception thrown by onModel is not logged
        // as a decoding failure.
        try {
            if (hasPayload)
                model = FromJson<Shared<Model>>(json);
        } catch (const JsonError& error) {
            Logger::Named(requestClass)
                .On(LogChannel::StagingAndDevelopment)
                .Error("fail to TryDeserializeObject of type: {} Exception: {}using json data: {}", TypeName<Model>(),
                       error.what(), json);
        }
        // The flag follows the model, not hasPayload: a missing payload and malformed JSON both
        // give (false, null), a decoded model gives (true, model).
        onModel(static_cast<bool>(model), model);
    });
}

} // namespace

UpdateSignalRBackendRequest::UpdateSignalRBackendRequest(const std::string& playerId, const std::string& connectionId,
                                                         ResponseCallback callback)
    : BackendRequest(
          ApiPath::Main("/api/Player/")
              .Post("update_signalr", {{UPDATE_SIGNALR_PLAYER_ID, playerId}, {SIGNALR_CONNECTION_ID, connectionId}}),
          callback) {}

// The address is read from the controller at construction, so the heartbeat goes to the API that
// shares its index with the current hub. The API list must be filled by then, because the lookup
// uses at(). The event name is used twice: it is sent to the server and it is the event on which
// onEcho listens.
SignalRHeartbeatRequest::SignalRHeartbeatRequest(const std::string& eventName, const std::string& connectionId,
                                                 const std::string& data, ResponseCallback callback,
                                                 SignalRCallback onEcho)
    : BackendRequest(ApiPath::At(Manager().SignalRController()->CurrentSignalRAPIUri(), "/")
                         .Post("heartbeat", {{HEARTBEAT_EVENT_NAME, eventName},
                                             {HEARTBEAT_PLAYER_CONNECTION_ID, connectionId},
                                             {HEARTBEAT_DATA, data}}),
                     callback, eventName, onEcho) {}

GetPlayerByIdSignalRBackendRequest::GetPlayerByIdSignalRBackendRequest(const std::string& playerId,
                                                                       const std::string& connectionId,
                                                                       ResponseCallback callback,
                                                                       Callback<bool, Shared<PlayerModel>> onModel)
    : BackendRequest(QueuedRead(PLAYER_QUEUE, playerId, connectionId), callback, SignalREventNames::GET_PLAYER,
                     DecodeFor("GetPlayerByIdSignalRBackendRequest", onModel)) {}

GetShopSignalRRequest::GetShopSignalRRequest(const std::string& playerId, const std::string& connectionId,
                                             ResponseCallback callback, Callback<bool, Shared<ShopModel>> onModel)
    : BackendRequest(QueuedRead(SHOP_QUEUE, playerId, connectionId), callback, SignalREventNames::GET_SHOP,
                     DecodeFor("GetShopSignalRRequest", onModel)) {}

SignalRStringRequest::SignalRCallback GetShopSignalRRequest::Decoder(Callback<bool, Shared<ShopModel>> onModel) {
    return DecodeFor("GetShopSignalRRequest", std::move(onModel));
}

// Calls the same endpoint as GetShopSignalRRequest but names no event to listen for. The callback
// learns how the request itself went; the shop has to be caught by a listener on GET_SHOP, as
// ShopGetter does.
GetShopQueueBackendRequest::GetShopQueueBackendRequest(const std::string& playerId, const std::string& connectionId,
                                                       ResponseCallback callback)
    : BackendRequest(QueuedRead(SHOP_QUEUE, playerId, connectionId), callback) {}

} // namespace pellinor
