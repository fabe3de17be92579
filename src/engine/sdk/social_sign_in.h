#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class SocialService { Apple, Facebook, Google };
enum class SocialOutcome { Success, Cancelled, Error, Unavailable };
/// What the service says of a user id it once signed in.
enum class SocialCredentialState { Revoked, Authorized, NotFound, Transferred };

/// The state, or an error when the service could not tell.
struct SocialCredentialAnswer {
    std::optional<SocialCredentialState> state;
    std::string error;
};

enum class AppleLoginOptions { None, IncludeEmail };

/// What a login with Apple ID was given.
struct AppleLoginRequest {
    AppleLoginOptions options = AppleLoginOptions::None;
    /// Already hashed by the caller; the service only hands it on.
    std::string nonce;
    std::string state;
};

struct SocialSignInResult {
    SocialOutcome outcome = SocialOutcome::Error;
    /// Set after a success.
    std::string userId;
    /// Set after anything else.
    std::string error;

    bool IsSuccess() const { return outcome == SocialOutcome::Success; }
};

/// Stands in for the sign-in library of one service. It proves nothing, so it is unavailable outside the sandbox. The
/// user id is the same every time for one data folder, and every answer comes in a later frame.
class SocialSignIn : public Object {
public:
    using ResultCallback = Callback<const SocialSignInResult&>;

    /// With the reason.
    Event<const std::string&> EventCredentialsRevoked;

    static SocialSignIn& Of(SocialService service);
    explicit SocialSignIn(std::string serviceName) : name(std::move(serviceName)) {}

    bool IsAvailable() const;
    /// Answers `IsAvailable`. A service whose own screens can cover the game tells `onGameShown` whether the game
    /// shows: false as they open over it, true as they leave it.
    void Initialize(Callback<bool> onInitialized, Callback<bool> onGameShown = {});
    /// The login is remembered across runs until `SignOut`. A service that grants read permissions is asked for those
    /// named.
    void SignIn(ResultCallback onAnswered, std::vector<std::string> readPermissions = {});
    /// Signs in as `SignIn` does, with what an Apple ID login takes besides the user's consent.
    void LoginWithAppleId(ResultCallback onAnswered, AppleLoginOptions options, std::string nonce, std::string state);
    const AppleLoginRequest& LastAppleLogin() const { return lastAppleLogin; }
    /// The read permissions that the last `SignIn` asked for.
    const std::vector<std::string>& RequestedPermissions() const { return requestedPermissions; }
    /// Answers with the remembered login without asking the user, or with an error when there is none.
    void Refresh(ResultCallback onAnswered);
    void SignOut();
    /// Tells the service that the application has started, which it counts among the application's events.
    void ActivateApp() { ++activationCount; }
    int ActivationCount() const { return activationCount; }
    [[nodiscard]] std::optional<std::string> TryGetUserId() const;
    /// Asks the service about a user id: authorised while its login is remembered, revoked once the service ended it,
    /// and not found otherwise.
    void CheckCredentialState(const std::string& userId, Callback<const SocialCredentialAnswer&> onAnswered);

    /// Plays the user's part in the next `SignIn`, which otherwise succeeds.
    void SetNextOutcome(SocialOutcome outcome) { nextOutcome = outcome; }
    /// Plays the service's part: ends the login and says so.
    void Revoke(const std::string& reason);
    /// Plays the service's part: its screens cover the game, or leave it.
    void SetGameShown(bool isShown) { onGameShown(isShown); }

private:
    SocialSignInResult ResultOf(SocialOutcome outcome) const;
    std::string LoginKey() const { return "social-login:" + name; }
    std::string RevokedKey() const { return "social-revoked:" + name; }

    std::string name;
    std::vector<std::string> requestedPermissions;
    AppleLoginRequest lastAppleLogin;
    SocialOutcome nextOutcome = SocialOutcome::Success;
    Callback<bool> onGameShown;
    int activationCount = 0;
};

} // namespace engine
