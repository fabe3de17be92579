/*
 * Checks what the tasks menu shows by building tasks and events by hand and passing them to the
 * code that sorts, converts and groups them. The models made here carry ids and state only; sort
 * order and node contents come from the game data loaded at sign-in, so the ids must exist there
 * unless a test wants the missing case. The daily visualizer answers for the order and look of the
 * nodes, while static functions of TasksMenuState answer for the tabs and their dots.
 */
#include "game/backend/models/progression_models.h"
#include "game/tasks/states/tasks_menu_state.h"
#include "game/tasks/visualizers/tasks_visualizer.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

// The two flags are set independently of each other, so a caller can build an open, a ready or a
// claimed task without going through the backend.
Shared<TasksObjectiveProgressionModel> Task(const std::string& id, bool isCompleted, bool isClaimed) {
    auto task = MakeShared<TasksObjectiveProgressionModel>();
    task->Id = id;
    task->IsCompleted = isCompleted;
    task->IsClaim = isClaimed;
    // The player's record names the task's condition, as the backend sends it.
    auto condition = MakeShared<ConditionProgressionModel>();
    condition->Id = "gc-" + id;
    task->ConditionProgressions[condition->Id] = condition;
    return task;
}

// The tasks are shared with the caller and keyed by id, so of two tasks with the same id only the
// later one would remain.
Shared<TasksEventModel> Event(const std::string& id, TasksTypeEnum type,
                              const std::vector<Shared<TasksObjectiveProgressionModel>>& tasks) {
    auto event = MakeShared<TasksEventModel>();
    event->Id = id;
    event->Type = type;
    for (const Shared<TasksObjectiveProgressionModel>& task : tasks)
        event->TasksObjectiveProgressions[task->Id] = task;
    return event;
}

std::vector<std::string> Ids(const std::vector<Shared<TasksObjectiveProgressionModel>>& tasks) {
    std::vector<std::string> ids;
    for (const auto& task : tasks)
        ids.push_back(task->Id);
    return ids;
}

/// The game data's daily tasks are sorted 1 to 8 by their number.
class TasksMenuModelsTest : public BackendTest {
protected:
    // The order matters: the game data comes with the sign-in, and the daily visualizer takes a
    // reference to the tasks visualizer, which must therefore exist first.
    void SetUp() override {
        BackendTest::SetUp();
        SignIn();
        tasks = MakeOwned<TasksVisualizer>();
        daily = MakeOwned<TasksTabsDailyVisualizer>(*tasks);
    }
    void TearDown() override {
        daily->Dispose();
        tasks->Dispose();
        BackendTest::TearDown();
    }

    // Declared before the daily visualizer that refers to it, because members are destroyed in
    // reverse order and the referring one has to go first.
    Owned<TasksVisualizer> tasks;
    Owned<TasksTabsDailyVisualizer> daily;
};

TEST_F(TasksMenuModelsTest, ReadyTasksComeFirstThenThoseInProgressThenTheClaimedEachBySortOrder) {
    ExpectError("TasksObjectiveData not found for id: missing");
    // Given out of order on purpose: 03 and 04 are ready, 05, 01 and the missing one are in
    // progress, and 02 is claimed.
    const auto event =
        Event("daily-01", TasksTypeEnum::Daily,
              {Task("daily-01-05", false, false), Task("daily-01-03", true, false), Task("daily-01-02", true, true),
               Task("daily-01-01", false, false), Task("daily-01-04", true, false), Task("missing", false, false)});
    const auto sorted = daily->CreateSortedTasksProgressionList({event});
    // The task that the game data lacks sorts as 1, beside daily-01-01, in no defined order between them.
    const std::vector<std::string> ids = Ids(sorted);
    // Guards the indexing below, and shows that the task without game data is kept in the list.
    ASSERT_EQ(ids.size(), 6u);
    EXPECT_EQ((std::vector<std::string>(ids.begin(), ids.begin() + 2)),
              (std::vector<std::string>{"daily-01-03", "daily-01-04"}));
    // Places 2 and 3 belong to the tied pair and are left unchecked. With sort order 5 this task
    // is the last of those in progress, and 02 still comes after it, since being claimed outweighs
    // its lower number.
    EXPECT_EQ(ids[4], "daily-01-05");
    EXPECT_EQ(ids[5], "daily-01-02");
    const UITaskNodeModel missing = daily->ConvertToTaskNodeModel(0, *Task("missing", false, false));
    EXPECT_TRUE(missing.HeaderTextKey.empty()) << "a task without game data gets the empty node";
    EXPECT_EQ(missing.TasksAchievement, -1);
}

TEST_F(TasksMenuModelsTest, TheClaimButtonFollowsTheTasksState) {
    // Only the third row, completed and not yet claimed, enables the claim button. The shortcut
    // needs an open task that has one, and the grey look and the "claimed" text wait for the
    // claim.
    struct Row {
        const char* id;
        bool isCompleted, isClaimed;
        bool isGoShown, isClaimDisabled, isGrey;
        const char* key;
    };
    // daily-01-02 (expedition acts) has a shortcut; daily-01-05 (level up) has none here.
    const Row rows[] = {
        {"daily-01-02", false, false, true, true, false, "task/list/node/claim"},
        {"daily-01-05", false, false, false, true, false, "task/list/node/claim"},
        {"daily-01-05", true, false, false, false, false, "task/list/node/claim"},
        {"daily-01-05", true, true, false, true, true, "task/list/node/claimed"},
    };
    for (const Row& row : rows) {
        const UITaskNodeModel model = daily->ConvertToTaskNodeModel(0, *Task(row.id, row.isCompleted, row.isClaimed));
        // The state is added to the id because daily-01-05 stands in three of the rows.
        SCOPED_TRACE(std::string(row.id) + (row.isClaimed ? " claimed" : row.isCompleted ? " ready" : " open"));
        EXPECT_EQ(model.IsShowShortcutButton, row.isGoShown);
        EXPECT_EQ(model.ClaimButton.IsButtonDisabled, row.isClaimDisabled);
        EXPECT_EQ(model.ClaimButton.ButtonTextKey, row.key);
        EXPECT_EQ(model.IsNodeDisabled, row.isGrey);
        ASSERT_TRUE(model.RewardSlots);
        ASSERT_FALSE(model.RewardSlots->empty());
        EXPECT_EQ(model.RewardSlots->front()->IsShowClaimedObject, row.isClaimed);
    }
    // With no milestones in either case, the flag alone switches the claim-all button on or off.
    EXPECT_TRUE(daily->ConvertToTaskBonusModel({}, false).ClaimAllButton.IsButtonDisabled);
    EXPECT_FALSE(daily->ConvertToTaskBonusModel({}, true).ClaimAllButton.IsButtonDisabled);
    EXPECT_FALSE(daily->ConvertToTaskBonusModel({}, true).IsHeaderTextActive) << "no milestone, no header";
}

TEST_F(TasksMenuModelsTest, EventsKeptOffTheTabsAreInNoTabAndNoBadge) {
    TasksEventTable table;
    // This event has the type Daily like the one below, so it can only be kept out by which event
    // it is, not by its type.
    table["meals-01"] = Event("meals-01", TasksTypeEnum::Daily, {Task("meals-01-01", true, false)});
    table["weekly-01"] = Event("weekly-01", TasksTypeEnum::Weekly, {Task("weekly-01-01", true, false)});
    table["daily-01"] =
        Event("daily-01", TasksTypeEnum::Daily, {Task("daily-01-01", true, false), Task("daily-01-02", true, true)});
    const Map<TasksTypeEnum, TasksCategoryInfo> categories = TasksMenuState::CreateCategorizedTasks(table);
    ASSERT_EQ(Count(categories), 2);
    EXPECT_EQ(categories.begin()->first, TasksTypeEnum::Weekly) << "in the order first met";
    const TasksCategoryInfo* dailyTab = categories.TryGet(TasksTypeEnum::Daily);
    ASSERT_NE(dailyTab, nullptr);
    // The count is of events: daily-01 has two tasks and still counts once. Had the meals been let
    // in, this would be 2, and so would the unclaimed count, as their task is ready; daily-01-02
    // adds nothing because it is claimed.
    EXPECT_EQ(Count(dailyTab->Tasks), 1) << "the meals are not a tab's";
    EXPECT_EQ(dailyTab->UnclaimedTasksCount, 1);
}

TEST_F(TasksMenuModelsTest, EachTabsDotStandsOnItsOwnTabWhateverOrderTheEventsComeIn) {
    // The weekly events come first and the player has no achievement events: the dots still go by tab.
    TasksEventTable table;
    table["weekly-01"] = Event("weekly-01", TasksTypeEnum::Weekly, {Task("weekly-01-01", true, false)});
    table["daily-01"] = Event("daily-01", TasksTypeEnum::Daily, {Task("daily-01-01", true, true)});
    // The places stand for daily, weekly and achievement, and there are three of them even though
    // only two categories exist here. The daily task is already claimed, so it lights no dot.
    EXPECT_EQ(TasksMenuState::CreateHeadersNotification(TasksMenuState::CreateCategorizedTasks(table)),
              (std::vector<bool>{false, true, false}));
    table["achievement-01"] =
        Event("achievement-01", TasksTypeEnum::Achievement, {Task("achievement-01-01", true, false)});
    // Replaces the ready weekly task with an open one, which must put the weekly dot out while the
    // new achievement lights the last.
    table["weekly-01"] = Event("weekly-01", TasksTypeEnum::Weekly, {Task("weekly-01-01", false, false)});
    EXPECT_EQ(TasksMenuState::CreateHeadersNotification(TasksMenuState::CreateCategorizedTasks(table)),
              (std::vector<bool>{false, false, true}));
}

} // namespace
} // namespace pellinor
