#include "game/backend/config/maintenance_bypass.h"

#include "engine/core/random.h"
#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/backend/api_path.h"
#include "game/backend/authentication_manager.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/backend/network_backend_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {
constexpr Logger LOG = Logger::Named("MaintenanceBypassCheck");
constexpr char MAINTENANCE_ID_KEY[] = "MaintenanceId";
} // namespace

CheckMaintenanceBypassRequest::CheckMaintenanceBypassRequest(const std::string& uniqueId, ResponseCallback callback)
    : BackendRequest(ApiPath::Main("/api/ClientMaintenance/")
                         .Post("check_bypass", {{BackendParameters::MAINTENANCE_BYPASS_UNIQUE_ID, uniqueId}}),
                     callback) {}

std::string MaintenanceBypassCheck::MaintenanceId() {
    Preferences& preferences = Service<Preferences>();
    if (!preferences.HasKey(MAINTENANCE_ID_KEY))
        preferences.SetString(MAINTENANCE_ID_KEY,
                              fmt::format("{:X}", static_cast<uint32_t>(Random::Cosmetic().NextBits())));
    return preferences.GetString(MAINTENANCE_ID_KEY);
}

void MaintenanceBypassCheck::Start(Callback<bool> onChecked) {
    callback = std::move(onChecked);
    const Shared<GameEnvironmentConfig> config = Require<RemoteConfigController>().GetGameEnvironmentConfig();
    AuthenticationManager& authentication = Require<AuthenticationManager>();
    tokenSubscription.Add(authentication.EventRequestTokenCreated, this, &MaintenanceBypassCheck::OnTokenCreated);
    authentication.CreateToken(Require<NetworkBackendManager>().BaseBackendAPIUri(), config->AuthCredential,
                               config->AuthUserName, config->AuthPassword);
}

void MaintenanceBypassCheck::OnTokenCreated(bool isSuccess, const std::string&, int64_t) {
    tokenSubscription.Clear();
    if (!isSuccess) {
        LOG.Error("Failed to create token. Unable to check bypass maintenance.");
        return callback(false);
    }
    request.Replace<CheckMaintenanceBypassRequest>(MaintenanceId(), Bind(this, &MaintenanceBypassCheck::OnAnswered));
}

void MaintenanceBypassCheck::OnAnswered(const EventResponseModel<MaintenanceBypassModel>& response) {
    if (!response.IsNetworkSuccess)
        LOG.Error("Fail to check maintenance bypass from the network layer.");
    else if (!response.IsSuccess)
        LOG.Error("Fail to check maintenance bypass from the backend.");
    const bool isAllowed = response.IsSuccess && response.Data && response.Data->IsAllowedToBypass;
    if (isAllowed)
        Require<RemoteConfigController>().ForceByPassMaintenance();
    callback(isAllowed);
}

} // namespace pellinor
