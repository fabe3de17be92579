#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "engine/os/process_settings.h"
#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/app/region_manager.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/foundation/shared_context.h"
#include "support/journey.h"

#include <algorithm>

#include <gmock/gmock.h>

namespace pellinor {
namespace {

constexpr char TWO_REGIONS[] =
    R"({"regions": {"local": {"servers": {"local_1": {"api": "{sandbox}", "gameplay": "{sandbox}",
    "cdn": "{sandbox}/cdn", "broadcast_api": ["{sandbox}/api/broadcast"], "broadcast_hub": ["{sandbox}/LiveHub"],
    "supported_versions": ["all"]}}}, "west": {"servers": {"west_1": {"api": "{sandbox}", "gameplay": "{sandbox}",
    "cdn": "{sandbox}/cdn", "broadcast_api": ["{sandbox}/api/broadcast"], "broadcast_hub": ["{sandbox}/LiveHub"],
    "supported_versions": ["all"]}}}}})";
// A patch: null takes the region out.
constexpr char WEST_DROPPED[] = R"({"regions": {"west": null}})";

class RegionTest : public Journey {
public:
    void SetUp() override {
        Service<Preferences>().SetString("language", "EN");
        Service<Preferences>().SetInt("eula", 1);
    }
    bool IsIn(GameStateType::Id state) {
        const auto game = SharedContext::Get<GameController>();
        return game && game->GetStateController()->IsCurrentState(state);
    }
    void ReachTitle() {
        StartGame();
        WaitFor("downloadAssetPanel/confirmButton");
        Tap("downloadAssetPanel/confirmButton");
        WaitFor("loginPanel/guestBtn");
        Tap("guestBtn");
        WaitUntil([&] { return IsIn(GameStateType::PressStart); }, "the title screen");
    }
    RegionManager& Regions() { return Require<RegionManager>(); }
};

// With two regions the first title screen asks where to play; the default server is chosen and kept meanwhile.
TEST_F(RegionTest, AFirstStartWithTwoRegionsOpensTheListAndKeepsTheDefault) {
    Server().EditRemoteConfig("game_region", TWO_REGIONS);
    ReachTitle();
    WaitFor("serverListPanel/headerText");
    EXPECT_EQ(Service<Preferences>().GetString(RegionManager::SAVED_SERVER_ID_KEY), "local_1");
}

// A server that the configuration drops is neither supported nor chosen after the next fetch.
TEST_F(RegionTest, AServerDroppedFromTheConfigurationIsForgotten) {
    Server().EditRemoteConfig("game_region", TWO_REGIONS);
    ReachTitle();
    Regions().SelectServer("west_1");
    ASSERT_EQ(Regions().TryGetSelectedOrDefaultServerId(), "west_1");

    Server().EditRemoteConfig("game_region", WEST_DROPPED);
    ExpectError("Saved ServerId: west_1 is not supported anymore");
    Require<GameController>().RestartGame(true, false, false);
    WaitUntil([&] { return IsIn(GameStateType::PressStart); }, "the title screen");
    EXPECT_FALSE(Regions().TryGetSupportedServerConfig("west_1"));
    EXPECT_EQ(Regions().TryGetSelectedOrDefaultServerId(), "local_1");
    EXPECT_EQ(Regions().SupportedRegionServer()->RegionInfos.size(), 1u);
}

// Clearing the choice forgets it on the device too, and the default server stands in again.
TEST_F(RegionTest, AClearedChoiceFallsBackToTheDefaultAndIsForgottenOnTheDevice) {
    Server().EditRemoteConfig("game_region", TWO_REGIONS);
    ReachTitle();
    Regions().SelectServer("west_1");
    ASSERT_EQ(Service<Preferences>().GetString(RegionManager::SAVED_SERVER_ID_KEY), "west_1");
    Regions().ClearSelectedServer();
    EXPECT_FALSE(Regions().HasSelectedServerId());
    EXPECT_FALSE(Service<Preferences>().HasKey(RegionManager::SAVED_SERVER_ID_KEY));
    EXPECT_EQ(Regions().TryGetSelectedOrDefaultServerId(), "local_1");
}

// Picking another server on the title screen reads the game user again from it. The answer is the given fault's;
// the entries logged meanwhile are returned.
std::vector<Journey::LogEntry> SwapToTheWestWith(RegionTest& test, sandbox::FaultKind fault) {
    test.Server().EditRemoteConfig("game_region", TWO_REGIONS);
    test.ReachTitle();
    test.WaitFor("serverListPanel/headerText");
    test.Tap("RegionButton[1]");
    const size_t reads = test.Server().RequestCount("/api/GameUser/get");
    const size_t before = test.Logged().size();
    test.Server().InjectFault({.path = "GameUser/get", .kind = fault});
    test.AllowError("swapping server");
    test.AllowError("NetworkBackendManager:");
    test.Tap("closeButton");
    test.WaitUntil([&] { return test.Server().RequestCount("/api/GameUser/get") == reads + 1; }, "the game user read");
    test.Seconds(2);
    test.WaitUntil([&] { return test.IsIn(GameStateType::PressStart); }, "the title screen");
    return {test.Logged().begin() + before, test.Logged().end()};
}

size_t CountExceptions(const std::vector<Journey::LogEntry>& logged, std::string_view text) {
    return std::ranges::count_if(logged, [&](const Journey::LogEntry& entry) {
        return entry.kind == LogKind::Exception && entry.text.find(text) != std::string::npos;
    });
}

// A refusal starts the game afresh, with the configuration fetched again, on the new server.
TEST_F(RegionTest, AnotherServerWhoseGameUserIsRefusedStartsAfresh) {
    const size_t tokens = Server().RequestCount("create-token");
    const std::vector<Journey::LogEntry> logged = SwapToTheWestWith(*this, sandbox::FaultKind::Refuse);
    EXPECT_GT(Server().RequestCount("create-token"), tokens + 1) << "the restart fetches the configuration again";
    EXPECT_EQ(Regions().TryGetSelectedOrDefaultServerId(), "west_1");
    EXPECT_EQ(CountExceptions(logged, "due to backend response not success, serverId: west_1"), 1u);
}

// A call that fails on the way keeps the new server and the game user, and starts nothing again.
TEST_F(RegionTest, AnotherServerWhoseGameUserReadIsCutKeepsTheChoice) {
    const std::vector<Journey::LogEntry> logged = SwapToTheWestWith(*this, sandbox::FaultKind::Cut);
    EXPECT_EQ(Server().RequestCount("create-token"), 1u);
    EXPECT_EQ(Regions().TryGetSelectedOrDefaultServerId(), "west_1");
    EXPECT_EQ(CountExceptions(logged, "due to network error, serverId: west_1"), 1u);
    EXPECT_FALSE(IsVisible("loadingCirclePanel"));
}

// A device too small for the skills' cut-scenes has them skipped from the title screen on; a larger one keeps the
// player's choice.
TEST_F(RegionTest, TheTitleScreenSkipsCutScenesOnADeviceTooSmallForThem) {
    for (const auto& [megabytes, expected] :
         {std::pair{2048, CutscenePlayModeEnum::SkipCutscene}, std::pair{8192, CutscenePlayModeEnum::FullCutscene}}) {
        SCOPED_TRACE(megabytes);
        StartOver();
        SetUp();
        Service<ProcessSettings>().systemMemoryMegabytes = megabytes;
        ReachTitle();
        EXPECT_EQ(Require<GameController>().GetGameplaySettingManager()->CurrentCutscenePlayMode(), expected);
    }
    Service<ProcessSettings>().systemMemoryMegabytes = 0;
}

// A device below the minimum is warned on the title screen, in words, and the warning's one button lets the start go
// on; a device that meets it is not warned.
TEST_F(RegionTest, ADeviceBelowTheMinimumIsWarnedOnTheTitleScreenAndGoesOn) {
    Service<ProcessSettings>().systemMemoryMegabytes = 2048;
    ReachTitle();
    WaitFor("minSpecWarningPopup/titleText");
    EXPECT_EQ(TextOf("minSpecWarningPopup/titleText"), "This device may struggle");
    EXPECT_THAT(TextOf("minSpecWarningPopup/descriptionText"), testing::HasSubstr("less memory"));
    EXPECT_FALSE(IsVisible("minSpecWarningPopup/cancelButton"));
    Tap("minSpecWarningPopup/confirmButton");
    WaitUntilGone("minSpecWarningPopup");
    Tap("welcomePanel/startButton");
    WaitUntil([&] { return !IsIn(GameStateType::PressStart); }, "the start");

    StartOver();
    SetUp();
    Service<ProcessSettings>().systemMemoryMegabytes = 16384;
    ReachTitle();
    Seconds(1);
    EXPECT_FALSE(IsVisible("minSpecWarningPopup"));
    Service<ProcessSettings>().systemMemoryMegabytes = 0;
}

} // namespace
} // namespace pellinor
