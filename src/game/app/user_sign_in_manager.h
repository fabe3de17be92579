#pragma once

#include "engine/scene/component.h"
#include "game/backend/request_slot.h"
#include "game/data/player/user_data_manager.h"

namespace pellinor {

class BaseProvider;
class GameController;
class GuestProvider;
class SignalRListenerString;
struct RegisteredPlayerByUserResponseModel;
struct RegisterOrGetUserResponseModel;

/// What the error popups need to show a failure of sign-in.
struct GameUserAuthenticationFailureParam {
    std::string ErrorCode;
    std::vector<std::string> ErrorCodeParams;
    bool IsNeededToRestart = false;
    bool IsHidePopupConfirmButton = false;
    Callback<> AfterPopupConfirmCallback;
};

/// The player's account on this device: restores it at start-up, signs in with a provider or as a guest, signs the
/// account into one server, binds a social login to a guest account, signs out and deletes it.
class UserSignInManager : public Component, public UserSignInEvents {
public:
    static constexpr char CurrentGuestGameUserIdKey[] = "currentUserId";
    static constexpr char CurrentProviderIdKey[] = "currentProviderId";
    static constexpr char AppleUserIdKey[] = "appleUserId";
    static constexpr char PlayerNameKey[] = "PlayerName";
    static constexpr char AppleProviderId[] = "appleid.apple.com";
    static constexpr char FacebookProviderId[] = "facebook.com";
    static constexpr char GoogleProviderId[] = "google.com";
    static constexpr char GuestProviderId[] = "guest";

    Event<bool> EventGameUserSignedOut;
    Event<> EventGameUserRegisterSuccess;
    Event<const GameUserAuthenticationFailureParam&> EventGameUserAuthenticationFailure;
    Event<bool> EventBindProviderResult;
    Event<bool> EventDeleteUserResult;

    UserSignInManager();
    ~UserSignInManager() override;

    /// Answers whether a saved account was restored.
    void StartAuthenticate(Callback<bool> onFinished);
    void SignIn(const std::string& providerId);
    void ManageSignedInUser(const std::string& userId, const std::string& providerId, bool isAutoSignIn,
                            Callback<bool> onManageFinished);
    void SignInPlayer(const std::string& serverId);
    void SignOutAll(bool hasError, bool isUserDeleted);
    void SignOutFromProvider(const std::string& providerId, bool hasError);
    void DeleteUser();
    void DeleteGuestAccount();
    bool HasGuestUser() const;
    bool IsAlreadyBindedWithProvider(const std::string& providerId) const;
    bool IsAlreadyBindedGoogleProvider() const { return IsAlreadyBindedWithProvider(GoogleProviderId); }
    bool IsAlreadyBindedFacebookProvider() const { return IsAlreadyBindedWithProvider(FacebookProviderId); }
    bool IsAlreadyBindedAppleProvider() const { return IsAlreadyBindedWithProvider(AppleProviderId); }
    std::string GetCurrentProviderId() const;
    /// The provider of that id, or none.
    [[nodiscard]] BaseProvider* TryGetProvider(const std::string& providerId) const { return FindProvider(providerId); }

    bool IsInitialized() const { return isInitialized; }
    bool IsNewUser() const { return isNewUser; }
    bool IsSigningIn() const { return isSigningIn; }
    bool IsStartAuthenticating() const { return isStartAuthenticating; }

    /// The stored forms of the guest's id and of the keys that hold it. Deterministic, so a key stays findable. Both
    /// answer empty, and log why, when the configuration has no key or the text is not what the device stored: both
    /// come from outside, and the guest's provider takes an empty id as one that is not there.
    std::string EncryptString(std::string_view text) const;
    std::string DecryptString(std::string_view text) const;
    /// The key under which a saved id lies: the name encrypted as every player's preference key is.
    std::string EncryptKeyName(std::string_view name) const;
    /// Keeps an account id encrypted under its key. Without a key to encrypt it the id is not kept, since it would lie
    /// in the clear, and the next start signs in afresh.
    void StoreEncrypted(std::string_view name, std::string_view id) const;

    void OnProcessSuccess() { isSigningIn = false; }
    void OnProcessFailed(const std::string& errorCode, bool isNeededToRestart, Callback<> afterPopupConfirmation);

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    Routine AuthenticateProcess(Callback<bool> onFinished);
    void BuildProviders();
    bool IsReleasePhaseChanged();
    void BindProvider(const std::string& socialId, const std::string& social);
    void RegisterPlayer(const std::string& serverId);
    void OnRegisterOrGetGameUserResponsed(const EventResponseModel<RegisterOrGetUserResponseModel>& response);
    void OnBindProviderFinished(const EventResponseModel<GameUserModel>& response);
    void OnGetPlayerResponsed(const EventResponseModel<PlayerModel>& response);
    void OnRegisterPlayerResponsed(const EventResponseModel<RegisteredPlayerByUserResponseModel>& response);
    void OnDeleteUserResponsed(const EventResponseModel<JsonValue>& response);
    void OnForceDisconnect(bool isSuccess, const std::string& clientId, const std::string& data);
    void OnPreRestart();
    void StorePlayerName(const std::string& name);
    BaseProvider* FindProvider(const std::string& providerId) const;
    Ref<UserDataManager> UserData() const;
    std::string AesKey() const;

    std::vector<Owned<BaseProvider>> allProvidersList;
    /// How many of the providers, in list order, have been asked to get ready.
    std::size_t startedProviderCount = 0;
    Ref<GuestProvider> guestProvider;
    std::string bindingProviderId;
    std::string providerIdBeforeSignIn;
    bool isSigningIn = false;
    bool isInitialized = false;
    bool isStartAuthenticating = false;
    bool isNewUser = false;
    bool isAutoSignIn = false;
    Callback<bool> onManageSignedInUserFinished;
    RoutineSlot authenticateRoutine;
    RequestSlot registerOrGetRequest, bindRequest, deleteRequest, registerPlayerRequest, getPlayerRequest;
    Owned<SignalRListenerString> forceDisconnectListener;
    Ref<GameController> gameController;
};

} // namespace pellinor
