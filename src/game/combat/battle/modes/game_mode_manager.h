#pragma once

#include "game/backend/enums/game_mode_enums.h"

namespace pellinor {

class BaseGameModeHandler;

/// Holds the mode that the player is in, and one handler for each mode that has been asked for.
class GameModeManager : public Object {
public:
    Event<BaseGameModeHandler*> EventGameModeHandlerPreDispose;
    /// After a mode is selected; with null for a mode that has no handler.
    Event<BaseGameModeHandler*> EventGameModeHandlerCreated;

    void Init();
    void Restart();
    void Dispose() { Restart(); }

    /// Does nothing for the current mode.
    void SelectMode(GameModeEnum mode);
    /// Empty after a restart, until a mode is selected.
    GameModeEnum CurrentMode() const { return currentMode; }
    const Ref<BaseGameModeHandler>& GameModeHandler() const { return gameModeHandler; }
    /// Only the current mode's handler is initialised.
    Ref<BaseGameModeHandler> GetGameModeHandler(GameModeEnum gameMode);

private:
    void DisposeCurrentHandler();

    GameModeEnum currentMode;
    Ref<BaseGameModeHandler> gameModeHandler;
    Map<GameModeEnum, Owned<BaseGameModeHandler>> cachedGameModeHandlers;
};

} // namespace pellinor
