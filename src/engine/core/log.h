#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogKind { Info, Warning, Error, Exception };

/// The console log. Safe to call from any thread.
class Log {
public:
    using Sink = std::function<void(LogKind, std::string_view)>;

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, const Args&... args) {
        Format(LogKind::Info, format, fmt::make_format_args(args...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, const Args&... args) {
        Format(LogKind::Warning, format, fmt::make_format_args(args...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, const Args&... args) {
        Format(LogKind::Error, format, fmt::make_format_args(args...));
    }
    static void Write(LogKind kind, std::string_view message);
    /// Logs the exception that is being handled. Call it inside a `catch`.
    static void CurrentException(std::string_view origin);

    /// Sends entries to `sink` in place of the console; an empty one restores the console.
    static void SetSink(Sink sink);
    /// Writes one entry to the console as it is written with no sink, a warning as "warning: " and so on.
    static void ToConsole(LogKind kind, std::string_view message);
    /// The message as a terminal shows it: the colour tags that some messages carry, such as "<color=green>" and
    /// "</color>", are left out, and every other character stays.
    static std::string Plain(std::string_view message);

private:
    static void Format(LogKind kind, fmt::string_view format, fmt::format_args args);
};

/// Runs `action`; an exception that escapes it is logged with its origin and goes no further.
template <class Action>
void RunGuarded(std::string_view origin, Action&& action) {
    try {
        action();
    } catch (...) {
        Log::CurrentException(origin);
    }
}

} // namespace engine
