/*
 * Creates the analytics and attribution services early and starts them once the remote
 * configuration names an environment. OnCreated builds and registers them, and the first
 * configuration leads to Initialize, which starts the analytics service asynchronously; its
 * completion callback runs InitServices. Until that callback, the services exist but are not
 * initialised. Later configurations refresh the crash metadata and the attribution token without
 * starting anything again.
 */
#include "game/services/analytics/services_hub_manager.h"

#include "engine/core/service.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/analytics/attribution_manager_base.h"
#include "game/services/analytics/pel_analytics_manager.h"

namespace pellinor {

REGISTER_COMPONENT(PelServicesHubManager);

namespace {

constexpr Logger LOG = Logger::Named("PelServicesHubManager");

ServicesEnvironmentEnum EnvironmentNamed(std::string_view name) {
    // The name must equal an enumerator's name exactly; "staging" gives
    // ServicesEnvironmentEnum::staging.
    return FirstOrDefault(EnumValues<ServicesEnvironmentEnum>(),
                          [&](ServicesEnvironmentEnum value) { return EnumName(value) == name; });
}

} // namespace

ServicesHubManagerBase::ServicesHubManagerBase() = default;
ServicesHubManagerBase::~ServicesHubManagerBase() = default;

void ServicesHubManagerBase::Describe(Fields& fields) {
    fields("isForceUsingLocalSettings", isForceUsingLocalSettings);
    fields("localEnvironmentType", localSettings.EnvironmentType);
    fields("isLocalEnableAnalytics", localSettings.IsEnableAnalytics);
}

void ServicesHubManagerBase::OnCreated() {
    KeepAcrossLoads(this);
    // Called here and not from the constructor, because CreateServices is pure virtual and the
    // derived override can't be reached during base construction.
    CreateServices();
}

void ServicesHubManagerBase::Initialize(ServiceHubSettings wanted) {
    // The flag is raised on the first call whatever its outcome, so a call that ends below for
    // lack of an environment also counts.
    if (std::exchange(hasInitializeCalled, true))
        return LOG.Error("Already call Initialize!. Do not call again.");
    // The local settings replace both the environment and the analytics switch, not just one of
    // them.
    settings = isForceUsingLocalSettings ? localSettings : wanted;
    const std::optional<std::string> name = TryGetEnvironmentName(settings.EnvironmentType);
    if (!name)
        return LOG.Info("No selected environment; all services will not be initialized.");

    LOG.Info("InitializationOptions is using environment name: {}. InitializeAsync() will be called after this.",
             *name);
    Service<Analytics>().Initialize(*name, Bind(this, [this] {
        LOG.Info("InitializeAsync() has finished.");
        // A virtual call, so the derived hub starts its attribution along with analytics.
        InitServices();
    }));
}

void ServicesHubManagerBase::InitServices() {
    analyticsManager->Init(IsEnableAnalytics());
}

void ServicesHubManagerBase::NotifyGamePreRestart() {
    analyticsManager->NotifyGamePreRestart();
}

std::optional<std::string> ServicesHubManagerBase::TryGetEnvironmentName(ServicesEnvironmentEnum value) {
    if (value == ServicesEnvironmentEnum::none)
        return std::nullopt;
    return EnumName(value);
}

PelServicesHubManager::PelServicesHubManager() = default;
PelServicesHubManager::~PelServicesHubManager() = default;

void PelServicesHubManager::OnCreated() {
    Service<CrashReporter>().SetUserMetadata("build", "Release");
    ServicesHubManagerBase::OnCreated();
    SharedContext::Add(this);
    remoteConfigController = SharedContext::Get<RemoteConfigController>();
    remoteConfigController->OnGameConfigGenerated.Add(this, &PelServicesHubManager::OnGameConfigGenerated);
    // The configurations may have been generated before the subscription above, in which case they
    // are picked up now.
    if (remoteConfigController->IsGameConfigsGenerated())
        OnGameConfigGenerated();
}

void PelServicesHubManager::OnDestroyed() {
    // Runs RemoveServices, which unregisters the services before this hub itself is unregistered.
    Dispose();
    SharedContext::Remove(this);
}

void PelServicesHubManager::CreateServices() {
    Owned<PelAnalyticsManager> analytics = MakeOwned<PelAnalyticsManager>();
    // Registered while the pointer still has its concrete type, since RemoveServices unregisters
    // it as PelAnalyticsManager and the member only knows the base class.
    SharedContext::Add(analytics.Get());
    analyticsManager = std::move(analytics);
    attributionManager = MakeOwned<AttributionManagerBase>();
    SharedContext::Add(attributionManager.Get());
}

void PelServicesHubManager::RemoveServices() {
    // Both are unregistered before either is disposed, so a lookup during disposal doesn't find a
    // service that is shutting down.
    SharedContext::Remove<PelAnalyticsManager>();
    SharedContext::Remove<AttributionManagerBase>();
    analyticsManager->Dispose();
    attributionManager->Dispose();
}

void PelServicesHubManager::InitServices() {
    ServicesHubManagerBase::InitServices();
    // Attribution follows the analytics switch: when it is off, attributionManager exists but is
    // never started.
    if (IsEnableAnalytics())
        attributionManager->Init(attributionToken, EnumName(EnvironmentType()));
}

void PelServicesHubManager::OnGameConfigGenerated() {
    // Runs for each generated configuration. Without one, the token and metadata keep their
    // earlier values.
    const Shared<GameEnvironmentConfig> config = remoteConfigController->GetGameEnvironmentConfig();
    if (!config)
        return;
    CrashReporter& crashReporter = Service<CrashReporter>();
    if (config->ServicesEnvironment.empty())
        LOG.Error("The services environment is empty.");
    else
        crashReporter.SetUserMetadata("environment", config->ServicesEnvironment);
    // Kept, because a restart can clear the configuration before the services have been initialised.
    attributionToken = config->AttributionToken;
    // InitServices, reached from here, reads attributionToken, so the token has to be stored
    // first. With "production" and analytics enabled, and no local override, both services start
    // for "production".
    if (!HasInitializeCalled())
        Initialize({EnvironmentNamed(config->ServicesEnvironment), config->IsAnalyticsEnabled});
    crashReporter.SetUserMetadata("gameDataVersion", config->GameDataVersion);
}

} // namespace pellinor
