/*
 * Once the game data is loaded, polls previews of the remote configuration in a routine and
 * compares each one with the settings the game is running on. A failed preview is skipped, a
 * maintenance that has already begun ends the watch quietly, and a version mismatch or a
 * maintenance without bypass ends it with the restart error. Start, restart and disposal all act
 * on one routine slot, so a second start replaces the watch instead of adding another.
 */
#include "game/backend/config/game_data_version_validater.h"

#include "game/app/game_controller.h"
#include "game/app/maintenance_manager.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {
constexpr Logger LOG("{0} : {1} : ", "GameDataVersionValidater");
// For entries that name the step they report on rather than the function writing them.
constexpr Logger STEP_LOG("GameDataVersionValidater : ");
} // namespace

GameDataVersionValidater::GameDataVersionValidater(GameController& gameController)
    : gameController(&gameController), remoteConfigController(SharedContext::Get<RemoteConfigController>()),
      gameDataManager(gameController.GetGameDataManager()) {
    subscriptions.Add(gameDataManager->EventLoadGameDataCompleted, this,
                      &GameDataVersionValidater::StartValidateGameDataVersion);
    subscriptions.Add(gameController.EventPreRestart, this, [this] { watchRoutine.Stop(); });
    // The event may have fired before this object subscribed, so a configuration that is already
    // there starts the watch directly.
    if (gameDataManager->HasObtainedRemoteConfig())
        StartValidateGameDataVersion();
}

void GameDataVersionValidater::Dispose() {
    watchRoutine.Stop();
    subscriptions.Clear();
}

void GameDataVersionValidater::StartValidateGameDataVersion() {
    STEP_LOG.Info("OnLoadGameDataCompleted is called, start validating game data version.");
    watchRoutine.Restart(
        ValidateGameDataVersionRoutine(gameDataManager->GetGameConfig()->PreviewDataFetchingIntervalSec));
}

Routine GameDataVersionValidater::ValidateGameDataVersionRoutine(float interval) {
    while (true) {
        // Waiting comes first so that it also paces the retries: the `continue` below lands here,
        // and a failed preview costs one more interval.
        co_await WaitRealSeconds(interval);
        // Empty until the answer, which is a null pointer after a failure.
        const auto answer = MakeShared<std::optional<Shared<PreviewRemoteConfigs>>>();
        // The callback shares ownership of the holder, so an answer that arrives after the routine
        // was stopped still has somewhere to write.
        const auto onAnswered = Unguarded([answer](bool, Shared<PreviewRemoteConfigs> configs) { *answer = configs; });
        co_await WaitUntil([&] { return remoteConfigController->TryGetPreviewConfigs(onAnswered); });
        co_await WaitUntil([&] { return answer->has_value(); });

        const Shared<PreviewRemoteConfigs> preview = answer->value();
        if (!preview) {
            STEP_LOG.Warning("OnPreviewConfigGeneratedCallback: Generate PreviewConfig has failed.");
            continue;
        }
        // A date that has passed has already restarted the game into its error state.
        if (ScheduleMaintenance(*preview))
            co_return;
        if (!ValidateGameConfig(*preview))
            break;
    }
    LOG.Error("Game Data Version is obsoleted or maintenance. Restarting game.");
    gameController->GetErrorMessageController()->ShowRestartError(ErrorCodes::Network::MismatchDataException);
}

// Without game settings in the preview, or with bypass on, the short circuit leaves Schedule
// uncalled and the watch goes on to ValidateGameConfig.
bool GameDataVersionValidater::ScheduleMaintenance(const PreviewRemoteConfigs& preview) const {
    return preview.GameConfig && !remoteConfigController->IsByPassMaintenance() &&
           gameController->GetMaintenanceManager()->Schedule(preview.GameConfig->MaintenanceDate) ==
               MaintenanceManager::ScheduleResult::TimeAlreadyPassed;
}

bool GameDataVersionValidater::ValidateGameConfig(const PreviewRemoteConfigs& preview) const {
    const Shared<GameEnvironmentConfig> current = remoteConfigController->GetGameEnvironmentConfig();
    if (!current) {
        LOG.Error("RemoteConfigController.GameEnvironmentConfig is null");
        return false;
    }
    if (preview.MaintenanceConfig && preview.MaintenanceConfig->IsMaintenance && !current->IsBypassMaintenance)
        return false;
    return preview.GameConfig && preview.GameConfig->GameDataVersion == current->GameDataVersion;
}

} // namespace pellinor
