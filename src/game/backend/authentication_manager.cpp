/*
 * Requests the backend token, keeps it and reports the outcome through one event. CreateToken
 * remembers the address that VerifyToken later uses, so it has to come first. Both replies share
 * one failure path, which logs the cause and raises the event with false.
 */
#include "game/backend/authentication_manager.h"

#include "game/backend/models/account_models.h"
#include "game/backend/request_slot.h"
#include "game/backend/requests/account_requests.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

REGISTER_COMPONENT(AuthenticationManager);

namespace {
constexpr Logger LOG = Logger::Named("AuthenticationManager").On(LogChannel::StagingAndDevelopment);
}

void AuthenticationManager::OnCreated() {
    KeepAcrossLoads(this);
    SharedContext::Add(this);
}

void AuthenticationManager::OnDestroyed() {
    SharedContext::Remove(this);
}

void AuthenticationManager::CreateToken(const std::string& backendAPIUri, const std::string& gameCredential,
                                        const std::string& gameUsername, const std::string& gamePassword) {
    backendAuthAPIUri = backendAPIUri;
    SendRequest<CreateTokenBackendRequest>(
        CreateTokenBackendRequest::Params{backendAPIUri, gameCredential, gameUsername, gamePassword},
        Bind(this, &AuthenticationManager::CreateTokenResponsed));
}

void AuthenticationManager::VerifyToken() {
    SendRequest<VerifyTokenBackendRequest>(backendAuthAPIUri, Bind(this, &AuthenticationManager::VerifyTokenResponsed));
}

void AuthenticationManager::CreateTokenResponsed(const EventResponseModel<TokenModel>& response) {
    // A reply marked successful but without data also counts as a failure, because the token is
    // read from that data.
    if (!response.IsSuccess || !response.Data)
        return Fail(response, "CreateTokenResponsed's request from the backend has failed. Error Code",
                    "Network request to CreateToken has failed.");
    // Stored before the event is raised, so a listener that calls Token() already gets the new
    // one.
    token = response.Data->Token;
    EventRequestTokenCreated(true, response.Data->Token, response.ServerTime);
}

void AuthenticationManager::VerifyTokenResponsed(const EventResponseModel<TokenModel>& response) {
    if (!response.IsSuccess)
        return Fail(response, "VerifyTokenResponsed's request from the backend has failed. Error Code",
                    "Network request to VerifyToken has failed.");
    // A valid token raises no event; listeners hear of a verification only when it fails.
    LOG.Info("[ Token is valid ]");
}

void AuthenticationManager::Fail(const EventResponseModel<TokenModel>& response, std::string_view backendFailure,
                                 std::string_view networkFailure) {
    // Separates a refusal by the backend, which has a code and a message, from a request that
    // never got through.
    if (response.IsNetworkSuccess)
        LOG.Error("{}: {} Error: {}", backendFailure, response.ErrorCode, response.Error);
    else
        LOG.Error("{}", networkFailure);
    // The stored token is left untouched, so the previous one stays available.
    EventRequestTokenCreated(false, {}, 0);
}

} // namespace pellinor
