/*
 * Fetches the remote settings as a routine, applies the allowed log channels and reports whether
 * this game version may go on. It also works out the size of the download still needed. Both read
 * their results from the same controller.
 */
#include "game/backend/config/fetch_config_manager.h"

#include "engine/core/service.h"
#include "engine/os/device.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/foundation/logging.h"

namespace pellinor {

namespace {
constexpr Logger LOG("[FetchConfigManager] ");
}

FetchConfigManager::FetchConfigManager(RemoteConfigController& remoteConfigController)
    : remoteConfigController(&remoteConfigController) {}

Routine FetchConfigManager::FetchConfigRoutine() {
    using InitStatus = RemoteConfigController::InitStatus;
    using ConfigStatus = RemoteConfigController::ConfigStatus;

    LOG.Info("FetchConfig . . .");
    EventFetchConfigStarted();
    // The fetch has to wait for the controller's set-up, and the checks below have to wait for the
    // fetch.
    co_await WaitUntil([this] { return remoteConfigController->InitializedStatus() == InitStatus::Success; });
    remoteConfigController->FetchConfig();
    co_await WaitUntil([this] { return remoteConfigController->LastConfigStatus() == ConfigStatus::Success; });

    // Without a config the log channels stay as they are.
    if (const Shared<GameEnvironmentConfig> config = remoteConfigController->GetGameEnvironmentConfig())
        DebugLogHelper::SetAcceptableChannel(config->LogChannelAllowed);
    const bool isSupported = remoteConfigController->IsGameVersionSupported();
    if (isSupported)
        LOG.Info("FetchConfig finish");
    else if (remoteConfigController->IsGameConfigUnreadable())
        LOG.Error("The game settings of version {} could not be read.", Service<Device>().ApplicationVersion());
    else
        LOG.Error("The game version {} is not supported anymore.", Service<Device>().ApplicationVersion());
    // Unreadable settings also arrive here as false; only the log tells the two cases apart.
    EventFetchConfigCompleted(isSupported);
}

std::string FetchConfigManager::GetDownloadSizeInMB() const {
    const Shared<GameEnvironmentConfig> config = remoteConfigController->GetGameEnvironmentConfig();
    // Cached parts count as nothing. With 12.3 for the data and 0.4 for the localization the sum
    // 12.7 is rounded up to "13"; with both cached it is "0".
    float size = remoteConfigController->IsGameDataVersionCached() ? 0 : config->GameDataSize;
    if (!remoteConfigController->IsLocalizationVersionCached())
        size += config->GameLocalizationSize;
    return std::to_string(CeilToInt(size));
}

} // namespace pellinor
