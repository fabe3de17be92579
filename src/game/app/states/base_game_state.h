#pragma once

#include "engine/scene/scenes.h"
#include "game/foundation/state/base_state_with_context.h"

namespace pellinor {

class AssetSceneHandle;
class GameController;
class GameStateController;

namespace GameStateType {
enum Id {
    Restart = -2,
    Error,
    Initial,
    FetchConfig,
    WelcomeScreen,
    Authentication,
    Login,
    PressStart,
    StartLoadingRemote,
    Tutorial,
    WaitingRemoteContent,
    Exploration,
    GamePlaying,
    PrewarmShaderGame,
    SkipTutorial,
    Lobby,
    Opening,
    SettingBenchmark,
};
} // namespace GameStateType

/// The bundle that every top-level state is constructed with; one is shared by all of them.
struct GameStateParam {
    IStateHandler* EventHandler;
    pellinor::GameController* GameController;
    pellinor::GameStateController* GameStateController;
};

/// One of the top-level states of the application.
class BaseGameState : public BaseStateWithContext {
public:
    explicit BaseGameState(const GameStateParam& param);

    /// Allows the change to Restart, for a state that is restartable.
    void Initialize() override;
    void Dispose() override;
    virtual bool IsRestartable() const { return true; }
    bool IsDisposed() const { return isDisposed; }

protected:
    void LogEnterState() override;
    void LogExitState() override;
    /// Skips a destination that the machine has no state for, as long as its feature has not arrived.
    void AddTransitionsTo(std::initializer_list<GameStateType::Id> destinations);
    bool ChangeState(GameStateType::Id state);

    Ref<GameController> gameController;
    Ref<GameStateController> gameStateController;

private:
    bool isDisposed = false;
};

/// A top-level state that has a scene.
class BaseLoadSceneGameState : public BaseGameState {
public:
    using BaseGameState::BaseGameState;

    virtual std::string SceneName() const = 0;
    /// Whether the scene replaces those that are loaded or joins them.
    virtual SceneLoadMode LoadSceneMode() const = 0;
    virtual bool Is3DScene() const { return false; }
    virtual bool IsLoadSceneWhenEnterState() const { return true; }
    bool IsSceneLoaded() const { return isSceneLoaded; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void LoadScene() { loadSceneProcess.Restart(LoadSceneProcess()); }
    virtual Routine LoadSceneProcess() = 0;
    virtual void OnSceneLoadSuccess() = 0;
    virtual void OnSceneLoadFailed() = 0;

    Routine UseLoadedScene();
    void FinishLoad(bool isSuccess);

    bool isSceneLoaded = false;

private:
    RoutineSlot loadSceneProcess;
};

/// Its scene replaces those that are loaded.
class BaseLoadSingleSceneGameState : public BaseLoadSceneGameState {
public:
    using BaseLoadSceneGameState::BaseLoadSceneGameState;
    SceneLoadMode LoadSceneMode() const final { return SceneLoadMode::Single; }

protected:
    Routine LoadSceneProcess() override;
};

/// Its scene joins those that are loaded, until the state unloads it.
class BaseLoadAdditiveSceneGameState : public BaseLoadSceneGameState {
public:
    using BaseLoadSceneGameState::BaseLoadSceneGameState;
    SceneLoadMode LoadSceneMode() const final { return SceneLoadMode::Additive; }

protected:
    Routine LoadSceneProcess() override;
    virtual void UnloadAdditiveScene();
    virtual void OnUnloadAdditiveSceneSuccess();

private:
    Shared<AssetSceneHandle> resultScene;
};

using GameStateFactory = Owned<BaseGameState> (*)(const GameStateParam& param);

/// The list of top-level states that the machine is built from. A state joins it with one line in its own .cpp:
///
///     REGISTER_GAME_STATE(LobbyState);
///
/// The machine creates and initialises them in its own fixed order of ids, whatever the order of registration.
class GameStateRegistry {
public:
    static bool Add(GameStateFactory factory);
    static const std::vector<GameStateFactory>& All();
};

template <class State>
Owned<BaseGameState> MakeGameState(const GameStateParam& param) {
    return MakeOwned<State>(param);
}

} // namespace pellinor

#define REGISTER_GAME_STATE(Class)                                                                                     \
    [[maybe_unused]] static const bool IS_GAME_STATE_REGISTERED_##Class =                                              \
        ::pellinor::GameStateRegistry::Add(&::pellinor::MakeGameState<Class>)
