#pragma once

#include "game/app/states/base_game_state.h"

namespace pellinor {

class AndroidPermissionManager;
class LoadingImageVisualizer;
class LoadingScreenLoader;

/// Where the machine starts: asks for the notification permission, starts the splash and brings in the loading
/// screen, then fetches the configuration.
class InitialState : public BaseGameState {
public:
    static constexpr char NOTIFICATION_PERMISSION_KEY[] = "NotificationPermission";

    explicit InitialState(const GameStateParam& param);
    ~InitialState() override;

    int Type() const override { return GameStateType::Initial; }
    bool IsRestartable() const override { return false; }
    void Initialize() override;
    void Dispose() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    Routine InitialRoutine();
    void SetupNavigation();

    Owned<LoadingScreenLoader> loadingScreenLoader;
    Owned<LoadingImageVisualizer> loadingImageVisualizer;
    Owned<AndroidPermissionManager> permissionManager;
    RoutineSlot initialRoutine;
};

} // namespace pellinor
