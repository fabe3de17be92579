/*
 * Signs the user in through one of several providers, matches that sign-in to a game account on
 * the backend, and then loads or registers a player for a chosen server. Preferences remember the
 * current provider, so a later start can restore the sign-in without asking. Results go out as
 * events, while failures pass through OnProcessFailed. A few flags and the pending provider id
 * track work in progress; responses clear them, and a restart resets them when no response will
 * come.
 */
#include "game/app/user_sign_in_manager.h"

#include "engine/core/crypto.h"
#include "engine/core/encoding.h"
#include "engine/core/guid.h"
#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/app/game_controller.h"
#include "game/app/sign_in_providers.h"
#include "game/backend/config/preference_key_encryption.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/hub/signalr_listener.h"
#include "game/backend/models/account_models.h"
#include "game/backend/requests/account_requests.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/text/encryption.h"

namespace pellinor {
namespace {

namespace Codes = ErrorCodes::Authentication;
constexpr char RELEASE_PHASE_KEY[] = "ReleasePhase";

Preferences& Prefs() {
    return Service<Preferences>();
}

void Log(std::string_view message) {
    DebugLogHelper::Log(fmt::format("UserSignInManager - {}", message), LogChannel::StagingAndDevelopment);
}
void LogWarning(std::string_view message) {
    DebugLogHelper::LogWarning(fmt::format("UserSignInManager - {}", message), LogChannel::StagingAndDevelopment);
}
// Passes no channel, unlike the two helpers above, which name the staging and development one.
void LogError(std::string_view message) {
    DebugLogHelper::LogError(fmt::format("UserSignInManager - {}", message));
}

} // namespace

REGISTER_COMPONENT(UserSignInManager);

UserSignInManager::UserSignInManager() = default;
UserSignInManager::~UserSignInManager() = default;

// Listening starts here, before any sign-in, so a disconnect message can arrive with no player
// loaded; OnForceDisconnect checks for that.
void UserSignInManager::OnStart() {
    SharedContext::Add(this);
    gameController = SharedContext::Get<GameController>();
    forceDisconnectListener = MakeOwned<SignalRListenerString>(SignalREventNames::FORCE_DISCONNECT,
                                                               Bind(this, &UserSignInManager::OnForceDisconnect));
    forceDisconnectListener->StartListening();
    if (gameController)
        gameController->EventPreRestart.Add(this, &UserSignInManager::OnPreRestart);
}

// The list is empty until the first authentication builds the providers, so earlier updates do
// nothing.
void UserSignInManager::OnUpdate() {
    for (const Owned<BaseProvider>& provider : allProvidersList)
        provider->UpdateLogic();
}

// The routine and the requests are stopped before the providers go, since both lead back into code
// that uses them. guestProvider points into the list and is cleared before it.
// startedProviderCount returns to zero with the list, or a rebuilt list would have its first
// providers waited for without being started.
void UserSignInManager::OnDestroyed() {
    if (gameController)
        gameController->EventPreRestart.Remove(this);
    authenticateRoutine.Stop();
    for (RequestSlot* request :
         {&registerOrGetRequest, &bindRequest, &deleteRequest, &registerPlayerRequest, &getPlayerRequest})
        request->Cancel();
    if (forceDisconnectListener)
        forceDisconnectListener->StopListening();
    isInitialized = isStartAuthenticating = false;
    gameController = nullptr;
    guestProvider = nullptr;
    allProvidersList.clear();
    startedProviderCount = 0;
    SharedContext::Remove(this);
}

// Read from the configuration on each call, so a configuration that arrives later is picked up.
// Gives an empty string while there is none.
std::string UserSignInManager::AesKey() const {
    const auto remoteConfig = SharedContext::Get<RemoteConfigController>();
    const auto config = remoteConfig ? remoteConfig->GetGameEnvironmentConfig() : nullptr;
    return config ? config->ReceiptEncryptionAESKey : "";
}

// An empty result means the text could not be encrypted, either for lack of a key or because the
// key was rejected. StoreEncrypted relies on this to avoid writing a useless value.
std::string UserSignInManager::EncryptString(std::string_view text) const {
    const std::string key = AesKey();
    if (key.empty()) {
        LogWarning("EncryptString: the configuration has no encryption key, so the text cannot be kept");
        return {};
    }
    try {
        return EncryptionHelper::EncryptAesString(key, text);
    } catch (const CryptoError& error) {
        LogError(fmt::format("EncryptString: the configuration's key cannot be used: {}", error.what()));
        return {};
    }
}

// Text that cannot be decoded or decrypted gives an empty string instead of an exception, so
// callers must treat empty as no stored value.
std::string UserSignInManager::DecryptString(std::string_view text) const {
    try {
        return EncryptionHelper::DecryptAesString(AesKey(), text);
    } catch (const CryptoError& error) {
        LogError(fmt::format("DecryptString: the stored text cannot be read: {}", error.what()));
    } catch (const DecodeError& error) {
        LogError(fmt::format("DecryptString: the stored text cannot be read: {}", error.what()));
    }
    return {};
}

// Lookups go through this as well as writes, so a name must give the same result every time;
// otherwise stored entries could no longer be found.
std::string UserSignInManager::EncryptKeyName(std::string_view name) const {
    return PreferenceKeyEncryption::Encrypt(name);
}

// When the id cannot be encrypted the entry is deleted, so an id from an earlier sign-in is not
// left behind and mistaken for the new one.
void UserSignInManager::StoreEncrypted(std::string_view name, std::string_view id) const {
    const std::string stored = EncryptString(id);
    if (stored.empty())
        return Prefs().DeleteKey(EncryptKeyName(name));
    Prefs().SetString(EncryptKeyName(name), stored);
}

Ref<UserDataManager> UserSignInManager::UserData() const {
    return SharedContext::Get<UserDataManager>();
}

// Restart replaces a routine that is still running, so at most one authentication sequence is
// active in this slot.
void UserSignInManager::StartAuthenticate(Callback<bool> onFinished) {
    authenticateRoutine.Restart(AuthenticateProcess(std::move(onFinished)));
}

// The providers share the success and failure handlers. The guest provider also gets callbacks for
// raising the sign-in and registration events and for marking the user as new, work that
// OnRegisterOrGetGameUserResponsed does for a backend account lookup.
void UserSignInManager::BuildProviders() {
    const auto onSuccess = Bind(this, &UserSignInManager::OnProcessSuccess);
    const auto onFailed = Bind(this, &UserSignInManager::OnProcessFailed);
    allProvidersList.push_back(MakeOwned<FacebookProvider>(*this, onSuccess, onFailed));
    allProvidersList.push_back(MakeOwned<GoogleProvider>(*this, onSuccess, onFailed));
    allProvidersList.push_back(MakeOwned<AppleProvider>(*this, onSuccess, onFailed));
    Owned<GuestProvider> guest = MakeOwned<GuestProvider>(
        *this, onSuccess, onFailed,
        Bind(this, [this](Shared<GameUserModel> gameUser, bool isAuto) { EventGameUserSignedIn(gameUser, isAuto); }),
        Bind(this, [this] { EventGameUserRegisterSuccess(); }), Bind(this, [this] { isNewUser = true; }));
    // The list owns the guest provider; this pointer is taken before the move and is valid only
    // while the list keeps its entry.
    guestProvider = guest.Get();
    allProvidersList.push_back(std::move(guest));
}

// Readies the providers once, then tries to restore the remembered sign-in. onFinished receives
// false when the release phase changed or no known provider is remembered; otherwise it receives
// the provider's own answer. Each of these ends clears isStartAuthenticating before calling it.
Routine UserSignInManager::AuthenticateProcess(Callback<bool> onFinished) {
    if (isStartAuthenticating)
        LogError("StartAuthenticate: isAuthenticating is true, do not call Authenticate() again!");
    isStartAuthenticating = true;
    if (!isInitialized) {
        // A start cut short by a restart has built them, and begun readying some: those are waited for, not made or
        // started again.
        if (allProvidersList.empty())
            BuildProviders();
        for (std::size_t index = 0; index < allProvidersList.size(); ++index) {
            const Ref<BaseProvider> provider = allProvidersList[index].Get();
            // The count is raised before Init, so an interrupted start still remembers that this
            // provider was begun. If a restart stops the routine while it waits on index 1, the
            // count is 2: the next run only waits for indexes 0 and 1, and calls Init from index 2
            // on.
            if (index >= startedProviderCount) {
                startedProviderCount = index + 1;
                provider->Init();
            }
            // Providers are readied one after another. A provider that no longer exists ends the
            // wait instead of blocking it for good.
            co_await WaitUntil([provider] { return !provider || provider->IsInitialized(); });
        }
        isInitialized = true;
    }
    // Checked after the providers are ready, because a changed phase signs out each of them.
    if (IsReleasePhaseChanged()) {
        SignOutAll(false, false);
        isStartAuthenticating = false;
        co_return onFinished(false);
    }

    const std::string providerId = Prefs().GetString(CurrentProviderIdKey);
    BaseProvider* provider = providerId.empty() ? nullptr : FindProvider(providerId);
    if (!provider) {
        if (!providerId.empty())
            LogError(fmt::format("ValidateCurrentProviderStatus: no provider with provider id {}, please add to id "
                                 "mapper",
                                 providerId));
        isStartAuthenticating = false;
        co_return onFinished(false);
    }
    provider->ValidateUserStatus(Bind(this, [this, onFinished](bool hasUser) {
        // Cleared before the callback, so a callback that starts another authentication is not
        // reported as a double start.
        isStartAuthenticating = false;
        onFinished(hasUser);
    }));
}

// Stores the new phase as it reports the change, so one change gives true once. With "A" stored
// and "B" configured, the first call saves "B" and returns true, and the next returns false. A
// device with nothing stored counts as changed if the configured phase is not empty. Without a
// configuration the answer is false, which keeps the existing sign-in.
bool UserSignInManager::IsReleasePhaseChanged() {
    const auto remoteConfig = SharedContext::Get<RemoteConfigController>();
    const auto config = remoteConfig ? remoteConfig->GetGameEnvironmentConfig() : nullptr;
    if (!config)
        return false;
    if (Prefs().GetString(RELEASE_PHASE_KEY) == config->ReleasePhase)
        return false;
    Prefs().SetString(RELEASE_PHASE_KEY, config->ReleasePhase);
    return true;
}

// Returns null for an unknown id and also before the providers are built, so callers have to
// check. The list keeps ownership.
BaseProvider* UserSignInManager::FindProvider(const std::string& providerId) const {
    for (const Owned<BaseProvider>& provider : allProvidersList) {
        if (provider->ProviderId() == providerId)
            return provider.Get();
    }
    return nullptr;
}

// One sign-in runs at a time. The flag is raised only once a provider is found, so an unknown id
// cannot block later attempts. It drops again on a successful registration or bind, in
// OnProcessFailed, or on a restart.
void UserSignInManager::SignIn(const std::string& providerId) {
    if (isSigningIn)
        return LogWarning("SignIn: User is signing in, cannot proceed another sign in");
    BaseProvider* provider = FindProvider(providerId);
    if (!provider)
        return Log(fmt::format("SignIn: no provider with provider id {}, please add to id mapper", providerId));
    isSigningIn = true;
    // A social provider overwrites it before a bind; a failed bind puts it back.
    providerIdBeforeSignIn = Prefs().GetString(CurrentProviderIdKey);
    provider->SignIn();
}

// Chooses between two requests by whether a game user is loaded. A guest who is already signed in
// and adds a social provider has that provider bound to the existing account; with no user loaded,
// the backend finds or creates an account for the social id.
void UserSignInManager::ManageSignedInUser(const std::string& userId, const std::string& providerId, bool isAutoSign,
                                           Callback<bool> onManageFinished) {
    onManageSignedInUserFinished = std::move(onManageFinished);
    if (UserData() && UserData()->GameUser())
        return BindProvider(userId, providerId);
    isAutoSignIn = isAutoSign;
    registerOrGetRequest.Replace<RegisterOrGetGameUserBackendRequest>(
        "", userId, providerId, Bind(this, &UserSignInManager::OnRegisterOrGetGameUserResponsed));
}

void UserSignInManager::OnRegisterOrGetGameUserResponsed(
    const EventResponseModel<RegisterOrGetUserResponseModel>& response) {
    // Taken out of the member first, so the callback runs once and anything it starts can store a
    // callback of its own.
    Callback<bool> callback = std::exchange(onManageSignedInUserFinished, {});
    if (!response.IsSuccess || !response.Data || !response.Data->GameUser) {
        Log("OnRegisterOrGetGameUserResponsed: RegisterOrGetUser request to the backend has failed");
        // Signing out with an error raises no signed-out event; listeners hear of this through the
        // failure event below.
        SignOutAll(true, false);
        callback(false);
        return OnProcessFailed(Codes::REGISTER_WITH_SOCIAL_EXCEPTION, false, {});
    }
    // Set before the events, so handlers that ask whether the user is new get the answer for this
    // sign-in.
    isNewUser = response.Data->IsNewUser;
    EventGameUserSignedIn(response.Data->GameUser, isAutoSignIn);
    EventGameUserRegisterSuccess();
    isSigningIn = false;
    callback(true);
}

void UserSignInManager::BindProvider(const std::string& socialId, const std::string& social) {
    const Shared<GameUserModel> gameUser = UserData() ? UserData()->GameUser() : nullptr;
    if (!gameUser)
        return Log("BindProvider: there's no player data.");
    // Remembered until the response arrives, both to undo a failed bind and to let OnPreRestart
    // recognise one that was cut short.
    bindingProviderId = social;
    bindRequest.Replace<BindSocialGameUserBackendRequest>(gameUser->Id, socialId, social,
                                                          Bind(this, &UserSignInManager::OnBindProviderFinished));
}

void UserSignInManager::OnBindProviderFinished(const EventResponseModel<GameUserModel>& response) {
    const bool result = response.IsSuccess && response.Data;
    if (result) {
        UserData()->UpdateGameUserData(response.Data);
        isSigningIn = false;
        // With the social provider bound, the guest sign-in is no longer needed. It is dropped
        // only on success, so a failed bind leaves the guest able to continue.
        if (guestProvider)
            guestProvider->SignOut(false);
    } else {
        Log("OnBindProviderFinished: Bind provider request from the backend has failed.");
        // This deletes the remembered provider id, so the earlier id must be written back
        // afterwards. If a guest fails to bind Google, the key is first removed and then set to
        // the guest provider again.
        SignOutFromProvider(bindingProviderId, true);
        // The account stays signed in with the provider it had, so the next start restores it.
        if (!providerIdBeforeSignIn.empty())
            Prefs().SetString(CurrentProviderIdKey, providerIdBeforeSignIn);
        OnProcessFailed(Codes::BIND_SOCIAL_TO_BACKEND_EXCEPTION, false, {});
    }
    bindingProviderId.clear();
    // Raised for success and failure alike, after the pending id is cleared, so a handler may
    // begin another bind.
    EventBindProviderResult(result);
}

// Needs a game user and no player loaded yet. The account's regions decide the request: with
// players on servers "s1" and "s2", asking for "s2" fetches that region's player, while "s3"
// registers a new one. Null regions are skipped, and the first match wins.
void UserSignInManager::SignInPlayer(const std::string& serverId) {
    const Ref<UserDataManager> userData = UserData();
    if (userData && userData->VerifyPlayerData())
        return Log("SignInPlayer: player already signed in. Cannot proceed another sign in.");
    const Shared<GameUserModel> gameUser = userData ? userData->GameUser() : nullptr;
    if (!gameUser)
        return Log("SignInPlayer: user not found. Failed to SignInPlayer().");
    for (const Shared<PlayerRegionModel>& region : gameUser->PlayerRegionModels) {
        if (region && region->ServerId == serverId) {
            getPlayerRequest.Replace<GetPlayerByIdBackendRequest>(region->PlayerId,
                                                                  Bind(this, &UserSignInManager::OnGetPlayerResponsed));
            return;
        }
    }
    RegisterPlayer(serverId);
}

// Saved at once because OnProcessFailed reads the name back when a ban stops a later sign-in, at
// which point no player data has been received.
void UserSignInManager::StorePlayerName(const std::string& name) {
    Prefs().SetString(PlayerNameKey, name);
    Prefs().Save();
}

void UserSignInManager::OnGetPlayerResponsed(const EventResponseModel<PlayerModel>& response) {
    if (!response.IsSuccess || !response.Data) {
        Log("OnGetPlayerResponsed: get player request to the backend has failed");
        SignOutAll(true, false);
        // Failures at the player stage ask for a restart, unlike those while registering or
        // binding the user, which pass false.
        return OnProcessFailed(
            BaseProvider::GetSpecificErrorCode(response.ErrorCode, Codes::GET_PLAYER_BY_ID_EXCEPTION), true, {});
    }
    StorePlayerName(response.Data->Name);
    EventPlayerSignedIn(response.Data);
}

void UserSignInManager::RegisterPlayer(const std::string& serverId) {
    const Shared<GameUserModel> gameUser = UserData() ? UserData()->GameUser() : nullptr;
    if (!gameUser)
        return Log("SignIn: user not found. Failed to RegisterPlayer().");
    // A fresh GUID goes with each request, so two registrations never share the same value.
    registerPlayerRequest.Replace<RegisterByGameUserIdBackendRequest>(
        gameUser->Id, serverId, Guid::NewGuid().ToString(), Bind(this, &UserSignInManager::OnRegisterPlayerResponsed));
}

void UserSignInManager::OnRegisterPlayerResponsed(
    const EventResponseModel<RegisteredPlayerByUserResponseModel>& response) {
    if (!response.IsSuccess || !response.Data || !response.Data->Player) {
        Log("OnRegisterPlayerResponsed: register new player request to the backend has failed");
        SignOutAll(true, false);
        return OnProcessFailed(Codes::REGISTER_BY_USER_EXCEPTION, true, {});
    }
    StorePlayerName(response.Data->Player->Name);
    // The updated account is optional in the response. When present it is announced before the
    // player, so handlers of the player event can already see the new region data.
    if (response.Data->GameUser)
        EventGameUserUpdated(response.Data->GameUser);
    EventPlayerSignedIn(response.Data->Player);
}

// The common end of a failed sign-in. The flag is cleared even for an empty code, which then ends
// the attempt quietly: no error is logged and no failure event is raised.
void UserSignInManager::OnProcessFailed(const std::string& errorCode, bool isNeededToRestart,
                                        Callback<> afterPopupConfirmation) {
    isSigningIn = false;
    if (errorCode.empty())
        return;
    DebugLogHelper::LogError("UserSignInManager: Process failed with code: " + errorCode);
    GameUserAuthenticationFailureParam param{.ErrorCode = errorCode,
                                             .IsNeededToRestart = isNeededToRestart,
                                             .IsHidePopupConfirmButton = errorCode == Codes::PLAYER_BANNED_EXCEPTION,
                                             .AfterPopupConfirmCallback = std::move(afterPopupConfirmation)};
    // A ban is shown with the player's name and without a confirm button. The name comes from
    // preferences; if none was ever stored, the error is still raised, just without its parameter.
    if (errorCode == Codes::PLAYER_BANNED_EXCEPTION) {
        const std::string name = Prefs().GetString(PlayerNameKey);
        if (name.empty())
            Log(fmt::format(
                "GetErrorCodeParams: Fail to get player name from playerprefs to used with error code <{}>.",
                errorCode));
        else
            param.ErrorCodeParams = {name};
    }
    EventGameUserAuthenticationFailure(param);
}

// Signs out each provider, not just the current one, and forgets which was in use, so the next
// start has nothing to restore. The signed-out event is raised only without an error, since
// callers that pass true report the failure themselves.
void UserSignInManager::SignOutAll(bool hasError, bool isUserDeleted) {
    for (const Owned<BaseProvider>& provider : allProvidersList)
        provider->SignOut(hasError);
    Prefs().DeleteKey(CurrentProviderIdKey);
    if (!hasError)
        EventGameUserSignedOut(isUserDeleted);
}

// Raises no signed-out event, because the game user can stay loaded, as after a failed bind. The
// remembered id is removed whichever provider it names, so a caller that wants to keep another one
// must write it back. An unknown id changes nothing.
void UserSignInManager::SignOutFromProvider(const std::string& providerId, bool hasError) {
    if (BaseProvider* provider = FindProvider(providerId)) {
        provider->SignOut(hasError);
        Prefs().DeleteKey(CurrentProviderIdKey);
    }
}

// Nothing is removed locally until the backend confirms the deletion.
void UserSignInManager::DeleteUser() {
    const Shared<GameUserModel> gameUser = UserData() ? UserData()->GameUser() : nullptr;
    if (!gameUser)
        return Log("DeleteUser: cannot delete user because of no current game user data");
    deleteRequest.Replace<DeleteCascadeGameUserBackendRequest>(gameUser->Id,
                                                               Bind(this, &UserSignInManager::OnDeleteUserResponsed));
}

// On success the signed-out event, marked as a deletion, comes before the delete result. A failed
// request leaves the user signed in.
void UserSignInManager::OnDeleteUserResponsed(const EventResponseModel<JsonValue>& response) {
    if (response.IsSuccess)
        SignOutAll(false, true);
    EventDeleteUserResult(response.IsSuccess);
}

// Removes only the guest id kept on this device; no request goes to the backend.
void UserSignInManager::DeleteGuestAccount() {
    Prefs().DeleteKey(EncryptKeyName(CurrentGuestGameUserIdKey));
}

// Tests only that an entry exists. It does not decrypt it, so true does not prove the stored id
// can still be read.
bool UserSignInManager::HasGuestUser() const {
    return Prefs().HasKey(EncryptKeyName(CurrentGuestGameUserIdKey));
}

// Judges by the logins listed in the loaded account, not by the provider remembered on the device,
// so it answers false until a user is loaded.
bool UserSignInManager::IsAlreadyBindedWithProvider(const std::string& providerId) const {
    const Shared<GameUserModel> gameUser = UserData() ? UserData()->GameUser() : nullptr;
    if (!gameUser) {
        Log("IsAlreadyBindedWithProvider: there's no game user.");
        return false;
    }
    for (const Shared<SocialLoginModel>& login : gameUser->SocialLogins) {
        if (login && login->Name == providerId)
            return true;
    }
    return false;
}

// An empty result means no provider is remembered, either because none has signed in or because a
// sign-out removed it.
std::string UserSignInManager::GetCurrentProviderId() const {
    const std::string id = Prefs().GetString(CurrentProviderIdKey);
    if (id.empty())
        Log("Failed to get current provider id. The value will be returned as empty.");
    return id;
}

// The message matters only while a player is loaded; otherwise there is no session to end and it
// is ignored. The error is shown before the restart begins.
void UserSignInManager::OnForceDisconnect(bool, const std::string&, const std::string& data) {
    Log("OnForceDisconnect data received: " + data);
    if (!UserData() || !UserData()->VerifyPlayerData())
        return Log("there is no current player, force disconnect will be ignored.");
    Log("OnForceDisconnect: restart game because of duplicated player login.");
    if (const auto errors = SharedContext::Get<ErrorMessageController>())
        errors->ShowError(Codes::DUPLICATED_LOGIN_EXCEPTION);
    if (gameController)
        gameController->RestartGame(true, false, false);
}

// A restart may cut any sign-in short: every flag goes back, so that the next one is not refused.
void UserSignInManager::OnPreRestart() {
    isNewUser = false;
    // A pending id means the bind has had no answer. The provider being bound is signed out, which
    // also deletes the remembered id, so a guest kept on the device must be written back
    // afterwards for the next start to restore it.
    if (!bindingProviderId.empty()) {
        SignOutFromProvider(bindingProviderId, false);
        if (HasGuestUser())
            Prefs().SetString(CurrentProviderIdKey, GuestProviderId);
        bindingProviderId.clear();
    }
    isSigningIn = false;
    isStartAuthenticating = false;
    authenticateRoutine.Stop();
    // Cancelled so that an answer to a request from before the restart does not sign in a user or
    // report a failure afterwards.
    for (RequestSlot* request :
         {&registerOrGetRequest, &bindRequest, &deleteRequest, &registerPlayerRequest, &getPlayerRequest})
        request->Cancel();
    // Dropped without being called, so whoever started the sign-in gets no result from it after a
    // restart.
    onManageSignedInUserFinished = {};
}

} // namespace pellinor
