/*
 * Answers whether test logs are allowed, from a lazily cached game data manager, and runs
 * diagnostic actions only then.
 */
#include "game/debug/game_testing_controller.h"

#include "game/app/game_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

GameTestingController::GameTestingController(GameController& owner) : gameController(&owner) {}

void GameTestingController::Dispose() {
    gameController = nullptr;
}

Ref<GameDataManager>& LogTestingHelper::CachedGameDataManager() {
    static Ref<GameDataManager> gameDataManager;
    return gameDataManager;
}

bool LogTestingHelper::IsAllowTestLog() {
    Ref<GameDataManager>& gameDataManager = CachedGameDataManager();
    // Looked up only while the cache is empty, so an early failed lookup is retried on the next
    // call.
    if (!gameDataManager)
        gameDataManager = SharedContext::Get<GameDataManager>();
    if (!gameDataManager)
        return false;
    const Shared<GameConfig>& config = gameDataManager->GetGameConfig();
    return config && config->IsAllowTestLog;
}

void LogTestingHelper::DoActionTestLog(const std::function<void()>& action) {
    // The second test matters because calling an empty std::function throws.
    if (IsAllowTestLog() && action)
        action();
}

} // namespace pellinor
