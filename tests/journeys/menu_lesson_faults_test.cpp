#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "journeys/menu_lessons.h"
#include "sandbox/sandbox.h"

namespace pellinor {
namespace {

using MenuLessonFaults = MenuLessons;

// The cadet whom the level-up lesson trains is the one that the first recruitment gives.
TEST_F(MenuLessonFaults, TheFirstRecruitmentGivesTheCadetWhomTheLevelUpLessonTrains) {
    Server().EditStarter("{" + TutorialsWithout({"tut-recruit-01", "tut-levelup-01"}) + "}");
    FirstStart();
    WaitForLobby();
    ASSERT_EQ(Server().ReadPlayer("/Characters").find("ruvozoda"), std::string::npos) << "no newcomer owns her";

    WaitForLesson("tut-recruit-01");
    ReadLines(2);
    Press("UITutorial3/recruitmentShortcutButton");
    Press("UITutorial3/recruitmentOneRollButton");
    Press("UITutorial3/recruitmentConfirmButton");
    WaitUntil([this] { return IsVisible("Gacha_animation/loopPart"); }, "the seal to wait for its stamp", 60);
    Tap("Gacha_animation/stampArea");
    WaitUntil([this] { return IsVisible("UITutorial3/recruitmentResultButton"); }, "the result", 60);
    Press("UITutorial3/recruitmentResultButton");
    ReadLine();
    Press("UITutorial3/recruitmentHomeButton");
    WaitForLessonEnd();
    EXPECT_NE(Server().ReadPlayer("/Characters").find("ruvozoda"), std::string::npos);

    WaitForLobby();
    PlayLevelUpLesson();
    EXPECT_FALSE(IsVisible("errorPopup"));
    EXPECT_NE(Server().ReadPlayer("/Tutorials").find("tut-levelup-01"), std::string::npos);
}

// A level up that the server refuses shows its error and no notification; the lesson then offers its way out, and
// the menus take presses again.
TEST_F(MenuLessonFaults, ARefusedLevelUpLeavesTheMenusFreeOnceTheLessonsWayOutIsTaken) {
    Server().EditStarter("{" + TutorialsWithout({"tut-levelup-01"}) + "}");
    AllowError("ruvozoda");
    ExpectError("5030001");
    FirstStart();
    WaitForLobby();
    WaitForLesson("tut-levelup-01");
    ReadLines(2);
    Press("UITutorialLevelUp/shortcutCadetButton");
    Press("UITutorialLevelUp/characterSelectNode");
    Press("UITutorialLevelUp/levelUpButton");
    Press("UITutorialLevelUp/autoSelectButton");
    Press("UITutorialLevelUp/confirmLevelUpButton");
    WaitFor("errorPopup/okButton");
    EXPECT_EQ(TextOf("errorPopup/errorCodeText"), "5030001");
    Press("errorPopup/okButton");
    Press("UITutorialLevelUp/backButton");
    WaitForLessonEnd();

    WaitForLobby();
    EXPECT_FALSE(IsVisible("tutorialDialogPanel/tabToContinue"));
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    Press("quickMenuPanelPanel/cadetButton");
    Press("skillTab");
    Press("bondTab");
    Press("headerBarPanel/backButton");
    WaitForLobby();
}

// Each lesson's lines stand clear of the controls and frames its steps point at, at 16:9, 4:3 and 19.5:9.
TEST_F(MenuLessonFaults, TheLinesStandClearOfWhatTheirStepsPointAt) {
    struct Lesson {
        const char* id;
        std::function<void()> play;
        const char* opener;
    };
    const Lesson lessons[] = {
        {"tut-squad-02", [this] { PlaySquadAutoFormationLesson(); }, nullptr},
        {"tut-beginner-task-01", [this] { PlayBeginnerTaskLesson(); }, nullptr},
        {"tut-task-01", [this] { PlayTaskLesson(); }, nullptr},
        {"tut-tactical-01", [this] { PlayTacticalDrillLesson(); }, "operationButton"},
        {"tut-hunt-01", [this] { PlayAnimaHarvestLesson(); }, "operationButton"},
        {"tut-skill-01", [this] { PlaySkillUpgradeLesson(); }, "skillTab"},
        {"tut-blitz-01", [this] { PlayBlitzLesson(); }, "operationButton"},
    };
    bool isFirst = true;
    for (const auto& [width, height] : {std::pair{1280, 720}, {1440, 1080}, {1560, 720}})
        for (const Lesson& lesson : lessons) {
            SCOPED_TRACE(fmt::format("{} at {}x{}", lesson.id, width, height));
            if (!std::exchange(isFirst, false))
                StartOver();
            Service<Screen>().SetSize(width, height);
            Server().EditStarter("{" + TutorialsWithout({lesson.id}) + "}");
            FirstStart();
            WaitForLobby();
            if (lesson.opener && lesson.opener == std::string_view("skillTab")) {
                Press("cadetButton");
                Press("skillTab");
            } else if (lesson.opener) {
                Press(lesson.opener);
            }
            lesson.play();
        }
}

} // namespace
} // namespace pellinor
