#pragma once

#include "game/backend/signalr_string_request_base.h"

// The requests that concern the hub connection, and the reads whose data arrives over it.
namespace pellinor {

struct PlayerModel;
struct ShopModel;

/// Tells the backend which hub connection is the player's.
class UpdateSignalRBackendRequest : public BackendRequest<JsonValue> {
public:
    UpdateSignalRBackendRequest(const std::string& playerId, const std::string& connectionId,
                                ResponseCallback callback);
};

/// Asks the hub server in use to echo an event to a connection.
class SignalRHeartbeatRequest : public SignalRStringRequest {
public:
    SignalRHeartbeatRequest(const std::string& eventName, const std::string& connectionId, const std::string& data,
                            ResponseCallback callback, SignalRCallback onEcho);

    bool IsLoggedWhenRequest() const override { return false; }
};

/// Has the whole player pushed. The model callback is not called for a payload that cannot be unpacked.
class GetPlayerByIdSignalRBackendRequest : public SignalRStringRequest {
public:
    GetPlayerByIdSignalRBackendRequest(const std::string& playerId, const std::string& connectionId,
                                       ResponseCallback callback, Callback<bool, Shared<PlayerModel>> onModel);
};

/// Has the whole shop pushed, and takes the answer as the read of the player does.
class GetShopSignalRRequest : public SignalRStringRequest {
public:
    GetShopSignalRRequest(const std::string& playerId, const std::string& connectionId, ResponseCallback callback,
                          Callback<bool, Shared<ShopModel>> onModel);

    /// Unpacks and decodes a pushed shop, for a reader that listens on its own.
    static SignalRCallback Decoder(Callback<bool, Shared<ShopModel>> onModel);
};

/// Has the whole shop pushed, for a reader with a listener of its own.
class GetShopQueueBackendRequest : public BackendRequest<JsonValue> {
public:
    GetShopQueueBackendRequest(const std::string& playerId, const std::string& connectionId, ResponseCallback callback);
};

} // namespace pellinor
