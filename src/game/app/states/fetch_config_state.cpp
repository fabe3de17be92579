/*
 * Takes the start-up from the configuration fetch to the welcome screen, or to the error state
 * when a step fails. OnSceneLoadSuccess creates the helpers, subscribes to their events and starts
 * LoadDataProcess, a coroutine that runs the steps in order. The event handlers do little more
 * than set flags and optionals, and the coroutine waits on these between steps. An empty optional
 * means that no answer has come yet, while false means that the answer was a failure. ClearState
 * resets this shared state on exit, so that a later entry waits for fresh answers.
 */
#include "game/app/states/fetch_config_state.h"

#include "engine/core/random.h"
#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/app/maintenance_manager.h"
#include "game/app/region_manager.h"
#include "game/app/visualizers/login_visualizer.h"
#include "game/app/visualizers/splash_screen_visualizer.h"
#include "game/app/visualizers/welcome_screen_visualizer.h"
#include "game/app/welcome_scene.h"
#include "game/backend/authentication_manager.h"
#include "game/backend/config/fetch_config_manager.h"
#include "game/backend/config/maintenance_bypass.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/hub/network_signalr_controller.h"
#include "game/backend/network_backend_manager.h"
#include "game/data/game_data_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/time_manager.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/notifications/push_messaging_manager.h"
#include "game/services/settings/option_setting_controller.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

REGISTER_GAME_STATE(FetchConfigState);

namespace {
constexpr char MAINTENANCE_ID_KEY[] = "MaintenanceId";
} // namespace

FetchConfigState::FetchConfigState(const GameStateParam& param) : BaseLoadSingleSceneGameState(param) {}
FetchConfigState::~FetchConfigState() = default;

void FetchConfigState::Initialize() {
    BaseLoadSingleSceneGameState::Initialize();
    // The welcome screen is a target only if the controller has that state, and its condition also
    // demands a valid configuration. The error state carries no condition, so it can be reached
    // from a failure at any step.
    if (gameStateController->HasState(GameStateType::WelcomeScreen))
        AddTransitionTo(GameStateType::WelcomeScreen, [this] { return isValidData; });
    AddTransitionsTo({GameStateType::Error});
}

void FetchConfigState::OnEnterState() {
    // ClearState returns early when the scene never loaded, so these two are reset on entry as
    // well. It happens before the base entry, which starts the scene load.
    isValidData = false;
    isFetchConfigComplete = false;
    BaseLoadSingleSceneGameState::OnEnterState();
}

void FetchConfigState::OnExitState() {
    ClearState();
    BaseLoadSingleSceneGameState::OnExitState();
}

void FetchConfigState::OnSceneLoadSuccess() {
    fetchConfigManager = MakeOwned<FetchConfigManager>(*gameController->GetRemoteConfigController());
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loginVisualizer = MakeOwned<LoginVisualizer>();
    welcomeScreenVisualizer = MakeOwned<WelcomeScreenVisualizer>();

    // Every subscription is made before FetchConfig is called below, so a result that arrives at
    // once still finds its handler.
    subscriptions.Add(fetchConfigManager->EventFetchConfigCompleted, this, &FetchConfigState::OnFetchConfigCompleted);
    const auto& splash = gameStateController->GetSplashScreenVisualizer();
    if (splash)
        subscriptions.Add(splash->EventSplashScreenCompleted, this, &FetchConfigState::OnSplashScreenComplete);
    subscriptions.Add(gameController->GetGameDataManager()->EventLoadGameDataCompleted, this,
                      [this] { isGameDataLoaded = true; });
    subscriptions.Add(gameController->GetAuthenticationManager()->EventRequestTokenCreated, this,
                      &FetchConfigState::OnRequestTokenCreated);
    subscriptions.Add(welcomeScreenVisualizer->EventDownloadAssetConfirmed, this, &FetchConfigState::OnAgreeToLoadData);

    fetchConfigManager->FetchConfig();
    loadingVisualizer->Init();
    loadingVisualizer->DisableAllLoadingScreens();
    loadDataProcess.Restart(LoadDataProcess());
    // Without a splash no completion event will come, so the step counts as done from the start.
    isSplashScreenComplete = !splash;
}

// Has three outcomes. An unreadable configuration shows the restart popup and stays in this state,
// another invalid one leads to the error state, and a valid one sets the flag that LoadDataProcess
// waits for first. In both invalid cases that flag stays false, so the coroutine does not go past
// its first wait.
void FetchConfigState::OnFetchConfigCompleted(bool isValid) {
    isValidData = isValid;
    // Settings that could not be read may be read on the next fetch, which the popup's button starts; a version that
    // is no longer supported leads to the store.
    if (!isValid && gameController->GetRemoteConfigController()->IsGameConfigUnreadable())
        return gameController->GetErrorMessageController()->ShowRestartError(
            ErrorCodes::Network::REMOTE_SERVICE_CONFIG);
    if (!isValid)
        return static_cast<void>(ChangeState(GameStateType::Error));
    if (!IsDisposed())
        isFetchConfigComplete = true;
}

void FetchConfigState::OnSplashScreenComplete() {
    if (const auto& splash = gameStateController->GetSplashScreenVisualizer())
        splash->HideSplashScreenCanvas();
    isSplashScreenComplete = true;
}

// Records the answer for whichever wait is pending, in CheckBypassMaintenanceProcess or
// LoadDataProcess. A failure is stored as false and not left empty, or those waits would not end.
// The server time is applied before the hub connection is started.
void FetchConfigState::OnRequestTokenCreated(bool isSuccess, const std::string&, int64_t serverTime) {
    isCreateTokenCompleted = isSuccess;
    if (isSuccess)
        gameController->GetTimeManager()->SetTimestamp(serverTime);
    else
        LogError("Failed To Create Token");
    // The exchange reads the flag and clears it in one step, so a further token does not start the
    // connection a second time.
    if (isSuccess && std::exchange(isSignalRWaitingForToken, false))
        StartSignalRConnection();
}

void FetchConfigState::StartSignalRConnection() {
    NetworkBackendManager& backend = *gameController->GetNetworkBackendManager();
    if (backend.SignalRController())
        backend.SignalRController()->StartSignalRConnection(false);
}

void FetchConfigState::OnAgreeToLoadData() {
    if (welcomeScreenVisualizer)
        welcomeScreenVisualizer->HideDownloadAssetPopup();
}

// The id is stored on first use and returned unchanged afterwards, so the error screen and the
// bypass request agree on it, also after a restart. Leading zeros are not written: bits of 255
// give "FF", while -1 gives "FFFFFFFF".
std::string FetchConfigState::GetMaintenanceBypassUniqueId() {
    Preferences& preferences = Service<Preferences>();
    std::string id = preferences.GetString(MAINTENANCE_ID_KEY);
    if (!id.empty())
        return id;
    // Any 32-bit value; a negative one shows in its two's-complement form, so eight digits.
    id = fmt::format("{:X}", static_cast<uint32_t>(Random::Cosmetic().NextBits()));
    preferences.SetString(MAINTENANCE_ID_KEY, id);
    return id;
}

// Leaves its result in shouldBypassMaintenance, which the caller reads after awaiting it. The
// request is sent only once a token exists, and a failed token counts as a refusal. The parameters
// are taken by value so that the coroutine keeps its own copies while it is suspended.
Routine FetchConfigState::CheckBypassMaintenanceProcess(std::string apiAddress, Shared<GameEnvironmentConfig> config) {
    gameController->GetAuthenticationManager()->CreateToken(apiAddress, config->AuthCredential, config->AuthUserName,
                                                            config->AuthPassword);
    co_await WaitUntil([this] { return isCreateTokenCompleted.has_value(); });
    if (!*isCreateTokenCompleted) {
        LogError("Failed to create token. Unable to check bypass maintenance.");
        shouldBypassMaintenance = false;
        co_return;
    }
    checkMaintenanceBypassRequest.Replace<CheckMaintenanceBypassRequest>(
        GetMaintenanceBypassUniqueId(), Bind(this, &FetchConfigState::OnMaintenanceBypassCallback));
    // Ends on any answer, a refusal or an error included, because the callback always stores a
    // value.
    co_await WaitUntil([this] { return shouldBypassMaintenance.has_value(); });
    checkMaintenanceBypassRequest.Cancel();
}

void FetchConfigState::OnMaintenanceBypassCallback(const EventResponseModel<MaintenanceBypassModel>& response) {
    // Refusal is set first and replaced only by a complete, successful response. Both error
    // branches thus leave a value behind, without which CheckBypassMaintenanceProcess would keep
    // waiting.
    shouldBypassMaintenance = false;
    if (response.IsNetworkSuccess && response.IsSuccess && response.Data)
        shouldBypassMaintenance = response.Data->IsAllowedToBypass;
    else if (response.IsNetworkSuccess)
        DebugLogHelper::LogError("Fail to check maintenance bypass from the backend.",
                                 LogChannel::StagingAndDevelopment);
    else
        DebugLogHelper::LogError("Fail to check maintenance bypass from the network layer.",
                                 LogChannel::StagingAndDevelopment);
}

// Returns the API address that the token requests use, after handing the whole server entry to the
// network backend. An empty result means that no server or no configuration for it was found, and
// LoadDataProcess then goes to the error state.
std::optional<std::string> FetchConfigState::TrySetInitialServerUri() {
    const std::optional<ServerInfo> server = gameController->GetRegionManager()->TryGetSelectedOrDefaultServerConfig();
    if (!server || !server->ServerConfig) {
        const std::string message = "Fail to set initial server url. Server config not found. ServerId: " +
                                    (server ? server->ServerId : std::string());
        LogError(message);
        return std::nullopt;
    }
    const ServerConfig& config = *server->ServerConfig;
    gameController->GetNetworkBackendManager()->SetServerData(server->ServerId, config.API, config.GameplayAPI,
                                                              config.BroadcastAPIs, config.BroadcastHubs);
    return config.API;
}

void FetchConfigState::SendAnalyticsNotificationPromptFirstTime() {
    // It is the key's presence that counts, not its value: a player who refused has 0 stored, and
    // that also means the event has been sent.
    if (!Service<Preferences>().HasKey("AnalyticsNotificationSent"))
        notificationPromptProcess.Restart(SendAnalyticsNotificationPromptWhenReady());
}

// The analytics services start while the configuration is fetched, and an event sent before they have would be lost
// while the preference says it went out; one that never starts leaves it for the next launch.
Routine FetchConfigState::SendAnalyticsNotificationPromptWhenReady() {
    co_await WaitUntil([this] {
        const auto& analytics = gameController->GetPelAnalyticsHandler();
        return analytics && analytics->IsManagerInitialized();
    });
    Preferences& preferences = Service<Preferences>();
    // InitialState writes this preference under the same key, as 1 for allowed and 0 for refused,
    // before it changes to this state. The two key strings have to stay equal.
    const int permission = preferences.GetInt("NotificationPermission");
    gameController->GetPelAnalyticsHandler()->SendRegisterCompleteNotificationPrompt(permission == 1);
    // Written only after the event is sent. If the state is left during the wait above, the key
    // stays absent and the next launch tries again.
    preferences.SetInt("AnalyticsNotificationSent", permission);
}

// The main sequence: configuration and canvas, server address, maintenance check, token and hub,
// splash, game data and texts, push messages, then the welcome screen. A step that cannot succeed
// ends the coroutine, after a change to the error state or a restart popup.
Routine FetchConfigState::LoadDataProcess() {
    // The loader is looked up anew on each poll, so it may also be registered after this wait has
    // begun.
    co_await WaitUntil([this] {
        const auto loader = SharedContext::Get<LoginCanvasLoader>();
        return isFetchConfigComplete && loader && loader->IsLoadDone();
    });
    if (IsDisposed())
        co_return;
    // A canvas that failed to load would otherwise hold the start-up here for good.
    if (!SharedContext::Get<LoginCanvasLoader>()->HasLoginCanvas()) {
        LogError("The login canvas failed to load. Change to error state.");
        co_return static_cast<void>(ChangeState(GameStateType::Error));
    }
    welcomeScreenVisualizer->Init();
    loginVisualizer->Init();
    loginVisualizer->SetActiveLoginCanvas(true);
    loginVisualizer->HideLoginPanel();

    const std::optional<std::string> apiUri = TrySetInitialServerUri();
    // Runs in a slot of its own, so the start-up does not wait for the analytics services.
    SendAnalyticsNotificationPromptFirstTime();
    if (!apiUri) {
        LogError("Fail to set the backend server to connect to.");
        co_return static_cast<void>(ChangeState(GameStateType::Error));
    }

    RemoteConfigController& remoteConfig = *gameController->GetRemoteConfigController();
    const Shared<GameEnvironmentConfig> config = remoteConfig.GetGameEnvironmentConfig();
    if (remoteConfig.IsMaintenance()) {
        // Without the bypass check a maintenance ends the start-up here, before any token is
        // requested. With it, the player goes on only if the backend explicitly allows it, as a
        // missing answer is read as false.
        if (!config->IsCheckBypassMaintenance) {
            Log("Maintenance is active. Change to error state to display maintenance message.");
            co_return static_cast<void>(ChangeState(GameStateType::Error));
        }
        Log("Start checking for bypass maintenance.");
        // The check creates the token itself, so it is not requested again below.
        co_await CheckBypassMaintenanceProcess(*apiUri, config);
        if (!shouldBypassMaintenance.value_or(false)) {
            Log("Checked for bypass, the result does not allow to bypass maintenance. Change to error state to "
                "display maintenance message.");
            co_return static_cast<void>(ChangeState(GameStateType::Error));
        }
        Log("Checked for bypass, the result allow to bypass maintenance. Apply force bypass maintenance.");
        remoteConfig.ForceByPassMaintenance();
    }

    // A token kept from before a restart may be one that the server has let expire, so the hub waits for this start's.
    if (isCreateTokenCompleted.value_or(false))
        StartSignalRConnection();
    else
        isSignalRWaitingForToken = true;
    // Tests whether an answer exists, not whether it was a success. After a bypass check the token
    // is there and the hub has just been started, so nothing more is requested. Otherwise the
    // waiting flag is set first and the token requested second, so that even an immediate answer
    // finds the flag and starts the hub.
    if (!isCreateTokenCompleted)
        gameController->GetAuthenticationManager()->CreateToken(*apiUri, config->AuthCredential, config->AuthUserName,
                                                                config->AuthPassword);

    const auto& splash = gameStateController->GetSplashScreenVisualizer();
    // The splash holds the sequence only while it is still on screen.
    if (splash && splash->IsSplashScreenActive())
        co_await WaitUntil([this] { return isSplashScreenComplete; });

    const Ref<GameDataManager> gameData = gameController->GetGameDataManager();
    if (!gameData) {
        LogError("GameDataManager is null. Fail to call GameDataManager.LoadRemoteGameConfig()");
        co_return static_cast<void>(ChangeState(GameStateType::Error));
    }
    gameData->LoadRemoteGameConfig();
    LocalizationHelper::SetLanguage(OptionSettingController::GetLanguageSetting());
    // For the token any answer is enough here, since a failure has to get past this wait to reach
    // the popup below.
    co_await WaitUntil([this] {
        return !LocalizationHelper::IsSettingLocalization() && isGameDataLoaded && isCreateTokenCompleted.has_value();
    });
    // Without a token nothing can be signed in. The popup's button starts the game again, which asks for a new one;
    // it waits behind a network error that the token request has shown already.
    if (!*isCreateTokenCompleted)
        co_return gameController->GetErrorMessageController()->ShowRestartError(
            ErrorCodes::Authentication::AUTHEN_USER_DATA_EXCEPTION);

    co_await WaitInitializePushMessaging();
    const Ref<MaintenanceManager> maintenance = gameController->GetMaintenanceManager().Get();
    // With a bypass in force the first test settles it and Schedule is not called, so no cut-off
    // is set for that player. Otherwise the maintenance date is scheduled, and the welcome screen
    // follows unless that time has already passed.
    if (remoteConfig.IsByPassMaintenance() ||
        maintenance->Schedule(config->MaintenanceDate) != MaintenanceManager::ScheduleResult::TimeAlreadyPassed)
        ChangeState(GameStateType::WelcomeScreen);
}

// A push service that fails to start is not waited for: the game goes on without push messages.
Routine FetchConfigState::WaitInitializePushMessaging() {
    const Ref<PelPushMessagingManager> push = gameController->GetPushMessagingManager().Get();
    if (!push || push->IsPushMessagingInitialized())
        co_return;
    // A failure from an earlier attempt is not retried: the wait below then ends at once and the
    // error is logged.
    if (!push->HasInitializationFailed())
        push->InitializePushMessaging();
    // The reference is tested again on each poll, so the wait also ends if it turns null in the
    // meantime.
    co_await WaitUntil(
        [push] { return !push || push->IsPushMessagingInitialized() || push->HasInitializationFailed(); });
    if (push && push->HasInitializationFailed())
        LogError("Push messaging could not be initialised. The game goes on without push messages.");
}

void FetchConfigState::ClearState() {
    // The helpers and subscriptions are made in OnSceneLoadSuccess, so there is nothing to undo if
    // the scene never loaded.
    if (!IsSceneLoaded())
        return;
    // Goes first, so that no event reaches a handler while the objects it uses are being disposed.
    subscriptions.Clear();
    isCreateTokenCompleted.reset();
    isSignalRWaitingForToken = false;
    checkMaintenanceBypassRequest.Cancel();
    shouldBypassMaintenance.reset();
    if (welcomeScreenVisualizer)
        welcomeScreenVisualizer->HideDownloadAssetPopup();
    isGameDataLoaded = false;
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    loadingVisualizer = nullptr;
    // The splash belongs to the state controller and was shown by InitialState, but its use ends
    // with this state.
    gameStateController->DisposeSplashScreenVisualizer();
    if (fetchConfigManager)
        fetchConfigManager->Dispose();
    fetchConfigManager = nullptr;
    if (welcomeScreenVisualizer)
        welcomeScreenVisualizer->Dispose();
    welcomeScreenVisualizer = nullptr;
    if (loginVisualizer)
        loginVisualizer->Dispose();
    loginVisualizer = nullptr;
    // Both coroutines read members that have just been reset or released, so neither may resume
    // after this point.
    loadDataProcess.Stop();
    notificationPromptProcess.Stop();
    isValidData = isSplashScreenComplete = isFetchConfigComplete = false;
}

} // namespace pellinor
