#pragma once

#include "engine/sdk/social_sign_in.h"
#include "game/backend/request_slot.h"

namespace pellinor {

struct GameUserModel;
struct RegisterOrGetUserResponseModel;
class UserSignInManager;

/// One way of proving who the player is. A social kind only obtains the service's user id and hands it to the
/// manager; the guest kind talks to the backend itself.
class BaseProvider : public Object {
public:
    /// Clears the manager's signing-in flag.
    using SuccessCallback = Callback<>;
    /// The code (empty for a silent cancel), whether to restart after the popup, and what to run when it closes.
    using FailureCallback = Callback<const std::string&, bool, Callback<>>;

    BaseProvider(UserSignInManager& manager, SuccessCallback onProcessSuccess, FailureCallback onProcessFailed)
        : userSignInManager(&manager), onProcessSuccess(std::move(onProcessSuccess)),
          onProcessFailed(std::move(onProcessFailed)) {}

    virtual const std::string& ProviderId() const = 0;
    virtual void Init() = 0;
    virtual void SignIn() = 0;
    virtual void ValidateUserStatus(Callback<bool> onValidateFinished) = 0;
    virtual void SignOut(bool hasError) = 0;
    virtual void UpdateLogic() {}

    bool IsInitialized() const { return isInitialized; }

    /// A ban or a lock reaches the player as the backend names it; anything else as the default.
    static std::string GetSpecificErrorCode(const std::string& errorCode, const std::string& defaultErrorCode);

protected:
    void Fail(const std::string& errorCode, bool isNeededToRestart, Callback<> afterPopupConfirmation = {});
    void Log(std::string_view message) const;
    void LogWarning(std::string_view message) const;
    void LogError(std::string_view message) const;

    Ref<UserSignInManager> userSignInManager;
    SuccessCallback onProcessSuccess;
    FailureCallback onProcessFailed;
    bool isInitialized = false;
};

/// A sign-in service of the platform. The three differ in their codes and in how they tell a remembered login.
class SocialProvider : public BaseProvider {
public:
    struct Codes {
        std::string alreadySignedIn;
        std::string signInFailed;
    };
    /// How a sign-in that ended without the player's id reaches the player.
    enum class FailurePolicy {
        /// A cancel ends quietly; any other failure shows `signInFailed`.
        QuietCancel,
        /// Every failure shows `signInFailed`, a cancel too.
        ShowEveryFailure,
        /// Every failure ends quietly, as a cancel: the library tells only whether a person is now logged in.
        QuietEveryFailure,
    };
    /// What the provider logs on its way through a sign-in; each service names its steps its own way.
    struct Texts {
        std::string alreadyInitialized = "Init: already initialized.";
        std::string clickedSignIn = "SignIn: Clicked sign in";
        std::string signedIn = "SignIn: Sign in successfully, managing user";
        std::string cancelled = "SignIn: Canceled sign in";
        std::string failedWithError = "SignIn: Login failed with error - ";
        /// Logged as a warning when the service is not available here; empty logs nothing.
        std::string unsupportedPlatform = "Init: Unsupported platform.";
        /// Logged as an error when no remembered login restores the account; empty logs nothing.
        std::string autoLoginFailed = "ValidateUserStatus: Auto login has failed";
    };

    SocialProvider(UserSignInManager& manager, SuccessCallback onSuccess, FailureCallback onFailed,
                   SocialService service, std::string providerId, Codes codes, Texts texts,
                   FailurePolicy failurePolicy = FailurePolicy::QuietCancel);

    const std::string& ProviderId() const override { return providerId; }
    void Init() override;
    void SignIn() override;
    void ValidateUserStatus(Callback<bool> onValidateFinished) override;
    void SignOut(bool hasError) override;

protected:
    /// Where the service's user id is kept between runs, if this provider keeps it itself.
    virtual std::string SavedUserIdKey() const { return {}; }
    /// What the sign-in asks the service to let the game read.
    virtual std::vector<std::string> ReadPermissions() const { return {}; }
    /// Asks the service to sign the player in; its answer reaches `OnSignedIn`.
    virtual void LogIn();
    void OnSignedIn(const SocialSignInResult& result);
    void OnRevoked(const std::string& reason);

    SocialSignIn& service;
    std::string providerId;
    Codes codes;
    Texts texts;
    FailurePolicy failurePolicy;
    bool isSignedIn = false;
};

/// Facebook login, whose library remembers the login between runs.
class FacebookProvider : public SocialProvider {
public:
    FacebookProvider(UserSignInManager& manager, SuccessCallback onSuccess, FailureCallback onFailed);
    /// Counts as initialised once the library has refreshed its remembered login, or at once when it failed to start.
    void Init() override;

protected:
    std::vector<std::string> ReadPermissions() const override { return {"public_profile", "email"}; }

private:
    void FacebookInitCallback(bool isInitialized);
    void OnGameShown(bool isGameShown);
};

/// Google account sign-in, whose client keeps a saved authorisation.
class GoogleProvider : public SocialProvider {
public:
    GoogleProvider(UserSignInManager& manager, SuccessCallback onSuccess, FailureCallback onFailed);
};

/// Sign in with Apple: it keeps the user id itself and trusts it on the next start.
class AppleProvider : public SocialProvider {
public:
    AppleProvider(UserSignInManager& manager, SuccessCallback onSuccess, FailureCallback onFailed);
    void ValidateUserStatus(Callback<bool> onValidateFinished) override;
    /// Signs in with the login that the service remembers, without asking the player; the callback hears the outcome
    /// of the account's restoration.
    void QuickSignInWithApple(Callback<bool> onValidateFinished);
    /// Forgets the saved user id when the service no longer knows it.
    void CheckAppleIdStatus(const std::string& userId);

    /// Of the 64-character alphabet, from the cryptographic generator. Throws for a length below 1.
    static std::string GenerateRandomStringForRawNonce(int length);
    /// Lower-case hexadecimal.
    static std::string GenerateSHA256NonceFromRawNonce(const std::string& rawNonce);

protected:
    std::string SavedUserIdKey() const override;
    /// Asks for the e-mail, with a freshly hashed nonce and no state; the raw nonce is not kept.
    void LogIn() override;
};

/// An account that exists only as an id saved on this device, encrypted.
class GuestProvider : public BaseProvider {
public:
    GuestProvider(UserSignInManager& manager, SuccessCallback onSuccess, FailureCallback onFailed,
                  Callback<Shared<GameUserModel>, bool> onSignedIn, Callback<> onRegistered, Callback<> onNewUser);

    const std::string& ProviderId() const override;
    void Init() override;
    void SignIn() override;
    void ValidateUserStatus(Callback<bool> onValidateFinished) override;
    void SignOut(bool hasError) override;
    bool IsExistingGuestUser() const { return isExistingGuestUser; }

private:
    void OnGuestGameUserRegisterFinished(const EventResponseModel<RegisterOrGetUserResponseModel>& response);
    void OnGetGameUserFinished(const EventResponseModel<GameUserModel>& response);
    void OnValidateFinished(const EventResponseModel<GameUserModel>& response);
    void StoreGuest(const GameUserModel& gameUser);

    Callback<Shared<GameUserModel>, bool> onSignedIn;
    Callback<> onRegistered;
    Callback<> onNewUser;
    Callback<bool> onValidateFinished;
    bool isExistingGuestUser = false;
    RequestSlot registerRequest;
    RequestSlot getRequest;
};

} // namespace pellinor
