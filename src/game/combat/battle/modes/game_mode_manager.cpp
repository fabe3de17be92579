/*
 * Keeps one mode current and hands out the handlers that run the modes. Handlers are built on
 * first request and owned by the cache, while the current one is just a reference into it, so
 * leaving a mode disposes its handler but keeps the object for the next visit. Selecting a mode
 * announces and disposes the old handler, then initialises the new one and announces that.
 */
#include "game/combat/battle/modes/game_mode_manager.h"

#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/foundation/logging.h"
#include "game/modes/arena/arena_mode_handler.h"
#include "game/modes/blitz/blitz_mode_handler.h"
#include "game/modes/drill/drill_mode_handler.h"
#include "game/modes/harvest/anima_harvest_mode_handler.h"
#include "game/modes/tower/tower_mode_handler.h"
#include "game/operation/mission_mode_handler.h"
#include "game/operation/story_mode_handler.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("GameModeManager] ").On(LogChannel::StagingAndDevelopment);

/// The handler of a mode, or nothing for a mode that has no handler class.
Owned<BaseGameModeHandler> CreateGameModeHandler(GameModeEnum gameMode) {
    if (gameMode == GameModeEnum::Mission)
        return MakeOwned<MissionModeHandler>();
    if (gameMode == GameModeEnum::Story)
        return MakeOwned<StoryModeHandler>();
    if (gameMode == GameModeEnum::Arena)
        return MakeOwned<ArenaModeHandler>();
    if (gameMode == GameModeEnum::TacticalDrill || gameMode == GameModeEnum::Gauntlet)
        return MakeOwned<DrillModeHandler>(gameMode);
    if (gameMode == GameModeEnum::AnimaHarvest)
        return MakeOwned<AnimaHarvestModeHandler>();
    if (gameMode == GameModeEnum::Tower)
        return MakeOwned<TowerModeHandler>();
    if (gameMode == GameModeEnum::Blitz)
        return MakeOwned<BlitzModeHandler>();
    // SelectMode passes this null on to its listeners.
    return nullptr;
}

} // namespace

void GameModeManager::Init() {
    cachedGameModeHandlers.clear();
    currentMode = GameModeEnum::None;
}

void GameModeManager::Restart() {
    // Must come before the cache is cleared, because the cache owns the handler that is disposed
    // here.
    DisposeCurrentHandler();
    currentMode = GameModeEnum();
    cachedGameModeHandlers.clear();
}

void GameModeManager::SelectMode(GameModeEnum mode) {
    if (mode == currentMode)
        return;
    // Set before the old handler goes, so listeners to the pre-dispose event already read the new
    // mode from CurrentMode.
    currentMode = mode;
    DisposeCurrentHandler();
    gameModeHandler = GetGameModeHandler(currentMode);
    if (gameModeHandler)
        gameModeHandler->Init();
    EventGameModeHandlerCreated(gameModeHandler.Get());
}

Ref<BaseGameModeHandler> GameModeManager::GetGameModeHandler(GameModeEnum gameMode) {
    if (const Owned<BaseGameModeHandler>* cached = cachedGameModeHandlers.TryGet(gameMode))
        return cached->Get();
    Owned<BaseGameModeHandler> handler = CreateGameModeHandler(gameMode);
    if (!handler)
        LOG.Error("{} : Unable to get game mode handler {}.", "GetGameModeHandler", gameMode);
    const Ref<BaseGameModeHandler> result = handler.Get();
    // A null result is cached too, so the error above is logged once per mode until the cache is
    // cleared.
    cachedGameModeHandlers[gameMode] = std::move(handler);
    return result;
}

void GameModeManager::DisposeCurrentHandler() {
    if (!gameModeHandler)
        return;
    EventGameModeHandlerPreDispose(gameModeHandler.Get());
    // The listeners have just run and may have led to the handler being dropped, hence the second
    // test.
    if (gameModeHandler)
        gameModeHandler->Dispose();
    gameModeHandler = nullptr;
}

} // namespace pellinor
