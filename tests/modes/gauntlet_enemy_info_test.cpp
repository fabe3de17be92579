/*
 * Opens the enemy information of a gauntlet stage and walks through its tabs, then calls the model
 * converters directly with ids that the data has and lacks. The fixture creates the visualizer and
 * counts its success events in shown, so a test can tell a popup that opened from a request that
 * was ignored.
 */
#include "game/modes/drill/visualizers/gauntlet_enemy_info_visualizer.h"
#include "ui/ui_kit_test.h"

#include <cstdlib>
#include <filesystem>

namespace pellinor {
namespace {

// Used for both requests in the popup test, so the second one asks for exactly what is already
// open.
constexpr const char* FIRST_ACT_STAGE = "regius-gauntlet_01";

/// The enemy information of a gauntlet act, opened over the popup canvas as the act screen opens it.
class GauntletEnemyInfoTest : public UIKitTest {
protected:
    // The listener is added before any test calls ShowPopup, so no opening goes uncounted.
    void SetUp() override {
        UIKitTest::SetUp();
        visualizer = MakeOwned<GauntletEnemyInfoVisualizer>();
        visualizer->Init();
        visualizer->EventShowPopupSuccessed.Add(visualizer.Get(), [this] { ++shown; });
    }
    // The visualizer is disposed and released first, and one more frame runs before the base
    // fixture is taken down.
    void TearDown() override {
        visualizer->Dispose();
        visualizer = nullptr;
        Frame();
        UIKitTest::TearDown();
    }
    // Does nothing unless PELLINOR_PICTURES names a folder, so ordinary runs write no files.
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("PELLINOR_PICTURES"))
            Shot(std::filesystem::path(folder) / (name + ".png"));
    }

    Owned<GauntletEnemyInfoVisualizer> visualizer;
    int shown = 0;
};

TEST_F(GauntletEnemyInfoTest, TheBossShowsItsSkillsUnderTheStageNameAndTheTabsSwapTheChart) {
    visualizer->ShowPopup(FIRST_ACT_STAGE);
    WaitFor("GauntletEnemyInfoPopup/skillDetailTitleText");
    Seconds(0.6);
    EXPECT_EQ(shown, 1);
    const Ref<UIGauntletEnemyInfoPopup> popup = visualizer->CurrentPopup();
    // The popup is dereferenced from here on, so a missing one must end the test.
    ASSERT_TRUE(popup);
    EXPECT_EQ(Count(popup->SkillDetailNodes()), 5) << "one node per skill of the boss, in the data's order";
    EXPECT_TRUE(IsVisible("GauntletEnemyInfoPopup/characterInfoCard/characterName"));
    EXPECT_FALSE(TextOf("GauntletEnemyInfoPopup/GauntletEnemySkillNode/skillDetailText").empty());
    Picture("gauntlet-enemy-info");

    visualizer->ShowPopup(FIRST_ACT_STAGE);
    // Gives a second popup a few frames to report itself before the count is read.
    Frames(3);
    EXPECT_EQ(shown, 1) << "a second request while the popup is open does nothing";

    PressButton("GauntletEnemyInfoPopup/elementPropertiesTabButton");
    // The tabs exclude each other: the skill group must be gone while the chart shows, and the
    // chart hidden once the first tab is back.
    WaitUntilGone("GauntletEnemyInfoPopup/skillDetailTabGroup");
    EXPECT_TRUE(IsVisible("GauntletEnemyInfoPopup/elementPropertiesPanel"));
    // The chart names every element beside the mark that the cards show for it.
    for (const auto& [element, name] : {std::pair{"blood", "Blood"},
                                        {"fang", "Fang"},
                                        {"shadow", "Shadow"},
                                        {"sin", "Sin"},
                                        {"spirit", "Spirit"},
                                        {"void", "Void"}}) {
        EXPECT_TRUE(IsVisible(std::string("GauntletEnemyInfoPopup/elementChart/text=") + name)) << name;
        const Ref<Image> mark = Find<Image>(fmt::format("GauntletEnemyInfoPopup/elementChart/{}Mark", element));
        // Must hold before the sprite's name is read. For blood, the image bloodMark has to carry
        // the sprite elemental_blood_icon.
        ASSERT_TRUE(mark && mark->GetSprite()) << element;
        EXPECT_EQ(mark->GetSprite()->Name(), fmt::format("elemental_{}_icon", element));
    }
    Seconds(0.6);
    Picture("gauntlet-enemy-info-elements");
    PressButton("GauntletEnemyInfoPopup/enemyListTabButton");
    WaitFor("GauntletEnemyInfoPopup/skillDetailTabGroup");
    EXPECT_FALSE(IsVisible("GauntletEnemyInfoPopup/elementPropertiesPanel"));

    PressButton("GauntletEnemyInfoPopup/closeButton");
    WaitUntil([this] { return !visualizer->HasPopup(); }, "the popup to close");
}

// No popup is opened here. Each converter logs the missing id and returns an empty result, which
// callers must check before using it.
TEST_F(GauntletEnemyInfoTest, AStageOrAnEnemyThatTheDataLacksGivesNoModel) {
    ExpectError("Cannot find stage data for Gauntlet with id: nowhere");
    EXPECT_FALSE(visualizer->ConvertToUIGauntletEnemyInfoPopupModel("nowhere"));
    ExpectError("Cannot find enemy skill localization data with id: <nobody>");
    EXPECT_FALSE(visualizer->ConvertToUIGauntletEnemyInfoSkillDetailNodeModels("nobody"));
    // A known enemy still converts after the failures, with five skills, as many as the popup
    // shows nodes for the boss.
    const auto skills = visualizer->ConvertToUIGauntletEnemyInfoSkillDetailNodeModels("regius_umbra");
    ASSERT_TRUE(skills);
    EXPECT_EQ(skills->size(), 5u);
}

} // namespace
} // namespace pellinor
