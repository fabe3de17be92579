#include "engine/core/service.h"
#include "engine/os/device.h"
#include "engine/os/preferences.h"
#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/remote_asset_manager.h"
#include "journeys/startup_journey.h"

namespace pellinor {
namespace {

TEST_F(StartupJourney, AFirstStartGoesThroughEveryScreenToTheLobby) {
    StartGame();
    WaitUntil([] { return static_cast<bool>(SharedContext::Get<GameController>()); }, "the composition root");
    std::vector<int> road;
    Machine().OnStarting.Add(Bind(&listener, [&](BaseState& state) { road.push_back(state.Type()); }));
    ChooseLanguageAndAcceptTerms();
    WaitFor("downloadAssetPanel/confirmButton");
    EXPECT_THAT(TextOf("downloadSizeText"), testing::MatchesRegex("[1-9][0-9]* MB"));
    std::vector<float> progress;
    Require<RemoteAssetManager>().EventDownloadProgressUpdated.Add(
        Bind(&listener, [&](int64_t, float fraction) { progress.push_back(fraction); }));
    Tap("downloadAssetPanel/confirmButton");
    WaitFor("loadingProgressPanel/sliderBar");
    SignInAsGuestAndStart();

    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_GT(progress.back(), 0.99f);

    using enum GameStateType::Id;
    EXPECT_THAT(road, testing::ElementsAre(FetchConfig, WelcomeScreen, StartLoadingRemote, WaitingRemoteContent,
                                           PrewarmShaderGame, SettingBenchmark, Authentication, Login, PressStart,
                                           SkipTutorial, Opening, Tutorial, Lobby));
    const Preferences& preferences = Service<Preferences>();
    EXPECT_EQ(preferences.GetString("language"), "EN");
    EXPECT_EQ(preferences.GetInt("is_benchmark_completed", 1), 0);
    EXPECT_EQ(preferences.GetInt("eula"), 1);
    EXPECT_EQ(preferences.GetString("PrewarmGame"), Service<Device>().ApplicationVersion());
    EXPECT_EQ(preferences.GetString("currentProviderId"), "guest");
    ASSERT_EQ(Server().PlayerIds().size(), 1u);
    EXPECT_EQ(Server().RequestCount("register_by_user"), 1u);
}

TEST_F(StartupJourney, ASecondStartRestoresTheSamePlayerAndDownloadsNothing) {
    FirstStart();
    const std::vector<std::string> players = Server().PlayerIds();

    RestartGame();
    WaitUntil([] { return static_cast<bool>(SharedContext::Get<RemoteAssetManager>()); }, "the first scene");
    int downloads = 0;
    Require<RemoteAssetManager>().EventStartDownloadProcess.Add(Bind(&listener, [&] { ++downloads; }));
    PressStart();

    EXPECT_EQ(downloads, 0);
    EXPECT_EQ(Server().PlayerIds(), players);
    EXPECT_EQ(Server().RequestCount("register_or_get"), 1u) << "the guest is restored by its id";
}

TEST_F(StartupJourney, ASoftRestartComesBackToTheTitleScreen) {
    FirstStart();
    WaitFor("lobbyPanel");
    Require<GameController>().RestartGame(true, false, false);
    PressStart();
    WaitFor("lobbyPanel");
}

} // namespace
} // namespace pellinor
