#pragma once

#include "engine/core/event.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// Stand-ins for the services that a phone build reports to. Each is a `Service<T>()`, answers in a later frame, and
// writes to the folder "records" of the data folder. Nothing leaves the machine.
namespace engine {

using AnalyticsValue = std::variant<std::monostate, std::string, bool, int64_t, double>;

struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, AnalyticsValue>> parameters;
};

/// Custom events, one line each in "analytics.jsonl".
class Analytics : public Object {
public:
    void Initialize(std::string environmentName, Callback<> onInitialized);
    /// Events are dropped until this has been called.
    void StartDataCollection() { isCollecting = true; }
    void Record(AnalyticsEvent event);
    /// Writes the events that are waiting, which also happens by the next frame.
    void Flush();

    /// The latest events of this run, oldest first.
    const std::vector<AnalyticsEvent>& Recorded() const { return recorded; }

private:
    std::string environment;
    bool isCollecting = false;
    std::string unwritten;
    std::vector<AnalyticsEvent> recorded;
};

/// What a crash report would carry, kept in "crash_metadata.json".
class CrashReporter {
public:
    void SetUserMetadata(const std::string& key, std::string value);
    const std::map<std::string, std::string>& UserMetadata() const { return metadata; }

private:
    std::map<std::string, std::string> metadata;
};

struct AttributionSettings {
    std::string appToken;
    bool isProduction = false;
    std::string logLevel = "info";
    bool readsAdvertisingId = false;
    bool usesAdNetworkAttribution = false;
};

/// Install attribution, one line for the start and each event in "attribution.jsonl". The app token is not written.
class Attribution {
public:
    enum class Identifier { Vendor, Advertising, Device };
    static constexpr int TRACKING_NOT_DETERMINED = 0;
    static constexpr int TRACKING_AUTHORIZED = 3;

    void Start(const AttributionSettings& settings);
    void Track(const std::string& eventToken, const std::vector<std::pair<std::string, std::string>>& parameters);
    void RequestTrackingAuthorization(Callback<int> onAnswered);
    int TrackingAuthorizationStatus() const { return trackingStatus; }
    void GetIdentifier(Identifier identifier, Callback<const std::string&> onAnswered);

private:
    int trackingStatus = TRACKING_NOT_DETERMINED;
};

} // namespace engine
