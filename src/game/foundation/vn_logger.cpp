/*
 * Passes log entries from the static VNLogger to the installed instance, which hands them to its
 * sinks and then stores them in a ring; the engine sink filters by level and channel.
 */
#include "game/foundation/vn_logger.h"

#include "engine/core/log.h"
#include "engine/core/service.h"

namespace pellinor {
namespace {

struct InstalledLogger {
    Shared<VNLoggerInstance> instance;
};

} // namespace

void EngineLoggerService::Log(std::string_view message, VNLogLevel logLevel, uint32_t logChannel) {
    // One shared channel bit is enough, but an entry with channel 0 matches no mask and is
    // dropped.
    if (logLevel < acceptableLevel || (logChannel & acceptableChannel) == 0)
        return;
    if (logLevel == VNLogLevel::Error)
        engine::Log::Write(LogKind::Error, message);
    else
        engine::Log::Write(logLevel == VNLogLevel::Warning ? LogKind::Warning : LogKind::Info, message);
}

void VNLoggerInstance::SetCapacity(int capacity) {
    if (capacity < 1)
        throw std::out_of_range("Limit must be greater than 0");
    OverwritableCircularArray<LogData> resized(capacity);
    // Entered again oldest first, so a smaller ring loses the oldest entries.
    for (const LogData& entry : logs)
        resized.Enqueue(entry);
    logs = std::move(resized);
}

void VNLoggerInstance::Log(std::string_view message, VNLogLevel logLevel, uint32_t logChannel) {
    // Loops over a copy, so that a sink may add another while it logs.
    for (const auto& service : std::vector(serviceProviders))
        service->Log(message, logLevel, logChannel);
    logs.Enqueue({std::string(message), logLevel, logChannel});
}

void VNLogger::SetInstance(Shared<VNLoggerInstance> logger) {
    Service<InstalledLogger>().instance = std::move(logger);
}

void VNLogger::Log(std::string_view message, VNLogLevel logLevel, uint32_t logChannel) {
    // The local pointer keeps the logger alive if a sink replaces it meanwhile.
    if (const auto instance = Service<InstalledLogger>().instance)
        instance->Log(message, logLevel, logChannel);
}

void VNLogger::Log(const std::exception& exception, VNLogLevel logLevel, uint32_t logChannel) {
    Log(fmt::format("{}: {}\n", ShortTypeName(typeid(exception)), exception.what()), logLevel, logChannel);
}

} // namespace pellinor
