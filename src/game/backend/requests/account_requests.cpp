#include "game/backend/requests/account_requests.h"

#include "game/backend/api_path.h"

namespace pellinor {

using namespace BackendParameters;

namespace {

constexpr ApiPath GAME_USER = ApiPath::Main("/api/GameUser/");
constexpr ApiPath PLAYER = ApiPath::Main("/api/Player/");
constexpr std::string_view AUTH_PATH = "/api/auth/";

} // namespace

CreateTokenBackendRequest::CreateTokenBackendRequest(const Params& params, ResponseCallback responseCallback)
    : BackendRequest(ApiPath::At(params.BaseUri, AUTH_PATH)
                         .Post("create-token", {{TOKEN_CREDENTIAL, params.GameCredentail},
                                                {TOKEN_USERNAME, params.GameUsername},
                                                {TOKEN_PASSWORD, params.GamePassword}}),
                     std::move(responseCallback)) {}

VerifyTokenBackendRequest::VerifyTokenBackendRequest(const std::string& baseUri, ResponseCallback responseCallback)
    : BackendRequest(ApiPath::At(baseUri, AUTH_PATH).Get("verify-token-player"), std::move(responseCallback)) {}

RegisterOrGetGameUserBackendRequest::RegisterOrGetGameUserBackendRequest(const std::string& userId,
                                                                         const std::string& socialId,
                                                                         const std::string& socialName,
                                                                         ResponseCallback responseCallback)
    : BackendRequest(
          GAME_USER.Get("register_or_get", {{USER_ID, userId}, {SOCIAL_ID, socialId}, {SOCIAL_NAME, socialName}}),
          std::move(responseCallback)) {}

GetGameUserBackendRequest::GetGameUserBackendRequest(const std::string& userId, ResponseCallback responseCallback)
    : BackendRequest(GAME_USER.Get("get", {{USER_ID, userId}}), std::move(responseCallback)) {}

GetGameUserBySocialBackendRequest::GetGameUserBySocialBackendRequest(const std::string& socialId,
                                                                     const std::string& socialName,
                                                                     ResponseCallback responseCallback)
    : BackendRequest(GAME_USER.Get("get_by_social", {{SOCIAL_ID, socialId}, {SOCIAL_NAME, socialName}}),
                     std::move(responseCallback)) {}

CheckExistGameUserBackendRequest::CheckExistGameUserBackendRequest(const std::string& userId,
                                                                   ResponseCallback responseCallback)
    : BackendRequest(GAME_USER.Get("exist", {{USER_ID, userId}}), std::move(responseCallback)) {}

BindSocialGameUserBackendRequest::BindSocialGameUserBackendRequest(const std::string& userId,
                                                                   const std::string& socialId,
                                                                   const std::string& socialName,
                                                                   ResponseCallback responseCallback)
    : BackendRequest(
          GAME_USER.Post("bind_social", {{USER_ID, userId}, {SOCIAL_ID, socialId}, {SOCIAL_NAME, socialName}}),
          std::move(responseCallback)) {}

DeleteCascadeGameUserBackendRequest::DeleteCascadeGameUserBackendRequest(const std::string& userId,
                                                                         ResponseCallback responseCallback)
    : BackendRequest(GAME_USER.Post("delete_cascade", {}, {{USER_ID, userId}}), std::move(responseCallback)) {}

RegisterByGameUserIdBackendRequest::RegisterByGameUserIdBackendRequest(const std::string& userId,
                                                                       const std::string& serverId,
                                                                       const std::string& playerId,
                                                                       ResponseCallback responseCallback)
    : BackendRequest(PLAYER.Post("register_by_user", {{USER_ID, userId}, {SERVER_ID, serverId}, {PLAYER_ID, playerId}}),
                     std::move(responseCallback)) {}

GetPlayerByIdBackendRequest::GetPlayerByIdBackendRequest(const std::string& playerId, ResponseCallback responseCallback)
    : BackendRequest(PLAYER.Get("get", {{PLAYER_ID, playerId}}), std::move(responseCallback)) {}

GetPlayerByIdBackendRequestDebug::GetPlayerByIdBackendRequestDebug(const std::string& playerId,
                                                                   ResponseCallback responseCallback)
    : BackendRequest(PLAYER.Get("get", {{REGISTER_ID, playerId}}), std::move(responseCallback)) {}

GetPlayerBySocialBackendRequest::GetPlayerBySocialBackendRequest(const std::string& socialId, const std::string& social,
                                                                 ResponseCallback responseCallback)
    : BackendRequest(PLAYER.Get("get_by_social", {{SOCIAL_ID, socialId}, {SOCIAL, social}}),
                     std::move(responseCallback)) {}

CheckExistPlayerBackendRequest::CheckExistPlayerBackendRequest(const std::string& socialId, const std::string& social,
                                                               ResponseCallback responseCallback)
    : BackendRequest(PLAYER.Get("exist_with_social", {{SOCIAL_ID, socialId}, {SOCIAL, social}}),
                     std::move(responseCallback)) {}

RegisterBackendRequest::RegisterBackendRequest(const std::string& id, ResponseCallback responseCallback)
    : BackendRequest(PLAYER.Post("register", {{REGISTER_ID, id}}), std::move(responseCallback)) {}

RegisterWithSocialBackendRequest::RegisterWithSocialBackendRequest(const std::string& id, const std::string& socialId,
                                                                   const std::string& social,
                                                                   ResponseCallback responseCallback)
    : BackendRequest(PLAYER.Post("register_with_social", {{REGISTER_ID, id}, {SOCIAL_ID, socialId}, {SOCIAL, social}}),
                     std::move(responseCallback)) {}

BindSocialWithBackendRequest::BindSocialWithBackendRequest(const std::string& id, const std::string& socialId,
                                                           const std::string& social, ResponseCallback responseCallback)
    : BackendRequest(PLAYER.Post("bind_social", {{BIND_SOCIAL_ID, id}, {SOCIAL_ID, socialId}, {SOCIAL, social}}),
                     std::move(responseCallback)) {}

DeleteUserBackendRequest::DeleteUserBackendRequest(const std::string& playerId, ResponseCallback responseCallback)
    : BackendRequest(PLAYER.Post("delete", {{DELETE_PLAYER_ID, playerId}}), std::move(responseCallback)) {}

} // namespace pellinor
