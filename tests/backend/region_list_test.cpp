/*
 * Checks that closing the region list reports a region together with a server in it that this
 * version of the game can use.
 */
#include "game/app/region_server_list.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

using RegionListTest = BackendTest;

TEST_F(RegionListTest, ClosingReportsTheTappedRegionWithItsFirstSupportedServer) {
    // Of the three servers, sea_0 lists just 0.9.0 while sea_1 and sea_2 take all versions, so the
    // first usable one is sea_1.
    Server().EditRemoteConfig("game_region", R"({"regions": {"sea": {"servers": {
        "sea_0": {"supported_versions": ["0.9.0"]}, "sea_1": {"supported_versions": ["all"]},
        "sea_2": {"supported_versions": ["all"]}}}}})");
    LoadGameData();
    Instantiate("UIRoot");
    const Owned<RegionServerListVisualizer> visualizer = MakeOwned<RegionServerListVisualizer>();
    visualizer->Init(*Preview("ServerListPanel")->GetComponent<UIServerListPanel>());
    std::vector<std::string> chosen;
    visualizer->EventRegionAndServerSelected.Add(&listener, [&](const std::string& region, const std::string& server) {
        chosen.push_back(region + "/" + server);
    });

    visualizer->Show();
    Tap("RegionButton[1]");
    EXPECT_FALSE(IsVisible("RegionButton[0]/selectObject"));
    EXPECT_TRUE(IsVisible("RegionButton[1]/selectObject"));
    Tap("closeButton");
    WaitUntilGone("headerText");

    // The second showing is closed by a tap at the screen's corner, with no region tapped, and
    // reports local/local_1.
    visualizer->Show();
    Seconds(1);
    TapAt({20, 20});
    EXPECT_EQ(chosen, (std::vector<std::string>{"sea/sea_1", "local/local_1"}));
}

} // namespace
} // namespace pellinor
