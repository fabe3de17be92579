#include "engine/core/log.h"

#include <cerrno>
#include <csignal>
#include <mutex>
#include <unistd.h>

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

// The console may be a pipe whose reader has gone, as a terminal that was closed: the line is lost and the program goes
// on, for the game holds its own servers. The pipe's signal, which would end the process, is held back while the line
// is written and then dropped.
void Log::ToConsole(LogKind kind, std::string_view message) {
    static constexpr std::string_view PREFIXES[] = {"", "warning: ", "error: ", "exception: "};
    const std::string line = fmt::format("{}{}\n", PREFIXES[static_cast<int>(kind)], Plain(message));
    sigset_t pipeSignal, before, pending;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    sigpending(&pending);
    const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
    bool isBroken = false;
    for (size_t written = 0; written < line.size();) {
        const ssize_t count = ::write(STDERR_FILENO, line.data() + written, line.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            isBroken = count < 0 && errno == EPIPE;
            break;
        }
        written += size_t(count);
    }
    if (isBroken && !wasPending) {
        const timespec now{};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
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
