/*
 * Plays the first recruitment tutorial from the lobby to its end, then restarts the game to see
 * that it does not come back. At each guided button the test waits for the tutorial's copy under
 * UITutorial3, checks that it lies over the real button and taps the copy. What was saved is read
 * from the server's record and request counts, not from the screen alone. The steps must keep
 * their order, since each tap leads to the screen that the next wait expects.
 */
#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "game/recruitment/loot_box_controller.h"
#include "game/services/localization/localization_helper.h"
#include "game/tutorial/runner/tutorial_sequence_handler.h"
#include "game/tutorial/sequence/base_tutorial_sequence.h"
#include "game/tutorial/state/tutorial_state_controller.h"
#include "game/tutorial/ui/tutorial_dialog_visualizer.h"
#include "journeys/road_journey.h"
#include "sandbox/sandbox.h"

#include <cstdlib>
#include <filesystem>

namespace pellinor {
namespace {

/// Every tutorial done but the first recruitment.
constexpr std::string_view STARTER = R"({
  "tutorials": ["tut-umbra-01", "tut-opening-01", "tut-prologue-story-01", "tut-prologue-story-02", "tut-squad-01",
    "tut-squad-02", "tut-cb-03", "tut-levelup-01", "tut-reroll-unlock-01", "tut-reroll-01", "tut-beginner-task-01",
    "tut-task-01", "tut-hunt-01", "tut-tactical-01", "tut-blitz-01", "tut-blitz-intensity-01", "tut-side-story-01",
    "tut-hangout-01", "tut-alchemy-01", "tut-pact-member-01", "tut-enhance-01", "tut-skill-01", "tut-bond-01"]
})";

class TutorialRecruitmentJourney : public RoadJourney {
protected:
    TutorialStateController& Tutorials() { return *Require<GameController>().GetTutorialStateController(); }
    // With no tutorial active the sequence is null, so it is tested before its id is read.
    bool IsRecruitmentTutorialRunning() {
        return Tutorials().ActiveTutorialSequence() &&
               Tutorials().ActiveTutorialSequence()->TutorialId() == "tut-recruit-01";
    }
    // Compares position and size one by one, each within 1 unit: a copy at x 100 passes over a
    // button at 101 but not at 102.
    void ExpectOver(std::string_view copy, std::string_view real) {
        const Rect a = RectOf(copy), b = RectOf(real);
        for (const auto& [x, y] : {std::pair{a.x, b.x}, {a.y, b.y}, {a.width, b.width}, {a.height, b.height}})
            EXPECT_NEAR(x, y, 1) << copy << " over " << real;
    }
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("PELLINOR_PICTURES"))
            Shot(std::filesystem::path(folder) / (name + ".png"));
    }
    // Leaves the screen size and the language as the test needs them afterwards: the original
    // size, and English, which the later text checks compare against. A dialog on show is passed
    // by its key, so that its line can be set again after each change of language.
    void Pictures(const std::string& name, const std::string& dialogKey = {}) {
        if (!std::getenv("PELLINOR_PICTURES"))
            return;
        Picture(name);
        Screen& screen = Service<Screen>();
        const int width = screen.Width(), height = screen.Height();
        screen.SetSize(1440, 1080);
        Seconds(0.3);
        Picture(name + "-4x3");
        screen.SetSize(width, height);
        LocalizationHelper::SetLanguage("TH");
        Seconds(0.3);
        if (!dialogKey.empty())
            Tutorials().GetTutorialSequenceHandler().DialogVisualizer().SetDialogText(dialogKey);
        Seconds(0.1);
        Picture(name + "-th");
        LocalizationHelper::SetLanguage("EN");
        Seconds(0.3);
        if (!dialogKey.empty())
            Tutorials().GetTutorialSequenceHandler().DialogVisualizer().SetDialogText(dialogKey);
    }
};

TEST_F(TutorialRecruitmentJourney, TheFirstRecruitmentIsTakenByTapsOnTheCopiesAndNotOfferedAfterARestart) {
    Server().EditStarter(STARTER);
    FirstStart();
    WaitForLobby();
    WaitUntil([this] { return IsRecruitmentTutorialRunning(); }, "the recruitment tutorial");

    WaitFor("leftDialogNode/dialogText");
    Seconds(1);
    EXPECT_EQ(TextOf("leftDialogNode/dialogText"),
              "Captain, the academy needs more cadets. Recruitment is how we find them.");
    Pictures("tutorial-recruitment-dialog", "tutorial/tut-recruit-01/00");
    Tap("tabToContinue");
    // The first line ends in "find them.", so this cannot pass until the second line has replaced
    // it.
    WaitUntil([this] { return TextOf("leftDialogNode/dialogText").ends_with("Open Recruit."); }, "the second line");
    Seconds(1);
    EXPECT_FALSE(IsVisible("UITutorial3/recruitmentShortcutButton")) << "offered only past the lines";
    Tap("tabToContinue");
    WaitFor("UITutorial3/recruitmentShortcutButton");
    ExpectOver("UITutorial3/recruitmentShortcutButton", "quickMenuPanelPanel/recruitmentButton");
    Pictures("tutorial-recruitment-shortcut");
    // Only the copy can be pressed: the dark layer takes the presses meant for the main menu.
    EXPECT_THROW(Reach("quickMenuPanelPanel/shopButton"), DriveError);
    Tap("UITutorial3/recruitmentShortcutButton");

    // The recruitment menu offers the tutorial campaign alone.
    WaitFor("UITutorial3/recruitmentOneRollButton");
    EXPECT_TRUE(Require<GameController>().GetRecruitmentManager()->IsTutorialMode());
    ExpectOver("UITutorial3/recruitmentOneRollButton", "rollButtonParent/button");
    Pictures("tutorial-recruitment-one-roll");
    Tap("UITutorial3/recruitmentOneRollButton");
    WaitFor("UITutorial3/recruitmentConfirmButton");
    ExpectOver("UITutorial3/recruitmentConfirmButton", "ConfirmPopup/confirmButton");
    Pictures("tutorial-recruitment-confirm");
    // Counted before the tap, so that the checkpoint's own request is the one added: with 3
    // updates before, the wait below ends at exactly 4.
    const size_t updates = Server().RequestCount("/api/tutorial/Update");
    Tap("UITutorial3/recruitmentConfirmButton");

    // The checkpoint goes out with the roll; the animation and the result are the real screens'.
    WaitUntil([&] { return Server().RequestCount("/api/tutorial/Update") == updates + 1; }, "the checkpoint");
    WaitUntil(
        [this] {
            // The result is looked for first, so no skip is tapped once it is up. Otherwise each
            // pass taps a visible skip button and returns false to be asked again, as the button
            // may show at any moment of the wait.
            if (IsVisible("UITutorial3/recruitmentResultButton"))
                return true;
            if (IsVisible("skipButton"))
                Tap("skipButton");
            return false;
        },
        "the result", 60);
    ExpectOver("UITutorial3/recruitmentResultButton", "Recruitment_Summary_Canvas/okButton");
    Pictures("tutorial-recruitment-result");
    Tap("UITutorial3/recruitmentResultButton");
    // Checked without a wait, so the tutorial mode must have ended by the time the tap on the
    // result returns.
    EXPECT_FALSE(Require<GameController>().GetRecruitmentManager()->IsTutorialMode());

    WaitFor("UITutorial3/recruitmentHomeButton");
    ExpectOver("UITutorial3/recruitmentHomeButton", "headerBarPanel/mainMenuButton");
    Pictures("tutorial-recruitment-home");
    Tap("UITutorial3/recruitmentHomeButton");
    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the tutorial's end");
    WaitForLobby();
    // The record is searched as raw text, so finding the id anywhere in it is enough.
    EXPECT_NE(Server().ReadPlayer("/Tutorials").find("tut-recruit-01"), std::string::npos);
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));

    RestartGame();
    WaitForState(GameStateType::PressStart);
    PressStart();
    WaitForLobby();
    // A tutorial that started again would need a moment to appear; without this pause the two
    // checks below could pass too early.
    Seconds(2);
    EXPECT_FALSE(IsRecruitmentTutorialRunning());
    EXPECT_FALSE(IsVisible("UITutorial3/recruitmentShortcutButton"));
}

} // namespace
} // namespace pellinor
