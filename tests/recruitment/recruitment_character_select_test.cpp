/*
 * Drives the character choice popup through its visualizer and checks both the visualizer's state
 * and what is visible on the loaded page. Showing is asynchronous: a call starts the load, frames
 * have to pass, and then one of the events reports success or failure. The counters filled by
 * those events let the tests tell a single report from a repeated one.
 */
#include "game/recruitment/visualizers/recruitment_character_select_visualizer.h"
#include "game/recruitment/widgets/ui_recruitment_character_select_popup.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

/// The choice of a character as a selection box offers it, over the game's own data and pages.
class RecruitmentCharacterSelectTest : public UIKitTest {
protected:
    // The handlers are attached before Init, so no event raised from then on goes uncounted.
    void SetUp() override {
        UIKitTest::SetUp();
        visualizer.EventShowPopupSuccessed.Add(&listener, [this] { ++shown; });
        visualizer.EventShowPopupFailed.Add(&listener, [this] { ++failed; });
        visualizer.EventCloseButtonClicked.Add(&listener, [this] { ++closed; });
        visualizer.Init();
    }
    // The visualizer is disposed while the UI kit is still up, the reverse of the order in SetUp.
    void TearDown() override {
        visualizer.Dispose();
        UIKitTest::TearDown();
    }
    void ShowBox() { visualizer.ShowPopup({"anne", "lily"}, "", "ItemsIcon_Atlas", "vial_stable"); }

    RecruitmentCharacterSelectVisualizer visualizer;
    int shown = 0, failed = 0, closed = 0;
};

TEST_F(RecruitmentCharacterSelectTest, OneChoiceIsShownAtATimeAndClosingItLetsItGo) {
    ShowBox();
    ShowBox();
    // Waits for the second card's button, index 1, which belongs to "lily"; its presence means the
    // page has been loaded and its cards built.
    WaitFor("Recruitment_CharacterSelect_Canvas/cardTemplate[1]/button");
    Frames(3);
    EXPECT_EQ(shown, 1) << "a second call while the choice is up shows nothing more";
    EXPECT_EQ(failed, 0);
    ASSERT_TRUE(visualizer.HasActivePopup());
    EXPECT_EQ(visualizer.Popup()->Cards().size(), 2u);

    visualizer.SelectCharacter("lily");
    Frames(3);
    const std::string frame = "Recruitment_CharacterSelect_Canvas/cardTemplate[1]/selectedFrame";
    ASSERT_TRUE(IsVisible(frame));
    // Hiding keeps the popup and its selection for ReOpenPopup, whereas ClosePopup below releases
    // it, raises the close event and leaves nothing active.
    visualizer.HidePopup();
    EXPECT_FALSE(visualizer.IsShowing());
    Frames(3);
    visualizer.ReOpenPopup();
    EXPECT_TRUE(visualizer.IsShowing());
    EXPECT_TRUE(visualizer.Popup()->Cards()[1]->IsSelected()) << "hidden and shown again, the choice stays";
    Frames(3);
    EXPECT_TRUE(IsVisible(frame)) << "and the chosen card still wears its frame";
    EXPECT_FALSE(IsVisible("Recruitment_CharacterSelect_Canvas/cardTemplate[0]/selectedFrame"));

    visualizer.ClosePopup();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(visualizer.HasActivePopup());
    visualizer.ClosePopup();
    EXPECT_EQ(closed, 1) << "nothing to close";
}

// With the pages disposed before the request, the load cannot succeed. The failure event must come
// exactly once, the success event not at all, and no half-opened popup may remain.
TEST_F(RecruitmentCharacterSelectTest, AChoiceWhosePageCannotLoadFailsOnceAndHoldsNothing) {
    Pages().Dispose();
    AllowError("Failed to load");
    ExpectError("LoadPopup : Fail to load popup canvas");
    ShowBox();
    Frames(3);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(visualizer.HasActivePopup());
}

} // namespace
} // namespace pellinor
