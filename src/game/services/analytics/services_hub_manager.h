#pragma once

#include "engine/scene/component.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class AttributionManagerBase;
class RemoteConfigController;
class ServicesAnalyticsManagerBase;

/// The names are those that the service knows.
enum class ServicesEnvironmentEnum { none, dev, staging, production };

struct ServiceHubSettings {
    ServicesEnvironmentEnum EnvironmentType = ServicesEnvironmentEnum::none;
    bool IsEnableAnalytics = false;
};

/// Owns the analytics service from its creation, and initialises it once for an environment.
class ServicesHubManagerBase : public Component {
public:
    ServicesHubManagerBase();
    ~ServicesHubManagerBase() override;
    void Describe(Fields& fields) override;

    virtual void Initialize(ServiceHubSettings wanted);
    virtual void Dispose() { RemoveServices(); }
    void NotifyGamePreRestart();

    ServicesEnvironmentEnum EnvironmentType() const { return settings.EnvironmentType; }
    bool IsEnableAnalytics() const { return settings.IsEnableAnalytics; }
    bool HasInitializeCalled() const { return hasInitializeCalled; }
    ServicesAnalyticsManagerBase& AnalyticsManager() const { return *analyticsManager; }
    [[nodiscard]] static std::optional<std::string> TryGetEnvironmentName(ServicesEnvironmentEnum value);

protected:
    void OnCreated() override;
    virtual void InitServices();
    virtual void CreateServices() = 0;
    virtual void RemoveServices() = 0;

    Owned<ServicesAnalyticsManagerBase> analyticsManager;

private:
    bool isForceUsingLocalSettings = false;
    ServiceHubSettings localSettings;
    ServiceHubSettings settings;
    bool hasInitializeCalled = false;
};

/// The game's hub: takes its settings from the first remote configuration, and adds attribution and crash metadata.
class PelServicesHubManager : public ServicesHubManagerBase {
public:
    PelServicesHubManager();
    ~PelServicesHubManager() override;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void InitServices() override;
    void CreateServices() override;
    void RemoveServices() override;
    void OnGameConfigGenerated();

    Ref<RemoteConfigController> remoteConfigController;
    Owned<AttributionManagerBase> attributionManager;
    std::string attributionToken;
};

} // namespace pellinor
