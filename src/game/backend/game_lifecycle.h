#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

/// What the layers below the composition root know of it: its restarts and who is playing. The composition root
/// derives from it and registers in SharedContext under this type too.
class GameLifecycle : public Object {
public:
    /// The first step of every restart, before any data is cleared.
    Event<> EventPreRestart;
    Event<> EventPostRestart;
    Event<> EventRestartErrorOccured;
    Event<> EventRestartErrorShown;

    virtual void RestartGame(bool clearFetchConfig, bool isAccountChanged, bool isGoToErrorState) = 0;
    /// False while the current state is not at a point where it can be left.
    virtual bool IsReadyForGameRestart() const = 0;
    /// Nothing until sign-in is initialised and verified player data with an id is held.
    [[nodiscard]] virtual std::optional<std::string> TryGetPlayerId() const = 0;

    void GoToErrorState() { RestartGame(false, false, true); }
    void InvokeOnRestartErrorOccured() { EventRestartErrorOccured(); }
    void InvokeOnRestartErrorShown() { EventRestartErrorShown(); }
};

} // namespace pellinor
