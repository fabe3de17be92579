/*
 * Keeps the player's task events, special events, login campaigns and friends, and tells listeners
 * when the first, second and last of these change. Full tables replace what is held. Pushes of
 * tasks and friends must first pass `TryAcceptPush` with their stamp; a refused one changes no
 * table and raises no event. Tasks are then merged entry by entry, while friends are replaced as a
 * list.
 */
#include "game/data/player/player_activities.h"

#include "game/backend/models/player_model.h"
#include "game/foundation/logging.h"

namespace pellinor {

namespace {

constexpr Logger LOG("PlayerTasks| ");

// Makes the task claimable afresh and overwrites progress instead of adding to it: 3 held and 5
// given makes 5. Conditions the task doesn't know are skipped, and those not named keep their
// state.
void Complete(TasksObjectiveProgressionModel& task, const AutoCompleteTasks& completion) {
    task.ClaimAt.reset();
    task.IsClaim = false;
    for (const auto& [conditionId, progress] : completion.ConditionProgressions) {
        if (const auto condition = task.ConditionProgressions.GetOr(conditionId)) {
            condition->IsCompleted = true;
            condition->Progression = progress;
            condition->LastUpdate = completion.LastUpdate;
        }
    }
}

} // namespace

void PlayerTasks::SetData(const TasksEventTable& table) {
    MarkFilled();
    tasks = table;
    RaisePlayerTasksUpdated();
}

// The stamp is set first, because `SetData` raises the event and listeners should find table and
// stamp in step.
void PlayerTasks::SetTasksData(const TasksEventTable& table, std::optional<DateTime> stamp) {
    SetUpdatedAt(stamp);
    SetData(table);
}

void PlayerTasks::SetUpdatedTasksData(const TasksEventTable& table, std::optional<DateTime> stamp) {
    if (!TryAcceptPush(stamp))
        return;
    // An empty entry is passed over with a word, so that it costs the push nothing else: the stamp is already taken.
    for (const auto& [eventId, incoming] : table) {
        if (!incoming) {
            LOG.Error("SetUpdatedTasksData: The push holds no task event under {}.", eventId);
        } else if (const Shared<TasksEventModel> held = tasks.GetOr(eventId)) {
            // Tasks are merged by their own id. If tasks 1 and 2 are held and 2 and 3 arrive, 1
            // stays, 2 is replaced and 3 is added. Whoever shares the held event sees the change
            // too.
            for (const auto& [taskId, task] : incoming->TasksObjectiveProgressions) {
                if (task)
                    held->TasksObjectiveProgressions[task->Id] = task;
                else
                    LOG.Error("SetUpdatedTasksData: The push holds no task under {} of {}.", taskId, eventId);
            }
        } else {
            tasks[eventId] = incoming;
        }
    }
    RaisePlayerTasksUpdated();
}

// An unknown event or task is logged and skipped, so the rest of the batch still counts. The event
// is raised once at the end, even if nothing matched.
void PlayerTasks::SetAutoCompleteTasks(const std::vector<AutoCompleteTasks>& completions) {
    for (const AutoCompleteTasks& completion : completions) {
        const Shared<TasksEventModel> event = tasks.GetOr(completion.EventId);
        if (!event)
            LOG.Error("SetAutoCompleteTasks : SetAutoCompleteTasks: Task event not found in player data{}",
                      completion.EventId);
        else if (const auto task = event->TasksObjectiveProgressions.GetOr(completion.TaskId))
            Complete(*task, completion);
        else
            LOG.Error("SetAutoCompleteTasks : SetAutoCompleteTasks: Task not found in player data{}",
                      completion.TaskId);
    }
    RaisePlayerTasksUpdated();
}

// Goes by each event's own flag, which completing tasks on the client leaves alone. An empty table
// gives false, but a table without an event of this type gives true.
bool PlayerTasks::IsAllTasksCompleted(TasksTypeEnum type) const {
    if (tasks.empty()) {
        LOG.Error("IsAllTasksCompleted : Player have no task");
        return false;
    }
    return std::ranges::all_of(
        tasks, [&](const auto& entry) { return entry.second->Type != type || entry.second->IsCompleted; });
}

void PlayerTasks::Reset() {
    tasks.clear();
}

void PlayerSpecialEvent::SetData(const SpecialEventTable& table) {
    MarkFilled();
    specialEvents = table;
    RaisePlayerSpecialEventUpdated();
}

void PlayerSpecialEvent::Reset() {
    specialEvents.clear();
}

void PlayerEventLoginStatus::SetPlayerEventLoginStatus(const EventLoginStatusTable& table) {
    statuses = table;
}

void PlayerEventLoginStatus::Reset() {
    statuses.clear();
}

void PlayerFriend::SetData(const PlayerModel& player) {
    MarkFilled();
    SetFriendData(player.Friends);
}

void PlayerFriend::SetFriendData(const FriendTable& table) {
    friends = table;
    RaisePlayerFriendsUpdated();
}

// Whoever is not in the push drops out: with A and B held, a push of A and C leaves A and C. The
// new list is built aside, so listeners hear of one change.
void PlayerFriend::SetUpdatedFriendsData(const FriendTable& table, std::optional<DateTime> stamp) {
    if (!TryAcceptPush(stamp))
        return;
    // An empty entry names no friend: the list keeps the others.
    FriendTable pushed;
    for (const auto& [code, pushedFriend] : table) {
        if (pushedFriend)
            pushed[code] = pushedFriend;
        else
            Logger("PlayerFriend| ").Error("SetUpdatedFriendsData: The push holds no friend under {}.", code);
    }
    SetFriendData(pushed);
}

void PlayerFriend::Reset() {
    friends.clear();
}

} // namespace pellinor
