#pragma once

#include "game/app/states/base_game_state.h"
#include "game/backend/request_slot.h"

namespace pellinor {

class FetchConfigManager;
class LoadingVisualizer;
class LoginVisualizer;
struct GameEnvironmentConfig;
struct MaintenanceBypassModel;
template <class T>
struct EventResponseModel;
class WelcomeScreenVisualizer;

/// Prepares everything before the welcome screen: the remote configuration, the region's server, the maintenance
/// check, the hub, the request token, the game data and the texts.
class FetchConfigState : public BaseLoadSingleSceneGameState {
public:
    explicit FetchConfigState(const GameStateParam& param);
    ~FetchConfigState() override;

    int Type() const override { return GameStateType::FetchConfig; }
    std::string SceneName() const override { return "Welcome"; }
    void Initialize() override;

    /// The code that a player reads out to be let in during a maintenance. It is made on first use and kept.
    static std::string GetMaintenanceBypassUniqueId();

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void OnSceneLoadSuccess() override;
    void OnSceneLoadFailed() override { ChangeState(GameStateType::Error); }

private:
    Routine LoadDataProcess();
    Routine WaitInitializePushMessaging();
    [[nodiscard]] std::optional<std::string> TrySetInitialServerUri();
    void SendAnalyticsNotificationPromptFirstTime();
    Routine SendAnalyticsNotificationPromptWhenReady();
    void OnFetchConfigCompleted(bool isValid);
    void OnSplashScreenComplete();
    void OnRequestTokenCreated(bool isSuccess, const std::string& token, int64_t serverTime);
    void StartSignalRConnection();
    void OnAgreeToLoadData();
    Routine CheckBypassMaintenanceProcess(std::string apiAddress, Shared<GameEnvironmentConfig> config);
    void OnMaintenanceBypassCallback(const EventResponseModel<MaintenanceBypassModel>& response);
    void ClearState();

    bool isValidData = false;
    bool isFetchConfigComplete = false;
    bool isSplashScreenComplete = false;
    bool isGameDataLoaded = false;
    std::optional<bool> isCreateTokenCompleted;
    /// The hub refuses a client without a request token, so the connection waits for this start's.
    bool isSignalRWaitingForToken = false;
    std::optional<bool> shouldBypassMaintenance;
    Owned<FetchConfigManager> fetchConfigManager;
    Owned<LoadingVisualizer> loadingVisualizer;
    Owned<WelcomeScreenVisualizer> welcomeScreenVisualizer;
    Owned<LoginVisualizer> loginVisualizer;
    RequestSlot checkMaintenanceBypassRequest;
    Subscriptions subscriptions;
    RoutineSlot loadDataProcess;
    RoutineSlot notificationPromptProcess;
};

} // namespace pellinor
