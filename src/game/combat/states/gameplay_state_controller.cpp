/*
 * Builds the battle's state machine and holds what its states share. `GameplayStateCore` gives
 * each state its handles to the controllers and the sound manager, along with helpers for changing
 * state and playing sounds. The controller is set up in two stages: the constructor creates the
 * combat screen and registers and initialises the states, then `Initialize` creates the other
 * shared objects and brings up the machine. Pausing and resuming reach the controller as events
 * from the combat and pause states, and `Dispose` takes everything down again in a fixed order.
 */
#include "game/combat/states/gameplay_state_controller.h"

#include "game/app/game_controller.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/presentation/camera/boss_combat_handler.h"
#include "game/combat/presentation/cutscenes/cutscene_transition_visualizer.h"
#include "game/combat/presentation/visualizers/main_combat_visualizer.h"
#include "game/combat/states/gameplay_boss_opening_state.h"
#include "game/combat/states/gameplay_combat_state.h"
#include "game/combat/states/gameplay_cutscene_states.h"
#include "game/combat/states/gameplay_machina_skill_states.h"
#include "game/combat/states/gameplay_pause_state.h"
#include "game/combat/states/gameplay_post_combat_state.h"
#include "game/combat/states/gameplay_pregame_states.h"
#include "game/combat/states/gameplay_result_state.h"
#include "game/combat/states/gameplay_skip_cutscene_state.h"
#include "game/combat/states/gameplay_startup_states.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/services/sound/game_data_sound_manager.h"

namespace pellinor {

GameplayStateCore::GameplayStateCore(const GameplayStateParam& param)
    : BaseStateWithParent<BaseGameplayingState>(param.EventHandler), GameController(param.GameController),
      GameplayController(param.GameplayController), GameplayStateController(param.GameplayStateController),
      SoundPlayingManager(param.GameDataSoundManager) {}

GameplayStateCore::~GameplayStateCore() = default;

void GameplayStateCore::Initialize() {
    BaseStateWithParent<BaseGameplayingState>::Initialize();
    isDisposed = false;
    const Set<std::string> sounds = UseSFXs();
    // If a state names no sounds, or there is no sound manager, `soundLoadedId` keeps its default
    // value and `Dispose` has nothing to unload.
    if (!sounds.empty() && SoundPlayingManager)
        soundLoadedId = SoundPlayingManager->LoadSoundId(sounds);
}

void GameplayStateCore::Dispose() {
    BaseStateWithParent<BaseGameplayingState>::Dispose();
    if (soundLoadedId != Guid() && SoundPlayingManager)
        SoundPlayingManager->UnloadSoundId(soundLoadedId);
    // Back to the default value, which stands for "nothing loaded", so a second `Dispose` does not
    // unload the same group again.
    soundLoadedId = Guid();
    // Both play helpers check this handle, so calls to them after disposal do nothing.
    SoundPlayingManager = nullptr;
    isDisposed = true;
}

bool GameplayStateCore::SetState(GameplayStateType state) {
    // Returns false when the controller handle is null; otherwise the caller gets the result of
    // `ChangeState`.
    return GameplayStateController && GameplayStateController->ChangeState(state);
}

bool GameplayStateCore::IsCombinedHPSupported() const {
    return GameplayController && GameplayController->GameMode() == GameModeEnum::Arena;
}

void GameplayStateCore::LogEnterState() {
    Log("GameplayStateController: Entered " + Name() + " state");
}

void GameplayStateCore::LogExitState() {
    Log("GameplayStateController: Exit " + Name() + " state");
}

void GameplayStateCore::PlaySFX(const std::string& sfxId) {
    if (SoundPlayingManager)
        SoundPlayingManager->StartPlay(sfxId, true, false, false);
}

void GameplayStateCore::PlaySFXAtTransformAndForget(const std::string& sfxId, Transform* transform) {
    if (SoundPlayingManager)
        SoundPlayingManager->PlaySound3DAtTransformAndForget(sfxId, transform);
}

// The cut-scene and pause states come with the battle's screens; until then their edges are left out.
void GameplayStateCore::AddTransitionsTo(std::initializer_list<GameplayStateType> destinations) {
    // Only states registered at the time of the call get an edge, and a missing one is skipped
    // without an error. `CreateState` therefore registers its whole set before initialising any of
    // it.
    for (const GameplayStateType destination : destinations) {
        if (Controller().HasState(destination))
            AddTransitionTo(destination);
    }
}

GameplayStateController::GameplayStateController(BaseGameplayingState* parentState,
                                                 pellinor::GameController* gameController,
                                                 pellinor::GameplayController* gameplayController,
                                                 GameDataSoundManager* gameDataSoundManager)
    : StateController(parentState) {
    // The states take the combat screen when they are initialised.
    mainCombatVisualizer = MakeOwned<MainCombatVisualizer>();
    mainCombatVisualizer->Init();
    // The states are initialised inside this call, while the cut-scene overlay and the stage,
    // encounter and boss handlers do not exist yet. A state's `Initialize` must not count on them;
    // they are available from the controller's own `Initialize` onwards.
    CreateState(gameController, gameplayController, gameDataSoundManager);
}

GameplayStateController::~GameplayStateController() = default;

void GameplayStateController::CreateState(pellinor::GameController* gameController,
                                          pellinor::GameplayController* gameplayController,
                                          GameDataSoundManager* gameDataSoundManager) {
    const GameplayStateParam param{this, GetOwnerState(),     gameController, gameplayController,
                                   this, gameDataSoundManager};
    // Kept so that `RegisterSkipCutsceneState` can later build its state with the same
    // dependencies.
    stateParam = param;
    // Registration order is initialisation order: the initial state initialises the battle controller, whose clock
    // the later states look up.
    initialState = &AddState<GameplayInitialState>(param);
    preloadState = &AddState<GameplayPreloadState>(param);
    loadingState = &AddState<GameplayLoadingState>(param);
    bossOpeningState = &AddState<GameplayBossOpeningState>(param);
    pregameState = &AddState<GameplayPregameState>(param);
    combatState = &AddState<GameplayCombatState>(param);
    preCutsceneState = &AddState<GameplayPreCutsceneState>(param);
    cutsceneState = &AddState<GameplayCutsceneState>(param);
    postCutsceneState = &AddState<GameplayPostCutsceneState>(param);
    machinaSkillState = &AddState<GameplayMachinaSkillState>(param);
    postCombatState = &AddState<GameplayPostCombatState>(param);
    resultState = &AddState<GameplayResultState>(param);
    endState = &AddState<GameplayEndState>(param);
    restartState = &AddState<GameplayRestartState>(param);
    AddState<GameplayNextCombatState>(param);
    pauseState = &AddState<GameplayPauseState>(param);
    InitializeStates();
    hooks.Add(combatState->GetEvents().CombatPaused, this, &GameplayStateController::OnCombatPaused);
    hooks.Add(pauseState->GetEvents().CombatResumed, this, &GameplayStateController::OnCombatResumed);
    // Runs for every state that ends, whatever caused the change. When combat gives way to a
    // pause, for example, this records the type of the combat state.
    hooks.Add(OnEnding, this, [this](BaseState& state) { previousStateType = state.Type(); });
}

POCGameplaySkipCutsceneState& GameplayStateController::RegisterSkipCutsceneState() {
    // A repeated call returns the state that is already there. The cast relies on this type being
    // registered only with this class.
    if (BaseState* known = FindState(GameplayStateType::POCSkipCutscene))
        return static_cast<POCGameplaySkipCutsceneState&>(*known);
    auto& state = AddState<POCGameplaySkipCutsceneState>(stateParam);
    // `InitializeStates` has already run in the constructor, so a state added later must be
    // initialised by hand. The edges of the earlier states were fixed at that point too, which is
    // why none of them leads here.
    state.Initialize();
    return state;
}

void GameplayStateController::Initialize() {
    cutsceneTransitionVisualizer = MakeOwned<CutsceneTransitionVisualizer>();
    cutsceneTransitionVisualizer->Init();
    stageEndHandler = MakeOwned<StageEndConditionHandler>();
    stageEndHandler->Init();
    enemyEncounterHandler = MakeOwned<EnemyEncounterHandler>();
    enemyEncounterHandler->Init(this);
    bossCombatHandler = MakeOwned<BossCombatHandler>();
    bossCombatHandler->Init();
    // Comes last so that the objects created above exist before any state is brought up. The
    // preload state simply skips a missing overlay, so a wrong order would show up as an overlay
    // that never loads, not as an error.
    InitStateMachine();
}

void GameplayStateController::Dispose() {
    // Cleared first, so that states ending during the teardown no longer trigger the pause and
    // resume handlers or overwrite `previousStateType`.
    hooks.Clear();
    if (stageEndHandler)
        stageEndHandler->Dispose();
    stageEndHandler = nullptr;
    if (enemyEncounterHandler)
        enemyEncounterHandler->Dispose();
    enemyEncounterHandler = nullptr;
    if (bossCombatHandler)
        bossCombatHandler->Dispose();
    bossCombatHandler = nullptr;
    // The states go before the overlay and the combat screen, because their own cleanup may still
    // need to reach those through the controller.
    StateController::Dispose();
    if (cutsceneTransitionVisualizer)
        cutsceneTransitionVisualizer->Dispose();
    cutsceneTransitionVisualizer = nullptr;
    if (mainCombatVisualizer)
        mainCombatVisualizer->Dispose();
    mainCombatVisualizer = nullptr;
    combatState = nullptr;
    // The preload methods below test this pointer and leave the pause state out once it is null.
    pauseState = nullptr;
}

void GameplayStateController::PreloadContentAssets(const Set<std::string>& characterIds) {
    Log(fmt::format("Preload the content of {} characters", characterIds.size()));
    if (cutsceneTransitionVisualizer)
        cutsceneTransitionVisualizer->LoadContentAssets(characterIds);
    if (pauseState)
        pauseState->PreloadContentAssets();
}

bool GameplayStateController::IsPreloadContentAssetsCompleted() const {
    // A part that does not exist counts as completed, so the preload state never waits for
    // something that was not created. If both exist, both must be done.
    return (!cutsceneTransitionVisualizer || cutsceneTransitionVisualizer->IsLoadContentAssetsCompleted()) &&
           (!pauseState || pauseState->IsPreloadContentAssetsCompleted());
}

GameplayStateType GameplayStateController::CurrentGameplayStateType() const {
    if (!CurrentState())
        return {};
    // The machine identifies its current state by type index, so the matching enum member has to
    // be searched for. With no current state, or no member with that index, the result is a
    // default-constructed type, which callers must be ready for.
    for (const GameplayStateType type : GameplayStateType::Members()) {
        if (type->TypeIndex == CurrentStateType())
            return type;
    }
    return {};
}

void GameplayStateController::OnCombatPaused() {
    ChangeState(GameplayStateType::Pause);
}

void GameplayStateController::OnCombatResumed() {
    // Always returns to combat; `previousStateType` is not consulted.
    ChangeState(GameplayStateType::Combat);
}

} // namespace pellinor
