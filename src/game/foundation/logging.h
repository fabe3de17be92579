#pragma once

#include "game/foundation/prelude.h"

#include <fmt/format.h>

#include <exception>

namespace pellinor {

struct LogLevelColumns {
    int Level;
};
STRING_ENUM_WITH(LogLevel, LogLevelColumns, (Verbose, "verbose", 2), (Info, "info", 4), (Warning, "warning", 8),
                 (Error, "error", 16), (Exception, "exception", 32), (All, "all", 62));

struct LogChannelColumns {
    int Channel;
};
STRING_ENUM_WITH(LogChannel, LogChannelColumns, (None, "none", 1), (Production, "production", 2), (Staging, "staging", 4),
                 (Development, "development", 8), (ProductionAndStaging, "production,staging", 6),
                 (ProductionAndDevelopment, "production,development", 10), (StagingAndDevelopment, "staging,development", 12),
                 (All, "all", 14));

/// The game's way into the console log. A message is printed when both its level and its channel are accepted.
class DebugLogHelper {
public:
    static void Log(std::string_view message, LogLevel level = LogLevel::Info, LogChannel channel = LogChannel::All);
    static void Log(std::string_view message, LogChannel channel);
    static void Log(const std::exception& exception, LogLevel level, LogChannel channel);
    static void LogWarning(std::string_view message, LogChannel channel = LogChannel::All);
    static void LogError(std::string_view message, LogChannel channel = LogChannel::All);
    static void LogException(const std::exception& exception, LogChannel channel = LogChannel::All);
    static void LogToProduction(std::string_view message);

    static bool IsAccepted(LogLevel level, LogChannel channel);
    static int AcceptableChannel();
    static int AcceptableLevel();
    /// Takes comma-separated channel texts. An empty text silences every ordinary channel.
    static void SetAcceptableChannel(std::string_view logChannelInput);
    static void SetAcceptableLevel(const std::vector<LogLevel>& selectedLogLevel);
    /// Accepts production and staging, then logs a sample on each level and channel.
    static void Test();
};

/// A format checked at compile time, and the name of the function that logs it.
template <class... Args>
struct LogFormat {
    template <class Text>
    consteval LogFormat(const Text& format, const char* caller = __builtin_FUNCTION()) : text(format), method(caller) {}

    fmt::format_string<Args...> text;
    const char* method;
};

/// Logs through DebugLogHelper with a class's prefix. Errors go to every channel, the rest to staging and development.
///
///     constexpr Logger LOG("ShopManager| ");
///     LOG.Error("No product {}", id);
///     LOG.On(LogChannel::All).Warning("Sold out");
///
/// It keeps a view of its text: give it a literal, or ClassName().
class Logger {
public:
    template <class... Args>
    using Text = std::type_identity_t<LogFormat<Args...>>;

    constexpr explicit Logger(std::string_view prefix = {}) : Logger("{0}", prefix) {}
    /// In the pattern, {0} is the class and {1} the calling method.
    constexpr Logger(std::string_view prefixPattern, std::string_view className)
        : pattern(prefixPattern), name(className) {}

    /// "[Class.(Method)] "
    static constexpr Logger Bracketed(std::string_view className) { return {"[{0}.({1})] ", className}; }
    /// "Class|Method: "
    static constexpr Logger Barred(std::string_view className) { return {"{0}|{1}: ", className}; }
    /// "Class: "
    static constexpr Logger Named(std::string_view className) { return {"{0}: ", className}; }

    /// The same logger with every level on one channel.
    constexpr Logger On(LogChannel onlyChannel) const {
        Logger logger = *this;
        logger.channel = onlyChannel;
        return logger;
    }

    template <class... Args>
    void Info(Text<Args...> format, const Args&... args) const {
        Write(LogLevel::Info, format.method, format.text, fmt::make_format_args(args...));
    }
    template <class... Args>
    void Warning(Text<Args...> format, const Args&... args) const {
        Write(LogLevel::Warning, format.method, format.text, fmt::make_format_args(args...));
    }
    template <class... Args>
    void Error(Text<Args...> format, const Args&... args) const {
        Write(LogLevel::Error, format.method, format.text, fmt::make_format_args(args...));
    }

private:
    void Write(LogLevel level, std::string_view method, fmt::string_view format, fmt::format_args args) const;

    std::string_view pattern;
    std::string_view name;
    LogChannel channel;
};

} // namespace pellinor
