/*
 * Checks the tasks manager from three sides that must agree: the events it raises, the tasks held
 * in the player's data and the sandbox server's own record. The request tests sign in, note raised
 * events as short names in one shared list, then send a request and drain it with AwaitBackend
 * before they look at anything. The later tests hand the held tasks to the toast and trophy
 * helpers, try the wait calculation on plain values, and step the clock through a timed
 * completion.
 */
#include "game/backend/models/reward_models.h"
#include "game/backend/request_slot.h"
#include "game/backend/requests/item_requests.h"
#include "game/data/player/player_activities.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/foundation/time/time_manager.h"
#include "game/tasks/tasks_helper.h"
#include "game/tasks/tasks_manager.h"
#include "sandbox/sandbox.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

/// A signed-in player, and every event of the tasks manager that is raised.
class TasksManagerTest : public BackendTest {
protected:
    // Log errors that mention these two network classes are tolerated in all the tests here, while
    // the manager's own errors are declared one by one in the test that provokes them.
    TasksManagerTest() {
        AllowError("NetworkBackendManager");
        AllowError("NetworkBackendRequestBase");
    }

    TasksManager& Tasks() { return *Game().GetTasksManager(); }
    PlayerTasks& Held() { return Game().GetUserDataManager()->UserData().GetPlayerTasks(); }
    // Null when the event or the task is not held. The lookup is done anew at each call, so a test
    // sees the current model even if an update has replaced the one it looked at before.
    Shared<TasksObjectiveProgressionModel> Task(const std::string& eventId, const std::string& taskId) {
        const Shared<TasksEventModel> event = Held().Tasks().GetOr(eventId);
        return event ? event->TasksObjectiveProgressions.GetOr(taskId) : nullptr;
    }

    // Both callers sign in first, so the list holds what the test's own steps raise and nothing
    // from the sign-in. It keeps order and repeats but drops what the events carry.
    void Record() {
        TasksManager& tasks = Tasks();
        // The name is captured by value because the callback runs after this function has
        // returned.
        const auto note = [this](std::string name) { return Unguarded([this, name] { raised.push_back(name); }); };
        tasks.EventGetTasksSuccess.Add(Callback<const TasksEventTable&>(note("fetched")));
        tasks.EventGetTasksFailed.Add(Callback<>(note("fetch failed")));
        tasks.EventTaskProgressionUpdatedSuccess.Add(Callback<const TasksEventTable&>(note("pushed")));
        tasks.EventTaskProgressionUpdatedFailed.Add(Callback<>(note("push failed")));
        tasks.EventClaimRewardSuccess.Add(Callback<const Shared<ClaimRewardModel>&>(note("claimed")));
        tasks.EventClaimRewardFailed.Add(Callback<>(note("claim failed")));
    }
    std::vector<std::string> raised;
};

TEST_F(TasksManagerTest, ATaskCompletedByAPushIsClaimedAndBothSidesAgree) {
    SignIn();
    Record();
    ASSERT_TRUE(Task("daily-01", "daily-01-07"));
    EXPECT_FALSE(Task("daily-01", "daily-01-07")->IsCompleted);

    // Buying stamina is what this daily task asks for; the backend pushes the progress.
    RequestSlot refill;
    // The reply handler does nothing, as the progress doesn't come from this reply but from the
    // push that is checked next.
    refill.Send<StaminaRefillBackendRequest>(PlayerId(), 1,
                                             Unguarded([](const EventResponseModel<StaminaRefillResponseModel>&) {}));
    AwaitBackend();
    EXPECT_EQ(raised, std::vector<std::string>{"pushed"});
    ASSERT_TRUE(Task("daily-01", "daily-01-07")->IsCompleted);

    // Read after the refill and before the claim, so whatever the refill did to the wallet is
    // already in the baseline and the difference of 20 is the reward alone.
    const int hardBefore = std::stoi(Server().ReadPlayer("/Wallet/HardCurrency"));
    Tasks().ClaimReward("daily-01-07");
    AwaitBackend();
    // Counts one name instead of comparing the whole list, which leaves room for other events
    // around the claim.
    EXPECT_EQ(std::ranges::count(raised, "claimed"), 1);
    EXPECT_EQ(std::stoi(Server().ReadPlayer("/Wallet/HardCurrency")), hardBefore + 20);
    EXPECT_EQ(Game().GetUserDataManager()->UserData().GetPlayerWallet().GetPlayerCurrency(CurrencyId::HardCurrency),
              hardBefore + 20);
    EXPECT_TRUE(Task("daily-01", "daily-01-07")->IsClaim);
    EXPECT_EQ(Server().ReadPlayer("/TasksEvents/daily-01/TasksObjectiveProgressions/daily-01-07/IsClaim"), "true");
}

TEST_F(TasksManagerTest, RefusalsLostRepliesAndUndecodablePushesAreAnsweredAndChangeNothing) {
    SignIn();
    Record();
    // Kept as text because the table holds shared pointers: a copied table would change along with
    // any task altered in place, and the comparison at the end would prove nothing.
    const std::string before = ToJson(Held().Tasks());
    ExpectError("OnGetTasksEventResponed: request has failed due to");
    ExpectError("OnClaimRewardRespond: request has failed due to");
    ExpectError("OnTasksProgressionUpdated: cannot convert data");

    // The fault serves a single request, as the last fetch of this test uses the same path and
    // succeeds.
    Server().InjectFault({.path = "/api/tasksevent/get", .kind = sandbox::FaultKind::Refuse, .errorCode = "5150001"});
    Tasks().UpdateCurrentTasks();
    AwaitBackend();
    Server().InjectFault({.path = "/api/tasksreward/claim", .kind = sandbox::FaultKind::Garbage});
    Tasks().ClaimReward("daily-01-01");
    AwaitBackend();
    Tasks().ClaimRewardByType(TasksTypeEnum::Weekly); // nothing is complete: the backend refuses
    AwaitBackend();
    // The JSON breaks off after its first key, so it cannot be decoded, and the held tasks must
    // stay as they were.
    Server().Push("UPDATE_TASKS_PROGRESSION", "{\"UpdatedAt\": ");
    AwaitBackend();

    // The order is fixed because each step is awaited before the next one starts. An unreadable
    // reply and a refusal both end in the same "claim failed".
    EXPECT_EQ(raised, (std::vector<std::string>{"fetch failed", "claim failed", "claim failed", "push failed"}));
    // Comparing inside EXPECT_TRUE keeps two whole task tables out of the failure message.
    EXPECT_TRUE(ToJson(Held().Tasks()) == before);

    Tasks().UpdateCurrentTasks();
    AwaitBackend();
    EXPECT_EQ(raised.back(), "fetched");
}

TEST_F(TasksManagerTest, APushIsToldAsToastsCompletedFirstAndAchievementsOnlyWhenDone) {
    SignIn();
    TasksEventTable pushed = TasksHelper::GetMainTasksEventModel(Held().Tasks());
    ASSERT_TRUE(pushed.contains("daily-01"));
    // The special events' tasks are the other share: campaigns and the beginner's, none of the main ones.
    const TasksEventTable special = TasksHelper::GetSpecialEventTasksEventModel(Held().Tasks());
    ASSERT_FALSE(special.empty());
    for (const auto& [id, event] : special) {
        EXPECT_FALSE(pushed.contains(id)) << id;
        EXPECT_TRUE(event->Type == TasksTypeEnum::Campaign || event->Type == TasksTypeEnum::Beginner) << id;
    }
    std::vector<std::string> toasts;
    for (const ToastText& toast : TasksHelper::GetCompletedOrUpdatedTasksProgressionMessages(pushed))
        toasts.push_back(toast.Render());
    ASSERT_FALSE(toasts.empty());
    EXPECT_NE(toasts.front().find("complete"), std::string::npos) << toasts.front(); // the login task is done
    const std::string achievement =
        TasksHelper::GetTasksTypeLocalizedName("achievement-01", TasksTypeEnum::Achievement);
    // An empty name would match the start of any toast and make the loop below fail for the wrong
    // reason.
    ASSERT_FALSE(achievement.empty());
    // A search with rfind from position 0 can match only at the very start, so it gives 0 for a
    // toast that begins with the achievement's name and npos for the others.
    for (const std::string& toast : toasts)
        EXPECT_NE(toast.rfind(achievement, 0), 0u) << "no partial achievement is told: " << toast;

    EXPECT_EQ(TasksHelper::IsPurchaseCurrencyTask("daily-01-07"), CurrencyId::StaminaCurrency);
    EXPECT_EQ(TasksHelper::IsPurchaseCurrencyTask("daily-01-01"), std::nullopt);

    const Shared<TasksEventModel> achievements = Held().Tasks().GetOr("achievement-01");
    ASSERT_TRUE(achievements);
    EXPECT_EQ(TasksAchievementHelper::GetTrophyInfo({achievements}).GoldCount +
                  TasksAchievementHelper::GetTrophyInfo({achievements}).SilverCount +
                  TasksAchievementHelper::GetTrophyInfo({achievements}).BronzeCount,
              0);
    achievements->TasksObjectiveProgressions.begin()->second->IsClaim = true; // claimed counts, completed or not
    const TrophyInfo trophies = TasksAchievementHelper::GetTrophyInfo({achievements});
    // The three grades are added up because the first task may carry any of them; the test only
    // needs one more trophy than the zero above.
    EXPECT_EQ(trophies.GoldCount + trophies.SilverCount + trophies.BronzeCount, 1);
}

TEST_F(TasksManagerTest, TheWaitForATimeOfDayTaskCountsTheSameInstantAsNow) {
    struct Case {
        DateTime now;
        TimeSpan target, wait;
    };
    const TimeSpan five = TimeSpan::FromHours(5);
    // At the target itself the wait is zero, not a day. One second past it the wait is 23:59:59,
    // and from 23:00 it runs over midnight: one hour left of the day plus five makes six.
    for (const Case& c : std::initializer_list<Case>{
             {DateTime(2025, 1, 15, 5, 0, 0), five, TimeSpan()},
             {DateTime(2025, 1, 15, 5, 0, 1), five, TimeSpan::FromHours(24) - TimeSpan::FromSeconds(1)},
             {DateTime(2025, 1, 15, 4, 0, 0), five, TimeSpan::FromHours(1)},
             {DateTime(2025, 1, 15, 23, 0, 0), five, TimeSpan::FromHours(6)},
         }) {
        EXPECT_EQ(TasksManager::GetAutoCompleteWait(c.now, c.target), c.wait) << c.now.ToString();
    }
}

TEST_F(TasksManagerTest, ATimeOfDayTaskCompletesOnceAtItsTimeAndAClaimAfterwardsStays) {
    // The clock starts at 12:00:00.
    Server().PublishGameData(
        R"({"tasks_objective": {"meals-01-01": {"auto_completed_at_time": "2000-01-01 12:00:20"}}})");
    // The changed target has to be published before the sign-in, since the routines are already
    // running when it returns.
    SignIn();
    const int routines = Tasks().RunningAutoCompleteRoutineCount();
    ASSERT_GT(routines, 0);
    Shared<TasksObjectiveProgressionModel> task = Task("meals-01", "meals-01-01");
    ASSERT_TRUE(task);
    // Claimed with no progress is a state that a completion must visibly change: the claim is
    // cleared and the progress rises to 1.
    task->IsClaim = true;
    const std::string conditionId = task->ConditionProgressions.begin()->first;
    task->ConditionProgressions.at(conditionId)->Progression = 0;
    const int waitsBefore = CountLogged("has a wait to auto complete task");

    // The player claims at once, while a clock of whole seconds still reads the second before the target.
    int completions = 0;
    // The first completion claims the task again and sets the clock back to 12:00:19.5, which
    // reads as 12:00:19 in whole seconds. A new wait worked out from that reading would last one
    // second, complete the task again and wipe the claim. Later calls are only counted.
    Held().EventPlayerTasksUpdated.Add(Callback<const TasksEventTable&>(Unguarded([&](const TasksEventTable&) {
        if (++completions > 1)
            return;
        EXPECT_FALSE(Task("meals-01", "meals-01-01")->IsClaim) << "a completion clears the claim";
        Task("meals-01", "meals-01-01")->IsClaim = true;
        Game().GetTimeManager()->SetTimestamp(DateTime(2025, 1, 15, 12, 0, 19).AddSeconds(0.5).Ticks());
    })));
    // Nineteen frames of one second stop just short of the target at 12:00:20; the three seconds
    // after them cover the completion and leave time for a repeat to show.
    for (int second = 0; second < 19; ++second)
        Frame(1.0);
    Seconds(3);
    task = Task("meals-01", "meals-01-01");
    EXPECT_EQ(completions, 1) << "the completion did not repeat";
    EXPECT_TRUE(task->ConditionProgressions.at(conditionId)->IsCompleted);
    EXPECT_EQ(task->ConditionProgressions.at(conditionId)->Progression, 1);
    EXPECT_TRUE(task->IsClaim);
    EXPECT_EQ(CountLogged("has a wait to auto complete task"), waitsBefore + 1) << "the next wait is a day's";

    Game().RestartGame(false, false, false);
    EXPECT_EQ(Tasks().RunningAutoCompleteRoutineCount(), 0) << "a restart stops the routines until the data loads";
}

} // namespace
} // namespace pellinor
