#pragma once

#include "game/foundation/collections/ring_buffers.h"
#include "game/foundation/prelude.h"

#include <exception>

namespace pellinor {

enum class VNLogLevel { Verbose = 10, Info = 20, Warning = 30, Error = 40 };

namespace GenericLogChannel {
inline constexpr uint32_t Backend = 1u << 31;
inline constexpr uint32_t Every = ~0u;
} // namespace GenericLogChannel

struct LogData {
    std::string Message;
    VNLogLevel LogLevel = VNLogLevel::Info;
    uint32_t LogChannel = 0;
};

/// A place that a VNLoggerInstance sends its entries to.
class IVNLoggerService {
public:
    virtual ~IVNLoggerService() = default;
    virtual void Log(std::string_view message, VNLogLevel logLevel, uint32_t logChannel) = 0;
    virtual void SetAcceptableLogLevel(VNLogLevel logLevel) = 0;
    virtual void SetAcceptableChannel(uint32_t channel) = 0;
};

/// Writes entries to the console log.
class EngineLoggerService : public IVNLoggerService {
public:
    void Log(std::string_view message, VNLogLevel logLevel, uint32_t logChannel) override;
    void SetAcceptableLogLevel(VNLogLevel logLevel) override { acceptableLevel = logLevel; }
    void SetAcceptableChannel(uint32_t channel) override { acceptableChannel = channel; }

private:
    VNLogLevel acceptableLevel = VNLogLevel::Info;
    uint32_t acceptableChannel = GenericLogChannel::Every;
};

/// Hands each entry to its sinks and keeps the latest ones, which it lists oldest first.
class VNLoggerInstance {
public:
    explicit VNLoggerInstance(int logCapacity) { SetCapacity(logCapacity); }

    void AddServiceProvider(Shared<IVNLoggerService> service) { serviceProviders.push_back(std::move(service)); }
    void SetCapacity(int capacity);
    void Log(std::string_view message, VNLogLevel logLevel, uint32_t logChannel);

    auto begin() const { return logs.begin(); }
    auto end() const { return logs.end(); }

private:
    std::vector<Shared<IVNLoggerService>> serviceProviders;
    OverwritableCircularArray<LogData> logs{1};
};

/// The log of the registry, the pools and the other base utilities. Entries are dropped until an instance is set.
class VNLogger {
public:
    static void SetInstance(Shared<VNLoggerInstance> logger);
    static void Log(std::string_view message, VNLogLevel logLevel, uint32_t logChannel = GenericLogChannel::Every);
    static void Log(const std::exception& exception, VNLogLevel logLevel,
                    uint32_t logChannel = GenericLogChannel::Every);
};

} // namespace pellinor
