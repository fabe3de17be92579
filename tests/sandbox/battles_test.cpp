#include "sandbox/client.h"
#include "sandbox/util/encoding.h"

namespace sandbox::test {

using namespace std::chrono_literals;

class BattlesTest : public SandboxTest {
protected:
    const std::string act = "exped_01_n_01";

    std::int64_t Stamina() { return me.Stored("/Stamina/Current").Int(); }

    View Duel(Client& attacker, const std::string& code, int result, Object report = {}) {
        Object body{{"OpponentCode", code},
                    {"OffenseSquad", ParseJson(Squad())},
                    {"Result", result},
                    {"ArenaReport", std::move(report)}};
        body["SessionId"] =
            *attacker.Do("POST /api/arena/start", {{"Data", ToText(body)}})["StartSession"]["SessionId"];
        return attacker.Do("POST /api/arena/end", {{"Data", ToText(body)}});
    }
};

TEST_F(BattlesTest, OnlyAWinChargesPaysAndUnlocks) {
    server.PublishGameData(R"({"mission_mode_act": {"exped_01_n_01": {"stamina_consumption": 6}}})");
    const std::int64_t stamina = Stamina();
    EXPECT_EQ(me.Refused("POST /api/mission/start", {{"MissionId", "exped_01_n_02"}, {"Data", Squad()}}), "5020001");
    EXPECT_EQ(Play("mission", act, {}, 1)["Stamina"]["Current"].Int(), stamina);
    EXPECT_FALSE(me.Stored("/GameProgressions/Missions/ActProgression/" + act));

    const View slow = Play("mission", act, {{"ClearTime", 150}, {"DeathCharactersCount", 0}});
    EXPECT_EQ(slow["Stamina"]["Current"].Int() -
                  slow["PlayerLevelUpResult"]["Reward"]["currencyGain"]["AnimaPower"].Int(),
              stamina - 6);
    EXPECT_EQ(slow["XP"].Int(), 60);
    EXPECT_EQ(slow["Characters"].First("Id", me.Stored("/Squad/Main/Squads/0/Characters/0").Text())["XP"].Int(), 60);
    EXPECT_EQ(slow["GameProgressions"]["Missions"]["ActProgression"][act]["CompletedObjectives"].Size(), 2);
    EXPECT_TRUE(slow["Rewards"].First("Id", "rw-" + act + "-first"));
    EXPECT_FALSE(slow["Rewards"].First("Id", "rw-" + act + "-stars"));
    me.Refused("POST /api/mission/end", server.LastRequest("mission/end"));

    const Object sweep{{"ActId", act}, {"GameProgression", 0}, {"Squad", ParseJson(Squad())}, {"SweepCount", 3}};
    EXPECT_EQ(me.Refused("POST /api/gameplaysweep/sweep", {{"Data", ToText(sweep)}}), "5110001");
    const View fast = Play("mission", act, {{"ClearTime", 20}});
    EXPECT_FALSE(fast["Rewards"].First("Id", "rw-" + act + "-first"));
    EXPECT_TRUE(fast["Rewards"].First("Id", "rw-" + act + "-stars"));
    const View swept = me.Do("POST /api/gameplaysweep/sweep", {{"Data", ToText(sweep)}});
    EXPECT_EQ(swept["GameProgressions"]["Missions"]["PlayedCounts"][act].Int(), 5);

    const FieldList chapter = {{"GameProgression", "0"}, {"ChapterId", "exped_01_n"}};
    me.Refused("POST /api/GameplayProgression/claim_all_progression_rewards", chapter);
    Play("mission", "exped_01_n_02");
    const View claimed = me.Do("POST /api/GameplayProgression/claim_all_progression_rewards", chapter);
    EXPECT_EQ(claimed["GameProgressions"]["Missions"]["ClaimedRewards"].Size(), 1);
    me.Refused("POST /api/GameplayProgression/claim_all_progression_rewards", chapter);
}

// A sweep pays the squad that the client sends, its active main squad: so that squad is checked as a battle's is, and
// one that lists a character twice (each copy was paid), more slots than a squad has, or a character not owned, is
// refused. An empty squad still sweeps, as the client may send one.
TEST_F(BattlesTest, ASweepPaysOnlyASquadThatThePlayerCouldField) {
    Play("mission", act, {{"ClearTime", 20}});
    const std::string first = me.Stored("/Squad/Main/Squads/0/Characters/0").Text();
    const auto sweep = [&](const Array& characters) {
        Object squad = (*me.Stored("/Squad/Main/Squads/0")).as_object();
        squad["Characters"] = characters;
        return FieldList{
            {"Data", ToText(Object{{"ActId", act}, {"GameProgression", 0}, {"Squad", squad}, {"SweepCount", 1}})}};
    };
    const Array SQUADS[] = {Array{first, first, "", ""}, Array(40, Json(first)), Array{first, "zenith", "", ""},
                            Array{first, "", "", "", ""}};
    for (const Array& characters : SQUADS) {
        EXPECT_EQ(me.Refused("POST /api/gameplaysweep/sweep", sweep(characters)), "5110001") << ToText(characters);
    }
    const std::int64_t before = me.Stored("/Characters").First("Id", first)["XP"].Int();
    const View swept = me.Do("POST /api/gameplaysweep/sweep", sweep(Array{first, "", "", ""}));
    EXPECT_EQ(swept["Characters"].First("Id", first)["XP"].Int() - before, 60);
    me.Do("POST /api/gameplaysweep/sweep", sweep(Array{"", "", "", ""}));
}

TEST_F(BattlesTest, StaminaRegeneratesWithoutLosingPartOfACycle) {
    server.PublishGameData(R"({"mission_mode_act": {"exped_01_n_01": {"stamina_consumption": 6}},
                               "stamina_config": {"recovery_cycle_sec": 300}, "game_info": {"max_level": 1}})");
    server.EditPlayer(R"({"Stamina": {"Current": 4}})");
    server.Advance(599s);
    me.Refused("POST /api/mission/start", {{"MissionId", act}, {"Data", Squad()}});
    server.Advance(101s);
    const View stamina = Play("mission", act)["Stamina"];
    EXPECT_EQ(stamina["Current"].Int(), 0);
    EXPECT_EQ(stamina["LastUpdatedAt"].Date(), TEST_START_TIME + 600s);
}

TEST_F(BattlesTest, StoryDrillsAndHarvest) {
    const View started = me.Do("POST /api/Story/Start", {{"Id", "main-story_01_01"}});
    const Object end{{"ActId", "main-story_01_01"},
                     {"SessionId", *started["StartSession"]["SessionId"]},
                     {"StoryReport", nullptr},
                     {"StageResult", 0}};
    const View story = me.Do("POST /api/Story/End", {{"Data", ToText(end)}});
    EXPECT_GT(story["Reward"]["rewards"].Size(), 0);
    EXPECT_TRUE(story["GameProgressions"]["Story"]["ActProgression"]["main-story_01_01"]);

    const std::int64_t tickets = me.Stored("/DrillsTickets/TacticalDrillsTicket/Current").Int();
    EXPECT_EQ(Play("training", "artillery-drill_01")["DrillsTickets"]["TacticalDrillsTicket"]["Current"].Int(),
              tickets - 1);
    EXPECT_GT(Play("harvest", "vesper-hunt_01")["XP"].Int(), 0);
    server.Advance(24h);
    const View tomorrow = me.Do("GET /api/Player/get");
    EXPECT_EQ(tomorrow["DrillsTickets"]["TacticalDrillsTicket"]["Current"].Int(), tickets);
    EXPECT_EQ(tomorrow["GameProgressions"]["Training"]["PlayedCounts"].Size(), 0);
}

TEST_F(BattlesTest, PresetsAreKeptAndChecked) {
    const auto presets = [](const char* characters) -> FieldList {
        return {{"SquadType", "BossRaid"},
                {"Data", std::string(R"({"Squads": [{"SquadIndex": 1, "IsActive": true,
            "RentedCharacter": {"Id": "roy", "OwnerCode": "BOT00004"}, "Characters": )") +
                             characters + "}]}"}};
    };
    EXPECT_EQ(me.Refused("POST /api/squadpreset/update", presets(R"(["zenith"])")), "5010009");
    me.Refused("POST /api/squadpreset/update", presets(R"(["max", "max"])"));
    me.Do("POST /api/squadpreset/update", presets(R"(["max", null, "", "roy"])"));
    EXPECT_EQ(me.Stored("/Squad/BossRaid/Squads/0/RentedCharacter/OwnerCode").Text(), "BOT00004");

    // An empty preset is kept, but not as the arena defence, which other players fight.
    const auto empty = [](const char* type, const char* squads) -> FieldList {
        return {{"SquadType", type}, {"Data", fmt::format(R"({{"Squads": {}}})", squads)}};
    };
    const char* EMPTY_PRESET = R"([{"SquadIndex": 0, "IsActive": true, "Characters": ["", "", "", ""]}])";
    me.Do("POST /api/squadpreset/update", empty("Main", EMPTY_PRESET));
    EXPECT_EQ(me.Refused("POST /api/squadpreset/update", empty("ArenaDefense", EMPTY_PRESET)), "5010009");
    EXPECT_EQ(me.Refused("POST /api/squadpreset/update", empty("ArenaDefense", "[]")), "5010009");
}

TEST_F(BattlesTest, TowerIsClimbedInOrderAndPaysAFloorOnceWhenItIsWon) {
    Object body{
        {"CampaignId", "tower-east-01"}, {"FloorId", "tower_east_02"}, {"Squad", ParseJson(Squad())}, {"Result", 0}};
    EXPECT_EQ(me.Refused("POST /api/tower/start", {{"Data", ToText(body)}}), "5300001");
    body["FloorId"] = "tower_east_01";
    body["SessionId"] = *me.Do("POST /api/tower/start", {{"Data", ToText(body)}})["StartSession"]["SessionId"];
    EXPECT_GT(me.Do("POST /api/tower/end", {{"Data", ToText(body)}})["Rewards"].Size(), 0);
    const View standing = me.Do("GET /api/tower/get")["ActiveTower"]["ActiveCampaigns"]["tower-east-01"];
    EXPECT_EQ(standing["HighestFloorCleared"].Int(), 1);
    EXPECT_EQ(standing["ClaimedRewards"].Size(), 1u);
    me.Refused("POST /api/tower/claim_available_reward", {{"CampaignId", "tower-east-01"}});
    // Won again, the floor pays nothing more.
    body["SessionId"] = *me.Do("POST /api/tower/start", {{"Data", ToText(body)}})["StartSession"]["SessionId"];
    EXPECT_EQ(me.Do("POST /api/tower/end", {{"Data", ToText(body)}})["Rewards"].Size(), 0u);
}

// A floor's win is checked against the squad that it names, as every other battle's is: otherwise it could name any
// player's character as its pact member and write a borrowing, with its reward, into that player's records.
TEST_F(BattlesTest, AFloorsWinNamesASquadThatThePlayerCouldField) {
    Client other(server, "other");
    other.Register();
    const std::string theirCode = other.Stored("/Code").Text();
    Object squad = (*me.Stored("/Squad/Main/Squads/0")).as_object();
    Object body{{"CampaignId", "tower-east-01"}, {"FloorId", "tower_east_01"}, {"Squad", squad}, {"Result", 0}};
    body["SessionId"] = *me.Do("POST /api/tower/start", {{"Data", ToText(body)}})["StartSession"]["SessionId"];
    squad["Characters"] = Array{"lan", "", "", ""};
    squad["RentedCharacter"] = Object{{"Id", "lan"}, {"OwnerCode", theirCode}};
    body["Squad"] = squad;
    EXPECT_EQ(me.Refused("POST /api/tower/end", {{"Data", ToText(body)}}), "5300002");
    EXPECT_EQ(other.Do("GET /api/PlayerRentalCharacterRecord/get/?PlayerCode=" + theirCode)["RenterRecords"].Size(), 0);
    other.Refused("POST /api/PlayerRentalCharacterReward/claim");
}

TEST_F(BattlesTest, ArenaSwapsRanksAndRewardsADefence) {
    const View arena = me.Do("GET /api/Arena/get/");
    const std::string season = arena["ActiveArena"]["Id"].Text(), myCode = me.Stored("/Code").Text();
    const View pools = me.Do("GET /api/Arena/list_opponent_pool")["OpponentLeaderboardItemPools"];
    ASSERT_EQ(pools.Size(), 3);
    const auto row = Split(pools.At(0).At(0)["Data"].Text(), ':');
    ASSERT_EQ(row.size(), 12);
    const View squads = me.Do("GET /api/Arena/list_opponent_squad?Codes=BOT00001,BOT00024")["OpponentSquads"];
    EXPECT_EQ(squads["BOT00001"]["CharacterProgressionModels"].Size(), 4);
    EXPECT_TRUE(squads["BOT00024"]["IsBot"].Flag());

    // A rival below is offered this player, and may still challenge it once it has climbed past the rival's pools.
    Client rival(server, "rival");
    rival.Register();
    rival.Do("GET /api/Arena/list_opponent_pool");
    const View won = Duel(me, row[0], 0);
    EXPECT_EQ(won["NewPlayerRank"].Text(), row[3]);
    EXPECT_EQ(won["NewOpponentRank"].Int(), arena["Rank"].Int());
    EXPECT_GT(me.Do("POST /api/ArenaReward/claim_all", {{"CampaignId", season}})["Reward"]["rewards"].Size(), 0);
    me.Refused("POST /api/ArenaReward/claim", {{"CampaignId", season}, {"RewardId", "arena-best-1"}});

    const auto hub = GoOnline(me);
    Duel(rival, myCode, 1);
    EXPECT_EQ(Unpack(hub->Received("UPDATE_ARENA_DEFENSE_RESULT").at(0)).at("ClaimableDefenseRewardCount"), 1);
    EXPECT_EQ(me.Do("GET /api/PlayerArenaDefenseRecord/claim/?Claimable=True&PlayerCode=" + myCode)["Count"].Int(), 1);
    EXPECT_EQ(me.Do("POST /api/PlayerArenaDefenseReward/claim")["ClaimedCount"].Int(), 1);
    const std::string search = "GET /api/arena/search_match_history?Page=1&HowMany=20&DefenseCode=" + myCode;
    EXPECT_EQ(me.Do(search)["Total"].Int(), 1);
    EXPECT_EQ(me.Do(search + "&OffenseCode=" + myCode)["Total"].Int(), 2);
    EXPECT_EQ(me.Do("GET /api/ArenaLeaderboard/list_range_by_server?start=0&end=9&CampaignId=" + season).Size(), 10);

    server.Advance(25 * 24h);
    EXPECT_EQ(me.Do("GET /api/Arena/get")["PreviousArenaSeason"]["Rank"].Text(), row[3]);
    me.Do("POST /api/ArenaSeasonReward/claim", {{"CampaignId", season}});
    me.Refused("POST /api/ArenaSeasonReward/claim", {{"CampaignId", season}});
}

// An arena fight's clear time goes into the defender's history too: one that no battle could take is refused, and
// neither side's history nor the defender's standing changes.
TEST_F(BattlesTest, AnArenaFightWithAReportNoBattleGivesIsRefusedAndTheDefenderKeepsItsHistory) {
    const std::string myCode = me.Stored("/Code").Text();
    const std::string opponent =
        Split(me.Do("GET /api/Arena/list_opponent_pool")["OpponentLeaderboardItemPools"].At(0).At(0)["Data"].Text(),
              ':')
            .at(0);
    Client rival(server, "rival");
    rival.Register();
    rival.Do("GET /api/Arena/list_opponent_pool");
    Duel(me, opponent, 0);
    server.Give("StandardArenaTicket", 20, rival.playerId);
    const std::string history = "GET /api/arena/search_match_history?Page=1&HowMany=20&DefenseCode=" + myCode;
    const Json REPORTS[] = {
        Object{{"ClearTime", -5}},
        Object{{"ClearTime", 1e300}},
        Object{{"ClearTime", "12"}},
        Object{{"ClearTime", Array{3}}},
        Object{{"KilledEnemiesCount", 2.5}},
        Object{{"DeathCharactersCount", -1}},
        Object{{"KilledEnemies", Object{{"slime", "many"}}}},
        "report",
    };
    for (const Json& report : REPORTS) {
        SCOPED_TRACE(ToText(report));
        Object body{{"OpponentCode", myCode}, {"OffenseSquad", ParseJson(Squad())}, {"Result", 0}};
        body["SessionId"] = *rival.Do("POST /api/arena/start", {{"Data", ToText(body)}})["StartSession"]["SessionId"];
        body["ArenaReport"] = report;
        rival.Refused("POST /api/arena/end", {{"Data", ToText(body)}});
        EXPECT_EQ(me.Do(history)["Total"].Int(), 0);
        EXPECT_EQ(me.Stored("/Private/Defenses").Int(), 0);
    }
    Duel(rival, myCode, 0, {{"ClearTime", 42.5}, {"KilledEnemiesCount", 4}});
    const View kept = me.Do(history);
    ASSERT_EQ(kept["Total"].Int(), 1);
    EXPECT_EQ(kept["Data"].At(0)["GameplayClearTime"].Number(), 42.5);
}

TEST_F(BattlesTest, OnlyAWonArenaFightPaysLaurels) {
    const std::string opponent =
        Split(me.Do("GET /api/Arena/list_opponent_pool")["OpponentLeaderboardItemPools"].At(0).At(0)["Data"].Text(),
              ':')
            .at(0);
    // Lost (1), forfeited (3), then won (0).
    for (const auto& [result, paid] : std::vector<std::pair<int, std::int64_t>>{{1, 0}, {3, 0}, {0, 30}}) {
        const std::int64_t before = Wallet("ArenaCurrency");
        Duel(me, opponent, result);
        EXPECT_EQ(Wallet("ArenaCurrency") - before, paid) << "result " << result;
    }
}

// The arena's opponents are other players' cadets: beating them defeats no Vesper. A tower's end names no fallen
// enemy, but a floor is won only once all of its Vespers have fallen.
TEST_F(BattlesTest, OnlyVespersDefeatedOutsideTheArenaCountAsDefeatedVespers) {
    const std::string vespers =
        "/TasksEvents/maple-festival-01/TasksObjectiveProgressions/maple-festival-01-01/ConditionProgressions/"
        "gc-maple-festival-01-01/Progression";
    ASSERT_TRUE(me.Stored(vespers));
    const std::int64_t before = me.Stored(vespers).Int();
    Play("mission", act, {{"KilledEnemiesCount", 3}});
    EXPECT_EQ(me.Stored(vespers).Int(), before + 3);
    const auto row = Split(
        me.Do("GET /api/Arena/list_opponent_pool")["OpponentLeaderboardItemPools"].At(0).At(0)["Data"].Text(), ':');
    Duel(me, row[0], 0, {{"KilledEnemiesCount", 4}, {"KilledEnemies", Object{{"momiji", 1}}}});
    EXPECT_EQ(me.Stored(vespers).Int(), before + 3);

    server.PublishGameData(R"({"tower_mode_enemy_wave": {"tower_east_01_w1": {"enemy_ids": ["vesper_imp", "vesper_imp",
                                   "vesper_archer", "vesper_archer", "vesper_archer"]}}})");
    Object floor{
        {"CampaignId", "tower-east-01"}, {"FloorId", "tower_east_01"}, {"Squad", ParseJson(Squad())}, {"Result", 1}};
    for (const int result : {1, 0}) {
        floor["Result"] = result;
        floor["SessionId"] = *me.Do("POST /api/tower/start", {{"Data", ToText(floor)}})["StartSession"]["SessionId"];
        me.Do("POST /api/tower/end", {{"Data", ToText(floor)}});
        EXPECT_EQ(me.Stored(vespers).Int(), before + 3 + (result == 0 ? 5 : 0))
            << "after a floor with result " << result;
    }
    // A floor whose waves the game data does not hold is still won, with no Vesper counted.
    server.PublishGameData(R"({"tower_mode_stage": {"tower_east_02": {"starting_substage_id": "nowhere"}}})");
    floor["FloorId"] = "tower_east_02";
    floor["SessionId"] = *me.Do("POST /api/tower/start", {{"Data", ToText(floor)}})["StartSession"]["SessionId"];
    EXPECT_GT(me.Do("POST /api/tower/end", {{"Data", ToText(floor)}})["Rewards"].Size(), 0);
    EXPECT_EQ(me.Stored(vespers).Int(), before + 8);
}

// A report that no battle could give is refused: it would otherwise complete kill tasks at once, earn a star for a
// time that is not one, or overflow a task's count. So is a summary without its time or counts (null stands for a
// member left out), which would meet the time and no-loss objectives, and a battle's win without one.
// A battle's result and a sweep's count and mode are whole numbers on the wire: the same number written as a text, a
// fraction or in another base is no result and no count, and is refused where it was read as the number it spells.
TEST_F(BattlesTest, AResultOrASweepCountThatIsNotAWholeNumberIsRefused) {
    const Json RESULTS[] = {Json("0"), Json(0.4), Json(-0.5), Json("0x0"), Json(true), Json(Array{0})};
    for (const Json& result : RESULTS) {
        const View started = me.Do("POST /api/mission/start", {{"MissionId", act}, {"Data", Squad()}});
        const Object body{
            {"ActID", act},
            {"SessionId", *started["StartSession"]["SessionId"]},
            {"Squad", ParseJson(Squad())},
            {"Result", result},
            {"MissionReport", Object{{"ClearTime", 20}, {"KilledEnemiesCount", 1}, {"DeathCharactersCount", 0}}}};
        EXPECT_EQ(me.Refused("POST /api/mission/end", {{"Data", ToText(body)}}), "5020002") << ToText(result);
    }
    EXPECT_FALSE(me.Stored("/GameProgressions/Missions/ActProgression/" + act));
    Play("mission", act, {{"ClearTime", 20}});
    const auto sweep = [&](const Json& mode, const Json& count) {
        return FieldList{
            {"Data",
             ToText(Object{
                 {"ActId", act}, {"GameProgression", mode}, {"Squad", ParseJson(Squad())}, {"SweepCount", count}})}};
    };
    const std::pair<Json, Json> SWEEPS[] = {{0, "2"},          {0, 1.5},   {0, "0x2"}, {0, "2e0"},
                                            {0, 2147483648LL}, {0, 1e308}, {"0", 1},   {0.0, 1}};
    for (const auto& [mode, count] : SWEEPS) {
        EXPECT_EQ(me.Refused("POST /api/gameplaysweep/sweep", sweep(mode, count)), "5110001")
            << ToText(mode) << " " << ToText(count);
    }
    EXPECT_EQ(
        me.Do("POST /api/gameplaysweep/sweep", sweep(0, 2))["GameProgressions"]["Missions"]["PlayedCounts"][act].Int(),
        3);
}

TEST_F(BattlesTest, AWinWhoseReportNoBattleCouldGiveIsRefused) {
    const std::vector<std::pair<std::string, Json>> reports = {
        {"KilledEnemiesCount", 1e308},
        {"KilledEnemiesCount", 9223372036854775807LL},
        {"KilledEnemiesCount", 2147483648LL},
        {"KilledEnemiesCount", -5},
        {"KilledEnemiesCount", 2.5},
        {"KilledEnemiesCount", "1000"},
        {"DeathCharactersCount", -1},
        {"ClearTime", -1},
        {"ClearTime", "NaN"},
        {"ClearTime", "20"},
        {"ClearTime", 1e308},
        {"KilledEnemies", Object{{"vesper_imp", 9e18}}},
        {"KilledEnemies", Array{1, 2}},
        {"ClearTime", nullptr},
        {"KilledEnemiesCount", nullptr},
        {"DeathCharactersCount", nullptr},
        {"", nullptr},
    };
    for (const auto& [field, value] : reports) {
        Object report{{"ClearTime", 12.5}, {"KilledEnemiesCount", 7}, {"DeathCharactersCount", 0}};
        if (value.is_null()) {
            report.erase(field);
        } else {
            report[field] = value;
        }
        const View started = me.Do("POST /api/mission/start", {{"MissionId", act}, {"Data", Squad()}});
        const Object body{{"ActID", act},
                          {"SessionId", *started["StartSession"]["SessionId"]},
                          {"Squad", ParseJson(Squad())},
                          {"Result", 0},
                          {"MissionReport", field.empty() ? Json() : Json(report)}};
        EXPECT_EQ(me.Refused("POST /api/mission/end", {{"Data", ToText(body)}}), "5020002")
            << field << " " << ToText(value);
    }
    EXPECT_FALSE(me.Stored("/GameProgressions/Missions/ActProgression/" + act));
    const View won = Play("mission", act,
                          {{"ClearTime", 12.5},
                           {"KilledEnemiesCount", 7},
                           {"DeathCharactersCount", 0},
                           {"KilledEnemies", Object{{"vesper_shaman", 7}}}});
    EXPECT_EQ(won["GameProgressions"]["Missions"]["ActProgression"][act]["CompletedObjectives"].Size(), 3);
}

// A room's highlights, which the ranking shows to other players, name a pair of the squad with a damage that a battle
// could deal, and its fighters are the squad's own, whatever the client says of them.
TEST_F(BattlesTest, BlitzScoresTheBestRunOfEachDay) {
    const std::string season = me.Do("GET /api/bossraid/get_current/")["ActiveBossRaid"]["Id"].Text();
    const auto rank = [&] { return me.Do("GET /api/BossRaidLeaderboard/get_rank_by_server"); };
    const std::vector<std::pair<std::string, Json>> NO_HIGHLIGHTS = {
        {"MvpPairIndex", 2},        {"MvpPairIndex", -1},   {"MvpPairIndex", "0"},    {"MvpPairIndex", 0.5},
        {"MvpPairIndex", nullptr},  {"MvpPairDamage", -1},  {"MvpPairDamage", 1e39},  {"MvpPairDamage", "9"},
        {"MvpPairDamage", nullptr}, {"TimeLeftSec", "100"}, {"TimeLeftSec", nullptr}, {"TimeLeftSec", Array{100}}};
    const auto run = [&](int timeLeft) {
        Object body{{"Difficulty", "easy"},
                    {"IntensityIds", Array()},
                    {"Squad", ParseJson(Squad())},
                    {"RoomId", "blitz_02_easy_1"},
                    {"TimeLeftSec", timeLeft},
                    {"Characters", Array{Object{{"Id", "zenith"}, {"Quality", 99}}}},
                    {"MvpPairIndex", 1},
                    {"MvpPairDamage", 5000.5},
                    {"BossRaidReport", QuickReport()}};
        View reply = me.Do("POST /api/bossraid/start", {{"Data", ToText(body)}});
        for (const int room : {0, 1}) {
            body["RoomId"] = fmt::format("blitz_02_easy_{}", room + 1);
            body["Squad"] = BlitzSquad(room);
            body["SessionId"] = *reply["StartSession"]["SessionId"];
            for (const auto& [field, value] : NO_HIGHLIGHTS) {
                Object wrong = body;
                wrong[field] = value;
                EXPECT_EQ(me.Refused("POST /api/bossraid/update", {{"Data", ToText(wrong)}}), "5220002")
                    << field << " " << ToText(value);
            }
            reply = me.Do("POST /api/bossraid/update", {{"Data", ToText(body)}});
        }
        EXPECT_FALSE(reply["StartSession"] || reply["BossRaid"]["StartedAt"]);
        return reply["Score"]["TotalScore"].Int();
    };
    EXPECT_EQ(rank()["Rank"].Int(), 0);
    const std::int64_t best = run(100);
    EXPECT_LT(run(10), best);
    server.Advance(24h);
    const std::int64_t second = run(50);
    EXPECT_EQ(rank()["Score"].Int(), best + second);

    const std::string place = std::to_string(rank()["Rank"].Int() - 1);
    const View rows = me.Do("GET /api/BossRaidLeaderboard/list_range_by_server",
                            {{"CampaignId", season}, {"start", place}, {"end", place}});
    EXPECT_TRUE(rows.At(0)["Data"].Text().starts_with(me.Stored("/Code").Text()));
    EXPECT_EQ(std::ranges::count(rows.At(0)["Data"].Text(), ':'), 11);
    const View record = me.Do("GET /api/bossraid/get_ranking_record",
                              {{"PlayerCode", me.Stored("/Code").Text()}})["LatestRankingRecord"];
    EXPECT_EQ(record.Size(), 2);
    const View fighters = record["blitz_02_easy_1"]["Characters"];
    ASSERT_EQ(fighters.Size(), 4u);
    const std::string leader = me.Stored("/Squad/Main/Squads/0/Characters/0").Text();
    EXPECT_EQ(fighters.At(0)["Id"].Text(), leader);
    EXPECT_EQ(fighters.At(0)["Quality"].Int(), me.Stored("/Characters").First("Id", leader)["Quality"].Int());
    EXPECT_EQ(record["blitz_02_easy_1"]["MvpPairDamage"].Number(), 5000.5);
    EXPECT_EQ(
        me.Do("POST /api/BossRaidReward/claim_all", {{"CampaignId", season}})["PlayerBossRaid"]["ClaimedRewardIds"]
            .Size(),
        1);
    EXPECT_FALSE(me.Do("POST /api/bossraid/cancel")["CurrentSession"]);

    server.Advance(25 * 24h);
    EXPECT_GT(me.Do("POST /api/BossRaidSeasonReward/claim", {{"CampaignId", season}})["Reward"]["rewards"].Size(), 0);
    EXPECT_EQ(rank()["Score"].Int(), 0);
}

// The time a run had left, which the ranking shows to other players, is held to what the season allows: no less than
// none and no more than its whole limit, and the score counts the same.
TEST_F(BattlesTest, ABlitzRoomsTimeLeftIsHeldToTheSeasonsLimit) {
    const auto run = [&](double first, double second) {
        Object body{{"Difficulty", "easy"},           {"IntensityIds", Array()}, {"Squad", ParseJson(Squad())},
                    {"RoomId", "blitz_02_easy_1"},    {"MvpPairIndex", 0},       {"MvpPairDamage", 10},
                    {"BossRaidReport", QuickReport()}};
        View reply = me.Do("POST /api/bossraid/start", {{"Data", ToText(body)}});
        for (const auto& [room, timeLeft] : {std::pair{0, first}, {1, second}}) {
            body["RoomId"] = fmt::format("blitz_02_easy_{}", room + 1);
            body["Squad"] = BlitzSquad(room);
            body["SessionId"] = *reply["StartSession"]["SessionId"];
            body["TimeLeftSec"] = timeLeft;
            reply = me.Do("POST /api/bossraid/update", {{"Data", ToText(body)}});
        }
        return reply["Score"]["TotalScore"].Int();
    };
    // The season's whole limit is 360 seconds.
    const std::int64_t endless = run(1e300, 1e300);
    const View record = me.Do("GET /api/bossraid/get_ranking_record",
                              {{"PlayerCode", me.Stored("/Code").Text()}})["LatestRankingRecord"];
    ASSERT_EQ(record.Size(), 2);
    EXPECT_EQ(record["blitz_02_easy_1"]["TimeLeftSec"].Number(), 360);
    EXPECT_EQ(record["blitz_02_easy_2"]["TimeLeftSec"].Number(), 360);
    EXPECT_EQ(run(360, 360), endless);
    const std::int64_t none = run(0, 0);
    EXPECT_LT(none, endless);
    EXPECT_EQ(run(-1e300, -5), none);
}

} // namespace sandbox::test

namespace sandbox::test {

// The match history is searched a page at a time: each page holds as many of the newest matches first as the client
// asks for, and tells where the list ends.
TEST_F(BattlesTest, TheMatchHistoryGivesThePageAndTheCountAsked) {
    const std::string myCode = me.Stored("/Code").Text();
    me.Do("GET /api/Arena/get/");
    std::vector<std::string> fought;
    for (int match = 0; match < 3; ++match) {
        const View pools = me.Do("GET /api/Arena/list_opponent_pool")["OpponentLeaderboardItemPools"];
        fought.push_back(Split(pools.At(0).At(0)["Data"].Text(), ':').at(0));
        Duel(me, fought.back(), 1);
    }
    struct Case {
        std::string query;
        std::vector<std::string> defenders;
        bool showNext;
    };
    const Case CASES[] = {
        {"Page=1&HowMany=2", {fought[2], fought[1]}, true},
        {"Page=2&HowMany=2", {fought[0]}, false},
        {"Page=3&HowMany=2", {}, false},
        {"Page=1&HowMany=9999", {fought[2], fought[1], fought[0]}, false},
    };
    for (const Case& test : CASES) {
        SCOPED_TRACE(test.query);
        const View page = me.Do("GET /api/arena/search_match_history?" + test.query + "&OffenseCode=" + myCode);
        std::vector<std::string> defenders;
        for (std::size_t i = 0; i < page["Data"].Size(); ++i)
            defenders.push_back(page["Data"].At(i)["DefenseCode"].Text());
        EXPECT_EQ(defenders, test.defenders);
        EXPECT_EQ(page["Total"].Int(), 3);
        EXPECT_EQ(page["ShowNext"].Flag(), test.showNext);
    }
    me.Refused("GET /api/arena/search_match_history?Page=1&HowMany=0&OffenseCode=" + myCode);
}

} // namespace sandbox::test
