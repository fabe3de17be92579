#pragma once

#include "sandbox/rules/player.h"

namespace sandbox {

/// Closes the player's arena, blitz and tower seasons that have ended, and enters those that are running.
void CatchUpSeasons(Player& player);

/// The codes of an arena campaign from rank 1 down. It starts with the bots.
Node ArenaLadder(World& world, const std::string& campaignId);
/// Zero for a code that is not on the ladder.
std::int64_t RankOn(View ladder, const std::string& code);
/// The rank in the running arena campaign, or zero.
std::int64_t ArenaRank(const Player& player);

struct BlitzStanding {
    std::string code;
    std::int64_t score = 0;
};
/// Everyone who has scored in a blitz campaign, best first.
std::vector<BlitzStanding> BlitzBoard(World& world, const std::string& campaignId);
std::int64_t BlitzScore(const Player& player, const std::string& campaignId);
/// Zero for a player who has not scored.
std::int64_t BlitzRank(const Player& player, const std::string& campaignId);

/// The best tier among these rows that a rank earns.
View TierOfRank(const std::vector<View>& tiers, std::int64_t rank);

} // namespace sandbox
