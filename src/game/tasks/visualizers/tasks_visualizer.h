#pragma once

#include "engine/core/guid.h"
#include "game/backend/models/tasks_models.h"
#include "game/tasks/widgets/ui_task_panels.h"
#include "game/ui/pages/ui_page_set.h"

namespace engine {
class Light;
}

namespace pellinor {

class GameDataManager;
class UIPageLoader;
struct RewardItemData;

/// The tasks screen's two pages: it loads them, preloads the atlases of the tasks' rewards, shows the tabs'
/// unclaimed dots and reports a tab that the player turns on.
class TasksVisualizer : public Object {
public:
    enum class State { None = 0, Loading = 1, Loaded = 2 };

    Event<int> EventTasksHeaderSelected;

    TasksVisualizer();
    ~TasksVisualizer() override;

    /// The callback is given the panel's light once both pages are there.
    void Load(Callback<Ref<engine::Light>> callback);
    void Unload();
    void Dispose();
    void SetHeaderNotification(const std::vector<bool>& headersNotificationList);
    void SelectHeader(int index);
    Guid PreloadAtlas(const TasksEventTable& tasks, Callback<> callback);
    void UnPreloadAtlas(Guid id);
    void EnablePanel();
    void DisablePanel();
    bool TryGetRewardsGroupWithObjective(const std::string& rewardId,
                                         std::vector<Shared<RewardItemData>>& rewards) const;
    /// The atlases of every reward of the given tasks.
    std::vector<std::string> GetAtlasToPreload(const TasksEventTable& tasks) const;

    State CurrentState() const { return currentState; }
    bool IsLoaded() const { return currentState == State::Loaded; }
    const Ref<UITaskPanel>& UIPanel() const { return uiPanel; }

private:
    Routine LoadRoutine(Callback<Ref<engine::Light>> callback);
    void OnOverlayPageLoaded(Ref<BaseUIPage> page);
    void OnCameraPageLoaded(Ref<BaseUIPage> page);
    void AddAtlasesFromObjectiveId(const std::string& taskId, std::vector<std::string>& atlases) const;
    void OnHeaderSelected(int index) { EventTasksHeaderSelected(index); }

    State currentState = State::None;
    Ref<GameDataManager> gameDataManager;
    Ref<UIPageLoader> uiPageLoader;
    UIPageSet pages;
    bool isLoadPageCalled = false;
    bool isSubscribed = false;
    RoutineSlot loadRoutine;
    Ref<UITaskOverlayCanvas> uiOverlayCanvas;
    Ref<UITaskCameraCanvas> uiCameraCanvas;
    Ref<UITaskPanel> uiPanel;
    Ref<UITaskHeader> uiHeaders;
};

/// One tab of the tasks screen: it turns the tab's tasks into the list's and the bonus area's models, in display
/// order, and reports the claim, claim-all and go clicks with the task id or the tab's type.
class BaseTasksTabsVisualizer : public Object {
public:
    static constexpr int DEFAULT_SORT_ORDER = 1;

    Event<std::string> EventClaimButtonClicked;
    Event<TasksTypeEnum> EventClaimAllButtonClicked;
    Event<std::string> EventShortcutButtonClicked;

    explicit BaseTasksTabsVisualizer(TasksVisualizer& tasksVisualizer);
    ~BaseTasksTabsVisualizer() override;

    virtual TasksTypeEnum Type() const = 0;
    virtual void Dispose();
    virtual void Populate(const std::vector<Shared<TasksEventModel>>& models, bool hasUnclaimedTasks,
                          float tasksVerticalPosition);
    virtual void DePopulate();
    float GetTasksListVerticalPosition() const;
    const std::vector<Shared<TasksObjectiveProgressionModel>>& SortedTasks() const {
        return sortedTasksProgressionList;
    }

    /// Ready to claim first, then in progress, then claimed; each by the task's sort order.
    std::vector<Shared<TasksObjectiveProgressionModel>>
    CreateSortedTasksProgressionList(const std::vector<Shared<TasksEventModel>>& models) const;
    virtual UITaskBonusModel ConvertToTaskBonusModel(const std::vector<Shared<TasksEventModel>>& models,
                                                     bool hasUnclaimedTasks) const;
    virtual UITaskNodeModel ConvertToTaskNodeModel(int taskTag, const TasksObjectiveProgressionModel& task) const;

protected:
    virtual void Subscribe();
    virtual void UnSubscribe();
    UIChapterClearCountRewardModel ConvertToTaskRewardModel(const TasksObjectiveProgressionModel& task) const;

    Ref<GameDataManager> gameDataManager;
    Ref<TasksVisualizer> tasksVisualizer;

private:
    void OnClaimClicked(int index);
    void OnShortcutClicked(int index);

    bool isPopulated = false;
    Ref<UITaskList> uiTaskList;
    Ref<UITaskBonus> uiTaskBonus;
    std::vector<Shared<TasksObjectiveProgressionModel>> sortedTasksProgressionList;
};

class TasksTabsDailyVisualizer : public BaseTasksTabsVisualizer {
public:
    using BaseTasksTabsVisualizer::BaseTasksTabsVisualizer;
    TasksTypeEnum Type() const override { return TasksTypeEnum::Daily; }
};

class TasksTabsWeeklyVisualizer : public BaseTasksTabsVisualizer {
public:
    using BaseTasksTabsVisualizer::BaseTasksTabsVisualizer;
    TasksTypeEnum Type() const override { return TasksTypeEnum::Weekly; }
    UITaskBonusModel ConvertToTaskBonusModel(const std::vector<Shared<TasksEventModel>>& models,
                                             bool hasUnclaimedTasks) const override;
};

class TasksTabsAchievementVisualizer : public BaseTasksTabsVisualizer {
public:
    using BaseTasksTabsVisualizer::BaseTasksTabsVisualizer;
    TasksTypeEnum Type() const override { return TasksTypeEnum::Achievement; }
    UITaskBonusModel ConvertToTaskBonusModel(const std::vector<Shared<TasksEventModel>>& models,
                                             bool hasUnclaimedTasks) const override;
    UITaskNodeModel ConvertToTaskNodeModel(int taskTag, const TasksObjectiveProgressionModel& task) const override;
};

} // namespace pellinor
