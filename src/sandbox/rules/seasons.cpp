/*
 * Moves a player from the arena, blitz and tower campaigns they last entered to the ones running
 * now, and works out the ladders, boards, ranks and tiers that this needs. The arena and blitz
 * steps compare the campaign id in the player's record with the running one and do nothing while
 * they match. On a change they first store the closing rank as the previous season and then
 * overwrite the active record, an order that matters because ranks are computed from live data.
 * Arena ranks are positions on a stored ladder, while blitz ranks come from a board built anew
 * from the players' listing and the bots.
 */
#include "sandbox/rules/seasons.h"

#include "sandbox/rules/roster.h"

#include <algorithm>

namespace sandbox {

namespace {

void CatchUpArena(Player& player) {
    World& world = player.world;
    const std::string running = world.RunningCampaign("arena_mode_campaign")["campaign_id"].Text();
    const std::string entered = player["ActiveArena"]["Id"].Text();
    // Also covers the quiet time between seasons: with nothing entered and nothing running both
    // ids are empty, so the record is left alone.
    if (entered == running) {
        return;
    }
    // ArenaRank reads the campaign from ActiveArena, so this has to happen before that record is
    // replaced below. A rank of zero leaves the previous season's entry as it was.
    if (const std::int64_t rank = ArenaRank(player)) {
        const bool hasTier = bool(TierOfRank(world.Table("arena_mode_ranking_tier").Items(), rank));
        player["PreviousArenaSeason"].Set(Object{{"Id", entered}, {"Rank", rank}, {"IsClaimable", hasTier}});
    }
    player["ActiveArena"].Set(running.empty() ? Json()
                                              : Object{{"Id", running},
                                                       {"HighestRank", 0},
                                                       {"StartedAt", world.NowText()},
                                                       {"LastUpdatedAt", world.NowText()},
                                                       {"ChannelId", running + "-1"},
                                                       {"ClaimedRewardIds", Array()}});
}

void CatchUpBlitz(Player& player) {
    World& world = player.world;
    const std::string running = world.RunningCampaign("blitz_mode_campaign")["campaign_id"].Text();
    const std::string entered = player["ActiveBossRaid"]["Id"].Text();
    if (entered == running) {
        return;
    }
    // The ended campaign's id is passed along because its scores stay filed under that id after
    // the season is over.
    if (const std::int64_t rank = BlitzRank(player, entered)) {
        const View tier = TierOfRank(world.Table("blitz_mode_ranking_tier").Where("campaign_id", entered), rank);
        player["PreviousBossRaidSeason"].Set(Object{{"Id", entered},
                                                    {"TierId", *tier["id"]},
                                                    {"AccumulatedScore", BlitzScore(player, entered)},
                                                    {"Rank", rank},
                                                    {"IsClaimable", bool(tier)}});
    }
    // A difficulty once cleared stays open in later seasons.
    const Node cleared = player.Private("HighestBlitzDifficulty");
    // The private copy carries the difficulty over a gap between seasons. When no campaign runs,
    // the active record becomes null, and the next catch-up then finds nothing to copy and keeps
    // the value saved earlier.
    if (player["ActiveBossRaid"]) {
        cleared.Set(*player["ActiveBossRaid"]["HighestDifficultyCleared"]);
    }
    player["ActiveBossRaid"].Set(running.empty() ? Json()
                                                 : Object{{"Id", running},
                                                          {"HighestDifficultyCleared", *cleared},
                                                          {"HighestDailyScore", 0},
                                                          {"StartedAt", nullptr},
                                                          {"SelectedDifficulty", nullptr},
                                                          {"IntensityIds", Array()},
                                                          {"ClaimedDailyRewardIds", Array()},
                                                          {"ClaimedRewardIds", Array()},
                                                          {"CurrentSession", nullptr},
                                                          {"HighestDailyRecord", Object()},
                                                          {"LatestRankingRecord", Object()},
                                                          {"LastUpdatedAt", world.NowText()}});
}

void CatchUpTower(Player& player) {
    const Node campaigns = player["ActiveTower"]["ActiveCampaigns"];
    // Several tower campaigns may run at once, so progress is kept per campaign id. An ended one
    // loses its entry, and a running one that already has an entry keeps its progress.
    for (const auto& [id, campaign] : player.world.Table("tower_mode_campaign").Members()) {
        if (!player.world.IsRunning(campaign)) {
            campaigns.Erase(id);
        } else if (!campaigns[id]) {
            campaigns[id].Update({{"CampaignId", id}, {"HighestFloorCleared", 0}, {"ClaimedRewards", Array()}});
        }
    }
}

} // namespace

void CatchUpSeasons(Player& player) {
    CatchUpArena(player);
    CatchUpBlitz(player);
    CatchUpTower(player);
}

Node ArenaLadder(World& world, const std::string& campaignId) {
    const Node ladder = world.store.Open("ladder", campaignId);
    // The ladder is seeded on first use, so even a mere look at a rank can write to the store. An
    // id that the campaign table does not know gets no bots.
    if (!ladder && world.Table("arena_mode_campaign")[campaignId]) {
        for (const std::string& code : BotCodes(world)) {
            ladder.Append(Json(code));
        }
    }
    return ladder;
}

std::int64_t RankOn(View ladder, const std::string& code) {
    const auto codes = ladder.Texts();
    const auto found = std::ranges::find(codes, code);
    // Positions count from zero and ranks from one: the first code has rank 1, which leaves zero
    // free to mean absent.
    return found == codes.end() ? 0 : found - codes.begin() + 1;
}

std::int64_t ArenaRank(const Player& player) {
    // A bot's rank is looked up in the running campaign, a player's in the campaign they last
    // entered, which may already have ended.
    const std::string campaignId = player.IsBot()
                                       ? player.world.RunningCampaign("arena_mode_campaign")["campaign_id"].Text()
                                       : player["ActiveArena"]["Id"].Text();
    return RankOn(ArenaLadder(player.world, campaignId), player.Code());
}

std::int64_t BlitzScore(const Player& player, const std::string& campaignId) {
    if (player.IsBot()) {
        // A bot scores the same in every campaign. At level 30 and a rule of 100 it would have
        // 3000.
        return player.Level() * player.world.Rule("bot_blitz_score_per_level").Int();
    }
    return player.Private("BlitzScores")[campaignId].Int();
}

std::vector<BlitzStanding> BlitzBoard(World& world, const std::string& campaignId) {
    std::vector<BlitzStanding> board;
    // The players' scores come from their listing, which a player's own record keeps up to date.
    for (const auto& [id, listing] : world.store.Listing("player").Members()) {
        if (const std::int64_t score = listing["BlitzScores"][campaignId].Int()) {
            board.push_back({listing["Code"].Text(), score});
        }
    }
    for (const std::string& code : BotCodes(world)) {
        if (const std::int64_t score = BlitzScore(PlayerByCode(world, code), campaignId)) {
            board.push_back({code, score});
        }
    }
    // The sort is stable, so equal scores keep the order in which they were added, with players
    // ahead of bots.
    std::ranges::stable_sort(board, std::greater(), &BlitzStanding::score);
    return board;
}

std::int64_t BlitzRank(const Player& player, const std::string& campaignId) {
    // Someone without a score is not on the board, and the search below would then yield the
    // board's size plus one instead of zero.
    if (BlitzScore(player, campaignId) == 0) {
        return 0;
    }
    const auto board = BlitzBoard(player.world, campaignId);
    return std::ranges::find(board, player.Code(), &BlitzStanding::code) - board.begin() + 1;
}

// A tier's threshold is the worst rank it accepts, so the smallest threshold that is not below the
// rank wins. With thresholds 1, 10 and 100, rank 7 earns the tier of 10, and rank 101 earns none
// and gives an empty view.
View TierOfRank(const std::vector<View>& tiers, std::int64_t rank) {
    View best;
    for (const View& tier : tiers) {
        const std::int64_t threshold = tier["threshold_rank"].Int();
        if (threshold >= rank && (!best || threshold < best["threshold_rank"].Int())) {
            best = tier;
        }
    }
    return best;
}

} // namespace sandbox
