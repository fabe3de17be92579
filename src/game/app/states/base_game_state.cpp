/*
 * Gives the top-level states their common lifecycle and, where a state has a scene, ties the
 * loading of that scene to entering and leaving the state. Entering starts a load routine, which
 * ends in the success or the failure hook; leaving stops it. The flag isSceneLoaded is set before
 * either hook runs and also decides whether an additive scene may be unloaded. The registry at the
 * end collects the factories that the states add during static initialisation.
 */
#include "game/app/states/base_game_state.h"

#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/app/scene_load_helper.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/asset_manager.h"
#include "game/settings/graphic_settings_manager.h"

namespace pellinor {

BaseGameState::BaseGameState(const GameStateParam& param)
    : BaseStateWithContext(param.EventHandler), gameController(param.GameController),
      gameStateController(param.GameStateController) {}

void BaseGameState::Initialize() {
    BaseStateWithContext::Initialize();
    isDisposed = false;
    if (IsRestartable())
        AddTransitionTo(GameStateType::Restart);
}

void BaseGameState::Dispose() {
    BaseStateWithContext::Dispose();
    isDisposed = true;
}

void BaseGameState::LogEnterState() {
    Log("GameStateController: Entered " + Name() + " state");
}

void BaseGameState::LogExitState() {
    Log("GameStateController: Exit " + Name() + " state");
}

void BaseGameState::AddTransitionsTo(std::initializer_list<GameStateType::Id> destinations) {
    for (const GameStateType::Id destination : destinations) {
        if (Controller().HasState(destination))
            AddTransitionTo(destination);
    }
}

bool BaseGameState::ChangeState(GameStateType::Id state) {
    return gameStateController->ChangeState(state);
}

void BaseLoadSceneGameState::OnEnterState() {
    BaseGameState::OnEnterState();
    // A state that opts out here also leaves the render scale untouched.
    if (!IsLoadSceneWhenEnterState())
        return;
    LoadScene();
    if (const auto graphics = SharedContext::Get<GraphicSettingsManager>())
        graphics->UpdateRenderScaleSetting(Is3DScene());
}

// Clearing the flag makes a later UnloadAdditiveScene do nothing but warn, so a derived state that
// unloads its scene on exit must do so before calling this.
void BaseLoadSceneGameState::OnExitState() {
    loadSceneProcess.Stop();
    isSceneLoaded = false;
    BaseGameState::OnExitState();
}

Routine BaseLoadSceneGameState::UseLoadedScene() {
    Log("Scene " + SceneName() + " is already loaded.");
    co_await NextFrame();
    isSceneLoaded = true;
    OnSceneLoadSuccess();
}

void BaseLoadSceneGameState::FinishLoad(bool isSuccess) {
    Log("Load scene " + SceneName() + (isSuccess ? " success." : " failed."));
    isSceneLoaded = isSuccess;
    isSuccess ? OnSceneLoadSuccess() : OnSceneLoadFailed();
}

// Skips the load only if the scene is still both active and loaded one frame later; otherwise it
// falls through to a normal load.
Routine BaseLoadSingleSceneGameState::LoadSceneProcess() {
    Log("Current active scene: " + Scenes::Active() + ". Try to load scene: " + SceneName() + ".");
    if (Scenes::Active() == SceneName()) {
        Log("Scene " + SceneName() + " is already loaded.");
        co_await NextFrame();
        // A load that the previous state asked for may have replaced it meanwhile.
        if (Scenes::Active() == SceneName() && SceneLoadHelper::IsLoaded(SceneName())) {
            isSceneLoaded = true;
            co_return OnSceneLoadSuccess();
        }
    }
    Log("Start loading scene: " + SceneName() + ".");
    co_await SceneLoadHelper::LoadScene(SceneName(), Bind(this, &BaseLoadSingleSceneGameState::FinishLoad));
}

Routine BaseLoadAdditiveSceneGameState::LoadSceneProcess() {
    // This path obtains no handle, so unless an earlier load left one in resultScene,
    // UnloadAdditiveScene will leave the scene in place.
    if (SceneLoadHelper::IsLoaded(SceneName()))
        co_return co_await UseLoadedScene();
    co_await SceneLoadHelper::LoadAdditiveScene(
        SceneName(), Bind(this, [this](bool isSuccess, const Shared<AssetSceneHandle>& handle) {
            // Stored before FinishLoad, because the success hook may already call
            // UnloadAdditiveScene, which needs the handle.
            resultScene = handle;
            FinishLoad(isSuccess);
        }));
}

void BaseLoadAdditiveSceneGameState::UnloadAdditiveScene() {
    if (!isSceneLoaded || !resultScene)
        return LogWarning("Cannot unload scene " + SceneName() + " because it is not loaded.");
    // The flag and the handle stay set until the unload reports back, so IsSceneLoaded remains
    // true while it runs.
    StartRoutine(SceneLoadHelper::UnloadScene(
        resultScene, Bind(this, &BaseLoadAdditiveSceneGameState::OnUnloadAdditiveSceneSuccess)));
}

void BaseLoadAdditiveSceneGameState::OnUnloadAdditiveSceneSuccess() {
    Log("Unload scene " + SceneName() + ".");
    resultScene = nullptr;
    isSceneLoaded = false;
}

namespace {

// A function-local static is built on first use, so registrations from other .cpp files work
// whatever order their statics are initialised in.
std::vector<GameStateFactory>& Factories() {
    static std::vector<GameStateFactory> factories;
    return factories;
}

} // namespace

// The result exists so that REGISTER_GAME_STATE can call this from a static initialiser.
// Duplicates are kept: registering a class twice yields two factories.
bool GameStateRegistry::Add(GameStateFactory factory) {
    Factories().push_back(factory);
    return true;
}

const std::vector<GameStateFactory>& GameStateRegistry::All() {
    return Factories();
}

} // namespace pellinor
