/*
 * Runs the first steps of the app in one coroutine: it settles the notification permission, shows
 * the splash, builds the navigation route, loads the loading screen and then moves on to the
 * configuration fetch. The loading screen objects last from Initialize to Dispose, while the
 * permission manager exists only between entry and exit.
 */
#include "game/app/states/initial_state.h"

#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/app/game_state_controller.h"
#include "game/app/visualizers/loading_screen_visualizers.h"
#include "game/app/visualizers/splash_screen_visualizer.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/shared_context.h"
#include "game/services/notifications/permission_manager.h"

namespace pellinor {

REGISTER_GAME_STATE(InitialState);

InitialState::InitialState(const GameStateParam& param) : BaseGameState(param) {}
InitialState::~InitialState() = default;

void InitialState::Initialize() {
    BaseGameState::Initialize();
    loadingScreenLoader = MakeOwned<LoadingScreenLoader>();
    loadingScreenLoader->Init();
    loadingImageVisualizer = MakeOwned<LoadingImageVisualizer>();
    AddTransitionsTo({GameStateType::FetchConfig});
}

void InitialState::Dispose() {
    if (loadingScreenLoader)
        loadingScreenLoader->Dispose();
    if (loadingImageVisualizer)
        loadingImageVisualizer->Dispose();
    BaseGameState::Dispose();
}

void InitialState::OnEnterState() {
    BaseGameState::OnEnterState();
    // Has to exist before the coroutine starts, which uses it in its first line.
    permissionManager = MakeOwned<AndroidPermissionManager>();
    initialRoutine.Restart(InitialRoutine());
}

void InitialState::OnExitState() {
    // The coroutine's wait reads permissionManager, so it is stopped before the manager is
    // disposed and cleared.
    initialRoutine.Stop();
    if (permissionManager)
        permissionManager->Dispose();
    permissionManager = nullptr;
    BaseGameState::OnExitState();
}

Routine InitialState::InitialRoutine() {
    permissionManager->RequestNotificationPermission();
    // Waits for the player's answer, not for consent: a refusal ends the wait too and is stored as
    // 0 below.
    co_await WaitUntil([this] { return permissionManager->HasUserAuthorizedNotificationPermission(); });
    Service<Preferences>().SetInt(NOTIFICATION_PERMISSION_KEY,
                                  permissionManager->HasUserAllowedNotificationPermission() ? 1 : 0);
    if (const auto& splash = gameStateController->GetSplashScreenVisualizer())
        splash->ShowSplashScreen();
    SetupNavigation();
    loadingScreenLoader->LoadLoadingScreen();
    co_await WaitUntil([this] { return loadingScreenLoader->IsLoadDone(); });
    // Initialised only once the loading screen is in, hence after the wait.
    loadingImageVisualizer->Init();
    ChangeState(GameStateType::FetchConfig);
}

void InitialState::SetupNavigation() {
    const Ref<BaseState> lobby = gameStateController->HasState(GameStateType::Lobby)
                                     ? gameStateController->TryGetStateByIndex(GameStateType::Lobby)
                                     : nullptr;
    // The cast gives null for a null pointer too, so a missing lobby and one that cannot be
    // traversed both end at the log below, as does a missing navigation manager. The start-up goes
    // on without a route.
    auto* root = dynamic_cast<IStateTraversal*>(lobby.Get());
    const auto navigation = SharedContext::Get<StateNavigationManager>();
    if (root && navigation)
        return navigation->GenerateNavigationRoute(root);
    LogError(fmt::format("[{0}].{1} : not found root[{2}]", "GameStateController", "SetupNavigation",
                         static_cast<int>(GameStateType::Lobby)));
}

} // namespace pellinor
