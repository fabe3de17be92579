#pragma once

#include "game/app/states/base_game_state.h"

namespace pellinor {

class LoadingVisualizer;

/// The pass-through of every soft restart: covers the screens, stops the music, navigation and the hub, then fetches
/// the configuration again or ends in the Error state.
class RestartState : public BaseGameState {
public:
    using BaseGameState::BaseGameState;

    int Type() const override { return GameStateType::Restart; }
    bool IsRestartable() const override { return false; }
    void Initialize() override;
    void Dispose() override;
    void SetGoToErrorState(bool isGoToError) { isGoToErrorState = isGoToError; }

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    bool isGoToErrorState = false;
    Owned<LoadingVisualizer> loadingVisualizer;
};

} // namespace pellinor
