/*
 * Signs players in through Facebook, Google, Apple or a guest account and reports the outcome to
 * the sign-in manager's callbacks. SocialProvider holds the common path: Init prepares the
 * service, SignIn asks it for a user, and OnSignedIn stores the result and passes the user id to
 * the manager. The social subclasses vary that path with texts, error codes, a failure policy and
 * a few overrides. GuestProvider talks to the backend itself. SignIn serves a new request, while
 * ValidateUserStatus resumes an earlier sign-in; both rely on the provider and user ids kept in
 * the preferences.
 */
#include "game/app/sign_in_providers.h"

#include "engine/core/clock.h"
#include "engine/core/crypto.h"
#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/app/user_sign_in_manager.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/models/account_models.h"
#include "game/backend/requests/account_requests.h"
#include "game/foundation/logging.h"

#include <stdexcept>

namespace pellinor {
namespace {

namespace AuthCodes = ErrorCodes::Authentication;

Preferences& Prefs() {
    return Service<Preferences>();
}

} // namespace

// A locked or banned account keeps its own code, so that the cause is not lost. Any other code is
// replaced: with GET_PLAYER_BY_ID_EXCEPTION as the default, an unlisted backend error comes out as
// GET_PLAYER_BY_ID_EXCEPTION.
std::string BaseProvider::GetSpecificErrorCode(const std::string& errorCode, const std::string& defaultErrorCode) {
    return errorCode == AuthCodes::ACCOUNT_LOCKED_BY_ADMIN_EXCEPTION || errorCode == AuthCodes::PLAYER_BANNED_EXCEPTION
               ? errorCode
               : defaultErrorCode;
}

// The common way out for a failed attempt. Callers pass an empty code when the attempt ended
// without an error to name, as after a quiet cancel.
void BaseProvider::Fail(const std::string& errorCode, bool isNeededToRestart, Callback<> afterPopupConfirmation) {
    onProcessFailed(errorCode, isNeededToRestart, std::move(afterPopupConfirmation));
}

void BaseProvider::Log(std::string_view message) const {
    DebugLogHelper::Log(fmt::format("{} - {}", ProviderId(), message), LogChannel::StagingAndDevelopment);
}

void BaseProvider::LogWarning(std::string_view message) const {
    DebugLogHelper::LogWarning(fmt::format("{} - {}", ProviderId(), message), LogChannel::StagingAndDevelopment);
}

// Errors are logged without the channel restriction that Log and LogWarning use.
void BaseProvider::LogError(std::string_view message) const {
    DebugLogHelper::LogError(fmt::format("{} - {}", ProviderId(), message));
}

// What differs between the services comes in as data. A text that a subclass leaves out of its
// initialiser takes the default declared in Texts.
SocialProvider::SocialProvider(UserSignInManager& manager, SuccessCallback onSuccess, FailureCallback onFailed,
                               SocialService socialService, std::string id, Codes failureCodes, Texts logTexts,
                               FailurePolicy policy)
    : BaseProvider(manager, std::move(onSuccess), std::move(onFailed)), service(SocialSignIn::Of(socialService)),
      providerId(std::move(id)), codes(std::move(failureCodes)), texts(std::move(logTexts)), failurePolicy(policy) {}

void SocialProvider::Init() {
    if (isInitialized)
        return LogError(texts.alreadyInitialized);
    // Subscribed before the service starts, so a revocation reported during initialisation is not
    // missed.
    service.EventCredentialsRevoked.Add(this, &SocialProvider::OnRevoked);
    // An unavailable or failing service still counts as initialised, so that the start-up never waits on it.
    service.Initialize(Bind(this, [this](bool isAvailable) {
        if (!isAvailable && !texts.unsupportedPlatform.empty())
            LogWarning(texts.unsupportedPlatform);
        isInitialized = true;
    }));
}

void SocialProvider::SignIn() {
    Log(texts.clickedSignIn);
    // A provider without a saved id key also asks the service, which may still hold a user from an
    // earlier run. A provider with such a key goes by isSignedIn alone.
    if (isSignedIn || (SavedUserIdKey().empty() && service.TryGetUserId())) {
        LogError("SignIn: Sign in should not be called when user already signed in");
        // The state on the device and the request contradict each other, so everyone is signed out
        // and the failure asks for a restart.
        userSignInManager->SignOutAll(true, false);
        return Fail(codes.alreadySignedIn, true);
    }
    LogIn();
}

// Kept apart from SignIn so that AppleProvider can log in with its own options and still pass the
// check above.
void SocialProvider::LogIn() {
    service.SignIn(Bind(this, &SocialProvider::OnSignedIn), ReadPermissions());
}

void SocialProvider::OnSignedIn(const SocialSignInResult& result) {
    // A success without a user id counts as a failure, since nothing further on could identify the
    // account.
    const bool isFailed = !result.IsSuccess() || result.userId.empty();
    // The policy decides whether the failure gets a code. The same service error ends with an
    // empty code under QuietEveryFailure, as for Facebook, and with codes.signInFailed under
    // ShowEveryFailure, as for Google. QuietCancel silences a cancel only.
    if ((isFailed && failurePolicy == FailurePolicy::QuietEveryFailure) ||
        (result.outcome == SocialOutcome::Cancelled && failurePolicy == FailurePolicy::QuietCancel)) {
        LogWarning(texts.cancelled);
        return Fail({}, false);
    }
    // An answer without the user's id ends the sign-in as a failure, so that later sign-ins are not refused.
    if (isFailed) {
        LogError(texts.failedWithError + (result.error.empty() ? "no user id" : result.error));
        return Fail(codes.signInFailed, false);
    }
    Log(texts.signedIn);
    // The flag and the stored ids are in place before the manager takes over, so whatever it
    // starts already sees this provider as the current one.
    isSignedIn = true;
    if (!SavedUserIdKey().empty())
        userSignInManager->StoreEncrypted(SavedUserIdKey(), result.userId);
    Prefs().SetString(UserSignInManager::CurrentProviderIdKey, providerId);
    // The third argument is false for a sign-in the player asked for; validation and Apple's quick
    // sign-in pass true. No callback is needed here.
    userSignInManager->ManageSignedInUser(result.userId, providerId, false, {});
}

// Resumes with the user that the service still holds. The callback is answered here only when
// there is none; otherwise it is handed on to the manager together with the id.
void SocialProvider::ValidateUserStatus(Callback<bool> onValidateFinished) {
    const std::optional<std::string> userId = service.TryGetUserId();
    if (!userId) {
        if (!texts.autoLoginFailed.empty())
            LogError(texts.autoLoginFailed);
        return onValidateFinished(false);
    }
    Log("ValidateUserStatus: Sign in successfully, managing user");
    // Written before the hand-over, as in OnSignedIn.
    Prefs().SetString(UserSignInManager::CurrentProviderIdKey, providerId);
    userSignInManager->ManageSignedInUser(*userId, providerId, true, std::move(onValidateFinished));
}

// The argument is ignored: a social sign-out forgets the user whether or not an error caused it,
// unlike GuestProvider::SignOut. The saved id goes as well, so a later validation cannot pick it
// up.
void SocialProvider::SignOut(bool) {
    isSignedIn = false;
    if (!SavedUserIdKey().empty())
        Prefs().DeleteKey(userSignInManager->EncryptKeyName(SavedUserIdKey()));
    service.SignOut();
}

// Only the saved id is deleted. For Apple the next validation then finds nothing stored and
// answers false; a provider without a saved id key just logs the event.
void SocialProvider::OnRevoked(const std::string& reason) {
    Log(fmt::format("Init: Received revoked callback {}.", reason));
    if (!SavedUserIdKey().empty())
        Prefs().DeleteKey(userSignInManager->EncryptKeyName(SavedUserIdKey()));
}

// Under QuietEveryFailure a cancel and an error end alike, with a warning in the log and an empty
// code.
FacebookProvider::FacebookProvider(UserSignInManager& manager, SuccessCallback onSuccess, FailureCallback onFailed)
    : SocialProvider(manager, std::move(onSuccess), std::move(onFailed), SocialService::Facebook,
                     UserSignInManager::FacebookProviderId,
                     {AuthCodes::FB_ACCOUNT_PROBLEM_EXCEPTION, AuthCodes::FB_SIGN_IN_EXCEPTION},
                     {.clickedSignIn = "SignIn: clicked sign in",
                      .signedIn = "OnFacebookLoginResult: Sign in successfully, managing user",
                      .cancelled = "OnFacebookLoginResult: Canceled sign in",
                      .failedWithError = "OnFacebookLoginResult: Login failed with error - "},
                     FailurePolicy::QuietEveryFailure) {}

// Replaces the common Init because this library also reports when its screens cover the game, and
// because its stored login is refreshed before the provider counts as initialised.
void FacebookProvider::Init() {
    if (isInitialized)
        return LogError(texts.alreadyInitialized);
    service.EventCredentialsRevoked.Add(this, &FacebookProvider::OnRevoked);
    service.Initialize(Bind(this, &FacebookProvider::FacebookInitCallback), Bind(this, &FacebookProvider::OnGameShown));
}

// The game stands still while the library's own screens cover it.
void FacebookProvider::OnGameShown(bool isGameShown) {
    Clock::SetTimeScale(isGameShown ? 1 : 0);
}

// On failure isInitialized turns true at once. On success it waits for the refresh to answer, so
// code that waits for the flag runs after the stored login has been refreshed.
void FacebookProvider::FacebookInitCallback(bool isLibraryInitialized) {
    if (!isLibraryInitialized) {
        LogError("FacebookInitCallback: Failed to Initialize the SDK");
        isInitialized = true;
        return;
    }
    service.ActivateApp();
    // Whatever the refresh answers, the library is ready: a login it no longer holds only means signing in again.
    service.Refresh(Bind(this, [this](const SocialSignInResult&) { isInitialized = true; }));
}

// The empty texts switch their log lines off: Init and ValidateUserStatus skip a message that is
// empty. For Google, having no user to resume is therefore not logged as an error.
GoogleProvider::GoogleProvider(UserSignInManager& manager, SuccessCallback onSuccess, FailureCallback onFailed)
    : SocialProvider(manager, std::move(onSuccess), std::move(onFailed), SocialService::Google,
                     UserSignInManager::GoogleProviderId,
                     {AuthCodes::GOOGLE_ACCOUNT_PROBLEM_EXCEPTION, AuthCodes::GOOGLE_SIGN_IN_EXCEPTION},
                     {.signedIn = "OnSignIn: Sign in successfully, managing user",
                      .cancelled = "OnSignIn: Canceled sign in",
                      .failedWithError = "OnSignIn: failed with error ",
                      .unsupportedPlatform = "",
                      .autoLoginFailed = ""},
                     FailurePolicy::ShowEveryFailure) {}

// Passes one text and no policy, so the remaining texts and the failure policy are the declared
// defaults.
AppleProvider::AppleProvider(UserSignInManager& manager, SuccessCallback onSuccess, FailureCallback onFailed)
    : SocialProvider(manager, std::move(onSuccess), std::move(onFailed), SocialService::Apple,
                     UserSignInManager::AppleProviderId,
                     {AuthCodes::APPLE_ACCOUNT_PROBLEM_EXCEPTION, AuthCodes::APPLE_SIGN_IN_EXCEPTION},
                     {.alreadyInitialized = "Init: AppleProvider has already been initialized."}) {}

// A non-empty key turns on the saved-id steps of SocialProvider: the id is stored encrypted after
// a sign-in and deleted on sign-out or revocation.
std::string AppleProvider::SavedUserIdKey() const {
    return UserSignInManager::AppleUserIdKey;
}

// Reads the user from the preferences instead of asking the service, because OnSignedIn or the
// quick sign-in stored the id there. A missing id and one that cannot be decrypted both answer
// false, and the manager is not called.
void AppleProvider::ValidateUserStatus(Callback<bool> onValidateFinished) {
    const std::string stored = Prefs().GetString(userSignInManager->EncryptKeyName(SavedUserIdKey()));
    if (stored.empty()) {
        LogError("ValidateUserStatus: AppleUserIdKey is null or empty!!");
        return onValidateFinished(false);
    }
    const std::string userId = userSignInManager->DecryptString(stored);
    if (userId.empty()) {
        // The stored text stands for the account's credential, so the log leaves it out.
        LogError("ValidateUserStatus: Cannot decrypt string!!");
        return onValidateFinished(false);
    }
    userSignInManager->ManageSignedInUser(userId, ProviderId(), true, std::move(onValidateFinished));
}

// Asks the service for a login without going through SignIn, so the check for a user already
// signed in does not apply. The callback travels with the user id on success; a failure is
// reported through Fail.
void AppleProvider::QuickSignInWithApple(Callback<bool> onValidateFinished) {
    // The callback is captured by value, since the answer may arrive after this method has
    // returned.
    service.Refresh(Bind(this, [this, onValidateFinished](const SocialSignInResult& result) {
        if (!result.IsSuccess() || result.userId.empty()) {
            LogError("QuickSignInWithApple: Quick sign in with apple has failed");
            // Signing out comes before the report, so the failure handler no longer finds the old
            // sign-in.
            userSignInManager->SignOutAll(true, false);
            return Fail(AuthCodes::APPLE_QUICK_SIGN_IN_EXCEPTION, false);
        }
        // The user id is a credential of the account, so the log leaves it out.
        Log("QuickSignInWithApple: Quick sign in successful with id");
        // From here the steps match OnSignedIn: flag, encrypted id and provider id first, the
        // manager last.
        isSignedIn = true;
        userSignInManager->StoreEncrypted(SavedUserIdKey(), result.userId);
        Prefs().SetString(UserSignInManager::CurrentProviderIdKey, ProviderId());
        userSignInManager->ManageSignedInUser(result.userId, ProviderId(), true, onValidateFinished);
    }));
}

void AppleProvider::CheckAppleIdStatus(const std::string& userId) {
    service.CheckCredentialState(userId, Bind(this, [this](const SocialCredentialAnswer& answer) {
                                     // No state means that the check itself failed, which says
                                     // nothing about the credential. It is treated as a failed
                                     // sign-in and signs everyone out.
                                     if (!answer.state) {
                                         LogError(fmt::format("CheckAppleIdStatus: {}", answer.error));
                                         userSignInManager->SignOutAll(true, false);
                                         return Fail(AuthCodes::APPLE_QUICK_SIGN_IN_CHECK_STATUS_EXCEPTION, false);
                                     }
                                     // Revoked and NotFound both drop the saved id, so that
                                     // ValidateUserStatus cannot resume with it. Authorized
                                     // changes nothing, and any other state ends as a failure with
                                     // an empty code.
                                     switch (*answer.state) {
                                     case SocialCredentialState::Revoked:
                                         Log("CheckAppleIdStatus: User ID was revoked.");
                                         return Prefs().DeleteKey(userSignInManager->EncryptKeyName(SavedUserIdKey()));
                                     case SocialCredentialState::NotFound:
                                         Log("CheckAppleIdStatus: User ID was not found.");
                                         return Prefs().DeleteKey(userSignInManager->EncryptKeyName(SavedUserIdKey()));
                                     case SocialCredentialState::Authorized:
                                         return Log("CheckAppleIdStatus: User ID is still valid.");
                                     default: return Fail({}, false);
                                     }
                                 }));
}

void AppleProvider::LogIn() {
    // The service is given the hash of the random string, not the string itself. The answer goes
    // to the common OnSignedIn, so storing and error handling stay the same as for the other
    // services.
    service.LoginWithAppleId(Bind(this, &AppleProvider::OnSignedIn), AppleLoginOptions::IncludeEmail,
                             GenerateSHA256NonceFromRawNonce(GenerateRandomStringForRawNonce(32)), {});
}

// Draws random bytes in batches of 16 and keeps those that are valid indexes into CHARSET. Byte 10
// gives 'A', while byte 200 is dropped. Dropping instead of clamping keeps the characters equally
// likely. About one byte in four is usable, so 32 characters take around eight batches.
std::string AppleProvider::GenerateRandomStringForRawNonce(int length) {
    if (length < 1)
        throw std::invalid_argument("Expected nonce to have positive length");
    static constexpr std::string_view CHARSET = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
    // The filter below depends on the size of the set; this stops the build if an edit adds or
    // loses a character.
    static_assert(CHARSET.size() == 64);
    std::string result;
    while (std::ssize(result) < length) {
        for (const char byte : SecureRandomBytes(16)) {
            const auto value = static_cast<unsigned char>(byte);
            // The length is checked again for each byte, because the target can be reached in the
            // middle of a batch.
            if (std::ssize(result) < length && value < CHARSET.size())
                result += CHARSET[value];
        }
    }
    return result;
}

// Writes the 32 bytes of the hash as 64 lowercase hex digits. The width of two keeps leading
// zeros, so byte 5 becomes "05", and the cast keeps bytes above 127 from being read as negative
// numbers.
std::string AppleProvider::GenerateSHA256NonceFromRawNonce(const std::string& rawNonce) {
    std::string hex;
    for (const char byte : Sha256(rawNonce))
        hex += fmt::format("{:02x}", static_cast<unsigned char>(byte));
    return hex;
}

// Takes three callbacks beyond the common pair, since a guest's answer brings the finished user
// model and can mean a new account.
GuestProvider::GuestProvider(UserSignInManager& manager, SuccessCallback onSuccess, FailureCallback onFailed,
                             Callback<Shared<GameUserModel>, bool> signedIn, Callback<> registered, Callback<> newUser)
    : BaseProvider(manager, std::move(onSuccess), std::move(onFailed)), onSignedIn(std::move(signedIn)),
      onRegistered(std::move(registered)), onNewUser(std::move(newUser)) {}

const std::string& GuestProvider::ProviderId() const {
    static const std::string ID = UserSignInManager::GuestProviderId;
    return ID;
}

void GuestProvider::Init() {
    if (isInitialized)
        return LogError("Init: already initialized.");
    // There is no outside service to wait for, so a guest is ready at once.
    isInitialized = true;
}

// A device that has a saved guest id fetches that account again; otherwise the backend is asked to
// register a guest. Signing in twice with the key in place therefore leads back to the same
// account.
void GuestProvider::SignIn() {
    const std::string key = userSignInManager->EncryptKeyName(UserSignInManager::CurrentGuestGameUserIdKey);
    if (Prefs().HasKey(key)) {
        getRequest.Replace<GetGameUserBackendRequest>(userSignInManager->DecryptString(Prefs().GetString(key)),
                                                      Bind(this, &GuestProvider::OnGetGameUserFinished));
        return;
    }
    registerRequest.Replace<RegisterOrGetGameUserBackendRequest>(
        "", "", "", Bind(this, &GuestProvider::OnGuestGameUserRegisterFinished));
}

// Both sign-in answers end up here. The id is stored encrypted, and the provider id tells which
// provider was used last.
void GuestProvider::StoreGuest(const GameUserModel& gameUser) {
    userSignInManager->StoreEncrypted(UserSignInManager::CurrentGuestGameUserIdKey, gameUser.Id);
    Prefs().SetString(UserSignInManager::CurrentProviderIdKey, ProviderId());
}

// The account id is the guest's only credential, so no line of the log carries it.
void GuestProvider::OnGuestGameUserRegisterFinished(
    const EventResponseModel<RegisterOrGetUserResponseModel>& response) {
    // The user inside the data is checked too, because it is dereferenced below.
    if (!response.IsSuccess || !response.Data || !response.Data->GameUser) {
        LogError("OnGuestGameUserRegisterFinished: Register guest game user request to the backend has failed.");
        return Fail(AuthCodes::GUEST_SIGN_IN_EXCEPTION, false);
    }
    Log("OnGuestGameUserRegisterFinished: Guest login with user id");
    // Stored before any callback runs, so the account can be found again whatever the callbacks
    // do.
    StoreGuest(*response.Data->GameUser);
    // The request can also return an account that already exists. Then onNewUser is skipped, but
    // the callbacks after it still run, with onProcessSuccess last.
    if (response.Data->IsNewUser)
        onNewUser();
    onSignedIn(response.Data->GameUser, false);
    onRegistered();
    onProcessSuccess();
}

void GuestProvider::OnGetGameUserFinished(const EventResponseModel<GameUserModel>& response) {
    if (!response.IsSuccess || !response.Data) {
        const std::string code = GetSpecificErrorCode(response.ErrorCode, AuthCodes::GET_PLAYER_BY_ID_EXCEPTION);
        LogError("SignIn: Get game user by id request from the backend has failed.");
        // Asks for a restart, unlike a failed registration: here an account was saved, but the
        // backend did not return it.
        return Fail(code, true);
    }
    isExistingGuestUser = true;
    StoreGuest(*response.Data);
    // The second argument tells the two paths apart: false after SignIn, true after
    // ValidateUserStatus.
    onSignedIn(response.Data, false);
    onProcessSuccess();
}

void GuestProvider::ValidateUserStatus(Callback<bool> onFinished) {
    const std::string stored =
        Prefs().GetString(userSignInManager->EncryptKeyName(UserSignInManager::CurrentGuestGameUserIdKey));
    // Nothing stored and a text that decrypts to nothing are treated alike, and no request is sent
    // for either.
    const std::string userId = stored.empty() ? "" : userSignInManager->DecryptString(stored);
    if (userId.empty()) {
        LogError("ValidateUserStatus: Cannot get saved game user id, maybe the encryption key has changed.");
        return onFinished(false);
    }
    // Kept in a member because the answer comes later, through OnValidateFinished.
    onValidateFinished = std::move(onFinished);
    getRequest.Replace<GetGameUserBackendRequest>(userId, Bind(this, &GuestProvider::OnValidateFinished));
}

void GuestProvider::OnValidateFinished(const EventResponseModel<GameUserModel>& response) {
    // Taken out of the member before anything else runs, so a validation started from one of the
    // calls below can store its own callback without it being cleared here.
    Callback<bool> callback = std::exchange(onValidateFinished, {});
    if (!response.IsSuccess || !response.Data) {
        const std::string code = GetSpecificErrorCode(response.ErrorCode, AuthCodes::GET_PLAYER_BY_ID_EXCEPTION);
        LogError("ValidateUserStatus: Get game user by id request from the backend has failed.");
        // The negative answer is tied to the popup: callback(false) is passed as the action to run
        // after the player confirms it, so whoever waits for the validation does not move on
        // before that.
        return Fail(code, true, Unguarded([callback] { callback(false); }));
    }
    Log("ValidateUserStatus: Auto login as guest with user id");
    isExistingGuestUser = true;
    // The user model is delivered before the callback reports success, so the code that continues
    // from there already has it. This path ends with the callback and does not call
    // onProcessSuccess.
    onSignedIn(response.Data, true);
    callback(true);
}

void GuestProvider::SignOut(bool hasError) {
    // A failure keeps the guest account reachable.
    if (hasError)
        return;
    // Without the key the next SignIn takes the registration branch, and ValidateUserStatus
    // answers false.
    isExistingGuestUser = false;
    Prefs().DeleteKey(userSignInManager->EncryptKeyName(UserSignInManager::CurrentGuestGameUserIdKey));
}

} // namespace pellinor
