#pragma once

#include "game/combat/battle/stage/stage_end_condition_handler.h"
#include "game/combat/states/enemy_encounter_handler.h"
#include "game/combat/states/gameplay_state_events.h"
#include "game/foundation/navigation/base_state_with_navigation.h"
#include "game/foundation/state/state_controller.h"

namespace pellinor {

class BaseGameplayingState;
class CutsceneTransitionVisualizer;
class GameController;
class GameDataSoundManager;
class GameplayCombatState;
class GameplayInitialState;
class GameplayPreloadState;
class GameplayLoadingState;
class GameplayBossOpeningState;
class GameplayPregameState;
class GameplayPreCutsceneState;
class GameplayCutsceneState;
class GameplayPostCutsceneState;
class GameplayMachinaSkillState;
class GameplayPostCombatState;
class GameplayResultState;
class GameplayEndState;
class GameplayRestartState;
class GameplayPauseState;
class GameplayController;
class GameplayStateController;
class MainCombatVisualizer;
class POCGameplaySkipCutsceneState;
class BossCombatHandler;
class StageEndConditionHandler;

/// What every state of one battle is built from; one record serves them all.
struct GameplayStateParam {
    IStateHandler* EventHandler = nullptr;
    BaseState* ParentState = nullptr;
    pellinor::GameController* GameController = nullptr;
    pellinor::GameplayController* GameplayController = nullptr;
    pellinor::GameplayStateController* GameplayStateController = nullptr;
    pellinor::GameDataSoundManager* GameDataSoundManager = nullptr;
};

/// The part of every battle state that does not depend on its event holder.
class GameplayStateCore : public BaseStateWithParent<BaseGameplayingState> {
public:
    explicit GameplayStateCore(const GameplayStateParam& param);
    ~GameplayStateCore() override;

    void Initialize() override;
    void Dispose() override;
    /// Only the pregame, pause, result and end states let the whole game restart.
    bool IsReadyForGameRestart() const override { return false; }
    /// The sound effects that the state loads for the machine's whole life.
    virtual Set<std::string> UseSFXs() const { return {}; }
    /// Changes the machine along one of its transitions; false when there is none or it is already current.
    bool SetState(GameplayStateType state);
    virtual bool PauseGameplay() { return false; }
    bool IsCombinedHPSupported() const;
    /// The state's event holder, seen as any holder is.
    virtual const IStateEvents& StateEvents() const = 0;

protected:
    void LogEnterState() override;
    void LogExitState() override;
    void PlaySFX(const std::string& sfxId);
    /// A sound heard from where a character stands on the stage.
    void PlaySFXAtTransformAndForget(const std::string& sfxId, Transform* transform);
    /// Registers the transitions whose destination the machine has a state for.
    void AddTransitionsTo(std::initializer_list<GameplayStateType> destinations);

    Ref<pellinor::GameController> GameController;
    Ref<pellinor::GameplayController> GameplayController;
    Ref<pellinor::GameplayStateController> GameplayStateController;
    Ref<GameDataSoundManager> SoundPlayingManager;
    bool isDisposed = false;

private:
    Guid soundLoadedId;
};

/// The base of every battle state, with its event holder of type `T`.
template <class T>
class BaseGameplayState : public GameplayStateCore {
public:
    BaseGameplayState(const GameplayStateParam& param, Owned<T> events)
        : GameplayStateCore(param), Events(std::move(events)) {}

    int Type() const override { return Events->StateType()->TypeIndex; }
    T& GetEvents() const { return *Events; }
    const IStateEvents& StateEvents() const override { return *Events; }

protected:
    Owned<T> Events;
};

/// The state machine of one battle, from its loading to its end. The battle host builds a new one each time its
/// scene is ready, and disposes it when the battle is left.
class GameplayStateController : public StateController {
public:
    GameplayStateController(BaseGameplayingState* parentState, pellinor::GameController* gameController,
                            pellinor::GameplayController* gameplayController,
                            GameDataSoundManager* gameDataSoundManager);
    ~GameplayStateController() override;

    /// Builds the machine's handlers and enters Initial, which passes on to Preload at once.
    void Initialize();
    void InitStateMachine() { StartStateMachine(GameplayStateType::Initial); }
    void ResetState() { InitStateMachine(); }
    void Dispose() override;
    /// Adds the state that shows a skipped cut-scene by its skip timeline. The machine does not build it itself and
    /// no state changes to it; whoever registers it also adds the way in. Once only.
    POCGameplaySkipCutsceneState& RegisterSkipCutsceneState();

    /// The cut-in panels of the battle's characters and the effects around cut-scenes.
    void PreloadContentAssets(const Set<std::string>& characterIds);
    bool IsPreloadContentAssetsCompleted() const;
    const Owned<CutsceneTransitionVisualizer>& GetCutsceneTransitionVisualizer() const {
        return cutsceneTransitionVisualizer;
    }

    GameplayStateType CurrentGameplayStateType() const;
    /// The type index of the state that was left last; -1 before any was.
    int PreviousStateType() const { return previousStateType; }
    const Owned<StageEndConditionHandler>& StageEndHandler() const { return stageEndHandler; }
    const Owned<EnemyEncounterHandler>& GetEnemyEncounterHandler() const { return enemyEncounterHandler; }
    /// The boss camera and the bosses seen in this battle, from the machine's making to its disposal.
    const Owned<BossCombatHandler>& GetBossCombatHandler() const { return bossCombatHandler; }
    /// The machine's states, from its making to its disposal. The next-combat state is reached by its type only.
    GameplayInitialState& InitialState() const { return *initialState; }
    GameplayPreloadState& PreloadState() const { return *preloadState; }
    GameplayLoadingState& LoadingState() const { return *loadingState; }
    GameplayBossOpeningState& BossOpeningState() const { return *bossOpeningState; }
    GameplayPregameState& PregameState() const { return *pregameState; }
    GameplayCombatState& CombatState() const { return *combatState; }
    GameplayPreCutsceneState& PreCutsceneState() const { return *preCutsceneState; }
    GameplayCutsceneState& CutsceneState() const { return *cutsceneState; }
    GameplayPostCutsceneState& PostCutsceneState() const { return *postCutsceneState; }
    GameplayMachinaSkillState& MachinaSkillState() const { return *machinaSkillState; }
    GameplayPostCombatState& PostCombatState() const { return *postCombatState; }
    GameplayResultState& ResultState() const { return *resultState; }
    GameplayEndState& EndState() const { return *endState; }
    GameplayPauseState& PauseState() const { return *pauseState; }
    GameplayRestartState& RestartState() const { return *restartState; }
    /// The combat screen, from the machine's making to its disposal.
    const Owned<MainCombatVisualizer>& GetMainCombatVisualizer() const { return mainCombatVisualizer; }

private:
    void CreateState(pellinor::GameController* gameController, pellinor::GameplayController* gameplayController,
                     GameDataSoundManager* gameDataSoundManager);
    void OnCombatPaused();
    void OnCombatResumed();

    GameplayStateParam stateParam;
    Owned<StageEndConditionHandler> stageEndHandler;
    Owned<EnemyEncounterHandler> enemyEncounterHandler;
    Owned<BossCombatHandler> bossCombatHandler;
    Owned<CutsceneTransitionVisualizer> cutsceneTransitionVisualizer;
    Owned<MainCombatVisualizer> mainCombatVisualizer;
    Ref<GameplayInitialState> initialState;
    Ref<GameplayPreloadState> preloadState;
    Ref<GameplayLoadingState> loadingState;
    Ref<GameplayBossOpeningState> bossOpeningState;
    Ref<GameplayPregameState> pregameState;
    Ref<GameplayCombatState> combatState;
    Ref<GameplayPreCutsceneState> preCutsceneState;
    Ref<GameplayCutsceneState> cutsceneState;
    Ref<GameplayPostCutsceneState> postCutsceneState;
    Ref<GameplayMachinaSkillState> machinaSkillState;
    Ref<GameplayPostCombatState> postCombatState;
    Ref<GameplayResultState> resultState;
    Ref<GameplayEndState> endState;
    Ref<GameplayPauseState> pauseState;
    Ref<GameplayRestartState> restartState;
    Subscriptions hooks;
    int previousStateType = -1;
};

} // namespace pellinor
