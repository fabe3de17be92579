#pragma once

#include "game/backend/models/friend_models.h"
#include "game/backend/models/special_event_models.h"
#include "game/data/player/base_player_data.h"
#include "game/foundation/state/tasks_type_enum.h"

namespace pellinor {

/// A task that the client has found to be complete before the backend has.
struct AutoCompleteTasks {
    std::string EventId;
    std::string TaskId;
    Map<std::string, int> ConditionProgressions;
    DateTime LastUpdate;
};

/// The task events, each with its tasks and their conditions.
class PlayerTasks : public PushedPlayerData {
public:
    Event<const TasksEventTable&> EventPlayerTasksUpdated;

    /// Leaves the stamp as it is.
    void SetData(const TasksEventTable& table);
    void SetTasksData(const TasksEventTable& table, std::optional<DateTime> stamp);
    /// Merges a push of progress. An event's own `IsCompleted` stays as it was.
    void SetUpdatedTasksData(const TasksEventTable& table, std::optional<DateTime> stamp);
    /// Completes the conditions only: the task's and the event's own flags stay as they were.
    void SetAutoCompleteTasks(const std::vector<AutoCompleteTasks>& completions);
    void RaisePlayerTasksUpdated() { EventPlayerTasksUpdated(tasks); }

    const TasksEventTable& Tasks() const { return tasks; }
    bool IsAllTasksCompleted(TasksTypeEnum type) const;
    bool IsAllDailyTasksCompleted() const { return IsAllTasksCompleted(TasksTypeEnum::Daily); }

private:
    void Reset() override;

    TasksEventTable tasks;
};

class PlayerSpecialEvent : public BasePlayerData {
public:
    Event<const SpecialEventTable&> EventPlayerSpecialEventUpdated;

    void SetData(const SpecialEventTable& table);
    void RaisePlayerSpecialEventUpdated() { EventPlayerSpecialEventUpdated(specialEvents); }
    const SpecialEventTable& SpecialEvents() const { return specialEvents; }

private:
    void Reset() override;

    SpecialEventTable specialEvents;
};

/// The state of the login-reward campaigns. It raises nothing and is never marked filled.
class PlayerEventLoginStatus : public BasePlayerData {
public:
    void SetPlayerEventLoginStatus(const EventLoginStatusTable& table);
    const EventLoginStatusTable& GetPlayerEventLoginStatus() const { return statuses; }

private:
    void Reset() override;

    EventLoginStatusTable statuses;
};

/// Friends, and requests in both directions.
class PlayerFriend : public PushedPlayerData {
public:
    Event<const FriendTable&> EventPlayerFriendsUpdated;

    void SetData(const PlayerModel& player);
    /// Leaves the stamp as it is.
    void SetFriendData(const FriendTable& table);
    /// A push carries the whole list.
    void SetUpdatedFriendsData(const FriendTable& table, std::optional<DateTime> stamp);
    void RaisePlayerFriendsUpdated() { EventPlayerFriendsUpdated(friends); }

    const FriendTable& Friends() const { return friends; }

private:
    void Reset() override;

    FriendTable friends;
};

} // namespace pellinor
