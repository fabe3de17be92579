/*
 * Runs callables behind a catch, logs what they throw and passes it to one shared error handler.
 */
#include "game/foundation/safe_invoke.h"

#include "engine/core/service.h"
#include "game/foundation/vn_logger.h"

namespace pellinor {
namespace {

struct SafeInvokeSettings {
    SafeInvoke::ErrorHandler errorHandler;
};

} // namespace

void SafeInvoke::Invoke(const std::function<void()>& action) {
    try {
        // Only types derived from std::exception are stopped here; anything else that is thrown
        // passes on to the caller.
        action();
    } catch (const std::exception& exception) {
        LogException(exception);
    }
}

void SafeInvoke::SetErrorHandler(ErrorHandler handler) {
    Service<SafeInvokeSettings>().errorHandler = std::move(handler);
}

void SafeInvoke::LogException(const std::exception& exception) {
    // Logging may throw too. Both messages then go to the engine's log, so the first failure is
    // not lost.
    try {
        VNLogger::Log(exception, VNLogLevel::Error);
    } catch (const std::exception& loggingFailure) {
        Log::Write(LogKind::Error, exception.what());
        Log::Write(LogKind::Error, loggingFailure.what());
    }
    RunGuarded("SafeInvoke", [&] {
        Service<SafeInvokeSettings>().errorHandler(exception.what(), ShortTypeName(typeid(exception)), LogKind::Error);
    });
}

} // namespace pellinor
