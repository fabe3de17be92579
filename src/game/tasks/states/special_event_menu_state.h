#pragma once

#include "engine/core/guid.h"
#include "game/backend/models/reward_models.h"
#include "game/backend/models/special_event_models.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/lobby/states/base_menu_state.h"
#include "game/tasks/states/special_event_sub_states.h"

namespace pellinor {

class APLoginCookingResultPopupVisualizer;
class APLoginFoodMenuSelectionPopupVisualizer;
class EventLoginManager;
class HeaderBarVisualizer;
class InventoryManager;
class PelAnalyticsHandler;
class RewardPopupVisualizer;
class SpecialEventManager;
class SpecialEventStateController;
class SpecialEventVisualizer;
class SubscriptionManager;
class TasksManager;
enum class DailyAnimaPowerMealType;
struct ClaimRewardModel;
struct SpecialEventData;

enum class SpecialEventClaimType { ClaimReward = 0, ClaimRewardByEvent = 1, ClaimRewardByConsumableItemId = 2 };

/// The claim being prepared or sent, with the selection it was made for.
struct ClaimSpecialEventParam {
    SpecialEventClaimType ClaimType = SpecialEventClaimType::ClaimReward;
    std::string SpecialEventId;
    std::string EventId;
    std::string Id;
    int Index = 0;
    int Amount = 1;
};

/// The special events screen of the lobby: a side bar of the player's running events and the content of the one
/// selected. It fetches the events, login calendars and tasks on every entry, picks the event to open on and then
/// hands the taps to its claim machine, which claims the automatic rewards one after another and sends each claim the
/// player taps, showing what it paid.
class SpecialEventMenuState : public BaseMenuState, public IStateTraversal {
public:
    static constexpr std::string_view STATE_NAME = "SpecialEventMenuState";
    static constexpr std::string_view SPECIAL_EVENT_MODULE_ID = "special-event/module";
    static constexpr std::string_view BEGINNER_TASK_TUTORIAL_ID = "tut-beginner-task-01";
    static constexpr std::string_view BEGINNER_TASK_SPECIAL_EVENT_ID = "beginner_tasks_01";
    /// Loaded on entry so that the banners, the cadets' icons and the calendars' grounds show at once.
    const std::array<std::string, 4> SPECIAL_EVENT_ATLAS;

    explicit SpecialEventMenuState(const MenuStateParam& param);
    ~SpecialEventMenuState() override;

    int Type() const override { return MenuStateTypeEnum::SpecialEvent->TypeIndex; }
    void Initialize() override;
    std::string AnalyticScreenName() const override { return "specialEvent"; }
    bool IsBGMPlayable() const override { return true; }
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;

    void SetCurrentSelectedSpecialEvent(const std::string& specialEventId);
    void SetCurrentSelectedEvent(const std::string& eventId);
    void RemoveAutoClaim(const std::string& specialEventId);
    void CreateClaimSpecialEventParam(const std::string& id, SpecialEventClaimType claimType, int amount, int index);
    void SetClaimedReward(std::optional<RewardList> rewards) { ClaimedRewards = std::move(rewards); }
    void SetIsNotReadyToShowClaimedRewards(bool value) { IsNotReadyToShowClaimedRewards = value; }
    void SetIsNotShowClaimingRewardLoadingCircle(bool value) { IsNotShowClaimingRewardLoadingCircle = value; }
    bool IsPassBeginnerTaskTutorial() const;

    /// The events shown, highest sort order first; those the player cannot use now are left out.
    std::vector<Shared<SpecialEventData>> CreateSortedSpecialEventDataList() const;
    /// The first phase of a task event that is open or still has rewards to claim; for any other, its first id.
    std::string GetCurrentDefaultEventId(const std::vector<std::string>& eventIds) const;

    /// Draws the selected event again: its content, the side bar's dots and the header bar.
    void RefreshCurrentContent();
    /// A failed claim leaves the meal's flags cleared and the content drawn as the sandbox keeps it.
    void OnClaimFailed();

    [[nodiscard]] Shared<SpecialEventData> CurrentSelectedSpecialEventData() const;
    const std::string& CurrentSelectedSpecialEventId() const { return currentSelectedSpecialEventId; }
    const std::string& CurrentSelectedEventId() const { return currentSelectedEventId; }
    const std::optional<std::vector<std::string>>& AutoClaimableSpecialEvents() const {
        return autoClaimableSpecialEvents;
    }
    /// Main until the claim machine starts.
    SpecialEventStateTypeEnum CurrentSubState() const;
    bool IsEntering() const { return isStateEntering; }
    const std::vector<Shared<SpecialEventData>>& SortedSpecialEvents() const { return sortedSpecialEventList; }
    const Owned<pellinor::SpecialEventVisualizer>& SpecialEventVisualizer() const { return specialEventVisualizer; }
    const Owned<APLoginFoodMenuSelectionPopupVisualizer>& FoodMenuSelectionPopupVisualizer() const {
        return foodMenuSelectionPopupVisualizer;
    }
    const Owned<APLoginCookingResultPopupVisualizer>& CookingResultPopupVisualizer() const {
        return cookingResultPopupVisualizer;
    }

    ClaimSpecialEventParam ClaimParam;
    std::optional<RewardList> ClaimedRewards;
    /// While the cooking result is on show the rewards wait, and a meal's claim shows no loading circle.
    bool IsNotReadyToShowClaimedRewards = false;
    bool IsNotShowClaimingRewardLoadingCircle = false;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    Routine EnterStateRoutine();
    void Subscribe();
    void Unsubscribe();
    void UpdateAutoClaimableSpecialEvent();
    void SelectDefaultSpecialEvent();
    void PopulateHeaderBar();
    void DepopulateHeaderBar();
    void GoToMainMenu();
    void ShowError(const char* code);
    PelAnalyticsHandler* Analytics() const;

    void StartStateMachine();
    void StopStateMachine();
    void OnFoodCardClicked(const std::string& foodId);
    void OnCookingResultClosed();
    void OnCloseButtonClicked();
    void OnGetSpecialEventSuccess(const SpecialEventTable& table);
    void OnGetSpecialEventFailed();
    void OnGetEventLoginFailed();
    void OnGetTasksFailed();
    void OnPlayerSpecialEventUpdated(const SpecialEventTable& table);
    void OnGetPlayerProcessCompleted();
    void CloseMealPopups();

    Ref<SpecialEventManager> specialEventManager;
    Ref<EventLoginManager> eventLoginManager;
    Ref<TasksManager> tasksManager;
    Ref<SubscriptionManager> subscriptionManager;
    Ref<InventoryManager> inventoryManager;
    Ref<HeaderBarVisualizer> headerBarVisualizer;
    Owned<pellinor::SpecialEventVisualizer> specialEventVisualizer;
    Owned<APLoginFoodMenuSelectionPopupVisualizer> foodMenuSelectionPopupVisualizer;
    Owned<APLoginCookingResultPopupVisualizer> cookingResultPopupVisualizer;
    Owned<SpecialEventStateController> specialEventStateController;
    Subscriptions subscriptions;
    RoutineSlot enterRoutine;
    Guid preloadedAtlasId;
    std::string currentSelectedSpecialEventId;
    std::string currentSelectedEventId;
    std::optional<std::vector<std::string>> autoClaimableSpecialEvents;
    std::string selectedSpecialEventIdFromNavigation;
    std::optional<SpecialEventTable> specialEventLookup;
    std::vector<Shared<SpecialEventData>> sortedSpecialEventList;
    /// The events whose buttons the side bar shows: the sorted list of the entry. A later rebuild of the sorted list
    /// may leave some out (a calendar whose last day was just claimed) while their buttons stay.
    std::vector<Shared<SpecialEventData>> sideBarEventList;
    bool isFromNavigation = false;
    bool isStateEntering = false;
    bool isAtlasPreloaded = false;
    bool isGettingSpecialEventCompleted = false;
    bool isGettingEventLoginCompleted = false;
    bool isGettingTasksCompleted = false;
};

} // namespace pellinor
