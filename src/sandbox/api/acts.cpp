#include "sandbox/api/call.h"
#include "sandbox/rules/battles.h"
#include "sandbox/rules/progress.h"

#include <algorithm>
#include <fmt/format.h>

namespace sandbox {

namespace {

/// A mode that is played act by act.
struct Mode {
    /// Its key and its number among the game progressions.
    std::string_view name;
    int number;
    std::string_view table;
    /// The form field that names the act at the start, and the member of the end body that holds the battle report.
    std::string_view actField;
    std::string_view reportKey;
    /// The kind of condition that counts its clears.
    std::string_view deed;
    /// Where its acts' stages are.
    StageTables stages;
};

constexpr Mode MISSIONS{"Missions",    0, "mission_mode_act", "MissionId", "MissionReport", "CompleteDifficultyMission",
                        MISSION_STAGES};
constexpr Mode STORY{"Story", 1, "story_mode_act", "Id", "StoryReport", "", STORY_STAGES};
constexpr Mode HARVEST{"Harvest",     2, "anima_harvest_mode_act", "ActId", "HarvestReport", "CompleteHarvest",
                       HARVEST_STAGES};
constexpr Mode TRAINING{"Training",     3, "tactical_drill_mode_act", "ActId", "TrainingReport", "CompleteTraining",
                        TRAINING_STAGES};

/// One act, for one player.
class Act {
public:
    Act(Player& player, const Mode& mode, std::string id)
        : player(player), world(player.world), mode(mode), id(std::move(id)), row(world.Row(mode.table, this->id)) {}

    /// The condition group that opens the act's mode, as the operations menu shows the mode locked; none for the
    /// story and the missions, which are always open. The gauntlet's chapters share the drills' table.
    std::string ModeGate() const {
        if (&mode == &TRAINING) {
            return world.Table("tactical_drill_mode_chapter")[row["chapter_id"].Text()]["drill_mode_type"].Text() ==
                           "Gauntlet"
                       ? "gauntlet"
                       : "tactical-drill";
        }
        return &mode == &HARVEST ? "anima-harvest" : "";
    }

    void RequirePlayable(std::int64_t times) const {
        // A gauntlet's grade opens by its own condition, the player's level, as the boss's page shows it open; the
        // other modes' acts wait for the act before them.
        const std::string previous = ModeGate() == "gauntlet" ? std::string() : row["prev_act_id"].Text();
        Require(previous.empty() || Progression()["ActProgression"][previous], "The act before it is not cleared.");
        // An act opens with its own conditions and with those of its chapter, which the chapter's screen shows locked:
        // the first act of a story chapter waits for the chapter before it, a side story's for its characters.
        RequireUnlocked(player, ModeGate());
        RequireUnlocked(player, id);
        RequireUnlocked(player, row["chapter_id"].Text());
        RequireWithinDailyLimit(times);
        player.RequireAmount(CostId(), Cost() * times);
    }

    void RequireSweepable() const {
        Require(Stars() && std::ssize(Stars().Items()) >= row["objectives_count_for_sweep"].Int(),
                "The act has too few stars to be swept.");
    }

    /// A battle's summary is sent whole, for a missing time or count would meet its objective; only a story act
    /// without a battle comes without one. The daily limit holds at the win as well: a sweep between the start and
    /// the end counts too.
    void Win(View squad, View report) {
        RequireWithinDailyLimit(1);
        if (report || &mode != &STORY) {
            for (const char* field : {"ClearTime", "KilledEnemiesCount", "DeathCharactersCount"}) {
                Require(report[field], fmt::format("The battle report has no {}.", field));
            }
        }
        const bool isFirstClear = !Stars(), hadAllStars = HasAllStars();
        Clear(1);
        for (const View& objective : row["objectives"].Items()) {
            if (MeetsObjective(world, objective, report)) {
                Stars().AddOnce(objective["id"].Text());
            }
        }
        if (isFirstClear) {
            player.Grant(row["first_clear_reward_group_id"].Text());
        }
        if (!hadAllStars && HasAllStars()) {
            player.Grant(row["first_all_objective_clear_reward_group_id"].Text());
        }
        PayOut(squad, 1);
        GrowBonds(squad);
        // Its kills are those of the act's stage at most.
        const Json enemies = StageEnemies(world, mode.stages, row["stage_id"].Text());
        RecordVictory(player, squad, report, enemies);
    }

    void Sweep(View squad, std::int64_t times) {
        Clear(times);
        PayOut(squad, times);
    }

    /// Null unless the player has gained a level.
    const Json& LevelUp() const { return levelUp; }

private:
    void RequireWithinDailyLimit(std::int64_t times) const {
        const std::int64_t limit = row["daily_limit"].Int();
        Require(limit <= 0 || Progression()["PlayedCounts"][id].Int() + times <= limit, "The daily limit is reached.");
    }

    Node Progression() const { return player["GameProgressions"][mode.name]; }
    Node Stars() const { return Progression()["ActProgression"][id]["CompletedObjectives"]; }
    bool HasAllStars() const { return Stars() && Stars().Size() >= row["objectives"].Size(); }
    std::string CostId() const { return row["drills_ticket_required"].Text(STAMINA); }
    std::int64_t Cost() const { return row["drills_ticket_required_amount"].Int(row["stamina_consumption"].Int()); }

    /// An act without a figure of its own pays by the stamina that it costs.
    std::int64_t Experience(std::string_view field, std::string_view rule) const {
        return row[field].Int(row["stamina_consumption"].Int() * world.Rule(rule).Int());
    }

    void Clear(std::int64_t times) {
        player.Charge(CostId(), Cost() * times);
        RecordClear(player, mode.name, id, times);
        if (!mode.deed.empty()) {
            CountDeed(player, mode.deed, times, {id, row["chapter_id"].Text(), row["act_difficulty"].Text()});
        }
    }

    void PayOut(View squad, std::int64_t times) {
        player.Grant(row["main_drops"].Text(), times);
        const std::int64_t xp = Experience("character_xp_reward", "character_xp_per_stamina") * times;
        for (const std::string& characterId : squad["Characters"].Texts()) {
            if (IsOwn(squad, characterId)) {
                const Node character = player.Character(characterId);
                character["XP"].Add(
                    std::clamp<std::int64_t>(player.CharacterXpCap(character) - character["XP"].Int(), 0, xp));
            }
        }
        const std::int64_t levelBefore = player.Level();
        player["XP"].Add(Experience("xp_reward", "player_xp_per_stamina") * times);
        player["MasterLevel"].Set(player.Level());
        if (player.Level() > levelBefore) {
            PayLevelUp(player.Level() - levelBefore);
        }
    }

    /// Its rewards are listed apart from those of the battle.
    void PayLevelUp(std::int64_t levels) {
        Array battleRewards = std::exchange(player.granted, {});
        for (const auto& [itemId, amount] : world.Rule("level_up_reward").Members()) {
            player.Give(itemId, amount.Int() * levels, "level-up");
        }
        levelUp = player.Report({"Reward", "Inbox"});
        player.granted = std::move(battleRewards);
    }

    void GrowBonds(View squad) {
        const auto slots = squad["Characters"].Texts();
        for (std::size_t slot = 0; slot + 1 < slots.size(); slot += 2) {
            if (row["stamina_consumption"] && IsOwn(squad, slots[slot]) && IsOwn(squad, slots[slot + 1])) {
                player.AddBond(slots[slot], slots[slot + 1], world.Rule("bond_xp_per_battle").Number());
            }
        }
    }

    bool IsOwn(View squad, const std::string& characterId) const {
        return player.Owns(characterId) && squad["RentedCharacter"]["Id"].Text() != characterId;
    }

    Player& player;
    World& world;
    const Mode& mode;
    const std::string id;
    const View row;
    Json levelUp;
};

Json Outcome(Player& player, const Act& act, Object extra) {
    extra["PlayerLevelUpResult"] = act.LevelUp();
    return player.Report({"XP", "Stamina", "GameProgressions", "Rewards", "InventoryItems", "Wallet", "Characters",
                          "Bonds", "DrillsTickets"},
                         std::move(extra));
}

/// The entry cost is checked here and charged by a win.
template <const Mode& MODE>
Json Start(Call& call) {
    const std::string id = call.Text(MODE.actField);
    Act(call.Me(), MODE, id).RequirePlayable(1);
    if (&MODE == &STORY) {
        return OpenSession(call.Me(), MODE.name, id);
    }
    CheckDeployment(call.Me(), call.Body());
    return OpenSession(call.Me(), MODE.name, id, call.Body());
}

template <const Mode& MODE>
Json End(Call& call) {
    const View body = call.Body();
    const std::string id = body["ActID"].Text();
    const StageResult result = ReadResult(body["Result"]);
    Object reply = CloseSession(call.Me(), MODE.name, id, body["SessionId"].Text(), result, body["Squad"]);
    reply["Id"] = id;
    Act act(call.Me(), MODE, id);
    if (result == StageResult::Win) {
        CheckDeployment(call.Me(), body["Squad"]);
        act.Win(body["Squad"], body[MODE.reportKey]);
    }
    return Outcome(call.Me(), act, std::move(reply));
}

Json EndStory(Call& call) {
    const View body = call.Body();
    const StageResult result = ReadResult(body["StageResult"]);
    CloseSession(call.Me(), STORY.name, body["ActId"].Text(), body["SessionId"].Text(), result);
    if (result == StageResult::Win) {
        Act(call.Me(), STORY, body["ActId"].Text()).Win({}, body[STORY.reportKey]);
    }
    return call.Me().Report({"GameProgressions", "InventoryItems", "Wallet", "Reward"});
}

Json Sweep(Call& call) {
    const View body = call.Body();
    // Both are whole numbers as the client writes them, not texts or fractions of them.
    const std::int64_t times = (*body["SweepCount"]).is_int64() ? body["SweepCount"].Int() : 0;
    Require(times >= 1 && times <= Call::MAX_COUNT, "The number of sweeps is out of range.");
    for (const Mode* mode : {&MISSIONS, &HARVEST, &TRAINING}) {
        if ((*body["GameProgression"]).is_int64() && mode->number == body["GameProgression"].Int(-1)) {
            Act act(call.Me(), *mode, body["ActId"].Text());
            // The gauntlet's grades share the drills' progression, but the gauntlet has no sweep: its boss is fought.
            Require(act.ModeGate() != "gauntlet", "The gauntlet cannot be swept.");
            act.RequireSweepable();
            act.RequirePlayable(times);
            // Its characters are paid, so it is a squad that the player could field, if an empty one.
            call.Me().CheckSquad(body["Squad"]);
            act.Sweep(body["Squad"], times);
            return Outcome(call.Me(), act, {});
        }
    }
    Refuse("That mode cannot be swept.");
}

Json ClaimChapterRewards(Call& call) {
    Player& me = call.Me();
    call.Int("GameProgression", MISSIONS.number, MISSIONS.number);
    const View chapter = call.world.Row("mission_mode_chapter", call.Text("ChapterId"));
    const std::int64_t stars = ChapterStars(me, call.Text("ChapterId"));
    const Node claimed = me["GameProgressions"][MISSIONS.name]["ClaimedRewards"];
    const std::size_t claimedBefore = claimed.Size();
    for (const std::string milestone : {"first", "second", "third"}) {
        const std::string rewardId = chapter[milestone + "_reward_id"].Text();
        if (!rewardId.empty() && stars >= chapter[milestone + "_reward_objectives"].Int(INT32_MAX) &&
            !claimed.Contains(rewardId)) {
            claimed.AddOnce(rewardId);
            me.Grant(rewardId);
        }
    }
    Require(claimed.Size() > claimedBefore, "There is nothing to claim.");
    return me.Report({"GameProgressions", "InventoryItems"}, me.Claim());
}

Node TowerStanding(Call& call, const std::string& campaignId) {
    const Node standing = call.Me()["ActiveTower"]["ActiveCampaigns"][campaignId];
    Require(standing, "That tower is not open.");
    return standing;
}

std::vector<View> FloorsOf(const World& world, const std::string& campaignId) {
    const std::string group = world.Row("tower_mode_campaign", campaignId)["floor_group_id"].Text();
    return world.Table("tower_mode_floor").Where("floor_group_id", group);
}

/// The number of the floor that the body names, which the player must have reached.
std::int64_t ReachedFloor(Call& call) {
    const std::string campaignId = call.Body()["CampaignId"].Text();
    const std::int64_t cleared = TowerStanding(call, campaignId)["HighestFloorCleared"].Int();
    for (const View& floor : FloorsOf(call.world, campaignId)) {
        if (floor["id"].Text() == call.Body()["FloorId"].Text() && floor["floor_number"].Int() <= cleared + 1) {
            return floor["floor_number"].Int();
        }
    }
    Refuse("The player has not reached that floor.");
}

/// The condition that opens the tower on the operations menu.
constexpr std::string_view TOWER_GATE = "gc-tower-01";

Json StartFloor(Call& call) {
    RequireCondition(call.Me(), std::string(TOWER_GATE));
    ReachedFloor(call);
    CheckDeployment(call.Me(), call.Body()["Squad"]);
    Json started = OpenSession(call.Me(), "Tower", call.Body()["FloorId"].Text(), call.Body()["Squad"]);
    // Campaigns may share their floors, so a floor's battle belongs to the campaign that started it.
    call.Me().Private("Sessions")["Tower"]["CampaignId"].Set(call.Body()["CampaignId"].Text());
    return started;
}

/// The end of a floor names no fallen enemy, but a floor is won only once every enemy of its waves has fallen.
Object FallenOnFloor(const World& world, const std::string& floorId) {
    return StageEnemies(world, TOWER_STAGES, world.Row("tower_mode_floor", floorId)["stage_id"].Text());
}

/// A floor pays its reward when it is first won and counts as claimed; the claim pays what a cleared floor has not
/// paid yet, which the tower's reset popup offers.
Json EndFloor(Call& call) {
    const View body = call.Body();
    const StageResult result = ReadResult(body["Result"]);
    Require(call.Me().Private("Sessions")["Tower"]["CampaignId"].Text() == body["CampaignId"].Text(),
            "That floor was started in another campaign.");
    const Object session =
        CloseSession(call.Me(), "Tower", body["FloorId"].Text(), body["SessionId"].Text(), result, body["Squad"]);
    if (result == StageResult::Win) {
        CheckDeployment(call.Me(), body["Squad"]);
        const Node standing = TowerStanding(call, body["CampaignId"].Text());
        const std::int64_t number = ReachedFloor(call);
        const Node highest = standing["HighestFloorCleared"];
        highest.Set(std::max(highest.Int(), number));
        if (const Node claimed = standing["ClaimedRewards"]; !claimed.Contains(std::to_string(number))) {
            for (const View& floor : FloorsOf(call.world, body["CampaignId"].Text())) {
                if (floor["floor_number"].Int() == number) {
                    claimed.Append(number);
                    call.Me().Grant(floor["reward_group_id"].Text());
                }
            }
        }
        RecordClear(call.Me(), "Tower", body["FloorId"].Text());
        const Json fallen = FallenOnFloor(call.world, body["FloorId"].Text());
        RecordVictory(call.Me(), body["Squad"], fallen);
    }
    return call.Me().Report({"ActiveTower", "GameProgressions", "Rewards", "InventoryItems", "Wallet"}, session);
}

Json ClaimFloors(Call& call) {
    const Node standing = TowerStanding(call, call.Text("CampaignId"));
    const Node claimed = standing["ClaimedRewards"];
    const std::size_t claimedBefore = claimed.Size();
    for (const View& floor : FloorsOf(call.world, call.Text("CampaignId"))) {
        const View number = floor["floor_number"];
        if (number.Int() <= standing["HighestFloorCleared"].Int() && !claimed.Contains(number.Text())) {
            claimed.Append(number.Int());
            call.Me().Grant(floor["reward_group_id"].Text());
        }
    }
    Require(claimed.Size() > claimedBefore, "There is nothing to claim.");
    return call.Me().Report({"ActiveTower", "Rewards", "InventoryItems", "Wallet"});
}

} // namespace

Routes ActRoutes() {
    return {
        {"POST /api/Story/Start", "5240002", Start<STORY>},
        {"POST /api/Story/End", "5240001", EndStory},
        {"POST /api/mission/start", "5020001", Start<MISSIONS>},
        {"POST /api/mission/end", "5020002", End<MISSIONS>},
        {"POST /api/harvest/start", "5060002", Start<HARVEST>},
        {"POST /api/harvest/end", "5060001", End<HARVEST>},
        {"POST /api/training/start", "5070002", Start<TRAINING>},
        {"POST /api/training/end", "5070001", End<TRAINING>},
        {"POST /api/gameplaysweep/sweep", "5110001", Sweep},
        {"POST /api/GameplayProgression/claim_all_progression_rewards", "5020003", ClaimChapterRewards},
        {"GET /api/tower/get", "5300004", [](Call& call) { return Json(call.Me().Report({"ActiveTower"})); }},
        {"POST /api/tower/start", "5300001", StartFloor},
        {"POST /api/tower/end", "5300002", EndFloor},
        {"POST /api/tower/claim_available_reward", "5300003", ClaimFloors},
    };
}

} // namespace sandbox
