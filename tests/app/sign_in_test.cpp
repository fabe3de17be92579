#include "engine/core/clock.h"
#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "engine/os/process_settings.h"
#include "engine/sdk/social_sign_in.h"
#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/app/sign_in_providers.h"
#include "game/app/user_sign_in_manager.h"
#include "game/backend/authentication_manager.h"
#include "game/backend/models/account_models.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/shared_context.h"
#include "support/journey.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

/// The account on the device, through the real start-up against the sandbox; the language and terms are settled.
class SignInTest : public Journey {
protected:
    void SetUp() override {
        Service<Preferences>().SetString("language", "EN");
        Service<Preferences>().SetInt("eula", 1);
    }
    UserSignInManager& SignIn() { return Require<UserSignInManager>(); }
    bool IsIn(GameStateType::Id state) {
        const auto game = SharedContext::Get<GameController>();
        return game && game->GetStateController()->IsCurrentState(state);
    }
    void WaitForState(GameStateType::Id state) {
        WaitUntil([&] { return IsIn(state); }, "the state", 60);
    }
    void ReachLogin() {
        StartGame();
        WaitFor("downloadAssetPanel/confirmButton");
        Tap("downloadAssetPanel/confirmButton");
        WaitForState(GameStateType::Login);
        WaitFor("loginPanel/guestBtn");
    }
    void ReachLobbyAsGuest() {
        ReachLogin();
        Tap("guestBtn");
        WaitForState(GameStateType::PressStart);
        WaitFor("welcomePanel/startButton");
        Tap("startButton");
        WaitForState(GameStateType::Lobby);
    }
    std::string ShownCode() {
        WaitFor("errorPopup/errorCodeText");
        return TextOf("errorPopup/errorCodeText");
    }
};

TEST_F(SignInTest, AFailedGuestSignInShowsItsErrorAndOffersTheButtonsAgain) {
    ReachLogin();
    ExpectError("Process failed with code: 4000701");
    AllowError("There is an error code:4000701");
    AllowError("Register guest game user request to the backend has failed.");
    Server().InjectFault({.path = "register_or_get", .kind = sandbox::FaultKind::Refuse, .errorCode = "4000701"});
    Tap("guestBtn");

    EXPECT_EQ(ShownCode(), "4000701");
    Tap("okButton");
    EXPECT_TRUE(IsIn(GameStateType::Login));
    Tap("loginPanel/guestBtn");
    WaitForState(GameStateType::PressStart);
}

// An Apple sign-in that fails ends as a failure, so it blocks no other sign-in.
TEST_F(SignInTest, AFailedAppleSignInShowsItsErrorAndEnds) {
    ReachLogin();
    ExpectError("Process failed with code: 4000302");
    AllowError("SignIn: Login failed");
    SocialSignIn::Of(SocialService::Apple).SetNextOutcome(SocialOutcome::Error);
    SignIn().SignIn(UserSignInManager::AppleProviderId);

    EXPECT_EQ(ShownCode(), "4000302");
    EXPECT_FALSE(SignIn().IsSigningIn());
    Tap("okButton");
    Tap("loginPanel/guestBtn");
    WaitForState(GameStateType::PressStart);
}

// A Facebook login that leaves nobody logged in is a cancel, whatever went wrong; a Google sign-in that ends without
// the player, a cancel too, shows its code. Either way the login buttons are offered again.
TEST_F(SignInTest, AFacebookLoginNotCompletedIsQuietAndAGoogleSignInNotCompletedShowsItsCode) {
    ReachLogin();
    SocialSignIn::Of(SocialService::Facebook).SetNextOutcome(SocialOutcome::Error);
    SignIn().SignIn(UserSignInManager::FacebookProviderId);
    WaitUntil([&] { return !SignIn().IsSigningIn(); }, "the Facebook login's end");
    Frames(10);
    EXPECT_FALSE(IsVisible("errorPopup/errorCodeText"));
    EXPECT_TRUE(IsIn(GameStateType::Login));

    ExpectError("Process failed with code: 4000201");
    AllowError("OnSignIn: failed with error The sign-in was cancelled");
    AllowError("There is an error code:4000201");
    SocialSignIn::Of(SocialService::Google).SetNextOutcome(SocialOutcome::Cancelled);
    SignIn().SignIn(UserSignInManager::GoogleProviderId);
    EXPECT_EQ(ShownCode(), "4000201");
    EXPECT_FALSE(SignIn().IsSigningIn());
    Tap("okButton");
    EXPECT_TRUE(IsIn(GameStateType::Login)) << "no restart";
    Tap("loginPanel/guestBtn");
    WaitForState(GameStateType::PressStart);
}

// A start whose social login the library no longer remembers ends on the login screen; only Facebook calls that an
// error.
TEST_F(SignInTest, ALapsedSocialLoginEndsOnTheLoginScreenAndOnlyFacebookLogsIt) {
    FinishTutorials();
    for (const auto& [service, providerId, isLogged] :
         {std::tuple{SocialService::Google, UserSignInManager::GoogleProviderId, false},
          std::tuple{SocialService::Facebook, UserSignInManager::FacebookProviderId, true}}) {
        SCOPED_TRACE(providerId);
        if (!IsIn(GameStateType::Login))
            ReachLogin();
        SignIn().SignIn(providerId);
        WaitForState(GameStateType::PressStart);
        SocialSignIn::Of(service).SignOut();
        const std::string line = std::string(providerId) + " - ValidateUserStatus: Auto login has failed";
        if (isLogged)
            ExpectError(line);
        RestartGame();
        WaitForState(GameStateType::Login);
        EXPECT_EQ(CountLogged(line), isLogged ? 1 : 0);
    }
}

// Facebook asks to read the public profile and the e-mail, and its login goes on to the backend's account.
TEST_F(SignInTest, AFacebookSignInAsksForTheProfileAndTheEmail) {
    ReachLogin();
    SignIn().SignIn(UserSignInManager::FacebookProviderId);
    WaitForState(GameStateType::PressStart);
    EXPECT_EQ(SocialSignIn::Of(SocialService::Facebook).RequestedPermissions(),
              (std::vector<std::string>{"public_profile", "email"}));
    EXPECT_EQ(Service<Preferences>().GetString("currentProviderId"), UserSignInManager::FacebookProviderId);
    EXPECT_EQ(SocialSignIn::Of(SocialService::Facebook).ActivationCount(), 1) << "once, when its library started";
}

// The game stands still while Facebook's own screens cover it, and goes on when they leave.
TEST_F(SignInTest, TheGameStandsStillWhileFacebooksScreensCoverIt) {
    ReachLogin();
    SocialSignIn& facebook = SocialSignIn::Of(SocialService::Facebook);
    facebook.SetGameShown(false);
    const double covered = Clock::Time();
    Seconds(0.5);
    EXPECT_EQ(Clock::Time(), covered);
    facebook.SetGameShown(true);
    Seconds(0.5);
    EXPECT_NEAR(Clock::Time() - covered, 0.5, 0.05);
}

// A sign-in library that fails to start still counts as initialised, so that the start-up goes on without it. Facebook
// calls that an error and Apple warns of a platform without it; Google says nothing.
TEST_F(SignInTest, ASignInLibraryThatFailsToStartLeavesTheStartUpGoingOn) {
    ExpectError("facebook.com - FacebookInitCallback: Failed to Initialize the SDK");
    Service<ProcessSettings>().isSandbox = false;
    ReachLogin();
    for (const char* providerId : {UserSignInManager::FacebookProviderId, UserSignInManager::GoogleProviderId,
                                   UserSignInManager::AppleProviderId})
        EXPECT_TRUE(SignIn().TryGetProvider(providerId)->IsInitialized()) << providerId;
    EXPECT_EQ(CountLogged("appleid.apple.com - Init: Unsupported platform."), 1);
    EXPECT_EQ(SocialSignIn::Of(SocialService::Facebook).ActivationCount(), 0);
    EXPECT_EQ(CountLogged("google.com - Init"), 0);
}

// A sign-out has the device taken off the player's list once the game has restarted; a deletion sends nothing.
TEST_F(SignInTest, ASignOutRemovesTheDeviceFromThePlayerAfterTheRestart) {
    FinishTutorials();
    ReachLobbyAsGuest();
    WaitUntil([&] { return Server().ReadPlayer("/NotificationDevices") != "[]"; }, "the device listed");
    SignIn().SignOutAll(false, false);
    Require<GameController>().RestartGame(true, true, false);
    WaitUntil([&] { return Server().ReadPlayer("/NotificationDevices") == "[]"; }, "the device removed", 30);
}

// Quick sign-in takes the login that the service remembers; without one it fails with its own code and no restart.
TEST_F(SignInTest, AppleQuickSignInRestoresARememberedLoginAndFailsWithoutOne) {
    ReachLogin();
    auto& apple = dynamic_cast<AppleProvider&>(*SignIn().TryGetProvider(UserSignInManager::AppleProviderId));
    ExpectError("Process failed with code: 4000303");
    AllowError("QuickSignInWithApple: Quick sign in with apple has failed");
    std::optional<bool> restored;
    apple.QuickSignInWithApple(Bind(&listener, [&](bool isRestored) { restored = isRestored; }));
    EXPECT_EQ(ShownCode(), "4000303");
    EXPECT_FALSE(SignIn().IsSigningIn());
    Tap("okButton");
    EXPECT_TRUE(IsIn(GameStateType::Login)) << "no restart";

    SocialSignIn::Of(SocialService::Apple).SignIn({});
    Frames(2);
    apple.QuickSignInWithApple(Bind(&listener, [&](bool isRestored) { restored = isRestored; }));
    WaitUntil([&] { return restored.has_value(); }, "the restoration");
    EXPECT_TRUE(*restored);
    EXPECT_EQ(Service<Preferences>().GetString(UserSignInManager::CurrentProviderIdKey),
              UserSignInManager::AppleProviderId);
    EXPECT_TRUE(Service<Preferences>().HasKey(SignIn().EncryptString("appleUserId")));
}

// Each Apple login asks for the e-mail with a fresh hashed nonce and no state.
TEST_F(SignInTest, EachAppleLoginCarriesAFreshHashedNonceAndNoState) {
    ReachLogin();
    SocialSignIn& apple = SocialSignIn::Of(SocialService::Apple);
    const auto logIn = [&](SocialOutcome outcome) {
        apple.SetNextOutcome(outcome);
        SignIn().SignIn(UserSignInManager::AppleProviderId);
        const AppleLoginRequest request = apple.LastAppleLogin();
        EXPECT_EQ(request.options, AppleLoginOptions::IncludeEmail);
        EXPECT_EQ(request.state, "");
        EXPECT_THAT(request.nonce, testing::MatchesRegex("[0-9a-f]{64}"));
        return request.nonce;
    };
    const std::string cancelled = logIn(SocialOutcome::Cancelled);
    WaitUntil([&] { return !SignIn().IsSigningIn(); }, "the cancel");
    const std::string accepted = logIn(SocialOutcome::Success);
    WaitForState(GameStateType::PressStart);
    EXPECT_NE(cancelled, accepted);
}

TEST_F(SignInTest, TheAppleCredentialCheckForgetsAnIdThatTheServiceNoLongerKnows) {
    ReachLogin();
    SignIn().SignIn(UserSignInManager::AppleProviderId);
    WaitForState(GameStateType::PressStart);
    auto& apple = dynamic_cast<AppleProvider&>(*SignIn().TryGetProvider(UserSignInManager::AppleProviderId));
    const std::string savedKey = SignIn().EncryptString("appleUserId");
    ASSERT_TRUE(Service<Preferences>().HasKey(savedKey));

    apple.CheckAppleIdStatus(*SocialSignIn::Of(SocialService::Apple).TryGetUserId());
    Frames(2);
    EXPECT_TRUE(Service<Preferences>().HasKey(savedKey)) << "still authorised";
    apple.CheckAppleIdStatus("somebody-else");
    Frames(2);
    EXPECT_FALSE(Service<Preferences>().HasKey(savedKey)) << "not found";
}

// Credentials revoked by the platform make the device forget the saved Apple id, each provider its own.
TEST_F(SignInTest, RevokedAppleCredentialsForgetTheSavedIdOnly) {
    ReachLogin();
    SignIn().SignIn(UserSignInManager::AppleProviderId);
    WaitForState(GameStateType::PressStart);
    const std::string savedKey = SignIn().EncryptString("appleUserId");
    ASSERT_TRUE(Service<Preferences>().HasKey(savedKey));

    SocialSignIn::Of(SocialService::Facebook).Revoke("elsewhere");
    Frames(2);
    EXPECT_TRUE(Service<Preferences>().HasKey(savedKey)) << "another provider's revocation";
    SocialSignIn::Of(SocialService::Apple).Revoke("by the user");
    Frames(2);
    EXPECT_FALSE(Service<Preferences>().HasKey(savedKey));
    EXPECT_EQ(CountLogged("Init: Received revoked callback by the user."), 1);
}

// A restart cuts a sign-in short; afterwards the account can still sign in.
TEST_F(SignInTest, ARestartDuringASignInLeavesNoSignInRefused) {
    ReachLogin();
    Server().InjectFault(
        {.path = "register_or_get", .kind = sandbox::FaultKind::Delay, .delay = std::chrono::seconds(30)});
    Tap("guestBtn");
    ASSERT_TRUE(SignIn().IsSigningIn());

    Require<GameController>().RestartGame(true, false, false);
    EXPECT_FALSE(SignIn().IsSigningIn());
    EXPECT_FALSE(SignIn().IsStartAuthenticating());
    WaitForState(GameStateType::Login);
    Tap("loginPanel/guestBtn");
    WaitForState(GameStateType::PressStart);

    SignIn().SignIn("no.such.provider");
    EXPECT_FALSE(SignIn().IsSigningIn()) << "an unknown provider starts nothing";
}

// A restart while the providers are still getting ready leaves them as they are: the next start readies the same
// ones, so each sign-in service has one provider listening to it.
TEST_F(SignInTest, ARestartWhileTheProvidersGetReadyKeepsOneProviderForEachService) {
    StartGame();
    WaitFor("downloadAssetPanel/confirmButton");
    Tap("downloadAssetPanel/confirmButton");
    WaitUntil([&] { return SignIn().IsStartAuthenticating(); }, "the authentication");
    ASSERT_FALSE(SignIn().IsInitialized());
    Require<GameController>().RestartGame(true, false, false);
    WaitForState(GameStateType::Login);
    ASSERT_TRUE(SignIn().IsInitialized());

    SocialSignIn::Of(SocialService::Google).Revoke("signed out elsewhere");
    Seconds(0.2);
    EXPECT_EQ(CountLogged("google.com - Init: Received revoked callback signed out elsewhere."), 1);
}

// The account stays the guest's when binding a social login fails, so the next start restores it.
TEST_F(SignInTest, AFailedBindKeepsTheAccountRestorable) {
    FinishTutorials();
    ReachLobbyAsGuest();
    ExpectError("Process failed with code: 4000505");
    AllowError("There is an error code:4000505");
    Server().InjectFault({.path = "bind_social", .kind = sandbox::FaultKind::Refuse, .errorCode = "4000505"});
    SignIn().SignIn(UserSignInManager::GoogleProviderId);

    EXPECT_EQ(ShownCode(), "4000505");
    EXPECT_EQ(Service<Preferences>().GetString(UserSignInManager::CurrentProviderIdKey), "guest");
    const std::vector<std::string> players = Server().PlayerIds();
    RestartGame();
    WaitForState(GameStateType::PressStart);
    EXPECT_EQ(Server().PlayerIds(), players);
}

// The stored guest id comes from the device's files: one that no longer decrypts sends the player to the login
// screen, with nothing thrown.
TEST_F(SignInTest, AStoredGuestIdThatNoLongerDecryptsEndsOnTheLoginScreen) {
    FinishTutorials();
    AllowError("Cannot get saved game user id");
    ExpectError("the stored text cannot be read");
    ReachLobbyAsGuest();
    for (const std::string damaged : {"not base64!", "bm90IGEgY2lwaGVy"}) {
        Service<Preferences>().SetString(SignIn().EncryptString("currentUserId"), damaged);
        RestartGame();
        WaitForState(GameStateType::Login);
    }
    EXPECT_EQ(CountLogged("the stored text cannot be read"), 2);
}

// The guest's id is its only credential, and the token is a bearer's: neither reaches the log.
TEST_F(SignInTest, NeitherTheGuestIdNorTheTokenIsLogged) {
    FinishTutorials();
    ReachLobbyAsGuest();
    Require<AuthenticationManager>().VerifyToken();
    Frames(10);
    const std::string guestId = Require<UserDataManager>().GameUser()->Id;
    ASSERT_FALSE(guestId.empty());
    EXPECT_EQ(CountLogged(guestId), 0);
    EXPECT_EQ(CountLogged(Require<AuthenticationManager>().Token()), 0);
    EXPECT_EQ(CountLogged("Token is valid"), 1);
    EXPECT_GE(CountLogged("Guest login with"), 1);
}

// A guest registered on this device is new to it; after a restart the saved id signs it in as an existing guest, and
// deleting the guest account leaves no guest to restore.
TEST_F(SignInTest, ASavedGuestSignsInAgainAsExistingUntilItsAccountIsDeleted) {
    FinishTutorials();
    ReachLobbyAsGuest();
    const auto guest = [&] { return dynamic_cast<GuestProvider*>(SignIn().TryGetProvider("guest")); };
    ASSERT_TRUE(guest());
    EXPECT_FALSE(guest()->IsExistingGuestUser());
    EXPECT_TRUE(SignIn().HasGuestUser());

    Require<GameController>().RestartGame(true, false, false);
    WaitForState(GameStateType::PressStart);
    ASSERT_TRUE(guest());
    EXPECT_TRUE(guest()->IsExistingGuestUser());

    SignIn().DeleteGuestAccount();
    EXPECT_FALSE(SignIn().HasGuestUser());
}

// A release phase other than the one the device last saw signs every account out at the next start, a guest's too:
// its saved id goes, and the start ends on the login screen. The phase is kept, so the start after restores again.
TEST_F(SignInTest, ANewReleasePhaseSignsEveryAccountOutAtTheNextStart) {
    FinishTutorials();
    ReachLobbyAsGuest();
    EXPECT_EQ(Service<Preferences>().GetString("ReleasePhase"), "obt");
    ASSERT_TRUE(SignIn().HasGuestUser());

    Server().EditRemoteConfig("game_config", R"({"release_phase": "cbt"})");
    RestartGame();
    WaitForState(GameStateType::Login);
    EXPECT_EQ(Service<Preferences>().GetString("ReleasePhase"), "cbt");
    EXPECT_FALSE(SignIn().HasGuestUser());
    EXPECT_FALSE(Service<Preferences>().HasKey(UserSignInManager::CurrentProviderIdKey));

    Tap("loginPanel/guestBtn");
    WaitForState(GameStateType::PressStart);
    RestartGame();
    WaitForState(GameStateType::PressStart);
}

// Word that the account has signed in elsewhere, come before any player of it has, changes nothing.
TEST_F(SignInTest, ASecondSignInBeforeAnyPlayerIsIgnored) {
    ReachLogin();
    Server().Push("FORCE_DISCONNECT", "elsewhere");
    Seconds(1);
    EXPECT_EQ(CountLogged("there is no current player, force disconnect will be ignored."), 1);
    EXPECT_FALSE(IsVisible("errorPopup"));
    EXPECT_TRUE(IsIn(GameStateType::Login));
    Tap("loginPanel/guestBtn");
    WaitForState(GameStateType::PressStart);
}

} // namespace
} // namespace pellinor
