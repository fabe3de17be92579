/*
 * Works out which servers this client version may use and which of them the game is on. Each
 * generated configuration rebuilds the supported set and then restores the server saved in the
 * preferences, provided that it is still in the set. The lookups share one rule, the player's
 * selection first and the default second, and answer with an empty value when neither leads
 * anywhere. Init must come first, since the configuration controller is fetched there.
 */
#include "game/app/region_manager.h"

#include "engine/core/service.h"
#include "engine/os/device.h"
#include "engine/os/preferences.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/text/uri_helper.h"

namespace pellinor {

namespace {
constexpr Logger LOG = Logger::Named("RegionManager");
}

void RegionManager::Init() {
    SharedContext::Add(this);
    remoteConfigController = SharedContext::Get<RemoteConfigController>();
    remoteConfigController->OnGameConfigGenerated.Add(this, &RegionManager::OnGameConfigGenerated);
    // The configuration may have been generated before this object subscribed, in which case the
    // event has already gone by and the work is done here.
    if (remoteConfigController->GetGameEnvironmentRegion())
        OnGameConfigGenerated();
}

void RegionManager::Dispose() {
    if (remoteConfigController)
        remoteConfigController->OnGameConfigGenerated.Remove(this);
    remoteConfigController = nullptr;
    supported = nullptr;
    SharedContext::Remove(this);
}

void RegionManager::OnGameConfigGenerated() {
    // The set comes first, because the saved server is checked against it.
    BuildSupportedSet();
    LoadSavedServer();
}

void RegionManager::BuildSupportedSet() {
    const Shared<GameEnvironmentRegion> config = remoteConfigController->GetGameEnvironmentRegion();
    // Without a configuration the earlier set and selection stay as they are.
    if (!config)
        return LOG.Error("RemoteConfigController or GameEnvironmentRegion is null.");
    if (config->DefaultServerId.empty())
        LOG.Error("DefaultServerId is null or empty.");

    const std::string version = Service<Device>().ApplicationVersion();
    // A new object is built instead of changing the old one, so a holder of the earlier set, such
    // as an open region list, keeps a consistent view.
    supported = MakeShared<SupportedRegionServerInfo>();
    supported->DefaultServerId = config->DefaultServerId;
    for (const auto& [regionId, regionConfig] : config->Regions) {
        if (!regionConfig)
            continue;
        RegionInfo region{regionId, regionConfig, {}};
        for (const auto& [serverId, server] : regionConfig->Servers) {
            // The default server is taken whatever versions it lists. Another server needs the
            // client's version or "all" in its list, or it is left out.
            if (!server || (serverId != config->DefaultServerId && !IsVersionSupported(version, *server)))
                continue;
            region.ServerIds.push_back(serverId);
            supported->ServerInfos[serverId] = {serverId, regionId, server};
        }
        // A region with no usable server is dropped, so the regions kept have at least one id; the
        // region list relies on that when it takes the first.
        if (!region.ServerIds.empty())
            supported->RegionInfos[regionId] = std::move(region);
    }
    // A selection that the new configuration no longer supports is forgotten, and the lookups fall
    // back to the default.
    if (!supported->ServerInfos.contains(selectedServerId))
        selectedServerId.clear();
}

void RegionManager::LoadSavedServer() {
    const std::string savedId = Service<Preferences>().GetString(SAVED_SERVER_ID_KEY);
    if (!supported || savedId.empty())
        return;
    if (supported->ServerInfos.contains(savedId)) {
        selectedServerId = savedId;
        return;
    }
    LOG.Error("Saved ServerId: {} is not supported anymore. It must be deleted.", savedId);
    // With the key gone, the next start finds nothing saved instead of meeting the same
    // unsupported id.
    Service<Preferences>().DeleteKey(SAVED_SERVER_ID_KEY);
}

// A refused id leaves both the current selection and the saved one untouched.
void RegionManager::SelectServer(const std::string& serverId) {
    if (!supported || serverId.empty())
        return LOG.Error("SupportedRegionServerInfo or serverId is null. Fail to select server.");
    if (!supported->ServerInfos.contains(serverId))
        return LOG.Error("ServerId {} is not supported. Fail to select server.", serverId);
    selectedServerId = serverId;
    SaveSelectedServerId();
}

void RegionManager::SaveSelectedServerId() {
    if (selectedServerId.empty())
        return LOG.Error("SelectedServerId is null or empty. Fail to save");
    if (!TryGetSupportedServerConfig(selectedServerId))
        return LOG.Error("Fail to get serverInfo from selectedServerId. Fail to save.");
    Service<Preferences>().SetString(SAVED_SERVER_ID_KEY, selectedServerId);
}

void RegionManager::ClearSelectedServer() {
    selectedServerId.clear();
    Service<Preferences>().DeleteKey(SAVED_SERVER_ID_KEY);
}

// With "a1" selected and "b1" as default the answer is "a1"; with nothing selected it is "b1". The
// default is not looked up in the supported servers here, so a configuration lookup with this id
// can still come back empty.
std::optional<std::string> RegionManager::TryGetSelectedOrDefaultServerId() const {
    if (HasSelectedServerId())
        return selectedServerId;
    if (supported && !supported->DefaultServerId.empty())
        return supported->DefaultServerId;
    return std::nullopt;
}

std::optional<std::string> RegionManager::TryGetSelectedOrDefaultRegionId() const {
    const std::optional<ServerInfo> server = TryGetSelectedOrDefaultServerConfig();
    return server ? std::optional(server->RegionId) : std::nullopt;
}

std::optional<ServerInfo> RegionManager::TryGetSupportedServerConfig(std::string_view serverId) const {
    // The pointer leads into the map, so the entry is copied out and the result stays valid after
    // a rebuild.
    const ServerInfo* server = supported ? supported->ServerInfos.TryGet(serverId) : nullptr;
    return server ? std::optional(*server) : std::nullopt;
}

std::optional<ServerInfo> RegionManager::TryGetSelectedOrDefaultServerConfig() const {
    const std::optional<std::string> serverId = TryGetSelectedOrDefaultServerId();
    return serverId ? TryGetSupportedServerConfig(*serverId) : std::nullopt;
}

std::string RegionManager::GetRemoteAssetCDN() const {
    const std::optional<ServerInfo> server = TryGetSelectedOrDefaultServerConfig();
    // ServerConfig is not null here, because BuildSupportedSet skips servers without one.
    return server ? UriHelper::TrimUri(server->ServerConfig->CDN) : std::string();
}

bool RegionManager::IsVersionSupported(std::string_view version, const ServerConfig& serverConfig) {
    return Contains(serverConfig.SupportedVersions, version) ||
           Contains(serverConfig.SupportedVersions, SUPPORTED_ALL_VERSIONS);
}

} // namespace pellinor
