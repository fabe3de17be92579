#pragma once

#include "game/app/states/base_game_state.h"

namespace pellinor {

class FetchConfigManager;
class LoadingVisualizer;
class LoginVisualizer;
class MaintenanceBypassCheck;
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
    void OnFetchConfigCompleted(bool isValid);
    void OnSplashScreenComplete();
    void OnRequestTokenCreated(bool isSuccess, const std::string& token, int64_t serverTime);
    void ClearState();

    bool isValidData = false;
    bool isFetchConfigComplete = false;
    bool isSplashScreenComplete = false;
    bool isGameDataLoaded = false;
    std::optional<bool> isCreateTokenCompleted;
    std::optional<bool> shouldBypassMaintenance;
    Owned<FetchConfigManager> fetchConfigManager;
    Owned<LoadingVisualizer> loadingVisualizer;
    Owned<WelcomeScreenVisualizer> welcomeScreenVisualizer;
    Owned<LoginVisualizer> loginVisualizer;
    Owned<MaintenanceBypassCheck> maintenanceBypassCheck;
    Subscriptions subscriptions;
    RoutineSlot loadDataProcess;
};

} // namespace pellinor
