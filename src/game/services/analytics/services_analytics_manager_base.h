#pragma once

#include "engine/sdk/telemetry.h"
#include "game/foundation/prelude.h"

#include <concepts>

namespace pellinor {

/// One parameter of an event: a text, an integer or a flag under a constant key.
struct AnalyticsParam {
    AnalyticsParam(std::string_view key, std::string_view text);
    AnalyticsParam(std::string_view key, int number);
    template <std::same_as<bool> Flag>
    AnalyticsParam(std::string_view key, Flag flag) : Key(key), Value(flag) {}

    std::string ValueText() const;

    std::string_view Key;
    AnalyticsValue Value;
};

using AnalyticsParams = std::vector<AnalyticsParam>;

/// Turns a name and parameters into one event of the analytics service, or only logs it while collection is off.
class ServicesAnalyticsManagerBase : public Object {
public:
    void Init(bool enableDataCollection);
    bool IsInitialized() const { return isInit; }
    virtual void NotifyGamePreRestart() = 0;
    virtual void Dispose() {}

    void SendAnalytics(std::string_view eventName, AnalyticsParams parameters = {});
    void Flush();
    static std::string GetLog(std::string_view eventName, const AnalyticsParams& parameters);

protected:
    virtual void Initialize() {}
    virtual void AddDefaultParameters(AnalyticsParams& parameters) const = 0;

private:
    bool isInit = false;
    bool isEnableDataCollection = false;
};

/// The base of a catalogue of events.
class CustomAnalyticsHandlerBase : public Object {
public:
    explicit CustomAnalyticsHandlerBase(ServicesAnalyticsManagerBase& manager) : manager(&manager) {}
    virtual void Dispose() {}
    virtual void OnPreRestart() {}
    /// Events sent before this are only logged.
    bool IsManagerInitialized() const { return manager && manager->IsInitialized(); }

protected:
    Ref<ServicesAnalyticsManagerBase> manager;
};

} // namespace pellinor
