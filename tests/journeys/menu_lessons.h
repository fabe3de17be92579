#pragma once

#include "engine/ui/rect_transform.h"
#include "game/app/game_controller.h"
#include "game/tutorial/sequence/base_tutorial_sequence.h"
#include "game/tutorial/state/tutorial_state_controller.h"
#include "journeys/road_journey.h"

#include <string>
#include <string_view>
#include <vector>

namespace pellinor {

/// The menu lessons as a newcomer takes them: each step taps only what the lesson points to (its copies, the
/// dialog's continue) and the free choices it leaves, and returns once the lesson has ended.
class MenuLessons : public RoadJourney {
protected:
    /// Every tutorial id that the sandbox's finished account holds.
    static const std::vector<std::string>& AllTutorials() {
        static const std::vector<std::string> ids = {"tut-umbra-01",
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
        return ids;
    }
    /// A starter's "tutorials" with every tutorial done but the given ones.
    static std::string TutorialsWithout(const std::vector<std::string_view>& undone) {
        std::string list;
        for (const std::string& id : AllTutorials())
            if (std::ranges::find(undone, id) == undone.end())
                list += (list.empty() ? "\"" : ", \"") + id + "\"";
        return R"("tutorials": [)" + list + "]";
    }

    TutorialStateController& Tutorials() { return *Require<GameController>().GetTutorialStateController(); }
    bool IsRunning(std::string_view id) {
        return Tutorials().ActiveTutorialSequence() && Tutorials().ActiveTutorialSequence()->TutorialId() == id;
    }
    void WaitForLesson(std::string_view id) {
        WaitUntil([this, id] { return IsRunning(id); }, id, 60);
    }
    void WaitForLessonEnd() {
        WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the lesson's end", 60);
    }
    /// Reads the dialog's line and taps on.
    void ReadLine() {
        WaitUntil([this] { return IsVisible("leftDialogNode/dialogText") || IsVisible("rightDialogNode/dialogText"); },
                  "a line");
        Seconds(1);
        Tap("tabToContinue");
    }
    void ReadLines(int count) {
        for (int line = 0; line < count; ++line) {
            ReadLine();
            Seconds(0.2);
        }
    }

    /// The shown line of the dialog, as the player reads it.
    std::string ShownNode() { return IsVisible("rightDialogNode/dialogText") ? "rightDialogNode" : "leftDialogNode"; }
    static bool Overlap(const Rect& a, const Rect& b, float tolerance = 2) {
        return a.x + tolerance < b.x + b.width && b.x + tolerance < a.x + a.width && a.y + tolerance < b.y + b.height &&
               b.y + tolerance < a.y + a.height;
    }
    /// The line read now covers neither what the step frames nor the given controls.
    void ExpectLineClear(const std::vector<std::string>& pointedAt = {}) {
        const std::string node = ShownNode();
        if (!IsVisible(node + "/dialogText"))
            return;
        const Rect line = RectOf(node);
        std::vector<std::pair<std::string, Rect>> targets;
        for (const std::string& path : pointedAt)
            targets.emplace_back(path, RectOf(path));
        if (IsVisible("squareHighlightContainer"))
            for (RectTransform* frame : RectTransform::Of(Find("squareHighlightContainer").Get())->ActiveChildRects())
                targets.emplace_back("the frame", frame->ScreenRect());
        for (const auto& [name, target] : targets)
            EXPECT_FALSE(Overlap(line, target)) << "\"" << TextOf(node + "/dialogText") << "\" covers " << name;
    }

    /// From the main menu into the character screen, the levelled cadet chosen, the level-up panel filled by its
    /// auto-select and confirmed, the notification closed, and back.
    void PlayLevelUpLesson() {
        WaitForLesson("tut-levelup-01");
        ReadLines(2);
        Press("UITutorialLevelUp/shortcutCadetButton");
        Press("UITutorialLevelUp/characterSelectNode");
        Press("UITutorialLevelUp/levelUpButton");
        Press("UITutorialLevelUp/autoSelectButton");
        Press("UITutorialLevelUp/confirmLevelUpButton");
        Press("AdvanceRarityNotificationPanel/noteClose");
        Press("UITutorialLevelUp/backButton");
        WaitForLessonEnd();
    }

    /// The way into the expedition through the copies of Operations, the expedition and its Enter, and the squad's
    /// auto formation.
    void PlaySquadAutoFormationLesson() {
        WaitForLesson("tut-squad-02");
        ReadLine();
        Press("UITutorialSquad/operationButton");
        Press("TutorialCameraCanvas/expeditionButton");
        WaitFor("UITutorialSquad/enterExpeditionButton");
        Seconds(1);
        ExpectLineClear({"UITutorialSquad/enterExpeditionButton"});
        Tap("UITutorialSquad/enterExpeditionButton");
        ReadLine();
        Press("UITutorialSquad/squadAutoFormationButton");
        WaitForLessonEnd();
    }

    /// The Freshman Course through the copy of Events, its details and its rewards framed in turn.
    void PlayBeginnerTaskLesson() {
        WaitForLesson("tut-beginner-task-01");
        ReadLines(2);
        Press("UITutorial3/specialEventsButton");
        for (int line = 0; line < 2; ++line) {
            WaitFor("rightDialogNode/dialogText");
            Seconds(1);
            ExpectLineClear();
            Tap("tabToContinue");
        }
        WaitForLessonEnd();
    }

    /// The tasks through the copy of their shortcut, the list framed while the last line is read.
    void PlayTaskLesson() {
        WaitForLesson("tut-task-01");
        ReadLines(2);
        Press("UITutorial3/taskShortcutButton");
        WaitFor("rightDialogNode/dialogText");
        WaitUntil([this] { return IsVisible("squareHighlightContainer"); }, "the frame around the tasks");
        Seconds(1);
        ExpectLineClear({"Task_Overlay_Default_Canvas/list"});
        Tap("tabToContinue");
        WaitForLessonEnd();
    }

    /// A drill or a harvest from the operation board: the copies of its card, a chapter and the act's Enter.
    void PlayAssaultModeLesson(std::string_view id, const std::string& modeCopy, const std::string& chapterCopy) {
        WaitForLesson(id);
        ReadLines(3);
        WaitFor(modeCopy);
        Seconds(1);
        ExpectLineClear({modeCopy});
        Tap(modeCopy);
        ReadLine();
        WaitFor(chapterCopy);
        Seconds(1);
        ExpectLineClear({chapterCopy});
        Tap(chapterCopy);
        ReadLine();
        WaitFor("UITutorialSquad/enterExpeditionButton");
        Seconds(1);
        ExpectLineClear({"UITutorialSquad/enterExpeditionButton"});
        Tap("UITutorialSquad/enterExpeditionButton");
        WaitForLessonEnd();
    }
    void PlayTacticalDrillLesson() {
        PlayAssaultModeLesson("tut-tactical-01", "TutorialCameraCanvas/tacticalDrillButton",
                              "TutorialCameraCanvas/tacticalDrillChapterButton");
    }
    void PlayAnimaHarvestLesson() {
        PlayAssaultModeLesson("tut-hunt-01", "TutorialCameraCanvas/animaHarvestButton",
                              "TutorialCameraCanvas/animaHarvestChapterButton");
    }

    /// The flash skill's details, materials and confirm framed in turn on the character screen's skill tab.
    void PlaySkillUpgradeLesson() {
        WaitForLesson("tut-skill-01");
        Press("UITutorialLevelUp/skillButton/button");
        WaitFor("skillPanel/skillName");
        WaitUntil([this] { return TextOf("leftDialogNode/dialogText").starts_with("Here is"); }, "the details line");
        Seconds(1);
        ExpectLineClear();
        Tap("tabToContinue");
        Press("UITutorialLevelUp/skillUpgradeButton");
        WaitFor("skillPanel/upgradeGroup");
        for (int line = 0; line < 2; ++line) {
            WaitFor("leftDialogNode/dialogText");
            Seconds(1);
            ExpectLineClear();
            Tap("tabToContinue");
        }
        WaitForLessonEnd();
    }

    /// The blitz through the copy of its card: the rooms and the standing explained, a room's squad, the blitz
    /// squads and the pact member list.
    void PlayBlitzLesson() {
        WaitForLesson("tut-blitz-01");
        ReadLines(2);
        Press("TutorialCameraCanvas/blitzButton");
        WaitFor("Blitz_Default_Panel/room1/squadSettingButton");
        WaitUntil([this] { return TextOf("leftDialogNode/dialogText").starts_with("A blitz has two rooms"); }, "rooms");
        Seconds(1);
        ExpectLineClear({"TutorialBlitzMainPanel/room1", "TutorialBlitzMainPanel/room2"});
        Tap("tabToContinue");
        WaitUntil([this] { return TextOf("rightDialogNode/dialogText").starts_with("Your rank"); }, "the score line");
        Seconds(1);
        ExpectLineClear({"TutorialBlitzMainPanel/scoreInfoPanel"});
        Tap("tabToContinue");
        ReadLine();
        WaitUntil([this] { return IsVisible("TutorialBlitzMainPanel/room2/squadEffect"); }, "the squad buttons");
        Seconds(1);
        ExpectLineClear({"TutorialBlitzMainPanel/room1", "TutorialBlitzMainPanel/room2"});
        Tap("TutorialBlitzMainPanel/room2/squadSettingButton");
        WaitFor("TutorialBlitzSquadPanel/blitz1");
        for (int line = 0; line < 2; ++line) {
            WaitFor("rightDialogNode/dialogText");
            Seconds(1);
            Tap("tabToContinue");
        }
        Press("TutorialBlitzSquadPanel/pactMemberButton");
        WaitFor("TutorialBlitzSquadPactMemberPanel/listFrame");
        for (int line = 0; line < 2; ++line) {
            WaitFor("rightDialogNode/dialogText");
            Seconds(1);
            Tap("tabToContinue");
        }
        WaitForLessonEnd();
    }
};

} // namespace pellinor
