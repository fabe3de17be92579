#include "sandbox/rules/battles.h"

#include "sandbox/rules/progress.h"
#include "sandbox/rules/roster.h"

#include <algorithm>
#include <cmath>

namespace sandbox {

namespace {

constexpr std::size_t RENTS_KEPT_PER_RENTER = 10;
/// How far past its stage's time limit a battle's clock may stand at its end: the step of the last frame, at most a
/// third of a second of the clock at the fastest battle speed that the game offers, with room to spare.
constexpr double LAST_FRAME_SECONDS = 5;
/// Every new player befriends the same bots and may borrow their characters, and nobody claims a bot's rewards for
/// it: a bot keeps the records of its newest renters alone, so that its record, which each look at the bot reads
/// whole, does not grow with the number of players.
constexpr std::size_t RENTERS_KEPT_BY_BOT = 100;

void RecordRent(Player& renter, View told) {
    const Json known = renter.PactMember(told);
    const View rented = known;
    const std::string ownerCode = rented["OwnerCode"].Text();
    if (ownerCode == renter.Code() || !CodeExists(renter.world, ownerCode)) {
        return;
    }
    const Player owner = PlayerByCode(renter.world, ownerCode);
    const Node renters = owner.Private("Renters");
    if (owner.IsBot() && renters[renter.Code()]) {
        // A bot's renters stand in the order of their latest borrowing, so that the oldest go first.
        Json known = *renters[renter.Code()];
        renters.Erase(renter.Code());
        renters[renter.Code()].Set(std::move(known));
    }
    const Node entry = renters[renter.Code()];
    entry.Update(renter.Card());
    entry["RentRecords"].Append(Object{{"Id", owner.NewId("rent")},
                                       {"RecordCharacter", Object{{"CharacterId", rented["Id"].Text()},
                                                                  {"Quality", rented["Quality"].Int()},
                                                                  {"XP", rented["XP"].Int()}}},
                                       {"RentDate", renter.world.NowText()},
                                       {"Claimable", true}});
    entry["RentRecords"].KeepLast(RENTS_KEPT_PER_RENTER);
    if (owner.IsBot()) {
        const std::vector<std::string> codes = renters.Keys();
        for (std::size_t at = 0; at + RENTERS_KEPT_BY_BOT < codes.size(); ++at) {
            renters.Erase(codes[at]);
        }
    }
}

} // namespace

StageResult ReadResult(View number) {
    // The client writes the result as a whole number: a text, a fraction or a truth value reads as no result at all.
    const std::int64_t value = (*number).is_int64() ? number.Int(-1) : -1;
    Require(value >= int(StageResult::Win) && value <= int(StageResult::Forfeit), "The battle has no result.");
    return StageResult(value);
}

void CheckDeployment(const Player& player, View squad, bool mayBorrow) {
    player.CheckSquad(squad);
    Require(mayBorrow || !squad["RentedCharacter"], "Only blitz takes a pact member.");
    Require(!std::ranges::all_of(squad["Characters"].Texts(), &std::string::empty), "The squad is empty.");
}

namespace {

/// The characters of a squad, in any order, its empty slots left out.
Array FightersOf(View squad) {
    std::vector<std::string> ids = squad["Characters"].Texts();
    std::erase(ids, "");
    std::ranges::sort(ids);
    return Array(ids.begin(), ids.end());
}

} // namespace

Object OpenSession(Player& player, std::string_view mode, const std::string& actId, View squad) {
    const std::string id = player.NewId("session");
    Object session{{"Id", id}, {"ActId", actId}};
    if (squad) {
        session["Fighters"] = FightersOf(squad);
    }
    player.Private("Sessions")[mode].Set(std::move(session));
    return {{"ActId", actId}, {"StartSession", Object{{"SessionId", id}, {"StartedAt", player.world.NowText()}}}};
}

Object CloseSession(Player& player, std::string_view mode, const std::string& actId, const std::string& sessionId,
                    StageResult result, View squad) {
    const View open = player.Private("Sessions")[mode];
    Require(open && open["Id"].Text() == sessionId && open["ActId"].Text() == actId, "That battle is not under way.");
    // A win pays the squad that fought, and only the squad that started the battle fought it.
    Require(result != StageResult::Win || !open["Fighters"] || Json(FightersOf(squad)) == *open["Fighters"],
            "The squad is not the one that started the battle.");
    player.Private("Sessions").Erase(mode);
    return {{"ActId", actId},
            {"Result", int(result)},
            {"EndSession", Object{{"SessionId", sessionId}, {"EndedAt", player.world.NowText()}}}};
}

Object StageEnemies(const World& world, const StageTables& tables, const std::string& stageId) {
    const View stage = world.Table(tables.stages)[stageId];
    std::vector<std::string> substageIds = {stage["starting_substage_id"].Text()};
    std::ranges::copy(stage["substage_ids"].Texts(), std::back_inserter(substageIds));
    substageIds.push_back(stage["end_substage_id"].Text());
    std::int64_t count = 0;
    Object byEnemy;
    for (const std::string& substageId : substageIds) {
        if (substageId.empty()) {
            continue;
        }
        for (const std::string& waveId : world.Table(tables.substages)[substageId]["enemy_wave_ids"].Texts()) {
            for (const std::string& waveEnemyId : world.Table(tables.waves)[waveId]["enemy_ids"].Texts()) {
                // A custom character of the player's kind falls as the character that it is made of.
                const std::string enemyId =
                    world.Table("custom_player_character")[waveEnemyId]["character_id"].Text(waveEnemyId);
                ++count;
                byEnemy[enemyId] = View(byEnemy[enemyId]).Int() + 1;
            }
        }
    }
    Object enemies{{"KilledEnemiesCount", count}, {"KilledEnemies", byEnemy}};
    if (stage["time_limit"]) {
        enemies["TimeLimit"] = stage["time_limit"].Number();
    }
    return enemies;
}

void RecordClear(Player& player, std::string_view mode, const std::string& actId, std::int64_t times) {
    const Node progression = player["GameProgressions"][mode];
    if (!progression["ActProgression"][actId]) {
        progression["ActProgression"][actId]["CompletedObjectives"].Set(Array());
    }
    progression["LastPlayed"][actId].Set(player.world.Now());
    progression["PlayedCounts"][actId].Add(times);
}

/// A report names what the client's battle saw, so it is only checked to be one that a battle could give.
void CheckBattleReport(View report, View enemies) {
    if (!report) {
        return;
    }
    Require((*report).is_object(), "The battle report is not an object.");
    const auto isNumber = [](View field, double most) {
        const Json& value = *field;
        return value.is_number() && value.to_number<double>() >= 0 && value.to_number<double>() <= most;
    };
    const auto isCount = [&](View field) {
        return !field ||
               (isNumber(field, INT32_MAX) && std::trunc((*field).to_number<double>()) == (*field).to_number<double>());
    };
    for (const std::string_view field : {"KilledEnemiesCount", "DeathCharactersCount"}) {
        Require(isCount(report[field]), fmt::format("The battle report's {} is not a count.", field));
    }
    Require(!report["ClearTime"] || isNumber(report["ClearTime"], std::numeric_limits<float>::max()),
            "The battle report's ClearTime is not a length of time.");
    const View killed = report["KilledEnemies"];
    Require(!killed || (*killed).is_object(), "The battle report's KilledEnemies is not a map.");
    for (const auto& [enemyId, count] : killed.Members()) {
        Require(isCount(count), fmt::format("The battle report's count of {} is not a count.", enemyId));
    }
    if (!enemies) {
        return;
    }
    Require(report["KilledEnemiesCount"].Int() <= enemies["KilledEnemiesCount"].Int(),
            "The battle report counts more kills than the stage has enemies.");
    for (const auto& [enemyId, count] : killed.Members()) {
        Require(count.Int() <= enemies["KilledEnemies"][enemyId].Int(),
                fmt::format("The battle report counts more kills of {} than the stage has.", enemyId));
    }
    CheckClearTime(report, enemies["TimeLimit"].Number());
}

void CheckClearTime(View report, double limit) {
    // A battle ends at the frame whose clock reaches its time limit, and no frame's step is longer than a few seconds
    // of battle, even at the fastest speed.
    Require(limit <= 0 || report["ClearTime"].Number() <= limit + LAST_FRAME_SECONDS,
            "The battle report's ClearTime is past the battle's time limit.");
}

void CheckSquadStanding(View squad, View report) {
    const auto fielded =
        std::ranges::count_if(squad["Characters"].Texts(), [](const std::string& id) { return !id.empty(); });
    Require(fielded == 0 || !report["DeathCharactersCount"] || report["DeathCharactersCount"].Int() < fielded,
            "The battle report counts the whole squad fallen in a won battle.");
}

void RecordVictory(Player& player, View squad, View report, View enemies) {
    CheckBattleReport(report, enemies);
    CheckSquadStanding(squad, report);
    CountDeed(player, "KillEnemy", report["KilledEnemiesCount"].Int());
    // An enemy that fell no time counts toward nothing, so a report that names thousands of them costs nothing either.
    for (const auto& [enemyId, count] : report["KilledEnemies"].Members()) {
        if (count.Int() > 0) {
            CountDeed(player, "KillSpecificEnemy", count.Int(), {enemyId});
        }
    }
    if (squad["Characters"].Contains(squad["RentedCharacter"]["Id"].Text())) {
        RecordRent(player, squad["RentedCharacter"]);
    }
}

} // namespace sandbox
