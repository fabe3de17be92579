#pragma once

#include "engine/render/screen.h"
#include "engine/sdk/telemetry.h"
#include "engine/ui/rect_transform.h"
#include "game/app/game_controller.h"
#include "game/services/localization/localization_helper.h"
#include "game/social/friend_manager.h"
#include "game/tutorial/runner/tutorial_sequence_handler.h"
#include "game/tutorial/sequence/base_tutorial_sequence.h"
#include "game/tutorial/state/tutorial_state_controller.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/tutorial/ui/tutorial_dialog_visualizer.h"
#include "journeys/lesson_fit_check.h"
#include "journeys/road_journey.h"

#include <cstdlib>
#include <filesystem>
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
        steppedLesson = id;
        isFirstStepShown = false;
        lineSeen.clear();
    }
    void WaitForLessonEnd() {
        WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the lesson's end", 60);
    }
    /// Whether the analytics have been told of `name`.
    static bool IsReported(std::string_view name) {
        return std::ranges::any_of(Service<Analytics>().Recorded(),
                                   [name](const AnalyticsEvent& event) { return event.name == name; });
    }
    /// Reads the dialog's line and taps on.
    /// The text of the line shown, empty when none is.
    std::string ShownLine() {
        for (const char* text : {"rightDialogNode/dialogText", "leftDialogNode/dialogText"})
            if (IsVisible(text))
                return TextOf(text);
        return {};
    }
    /// Reads the next line, one that was not on the screen at the last tap, and taps on; the line keeps clear of the
    /// given controls.
    void ReadLine(const std::vector<std::string>& pointedAt = {}) {
        WaitUntil(
            [this] {
                const std::string line = ShownLine();
                return !line.empty() && line != lineSeen;
            },
            "a line");
        Seconds(1);
        lineSeen = ShownLine();
        ExpectStepFits(pointedAt);
        Tap("tabToContinue");
    }
    void ReadLines(int count, const std::vector<std::string>& pointedAt = {}) {
        for (int line = 0; line < count; ++line) {
            ReadLine(pointedAt);
            Seconds(0.2);
        }
    }

    /// Taps what the lesson points to once it has eased in.
    void Take(std::string_view path) {
        WaitFor(path);
        Seconds(0.6);
        lineSeen = ShownLine();
        ExpectStepFits({std::string(path)});
        Tap(path);
    }
    /// With PELLINOR_PICTURES set, the lesson's first step and, step by step, its last.
    void StepPictures() {
        if (!std::getenv("PELLINOR_PICTURES") || steppedLesson.empty())
            return;
        Pictures(steppedLesson + (std::exchange(isFirstStepShown, true) ? "-last" : "-first"));
    }

    /// The shown line of the dialog, as the player reads it.
    std::string ShownNode() { return IsVisible("rightDialogNode/dialogText") ? "rightDialogNode" : "leftDialogNode"; }
    /// The step as it stands fits the screen (`LessonFit`): the line covers no copy, opening or frame, nor the given
    /// controls; each copy lies on its control and reads as it does; no text is cut. With `isThaiChecked`, the same
    /// again with the line and the pages in Thai. Then the step's pictures.
    void ExpectStepFits(const std::vector<std::string>& pointedAt = {}) {
        const Screen& screen = Service<Screen>();
        const auto expectFits = [&](std::string_view language) {
            for (const std::string& fault : LessonFit(*this).Faults(pointedAt))
                ADD_FAILURE() << steppedLesson << " at " << screen.Width() << "x" << screen.Height() << " in "
                              << language << ": " << fault;
        };
        expectFits("English");
        const std::string key = ShownLineKey();
        if (isThaiChecked && (!key.empty() || ShownLine().empty())) {
            TutorialDialogVisualizer& dialog = Tutorials().GetTutorialSequenceHandler().DialogVisualizer();
            for (const char* language : {"TH", "EN"}) {
                LocalizationHelper::SetLanguage(language);
                WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, language);
                if (!key.empty())
                    dialog.SetDialogText(key);
                Seconds(0.3);
                if (language == std::string_view("TH"))
                    expectFits("Thai");
            }
        }
        StepPictures();
    }
    /// Each of the texts lies inside the frame that the step shows, clear of the frame's border, where it is read
    /// whole.
    void ExpectFramedWhole(const std::vector<std::string>& texts) {
        constexpr float BORDER = 5;
        ASSERT_TRUE(IsVisible("squareHighlightContainer")) << steppedLesson << ": no frame";
        const float scale = RectTransform::Of(Find("squareHighlightContainer").Get())->RootCanvas()->ScaleFactor();
        const std::vector<RectTransform*> frames =
            RectTransform::Of(Find("squareHighlightContainer").Get())->ActiveChildRects();
        for (const std::string& text : texts) {
            if (!IsVisible(text))
                continue;
            const Rect shown = RectOf(text);
            const bool isWhole = std::ranges::any_of(frames, [&](RectTransform* frame) {
                const Rect r = frame->ScreenRect();
                const float inset = BORDER * scale;
                return shown.x >= r.x + inset && shown.XMax() <= r.XMax() - inset && shown.y >= r.y + inset &&
                       shown.YMax() <= r.YMax() - inset;
            });
            EXPECT_TRUE(isWhole) << steppedLesson << " at " << Service<Screen>().Width() << "x"
                                 << Service<Screen>().Height() << ": \"" << TextOf(text) << "\" ["
                                 << fmt::format("{:.0f},{:.0f} {:.0f}x{:.0f}", shown.x, shown.y, shown.width,
                                                shown.height)
                                 << "] reaches the frame's border or past it";
        }
    }
    /// The key of the line shown, found among the running lesson's lines by its English text.
    std::string ShownLineKey() {
        const BaseTutorialSequence* lesson = Tutorials().ActiveTutorialSequence().Get();
        const std::string node = ShownNode();
        if (!lesson || !IsVisible(node + "/dialogText"))
            return {};
        const std::string shown = TextOf(node + "/dialogText");
        for (int index = 0; index < 20; ++index) {
            const std::string key = fmt::format("tutorial/{}/{:02}", lesson->TutorialId(), index);
            if (const std::optional<std::string> text = LocalizationHelper::TryGetLocalizedString(key);
                text && *text == shown)
                return key;
        }
        return {};
    }
    /// With PELLINOR_PICTURES set, pictures of the step: in English as it stands, and in Thai at 4:3, 16:9 and
    /// 19.5:9.
    void Pictures(const std::string& name) {
        const char* folder = std::getenv("PELLINOR_PICTURES");
        if (!folder)
            return;
        const std::filesystem::path into(folder);
        // A line still typed is not yet known by its key, and would go on typing in English.
        if (!LessonLine().empty())
            WaitUntil([this] { return !ShownLineKey().empty(); }, "the line typed out", 10);
        Shot(into / (name + ".png"));
        TutorialDialogVisualizer& dialog = Tutorials().GetTutorialSequenceHandler().DialogVisualizer();
        ThaiPictures(into, name, ShownLineKey(), [&dialog](const std::string& key) { dialog.SetDialogText(key); });
    }

    /// From the main menu into the character screen, the levelled cadet chosen, the level-up panel filled by its
    /// auto-select and confirmed, the notification closed, and back.
    void PlayLevelUpLesson() {
        WaitForLesson("tut-levelup-01");
        ReadLines(2);
        Take("UITutorialLevelUp/shortcutCadetButton");
        WaitFor("UITutorialLevelUp/characterSelectNode");
        Seconds(0.6);
        ExpectCopyOverTileOf("UITutorialLevelUp/characterSelectNode", "ruvozoda");
        Take("UITutorialLevelUp/characterSelectNode");
        Take("UITutorialLevelUp/levelUpButton");
        Take("UITutorialLevelUp/autoSelectButton");
        Take("UITutorialLevelUp/confirmLevelUpButton");
        Take("AdvanceRarityNotificationPanel/noteClose");
        Take("UITutorialLevelUp/backButton");
        WaitForLessonEnd();
    }

    /// The copy lies on the character list's tile of the cadet whom the lesson trains.
    void ExpectCopyOverTileOf(std::string_view copy, const std::string& characterId) {
        const RectTransform* tile = TutorialHelper::TryGetCadetCharacterSelectNode(characterId);
        ASSERT_TRUE(tile) << "the list shows " << characterId;
        const Rect real = tile->ScreenRect(), shown = RectOf(copy);
        EXPECT_LE(Distance(real.Min(), shown.Min()), 2) << copy << " lies off " << characterId << "'s tile";
        EXPECT_LE(Distance(real.Max(), shown.Max()), 2) << copy << " lies off " << characterId << "'s tile";
    }

    /// The way into the expedition through the copies of Operations, the expedition and its Enter, and the squad's
    /// auto formation.
    void PlaySquadAutoFormationLesson() {
        WaitForLesson("tut-squad-02");
        ReadLine();
        Take("UITutorialSquad/operationButton");
        Take("TutorialCameraCanvas/expeditionButton");
        WaitFor("UITutorialSquad/enterExpeditionButton");
        Seconds(1);
        ExpectStepFits({"UITutorialSquad/enterExpeditionButton"});
        Tap("UITutorialSquad/enterExpeditionButton");
        ReadLine();
        Take("UITutorialSquad/squadAutoFormationButton");
        WaitForLessonEnd();
        // The squad screen names its act again in a new language.
        const std::string act = TextOf("SquadDisplayPanel/stageNameText");
        EXPECT_TRUE(act.starts_with("1-")) << act;
        LocalizationHelper::SetLanguage("TH");
        WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "Thai");
        Seconds(0.3);
        const std::string thai = TextOf("SquadDisplayPanel/stageNameText");
        EXPECT_NE(thai, act) << "the act's name in Thai";
        EXPECT_TRUE(thai.starts_with(act.substr(0, act.find(' ') + 1))) << thai;
        LocalizationHelper::SetLanguage("EN");
        WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "English");
        Seconds(0.3);
    }

    /// The Freshman Course through the copy of Events, its details and its rewards framed in turn.
    void PlayBeginnerTaskLesson() {
        WaitForLesson("tut-beginner-task-01");
        ReadLines(2);
        Take("UITutorial3/specialEventsButton");
        for (int line = 0; line < 2; ++line) {
            WaitFor("rightDialogNode/dialogText");
            Seconds(1);
            ExpectStepFits();
            Tap("tabToContinue");
        }
        WaitForLessonEnd();
    }

    /// The tasks through the copy of their shortcut, the list framed while the last line is read.
    void PlayTaskLesson() {
        WaitForLesson("tut-task-01");
        ReadLines(2);
        Take("UITutorial3/taskShortcutButton");
        WaitFor("rightDialogNode/dialogText");
        WaitUntil([this] { return IsVisible("squareHighlightContainer"); }, "the frame around the tasks");
        Seconds(1);
        ExpectStepFits({"Task_Overlay_Default_Canvas/list", "Task_Overlay_Default_Canvas/dailyToggle",
                        "Task_Overlay_Default_Canvas/weeklyToggle", "Task_Overlay_Default_Canvas/achievementToggle"});
        Tap("tabToContinue");
        WaitForLessonEnd();
    }

    /// A drill or a harvest from the operation board: the copies of its card, a chapter and the act's Enter.
    void PlayAssaultModeLesson(std::string_view id, const std::string& modeCopy, const std::string& chapterCopy,
                               const std::string& modeCard, const std::string& chapterName) {
        WaitForLesson(id);
        // The first lines speak of the mode's card on the board.
        ReadLines(3, {modeCard});
        WaitFor(modeCopy);
        Seconds(1);
        ExpectStepFits({modeCopy});
        Tap(modeCopy);
        // The line names the chapter, whose name on its card it leaves in sight.
        ReadLine({chapterName});
        WaitFor(chapterCopy);
        Seconds(1);
        ExpectStepFits({chapterCopy});
        Tap(chapterCopy);
        // The line asks for an act of the row, which it leaves in sight with what the act asks and pays.
        ReadLine({"actSelection", "actInfo"});
        WaitFor("UITutorialSquad/enterExpeditionButton");
        Seconds(1);
        ExpectStepFits({"UITutorialSquad/enterExpeditionButton", "actSelection", "actInfo"});
        Tap("UITutorialSquad/enterExpeditionButton");
        WaitForLessonEnd();
    }
    void PlayTacticalDrillLesson() {
        PlayAssaultModeLesson("tut-tactical-01", "TutorialCameraCanvas/tacticalDrillButton",
                              "TutorialCameraCanvas/tacticalDrillChapterButton",
                              "OperationsCanvas/tacticalDrillsButton", "TacticalDrillModeNode-rented[0]/modeNameText");
    }
    void PlayAnimaHarvestLesson() {
        PlayAssaultModeLesson("tut-hunt-01", "TutorialCameraCanvas/animaHarvestButton",
                              "TutorialCameraCanvas/animaHarvestChapterButton", "OperationsCanvas/animaHarvestButton",
                              "AnimaHarvestModeNode-rented[1]/modeNameText");
    }

    /// The flash skill's details, materials and confirm framed in turn on the character screen's skill tab.
    void PlaySkillUpgradeLesson() {
        WaitForLesson("tut-skill-01");
        Take("UITutorialLevelUp/skillButton/button");
        WaitFor("skillPanel/skillName");
        WaitUntil([this] { return TextOf("leftDialogNode/dialogText").starts_with("Here is"); }, "the details line");
        Seconds(1);
        ExpectStepFits({"skillPanel/skillName"});
        ExpectFramedWhole({"skillPanel/skillName", "skillPanel/skillDescription", "skillPanel/nextLevel"});
        Tap("tabToContinue");
        Take("UITutorialLevelUp/skillUpgradeButton");
        WaitFor("skillPanel/upgradeGroup");
        for (int line = 0; line < 2; ++line) {
            WaitFor("leftDialogNode/dialogText");
            Seconds(1);
            ExpectStepFits({"skillPanel/skillName", "skillPanel/upgradeGroup"});
            Tap("tabToContinue");
        }
        WaitForLessonEnd();
    }

    /// The reroll campaign's ten-roll through the copies of Recruit and its button, the summary's buttons explained,
    /// one roll again on the real screen and the set kept.
    void PlayRerollLesson() {
        WaitForLesson("tut-reroll-01");
        ReadLine();
        Take("UITutorial3/recruitmentShortcutButton");
        ReadLine();
        Take("UITutorial3/recruitmentTenRollButton");
        SkipTheDrawScene();
        WaitFor("UITutorial3/recruitmentRerollButton", 60);
        ReadLines(2);
        WaitFor("UITutorial3/recruitmentRerollResultButton");
        ReadLine();
        WaitUntilGone("UITutorial3/recruitmentRerollResultButton");
        Take("ResultRecruitOverlayCanvas/rerollButton");
        Take("ConfirmPopup/confirmButton");
        SkipTheDrawScene();
        WaitFor("ResultRecruitOverlayCanvas/continueButton", 60);
        Take("ResultRecruitOverlayCanvas/continueButton");
        Take("ConfirmPopup/confirmButton");
        WaitForLessonEnd();
    }
    void SkipTheDrawScene() {
        WaitFor("ResultRecruitOverlayCanvas/skipButton", 60);
        Seconds(0.5);
        Tap("ResultRecruitOverlayCanvas/skipButton");
        WaitFor("ResultRecruitOverlayCanvas/revealSkipButton", 60);
        Tap("ResultRecruitOverlayCanvas/revealSkipButton");
    }

    /// The friends' pact member page: two lines, the copy of Change Pact Member, and the real choice.
    void PlayPactMemberLesson() {
        WaitForLesson("tut-pact-member-01");
        for (int line = 0; line < 2; ++line) {
            WaitUntil([this] { return !ShownLine().empty() && ShownLine() != lineSeen; }, "a line on the column");
            Seconds(1);
            ExpectStepFits({"pactInfoColumn"});
            ReadLine();
        }
        Take("UITutorial3/changePactMemberButton");
        WaitFor("slotContainer/SquadCharacterSlot-rented");
        WaitUntil([this] { return !ShownLine().empty() && ShownLine() != lineSeen; }, "the line on the choice");
        Seconds(1);
        ExpectStepFits({"pactCharacterSlotGroup"});
        ReadLine();
        WaitForLessonEnd();
        EXPECT_TRUE(IsReported("Tutorial_Complete_pactmember"));
    }

    /// The enhancement tab: its details copy, then its enhance copy, which enhances nothing.
    void PlayEnhancementLesson() {
        WaitForLesson("tut-enhance-01");
        WaitUntil([this] { return !ShownLine().empty(); }, "the first line");
        Seconds(1);
        ExpectStepFits({"CadetOverlayCanvas/enhancementColumn"});
        ReadLine();
        Take("UITutorialLevelUp/enhanceDetailButton");
        Take("UITutorialLevelUp/enhanceButton");
        WaitForLessonEnd();
    }

    /// The bond tab: the first partner through the round opening, then the bond's parts in turn.
    void PlayBondLesson() {
        WaitForLesson("tut-bond-01");
        ReadLine();
        const Ref<UITutorialOverlayCanvas> canvas =
            Tutorials().GetTutorialSequenceHandler().DialogVisualizer().Canvas();
        WaitUntil([&] { return canvas->ShownHighlightCount(false) == 1; }, "the highlight over the first partner");
        Seconds(1);
        const Rect ring = RectTransform::Of(Find("highlightContainer").Get())->ActiveChildRects().at(0)->ScreenRect();
        TapAt(Vector2(ring.x + ring.width / 2, ring.y + ring.height / 2));
        WaitFor("UITutorialLevelUp/bondTypeGroup");
        for (int line = 0; line < 5; ++line) {
            if (line < 4) {
                WaitUntil([this] { return !ShownLine().empty() && ShownLine() != lineSeen; }, "a line on the bond");
                Seconds(1);
                ExpectStepFits({"UITutorialLevelUp/bondStatPanel"});
            }
            ReadLine();
            Seconds(0.2);
            if (!Tutorials().HasActiveTutorialSequence())
                break;
        }
        WaitForLessonEnd();
    }

    /// The hangout: a line, the copy of the partner button, the list of partners and the last line.
    void PlayHangoutLesson() {
        WaitForLesson("tut-hangout-01");
        ReadLine();
        WaitFor("UITutorialHangout/characterSelectionButton");
        Seconds(1);
        // The lines speak of the partner: its panel's title and label stay in sight.
        ExpectStepFits({"UITutorialHangout/characterSelectionButton", "startButton", "partnerPanel"});
        Take("UITutorialHangout/characterSelectionButton");
        WaitFor("candidateList");
        WaitUntil([this] { return !ShownLine().empty() && ShownLine() != lineSeen; }, "the line on the list");
        Seconds(1);
        ExpectStepFits({"candidateList", "startButton", "partnerPanel"});
        ReadLine();
        WaitForLessonEnd();
        // The hangout is written again in a new language.
        const std::string english = TextOf("startButton");
        LocalizationHelper::SetLanguage("TH");
        WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "Thai");
        Seconds(0.3);
        EXPECT_NE(TextOf("startButton"), english) << "the hangout's button in Thai";
        EXPECT_TRUE(TextOf("startButton").starts_with("ใช้เวลากับ")) << TextOf("startButton");
        LocalizationHelper::SetLanguage("EN");
        WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "English");
        Seconds(0.3);
    }

    /// Alchemy: the synthesis explained, then the copies of the refinement and fragmentation rows.
    void PlayAlchemyLesson() {
        WaitForLesson("tut-alchemy-01");
        ReadLine();
        // The second line speaks of the recipes, which a frame holds.
        ReadLine({"UITutorial3/nightbloodObject"});
        Take("UITutorial3/refinementTabButton");
        WaitFor("typeList/refineRow/selected");
        ReadLine();
        Take("UITutorial3/fragmentationTabButton");
        WaitFor("typeList/fragmentRow/selected");
        // The closing lines speak of the recipes the grid lists, of their materials and of crafting them, and leave
        // the purse above the grid in sight.
        ReadLines(2, {"craftingList", "HeaderBarCanvas/currencyPanel", "materialCalculator/material1",
                      "materialCalculator/numberSelector", "materialCalculator/convertButton"});
        WaitForLessonEnd();
    }

    /// The side stories: the board scrolled to the stories, the main and side story copies shown while the lines are
    /// read.
    void PlaySideStoryLesson() {
        WaitForLesson("tut-side-story-01");
        ReadLine();
        for (const std::string copy : {"TutorialCameraCanvas/storyButton", "TutorialCameraCanvas/sideStoryButton"}) {
            WaitFor(copy);
            WaitUntil([this] { return !ShownLine().empty() && ShownLine() != lineSeen; }, "the line on the card");
            Seconds(1);
            ExpectStepFits({copy});
            ReadLine();
        }
        ReadLine();
        WaitForLessonEnd();
        EXPECT_TRUE(IsReported("Tutorial_Complete_sidestory"));
    }

    /// The blitz intensity: the standing, the copy of Intensity, the modifiers opened and framed.
    void PlayBlitzIntensityLesson() {
        WaitForLesson("tut-blitz-intensity-01");
        ReadLine({"frame/scoreInfoPanel", "frame/room1", "frame/room2"});
        ReadLine();
        Take("TutorialBlitzMainPanel/intensityButton");
        WaitFor("intensityLevelPanel");
        ReadLines(2);
        WaitForLessonEnd();
    }

    /// Back to the lobby from a menu, by its Home button or its close.
    void GoHome() {
        for (int tries = 0; tries < 4 && !IsInLobby(); ++tries) {
            for (const char* way :
                 {"SquadPactMemberPanel/closeButton", "headerBarPanel/mainMenuButton", "mainMenuButton",
                  "SpecialEventCanvas/closeButton", "ConfirmPopup/confirmButton", "backButton"})
                if (Offer(way))
                    break;
            Seconds(1.5);
        }
        WaitForLobby();
    }
    /// The menu lessons that follow the recruitment, each met as its condition comes about while the newcomer goes
    /// through the menus: from the lobby after the first recruitment to the lobby again.
    void PlayTheMenuLessons() {
        PlayLevelUpLesson();
        GoHome();
        PlaySquadAutoFormationLesson();
        GoHome();
        PlayBeginnerTaskLesson();
        GoHome();
        PlayTaskLesson();
        GoHome();
        // The operations board offers one of its lessons a visit.
        Press("operationButton");
        PlayAnimaHarvestLesson();
        GoHome();
        Press("operationButton");
        PlayTacticalDrillLesson();
        GoHome();
        Press("operationButton");
        PlayBlitzLesson();
        PlayOnToTheBlitzIntensityLesson();
        Press("operationButton");
        PlaySideStoryLesson();
        GoHome();
        // Then the screens, the first time each is opened.
        Press("headquarterButton");
        WaitFor("stickBase");
        Seconds(1);
        const Vector2 centre = Reach("stickBase");
        DragAt(centre, centre + Vector2(-0.6f, 0.4f) * 100.0f);
        Press("hangoutButton");
        PlayHangoutLesson();
        // The newcomer keeps the partner, does not hang out yet and walks back to the lobby.
        Take("listConfirmButton");
        Take("cancelButton");
        Take("lobbyButton");
        WaitForLobby();
        Press("rightSideMenuButton");
        Press("alchemyButton");
        PlayAlchemyLesson();
        GoHome();
        Press("rightSideMenuButton");
        Press("friendButton");
        Press(fmt::format("tabContainer/tabTemplate[{}]/gameButton", FriendTabTypeEnum::PactMember->SortOrder));
        PlayPactMemberLesson();
        GoHome();
        Press("cadetButton");
        Press("skillTab");
        PlaySkillUpgradeLesson();
        Press("bondTab");
        PlayBondLesson();
        // The cadet whom the level-up lesson raised is far enough up to be enhanced.
        Press("enhancementTab");
        PlayEnhancementLesson();
        GoHome();
        PlayOnToTheRerollLesson();
    }

    /// Plays expedition acts on auto, one after another, until the act that opens the reroll campaign is won: each
    /// battle and its result, and the lesson that the result of that act holds, with its lines read, to the lobby.
    void PlayOnToTheRerollLesson() {
        const auto isRecorded = [this] {
            return Server().ReadPlayer("/Tutorials").find("\"tut-reroll-unlock-01\"") != std::string::npos;
        };
        for (int act = 0; act < 8 && !isRecorded(); ++act) {
            Press("operationButton");
            Press("expeditionButton/operationButton");
            WaitFor("actTitleText");
            Press("enterButton");
            Press("SquadDisplayPanel/deployButton");
            WaitUntil([this] { return Battle() != nullptr; }, "the battle", 60);
            std::string previous;
            WaitUntil(
                [&] {
                    if ((IsVisible("Operation_ExpeditionPanel") || IsInLobby()) && !Battle())
                        return true;
                    const std::string line = ShownLine();
                    if (!line.empty() && line == previous)
                        Offer("tabToContinue");
                    previous = line;
                    // The lesson on the act's result points to its way back to the academy.
                    Offer("returnButtonGroupObject/returnButton");
                    if (Result() && Result()->IsResultPanelShown() && line.empty())
                        Offer("continueButton");
                    Offer("GenericRewardPopup/closeButton");
                    return false;
                },
                "the act's end", BATTLE_LIMIT);
            GoHome();
        }
        EXPECT_TRUE(isRecorded());
        PlayRerollLesson();
        GoHome();
    }

    /// After the blitz lesson the newcomer borrows the pact member offered, deploys both squads and fights the blitz
    /// on auto; back on the blitz screen, the intensity that the win opened brings its lesson.
    void PlayOnToTheBlitzIntensityLesson() {
        Take("SquadPactMemberPanel/confirmButton");
        Take("backButton");
        Take("Blitz_Default_Panel/enterButton");
        WaitUntil([this] { return Battle() != nullptr; }, "the blitz", 60);
        WaitUntil(
            [&] {
                if (IsRunning("tut-blitz-intensity-01"))
                    return true;
                Offer("GenericRewardPopup/closeButton");
                if (Result() && Result()->IsResultPanelShown())
                    Offer("continueButton");
                return false;
            },
            "the blitz's end", BATTLE_LIMIT);
        PlayBlitzIntensityLesson();
        GoHome();
    }

    std::string steppedLesson;
    bool isFirstStepShown = false;
    /// Whether each step is checked in Thai as well as in English.
    bool isThaiChecked = false;
    /// The line on the screen at the last tap.
    std::string lineSeen;

    /// The blitz through the copy of its card: the rooms and the standing explained, a room's squad, the blitz
    /// squads and the pact member list.
    void PlayBlitzLesson() {
        WaitForLesson("tut-blitz-01");
        // The first lines speak of blitz's card on the board.
        ReadLines(2, {"OperationsCanvas/blitzButton"});
        Take("TutorialCameraCanvas/blitzButton");
        WaitFor("Blitz_Default_Panel/room1/squadSettingButton");
        WaitUntil([this] { return TextOf("leftDialogNode/dialogText").starts_with("A blitz has two rooms"); }, "rooms");
        Seconds(1);
        ExpectStepFits({"TutorialBlitzMainPanel/room1", "TutorialBlitzMainPanel/room2"});
        Tap("tabToContinue");
        WaitUntil([this] { return TextOf("rightDialogNode/dialogText").starts_with("Your rank"); }, "the score line");
        Seconds(1);
        ExpectStepFits({"TutorialBlitzMainPanel/scoreInfoPanel"});
        Tap("tabToContinue");
        ReadLine();
        WaitUntil([this] { return IsVisible("TutorialBlitzMainPanel/room2/squadEffect"); }, "the squad buttons");
        Seconds(1);
        ExpectStepFits({"TutorialBlitzMainPanel/room1", "TutorialBlitzMainPanel/room2"});
        Tap("TutorialBlitzMainPanel/room2/squadSettingButton");
        WaitFor("TutorialBlitzSquadPanel/blitz1");
        for (int line = 0; line < 2; ++line) {
            WaitFor("rightDialogNode/dialogText");
            Seconds(1);
            Tap("tabToContinue");
        }
        Take("TutorialBlitzSquadPanel/pactMemberButton");
        WaitFor("TutorialBlitzSquadPactMemberPanel/listFrame");
        // The first line leaves the chosen cadet's card in sight beside the list.
        ReadLine({"TutorialBlitzSquadPactMemberPanel/card"});
        ReadLine();
        WaitForLessonEnd();
    }
};

} // namespace pellinor
