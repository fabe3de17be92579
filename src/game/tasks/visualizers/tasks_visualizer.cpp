/*
 * Loads the two pages of the tasks screen and fills them one tab at a time. TasksVisualizer owns
 * the load state and the references to the page widgets; a tab visualizer reaches the list and the
 * bonus area through its panel, so a tab can be populated only after the load. Each tab sorts its
 * tasks, builds one list node per task and keeps the sorted list, which later turns a clicked
 * index back into a task id. The weekly and achievement tabs override only the model building,
 * while the flow stays in the base class.
 */
#include "game/tasks/visualizers/tasks_visualizer.h"

#include "engine/render/lighting.h"
#include "game/backend/reward_type_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/item_data.h"
#include "game/data/records/reward_data.h"
#include "game/data/records/task_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_keys.h"
#include "game/tasks/tasks_helper.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/widgets/reward_item_helper.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger LOG = Logger("{0}| ", "TasksVisualizer").On(LogChannel::StagingAndDevelopment);
constexpr Logger TAB_LOG("{0}| ", "BaseTasksTabsVisualizer");

constexpr std::string_view COUNT_NUMBER_KEY = LocalizationKeys::MainMenu::Tasks::NODE_COUNT_NUMBER;
constexpr std::string_view CLAIM_KEY = LocalizationKeys::MainMenu::Tasks::NODE_CLAIM;
constexpr std::string_view CLAIMED_KEY = LocalizationKeys::MainMenu::Tasks::NODE_CLAIMED;
constexpr std::string_view BONUS_DAILY_KEY = LocalizationKeys::MainMenu::Tasks::BONUS_DETAIL_DAILY;
constexpr std::string_view BONUS_WEEKLY_KEY = LocalizationKeys::MainMenu::Tasks::BONUS_DETAIL_WEEKLY;
constexpr std::string_view BONUS_COUNT_KEY = LocalizationKeys::MainMenu::Tasks::BONUS_COUNT_NUMBER;
constexpr std::string_view BONUS_ACHIEVEMENT_KEY = LocalizationKeys::MainMenu::Tasks::BONUS_ACHIEVEMENT;
constexpr std::string_view CLAIM_ALL_KEY = LocalizationKeys::MainMenu::Tasks::CLAIM_ALL;

// Uses one key for both the enabled and the disabled label, so disabling a button does not change
// its text. A caller that wants other words when disabled passes another key, as the task node
// does for claimed tasks.
UIGenericSecondaryButtonModel ButtonModel(std::string_view key, bool isDisabled) {
    UIGenericSecondaryButtonModel model;
    model.IsButtonDisabled = isDisabled;
    model.ButtonTextKey = std::string(key);
    model.DisabledButtonTextKey = std::string(key);
    return model;
}

} // namespace

// ---- TasksVisualizer

TasksVisualizer::TasksVisualizer()
    : gameDataManager(SharedContext::Get<GameDataManager>()), uiPageLoader(SharedContext::Get<UIPageLoader>()) {}

TasksVisualizer::~TasksVisualizer() = default;

// Starts only from None. A call while Loading or Loaded is logged and its callback is dropped
// without being run; Unload brings the state back to None.
void TasksVisualizer::Load(Callback<Ref<engine::Light>> callback) {
    if (currentState != State::None) {
        LOG.Error("loadState is not none. Unable to perform Load()");
        return;
    }
    currentState = State::Loading;
    loadRoutine.Restart(LoadRoutine(std::move(callback)));
}

Routine TasksVisualizer::LoadRoutine(Callback<Ref<engine::Light>> callback) {
    if (!uiPageLoader)
        co_return;
    // Set before the wait, so that an Unload in the middle of loading still unloads the pages.
    isLoadPageCalled = true;
    co_await pages.Load(*uiPageLoader,
                        {{UIPageEnum::TaskOverlayCanvas, Bind(this, &TasksVisualizer::OnOverlayPageLoaded)},
                         {UIPageEnum::TaskCameraCanvas, Bind(this, &TasksVisualizer::OnCameraPageLoaded)}});
    // The load can count as done a frame before its callback has run.
    if (!uiOverlayCanvas)
        OnOverlayPageLoaded(uiPageLoader->TryGetUIPage(UIPageEnum::TaskOverlayCanvas));
    if (!uiCameraCanvas)
        OnCameraPageLoaded(uiPageLoader->TryGetUIPage(UIPageEnum::TaskCameraCanvas));
    // A missing header bar is logged but does not stop the load: the state still becomes Loaded
    // and the callback still runs.
    if (uiHeaders) {
        uiHeaders->EventTaskHeaderSelected.Add(this, &TasksVisualizer::OnHeaderSelected);
        isSubscribed = true;
    } else {
        LOG.Error("Task overlay page has no header bar");
    }
    // The state changes before the callback runs, so the callback can already use calls that test
    // IsLoaded, such as SetHeaderNotification.
    currentState = State::Loaded;
    if (callback)
        callback(uiPanel ? uiPanel->TaskLight() : nullptr);
}

// Each reference is derived from the one before it, so a null page or a page of another type
// leaves all three null instead of failing.
void TasksVisualizer::OnOverlayPageLoaded(Ref<BaseUIPage> page) {
    uiOverlayCanvas = dynamic_cast<UITaskOverlayCanvas*>(page.Get());
    uiPanel = uiOverlayCanvas ? uiOverlayCanvas->Panel() : nullptr;
    uiHeaders = uiPanel ? uiPanel->Headers() : nullptr;
}

void TasksVisualizer::OnCameraPageLoaded(Ref<BaseUIPage> page) {
    uiCameraCanvas = dynamic_cast<UITaskCameraCanvas*>(page.Get());
}

void TasksVisualizer::Unload() {
    if (currentState == State::None)
        return;
    // Stopped first, so that the routine cannot go on to subscribe or set Loaded after the state
    // has been reset below.
    loadRoutine.Stop();
    // The handler has to come off here, while uiHeaders is still set and before the pages are
    // unloaded.
    if (isSubscribed && uiHeaders)
        uiHeaders->EventTaskHeaderSelected.Remove(this);
    isSubscribed = false;
    if (isLoadPageCalled && uiPageLoader)
        pages.Unload();
    isLoadPageCalled = false;
    uiOverlayCanvas = nullptr;
    uiCameraCanvas = nullptr;
    uiPanel = nullptr;
    uiHeaders = nullptr;
    currentState = State::None;
}

// Unload runs first because it needs uiPageLoader to release the pages. The services are fetched
// only in the constructor, so the object cannot load pages again after this.
void TasksVisualizer::Dispose() {
    Unload();
    gameDataManager = nullptr;
    uiPageLoader = nullptr;
    pages = {};
}

// Entry i of the list is the dot of header i: {true, false, true} gives three headers with dots on
// the first and third. The headers are rebuilt from this list, so pass an entry for each tab and
// not just for those that changed.
void TasksVisualizer::SetHeaderNotification(const std::vector<bool>& headersNotificationList) {
    if (!IsLoaded() || !uiHeaders) {
        LOG.Error("Fail to set header noti since visualizer is not fully loaded.");
        return;
    }
    UITaskHeadersModel model;
    for (const bool isShown : headersNotificationList)
        model.TaskToggles->push_back({.IsShowingNormalNotification = isShown});
    uiHeaders->DePopulate();
    uiHeaders->Populate(model);
}

void TasksVisualizer::SelectHeader(int index) {
    if (uiHeaders)
        uiHeaders->SelectIndex(index);
}

// Returns the id that UnPreloadAtlas needs later, so the caller has to keep it for as long as the
// atlases are in use.
Guid TasksVisualizer::PreloadAtlas(const TasksEventTable& tasks, Callback<> callback) {
    return UISimpleAtlasSpriteHelper::PreloadAtlases(GetAtlasToPreload(tasks), std::move(callback));
}

void TasksVisualizer::UnPreloadAtlas(Guid id) {
    if (!id.IsEmpty())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(id);
}

void TasksVisualizer::EnablePanel() {
    if (uiPanel)
        uiPanel->Enable();
}

void TasksVisualizer::DisablePanel() {
    if (uiPanel)
        uiPanel->Disable();
}

// Returns false for an empty id, an unknown group or a manager already dropped by Dispose. The
// output is cleared first, so a failed call leaves it empty rather than holding old entries. True
// does not promise any rewards, since the group's own list may be empty.
bool TasksVisualizer::TryGetRewardsGroupWithObjective(const std::string& rewardId,
                                                      std::vector<Shared<RewardItemData>>& rewards) const {
    rewards.clear();
    if (rewardId.empty()) {
        LOG.Error("Reward id is null or empty");
        return false;
    }
    const Shared<RewardGameDataModel> group =
        gameDataManager ? gameDataManager->TryGetRewardGroupItemsData(rewardId) : nullptr;
    if (!group) {
        LOG.Error("Fail to find rewardId using id: {0}", rewardId);
        return false;
    }
    rewards = group->Items;
    return true;
}

// One vector is passed through all the tasks, so an atlas shared by several tasks or events is
// listed once.
std::vector<std::string> TasksVisualizer::GetAtlasToPreload(const TasksEventTable& tasks) const {
    std::vector<std::string> atlases;
    for (const auto& [eventId, event] : tasks) {
        if (!event)
            continue;
        for (const auto& [taskId, task] : event->TasksObjectiveProgressions)
            AddAtlasesFromObjectiveId(taskId, atlases);
    }
    return atlases;
}

// Appends the atlases of one task's rewards. Whatever cannot be looked up is logged and skipped,
// so one bad record does not stop the preload of the others.
void TasksVisualizer::AddAtlasesFromObjectiveId(const std::string& taskId, std::vector<std::string>& atlases) const {
    const Shared<TasksObjectiveData> data =
        gameDataManager ? gameDataManager->TryGetTasksObjectiveData(taskId) : nullptr;
    if (!data) {
        LOG.Error("Fail to find objectiveData using id: {0}", taskId);
        return;
    }
    std::vector<Shared<RewardItemData>> rewards;
    if (!TryGetRewardsGroupWithObjective(data->RewardId, rewards)) {
        LOG.Error("Fail to find rewards group using reward id: {0}", data->RewardId);
        return;
    }
    for (const Shared<RewardItemData>& reward : rewards) {
        if (!reward)
            continue;
        std::string itemId = reward->ItemID;
        // An action reward takes its sprite from the item that replaces it, so the asset lookup
        // has to use that id and not the reward's own.
        if (const Shared<ActionRewardItemData> action = RewardTypeHelper::TryGetActionRewardItemData(*reward))
            itemId = action->ReplacedItemId;
        // No null test is needed for the manager here: the task data found above could only have
        // come from it.
        const Shared<AssetDataModel> asset = gameDataManager->TryGetItemAssetData(itemId);
        if (!asset) {
            LOG.Error("Fail to find item asset data using id: {0}", itemId);
            continue;
        }
        // Keeps names unique in the order first seen: sprite holders A, B, A give A, B.
        if (std::ranges::find(atlases, asset->SpriteHolderName) == atlases.end())
            atlases.push_back(asset->SpriteHolderName);
    }
}

// ---- BaseTasksTabsVisualizer

BaseTasksTabsVisualizer::BaseTasksTabsVisualizer(TasksVisualizer& tasksVisualizer)
    : gameDataManager(SharedContext::Get<GameDataManager>()), tasksVisualizer(&tasksVisualizer) {}

BaseTasksTabsVisualizer::~BaseTasksTabsVisualizer() = default;

void BaseTasksTabsVisualizer::Dispose() {
    DePopulate();
    tasksVisualizer = nullptr;
    gameDataManager = nullptr;
}

// Needs the loaded panel and returns without marking the tab populated if there is none. Pair each
// call with DePopulate, because Subscribe adds its handlers without looking for earlier ones.
void BaseTasksTabsVisualizer::Populate(const std::vector<Shared<TasksEventModel>>& models, bool hasUnclaimedTasks,
                                       float tasksVerticalPosition) {
    if (!tasksVisualizer || !tasksVisualizer->UIPanel())
        return;
    uiTaskList = tasksVisualizer->UIPanel()->TaskList();
    uiTaskBonus = tasksVisualizer->UIPanel()->Bonus();
    // The type's index serves both as the tag of each node and as the index of the header to
    // select, so the header order has to follow it.
    const int taskTag = Type()->TypeIndex;
    // Nodes are added in exactly this order, one per entry, so node i in the list is entry i here.
    // The click handlers depend on that match.
    sortedTasksProgressionList = CreateSortedTasksProgressionList(models);
    UITaskListModel listModel;
    for (const Shared<TasksObjectiveProgressionModel>& task : sortedTasksProgressionList)
        listModel.Nodes->push_back(ConvertToTaskNodeModel(taskTag, *task));
    const UITaskBonusModel bonusModel = ConvertToTaskBonusModel(models, hasUnclaimedTasks);
    tasksVisualizer->SelectHeader(taskTag);
    if (uiTaskList)
        uiTaskList->Populate(listModel, tasksVerticalPosition);
    if (uiTaskBonus)
        uiTaskBonus->Populate(bonusModel);
    Subscribe();
    isPopulated = true;
}

// Handlers come off before the widget references are cleared, since removal needs them. The flag
// makes a second call harmless, for example Dispose after an explicit DePopulate.
void BaseTasksTabsVisualizer::DePopulate() {
    if (!isPopulated)
        return;
    UnSubscribe();
    if (uiTaskBonus)
        uiTaskBonus->DePopulate();
    if (uiTaskList)
        uiTaskList->DePopulate();
    uiTaskBonus = nullptr;
    uiTaskList = nullptr;
    sortedTasksProgressionList.clear();
    isPopulated = false;
}

// The result can be handed back to Populate to keep the scroll position. Read it before
// DePopulate, which clears the list reference and makes this return 1.
float BaseTasksTabsVisualizer::GetTasksListVerticalPosition() const {
    return uiTaskList ? uiTaskList->GetVerticalNormalizedPosition() : 1.0f;
}

void BaseTasksTabsVisualizer::Subscribe() {
    if (uiTaskList) {
        uiTaskList->EventClaimedButtonClicked.Add(this, &BaseTasksTabsVisualizer::OnClaimClicked);
        uiTaskList->EventShortcutButtonClicked.Add(this, &BaseTasksTabsVisualizer::OnShortcutClicked);
    }
    // This event carries no task index, so the lambda adds the tab's type. It is registered under
    // this as owner, which lets UnSubscribe remove it without keeping the lambda.
    if (uiTaskBonus)
        uiTaskBonus->EventClaimAllButtonClicked.Add(this, [this] { EventClaimAllButtonClicked(Type()); });
}

// Tests IsLive because the widgets belong to the pages and may be gone before the tab is
// depopulated.
void BaseTasksTabsVisualizer::UnSubscribe() {
    if (uiTaskList.IsLive()) {
        uiTaskList->EventClaimedButtonClicked.Remove(this);
        uiTaskList->EventShortcutButtonClicked.Remove(this);
    }
    if (uiTaskBonus.IsLive())
        uiTaskBonus->EventClaimAllButtonClicked.Remove(this);
}

// The index is a position in the sorted list and is turned into a task id here, so listeners do
// not depend on display order. With three tasks, 0 to 2 are accepted; -1 and 3 are logged and
// dropped.
void BaseTasksTabsVisualizer::OnClaimClicked(int index) {
    if (index < 0 || index >= Count(sortedTasksProgressionList)) {
        TAB_LOG.Error("Index out of range: {0}", index);
        return;
    }
    EventClaimButtonClicked(sortedTasksProgressionList[index]->Id);
}

// Follows the same index rule as OnClaimClicked but raises the shortcut event.
void BaseTasksTabsVisualizer::OnShortcutClicked(int index) {
    if (index < 0 || index >= Count(sortedTasksProgressionList)) {
        TAB_LOG.Error("Index out of range: {0}", index);
        return;
    }
    EventShortcutButtonClicked(sortedTasksProgressionList[index]->Id);
}

// Splits the tasks of all the events into three groups, sorts each one and joins them. Null events
// and null tasks are left out, so the rest of the tab can dereference the entries.
std::vector<Shared<TasksObjectiveProgressionModel>>
BaseTasksTabsVisualizer::CreateSortedTasksProgressionList(const std::vector<Shared<TasksEventModel>>& models) const {
    std::vector<Shared<TasksObjectiveProgressionModel>> claimed, ready, inProgress;
    for (const Shared<TasksEventModel>& event : models) {
        if (!event)
            continue;
        for (const auto& [taskId, task] : event->TasksObjectiveProgressions) {
            if (!task)
                continue;
            // Claimed is tested first, so a task that is claimed lands in that group whatever its
            // ready flag says.
            const TasksClaimStatus status = TasksHelper::GetTasksClaimStatus(*task);
            (status.IsClaimed ? claimed : status.IsReadyToClaim ? ready : inProgress).push_back(task);
        }
    }
    // A task without a data record is sorted as DEFAULT_SORT_ORDER, which is 1, so it stays in the
    // list.
    const auto sortOrder = [this](const Shared<TasksObjectiveProgressionModel>& task) {
        const Shared<TasksObjectiveData> data =
            gameDataManager ? gameDataManager->TryGetTasksObjectiveData(task->Id) : nullptr;
        return data ? data->SortOrder : DEFAULT_SORT_ORDER;
    };
    std::vector<Shared<TasksObjectiveProgressionModel>> sorted;
    // The group outranks the sort order: a ready task with order 5 comes before one in progress
    // with order 2, and that one before a claimed task with order 1. std::ranges::sort is not
    // stable, so tasks with equal orders in one group have no fixed order between them.
    for (std::vector<Shared<TasksObjectiveProgressionModel>>* group : {&ready, &inProgress, &claimed}) {
        std::ranges::sort(*group, {}, sortOrder);
        sorted.insert(sorted.end(), group->begin(), group->end());
    }
    return sorted;
}

UITaskNodeModel BaseTasksTabsVisualizer::ConvertToTaskNodeModel(int taskTag,
                                                                const TasksObjectiveProgressionModel& task) const {
    UITaskNodeModel model;
    const Shared<TasksObjectiveData> data =
        gameDataManager ? gameDataManager->TryGetTasksObjectiveData(task.Id) : nullptr;
    if (!data) {
        TAB_LOG.Error("TasksObjectiveData not found for id: {0}", task.Id);
        // Returns an empty node rather than skipping the task, which keeps the node indices in
        // step with sortedTasksProgressionList.
        return model;
    }
    const TasksClaimStatus status = TasksHelper::GetTasksClaimStatus(task);
    const TasksProgressionInfo progress = TasksHelper::GetProgressionInfo(task);
    model.TaskTagType = taskTag;
    model.HeaderTextKey = data->LocalizationDescKey;
    model.RewardCountNumberKey = std::string(COUNT_NUMBER_KEY);
    // The text shows the raw numbers while the slider is held between 0 and 1: progress 3 of 4
    // fills 0.75, and 15 of 10 shows both numbers with a full slider.
    model.RewardCountNumberParams = {std::to_string(progress.CurrentProgress), std::to_string(progress.TargetProgress)};
    // A target of 0 is reached by any progress.
    model.RewardCountSliderAmount =
        progress.TargetProgress > 0
            ? std::clamp(float(progress.CurrentProgress) / float(progress.TargetProgress), 0.0f, 1.0f)
            : (progress.CurrentProgress > 0 ? 1.0f : 0.0f);
    // The shortcut is offered only while there is still work to do and the task has a condition to
    // go to.
    model.IsShowShortcutButton = !status.IsCompleted && TasksHelper::HasShortcutCondition(&task);
    std::vector<Shared<RewardItemData>> rewards;
    // A missing reward group leaves RewardSlots at its default and is logged; the node is still
    // shown with its text, progress and button.
    if (const Shared<RewardGameDataModel> group = gameDataManager->TryGetRewardGroupItemsData(data->RewardId))
        model.RewardSlots = RewardItemHelper::ConvertToRewardItemModelList(group->Items, true, status.IsClaimed);
    else
        TAB_LOG.Error("RewardsGroupData not found for id: {0}", data->RewardId);
    model.IsShowClaimButton = true;
    // A task in progress gets the claim text disabled and a ready one gets it enabled, while a
    // claimed one switches to the claimed text.
    model.ClaimButton = ButtonModel(status.IsClaimed ? CLAIMED_KEY : CLAIM_KEY, !status.IsReadyToClaim);
    model.IsNodeDisabled = status.IsClaimed;
    return model;
}

// Builds the single icon beside the bonus count from the first reward of the group; further
// rewards are not shown there. With no data, no group or no usable first item, the default model
// is returned.
UIChapterClearCountRewardModel
BaseTasksTabsVisualizer::ConvertToTaskRewardModel(const TasksObjectiveProgressionModel& task) const {
    UIChapterClearCountRewardModel model;
    const Shared<TasksObjectiveData> data =
        gameDataManager ? gameDataManager->TryGetTasksObjectiveData(task.Id) : nullptr;
    if (!data) {
        TAB_LOG.Error("TasksObjectiveData not found for id: {0}", task.Id);
        return model;
    }
    const bool isClaimed = TasksHelper::GetTasksClaimStatus(task).IsClaimed;
    const Shared<RewardGameDataModel> group = gameDataManager->TryGetRewardGroupItemsData(data->RewardId);
    if (!group)
        return model;
    const UIRewardItemModels items = RewardItemHelper::ConvertToRewardItemModelList(group->Items, true, isClaimed);
    if (items.empty() || !items.front())
        return model;
    model.AtlasIconName = items.front()->AtlasName;
    model.SpriteIconName = items.front()->SpriteName;
    model.RewardNumber = items.front()->AmountInt;
    model.IsShowClaimed = isClaimed;
    return model;
}

// Looks for the tab's milestone, the first task whose data sets IsCompletedAtLeastTask, and shows
// its progress in the bonus area. Without one, the header and count fields keep their defaults and
// only the claim-all button is filled in.
UITaskBonusModel BaseTasksTabsVisualizer::ConvertToTaskBonusModel(const std::vector<Shared<TasksEventModel>>& models,
                                                                  bool hasUnclaimedTasks) const {
    UITaskBonusModel model;
    Shared<TasksObjectiveProgressionModel> milestone;
    for (const Shared<TasksEventModel>& event : models) {
        // Once a milestone is found the remaining events are passed over, because the break below
        // leaves only the inner loop.
        if (!event || milestone)
            continue;
        for (const auto& [taskId, task] : event->TasksObjectiveProgressions) {
            const Shared<TasksObjectiveData> data =
                gameDataManager ? gameDataManager->TryGetTasksObjectiveData(taskId) : nullptr;
            if (!data) {
                TAB_LOG.Error("TryFindFirstCompletedAtLeastTask: tasks[{0}] not found", taskId);
                continue;
            }
            // A flagged entry with a null task does not count, and the search goes on to the next
            // one.
            if (data->IsCompletedAtLeastTask && task) {
                milestone = task;
                break;
            }
        }
    }
    if (milestone) {
        const TasksProgressionInfo progress = TasksHelper::GetProgressionInfo(*milestone);
        model.IsHeaderTextActive = true;
        model.HeaderTextKey = std::string(BONUS_DAILY_KEY);
        model.HeaderTextParam = std::to_string(progress.TargetProgress);
        model.IsTaskCountActive = true;
        // A target below 1 gives 0 and so avoids a division by zero; progress 3 of 5 gives 0.6.
        model.TaskCountCompletedAmount =
            progress.TargetProgress >= 1 ? float(progress.CurrentProgress) / float(progress.TargetProgress) : 0.0f;
        model.TaskCountTextKey = std::string(BONUS_COUNT_KEY);
        model.TaskCountTextParams = {std::to_string(progress.CurrentProgress), std::to_string(progress.TargetProgress)};
        model.TaskCountReward = ConvertToTaskRewardModel(*milestone);
    }
    // Set outside the milestone block, so the button is filled in either way and is disabled when
    // nothing is left to claim.
    model.ClaimAllButton = ButtonModel(CLAIM_ALL_KEY, !hasUnclaimedTasks);
    return model;
}

// Reuses the base model and replaces only the header key. The key is set even without a milestone,
// but IsHeaderTextActive is left as the base call set it.
UITaskBonusModel TasksTabsWeeklyVisualizer::ConvertToTaskBonusModel(const std::vector<Shared<TasksEventModel>>& models,
                                                                    bool hasUnclaimedTasks) const {
    UITaskBonusModel model = BaseTasksTabsVisualizer::ConvertToTaskBonusModel(models, hasUnclaimedTasks);
    model.HeaderTextKey = std::string(BONUS_WEEKLY_KEY);
    return model;
}

// Does not call the base version: this tab shows trophy counts in place of a milestone, so no
// milestone search runs and the task count is switched off.
UITaskBonusModel
TasksTabsAchievementVisualizer::ConvertToTaskBonusModel(const std::vector<Shared<TasksEventModel>>& models,
                                                        bool hasUnclaimedTasks) const {
    UITaskBonusModel model;
    const TrophyInfo trophies = TasksAchievementHelper::GetTrophyInfo(models);
    model.IsHeaderTextActive = true;
    model.HeaderTextKey = std::string(BONUS_ACHIEVEMENT_KEY);
    model.IsTrophyActive = true;
    model.TrophyGoldCount = trophies.GoldCount;
    model.TrophySilverCount = trophies.SilverCount;
    model.TrophyBronzeCount = trophies.BronzeCount;
    // The total is the sum of the three ranks: 1 gold, 2 silver and 4 bronze give 7.
    model.TrophyCount = trophies.GoldCount + trophies.SilverCount + trophies.BronzeCount;
    model.IsTaskCountActive = false;
    model.ClaimAllButton = ButtonModel(CLAIM_ALL_KEY, !hasUnclaimedTasks);
    return model;
}

// Takes the base node and adds the index of the task's rank, which selects the trophy icon. If the
// data is missing, the base call has already logged it and returned an empty node, which is passed
// on so that the list keeps its length.
UITaskNodeModel
TasksTabsAchievementVisualizer::ConvertToTaskNodeModel(int taskTag, const TasksObjectiveProgressionModel& task) const {
    UITaskNodeModel model = BaseTasksTabsVisualizer::ConvertToTaskNodeModel(taskTag, task);
    const Shared<TasksObjectiveData> data =
        gameDataManager ? gameDataManager->TryGetTasksObjectiveData(task.Id) : nullptr;
    if (!data) {
        TAB_LOG.Error("TasksObjectiveData not found for objective id: {0}. Unable to properly display achievement "
                      "trophy icon",
                      task.Id);
        return model;
    }
    model.TasksAchievement = data->Rank.Index();
    return model;
}

} // namespace pellinor
