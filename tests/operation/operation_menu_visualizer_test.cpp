#include "game/data/game_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/condition_data.h"
#include "game/operation/states/operation_info_models.h"
#include "game/operation/visualizers/operation_menu_visualizer.h"
#include "game/operation/widgets/ui_operation_menu_panel.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/progress_localization.h"
#include "ui/ui_kit_test.h"

#include <cstdlib>
#include <filesystem>

namespace pellinor {
namespace {

/// The operations board loaded through its visualizer, which turns the hub's infos into its cards.
class OperationMenuVisualizerTest : public UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        SignIn();
        view.Init();
        EXPECT_FALSE(view.AddTiltGyro(1, 1)) << "nothing to tilt before the page is there";
        view.ShowUI(); // before the page: nothing to show, and nothing breaks
        bool isLoaded = false;
        view.LoadOperationCanvas(Unguarded([&isLoaded](bool) { isLoaded = true; }));
        WaitUntil([&] { return isLoaded; }, "the operations board");
        view.ShowUI();
        Seconds(1);
    }
    void TearDown() override {
        view.Dispose();
        UIKitTest::TearDown();
    }
    static Shared<GameConditionData> Condition(GameConditionEnum kind, std::string param) {
        auto condition = MakeShared<GameConditionData>();
        condition->UnlockCondition = kind;
        condition->UnlockConditionParams = {std::move(param)};
        return condition;
    }

    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("PELLINOR_PICTURES"))
            Shot(std::filesystem::path(folder) / (name + ".png"));
    }

    OperationMenuVisualizer view;
};

// A started season counts down to its end, one still to come to its opening, and a card without a time shows none;
// a card locked by a level shows that level, any other lock says what opens it.
TEST_F(OperationMenuVisualizerTest, TheBlitzCardCountsToItsEndOrOpeningAndALockSaysWhatOpensTheCard) {
    const auto shownTime = [this] { return IsVisible("blitzButton/timerText") ? TextOf("blitzButton/timerText") : ""; };
    OperationBlitzInfoModel blitz;
    blitz.DisplayTimeSpan = TimeSpan::FromHours(29);
    blitz.IsCampaignStarted = true;
    view.PopulateUIBlitzButton(blitz);
    EXPECT_EQ(shownTime(), "Ends in 1d 5h");
    blitz.IsCampaignStarted = false;
    view.PopulateUIBlitzButton(blitz);
    EXPECT_EQ(shownTime(), "Opens in 1d 5h");
    blitz.DisplayTimeSpan.reset();
    view.PopulateUIBlitzButton(blitz);
    EXPECT_EQ(shownTime(), "");

    blitz.IsLocked = true;
    blitz.DisplayUnlockConditionData = Condition(GameConditionEnum::IsPlayerReachLevel, "7");
    view.PopulateUIBlitzButton(blitz);
    EXPECT_TRUE(IsVisible("blitzButton/lockedObjectContainer"));
    EXPECT_EQ(TextOf("blitzButton/unlockedLevelText"), "7");
    EXPECT_FALSE(IsVisible("blitzButton/unlockConditionText"));

    blitz.DisplayUnlockConditionData = Condition(GameConditionEnum::MissionActCompleted, "exped_01_n_03");
    view.PopulateUIBlitzButton(blitz);
    EXPECT_FALSE(IsVisible("blitzButton/unlockedLevelText"));
    const std::string says = TextOf("blitzButton/unlockConditionText");
    EXPECT_FALSE(says.empty());
    EXPECT_EQ(says,
              GameConditionLocalizationHelper::GetLocalizedGameConditionString(blitz.DisplayUnlockConditionData.Get()));
    Picture("operations-blitz-locked");
}

// The gauntlet has two bosses: a list of any other length is refused and its panel is left unfilled.
TEST_F(OperationMenuVisualizerTest, AGauntletListOfOtherThanTwoChaptersIsRefused) {
    const Rows<TacticalDrillModeChapterData> chapters =
        Game().GetGameDataManager()->GetSortedTacticalDrillChapterDataByDrillsMode(DrillsModeTypeEnum::Gauntlet);
    ASSERT_EQ(chapters.size(), 2u);
    const std::vector<Shared<TacticalDrillModeChapterData>> two(chapters.begin(), chapters.end());
    for (const size_t count : {1u, 3u}) {
        ExpectError(fmt::format(
            "GetUIGauntletBossSelectionPanelModel: Invalid gauntlet chapter count {} for populating", count));
        view.PopulateUIGauntletBossSelectionPanel(std::vector(count, two.front()));
    }
    view.PopulateUIGauntletBossSelectionPanel(two);
    view.ShowGauntletPanel();
    Seconds(1);
    EXPECT_TRUE(IsVisible("text=Regius Umbra"));
    EXPECT_TRUE(IsVisible("text=Lady Hina Unbound"));
}

} // namespace
} // namespace pellinor
