#pragma once

#include "game/combat/states/gameplay_state_controller.h"

namespace pellinor {

class BaseGameEventServiceModule;
class GameDataManager;
class LoadingVisualizer;
class PrecombatVisualizer;
class TimeController;

/// Shows the stage's objectives and starts the battle on the start button, when the auto-start time runs out, or at
/// once when the tutorial forces it; then changes to Combat.
class GameplayPregameState : public BaseGameplayState<GameplayPregameStateEvents> {
public:
    static constexpr std::string_view EVENT_MODULE_ID = "gameplay/module";

    explicit GameplayPregameState(const GameplayStateParam& param);
    ~GameplayPregameState() override;
    void Initialize() override;
    void Dispose() override;
    bool IsReadyForGameRestart() const override { return true; }

    /// Starts the battle once per entry: a second start, from the countdown or a late tap, is ignored.
    void StartGame();
    bool HasStartedGame() const { return hasStartedGame; }
    const Owned<PrecombatVisualizer>& GetPrecombatVisualizer() const { return precombatVisualizer; }

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void OnPrecombatPanelLoaded();
    Routine ShowPrecombatRoutine();
    void OnModuleStartButtonClicked(const std::any&);
    void OnModuleIsHideObjectivePopup(const std::any& param);
    void OnModuleIsForceStartGameplay(const std::any& param);
    void OnModuleObjectivePopupActiveStatusChanged(const std::any& param);
    Routine AutoStartCombatRoutine();
    Routine SetObjectivePanelActiveStatusRoutine(bool isActive);
    Routine CloseObjectivePanelRoutine();
    void RestartAutoStartCombat();
    /// Without a pregame page there is no objective panel to wait for.
    bool IsObjectivePanelHidden() const;
    bool IsLoadingCoverHiding() const;

    RoutineSlot getUIPrecombatRoutine;
    RoutineSlot loadPrecombatRoutine;
    Owned<PrecombatVisualizer> precombatVisualizer;
    RoutineSlot autoStartCombatRoutine;
    RoutineSlot setObjectivePanelActiveStatusRoutine;
    RoutineSlot closeObjectivePanelRoutine;
    Ref<BaseGameEventServiceModule> gameplayEventServiceModule;
    Owned<LoadingVisualizer> loadingVisualizer;
    Ref<GameDataManager> gameDataManager;
    Ref<TimeController> timeController;
    bool isHideObjectivePanel = false;
    bool isLoadPreCombatPanelCompleted = false;
    /// The loaded page has had its frame to be filled and shown; a forced start never gives it one.
    bool isPrecombatPageShown = false;
    bool isForceStartGameplay = false;
    bool hasStartedGame = false;
};

/// Ends the battle for good: the host sends the player back to the menu.
class GameplayEndState : public BaseGameplayState<GameplayEndStateEvents> {
public:
    explicit GameplayEndState(const GameplayStateParam& param);
    bool IsReadyForGameRestart() const override { return true; }

protected:
    void OnEnterState() override;
};

/// Starts the same stage again on the server and, once it has, runs the battle again from Preload.
class GameplayRestartState : public BaseGameplayState<GameplayRestartStateEvents> {
public:
    explicit GameplayRestartState(const GameplayStateParam& param);
    void Initialize() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void OnRestartStageCallback(bool isSuccess);

    Ref<pellinor::GameplayController> restartingGameplayController;
};

} // namespace pellinor
