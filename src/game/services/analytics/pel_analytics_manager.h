#pragma once

#include "game/services/analytics/services_analytics_manager_base.h"

namespace pellinor {

class PelAnalyticsHandler;
class RegionManager;
class RemoteConfigController;
class UserDataManager;
struct ErrorMessageDetails;

/// What the graphics settings make of this device. Their manager registers in SharedContext under this type.
class IDeviceQuality {
public:
    virtual ~IDeviceQuality() = default;
    virtual std::string DefaultGraphicSettingsName() const = 0;
    virtual int RoundedMemoryGigabytes() const = 0;
};

/// The device record that first-run and tutorial events carry.
struct AnalyticsGraphicsDeviceInfo {
    std::string DefaultGraphicSettings;
    std::string DeviceModel;
    /// In megabytes.
    int DeviceActualRAM = 0;
    /// In gigabytes.
    int DeviceRoundedRAM = 0;
    std::string ProcessorType;
    std::string GraphicsDeviceName;
};

/// Adds the game-data version, the player and the server to every event, and reports the errors that are shown.
class PelAnalyticsManager : public ServicesAnalyticsManagerBase {
public:
    struct RegionAndServerId {
        std::string RegionId;
        std::string ServerId;
    };

    PelAnalyticsManager();
    ~PelAnalyticsManager() override;
    void Dispose() override;
    void NotifyGamePreRestart() override;

    PelAnalyticsHandler& CustomEventHandler() const { return *handler; }
    AnalyticsGraphicsDeviceInfo GetGraphicsDeviceInfo() const;
    [[nodiscard]] std::optional<RegionAndServerId> TryGetRegionAndServerId() const;
    /// Forgotten with the player's data.
    int LandingMainMenuCount() const { return landingMainMenuCount; }
    void SetLandingMainMenuCount(int count) { landingMainMenuCount = count; }

private:
    void Initialize() override;
    void AddDefaultParameters(AnalyticsParams& parameters) const override;
    void OnGameUserSignedIn();
    void OnUserSignedIn();
    void OnUserCleared();
    void OnGameConfigGenerated();
    void OnShowErrorMessage(const ErrorMessageDetails& details);

    Owned<PelAnalyticsHandler> handler;
    Ref<UserDataManager> userDataManager;
    Ref<RemoteConfigController> remoteConfigController;
    Ref<RegionManager> regionManager;
    std::string gameDataVersion;
    std::string gameUserId;
    std::string gamePlayerId;
    int landingMainMenuCount = 0;
    Subscriptions subscriptions;
};

} // namespace pellinor
