/*
 * Drives the lobby's special events screen from entry to exit. On entry it gathers its managers
 * and popups, subscribes to their events and then runs a coroutine that requests the data, waits
 * for the assets and answers, builds the list, picks a page and starts the claim machine. The
 * fetch handlers and that coroutine meet in three completion flags, while `isStateEntering` keeps
 * taps and pushed updates from acting on a half-built screen. Once the screen is up, selections
 * and pushes end in one redraw method, and a completed player reload runs the same coroutine again
 * without leaving. Exit stops the coroutine first and then releases what entry acquired.
 */
#include "game/tasks/states/special_event_menu_state.h"

#include "game/app/game_controller.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/task_data.h"
#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/inventory/inventory_manager.h"
#include "game/lobby/states/lobby_state.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/shop/subscription_manager.h"
#include "game/tasks/daily_anima_power_manager.h"
#include "game/tasks/event_login_manager.h"
#include "game/tasks/special_event_manager.h"
#include "game/tasks/special_event_state_model.h"
#include "game/tasks/tasks_helper.h"
#include "game/tasks/tasks_manager.h"
#include "game/tasks/visualizers/ap_login_popup_visualizers.h"
#include "game/tasks/visualizers/special_event_content_visualizer.h"
#include "game/tasks/visualizers/special_event_visualizer.h"
#include "game/tutorial/progress/tutorial_manager.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/reward_popup_visualizer.h"
#include "game/ui/ui_sprite_atlas_enum.h"

#include <algorithm>

namespace pellinor {
// The atlas names are a const member, so they can be set only in this initializer list. They are
// copied into strings here and handed to the preloader on entry.
SpecialEventMenuState::SpecialEventMenuState(const MenuStateParam& param)
    : BaseMenuState(param), SPECIAL_EVENT_ATLAS{std::string(UISpriteAtlasEnum::SpecialEventAtlas->AtlasName),
                                                std::string(UISpriteAtlasEnum::RoleIconAtlas->AtlasName),
                                                std::string(UISpriteAtlasEnum::ElementAtlas->AtlasName),
                                                std::string(UISpriteAtlasEnum::EventUIAtlas->AtlasName)} {}

// Defined here because the class header only forward-declares the visualizers it owns, and their
// full definitions are included above.
SpecialEventMenuState::~SpecialEventMenuState() = default;

// Declares the move to the main menu, which GoToMainMenu relies on for the close button and for
// failed or empty fetches.
void SpecialEventMenuState::Initialize() {
    BaseMenuState::Initialize();
    AddTransitionTo(MenuStateTypeEnum::MainMenu);
}

// The order matters: Subscribe uses the content visualizer and both popups without null checks, so
// they are made first, and the managers are fetched before it because a missing one is skipped
// there. The routine starts last, so an answer to its requests finds its handler in place.
void SpecialEventMenuState::OnEnterState() {
    BaseMenuState::OnEnterState();
    if (gameController) {
        specialEventManager = gameController->GetSpecialEventManager().Get();
        eventLoginManager = gameController->GetEventLoginManager().Get();
        tasksManager = gameController->GetTasksManager().Get();
        subscriptionManager = gameController->GetSubscriptionManager().Get();
        inventoryManager = gameController->GetInventoryManager().Get();
    }
    const Ref<LobbyState> lobby = ParentState();
    headerBarVisualizer = lobby ? lobby->GetHeaderBarVisualizer() : nullptr;
    specialEventVisualizer = MakeOwned<pellinor::SpecialEventVisualizer>();
    if (gameController)
        specialEventVisualizer->Init(*gameController);
    // Stays null without a game controller, and both popups are then initialized with that null.
    DailyAnimaPowerManager* meals = gameController ? gameController->GetDailyAnimaPowerManager().Get() : nullptr;
    foodMenuSelectionPopupVisualizer = MakeOwned<APLoginFoodMenuSelectionPopupVisualizer>();
    foodMenuSelectionPopupVisualizer->Initialize(meals, gameDataManager.Get());
    cookingResultPopupVisualizer = MakeOwned<APLoginCookingResultPopupVisualizer>();
    cookingResultPopupVisualizer->Initialize(meals, gameDataManager.Get());
    if (const NavigationData data = GetNavigationAdditionalData())
        if (const std::optional<CachedSpecialEventStateModel> cached =
                data->TryGetAdditionalDataValue<CachedSpecialEventStateModel>(SPECIAL_EVENT_MENU_STATE)) {
            // The flag and the id are used up by the first run of SelectDefaultSpecialEvent, so a
            // later reload of the same visit does not jump back to this event.
            isFromNavigation = true;
            selectedSpecialEventIdFromNavigation = cached->CurrentSelectedSpecialEventId;
        }
    Subscribe();
    // Created after Subscribe and started only at the end of the routine. The meal and food
    // handlers of this screen count on running before those of the claim machine.
    if (gameController)
        specialEventStateController = MakeOwned<SpecialEventStateController>(*gameController, this);
    enterRoutine.Restart(EnterStateRoutine());
}

// Runs once per entry and again after each player reload that arrives while the screen is up.
// Steps that need doing once per visit, such as preloading the atlases and loading the visualizer,
// therefore check whether they are already done.
Routine SpecialEventMenuState::EnterStateRoutine() {
    // While this is true, pushes are ignored, the close button does nothing, and a selection is
    // recorded without drawing content or reporting a visit.
    isStateEntering = true;
    StopStateMachine();
    if (headerBarVisualizer)
        headerBarVisualizer->DisableHeaderBar();
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
    // Cleared before the requests go out. Were it done afterwards, an answer that arrived during
    // the call would be wiped and the wait below would not end.
    isGettingSpecialEventCompleted = isGettingEventLoginCompleted = isGettingTasksCompleted = false;
    if (specialEventManager)
        specialEventManager->UpdateCurrentSpecialEvent();
    if (eventLoginManager)
        eventLoginManager->GetEventLoginData();
    if (tasksManager)
        tasksManager->UpdateCurrentTasks();
    // An id kept from an earlier run means the atlases are already held, so a reload skips this.
    // The loaded flag is lowered before the call because the callback may fire before the id is
    // returned.
    if (preloadedAtlasId.IsEmpty()) {
        isAtlasPreloaded = false;
        preloadedAtlasId = UISimpleAtlasSpriteHelper::PreloadAtlases(
            {SPECIAL_EVENT_ATLAS.begin(), SPECIAL_EVENT_ATLAS.end()}, Bind(this, [this] { isAtlasPreloaded = true; }));
        // An empty id also ends the wait: no preload was started, so there is no callback to wait
        // for.
        co_await WaitUntil([this] { return isAtlasPreloaded || preloadedAtlasId.IsEmpty(); });
    }
    // On a reload the visualizer is still loaded, so Load is skipped and the wait after it passes
    // straight away.
    if (specialEventVisualizer->CurrentLoadProcessState() == SpecialEventVisualizer::LoadProcessState::None)
        specialEventVisualizer->Load();
    co_await WaitUntil([this] {
        return specialEventVisualizer->CurrentLoadProcessState() == SpecialEventVisualizer::LoadProcessState::Loaded;
    });
    // Each flag is raised by its success handler in Subscribe. A failed fetch leaves its flag down
    // and heads for the main menu, and OnExitState then stops this routine where it waits.
    co_await WaitUntil(
        [this] { return isGettingSpecialEventCompleted && isGettingEventLoginCompleted && isGettingTasksCompleted; });

    // Nothing is selected and the claim machine is not started on this path. The transition screen
    // stays up until OnExitState takes it down.
    if (!specialEventLookup || specialEventLookup->empty()) {
        LogError("EnterStateRoutine : Special event data is null or empty");
        GoToMainMenu();
        co_return;
    }
    sortedSpecialEventList = CreateSortedSpecialEventDataList();
    sideBarEventList = sortedSpecialEventList;
    specialEventVisualizer->PopulateSideBarPanel(sortedSpecialEventList);
    co_await specialEventVisualizer->PopulateContentPanel(sortedSpecialEventList);
    // Has to precede the default selection, which prefers the first automatically claimable event
    // over ordinary ones.
    UpdateAutoClaimableSpecialEvent();
    SelectDefaultSpecialEvent();
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
    if (const Ref<BaseGameEventServiceModule> module = GameEvents::TryGetModule(SPECIAL_EVENT_MODULE_ID))
        module->RaiseEvent(GameEventKeys::SpecialEvent::SPECIAL_EVENTS_PANEL_SHOWED);
    isStateEntering = false;
    // The first selection was made while entering, so its content is drawn here once.
    RefreshCurrentContent();
    // Started last, with the list and selection ready and the entering flag down, so a selection
    // made from here on is drawn and reported.
    StartStateMachine();
}

void SpecialEventMenuState::StartStateMachine() {
    if (specialEventStateController)
        specialEventStateController->InitStateMachine();
}

// Disposes only a machine that has a current state. EnterStateRoutine calls this on a freshly made
// controller too, and disposing that one would leave it deaf to taps when it is started at the end
// of the routine.
void SpecialEventMenuState::StopStateMachine() {
    if (specialEventStateController && specialEventStateController->CurrentState())
        specialEventStateController->Dispose();
}

// Translates the controller's integer state type back into the enum by comparing type indexes.
// Main is also the answer when no machine is running or no member matches, so Main alone does not
// prove that the screen is ready; callers need `isStateEntering` for that.
SpecialEventStateTypeEnum SpecialEventMenuState::CurrentSubState() const {
    if (!specialEventStateController || !specialEventStateController->CurrentState())
        return SpecialEventStateTypeEnum::Main;
    const int type = specialEventStateController->CurrentStateType();
    for (const SpecialEventStateTypeEnum state : SpecialEventStateTypeEnum::Members())
        if (state->TypeIndex == type)
            return state;
    return SpecialEventStateTypeEnum::Main;
}

void SpecialEventMenuState::OnExitState() {
    // Stopped before anything is released, since the routine uses the visualizers and managers
    // each time it resumes.
    enterRoutine.Stop();
    StopStateMachine();
    // The leave report needs the selected id and the game controller, so it goes out before the
    // selection is cleared below.
    if (!currentSelectedSpecialEventId.empty())
        if (PelAnalyticsHandler* analytics = Analytics())
            analytics->SendSpecialEventPageLeave(currentSelectedSpecialEventId);
    specialEventStateController = nullptr;
    Unsubscribe();
    // Pairs with the preload in EnterStateRoutine. Emptying the id afterwards is what makes the
    // next entry preload again.
    if (!preloadedAtlasId.IsEmpty())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(preloadedAtlasId);
    preloadedAtlasId = {};
    // Must run while `headerBarVisualizer` is still set; after the pointers are cleared it would
    // return without touching the lobby's bar.
    DepopulateHeaderBar();
    if (specialEventVisualizer) {
        specialEventVisualizer->DepopulateSideBarPanel();
        specialEventVisualizer->DepopulateContentPanel();
        specialEventVisualizer->Unload();
        specialEventVisualizer->Dispose();
    }
    specialEventVisualizer = nullptr;
    for (PopupVisualizerCore* popups : std::initializer_list<PopupVisualizerCore*>{
             foodMenuSelectionPopupVisualizer.Get(), cookingResultPopupVisualizer.Get()})
        if (popups)
            popups->Dispose();
    foodMenuSelectionPopupVisualizer = nullptr;
    cookingResultPopupVisualizer = nullptr;
    IsNotReadyToShowClaimedRewards = false;
    IsNotShowClaimingRewardLoadingCircle = false;
    // The player can leave in the middle of an entry, for instance after a failed fetch, so both
    // overlays are taken down here whichever was showing.
    if (loadingVisualizer) {
        loadingVisualizer->DisableLoadingCircleScreen();
        loadingVisualizer->DisableLoadingTransitionScreen();
    }
    specialEventLookup.reset();
    sortedSpecialEventList.clear();
    sideBarEventList.clear();
    currentSelectedSpecialEventId.clear();
    currentSelectedEventId.clear();
    // Reset to no value, not to an empty list. OnCloseButtonClicked reads no value as "not worked
    // out yet" and an empty list as "nothing left to claim".
    autoClaimableSpecialEvents.reset();
    ClaimParam = {};
    ClaimedRewards.reset();
    specialEventManager = nullptr;
    eventLoginManager = nullptr;
    tasksManager = nullptr;
    subscriptionManager = nullptr;
    inventoryManager = nullptr;
    headerBarVisualizer = nullptr;
    isGettingSpecialEventCompleted = isGettingEventLoginCompleted = isGettingTasksCompleted = false;
    selectedSpecialEventIdFromNavigation.clear();
    isFromNavigation = false;
    isStateEntering = false;
    BaseMenuState::OnExitState();
}

// Clears first, so a second call replaces the handlers instead of doubling them. The subscriptions
// outlive a player reload, which neither clears nor repeats them.
void SpecialEventMenuState::Subscribe() {
    subscriptions.Clear();
    subscriptions.Add(specialEventVisualizer->EventCloseButtonClicked, this,
                      &SpecialEventMenuState::OnCloseButtonClicked);
    // The claim machine's meal handler runs after this one, and opens the food menu.
    if (specialEventVisualizer->ContentVisualizer())
        subscriptions.Add(specialEventVisualizer->ContentVisualizer()->EventMealButtonClicked, this,
                          [this](const APLoginButtonCallbackModel&) {
                              specialEventVisualizer->ContentVisualizer()->TriggerHideAnimation(
                                  currentSelectedSpecialEventId);
                          });
    subscriptions.Add(foodMenuSelectionPopupVisualizer->EventFoodCardClicked, this,
                      &SpecialEventMenuState::OnFoodCardClicked);
    subscriptions.Add(cookingResultPopupVisualizer->EventCloseButtonClicked, this,
                      &SpecialEventMenuState::OnCookingResultClosed);
    if (specialEventManager) {
        subscriptions.Add(specialEventManager->EventGetSpecialEventSuccess, this,
                          &SpecialEventMenuState::OnGetSpecialEventSuccess);
        subscriptions.Add(specialEventManager->EventGetSpecialEventFailed, this,
                          &SpecialEventMenuState::OnGetSpecialEventFailed);
    }
    // The login and task tables passed to the handlers are not stored: they only signal that the
    // answer has come, and the data is read later through the managers.
    if (eventLoginManager) {
        subscriptions.Add(eventLoginManager->EventGetEventLoginSuccess, this,
                          [this](const EventLoginCampaignTable&) { isGettingEventLoginCompleted = true; });
        subscriptions.Add(eventLoginManager->EventGetEventLoginFailed, this,
                          &SpecialEventMenuState::OnGetEventLoginFailed);
    }
    if (tasksManager) {
        subscriptions.Add(tasksManager->EventGetTasksSuccess, this,
                          [this](const TasksEventTable&) { isGettingTasksCompleted = true; });
        subscriptions.Add(tasksManager->EventGetTasksFailed, this, &SpecialEventMenuState::OnGetTasksFailed);
        // Progress that arrives during entry needs no redraw, because the routine draws the
        // content itself at its end.
        subscriptions.Add(tasksManager->EventTaskProgressionUpdatedSuccess, this, [this](const TasksEventTable&) {
            if (!isStateEntering)
                RefreshCurrentContent();
        });
    }
    if (inventoryManager)
        subscriptions.Add(inventoryManager->EventConsumableItemClaimed, this,
                          [this](bool, const Shared<ClaimRewardModel>&) {
                              if (!isStateEntering)
                                  RefreshCurrentContent();
                          });
    if (userDataManager)
        subscriptions.Add(userDataManager->UserData().GetPlayerSpecialEvent().EventPlayerSpecialEventUpdated, this,
                          &SpecialEventMenuState::OnPlayerSpecialEventUpdated);
    if (const Ref<LobbyState> lobby = ParentState())
        subscriptions.Add(lobby->EventGetPlayerProcessCompleted, this,
                          &SpecialEventMenuState::OnGetPlayerProcessCompleted);
}

void SpecialEventMenuState::Unsubscribe() {
    subscriptions.Clear();
}

// ---- The list and the selection

std::vector<Shared<SpecialEventData>> SpecialEventMenuState::CreateSortedSpecialEventDataList() const {
    // Starts from the events the server sent for the player and keeps those that have game data
    // and pass the filter for their type. Types without a branch below are listed as they are.
    std::vector<Shared<SpecialEventData>> list;
    if (!specialEventLookup || specialEventLookup->empty()) {
        LogError("CreateSortedSpecialEventDataList: Special event data is null or empty");
        return list;
    }
    for (const auto& [id, model] : *specialEventLookup) {
        if (!model)
            continue;
        const Shared<SpecialEventData> data =
            gameDataManager ? gameDataManager->TryGetSpecialEventData(model->Id) : nullptr;
        if (!data) {
            LogError(
                fmt::format("CreateSortedSpecialEventDataList: Can't get special event data of id <{0}>", model->Id));
            continue;
        }
        // Login calendars and memberships are looked up by their first event id alone, whereas the
        // task filter checks the whole list of ids.
        const std::string firstId = data->EventIds.empty() ? std::string() : data->EventIds.front();
        if (data->EventType == SpecialEventTypeEnum::Login) {
            if (!eventLoginManager || !eventLoginManager->TryGetEventLoginData(firstId)) {
                LogException(fmt::format(
                    "CreateSortedSpecialEventDataList Fail to find event logic data of id <{0}>, this might occur if "
                    "such an event in event login data already set as expired while game data is not. Please fix "
                    "data ASAP.",
                    model->Id));
                continue;
            }
            // A calendar whose last reward is claimed has nothing more to give, so it is dropped
            // quietly, unlike the missing data above, which is logged.
            if (eventLoginManager->IsEventLoginLastRewardClaimed(firstId))
                continue;
        } else if (data->EventType == SpecialEventTypeEnum::Membership) {
            // An unknown subscription and an inactive one are treated alike: the membership page
            // is left out.
            const std::optional<SubscriptionStatusInfo> status =
                subscriptionManager ? subscriptionManager->TryGetSubscriptionStatusInfo(firstId) : std::nullopt;
            if (!status || !status->IsActive)
                continue;
        } else if (data->EventType == SpecialEventTypeEnum::Tasks) {
            // Finished task events stay listed unless their data asks for hiding. With the flag
            // unset, an event whose tasks are all claimed still has a button.
            if (data->IsHideWhenAllTaskClaimed && specialEventManager &&
                specialEventManager->IsAllTasksClaimed(data->EventIds))
                continue;
        }
        list.push_back(data);
    }
    // Stable, so events with equal order keep the lookup's sequence: orders 10, 30, 30 become 30,
    // 30, 10 with the two 30s as they were met.
    std::ranges::stable_sort(list, [](const Shared<SpecialEventData>& left, const Shared<SpecialEventData>& right) {
        return left->SortOrder > right->SortOrder;
    });
    return list;
}

void SpecialEventMenuState::UpdateAutoClaimableSpecialEvent() {
    // Set to an empty list even if the manager is missing, which marks the check as done and lets
    // the close button work.
    autoClaimableSpecialEvents = std::vector<std::string>{};
    if (!specialEventManager)
        return;
    // Follows the sorted list, so the front entry, which SelectDefaultSpecialEvent opens on, is
    // the one with the highest sort order.
    for (const Shared<SpecialEventData>& event : sortedSpecialEventList)
        if (specialEventManager->IsSpecialEventAutoClaimable(event->EventIds, event->EventType))
            autoClaimableSpecialEvents->push_back(event->Id);
}

void SpecialEventMenuState::SelectDefaultSpecialEvent() {
    // An event that the list leaves out, as a course whose every task is claimed while its lobby banner stays, has no
    // page here: the menu opens as it would by itself.
    const auto isListed = [this](const std::string& id) {
        return std::ranges::any_of(sortedSpecialEventList,
                                   [&](const Shared<SpecialEventData>& event) { return event->Id == id; });
    };
    // The choice runs in this order: the event navigated to, the beginner tasks until their
    // tutorial is done, the first automatic claim, the first task event with something to claim,
    // and last the top of the list.
    if (isFromNavigation && !selectedSpecialEventIdFromNavigation.empty()) {
        // Copied before the member is cleared. The request is dropped even when the event turns
        // out not to be listed.
        const std::string id = selectedSpecialEventIdFromNavigation;
        isFromNavigation = false;
        selectedSpecialEventIdFromNavigation.clear();
        if (isListed(id)) {
            SetCurrentSelectedSpecialEvent(id);
            return;
        }
    }
    if (!IsPassBeginnerTaskTutorial() && isListed(std::string(BEGINNER_TASK_SPECIAL_EVENT_ID))) {
        SetCurrentSelectedSpecialEvent(std::string(BEGINNER_TASK_SPECIAL_EVENT_ID));
        return;
    }
    if (autoClaimableSpecialEvents && !autoClaimableSpecialEvents->empty()) {
        SetCurrentSelectedSpecialEvent(autoClaimableSpecialEvents->front());
        return;
    }
    // With every event filtered out there is nothing to open on, and the side bar stays empty.
    if (sortedSpecialEventList.empty())
        return;
    // With a calendar A, a task event B with nothing to claim and a task event C with a reward, in
    // that order, the menu opens on C. If C had nothing either, it would open on A.
    for (const Shared<SpecialEventData>& event : sortedSpecialEventList)
        if (event->EventType == SpecialEventTypeEnum::Tasks && specialEventManager &&
            specialEventManager->IsSpecialEventClaimable(event->Id, event->EventIds, SpecialEventTypeEnum::Tasks)) {
            SetCurrentSelectedSpecialEvent(event->Id);
            return;
        }
    SetCurrentSelectedSpecialEvent(sortedSpecialEventList.front()->Id);
}

// Walks the phases in order and stops at the first one that is unfinished or has an unclaimed
// task. With p1 finished and fully claimed and p2 finished with two rewards waiting, the result is
// p2. If every phase is finished and claimed, it is the last one. A phase without a status ends
// the walk at the one before it, or at the first id if none came before.
std::string SpecialEventMenuState::GetCurrentDefaultEventId(const std::vector<std::string>& eventIds) const {
    if (eventIds.empty())
        return {};
    std::string result = eventIds.front();
    for (const std::string& id : eventIds) {
        const Shared<TasksEventModel> status = tasksManager ? tasksManager->TryGetTasksEventStatus(id) : nullptr;
        if (!status)
            break;
        result = id;
        if (!status->IsCompleted || TasksHelper::GetUnclaimedTasksCount(*status) >= 1)
            break;
    }
    return result;
}

// An id without game data is logged and leaves the present selection untouched.
void SpecialEventMenuState::SetCurrentSelectedSpecialEvent(const std::string& specialEventId) {
    const Shared<SpecialEventData> data =
        gameDataManager ? gameDataManager->TryGetSpecialEventData(specialEventId) : nullptr;
    if (!data) {
        LogError(fmt::format("SetCurrentSelectedSpecialEvent : Unable to get special event data of if [{0}]",
                             specialEventId));
        return;
    }
    // The leave report names the page being left, so it is sent before the id is overwritten.
    PelAnalyticsHandler* const analytics = Analytics();
    if (analytics && !currentSelectedSpecialEventId.empty())
        analytics->SendSpecialEventPageLeave(currentSelectedSpecialEventId);
    currentSelectedSpecialEventId = specialEventId;
    // Recomputed for each selection, so a phase chosen earlier through SetCurrentSelectedEvent is
    // not kept when the player returns to the event.
    currentSelectedEventId = GetCurrentDefaultEventId(data->EventIds);
    if (specialEventVisualizer)
        specialEventVisualizer->SetSelectedSpecialEvent(specialEventId);
    // The default chosen while the menu enters is not a visit of the player's.
    if (isStateEntering)
        return;
    RefreshCurrentContent();
    if (analytics)
        analytics->SendSpecialEventPageVisit(specialEventId);
}

// Null without a game controller, so callers check the result before sending.
PelAnalyticsHandler* SpecialEventMenuState::Analytics() const {
    return gameController ? gameController->GetPelAnalyticsHandler().Get() : nullptr;
}

// Switches the phase inside the selected event. The choice lasts until the next call to
// SetCurrentSelectedSpecialEvent, and no visit is reported for it.
void SpecialEventMenuState::SetCurrentSelectedEvent(const std::string& eventId) {
    currentSelectedEventId = eventId;
    RefreshCurrentContent();
}

// The common redraw for selections, pushes and failed claims. It reads the current selection and
// changes none of it, so calling it again is harmless; before anything is selected it does
// nothing.
void SpecialEventMenuState::RefreshCurrentContent() {
    if (currentSelectedSpecialEventId.empty() || !specialEventVisualizer)
        return;
    const Shared<SpecialEventData> data =
        gameDataManager ? gameDataManager->TryGetSpecialEventData(currentSelectedSpecialEventId) : nullptr;
    if (!data) {
        LogError(fmt::format("RefreshContent : Unable to get special event data of id [{0}]",
                             currentSelectedSpecialEventId));
        return;
    }
    // An event without event ids gets an empty default from GetCurrentDefaultEventId. Consumable
    // item rewards can be drawn that way; the other types need an id to show.
    if (data->EventType != SpecialEventTypeEnum::ConsumableItemReward && currentSelectedEventId.empty())
        return;
    // Every button shown gets its dot anew: one whose event left the sorted list would keep the dot of a reward
    // that it no longer has.
    specialEventVisualizer->RefreshSideBar(sideBarEventList);
    specialEventVisualizer->RefreshContent(*data, currentSelectedEventId);
    PopulateHeaderBar();
}

// An id that is not in the list changes nothing. When the last one goes, the list is empty but
// still has a value, and the close button is no longer held by the automatic claims.
void SpecialEventMenuState::RemoveAutoClaim(const std::string& specialEventId) {
    if (autoClaimableSpecialEvents)
        std::erase(*autoClaimableSpecialEvents, specialEventId);
}

void SpecialEventMenuState::CreateClaimSpecialEventParam(const std::string& id, SpecialEventClaimType claimType,
                                                         int amount, int index) {
    // Copies the selected ids, so the claim keeps the event it was made for even if the selection
    // changes before the answer comes.
    ClaimParam = {.ClaimType = claimType,
                  .SpecialEventId = currentSelectedSpecialEventId,
                  .EventId = currentSelectedEventId,
                  .Id = id,
                  .Index = index,
                  .Amount = amount};
}

// A missing tutorial manager counts as not passed. The default selection then prefers the beginner
// tasks, and waiting automatic claims do not hold the close button.
bool SpecialEventMenuState::IsPassBeginnerTaskTutorial() const {
    return tutorialManager && tutorialManager->IsTutorialCompleted(std::string(BEGINNER_TASK_TUTORIAL_ID));
}

// ---- Header bar

void SpecialEventMenuState::PopulateHeaderBar() {
    if (!headerBarVisualizer)
        return;
    // The bar shows the items that the selected event names; an event that names none hides the
    // bar, including what the previous event had put there.
    const Shared<SpecialEventData> data =
        gameDataManager ? gameDataManager->TryGetSpecialEventData(currentSelectedSpecialEventId) : nullptr;
    if (!data || data->HeaderBarDisplayItemIds.empty()) {
        headerBarVisualizer->DisableHeaderBar();
        return;
    }
    headerBarVisualizer->Populate("", false, false, false, data->HeaderBarDisplayItemIds, false);
    headerBarVisualizer->EnableHeaderBar();
}

void SpecialEventMenuState::DepopulateHeaderBar() {
    if (!headerBarVisualizer)
        return;
    // Emptied as well as hidden, because the bar belongs to the lobby and would otherwise keep the
    // last event's items.
    headerBarVisualizer->Populate("", false, false, false, std::vector<std::string>{}, false);
    headerBarVisualizer->DisableHeaderBar();
}

// ---- The claim machine's hooks

Shared<SpecialEventData> SpecialEventMenuState::CurrentSelectedSpecialEventData() const {
    return gameDataManager && !currentSelectedSpecialEventId.empty()
               ? gameDataManager->TryGetSpecialEventData(currentSelectedSpecialEventId)
               : nullptr;
}

// Lowers only the loading circle flag. The flag that holds back rewards is lowered when the
// cooking result closes, when the meal popups are closed for a reload, or on exit.
void SpecialEventMenuState::OnClaimFailed() {
    IsNotShowClaimingRewardLoadingCircle = false;
    RefreshCurrentContent();
}

// The claim machine's food handler runs after this one, and opens the cooking result.
void SpecialEventMenuState::OnFoodCardClicked(const std::string&) {
    // Both flags go up before the claim machine acts on the card, so even a quick answer finds the
    // rewards held back.
    SetIsNotReadyToShowClaimedRewards(true);
    SetIsNotShowClaimingRewardLoadingCircle(true);
}

void SpecialEventMenuState::OnCookingResultClosed() {
    // Brings back the content that the meal button's handler in Subscribe had hidden.
    if (specialEventVisualizer && specialEventVisualizer->ContentVisualizer())
        specialEventVisualizer->ContentVisualizer()->TriggerShownAnimation(currentSelectedSpecialEventId);
    SetIsNotReadyToShowClaimedRewards(false);
    SetIsNotShowClaimingRewardLoadingCircle(false);
    // The answer has not come yet: the circle shows until it does.
    if (CurrentSubState() == SpecialEventStateTypeEnum::Request && loadingVisualizer)
        loadingVisualizer->EnableLoadingCircleScreen();
}

// ---- Taps

void SpecialEventMenuState::OnCloseButtonClicked() {
    // The automatic claims hold the screen while they run; before the beginner tasks' tutorial they wait, and the
    // close button with them would hold the player for ever.
    const bool isAutoClaiming =
        !autoClaimableSpecialEvents || (!autoClaimableSpecialEvents->empty() && IsPassBeginnerTaskTutorial());
    // With two automatic claims left the button is blocked once the tutorial is passed and works
    // before that; with an empty list it works either way. The entering check is needed as well,
    // because CurrentSubState reports Main while no machine runs.
    if (isStateEntering || isAutoClaiming || CurrentSubState() != SpecialEventStateTypeEnum::Main)
        return;
    if (HasNavigationBackData()) {
        NavigateBack();
        return;
    }
    GoToMainMenu();
}

// ---- Fetches and pushes

void SpecialEventMenuState::OnGetSpecialEventSuccess(const SpecialEventTable& table) {
    // The table is stored before the flag is raised, because the routine reads it as soon as it
    // sees the flag.
    specialEventLookup = table;
    isGettingSpecialEventCompleted = true;
}

// The completion flag stays down, so the entry routine does not go on to build a list. The three
// failure handlers stay subscribed after entry, so a later failed fetch also sends the player to
// the main menu.
void SpecialEventMenuState::OnGetSpecialEventFailed() {
    LogError("OnGetSpecialEventFailed: Failed to get special event data from network");
    ShowError(ErrorCodes::SpecialEvent::GET_SPECIAL_EVENT_EXCEPTION);
    GoToMainMenu();
}

void SpecialEventMenuState::OnGetEventLoginFailed() {
    LogError("OnGetEventLoginFailed: Failed to get event login data from network");
    ShowError(ErrorCodes::EventLogin::GET_EVENT_LOGIN_EXCEPTION);
    GoToMainMenu();
}

void SpecialEventMenuState::OnGetTasksFailed() {
    LogError("OnGetTasksFailed: Failed to get tasks data from network");
    ShowError(ErrorCodes::Tasks::GET_TASKS_EXCEPTION);
    GoToMainMenu();
}

// The entry makes its own request, so a push during it is dropped. Afterwards the sorted list is
// rebuilt, but the side bar's buttons, the automatic claims and the selection stay as they are.
void SpecialEventMenuState::OnPlayerSpecialEventUpdated(const SpecialEventTable& table) {
    if (isStateEntering)
        return;
    specialEventLookup = table;
    sortedSpecialEventList = CreateSortedSpecialEventDataList();
    RefreshCurrentContent();
}

// Reloads the screen in place: the subscriptions, atlases and loaded visualizer are kept, while
// the claim machine, panels and data are renewed. During an entry it is ignored, as that run is
// already fetching.
void SpecialEventMenuState::OnGetPlayerProcessCompleted() {
    if (isStateEntering)
        return;
    enterRoutine.Stop();
    // A stopped machine has let its states' visualizers go, and started again it would hear no tap: the new run gets a
    // machine of its own.
    StopStateMachine();
    if (gameController)
        specialEventStateController = MakeOwned<SpecialEventStateController>(*gameController, this);
    // Comes before the panels are emptied and before a new selection, since it may animate the
    // content of the event that is still selected.
    CloseMealPopups();
    // The routine fills both panels again, so the old buttons and pages are removed first.
    if (specialEventVisualizer) {
        specialEventVisualizer->DepopulateSideBarPanel();
        specialEventVisualizer->DepopulateContentPanel();
    }
    enterRoutine.Restart(EnterStateRoutine());
}

// A meal chosen or cooking when the day turns belongs to the day that has ended, and its menu offers no way back: both
// popups go, and the canteen that hid under them shows again before the screen is drawn for the new day.
void SpecialEventMenuState::CloseMealPopups() {
    // Both states are read before either popup is hidden, because hiding one may change what the
    // checks below would see.
    const bool isChoosing = foodMenuSelectionPopupVisualizer && foodMenuSelectionPopupVisualizer->CurrentPopup();
    const bool isCooking = cookingResultPopupVisualizer && cookingResultPopupVisualizer->CurrentPopup();
    if (isChoosing)
        foodMenuSelectionPopupVisualizer->HideFoodSelectionPopup();
    if (isCooking)
        cookingResultPopupVisualizer->HideCookingResultPopup();
    else if (isChoosing && specialEventVisualizer && specialEventVisualizer->ContentVisualizer())
        specialEventVisualizer->ContentVisualizer()->TriggerShownAnimation(currentSelectedSpecialEventId);
    // Lowered whichever popup was open, so that a meal cut short does not hold back the rewards of
    // the claims that follow.
    SetIsNotReadyToShowClaimedRewards(false);
    SetIsNotShowClaimingRewardLoadingCircle(false);
}

// Without an error controller in the shared context the message is skipped, and the caller still
// goes on to leave the screen.
void SpecialEventMenuState::ShowError(const char* code) {
    if (const Ref<ErrorMessageController> errors = SharedContext::Get<ErrorMessageController>())
        errors->ShowError(code);
}

void SpecialEventMenuState::GoToMainMenu() {
    SetState(MenuStateTypeEnum::MainMenu);
}

// The route is ignored: this screen has no deeper steps to walk, so it hands itself to the
// callback at once. The event to open on comes through the navigation data read in OnEnterState.
Routine SpecialEventMenuState::GetNavigationProcess(std::string, NavigationCallback callback) {
    if (callback)
        callback(this);
    co_return;
}

REGISTER_MENU_STATE(SpecialEventMenuState);

} // namespace pellinor
