#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::recursive_mutex logMutex;
Log::Sink logSink;

} // namespace

void Log::Write(LogKind kind, std::string_view message) {
    const std::scoped_lock lock(logMutex);
    if (logSink)
        logSink(kind, message);
    else
        ToConsole(kind, message);
}

void Log::ToConsole(LogKind kind, std::string_view message) {
    static constexpr const char* PREFIXES[] = {"", "warning: ", "error: ", "exception: "};
    const std::string plain = Plain(message);
    std::fprintf(stderr, "%s%.*s\n", PREFIXES[static_cast<int>(kind)], static_cast<int>(plain.size()), plain.data());
}

std::string Log::Plain(std::string_view message) {
    static constexpr std::string_view OPENING = "<color=", CLOSING = "</color>";
    std::string plain;
    plain.reserve(message.size());
    size_t at = 0;
    while (at < message.size()) {
        if (message.substr(at).starts_with(CLOSING)) {
            at += CLOSING.size();
        } else if (const size_t end = message.find('>', at);
                   message.substr(at).starts_with(OPENING) && end != std::string_view::npos &&
                   message.substr(at, end - at).find('<', 1) == std::string_view::npos) {
            at = end + 1;
        } else {
            plain += message[at++];
        }
    }
    return plain;
}

void Log::CurrentException(std::string_view origin) {
    try {
        throw;
    } catch (const std::exception& failure) {
        Write(LogKind::Exception, fmt::format("{}: {}", origin, failure.what()));
    } catch (...) {
        Write(LogKind::Exception, fmt::format("{}: unknown exception", origin));
    }
}

void Log::SetSink(Sink sink) {
    const std::scoped_lock lock(logMutex);
    logSink = std::move(sink);
}

void Log::Format(LogKind kind, fmt::string_view format, fmt::format_args args) {
    Write(kind, fmt::vformat(format, args));
}

} // namespace engine
