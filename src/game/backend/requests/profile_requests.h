/*
 * Declares the profile edits, the profile lookup and the device registration. Every request except
 * the lookup replies with a PlayerModel, so the same code can take in the player after any of
 * those calls.
 */
#pragma once

#include "game/backend/models/player_model.h"
#include "game/backend/request_slot.h"

namespace pellinor {

struct UpdatePlayerNameBackendRequest : BackendRequest<PlayerModel> {
    // Both arguments are strings: the id comes first, then the new name.
    UpdatePlayerNameBackendRequest(const std::string& id, const std::string& name, ResponseCallback responseCallback);
};

struct UpdatePlayerAvatarBackendRequest : BackendRequest<PlayerModel> {
    UpdatePlayerAvatarBackendRequest(const std::string& playerId, const std::string& avatarId,
                                     ResponseCallback responseCallback);
};

// Takes the title as a shared object, where the avatar and signature requests take plain strings.
struct UpdatePlayerTitleBackendRequest : BackendRequest<PlayerModel> {
    UpdatePlayerTitleBackendRequest(const std::string& playerId, Shared<PlayerTitleModel> playerTitle,
                                    ResponseCallback responseCallback);
};

struct UpdatePlayerSignatureBackendRequest : BackendRequest<PlayerModel> {
    UpdatePlayerSignatureBackendRequest(const std::string& playerId, const std::string& signature,
                                        ResponseCallback responseCallback);
};

struct UpdatePlayerProfileLayoutBackendRequest : BackendRequest<PlayerModel> {
    UpdatePlayerProfileLayoutBackendRequest(const std::string& playerId,
                                            Shared<PlayerProfileLayoutModel> playerProfileLayout,
                                            ResponseCallback responseCallback);
};

// The one request here with its own reply model, and the one that takes no player id.
struct GetPlayerProfilesBackendRequest : BackendRequest<GetPlayerProfilesResponseModel> {
    GetPlayerProfilesBackendRequest(const std::string& code, ResponseCallback responseCallback);
};

/// Registers or removes this device's push token.
struct UpdateNotificationDeviceBackendRequest : BackendRequest<PlayerModel> {
    // The flag comes first, ahead of the player id. Player and device ids are neighbouring
    // strings, so their order needs care at the call.
    UpdateNotificationDeviceBackendRequest(bool isAdd, const std::string& playerId, const std::string& deviceId,
                                           ResponseCallback responseCallback);
};

} // namespace pellinor
