#pragma once

#include "engine/core/log.h"
#include "game/foundation/prelude.h"

#include <functional>

namespace pellinor {

/// Runs a callable and turns any failure of it into a log entry.
class SafeInvoke {
public:
    /// Takes the message, the kind of failure and the kind of log entry.
    using ErrorHandler = Callback<std::string_view, std::string_view, LogKind>;

    static void Invoke(const std::function<void()>& action);
    template <class T>
    static T InvokeWithResult(const std::function<T()>& action, T defaultResult) {
        Invoke([&] { defaultResult = action(); });
        return defaultResult;
    }
    static void SetErrorHandler(ErrorHandler handler);

private:
    static void LogException(const std::exception& exception);
};

/// Calls it if it is set; otherwise the result is the default of its type.
template <class Callable, class... Args>
auto InvokeIfNotNull(const Callable& callable, const Args&... args) {
    using Result = decltype(callable(args...));
    return callable ? callable(args...) : Result();
}

} // namespace pellinor
