#pragma once

#include "game/combat/states/gameplay_state_controller.h"

namespace pellinor {

class LoadingVisualizer;
class UIMainCombat;

/// Initialises the battle controller once per machine and passes straight on to Preload.
class GameplayInitialState : public BaseGameplayState<GameplayInitialStateEvents> {
public:
    explicit GameplayInitialState(const GameplayStateParam& param);
    void Initialize() override;

protected:
    void OnEnterState() override;
};

/// Loads the stage, the battle's screens, the content of its characters and its music behind the loading screen.
/// A restart of the stage comes back here, so all of it runs again each time.
class GameplayPreloadState : public BaseGameplayState<GameplayPreloadStateEvents> {
public:
    explicit GameplayPreloadState(const GameplayStateParam& param);
    ~GameplayPreloadState() override;
    void Initialize() override;

    void PreloadContentAssets();
    bool IsPreloadContentAssetsCompleted() const;
    bool IsPreloadUIFinished() const { return preloadUIFinishedCount >= preloadUICalledCount; }

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    Routine PreloadProcess();
    void PreloadUIProcess();
    void OnMainCombatLoaded(Ref<UIMainCombat> page);
    /// Fills the loaded combat screen from the battle's settings, squad, stage and machina.
    void SetupMainVisualizer();
    std::vector<std::string> TowerStageNameParams() const;
    void OnMainCombatLoadFailed();
    void PreloadSoundAssets();
    Routine LoadSoundRoutine(Set<std::string> soundIds);
    void OnPreloadStageFinished() { isPreloadStageFinished = true; }
    void OnPreloadStageProgress(float value, bool isFinished);

    Owned<LoadingVisualizer> loadingVisualizer;
    RoutineSlot preloadRoutine;
    RoutineSlot loadSoundRoutine;
    bool isPreloadStageFinished = false;
    int preloadUIFinishedCount = 0;
    int preloadUICalledCount = 0;
    bool isPreloadingSoundFinished = false;
};

/// Counts the enemies to defeat and chooses between a boss opening and the pregame panel.
class GameplayLoadingState : public BaseGameplayState<GameplayLoadingStateEvents> {
public:
    explicit GameplayLoadingState(const GameplayStateParam& param);
    void Initialize() override;

protected:
    void OnEnterState() override;
};

} // namespace pellinor
