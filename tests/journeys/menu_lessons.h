#pragma once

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
        WaitFor("leftDialogNode/dialogText");
        Seconds(1);
        Tap("tabToContinue");
    }
    void ReadLines(int count) {
        for (int line = 0; line < count; ++line) {
            ReadLine();
            Seconds(0.2);
        }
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
};

} // namespace pellinor
