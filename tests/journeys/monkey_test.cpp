#include "journeys/startup_journey.h"

namespace pellinor {
namespace {

using MonkeyJourney = StartupJourney;

// Random play from the lobby: no crash, no exception, no error that the game does not expect, and no loading
// screen that stays. `./test --soak` plays much longer under the sanitizers.
TEST_F(MonkeyJourney, RandomPlayFromTheLobbyLeavesNothingStuck) {
    FirstStart();
    WaitFor("lobbyPanel");

    const MonkeyReport report = Monkey(
        {.actions = 400, .seed = 11, .waitScreens = GameRun::WaitScreens(), .restart = [this] { RestartGame(); }});
    EXPECT_GT(report.presses, 200);
    EXPECT_LT(report.longestWait, 30);
}

} // namespace
} // namespace pellinor
