#pragma once

#include "game/backend/models/account_models.h"
#include "game/backend/models/player_model.h"
#include "game/backend/request_slot.h"

namespace pellinor {

struct CreateTokenBackendRequest : BackendRequest<TokenModel> {
    struct Params {
        std::string BaseUri;
        std::string GameCredentail;
        std::string GameUsername;
        std::string GamePassword;
    };

    CreateTokenBackendRequest(const Params& params, ResponseCallback responseCallback);
};

struct VerifyTokenBackendRequest : BackendRequest<TokenModel> {
    VerifyTokenBackendRequest(const std::string& baseUri, ResponseCallback responseCallback);
};

/// With three empty values it creates a guest's account.
struct RegisterOrGetGameUserBackendRequest : BackendRequest<RegisterOrGetUserResponseModel> {
    RegisterOrGetGameUserBackendRequest(const std::string& userId, const std::string& socialId,
                                        const std::string& socialName, ResponseCallback responseCallback);
};

struct GetGameUserBackendRequest : BackendRequest<GameUserModel> {
    GetGameUserBackendRequest(const std::string& userId, ResponseCallback responseCallback);
};

struct GetGameUserBySocialBackendRequest : BackendRequest<GameUserModel> {
    GetGameUserBySocialBackendRequest(const std::string& socialId, const std::string& socialName,
                                      ResponseCallback responseCallback);
};

struct CheckExistGameUserBackendRequest : BackendRequest<bool> {
    CheckExistGameUserBackendRequest(const std::string& userId, ResponseCallback responseCallback);
};

struct BindSocialGameUserBackendRequest : BackendRequest<GameUserModel> {
    BindSocialGameUserBackendRequest(const std::string& userId, const std::string& socialId,
                                     const std::string& socialName, ResponseCallback responseCallback);
};

/// Deletes the account with all of its players.
struct DeleteCascadeGameUserBackendRequest : BackendRequest<JsonValue> {
    DeleteCascadeGameUserBackendRequest(const std::string& userId, ResponseCallback responseCallback);
};

/// The caller makes up the player's id.
struct RegisterByGameUserIdBackendRequest : ConnectionIdRequest<RegisteredPlayerByUserResponseModel> {
    RegisterByGameUserIdBackendRequest(const std::string& userId, const std::string& serverId,
                                       const std::string& playerId, ResponseCallback responseCallback);
};

struct GetPlayerByIdBackendRequest : ConnectionIdRequest<PlayerModel> {
    GetPlayerByIdBackendRequest(const std::string& playerId, ResponseCallback responseCallback);
};

struct GetPlayerByIdBackendRequestDebug : ConnectionIdRequest<PlayerModel> {
    GetPlayerByIdBackendRequestDebug(const std::string& playerId, ResponseCallback responseCallback);
};

struct GetPlayerBySocialBackendRequest : ConnectionIdRequest<PlayerModel> {
    GetPlayerBySocialBackendRequest(const std::string& socialId, const std::string& social,
                                    ResponseCallback responseCallback);
};

struct CheckExistPlayerBackendRequest : ConnectionIdRequest<PlayerModel> {
    CheckExistPlayerBackendRequest(const std::string& socialId, const std::string& social,
                                   ResponseCallback responseCallback);
};

struct RegisterBackendRequest : ConnectionIdRequest<PlayerModel> {
    RegisterBackendRequest(const std::string& id, ResponseCallback responseCallback);
};

struct RegisterWithSocialBackendRequest : ConnectionIdRequest<PlayerModel> {
    RegisterWithSocialBackendRequest(const std::string& id, const std::string& socialId, const std::string& social,
                                     ResponseCallback responseCallback);
};

struct BindSocialWithBackendRequest : BackendRequest<PlayerModel> {
    BindSocialWithBackendRequest(const std::string& id, const std::string& socialId, const std::string& social,
                                 ResponseCallback responseCallback);
};

/// Deletes one player.
struct DeleteUserBackendRequest : BackendRequest<JsonValue> {
    DeleteUserBackendRequest(const std::string& playerId, ResponseCallback responseCallback);
};

} // namespace pellinor
