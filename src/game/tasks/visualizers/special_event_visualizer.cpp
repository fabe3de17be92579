#include "game/tasks/visualizers/special_event_visualizer.h"

#include "game/app/game_controller.h"
#include "game/backend/models/tasks_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/data/records/pass_data.h"
#include "game/data/records/reward_data.h"
#include "game/data/records/task_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/time_manager.h"
#include "game/inventory/inventory_manager.h"
#include "game/shop/subscription_manager.h"
#include "game/tasks/event_login_manager.h"
#include "game/tasks/special_event_manager.h"
#include "game/tasks/tasks_helper.h"
#include "game/tasks/tasks_manager.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/widgets/reward_item_helper.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "SpecialEventVisualizer");
constexpr Logger CONVERTER_LOG("{0}| ", "SpecialEventUIModelConverter");

constexpr std::string_view COUNT_NUMBER_KEY = "task/list/node/count-number";
constexpr std::string_view CLAIM_KEY = "task/list/node/claim";
constexpr std::string_view CLAIMED_KEY = "task/list/node/claimed";
constexpr std::string_view CLAIM_ALL_KEY = "task/bonus/claim-all";
constexpr std::string_view LOGIN_CLAIM_KEY = "event/login/claim";
constexpr std::string_view LOGIN_CLAIMED_KEY = "event/login/claimed-today";
constexpr std::string_view LOGIN_STATUS_KEY = "event/login/status";
constexpr std::string_view TASKS_STATUS_KEY = "event/tasks/status";
constexpr std::string_view MEMBERSHIP_STATUS_KEY = "event/membership/status";
constexpr std::string_view MEMBERSHIP_EXTEND_KEY = "special-event/membership/generic/extend-button";
constexpr std::string_view ITEM_STATUS_KEY = "event/item/status";

// The banner art names of the game data, drawn as glyphs.
std::string GlyphOf(const std::string& iconName) {
    static const Map<std::string, std::string> GLYPHS = {
        {"pass", "ticket"}, {"festival", "star-circle"}, {"login", "calendar"}, {"shop", "gift"}};
    const std::string* glyph = GLYPHS.TryGet(iconName);
    return glyph ? *glyph : "star";
}

bool IsLogin(SpecialEventTypeEnum type) {
    return type == SpecialEventTypeEnum::Login || type == SpecialEventTypeEnum::SeasonalLogin;
}

} // namespace

// ---- Converter

SpecialEventUIModelConverter::SpecialEventUIModelConverter(GameController& gameController)
    : tasksManager(gameController.GetTasksManager().Get()), gameDataManager(SharedContext::Get<GameDataManager>()),
      eventLoginManager(gameController.GetEventLoginManager().Get()),
      specialEventManager(gameController.GetSpecialEventManager().Get()),
      subscriptionManager(gameController.GetSubscriptionManager().Get()),
      inventoryManager(gameController.GetInventoryManager().Get()), timeManager(gameController.GetTimeManager()) {}

void SpecialEventUIModelConverter::Dispose() {
    tasksManager = nullptr;
    gameDataManager = nullptr;
    eventLoginManager = nullptr;
    specialEventManager = nullptr;
    subscriptionManager = nullptr;
    inventoryManager = nullptr;
    timeManager = nullptr;
}

bool SpecialEventUIModelConverter::HasNotification(const SpecialEventData& event) const {
    if (event.EventType == SpecialEventTypeEnum::ConsumableItemReward)
        return inventoryManager && !event.RewardClaimConsumableItemId.empty() &&
               inventoryManager->GetOwnedAmount(event.RewardClaimConsumableItemId) >= CONSUMABLE_ITEM_USAGE_AMOUNT;
    return specialEventManager &&
           specialEventManager->IsSpecialEventClaimable(event.Id, event.EventIds, event.EventType);
}

std::vector<UISpecialEventBannerButtonModel> SpecialEventUIModelConverter::CreateUISpecialEventBannerButtonModel(
    const std::vector<Shared<SpecialEventData>>& events) const {
    std::vector<UISpecialEventBannerButtonModel> models;
    for (const Shared<SpecialEventData>& event : events)
        if (event)
            models.push_back({.EventId = event->Id,
                              .LocalizedNameKey = event->LocalizationName,
                              .AtlasName = event->BannerButtonAtlasName,
                              .IconName = event->BannerButtonIconName,
                              .Glyph = GlyphOf(event->BannerButtonIconName),
                              .TimeRemain = GetDayRemainingString(event->EndDate),
                              .IsNotified = HasNotification(*event)});
    return models;
}

std::string SpecialEventUIModelConverter::GetDayRemainingString(const std::optional<DateTime>& endDate) const {
    if (!endDate || !timeManager)
        return {};
    const int days = (*endDate - timeManager->CurrentServerTime()).Days();
    const Shared<GameConfig> config = gameDataManager ? gameDataManager->GetGameConfig() : nullptr;
    if (config && days > config->SpecialEventLongRemainingDays)
        return {};
    return std::to_string(days);
}

Map<std::string, bool> SpecialEventUIModelConverter::CreateUISpecialEventRefreshBannerButtonModel(
    const std::vector<Shared<SpecialEventData>>& events) const {
    Map<std::string, bool> notifications;
    for (const Shared<SpecialEventData>& event : events)
        if (event)
            notifications[event->Id] = HasNotification(*event);
    return notifications;
}

std::vector<Shared<TasksObjectiveProgressionModel>>
SpecialEventUIModelConverter::SortedTasks(const std::string& eventId) const {
    std::vector<Shared<TasksObjectiveProgressionModel>> tasks;
    const Shared<TasksEventModel> status = tasksManager ? tasksManager->TryGetTasksEventStatus(eventId) : nullptr;
    if (!status)
        return tasks;
    for (const auto& [taskId, task] : status->TasksObjectiveProgressions)
        if (task)
            tasks.push_back(task);
    const auto rank = [](const TasksObjectiveProgressionModel& task) {
        const TasksClaimStatus claim = TasksHelper::GetTasksClaimStatus(task);
        return claim.IsReadyToClaim ? 0 : claim.IsClaimed ? 2 : 1;
    };
    const auto sortOrder = [this](const TasksObjectiveProgressionModel& task) {
        const Shared<TasksObjectiveData> data =
            gameDataManager ? gameDataManager->TryGetTasksObjectiveData(task.Id) : nullptr;
        return data ? data->SortOrder : 0;
    };
    std::ranges::stable_sort(tasks, [&](const auto& left, const auto& right) {
        const int leftRank = rank(*left);
        const int rightRank = rank(*right);
        return leftRank != rightRank ? leftRank < rightRank : sortOrder(*left) < sortOrder(*right);
    });
    return tasks;
}

UITaskNodeModel SpecialEventUIModelConverter::CreateTaskNodeModel(const SpecialEventData& event,
                                                                  const TasksObjectiveProgressionModel& task) const {
    UITaskNodeModel model;
    const Shared<TasksObjectiveData> data =
        gameDataManager ? gameDataManager->TryGetTasksObjectiveData(task.Id) : nullptr;
    if (!data) {
        CONVERTER_LOG.Error("CreateTaskNodeModel: no objective data for id {0}", task.Id);
        return model;
    }
    const TasksClaimStatus status = TasksHelper::GetTasksClaimStatus(task);
    const TasksProgressionInfo progress = TasksHelper::GetProgressionInfo(task);
    model.TaskTagType = -1;
    model.HeaderTextKey = data->LocalizationDescKey;
    model.RewardCountNumberKey = std::string(COUNT_NUMBER_KEY);
    model.RewardCountNumberParams = {std::to_string(progress.CurrentProgress), std::to_string(progress.TargetProgress)};
    model.RewardCountSliderAmount =
        progress.TargetProgress > 0
            ? std::clamp(float(progress.CurrentProgress) / float(progress.TargetProgress), 0.0f, 1.0f)
            : 0.0f;
    model.IsShowShortcutButton = !status.IsCompleted && TasksHelper::HasShortcutCondition(&task);
    if (const std::optional<UIRewardItemModels> rewards =
            RewardItemHelper::ConvertToRewardItemModelList(data->RewardId, true, status.IsClaimed))
        model.RewardSlots = *rewards;
    // An item-reward event pays through its item, so its tasks only show how far they are.
    model.IsShowClaimButton = event.EventType != SpecialEventTypeEnum::ConsumableItemReward || status.IsClaimed;
    model.ClaimButton = UIGenericSecondaryButtonModel::FromKey(std::string(status.IsClaimed ? CLAIMED_KEY : CLAIM_KEY),
                                                               {}, !status.IsReadyToClaim);
    model.IsNodeDisabled = status.IsClaimed;
    return model;
}

void SpecialEventUIModelConverter::FillTasks(UISpecialEventContentModel& model, const SpecialEventData& event,
                                             const std::string& eventId) const {
    std::vector<UITaskNodeModel> nodes;
    int claimed = 0;
    int ready = 0;
    const std::vector<Shared<TasksObjectiveProgressionModel>> tasks = SortedTasks(eventId);
    for (const Shared<TasksObjectiveProgressionModel>& task : tasks) {
        nodes.push_back(CreateTaskNodeModel(event, *task));
        const TasksClaimStatus status = TasksHelper::GetTasksClaimStatus(*task);
        claimed += status.IsClaimed ? 1 : 0;
        ready += status.IsReadyToClaim ? 1 : 0;
    }
    model.Tasks = std::move(nodes);
    model.StatusKey = std::string(TASKS_STATUS_KEY);
    model.StatusParams = {std::to_string(claimed), std::to_string(Count(tasks))};
    if (event.EventType == SpecialEventTypeEnum::Tasks) {
        model.IsShowMainButton = true;
        model.MainButton = UIGenericSecondaryButtonModel::FromKey(std::string(CLAIM_ALL_KEY), {}, ready == 0);
    }
}

// A phase is locked while the player's tasks lack it or its tab's conditions are not met.
void SpecialEventUIModelConverter::FillTabs(UISpecialEventContentModel& model, const SpecialEventData& event,
                                            const std::string& eventId) const {
    if (event.EventIds.size() < 2)
        return;
    for (const std::string& id : event.EventIds) {
        const Shared<TasksEventData> data = gameDataManager ? gameDataManager->TryGetTasksEventData(id) : nullptr;
        const Shared<TasksEventModel> status = tasksManager ? tasksManager->TryGetTasksEventStatus(id) : nullptr;
        model.Tabs.push_back({.EventId = id,
                              .LabelKey = data ? data->TabLocalizationName : std::string(),
                              .IsSelected = id == eventId,
                              .IsLocked = !status || !tasksManager->IsTasksEventTabUnlocked(id),
                              .IsShowNotification = status && TasksHelper::GetUnclaimedTasksCount(*status) > 0});
    }
}

void SpecialEventUIModelConverter::FillLogin(UISpecialEventContentModel& model, const std::string& eventId) const {
    const Shared<EventLoginCampaignModel> campaign =
        eventLoginManager ? eventLoginManager->TryGetEventLoginData(eventId) : nullptr;
    if (!campaign) {
        CONVERTER_LOG.Error("FillLogin: no login data for id {0}", eventId);
        return;
    }
    const bool isClaimable = eventLoginManager->IsEventLoginClaimable(eventId);
    std::vector<UISpecialEventLoginDayModel> days;
    int claimedCount = 0;
    bool isTodayMarked = false;
    for (const auto& [groupId, group] : campaign->Rewards) {
        UISpecialEventLoginDayModel day;
        day.Day = Count(days) + 1;
        day.IsClaimed = eventLoginManager->IsRewardGroupClaimed(eventId, groupId);
        claimedCount += day.IsClaimed ? 1 : 0;
        day.IsToday = isClaimable && !day.IsClaimed && !isTodayMarked;
        isTodayMarked = isTodayMarked || day.IsToday;
        if (group && !group->Rewards.empty() && group->Rewards.front()) {
            const EventLoginRewardItemModel& reward = *group->Rewards.front();
            day.Reward = RewardItemHelper::ConvertToUIRewardItemModel(
                reward.ItemId, reward.ItemAmount, reward.ItemType == RewardTypeEnum::Character, true, day.IsClaimed);
        }
        days.push_back(std::move(day));
    }
    model.StatusKey = std::string(LOGIN_STATUS_KEY);
    model.StatusParams = {std::to_string(claimedCount), std::to_string(Count(days))};
    model.LoginDays = std::move(days);
    model.IsShowMainButton = true;
    model.MainButton = isClaimable ? UIGenericSecondaryButtonModel::FromKey(std::string(LOGIN_CLAIM_KEY))
                                   : UIGenericSecondaryButtonModel::FromKey(std::string(LOGIN_CLAIMED_KEY), {}, true);
}

void SpecialEventUIModelConverter::FillMembership(UISpecialEventContentModel& model, const SpecialEventData& event,
                                                  const std::string& eventId) const {
    const std::optional<SubscriptionStatusInfo> status =
        subscriptionManager ? subscriptionManager->TryGetSubscriptionStatusInfo(eventId) : std::nullopt;
    const Shared<SubscriptionData> subscription =
        gameDataManager ? gameDataManager->TryGetSubscriptionDataById(eventId) : nullptr;
    if (!status || !subscription) {
        CONVERTER_LOG.Error("FillMembership: no membership status or data for id {0}", eventId);
        return;
    }
    model.StatusKey = std::string(MEMBERSHIP_STATUS_KEY);
    model.StatusParams = {std::to_string(status->RemainingDays)};
    // The day that was paid last, with its rewards marked as received.
    const int paidDay = status->LatestClaimedRewardIndex;
    if (paidDay >= 0 && paidDay < Count(subscription->RewardIds)) {
        UISpecialEventLoginDayModel day;
        day.Day = paidDay + 1;
        day.IsClaimed = true;
        if (const std::optional<UIRewardItemModels> rewards =
                RewardItemHelper::ConvertToRewardItemModelList(subscription->RewardIds.at(paidDay), true, true);
            rewards && !rewards->empty())
            day.Reward = rewards->front();
        model.LoginDays = std::vector{day};
    } else {
        CONVERTER_LOG.Error("FillMembership: latestClaimedRewardIndex <{0}> is invalid", paidDay);
    }
    model.IsShowMainButton = true;
    model.MainButton =
        UIGenericSecondaryButtonModel::FromKey(std::string(MEMBERSHIP_EXTEND_KEY), {}, status->IsReachMaxLimit);
}

void SpecialEventUIModelConverter::FillConsumableItem(UISpecialEventContentModel& model,
                                                      const SpecialEventData& event) const {
    const int owned = inventoryManager && !event.RewardClaimConsumableItemId.empty()
                          ? inventoryManager->GetOwnedAmount(event.RewardClaimConsumableItemId)
                          : 0;
    model.StatusKey = std::string(ITEM_STATUS_KEY);
    model.StatusParams = {std::to_string(owned)};
    model.IsShowMainButton = !event.RewardClaimConsumableItemId.empty();
    model.MainButton = UIGenericSecondaryButtonModel::FromKey(event.RewardClaimConsumableButtonLocalizationKey,
                                                              {std::to_string(CONSUMABLE_ITEM_USAGE_AMOUNT)},
                                                              owned < CONSUMABLE_ITEM_USAGE_AMOUNT);
}

UISpecialEventContentModel SpecialEventUIModelConverter::CreateContentModel(const SpecialEventData& event,
                                                                            const std::string& eventId) const {
    UISpecialEventContentModel model;
    model.SpecialEventId = event.Id;
    model.TitleKey = event.ContentLocalizationName;
    model.DescriptionKey = event.ContentLocalizationDescription;
    model.BackgroundAtlasName = event.ContentBackgroundAtlasName;
    model.BackgroundIconName = event.ContentBackgroundIconName;
    model.DecorCharacterAtlasName = event.ContentDecorCharacterAtlasName;
    model.DecorCharacterIconName = event.ContentDecorCharacterIconName;
    model.IsShowBackground = event.IsShowBackground;
    if (IsLogin(event.EventType))
        FillLogin(model, eventId);
    else if (event.EventType == SpecialEventTypeEnum::Membership)
        FillMembership(model, event, eventId);
    else {
        FillTabs(model, event, eventId);
        FillTasks(model, event, eventId);
    }
    if (event.EventType == SpecialEventTypeEnum::ConsumableItemReward)
        FillConsumableItem(model, event);
    return model;
}

SpecialEventMainAction SpecialEventUIModelConverter::MainActionOf(const SpecialEventData& event,
                                                                  const std::string&) const {
    if (event.EventType == SpecialEventTypeEnum::ConsumableItemReward)
        return SpecialEventMainAction::ClaimConsumableItem;
    if (event.EventType == SpecialEventTypeEnum::Tasks)
        return SpecialEventMainAction::ClaimAll;
    if (event.EventType == SpecialEventTypeEnum::Membership)
        return SpecialEventMainAction::Extend;
    return SpecialEventMainAction::ClaimLogin;
}

// ---- Visualizer

SpecialEventVisualizer::SpecialEventVisualizer() : uiPageLoader(SharedContext::Get<UIPageLoader>()) {}

SpecialEventVisualizer::~SpecialEventVisualizer() = default;

void SpecialEventVisualizer::Initialize(GameController& gameController) {
    converter.emplace(gameController);
}

void SpecialEventVisualizer::Load() {
    if (loadState != LoadState::None) {
        LOG.Error("Load: the page is already loading or loaded");
        return;
    }
    loadState = LoadState::Loading;
    loadRoutine.Restart(LoadRoutine());
}

Routine SpecialEventVisualizer::LoadRoutine() {
    if (!uiPageLoader)
        co_return;
    pageLoadedId = uiPageLoader->LoadUIPage(UIPageEnum::SpecialEventCanvas, Bind(this, [this](Ref<BaseUIPage> page) {
                                                uiCanvas = dynamic_cast<UISpecialEventCanvas*>(page.Get());
                                            }));
    co_await WaitUntil([this] { return uiPageLoader->IsLoadDone(pageLoadedId); });
    if (!uiCanvas)
        uiCanvas =
            dynamic_cast<UISpecialEventCanvas*>(uiPageLoader->TryGetUIPage(UIPageEnum::SpecialEventCanvas).Get());
    uiPanel = uiCanvas ? uiCanvas->SpecialEventPanel().Get() : nullptr;
    if (!uiPanel)
        LOG.Error("LoadRoutine: the special event page has no panel");
    else
        Subscribe();
    loadState = LoadState::Loaded;
}

void SpecialEventVisualizer::Subscribe() {
    if (isSubscribed || !uiPanel)
        return;
    isSubscribed = true;
    uiPanel->Init();
    uiPanel->EventCloseButtonClicked.Relay(this, EventCloseButtonClicked);
    uiPanel->SpecialEventSideBarPanel()->EventBannerButtonClicked.Relay(this, EventBannerButtonClicked);
    const Ref<UISpecialEventContentPanel>& content = uiPanel->ContentPanel();
    content->EventTaskClaimClicked.Add(this, &SpecialEventVisualizer::OnTaskClaimClicked);
    content->EventTaskShortcutClicked.Add(this, &SpecialEventVisualizer::OnTaskShortcutClicked);
    content->EventMainButtonClicked.Add(this, &SpecialEventVisualizer::OnMainButtonClicked);
    content->EventTabClicked.Relay(this, EventTabClicked);
}

void SpecialEventVisualizer::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    if (!uiPanel.IsLive())
        return;
    uiPanel->EventCloseButtonClicked.Remove(this);
    if (uiPanel->SpecialEventSideBarPanel().IsLive())
        uiPanel->SpecialEventSideBarPanel()->EventBannerButtonClicked.Remove(this);
    if (const Ref<UISpecialEventContentPanel>& content = uiPanel->ContentPanel(); content.IsLive())
        for (EventBase* event :
             std::initializer_list<EventBase*>{&content->EventTaskClaimClicked, &content->EventTaskShortcutClicked,
                                               &content->EventMainButtonClicked, &content->EventTabClicked})
            event->Remove(this);
}

void SpecialEventVisualizer::Unload() {
    loadRoutine.Stop();
    Unsubscribe();
    if (loadState != LoadState::None && uiPageLoader)
        uiPageLoader->UnloadUIPage(pageLoadedId);
    pageLoadedId = {};
    uiCanvas = nullptr;
    uiPanel = nullptr;
    loadState = LoadState::None;
}

void SpecialEventVisualizer::Dispose() {
    Unload();
    if (converter)
        converter->Dispose();
    converter.reset();
    uiPageLoader = nullptr;
}

void SpecialEventVisualizer::PopulateSideBarPanel(const std::vector<Shared<SpecialEventData>>& events) {
    if (uiPanel && converter)
        uiPanel->SpecialEventSideBarPanel()->Populate(converter->CreateUISpecialEventBannerButtonModel(events));
}

void SpecialEventVisualizer::RefreshSideBar(const std::vector<Shared<SpecialEventData>>& events) {
    if (uiPanel && converter)
        uiPanel->SpecialEventSideBarPanel()->Refresh(converter->CreateUISpecialEventRefreshBannerButtonModel(events));
}

void SpecialEventVisualizer::SetSelectedSpecialEvent(const std::string& specialEventId) {
    if (uiPanel)
        uiPanel->SpecialEventSideBarPanel()->SetSelectedBannerButton(specialEventId);
}

void SpecialEventVisualizer::RefreshContent(const SpecialEventData& event, const std::string& eventId) {
    if (!uiPanel || !converter)
        return;
    shownTaskIds.clear();
    if (event.EventType == SpecialEventTypeEnum::Tasks || event.EventType == SpecialEventTypeEnum::ConsumableItemReward)
        for (const Shared<TasksObjectiveProgressionModel>& task : converter->SortedTasks(eventId))
            shownTaskIds.push_back(task->Id);
    shownMainAction = converter->MainActionOf(event, eventId);
    const Ref<UISpecialEventContentPanel>& content = uiPanel->ContentPanel();
    content->Depopulate();
    content->Populate(converter->CreateContentModel(event, eventId));
}

void SpecialEventVisualizer::Depopulate() {
    if (!uiPanel)
        return;
    uiPanel->SpecialEventSideBarPanel()->Depopulate();
    uiPanel->ContentPanel()->Depopulate();
    shownTaskIds.clear();
}

void SpecialEventVisualizer::Show() {
    if (uiPanel)
        uiPanel->GetSceneObject()->SetActive(true);
}

void SpecialEventVisualizer::Hide() {
    if (uiPanel)
        uiPanel->GetSceneObject()->SetActive(false);
}

void SpecialEventVisualizer::SetContentVisible(bool isVisible) {
    if (uiPanel)
        uiPanel->ContentPanel()->GetSceneObject()->SetActive(isVisible);
}

void SpecialEventVisualizer::OnTaskClaimClicked(int index) {
    if (index >= 0 && index < Count(shownTaskIds))
        EventTaskClaimButtonClicked(shownTaskIds[index]);
}

void SpecialEventVisualizer::OnTaskShortcutClicked(int index) {
    if (index >= 0 && index < Count(shownTaskIds))
        EventTaskShortcutButtonClicked(shownTaskIds[index]);
}

void SpecialEventVisualizer::OnMainButtonClicked() {
    EventMainButtonClicked(shownMainAction);
}

} // namespace pellinor
