#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "game/data/game_data_manager.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/services/localization/localization_helper.h"
#include "game/tasks/states/tasks_menu_state.h"
#include "game/tutorial/runner/tutorial_sequence_handler.h"
#include "game/tutorial/sequence/base_tutorial_main_menu_sequence.h"
#include "game/tutorial/sequence/base_tutorial_sequence.h"
#include "game/tutorial/state/tutorial_state_controller.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/tutorial/ui/tutorial_dialog_visualizer.h"
#include "game/tutorial/ui/tutorial_story_mode_visualizer.h"
#include "journeys/dark_layer_check.h"
#include "journeys/road_journey.h"
#include "sandbox/sandbox.h"

#include <cstdlib>
#include <filesystem>

namespace pellinor {
namespace {

/// Every tutorial done but the squad one; the new player's own cadets, among them the one whom the squad tutorial
/// places.
constexpr std::string_view STARTER = R"({
  "tutorials": ["tut-umbra-01", "tut-opening-01", "tut-prologue-story-01", "tut-prologue-story-02", "tut-squad-02",
    "tut-cb-03", "tut-recruit-01", "tut-levelup-01", "tut-reroll-unlock-01", "tut-reroll-01", "tut-beginner-task-01",
    "tut-task-01", "tut-hunt-01", "tut-tactical-01", "tut-blitz-01", "tut-blitz-intensity-01", "tut-side-story-01",
    "tut-hangout-01", "tut-alchemy-01", "tut-pact-member-01", "tut-enhance-01", "tut-skill-01", "tut-bond-01", "tut-cs-01"]
})";

/// A menu tutorial that points a round highlight at the main menu's real operation button and, when the player taps
/// it, presses that button through the main menu's game event, then records its checkpoint.
class HighlightedOperationSequence : public BaseTutorialMainMenuSequence {
public:
    using BaseTutorialMainMenuSequence::BaseTutorialMainMenuSequence;

    std::string TutorialId() const override { return "tut-cb-03"; }
    std::string RequiredTutorialId() const override { return ""; }
    bool CanStartSequence() const override { return target && BaseTutorialMainMenuSequence::CanStartSequence(); }
    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> data, std::vector<Shared<TutorialDialogData>>,
                                           Callback<bool> callback) override {
        ++setups;
        IsTutorialStarted = true;
        SetupEventModules();
        co_await BaseTutorialMainMenuSequence::DoSetupTutorialSequenceRoutine(
            data, {GameDataManager->TryGetTutorialDialogData("tut-squad-01-00")}, callback);
    }

    /// The operation button's centre in screen pixels; the sequence waits for it.
    std::optional<Vector3> target;
    int setups = 0;

protected:
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override {
        co_await WaitMainMenuAvailable();
        RaiseEventSetBlackOverlayActiveStatus(true);
        co_await WaitDialog();
        RaiseEventSetContinueButtonActiveStatus(false);
        RaiseEventSetRightDialogNodeActiveStatus(false);
        const Ref<UITutorialOverlayCanvas> canvas =
            GameController->GetTutorialStateController()->GetTutorialSequenceHandler().DialogVisualizer().Canvas();
        const auto isTapped = std::make_shared<bool>(false);
        canvas->EventHighlightButtonClicked.Add(this, [isTapped] { *isTapped = true; });
        ShowHighlightUI({*target}, true, true, Vector2(520, 180));
        co_await WaitUntil([isTapped] { return *isTapped; });
        canvas->EventHighlightButtonClicked.Remove(this);
        HideHighlightUI();
        CloseAllDialog();
        RaiseEventSetDialogActiveStatus(false);
        RaiseMainMenuEventModule(GameEventKeys::MainMenu::OPERATION_BUTTON_CLICKED);
        co_await WaitUntil([] { return TutorialHelper::IsOperationSelectionMainPanelShowed(); });
        co_await WaitBackendRequest();
        Cleanup();
        co_await BaseTutorialMainMenuSequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
    }
};

/// A tutorial that begins in the tasks menu once the test offers it, and ends at once. It notes whether a navigation
/// was under way when it was made active.
class TasksMenuSequence : public BaseTutorialSequence {
public:
    using BaseTutorialSequence::BaseTutorialSequence;

    std::string TutorialId() const override { return "tut-cb-03"; }
    std::string RequiredTutorialId() const override { return ""; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }
    bool CanStartSequence() const override {
        if (!isOffered || isActivated || !TutorialHelper::IsEnterMainmenuState<TasksMenuState>())
            return false;
        isActivated = true;
        const Ref<StateNavigationManager> navigation = GameController->GetStateNavigationManager().Get();
        wasNavigatingWhenActivated = navigation && navigation->IsNavigating();
        return true;
    }

    bool isOffered = false;
    mutable bool isActivated = false, wasNavigatingWhenActivated = false;
};

/// The menu tutorials and their pages, taken by a new player over the real screens.
class TutorialJourney : public RoadJourney {
protected:
    TutorialStateController& Tutorials() { return *Require<GameController>().GetTutorialStateController(); }
    bool IsSquadTutorialRunning() {
        return Tutorials().ActiveTutorialSequence() &&
               Tutorials().ActiveTutorialSequence()->TutorialId() == "tut-squad-01";
    }
    /// A copy stands where the real control stands, to within a pixel.
    void ExpectOver(std::string_view copy, std::string_view real) {
        const Rect a = RectOf(copy), b = RectOf(real);
        for (const auto& [x, y] : {std::pair{a.x, b.x}, {a.y, b.y}, {a.width, b.width}, {a.height, b.height}})
            EXPECT_NEAR(x, y, 1) << copy << " over " << real;
    }
    static std::string Unquoted(std::string text) {
        return text.size() >= 2 && text.front() == '"' ? text.substr(1, text.size() - 2) : text;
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

TEST_F(TutorialJourney, ANewPlayerIsLedFromTheMainMenuThroughTheCopiesIntoABattleWithTheNamedCadet) {
    Server().EditStarter(STARTER);
    FirstStart();
    WaitForLobby();
    WaitUntil([this] { return IsSquadTutorialRunning(); }, "the squad tutorial");

    // The first line waits for a tap; only then is the copy of the operation button offered.
    WaitFor("rightDialogNode/dialogText");
    Seconds(1);
    EXPECT_EQ(TextOf("rightDialogNode/dialogText"), "Captain, your first expedition is waiting. Open Operations.");
    EXPECT_FALSE(IsVisible("UITutorialSquad/operationButton"));
    Pictures("tutorial-squad-dialog", "tutorial/tut-squad-01/00");
    Tap("tabToContinue");
    WaitFor("UITutorialSquad/operationButton");
    ExpectOver("UITutorialSquad/operationButton", "lobbyPanel/operationButton");
    Pictures("tutorial-squad-operation");
    Tap("UITutorialSquad/operationButton");

    // The copy of the expedition card stands over the real one once the board has scrolled to it.
    WaitFor("TutorialCameraCanvas/expeditionButton");
    ExpectOver("TutorialCameraCanvas/expeditionButton", "assaultPanel/expeditionButton");
    EXPECT_EQ(TextOf("TutorialCameraCanvas/expeditionButton/chapterNameText"), "1-1 Lantern Gate");
    EXPECT_FALSE(IsVisible("rightDialogNode"));
    Pictures("tutorial-squad-expedition-mode");
    // The dark layer covers the rest of the board, so no press reaches it.
    EXPECT_THROW(Reach("assaultPanel/tacticalDrillsButton"), DriveError);
    Tap("TutorialCameraCanvas/expeditionButton");

    WaitFor("UITutorialSquad/areaTextContainer");
    WaitUntil([this] { return TextOf("rightDialogNode/dialogText").ends_with("deploy."); }, "the second line");
    // The area's label and the line leave the chapter's back arrow and the act's objectives and rewards in sight.
    Seconds(0.5);
    EXPECT_FALSE(RectOf("UITutorialSquad/areaTextContainer").Overlaps(RectOf("previousButton")));
    for (const char* shown : {"actInfo/objectiveRow1", "actInfo/objectiveRow3", "actInfo/rewardScroll"})
        EXPECT_FALSE(RectOf("rightDialogNode").Overlaps(RectOf(shown))) << shown;
    Pictures("tutorial-squad-area", "tutorial/tut-squad-01/01");
    Tap("tabToContinue");
    WaitFor("UITutorialSquad/enterExpeditionButton");
    ExpectOver("UITutorialSquad/enterExpeditionButton", "actInfo/enterButton");
    EXPECT_EQ(TextOf("UITutorialSquad/enterExpeditionButton"), TextOf("actInfo/enterButton")) << "the act's cost";
    Pictures("tutorial-squad-enter");
    Tap("UITutorialSquad/enterExpeditionButton");

    // Vistamaria is not in the squad, so the script has her put into the second place, where Lily stands: the copy
    // offers to swap her rather than to fill an empty place.
    WaitFor("UITutorialSquad/squadEmptyButton");
    EXPECT_FALSE(IsVisible("loadingScreenTransitionPanel")) << "the copy waits for the squad screen to show";
    ExpectOver("UITutorialSquad/squadEmptyButton", "SquadDisplayPanel/area1");
    EXPECT_EQ(Unquoted(Server().ReadPlayer("/Squad/Main/Squads/0/Characters/1")), "lily");
    EXPECT_EQ(TextOf("UITutorialSquad/squadEmptyButton"), "Swap cadet");
    Pictures("tutorial-squad-empty-slot");
    Tap("UITutorialSquad/squadEmptyButton");
    WaitFor("UITutorialSquad/squadCharacterNode");
    // The copy lies over Vistamaria's tile in the list and reads as it does: her own level and stars.
    EXPECT_EQ(TextOf("UITutorialSquad/squadCharacterNode/levelText"), "1");
    EXPECT_TRUE(IsVisible("UITutorialSquad/squadCharacterNode/stars/star0/rarityStarIcon"));
    EXPECT_FALSE(IsVisible("UITutorialSquad/squadCharacterNode/stars/star1/rarityStarIcon"));
    Pictures("tutorial-squad-character");
    Tap("UITutorialSquad/squadCharacterNode");
    WaitFor("UITutorialSquad/squadConfirmButton");
    ExpectOver("UITutorialSquad/squadConfirmButton", "SquadDraftPanel/confirmButton");
    Pictures("tutorial-squad-confirm");
    Tap("UITutorialSquad/squadConfirmButton");
    WaitFor("UITutorialSquad/squadDeployButton");
    ExpectOver("UITutorialSquad/squadDeployButton", "SquadDisplayPanel/deployButton");
    EXPECT_EQ(Unquoted(Server().ReadPlayer("/Squad/Main/Squads/0/Characters/1")), "vistamaria");
    Pictures("tutorial-squad-deploy");
    ExpectModelsUnderDarkLayer(*this, "TutorialOverlayCanvas/blackOverlay", {"stand0", "stand1", "stand2", "stand3"});
    Tap("UITutorialSquad/squadDeployButton");

    WaitUntil([this] { return Battle() != nullptr; }, "the battle", 60);
    EXPECT_FALSE(Tutorials().HasActiveTutorialSequence());
    EXPECT_EQ(Server().RequestCount("/api/tutorial/Update"), 0u) << "the battle records the squad tutorial, not itself";

    // The return from the battle goes to the main menu, where the tutorial, still not recorded, is offered again.
    WaitUntil([this] { return Result() && Result()->IsResultPanelShown(); }, "the result", BATTLE_LIMIT);
    Press("continueButton");
    WaitForLobby();
    WaitUntil([this] { return IsSquadTutorialRunning(); }, "the squad tutorial again");
    WaitFor("rightDialogNode/dialogText");
}

// A squad that already holds the cadet whom the tutorial places goes from the act straight to the deploy.
TEST_F(TutorialJourney, ASquadThatAlreadyHoldsTheNamedCadetIsDeployedWithoutTheSwap) {
    Server().EditStarter(STARTER);
    Server().EditStarter(R"({"squad": ["ashford", "vistamaria", "max", "anne"]})");
    FirstStart();
    WaitForLobby();
    WaitUntil([this] { return IsSquadTutorialRunning(); }, "the squad tutorial");
    WaitFor("rightDialogNode/dialogText");
    Seconds(1);
    Tap("tabToContinue");
    WaitFor("UITutorialSquad/operationButton");
    Tap("UITutorialSquad/operationButton");
    WaitFor("TutorialCameraCanvas/expeditionButton");
    Tap("TutorialCameraCanvas/expeditionButton");
    WaitFor("UITutorialSquad/areaTextContainer");
    WaitUntil([this] { return TextOf("rightDialogNode/dialogText").ends_with("deploy."); }, "the second line");
    Seconds(0.5);
    Tap("tabToContinue");
    WaitFor("UITutorialSquad/enterExpeditionButton");
    Tap("UITutorialSquad/enterExpeditionButton");

    WaitFor("UITutorialSquad/squadDeployButton");
    EXPECT_FALSE(IsVisible("UITutorialSquad/squadEmptyButton"));
    EXPECT_EQ(Unquoted(Server().ReadPlayer("/Squad/Main/Squads/0/Characters/1")), "vistamaria");
    Tap("UITutorialSquad/squadDeployButton");
    WaitUntil([this] { return Battle() != nullptr; }, "the battle", 60);
    EXPECT_FALSE(Tutorials().HasActiveTutorialSequence());
}

TEST_F(TutorialJourney, AHighlightedButtonTappedThroughTheTutorialOpensItsMenuAndIsNotOfferedAfterARestart) {
    // The squad tutorial done, and in its place the tutorial id that the highlight tutorial records.
    std::string starter(STARTER);
    const std::string id = "\"tut-cb-03\", ";
    starter.replace(starter.find(id), id.size(), "\"tut-squad-01\", ");
    Server().EditStarter(starter);
    StartGame();
    ChooseLanguageAndAcceptTerms();
    Download();
    WaitFor("loginPanel/guestBtn");
    Tap("guestBtn");
    WaitForState(GameStateType::PressStart);
    WaitFor("welcomePanel/startButton");
    Owned<HighlightedOperationSequence> owned = MakeOwned<HighlightedOperationSequence>(Require<GameController>());
    const Ref<HighlightedOperationSequence> sequence = owned.Get();
    Tutorials().RegisterTutorialSequence(std::move(owned));
    PressStart();
    WaitForLobby();
    sequence->target = Vector3(RectOf("lobbyPanel/operationButton").Center(), 0);
    GameEvents::Raise(GameEventKeys::Tutorial::VERIFY_CAN_START);
    WaitUntil([&] { return Tutorials().ActiveTutorialSequence() == sequence; }, "the highlight tutorial");

    WaitFor("rightDialogNode/dialogText");
    Seconds(1);
    Tap("tabToContinue");
    // The highlight's button stands over the real button, at half the opening's size.
    WaitUntil(
        [this] {
            return Tutorials().GetTutorialSequenceHandler().DialogVisualizer().Canvas()->ShownHighlightCount(false) ==
                   1;
        },
        "the highlight");
    Frames(2);
    ASSERT_EQ(FindAll("highlightContainer/openingButton1").size(), 1u);
    const Vector2 middle = RectOf("lobbyPanel/operationButton").Center();
    const Rect spot = RectOf("highlightContainer/openingButton1");
    EXPECT_NEAR(spot.Center().x, middle.x, 1);
    EXPECT_NEAR(spot.Center().y, middle.y, 1);
    Pictures("tutorial-highlight", "tutorial/tut-squad-01/00");
    Tap("highlightContainer/openingButton1");

    WaitFor("assaultPanel/expeditionButton");
    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the tutorial's end");
    EXPECT_NE(Server().ReadPlayer("/Tutorials").find("tut-cb-03"), std::string::npos) << "the checkpoint was stored";
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));

    // The game starts again from nothing but the server's record: the same tutorial is no longer due.
    RestartGame();
    WaitForState(GameStateType::PressStart);
    WaitFor("welcomePanel/startButton");
    Owned<HighlightedOperationSequence> again = MakeOwned<HighlightedOperationSequence>(Require<GameController>());
    const Ref<HighlightedOperationSequence> secondRun = again.Get();
    Tutorials().RegisterTutorialSequence(std::move(again));
    PressStart();
    WaitForLobby();
    secondRun->target = Vector3(RectOf("lobbyPanel/operationButton").Center(), 0);
    GameEvents::Raise(GameEventKeys::Tutorial::VERIFY_CAN_START);
    Seconds(2);
    EXPECT_FALSE(Tutorials().HasActiveTutorialSequence());
    EXPECT_EQ(secondRun->setups, 0);
}

// The states that a navigation passes through ask for a start on their entry; a lesson waits for the navigation to
// arrive, and one that does not arrive starts nothing.
TEST_F(TutorialJourney, ALessonStartsWhereANavigationArrivesAndNotOnTheWayNorWhereItFails) {
    std::string starter(STARTER);
    const std::string id = "\"tut-cb-03\", ";
    starter.replace(starter.find(id), id.size(), "\"tut-squad-01\", ");
    Server().EditStarter(starter);
    StartGame();
    ChooseLanguageAndAcceptTerms();
    Download();
    WaitFor("loginPanel/guestBtn");
    Tap("guestBtn");
    WaitForState(GameStateType::PressStart);
    WaitFor("welcomePanel/startButton");
    Owned<TasksMenuSequence> owned = MakeOwned<TasksMenuSequence>(Require<GameController>());
    const Ref<TasksMenuSequence> sequence = owned.Get();
    Tutorials().RegisterTutorialSequence(std::move(owned));
    PressStart();
    WaitForLobby();
    const auto isTab = [](TasksTypeEnum tab) {
        const auto* tasks = dynamic_cast<TasksMenuState*>(TutorialHelper::CurrentMenuState().Get());
        return tasks && tasks->IsTasksPanelLoadCompleted() && tasks->TabsController() &&
               tasks->TabsController()->IsCurrentState(tab);
    };
    StateNavigationHelper::Navigate("TasksTabsDailyState");
    WaitUntil([&] { return isTab(TasksTypeEnum::Daily); }, "the daily tasks");
    Seconds(1);
    ASSERT_FALSE(Tutorials().HasActiveTutorialSequence());

    sequence->isOffered = true;
    ExpectError("not found route to state[NoSuchState]");
    StateNavigationHelper::Navigate("NoSuchState");
    Seconds(1);
    EXPECT_FALSE(sequence->isActivated) << "the navigation did not arrive";

    StateNavigationHelper::Navigate("TasksTabsWeeklyState");
    WaitUntil([&] { return sequence->isActivated; }, "the lesson");
    EXPECT_FALSE(sequence->wasNavigatingWhenActivated) << "not on the way to the weekly tab";
    EXPECT_TRUE(isTab(TasksTypeEnum::Weekly));
    WaitUntil([&] { return sequence->HasEnded() && !Tutorials().HasActiveTutorialSequence(); }, "the lesson's end");
}

TEST_F(TutorialJourney, TheStoryModeCopiesStandOverTheRealButtonsOfTheWalkIntoAStoryAct) {
    FinishTutorials();
    FirstStart();
    WaitForLobby();
    Owned<TutorialStoryModeVisualizer> page = MakeOwned<TutorialStoryModeVisualizer>();
    page->Load();
    WaitUntil([&] { return page->CurrentState() == TutorialPageState::Loaded; }, "the story mode page");
    std::vector<std::string> taps;
    page->EventOperationButtonClicked.Add(&listener, [&] { taps.push_back("operation"); });
    page->EventChapterButtonClicked.Add(&listener, [&] { taps.push_back("chapter"); });
    page->EventActButtonClicked.Add(&listener, [&] { taps.push_back("act"); });

    page->SetActiveOperationButton(true);
    WaitFor("UITutorial/operationButton");
    ExpectOver("UITutorial/operationButton", "lobbyPanel/operationButton");
    Tap("UITutorial/operationButton");
    page->SetActiveOperationButton(false);

    Press("operationButton");
    Press("storyDot");
    Press("mainStoryButton/operationButton");
    WaitFor("MainStoryChapterNode-rented[0]/chapterButton");
    Seconds(1);
    page->SetActiveChapterButton(true);
    WaitFor("UITutorial/chapterButton");
    Frames(2);
    ExpectOver("UITutorial/chapterButton", "MainStoryChapterNode-rented[0]/chapterButton");
    Pictures("tutorial-story-mode-chapter");
    Tap("UITutorial/chapterButton");
    page->SetActiveChapterButton(false);

    Press("MainStoryChapterNode-rented[0]/chapterButton");
    WaitFor("MainStoryActNode-rented[0]/enterButton");
    Seconds(1);
    page->SetActiveActButton(true);
    WaitFor("UITutorial/actButton");
    Frames(2);
    ExpectOver("UITutorial/actButton", "MainStoryActNode-rented[0]/enterButton");
    Pictures("tutorial-story-mode-act");
    Tap("UITutorial/actButton");
    EXPECT_EQ(taps, (std::vector<std::string>{"operation", "chapter", "act"}));
    page->Dispose();
    Frames(2);
    EXPECT_FALSE(IsVisible("UITutorial"));
}

} // namespace
} // namespace pellinor
