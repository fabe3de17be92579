/*
 * Checks the texts of reward tooltips and the loading of the act-info page on a real expedition
 * visualizer with a signed-in player. The tooltip tests convert reward data directly, without
 * loading the page, and read the resulting model's lines through one helper. The loading test goes
 * through the panel first and then asks for the same page again.
 */
#include "game/operation/visualizers/expedition_visualizer.h"
#include "game/operation/widgets/ui_generic_act_reward_slot.h"
#include "game/ui/widgets/tooltips.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

/// The act-info page of the expedition loaded through the operation visualizer base, and its reward tooltips.
class BaseOperationVisualizerTest : public UIKitTest {
protected:
    // Signing in comes before the visualizer because the tooltips quote what the player owns.
    void SetUp() override {
        UIKitTest::SetUp();
        SignIn();
        view = MakeOwned<ExpeditionVisualizer>();
        view->Init(nullptr);
    }
    void TearDown() override {
        view->Dispose();
        view = nullptr;
        UIKitTest::TearDown();
    }
    static std::vector<std::string> Lines(const UITooltipInfoModel& model) {
        std::vector<std::string> lines;
        for (const std::optional<std::string>& line :
             model.LocalizedStringList.value_or(std::vector<std::optional<std::string>>{}))
            lines.push_back(line.value_or("<none>"));
        return lines;
    }

    Owned<ExpeditionVisualizer> view;
};

TEST_F(BaseOperationVisualizerTest, AnItemRewardShowsOwnedChanceAndUsageInThreeFixedPlaces) {
    const auto withoutChance = view->TryConvertDataToActRewardTooltipInfoModel({"card_cadet_1", 2, 0, 0});
    ASSERT_TRUE(withoutChance);
    const std::vector<std::string> lines = Lines(*withoutChance);
    ASSERT_EQ(lines.size(), 3u) << "an empty line keeps its place";
    EXPECT_EQ(lines[0], "Owned: ×40") << "the starter's cards";
    EXPECT_EQ(lines[1], "") << "no chance at rate 0";

    const auto withChance = view->TryConvertDataToActRewardTooltipInfoModel({"card_cadet_1", 2, 0, 0.25f});
    ASSERT_TRUE(withChance);
    // The chance takes the middle place, which stayed empty at rate 0.
    EXPECT_NE(Lines(*withChance)[1].find("0.25"), std::string::npos);

    AllowError("id <no_such_item> is neither item nor currency");
    EXPECT_FALSE(view->TryConvertDataToActRewardTooltipInfoModel({"no_such_item", 1, 0, 0})) << "no art, no tooltip";
}

TEST_F(BaseOperationVisualizerTest, AMilestoneInACurrencyShowsItsAmountOrItsMinimumInTheHeader) {
    // With an amount of 0 the header falls back to the minimum, here 500.
    const auto currency = view->TryConvertDataToChapterRewardTooltipInfoModel({"HardCurrency", 0, 500, 0});
    ASSERT_TRUE(currency);
    EXPECT_EQ(currency->LocalizedHeader, "Starglass ×500");
    // A currency has the owned line alone, where an item has three.
    EXPECT_EQ(Lines(*currency), std::vector<std::string>{"Owned: ×4,800"});

    const auto item = view->TryConvertDataToChapterRewardTooltipInfoModel({"card_cadet_1", 2, 0, 0});
    ASSERT_TRUE(item);
    EXPECT_EQ(Lines(*item).size(), 3u) << "an item milestone is shown as an item";
}

TEST_F(BaseOperationVisualizerTest, ThePageLoadsOnceAndASecondLoadCompletesAtOnce) {
    int loaded = 0;
    bool isReady = false;
    view->LoadExpeditionPanel(Bind(view.Get(), [&](bool isLoaded) { isReady = isLoaded; }));
    WaitUntil([&] { return isReady; }, "the page");
    // Hidden but still loaded, so the second request finds the page there.
    view->Page()->Hide();
    RoutineSlot again;
    again.Restart(view->LoadUIActInfoPage(Bind(view.Get(), [&] { ++loaded; })));
    // Checked without letting a frame pass: the callback must have run inside the restart itself.
    // The first load does not touch this counter.
    EXPECT_EQ(loaded, 1) << "no load, no wait";
}

} // namespace
} // namespace pellinor
