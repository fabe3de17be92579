#pragma once

#include "game/backend/models/response_model.h"
#include "game/backend/models/special_event_models.h"
#include "game/backend/request_slot.h"

namespace pellinor {

class EventLoginManager;
class GameController;
class GameDataManager;
class InventoryManager;
class SubscriptionManager;
class TasksManager;
class TimeManager;
class UserDataManager;
struct ClaimRewardModel;
struct PlayerModel;
struct TasksEventModel;

/// The player's special events: fetches them, sends their claims, decides which can be claimed (the badge and the
/// menu) and which the lobby opens by itself, and counts down to the next daily refresh of the task-based ones.
class SpecialEventManager : public Object {
public:
    static constexpr std::string_view SPECIAL_EVENT_CONDITION_GROUP_ID = "special_event";
    /// Seconds added to the refresh countdown.
    static constexpr float DELAY_TIME_BEFORE_TRIGGER_EVENT = 0.1f;

    Event<const SpecialEventTable&> EventGetSpecialEventSuccess;
    Event<> EventGetSpecialEventFailed;
    Event<const Shared<ClaimRewardModel>&> EventClaimRewardSuccess;
    Event<> EventClaimRewardFailed;
    Event<> EventPassSpecialEventRefreshTime;

    /// Made after the tasks, login-event, subscription and inventory managers, which it takes from the root.
    explicit SpecialEventManager(GameController& gameController);
    void Dispose();

    void UpdateCurrentSpecialEvent();
    void ClaimReward(const std::string& specialEventId, const std::string& eventId, const std::string& id);
    void ClaimRewardByEvent(const std::string& specialEventId, const std::vector<std::string>& eventIds);
    void ClaimRewardByEvents(const Map<std::string, std::vector<std::string>>& specialEventIds);

    /// A failed claim locks the lobby's event button until the lobby loads again.
    bool IsSpecialEventLocked() const;
    bool IsSpecialEventConditionLocked() const;
    void ResetClaimRequestingStatus() { isClaimRequestFailed = false; }

    bool HaveAutoClaimableSpecialEvent() const;
    bool IsSpecialEventAutoClaimable(const std::vector<std::string>& eventIds, SpecialEventTypeEnum eventType) const;
    bool HaveClaimableSpecialEvent() const;
    bool IsSpecialEventClaimable(const std::string& specialEventId, const std::vector<std::string>& eventIds,
                                 SpecialEventTypeEnum eventType) const;
    /// Its tab is open and at least one of its tasks is done and not yet claimed.
    bool IsTaskClaimable(const TasksEventModel& tasksEvent) const;
    bool IsAllTasksClaimed(const std::vector<std::string>& eventIds) const;

    [[nodiscard]] std::optional<TimeSpan> TryGetSpecialEventRefreshDuration() const;
    [[nodiscard]] std::optional<TimeSpan>
    TryGetSpecialEventRefreshDurationByType(const std::vector<std::string>& eventIds,
                                            SpecialEventTypeEnum eventType) const;
    [[nodiscard]] std::optional<TimeSpan> TryGetRefreshTasksDuration(const std::vector<std::string>& eventIds) const;

    bool IsPassSpecialEventResetTime() const { return isPassSpecialEventResetTime; }
    /// The lobby has fetched the player again.
    void SetGetPlayerProcessCompleted();

private:
    void OnPreRestart();
    void OnUserSignedIn(Shared<PlayerModel> player);
    void OnSpecialEventsUpdated(const SpecialEventTable&) { StartRefreshCountdown(); }
    void StartRefreshCountdown();
    Routine RefreshCountdownRoutine();
    std::string GetPlayerId() const;
    const SpecialEventTable* PlayerSpecialEvents() const;
    bool OwnsConsumable(const std::string& specialEventId, std::string_view caller) const;

    void OnSpecialEventGetResponed(const EventResponseModel<SpecialEventUpdatedResponseModel>& response);
    void OnClaimRewardResponse(const EventResponseModel<SpecialEventClaimRewardResponseModel>& response);

    Ref<GameController> gameController;
    Ref<UserDataManager> userDataManager;
    Ref<TasksManager> tasksManager;
    Ref<GameDataManager> gameDataManager;
    Ref<EventLoginManager> eventLoginManager;
    Ref<SubscriptionManager> subscriptionManager;
    Ref<InventoryManager> inventoryManager;
    Ref<TimeManager> timeManager;
    RequestSlot getRequest;
    RequestSlot claimRequest;
    RequestSlot claimByEventsRequest;
    RoutineSlot countdownRoutine;
    Subscriptions subscriptions;
    Subscriptions specialEventSubscription;
    bool isClaimRequestFailed = false;
    bool isPassSpecialEventResetTime = false;
};

} // namespace pellinor
