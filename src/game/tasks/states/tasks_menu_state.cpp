/*
 * Runs the lobby's tasks menu and its three tabs. On entry the menu makes its visualizers,
 * subscribes and starts MainRoutine, which waits for the task request, the panel and the atlas
 * before it starts the tab machine. Task updates reach the menu first, which sorts them by type
 * and then raises its own event, on which the entered tab redraws its list. A claim goes from the
 * tab's visualizer through the tab and the menu to the tasks manager, and the answer comes back as
 * the menu's EventRewardClaimedResult. The first fetch and the claims share isRequestingTasks, so
 * a claim is refused while any of them is pending.
 */
#include "game/tasks/states/tasks_menu_state.h"

#include "engine/render/lighting.h"
#include "game/app/game_controller.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/task_data.h"
#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/shared_context.h"
#include "game/lobby/lobby_controller.h"
#include "game/lobby/lobby_light_manager.h"
#include "game/lobby/states/lobby_state.h"
#include "game/services/localization/localization_keys.h"
#include "game/tasks/tasks_helper.h"
#include "game/tasks/tasks_manager.h"
#include "game/tasks/visualizers/tasks_visualizer.h"
#include "game/ui/header/header_bar_handler.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/reward_popup_visualizer.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "TasksMenuState");
// The tabs' entries and exits and the stack's back step are written in their own words.
constexpr Logger TAB_LOG = Logger::Named("TasksMenuState");
constexpr Logger BACK_LOG("{0} : ", "TasksMenuState");
constexpr std::string_view TITLE_KEY = LocalizationKeys::MainMenu::Tasks::TITLE;
// GetNavigationProcess compares routes with these two names letter by letter. The achievement tab
// has no route here.
constexpr std::string_view DAILY_ROUTE = "TasksTabsDailyState";
constexpr std::string_view WEEKLY_ROUTE = "TasksTabsWeeklyState";

} // namespace

// ---- Tab states

BaseTasksTabsState::BaseTasksTabsState(const TasksTabsStateParam& param)
    : BaseStateWithParent<TasksMenuState>(param.EventHandler), gameController(param.GameController),
      stateController(param.StateController) {}

BaseTasksTabsState::~BaseTasksTabsState() = default;

void BaseTasksTabsState::Dispose() {
    // Handlers come off while the visualizer still exists, because Unsubscribe reaches the button
    // events through it. After a normal exit both the flag and the pointer are already cleared,
    // and these steps do nothing.
    Unsubscribe();
    if (tasksTabsVisualizer)
        tasksTabsVisualizer->Dispose();
    tasksTabsVisualizer = nullptr;
    BaseStateWithParent<TasksMenuState>::Dispose();
}

void BaseTasksTabsState::LogEnterState() {
    TAB_LOG.Info("Entered {0} state", Name());
}

void BaseTasksTabsState::LogExitState() {
    TAB_LOG.Info("Exit {0} state", Name());
}

// The order matters: the tab visualizer is made first, because RefreshTasksDisplay and Subscribe
// both return early without it. The menu keeps ownership of the panel visualizer; the tab only
// borrows it until it exits.
void BaseTasksTabsState::OnEnterState() {
    BaseStateWithParent<TasksMenuState>::OnEnterState();
    gameEventServiceManager = SharedContext::Get<GameEventServiceManager>();
    const Ref<TasksMenuState> parent = ParentState();
    tasksVisualizer = parent ? parent->TasksVisualizer().Get() : nullptr;
    if (tasksVisualizer)
        tasksTabsVisualizer = CreateVisualizer(*tasksVisualizer);
    RefreshTasksDisplay();
    // Without the module the tab still works through its own buttons; the two module methods then
    // skip their work.
    TaskEventModule = GameEvents::TryGetModule(TASK_EVENT_MODULE_ID);
    if (!TaskEventModule)
        LOG.Error("BaseTasksTabsState: Can't get service event module with id task/module");
    Subscribe();
    SubscribeEventsModule();
}

void BaseTasksTabsState::OnExitState() {
    // This needs TaskEventModule, so it runs before the pointer is cleared below.
    UnsubscribeEventsModule();
    Unsubscribe();
    if (tasksTabsVisualizer) {
        tasksTabsVisualizer->DePopulate();
        tasksTabsVisualizer->Dispose();
    }
    tasksTabsVisualizer = nullptr;
    tasksVisualizer = nullptr;
    TaskEventModule = nullptr;
    BaseStateWithParent<TasksMenuState>::OnExitState();
}

// The flag is raised only once the visualizer and the parent are both known, so a call that comes
// too early leaves the tab free to subscribe later. A second call while subscribed adds no second
// handler.
void BaseTasksTabsState::Subscribe() {
    const Ref<TasksMenuState> parent = ParentState();
    if (isSubscribed || !tasksTabsVisualizer || !parent)
        return;
    isSubscribed = true;
    tasksTabsVisualizer->EventClaimButtonClicked.Add(this, &BaseTasksTabsState::OnClaimButtonClicked);
    tasksTabsVisualizer->EventClaimAllButtonClicked.Add(this, &BaseTasksTabsState::OnClaimAllButtonClicked);
    tasksTabsVisualizer->EventShortcutButtonClicked.Add(this, &BaseTasksTabsState::OnShortcutButtonClicked);
    parent->EventRewardClaimedResult.Add(this, &BaseTasksTabsState::OnRewardClaimedResult);
    // The lambda is added under this as its owner, which is how Remove(this) in Unsubscribe finds
    // it again.
    parent->EventPlayerTasksUpdated.Add(this, [this] { RefreshTasksDisplay(); });
}

void BaseTasksTabsState::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    // The three events have different signatures, so they are walked through their common base,
    // which can remove handlers by owner alone.
    if (tasksTabsVisualizer)
        for (EventBase* event : std::initializer_list<EventBase*>{&tasksTabsVisualizer->EventClaimButtonClicked,
                                                                  &tasksTabsVisualizer->EventClaimAllButtonClicked,
                                                                  &tasksTabsVisualizer->EventShortcutButtonClicked})
            event->Remove(this);
    if (const Ref<TasksMenuState> parent = ParentState()) {
        parent->EventRewardClaimedResult.Remove(this);
        parent->EventPlayerTasksUpdated.Remove(this);
    }
}

void BaseTasksTabsState::SubscribeEventsModule() {
    if (TaskEventModule)
        TaskEventModule->AddListener(TASK_EVENT_CLAIM_BUTTON_CLICKED_EVENT_ID, this,
                                     &BaseTasksTabsState::OnModuleClaimButtonClicked);
}

void BaseTasksTabsState::UnsubscribeEventsModule() {
    if (TaskEventModule)
        TaskEventModule->RemoveListener(TASK_EVENT_CLAIM_BUTTON_CLICKED_EVENT_ID, this);
}

// Redraws the whole list from the menu's current tables. When the menu is not active or has no
// category for this tab's type, the list is populated empty and without unclaimed tasks, so old
// entries do not linger.
void BaseTasksTabsState::RefreshTasksDisplay() {
    const Ref<TasksMenuState> parent = ParentState();
    if (!parent || !tasksTabsVisualizer)
        return;
    std::vector<Shared<TasksEventModel>> tasks;
    bool hasUnclaimedTasks = false;
    if (const Map<TasksTypeEnum, TasksCategoryInfo>* categories = parent->CategorizedUpdatedTasks())
        if (const TasksCategoryInfo* category = categories->TryGet(TasksType())) {
            tasks = category->Tasks;
            hasUnclaimedTasks = category->HasUnclaimedTasks();
        }
    // The scroll position is read before the list is taken down and handed back to Populate, so a
    // refresh after a claim does not throw the player back to the top.
    const float position = tasksTabsVisualizer->GetTasksListVerticalPosition();
    tasksTabsVisualizer->DePopulate();
    tasksTabsVisualizer->Populate(tasks, hasUnclaimedTasks, position);
}

// Serves both the tab's own button and the module's event. An error here also covers a refusal by
// the menu, as when another request is still pending.
void BaseTasksTabsState::OnClaimButtonClicked(const std::string& taskId) {
    if (taskId.empty()) {
        LOG.Error("task id is null or empty");
        return;
    }
    const Ref<TasksMenuState> parent = ParentState();
    if (!parent || !parent->ClaimReward(taskId))
        LOG.Error("Failed to claim a reward, task id: {0}", taskId);
}

void BaseTasksTabsState::OnModuleClaimButtonClicked(const std::any& param) {
    // The pointer form of any_cast gives null on a wrong type instead of throwing. The type must
    // match exactly: a param that holds a string literal is a const char* and ends in the error
    // branch, so the sender has to wrap a std::string.
    if (const std::string* taskId = std::any_cast<std::string>(&param))
        OnClaimButtonClicked(*taskId);
    else
        LOG.Error("OnModuleClaimButtonClicked: module event param is invalid");
}

void BaseTasksTabsState::OnClaimAllButtonClicked(TasksTypeEnum tasksType) {
    const Ref<TasksMenuState> parent = ParentState();
    if (!parent || !parent->ClaimRewardByType(tasksType))
        LOG.Error("Failed to claim a reward by type: {0}", tasksType.Value());
}

// A task that is met by buying a currency opens the purchase view through the lobby's header bar
// and leaves the player in this menu. Other tasks are handed to the helper's navigation.
void BaseTasksTabsState::OnShortcutButtonClicked(const std::string& taskId) {
    if (const std::optional<CurrencyId> currency = TasksHelper::IsPurchaseCurrencyTask(taskId)) {
        const Ref<TasksMenuState> parent = ParentState();
        const Ref<LobbyState> lobby = parent ? parent->ParentState() : nullptr;
        if (lobby && lobby->GetHeaderBarHandler())
            lobby->GetHeaderBarHandler()->ShowPurchaseCurrency(*currency);
        // Returns even when the lobby or its header handler is absent, so a currency task does not
        // fall through to NavigateTask.
        return;
    }
    TasksHelper::NavigateTask(taskId);
}

void BaseTasksTabsState::OnRewardClaimedResult(bool isSuccess, const Shared<ClaimRewardModel>& reward) {
    // A failure needs nothing here, because the menu has already shown the error before it raises
    // the event.
    if (!isSuccess || !reward)
        return;
    const Ref<TasksMenuState> parent = ParentState();
    if (parent && parent->RewardPopupVisualizer())
        parent->RewardPopupVisualizer()->ShowRewards(reward->Rewards, true);
}

void TasksTabsDailyState::Initialize() {
    BaseTasksTabsState::Initialize();
    AddTransitionTo(TasksTypeEnum::Weekly);
    AddTransitionTo(TasksTypeEnum::Achievement);
}

Owned<BaseTasksTabsVisualizer> TasksTabsDailyState::CreateVisualizer(TasksVisualizer& visualizer) const {
    return MakeOwned<TasksTabsDailyVisualizer>(visualizer);
}

void TasksTabsWeeklyState::Initialize() {
    BaseTasksTabsState::Initialize();
    AddTransitionTo(TasksTypeEnum::Daily);
    AddTransitionTo(TasksTypeEnum::Achievement);
}

Owned<BaseTasksTabsVisualizer> TasksTabsWeeklyState::CreateVisualizer(TasksVisualizer& visualizer) const {
    return MakeOwned<TasksTabsWeeklyVisualizer>(visualizer);
}

void TasksTabsAchievementState::Initialize() {
    BaseTasksTabsState::Initialize();
    AddTransitionTo(TasksTypeEnum::Daily);
    AddTransitionTo(TasksTypeEnum::Weekly);
}

Owned<BaseTasksTabsVisualizer> TasksTabsAchievementState::CreateVisualizer(TasksVisualizer& visualizer) const {
    return MakeOwned<TasksTabsAchievementVisualizer>(visualizer);
}

// The stored param is filled before the body runs, so the three states can be built from it. The
// controller passes itself twice, as the event handler and as the state controller.
TasksTabsStateController::TasksTabsStateController(GameController& gameController, BaseState* ownerState)
    : StateController(ownerState), param{this, &gameController, this} {
    AddState<TasksTabsDailyState>(param);
    AddState<TasksTabsWeeklyState>(param);
    AddState<TasksTabsAchievementState>(param);
    InitializeStates();
}

// ---- Menu state

TasksMenuState::TasksMenuState(const MenuStateParam& param) : BaseMenuState(param) {}

TasksMenuState::~TasksMenuState() = default;

void TasksMenuState::Initialize() {
    BaseMenuState::Initialize();
    AddTransitionTo(MenuStateTypeEnum::MainMenu);
}

void TasksMenuState::Dispose() {
    isTasksPanelLoadCompleted = false;
    BaseMenuState::Dispose();
}

const TasksEventTable* TasksMenuState::UpdatedTasks() const {
    if (!IsStateActive()) {
        LOG.Error("Cannot get updatedTasks when state is inactive.");
        return nullptr;
    }
    // Points at the menu's own table, which is replaced on each task update and cleared on exit.
    // Callers should read it at once and not keep entries by reference.
    return &updatedTasks;
}

const Map<TasksTypeEnum, TasksCategoryInfo>* TasksMenuState::CategorizedUpdatedTasks() const {
    if (!IsStateActive()) {
        LOG.Error("Cannot get categorizedUpdatedTasks when state is inactive.");
        return nullptr;
    }
    return &categorizedUpdatedTasks;
}

// The managers and visualizers are set first, because Subscribe attaches to them and uses the two
// owned visualizers without a null check. MainRoutine comes last, since it sends the task request
// and the handlers must be in place to hear the answer.
void TasksMenuState::OnEnterState() {
    BaseMenuState::OnEnterState();
    tasksManager = gameController ? gameController->GetTasksManager().Get() : nullptr;
    const Ref<LobbyState> lobby = ParentState();
    headerBarVisualizer = lobby ? lobby->GetHeaderBarVisualizer() : nullptr;
    const Ref<LobbyController> lobbyController = SharedContext::Get<LobbyController>();
    lobbyLightManager = lobbyController ? &lobbyController->GetLobbyLightManager() : nullptr;
    tasksVisualizer = MakeOwned<pellinor::TasksVisualizer>();
    rewardPopupVisualizer = MakeOwned<pellinor::RewardPopupVisualizer>();
    rewardPopupVisualizer->Init();
    Subscribe();
    mainRoutine.Restart(MainRoutine());
}

// Brings the panel up behind the loading screen in two waits: first for the task request, then for
// the panel and the atlas together. The header bar and the tabs appear only after both.
Routine TasksMenuState::MainRoutine() {
    if (headerBarVisualizer)
        headerBarVisualizer->DisableHeaderBar();
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
    // The flags are reset before any load begins. If they were reset later, a callback that came
    // at once would be overwritten and the waits below would not end.
    isRequestingTasks = true;
    isVisualizerLoaded = false;
    isAtlasPreloaded = false;
    // The load counts as finished even when it brings no light. A light is registered under the
    // task mode first, and only then is the lobby switched to that mode.
    tasksVisualizer->Load(Bind(this, [this](Ref<engine::Light> light) {
        isVisualizerLoaded = true;
        if (lobbyLightManager && light) {
            lobbyLightManager->RegisterLight(LobbyLightModeEnum::Task, light.Get());
            lobbyLightManager->ChangeLight(LobbyLightModeEnum::Task);
        }
    }));
    // With no manager no answer would ever come, so the flag is lowered here to let the wait below
    // pass.
    if (tasksManager)
        tasksManager->UpdateCurrentTasks();
    else
        isRequestingTasks = false;
    co_await WaitUntil([this] { return !isRequestingTasks; });
    // Preloading reads updatedTasks, so it starts only after the request has ended. That table is
    // filled by OnPlayerTasksUpdated, not by the success handler, which ignores its argument.
    preloadedAtlasId = tasksVisualizer->PreloadAtlas(updatedTasks, Bind(this, [this] { isAtlasPreloaded = true; }));
    // An empty id is taken to mean that there is nothing to wait for. Any other id is kept until
    // OnExitState, which uses it to release the atlas.
    if (preloadedAtlasId.IsEmpty())
        isAtlasPreloaded = true;
    co_await WaitUntil([this] { return isVisualizerLoaded && isAtlasPreloaded; });

    // GetNavigationProcess waits on this flag. There is no co_await from here to the end, so this
    // routine does not give up control between raising the flag and starting the tabs.
    isTasksPanelLoadCompleted = true;
    if (headerBarVisualizer) {
        headerBarVisualizer->Populate(std::string(TITLE_KEY), true, true, true, std::vector<std::string>{}, false);
        headerBarVisualizer->EnableHeaderBar();
    }
    // Updates that came before the panel was loaded did not touch the header dots, so they are set
    // here once from the current categories.
    RefreshHeadersNotification();
    // The tabs start only now because the entered tab at once reads the menu's visualizer and
    // categories.
    if (gameController) {
        tasksTabsStateController = MakeOwned<TasksTabsStateController>(*gameController, this);
        tasksTabsStateController->Initialize();
    }
    // The transition screen stays up until the first tab has been set up, so the player does not
    // see a half-built panel.
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
    if (const Ref<BaseGameEventServiceModule> module = GameEvents::TryGetModule(GameEventKeys::Task::MODULE))
        module->RaiseEvent(GameEventKeys::Task::MAIN_PANEL_SHOWED);
}

// Takes the menu down in the reverse sense of its entry: the routine first, then the tabs, then
// the visualizers they borrow, and the pointers and tables last.
void TasksMenuState::OnExitState() {
    // The routine uses tasksVisualizer after each wait without a null check, so it must not resume
    // once the teardown has begun.
    mainRoutine.Stop();
    if (lobbyLightManager) {
        // The previous light comes back only if the task light is still the current one; a mode
        // chosen by someone else in the meantime is left alone. The switch comes before the task
        // light is unregistered.
        if (lobbyLightManager->TryGetCurrentLightMode() == LobbyLightModeEnum::Task)
            lobbyLightManager->ChangeToPreviousLight();
        if (lobbyLightManager->HasRegisteredLight(LobbyLightModeEnum::Task))
            lobbyLightManager->UnregisterLight(LobbyLightModeEnum::Task);
    }
    if (headerBarVisualizer)
        headerBarVisualizer->DisableHeaderBar();
    // A claim may still be pending with its circle on screen. Its answer is no longer heard after
    // Unsubscribe, so the circle is closed here.
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingCircleScreen();
    // The tabs hold a borrowed pointer to tasksVisualizer and handlers on this menu's events, so
    // they go before either is released.
    if (tasksTabsStateController)
        tasksTabsStateController->Dispose();
    tasksTabsStateController = nullptr;
    // The release goes through the visualizer, so it comes before that is disposed. The id is
    // cleared afterwards so that a later exit cannot release the same atlas again.
    if (!preloadedAtlasId.IsEmpty() && tasksVisualizer)
        tasksVisualizer->UnPreloadAtlas(preloadedAtlasId);
    preloadedAtlasId = {};
    // Must run before the pointers below are cleared, as it skips the handlers of whatever is
    // already null.
    Unsubscribe();
    isRequestingTasks = false;
    isTasksPanelLoadCompleted = false;
    if (rewardPopupVisualizer)
        rewardPopupVisualizer->Dispose();
    rewardPopupVisualizer = nullptr;
    if (tasksVisualizer)
        tasksVisualizer->Dispose();
    tasksVisualizer = nullptr;
    tasksManager = nullptr;
    lobbyLightManager = nullptr;
    headerBarVisualizer = nullptr;
    updatedTasks.clear();
    categorizedUpdatedTasks.clear();
    BaseMenuState::OnExitState();
}

void TasksMenuState::Subscribe() {
    if (isSubscribed)
        return;
    isSubscribed = true;
    if (headerBarVisualizer) {
        headerBarVisualizer->EventBackButtonClicked.Add(this, &TasksMenuState::OnBackButtonClicked);
        headerBarVisualizer->EventMainMenuButtonClicked.Add(this, &TasksMenuState::OnMainMenuButtonClicked);
    }
    tasksVisualizer->EventTasksHeaderSelected.Add(this, &TasksMenuState::OnTasksHeaderSelected);
    if (tasksManager) {
        tasksManager->EventGetTasksSuccess.Add(this, &TasksMenuState::OnGetTasksSuccess);
        tasksManager->EventGetTasksFailed.Add(this, &TasksMenuState::OnGetTasksFailed);
        tasksManager->EventClaimRewardSuccess.Add(this, &TasksMenuState::OnClaimRewardSuccess);
        tasksManager->EventClaimRewardFailed.Add(this, &TasksMenuState::OnClaimRewardFailed);
    }
    // This is the source of the task tables shown in the menu; the manager's events above only
    // tell how a request ended.
    if (userDataManager)
        userDataManager->UserData().GetPlayerTasks().EventPlayerTasksUpdated.Add(this,
                                                                                 &TasksMenuState::OnPlayerTasksUpdated);
    rewardPopupVisualizer->EventShowUnlockedCharacterStarted.Add(this, &TasksMenuState::OnShowUnlockedCharacterStarted);
    rewardPopupVisualizer->EventShowUnlockedCharacterCompleted.Add(this,
                                                                   &TasksMenuState::OnShowUnlockedCharacterCompleted);
}

void TasksMenuState::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    if (headerBarVisualizer) {
        headerBarVisualizer->EventBackButtonClicked.Remove(this);
        headerBarVisualizer->EventMainMenuButtonClicked.Remove(this);
    }
    if (tasksVisualizer)
        tasksVisualizer->EventTasksHeaderSelected.Remove(this);
    if (tasksManager)
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &tasksManager->EventGetTasksSuccess, &tasksManager->EventGetTasksFailed,
                 &tasksManager->EventClaimRewardSuccess, &tasksManager->EventClaimRewardFailed})
            event->Remove(this);
    if (userDataManager)
        userDataManager->UserData().GetPlayerTasks().EventPlayerTasksUpdated.Remove(this);
    if (rewardPopupVisualizer) {
        rewardPopupVisualizer->EventShowUnlockedCharacterStarted.Remove(this);
        rewardPopupVisualizer->EventShowUnlockedCharacterCompleted.Remove(this);
    }
}

// Groups the events by type and adds up their unclaimed tasks. Two daily events with 2 and 1 tasks
// to claim give one daily category with two entries and a count of 3. The models are shared with
// the given table, not copied.
Map<TasksTypeEnum, TasksCategoryInfo> TasksMenuState::CreateCategorizedTasks(const TasksEventTable& tasks) {
    Map<TasksTypeEnum, TasksCategoryInfo> categories;
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    for (const auto& [eventId, event] : tasks) {
        if (!event)
            continue;
        // Without the game data manager no record is found, so each event is logged and skipped
        // and the result is empty.
        const Shared<TasksEventData> data = gameData ? gameData->TryGetTasksEventData(eventId) : nullptr;
        if (!data) {
            LOG.Error("CreateCategorizedTasks: Game data doesn't contain event data for id {0}", eventId);
            continue;
        }
        if (!data->CanDisplayOnTasksTab)
            continue;
        // The category is made on the first event of its type, and its Type is set then, since a
        // default one would say Daily.
        if (!categories.contains(event->Type))
            categories[event->Type] = TasksCategoryInfo{.Type = event->Type};
        TasksCategoryInfo& category = categories[event->Type];
        category.Tasks.push_back(event);
        category.UnclaimedTasksCount += TasksHelper::GetUnclaimedTasksCount(*event);
    }
    return categories;
}

// Both tables are replaced before the event is raised, because a tab answers it by reading
// CategorizedUpdatedTasks.
void TasksMenuState::OnPlayerTasksUpdated(const TasksEventTable& tasks) {
    updatedTasks = TasksHelper::GetMainTasksEventModel(tasks);
    categorizedUpdatedTasks = CreateCategorizedTasks(updatedTasks);
    // Before the panel is loaded the dots are left alone; MainRoutine sets them once loading is
    // done.
    if (tasksVisualizer && tasksVisualizer->IsLoaded())
        RefreshHeadersNotification();
    EventPlayerTasksUpdated();
}

void TasksMenuState::RefreshHeadersNotification() {
    if (!tasksVisualizer)
        return;
    tasksVisualizer->SetHeaderNotification(CreateHeadersNotification(categorizedUpdatedTasks));
}

std::vector<bool> TasksMenuState::CreateHeadersNotification(const Map<TasksTypeEnum, TasksCategoryInfo>& categories) {
    // The header bar takes its flags by position, and its toggles stand in type index order.
    std::vector<bool> flags(TasksHelper::MAIN_TASK_TYPE_LOOKUP.size(), false);
    for (const TasksTypeEnum& type : TasksHelper::MAIN_TASK_TYPE_LOOKUP) {
        const TasksCategoryInfo* category = categories.TryGet(type);
        // The vector is as long as the list of main types, not as the highest index, so the index
        // is checked before it is used. With three types, and only the type at index 1 having
        // tasks to claim, the flags are false, true, false.
        const int index = type->TypeIndex;
        if (category && index >= 0 && index < Count(flags))
            flags[index] = category->HasUnclaimedTasks();
    }
    return flags;
}

void TasksMenuState::OnGetTasksSuccess(const TasksEventTable&) {
    // Lets MainRoutine go on, and lets claims through again.
    isRequestingTasks = false;
}

// A failed fetch shows the error and leaves for the main menu. The flag is lowered as well, so
// that it does not stay raised and block claims.
void TasksMenuState::OnGetTasksFailed() {
    isRequestingTasks = false;
    if (const Ref<ErrorMessageController> errors = SharedContext::Get<ErrorMessageController>())
        errors->ShowError(ErrorCodes::Tasks::GET_TASKS_EXCEPTION);
    GoToMainMenu(false);
}

// True means that the request went out, not that the reward was paid; the outcome comes later
// through EventRewardClaimedResult. The refusals come before the loading circle is shown, so a
// refused claim leaves no circle behind.
bool TasksMenuState::ClaimReward(const std::string& taskId) {
    if (isRequestingTasks) {
        LOG.Error("Still requesting! Cannot start the claim reward process.");
        return false;
    }
    if (!tasksManager)
        return false;
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingCircleScreen();
    // Raised before the call, so that an answer given during the call itself can lower it again
    // for good.
    isRequestingTasks = true;
    tasksManager->ClaimReward(taskId);
    return true;
}

// Follows the same steps and the same flag as ClaimReward, so a claim of a whole type and a claim
// of one task exclude each other.
bool TasksMenuState::ClaimRewardByType(TasksTypeEnum tasksType) {
    if (isRequestingTasks) {
        LOG.Error("Still requesting! Cannot start the claim all reward process.");
        return false;
    }
    if (!tasksManager)
        return false;
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingCircleScreen();
    isRequestingTasks = true;
    tasksManager->ClaimRewardByType(tasksType);
    return true;
}

void TasksMenuState::OnClaimRewardSuccess(const Shared<ClaimRewardModel>& reward) {
    // The flag is lowered before the event is raised, so a listener may start the next claim from
    // its handler.
    isRequestingTasks = false;
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingCircleScreen();
    EventRewardClaimedResult(true, reward);
}

void TasksMenuState::OnClaimRewardFailed() {
    isRequestingTasks = false;
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingCircleScreen();
    if (const Ref<ErrorMessageController> errors = SharedContext::Get<ErrorMessageController>())
        errors->ShowError(ErrorCodes::Tasks::CLAIM_TASKS_REWARD_EXCEPTION);
    // The reward is null on failure, so listeners must check the flag or the pointer before they
    // read it.
    EventRewardClaimedResult(false, nullptr);
}

// Hides the header bar and the panel while the popup shows an unlocked character.
// OnShowUnlockedCharacterCompleted is the counterpart that brings both back.
void TasksMenuState::OnShowUnlockedCharacterStarted() {
    if (headerBarVisualizer)
        headerBarVisualizer->DisableHeaderBar();
    if (tasksVisualizer)
        tasksVisualizer->DisablePanel();
}

void TasksMenuState::OnShowUnlockedCharacterCompleted() {
    if (headerBarVisualizer)
        headerBarVisualizer->EnableHeaderBar();
    if (tasksVisualizer)
        tasksVisualizer->EnablePanel();
}

// The header index is used directly as the state's type index. Taps on the open tab are ignored,
// as are taps that come before MainRoutine has made the tabs.
void TasksMenuState::OnTasksHeaderSelected(int headerIndex) {
    if (!tasksTabsStateController || tasksTabsStateController->IsCurrentState(headerIndex))
        return;
    tasksTabsStateController->ChangeState(headerIndex);
}

bool TasksMenuState::HasNavigationBackData(std::string_view substateName) const {
    const Ref<SaveNavigationDataManager> saved =
        gameController ? gameController->GetSaveNavigationDataManager().Get() : nullptr;
    return saved && saved->HasStackData(substateName);
}

// Tries three ways back in order: data saved for the menu itself, then data saved under the open
// tab's name, then the main menu.
void TasksMenuState::OnBackButtonClicked() {
    if (!IsStateActive())
        return;
    // The qualified name is needed because this class's overload with a substate name hides the
    // base's version without arguments.
    if (BaseMenuState::HasNavigationBackData()) {
        // Qualified so that the base's step runs; a plain call would reach the override below,
        // which pops the tab's data instead.
        BaseMenuState::NavigateBack();
        return;
    }
    const Ref<BaseState> tab = tasksTabsStateController ? tasksTabsStateController->CurrentState() : nullptr;
    if (tab && HasNavigationBackData(tab->Name())) {
        NavigateBack();
        return;
    }
    GoToMainMenu(false);
}

// Pops the entry saved under the open tab's name and goes where it points. The entry is taken off
// the stack by this, so one saved step serves one press.
void TasksMenuState::NavigateBack() {
    const Ref<BaseState> tab = tasksTabsStateController ? tasksTabsStateController->CurrentState() : nullptr;
    const Ref<SaveNavigationDataManager> saved =
        gameController ? gameController->GetSaveNavigationDataManager().Get() : nullptr;
    std::optional<SaveNavigationDataManager::NavigationDataContainer> data;
    if (tab && saved)
        data = saved->TryPopStackData(tab->Name());
    if (!data) {
        BACK_LOG.Error("NavigateBack - Cannot navigate back due to no stack data!!, Check "
                       "HasNavigationBackData() before calling");
        return;
    }
    // Data can only come from a manager that gameController supplied, so gameController is not
    // null at this point.
    gameController->GetStateNavigationManager()->Navigate(data->DestinationStateName, data->AdditionalData);
}

void TasksMenuState::OnMainMenuButtonClicked() {
    if (IsStateActive())
        GoToMainMenu(true);
}

// The force flag is set before the state change so that it is in place when the main menu takes
// over. The main menu button passes true; the back button and a failed fetch pass false.
void TasksMenuState::GoToMainMenu(bool isForceCloseRightSide) {
    if (menuStateController)
        menuStateController->SetForceCloseRightSidePanelStatus(isForceCloseRightSide);
    SetState(MenuStateTypeEnum::MainMenu);
}

// Opens the daily or weekly tab for a navigation request. The route is taken by value, so the
// coroutine keeps its own copy. For "TasksTabsWeeklyState" isDaily is false and the second test
// passes, so Weekly is chosen; any other text ends the routine without a wait and without the
// callback.
Routine TasksMenuState::GetNavigationProcess(std::string route, NavigationCallback callback) {
    const bool isDaily = route == DAILY_ROUTE;
    if (!isDaily && route != WEEKLY_ROUTE)
        co_return;
    // The tab controller does not exist until MainRoutine has finished loading, so a change asked
    // for earlier has to wait.
    co_await WaitUntil([this] { return isTasksPanelLoadCompleted; });
    StateNavigationHelper::ChangeStateAndContinue(tasksTabsStateController.Get(),
                                                  isDaily ? TasksTypeEnum::Daily : TasksTypeEnum::Weekly, callback);
}

REGISTER_MENU_STATE(TasksMenuState);

} // namespace pellinor
