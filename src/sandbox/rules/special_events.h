#pragma once

#include "sandbox/rules/player.h"

namespace sandbox {

/// Lists the special events that are running, and turns the pages of their login calendars.
void CatchUpSpecialEvents(Player& player);
/// Pays the first day of every calendar with the starter kit, so that a new player's lobby does not open on an event
/// and the calendar's first day, shown as received, is in the wallet.
void PayFirstLoginRewards(Player& player);
/// The definition of a login campaign that the player has a standing in.
Object LoginCampaign(const Player& player, const std::string& campaignId);

// Each claim returns whether there was something to claim.
bool ClaimLoginReward(Player& player, const std::string& campaignId);
bool ClaimMembership(Player& player, const std::string& subscriptionId);
bool ClaimTask(Player& player, const std::string& taskId);
bool ClaimTasks(Player& player, const std::function<bool(View task)>& isWanted);

} // namespace sandbox
