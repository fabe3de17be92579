/*
 * Writes analytics events, crash metadata and attribution as JSON to local record files. Analytics
 * gathers its lines in memory and appends them together in a posted flush, attribution appends
 * each line at once, and crash metadata is written whole at every change.
 */
#include "engine/sdk/telemetry.h"

#include "engine/scene/later.h"
#include "engine/sdk/private/records.h"

namespace engine {
namespace {

namespace json = boost::json;

constexpr size_t MAX_EVENTS_IN_MEMORY = 500;
constexpr std::string_view ATTRIBUTION_FILE = "attribution.jsonl";

// An empty value becomes null; the others keep their type, so a number is not written as text.
struct ToJson {
    json::value operator()(std::monostate) const { return nullptr; }
    json::value operator()(const auto& value) const { return json::value_from(value); }
};

} // namespace

void Analytics::Initialize(std::string environmentName, Callback<> onInitialized) {
    environment = std::move(environmentName);
    CallLater(onInitialized);
}

void Analytics::Record(AnalyticsEvent event) {
    if (!isCollecting)
        return;
    json::object parameters;
    // Of two parameters with the same key, the later one wins.
    for (const auto& [key, value] : event.parameters)
        parameters[key] = std::visit(ToJson(), value);

    // An empty buffer means that no flush is due for it, so three events in one frame cause one
    // post and one write. The test must come before the line is added.
    if (unwritten.empty())
        MainLoop::Post(Bind(this, &Analytics::Flush));
    unwritten += records::Line({{"event", event.name}, {"environment", environment}, {"parameters", parameters}});
    // The 501st event pushes out the first one in memory; its line still goes to the file.
    if (recorded.size() == MAX_EVENTS_IN_MEMORY)
        recorded.erase(recorded.begin());
    recorded.push_back(std::move(event));
}

// Finds nothing to write when it was called by hand before the posted call. Emptying the buffer
// makes the next `Record` post again.
void Analytics::Flush() {
    if (!unwritten.empty())
        records::Append("analytics.jsonl", std::exchange(unwritten, {}));
}

void CrashReporter::SetUserMetadata(const std::string& key, std::string value) {
    metadata[key] = std::move(value);
    records::Replace("crash_metadata.json", json::value_from(metadata));
}

void Attribution::Start(const AttributionSettings& settings) {
    records::Append(ATTRIBUTION_FILE, records::Line({{"start", settings.isProduction ? "production" : "test"},
                                                     {"logLevel", settings.logLevel},
                                                     {"readsAdvertisingId", settings.readsAdvertisingId},
                                                     {"usesAdNetworkAttribution", settings.usesAdNetworkAttribution}}));
}

void Attribution::Track(const std::string& eventToken,
                        const std::vector<std::pair<std::string, std::string>>& parameters) {
    json::object fields;
    for (const auto& [key, value] : parameters)
        fields[key] = value;
    records::Append(ATTRIBUTION_FILE, records::Line({{"event", eventToken}, {"parameters", fields}}));
}

void Attribution::RequestTrackingAuthorization(Callback<int> onAnswered) {
    // The status changes at once, ahead of the answer.
    trackingStatus = TRACKING_AUTHORIZED;
    CallLater(onAnswered, trackingStatus);
}

void Attribution::GetIdentifier(Identifier identifier, Callback<const std::string&> onAnswered) {
    // In the order of `Identifier`, whose value is the index: `Device` is 2 and takes
    // "attribution".
    constexpr const char* NAMES[] = {"vendor", "advertising", "attribution"};
    CallLater(onAnswered, StableId(NAMES[int(identifier)]));
}

} // namespace engine
