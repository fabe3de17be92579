#pragma once

#include "engine/core/guid.h"
#include "game/backend/models/reward_models.h"
#include "game/backend/models/tasks_models.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/lobby/states/base_menu_state.h"

namespace pellinor {

class BaseGameEventServiceModule;
class BaseTasksTabsVisualizer;
class HeaderBarVisualizer;
class LobbyLightManager;
class RewardPopupVisualizer;
class TasksManager;
class TasksMenuState;
class TasksTabsStateController;
class TasksVisualizer;

/// One tab's tasks, and how many of them wait to be claimed.
struct TasksCategoryInfo {
    TasksTypeEnum Type = TasksTypeEnum::Daily;
    std::vector<Shared<TasksEventModel>> Tasks;
    int UnclaimedTasksCount = 0;
    bool HasUnclaimedTasks() const { return UnclaimedTasksCount > 0; }
};

struct TasksTabsStateParam {
    IStateHandler* EventHandler = nullptr;
    pellinor::GameController* GameController = nullptr;
    TasksTabsStateController* StateController = nullptr;
};

/// The base of the three tabs: it shows its tab's tasks through its own tab visualizer, claims what the player taps
/// and sends the player to a task's place.
class BaseTasksTabsState : public BaseStateWithParent<TasksMenuState>, public IStateTraversal {
public:
    static constexpr std::string_view TASK_EVENT_MODULE_ID = "task/module";
    static constexpr std::string_view TASK_EVENT_CLAIM_BUTTON_CLICKED_EVENT_ID = "task/claim-button-clicked";

    explicit BaseTasksTabsState(const TasksTabsStateParam& param);
    ~BaseTasksTabsState() override;

    void Dispose() override;
    virtual TasksTypeEnum TasksType() const = 0;
    const Owned<BaseTasksTabsVisualizer>& TasksTabsVisualizer() const { return tasksTabsVisualizer; }
    void RefreshTasksDisplay();

protected:
    void OnEnterState() override;
    void LogEnterState() override;
    void LogExitState() override;
    void OnExitState() override;
    virtual Owned<BaseTasksTabsVisualizer> CreateVisualizer(TasksVisualizer& tasksVisualizer) const = 0;
    virtual void Subscribe();
    virtual void Unsubscribe();
    virtual void SubscribeEventsModule();
    virtual void UnsubscribeEventsModule();

    Ref<pellinor::GameController> gameController;
    Ref<GameEventServiceManager> gameEventServiceManager;
    Ref<TasksTabsStateController> stateController;
    Ref<pellinor::TasksVisualizer> tasksVisualizer;
    Owned<BaseTasksTabsVisualizer> tasksTabsVisualizer;
    Ref<BaseGameEventServiceModule> TaskEventModule;

private:
    void OnClaimButtonClicked(const std::string& taskId);
    void OnClaimAllButtonClicked(TasksTypeEnum tasksType);
    void OnShortcutButtonClicked(const std::string& taskId);
    void OnRewardClaimedResult(bool isSuccess, const Shared<ClaimRewardModel>& reward);
    void OnModuleClaimButtonClicked(const std::any& param);

    bool isSubscribed = false;
};

class TasksTabsDailyState : public BaseTasksTabsState {
public:
    using BaseTasksTabsState::BaseTasksTabsState;
    int Type() const override { return TasksTypeEnum::Daily->TypeIndex; }
    void Initialize() override;
    TasksTypeEnum TasksType() const override { return TasksTypeEnum::Daily; }

protected:
    Owned<BaseTasksTabsVisualizer> CreateVisualizer(TasksVisualizer& tasksVisualizer) const override;
};

class TasksTabsWeeklyState : public BaseTasksTabsState {
public:
    using BaseTasksTabsState::BaseTasksTabsState;
    int Type() const override { return TasksTypeEnum::Weekly->TypeIndex; }
    void Initialize() override;
    TasksTypeEnum TasksType() const override { return TasksTypeEnum::Weekly; }

protected:
    Owned<BaseTasksTabsVisualizer> CreateVisualizer(TasksVisualizer& tasksVisualizer) const override;
};

class TasksTabsAchievementState : public BaseTasksTabsState {
public:
    using BaseTasksTabsState::BaseTasksTabsState;
    int Type() const override { return TasksTypeEnum::Achievement->TypeIndex; }
    void Initialize() override;
    TasksTypeEnum TasksType() const override { return TasksTypeEnum::Achievement; }

protected:
    Owned<BaseTasksTabsVisualizer> CreateVisualizer(TasksVisualizer& tasksVisualizer) const override;
};

/// The tasks menu's machine of tabs; each tab leads to the other two, and it starts in the daily tab.
class TasksTabsStateController : public StateController {
public:
    TasksTabsStateController(GameController& gameController, BaseState* ownerState);
    void Initialize() { InitStateMachine(); }
    void InitStateMachine() { StartStateMachine(TasksTypeEnum::Daily); }

private:
    TasksTabsStateParam param;
};

/// The tasks menu of the lobby: the daily, weekly and achievement tabs, one claim at a time, the rewards a claim paid
/// and the way to each task's place.
class TasksMenuState : public BaseMenuState, public IStateTraversal {
public:
    static constexpr std::string_view STATE_NAME = "TasksMenuState";

    Event<bool, const Shared<ClaimRewardModel>&> EventRewardClaimedResult;
    Event<> EventPlayerTasksUpdated;

    explicit TasksMenuState(const MenuStateParam& param);
    ~TasksMenuState() override;

    int Type() const override { return MenuStateTypeEnum::Tasks->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    std::string AnalyticScreenName() const override { return "tasks"; }
    void NavigateBack() override;
    bool IsBGMPlayable() const override { return true; }
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;

    /// Each answers whether the claim was sent; only one request runs at a time.
    bool ClaimReward(const std::string& taskId);
    bool ClaimRewardByType(TasksTypeEnum tasksType);
    void RefreshHeadersNotification();
    bool HasNavigationBackData(std::string_view substateName) const;

    /// Null, with an error logged, while the menu is not active.
    const TasksEventTable* UpdatedTasks() const;
    const Map<TasksTypeEnum, TasksCategoryInfo>* CategorizedUpdatedTasks() const;
    const Owned<pellinor::TasksVisualizer>& TasksVisualizer() const { return tasksVisualizer; }
    const Owned<pellinor::RewardPopupVisualizer>& RewardPopupVisualizer() const { return rewardPopupVisualizer; }
    const Owned<TasksTabsStateController>& TabsController() const { return tasksTabsStateController; }
    bool IsRequestingTasks() const { return isRequestingTasks; }
    bool IsTasksPanelLoadCompleted() const { return isTasksPanelLoadCompleted; }
    const Ref<pellinor::HeaderBarVisualizer>& HeaderBarVisualizer() const { return headerBarVisualizer; }

    /// The tabs' events, by type, in the order in which the player's events first name each type; those that the game
    /// data lacks or keeps off the tabs are left out.
    static Map<TasksTypeEnum, TasksCategoryInfo> CreateCategorizedTasks(const TasksEventTable& tasks);
    /// One dot flag per tab, indexed by the tab's type index, whatever order the player's events come in; a tab
    /// without events shows no dot.
    static std::vector<bool> CreateHeadersNotification(const Map<TasksTypeEnum, TasksCategoryInfo>& categories);

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    Routine MainRoutine();
    void Subscribe();
    void Unsubscribe();
    void OnBackButtonClicked();
    void OnMainMenuButtonClicked();
    void OnTasksHeaderSelected(int headerIndex);
    void OnGetTasksSuccess(const TasksEventTable&);
    void OnGetTasksFailed();
    void OnClaimRewardSuccess(const Shared<ClaimRewardModel>& reward);
    void OnClaimRewardFailed();
    void OnPlayerTasksUpdated(const TasksEventTable& tasks);
    void OnShowUnlockedCharacterStarted();
    void OnShowUnlockedCharacterCompleted();
    void GoToMainMenu(bool isForceCloseRightSide);

    Ref<TasksManager> tasksManager;
    Ref<LobbyLightManager> lobbyLightManager;
    Ref<pellinor::HeaderBarVisualizer> headerBarVisualizer;
    Owned<pellinor::TasksVisualizer> tasksVisualizer;
    Owned<pellinor::RewardPopupVisualizer> rewardPopupVisualizer;
    Owned<TasksTabsStateController> tasksTabsStateController;
    bool isRequestingTasks = false;
    bool isTasksPanelLoadCompleted = false;
    bool isVisualizerLoaded = false;
    bool isAtlasPreloaded = false;
    bool isSubscribed = false;
    Guid preloadedAtlasId;
    RoutineSlot mainRoutine;
    TasksEventTable updatedTasks;
    Map<TasksTypeEnum, TasksCategoryInfo> categorizedUpdatedTasks;
};

} // namespace pellinor
