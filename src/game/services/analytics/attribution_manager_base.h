#pragma once

#include "game/services/analytics/services_analytics_manager_base.h"

namespace pellinor {

/// Events are known to the attribution service by tokens of the application's account there.
namespace AttributionEventName::Test {
inline constexpr char MESSAGE[] = "qz7mwk";
}

namespace AttributionEventParams::Default {
inline constexpr char EVENT_TOKEN[] = "eventToken";
}

/// The game's side of the install-attribution service.
class AttributionManagerBase : public Object {
public:
    using IdCallback = Callback<const std::string&>;

    /// Every environment but "production" uses the service's test environment.
    void Init(const std::string& appToken, std::string_view environmentName);
    bool IsInitialized() const { return isInit; }
    virtual void Dispose() {}

    void SendAnalytics(const std::string& eventToken, const AnalyticsParams& parameters = {});

    /// These two concern the system's app-tracking authorisation.
    void RequestAtt(Callback<int> callback);
    int GetAttStatus() const;

    void GetIdfv(IdCallback callback);
    void GetIdfa(IdCallback callback);
    void GetAdid(IdCallback callback);

protected:
    virtual void Initialize() {}

private:
    bool isInit = false;
};

} // namespace pellinor
