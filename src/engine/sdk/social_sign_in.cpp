/*
 * Plays three sign-in services, with logins remembered in the preferences. Each service has two
 * keys there, one for a login and one for a revocation: a successful sign-in sets the first and
 * clears the second, and `Revoke` does the opposite. The user id is not stored but derived from
 * the service's name whenever it is needed. Results are built in `ResultOf`, which puts
 * availability before the outcome asked for.
 */
#include "engine/sdk/social_sign_in.h"

#include "engine/core/service.h"
#include "engine/os/device.h"
#include "engine/os/preferences.h"
#include "engine/scene/later.h"

namespace engine {
namespace {

struct SocialClients {
    /// In the order of `SocialService`.
    SocialSignIn clients[3]{SocialSignIn("apple"), SocialSignIn("facebook"), SocialSignIn("google")};
};

} // namespace

// The enum value is the index, so `Google`, which is 2, gets the third client. A new service must
// take the same position in both lists.
SocialSignIn& SocialSignIn::Of(SocialService service) {
    return Service<SocialClients>().clients[int(service)];
}

bool SocialSignIn::IsAvailable() const {
    return Service<ProcessSettings>().isSandbox;
}

void SocialSignIn::Initialize(Callback<bool> onInitialized, Callback<bool> gameShown) {
    onGameShown = std::move(gameShown);
    CallLater(onInitialized, IsAvailable());
}

void SocialSignIn::SignIn(ResultCallback onAnswered, std::vector<std::string> readPermissions) {
    requestedPermissions = std::move(readPermissions);
    MainLoop::Post(Bind(this, [this, onAnswered] {
        // The planned outcome is taken when this runs, not when `SignIn` is called, and goes back
        // to success, so it serves one sign-in only.
        const SocialSignInResult result = ResultOf(std::exchange(nextOutcome, SocialOutcome::Success));
        if (result.IsSuccess()) {
            // Stored before the callback runs, so `TryGetUserId` already finds the login there.
            Service<Preferences>().SetInt(LoginKey(), 1);
            Service<Preferences>().DeleteKey(RevokedKey());
        }
        onAnswered(result);
    }));
}

void SocialSignIn::LoginWithAppleId(ResultCallback onAnswered, AppleLoginOptions options, std::string nonce,
                                    std::string state) {
    lastAppleLogin = {.options = options, .nonce = std::move(nonce), .state = std::move(state)};
    // Passes no permissions, which empties `RequestedPermissions`.
    SignIn(std::move(onAnswered));
}

// The login is looked up now, so a `SignOut` before the answer arrives does not change it. Outside
// the sandbox the answer is `Unavailable` rather than `Error`.
void SocialSignIn::Refresh(ResultCallback onAnswered) {
    CallLater(onAnswered, ResultOf(TryGetUserId() ? SocialOutcome::Success : SocialOutcome::Error));
}

void SocialSignIn::SignOut() {
    Service<Preferences>().DeleteKey(LoginKey());
}

std::optional<std::string> SocialSignIn::TryGetUserId() const {
    if (!IsAvailable() || !Service<Preferences>().HasKey(LoginKey()))
        return std::nullopt;
    return StableId(name);
}

void SocialSignIn::CheckCredentialState(const std::string& userId, Callback<const SocialCredentialAnswer&> onAnswered) {
    SocialCredentialAnswer answer;
    if (!IsAvailable())
        answer.error = "This sign-in service is not available";
    else if (userId != StableId(name))
        answer.state = SocialCredentialState::NotFound;
    else if (Service<Preferences>().HasKey(RevokedKey()))
        answer.state = SocialCredentialState::Revoked;
    else
        answer.state = TryGetUserId() ? SocialCredentialState::Authorized : SocialCredentialState::NotFound;
    CallLater(onAnswered, answer);
}

// Both keys are changed before the event is posted. The mark outlasts a `SignOut` and goes with
// the next successful sign-in.
void SocialSignIn::Revoke(const std::string& reason) {
    SignOut();
    Service<Preferences>().SetInt(RevokedKey(), 1);
    MainLoop::Post(Bind(this, [this, reason] { EventCredentialsRevoked(reason); }));
}

SocialSignInResult SocialSignIn::ResultOf(SocialOutcome outcome) const {
    if (!IsAvailable() || outcome == SocialOutcome::Unavailable)
        return {.outcome = SocialOutcome::Unavailable, .error = "This sign-in service is not available"};
    if (outcome == SocialOutcome::Success)
        return {.outcome = outcome, .userId = StableId(name)};
    return {.outcome = outcome,
            .error = outcome == SocialOutcome::Cancelled ? "The sign-in was cancelled" : "The sign-in failed"};
}

} // namespace engine
