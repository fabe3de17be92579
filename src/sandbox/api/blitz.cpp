#include "sandbox/api/leaderboard.h"
#include "sandbox/rules/battles.h"
#include "sandbox/rules/progress.h"
#include "sandbox/rules/roster.h"
#include "sandbox/rules/seasons.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sandbox {

namespace {

Node RunningSeason(Call& call) {
    const Node blitz = call.Me()["ActiveBossRaid"];
    Require(blitz, "No blitz season is running.");
    return blitz;
}

View DifficultyRow(const World& world, const std::string& difficulty) {
    return world.Table("blitz_mode_difficulty").First("difficulty", difficulty);
}

/// The stage ids of a run, in order.
std::vector<std::string> RoomsOf(const World& world, const std::string& campaignId, const std::string& difficulty) {
    auto rooms = world.Table("blitz_mode_stage").Where("campaign_id", campaignId);
    std::erase_if(rooms, [&](View room) { return room["difficulty"].Text() != difficulty; });
    std::ranges::stable_sort(rooms, {}, [](View room) { return room["room_order"].Int(); });
    std::vector<std::string> ids;
    std::ranges::transform(rooms, std::back_inserter(ids), [](View room) { return room["id"].Text(); });
    return ids;
}

void EndRun(Player& player) {
    player["ActiveBossRaid"].Update(
        {{"StartedAt", nullptr}, {"CurrentSession", nullptr}, {"LastUpdatedAt", player.world.NowText()}});
    player.Private("Sessions").Erase("Blitz");
}

/// The condition that opens blitz on the operations menu, before the difficulty's own.
constexpr std::string_view BLITZ_GATE = "blitz_easy_renown_required";

Json StartRun(Call& call) {
    const Node blitz = RunningSeason(call);
    RequireCondition(call.Me(), std::string(BLITZ_GATE));
    const View body = call.Body();
    const std::string difficulty = body["Difficulty"].Text();
    const auto rooms = RoomsOf(call.world, blitz["Id"].Text(), difficulty);
    Require(!rooms.empty() && rooms.front() == body["RoomId"].Text(), "A run does not begin in that room.");
    RequireUnlocked(call.Me(), "blitz_" + difficulty);
    CheckDeployment(call.Me(), body["Squad"], true);
    const View ofSeason = call.world.Row("blitz_mode_campaign", blitz["Id"].Text())["intensity_modifier_ids"];
    const View ofDifficulty = DifficultyRow(call.world, difficulty)["intensity_modifier_ids"];
    blitz.Update({{"StartedAt", call.world.NowText()},
                  {"SelectedDifficulty", difficulty},
                  {"IntensityIds", Array()},
                  {"CurrentSession", Object()},
                  {"LastUpdatedAt", call.world.NowText()}});
    // A difficulty's intensities wait for its condition, as its page shows them locked until then.
    if (!body["IntensityIds"].Texts().empty()) {
        RequireCondition(call.Me(), DifficultyRow(call.world, difficulty)["intensity_unlock_condition_id"].Text());
    }
    for (const std::string& id : body["IntensityIds"].Texts()) {
        Require(ofSeason.Contains(id) || ofDifficulty.Contains(id), "That intensity is not offered.");
        blitz["IntensityIds"].AddOnce(id);
    }
    return call.Me().Report({"BossRaid"}, OpenSession(call.Me(), "Blitz", rooms.front(), body["Squad"]));
}

/// The time that the run has left for its next room, which the room's battle counts down from: the season's limit less
/// the rooms won so far.
double TimeLeftBefore(const World& world, View blitz) {
    double before = world.Row("blitz_mode_campaign", blitz["Id"].Text())["total_time_limit"].Number();
    for (const View& room : blitz["CurrentSession"].Items()) {
        before = std::min(before, room["TimeLeftSec"].Number());
    }
    return before;
}

/// The time that a run had left after a room, as the client tells it: a number, held to what the season's limit
/// allows, since the ranking shows it to other players. The rooms of a run share that limit, so a room leaves no more
/// than the time left before it less its own clear time.
double TimeLeftOf(const World& world, View blitz, View body) {
    const Json& timeLeft = *body["TimeLeftSec"];
    Require(timeLeft.is_number(), "The time left is not a number.");
    const double before = TimeLeftBefore(world, blitz);
    const double spent = std::max(body["BossRaidReport"]["ClearTime"].Number(), 0.0);
    return std::clamp(View(timeLeft).Number(), 0.0, std::max(before - spent, 0.0));
}

Object ScoreOf(const World& world, View blitz, double timeLeft) {
    const std::int64_t base = DifficultyRow(world, blitz["SelectedDifficulty"].Text())["base_score"].Int();
    const std::int64_t time = std::llround(timeLeft * world.Rule("blitz_score_per_second").Number());
    double multiplier = 0;
    for (const std::string& id : blitz["IntensityIds"].Texts()) {
        multiplier += world.Table("gameplay_mode_modifier")[id]["score_multiplier"].Number();
    }
    const std::int64_t intensity = std::llround(double(base) * multiplier);
    return {{"BaseScore", base},
            {"TimeScore", time},
            {"IntensityScore", intensity},
            {"TotalScore", base + time + intensity}};
}

/// The season's score is the sum of each day's best run. Each difficulty pays once a day.
void FinishRun(Player& player, std::int64_t score) {
    const World& world = player.world;
    const Node blitz = player["ActiveBossRaid"];
    if (const std::int64_t gain = score - blitz["HighestDailyScore"].Int(); gain > 0) {
        player.Private("BlitzScores")[blitz["Id"].Text()].Add(gain);
        blitz.Update({{"HighestDailyScore", score},
                      {"HighestDailyRecord", *blitz["CurrentSession"]},
                      {"LatestRankingRecord", *blitz["CurrentSession"]}});
    }
    const std::string difficulty = blitz["SelectedDifficulty"].Text();
    const View row = DifficultyRow(world, difficulty);
    if (row["order"].Int() > DifficultyRow(world, blitz["HighestDifficultyCleared"].Text())["order"].Int(-1)) {
        blitz["HighestDifficultyCleared"].Set(difficulty);
    }
    const std::string rewardId = row["daily_reward_group_id"].Text();
    if (!blitz["ClaimedDailyRewardIds"].Contains(rewardId)) {
        blitz["ClaimedDailyRewardIds"].AddOnce(rewardId);
        player.Grant(rewardId);
    }
    CountDeed(player, "CompleteBossRaid", 1, {difficulty});
    EndRun(player);
}

/// The room's fighters as the squad holds them, which a ranking shows to other players: the pact member's record, the
/// player's own character, or nothing for an empty or unknown slot.
Array FightersOf(const Player& player, View squad) {
    Array fighters;
    const View rented = squad["RentedCharacter"];
    for (const std::string& id : squad["Characters"].Texts()) {
        const View owned = player["Characters"].First("Id", id);
        fighters.push_back(rented && rented["Id"].Text() == id ? ProgressionOf(player.PactMember(rented))
                           : owned && !id.empty()              ? ProgressionOf(owned)
                                                               : Object{{"Id", id},
                                                                        {"XP", 0},
                                                                        {"Quality", 0},
                                                                        {"LimitBreak", 0},
                                                                        {"Skills", Object()},
                                                                        {"EnhancementPresets", Object()},
                                                                        {"EnhancementPreset", 0}});
    }
    return fighters;
}

/// The most valuable pair is one of the squad's pairs, with a damage that a battle could deal: the client counts it in
/// a float, and other players' clients read it so from the ranking's record, where a larger one would not fit.
void CheckHighlights(View squad, View body) {
    const std::int64_t pairs = std::ssize(squad["Characters"].Items()) / 2;
    const Json& index = *body["MvpPairIndex"];
    Require(index.is_int64() && index.get_int64() >= 0 && index.get_int64() < std::max<std::int64_t>(pairs, 1),
            "The most valuable pair is not one of the squad's.");
    const Json& damage = *body["MvpPairDamage"];
    Require(damage.is_number() && damage.to_number<double>() >= 0 &&
                damage.to_number<double>() <= std::numeric_limits<float>::max(),
            "The most valuable pair's damage is not a damage.");
}

/// A run is fought by the player's two blitz squads, the first room by the first and the next by the second, and no
/// character stands in both: one who fought an earlier room of the run has no place in this room's squad. The two
/// squads hold one pact member between them, so a room borrows none once an earlier room has borrowed one.
void RequireFreshFighters(View blitz, View squad) {
    const bool borrows = !squad["RentedCharacter"]["Id"].Text().empty();
    for (const View& room : blitz["CurrentSession"].Items()) {
        for (const View& fighter : room["Characters"].Items()) {
            const std::string id = fighter["Id"].Text();
            Require(id.empty() || !squad["Characters"].Contains(id),
                    fmt::format("\"{}\" has fought an earlier room of the run.", id));
        }
        Require(!borrows || room["RentedCharacterId"].Text().empty(),
                "The run has borrowed a pact member in an earlier room.");
    }
}

Json WinRoom(Call& call) {
    Player& me = call.Me();
    const Node blitz = RunningSeason(call);
    const View body = call.Body();
    const std::string roomId = body["RoomId"].Text();
    Object reply = CloseSession(me, "Blitz", roomId, body["SessionId"].Text(), StageResult::Win, body["Squad"]);
    Require(blitz["StartedAt"], "The season has ended.");
    CheckDeployment(me, body["Squad"], true);
    RequireFreshFighters(blitz, body["Squad"]);
    CheckHighlights(body["Squad"], body);
    // A won room carries its battle's summary, whose clear time counts against the time that the run's rooms share.
    for (const char* field : {"ClearTime", "KilledEnemiesCount", "DeathCharactersCount"}) {
        Require(body["BossRaidReport"][field], fmt::format("The room's battle report has no {}.", field));
    }
    // The room's battle ends when the time that the run has left runs out, whatever its stage's own limit.
    Json enemies = StageEnemies(call.world, BLITZ_STAGES, roomId);
    enemies.as_object()["TimeLimit"] = TimeLeftBefore(call.world, blitz);
    const double timeLeft = TimeLeftOf(call.world, blitz, body);
    blitz["CurrentSession"][roomId].Update({{"Id", roomId},
                                            {"Characters", FightersOf(me, body["Squad"])},
                                            {"TimeLeftSec", timeLeft},
                                            {"MvpPairIndex", body["MvpPairIndex"].Int()},
                                            {"MvpPairDamage", body["MvpPairDamage"].Number()},
                                            {"RentedCharacterId", body["Squad"]["RentedCharacter"]["Id"].Text()}});
    RecordVictory(me, body["Squad"], body["BossRaidReport"], enemies);
    const Json score = ScoreOf(call.world, blitz, timeLeft);
    const auto rooms = RoomsOf(call.world, blitz["Id"].Text(), blitz["SelectedDifficulty"].Text());
    if (const std::size_t next = blitz["CurrentSession"].Size(); next < rooms.size()) {
        reply["StartSession"] = OpenSession(me, "Blitz", rooms[next]).at("StartSession");
    } else {
        FinishRun(me, View(score)["TotalScore"].Int());
    }
    reply["Score"] = score;
    reply["SquadTypeInfo"] = *me["Squad"]["BossRaid"];
    return me.Report({"BossRaid", "GameProgressions", "Rewards", "InventoryItems", "Wallet"}, reply);
}

Json CancelRun(Call& call) {
    const Node blitz = RunningSeason(call);
    EndRun(call.Me());
    return *blitz;
}

/// A bot has played no run, so it shows its squad in the rooms of the first difficulty.
Json RankingRecord(const Player& player) {
    const World& world = player.world;
    if (!player.IsBot()) {
        const View record = player["ActiveBossRaid"]["LatestRankingRecord"];
        return record ? *record : Json(Object());
    }
    Array characters;
    for (const View& character : player["Characters"].Items()) {
        characters.push_back(ProgressionOf(character));
    }
    Object record;
    for (const std::string& roomId : RoomsOf(world, world.RunningCampaign("blitz_mode_campaign")["campaign_id"].Text(),
                                             world.Table("blitz_mode_difficulty").At(0)["difficulty"].Text())) {
        record[roomId] = Object{{"Id", roomId},
                                {"Characters", characters},
                                {"TimeLeftSec", player.Level()},
                                {"MvpPairIndex", 0},
                                {"MvpPairDamage", BlitzScore(player, "")},
                                {"RentedCharacterId", ""}};
    }
    return record;
}

/// The pair that dealt the most damage in any room, and the borrowed character.
std::vector<std::string> Highlights(View record) {
    View best;
    std::string rented;
    for (const View& room : record.Items()) {
        best = !best || room["MvpPairDamage"].Number() > best["MvpPairDamage"].Number() ? room : best;
        rented = rented.empty() ? room["RentedCharacterId"].Text() : rented;
    }
    const std::size_t slot = 2 * best["MvpPairIndex"].Int();
    return {best["Characters"].At(slot)["Id"].Text(), best["Characters"].At(slot + 1)["Id"].Text(), rented};
}

Json ListBoard(Call& call) {
    const auto board = BlitzBoard(call.world, call.Text("CampaignId"));
    return LeaderboardRange(call, "blitz_leaderboard", board.size(), [&](std::size_t position) {
        const Player player = PlayerByCode(call.world, board[position].code);
        return LeaderboardRow(player, {board[position].score, std::int64_t(position) + 1},
                              Highlights(RankingRecord(player)), position + 1 == board.size());
    });
}

Json OwnRank(Call& call) {
    const std::string campaignId = call.Me()["ActiveBossRaid"]["Id"].Text();
    return Object{{"Rank", BlitzRank(call.Me(), campaignId)}, {"Score", BlitzScore(call.Me(), campaignId)}};
}

template <bool IS_ALL>
Json ClaimScoreRewards(Call& call) {
    const Node blitz = RunningSeason(call);
    Require(blitz["Id"].Text() == call.Text("CampaignId"), "That season is not running.");
    const std::int64_t score = BlitzScore(call.Me(), blitz["Id"].Text());
    ClaimMilestones(call, "blitz_mode_accumulate_reward", blitz["ClaimedRewardIds"], IS_ALL,
                    [score](View row) { return score >= row["score_required"].Int(); });
    return call.Me().Report({"UpdatedAt", "Reward", "PlayerInventory", "PlayerBossRaid", "PlayerWallet"});
}

Json ClaimSeasonReward(Call& call) {
    const Node season = call.Me()["PreviousBossRaidSeason"];
    Require(season["Id"].Text() == call.Text("CampaignId") && season["IsClaimable"].Flag(),
            "There is nothing to claim.");
    season["IsClaimable"].Set(false);
    call.Me().Grant(call.world.Row("blitz_mode_ranking_tier", season["TierId"].Text())["reward_group_id"].Text());
    return call.Me().Report({"PlayerBossRaidSeason", "Reward", "PlayerInventory", "PlayerWallet"});
}

} // namespace

Routes BlitzRoutes() {
    return {
        {"GET /api/bossraid/get_current", "5220004",
         [](Call& call) { return Json(call.Me().Report({"ActiveBossRaid", "PreviousBossRaidSeason"})); }},
        {"POST /api/bossraid/start", "5220001", StartRun},
        {"POST /api/bossraid/update", "5220002", WinRoom},
        {"POST /api/bossraid/cancel", "5220003", CancelRun},
        {"GET /api/bossraid/get_ranking_record", "5220004",
         [](Call& call) -> Json {
             return Object{{"LatestRankingRecord", RankingRecord(PlayerByCode(call.world, call.Text("PlayerCode")))}};
         }},
        {"POST /api/BossRaidReward/claim", "9999999", ClaimScoreRewards<false>},
        {"POST /api/BossRaidReward/claim_all", "9999999", ClaimScoreRewards<true>},
        {"POST /api/BossRaidSeasonReward/claim", "9999999", ClaimSeasonReward},
        {"GET /api/BossRaidLeaderboard/list_range_by_server", "5210001", ListBoard},
        {"GET /api/BossRaidLeaderboard/get_rank_by_server", "5210002", OwnRank},
    };
}

} // namespace sandbox
