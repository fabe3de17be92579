/*
 * Checks the journey harness itself on an empty scene: replies and injected delays follow the
 * stepped clock, and a second launch keeps preferences and time.
 */
#include "engine/core/clock.h"
#include "engine/core/service.h"
#include "engine/net/remote_config.h"
#include "engine/os/preferences.h"
#include "engine/scene/scenes.h"
#include "support/journey.h"

namespace pellinor {
namespace {

/// Runs with an empty first scene in place of the game's.
class HarnessJourney : public Journey {
protected:
    void StartEmptyGame() {
        Mount("<scene address='EmptyBoot'/>");
        StartGame("EmptyBoot");
    }

    // Counts the frames from the request until its callback has run. The callback writes to a
    // local by reference, so the wait must end before this returns.
    int64_t FramesToFetchConfig() {
        const int64_t start = Clock::FrameCount();
        bool isDone = false;
        Service<RemoteConfig>().Fetch(Bind(&listener, [&] { isDone = true; }));
        WaitUntil([&] { return isDone; }, "the configuration");
        EXPECT_EQ(Service<RemoteConfig>().LastFetchStatus(), RemoteFetchStatus::Success);
        return Clock::FrameCount() - start;
    }
};

TEST_F(HarnessJourney, RepliesAndDelaysFollowTheSteppedClock) {
    StartEmptyGame();
    EXPECT_EQ(FramesToFetchConfig(), 1);
    EXPECT_TRUE(Scenes::IsLoaded("EmptyBoot"));

    Server().InjectFault({.kind = sandbox::FaultKind::Delay, .delay = std::chrono::seconds(2)});
    // Two seconds divided by the length of a frame gives the expected count, with two frames of
    // tolerance either way.
    EXPECT_NEAR(FramesToFetchConfig(), 2 / FRAME, 2);
}

TEST_F(HarnessJourney, ASecondLaunchKeepsTheDataFolderAndTheTime) {
    StartEmptyGame();
    Service<Preferences>().SetInt("launches", 1);
    Seconds(1);
    const int64_t quitTime = Clock::UtcTicks();
    QuitGame();
    StartEmptyGame();

    EXPECT_EQ(Service<Preferences>().GetInt("launches"), 1);
    EXPECT_LT(std::abs(Clock::UtcTicks() - quitTime), 1000);
    // The relaunched game must still get its configuration.
    FramesToFetchConfig();
}

} // namespace
} // namespace pellinor
