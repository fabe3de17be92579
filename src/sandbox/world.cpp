/*
 * Runs each call as one transaction and answers the questions about time, tables and levels that
 * the rules ask within it. Transact fixes `now` and empties the outbox, the work reads the one and
 * fills the other through Send and Push, and the queued messages are handed back only after the
 * commit. The reset methods and IsRunning measure from that same `now`, so they agree with each
 * other throughout a call.
 */
#include "sandbox/world.h"

#include "sandbox/util/encoding.h"

#include <algorithm>

namespace sandbox {

using namespace std::chrono;

void Refuse(const std::string& reason, std::string code) {
    throw Refusal(reason, std::move(code));
}

World::World(const Options& options)
    : clock(options.steppedClock), random(options.seed), store(options.dataDir), assets(Assets::Of(options.assetsDir)) {
    assets.KeepIn(options.dataDir);
    // Dates count from the full hour, so that restarts seldom make a new game-data version.
    const Time anchor = floor<hours>(clock.Now());
    settings = assets.Settings(anchor);
    gameData = assets.GameDataAt(anchor);
    // What the lists of players (the search, the suggestions, the blitz board) read of each player, so that a call
    // reads every player's few facts and not every player.
    store.Index("player", [](View player) -> Json {
        if (!player) {
            return nullptr;
        }
        // A fact that the player lacks is stored as null, since `*` on an empty View gives null.
        return Object{{"Code", *player["Code"]},
                      {"Name", *player["Name"]},
                      {"XP", *player["XP"]},
                      {"BlitzScores", *player["Private"]["BlitzScores"]}};
    });
}

std::vector<HubMessage> World::Transact(const std::function<void()>& work) {
    // The call's time is taken once the store is its own, after any call of another sandbox on the same folder.
    store.Begin();
    now = floor<milliseconds>(clock.Now());
    // A call that threw leaves its messages behind, and they must not go out with this one's.
    outbox.clear();
    try {
        work();
    } catch (...) {
        store.Discard();
        throw;
    }
    store.Commit();
    return std::exchange(outbox, {});
}

std::string World::Stamp() {
    // The step of 1 ms is the finest that FormatTime writes, so no two stamps share a text: two
    // within one call at 12:00:00 end in "00Z" and "00.001Z". If the calendar is set back, stamps
    // go on from the last one.
    lastStamp = std::max(now, lastStamp + milliseconds(1));
    return FormatTime(lastStamp);
}

Duration World::ResetTimeOfDay() const {
    // A setting that is missing or cannot be read puts the reset at midnight.
    return ParseTimeOfDay(Config("default_daily_reset_time").Text()).value_or(Duration::zero());
}

Time World::Today() const {
    return LastDailyReset(now, ResetTimeOfDay());
}

Time World::ThisWeek() const {
    return LastWeeklyReset(now, ResetTimeOfDay(), ParseWeekday(Config("default_weekly_reset_day").Text()));
}

std::int64_t World::DaysSince(Time time) const {
    // Counts resets crossed and not spans of 24 hours: with a reset at 05:00, from 04:59 to 05:01
    // is one day. A later game day than today's gives a negative count.
    return floor<days>(Today() - LastDailyReset(time, ResetTimeOfDay())).count();
}

bool World::IsRunning(View row, std::string_view start, std::string_view end) const {
    // The start is included and the end is not, so of two rows that meet at a moment only the
    // later runs then.
    return row && row[start].Date().value_or(Time::min()) <= now && now < row[end].Date().value_or(Time::max());
}

View World::Row(std::string_view table, std::string_view id) const {
    const View row = Table(table)[id];
    Require(row, fmt::format("The table {} has no row \"{}\".", table, id));
    return row;
}

View World::RunningCampaign(std::string_view table) const {
    for (const View& campaign : Table(table).Items()) {
        if (IsRunning(campaign)) {
            return campaign;
        }
    }
    return {};
}

// The rows may stand in any order. With level 2 at 100 and level 3 at 250, 180 gives level 2;
// below the first threshold the level is 1.
std::int64_t World::LevelOf(std::string_view table, std::int64_t xp) const {
    std::int64_t level = 1;
    for (const View& row : Table(table).Items()) {
        if (row["cumulative_xp_required"].Int() <= xp) {
            level = std::max(level, row["level"].Int());
        }
    }
    return level;
}

// A level above the table's last gives the last row's experience, and one below its first gives 0.
std::int64_t World::XpOf(std::string_view table, std::int64_t level) const {
    std::int64_t xp = 0;
    for (const View& row : Table(table).Items()) {
        if (row["level"].Int() <= level) {
            xp = std::max(xp, row["cumulative_xp_required"].Int());
        }
    }
    return xp;
}

void World::Send(const std::string& connectionId, std::string event, std::string payload, std::string bearerToken) {
    if (!connectionId.empty()) {
        outbox.push_back({connectionId, std::move(event), std::move(payload), std::move(bearerToken)});
    }
}

// The payload is written out only for a player who is online, and goes with the token of that
// player's connection.
void World::Push(const std::string& playerId, std::string event, const Json& payload, Payload form) {
    if (const auto found = online.find(playerId); found != online.end()) {
        const std::string text = ToText(payload);
        Send(found->second.connectionId, std::move(event), form == Payload::Compressed ? CompressToText(text) : text,
             found->second.bearerToken);
    }
}

} // namespace sandbox
