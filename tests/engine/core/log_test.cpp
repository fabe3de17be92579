#include "engine/core/log.h"

#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace engine {
namespace {

TEST(LogPlain, DropsTheColourTagsAndKeepsEveryOtherCharacter) {
    const struct {
        std::string_view message, plain;
    } CASES[] = {
        {"<color=green>UIPageLoader: loaded Shop</color>", "UIPageLoader: loaded Shop"},
        {"<color=green>FPS recording over: <5> seconds</color>", "FPS recording over: <5> seconds"},
        {"<color=red>[OUT]</color> : <color=yellow>12 </color>\n", "[OUT] : 12 \n"},
        {"<color=#ff0000>red</color>", "red"},
        {"a < b and <colour> stay", "a < b and <colour> stay"},
        {"an open <color=green tag without its end", "an open <color=green tag without its end"},
        {"<color=<5>", "<color=<5>"},
        {"", ""},
    };
    for (const auto& [message, plain] : CASES)
        EXPECT_EQ(Log::Plain(message), plain) << message;
}

// A console whose reader has gone, as a terminal's pipe that was closed, takes no more lines, and the program goes on
// without them: the game holds its own servers, which must not end with it. The pipe's signal ended the program at the
// first line.
TEST(LogConsole, ALineToAPipeWhoseReaderHasGoneIsLostAndTheProgramGoesOn) {
    const auto write = [] {
        const int report = dup(STDERR_FILENO);
        int ends[2];
        if (pipe(ends) != 0)
            _exit(2);
        close(ends[0]);
        dup2(ends[1], STDERR_FILENO);
        std::signal(SIGPIPE, SIG_DFL);
        Log::ToConsole(LogKind::Error, "nobody reads this");
        Log::ToConsole(LogKind::Warning, "nor this");
        const std::string seen = "still running\n";
        _exit(::write(report, seen.data(), seen.size()) == ssize_t(seen.size()) ? 0 : 1);
    };
    EXPECT_EXIT(write(), testing::ExitedWithCode(0), "still running");
}

} // namespace
} // namespace engine
