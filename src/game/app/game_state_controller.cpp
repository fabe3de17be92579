/*
 * Builds the application's states from a registry, puts them in a fixed order and hands them to
 * the base state machine, which owns them from then on. The constructor does all of this, so a
 * finished controller has its states and transitions ready before the machine is started. It also
 * keeps the two screens that outlast a single state: the splash screen, made at once, and the
 * loading screen, made on demand. Restarts of the game or of the tutorial go through here too.
 */
#include "game/app/game_state_controller.h"
#include "game/app/states/restart_state.h"
#include "game/app/visualizers/splash_screen_visualizer.h"
#include "game/story/storytelling_state_controller.h"
#include "game/ui/loading_visualizer.h"

#include <algorithm>

namespace pellinor {
namespace {

// The order in which the states are created and initialised; each registers its transitions in that order.
constexpr GameStateType::Id CREATION_ORDER[] = {
    GameStateType::Initial,
    GameStateType::FetchConfig,
    GameStateType::WelcomeScreen,
    GameStateType::Authentication,
    GameStateType::Login,
    GameStateType::PressStart,
    GameStateType::StartLoadingRemote,
    GameStateType::SkipTutorial,
    GameStateType::Opening,
    GameStateType::Tutorial,
    GameStateType::WaitingRemoteContent,
    GameStateType::PrewarmShaderGame,
    GameStateType::GamePlaying,
    GameStateType::Lobby,
    GameStateType::Exploration,
    GameStateType::Error,
    GameStateType::Restart,
    GameStateType::SettingBenchmark,
};

// The position in CREATION_ORDER: Initial gives 0 and FetchConfig 1. A type missing from the list
// gives 18, the length of the list, and so sorts behind the listed ones.
size_t CreationRank(int type) {
    return std::ranges::find(CREATION_ORDER, type) - std::begin(CREATION_ORDER);
}

} // namespace

GameStateController::GameStateController(GameController& gameController,
                                         StorytellingStateController& storytellingStateController)
    : StateController(nullptr), storytellingStateController(&storytellingStateController) {
    const GameStateParam param{this, &gameController, this};
    // Made before the factories run, so a state that asks for the splash screen while it is built
    // or initialised finds one.
    splashScreenVisualizer = MakeOwned<SplashScreenVisualizer>();
    splashScreenVisualizer->Init();

    std::vector<Owned<BaseGameState>> created;
    for (const GameStateFactory factory : GameStateRegistry::All())
        created.push_back(factory(param));
    // The registry's own order does not matter after this. States of equal rank keep the order in
    // which they were registered.
    std::ranges::stable_sort(created, {},
                             [](const Owned<BaseGameState>& state) { return CreationRank(state->Type()); });
    for (Owned<BaseGameState>& state : created) {
        // Has to happen before the move below empties the pointer. The state itself stays at its
        // address when its owner moves, so the reference holds.
        if (state->Type() == GameStateType::Restart)
            restartState = &static_cast<RestartState&>(*state);
        AddState(std::move(state));
    }
    // Runs after the last AddState, so a state that registers a transition can count on its target
    // being there.
    InitializeStates();
}

void GameStateController::Dispose() {
    DisposeSplashScreenVisualizer();
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    loadingVisualizer = nullptr;
    StateController::Dispose();
    restartState = nullptr;
    storytellingStateController = nullptr;
}

// The flag is set before the change of state, so that the restart state already has it when it is
// entered.
void GameStateController::GoToRestartState(bool isGoToErrorState) {
    if (IsCurrentState(GameStateType::Restart))
        return LogError("Cannot restart, already at Restart state");
    if (restartState)
        restartState->SetGoToErrorState(isGoToErrorState);
    ChangeState(GameStateType::Restart);
}

void GameStateController::RestartTutorialState() {
    if (!IsCurrentState(GameStateType::Tutorial))
        return LogError("Cannot restart Tutorial state, you are not at Tutorial state");
    // Exits and enters the state directly instead of through ChangeState, so the tutorial remains
    // the current state throughout.
    const Ref<BaseState> tutorial = CurrentState();
    tutorial->ExitState();
    tutorial->EnterState();
}

void GameStateController::DisposeSplashScreenVisualizer() {
    if (splashScreenVisualizer)
        splashScreenVisualizer->Dispose();
    splashScreenVisualizer = nullptr;
}

LoadingVisualizer& GameStateController::GetLoadingVisualizer() {
    if (!loadingVisualizer) {
        loadingVisualizer = MakeOwned<LoadingVisualizer>();
        loadingVisualizer->Init();
    }
    return *loadingVisualizer;
}

} // namespace pellinor
