#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/app/region_manager.h"
#include "game/foundation/shared_context.h"
#include "support/journey.h"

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
protected:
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

} // namespace
} // namespace pellinor
