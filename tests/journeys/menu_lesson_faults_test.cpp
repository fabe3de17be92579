#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/os/process_settings.h"
#include "engine/render/screen.h"
#include "engine/scene/asset.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/cadet/states/character_stat_info_state.h"
#include "game/cadet/visualizers/character_stat_info_visualizer.h"
#include "game/cadet/widgets/ui_character_stat_info_panels.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/presentation/input/skill_input_controller.h"
#include "game/combat/skills/handlers/cutscene_skill_handlers.h"
#include "game/combat/skills/handlers/machina_point_handler.h"
#include "game/exploration/hangout_models.h"
#include "game/foundation/events/game_event_service.h"
#include "game/lobby/menu_state_controller.h"
#include "game/lobby/states/lobby_state.h"
#include "game/social/friend_manager.h"
#include "game/tutorial/ui/tutorial_recruitment_visualizer.h"
#include "game/ui/pages/ui_page_loader.h"
#include "journeys/menu_lessons.h"
#include "journeys/newcomer_journey.h"
#include "sandbox/sandbox.h"
#include "support/engine/assets_dir.h"

#include <fstream>
#include <regex>
#include <set>

namespace pellinor {
namespace {

class MenuLessonFaults : public MenuLessons {
protected:
    /// The recruitment lesson from its first line to the free draw.
    void DrawInRecruitmentLesson() {
        WaitForLesson("tut-recruit-01");
        ReadLines(2);
        Press("UITutorial3/recruitmentShortcutButton");
        Press("UITutorial3/recruitmentOneRollButton");
        Press("UITutorial3/recruitmentConfirmButton");
    }
    /// The recruitment lesson from its first line to its end: the free draw, its seal and its result.
    void PlayRecruitmentLesson() {
        DrawInRecruitmentLesson();
        WaitUntil([this] { return IsVisible("Gacha_animation/loopPart"); }, "the seal to wait for its stamp", 60);
        Tap("Gacha_animation/stampArea");
        WaitUntil([this] { return IsVisible("UITutorial3/recruitmentResultButton"); }, "the result", 60);
        Press("UITutorial3/recruitmentResultButton");
        ReadLine();
        Press("UITutorial3/recruitmentHomeButton");
        WaitForLessonEnd();
    }
};

// The cadet whom the level-up lesson trains is the one that the first recruitment gives.
TEST_F(MenuLessonFaults, TheFirstRecruitmentGivesTheCadetWhomTheLevelUpLessonTrains) {
    Server().EditStarter("{" + TutorialsWithout({"tut-recruit-01", "tut-levelup-01"}) + "}");
    FirstStart();
    WaitForLobby();
    ASSERT_EQ(Server().ReadPlayer("/Characters").find("ruvozoda"), std::string::npos) << "no newcomer owns her";

    PlayRecruitmentLesson();
    EXPECT_NE(Server().ReadPlayer("/Characters").find("ruvozoda"), std::string::npos);

    WaitForLobby();
    PlayLevelUpLesson();
    EXPECT_FALSE(IsVisible("errorPopup"));
    EXPECT_NE(Server().ReadPlayer("/Tutorials").find("tut-levelup-01"), std::string::npos);
}

// The character screen shown while the level-up lesson waits, before its shortcut is tapped (opened another way as
// the lesson's page loaded), does not count as the showing that the shortcut brings: the copy of the cadet's tile
// still waits for the tiles of the screen that the shortcut opens, and lies on hers.
TEST_F(MenuLessonFaults, ACharacterScreenShownBeforeTheLevelUpLessonsShortcutLeavesItsCopyOnTheCadetsTile) {
    Server().EditStarter(
        "{" + TutorialsWithout({"tut-levelup-01"}) +
        R"(, "characters": ["ruvozoda", "ashford", "max", "anne", "lily", "vicky", "naru", "jeff", "lan"]})");
    FirstStart();
    WaitForLobby();
    WaitForLesson("tut-levelup-01");
    WaitUntil([this] { return !ShownLine().empty(); }, "the lesson's first line");
    const Ref<BaseGameEventServiceModule> cadetModule =
        Require<GameController>().GetGameEventServiceManager()->TryGetEventServiceModule(GameEventKeys::Cadet::MODULE);
    ASSERT_TRUE(cadetModule);
    cadetModule->RaiseEvent(GameEventKeys::Cadet::SHOWED, std::any());
    PlayLevelUpLesson();
    EXPECT_NE(Server().ReadPlayer("/Tutorials").find("tut-levelup-01"), std::string::npos);
}

// The same holds for the lessons whose copy opens the tasks, the day's events or blitz, which are shown once the server
// has answered: a showing while the lesson waits, before the copy is tapped, does not let the lesson point into the
// menu before the menu is there.
TEST_F(MenuLessonFaults, AMenuShownBeforeALessonsShortcutIsFramedOnlyOnceTheShortcutShowsIt) {
    const struct {
        const char* id;
        std::function<void()> open;
        std::string_view module, shown;
        /// What the menu waits for before it shows.
        const char* request;
        /// What the lesson shows once the menu is there.
        const char* pointer;
        std::function<void()> play;
    } lessons[] = {
        {"tut-beginner-task-01", [] {}, GameEventKeys::SpecialEvent::MODULE,
         GameEventKeys::SpecialEvent::SPECIAL_EVENTS_PANEL_SHOWED, "/api/tasksevent/get", "squareHighlightContainer",
         [this] { PlayBeginnerTaskLesson(); }},
        {"tut-task-01", [] {}, GameEventKeys::Task::MODULE, GameEventKeys::Task::MAIN_PANEL_SHOWED,
         "/api/tasksevent/get", "squareHighlightContainer", [this] { PlayTaskLesson(); }},
        {"tut-blitz-01", [this] { Press("operationButton"); }, GameEventKeys::Blitz::MODULE,
         GameEventKeys::Blitz::BLITZ_PANEL_SHOWED, "/api/BossRaidLeaderboard/get_rank_by_server",
         "TutorialBlitzMainPanel/room1", [this] { PlayBlitzLesson(); }},
    };
    bool isFirst = true;
    for (const auto& [id, open, module, shown, request, pointer, play] : lessons) {
        SCOPED_TRACE(id);
        if (!std::exchange(isFirst, false))
            StartOver();
        Server().EditStarter("{" + TutorialsWithout({id}) + "}");
        FirstStart();
        WaitForLobby();
        open();
        WaitForLesson(id);
        WaitUntil([this] { return !ShownLine().empty(); }, "the lesson's first line");
        const Ref<BaseGameEventServiceModule> menuModule =
            Require<GameController>().GetGameEventServiceManager()->TryGetEventServiceModule(module);
        ASSERT_TRUE(menuModule);
        menuModule->RaiseEvent(shown, std::any());
        // The menu that the copy opens is shown well after the lesson's steps would ease in.
        Server().InjectFault(
            {.path = request, .kind = sandbox::FaultKind::Delay, .always = true, .delay = std::chrono::seconds(2)});
        Object listener;
        int showings = 0;
        bool isPointedBefore = false;
        menuModule->AddListener(shown, &listener, [&](const std::any&) {
            ++showings;
            isPointedBefore = isPointedBefore || IsVisible(pointer);
        });
        play();
        menuModule->RemoveListener(shown, &listener);
        Server().ClearFaults();
        EXPECT_EQ(showings, 1) << "the copy shows the menu";
        EXPECT_FALSE(isPointedBefore) << "the lesson pointed into the menu before the copy showed it";
        EXPECT_NE(Server().ReadPlayer("/Tutorials").find(id), std::string::npos);
    }
}

// A recruitment lesson whose checkpoint is lost after its draw has the game start again, and the lesson is not
// recorded: the next launch offers it again, and its free draw shows the same cadet without giving it twice.
TEST_F(MenuLessonFaults, ARecruitmentLessonLostBeforeItsCheckpointDrawsAgainOnTheNextLaunch) {
    Server().EditStarter("{" + TutorialsWithout({"tut-recruit-01", "tut-levelup-01"}) + "}");
    FirstStart();
    WaitForLobby();
    Server().InjectFault({.path = "/api/Tutorial/Update", .kind = sandbox::FaultKind::Cut});
    AllowError("tut-recruit-01");
    AllowError("/api/Tutorial/Update");
    DrawInRecruitmentLesson();
    WaitFor("errorPopup/okButton");
    EXPECT_EQ(Server().ReadPlayer("/Tutorials").find("tut-recruit-01"), std::string::npos);
    EXPECT_EQ(Server().ReadPlayer("/LootBoxCampaignInfo/lbc-tutorial-0001/OpenAmount"), "1");

    Tap("errorPopup/okButton");
    WaitForState(GameStateType::PressStart);
    PressStart();
    WaitForLobby();
    PlayRecruitmentLesson();
    EXPECT_FALSE(IsVisible("errorPopup"));
    EXPECT_NE(Server().ReadPlayer("/Tutorials").find("tut-recruit-01"), std::string::npos);
    EXPECT_EQ(Server().ReadPlayer("/LootBoxCampaignInfo/lbc-tutorial-0001/OpenAmount"), "1");
    EXPECT_NE(Server().ReadPlayer("/Characters").find("ruvozoda"), std::string::npos);
}

// What the level-up lesson's auto pick shows is what the server takes, and the page counts what the server holds after.
TEST_F(MenuLessonFaults, TheLevelUpLessonsPickIsWhatTheServerTakesAndThePageCountsWhatIsLeft) {
    Server().EditStarter(
        "{" + TutorialsWithout({"tut-levelup-01"}) +
        R"(, "characters": ["ruvozoda", "ashford", "max", "anne", "lily", "vicky", "naru", "jeff", "lan"]})");
    FirstStart();
    WaitForLobby();
    const auto held = [this](const std::string& id) {
        return TryParseInt(Server().ReadPlayer("/InventoryItems/" + id + "/Amount")).value_or(0);
    };
    const int smallBefore = held("card_cadet_1"), largeBefore = held("card_cadet_2");
    WaitForLesson("tut-levelup-01");
    ReadLines(2);
    Take("UITutorialLevelUp/shortcutCadetButton");
    WaitFor("UITutorialLevelUp/characterSelectNode");
    Seconds(0.6);
    Take("UITutorialLevelUp/characterSelectNode");
    Take("UITutorialLevelUp/levelUpButton");
    Take("UITutorialLevelUp/autoSelectButton");
    auto& cadets = *Lobby().GetCadetMenuHandler();
    auto& stats = dynamic_cast<CharacterStatInfoState&>(*cadets.GetSubstateController()->CurrentTab());
    const UIUpgradeStatInfoPanel& panel = *stats.Visualizer()->PlayerPanel()->UpgradePanel();
    Map<std::string, int> shown;
    for (const auto& node : panel.MaterialNodes())
        shown[node->MaterialID()] = node->UsingCount();
    const int usedSmall = stats.UpgradeLevelMaterialUsages().at("card_cadet_1").UsingCount;
    const int usedLarge = stats.UpgradeLevelMaterialUsages().at("card_cadet_2").UsingCount;
    EXPECT_EQ(shown["card_cadet_1"], usedSmall) << "the tile shows the pick that is sent";
    EXPECT_EQ(shown["card_cadet_2"], usedLarge) << "the tile shows the pick that is sent";
    const int coinsBefore = TryParseInt(Server().ReadPlayer("/Wallet/SoftCurrency")).value_or(0);
    const int price = stats.LevelUpPrice();
    EXPECT_EQ(price, (usedSmall * 100 + usedLarge * 500) * 7) << "below the cap every picked point is paid for";
    Take("UITutorialLevelUp/confirmLevelUpButton");
    WaitFor("AdvanceRarityNotificationPanel/noteClose");
    EXPECT_EQ(held("card_cadet_2"), largeBefore - usedLarge) << "the server takes the whole pick";
    EXPECT_EQ(coinsBefore - TryParseInt(Server().ReadPlayer("/Wallet/SoftCurrency")).value_or(0), price);
    Take("AdvanceRarityNotificationPanel/noteClose");
    Take("UITutorialLevelUp/backButton");
    WaitForLessonEnd();
    // The server takes the whole pick; the lesson's own reward, paid as its notification shows, is five of the
    // smallest card, which the player then holds.
    EXPECT_EQ(held("card_cadet_1"), smallBefore - usedSmall + 5);
    Press("levelUpButton");
    WaitFor("PlayerCharacterStatPanel/levelUpPanel");
    Seconds(0.4);
    for (const auto& [id, usage] : stats.UpgradeLevelMaterialUsages())
        EXPECT_EQ(usage.InventoryCount, held(id)) << id << ": the page counts what the server holds";
    for (const auto& node : panel.MaterialNodes())
        EXPECT_EQ(node->InventoryCount(), held(node->MaterialID())) << node->MaterialID();
}

/// Notes news of a task that comes up over a running lesson, or stays over one longer than it takes to hurry away.
class LessonToastFaults : public MenuLessons {
protected:
    void Frame(double seconds) override {
        MenuLessons::Frame(seconds);
        const bool isShown = IsVisible("ToastPopup_Panel/messageText");
        const bool isLesson = Tutorials().HasActiveTutorialSequence();
        overLesson = isShown && isLesson ? overLesson + seconds : 0;
        if (isShown && isLesson && (!wasShown || overLesson > 1))
            toastsOverLessons.insert(TextOf("ToastPopup_Panel/messageText"));
        wasShown = isShown;
    }
    std::set<std::string> toastsOverLessons;
    bool wasShown = false;
    double overLesson = 0;
};

// The level up progresses the Freshman Course; its news waits until no lesson runs, instead of lying over the lesson's
// copies, and a line already up when the next lesson starts hurries away instead of lying over its first line.
TEST_F(LessonToastFaults, NewsOfATaskWaitsWhileALessonRuns) {
    Server().EditStarter(
        "{" + TutorialsWithout({"tut-levelup-01", "tut-squad-02"}) +
        R"(, "characters": ["ruvozoda", "ashford", "max", "anne", "lily", "vicky", "naru", "jeff", "lan"]})");
    FirstStart();
    WaitForLobby();
    PlayLevelUpLesson();
    GoHome();
    WaitForLesson("tut-squad-02");
    ReadLine();
    Seconds(3);
    EXPECT_TRUE(toastsOverLessons.empty()) << "over a lesson: " << *toastsOverLessons.begin();
}

// After the machina lesson's skill the battle is the player's: every flash or cross skill of the squad builds points.
TEST_F(NewcomerJourney, AfterTheMachinaLessonTheSquadsSkillsBuildMachinaPoints) {
    Server().EditStarter("{" + TutorialsWithout({"tut-cb-03"}) + "}");
    FirstStart();
    WaitForLobby();
    Press("operationButton");
    Press("expeditionButton/operationButton");
    WaitFor("actTitleText");
    Press("enterButton");
    Press("SquadDisplayPanel/deployButton");
    WaitForLesson("tut-cb-03");
    FollowTheLessonUntil([this] { return IsVisible("CombatTutorialPanel3/machinaWheelHandGuiding"); },
                         "the wheel's prompt", 300);
    Seconds(1);
    Input& input = Service<Input>();
    const Vector2 wheel = Reach("CombatTutorialPanel3/wheel");
    input.FeedMouseMove(wheel);
    input.FeedMouseButton(true);
    Frames(10);
    const Vector2 skill = Reach("CombatTutorialPanel3/tutorialSkill");
    for (int step = 1; step <= 12; ++step) {
        input.FeedMouseMove(Lerp(wheel, skill, float(step) / 12));
        Frames(1);
    }
    Frames(10);
    input.FeedMouseButton(false);
    WaitUntil([this] { return IsVisible("machinaCutinPanel/text=Rally"); }, "the machina skill's cut-in", 10);
    WaitUntil([this] { return HasTutorial("tut-cb-03"); }, "the machina lesson's checkpoint", 60);
    GameplayController& fight =
        *static_cast<BaseGameplayingState&>(*Machine().TryGetStateByIndex(GameStateType::GamePlaying))
             .GameplayController();
    int ownSkills = 0, gained = 0;
    int last = fight.GetMachinaPointHandler()->CurrentMachinaPoint();
    EXPECT_EQ(last, 0) << "the lesson's skill spends the three points that the battle starts with";
    const auto count = [&](ISkillUser* user) {
        if (user && user->GetGameplayFaction() == GameplayFactionEnum::Player)
            ++ownSkills;
    };
    Object listener;
    fight.GetFlashSkillHandler()->EventSkillPrestart.Add(&listener, count);
    fight.GetCrossSkillHandler()->EventSkillPrestart.Add(&listener, count);
    WaitUntil(
        [&] {
            for (const char* slot : {"flashSkillPanel/slot1", "flashSkillPanel/slot2", "flashSkillPanel/slot3"})
                if (!Result())
                    Offer(slot);
            const int now = fight.GetMachinaPointHandler()->CurrentMachinaPoint();
            gained += std::max(0, now - last);
            last = now;
            return Result() && Result()->IsResultPanelShown();
        },
        "the result", 600);
    fight.GetFlashSkillHandler()->EventSkillPrestart.Remove(&listener);
    fight.GetCrossSkillHandler()->EventSkillPrestart.Remove(&listener);
    EXPECT_GT(ownSkills, 0) << "the squad's flash skills are used after the lesson";
    EXPECT_EQ(gained, ownSkills) << "a point for every flash or cross skill of the squad";
}

// A squad without the cadet whose machina skill the lesson fires: the release on the skill is logged as such, and the
// battle is handed back as after the skill, running, with taps answering, to its result and checkpoints.
TEST_F(NewcomerJourney, AMachinaLessonWithoutItsCadetGivesTheBattleBackAndEndsRecorded) {
    Server().EditStarter(
        "{" + TutorialsWithout({"tut-cb-03"}) +
        R"(, "characters": ["sara", "max", "anne", "lily"], "squad": ["sara", "max", "anne", "lily"]})");
    FirstStart();
    WaitForLobby();
    Press("operationButton");
    Press("expeditionButton/operationButton");
    WaitFor("actTitleText");
    Press("enterButton");
    Press("SquadDisplayPanel/deployButton");
    WaitForLesson("tut-cb-03");
    FollowTheLessonUntil([this] { return IsVisible("CombatTutorialPanel3/machinaWheelHandGuiding"); },
                         "the wheel's prompt", 300);
    Seconds(1);
    ExpectError("DoMachinaTutorialSequenceRoutine: Fail to get character with id ashford.");
    Input& input = Service<Input>();
    const Vector2 wheel = Reach("CombatTutorialPanel3/wheel");
    input.FeedMouseMove(wheel);
    input.FeedMouseButton(true);
    Frames(10);
    const Vector2 skill = Reach("CombatTutorialPanel3/tutorialSkill");
    for (int step = 1; step <= 12; ++step) {
        input.FeedMouseMove(Lerp(wheel, skill, float(step) / 12));
        Frames(1);
    }
    Frames(10);
    input.FeedMouseButton(false);
    WaitUntil([this] { return HasTutorial("tut-cb-03") && HasTutorial("tut-squad-01"); }, "the checkpoints", 60);
    EXPECT_FALSE(IsVisible("CombatTutorialPanel3/wheel"));
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    GameplayController& fight =
        *static_cast<BaseGameplayingState&>(*Machine().TryGetStateByIndex(GameStateType::GamePlaying))
             .GameplayController();
    EXPECT_FALSE(fight.GetSkillInputController()->IsTapInputBlocked());
    WaitUntil([this] { return Result() && Result()->IsResultPanelShown(); }, "the result", 600);
}

// The machina lesson's battle credits its song in the corner that the wheel leaves free; the hint that a tap goes on
// finds a place that hides neither, at each shape.
TEST_F(MenuLessonFaults, TheMachinaLessonsHintLeavesTheWheelAndTheSongCreditInSight) {
    // The credit is for a player who hears the music; the tests play without sound, which leaves it out.
    ProcessSettings& settings = Service<ProcessSettings>();
    const AudioOutput heard = std::exchange(settings.audioOutput, AudioOutput::Buffer);
    const auto restore = std::shared_ptr<void>(nullptr, [&settings, heard](void*) { settings.audioOutput = heard; });
    Server().EditStarter("{" + TutorialsWithout({"tut-cb-03"}) + "}");
    FirstStart();
    WaitForLobby();
    Press("operationButton");
    Press("expeditionButton/operationButton");
    WaitFor("actTitleText");
    Press("enterButton");
    Press("SquadDisplayPanel/deployButton");
    WaitForLesson("tut-cb-03");
    WaitUntil([this] { return !ShownLine().empty() && IsVisible("continueHint"); }, "the lesson's first line", 60);
    Seconds(1);
    ASSERT_TRUE(IsVisible("GameplayPanel/song/composerNameText"));
    for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {1560, 720}}) {
        Service<Screen>().SetSize(width, height);
        Seconds(0.3);
        ASSERT_TRUE(IsVisible("continueHint"));
        const Rect hint = RectOf("continueHint");
        for (const char* shown : {"GameplayPanel/song", "GameplayPanel/machinaPanel/wheel"})
            EXPECT_FALSE(hint.Overlaps(RectOf(shown)))
                << "the hint lies on " << shown << " at " << width << "x" << height;
    }
    Service<Screen>().SetSize(1280, 720);
    Seconds(0.3);
    Pictures("tutorial-machina-first-line");
}

// After the first recruitment the menu lessons follow one another as the newcomer goes through the menus and plays
// on: a blitz run opens the intensity, whose lesson waits for the standing that the blitz screen has once the lobby is
// loaded again; the expedition's acts on auto open the reroll.
TEST_F(MenuLessonFaults, TheMenuLessonsFollowOneAnotherAsTheMenusAreOpened) {
    Server().EditStarter(R"({"tutorials": ["tut-umbra-01", "tut-opening-01", "tut-prologue-story-01",
        "tut-prologue-story-02", "tut-squad-01", "tut-cb-03", "tut-recruit-01"],
        "characters": ["ashford", "max", "anne", "lily", "vicky", "naru", "jeff", "lan", "vistamaria", "ruvozoda"]})");
    FirstStart();
    WaitForLobby();
    PlayTheMenuLessons();
    for (const char* id :
         {"tut-levelup-01", "tut-squad-02", "tut-beginner-task-01", "tut-task-01", "tut-hunt-01", "tut-tactical-01",
          "tut-blitz-01", "tut-side-story-01", "tut-hangout-01", "tut-alchemy-01", "tut-pact-member-01", "tut-skill-01",
          "tut-bond-01", "tut-enhance-01", "tut-blitz-intensity-01", "tut-reroll-unlock-01", "tut-reroll-01"})
        EXPECT_NE(Server().ReadPlayer("/Tutorials").find(id), std::string::npos) << id;
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    EXPECT_TRUE(Warnings().empty()) << Warnings().front();
}

// A lesson left halfway by a quit is not recorded, and starts again from its first line on the next launch.
TEST_F(MenuLessonFaults, AMenuLessonLeftHalfwayByAQuitStartsAgainOnTheNextLaunch) {
    Server().EditStarter(
        "{" + TutorialsWithout({"tut-levelup-01"}) +
        R"(, "characters": ["ruvozoda", "ashford", "max", "anne", "lily", "vicky", "naru", "jeff", "lan"]})");
    FirstStart();
    WaitForLobby();
    WaitForLesson("tut-levelup-01");
    ReadLines(2);
    Take("UITutorialLevelUp/shortcutCadetButton");
    Take("UITutorialLevelUp/characterSelectNode");
    WaitFor("UITutorialLevelUp/levelUpButton");
    const std::string xp = Server().ReadPlayer("/Characters/0/XP");

    RestartGame();
    WaitForState(GameStateType::PressStart);
    PressStart();
    WaitForLobby();
    EXPECT_EQ(Server().ReadPlayer("/Tutorials").find("tut-levelup-01"), std::string::npos);
    EXPECT_EQ(Server().ReadPlayer("/Characters/0/XP"), xp);
    WaitForLesson("tut-levelup-01");
    WaitFor("leftDialogNode/dialogText");
    Seconds(1);
    EXPECT_EQ(TextOf("leftDialogNode/dialogText"), "Lesson notes raise a cadet's level.");
    EXPECT_TRUE(IsVisible("lobbyPanel")) << "the lesson starts again in the main menu";
    PlayLevelUpLesson();
    EXPECT_NE(Server().ReadPlayer("/Tutorials").find("tut-levelup-01"), std::string::npos);
    EXPECT_NE(Server().ReadPlayer("/Characters/0/XP"), xp);
}

// A lesson whose overlay cannot load, for the tutorial canvas under its copies does not, gives itself up before it
// shows anything instead of holding the tutorials for good: the menus stay free, nothing is recorded, the next lesson
// is still offered, and once the canvas loads again the lesson comes back on the next launch. One lesson of each kind
// of set-up: the main menu's shortcut, an operation board's overlays and a menu's own page.
TEST_F(MenuLessonFaults, ALessonWhoseOverlayCannotLoadGivesUpAndComesBackOnTheNextLaunch) {
    const std::vector<std::string_view> lessons = {"tut-task-01", "tut-tactical-01", "tut-alchemy-01"};
    Server().EditStarter("{" + TutorialsWithout(lessons) + "}");
    const std::string overlay = "tutorial/overlay.xml";
    std::ifstream file(AssetsDir() / "content" / overlay, std::ios::binary);
    const std::string original{std::istreambuf_iterator<char>(file), {}};
    ASSERT_NE(original.find("UITutorialOverlayCanvas"), std::string::npos);
    const std::string givenUp = "the tutorial's overlay can't be loaded, the tutorial is given up";
    for (const char* error : {"TutorialOverlayCanvas", "Canvas can not be null.", "can't be completed for tutorial id",
                              "could not start; it is offered again after the next restart",
                              "ResetCanvasSortingOrder: can't reset canvas sorting order due to missing ref"})
        AllowError(error);
    AllowError(givenUp);
    StartGame();
    ChooseLanguageAndAcceptTerms();
    Download();
    // The downloaded content is in; the canvas is then taken out of it.
    WaitFor("loginPanel/guestBtn");
    AssetLibrary::MountFile(overlay, "<assets/>");
    SignInAsGuestAndStart();
    WaitForLobby();

    const auto expectGivenUp = [&](int count, std::string_view lesson) {
        WaitUntil([&] { return CountLogged(givenUp) >= count; }, lesson);
        WaitForLessonEnd();
        EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay")) << lesson;
        EXPECT_EQ(Server().ReadPlayer("/Tutorials").find(lesson), std::string::npos) << lesson;
    };
    expectGivenUp(1, "tut-task-01");
    Tap("quickMenuPanelPanel/tasksButton");
    WaitFor("Task_Overlay_Default_Canvas/list");
    GoHome();
    Press("operationButton");
    expectGivenUp(2, "tut-tactical-01");
    GoHome();
    Press("rightSideMenuButton");
    Press("alchemyButton");
    expectGivenUp(3, "tut-alchemy-01");
    GoHome();
    Seconds(1);
    EXPECT_FALSE(Tutorials().HasActiveTutorialSequence()) << "a lesson given up is not offered again at once";

    AssetLibrary::MountFile(overlay, original);
    RestartGame();
    WaitForState(GameStateType::PressStart);
    PressStart();
    WaitForLobby();
    PlayTaskLesson();
    EXPECT_NE(Server().ReadPlayer("/Tutorials").find("tut-task-01"), std::string::npos);

    // The operation board's own canvas, which the copies of its cards stand on, gives the board's lesson up as well.
    const std::string camera = "tutorial/camera.xml";
    std::ifstream cameraFile(AssetsDir() / "content" / camera, std::ios::binary);
    const std::string cameraOriginal{std::istreambuf_iterator<char>(cameraFile), {}};
    ASSERT_NE(cameraOriginal.find("UITutorialCameraCanvas"), std::string::npos);
    AllowError("TutorialCameraCanvas");
    AssetLibrary::MountFile(camera, "<assets/>");
    GoHome();
    Press("operationButton");
    expectGivenUp(4, "tut-tactical-01");
    EXPECT_NO_THROW(Reach("OperationsCanvas/tacticalDrillsButton")) << "the board takes presses";
    AssetLibrary::MountFile(camera, cameraOriginal);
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

// A lesson left by a quit starts again on the next day's launch, as the day's login reward opens the events by
// themselves: the lesson's line and its tap-to-go-on layer wait till the player has closed them, and then come.
TEST_F(MenuLessonFaults, ALessonThatStartsAsTheDaysEventsOpenByThemselvesWaitsTillTheyAreClosed) {
    const auto isMenu = [](MenuStateTypeEnum menu) {
        const Ref<LobbyState> lobby = TutorialHelper::TryGetLobbyState();
        return lobby && lobby->GetMenuStateController() && lobby->GetMenuStateController()->IsCurrentState(menu);
    };
    Server().EditStarter("{" + TutorialsWithout({"tut-squad-02"}) + "}");
    FirstStart();
    WaitForLobby();
    WaitForLesson("tut-squad-02");
    RestartGame();
    Server().EditPlayer(R"({"EventLoginStatus": {"login-daily-01": {
        "LastClaimedDateTime": "2000-01-01T00:00:00Z", "IsTodayClaimed": false}}})");
    WaitForState(GameStateType::PressStart);
    PressStart();
    WaitUntil([&] { return isMenu(MenuStateTypeEnum::SpecialEvent); }, "the events by themselves");
    WaitFor("GenericRewardPopup/closeButton");
    Seconds(0.8);
    EXPECT_FALSE(IsVisible("tutorialDialogPanel/continueHint")) << "a hint with no line over the events";
    Tap("GenericRewardPopup/closeButton");
    WaitUntilGone("GenericRewardPopup");
    Seconds(1);
    Press("closeButton");
    WaitUntil([&] { return isMenu(MenuStateTypeEnum::MainMenu); }, "the main menu");
    WaitForLesson("tut-squad-02");
    WaitUntil([this] { return !ShownLine().empty(); }, "the lesson's first line");
}

// The copies of the recruitment lessons' page that no lesson shows yet stand on their controls, read as they do and
// raise their events: the side-menu button over the lobby, a task's shortcut over the first task, an act's enter
// button over the expedition's, and the partner button over the hangout's, filled from a partner's bond.
TEST_F(MenuLessonFaults, TheRecruitmentPagesSpareCopiesLieOnTheirControlsAndRaiseTheirEvents) {
    Server().EditStarter("{" + TutorialsWithout({}) + "}");
    FirstStart();
    WaitForLobby();
    const char* folder = std::getenv("PELLINOR_PICTURES");
    const auto picture = [&](const std::string& name) {
        if (folder)
            Shot(std::filesystem::path(folder) / ("recruitment-page-" + name + ".png"));
    };
    Owned<TutorialRecruitmentVisualizer> page = MakeOwned<TutorialRecruitmentVisualizer>();
    page->Load();
    WaitUntil([&] { return page->CurrentState() == TutorialPageState::Loaded; }, "the page");
    EXPECT_EQ(page->GetCurrentConfiguration(), Require<UIPageLoader>().CurrentUIConfiguration());
    int taps = 0;
    const auto tapped = [&taps] { ++taps; };
    page->EventMenuHamburgerButtonClicked.Add(&listener, tapped);
    page->EventTaskObjectiveShortcutButtonClicked.Add(&listener, tapped);
    page->EventEnterButtonClicked.Add(&listener, tapped);
    page->EventHangoutCharacterSelectionButtonClicked.Add(&listener, tapped);
    // Where the screen below is not known to read as the copy does, the copy is held to the control's place alone.
    const auto expectFitsAndTap = [&](const std::string& copy, const std::string& name,
                                      std::optional<Rect> real = std::nullopt) {
        WaitFor(copy);
        Seconds(0.5);
        if (!real) {
            EXPECT_THAT(LessonFit(*this).Faults(), testing::IsEmpty()) << name;
        } else {
            const Rect shown = RectOf(copy);
            EXPECT_LE(Distance(shown.Min(), real->Min()), 2) << copy << " lies off its control";
            EXPECT_LE(Distance(shown.Max(), real->Max()), 2) << copy << " lies off its control";
        }
        picture(name);
        const int before = taps;
        Tap(copy);
        Seconds(0.2);
        EXPECT_EQ(taps, before + 1) << "a tap on " << copy;
    };

    page->SetActiveMenuHamburger(true);
    expectFitsAndTap("UITutorial3/menuHamburgerButton", "side-menu");
    page->SetActiveMenuHamburger(false);

    Press("tasksButton");
    WaitFor("Task_Overlay_Default_Canvas/list");
    // The first task's button, a claim or a go as the task stands; the screen counts upwards.
    WaitFor("nodeTemplate/shortcutButton");
    Seconds(0.5);
    std::optional<Rect> firstTaskButton;
    for (const char* button : {"nodeTemplate/shortcutButton", "nodeTemplate/claimButton"})
        for (const Ref<SceneObject>& shown : FindAll(button))
            if (const Rect r = RectTransform::Of(shown.Get())->ScreenRect();
                !firstTaskButton || r.y > firstTaskButton->y)
                firstTaskButton = r;
    ASSERT_TRUE(firstTaskButton) << "the tasks show a button";
    page->SetActiveTaskObjectiveShortcut(true);
    expectFitsAndTap("UITutorial3/taskObjectiveShortcutButton", "task-shortcut", firstTaskButton);
    page->SetActiveTaskObjectiveShortcut(false);
    EXPECT_FALSE(IsVisible("UITutorial3/taskNodeObject")) << "the task node goes with its shortcut";
    Press("headerBarPanel/mainMenuButton");
    WaitForLobby();

    Press("operationButton");
    Press("expeditionButton/operationButton");
    WaitFor("actTitleText");
    const std::string realEnter = TextOf("Operation_ExpeditionPanel/enterButton/buttonText");
    page->SetupEnterActButton(std::stoi(realEnter.substr(realEnter.find_last_of(' ') + 1)));
    page->SetActiveEnterButton(true);
    EXPECT_EQ(TextOf("UITutorial3/enterButton/buttonText"), realEnter);
    expectFitsAndTap("UITutorial3/enterButton", "enter");
    page->SetActiveEnterButton(false);
    GoHome();

    Press("headquarterButton");
    WaitFor("stickBase");
    Seconds(1);
    const Vector2 centre = Reach("stickBase");
    DragAt(centre, centre + Vector2(-0.6f, 0.4f) * 100.0f);
    Press("hangoutButton");
    WaitFor("partnerButton");
    page->SetupHangoutCharacterSelectionButton({.CharacterId = "ashford",
                                                .BondLevel = 3,
                                                .BondXP = 20,
                                                .NextBondLevelXPRequired = 100,
                                                .BondType = BondTypeEnum::Friend});
    page->SetActiveHangoutCharacterSelectionButton(true);
    WaitFor("UITutorial3/characterSelectionButton");
    Seconds(0.5);
    EXPECT_EQ(TextOf("UITutorial3/characterSelectionButton/partnerName"), "Ashford");
    const Rect copy = RectOf("UITutorial3/characterSelectionButton"), real = RectOf("partnerButton");
    EXPECT_LE(Distance(copy.Min(), real.Min()), 2) << "the partner copy lies off the partner button";
    EXPECT_LE(Distance(copy.Max(), real.Max()), 2) << "the partner copy lies off the partner button";
    picture("partner");
    const int before = taps;
    Tap("UITutorial3/characterSelectionButton");
    Seconds(0.2);
    EXPECT_EQ(taps, before + 1) << "a tap on the partner copy";
    page->Dispose();
}

// Every menu lesson is played by taps on what it points to alone, and its lines stand clear of the controls and
// frames its steps point at, at 16:9, 4:3 and 19.5:9.
struct LessonShape {
    const char* name;
    int width, height;
};

class EachMenuLessonAtAShape : public MenuLessons, public testing::WithParamInterface<LessonShape> {};

// Each screen shape plays every menu lesson in a game of its own, so that the shapes run side by side.
TEST_P(EachMenuLessonAtAShape, IsPlayedByItsCopiesWithItsLinesClearOfWhatTheyPointAt) {
    const auto press = [this](std::initializer_list<const char*> paths) {
        return [this, paths = std::vector<const char*>(paths)] {
            for (const char* path : paths)
                Press(path);
        };
    };
    const auto restartToLobby = [this] {
        RestartGame();
        WaitForState(GameStateType::PressStart);
        PressStart();
        WaitForLobby();
    };
    struct Lesson {
        const char* id;
        std::function<void()> open;
        std::function<void()> play;
        /// What the starter holds besides, as the lessons before would have left it.
        const char* starter = "";
    };
    const Lesson lessons[] = {
        {"tut-levelup-01", [] {}, [this] { PlayLevelUpLesson(); },
         R"(, "characters": ["ruvozoda", "ashford", "max", "anne", "lily", "vicky", "naru", "jeff", "lan"])"},
        {"tut-squad-02", [] {}, [this] { PlaySquadAutoFormationLesson(); }, R"(, "squad": ["ashford"])"},
        {"tut-reroll-01",
         [&] {
             // The act that opens the reroll campaign is won.
             Server().EditPlayer(R"({"GameProgressions": {"Missions": {"ActProgression": {
                 "exped_01_n_05": {"CompletedObjectives": ["obj-clear"]}}}}})");
             restartToLobby();
         },
         [this] { PlayRerollLesson(); }},
        {"tut-beginner-task-01", [] {}, [this] { PlayBeginnerTaskLesson(); }},
        {"tut-task-01", [] {}, [this] { PlayTaskLesson(); }},
        {"tut-hunt-01", press({"operationButton"}), [this] { PlayAnimaHarvestLesson(); }},
        {"tut-tactical-01", press({"operationButton"}), [this] { PlayTacticalDrillLesson(); }},
        {"tut-blitz-01", press({"operationButton"}), [this] { PlayBlitzLesson(); }},
        {"tut-blitz-intensity-01",
         [&] {
             Server().EditPlayer(R"({"ActiveBossRaid": {"HighestDifficultyCleared": "easy"}})");
             restartToLobby();
             Press("operationButton");
             Seconds(1);
             Press("blitzButton/operationButton");
         },
         [this] { PlayBlitzIntensityLesson(); }},
        {"tut-side-story-01", press({"operationButton"}), [this] { PlaySideStoryLesson(); }},
        {"tut-hangout-01",
         [this] {
             Press("headquarterButton");
             WaitFor("stickBase");
             Seconds(1);
             const Vector2 centre = Reach("stickBase");
             DragAt(centre, centre + Vector2(-0.6f, 0.4f) * 100.0f);
             Press("hangoutButton");
         },
         [this] { PlayHangoutLesson(); }},
        {"tut-alchemy-01", press({"rightSideMenuButton", "alchemyButton"}), [this] { PlayAlchemyLesson(); }},
        {"tut-pact-member-01",
         [this] {
             Press("rightSideMenuButton");
             Press("friendButton");
             Press(fmt::format("tabContainer/tabTemplate[{}]/gameButton", FriendTabTypeEnum::PactMember->SortOrder));
         },
         [this] { PlayPactMemberLesson(); }},
        {"tut-enhance-01",
         [&] {
             const std::string characters = std::regex_replace(Server().ReadPlayer("/Characters"),
                                                               std::regex(R"("XP": ?[0-9]+)"), R"("XP": 100000)");
             Server().EditPlayer(R"({"Characters": )" + characters + "}");
             restartToLobby();
             Press("cadetButton");
             Press("enhancementTab");
         },
         [this] { PlayEnhancementLesson(); }},
        {"tut-skill-01", press({"cadetButton", "skillTab"}), [this] { PlaySkillUpgradeLesson(); }},
        {"tut-bond-01", press({"cadetButton", "bondTab"}), [this] { PlayBondLesson(); }},
    };
    const char* only = std::getenv("PELLINOR_LESSON");
    isThaiChecked = true;
    bool isFirst = true;
    const auto [name, width, height] = GetParam();
    // Pictures are taken at 16:9 alone.
    if (std::getenv("PELLINOR_PICTURES") && width != 1280)
        GTEST_SKIP() << "pictures are taken at 16:9 alone";
    for (const Lesson& lesson : lessons) {
        if (only && lesson.id != std::string_view(only))
            continue;
        SCOPED_TRACE(fmt::format("{} at {}x{}", lesson.id, width, height));
        if (!std::exchange(isFirst, false))
            StartOver();
        Service<Screen>().SetSize(width, height);
        Server().EditStarter("{" + TutorialsWithout({lesson.id}) + lesson.starter + "}");
        FirstStart();
        WaitForLobby();
        try {
            lesson.open();
            lesson.play();
        } catch (const std::exception& error) {
            ADD_FAILURE() << lesson.id << " at " << width << "x" << height << ": " << error.what();
            continue;
        }
        EXPECT_NE(Server().ReadPlayer("/Tutorials").find(lesson.id), std::string::npos) << lesson.id;
        EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    }
}

INSTANTIATE_TEST_SUITE_P(MenuLessonFaults, EachMenuLessonAtAShape,
                         testing::Values(LessonShape{"SixteenByNine", 1280, 720},
                                         LessonShape{"FourByThree", 1440, 1080}, LessonShape{"TallPhone", 1560, 720}),
                         [](const testing::TestParamInfo<LessonShape>& info) { return info.param.name; });

} // namespace
} // namespace pellinor
