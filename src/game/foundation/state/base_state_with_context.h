#pragma once

#include "game/foundation/state/base_state.h"

namespace pellinor {

class StateContextManager;

/// What the player is looking at. Contexts stack, because screens open over one another.
enum class StateContextEnum {
    None,
    Lobby,
    Member,
    Squad,
    StoryDialogue,
    Exploration,
    Gameplay,
    Cutscene,
    Tutorial,
    BossOpening
};

/// A state whose context is on the stack while the state is active.
class BaseStateWithContext : public BaseState {
public:
    using BaseState::BaseState;

    virtual StateContextEnum GetStateContextEnum() const { return StateContextEnum::None; }

protected:
    void OnEnterState() override;
    void OnExitState() override;

    Ref<StateContextManager> stateContextManager;
};

} // namespace pellinor
