#pragma once

#include <cerrno>
#include <csignal>
#include <fmt/format.h>
#include <pthread.h>
#include <string>
#include <unistd.h>

namespace sandbox {

/// Writes a line of the log. The log may lie on a disk that is full, as the store's may, or go nowhere, as a pipe
/// whose reader has gone: the sandbox goes on without the line, as it does without the write that the line reports.
/// Such a pipe's signal, which would end the process, is held back while the line is written and then dropped.
template <class... Arguments>
void WriteLog(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    const std::string line = fmt::format(format, std::forward<Arguments>(arguments)...);
    sigset_t pipeSignal, before, pending;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    sigpending(&pending);
    const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
    bool isBroken = false;
    for (std::size_t written = 0; written < line.size();) {
        const ssize_t count = ::write(STDERR_FILENO, line.data() + written, line.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            isBroken = count < 0 && errno == EPIPE;
            break;
        }
        written += std::size_t(count);
    }
    if (isBroken && !wasPending) {
        const timespec now{};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

} // namespace sandbox
