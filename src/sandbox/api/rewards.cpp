/*
 * Answers the requests that pay out rewards for tasks, growth passes, subscriptions, login events
 * and special events. A handler reads ids from the call's text or body, lets a rule function pay
 * the player and say whether anything was paid, refuses the call if nothing was, and replies with
 * a report of named sections of the player. Growth passes are the exception, as their payment is
 * worked out here. Special events add a layer on top: they check that the event belongs to them,
 * then pass it on to the same task, membership or login claims. The route table at the end ties
 * the paths to these handlers.
 */
#include "sandbox/api/call.h"
#include "sandbox/rules/progress.h"
#include "sandbox/rules/special_events.h"

#include <set>

namespace sandbox {

namespace {

// The claim is the argument here, so it has already run when this check is made. A repeated claim
// that pays nothing therefore ends as a refusal, not as an empty success.
void RequireClaimed(bool hasClaimed) {
    Require(hasClaimed, "There is nothing to claim.");
}

Json TasksClaimed(Call& call, bool hasClaimed) {
    RequireClaimed(hasClaimed);
    return call.Me().Report({"UpdatedAt", "Reward", "PlayerWallet", "PlayerDrillsTickets", "PlayerInventory",
                             "PlayerTasks", "PlayerStamina"});
}

/// A special event may have daily tasks of its own, which the tasks menu neither shows nor claims.
Json ClaimTasksOfType(Call& call) {
    const auto isListed = [&](View task) {
        const View event = call.world.Table("tasks_event")[task["tasks_group_id"].Text()];
        const std::string type = call.Text("Type");
        // Tasks of type Campaign or Beginner pass whatever their event's display flag says; a task
        // of another type needs the flag set.
        return task["type"].Text() == type &&
               (event["can_display_on_tasks_tab"].Flag() || type == "Campaign" || type == "Beginner");
    };
    return TasksClaimed(call, ClaimTasks(call.Me(), isListed));
}

/// Pays every tier that the player holds, for the reached level with that parent id; for all levels when it is empty.
Json ClaimPassLevels(Call& call, const std::string& parentId) {
    Player& me = call.Me();
    const View pass = call.world.Row("growth_pass_data", call.Text("growthPassId"));
    const Node held = me["GrowthPasses"][call.Text("growthPassId")];
    // Unlocking is a condition of the whole pass, so it is checked once, before any level. The
    // conditions below belong to single objectives.
    Require(AllCompleted(held["UnlockConditionProgressions"]), "The pass is still locked.");
    bool hasClaimed = false;
    for (const auto& [objectiveId, objective] : pass["objectives"].Members()) {
        const Node entry = held["ObjectiveProgressions"][objectiveId];
        for (const auto& [tierId, level] : objective["tier_levels"].Members()) {
            // One parent id can cover several tiers. If a level has tiers A and B and the player
            // holds only A, this call pays A; once B is held, the same call pays B alone, because
            // A already has its claim time.
            const bool isAsked = parentId.empty() || parentId == level["growth_pass_tier_parent_id"].Text();
            if (isAsked && held["Tiers"][tierId].Flag() && AllCompleted(entry["ConditionProgressions"]) &&
                !entry["ClaimedAtByTier"][tierId]) {
                // The claim time is kept per objective and tier, and is what stops a second
                // payment, so it has to be set wherever a reward is granted.
                entry["ClaimedAtByTier"][tierId].Set(call.world.Now());
                me.Grant(level["reward_id"].Text());
                hasClaimed = true;
            }
        }
    }
    RequireClaimed(hasClaimed);
    return me.Report({"UpdatedAt", "Reward", "PlayerInventory", "PlayerGrowthPass", "PlayerWallet"});
}

Json ClaimSubscription(Call& call) {
    RequireClaimed(ClaimMembership(call.Me(), call.Text("SubscriptionId")));
    return call.Me().Report({"Subscriptions", "Reward"});
}

Json GetLoginEvents(Call& call) {
    Object campaigns;
    for (const std::string& id : call.Me()["EventLoginStatus"].Keys()) {
        campaigns[id] = LoginCampaign(call.Me(), id);
    }
    return call.Me().Report({"EventLoginStatus"}, {{"EventLoginCampaign", campaigns}});
}

Json ClaimLogin(Call& call) {
    RequireClaimed(ClaimLoginReward(call.Me(), call.Text("EventId")));
    // The claim comes first, so that `granted` is read after the reward has been paid.
    return call.Me().Report({"InventoryItems", "EventLoginStatus", "Wallet"}, {{"ClaimedItems", call.Me().granted}});
}

/// An empty `taskId` claims all the tasks of a tasks event.
bool ClaimInSpecialEvent(Player& player, const std::string& specialEventId, const std::string& eventId,
                         const std::string& taskId) {
    const View event = player["SpecialEvents"][specialEventId];
    Require(event["EventIds"].Contains(eventId), "That event is not running.");
    const std::string type = event["EventType"].Text();
    // The table of tasks events is asked before the event's type, so the type matters only for ids
    // that are not in it. Those claims take no notice of `taskId`.
    if (player.world.Table("tasks_event")[eventId]) {
        const auto isOfEvent = [&](View task) { return task["tasks_group_id"].Text() == eventId; };
        // A task of another event is claimed in its own event, or on the tasks menu.
        return taskId.empty() ? ClaimTasks(player, isOfEvent)
                              : isOfEvent(player.world.Row("tasks_objective", taskId)) && ClaimTask(player, taskId);
    }
    return type == "Membership" ? ClaimMembership(player, eventId) : ClaimLoginReward(player, eventId);
}

Json EventClaimed(Call& call, bool hasClaimed) {
    RequireClaimed(hasClaimed);
    return call.Me().Report({"UpdatedAt", "Reward", "PlayerStamina", "PlayerCharacters", "PlayerWallet",
                             "PlayerInventory", "PlayerTasks", "PlayerEventLogin", "PlayerSpecialEvent",
                             "PlayerSubscriptions"});
}

Json ClaimEventEntry(Call& call) {
    Player& me = call.Me();
    return EventClaimed(
        call, ClaimInSpecialEvent(me, call.Text("SpecialEventId"), call.Text("EventId"), call.Optional("Id")));
}

/// Each event is claimed once, however often the body names it: a claim after the first finds nothing more.
Json ClaimWholeEvents(Call& call) {
    bool hasClaimed = false;
    std::set<std::pair<std::string, std::string>> claimed;
    // The body maps each special event id to a list of event ids. For {"S": ["a", "a", "b"]}, "a"
    // is claimed once, its repeat is skipped, and "b" follows.
    for (const auto& [specialEventId, eventIds] : call.Body().Members()) {
        for (const std::string& eventId : eventIds.Texts()) {
            if (claimed.emplace(specialEventId, eventId).second) {
                // The operator `|=` always evaluates its right side, so later events are still
                // claimed after one has paid. With `||` the first success would skip the rest.
                hasClaimed |= ClaimInSpecialEvent(call.Me(), specialEventId, eventId, "");
            }
        }
    }
    return EventClaimed(call, hasClaimed);
}

} // namespace

Routes RewardRoutes() {
    return {
        {"POST /api/tasksevent/get", "5150001",
         [](Call& call) { return Json(call.Me().Report({"UpdatedAt", "UpdatedPlayerTasks"})); }},
        {"POST /api/tasksreward/claim", "5150002",
         [](Call& call) { return TasksClaimed(call, ClaimTask(call.Me(), call.Text("TasksId"))); }},
        {"POST /api/tasksreward/claim_by_type", "5150002", ClaimTasksOfType},
        {"POST /api/tasksreward/claim_all", "5150002",
         [](Call& call) { return TasksClaimed(call, ClaimTasks(call.Me(), [](View) { return true; })); }},
        {"POST /api/GrowthPassReward/claim_level", "8000002",
         [](Call& call) { return ClaimPassLevels(call, call.Text("tierParentId")); }},
        {"POST /api/GrowthPassReward/claim_all", "8000002", [](Call& call) { return ClaimPassLevels(call, ""); }},
        {"POST /api/Subscription/claim_by_id", "5260001", ClaimSubscription},
        {"GET /api/EventLogin/get", "5200005", GetLoginEvents},
        {"POST /api/EventLogin/claim", "5190003", ClaimLogin},
        {"GET /api/specialevent/get", "5190002",
         [](Call& call) { return Json(call.Me().Report({"UpdatedAt", "UpdatedSpecialEvent"})); }},
        {"POST /api/specialevent/claim", "5190003", ClaimEventEntry},
        {"POST /api/specialevent/claim_by_event", "5190003", ClaimWholeEvents},
    };
}

} // namespace sandbox
