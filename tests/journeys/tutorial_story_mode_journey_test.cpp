#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "game/app/game_controller.h"
#include "game/services/localization/localization_helper.h"
#include "game/story/storytelling_manager.h"
#include "game/tutorial/runner/tutorial_sequence_handler.h"
#include "game/tutorial/sequence/base_tutorial_sequence.h"
#include "game/tutorial/sequences/tutorial_story_mode_sequence.h"
#include "game/tutorial/state/tutorial_state_controller.h"
#include "game/tutorial/ui/tutorial_dialog_visualizer.h"
#include "journeys/road_journey.h"
#include "sandbox/sandbox.h"

#include <cstdlib>
#include <filesystem>

namespace pellinor {
namespace {

/// Every tutorial before the naming act's done, so that the first start has no lesson due in the main menu.
constexpr std::string_view STARTER = R"({
  "tutorials": ["tut-umbra-01", "tut-opening-01", "tut-prologue-story-01", "tut-prologue-story-02", "tut-squad-01",
    "tut-squad-02", "tut-cb-03", "tut-recruit-01", "tut-levelup-01", "tut-reroll-unlock-01", "tut-reroll-01",
    "tut-beginner-task-01", "tut-task-01", "tut-hunt-01", "tut-tactical-01", "tut-blitz-01", "tut-blitz-intensity-01",
    "tut-side-story-01", "tut-hangout-01", "tut-alchemy-01", "tut-pact-member-01", "tut-enhance-01", "tut-skill-01",
    "tut-bond-01", "tut-cs-01"]
})";

/// The acts of the first chapter up to the naming act played, and the naming act's lesson done with them, so that the
/// story-mode lesson is due and the act after the naming act can be started.
constexpr std::string_view PROLOGUE_PLAYED = R"({"GameProgressions": {"Story": {"ActProgression": {
  "opening_story_01": {"CompletedObjectives": []}, "main-story_00_01": {"CompletedObjectives": []},
  "main-story_00_02": {"CompletedObjectives": []}, "main-story_00_03": {"CompletedObjectives": []}}}},
  "Tutorials": ["tut-umbra-01", "tut-opening-01", "tut-prologue-story-01", "tut-prologue-story-02", "tut-squad-01",
    "tut-squad-02", "tut-cb-03", "tut-recruit-01", "tut-levelup-01", "tut-reroll-unlock-01", "tut-reroll-01",
    "tut-beginner-task-01", "tut-task-01", "tut-hunt-01", "tut-tactical-01", "tut-blitz-01", "tut-blitz-intensity-01",
    "tut-side-story-01", "tut-hangout-01", "tut-alchemy-01", "tut-pact-member-01", "tut-enhance-01", "tut-skill-01",
    "tut-bond-01", "tut-story-act-03", "tut-cs-01"]})";

class StoryModeTutorialJourney : public RoadJourney {
protected:
    StoryModeTutorialJourney() { OfferAlso<TutorialStoryModeSequence>(); }
    TutorialStateController& Tutorials() { return *Require<GameController>().GetTutorialStateController(); }
    bool IsRunning(std::string_view id) {
        return Tutorials().ActiveTutorialSequence() && Tutorials().ActiveTutorialSequence()->TutorialId() == id;
    }
    /// A copy stands where the real control stands, to within a pixel.
    void ExpectOver(std::string_view copy, std::string_view real) {
        const Rect a = RectOf(copy), b = RectOf(real);
        for (const auto& [x, y] : {std::pair{a.x, b.x}, {a.y, b.y}, {a.width, b.width}, {a.height, b.height}})
            EXPECT_NEAR(x, y, 1) << copy << " over " << real;
    }
    /// Taps through the line being typed and then the line itself, checking its text.
    void TapLine(std::string_view text) {
        WaitUntil(
            [&] { return IsVisible("rightDialogNode/dialogText") && TextOf("rightDialogNode/dialogText") == text; },
            std::string(text));
        Tap("tabToContinue");
    }
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("PELLINOR_PICTURES"))
            Shot(std::filesystem::path(folder) / (name + ".png"));
    }
    /// At 16:9 and 4:3, and in Thai at 4:3, 16:9 and 19.5:9; only when pictures are asked for.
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
        Seconds(0.1);
        ThaiPictures(std::getenv("PELLINOR_PICTURES"), name, dialogKey, [this](const std::string& key) {
            Tutorials().GetTutorialSequenceHandler().DialogVisualizer().SetDialogText(key);
        });
    }
};

TEST_F(StoryModeTutorialJourney, APlayerIsLedByTheCopiesIntoTheStoryActAndIsNotLedAgainAfterARestart) {
    Server().EditStarter(STARTER);
    FirstStart();
    WaitForLobby();
    // The prologue's acts were played through the game, which knows them from its sign-in on.
    Server().EditPlayer(PROLOGUE_PLAYED);
    RestartGame();
    WaitForState(GameStateType::PressStart);
    WaitFor("welcomePanel/startButton");
    PressStart();
    WaitForLobby();
    WaitUntil([this] { return IsRunning("tut-story-01"); }, "the story-mode tutorial");

    WaitFor("rightDialogNode/dialogText");
    Seconds(1);
    EXPECT_FALSE(IsVisible("UITutorial/operationButton")) << "the copy waits for the lines";
    Pictures("tutorial-story-dialog", "tutorial/tut-story-01/00");
    TapLine("Captain, the academy's story goes on. Let's see where it leads next.");
    TapLine("Every chapter starts from Operations. Open it.");
    WaitFor("UITutorial/operationButton");
    ExpectOver("UITutorial/operationButton", "lobbyPanel/operationButton");
    // The dark layer takes every press but the copy's.
    EXPECT_THROW(Reach("lobbyPanel/squadButton"), DriveError);
    Pictures("tutorial-story-operation");
    Tap("UITutorial/operationButton");

    TapLine("The board holds every mode of the academy, and the main story comes first.");
    TapLine("Open the main story, choose the first chapter and its next act, then deploy.");
    WaitFor("TutorialCameraCanvas/storyButton");
    Frames(2);
    ExpectOver("TutorialCameraCanvas/storyButton", "mainStoryButton/operationButton");
    // The copy reads as the card under it, which names the prologue, the chapter with the act to play, by its name.
    EXPECT_EQ(TextOf("TutorialCameraCanvas/storyButton/chapterNameText"), "Prologue: First Night");
    for (const std::string text : {"chapterNumberText", "chapterNameText"}) {
        EXPECT_EQ(IsVisible("TutorialCameraCanvas/storyButton/" + text), IsVisible("mainStoryButton/" + text)) << text;
        if (IsVisible("mainStoryButton/" + text))
            EXPECT_EQ(TextOf("TutorialCameraCanvas/storyButton/" + text), TextOf("mainStoryButton/" + text)) << text;
    }
    Pictures("tutorial-story-main-story");
    Tap("TutorialCameraCanvas/storyButton");

    WaitFor("UITutorial/chapterButton");
    Seconds(1);
    // The copy frames the card of the chapter that the lesson raises, the prologue's, and not the latest one's.
    EXPECT_EQ(TextOf("MainStoryChapterNode-rented[0]/chapterNameText"), "Prologue: First Night");
    ExpectOver("UITutorial/chapterButton", "MainStoryChapterNode-rented[0]/chapterButton");
    EXPECT_TRUE(IsVisible("MainStoryChapterNode-rented[1]/selectedFrame")) << "the list stands on chapter 1";
    Pictures("tutorial-story-chapter");
    Tap("UITutorial/chapterButton");
    WaitUntil(
        [] {
            return Require<GameController>().GetStorytellingManager()->CacheMainStoryChapterId() ==
                   TutorialStoryModeSequence::FIRST_CHAPTER_ID;
        },
        "the framed chapter to open");

    WaitFor("UITutorial/actButton");
    Seconds(1);
    // The acts played before are open, the lesson's act after them, and the copy frames the row of the act it raises.
    for (int row = 0; row < 5; ++row)
        EXPECT_TRUE(IsVisible("MainStoryActNode-rented[" + std::to_string(row) + "]/unlockContent")) << row;
    EXPECT_TRUE(IsVisible("MainStoryActNode-rented[5]/lockContent"));
    EXPECT_EQ(TextOf("MainStoryActNode-rented[4]/actNameText"), "The Machina");
    ExpectOver("UITutorial/actButton", "MainStoryActNode-rented[4]/enterButton");
    Pictures("tutorial-story-act");
    Tap("UITutorial/actButton");
    // The act that the lesson raised is the one now started.
    WaitUntil(
        [] { return Require<GameController>().GetStorytellingManager()->CacheMainStoryActId() == "main-story_00_04"; },
        "the framed act to start");

    // The act opens on its own conversation, and the squad step follows it.
    WaitUntil([this] { return IsVisible("lineText"); }, "the act's first line");
    Press("skipButton");
    Press("StorySummaryPopup/confirmButton");

    WaitFor("UITutorial/deployButton");
    Seconds(1);
    ExpectOver("UITutorial/deployButton", "SquadDisplayPanel/deployButton");
    Pictures("tutorial-story-deploy");
    Tap("UITutorial/deployButton");

    WaitUntil([this] { return Battle() != nullptr; }, "the battle of the act", 60);
    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the tutorial's end");
    EXPECT_NE(Server().ReadPlayer("/Tutorials").find("tut-story-01"), std::string::npos) << "the checkpoint was stored";

    // From nothing but the server's record, the main menu no longer offers it.
    RestartGame();
    WaitForState(GameStateType::PressStart);
    WaitFor("welcomePanel/startButton");
    PressStart();
    WaitForLobby();
    Seconds(3);
    EXPECT_FALSE(Tutorials().HasActiveTutorialSequence());
    EXPECT_FALSE(IsVisible("rightDialogNode/dialogText"));
}

} // namespace
} // namespace pellinor
