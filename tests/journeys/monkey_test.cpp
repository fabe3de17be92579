#include "journeys/startup_journey.h"

#include <gmock/gmock.h>

#include <regex>

namespace pellinor {
namespace {

using MonkeyJourney = StartupJourney;

/// The lines that name the same class or method twice in a row near their start, as happens when a message repeats
/// what its logger's prefix already says.
std::vector<std::string> LinesThatRepeatTheirPrefix(const std::vector<engine::EngineTest::LogEntry>& logged) {
    static const std::regex REPEATED(R"(\b([A-Z][a-z0-9]+(?:[A-Z][A-Za-z0-9]*)+)[^A-Za-z0-9]{1,5}\1\b)");
    std::vector<std::string> lines;
    for (const auto& entry : logged) {
        const std::string head = entry.text.substr(0, 120);
        std::smatch match;
        if (std::regex_search(head, match, REPEATED) && match.position(0) < 60)
            lines.push_back(entry.text);
    }
    return lines;
}

// Random play from the lobby: no crash, no exception, no error that the game does not expect, and no loading
// screen that stays. `./test --soak` plays much longer under the sanitizers.
TEST_F(MonkeyJourney, RandomPlayFromTheLobbyLeavesNothingStuck) {
    FinishTutorials();
    FirstStart();
    WaitFor("lobbyPanel");

    const MonkeyReport report = Monkey(
        {.actions = 400, .seed = 11, .waitScreens = GameRun::WaitScreens(), .restart = [this] { RestartGame(); }});
    EXPECT_GT(report.presses, 200);
    EXPECT_LT(report.longestWait, 30);
    EXPECT_THAT(LinesThatRepeatTheirPrefix(Logged()), testing::IsEmpty());
}

} // namespace
} // namespace pellinor
