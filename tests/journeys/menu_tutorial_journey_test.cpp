/*
 * Drives the menu tutorials from start to end against a sandbox server, as a player would take
 * them by taps. A test usually writes a starter player with one tutorial left undone, starts the
 * game, goes to the place where that tutorial begins, and then alternates between tapping lines
 * away and tapping the tutorial's copies of real buttons. At each copy it compares position, text
 * or icon with the real control underneath, and checks that other controls cannot be reached. The
 * tests share the server's player record, the tutorial controller and the screen service, so a
 * test that resizes the screen has to put the size back. Starter edits go in before the first
 * start, while edits to a player who already exists reach the client only through a restart. Many
 * tests close by checking that the checkpoint was stored and that a restarted game does not offer
 * the tutorial again.
 */
#include "engine/core/date_time.h"
#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/campaign_data.h"
#include "game/recruitment/loot_box_controller.h"
#include "game/services/localization/localization_helper.h"
#include "game/social/friend_manager.h"
#include "game/tutorial/runner/tutorial_sequence_handler.h"
#include "game/tutorial/sequence/base_tutorial_sequence.h"
#include "game/tutorial/state/tutorial_state_controller.h"
#include "game/tutorial/ui/tutorial_dialog_visualizer.h"
#include "journeys/dark_layer_check.h"
#include "journeys/lesson_fit_check.h"
#include "journeys/road_journey.h"
#include "sandbox/sandbox.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

namespace pellinor {
namespace {

// The ids that StarterWithout marks as done. An id that is absent here stays undone for every
// starter built from the list, so its tutorial could start in the middle of another one's test.
// The order matters in one place: the test that leaves two blitz lessons undone cuts an id
// together with the comma after it, so "tut-blitz-intensity-01" must not be the last entry.
const std::vector<std::string> TUTORIALS = {"tut-umbra-01",
                                            "tut-opening-01",
                                            "tut-prologue-story-01",
                                            "tut-prologue-story-02",
                                            "tut-squad-01",
                                            "tut-squad-02",
                                            "tut-cb-03",
                                            "tut-recruit-01",
                                            "tut-levelup-01",
                                            "tut-reroll-unlock-01",
                                            "tut-reroll-01",
                                            "tut-beginner-task-01",
                                            "tut-task-01",
                                            "tut-hunt-01",
                                            "tut-tactical-01",
                                            "tut-blitz-01",
                                            "tut-blitz-intensity-01",
                                            "tut-side-story-01",
                                            "tut-hangout-01",
                                            "tut-alchemy-01",
                                            "tut-pact-member-01",
                                            "tut-enhance-01",
                                            "tut-skill-01",
                                            "tut-bond-01",
                                            "tut-cs-01"};

/// A new player who has done every tutorial but one.
std::string StarterWithout(std::string_view undone) {
    // Builds the quoted, comma-separated ids and skips the undone one. From the ids a, b and c
    // with b undone, `list` becomes "a", "c". The separator is written before an entry and only
    // when the list already holds something, so leaving out the first or the last id leaves no
    // stray comma. An id that is not in TUTORIALS skips nothing and gives a player who has done
    // them all.
    std::string list;
    for (const std::string& id : TUTORIALS)
        if (id != undone)
            list += (list.empty() ? "\"" : ", \"") + id + "\"";
    // The text ends in exactly one closing brace. Tests that need more fields in the starter
    // insert them at size() - 1, just before that brace, so nothing may follow it here.
    return R"({"tutorials": [)" + list + "]}";
}

// The steps and comparisons that the tutorial tests share. The helpers keep no state between
// calls: they ask the game, the server or the screen each time, so they go on working after a
// restart in the middle of a test.
class MenuTutorialJourney : public RoadJourney {
protected:
    // Looked up on each call instead of being kept, so that a caller after RestartGame gets the
    // controller of the game that runs then. The result is dereferenced at once, so a game
    // controller has to be registered and hold a tutorial controller.
    TutorialStateController& Tutorials() { return *Require<GameController>().GetTutorialStateController(); }
    bool IsRunning(std::string_view id) {
        // The first operand covers the time when no tutorial is active, so WaitUntil can poll this
        // from before the tutorial starts until after it has ended. It is false both when nothing
        // runs and when another tutorial does.
        return Tutorials().ActiveTutorialSequence() && Tutorials().ActiveTutorialSequence()->TutorialId() == id;
    }
    /// After a restart that reads only the server's record, the tutorial is not offered again.
    void ExpectNotOfferedAfterARestart(std::string_view id) {
        // Searches the raw record text for the id, before the restart, so that a checkpoint that
        // was never stored is told apart from one that the client ignored. A plain search is
        // enough because no id in TUTORIALS is contained in another.
        EXPECT_NE(Server().ReadPlayer("/Tutorials").find(id), std::string::npos) << "the checkpoint was stored";
        RestartGame();
        WaitForState(GameStateType::PressStart);
        PressStart();
        WaitForLobby();
        // That something does not start cannot be waited for, so the tutorial gets two seconds in
        // the lobby in which it could show itself before the checks below.
        Seconds(2);
        // Both checks are needed: no active sequence with this id, and no dark layer left over the
        // lobby by whatever ran before.
        EXPECT_FALSE(IsRunning(id));
        EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    }
    /// Every cadet far enough up to be enhanced, as the client reads it after a restart.
    void TrainEveryCadet() {
        // Rewrites the number after each "XP" key in the text of the characters, with or without a
        // space after the colon: "XP": 250 becomes "XP": 100000. The opening quote in the pattern
        // keeps longer keys that merely end in XP untouched.
        const std::string characters =
            std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("XP": ?[0-9]+)"), R"("XP": 100000)");
        // The edit carries the complete list of characters as read from the server, with only the
        // XP changed, so the other fields of each cadet go back as they were.
        Server().EditPlayer(R"({"Characters": )" + characters + "}");
        RestartToLobby();
    }
    /// The client reads the player anew.
    /// The line on show, on either side, or empty.
    std::string Dialog() {
        // Only a visible side is read, so that a line left behind in a hidden node does not count.
        // The left side wins if both are shown. With neither shown the result is empty, which lets
        // a caller poll with starts_with, or compare with "" to prove that no line is up.
        for (const char* side : {"leftDialogNode/dialogText", "rightDialogNode/dialogText"})
            if (IsVisible(side))
                return TextOf(side);
        return {};
    }
    // The way an edit of an existing player gets into the game: callers change the record on the
    // server first and then come here, because the running client goes on with what it has already
    // read. It needs a player who has been through FirstStart.
    void RestartToLobby() {
        RestartGame();
        WaitForState(GameStateType::PressStart);
        PressStart();
        WaitForLobby();
    }
    // Compares position and size, one after the other, each to within one pixel, which leaves room
    // for rounding. A copy that has the right place but the wrong scale fails on width or height,
    // and one that is shifted fails on x or y. The message names the pair but not the edge; the
    // printed values tell that.
    void ExpectOver(std::string_view copy, std::string_view real) {
        const Rect a = RectOf(copy), b = RectOf(real);
        for (const auto& [x, y] : {std::pair{a.x, b.x}, {a.y, b.y}, {a.width, b.width}, {a.height, b.height}})
            EXPECT_NEAR(x, y, 1) << copy << " over " << real;
    }
    /// The copy of a main menu button carries the red dot of the button that it covers, whole and in its place.
    void ExpectDotCopied(const std::string& copyDot, const std::string& button,
                         const std::string& dotName = "dotNotificationObject") {
        // The real dot is checked first, so that a player for whom the button has no dot shows up
        // as such and not as a fault of the copy. A failed ASSERT leaves only this helper, and the
        // calling test goes on. Most buttons name their dot as the default says; the level-up
        // button passes its own name.
        const std::string dot = button + "/" + dotName;
        ASSERT_TRUE(IsVisible(dot)) << button << " shows a dot";
        ASSERT_TRUE(IsVisible(copyDot)) << "the copy over " << button << " shows it too";
        ExpectOver(copyDot, dot);
    }
    /// The one square frame that the tutorial canvas shows, in pixels.
    Rect ShownFrame() {
        // The frame has no path of its own to look up, so it is found as the one active child of
        // the container.
        const std::vector<RectTransform*> spots =
            RectTransform::Of(Find("squareHighlightContainer").Get())->ActiveChildRects();
        // EXPECT and not ASSERT, because a function that returns a value cannot use the fatal
        // form. The line below therefore has to cope with an empty list: it returns an empty Rect,
        // on which the caller's comparisons fail instead of an index going out of range.
        EXPECT_EQ(spots.size(), 1u);
        return spots.empty() ? Rect{} : spots[0]->ScreenRect();
    }
    // The same comparison as ExpectOver, with the frame in place of a named copy. It holds only
    // while a single square frame is up, since ShownFrame reports any other number.
    void ExpectFramed(std::string_view real) {
        const Rect frame = ShownFrame(), target = RectOf(real);
        for (const auto& [x, y] : {std::pair{frame.x, target.x},
                                   {frame.y, target.y},
                                   {frame.width, target.width},
                                   {frame.height, target.height}})
            EXPECT_NEAR(x, y, 1) << "the frame around " << real;
    }
    /// The line stays clear of `area` at 16:9, 4:3 and 21:9, its portrait and its bubble alike.
    void ExpectLineClearOf(std::string_view node, std::string_view area, const std::string& picture) {
        // The size is remembered here and put back at the end, so the shape that the rest of the
        // test runs in does not change.
        Screen& screen = Service<Screen>();
        const int width = screen.Width(), height = screen.Height();
        for (const auto& [w, h] : {std::pair{1920, 1080}, {1440, 1080}, {2520, 1080}}) {
            screen.SetSize(w, h);
            // The rectangles below are read only after this pause, so that the layout has followed
            // the new size. Without it the line could be measured where the previous shape had put
            // it.
            Seconds(0.3);
            ASSERT_TRUE(IsVisible(node));
            ASSERT_TRUE(IsVisible(area));
            // The whole dialog node is measured, not its text alone, so that portrait and bubble
            // both count.
            const Rect line = RectOf(node);
            EXPECT_FALSE(line.Overlaps(RectOf(area))) << "the line covers " << area << " at " << w << "x" << h;
            // Its round portrait shows whole, a margin clear of the screen's edges.
            constexpr float MARGIN = UITutorialDialogNode::KEEP_CLEAR_MARGIN - 0.5f;
            // The limit is half a pixel looser than the margin that the dialog keeps, so that
            // rounding does not fail it. It is measured against the shape being tried: at
            // 1440x1080 the right edge may reach 1440 minus MARGIN, at 2520x1080 it may reach 2520
            // minus MARGIN.
            EXPECT_TRUE(line.x >= MARGIN && line.y >= MARGIN && line.XMax() <= w - MARGIN && line.YMax() <= h - MARGIN)
                << "the line [" << line.x << ", " << line.y << " to " << line.XMax() << ", " << line.YMax()
                << "] reaches the screen's edge at " << w << "x" << h;
            // The shape goes into the file name, for example
            // "tutorial-tactical-drill-act-line-1440x1080.png", so the three pictures do not
            // overwrite one another.
            Picture(fmt::format("{}-{}x{}", picture, w, h));
        }
        screen.SetSize(width, height);
        Seconds(0.3);
    }
    // Does nothing unless PELLINOR_PICTURES names a folder, so tests can call it at any step
    // without a cost in ordinary runs.
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("PELLINOR_PICTURES"))
            Shot(std::filesystem::path(folder) / (name + ".png"));
    }
    void Pictures(const std::string& name, const std::string& dialogKey = {}) {
        // Returns before any resizing or waiting. An ordinary run therefore skips all of the
        // pauses below, and a test must not count on this call to give the screen time to settle.
        if (!std::getenv("PELLINOR_PICTURES"))
            return;
        Picture(name);
        Screen& screen = Service<Screen>();
        const int width = screen.Width(), height = screen.Height();
        // A second picture at 4:3, after which the old size comes back, so that the test's next
        // comparison runs in the shape in which it began.
        screen.SetSize(1440, 1080);
        Seconds(0.3);
        Picture(name + "-4x3");
        screen.SetSize(width, height);
        Seconds(0.1);
        // Hands over the key of the line on show, such as "tutorial/tut-task-01/01", and a
        // callback that writes the text of a given key into the dialog. A caller whose step shows
        // a line passes its key; without one, `dialogKey` is empty.
        ThaiPictures(std::getenv("PELLINOR_PICTURES"), name, dialogKey, [this](const std::string& key) {
            Tutorials().GetTutorialSequenceHandler().DialogVisualizer().SetDialogText(key);
        });
    }
};

TEST_F(MenuTutorialJourney, TheFirstRecruitmentIsTakenByTapsOnTheCopiesAndNotOfferedAfterARestart) {
    // The starter has to be edited before FirstStart, since the new player is made from it. With
    // every other tutorial done, the one left out is the only one of the list that the lobby can
    // offer.
    Server().EditStarter(StarterWithout("tut-recruit-01"));
    FirstStart();
    WaitForLobby();
    WaitUntil([this] { return IsRunning("tut-recruit-01"); }, "the recruitment tutorial");

    WaitFor("leftDialogNode/dialogText");
    // WaitFor returns as soon as the node shows. The pause lets the line come to rest before its
    // text is compared and it is tapped away.
    Seconds(1);
    EXPECT_EQ(TextOf("leftDialogNode/dialogText"),
              "Captain, the academy needs more cadets. Recruitment is how we find them.");
    // The hint tells whether a tap anywhere goes on. It is expected here, where tabToContinue
    // moves the script, and expected to be gone further down, where only a copy does.
    EXPECT_TRUE(IsVisible("tutorialDialogPanel/continueHint")) << "a tap goes on";
    Pictures("tutorial-recruitment-dialog", "tutorial/tut-recruit-01/00");
    Tap("tabToContinue");
    // Waits for the text and not for the node: the same node carries both lines, so WaitFor would
    // return at once with the first one still in it.
    WaitUntil([this] { return TextOf("leftDialogNode/dialogText").ends_with("Open Recruit."); }, "the second line");
    Seconds(1);
    // Checked while the second line still waits for its tap. A copy shown this early would let the
    // player leave before the line is read.
    EXPECT_FALSE(IsVisible("UITutorial3/recruitmentShortcutButton")) << "offered only past the lines";
    Tap("tabToContinue");
    WaitFor("UITutorial3/recruitmentShortcutButton");
    ExpectOver("UITutorial3/recruitmentShortcutButton", "quickMenuPanelPanel/recruitmentButton");
    // The copy covers the real button, dot included, so without a dot of its own the notification
    // would seem to vanish for the length of the tutorial.
    ExpectDotCopied("UITutorial3/recruitmentShortcutButton/recruitmentShortcutDot",
                    "quickMenuPanelPanel/recruitmentButton");
    Pictures("tutorial-recruitment-shortcut");
    // Only the copy can be pressed: the dark layer takes the presses meant for the main menu.
    EXPECT_THROW(Reach("quickMenuPanelPanel/shopButton"), DriveError);
    // The tap on the copy has to open the real menu: the next copy is compared with the real roll
    // button, which has to be there under it.
    Tap("UITutorial3/recruitmentShortcutButton");

    // The recruitment menu offers the tutorial campaign alone.
    WaitFor("UITutorial3/recruitmentOneRollButton");
    // Entering through the tutorial switches the recruitment into its own mode. The test follows
    // that flag until it falls at the tap on the result's copy, so that the campaign of the lesson
    // does not outlast it.
    EXPECT_TRUE(Require<GameController>().GetRecruitmentManager()->IsTutorialMode());
    ExpectOver("UITutorial3/recruitmentOneRollButton", "rollButton1/button");
    EXPECT_EQ(TextOf("UITutorial3/recruitmentOneRollButton"), TextOf("rollButton1/button"))
        << "the copy reads as the button that it stands over";
    // Only the copy goes on, so no hint of a tap anywhere stands near it.
    EXPECT_FALSE(IsVisible("tutorialDialogPanel/continueHint"));
    // Taken before the tap, since the tap replaces this copy with the one over the confirm popup.
    Pictures("tutorial-recruitment-one-roll");
    Tap("UITutorial3/recruitmentOneRollButton");
    WaitFor("UITutorial3/recruitmentConfirmButton");
    ExpectOver("UITutorial3/recruitmentConfirmButton", "Recruitment_ConfirmPopup/confirmButton");
    // The academy pays for the first roll: nothing is spent, and the header counts the diamonds once.
    EXPECT_EQ(TextOf("Recruitment_ConfirmPopup/messageText"), "Recruit ×1 free of charge?");
    // The free roll's button names the currency and a price of nothing, as recruit again does after it.
    const std::string roll = TextOf("rollButton1/button");
    // The space before the 0 matters: a price such as 10 or 300 also ends in a zero, but not in "
    // 0". The name of the currency between the two parts is left open.
    EXPECT_TRUE(roll.starts_with("Recruit ") && roll.ends_with(" 0")) << roll;
    EXPECT_TRUE(IsVisible("headerBarPanel/currency1"));
    EXPECT_FALSE(IsVisible("headerBarPanel/currency2"));
    Pictures("tutorial-recruitment-confirm");
    // The count from before the tap. The wait below asks for exactly one more, so a checkpoint
    // sent twice between two polls, or none at all, ends in a timeout.
    const size_t updates = Server().RequestCount("/api/tutorial/Update");
    Tap("UITutorial3/recruitmentConfirmButton");

    // The checkpoint goes out with the roll; the animation and the result are the real screens'.
    WaitUntil([&] { return Server().RequestCount("/api/tutorial/Update") == updates + 1; }, "the checkpoint");
    // The scene waits for the seal's stamp; the reveal of a single cadet ends by itself.
    WaitFor("Gacha_animation/stampArea", 60);
    // The stamp area may be there before the scene is ready for it, so the tap waits for the loop
    // part as well.
    WaitUntil([this] { return IsVisible("Gacha_animation/loopPart"); }, "the seal to wait for its stamp");
    Tap("Gacha_animation/stampArea");
    // The wait is given a limit of 60, as the scene and the reveal have to run through first and
    // nothing here skips them.
    WaitUntil([this] { return IsVisible("UITutorial3/recruitmentResultButton"); }, "the result", 60);
    ExpectOver("UITutorial3/recruitmentResultButton", "ResultRecruitOverlayCanvas/okButton");
    EXPECT_FALSE(IsVisible("tutorialDialogPanel/continueHint"));
    // Recruit again names the currency and the price of the roll just made, nothing for this one.
    const std::string again = TextOf("ResultRecruitOverlayCanvas/recruitButton");
    // The same form as the free roll's button above, with the price read from its end.
    EXPECT_TRUE(again.starts_with("Recruit ") && again.ends_with(" 0")) << again;
    Pictures("tutorial-recruitment-result");
    Tap("UITutorial3/recruitmentResultButton");
    // Checked without a wait: by the time Tap returns, the press on the result's copy must have
    // ended the tutorial mode.
    EXPECT_FALSE(Require<GameController>().GetRecruitmentManager()->IsTutorialMode());

    // Back on the recruitment menu, a last line says that Home is the way out, and stays while the copy waits.
    WaitUntil(
        [this] {
            // Visibility is asked before the text, so that a line which the node still holds while
            // hidden cannot satisfy the wait.
            return IsVisible("leftDialogNode/dialogText") &&
                   TextOf("leftDialogNode/dialogText").ends_with("back to the academy.");
        },
        "the line pointing home");
    // The copy of the home button follows the same order as the ones before: first the line is
    // read, then the copy appears.
    EXPECT_FALSE(IsVisible("UITutorial3/recruitmentHomeButton")) << "offered only past the line";
    Seconds(1);
    Tap("tabToContinue");
    WaitFor("UITutorial3/recruitmentHomeButton");
    // Unlike at the shortcut's step, it is checked here that the line remains beside the copy,
    // because it is what tells the player where to tap.
    EXPECT_TRUE(IsVisible("leftDialogNode/dialogText"));
    ExpectOver("UITutorial3/recruitmentHomeButton", "headerBarPanel/mainMenuButton");
    Pictures("tutorial-recruitment-home", "tutorial/tut-recruit-01/02");
    Tap("UITutorial3/recruitmentHomeButton");
    // Asks for any active sequence and not for this id, so that a second tutorial starting on its
    // heels would be noticed too.
    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the tutorial's end");
    WaitForLobby();
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    // This restarts the game, so it stands after everything that looks at the state in which the
    // tutorial left the screens.
    ExpectNotOfferedAfterARestart("tut-recruit-01");
    EXPECT_FALSE(IsVisible("UITutorial3/recruitmentShortcutButton"));
}

// Follows one tutorial across two rolls: the first is taken on a copy, the second on the real
// buttons while the tutorial stays active in the background, and only the claim of a result
// finishes it.
TEST_F(MenuTutorialJourney, TheFirstRerollTenRollIsTakenOnTheRerollCampaignAndEndsWhenAResultIsKept) {
    Server().EditStarter(StarterWithout("tut-reroll-01"));
    FirstStart();
    WaitForLobby();
    Seconds(1);
    // The negative half of the condition: the tutorial is undone and the player is in the lobby,
    // yet nothing starts until the act below is recorded as cleared.
    EXPECT_FALSE(IsRunning("tut-reroll-01")) << "the reroll campaign is still locked";
    // The act that unlocks the reroll campaign is cleared.
    Server().EditPlayer(R"({"GameProgressions": {"Missions": {"ActProgression": {
        "exped_01_n_05": {"CompletedObjectives": ["obj-clear"]}}}}})");
    // The cleared act was written on the server only; the restart makes the client read it and
    // look again at which tutorial it can offer.
    RestartToLobby();
    WaitUntil([this] { return IsRunning("tut-reroll-01"); }, "the reroll tutorial");

    WaitFor("leftDialogNode/dialogText");
    Seconds(1);
    EXPECT_TRUE(TextOf("leftDialogNode/dialogText").ends_with("Open Recruit."));
    Tap("tabToContinue");
    WaitFor("UITutorial3/recruitmentShortcutButton");
    ExpectOver("UITutorial3/recruitmentShortcutButton", "quickMenuPanelPanel/recruitmentButton");
    ExpectDotCopied("UITutorial3/recruitmentShortcutButton/recruitmentShortcutDot",
                    "quickMenuPanelPanel/recruitmentButton");
    Pictures("tutorial-reroll-shortcut", "tutorial/tut-reroll-01/00");
    // The shop's button stands for all that the dark layer covers: Reach throws when a press there
    // would not arrive.
    EXPECT_THROW(Reach("quickMenuPanelPanel/shopButton"), DriveError);
    Tap("UITutorial3/recruitmentShortcutButton");

    // The menu opens on the reroll campaign, though others sort before it.
    WaitFor("rightDialogNode/dialogText");
    Seconds(1);
    Pictures("tutorial-reroll-menu", "tutorial/tut-reroll-01/01");
    // The line is read first, and the copy of the ten-roll comes after it, as at the other steps.
    EXPECT_FALSE(IsVisible("UITutorial3/recruitmentTenRollButton")) << "offered only past the line";
    Tap("tabToContinue");
    WaitFor("UITutorial3/recruitmentTenRollButton");
    Seconds(0.5);
    LootBoxController& recruitment = *Require<GameController>().GetRecruitmentManager();
    // Unlike the first recruitment, this lesson runs on an ordinary campaign, so the recruitment
    // must not be in its tutorial mode.
    EXPECT_FALSE(recruitment.IsTutorialMode());
    ExpectOver("UITutorial3/recruitmentTenRollButton", "RecruitmentCanvas/rollButton2/button");
    EXPECT_EQ(TextOf("UITutorial3/recruitmentTenRollButton"), TextOf("RecruitmentCanvas/rollButton2/button"))
        << "the copy reads as the button it stands over";
    EXPECT_EQ(TextOf("rightDialogNode/dialogText"), "Ten cadets at once, free of charge. Tap Recruit.");
    Pictures("tutorial-reroll-ten-roll");
    // Even the button right under the copy is out of reach, so a roll can only start through the
    // copy and the tutorial cannot miss it.
    EXPECT_THROW(Reach("RecruitmentCanvas/rollButton2/button"), DriveError);
    // The base for both rolls of this test: the ten-roll is waited for as one more than this, the
    // roll again as two more.
    const size_t opens = Server().RequestCount("/api/LootBox/open");
    Tap("UITutorial3/recruitmentTenRollButton");
    WaitUntil([&] { return Server().RequestCount("/api/LootBox/open") == opens + 1; }, "the ten-roll");
    const auto open = Server().LastRequest("/api/LootBox/open");
    // The request is a list of name and value pairs, and the exact pair is looked for. That shows
    // which box was opened, which the count of requests alone cannot tell.
    EXPECT_NE(std::ranges::find(open, std::pair<std::string, std::string>("Id", "lb-reroll-x10")), open.end());

    // The scene and the reveals are the real screens'; the summary's buttons are then explained on copies.
    WaitFor("ResultRecruitOverlayCanvas/skipButton", 60);
    Seconds(0.5);
    // Two skips follow each other, first the scene and then the reveals, and each waits for its
    // own button. The same pair comes back after the second roll.
    Tap("ResultRecruitOverlayCanvas/skipButton");
    WaitFor("ResultRecruitOverlayCanvas/revealSkipButton", 60);
    Tap("ResultRecruitOverlayCanvas/revealSkipButton");
    WaitFor("UITutorial3/recruitmentRerollButton", 60);
    WaitFor("leftDialogNode/dialogText");
    Seconds(1);
    // The copy stands here to be explained, not to be pressed: the test goes on through
    // tabToContinue, and the roll again is made later on the real button.
    ExpectOver("UITutorial3/recruitmentRerollButton", "ResultRecruitOverlayCanvas/rerollButton");
    Pictures("tutorial-reroll-reroll", "tutorial/tut-reroll-01/02");
    Tap("tabToContinue");
    // The fourth line takes over the node of the third, so its beginning is what tells that the
    // script has moved on.
    WaitUntil([this] { return TextOf("leftDialogNode/dialogText").starts_with("Draw as often"); }, "the fourth line");
    Seconds(1);
    Tap("tabToContinue");
    WaitFor("UITutorial3/recruitmentRerollResultButton");
    WaitFor("rightDialogNode/dialogText");
    Seconds(1);
    // The copies of the summary are shown one at a time, so the one for the roll again must be
    // gone before the one for keeping the result is judged.
    EXPECT_FALSE(IsVisible("UITutorial3/recruitmentRerollButton"));
    ExpectOver("UITutorial3/recruitmentRerollResultButton", "ResultRecruitOverlayCanvas/continueButton");
    Pictures("tutorial-reroll-keep", "tutorial/tut-reroll-01/04");
    Tap("tabToContinue");

    // The player rolls again on the real screen, then keeps a result; the claim ends the tutorial.
    WaitUntilGone("UITutorial3/recruitmentRerollResultButton");
    // With the dark layer gone the real buttons can be pressed, which the next steps depend on,
    // although the sequence is still active.
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    Press("ResultRecruitOverlayCanvas/rerollButton");
    WaitFor("ConfirmPopup/confirmButton");
    Seconds(0.4);
    Press("ConfirmPopup/confirmButton");
    WaitUntil([&] { return Server().RequestCount("/api/LootBox/open") == opens + 2; }, "the roll again");
    // The tutorial must outlast any number of rolls, because it is finished by a kept result and
    // not by the roll itself.
    EXPECT_TRUE(IsRunning("tut-reroll-01")) << "a roll again keeps the tutorial waiting";
    WaitFor("ResultRecruitOverlayCanvas/skipButton", 60);
    Seconds(0.5);
    Tap("ResultRecruitOverlayCanvas/skipButton");
    WaitFor("ResultRecruitOverlayCanvas/revealSkipButton", 60);
    Tap("ResultRecruitOverlayCanvas/revealSkipButton");
    WaitFor("ResultRecruitOverlayCanvas/continueButton", 60);
    Seconds(0.5);
    // Counted after the second roll, so that the one checkpoint expected below is the one that
    // goes with the claim.
    const size_t updates = Server().RequestCount("/api/tutorial/Update");
    Press("ResultRecruitOverlayCanvas/continueButton");
    WaitFor("ConfirmPopup/confirmButton");
    Seconds(0.4);
    Press("ConfirmPopup/confirmButton");
    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the tutorial's end", 60);
    // An absolute count, not a difference: over the whole test, both rolls included, exactly one
    // claim may have gone out.
    EXPECT_EQ(Server().RequestCount("/api/LootBox/claim_pending"), 1u);
    EXPECT_EQ(Server().RequestCount("/api/tutorial/Update"), updates + 1);
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    ExpectNotOfferedAfterARestart("tut-reroll-01");
}

// The tutorial has two parts: up to the shortcut the dark layer lets only the copy through, and on
// the tasks menu a frame points at the list with the layer off.
TEST_F(MenuTutorialJourney, TheTasksMenuIsOpenedThroughTheShortcutCopyAndItsListFramedWhileTheLastLineIsRead) {
    Server().EditStarter(StarterWithout("tut-task-01"));
    FirstStart();
    WaitForLobby();
    WaitUntil([this] { return IsRunning("tut-task-01"); }, "the task tutorial");

    WaitFor("leftDialogNode/dialogText");
    Seconds(1);
    EXPECT_TRUE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    Tap("tabToContinue");
    // The complete line is compared, so this waits until exactly the second line stands in the
    // node.
    WaitUntil([this] { return TextOf("leftDialogNode/dialogText") == "Open Tasks to see them."; }, "the second line");
    Seconds(1);
    // The shortcut's copy has to wait until this second line is tapped away.
    EXPECT_FALSE(IsVisible("UITutorial3/taskShortcutButton"));
    Tap("tabToContinue");
    WaitFor("UITutorial3/taskShortcutButton");
    ExpectOver("UITutorial3/taskShortcutButton", "quickMenuPanelPanel/tasksButton");
    ExpectDotCopied("UITutorial3/taskShortcutButton/taskShortcutDot", "quickMenuPanelPanel/tasksButton");
    Pictures("tutorial-task-shortcut", "tutorial/tut-task-01/01");
    EXPECT_THROW(Reach("quickMenuPanelPanel/recruitmentButton"), DriveError);
    Tap("UITutorial3/taskShortcutButton");

    // On the tasks menu only the frame marks the list; the dark layer is off.
    const Ref<UITutorialOverlayCanvas> canvas = Tutorials().GetTutorialSequenceHandler().DialogVisualizer().Canvas();
    // With true the canvas counts its square frames, the kind that ShownFrame reads; the bond
    // tests pass false for the round ones. The wait comes before ExpectFramed because that does
    // not wait by itself.
    WaitUntil([&] { return canvas->ShownHighlightCount(true) == 1; }, "the frame around the task list");
    WaitFor("rightDialogNode/dialogText");
    Seconds(1);
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    // The first comparison is made in the shape in which the frame was placed, so that a failure
    // after the resize below can be laid to the resize.
    ExpectFramed("Task_Overlay_Default_Canvas/list");
    // The list moves with the screen's shape, and the frame goes with it.
    Screen& screen = Service<Screen>();
    // Kept so that the old shape can be set again and the frame compared a third time, on the way
    // back.
    const Vector2 shape = screen.Size();
    screen.SetSize(1440, 1080);
    // Three frames and no longer pause: the frame has to follow the list nearly at once, not
    // merely catch up some time later.
    Frames(3);
    ExpectFramed("Task_Overlay_Default_Canvas/list");
    screen.SetSize(int(shape.x), int(shape.y));
    Frames(3);
    ExpectFramed("Task_Overlay_Default_Canvas/list");
    EXPECT_EQ(TextOf("rightDialogNode/dialogText"),
              "Tasks are renewed each day and each week. Finish them for rewards.");
    Pictures("tutorial-task-frame", "tutorial/tut-task-01/02");
    Tap("tabToContinue");

    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the tutorial's end");
    // The frame is gone while the tasks menu itself stays, so the end of the tutorial clears only
    // what the tutorial had put up.
    EXPECT_FALSE(IsVisible("squareHighlightContainer"));
    EXPECT_TRUE(IsVisible("Task_Overlay_Default_Canvas/list")) << "the tasks menu stays open";
    ExpectNotOfferedAfterARestart("tut-task-01");
}

// The frames of this tutorial mark different parts of one page, so besides their place the test
// checks that neither frame nor line hides what the line speaks of.
TEST_F(MenuTutorialJourney, TheBeginnerTasksAreOpenedThroughTheEventsCopyAndTheirDetailsAndRewardsFramedInTurn) {
    Server().EditStarter(StarterWithout("tut-beginner-task-01"));
    FirstStart();
    WaitForLobby();
    WaitUntil([this] { return IsRunning("tut-beginner-task-01"); }, "the beginner task tutorial");

    WaitFor("leftDialogNode/dialogText");
    Seconds(1);
    Tap("tabToContinue");
    // The whole text tells the second line from the first, which stood in the same node.
    WaitUntil([this] { return TextOf("leftDialogNode/dialogText") == "Open Events to find it."; }, "the second line");
    Seconds(1);
    EXPECT_FALSE(IsVisible("UITutorial3/specialEventsButton"));
    Tap("tabToContinue");
    WaitFor("UITutorial3/specialEventsButton");
    ExpectOver("UITutorial3/specialEventsButton", "quickMenuPanelPanel/eventsButton");
    ExpectDotCopied("UITutorial3/specialEventsButton/specialEventsDot", "quickMenuPanelPanel/eventsButton");
    Pictures("tutorial-beginner-task-shortcut", "tutorial/tut-beginner-task-01/01");
    // The real shortcut underneath cannot be reached, so only the copy moves the tutorial on.
    EXPECT_THROW(Reach("quickMenuPanelPanel/eventsButton"), DriveError);
    Tap("UITutorial3/specialEventsButton");

    // The menu opens on the beginner tasks; their details are framed first, then their list of rewards.
    const Ref<UITutorialOverlayCanvas> canvas = Tutorials().GetTutorialSequenceHandler().DialogVisualizer().Canvas();
    WaitUntil([&] { return canvas->ShownHighlightCount(true) == 1; }, "the frame around the details");
    WaitFor("rightDialogNode/dialogText");
    Seconds(1);
    // The page's title shows that the menu opened on the right event before its parts are
    // measured.
    EXPECT_EQ(TextOf("SpecialEventCanvas/titleText"), "Freshman Course");
    // The menu moves with the screen's shape, and the frames go with it: at 16:9 and at 4:3 the details' frame holds
    // the title and the tabs, clear of its border, which would otherwise cut the title's first letter, and neither
    // the frame nor the line on the details reaches the list of tasks.
    Screen& screen = Service<Screen>();
    const Vector2 shape = screen.Size();
    // The starting shape comes twice, before and after 4:3, so that the way back is checked as
    // well, and the loop leaves the screen as it found it.
    for (const Vector2& size : {shape, Vector2(1440, 1080), shape}) {
        screen.SetSize(int(size.x), int(size.y));
        Frames(3);
        const Rect details = ShownFrame();
        // The border's five units are turned into pixels by the canvas's scale: at a scale of 1 it
        // is 5 pixels wide, at a scale of 2 it is 10.
        const float border = 5 * RectTransform::Of(Find("squareHighlightContainer").Get())->RootCanvas()->ScaleFactor();
        for (const std::string_view text : {"SpecialEventCanvas/titleText", "SpecialEventCanvas/headerTabScrollRect"}) {
            const Rect inside = RectOf(text);
            // All four sides are compared, each moved inwards by the border, so that text which
            // lies inside the frame but under its line still fails.
            EXPECT_TRUE(details.x + border <= inside.x && details.y + border <= inside.y &&
                        inside.x + inside.width <= details.x + details.width - border &&
                        inside.y + inside.height <= details.y + details.height - border)
                << text << " [" << inside.x << "," << inside.y << " " << inside.width << "x" << inside.height
                << "] lies in the frame [" << details.x << "," << details.y << " " << details.width << "x"
                << details.height << "], clear of its border, at " << size.x << "x" << size.y;
        }
        // Its lower edge may stand a little into the list's padding, above the first task.
        const Rect list = RectOf("SpecialEventCanvas/taskList");
        // y is the lower edge and YMax the upper one, so this compares the frame's foot with the
        // top of the list. At a scale of 1 the border is 5, and the foot may stand at most 10
        // pixels below the list's top.
        EXPECT_GE(details.y, list.YMax() - 2 * border)
            << "the details' frame goes round tasks at " << size.x << "x" << size.y;
        EXPECT_FALSE(RectOf("rightDialogNode").Overlaps(RectOf("SpecialEventCanvas/taskList")))
            << "the line on the details lies over the first task at " << size.x << "x" << size.y;
        // Nor does it cover the details it speaks of or the featured cadet's recruit button.
        for (const std::string_view area : {"SpecialEventCanvas/titleText", "SpecialEventCanvas/headerTabScrollRect",
                                            "SpecialEventCanvas/characterInfo/infoButton"})
            EXPECT_FALSE(RectOf("rightDialogNode").Overlaps(RectOf(area)))
                << "the line on the details lies over " << area << " at " << size.x << "x" << size.y;
    }
    Pictures("tutorial-beginner-task-details", "tutorial/tut-beginner-task-01/02");
    Tap("tabToContinue");
    // The right-hand node carries both lines of this page, so the change of text marks the step
    // from the details to the rewards.
    WaitUntil([this] { return TextOf("rightDialogNode/dialogText").ends_with("claim its reward here."); },
              "the last line");
    Seconds(1);
    // The list keeps its width on a wider screen, and so does its frame.
    for (const Vector2& size : {Vector2(1440, 1080), Vector2(2520, 1080), shape}) {
        // These shapes end on the starting one too, so no separate step is needed to put the size
        // back before the picture.
        screen.SetSize(int(size.x), int(size.y));
        Frames(3);
        // From here on the one square frame belongs to the list of tasks, and it is compared
        // exactly, without the allowance that the details' frame had for its border.
        ExpectFramed("SpecialEventCanvas/taskList");
        EXPECT_FALSE(RectOf("rightDialogNode").Overlaps(RectOf("SpecialEventCanvas/characterInfo/infoButton")))
            << "the line on the rewards lies over the featured cadet's recruit button at " << size.x << "x" << size.y;
    }
    Pictures("tutorial-beginner-task-rewards", "tutorial/tut-beginner-task-01/03");
    Tap("tabToContinue");

    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the tutorial's end");
    EXPECT_FALSE(IsVisible("squareHighlightContainer"));
    ExpectNotOfferedAfterARestart("tut-beginner-task-01");
}

TEST_F(MenuTutorialJourney, ThePactMemberPageIsExplainedTheFirstTimeAndItsChangeCopyOpensTheRealChoice) {
    Server().EditStarter(StarterWithout("tut-pact-member-01"));
    FirstStart();
    WaitForLobby();
    Seconds(1);
    // This tutorial belongs to a page and not to the lobby, so it must stay quiet until the pact
    // member's tab has been opened.
    EXPECT_FALSE(Tutorials().HasActiveTutorialSequence()) << "the main menu does not start it";
    Press("rightSideMenuButton");
    Press("friendButton");
    // The tab is found by its place in the sort order, taken from the enum's own entry, so the
    // test still presses the right one when the tabs are reordered.
    Press(fmt::format("tabContainer/tabTemplate[{}]/gameButton", FriendTabTypeEnum::PactMember->SortOrder));
    WaitUntil([this] { return IsRunning("tut-pact-member-01"); }, "the pact member tutorial");

    WaitFor("leftDialogNode/dialogText");
    Seconds(1);
    EXPECT_EQ(TextOf("leftDialogNode/dialogText"),
              "This is your pact member, Captain: the cadet your friends can borrow for a battle.");
    Tap("tabToContinue");
    // Only the start of the line is compared, which is enough to know it from the first line in
    // the same node.
    WaitUntil([this] { return TextOf("leftDialogNode/dialogText").starts_with("Each time"); }, "the second line");
    Seconds(1);
    EXPECT_FALSE(IsVisible("UITutorial3/changePactMemberButton"));
    Tap("tabToContinue");

    // The third line stays while the copy waits; the copy is what moves on.
    WaitFor("UITutorial3/changePactMemberButton");
    // The copy is a button of the tutorial's own canvas, and the page behind it may be laid out
    // differently at any time, so it is compared with the real change button by place and size.
    ExpectOver("UITutorial3/changePactMemberButton", "pactInfoColumn/pactMemberSelectionButton");
    EXPECT_TRUE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    Seconds(1);
    Pictures("tutorial-pact-member-change", "tutorial/tut-pact-member-01/02");
    // Another button of the same column is tried, so that the dark layer is shown to cover even
    // what stands close to the copy.
    EXPECT_THROW(Reach("pactInfoColumn/pactRewardButton"), DriveError);
    Tap("UITutorial3/changePactMemberButton");

    // The real choice opens under the last line, without the dark layer.
    WaitFor("slotContainer/SquadCharacterSlot-rented");
    WaitUntil([this] { return TextOf("rightDialogNode/dialogText").starts_with("Choose a strong cadet"); },
              "the last line");
    // The last line speaks of the real choice, which the player should see and be able to use, so
    // the layer has to be off before the line is tapped away.
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    Seconds(1);
    Pictures("tutorial-pact-member-choice", "tutorial/tut-pact-member-01/03");
    Tap("tabToContinue");
    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the tutorial's end");
    // The end of the tutorial must not close the choice: the player goes on from there to pick a
    // cadet.
    EXPECT_TRUE(IsVisible("slotContainer/SquadCharacterSlot-rented")) << "the choice stays open";
    ExpectNotOfferedAfterARestart("tut-pact-member-01");
}

// Here the copies only show the cards and are not pressed. The script goes on by taps on the line,
// and the player stays on the operations board to the end.
TEST_F(MenuTutorialJourney, TheOperationBoardScrollsToTheStoriesAndShowsCopiesOfTheirCardsWhileTheLinesAreRead) {
    Server().EditStarter(StarterWithout("tut-side-story-01"));
    FirstStart();
    WaitForLobby();
    Seconds(1);
    EXPECT_FALSE(Tutorials().HasActiveTutorialSequence()) << "the main menu does not start it";
    Press("operationButton");
    WaitUntil([this] { return IsRunning("tut-side-story-01"); }, "the side story tutorial");

    WaitFor("leftDialogNode/dialogText");
    Seconds(1);
    // The first line comes without a dark layer; the layer follows together with the first copy.
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    Tap("tabToContinue");

    // The board has scrolled to the story page; the main story's copy first, over the camera canvas's dark layer.
    WaitFor("TutorialCameraCanvas/storyButton");
    Seconds(1);
    EXPECT_TRUE(IsVisible("TutorialCameraCanvas/blackOverlay"));
    // The board has to be at rest for this: its cards move while it scrolls, and the copy stands
    // over the card's final place. Hence the pause after the copy has appeared.
    ExpectOver("TutorialCameraCanvas/storyButton", "storyPanel/mainStoryButton");
    EXPECT_EQ(TextOf("TutorialCameraCanvas/storyButton/chapterNameText"),
              TextOf("storyPanel/mainStoryButton/chapterNameText"));
    Pictures("tutorial-side-story-main", "tutorial/tut-side-story-01/01");
    // The copy cannot be tapped: the line's tap layer lies over it and alone moves the script on.
    EXPECT_THROW(Reach("TutorialCameraCanvas/storyButton"), DriveError);
    // Reach has just shown that the copy takes no press, so this tap on the line's layer is the
    // only way on.
    Tap("tabToContinue");

    WaitFor("TutorialCameraCanvas/sideStoryButton");
    // The cards are shown one at a time, so the first copy has to be gone when the second is up.
    EXPECT_FALSE(IsVisible("TutorialCameraCanvas/storyButton"));
    ExpectOver("TutorialCameraCanvas/sideStoryButton", "storyPanel/sideStoryButton");
    Seconds(1);
    Pictures("tutorial-side-story-side", "tutorial/tut-side-story-01/02");
    Tap("tabToContinue");
    WaitUntil([this] { return TextOf("leftDialogNode/dialogText").starts_with("New side stories"); }, "the last line");
    // The last line speaks with the board in plain sight again, so the camera canvas's layer has
    // to go along with the copies.
    EXPECT_FALSE(IsVisible("TutorialCameraCanvas/blackOverlay"));
    Seconds(1);
    Tap("tabToContinue");
    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the tutorial's end");
    EXPECT_FALSE(IsVisible("TutorialCameraCanvas/sideStoryButton"));
    ExpectNotOfferedAfterARestart("tut-side-story-01");
}

// The way goes through three copies, the mode's card, a chapter and the enter button, with lines
// between them, and ends on the real squad step. The copies belong to two canvases: the camera
// canvas for the cards of the pages, the squad canvas for the enter button.
TEST_F(MenuTutorialJourney, TheTacticalDrillsAreEnteredThroughCopiesOfTheirCardAChapterAndTheEnterButton) {
    Server().EditStarter(StarterWithout("tut-tactical-01"));
    FirstStart();
    WaitForLobby();
    Press("operationButton");
    WaitUntil([this] { return IsRunning("tut-tactical-01"); }, "the tactical drill tutorial");
    // Three opening lines, read in the same way. The index only counts; the pause after each wait
    // keeps a tap from falling on a line that has only just come up.
    for (int line = 0; line < 3; ++line) {
        WaitFor("leftDialogNode/dialogText");
        Seconds(1);
        Tap("tabToContinue");
    }

    WaitFor("TutorialCameraCanvas/tacticalDrillButton");
    Seconds(1);
    ExpectOver("TutorialCameraCanvas/tacticalDrillButton", "tacticalDrillsButton/operationButton");
    // The copy reads as the card it covers, with the tickets left, of which the line speaks.
    ASSERT_TRUE(IsVisible("tacticalDrillsButton/currencyObjectContainer"));
    // The copy has a text of its own for the tickets, so it has to be filled with the player's
    // number. Comparing it with the real card catches a number fixed in the copy's layout.
    EXPECT_EQ(TextOf("TutorialCameraCanvas/tacticalDrillButton/copyCurrencyAmountText"),
              TextOf("tacticalDrillsButton/currencyAmountText"));
    ExpectOver("TutorialCameraCanvas/tacticalDrillButton/copyCurrencyObject",
               "tacticalDrillsButton/currencyObjectContainer");
    // The same sprite is expected and not just any, so the copy shows the icon of the currency
    // that the real card shows.
    EXPECT_EQ(Find("TutorialCameraCanvas/tacticalDrillButton/copyCurrencyIcon")->GetComponent<Image>()->GetSprite(),
              Find("tacticalDrillsButton/currencyIcon")->GetComponent<Image>()->GetSprite());
    // The copy can also show a timer, as the blitz card's does. On this card it has to be hidden.
    EXPECT_FALSE(IsVisible("TutorialCameraCanvas/tacticalDrillButton/copyTimerObject"));
    Pictures("tutorial-tactical-drill-mode");
    Tap("TutorialCameraCanvas/tacticalDrillButton");

    WaitUntil([this] { return TextOf("leftDialogNode/dialogText") == "Choose the Enforcer Drill."; },
              "the chapter line");
    Seconds(1);
    Tap("tabToContinue");
    WaitFor("TutorialCameraCanvas/tacticalDrillChapterButton");
    Seconds(1);
    // The lesson's chapter is the first node of the real list, so the copy has to stand exactly
    // over that one.
    ExpectOver("TutorialCameraCanvas/tacticalDrillChapterButton", "TacticalDrillModeNode-rented[0]");
    Pictures("tutorial-tactical-drill-chapter", "tutorial/tut-tactical-01/03");
    Tap("TutorialCameraCanvas/tacticalDrillChapterButton");

    WaitFor("Operation_TacticalDrillPanel/enterButton");
    WaitUntil([this] { return TextOf("leftDialogNode/dialogText").starts_with("Pick an act"); }, "the act line");
    Seconds(1);
    // The line leaves the page's banner, with the words under the chapter's name, in sight.
    ExpectLineClearOf("leftDialogNode", "Operation_TacticalDrillPanel/tacticalDrillHeader",
                      "tutorial-tactical-drill-act-line");
    Tap("tabToContinue");
    WaitFor("UITutorialSquad/enterExpeditionButton");
    Seconds(1);
    ExpectOver("UITutorialSquad/enterExpeditionButton", "Operation_TacticalDrillPanel/enterButton");
    // The text of the enter button carries more than a fixed word, as the act decides its cost, so
    // the copy has to take it over from the real button.
    EXPECT_EQ(TextOf("UITutorialSquad/enterExpeditionButton"), TextOf("Operation_TacticalDrillPanel/enterButton"));
    Pictures("tutorial-tactical-drill-enter");
    Tap("UITutorialSquad/enterExpeditionButton");

    // The act's squad step is the real one.
    WaitFor("SquadDisplayPanel/deployButton");
    // The tutorial ends once the squad step is open; the squad itself is not part of this lesson.
    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the tutorial's end");
    ExpectNotOfferedAfterARestart("tut-tactical-01");
}

// The same course as the tactical drills', on another mode: card, chapter, enter button. The main
// difference is that the chapter's copy stands over the second node of the list.
TEST_F(MenuTutorialJourney, TheAnimaHarvestIsEnteredThroughCopiesOfItsCardAChapterAndTheEnterButton) {
    Server().EditStarter(StarterWithout("tut-hunt-01"));
    FirstStart();
    WaitForLobby();
    Press("operationButton");
    WaitUntil([this] { return IsRunning("tut-hunt-01"); }, "the anima harvest tutorial");
    // The three lines before the first copy, tapped away without looking at their words.
    for (int line = 0; line < 3; ++line) {
        WaitFor("leftDialogNode/dialogText");
        Seconds(1);
        Tap("tabToContinue");
    }

    WaitFor("TutorialCameraCanvas/animaHarvestButton");
    Seconds(1);
    ExpectOver("TutorialCameraCanvas/animaHarvestButton", "animaHarvestButton/operationButton");
    Pictures("tutorial-anima-harvest-mode");
    Tap("TutorialCameraCanvas/animaHarvestButton");

    WaitUntil([this] { return TextOf("leftDialogNode/dialogText") == "Choose the Gathering."; }, "the chapter line");
    Seconds(1);
    Tap("tabToContinue");
    WaitFor("TutorialCameraCanvas/animaHarvestChapterButton");
    Seconds(1);
    // The lesson's ground is the list's second.
    ExpectOver("TutorialCameraCanvas/animaHarvestChapterButton", "AnimaHarvestModeNode-rented[1]");
    // The place in the list alone would not show that the node is the one that the line names, so
    // its text is searched for the name too.
    EXPECT_NE(TextOf("AnimaHarvestModeNode-rented[1]").find("Gathering"), std::string::npos);
    Pictures("tutorial-anima-harvest-chapter", "tutorial/tut-hunt-01/03");
    Tap("TutorialCameraCanvas/animaHarvestChapterButton");

    WaitFor("Operation_AnimaHarvestPanel/enterButton");
    WaitUntil([this] { return TextOf("leftDialogNode/dialogText").starts_with("Pick an act"); }, "the act line");
    Seconds(1);
    // The line leaves the page's banner, with the words under the chapter's name, in sight.
    ExpectLineClearOf("leftDialogNode", "Operation_AnimaHarvestPanel/animaHarvestHeader",
                      "tutorial-anima-harvest-act-line");
    Tap("tabToContinue");
    WaitFor("UITutorialSquad/enterExpeditionButton");
    Seconds(1);
    ExpectOver("UITutorialSquad/enterExpeditionButton", "Operation_AnimaHarvestPanel/enterButton");
    // The words are compared after the place, so that a copy standing right but asking another
    // cost is caught.
    EXPECT_EQ(TextOf("UITutorialSquad/enterExpeditionButton"), TextOf("Operation_AnimaHarvestPanel/enterButton"));
    Pictures("tutorial-anima-harvest-enter");
    Tap("UITutorialSquad/enterExpeditionButton");

    // The act's squad step is the real one.
    WaitFor("SquadDisplayPanel/deployButton");
    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the tutorial's end");
    ExpectNotOfferedAfterARestart("tut-hunt-01");
}

// In Thai the lesson's first line calls the mode by the name that its card on the operations page bears.
TEST_F(MenuTutorialJourney, InThaiTheAnimaHarvestLessonNamesTheModeAsItsCardDoes) {
    Server().EditStarter(StarterWithout("tut-hunt-01"));
    FirstStart();
    WaitForLobby();
    // Switched in the lobby, before the tutorial starts, so that its lines are looked up in Thai
    // from the first one on.
    LocalizationHelper::SetLanguage("TH");
    // The change of language goes on after SetLanguage has returned, so the test waits until it is
    // through; otherwise the texts below could still be the English ones.
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    Press("operationButton");
    WaitUntil([this] { return IsRunning("tut-hunt-01"); }, "the anima harvest tutorial");
    WaitFor("leftDialogNode/dialogText");
    Seconds(2);
    // Looked up after the switch, so this is the Thai name. Card and line are both searched for
    // this one string, which ties the two together without writing the name into the test.
    const std::string mode = LocalizationHelper::GetLocalizedString("operations/assault/anima-harvest-screen/header");
    EXPECT_NE(TextOf("animaHarvestButton").find(mode), std::string::npos) << TextOf("animaHarvestButton");
    EXPECT_NE(TextOf("leftDialogNode/dialogText").find(mode), std::string::npos)
        << TextOf("leftDialogNode/dialogText") << " does not name " << mode;
    // The language is set through static calls and not on the fixture, so the test puts English
    // back itself; the other tests here compare English lines.
    LocalizationHelper::SetLanguage("EN");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the English texts");
}

// The act costs stamina that this player does not have, so the last part of the lesson could not
// be carried out. The test checks that the tutorial ends by itself and is still recorded.
TEST_F(MenuTutorialJourney, WithoutTheStaminaForTheHarvestActTheTutorialEndsAtTheActSelection) {
    Server().EditStarter(StarterWithout("tut-hunt-01"));
    FirstStart();
    WaitForLobby();
    // Written after the first start, when the player exists on the server; the client sees it
    // through the restart that follows.
    Server().EditPlayer(R"({"Stamina": {"Current": 0}})");
    RestartGame();
    WaitForState(GameStateType::PressStart);
    PressStart();
    WaitForLobby();
    Press("operationButton");
    WaitUntil([this] { return IsRunning("tut-hunt-01"); }, "the anima harvest tutorial");
    // Up to the chapter the lesson runs as it does with stamina: the same three lines, the card's
    // copy, the chapter line and the chapter's copy.
    for (int line = 0; line < 3; ++line) {
        WaitFor("leftDialogNode/dialogText");
        Seconds(1);
        Tap("tabToContinue");
    }
    WaitFor("TutorialCameraCanvas/animaHarvestButton");
    Tap("TutorialCameraCanvas/animaHarvestButton");
    WaitUntil([this] { return TextOf("leftDialogNode/dialogText") == "Choose the Gathering."; }, "the chapter line");
    Seconds(1);
    Tap("tabToContinue");
    WaitFor("TutorialCameraCanvas/animaHarvestChapterButton");
    Tap("TutorialCameraCanvas/animaHarvestChapterButton");

    // No last line and no enter copy: the tutorial is recorded as soon as the act selection is shown.
    WaitFor("Operation_AnimaHarvestPanel/enterButton");
    // No tap leads here: after the chapter's copy nothing more is pressed, and the sequence has to
    // come to its end without one.
    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the tutorial's end");
    EXPECT_FALSE(IsVisible("UITutorialSquad/enterExpeditionButton"));
    // Ending without the last step still counts as done, so the record has to hold the id.
    // Otherwise the lesson would come back at each visit.
    EXPECT_NE(Server().ReadPlayer("/Tutorials").find("tut-hunt-01"), std::string::npos);
}

// Without the tickets for the act the drill lesson still offers its enter copy; the copy's tap opens the tickets'
// refill as the real enter button does, and the lesson is recorded with the popup left to the player.
TEST_F(MenuTutorialJourney, WithoutTheTicketsForTheDrillActTheEnterCopyOpensTheRefill) {
    Server().EditStarter(StarterWithout("tut-tactical-01"));
    FirstStart();
    WaitForLobby();
    // Only the current count of this one ticket is changed, and it goes in after the first start,
    // followed by a restart, like the other edits of an existing player.
    Server().EditPlayer(R"({"DrillsTickets": {"TacticalDrillsTicket": {"Current": 0}}})");
    RestartGame();
    WaitForState(GameStateType::PressStart);
    PressStart();
    WaitForLobby();
    Press("operationButton");
    WaitUntil([this] { return IsRunning("tut-tactical-01"); }, "the tactical drill tutorial");
    for (int line = 0; line < 3; ++line) {
        WaitFor("leftDialogNode/dialogText");
        Seconds(1);
        Tap("tabToContinue");
    }
    WaitFor("TutorialCameraCanvas/tacticalDrillButton");
    Seconds(1);
    // Zero tickets are shown on the card's copy as well, which proves that the emptied count has
    // reached the client before the enter button is judged.
    EXPECT_EQ(TextOf("TutorialCameraCanvas/tacticalDrillButton/copyCurrencyAmountText"), "0");
    Tap("TutorialCameraCanvas/tacticalDrillButton");
    WaitUntil([this] { return TextOf("leftDialogNode/dialogText") == "Choose the Enforcer Drill."; },
              "the chapter line");
    Seconds(1);
    Tap("tabToContinue");
    WaitFor("TutorialCameraCanvas/tacticalDrillChapterButton");
    Seconds(1);
    Tap("TutorialCameraCanvas/tacticalDrillChapterButton");
    WaitUntil([this] { return TextOf("leftDialogNode/dialogText").starts_with("Pick an act"); }, "the act line");
    Seconds(1);
    Tap("tabToContinue");
    WaitFor("UITutorialSquad/enterExpeditionButton");
    Seconds(1);
    // The copy reads as the button it covers, with the cost in the colour of a cost that the player cannot pay.
    const auto marked = [this](const char* path) {
        // Joins the raw texts of all labels under the button. GetText keeps the markup, and the
        // colour of a cost that cannot be paid stands in that markup as a name, so the colour can
        // be compared like any other text.
        std::string shown;
        for (const Ref<Text>& text : Find(path)->GetComponentsInChildren<Text>())
            shown += text->GetText();
        return shown;
    };
    // Equal markup means equal words and equal colours. The line below then makes sure that the
    // colour is indeed the one for an error, since two buttons without it would be equal too.
    EXPECT_EQ(marked("UITutorialSquad/enterExpeditionButton"), marked("Operation_TacticalDrillPanel/enterButton"));
    EXPECT_NE(marked("UITutorialSquad/enterExpeditionButton").find("ColorStatusErrorText"), std::string::npos);
    Pictures("tutorial-tactical-drill-enter-without-tickets");
    Tap("UITutorialSquad/enterExpeditionButton");

    WaitFor("DefaultPurchasePopup");
    // The popup comes first and the end of the tutorial after it: the lesson does not wait for the
    // player to buy or to close.
    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the tutorial's end");
    Seconds(0.6);
    Pictures("tutorial-tactical-drill-refill");
    EXPECT_EQ(TextOf("DefaultPurchasePopup/popupHeaderText"), "Buy Drill Tickets");
    EXPECT_NE(Server().ReadPlayer("/Tutorials").find("tut-tactical-01"), std::string::npos);
    // With the popup left to the player, neither the dark layer nor the line's tap layer may
    // remain, as either would lie in the way of its buttons.
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    EXPECT_FALSE(IsVisible("tutorialDialogPanel/tabToContinue"));
    EXPECT_FALSE(IsVisible("SquadDisplayPanel/deployButton")) << "no squad step without the tickets";
}

// The tutorial turns the pages itself: it opens on the synthesis, and each tab's copy has to
// select the real row beneath it, which the rows' selected marks show.
TEST_F(MenuTutorialJourney, TheAlchemyMenuOpensOnTheSynthesisAndItsTabsAreTakenThroughCopiesOfTheirRows) {
    Server().EditStarter(StarterWithout("tut-alchemy-01"));
    FirstStart();
    WaitForLobby();
    Press("rightSideMenuButton");
    Press("alchemyButton");
    WaitUntil([this] { return IsRunning("tut-alchemy-01"); }, "the alchemy tutorial");

    WaitFor("leftDialogNode/dialogText");
    Seconds(1);
    // The marked row shows on which page the menu has opened, before any line has been tapped
    // away.
    EXPECT_TRUE(IsVisible("typeList/convertRow/selected")) << "opened on the synthesis";
    Tap("tabToContinue");
    WaitFor("UITutorial3/nightbloodObject");
    // Here the copy covers the whole crafting list and only shows it; the tap that goes on is
    // again the line's.
    ExpectOver("UITutorial3/nightbloodObject", "Alchemy_Overlay_Default_Canvas/craftingList");
    Seconds(1);
    Pictures("tutorial-alchemy-synthesis", "tutorial/tut-alchemy-01/01");
    Tap("tabToContinue");

    // The line of the refinement stays up while its row's copy waits.
    WaitFor("UITutorial3/refinementTabButton");
    ExpectOver("UITutorial3/refinementTabButton", "typeList/refineRow");
    // The copy shows the row's own icon.
    const Ref<Image> copiedIcon = Find<Image>("UITutorial3/refinementTabButton/refinementIcon");
    const Ref<Image> rowIcon = Find<Image>("typeList/refineRow/icon");
    // All four have to be there before the names are read below, as a missing image or an empty
    // sprite would be dereferenced.
    ASSERT_TRUE(copiedIcon && rowIcon && copiedIcon->GetSprite() && rowIcon->GetSprite());
    EXPECT_EQ(copiedIcon->GetSprite()->Name(), rowIcon->GetSprite()->Name());
    EXPECT_THROW(Reach("typeList/fragmentRow"), DriveError);
    Seconds(1);
    Pictures("tutorial-alchemy-refinement", "tutorial/tut-alchemy-01/02");
    Tap("UITutorial3/refinementTabButton");
    // The press on the copy must have selected the real row. The line about the refinement comes
    // on the right, so a wait on the left node would not notice it.
    WaitFor("typeList/refineRow/selected");
    WaitUntil([this] { return TextOf("rightDialogNode/dialogText").starts_with("Refinement raises"); }, "its line");
    Seconds(1);
    Tap("tabToContinue");

    WaitFor("UITutorial3/fragmentationTabButton");
    ExpectOver("UITutorial3/fragmentationTabButton", "typeList/fragmentRow");
    Seconds(1);
    Tap("UITutorial3/fragmentationTabButton");
    WaitFor("typeList/fragmentRow/selected");
    // Only one row can be selected, so the mark must have left the refinement's row when the
    // fragmentation's has it.
    EXPECT_FALSE(IsVisible("typeList/refineRow/selected"));
    // The beginning of each line with the last part of its text key, so that the pictures carry
    // the right text: "05" gives "tutorial/tut-alchemy-01/05". Dialog is polled because it reads
    // either side.
    for (const auto& [start, key] : {std::pair{"Fragmentation breaks", "05"}, {"Come back", "06"}}) {
        WaitUntil([&] { return Dialog().starts_with(start); }, start);
        Seconds(1);
        Pictures(fmt::format("tutorial-alchemy-fragmentation-{}", key), fmt::format("tutorial/tut-alchemy-01/{}", key));
        Tap("tabToContinue");
    }
    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the tutorial's end");
    EXPECT_FALSE(IsVisible("UITutorial3/alchemyTypeGroup"));
    ExpectNotOfferedAfterARestart("tut-alchemy-01");
}

TEST_F(MenuTutorialJourney, TheWayIntoTheExpeditionEndsAtTheSquadWhoseAutoFormationCopyFillsTheSquad) {
    // A starter squad of one cadet, so that the automatic formation has places to fill.
    std::string starter = StarterWithout("tut-squad-02");
    // Goes in before the closing brace: {"tutorials": [...]} becomes {"tutorials": [...], "squad":
    // ["ashford"]}. The inserted text brings its own leading comma.
    starter.insert(starter.size() - 1, R"(, "squad": ["ashford"])");
    Server().EditStarter(starter);
    FirstStart();
    WaitForLobby();
    WaitUntil([this] { return IsRunning("tut-squad-02"); }, "the auto-formation tutorial");
    WaitFor("rightDialogNode/dialogText");
    Seconds(1);
    Tap("tabToContinue");
    // Three copies follow, on two canvases: the operations button, the expedition's card and the
    // enter button. Only the last is compared in place in this test.
    WaitFor("UITutorialSquad/operationButton");
    Tap("UITutorialSquad/operationButton");
    WaitFor("TutorialCameraCanvas/expeditionButton");
    Tap("TutorialCameraCanvas/expeditionButton");
    WaitFor("UITutorialSquad/enterExpeditionButton");
    Seconds(1);
    ExpectOver("UITutorialSquad/enterExpeditionButton", "actInfo/enterButton");
    // The copy asks the stamina of the act that the expedition has chosen.
    const std::string enter = TextOf("actInfo/enterButton/buttonText");
    // The copy has to show the cost of the act chosen in the expedition. The check after it rules
    // out that both agree merely because both read 0.
    EXPECT_EQ(TextOf("UITutorialSquad/enterExpeditionButton/buttonText"), enter);
    EXPECT_FALSE(enter.ends_with(" 0")) << enter;
    Tap("UITutorialSquad/enterExpeditionButton");

    WaitFor("leftDialogNode/dialogText");
    // Visible left lines may follow one another in the same node, so the words decide when the
    // squad's line is up.
    WaitUntil([this] { return TextOf("leftDialogNode/dialogText").starts_with("In a hurry?"); }, "the squad line");
    Seconds(1);
    Tap("tabToContinue");
    WaitFor("UITutorialSquad/squadAutoFormationButton");
    ExpectOver("UITutorialSquad/squadAutoFormationButton", "SquadDisplayPanel/autoFormationButton");
    Pictures("tutorial-squad-auto-formation", "tutorial/tut-squad-02/01");
    // The squad as stored before the tap, to tell below whether the server has been given another
    // one, and when.
    const std::string before = Server().ReadPlayer("/Squad/Main/Squads/0/Characters");
    // The squad is formed once the tutorial is recorded, not at the tap.
    Server().InjectFault(
        {.path = "/api/tutorial/Update", .kind = sandbox::FaultKind::Delay, .delay = std::chrono::seconds(2)});
    // The answer to the checkpoint is held back for two seconds and the test looks one second
    // after the tap, so it sees the time in between: the tutorial still active and the stored
    // squad unchanged.
    Tap("UITutorialSquad/squadAutoFormationButton");
    Seconds(1);
    EXPECT_TRUE(Tutorials().HasActiveTutorialSequence());
    EXPECT_EQ(Server().ReadPlayer("/Squad/Main/Squads/0/Characters"), before) << "formed before the record";

    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the tutorial's end");
    // The squad is saved by a request of its own after the tutorial's end, so its change is waited
    // for and not read at once.
    WaitUntil([&] { return Server().ReadPlayer("/Squad/Main/Squads/0/Characters") != before; }, "the formed squad");
    EXPECT_TRUE(IsVisible("SquadDisplayPanel/deployButton")) << "the squad menu stays open, without a deploy";
    ExpectNotOfferedAfterARestart("tut-squad-02");
}

// Goes through the whole level-up on copies: shortcut, list node, level-up button, automatic
// choice, confirm and back. In between, the notification of the new level is closed on the real
// screen.
TEST_F(MenuTutorialJourney, TheFirstLevelUpIsTakenThroughCopiesOfTheCharacterScreenAndNotOfferedAfterARestart) {
    std::string starter = StarterWithout("tut-levelup-01");
    // Adds the cadets to the starter in front of the closing brace. The first of them is the one
    // that the tutorial trains, and its place at index 0 is checked before the confirm.
    starter.insert(starter.size() - 1,
                   R"(, "characters": ["ruvozoda", "ashford", "max", "anne", "lily", "vicky", "naru", "jeff", "lan"])");
    Server().EditStarter(starter);
    FirstStart();
    WaitForLobby();
    WaitUntil([this] { return IsRunning("tut-levelup-01"); }, "the level-up tutorial");

    WaitFor("leftDialogNode/dialogText");
    Seconds(1);
    EXPECT_EQ(TextOf("leftDialogNode/dialogText"), "Lesson notes raise a cadet's level.");
    Tap("tabToContinue");
    WaitUntil([this] { return TextOf("leftDialogNode/dialogText") == "Open Cadets and pick the cadet to train."; },
              "the second line");
    Seconds(1);
    EXPECT_FALSE(IsVisible("UITutorialLevelUp/shortcutCadetButton")) << "offered only past the lines";
    Tap("tabToContinue");
    WaitFor("UITutorialLevelUp/shortcutCadetButton");
    ExpectOver("UITutorialLevelUp/shortcutCadetButton", "quickMenuPanelPanel/cadetButton");
    ExpectDotCopied("UITutorialLevelUp/shortcutCadetButton/shortcutCadetDot", "quickMenuPanelPanel/cadetButton");
    Pictures("tutorial-level-up-shortcut");
    EXPECT_THROW(Reach("quickMenuPanelPanel/recruitmentButton"), DriveError);
    Tap("UITutorialLevelUp/shortcutCadetButton");

    // The copy of the list's node stands over the levelled cadet's own node.
    WaitFor("UITutorialLevelUp/characterSelectNode");
    Seconds(1);
    // The copy has to cover the first node of the list, which has to be the trained cadet's; the
    // second node is then shown to be out of reach.
    ExpectOver("UITutorialLevelUp/characterSelectNode", "nodeList/toggle[0]");
    Pictures("tutorial-level-up-node");
    EXPECT_THROW(Reach("nodeList/toggle[1]"), DriveError);
    Tap("UITutorialLevelUp/characterSelectNode");

    WaitFor("UITutorialLevelUp/levelUpButton");
    Seconds(1);
    ExpectOver("UITutorialLevelUp/levelUpButton", "defaultPanel/levelUpButton");
    // This button's dot has another name than those of the main menu, so it is passed along.
    ExpectDotCopied("UITutorialLevelUp/levelUpButton/levelUpDot", "defaultPanel/levelUpButton", "levelUpDot");
    Pictures("tutorial-level-up-button");
    EXPECT_THROW(Reach("defaultPanel/advanceButton"), DriveError);
    Tap("UITutorialLevelUp/levelUpButton");

    WaitFor("UITutorialLevelUp/autoSelectButton");
    Seconds(1);
    // The automatic choice fills in the lesson notes, and only after it does the copy of the
    // confirm button come up.
    ExpectOver("UITutorialLevelUp/autoSelectButton", "levelUpPanel/autoSelectButton");
    Pictures("tutorial-level-up-auto-select");
    Tap("UITutorialLevelUp/autoSelectButton");

    WaitFor("UITutorialLevelUp/confirmLevelUpButton");
    Seconds(1);
    ExpectOver("UITutorialLevelUp/confirmLevelUpButton", "levelUpPanel/confirmLevelUpButton");
    Pictures("tutorial-level-up-confirm");
    // The record's answer is JSON text, so the id comes with its quotes. Were another cadet first,
    // the XP read below would belong to the wrong one, so the test stops here in that case.
    ASSERT_EQ(Server().ReadPlayer("/Characters/0/Id"), "\"ruvozoda\"");
    // Kept as text, since the test only needs to know that the value changes, not by how much.
    const std::string xpBefore = Server().ReadPlayer("/Characters/0/XP");
    const size_t updates = Server().RequestCount("/api/tutorial/Update");
    Tap("UITutorialLevelUp/confirmLevelUpButton");

    // The checkpoint goes out beside the level up, whose notification the player closes on the real screen.
    WaitUntil([&] { return Server().RequestCount("/api/tutorial/Update") == updates + 1; }, "the checkpoint");
    // Waited for apart from the checkpoint: the two requests go out side by side, and either may
    // be answered first.
    WaitUntil([&] { return Server().ReadPlayer("/Characters/0/XP") != xpBefore; }, "the level up");
    WaitFor("AdvanceRarityNotificationPanel/noteClose");
    // A longer pause than elsewhere, so that a back button's copy coming up too early, under the
    // notification, would be seen by the check below.
    Seconds(2);
    Pictures("tutorial-level-up-notification");
    EXPECT_FALSE(IsVisible("UITutorialLevelUp/backButton")) << "offered only once the notification is closed";
    Tap("AdvanceRarityNotificationPanel/noteClose");
    WaitFor("UITutorialLevelUp/backButton");
    Seconds(1);
    // The copy stands over the header's back button, which closes the level-up panel and leaves
    // the character screen open.
    ExpectOver("UITutorialLevelUp/backButton", "headerBarPanel/backButton");
    Pictures("tutorial-level-up-back");
    Tap("UITutorialLevelUp/backButton");

    // The back closes the level-up panel; the character screen stays, free to use.
    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the tutorial's end");
    WaitFor("defaultPanel/levelUpButton");
    // The panel's own button is the sign that it is closed, because the character screen behind it
    // stays.
    EXPECT_FALSE(IsVisible("levelUpPanel/autoSelectButton"));
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    EXPECT_FALSE(IsVisible("UITutorialLevelUp/backButton"));
    ExpectNotOfferedAfterARestart("tut-levelup-01");
}

// The lesson is held back until the cadets are trained far enough. Its last tap falls on a copy of
// the enhance button, so the test compares the cadet's record before and after to show that the
// copy only explains.
TEST_F(MenuTutorialJourney, TheEnhancementTabIsExplainedOnCopiesOfItsDetailAndEnhanceButtonsWithoutEnhancing) {
    Server().EditStarter(StarterWithout("tut-enhance-01"));
    FirstStart();
    WaitForLobby();
    // Below the level from which enhancement is allowed the tab is shown without the tutorial.
    Press("cadetButton");
    WaitFor("enhancementTab");
    Seconds(0.5);
    Press("enhancementTab");
    WaitFor("infoView");
    Seconds(1);
    // The tab was given a second in which the lesson could have started, and the tutorial is
    // undone, so only the cadet's level can hold it back.
    EXPECT_FALSE(IsRunning("tut-enhance-01"));
    // Back to the main menu before the record is edited and the game restarted, so that the second
    // visit starts from the same place as the first.
    Press("headerBarPanel/mainMenuButton");

    // Raises all cadets and not just one, so it does not matter which of them the screen opens on.
    TrainEveryCadet();
    Press("cadetButton");
    WaitFor("enhancementTab");
    Seconds(0.5);
    Press("enhancementTab");
    WaitUntil([this] { return IsRunning("tut-enhance-01"); }, "the enhancement tutorial");
    WaitFor("leftDialogNode/dialogText");
    Seconds(1);
    EXPECT_EQ(TextOf("leftDialogNode/dialogText"), "Enhancement rolls extra stats. Lock the ones you like.");
    Pictures("tutorial-enhancement-dialog", "tutorial/tut-enhance-01/00");
    // The details button's copy comes after the first line, so that the line is read before the
    // tab turns.
    EXPECT_FALSE(IsVisible("UITutorialLevelUp/enhanceDetailButton")) << "offered only past the first line";
    Tap("tabToContinue");
    WaitFor("UITutorialLevelUp/enhanceDetailButton");
    ExpectOver("UITutorialLevelUp/enhanceDetailButton", "Cadet_EnhancementGear_PlayerPanel/detailsButton");
    Pictures("tutorial-enhancement-detail");
    // The cadet's gear is shown as a model, which must not stand out in front of the dark layer as
    // if it belonged to the lesson.
    ExpectModelsUnderDarkLayer(*this, "TutorialOverlayCanvas/blackOverlay", {"gearView"});
    EXPECT_THROW(Reach("skillTab"), DriveError);
    Tap("UITutorialLevelUp/enhanceDetailButton");

    // The real tab turns to its enhance view; the copy of its enhance button stands over the real one.
    WaitFor("UITutorialLevelUp/enhanceButton");
    Seconds(1);
    EXPECT_TRUE(IsVisible("enhanceView/enhanceButton"));
    ExpectOver("UITutorialLevelUp/enhanceButton", "enhanceView/enhanceButton");
    // The cost is a text of the copy's own, so it is compared apart from the button's place.
    EXPECT_EQ(TextOf("UITutorialLevelUp/enhanceCostText"), TextOf("enhanceView/enhanceCostText"));
    EXPECT_EQ(TextOf("leftDialogNode/dialogText"), "Enhance to roll the bonuses of the open slots.");
    Pictures("tutorial-enhancement-enhance", "tutorial/tut-enhance-01/01");
    // The cadet's complete record, so that a change to any part of it by the tap below would show,
    // stats and XP alike.
    const std::string before = Server().ReadPlayer("/Characters/0");
    const size_t updates = Server().RequestCount("/api/tutorial/Update");
    Tap("UITutorialLevelUp/enhanceButton");

    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the tutorial's end");
    // Exactly one checkpoint goes out with the tap on the enhance copy; no enhancement goes with
    // it, as the next check shows.
    EXPECT_EQ(Server().RequestCount("/api/tutorial/Update"), updates + 1);
    EXPECT_EQ(Server().ReadPlayer("/Characters/0"), before) << "the copy enhances nothing";
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    EXPECT_TRUE(IsVisible("enhanceView/enhanceButton"));
    ExpectNotOfferedAfterARestart("tut-enhance-01");
}

// The lesson uses three means in turn: copies that take the tap, frames around real parts with the
// dark layer off, and lines between them. It ends before the upgrade is confirmed, which the
// comparison of the skills' record proves.
TEST_F(MenuTutorialJourney, TheSkillTabIsExplainedOnTheFlashSkillWithFramesAroundItsDetailsMaterialsAndConfirm) {
    Server().EditStarter(StarterWithout("tut-skill-01"));
    FirstStart();
    WaitForLobby();
    Press("cadetButton");
    WaitFor("skillTab");
    Seconds(0.5);
    Press("skillTab");
    WaitUntil([this] { return IsRunning("tut-skill-01"); }, "the skill tutorial");
    WaitFor("UITutorialLevelUp/skillButton");
    Seconds(1);
    EXPECT_EQ(TextOf("leftDialogNode/dialogText"), "Tomes and scrolls make skills stronger.");
    ExpectOver("UITutorialLevelUp/skillButton", "skillColumn/flashSkill");
    // The level on the copy is the cadet's own, so it has to follow the real button and not the
    // layout's sample text.
    EXPECT_EQ(TextOf("UITutorialLevelUp/skillButton/levelText"), TextOf("skillColumn/flashSkill/levelText"));
    {
        // The copy wears the skill's icon on the ground of the cadet's first element, as the real button does.
        for (const char* part : {"icon", "element"}) {
            // Both parts are looked up under the same name on the copy and on the real button. The
            // real one's sprite is asserted first, so a copy without a picture gets a message of
            // its own.
            const Ref<Image> copied = Find<Image>(std::string("UITutorialLevelUp/skillButton/") + part);
            const Ref<Image> real = Find<Image>(std::string("skillColumn/flashSkill/") + part);
            ASSERT_TRUE(copied && real && real->GetSprite()) << part;
            ASSERT_TRUE(copied->GetSprite()) << part << " of the copy is bare";
            EXPECT_EQ(copied->GetSprite()->Name(), real->GetSprite()->Name()) << part;
        }
    }
    // The first line names skills in general, so the column of all the skills has to stay in sight
    // beside it, not only the flash skill.
    EXPECT_THAT(LessonFit(*this).Faults({"skillColumn"}), testing::IsEmpty()) << "the first line hides no skill";
    Pictures("tutorial-skill-button", "tutorial/tut-skill-01/00");
    EXPECT_THROW(Reach("skillColumn/crossSkill/button"), DriveError);
    // The press goes to the button inside the copy; its outer object also holds the icon, the
    // ground and the level.
    Tap("UITutorialLevelUp/skillButton/button");

    // The real tab shows the flash skill's details, framed, and the dark layer is off.
    WaitFor("skillPanel/skillName");
    WaitUntil([this] { return TextOf("leftDialogNode/dialogText").starts_with("Here is"); }, "the details line");
    Seconds(1);
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    {
        // The details are the skill's panel above its row of buttons, 104 high and 10 below them; the frame stands
        // 12 out from them into the column's padding, so that its border lies clear of their text.
        const Rect frame = ShownFrame(), panel = RectOf("skillPanel"), button = RectOf("skillPanel/skillLevelUpButton");
        const Rect column = RectOf("skillColumn");
        // Lengths of the layout are given for a height of 1080 and scaled to the screen: at 1080
        // the 12 are 12 pixels, at 720 they are 8.
        const float unit = Service<Screen>().Height() / 1080.0f, out = 12 * unit;
        EXPECT_NEAR(frame.x, panel.x - out, 1);
        EXPECT_NEAR(frame.width, panel.width + 2 * out, 1);
        // The upper edge is the sum of y and height, as y is the lower one, so the frame rises
        // above the panel by the same 12 by which it stands out at the sides.
        EXPECT_NEAR(frame.y + frame.height, panel.y + panel.height + out, 1);
        // The frame's foot hangs on the button's top and not on the panel's foot. At a height of
        // 1080 it is the top of the button plus 14 minus 12, so 2 pixels above the button.
        EXPECT_NEAR(frame.y, button.y + button.height + 14 * unit - out, 1);
        // The frame is wider than the panel by 12 on either side, and the column's padding has to
        // take that up; further out it would run over the neighbouring parts.
        EXPECT_GE(frame.x, column.x);
        EXPECT_LE(frame.XMax(), column.XMax());
    }
    Pictures("tutorial-skill-details", "tutorial/tut-skill-01/01");
    Tap("tabToContinue");

    WaitFor("UITutorialLevelUp/skillUpgradeButton");
    Seconds(1);
    ExpectOver("UITutorialLevelUp/skillUpgradeButton", "skillPanel/skillLevelUpButton");
    {
        // The copy is the real button: the same words at the same size, and nothing more on it.
        const Ref<Text> copied = Find<Text>("UITutorialLevelUp/skillUpgradeButton/buttonText");
        const Ref<Text> real = Find<Text>("skillPanel/skillLevelUpButton/buttonText");
        ASSERT_TRUE(copied && real);
        // Words, size of type and number of children together: a copy with the right words could
        // still differ by smaller type or by an icon that the real button lacks.
        EXPECT_EQ(TextOf("UITutorialLevelUp/skillUpgradeButton/buttonText"),
                  TextOf("skillPanel/skillLevelUpButton/buttonText"));
        EXPECT_EQ(copied->FontSize(), real->FontSize());
        EXPECT_EQ(Find("UITutorialLevelUp/skillUpgradeButton")->GetTransform()->ChildCount(),
                  Find("skillPanel/skillLevelUpButton")->GetTransform()->ChildCount());
    }
    Pictures("tutorial-skill-upgrade-button", "tutorial/tut-skill-01/02");
    // The record of the skills only. The tap below opens the upgrade on the real tab, and at the
    // end this has to be unchanged.
    const std::string before = Server().ReadPlayer("/Characters/0/CharacterSkillsProgression");
    Tap("UITutorialLevelUp/skillUpgradeButton");

    WaitFor("skillPanel/upgradeGroup");
    WaitUntil([this] { return TextOf("leftDialogNode/dialogText").starts_with("These are"); }, "the materials line");
    Seconds(1);
    // The frame moves from the details to the materials, and later to the confirm button; each
    // time it is the only square frame on show.
    ExpectFramed("skillPanel/upgradeGroup");
    Pictures("tutorial-skill-materials", "tutorial/tut-skill-01/03");
    Tap("tabToContinue");
    WaitUntil([this] { return TextOf("leftDialogNode/dialogText").starts_with("When you"); }, "the confirm line");
    Seconds(1);
    // The confirm button is framed and not copied, as the line only tells what it does. The tap
    // that follows goes to the line.
    ExpectFramed("skillPanel/skillLevelUpButton");
    Pictures("tutorial-skill-confirm", "tutorial/tut-skill-01/04");
    const size_t updates = Server().RequestCount("/api/tutorial/Update");
    Tap("tabToContinue");

    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the tutorial's end");
    EXPECT_EQ(Server().RequestCount("/api/tutorial/Update"), updates + 1);
    // The lesson went as far as the open upgrade, so this makes sure that nothing was confirmed on
    // the way.
    EXPECT_EQ(Server().ReadPlayer("/Characters/0/CharacterSkillsProgression"), before) << "nothing is upgraded";
    EXPECT_TRUE(IsVisible("skillPanel/upgradeGroup")) << "the upgrade stays open for the player";
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    ExpectNotOfferedAfterARestart("tut-skill-01");
}

// The skill tab is explained only on a flash skill that can still grow: one at its last level offers nothing to show,
// while one still locked counts as not at its last level, whatever level it holds.
TEST_F(MenuTutorialJourney, TheSkillTutorialWaitsForAFlashSkillThatCanStillGrow) {
    Server().EditStarter(StarterWithout("tut-skill-01"));
    FirstStart();
    WaitForLobby();
    // Asked of the game's own helper, so the test still means the last level when the data gives
    // the skill more of them.
    const int lastLevel = CharacterHelper::GetMaxSkillLevel(CharacterSkillTypeEnum::Flash);
    // Sets the flash skill of every cadet to its last level, locked or not, and opens the skill
    // tab in a restarted game. It can be called again, since the pattern also fits the text that
    // it has written itself.
    const auto openSkillTabWithFlash = [&](bool isLocked) {
        // The pattern takes the object after "flash" up to the first closing brace. In the format
        // string doubled braces stand for single ones, so a last level of 5 with false gives
        // "flash": {"Level": 5, "IsLocked": false}.
        const std::string characters =
            std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("flash": ?\{[^}]*\})"),
                               fmt::format(R"("flash": {{"Level": {}, "IsLocked": {}}})", lastLevel, isLocked));
        Server().EditPlayer(R"({"Characters": )" + characters + "}");
        RestartToLobby();
        Press("cadetButton");
        WaitFor("skillTab");
        Seconds(0.5);
        Press("skillTab");
    };

    openSkillTabWithFlash(false);
    // The mark of the last level shows that the edited skill has arrived on the tab, so the
    // lesson's absence below is due to it and not to a record that was not read.
    WaitFor("skillColumn/flashSkill/maxMark");
    Seconds(2);
    EXPECT_FALSE(IsRunning("tut-skill-01"));
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    // Held back is not the same as done: had the id been recorded here, the second visit could not
    // offer the lesson.
    EXPECT_EQ(Server().ReadPlayer("/Tutorials").find("tut-skill-01"), std::string::npos) << "still offered later";

    // Only the lock differs from the first visit; the level is the last one both times. The
    // tutorial's start therefore shows that the lock decides.
    openSkillTabWithFlash(true);
    WaitUntil([this] { return IsRunning("tut-skill-01"); }, "the skill tutorial on a locked flash skill");
}

// Two kinds of step follow each other here: a round highlight on the real list that takes the tap
// itself, then a copy of the pair's bond whose parts are shown singly while the lines are read.
TEST_F(MenuTutorialJourney, TheBondTabOpensTheFirstPartnersBondThroughARoundHighlightAndShowsItsPartsInTurn) {
    Server().EditStarter(StarterWithout("tut-bond-01"));
    FirstStart();
    WaitForLobby();
    Press("cadetButton");
    WaitFor("bondTab");
    Seconds(0.5);
    Press("bondTab");
    WaitUntil([this] { return IsRunning("tut-bond-01"); }, "the bond tutorial");
    WaitFor("leftDialogNode/dialogText");
    Seconds(1);
    EXPECT_EQ(TextOf("leftDialogNode/dialogText"), "Friends protect each other, and rivals hit harder.");
    Pictures("tutorial-bond-dialog", "tutorial/tut-bond-01/00");
    Tap("tabToContinue");

    // The round highlight stands on the first partner of the list, and its button takes the tap.
    const Ref<UITutorialOverlayCanvas> canvas = Tutorials().GetTutorialSequenceHandler().DialogVisualizer().Canvas();
    // With false the canvas counts its round highlights, which stand in highlightContainer, where
    // they are read below.
    WaitUntil([&] { return canvas->ShownHighlightCount(false) == 1; }, "the highlight over the first partner");
    Seconds(1);
    EXPECT_EQ(TextOf("leftDialogNode/dialogText"), "Tap a partner to see the bond between the two.");
    const std::vector<RectTransform*> rings = RectTransform::Of(Find("highlightContainer").Get())->ActiveChildRects();
    // Fatal, because the first entry is used right after it.
    ASSERT_EQ(rings.size(), 1u);
    const Rect ring = rings[0]->ScreenRect(), node = RectOf("partnerList/nodeButton[0]");
    // Only the middles are compared, within two pixels: a ring need not be as large as the node
    // that it surrounds.
    EXPECT_NEAR(ring.x + ring.width / 2, node.x + node.width / 2, 2);
    EXPECT_NEAR(ring.y + ring.height / 2, node.y + node.height / 2, 2);
    Pictures("tutorial-bond-highlight", "tutorial/tut-bond-01/01");
    // Tapped by position, so whatever lies topmost there gets the tap. That the bond opens shows
    // that the highlight passes it on.
    TapAt(Vector2(ring.x + ring.width / 2, ring.y + ring.height / 2));

    // The real tab opens the pair's bond; the copy shows its parts one at a time with the same model.
    WaitFor("UITutorialLevelUp/bondTypeGroup");
    Seconds(1);
    EXPECT_TRUE(IsVisible("statPanel/leftName"));
    // The names come from the pair that was opened, so the copy has to be filled from the same
    // pair as the real panel, not merely stand over it.
    EXPECT_EQ(TextOf("UITutorialLevelUp/leftName"), TextOf("statPanel/leftName"));
    EXPECT_EQ(TextOf("UITutorialLevelUp/rightName"), TextOf("statPanel/rightName"));
    ExpectOver("UITutorialLevelUp/leftName", "statPanel/leftName");
    Pictures("tutorial-bond-type", "tutorial/tut-bond-01/02");
    ExpectModelsUnderDarkLayer(*this, "TutorialOverlayCanvas/blackOverlay", {"leftHolder", "rightHolder"});
    Tap("tabToContinue");
    WaitUntil([this] { return TextOf("leftDialogNode/dialogText").starts_with("The next bond level"); }, "next level");
    Seconds(1);
    // Each part of the copy leaves when the next one comes, so that the line always speaks of the
    // only part in the light.
    EXPECT_FALSE(IsVisible("UITutorialLevelUp/bondTypeGroup"));
    EXPECT_EQ(TextOf("UITutorialLevelUp/nextHeader"), TextOf("statPanel/nextHeader"));
    ExpectOver("UITutorialLevelUp/nextGroup", "statPanel/nextGroup");
    Pictures("tutorial-bond-next-level", "tutorial/tut-bond-01/03");
    Tap("tabToContinue");
    WaitFor("UITutorialLevelUp/xpGaugeGroup");
    Seconds(1);
    EXPECT_EQ(TextOf("UITutorialLevelUp/xpText"), TextOf("statPanel/xpText"));
    ExpectOver("UITutorialLevelUp/levelText", "statPanel/levelText");
    Pictures("tutorial-bond-gauge", "tutorial/tut-bond-01/04");
    Tap("tabToContinue");
    // Two lines are passed here, the gauge's and the one after it, whose words are not checked.
    // The wait below then finds the last line.
    Seconds(1);
    Tap("tabToContinue");
    WaitUntil([this] { return TextOf("leftDialogNode/dialogText").starts_with("Pair cadets"); }, "the last line");
    Seconds(1);
    EXPECT_FALSE(IsVisible("UITutorialLevelUp/xpGaugeGroup"));
    // Counted before the last tap, so that the one checkpoint expected after it can only come from
    // the tutorial's end.
    const size_t updates = Server().RequestCount("/api/tutorial/Update");
    Tap("tabToContinue");

    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the tutorial's end");
    EXPECT_EQ(Server().RequestCount("/api/tutorial/Update"), updates + 1);
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    EXPECT_TRUE(IsVisible("statPanel/leftName")) << "the pair's bond stays open";
    ExpectNotOfferedAfterARestart("tut-bond-01");
}

// The highlight leaves the rest of the tab free: a tap on another partner opens that pair, and the lesson takes the
// first partner all the same and goes on, instead of waiting for a highlight that has left with the list.
TEST_F(MenuTutorialJourney, APartnerTappedBesideTheBondLessonsHighlightStillLeadsToTheFirstPartnersBond) {
    Server().EditStarter(StarterWithout("tut-bond-01"));
    FirstStart();
    WaitForLobby();
    Press("cadetButton");
    WaitFor("bondTab");
    Seconds(0.5);
    Press("bondTab");
    WaitUntil([this] { return IsRunning("tut-bond-01"); }, "the bond tutorial");
    WaitFor("leftDialogNode/dialogText");
    Seconds(1);
    Tap("tabToContinue");
    const Ref<UITutorialOverlayCanvas> canvas = Tutorials().GetTutorialSequenceHandler().DialogVisualizer().Canvas();
    WaitUntil([&] { return canvas->ShownHighlightCount(false) == 1; }, "the highlight over the first partner");
    Seconds(1);
    // The second partner, not the one in the ring. The ring does not keep the rest of the list
    // from being tapped.
    Tap("partnerList/nodeButton[1]");

    // A limit of its own: the lesson has to go on soon after the tap, and a highlight that waits
    // for ever should fail here, at the step concerned.
    WaitFor("UITutorialLevelUp/bondTypeGroup", 10);
    Seconds(1);
    EXPECT_EQ(TextOf("leftDialogNode/dialogText"), "A heart marks friends, a sword marks rivals.");
    // The pair is compared between copy and tab and not with a fixed name, so the check is that
    // the two agree.
    EXPECT_EQ(TextOf("UITutorialLevelUp/rightName"), TextOf("statPanel/rightName"))
        << "the copy shows the pair that the tab shows";
    // Taps through the remaining lines without knowing their number and stops as soon as the
    // tutorial ends. The limit of eight keeps a line that never goes away from holding the test
    // for ever; the wait below then reports it.
    for (int line = 0; line < 8 && Tutorials().HasActiveTutorialSequence(); ++line) {
        Tap("tabToContinue");
        Seconds(1);
    }
    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the tutorial's end");
    // Taking the other partner still finishes the lesson in the ordinary way, with its checkpoint
    // stored.
    EXPECT_TRUE(Server().ReadPlayer("/Tutorials").find("tut-bond-01") != std::string::npos);
}

TEST_F(MenuTutorialJourney, TheBondLessonBringsItsTabBackAndItsHighlightFollowsThePartnerListAcrossTheTabs) {
    Server().EditStarter(StarterWithout("tut-bond-01"));
    FirstStart();
    WaitForLobby();
    Press("cadetButton");
    WaitFor("bondTab");
    Seconds(0.5);
    // Gear is tapped while the lesson loads: its first lines speak of the bond tab, which comes back.
    Press("bondTab");
    // Comes directly after the press on the bond tab, with no wait for the tutorial between them,
    // because the time in which it loads is what is being tested.
    Tap("gearTab");
    WaitUntil([this] { return IsRunning("tut-bond-01"); }, "the bond tutorial");
    WaitFor("leftDialogNode/dialogText");
    Seconds(1);
    // The partner list belongs to the bond tab, so seeing its first node means that the lesson has
    // turned the tab back.
    EXPECT_TRUE(IsVisible("partnerList/nodeButton[0]")) << "the bond tab is back under the first line";
    Tap("tabToContinue");

    const Ref<UITutorialOverlayCanvas> canvas = Tutorials().GetTutorialSequenceHandler().DialogVisualizer().Canvas();
    // Used for both visits to the tab. It waits for the highlight each time, since it is put up
    // anew, and `when` tells in a failure which visit it was. The ASSERT leaves only the lambda.
    const auto expectRingOnTheFirstPartner = [&](std::string_view when) {
        WaitUntil([&] { return canvas->ShownHighlightCount(false) == 1; }, "the highlight over the first partner");
        Seconds(1);
        const std::vector<RectTransform*> rings =
            RectTransform::Of(Find("highlightContainer").Get())->ActiveChildRects();
        ASSERT_EQ(rings.size(), 1u) << when;
        // The ring and the node are both read afresh, after the pause, so a list that was laid out
        // again on its return is measured where it stands now.
        const Rect ring = rings[0]->ScreenRect(), node = RectOf("partnerList/nodeButton[0]");
        EXPECT_NEAR(ring.x + ring.width / 2, node.x + node.width / 2, 2) << when;
        EXPECT_NEAR(ring.y + ring.height / 2, node.y + node.height / 2, 2) << when;
    };
    expectRingOnTheFirstPartner("after the tab came back");

    // The rail stays free while the highlight waits: on another tab there is no partner to ring.
    Tap("gearTab");
    Seconds(1);
    // The count must be none at all: a ring kept from the bond tab would point at something that
    // has nothing to do with the line.
    EXPECT_EQ(canvas->ShownHighlightCount(false), 0) << "a ring over the gear tab";
    Tap("bondTab");
    expectRingOnTheFirstPartner("back on the bond tab");
    // Read again after the tabs have changed, as the rectangle from inside the lambda is not kept.
    // at(0) throws if there is no ring, where plain indexing would not check.
    const Rect ring = RectTransform::Of(Find("highlightContainer").Get())->ActiveChildRects().at(0)->ScreenRect();
    TapAt(Vector2(ring.x + ring.width / 2, ring.y + ring.height / 2));
    WaitFor("UITutorialLevelUp/bondTypeGroup");
    EXPECT_TRUE(IsVisible("statPanel/leftName")) << "the pair's bond opened";
}

TEST_F(MenuTutorialJourney, TheBondLessonLeftWithTheCharacterScreenAsItLoadsEndsUnsavedAndComesBackOnTheBondTab) {
    Server().EditStarter(StarterWithout("tut-bond-01"));
    FirstStart();
    WaitForLobby();
    Press("cadetButton");
    WaitFor("bondTab");
    Seconds(0.5);
    // The back key leaves for the lobby while the lesson loads: its lines and highlight would speak of a tab that is
    // gone.
    Press("bondTab");
    // Again without a wait after the press, so that the screen is left while the lesson is still
    // loading.
    Tap("backButton");
    WaitForLobby();
    // The condition also holds if the sequence has already ended or never became active, so the
    // pause after it gives a late lesson time to show itself before the checks.
    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the lesson's end off the character screen");
    Seconds(1);
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    EXPECT_FALSE(IsVisible("leftDialogNode/dialogText"));
    // Nothing was taught, so nothing may be recorded; the second half of the test depends on this,
    // as a recorded lesson would not come back.
    EXPECT_EQ(Server().ReadPlayer("/Tutorials").find("tut-bond-01"), std::string::npos) << "no checkpoint was stored";

    Press("cadetButton");
    WaitFor("bondTab");
    Press("bondTab");
    WaitUntil([this] { return IsRunning("tut-bond-01"); }, "the bond tutorial again");
    WaitFor("leftDialogNode/dialogText");
    Seconds(1);
    EXPECT_TRUE(IsVisible("partnerList/nodeButton[0]"));
    // The lesson starts over from its first line, and does not go on from where it was left.
    EXPECT_EQ(TextOf("leftDialogNode/dialogText"), "Friends protect each other, and rivals hit harder.");
}

// The lesson lies behind a walk through the headquarters, so the test first steers with the stick
// until the button for a meeting appears. After that it runs like the others, with one copy
// between its lines.
TEST_F(MenuTutorialJourney, TheFirstMeetingOpensTheListOfPartnersThroughACopyOfThePartnerButton) {
    Server().EditStarter(StarterWithout("tut-hangout-01"));
    FirstStart();
    WaitForLobby();
    Press("headquarterButton");
    WaitFor("stickBase");
    Seconds(1);
    // The point at which a press reaches the stick's base, from which the drag has to start.
    const Vector2 centre = Reach("stickBase");
    // The drag goes 60 to the left and 40 up, (-0.6, 0.4) times 100. The meeting's button comes up
    // as a result of the walk, and the next wait is for it.
    DragAt(centre, centre + Vector2(-0.6f, 0.4f) * 100.0f);
    WaitFor("hangoutButton");
    Press("hangoutButton");
    WaitUntil([this] { return IsRunning("tut-hangout-01"); }, "the hangout tutorial");
    WaitFor("leftDialogNode/dialogText");
    Seconds(1);
    EXPECT_EQ(TextOf("leftDialogNode/dialogText"), "Spend time with cadets to deepen their bonds.");
    EXPECT_TRUE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    Pictures("tutorial-hangout-dialog", "tutorial/tut-hangout-01/00");
    Tap("tabToContinue");

    // The copy shows the partner whom the real button shows, where it shows it.
    WaitFor("UITutorialHangout/characterSelectionButton");
    Seconds(1);
    ExpectOver("UITutorialHangout/characterSelectionButton", "selectionPanel/partnerButton");
    // Name and level belong to the partner who is chosen at the moment, so the copy has to read
    // them from the real panel.
    EXPECT_EQ(TextOf("UITutorialHangout/partnerName"), TextOf("selectionPanel/partnerName"));
    EXPECT_EQ(TextOf("UITutorialHangout/partnerLevel"), TextOf("selectionPanel/partnerLevel"));
    // The list may open only through the tap on the copy; were it open already, the wait after the
    // tap would prove nothing.
    EXPECT_FALSE(IsVisible("candidateList"));
    Pictures("tutorial-hangout-partner", "tutorial/tut-hangout-01/01");
    EXPECT_THROW(Reach("selectionPanel/startButton"), DriveError);
    Tap("UITutorialHangout/characterSelectionButton");

    WaitFor("candidateList");
    WaitUntil([this] { return TextOf("leftDialogNode/dialogText").starts_with("A partner"); }, "the last line");
    Seconds(1);
    // The copy has done its part when the list is open, and would otherwise lie over the panel
    // beside the last line.
    EXPECT_FALSE(IsVisible("UITutorialHangout/characterSelectionButton"));
    Pictures("tutorial-hangout-list", "tutorial/tut-hangout-01/02");
    const size_t updates = Server().RequestCount("/api/tutorial/Update");
    Tap("tabToContinue");

    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the tutorial's end");
    EXPECT_EQ(Server().RequestCount("/api/tutorial/Update"), updates + 1);
    EXPECT_TRUE(IsVisible("candidateList")) << "the list stays open for the choice";
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    ExpectNotOfferedAfterARestart("tut-hangout-01");
}

// The test needs a player who has cleared the easy difficulty, since that is what opens the
// intensities and with them the lesson. The copies of this tutorial stand on
// TutorialBlitzMainPanel, the real controls on Blitz_Default_Panel.
TEST_F(MenuTutorialJourney, TheBlitzIntensityIsOpenedThroughItsCopyOnceTheFirstClearOpensItAndItsModifiersFramed) {
    Server().EditStarter(StarterWithout("tut-blitz-intensity-01"));
    FirstStart();
    WaitForLobby();
    // The first clear opens the intensities of easy and of normal, on which the screen opens.
    Server().EditPlayer(R"({"ActiveBossRaid": {"HighestDifficultyCleared": "easy"}})");
    RestartToLobby();
    Press("operationButton");
    WaitFor("blitzButton/operationButton");
    Seconds(1);
    Press("blitzButton/operationButton");
    WaitUntil([this] { return IsRunning("tut-blitz-intensity-01"); }, "the intensity tutorial");
    WaitFor("leftDialogNode/dialogText");
    Seconds(1);
    // The lesson speaks of the difficulty on which the screen opens, so this is settled before its
    // lines are followed.
    EXPECT_TRUE(IsVisible("normalDifficultyButton/selectedIndicator")) << "the difficulty after the one cleared";
    EXPECT_EQ(TextOf("leftDialogNode/dialogText"), "Add intensity for a harder fight and a higher score.");
    Tap("tabToContinue");

    // The score copy stands over the real panel and shows the same standing.
    WaitFor("rightDialogNode/dialogText");
    // The line on the right is checked by its words as well, because the node being there does not
    // yet tell which line it holds.
    WaitUntil([this] { return TextOf("rightDialogNode/dialogText").starts_with("Your best run"); }, "the score line");
    Seconds(1);
    EXPECT_TRUE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    ExpectOver("TutorialBlitzMainPanel/scoreInfoPanel", "Blitz_Default_Panel/scoreInfoPanel");
    // The three numbers of the player's standing. They are compared with the real panel one by
    // one, and the name of the text is put in the message.
    for (const char* text : {"currentSeasonRankText", "dailyScoreText", "totalSeasonScoreText"})
        EXPECT_EQ(TextOf(std::string("TutorialBlitzMainPanel/") + text),
                  TextOf(std::string("Blitz_Default_Panel/") + text))
            << text;
    Pictures("tutorial-blitz-intensity-score", "tutorial/tut-blitz-intensity-01/01");
    Tap("tabToContinue");

    WaitFor("TutorialBlitzMainPanel/intensityButton");
    // Read through Dialog, as this line may stand on either side.
    WaitUntil([this] { return Dialog().starts_with("Open Intensity"); }, "the line on the button");
    Seconds(1);
    ExpectOver("TutorialBlitzMainPanel/intensityButton", "Blitz_Default_Panel/intensityLevelButton");
    // The copy carries its own sign of a lock. It has to agree with the real button, which is
    // checked right after; the test for the locked case expects both to be shown.
    EXPECT_FALSE(IsVisible("TutorialBlitzMainPanel/intensityLockIndicator")) << "open, as the real button shows";
    EXPECT_FALSE(IsVisible("Blitz_Default_Panel/intensityLevelLockIndicator"));
    Pictures("tutorial-blitz-intensity-button", "tutorial/tut-blitz-intensity-01/02");
    EXPECT_THROW(Reach("Blitz_Default_Panel/enterButton"), DriveError);
    Tap("TutorialBlitzMainPanel/intensityButton");

    // The real screen opens normal's modifiers, with no locked message; the frame stands around the real button.
    WaitFor("intensityLevelPanel");
    WaitUntil([this] { return Dialog().starts_with("Each modifier"); }, "the framed line");
    Seconds(1);
    // An open intensity answers the press with its panel; the toast would be the answer of a
    // locked one.
    EXPECT_FALSE(IsVisible("ToastPopup_Panel/messageText"));
    EXPECT_TRUE(IsVisible("optionHolder/BlitzIntensityOption[0]/toggleButton"));
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    ExpectFramed("Blitz_Default_Panel/intensityLevelButton");
    // Both lines speak of the modifiers and leave every one of them in sight.
    const auto expectModifiersInSight = [this](const char* line) {
        // Measures the bubble of whichever side speaks, since the two lines need not stand on the
        // same one.
        const Rect dialog = RectOf(IsVisible("rightDialogNode/dialogText") ? "rightDialogNode" : "leftDialogNode");
        const Rect panel = RectOf("intensityLevelPanel");
        // The two do not overlap if the dialog lies wholly to the right, to the left, above or
        // below the panel. One of the four is enough, and touching edges are allowed.
        EXPECT_TRUE(dialog.x >= panel.XMax() || dialog.XMax() <= panel.x || dialog.y >= panel.YMax() ||
                    dialog.YMax() <= panel.y)
            << line << " covers the modifiers";
    };
    expectModifiersInSight("the framed line");
    Pictures("tutorial-blitz-intensity-frame", "tutorial/tut-blitz-intensity-01/03");
    Tap("tabToContinue");
    WaitUntil([this] { return Dialog().starts_with("Tap Intensity"); }, "the last line");
    Seconds(1);
    // Asked again for the last line, which can have another length and another place than the one
    // before.
    expectModifiersInSight("the last line");
    Pictures("tutorial-blitz-intensity-last", "tutorial/tut-blitz-intensity-01/04");
    const size_t updates = Server().RequestCount("/api/tutorial/Update");
    Tap("tabToContinue");

    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the tutorial's end");
    EXPECT_EQ(Server().RequestCount("/api/tutorial/Update"), updates + 1);
    EXPECT_TRUE(IsVisible("intensityLevelPanel")) << "the modifiers stay open for the player";
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    // As the last line says, Intensity again goes back to the rooms.
    Press("Blitz_Default_Panel/intensityLevelButton");
    // The rooms come back in place of the modifiers, so the one is waited for and the other then
    // has to be gone.
    WaitFor("difficultySelectionComponent");
    EXPECT_FALSE(IsVisible("intensityLevelPanel"));
    ExpectNotOfferedAfterARestart("tut-blitz-intensity-01");
}

TEST_F(MenuTutorialJourney, ALockedBlitzIntensityAnswersTheCopysPressWithItsMessageAndIsFramedAllTheSame) {
    // Data in which normal's intensities wait for normal itself: once easy is cleared, easy's are open and the screen
    // opens on normal, whose are not.
    Server().PublishGameData(
        R"({"game_condition": {"gc-blitz-intensity-normal": {"unlock_condition_param": ["normal"]}}})");
    // The changed data is published before the first start, so the game begins with it and needs
    // no restart on its account. The restart further down is for the cleared difficulty.
    Server().EditStarter(StarterWithout("tut-blitz-intensity-01"));
    FirstStart();
    WaitForLobby();
    Server().EditPlayer(R"({"ActiveBossRaid": {"HighestDifficultyCleared": "easy"}})");
    RestartToLobby();
    Press("operationButton");
    WaitFor("blitzButton/operationButton");
    Seconds(1);
    Press("blitzButton/operationButton");
    WaitUntil([this] { return IsRunning("tut-blitz-intensity-01"); }, "the intensity tutorial");
    // The two lines before the button's copy, each recognised by its beginning and on whichever
    // side it stands.
    for (const char* line : {"Add intensity", "Your best run"}) {
        WaitUntil([&] { return Dialog().starts_with(line); }, line);
        Seconds(1);
        Tap("tabToContinue");
    }

    WaitFor("TutorialBlitzMainPanel/intensityButton");
    Seconds(1);
    // The same pair of signs as in the open case, here with both shown.
    EXPECT_TRUE(IsVisible("TutorialBlitzMainPanel/intensityLockIndicator")) << "locked, as the real button shows";
    EXPECT_TRUE(IsVisible("Blitz_Default_Panel/intensityLevelLockIndicator"));
    Pictures("tutorial-blitz-intensity-locked-button");
    Tap("TutorialBlitzMainPanel/intensityButton");

    // The real screen answers the press with its locked message; the frame stands around the real button all the same.
    WaitFor("ToastPopup_Panel/messageText");
    // The message comes from the real screen, which shows that the copy passes the press on even
    // though the button is locked.
    EXPECT_EQ(TextOf("ToastPopup_Panel/messageText"), "Clear Normal to unlock its intensities.");
    WaitUntil([this] { return Dialog().starts_with("Each modifier"); }, "the framed line");
    Seconds(1);
    // The lesson goes on to its next line although no modifiers have opened, so it must not wait
    // for the panel.
    EXPECT_FALSE(IsVisible("intensityLevelPanel"));
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    ExpectFramed("Blitz_Default_Panel/intensityLevelButton");
    Pictures("tutorial-blitz-intensity-locked-frame");
    Tap("tabToContinue");
    WaitUntil([this] { return Dialog().starts_with("Tap Intensity"); }, "the last line");
    Seconds(1);
    const size_t updates = Server().RequestCount("/api/tutorial/Update");
    Tap("tabToContinue");

    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the tutorial's end");
    EXPECT_EQ(Server().RequestCount("/api/tutorial/Update"), updates + 1);
    // The tutorial ends in the usual way, and its end does not open the locked panel either.
    EXPECT_FALSE(IsVisible("intensityLevelPanel"));
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
}

// Copies that are faded out still have a place on the canvas. This test presses where a hidden one
// lies over a visible one and expects the visible card to get the press.
TEST_F(MenuTutorialJourney, TheBlitzCardsCopyTakesAPressLowOnTheCardWhereTheHiddenScoreCopyLies) {
    Server().EditStarter(StarterWithout("tut-blitz-01"));
    FirstStart();
    WaitForLobby();
    Press("operationButton");
    WaitUntil([this] { return IsRunning("tut-blitz-01"); }, "the blitz tutorial");
    for (int line = 0; line < 2; ++line) {
        WaitFor("leftDialogNode/dialogText");
        Seconds(1);
        Tap("tabToContinue");
    }
    WaitFor("TutorialCameraCanvas/blitzButton");
    Seconds(1);
    // A third of the way up the card, where the blitz screen's leaderboard button stands: the score copy waits
    // there, faded out, for a later line.
    const Rect card = RectOf("TutorialCameraCanvas/blitzButton");
    // y is the card's lower edge, so 0.3 of the height is counted from below: for a card at y 200
    // with a height of 500 the tap falls at 350.
    TapAt(Vector2(card.x + card.width / 2, card.y + card.height * 0.3f));
    // The real blitz screen and the line about its rooms both have to come, so the press has
    // opened the page and moved the script on.
    WaitFor("Blitz_Default_Panel/room1/squadSettingButton");
    WaitUntil([this] { return TextOf("leftDialogNode/dialogText").starts_with("A blitz has two rooms"); }, "rooms");
}

// The counterpart on the blitz screen: here the hidden copies are those of the rooms, and what
// must get the tap is the layer of the line.
TEST_F(MenuTutorialJourney, TheScoreLineGoesOnAtATapWhereTheHiddenRoomCopiesButtonsLie) {
    Server().EditStarter(StarterWithout("tut-blitz-01"));
    FirstStart();
    WaitForLobby();
    Press("operationButton");
    WaitUntil([this] { return IsRunning("tut-blitz-01"); }, "the blitz tutorial");
    for (int line = 0; line < 2; ++line) {
        WaitFor("leftDialogNode/dialogText");
        Seconds(1);
        Tap("tabToContinue");
    }
    WaitFor("TutorialCameraCanvas/blitzButton");
    Seconds(1);
    // The card's copy is tapped in the usual place here; the spot that matters in this test comes
    // after the next two lines.
    Tap("TutorialCameraCanvas/blitzButton");
    WaitUntil([this] { return TextOf("leftDialogNode/dialogText").starts_with("A blitz has two rooms"); }, "rooms");
    Seconds(1);
    Tap("tabToContinue");
    WaitUntil([this] { return TextOf("rightDialogNode/dialogText").starts_with("Your rank"); }, "the score line");
    Seconds(1);
    // The room copies wait, faded out, for the squad buttons' line; a tap where their buttons stand goes on.
    const Ref<SceneObject> copies = Find("TutorialBlitzMainPanel");
    // Goes down through the objects by id, room first and then button, because both rooms have an
    // infoButton. The rectangle can be read although the copies are faded out.
    const Vector2 info =
        RectTransform::Of(copies->FindById("room1")->FindById("infoButton").Get())->ScreenRect().Center();
    TapAt(info);
    WaitUntil(
        [this] {
            // The score line stands on the right and the next one on the left. The left node may
            // still hold the rooms' line while hidden, so it has to be visible as well.
            return IsVisible("leftDialogNode/dialogText") &&
                   TextOf("leftDialogNode/dialogText").starts_with("A blitz takes two");
        },
        "two squads");
}

// The longest of the lessons: card, rooms, score, squad buttons, squads and the list of lent
// cadets, on four canvases of copies. At each stop the copies are compared with the real screen
// under them in place and in content.
TEST_F(MenuTutorialJourney, TheFirstBlitzIsEnteredThroughCopiesOfItsCardARoomsSquadButtonAndThePactMemberButton) {
    Server().EditStarter(StarterWithout("tut-blitz-01"));
    FirstStart();
    WaitForLobby();
    // A standing of the season, so that the score copy has a rank and a total to show.
    Server().EditPlayer(R"({"Private": {"BlitzScores": {"blitz-season-02": 21000}},
                            "ActiveBossRaid": {"HighestDailyScore": 21000}})");
    // The standing was written on the server only, so the client has to be started anew to show
    // it.
    RestartToLobby();
    // The operations' own rank comes after the lesson's pages have loaded.
    Server().InjectFault(
        {.path = "get_rank_by_server", .kind = sandbox::FaultKind::Delay, .delay = std::chrono::seconds(2)});
    // Pressed after the delay has been set up, so that the answer with the rank arrives two
    // seconds late and the copies have to take it over afterwards.
    Press("operationButton");
    WaitUntil([this] { return IsRunning("tut-blitz-01"); }, "the blitz tutorial");
    for (int line = 0; line < 2; ++line) {
        WaitFor("leftDialogNode/dialogText");
        Seconds(1);
        Tap("tabToContinue");
    }

    WaitFor("TutorialCameraCanvas/blitzButton");
    Seconds(1);
    ExpectOver("TutorialCameraCanvas/blitzButton", "blitzButton/operationButton");
    // The copy reads as the card it covers, with the season's time left and the reward button.
    ASSERT_TRUE(IsVisible("blitzButton/timerObjectContainer"));
    // The time left is a text that changes, so both are read one right after the other and have to
    // be the same.
    EXPECT_EQ(TextOf("TutorialCameraCanvas/blitzButton/copyTimerText"), TextOf("blitzButton/timerText"));
    ExpectOver("TutorialCameraCanvas/blitzButton/copyTimerObject", "blitzButton/timerObjectContainer");
    EXPECT_TRUE(IsVisible("TutorialCameraCanvas/blitzButton/copyRewardObject"));
    // The reward button is part of the card's look, so it has its own copy, which has to stand
    // where the real one does.
    ExpectOver("TutorialCameraCanvas/blitzButton/copyRewardObject", "blitzButton/rewardButton");
    Pictures("tutorial-blitz-mode");
    // Another mode's card is tried, so that the board behind the copy is shown to be out of reach.
    EXPECT_THROW(Reach("tacticalDrillsButton/operationButton"), DriveError);
    Tap("TutorialCameraCanvas/blitzButton");

    // The room copies stand over the real rooms and show the same squads and enemies.
    WaitFor("Blitz_Default_Panel/room1/squadSettingButton");
    WaitFor("leftDialogNode/dialogText");
    WaitUntil([this] { return TextOf("leftDialogNode/dialogText").starts_with("A blitz has two rooms"); }, "rooms");
    Seconds(1);
    EXPECT_TRUE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    for (const char* room : {"room1", "room2"}) {
        // The squad button inside each room is compared too: the room as a whole could fit while
        // its parts are laid out otherwise.
        ExpectOver(std::string("TutorialBlitzMainPanel/") + room, std::string("Blitz_Default_Panel/") + room);
        ExpectOver(std::string("TutorialBlitzMainPanel/") + room + "/squadSettingButton",
                   std::string("Blitz_Default_Panel/") + room + "/squadSettingButton");
        EXPECT_EQ(TextOf(std::string("TutorialBlitzMainPanel/") + room + "/recommendLevel"),
                  TextOf(std::string("Blitz_Default_Panel/") + room + "/recommendLevel"));
    }
    // The line keeps to the room left of the rooms and reads there in lines, not in a column of a word or two a line:
    // a room too narrow for its bubble takes the line shrunk.
    Screen& screen = Service<Screen>();
    const Vector2 shape = screen.Size();
    // A narrow, a low and wide, and the starting shape. The last puts the size back, so the rest
    // of the lesson runs as it began.
    for (const Vector2& size : {Vector2(1440, 1080), Vector2(1560, 720), shape}) {
        screen.SetSize(int(size.x), int(size.y));
        Frames(3);
        const Rect words = RectOf("leftDialogNode/dialogText");
        // A text wider than it is high stands in lines. Squeezed into a narrow bubble it would
        // break after every word or two and become higher than wide.
        EXPECT_GT(words.width, words.height) << "the rooms' line stands in a column at " << size.x << "x" << size.y;
        EXPECT_LE(RectOf("leftDialogNode").XMax(), RectOf("TutorialBlitzMainPanel/room1").x)
            << "the rooms' line covers the first room at " << size.x << "x" << size.y;
    }
    Pictures("tutorial-blitz-rooms", "tutorial/tut-blitz-01/02");
    Tap("tabToContinue");
    WaitUntil([this] { return TextOf("rightDialogNode/dialogText").starts_with("Your rank"); }, "the score line");
    Seconds(1);
    ExpectOver("TutorialBlitzMainPanel/scoreInfoPanel", "Blitz_Default_Panel/scoreInfoPanel");
    // A dash in place of a rank would be equal on both panels, so it has to be ruled out before
    // the texts are compared. This is where the late answer from the server counts.
    EXPECT_NE(TextOf("Blitz_Default_Panel/currentSeasonRankText"), "-");
    for (const char* text : {"currentSeasonRankText", "dailyScoreText", "totalSeasonScoreText"})
        EXPECT_EQ(TextOf(std::string("TutorialBlitzMainPanel/") + text),
                  TextOf(std::string("Blitz_Default_Panel/") + text))
            << text;
    Pictures("tutorial-blitz-score", "tutorial/tut-blitz-01/03");
    Tap("tabToContinue");
    WaitUntil([this] { return TextOf("leftDialogNode/dialogText").starts_with("A blitz takes two"); }, "two squads");
    Seconds(1);
    Pictures("tutorial-blitz-two-squads", "tutorial/tut-blitz-01/04");
    Tap("tabToContinue");

    // Only the copies of the squad buttons take presses; the second room's opens the second blitz squad.
    WaitUntil([this] { return IsVisible("TutorialBlitzMainPanel/room2/squadEffect"); }, "the squad buttons");
    Seconds(1);
    // At this step the room's copy is cut down to its button; its details have to be hidden.
    EXPECT_FALSE(IsVisible("TutorialBlitzMainPanel/room2/details"));
    Pictures("tutorial-blitz-squad-buttons");
    EXPECT_THROW(Reach("Blitz_Default_Panel/enterButton"), DriveError);
    // The second room is chosen on purpose: the first squad is likely to be shown anyway, while
    // the second is shown only if the press carries the room along.
    Tap("TutorialBlitzMainPanel/room2/squadSettingButton");

    WaitFor("TutorialBlitzSquadPanel/blitz1");
    WaitFor("rightDialogNode/dialogText");
    Seconds(1);
    for (const char* button : {"blitz0", "blitz1"})
        ExpectOver(std::string("TutorialBlitzSquadPanel/") + button, std::string("SquadDisplayPanel/") + button);
    // The second squad is marked on the copy and the first is not, and the real menu has to agree,
    // so the choice was not merely painted on the copy.
    EXPECT_TRUE(IsVisible("TutorialBlitzSquadPanel/blitz1/selected"));
    EXPECT_FALSE(IsVisible("TutorialBlitzSquadPanel/blitz0/selected"));
    EXPECT_TRUE(IsVisible("SquadDisplayPanel/blitz1/selected")) << "the real squad menu shows the second squad too";
    Pictures("tutorial-blitz-squads", "tutorial/tut-blitz-01/05");
    Tap("tabToContinue");
    // The lines on this page all stand on the right, so the end of the text tells when the one
    // about the pact member is up.
    WaitUntil([this] { return TextOf("rightDialogNode/dialogText").ends_with("Tap Pact Member."); }, "pact line");
    Seconds(1);
    Tap("tabToContinue");
    WaitFor("TutorialBlitzSquadPanel/pactMemberButton");
    Seconds(0.5);
    ExpectOver("TutorialBlitzSquadPanel/pactMemberButton", "SquadDisplayPanel/pactMemberButton");
    Pictures("tutorial-blitz-pact-member-button");
    EXPECT_THROW(Reach("SquadDisplayPanel/formationButton"), DriveError);
    Tap("TutorialBlitzSquadPanel/pactMemberButton");

    // The copy of the list shows the friends' lent cadets, highest level first.
    WaitFor("TutorialBlitzSquadPactMemberPanel/listFrame");
    // Waits for the words, as the right-hand node was already in use on the squad page.
    WaitUntil([this] { return TextOf("rightDialogNode/dialogText").starts_with("Your friends' cadets"); }, "list");
    Seconds(1);
    ExpectOver("TutorialBlitzSquadPactMemberPanel/listFrame", "SquadPactMemberPanel/listFrame");
    {
        // The lenders stand as in the real list under the copy, highest level first, and the first is chosen.
        const auto texts = [this](const std::string& path) {
            // Collects the plain texts, without markup, in the order in which FindAll gives them,
            // so that the two lists can be compared as a whole.
            std::vector<std::string> found;
            for (const Ref<SceneObject>& text : FindAll(path))
                found.push_back(text->GetComponent<Text>()->PlainText());
            return found;
        };
        const std::vector<std::string> lenders = texts("TutorialBlitzSquadPactMemberPanel/nodeGroup/playerNameText");
        // With fewer than two lenders any order would count as sorted, so the test stops here
        // instead of passing on nothing.
        ASSERT_GE(Count(lenders), 2);
        EXPECT_EQ(lenders, texts("SquadPactMemberPanel/nodeGroup/playerNameText"));
        std::vector<int> levels;
        for (const std::string& level : texts("TutorialBlitzSquadPactMemberPanel/nodeGroup/slot/levelText"))
            levels.push_back(std::stoi(level.substr(level.find_first_of("0123456789"))));
        // Starts at the first digit and reads the number from there, so a text such as "Lv. 45"
        // gives 45. With std::greater the order is from high to low, and equal levels may stand
        // next to each other.
        EXPECT_TRUE(std::ranges::is_sorted(levels, std::greater<>())) << fmt::format("{}", fmt::join(levels, " "));
        const std::vector<Ref<SceneObject>> marks = FindAll("TutorialBlitzSquadPactMemberPanel/nodeGroup/selectedMark");
        // One mark in the whole list: a choice has been made for the player, and only one.
        ASSERT_EQ(Count(marks), 1);
    }
    Pictures("tutorial-blitz-pact-member-list", "tutorial/tut-blitz-01/07");
    Tap("tabToContinue");
    WaitUntil([this] { return TextOf("rightDialogNode/dialogText").starts_with("Pick one"); }, "the last line");
    Seconds(1);
    // The copy of the list goes before the last line, so that the player reads it with the real
    // list in view.
    EXPECT_FALSE(IsVisible("TutorialBlitzSquadPactMemberPanel/listFrame"));
    const size_t updates = Server().RequestCount("/api/tutorial/Update");
    Tap("tabToContinue");

    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the tutorial's end");
    EXPECT_EQ(Server().RequestCount("/api/tutorial/Update"), updates + 1);
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    // The real list has been open under the copy all the time, and stays when the tutorial is
    // over.
    EXPECT_TRUE(IsVisible("SquadPactMemberPanel/listFrame")) << "the real list stays for the player";
    ExpectNotOfferedAfterARestart("tut-blitz-01");
}

TEST_F(MenuTutorialJourney, AnOpenIntensitysLessonWaitsUntilTheSquadsThatTheBlitzLessonEndsOnAreClosed) {
    // A player whose blitz lesson was never recorded, though an intensity has opened since.
    Server().EditStarter(
        std::regex_replace(StarterWithout("tut-blitz-01"), std::regex(R"("tut-blitz-intensity-01", )"), ""));
    // Both blitz lessons are undone from here on. The pattern above takes the id together with the
    // comma and space after it, so that the list stays valid JSON.
    FirstStart();
    WaitForLobby();
    Server().EditPlayer(R"({"ActiveBossRaid": {"HighestDifficultyCleared": "easy"}})");
    RestartToLobby();
    Press("operationButton");
    WaitUntil([this] { return IsRunning("tut-blitz-01"); }, "the blitz tutorial");
    for (int line = 0; line < 2; ++line) {
        WaitFor("leftDialogNode/dialogText");
        Seconds(1);
        Tap("tabToContinue");
    }
    WaitFor("TutorialCameraCanvas/blitzButton");
    Seconds(1);
    Tap("TutorialCameraCanvas/blitzButton");
    // From here Dialog is used, because the three lines change sides.
    for (const char* line : {"A blitz has two rooms", "Your rank", "A blitz takes two"}) {
        WaitUntil([&] { return Dialog().starts_with(line); }, line);
        Seconds(1);
        Tap("tabToContinue");
    }
    WaitUntil([this] { return IsVisible("TutorialBlitzMainPanel/room2/squadEffect"); }, "the squad buttons");
    Seconds(1);
    Tap("TutorialBlitzMainPanel/room2/squadSettingButton");
    WaitFor("TutorialBlitzSquadPanel/blitz1");
    // The squad page's two lines, after which the copy of the pact member's button comes up.
    for (const char* line : {"Switch between", "A friend can lend"}) {
        WaitUntil([&] { return Dialog().starts_with(line); }, line);
        Seconds(1);
        Tap("tabToContinue");
    }
    WaitFor("TutorialBlitzSquadPanel/pactMemberButton");
    Seconds(0.5);
    Tap("TutorialBlitzSquadPanel/pactMemberButton");
    for (const char* line : {"Your friends' cadets", "Pick one"}) {
        WaitUntil([&] { return Dialog().starts_with(line); }, line);
        Seconds(1);
        Tap("tabToContinue");
    }
    // Asks for this one id and not for any active sequence, because the other lesson may take its
    // place as soon as the blitz lesson is over.
    WaitUntil([this] { return !IsRunning("tut-blitz-01"); }, "the blitz tutorial's end");

    // The intensity's lines speak of the blitz screen, which the squads and their pact members cover.
    Seconds(3);
    // Three seconds have passed with the list still open, and no line may have come up. Whether
    // the other sequence is already active is left open; it only has to keep silent.
    EXPECT_TRUE(IsVisible("SquadPactMemberPanel/listFrame"));
    EXPECT_EQ(Dialog(), "") << "a line over the squad screen";
    EXPECT_FALSE(IsVisible("TutorialBlitzMainPanel/scoreInfoPanel"));
    // Closing the list asks for a confirmation, so two presses are needed before it is gone.
    Press("SquadPactMemberPanel/closeButton");
    Press("ConfirmPopup/confirmButton");
    WaitUntilGone("SquadPactMemberPanel/listFrame");
    Seconds(1);
    // The list is closed, but the squads still cover the blitz screen, so the lesson has to go on
    // waiting.
    EXPECT_EQ(Dialog(), "");
    Press("backButton");
    // The running sequence and its first line are asked for together, as a lesson that is active
    // but still silent is not enough here.
    WaitUntil([this] { return IsRunning("tut-blitz-intensity-01") && Dialog().starts_with("Add intensity"); },
              "the intensity tutorial over the blitz screen");
    EXPECT_TRUE(IsVisible("Blitz_Default_Panel/enterButton"));
    EXPECT_FALSE(IsVisible("SquadDisplayPanel"));
}

// The end dates are changed directly in the loaded game data and not on the server, so the test
// can move between a time without a season and a time with one in a single run, without a restart.
TEST_F(MenuTutorialJourney, BetweenBlitzSeasonsTheBlitzLessonWaitsForTheNextSeason) {
    Server().EditStarter(StarterWithout("tut-blitz-01"));
    FirstStart();
    WaitForLobby();
    // Every season is over: the blitz card only says so.
    std::vector<std::pair<Shared<BlitzCampaignData>, std::optional<DateTime>>> ends;
    // Remembers each campaign with its own end date, which may be empty, so that the dates can be
    // put back exactly. The records are shared with the game's data, so writing to them here is
    // what ends the seasons for the game.
    for (const Shared<BlitzCampaignData>& campaign : Require<GameDataManager>().GetBlitzCampaignData().Values()) {
        ends.emplace_back(campaign, campaign->EndDate);
        // A day in the past, which puts the end behind the present for each of the campaigns. The
        // old date has to be saved before this.
        campaign->EndDate = DateTime::Now().AddDays(-1);
    }
    Press("operationButton");
    WaitFor("blitzButton/operationButton");
    // Time for the lesson to start if it were going to, as its absence cannot be waited for.
    Seconds(3);
    Pictures("tutorial-blitz-between-seasons");
    EXPECT_FALSE(Tutorials().HasActiveTutorialSequence()) << "a lesson that could only stop at the card";
    EXPECT_FALSE(IsVisible("leftDialogNode/dialogText"));
    EXPECT_FALSE(IsVisible("TutorialCameraCanvas/blitzButton"));
    // Leaves the operations, because the lesson is offered on entering them and has to get a
    // second chance.
    Press("mainMenuButton");
    WaitForLobby();

    // With a season running again the lesson comes on the next visit and opens blitz.
    for (auto& [campaign, end] : ends)
        campaign->EndDate = end;
    // The dates have been put back before this press, so that the visit finds a season running
    // when it looks.
    Press("operationButton");
    WaitUntil([this] { return IsRunning("tut-blitz-01"); }, "the blitz tutorial");
    for (int line = 0; line < 2; ++line) {
        WaitFor("leftDialogNode/dialogText");
        Seconds(1);
        Tap("tabToContinue");
    }
    WaitFor("TutorialCameraCanvas/blitzButton");
    Seconds(1);
    Tap("TutorialCameraCanvas/blitzButton");
    // The way through the card has to be open too, and not only the lesson's lines, so the test
    // follows it as far as the real rooms.
    WaitFor("Blitz_Default_Panel/room1/squadSettingButton");
}

} // namespace
} // namespace pellinor
