#include "engine/render/window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "game/backend/models/reward_models.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/lobby/lobby_controller.h"
#include "game/lobby/lobby_light_manager.h"
#include "game/tasks/states/tasks_menu_state.h"
#include "game/tasks/tasks_helper.h"
#include "game/tasks/visualizers/tasks_visualizer.h"
#include "game/ui/popups/reward_popup_visualizer.h"
#include "journeys/lobby_journey.h"
#include "journeys/road_journey.h"
#include "sandbox/sandbox.h"

namespace pellinor {
namespace {

/// Beside the day's login, two more daily tasks are done and wait to be claimed.
constexpr const char* THREE_TO_CLAIM = R"({"TasksEvents": {"daily-01": {"TasksObjectiveProgressions": {
    "daily-01-03": {"IsCompleted": true}, "daily-01-05": {"IsCompleted": true}}}}})";

class TasksJourney : public LobbyJourney {
protected:
    void EnterLobby(std::string_view playerPatch = {}) {
        LobbyJourney::EnterLobby(playerPatch);
        Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    }
    TasksMenuState& Tasks() const {
        return static_cast<TasksMenuState&>(*Menus().TryGetStateByIndex(MenuStateTypeEnum::Tasks));
    }
    void OpenTasks(std::string_view button = "tasksButton") {
        Press(button);
        WaitUntil(
            [this] { return Menus().IsCurrentState(MenuStateTypeEnum::Tasks) && Tasks().IsTasksPanelLoadCompleted(); },
            "the tasks menu");
        WaitFor("dailyToggle");
        Seconds(0.6);
    }
    bool IsTab(TasksTypeEnum type) const {
        return Tasks().TabsController() && Tasks().TabsController()->IsCurrentState(type);
    }
    const BaseTasksTabsVisualizer& Tab() const {
        return *static_cast<BaseTasksTabsState&>(*Tasks().TabsController()->CurrentState()).TasksTabsVisualizer();
    }
    const TasksObjectiveProgressionModel* PlayerTask(const std::string& eventId, const std::string& taskId) {
        const Shared<TasksEventModel> event =
            SharedContext::Get<UserDataManager>()->UserData().GetPlayerTasks().Tasks().GetOr(eventId);
        const Shared<TasksObjectiveProgressionModel>* task =
            event ? event->TasksObjectiveProgressions.TryGet(taskId) : nullptr;
        return task ? task->Get() : nullptr;
    }
    void CloseRewards() {
        WaitFor("GenericRewardPopup/closeButton");
        Seconds(0.8);
        Tap("GenericRewardPopup/closeButton");
        WaitUntilGone("GenericRewardPopup");
    }
};

TEST_F(TasksJourney, ThePlayerClaimsTasksTabByTabAndGoesWhereATaskIsDone) {
    EnterLobby(THREE_TO_CLAIM);
    OpenTasks();
    ASSERT_TRUE(IsTab(TasksTypeEnum::Daily)) << "the menu opens on the daily tab";
    const int dailyCount = Count(Tab().SortedTasks());
    ASSERT_EQ(dailyCount, 8);
    // Ready tasks come first, so the first shown claim button is a live one.
    EXPECT_TRUE(TasksHelper::GetTasksClaimStatus(*Tab().SortedTasks()[0]).IsReadyToClaim);
    EXPECT_TRUE(Find<UITaskToggle>("dailyToggle")->IsNormalDotShown()) << "the daily tab has rewards waiting";
    Picture("tasks-daily");
    // The list's bar runs beside its rows, not over their right ends.
    AtEachShape([this] { EXPECT_THAT(CoveredByScrollbars(), testing::IsEmpty()); });

    Press("weeklyToggle");
    WaitUntil([this] { return IsTab(TasksTypeEnum::Weekly); }, "the weekly tab");
    EXPECT_FALSE(Tab().SortedTasks().empty());
    Seconds(0.5);
    Picture("tasks-weekly");
    Press("achievementToggle");
    WaitUntil([this] { return IsTab(TasksTypeEnum::Achievement); }, "the achievement tab");
    Seconds(0.5);
    Picture("tasks-achievement");
    {
        // A trophy's task is washed in its metal: warm for gold and bronze, cool for silver.
        const TexturePtr picture = Shot();
        const auto warmth = [&](int node) {
            const Rect bg = RectOf("nodeTemplate[" + std::to_string(node) + "]/bg");
            const Color pixel = picture->GetPixel(int(bg.x + bg.width * 0.4f), int(bg.YMax()) - 10);
            return pixel.r - pixel.b;
        };
        std::optional<float> warm, cool;
        for (int node = 0; node < 4; ++node) {
            const std::string at = "nodeTemplate[" + std::to_string(node) + "]/";
            if (IsVisible(at + "silverTrophy"))
                cool = warmth(node);
            else if (IsVisible(at + "bronzeTrophy") || IsVisible(at + "goldTrophy"))
                warm = warmth(node);
        }
        ASSERT_TRUE(warm && cool) << "the tab shows a silver and another trophy";
        EXPECT_GT(*warm - *cool, 0.04f) << "warm " << *warm << ", cool " << *cool;
    }
    Press("dailyToggle");
    WaitUntil([this] { return IsTab(TasksTypeEnum::Daily); }, "the daily tab again");

    // One claim: the first ready task is claimed, its rewards are shown, and it moves to the end of the list.
    const std::string first = Tab().SortedTasks()[0]->Id;
    Press("claimButton");
    CloseRewards();
    ASSERT_NE(PlayerTask("daily-01", first), nullptr);
    EXPECT_TRUE(PlayerTask("daily-01", first)->IsClaim);
    EXPECT_EQ(Tab().SortedTasks().back()->Id, first) << "a claimed task goes to the end";
    EXPECT_FALSE(Tasks().IsRequestingTasks());

    // Claim all takes the other two.
    Press("claimAllButton");
    CloseRewards();
    for (const char* id : {"daily-01-01", "daily-01-03", "daily-01-05"})
        EXPECT_TRUE(PlayerTask("daily-01", id) && PlayerTask("daily-01", id)->IsClaim) << id;
    EXPECT_FALSE(Find<UITaskToggle>("dailyToggle")->IsNormalDotShown()) << "nothing left to claim";
    EXPECT_FALSE(Find<UIGenericSecondaryButton>("claimAllButton")->IsInteractable());
    Picture("tasks-claimed");

    // A task's go button leads to where it is done: the expedition acts are in the operations menu.
    ASSERT_EQ(TextOf("nodeTemplate[0]/headerText"), "Win 3 expedition acts");
    Press("shortcutButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Operation); }, "the operations menu");
}

// A refill task's go button opens the recharge of what it refills over the tasks, where other tasks' lead away.
TEST_F(TasksJourney, ARefillTasksGoButtonOpensTheRechargeOverTheTasks) {
    EnterLobby();
    OpenTasks();
    int node = -1;
    for (int index = 0; index < Count(Tab().SortedTasks()) && node < 0; ++index)
        if (TextOf("nodeTemplate[" + std::to_string(index) + "]/headerText") == "Refill Anima Power once")
            node = index;
    ASSERT_GE(node, 0) << "the daily refill task";
    Scroll("scrollRect", -10);
    Seconds(1);
    Press("nodeTemplate[" + std::to_string(node) + "]/shortcutButton");
    WaitFor("text=Recharge Anima Power");
    Seconds(0.5);
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Tasks)) << "the tasks stay under the recharge";
    Picture("tasks-refill");
}

// While a claim's reward reveals a new cadet the tasks and their header bar step aside, and come back after it.
TEST_F(TasksJourney, ARewardsNewCadetIsRevealedWithTheTasksAndTheirBarPutAway) {
    EnterLobby();
    OpenTasks();
    auto cadet = MakeShared<RewardModel>();
    *cadet = {.ID = "reward-cadet", .ItemID = "anne", .Type = RewardTypeEnum::Character, .Amount = 1};
    Tasks().RewardPopupVisualizer()->ShowRewards(RewardList{cadet}, true);
    WaitFor("ResultRecruitOverlayCanvas/text=Anne", 30);
    EXPECT_FALSE(IsVisible("dailyToggle"));
    EXPECT_FALSE(IsVisible("headerBarPanel/backButton"));
    Press("ResultRecruitOverlayCanvas/okButton");
    WaitFor("dailyToggle");
    WaitFor("headerBarPanel/backButton");
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Tasks));
}

// A way into the weekly tab, as the lobby's weekly task node takes, opens the menu and then that tab once the menu has
// loaded.
TEST_F(TasksJourney, TheWayIntoTheWeeklyTabOpensItOnceTheMenuHasLoaded) {
    EnterLobby();
    StateNavigationHelper::Navigate("TasksTabsWeeklyState");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Tasks); }, "the tasks menu");
    WaitUntil([this] { return IsTab(TasksTypeEnum::Weekly); }, "the weekly tab");
    EXPECT_TRUE(Tasks().IsTasksPanelLoadCompleted());
    WaitFor("weeklyToggle");
    EXPECT_FALSE(Tab().SortedTasks().empty());
}

// Leaving the menu while its tasks are still being fetched lets go of its lobby light and its wait; the late answer
// changes nothing and the menu opens whole the next time.
TEST_F(TasksJourney, LeavingWhileTheTasksAreFetchedLetsGoOfTheLightAndTheLateAnswerChangesNothing) {
    EnterLobby();
    Server().InjectFault(
        {.path = "/api/tasksevent/get", .kind = sandbox::FaultKind::Delay, .delay = std::chrono::seconds(3)});
    Press("tasksButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Tasks); }, "the tasks menu");
    Seconds(0.5);
    ASSERT_TRUE(Tasks().IsRequestingTasks()) << "the fetch is still out";
    ASSERT_TRUE(Menus().ChangeState(MenuStateTypeEnum::MainMenu));
    Seconds(4);
    const LobbyLightManager& lights = SharedContext::Get<LobbyController>()->GetLobbyLightManager();
    EXPECT_NE(lights.TryGetCurrentLightMode(), std::optional(LobbyLightModeEnum::Task));
    EXPECT_FALSE(lights.HasRegisteredLight(LobbyLightModeEnum::Task));
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::MainMenu));
    EXPECT_FALSE(IsVisible("dailyToggle"));

    OpenTasks();
    EXPECT_TRUE(IsTab(TasksTypeEnum::Daily));
    EXPECT_FALSE(Tab().SortedTasks().empty());
}

// The day's login, claimed, drops to the end, and the next task moves up under the pointer with its go button where
// the claim button was: the second click of a double click on "Claim" does not take the player away.
TEST_F(TasksJourney, ADoubleClickOnClaimDoesNotGoWhereTheTaskMovedUpLeads) {
    EnterLobby();
    OpenTasks();
    const std::string first = Tab().SortedTasks()[0]->Id;
    ASSERT_TRUE(TasksHelper::GetTasksClaimStatus(*Tab().SortedTasks()[0]).IsReadyToClaim);
    ASSERT_FALSE(TasksHelper::GetTasksClaimStatus(*Tab().SortedTasks()[1]).IsReadyToClaim);
    const std::string secondHeader = TextOf("nodeTemplate[1]/headerText");
    const Vector2 button = Reach("nodeTemplate[0]/claimButton");
    TapAt(button);
    WaitUntil([&] { return TextOf("nodeTemplate[0]/headerText") == secondHeader; }, "the next task under the pointer",
              0.4);
    ASSERT_TRUE(RectOf("nodeTemplate[0]/shortcutButton").Contains(button)) << "the go button is under the pointer";
    TapAt(button);
    Seconds(0.5);
    EXPECT_TRUE(PlayerTask("daily-01", first)->IsClaim);
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Tasks)) << "the second click went where the next task leads";
}

// A claim rebuilds the tab's list where the player had scrolled it, not back at the top.
TEST_F(TasksJourney, AClaimRebuildsTheListWhereItWasScrolled) {
    EnterLobby(THREE_TO_CLAIM);
    OpenTasks();
    Scroll("scrollRect", -3);
    Seconds(1);
    const float scrolled = Tab().GetTasksListVerticalPosition();
    ASSERT_LT(scrolled, 0.9f) << "the list went down";
    ASSERT_TRUE(Tasks().ClaimReward(Tab().SortedTasks()[0]->Id));
    CloseRewards();
    EXPECT_NEAR(Tab().GetTasksListVerticalPosition(), scrolled, 0.02f);
}

TEST_F(TasksJourney, BackLeavesForTheMainMenuAndAClaimWaitsForTheOneBefore) {
    EnterLobby();
    OpenTasks();
    const std::string ready = Tab().SortedTasks()[0]->Id;
    ExpectError("Still requesting! Cannot start the claim reward process.");
    ExpectError("Still requesting! Cannot start the claim all reward process.");
    ASSERT_TRUE(Tasks().ClaimReward(ready));
    EXPECT_FALSE(Tasks().ClaimReward(ready)) << "a second claim waits for the first";
    EXPECT_FALSE(Tasks().ClaimRewardByType(TasksTypeEnum::Daily));
    CloseRewards();
    Press("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
    EXPECT_FALSE(IsVisible("dailyToggle"));
}

TEST_F(TasksJourney, TheTabsLogTheirComingsAndGoingsAndABackWithNothingStackedStaysPut) {
    EnterLobby();
    OpenTasks();
    Press("weeklyToggle");
    WaitUntil([this] { return IsTab(TasksTypeEnum::Weekly); }, "the weekly tab");
    EXPECT_EQ(CountLogged("TasksMenuState: Entered TasksTabsDailyState state"), 1);
    EXPECT_EQ(CountLogged("TasksMenuState: Exit TasksTabsDailyState state"), 1);
    EXPECT_EQ(CountLogged("TasksMenuState: Entered TasksTabsWeeklyState state"), 1);

    ExpectError("TasksMenuState : NavigateBack - Cannot navigate back due to no stack data!!, Check "
                "HasNavigationBackData() before calling");
    Tasks().NavigateBack();
    Seconds(0.5);
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Tasks));
    EXPECT_TRUE(IsTab(TasksTypeEnum::Weekly));
}

// The window draws every frame, and a frame may be long on a busy machine. After the last daily task is claimed the
// bottom bar's tasks button shows no dot, in the drawn picture as in its objects, and each canvas that was kept or
// handed on a branch is what painting it anew gives.
class TasksDrawnJourney : public TasksJourney {
protected:
    TasksDrawnJourney() { Service<CanvasSystem>().SetChecking(true); }
    ~TasksDrawnJourney() override { Service<CanvasSystem>().SetChecking(false); }

    void Frame(double seconds = FRAME) override {
        // A busy machine's frames come at uneven lengths.
        constexpr double UNEVEN[] = {1, 3, 1, 1, 7, 2, 1, 5};
        TasksJourney::Frame(seconds * frameLength * UNEVEN[frameCount++ % std::size(UNEVEN)]);
        Display().Capture();
    }
    /// The reddest pixel of the dot's place, in the drawn picture and in one painted wholly anew.
    std::pair<float, float> DotRedness(const Rect& dot) {
        const auto redness = [&](const TexturePtr& picture) {
            float most = -1;
            for (int y = int(dot.y); y < int(dot.YMax()); ++y)
                for (int x = int(dot.x); x < int(dot.XMax()); ++x) {
                    const Color pixel = picture->GetPixel(x, y);
                    most = std::max(most, pixel.r - std::max(pixel.g, pixel.b));
                }
            return most;
        };
        const float drawn = redness(Shot());
        for (Canvas* canvas : Service<CanvasSystem>().RootCanvases())
            canvas->MarkForRepaint();
        return {drawn, redness(Shot())};
    }

    double frameLength = 1;
    size_t frameCount = 0;

    /// Claims the last daily task and goes back to the lobby.
    void ClaimTheLastDailyTaskAndGoBack(bool isThaiInASmallWindow = false) {
        EnterLobby();
        if (isThaiInASmallWindow) {
            Service<Screen>().SetSize(960, 720);
            LocalizationHelper::SetLanguage("TH");
            Seconds(0.5);
        }
        ASSERT_TRUE(IsVisible("quickMenuPanelPanel/tasksButton/dotNotificationObject"));
        const Rect dot = RectOf("quickMenuPanelPanel/tasksButton/dotNotificationObject");
        const auto [shownDrawn, shownFresh] = DotRedness(dot);
        EXPECT_GT(shownFresh, 0.3f) << "the dot is drawn red";
        EXPECT_NEAR(shownDrawn, shownFresh, 0.02f);
        const int stale = Service<CanvasSystem>().StaleCount();
        OpenTasks();
        ASSERT_TRUE(Tasks().ClaimRewardByType(TasksTypeEnum::Daily));
        CloseRewards();
        Press("backButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
        WaitUntilGone("quickMenuPanelPanel/tasksButton/dotNotificationObject");
        Seconds(1);
        const auto [drawn, fresh] = DotRedness(dot);
        EXPECT_LT(fresh, 0.3f) << "no dot is left to draw";
        EXPECT_NEAR(drawn, fresh, 0.02f) << "the drawn picture still holds the dot";
        EXPECT_EQ(Service<CanvasSystem>().StaleCount(), stale) << "a kept picture is out of date";
    }
};

TEST_F(TasksDrawnJourney, TheBottomBarsTasksDotGoesFromThePictureOnceTheLastDailyTaskIsClaimed) {
    ClaimTheLastDailyTaskAndGoBack();
}

TEST_F(TasksDrawnJourney, AndSoItDoesInThaiInASmallWindowWithLongFrames) {
    frameLength = 4;
    ClaimTheLastDailyTaskAndGoBack(true);
}

/// The road's own start, with the error popup that the start-up screens bring.
class TasksErrorJourney : public RoadJourney {
protected:
    /// A player who has played every lesson through.
    TasksErrorJourney() { FinishTutorials(); }
    TasksMenuState& Tasks() {
        return static_cast<TasksMenuState&>(
            *Lobby().GetMenuStateController()->TryGetStateByIndex(MenuStateTypeEnum::Tasks));
    }
    bool IsMenu(MenuStateTypeEnum menu) { return Lobby().GetMenuStateController()->IsCurrentState(menu); }
    void OpenTasks() {
        Press("tasksButton");
        WaitUntil([this] { return IsMenu(MenuStateTypeEnum::Tasks) && Tasks().IsTasksPanelLoadCompleted(); },
                  "the tasks menu");
        WaitFor("dailyToggle");
        Seconds(0.6);
    }
    const BaseTasksTabsVisualizer& Tab() {
        return *static_cast<BaseTasksTabsState&>(*Tasks().TabsController()->CurrentState()).TasksTabsVisualizer();
    }
    bool IsClaimed(const std::string& taskId) {
        const Shared<TasksEventModel> event =
            SharedContext::Get<UserDataManager>()->UserData().GetPlayerTasks().Tasks().GetOr("daily-01");
        const Shared<TasksObjectiveProgressionModel>* task =
            event ? event->TasksObjectiveProgressions.TryGet(taskId) : nullptr;
        return task && *task && (*task)->IsClaim;
    }
};

// A claim that the server refuses shows the tasks' error and leaves the task to claim; a fetch that it refuses shows
// the error and goes back to the main menu.
TEST_F(TasksErrorJourney, ARefusedClaimLeavesTheTaskToClaimAndARefusedFetchGoesBackToTheMainMenu) {
    FirstStart();
    WaitForLobby();
    OpenTasks();
    const std::string first = Tab().SortedTasks()[0]->Id;
    ASSERT_TRUE(TasksHelper::GetTasksClaimStatus(*Tab().SortedTasks()[0]).IsReadyToClaim);
    Server().InjectFault(
        {.path = "/api/tasksreward/claim", .kind = sandbox::FaultKind::Refuse, .errorCode = "5150002"});
    AllowError("NetworkBackendManager");
    AllowError("ClaimReward");
    Press("claimButton");
    WaitFor("errorPopup/okButton");
    EXPECT_EQ(TextOf("errorPopup/errorCodeText"), "5150002");
    Press("errorPopup/okButton");
    WaitUntilGone("errorPopup/okButton");
    Seconds(2);
    EXPECT_FALSE(IsVisible("errorPopup/okButton")) << "one popup for one refusal";
    EXPECT_FALSE(IsVisible("GenericRewardPopup"));
    EXPECT_FALSE(Tasks().IsRequestingTasks());
    EXPECT_FALSE(IsClaimed(first));
    EXPECT_TRUE(IsMenu(MenuStateTypeEnum::Tasks));

    Press("headerBarPanel/backButton");
    WaitUntil([this] { return IsMenu(MenuStateTypeEnum::MainMenu); }, "the main menu");
    Seconds(1);
    Server().InjectFault({.path = "/api/tasksevent/get", .kind = sandbox::FaultKind::Refuse, .errorCode = "5150001"});
    AllowError("GetTasks");
    Press("tasksButton");
    WaitFor("errorPopup/okButton");
    EXPECT_EQ(TextOf("errorPopup/errorCodeText"), "5150001");
    Press("errorPopup/okButton");
    WaitUntil([this] { return IsMenu(MenuStateTypeEnum::MainMenu); }, "the main menu again");
    EXPECT_FALSE(IsVisible("dailyToggle"));
}

} // namespace
} // namespace pellinor
