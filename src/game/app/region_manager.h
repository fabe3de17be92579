#pragma once

#include "game/backend/config/game_environment.h"

namespace pellinor {

class RemoteConfigController;

struct RegionInfo {
    std::string RegionId;
    Shared<pellinor::RegionConfig> RegionConfig;
    std::vector<std::string> ServerIds;
};

struct ServerInfo {
    std::string ServerId;
    std::string RegionId;
    Shared<pellinor::ServerConfig> ServerConfig;
};

/// The regions and servers that this client version may use, in the configuration's order.
struct SupportedRegionServerInfo {
    std::string DefaultServerId;
    Map<std::string, RegionInfo> RegionInfos;
    Map<std::string, ServerInfo> ServerInfos;
};

/// Knows which server the game is on: the one that the player chose, which is kept between runs, or else the default.
class RegionManager : public Object {
public:
    static constexpr char SUPPORTED_ALL_VERSIONS[] = "all";
    static constexpr char SAVED_SERVER_ID_KEY[] = "SavedServerId";

    void Init();
    void Dispose();

    /// Empty until a configuration with regions has arrived.
    Shared<const SupportedRegionServerInfo> SupportedRegionServer() const { return supported; }
    bool HasSelectedServerId() const { return !selectedServerId.empty(); }
    void SelectServer(const std::string& serverId);
    void ClearSelectedServer();

    [[nodiscard]] std::optional<std::string> TryGetSelectedOrDefaultServerId() const;
    [[nodiscard]] std::optional<std::string> TryGetSelectedOrDefaultRegionId() const;
    [[nodiscard]] std::optional<ServerInfo> TryGetSupportedServerConfig(std::string_view serverId) const;
    [[nodiscard]] std::optional<ServerInfo> TryGetSelectedOrDefaultServerConfig() const;
    /// Without a trailing slash; empty when there is none.
    std::string GetRemoteAssetCDN() const;
    static bool IsVersionSupported(std::string_view version, const ServerConfig& serverConfig);

private:
    void OnGameConfigGenerated();
    /// Keeps the selection for the next start; only a supported server is kept.
    void SaveSelectedServerId();
    void BuildSupportedSet();
    void LoadSavedServer();

    Ref<RemoteConfigController> remoteConfigController;
    Shared<SupportedRegionServerInfo> supported;
    std::string selectedServerId;
};

} // namespace pellinor
