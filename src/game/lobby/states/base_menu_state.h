#pragma once

#include "game/foundation/navigation/base_state_with_navigation.h"
#include "game/lobby/menu_state_controller.h"

namespace pellinor {

class CameraOverlayController;
class CoroutineHelper;
class GameDataManager;
class GameDataSoundManager;
class GameEventServiceManager;
class LoadingVisualizer;
class LobbyState;
class TutorialManager;
class UserDataManager;

/// The base of the main menu and of every feature menu of the lobby: the shared managers, the lobby as parent, the
/// menu music and a loading screen of the state's own.
class BaseMenuState : public BaseStateWithParent<LobbyState> {
public:
    explicit BaseMenuState(const MenuStateParam& param);
    ~BaseMenuState() override;

    void Initialize() override;
    void Dispose() override;

    /// Asks the menu machine for the change, and answers whether it was made.
    bool SetState(StateKey stateIndex);
    /// False while a navigation passes through this menu on its way to a deeper state.
    virtual bool IsBGMPlayable() const;
    /// Stops the state's routines; called on exit and disposal.
    virtual void CleanupStateRoutines() {}
    /// Plays the music that the menu music table gives the state's class; a class without an entry changes nothing.
    void StartPlayMenuStateBGM(const BaseMenuState& state, bool isLoadingRequired, bool isRestartPlay);
    const Owned<LoadingVisualizer>& GetLoadingVisualizer() const { return loadingVisualizer; }
    bool IsDisposed() const { return isDisposed; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void LogError(std::string_view message) const override;
    void LogException(std::string_view message) const;
    /// Whether the running navigation is headed for the named state.
    bool IsNavigatingTo(std::string_view stateName) const;
    bool IsNavigating() const;

    Ref<MenuStateController> menuStateController;
    Ref<UserDataManager> userDataManager;
    Ref<GameDataManager> gameDataManager;
    Ref<GameController> gameController;
    Ref<CoroutineHelper> routineHelper;
    Ref<GameDataSoundManager> gameDataSoundManager;
    Ref<GameEventServiceManager> gameEventServiceManager;
    Ref<TutorialManager> tutorialManager;
    Ref<CameraOverlayController> explorationOverlayCamera;
    Owned<LoadingVisualizer> loadingVisualizer;

private:
    void DisposeLoadingVisualizer();

    bool isDisposed = false;
};

} // namespace pellinor
