/*
 * Keeps a player's list of special events current and pays out login calendars, memberships and
 * event tasks. CatchUpSpecialEvents goes first: it creates the login status that the login claims
 * work on, closes memberships that are used up, and writes the list of events that ClaimTask later
 * consults. It reads the player's TasksEvents to decide which task events to list, so those should
 * be current by then. The claims mark what they pay in the player's record and return false when
 * there is nothing to pay.
 */
#include "sandbox/rules/special_events.h"

#include "sandbox/rules/progress.h"

#include <algorithm>

namespace sandbox {

namespace {

bool IsLoginEvent(View event) {
    return event["event_type"].Text() == "Login" || event["event_type"].Text() == "SeasonalLogin";
}

/// Each day is a list of rewards. A campaign without a calendar of its own uses the default one.
View CalendarOf(const World& world, const std::string& campaignId) {
    const View calendars = world.Setting("login_calendars");
    return calendars[campaignId] ? calendars[campaignId] : calendars["default"];
}

std::string DayId(const std::string& campaignId, std::int64_t day) {
    // Days are padded to two digits, as in x-day-03. The claimed ids and the ids in LoginCampaign
    // both come from here, which is what lets them match.
    return fmt::format("{}-day-{:02}", campaignId, day);
}

void MarkClaimed(const World& world, Node status) {
    // The id is built from the current day, so it must be recorded before the day moves on. On day
    // 3 this files the id of day 3 and leaves the status at day 4.
    status["ClaimedRewardIds"].AddOnce(DayId(status["CampaignId"].Text(), status["CurrentClaimDay"].Int()));
    status["CurrentClaimDay"].Add(1);
    status.Update({{"LastClaimedDateTime", world.NowText()}, {"IsTodayClaimed", true}});
}

/// Returns whether the calendar still has something to show.
bool CatchUpLogin(Player& player, View event) {
    const World& world = player.world;
    // Only the first event id names the login campaign.
    const std::string campaignId = event["event_id"].At(0).Text();
    const Node status = player["EventLoginStatus"][campaignId];
    // These fields are the player's progress and are set once. The ones further down are copied
    // from the event on every catch-up, so changes to its dates or look reach players who already
    // have a status.
    if (!status) {
        status.Update({{"CampaignId", campaignId},
                       {"ClaimedRewardIds", Array()},
                       {"LastClaimedDateTime", nullptr},
                       {"CurrentClaimDay", 1}});
    }
    // A status that was never claimed has no date, and a missing date compares as earlier than any
    // day, so the result is false.
    const bool isTodayClaimed = status["LastClaimedDateTime"].Date() >= world.Today();
    status.Update({{"IsTodayClaimed", isTodayClaimed},
                   {"EndDate", *event["end_date"]},
                   {"ButtonIcon", event["banner_button_icon"].Text()},
                   {"SortOrder", event["sort_order"].Int()}});
    // After the last of 7 days is claimed, the current day is 8. The calendar still shows for the
    // rest of that day because of the claim, and is gone the next day.
    return isTodayClaimed || std::size_t(status["CurrentClaimDay"].Int()) <= CalendarOf(world, campaignId).Size();
}

std::int64_t LastClaimedIndex(View period) {
    const View claimed = period["ClaimedIndexes"];
    // Zero can mean either that the first reward was claimed or that none was. Callers check
    // LastClaimedAt first to tell the two apart.
    return claimed.Size() ? claimed.At(claimed.Size() - 1).Int() : 0;
}

/// The index of the reward that a period pays today. Days without a claim are skipped, but a player who comes back
/// after the period's days have run out is still paid its last reward, as the game shows it claimable.
std::int64_t MembershipDay(const World& world, View period, std::int64_t length) {
    const auto lastClaim = period["LastClaimedAt"].Date();
    if (!lastClaim) {
        return 0;
    }
    const std::int64_t latest = LastClaimedIndex(period);
    // With 30 rewards and index 4 claimed last, coming back after 3 days pays index 7, and after
    // 40 days index 29. The outer maximum keeps the index from going backwards if the reward list
    // is now shorter than what was already claimed.
    return std::max(latest, std::min(latest + world.DaysSince(*lastClaim), length - 1));
}

/// A period ends on the first day's turn after its last reward was claimed: nothing more can be claimed then.
bool IsSpent(const World& world, View period, std::int64_t length) {
    const auto lastClaim = period["LastClaimedAt"].Date();
    // The wait for the next day keeps the period active on the day of its last claim, so
    // ClaimMembership does not pass on to a following period that same day.
    return lastClaim && LastClaimedIndex(period) >= length - 1 && world.DaysSince(*lastClaim) > 0;
}

void EndSpentMemberships(Player& player) {
    for (const std::string& id : player["Subscriptions"].Keys()) {
        const std::int64_t length = player.world.Table("subscription_data")[id]["reward_ids"].Size();
        for (const Node& period : player["Subscriptions"][id].Elements()) {
            if (IsSpent(player.world, period, length)) {
                period["IsActive"].Set(false);
            }
        }
    }
}

/// Whether a tasks event belongs to special events that have all ended: the beginner tasks run for as long as their
/// special event, whatever dates of their own their tasks event has, or lacks.
bool HasSpecialEventEnded(const Player& player, const std::string& tasksEventId) {
    // One listed event that names these tasks is enough to keep them open. Tasks that no special
    // event names are not held back here.
    bool isOfSpecialEvent = false;
    for (const auto& [id, event] : player.world.Table("special_event").Members()) {
        if (event["event_id"].Contains(tasksEventId)) {
            if (player["SpecialEvents"][id]) {
                return false;
            }
            isOfSpecialEvent = true;
        }
    }
    return isOfSpecialEvent;
}

} // namespace

void CatchUpSpecialEvents(Player& player) {
    const World& world = player.world;
    EndSpentMemberships(player);
    // The new list is built aside because the old one is still needed for the CreatedAt of events
    // that carry on. Events that have ended drop out simply by not being copied.
    Object listed;
    for (const auto& [id, event] : world.Table("special_event").Members()) {
        // CatchUpLogin also updates the player's login status, and the order of these tests
        // ensures that it runs only for login events that are running.
        if (!world.IsRunning(event) || (IsLoginEvent(event) && !CatchUpLogin(player, event))) {
            continue;
        }
        const auto eventIds = event["event_id"].Texts();
        const auto isOpen = [&](const std::string& eventId) { return bool(player["TasksEvents"][eventId]); };
        // A tasks event is listed only if the player has at least one of its task groups open.
        if (event["event_type"].Text() == "Tasks" && std::ranges::none_of(eventIds, isOpen)) {
            continue;
        }
        listed[id] = Object{{"Id", id},
                            {"EventType", *event["event_type"]},
                            {"EventIds", Array(eventIds.begin(), eventIds.end())},
                            {"CreatedAt", player["SpecialEvents"][id]["CreatedAt"].Text(world.NowText())}};
    }
    player["SpecialEvents"].Set(std::move(listed));
}

// Needs the login statuses that CatchUpSpecialEvents creates. The day is marked as claimed even if
// nothing could be paid, so the lobby does not open on that calendar.
void PayFirstLoginRewards(Player& player) {
    for (const std::string& campaignId : player["EventLoginStatus"].Keys()) {
        if (!ClaimLoginReward(player, campaignId)) {
            MarkClaimed(player.world, player["EventLoginStatus"][campaignId]);
        }
    }
}

Object LoginCampaign(const Player& player, const std::string& campaignId) {
    const World& world = player.world;
    Object days;
    for (const View& day : CalendarOf(world, campaignId).Items()) {
        // Days and rewards are numbered from one, by the count of those already added. The third
        // day's second reward ends in day-03-2.
        const std::string dayId = DayId(campaignId, days.size() + 1);
        Array rewards;
        for (const View& reward : day.Items()) {
            rewards.push_back(Object{{"Id", fmt::format("{}-{}", dayId, rewards.size() + 1)},
                                     {"RewardId", dayId},
                                     {"ItemId", *reward["item"]},
                                     {"ItemType", int(TypeOf(world, reward["item"].Text()))},
                                     {"ItemAmount", *reward["amount"]},
                                     {"ItemTier", reward["tier"].Text("1")},
                                     {"ActionParameter", ""}});
        }
        days[dayId] = Object{{"Id", dayId}, {"Rewards", rewards}};
    }
    const View status = player["EventLoginStatus"][campaignId];
    return {{"Id", campaignId},
            {"StartDate", *player["CreatedAt"]},
            {"EndDate", status["EndDate"].Text("2199-01-01T00:00:00Z")},
            {"ButtonIcon", *status["ButtonIcon"]},
            {"SortOrder", *status["SortOrder"]},
            {"AssetName", campaignId},
            {"Rewards", days}};
}

bool ClaimLoginReward(Player& player, const std::string& campaignId) {
    const Node status = player["EventLoginStatus"][campaignId];
    const std::int64_t day = status["CurrentClaimDay"].Int();
    // The status counts days from one and the calendar from zero. After the last day there is no
    // entry, and the claim is turned down.
    const View rewards = CalendarOf(player.world, campaignId).At(day - 1);
    if (!rewards || status["IsTodayClaimed"].Flag() || !player.world.IsRunning(status, "", "EndDate")) {
        return false;
    }
    for (const View& reward : rewards.Items()) {
        player.Give(reward["item"].Text(), reward["amount"].Int(), DayId(campaignId, day));
    }
    MarkClaimed(player.world, status);
    return true;
}

bool ClaimMembership(Player& player, const std::string& subscriptionId) {
    const World& world = player.world;
    // The first active period decides alone. If it was already claimed today the search stops, so
    // several periods are used up one after another and not side by side.
    for (const Node& period : player["Subscriptions"][subscriptionId].Elements()) {
        if (!period["IsActive"].Flag()) {
            continue;
        }
        if (period["LastClaimedAt"].Date() >= world.Today()) {
            return false;
        }
        const View rewardIds = world.Row("subscription_data", subscriptionId)["reward_ids"];
        // The day depends on the previous claim, so it must be worked out before the two writes
        // below replace that claim.
        const std::int64_t day = MembershipDay(world, period, std::int64_t(rewardIds.Size()));
        period["ClaimedIndexes"].Append(day);
        period["LastClaimedAt"].Set(world.Now());
        player.Grant(rewardIds.At(day).Text());
        return true;
    }
    return false;
}

bool ClaimTask(Player& player, const std::string& taskId) {
    const View task = player.world.Row("tasks_objective", taskId);
    const std::string eventId = task["tasks_group_id"].Text();
    const Node entry = player["TasksEvents"][eventId]["TasksObjectiveProgressions"][taskId];
    // A finished task pays once, and only while its special event is listed and the conditions of
    // its tab are met.
    if (!entry["IsCompleted"].Flag() || entry["IsClaim"].Flag() || HasSpecialEventEnded(player, eventId) ||
        !PassesAll(player, player.world.Table("tasks_event")[eventId]["unlock_tab_condition_id"])) {
        return false;
    }
    entry.Update({{"IsClaim", true}, {"ClaimAt", player.world.NowText()}});
    player.Grant(task["reward_id"].Text());
    return true;
}

bool ClaimTasks(Player& player, const std::function<bool(View task)>& isWanted) {
    bool hasClaimed = false;
    for (const auto& [taskId, task] : player.world.Table("tasks_objective").Members()) {
        if (isWanted(task)) {
            // The call stands on the right of a compound assignment so that it runs for every
            // wanted task. A short-circuiting or would stop claiming after the first success.
            hasClaimed |= ClaimTask(player, taskId);
        }
    }
    return hasClaimed;
}

} // namespace sandbox
