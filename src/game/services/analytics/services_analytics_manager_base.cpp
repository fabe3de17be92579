/*
 * Turns an event name and its parameters into one record for the analytics service. Init must run
 * first: until then, or when collection is switched off, SendAnalytics still builds the full event
 * but only writes it to the log. Derived classes take part through Initialize, called once from
 * Init, and AddDefaultParameters, called for each named event.
 */
#include "game/services/analytics/services_analytics_manager_base.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/service.h"
#include "game/foundation/logging.h"

namespace pellinor {

namespace {
constexpr Logger LOG = Logger::Named("ServicesAnalyticsManagerBase");
}

AnalyticsParam::AnalyticsParam(std::string_view key, std::string_view text) : Key(key), Value(std::string(text)) {}

AnalyticsParam::AnalyticsParam(std::string_view key, int number) : Key(key), Value(int64_t{number}) {}

std::string AnalyticsParam::ValueText() const {
    // The constructors store only a flag, an integer or a text, so what is left after two failed
    // checks is the string.
    if (const bool* flag = std::get_if<bool>(&Value))
        return ToText(*flag);
    if (const int64_t* number = std::get_if<int64_t>(&Value))
        return ToText(*number);
    return std::get<std::string>(Value);
}

void ServicesAnalyticsManagerBase::Init(bool enableDataCollection) {
    if (isInit)
        return LOG.Error("Already initialized.");
    isEnableDataCollection = enableDataCollection;
    if (isEnableDataCollection)
        Service<Analytics>().StartDataCollection();
    // Collection is set up first, so events sent from Initialize already follow the chosen
    // setting. IsInitialized stays false until Initialize has returned.
    Initialize();
    isInit = true;
}

void ServicesAnalyticsManagerBase::SendAnalytics(std::string_view eventName, AnalyticsParams parameters) {
    if (eventName.empty())
        return LOG.Error("eventName cannot be null or empty.");
    // Defaults are appended after the caller's own parameters, and a key present in both is not
    // merged.
    AddDefaultParameters(parameters);
    // Must be built before the loop below moves the values out of the parameters.
    const std::string text = GetLog(eventName, parameters);
    if (!isEnableDataCollection)
        return LOG.Info(
            "Analytics will not be sent because the system is disabled because isEnableDataCollection is false.\n {}",
            text);

    LOG.Info("Sending analytics.\n {}", text);
    AnalyticsEvent event{std::string(eventName), {}};
    for (AnalyticsParam& parameter : parameters)
        event.parameters.emplace_back(parameter.Key, std::move(parameter.Value));
    RunGuarded("SendAnalytics", [&] { Service<Analytics>().Record(std::move(event)); });
}

void ServicesAnalyticsManagerBase::Flush() {
    if (!isInit)
        return LOG.Info("Pretending to Flush Analytics because the system is disabled.");
    RunGuarded("Flush", [] { Service<Analytics>().Flush(); });
}

std::string ServicesAnalyticsManagerBase::GetLog(std::string_view eventName, const AnalyticsParams& parameters) {
    std::string text = fmt::format("Event name: {}", eventName);
    // An event "open" with level 7 reads "Event name: open", then "level : 7" on the next line.
    for (const AnalyticsParam& parameter : parameters)
        text += fmt::format("\n{} : {}", parameter.Key, parameter.ValueText());
    return text;
}

} // namespace pellinor
