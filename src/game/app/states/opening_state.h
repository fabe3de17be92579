#pragma once

#include "game/app/states/base_game_state.h"

namespace pellinor {

class LoadingVisualizer;

/// Loads the opening's scene, where the opening clip plays as a tutorial of its own when it is due, then goes on to the
/// tutorial state. It is entered from the offer to skip the battle tutorials.
class OpeningState : public BaseLoadSingleSceneGameState {
public:
    static constexpr float LOAD_PROGRESS_MAX_PERCENT = 100;
    static constexpr float LOAD_PROGRESS_AMOUNT = 0.8f;

    explicit OpeningState(const GameStateParam& param);
    ~OpeningState() override;

    int Type() const override { return GameStateType::Opening; }
    std::string SceneName() const override { return "Opening"; }
    void Initialize() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void OnSceneLoadSuccess() override;
    void OnSceneLoadFailed() override { ChangeState(GameStateType::Error); }

private:
    Routine MainStateRoutine();
    void OnTutorialSequenceCompleted(const std::string& sequenceId);
    void UpdateLoadingProgress(float amount);
    void GoToNextState() { ChangeState(nextGameStateType); }

    GameStateType::Id nextGameStateType = GameStateType::Tutorial;
    Owned<LoadingVisualizer> loadingVisualizer;
    RoutineSlot mainRoutine;
};

} // namespace pellinor
