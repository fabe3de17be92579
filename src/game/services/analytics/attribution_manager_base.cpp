/*
 * Starts the attribution service once and then forwards events, authorisation requests and
 * identifier queries to it. Init has to come first, since the forwarding methods do not look at
 * isInit.
 */
#include "game/services/analytics/attribution_manager_base.h"

#include "engine/core/service.h"
#include "game/foundation/logging.h"

namespace pellinor {

namespace {
constexpr Logger LOG("AttributionManagerBase|");
}

void AttributionManagerBase::Init(const std::string& appToken, std::string_view environmentName) {
    // A second call logs an error and leaves the running service and its settings as they are.
    if (isInit)
        return LOG.Error("Already initialized.");
    // The comparison is exact, so "Production" or an empty name selects the test environment.
    const bool isProduction = environmentName == "production";
    LOG.Info("Using the {} environment for {}", isProduction ? "production" : "test", environmentName);
    LOG.Info("InitSDK: AppTrackingAuthorization status[{}]", Attribution::TRACKING_NOT_DETERMINED);
    Service<Attribution>().Start({.appToken = appToken,
                                  .isProduction = isProduction,
                                  .logLevel = "info",
                                  .readsAdvertisingId = true,
                                  .usesAdNetworkAttribution = true});
    // The subclass hook runs after Start, so it can use the service, but IsInitialized still
    // returns false inside it.
    Initialize();
    isInit = true;
}

void AttributionManagerBase::SendAnalytics(const std::string& eventToken, const AnalyticsParams& parameters) {
    // The token goes out twice, as the first pair of the list and as Track's own argument. The
    // parameters follow in their order, each value turned into text because the list holds pairs
    // of strings.
    std::vector<std::pair<std::string, std::string>> texts{{AttributionEventParams::Default::EVENT_TOKEN, eventToken}};
    for (const AnalyticsParam& parameter : parameters)
        texts.emplace_back(parameter.Key, parameter.ValueText());
    Service<Attribution>().Track(eventToken, texts);
}

void AttributionManagerBase::RequestAtt(Callback<int> callback) {
    Service<Attribution>().RequestTrackingAuthorization(std::move(callback));
}

int AttributionManagerBase::GetAttStatus() const {
    return Service<Attribution>().TrackingAuthorizationStatus();
}

void AttributionManagerBase::GetIdfv(IdCallback callback) {
    Service<Attribution>().GetIdentifier(Attribution::Identifier::Vendor, std::move(callback));
}

void AttributionManagerBase::GetIdfa(IdCallback callback) {
    Service<Attribution>().GetIdentifier(Attribution::Identifier::Advertising, std::move(callback));
}

void AttributionManagerBase::GetAdid(IdCallback callback) {
    Service<Attribution>().GetIdentifier(Attribution::Identifier::Device, std::move(callback));
}

} // namespace pellinor
