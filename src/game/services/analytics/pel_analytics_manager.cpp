/*
 * Keeps the context that outgoing analytics events share, namely the game-data version, the player
 * and the server, and hands events with their own logic to a handler. The base class's Init calls
 * Initialize, which finds the other managers and subscribes to them. Their callbacks then refresh
 * the cached strings, and AddDefaultParameters reads those strings whenever an event is sent. An
 * empty string means that the value is not known yet. Signing out clears the player's part, while
 * the game-data version stays.
 */
#include "game/services/analytics/pel_analytics_manager.h"

#include "engine/core/service.h"
#include "engine/os/device.h"
#include "game/app/region_manager.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/models/account_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/error_code_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/analytics/analytics_event_params.h"
#include "game/services/analytics/pel_analytics_handler.h"

namespace pellinor {

namespace {
constexpr Logger LOG = Logger::Named("PelAnalyticsManager");
}

// The handler exists from construction, so CustomEventHandler can be used before Init has run.
PelAnalyticsManager::PelAnalyticsManager() : handler(MakeOwned<PelAnalyticsHandler>(*this)) {}

// Defined here, where PelAnalyticsHandler is a complete type; the header only forward-declares it.
PelAnalyticsManager::~PelAnalyticsManager() = default;

void PelAnalyticsManager::Initialize() {
    using Self = PelAnalyticsManager;
    userDataManager = &Require<UserDataManager>();
    remoteConfigController = &Require<RemoteConfigController>();
    // May be null, unlike the two managers above; TryGetRegionAndServerId then reports no server.
    regionManager = SharedContext::Get<RegionManager>();
    subscriptions.Add(userDataManager->EventGameUserSignedIn, this, &Self::OnGameUserSignedIn);
    subscriptions.Add(userDataManager->EventUserSignedIn, this, &Self::OnUserSignedIn);
    subscriptions.Add(userDataManager->EventUserCleared, this, &Self::OnUserCleared);
    subscriptions.Add(remoteConfigController->OnGameConfigGenerated, this, &Self::OnGameConfigGenerated);
    subscriptions.Add(Require<ErrorMessageController>().EventShowErrorMessage, this, &Self::OnShowErrorMessage);
    // The configuration may have been generated before the subscription above, so its event would
    // be missed. The check keeps the normal case of no configuration yet from being logged as an
    // error.
    if (remoteConfigController->GetGameEnvironmentConfig())
        OnGameConfigGenerated();
}

void PelAnalyticsManager::Dispose() {
    handler->Dispose();
    subscriptions.Clear();
}

void PelAnalyticsManager::NotifyGamePreRestart() {
    handler->OnPreRestart();
}

void PelAnalyticsManager::AddDefaultParameters(AnalyticsParams& parameters) const {
    using namespace AnalyticsEventParams::Default;
    // A value that is not known is left out rather than sent empty. Before sign-in, with a version
    // but no server, an event gains GAME_DATA_VERSION and nothing else.
    if (!gameDataVersion.empty())
        parameters.emplace_back(GAME_DATA_VERSION, gameDataVersion);
    // The id is set only by a callback that Initialize subscribes, so userDataManager is not
    // dereferenced for events sent before Init. The level is worked out from the current XP at
    // each send, not cached.
    if (!gamePlayerId.empty()) {
        parameters.emplace_back(GAME_PLAYER_ID, gamePlayerId);
        parameters.emplace_back(PLAYER_LEVEL,
                                Require<GameDataManager>().GetPlayerLevel(userDataManager->GetUserXP()).Level);
    }
    // Region and server go together: an event carries both ids or neither.
    if (const std::optional<RegionAndServerId> ids = TryGetRegionAndServerId()) {
        parameters.emplace_back(GAME_REGION_ID, ids->RegionId);
        parameters.emplace_back(GAME_SERVER_ID, ids->ServerId);
    }
}

AnalyticsGraphicsDeviceInfo PelAnalyticsManager::GetGraphicsDeviceInfo() const {
    const Device& device = Service<Device>();
    const Ref<IDeviceQuality> quality = SharedContext::Get<IDeviceQuality>();
    // Without a registered IDeviceQuality, the settings name is empty and the rounded memory is 0;
    // the other fields come from the device either way.
    return {.DefaultGraphicSettings = quality ? quality->DefaultGraphicSettingsName() : std::string(),
            .DeviceModel = device.Model(),
            .DeviceActualRAM = device.SystemMemoryMegabytes(),
            .DeviceRoundedRAM = quality ? quality->RoundedMemoryGigabytes() : 0,
            .ProcessorType = device.ProcessorType(),
            .GraphicsDeviceName = device.GraphicsDeviceName()};
}

std::optional<PelAnalyticsManager::RegionAndServerId> PelAnalyticsManager::TryGetRegionAndServerId() const {
    const std::optional<ServerInfo> server =
        regionManager ? regionManager->TryGetSelectedOrDefaultServerConfig() : std::nullopt;
    if (!server)
        return std::nullopt;
    return RegionAndServerId{server->RegionId, server->ServerId};
}

void PelAnalyticsManager::OnGameUserSignedIn() {
    const Shared<GameUserModel> gameUser = userDataManager->GameUser();
    gameUserId = gameUser ? gameUser->Id : std::string();
}

void PelAnalyticsManager::OnUserSignedIn() {
    // Stored before the handler call, which passes the same id on to select that player's saved
    // tutorial record.
    gamePlayerId = userDataManager->GetUserID();
    handler->LoadTutorialAnalyticsPlayerPrefs(gamePlayerId);
}

void PelAnalyticsManager::OnUserCleared() {
    gameUserId.clear();
    gamePlayerId.clear();
    // The main menu count belongs to the player as well, so the next one starts from 0.
    landingMainMenuCount = 0;
    handler->ClearTutorialAnalyticsPlayerPrefs();
}

void PelAnalyticsManager::OnGameConfigGenerated() {
    const Shared<GameEnvironmentConfig> config = remoteConfigController->GetGameEnvironmentConfig();
    // A missing configuration leaves the previously cached version in place.
    if (!config)
        return LOG.Error("remoteConfigController.GameEnvironmentConfig is null. Fail to get gameDataVersion.");
    gameDataVersion = config->GameDataVersion;
}

void PelAnalyticsManager::OnShowErrorMessage(const ErrorMessageDetails& details) {
    // An error without a code is logged here and sends no event.
    if (details.ErrorCodeInfo->ErrorCode.empty())
        return LOG.Error("details.ErrorCodeInfo.Code is null or empty. Fail to show error message.");
    handler->SendGenericErrorPopup(details.ErrorCodeInfo->ErrorCode);
}

} // namespace pellinor
