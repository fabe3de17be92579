#pragma once

#include "game/app/states/base_game_state.h"
#include "game/foundation/state/state_controller.h"

namespace pellinor {

class LoadingVisualizer;
class RestartState;
class SplashScreenVisualizer;
class StorytellingStateController;

/// The state machine that runs the application, from the splash screen through sign-in to the lobby and its battles.
class GameStateController : public StateController {
public:
    /// The tutorial, battle and lobby states play stories through the storytelling machine.
    GameStateController(GameController& gameController, StorytellingStateController& storytellingStateController);

    void InitStateMachine() { StartStateMachine(GameStateType::Initial); }
    void Dispose() override;
    void GoToRestartState(bool isGoToErrorState);
    /// Leaves the tutorial state and enters it again.
    void RestartTutorialState();

    /// Empty once the first configuration fetch has ended.
    const Owned<SplashScreenVisualizer>& GetSplashScreenVisualizer() const { return splashScreenVisualizer; }
    void DisposeSplashScreenVisualizer();
    /// The loading screen that stays up from one state to the next.
    LoadingVisualizer& GetLoadingVisualizer();
    const Ref<StorytellingStateController>& GetStorytellingStateController() const {
        return storytellingStateController;
    }

private:
    Owned<SplashScreenVisualizer> splashScreenVisualizer;
    Owned<LoadingVisualizer> loadingVisualizer;
    Ref<RestartState> restartState;
    Ref<StorytellingStateController> storytellingStateController;
};

} // namespace pellinor
