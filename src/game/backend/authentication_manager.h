#pragma once

#include "engine/scene/component.h"
#include "game/foundation/prelude.h"

namespace pellinor {

struct TokenModel;
template <class T>
struct EventResponseModel;

/// Obtains and holds the token that every request carries. It survives restarts, and a failed renewal.
class AuthenticationManager : public Component {
public:
    /// With the success, the token and the server's time in ticks.
    Event<bool, const std::string&, int64_t> EventRequestTokenCreated;

    const std::string& Token() const { return token; }
    void CreateToken(const std::string& backendAPIUri, const std::string& gameCredential,
                     const std::string& gameUsername, const std::string& gamePassword);
    /// A refusal is reported as a failed creation.
    void VerifyToken();

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void CreateTokenResponsed(const EventResponseModel<TokenModel>& response);
    void VerifyTokenResponsed(const EventResponseModel<TokenModel>& response);
    void Fail(const EventResponseModel<TokenModel>& response, std::string_view backendFailure,
              std::string_view networkFailure);

    std::string token;
    std::string backendAuthAPIUri;
};

} // namespace pellinor
