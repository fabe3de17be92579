/*
 * Leads the player from a saved account, or from a sign-in choice, to a player signed in on a
 * chosen server. Authentication tries to restore the account and goes to the title screen, or to
 * the login screen when there is none; the login screen leads to the title screen as well. There
 * the chosen server is handed to the backend, and the start button signs the player in. Results
 * arrive later through callbacks and events, so the states check that they are still active or
 * drop their subscriptions, routines and requests on exit. The screens' visualizers live from
 * entry to exit.
 */
#include "game/app/states/sign_in_states.h"

#include "engine/core/service.h"
#include "engine/os/device.h"
#include "engine/os/process_settings.h"
#include "game/app/eula_manager.h"
#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/app/region_manager.h"
#include "game/app/region_server_list.h"
#include "game/app/user_sign_in_manager.h"
#include "game/app/visualizers/login_visualizer.h"
#include "game/app/visualizers/welcome_screen_visualizer.h"
#include "game/app/widgets/ui_login_canvas.h"
#include "game/backend/models/account_models.h"
#include "game/backend/network_backend_manager.h"
#include "game/backend/requests/account_requests.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/localization/localization_keys.h"
#include "game/settings/default_graphics_quality_selector.h"
#include "game/settings/graphic_settings_manager.h"
#include "game/settings/states/settings_state_controller.h"
#include "game/ui/loading_visualizer.h"

#include <stdexcept>

namespace pellinor {

REGISTER_GAME_STATE(AuthenticationState);
REGISTER_GAME_STATE(LoginState);
REGISTER_GAME_STATE(PressStartState);

namespace {

// The login configuration's numbers for the platforms.
constexpr int ANDROID_LOGIN_PLATFORM = 11;
constexpr int IOS_LOGIN_PLATFORM = 8;

// Reads the provider from the sign-in manager at the time of the call, so it must run after the
// sign-in has settled. Without an analytics handler nothing is sent.
void SendAccountLogin(GameController& gameController, bool isAutoLogin) {
    const auto& analytics = gameController.GetPelAnalyticsHandler();
    if (!analytics)
        return;
    const Device& device = Service<Device>();
    analytics->SendAccountLogin(gameController.GetUserSignInManager()->GetCurrentProviderId(), isAutoLogin,
                                device.Model(), device.ProcessorType(), device.GraphicsDeviceName());
}

} // namespace

void AuthenticationState::Initialize() {
    BaseGameState::Initialize();
    AddTransitionsTo({GameStateType::Login, GameStateType::PressStart, GameStateType::Error});
}

void AuthenticationState::OnEnterState() {
    BaseGameState::OnEnterState();
    // The answer comes through the callback, and the state stays as it is until then.
    gameController->GetUserSignInManager()->StartAuthenticate(Bind(this, &AuthenticationState::OnAuthenticated));
}

void AuthenticationState::OnAuthenticated(bool hasUser) {
    // The answer can come after the state was left or disposed, and then it must not change the
    // state of a game that has moved on.
    if (IsDisposed() || !IsStateActive() || !gameController)
        return;
    // ChangeState gives back a result that this void method drops, and the cast lets the request
    // and the early return share one statement.
    if (!hasUser)
        return static_cast<void>(ChangeState(GameStateType::Login));
    // A restored account that fails the check is an error and not a reason to sign in again. The
    // automatic login below is reported only once both checks have passed.
    if (!gameController->GetUserDataManager()->VerifyGameUser())
        return static_cast<void>(ChangeState(GameStateType::Error));
    SendAccountLogin(*gameController, true);
    ChangeState(GameStateType::PressStart);
}

LoginState::LoginState(const GameStateParam& param) : BaseGameState(param) {}
LoginState::~LoginState() = default;

void LoginState::Initialize() {
    BaseGameState::Initialize();
    AddTransitionsTo({GameStateType::FetchConfig, GameStateType::PressStart, GameStateType::Error});
}

void LoginState::OnEnterState() {
    BaseGameState::OnEnterState();
    loginVisualizer = MakeOwned<LoginVisualizer>();
    loginVisualizer->Init();
    loginVisualizer->SetActiveLoginCanvas(true);

    UserSignInManager& signIn = *gameController->GetUserSignInManager();
    // The subscriptions are gathered in one holder, so that OnExitState can drop them together.
    // The sign-in manager belongs to the game controller and outlives this state.
    subscriptions.Add(signIn.EventGameUserSignedIn, this, &LoginState::OnGameUserSignedIn);
    subscriptions.Add(signIn.EventGameUserAuthenticationFailure, this,
                      [this](const GameUserAuthenticationFailureParam&) { OnSignInFailed(); });
    // The provider buttons only start a sign-in. Its outcome comes back through the two sign-in
    // events subscribed above, whichever button began it.
    subscriptions.Add(loginVisualizer->EventAppleButtonClicked, this,
                      [this] { gameController->GetUserSignInManager()->SignIn(UserSignInManager::AppleProviderId); });
    subscriptions.Add(loginVisualizer->EventFacebookButtonClicked, this, [this] {
        gameController->GetUserSignInManager()->SignIn(UserSignInManager::FacebookProviderId);
    });
    subscriptions.Add(loginVisualizer->EventGoogleButtonClicked, this,
                      [this] { gameController->GetUserSignInManager()->SignIn(UserSignInManager::GoogleProviderId); });
    subscriptions.Add(loginVisualizer->EventGuestAccountConfirmed, this, &LoginState::OnGuestConfirmed);
    subscriptions.Add(loginVisualizer->EventNameUpdated, this, &LoginState::OnNameUpdated);

    if (const auto& analytics = gameController->GetPelAnalyticsHandler())
        analytics->SendRegisterLandingLogin();
    // A platform other than IPhone takes the Android number, including those that are not Android.
    const bool isIPhone = Service<ProcessSettings>().platform == RuntimePlatform::IPhone;
    // Without a configuration for the platform the three provider buttons are left as the
    // visualizer set them up.
    if (const Shared<LoginConfig> config =
            LoginHelper::TryGetLoginConfig(isIPhone ? IOS_LOGIN_PLATFORM : ANDROID_LOGIN_PLATFORM)) {
        loginVisualizer->SetActiveGoogleButton(config->EnableGoogle);
        loginVisualizer->SetActiveFacebookButton(config->EnableFacebook);
        loginVisualizer->SetActiveAppleButton(config->EnableApple);
    }
    // Shown after the buttons are switched, so that the panel does not appear with a provider that
    // is about to be turned off.
    loginVisualizer->ShowLoginPanel();
}

void LoginState::OnExitState() {
    if (loginVisualizer) {
        loginVisualizer->HideLoginPanel();
        loginVisualizer->Dispose();
    }
    loginVisualizer = nullptr;
    subscriptions.Clear();
    BaseGameState::OnExitState();
}

void LoginState::OnGuestConfirmed() {
    Log("Register guest user.");
    // The panel is hidden while the guest sign-in runs, so the player cannot start a second one.
    // OnSignInFailed brings it back.
    loginVisualizer->HideLoginPanel();
    gameController->GetUserSignInManager()->SignIn(UserSignInManager::GuestProviderId);
}

void LoginState::OnSignInFailed() {
    // OnExitState clears the visualizer, so both the state and the pointer are checked before the
    // panel is touched.
    if (IsStateActive() && loginVisualizer)
        loginVisualizer->ShowLoginPanel();
}

void LoginState::OnGameUserSignedIn(Shared<GameUserModel>, bool) {
    // The false marks a sign-in made by hand, where AuthenticationState passes true for a restored
    // account.
    SendAccountLogin(*gameController, false);
    GoOn();
}

void LoginState::OnNameUpdated(std::string name) {
    // VerifyName needs a place for the kind of error, but only its yes or no decides here. A
    // rejected name leaves the player on this screen.
    NameVerificationErrorTypeEnum errorType{};
    if (gameController->GetGameDataManager()->VerifyName(name, errorType))
        GoOn();
}

// The common way out for a completed sign-in and for an accepted name. The report is sent first,
// while the state is still active.
void LoginState::GoOn() {
    if (const auto& analytics = gameController->GetPelAnalyticsHandler())
        analytics->SendRegisterCompleteLogin(gameController->GetUserSignInManager()->IsNewUser(),
                                             gameController->GetUserSignInManager()->GetCurrentProviderId());
    ChangeState(GameStateType::PressStart);
}

PressStartState::PressStartState(const GameStateParam& param) : BaseGameState(param) {}
PressStartState::~PressStartState() = default;

// The choice of the next state is made once, here, so the controller must already know its states
// when this runs.
void PressStartState::Initialize() {
    BaseGameState::Initialize();
    // After sign-in the player is offered to skip the battle tutorials, and goes on through the opening into them.
    nextGameStateType = gameStateController->HasState(GameStateType::SkipTutorial) ? GameStateType::SkipTutorial
                        : gameStateController->HasState(GameStateType::Tutorial)   ? GameStateType::Tutorial
                                                                                   : GameStateType::Lobby;
    // Follows the choice above, because the allowed transitions must hold the very type that
    // WaitThenGoOn asks for later. With Tutorial but no SkipTutorial they are Tutorial and Error;
    // with neither they are Lobby and Error.
    AddTransitionsTo({nextGameStateType, GameStateType::Error});
}

void PressStartState::OnEnterState() {
    BaseGameState::OnEnterState();
    welcomeScreenVisualizer = MakeOwned<WelcomeScreenVisualizer>();
    welcomeScreenVisualizer->Init();
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    // Created even when the login canvas has no server list panel, because the subscriptions below
    // need its event.
    regionServerListVisualizer = MakeOwned<RegionServerListVisualizer>();
    if (const auto canvas = SharedContext::Get<UILoginCanvas>(); canvas && canvas->ServerListPanel())
        regionServerListVisualizer->Init(*canvas->ServerListPanel());

    if (const auto& analytics = gameController->GetPelAnalyticsHandler())
        analytics->SendRegisterLandingPressStart();
    RegionManager& regions = *gameController->GetRegionManager();
    welcomeScreenVisualizer->ShowWelcomePanel();
    welcomeScreenVisualizer->ShowServerSelectButton();
    // The label is a localization key made of the prefix and the region's id. With no region to be
    // found, the prefix stands alone.
    welcomeScreenVisualizer->SetServerSelectButtonText(LocalizationKeys::Region::PREFIX +
                                                       regions.TryGetSelectedOrDefaultRegionId().value_or(""));
    welcomeScreenVisualizer->ShowSettingButton();
    // The controller is built with a pointer to this state, so OnExitState disposes it before the
    // state is left. It is initialized only when the settings button is clicked.
    settingsStateController = MakeOwned<SettingsStateController>(this, gameController);
    settingsStateController->EventCloseButtonClicked.Add(this, &PressStartState::OnSettingsCloseButtonClicked);
    // With no server selected yet, the default one is selected at once, so that the start button
    // works even if the player ignores the list. The list opens by itself only when there is
    // something to choose: one region gives 1 > 1 and stays closed, two give 2 > 1 and open it.
    if (!regions.HasSelectedServerId()) {
        if (const std::optional<std::string> serverId = regions.TryGetSelectedOrDefaultServerId())
            regions.SelectServer(*serverId);
        const auto supported = regions.SupportedRegionServer();
        if (supported && Count(supported->RegionInfos) > COUNT_MORE_THAN_TO_DISPLAY_REGION_SELECTION)
            regionServerListVisualizer->Show();
    }

    minSpecWarningVisualizer.Init();
    if (const auto& graphics = gameController->GetGraphicSettingManager();
        graphics && graphics->IsBelowMinimumSpecRequirement())
        minSpecWarningVisualizer.ShowPopup();
    // A device too small for the skills' cut-scenes skips them; the battle's and the settings' options stay locked.
    if (const auto& graphics = gameController->GetGraphicSettingManager();
        graphics && graphics->DefaultQualitySelector() && !graphics->DefaultQualitySelector()->ShouldEnableCutscene())
        if (const auto& gameplaySettings = gameController->GetGameplaySettingManager())
            gameplaySettings->SetCutscenePlayMode(CutscenePlayModeEnum::SkipCutscene);

    subscriptions.Add(welcomeScreenVisualizer->EventStartButtonClicked, this, &PressStartState::OnStartButtonClicked);
    subscriptions.Add(welcomeScreenVisualizer->EventServerSelectedButtonClicked, this,
                      &PressStartState::OnServerSelectButtonClicked);
    subscriptions.Add(welcomeScreenVisualizer->EventSettingButtonClicked, this,
                      &PressStartState::OnSettingButtonClicked);
    subscriptions.Add(regionServerListVisualizer->EventRegionAndServerSelected, this,
                      &PressStartState::OnRegionAndServerSelected);
    // This is the player's sign-in on the server, which the start button begins, and not the
    // account's sign-in that LoginState listens to.
    subscriptions.Add(gameController->GetUserSignInManager()->EventPlayerSignedIn, this,
                      &PressStartState::OnPlayerSignedIn);
}

void PressStartState::OnExitState() {
    // Handlers, routine and request are ended along with the screens, since they would otherwise
    // use visualizers that no longer exist. The subscriptions go first, so no event can start new
    // work during the teardown.
    subscriptions.Clear();
    waitRoutine.Stop();
    // Must come before the loading visualizer is released, because it needs it to turn the circle
    // off.
    HideLoadingCircle();
    getGameUserRequest.Cancel();
    if (settingsStateController)
        settingsStateController->Dispose();
    settingsStateController = nullptr;
    if (welcomeScreenVisualizer) {
        welcomeScreenVisualizer->HideSettingButton();
        welcomeScreenVisualizer->Dispose();
    }
    welcomeScreenVisualizer = nullptr;
    if (regionServerListVisualizer)
        regionServerListVisualizer->Dispose();
    regionServerListVisualizer = nullptr;
    if (loadingVisualizer) {
        // The automatic progress is stopped before its screen is disabled and the visualizer
        // disposed, so that it does not go on updating them.
        loadingVisualizer->StopAutoUpdateLoadingProgress();
        loadingVisualizer->DisableLoadingProgressScreen(false);
        loadingVisualizer->ResetNowLoadingText();
        loadingVisualizer->Dispose();
    }
    loadingVisualizer = nullptr;
    minSpecWarningVisualizer.Dispose();
    BaseGameState::OnExitState();
}

void PressStartState::OnStartButtonClicked() {
    welcomeScreenVisualizer->HideWelcomePanel();
    welcomeScreenVisualizer->HideSettingButton();
    loadingVisualizer->EnableLoadingProgressScreen(false, true);
    // The sign-in reports only its end and no progress, so the bar moves by itself and is given 99
    // as its ceiling, short of looking finished.
    loadingVisualizer->StartAutoUpdateLoadingProgress(PLAYER_SIGN_IN_LONGEST_PERCENT_SEC, PLAYER_SIGN_IN_MAX_PERCENT,
                                                      LocalizationKeys::Generic::PLAYER_SIGN_IN_PROGRESS);
    // The outcome arrives in OnPlayerSignedIn. When neither a selected nor a default server
    // exists, an empty id is passed.
    gameController->GetUserSignInManager()->SignInPlayer(
        gameController->GetRegionManager()->TryGetSelectedOrDefaultServerId().value_or(""));
}

void PressStartState::OnPlayerSignedIn(Shared<PlayerModel>) {
    // Restarting the slot replaces a wait that is still running, so a repeated event does not lead
    // on twice.
    waitRoutine.Restart(WaitThenGoOn());
}

Routine PressStartState::WaitThenGoOn() {
    // A frame passes so that the state is not left from inside the event that reported the
    // sign-in, where OnExitState would clear the subscription being called. If the state is left
    // during this frame, OnExitState stops the routine.
    co_await NextFrame();
    if (const auto& analytics = gameController->GetPelAnalyticsHandler())
        analytics->SendRegisterCompletePressStart();
    ChangeState(nextGameStateType);
}

// The login canvas that ships before the download holds no settings popup, and then the page is loaded.
void PressStartState::OnSettingButtonClicked() {
    if (settingsStateController)
        settingsStateController->Initialize(welcomeScreenVisualizer->GetSettingPopup().Get(),
                                            SettingsStateTypeEnum::Graphics->TypeIndex);
}

void PressStartState::OnSettingsCloseButtonClicked() {
    if (!settingsStateController)
        return LogError("Cannot exit settings state because the controller is null.");
    // Only the current settings state is closed. The controller is kept until exit, so the
    // settings can be opened again.
    settingsStateController->CloseAndExitCurrentState();
}

void PressStartState::OnServerSelectButtonClicked() {
    regionServerListVisualizer->Show();
}

void PressStartState::OnRegionAndServerSelected(const std::string& regionId, const std::string& serverId) {
    // Both ids are needed: the server's picks the backend, and the region's labels the button.
    if (regionId.empty() || serverId.empty())
        return LogError("Selected region or server is null or empty.");
    RegionManager& regions = *gameController->GetRegionManager();
    // Picking the server already in use changes nothing. If none had been explicitly selected, the
    // choice goes through even when it matches the default.
    if (regions.HasSelectedServerId() && regions.TryGetSelectedOrDefaultServerId() == serverId)
        return;
    // The selection is made before the server's configuration is looked up, so a failed lookup has
    // to take it back below.
    regions.SelectServer(serverId);
    const std::optional<ServerInfo> server = regions.TryGetSupportedServerConfig(serverId);
    NetworkBackendManager& backend = *gameController->GetNetworkBackendManager();
    if (!server || !server->ServerConfig) {
        LogError("Fail to get selected server config.");
        DebugLogHelper::LogException(std::runtime_error("Fail to get selected server config. PressStartState"));
        // The backend has not been switched yet, so its id is still the former server's, and
        // selecting it restores the match between the two.
        return regions.SelectServer(backend.ServerId());
    }
    const ServerConfig& config = *server->ServerConfig;
    // The backend must be switched before the request below is made, so that the account is read
    // from the new server and not from the former one.
    backend.SetServerData(serverId, config.API, config.GameplayAPI, config.BroadcastAPIs, config.BroadcastHubs);
    welcomeScreenVisualizer->SetServerSelectButtonText(LocalizationKeys::Region::PREFIX + regionId);
    ShowLoadingCircle();
    const Shared<GameUserModel> gameUser = gameController->GetUserDataManager()->GameUser();
    // A second pick while a request is pending replaces it, so the answer that counts belongs to
    // the latest choice. Without a loaded account the id is empty.
    getGameUserRequest.Replace<GetGameUserBackendRequest>(gameUser ? gameUser->Id : "",
                                                          Bind(this, &PressStartState::OnGameUserRefreshed));
}

void PressStartState::OnGameUserRefreshed(const EventResponseModel<GameUserModel>& response) {
    // After an exit there is nothing left to do, since OnExitState has already hidden the circle.
    // Otherwise the circle is hidden first, whatever the outcome.
    if (!IsStateActive())
        return;
    HideLoadingCircle();
    const std::string serverId = gameController->GetNetworkBackendManager()->ServerId();
    // Success needs both the flag and the data. A successful answer without data goes on to the
    // failure branches.
    if (response.IsSuccess && response.Data) {
        Log("Successfully update user data from the backend for server id: " + serverId);
        return gameController->GetUserDataManager()->UpdateGameUserData(response.Data);
    }
    // A network failure is only logged: the player stays on the title screen and the server choice
    // stands. An answer that did come back but was refused, or held no data, goes further down and
    // restarts the game.
    if (!response.IsNetworkSuccess)
        return DebugLogHelper::LogException(std::runtime_error(
            "Fail to get game user data from backend when swapping server due to network error, serverId: " +
            serverId));
    DebugLogHelper::LogException(std::runtime_error(
        "Fail to get game user data from backend when swapping server due to backend response not success, serverId: " +
        serverId));
    gameController->RestartGame(true, false, false);
}

void PressStartState::ShowLoadingCircle() {
    // The exchange sets the flag and gives back its old value, so the first call gets false and
    // shows the circle, while a repeated call gets true and returns.
    if (std::exchange(isLoadingEnabled, true))
        return;
    loadingVisualizer->EnableLoadingCircleScreen();
}

void PressStartState::HideLoadingCircle() {
    // The exchange stands first in the condition, so the flag is cleared even when the visualizer
    // is already gone. A call without a shown circle does nothing.
    if (!std::exchange(isLoadingEnabled, false) || !loadingVisualizer)
        return;
    loadingVisualizer->DisableLoadingCircleScreen();
}

} // namespace pellinor
