/*
 * Sends the special event requests, writes their replies to the player data and then raises events
 * for the listeners. Questions about claimability are answered from the player data at the time of
 * the call, with the event type deciding whether the login, subscription, inventory or tasks
 * manager is asked. Beside this runs one countdown to the next unlock time of the task events,
 * restarted at sign-in, when the player's special events are updated and when the lobby has
 * fetched the player again. It fires once per start and does not schedule the following one
 * itself.
 */
#include "game/tasks/special_event_manager.h"

#include "game/app/game_controller.h"
#include "game/backend/requests/special_event_requests.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_activities.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/condition_data.h"
#include "game/data/records/task_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/time/time_manager.h"
#include "game/inventory/inventory_manager.h"
#include "game/shop/subscription_manager.h"
#include "game/tasks/event_login_manager.h"
#include "game/tasks/tasks_helper.h"
#include "game/tasks/tasks_manager.h"

namespace pellinor {

namespace {

constexpr Logger LOG("SpecialEventManager| ");

} // namespace

SpecialEventManager::SpecialEventManager(GameController& gameController)
    : gameController(&gameController), userDataManager(gameController.GetUserDataManager()),
      tasksManager(gameController.GetTasksManager().Get()), gameDataManager(gameController.GetGameDataManager()),
      eventLoginManager(gameController.GetEventLoginManager().Get()),
      subscriptionManager(gameController.GetSubscriptionManager().Get()),
      inventoryManager(gameController.GetInventoryManager().Get()), timeManager(gameController.GetTimeManager()) {
    subscriptions.Add(gameController.EventPreRestart, this, &SpecialEventManager::OnPreRestart);
    subscriptions.Add(userDataManager->EventUserSignedIn, this, &SpecialEventManager::OnUserSignedIn);
}

void SpecialEventManager::Dispose() {
    // This part only cancels the requests. The countdown and the listeners outlast a restart and
    // are ended by the lines that follow.
    OnPreRestart();
    countdownRoutine.Stop();
    subscriptions.Clear();
    specialEventSubscription.Clear();
    isClaimRequestFailed = false;
}

void SpecialEventManager::OnPreRestart() {
    getRequest.Cancel();
    claimRequest.Cancel();
    claimByEventsRequest.Cancel();
}

void SpecialEventManager::OnUserSignedIn(Shared<PlayerModel>) {
    // The player data outlives a restart: one listener, however often the player signs in.
    specialEventSubscription.Clear();
    // The event being listened to belongs to the player data, so without verified data no listener
    // is added until a later sign-in.
    if (userDataManager->VerifyPlayerData())
        specialEventSubscription.Add(userDataManager->UserData().GetPlayerSpecialEvent().EventPlayerSpecialEventUpdated,
                                     this, &SpecialEventManager::OnSpecialEventsUpdated);
    StartRefreshCountdown();
}

std::string SpecialEventManager::GetPlayerId() const {
    if (!userDataManager->VerifyPlayerData()) {
        LOG.Error("GetPlayerId: no player data");
        return {};
    }
    return userDataManager->GetUserID();
}

// A null result means no player data, which differs from a table without events: the refresh
// search logs an error for the first and simply finds nothing for the second.
const SpecialEventTable* SpecialEventManager::PlayerSpecialEvents() const {
    if (!userDataManager || !userDataManager->VerifyPlayerData())
        return nullptr;
    return &userDataManager->UserData().GetPlayerSpecialEvent().SpecialEvents();
}

// ---- Requests

void SpecialEventManager::UpdateCurrentSpecialEvent() {
    getRequest.Replace<SpecialEventGetBackendRequest>(GetPlayerId(),
                                                      Bind(this, &SpecialEventManager::OnSpecialEventGetResponed));
}

void SpecialEventManager::ClaimReward(const std::string& specialEventId, const std::string& eventId,
                                      const std::string& id) {
    claimRequest.Replace<SpecialEventClaimBackendRequest>(
        SpecialEventClaimBackendRequest::Param{GetPlayerId(), specialEventId, eventId, id},
        Bind(this, &SpecialEventManager::OnClaimRewardResponse));
}

void SpecialEventManager::ClaimRewardByEvent(const std::string& specialEventId,
                                             const std::vector<std::string>& eventIds) {
    // Wraps the single event in a map of one entry, so both forms share the same request slot and
    // reply handling.
    ClaimRewardByEvents({{specialEventId, eventIds}});
}

void SpecialEventManager::ClaimRewardByEvents(const Map<std::string, std::vector<std::string>>& specialEventIds) {
    claimByEventsRequest.Replace<SpecialEventClaimByEventsBackendRequest>(
        GetPlayerId(), specialEventIds, Bind(this, &SpecialEventManager::OnClaimRewardResponse));
}

void SpecialEventManager::OnSpecialEventGetResponed(
    const EventResponseModel<SpecialEventUpdatedResponseModel>& response) {
    if (!response.IsSuccess || !response.Data) {
        LOG.Error("OnSpecialEventGetResponed: request has failed due to {}", response.Error);
        EventGetSpecialEventFailed();
        return;
    }
    // Stored before the event is raised, so that a listener asking this manager what can be
    // claimed gets an answer based on the new data.
    userDataManager->UserData().UpdatePlayerSpecialEvent(response.Data->UpdatedSpecialEvents);
    EventGetSpecialEventSuccess(response.Data->UpdatedSpecialEvents);
}

void SpecialEventManager::OnClaimRewardResponse(
    const EventResponseModel<SpecialEventClaimRewardResponseModel>& response) {
    if (!response.IsSuccess || !response.Data) {
        // Set before the event, so a listener that asks IsSpecialEventLocked already sees the
        // lock. Both kinds of claim end in this handler and share the flag, and a later successful
        // claim does not clear it: that takes ResetClaimRequestingStatus or Dispose.
        isClaimRequestFailed = true;
        LOG.Error("OnClaimRewardResponse: request has failed due to {}", response.Error);
        EventClaimRewardFailed();
        return;
    }
    const SpecialEventClaimRewardResponseModel& reply = *response.Data;
    // The reply carries everything that the claim changed, and it is applied in one call. Reward
    // can be null, in which case an empty ticket table stands in for the converted tickets.
    userDataManager->UserData().UpdatePlayerSpecialEventByClaimReward(
        reply.UpdatedSpecialEvent, reply.UpdatedTasks, reply.UpdatedEventLogin, reply.Wallets, reply.Inventory,
        reply.Reward ? reply.Reward->ConvertedDrillsTickets : DrillsTicketTable(), reply.Subscriptions,
        reply.Characters, reply.Stamina, reply.UpdatedAt);
    // A membership's vial lasts a week from its day: the units that the claim reports carry their expiry.
    if (reply.Reward && reply.Reward->InventoryItemDetails)
        userDataManager->UserData().GetPlayerInventory().SetItemDetailData(*reply.Reward->InventoryItemDetails);
    // Raised last, when the inventory details are in place too. Listeners must cope with a null
    // reward.
    EventClaimRewardSuccess(reply.Reward);
}

// ---- Locks and claimability

bool SpecialEventManager::IsSpecialEventLocked() const {
    // Missing player data and an empty event table both count as locked, as does an earlier failed
    // claim even when events are present.
    const SpecialEventTable* events = PlayerSpecialEvents();
    return isClaimRequestFailed || !events || events->empty();
}

bool SpecialEventManager::IsSpecialEventConditionLocked() const {
    const Shared<GameConditionGroupData> group =
        gameDataManager->TryGetGameConditionGroupByID(SPECIAL_EVENT_CONDITION_GROUP_ID);
    // A condition group absent from the game data leaves the feature unlocked and is only logged.
    if (!group) {
        LOG.Error("IsSpecialEventConditionLocked: gameDataManager doesn't contain condition group for id : "
                  "special_event");
        return false;
    }
    return !GameConditionHelper::IsPassGameCondition(group);
}

// Decides by type, and looks only at the first event id: further ids in the list have no effect
// here. Task and consumable item events never qualify, even when IsSpecialEventClaimable says yes
// to them.
bool SpecialEventManager::IsSpecialEventAutoClaimable(const std::vector<std::string>& eventIds,
                                                      SpecialEventTypeEnum eventType) const {
    if (eventIds.empty())
        return false;
    if (eventType == SpecialEventTypeEnum::Login || eventType == SpecialEventTypeEnum::SeasonalLogin)
        return eventLoginManager && eventLoginManager->IsEventLoginClaimable(eventIds[0]);
    if (eventType == SpecialEventTypeEnum::Membership) {
        // A missing subscription manager and an unknown subscription both become an empty status,
        // which reads as not claimable.
        const auto status =
            subscriptionManager ? subscriptionManager->TryGetSubscriptionStatusInfo(eventIds[0]) : std::nullopt;
        return status && status->IsClaimable;
    }
    return false;
}

bool SpecialEventManager::HaveAutoClaimableSpecialEvent() const {
    const SpecialEventTable* events = PlayerSpecialEvents();
    // Entries can hold a null event, so each is tested before its fields are read. The search
    // stops at the first match.
    return events && std::ranges::any_of(*events, [this](const auto& entry) {
               return entry.second && IsSpecialEventAutoClaimable(entry.second->EventIds, entry.second->EventType);
           });
}

// One owned unit of the event's consumable is enough. The caller's name serves only the log, where
// it tells which type of event has the incomplete data; a missing inventory manager answers false
// without a log entry.
bool SpecialEventManager::OwnsConsumable(const std::string& specialEventId, std::string_view caller) const {
    const Shared<SpecialEventData> data = gameDataManager->TryGetSpecialEventData(specialEventId);
    if (!data) {
        LOG.Error("{}: Can't get special event data by id <{}>", caller, specialEventId);
        return false;
    }
    if (data->RewardClaimConsumableItemId.empty()) {
        LOG.Error("{}: Reward claim consumable item id in special event Id <{}> is null or empty", caller,
                  specialEventId);
        return false;
    }
    return inventoryManager && inventoryManager->GetOwnedAmount(data->RewardClaimConsumableItemId) > 0;
}

bool SpecialEventManager::IsSpecialEventClaimable(const std::string& specialEventId,
                                                  const std::vector<std::string>& eventIds,
                                                  SpecialEventTypeEnum eventType) const {
    // Shared by the Login and SeasonalLogin branches below. The empty test comes first because the
    // first id is read without a further check.
    const auto isLoginClaimable = [&] {
        return !eventIds.empty() && eventLoginManager && eventLoginManager->IsEventLoginClaimable(eventIds[0]);
    };
    if (eventType == SpecialEventTypeEnum::Login)
        return isLoginClaimable();
    // For a membership the two questions have the same answer, so a change to the automatic check
    // changes this one too.
    if (eventType == SpecialEventTypeEnum::Membership)
        return IsSpecialEventAutoClaimable(eventIds, eventType);
    if (eventType == SpecialEventTypeEnum::ConsumableItemReward)
        return OwnsConsumable(specialEventId, "IsConsumableItemRewardClaimable");
    // Either route suffices: today's login reward or an owned consumable. The item is looked up
    // only when the login is not claimable. A seasonal event with nothing but the item is
    // therefore claimable, yet IsSpecialEventAutoClaimable turns it down.
    if (eventType == SpecialEventTypeEnum::SeasonalLogin)
        return isLoginClaimable() || OwnsConsumable(specialEventId, "IsSeasonalLoginClaimable");
    if (eventType != SpecialEventTypeEnum::Tasks || !tasksManager)
        return false;
    // One task event with something to collect is enough, and ids without a status are passed
    // over.
    return std::ranges::any_of(eventIds, [this](const std::string& eventId) {
        const Shared<TasksEventModel> event = tasksManager->TryGetTasksEventStatus(eventId);
        return event && IsTaskClaimable(*event);
    });
}

bool SpecialEventManager::IsTaskClaimable(const TasksEventModel& tasksEvent) const {
    // The tab test keeps finished tasks behind a locked tab from counting as claimable.
    return tasksManager && tasksManager->IsTasksEventTabUnlocked(tasksEvent.Id) &&
           TasksHelper::GetUnclaimedTasksCount(tasksEvent) > 0;
}

bool SpecialEventManager::HaveClaimableSpecialEvent() const {
    const SpecialEventTable* events = PlayerSpecialEvents();
    return events && std::ranges::any_of(*events, [this](const auto& entry) {
               return entry.second &&
                      IsSpecialEventClaimable(entry.first, entry.second->EventIds, entry.second->EventType);
           });
}

bool SpecialEventManager::IsAllTasksClaimed(const std::vector<std::string>& eventIds) const {
    // An id without a status counts as not claimed, so one unknown event makes the whole answer
    // false. An empty list answers true, since there is nothing left to claim.
    return std::ranges::all_of(eventIds, [this](const std::string& eventId) {
        const Shared<TasksEventModel> event = tasksManager ? tasksManager->TryGetTasksEventStatus(eventId) : nullptr;
        return event && TasksHelper::IsAllTaskClaimed(event.Get());
    });
}

// ---- Refresh countdown

void SpecialEventManager::SetGetPlayerProcessCompleted() {
    // The flag stays true from the moment the countdown ends until this call. The restarts at
    // sign-in and on a data update leave it alone, so they do not hide a refresh that the lobby
    // has yet to act on.
    isPassSpecialEventResetTime = false;
    StartRefreshCountdown();
}

void SpecialEventManager::StartRefreshCountdown() {
    // Every trigger goes through this one slot, and the routine works out its wait again from the
    // data as it stands then.
    countdownRoutine.Restart(RefreshCountdownRoutine());
}

Routine SpecialEventManager::RefreshCountdownRoutine() {
    // The duration is measured against server time and comes back empty without it, so asking any
    // earlier would end the routine with no countdown running.
    co_await WaitUntil([this] { return timeManager && timeManager->HasServerTime(); });
    const std::optional<TimeSpan> duration = TryGetSpecialEventRefreshDuration();
    // With no unlock time left today the routine simply ends. Nothing counts down again until one
    // of the triggers calls StartRefreshCountdown.
    if (!duration)
        co_return;
    LOG.Info("Special event will refresh in {}", duration->ToString());
    // The added fraction puts the wake-up just past the unlock time instead of right on it: a
    // duration of one hour waits 3600.1 seconds.
    co_await WaitRealSeconds(duration->TotalSeconds() + DELAY_TIME_BEFORE_TRIGGER_EVENT);
    // Set before the event, so that listeners calling IsPassSpecialEventResetTime get true.
    isPassSpecialEventResetTime = true;
    EventPassSpecialEventRefreshTime();
}

std::optional<TimeSpan> SpecialEventManager::TryGetSpecialEventRefreshDuration() const {
    const SpecialEventTable* events = PlayerSpecialEvents();
    if (!events) {
        LOG.Error("TryGetSpecialEventRefreshDuration: no player data");
        return std::nullopt;
    }
    // Keeps the shortest span over all events: with spans of 5 and 2 hours the result is 2 hours.
    // It stays empty when no event offers one, which callers must tell apart from a span of zero.
    std::optional<TimeSpan> soonest;
    for (const auto& [id, event] : *events) {
        if (!event)
            continue;
        const std::optional<TimeSpan> span = TryGetSpecialEventRefreshDurationByType(event->EventIds, event->EventType);
        if (span && (!soonest || *span < *soonest))
            soonest = span;
    }
    return soonest;
}

std::optional<TimeSpan>
SpecialEventManager::TryGetSpecialEventRefreshDurationByType(const std::vector<std::string>& eventIds,
                                                             SpecialEventTypeEnum eventType) const {
    // Only task events have refresh times; the other types yield nothing and so do not affect the
    // minimum taken by the caller.
    if (eventType != SpecialEventTypeEnum::Tasks)
        return std::nullopt;
    return TryGetRefreshTasksDuration(eventIds);
}

std::optional<TimeSpan>
SpecialEventManager::TryGetRefreshTasksDuration(const std::vector<std::string>& eventIds) const {
    if (!timeManager || !timeManager->HasServerTime())
        return std::nullopt;
    // Read once, so that all spans are measured from the same instant and can be compared with
    // each other.
    const DateTime now = timeManager->CurrentServerTime();
    std::optional<TimeSpan> soonest;
    for (const std::string& eventId : eventIds) {
        // An unknown event is logged and skipped, and the remaining ids can still supply a time.
        if (!tasksManager || !tasksManager->TryGetTasksEventStatus(eventId)) {
            LOG.Error("TryGetRefreshTasksDuration: cannot find tasks event data for id : {}", eventId);
            continue;
        }
        for (const auto& [taskId, task] : gameDataManager->FindAllTasksObjectiveData(eventId)) {
            for (const auto& [conditionId, condition] : task->ProgressConditions) {
                // Only the parameters of LoginAfter conditions are read as times of day. Dropping
                // this filter would send the parameters of other conditions to the parser too.
                if (!condition || condition->UnlockCondition != GameConditionEnum::LoginAfter)
                    continue;
                // No early exit is needed after the log, because the loop below does nothing for
                // an empty list.
                if (condition->UnlockConditionParams.empty())
                    LOG.Error("TryGetRefreshTasksDuration: login after condition has no param for condition "
                              "gameplay id : <{}>",
                              condition->GameplayID);
                for (const std::string& text : condition->UnlockConditionParams) {
                    const std::optional<TimeSpan> timeOfDay = DateTime::TryParseTimeOfDay(text);
                    // Text that does not parse costs only itself: the other parameters of the same
                    // condition are still considered.
                    if (!timeOfDay) {
                        LOG.Error("TryGetRefreshTasksDuration: cannot parse date time from string : {} for condition "
                                  "gameplay id : <{}>",
                                  text, condition->GameplayID);
                        continue;
                    }
                    // The time of day is placed on the current server date. At 10:00, a time of
                    // 05:00 has passed and is ignored, while 18:00 gives 8 hours.
                    const DateTime at = now.Date() + *timeOfDay;
                    // A time equal to now is kept and gives a span of zero. Passed times are not
                    // carried over to tomorrow, so at 20:00 those same two times leave the result
                    // empty.
                    if (!(at < now) && (!soonest || at - now < *soonest))
                        soonest = at - now;
                }
            }
        }
    }
    return soonest;
}

} // namespace pellinor
