#include "sandbox/api/leaderboard.h"
#include "sandbox/rules/battles.h"
#include "sandbox/rules/progress.h"
#include "sandbox/rules/roster.h"
#include "sandbox/rules/seasons.h"
#include "sandbox/util/encoding.h"

#include <algorithm>

namespace sandbox {

namespace {

constexpr std::string_view ENTRY_TICKET = "StandardArenaTicket";
/// Pays a fight for a player short of standard tickets.
constexpr std::string_view SPARE_ENTRY_TICKET = "PrimeArenaTicket";
constexpr std::size_t MATCHES_KEPT = 100;
/// The condition that opens the arena on the operations menu.
constexpr std::string_view ARENA_GATE = "gc-arena-01";

std::int64_t ScoreOfRank(const World& world, std::int64_t rank) {
    const View rule = world.Rule("arena");
    return rank == 0 ? 0 : std::max<std::int64_t>(rule["top_score"].Int() - (rank - 1) * rule["score_step"].Int(), 1);
}

void NoteRank(Player& player) {
    const Node highest = player["ActiveArena"]["HighestRank"];
    highest.Set(std::min(ArenaRank(player), highest.Int() > 0 ? highest.Int() : INT32_MAX));
    player["ActiveArena"]["LastUpdatedAt"].Set(player.world.Now());
}

/// Puts the player at the foot of the running campaign's ladder if they are not on it yet. The place that they are
/// given is the best that they have reached this season until a fight moves them up, so its rewards are due at once.
Node JoinLadder(Player& player) {
    Require(player["ActiveArena"], "No arena season is running.", "5290008");
    const Node ladder = ArenaLadder(player.world, player["ActiveArena"]["Id"].Text());
    ladder.AddOnce(player.Code());
    if (player["ActiveArena"]["HighestRank"].Int() == 0) {
        NoteRank(player);
    }
    return ladder;
}

Object Standing(const Player& player) {
    const std::int64_t rank = ArenaRank(player);
    return {{"Rank", rank},
            {"Score", ScoreOfRank(player.world, rank)},
            {"ChannelId", player["ActiveArena"]["ChannelId"].Text()},
            {"ClaimableDefenseRewardCount", player.Private("DefensesUnclaimed").Int()}};
}

/// The season's stock squad from the game data, which the weakest bots field. Null for everyone else.
View StockSquad(const Player& player) {
    const World& world = player.world;
    if (!player.IsBot() || player.Level() > world.Rule("arena")["stock_squad_up_to_level"].Int()) {
        return {};
    }
    return world.Table(
        "arena_bot_data")[world.RunningCampaign("arena_mode_campaign")["bot_id"].Text()]["custom_character_ids"];
}

/// A bot that fields the season's stock squad is the season's bot to the arena: it shows that bot's avatar, titles
/// and level, as the game data has them, on the opponents' cards, the boards and in the match history alike.
Face ArenaFaceOf(const Player& player) {
    if (!StockSquad(player)) {
        return FaceOf(player);
    }
    const World& world = player.world;
    const View bot = world.Table("arena_bot_data")[world.RunningCampaign("arena_mode_campaign")["bot_id"].Text()];
    return {world.XpOf("player_xp_data", bot["level"].Int()),
            Object{{"TitleByType",
                    Object{{"Prefix", bot["title_prefix_id"].Text()}, {"Suffix", bot["title_suffix_id"].Text()}}}},
            Object{{"Id", bot["avatar_id"].Text()}}};
}

/// A squad with the progression and the bonds of its characters.
Json Fielded(const Player& owner, View squad) {
    Json fielded = *squad;
    Array progressions;
    Object bonds;
    for (const std::string& id : squad["Characters"].Texts()) {
        const Json rented = squad["RentedCharacter"] ? owner.PactMember(squad["RentedCharacter"]) : Json();
        const View character =
            View(rented) && View(rented)["Id"].Text() == id ? View(rented) : owner["Characters"].First("Id", id);
        progressions.push_back(character ? ProgressionOf(character)
                                         : Object{{"Id", id}, {"XP", 0}, {"Quality", 0}, {"LimitBreak", 0}});
        if (const View row = owner["Bonds"][owner.world.Table("player_character_stats_data")[id]["bond_id"].Text()]) {
            bonds[id] = *row;
        }
    }
    Node{fielded}.Update({{"IsBot", false}, {"CharacterProgressionModels", progressions}, {"Bonds", bonds}});
    return fielded;
}

Json DefenseSquad(const Player& player) {
    Json squad = Fielded(player, player.ActiveSquad("ArenaDefense"));
    if (const View stock = StockSquad(player)) {
        Node{squad}.Update({{"IsBot", true},
                            {"Characters", *stock},
                            {"AutoMachinaSettings", Array()},
                            {"CharacterProgressionModels", Array()},
                            {"Bonds", Object()}});
    }
    return squad;
}

Json RowAt(World& world, View ladder, std::size_t position) {
    const Player player = PlayerByCode(world, ladder.At(position).Text());
    const View stock = StockSquad(player);
    auto characters = (stock ? stock : player.ActiveSquad("ArenaDefense")["Characters"]).Texts();
    characters.resize(4);
    for (std::string& id : characters) {
        id = world.Table("custom_player_character")[id]["character_id"].Text(id);
    }
    return LeaderboardRow(player, ArenaFaceOf(player), {std::int64_t(position) + 1}, characters,
                          position + 1 == ladder.Size());
}

Json GetArena(Call& call) {
    if (call.Me()["ActiveArena"]) {
        JoinLadder(call.Me());
    }
    return call.Me().Report({"ActiveArena", "PreviousArenaSeason"}, Standing(call.Me()));
}

/// The opponent pools that the arena offers at once.
constexpr std::size_t POOL_COUNT = 3;
/// The players that the latest pools offered, in the player's record of the season: the client picks its opponent from
/// the pools that it was given and keeps them until it asks again, so a fight is started against one of them alone.
constexpr std::string_view OFFERED = "ArenaOpponentsOffered";

/// Three pools of the nearest places above the player, filled up from below near the top.
Json ListOpponentPools(Call& call) {
    const Node ladder = JoinLadder(call.Me());
    const std::size_t own = ArenaRank(call.Me()) - 1;
    const std::size_t wanted = POOL_COUNT * call.world.Rule("arena")["pool_size"].Int();
    std::vector<std::size_t> positions;
    for (std::size_t position = own - std::min(own, wanted); position < ladder.Size() && positions.size() < wanted;
         ++position) {
        if (position != own) {
            positions.push_back(position);
        }
    }
    Array pools(std::min(POOL_COUNT, positions.size()), Array()), offered;
    for (std::size_t index = 0; index < positions.size(); ++index) {
        pools[index * pools.size() / positions.size()].as_array().push_back(
            RowAt(call.world, ladder, positions[index]));
        offered.push_back(*ladder.At(positions[index]));
    }
    call.Me().Private(OFFERED).Set(
        Object{{"CampaignId", *call.Me()["ActiveArena"]["Id"]}, {"Codes", std::move(offered)}});
    const Object standing = Standing(call.Me());
    return Object{{"ChannelId", standing.at("ChannelId")},
                  {"CurrentScore", standing.at("Score")},
                  {"CurrentRank", standing.at("Rank")},
                  {"OpponentLeaderboardItemPools", pools}};
}

Json ListOpponentSquads(Call& call) {
    call.Me();
    Object squads;
    // Each player once: a list that names one player a hundred thousand times would hold the sandbox for seconds. The
    // client names the players of the pools that it was given, so no more are looked up than the pools hold.
    const std::size_t most =
        POOL_COUNT * std::size_t(std::max<std::int64_t>(call.world.Rule("arena")["pool_size"].Int(), 1));
    for (const std::string& code : Split(call.Optional("Codes"), ',')) {
        if (!squads.contains(code) && squads.size() < most) {
            squads[code] = DefenseSquad(PlayerByCode(call.world, code));
        }
    }
    return Object{{"OpponentSquads", squads}};
}

Json StartMatch(Call& call) {
    Player& me = call.Me();
    RequireCondition(me, std::string(ARENA_GATE));
    const std::string opponentCode = call.Body()["OpponentCode"].Text();
    Require(opponentCode != me.Code() && RankOn(JoinLadder(me), opponentCode) > 0, "That player cannot be challenged.");
    // Only a player that the pools offered: any other, the first of the ladder among them, would be a leap up it.
    const View offered = me.Private(OFFERED);
    Require(offered["CampaignId"].Text() == me["ActiveArena"]["Id"].Text() && offered["Codes"].Contains(opponentCode),
            "That player was not offered as an opponent.");
    CheckDeployment(me, call.Body()["OffenseSquad"]);
    const std::int64_t cost = call.world.Config("arena_ticket_amount_required").Int(1);
    const std::string standard(ENTRY_TICKET), spare(SPARE_ENTRY_TICKET);
    me.Charge(me.Count(standard) < cost && me.Count(spare) >= cost ? spare : standard, cost);
    Object started = OpenSession(me, "Arena", opponentCode, call.Body()["OffenseSquad"]);
    me.Private("Sessions")["Arena"]["CampaignId"].Set(*me["ActiveArena"]["Id"]);
    return me.Report({"ArenaModel", "ArenaTickets"}, std::move(started));
}

Object Side(const Player& player, std::int64_t rankBefore, const Json& squad) {
    const Face face = ArenaFaceOf(player);
    return {{"IsBot", View(squad)["IsBot"].Flag()},
            {"Code", player.Code()},
            {"Name", *player["Name"]},
            {"RankBefore", rankBefore},
            {"RankAfter", ArenaRank(player)},
            {"XP", face.XP},
            {"Title", face.Title},
            {"Avatar", face.Avatar},
            {"Squad", squad}};
}

void TellDefender(Player& defender, bool hasHeld) {
    defender.Private("Defenses").Add(hasHeld);
    defender.Private("DefensesUnclaimed").Add(hasHeld);
    Object news = Standing(defender);
    news["PlayerId"] = defender.Id();
    defender.world.Push(defender.Id(), "UPDATE_ARENA_DEFENSE_RESULT", news, Payload::Compressed);
}

/// The winner of an attack on a better rank swaps places with the loser.
Json EndMatch(Call& call) {
    Player& me = call.Me();
    const View body = call.Body();
    const StageResult result = ReadResult(body["Result"]);
    const std::string season = me.Private("Sessions")["Arena"]["CampaignId"].Text();
    Object reply =
        CloseSession(me, "Arena", body["OpponentCode"].Text(), body["SessionId"].Text(), result, body["OffenseSquad"]);
    // A fight counts in the season that it began in: the client sends no end for one whose season ended meanwhile.
    Require(season.empty() || season == me["ActiveArena"]["Id"].Text(), "The season has ended.", "5290008");
    CheckDeployment(me, body["OffenseSquad"]);
    // The clear time goes into the defender's history as well, so it must be one that a battle could take.
    CheckBattleReport(body["ArenaReport"]);
    // The fight is fought on the arena's first stage, and lost at its time limit unless the squad stands with more of
    // its life than the defenders, which a squad that has wholly fallen does not.
    const auto stages = call.world.Table("arena_mode_stage").Members();
    CheckClearTime(body["ArenaReport"], stages.empty() ? 0 : stages.front().second["time_limit"].Number());
    if (result == StageResult::Win) {
        CheckSquadStanding(body["OffenseSquad"], body["ArenaReport"]);
    }
    Player opponent = PlayerByCode(call.world, body["OpponentCode"].Text());
    const Node ladder = JoinLadder(me);
    const std::int64_t myRank = RankOn(ladder, me.Code()), theirRank = RankOn(ladder, opponent.Code());
    Require(theirRank > 0, "The season has ended.", "5290008");
    const bool hasWon = result == StageResult::Win;
    if (hasWon && theirRank < myRank) {
        ladder.Elements()[theirRank - 1].Set(me.Code());
        ladder.Elements()[myRank - 1].Set(opponent.Code());
    }
    NoteRank(me);
    if (hasWon) {
        // Only a win pays: the client patches its wallet from a won fight's reply alone, so laurels paid for a loss
        // would sit unseen on the server.
        for (const auto& [id, amount] : call.world.Rule("arena")["win_reward"].Members()) {
            me.Give(id, amount.Int(), "arena");
        }
    }
    CountDeed(me, "CompleteArena");
    if (hasWon) {
        // The defenders are another player's cadets, so the fall of none of them counts as a defeated enemy.
        RecordVictory(me, body["OffenseSquad"], {});
    }
    const Json match = Object{{"Id", me.NewId("match")},
                              {"CampaignId", *me["ActiveArena"]["Id"]},
                              {"CreatedAt", call.world.NowText()},
                              {"OffenseCode", me.Code()},
                              {"DefenseCode", opponent.Code()},
                              {"OffenseProfile", Side(me, myRank, Fielded(me, me.KeptSquad(body["OffenseSquad"])))},
                              {"DefenseProfile", Side(opponent, theirRank, DefenseSquad(opponent))},
                              {"OffenseGameplayResult", int(result)},
                              {"GameplayClearTime", body["ArenaReport"]["ClearTime"].Number()}};
    for (const Player* side : {&me, &opponent}) {
        const Node history = call.world.store.Open("matches", side->Code());
        history.Append(match);
        history.KeepLast(MATCHES_KEPT);
    }
    TellDefender(opponent, !hasWon);
    reply["NewPlayerRank"] = RankOn(ladder, me.Code());
    reply["NewOpponentRank"] = RankOn(ladder, opponent.Code());
    return me.Report({"ArenaModel", "GameProgressions", "Rewards", "InventoryItems", "Wallet"}, reply);
}

Json SearchMatches(Call& call) {
    const std::string attacker = call.Optional("OffenseCode"), defender = call.Optional("DefenseCode");
    Array found;
    for (const View& match : call.world.store.Open("matches", attacker.empty() ? defender : attacker).Items()) {
        const bool isInCampaign =
            call.Optional("CampaignId").empty() || match["CampaignId"].Text() == call.Optional("CampaignId");
        if (isInCampaign && (match["OffenseCode"].Text() == attacker || match["DefenseCode"].Text() == defender)) {
            found.insert(found.begin(), *match);
        }
    }
    return call.Page(found);
}

template <bool IS_ALL>
Json ClaimRankRewards(Call& call) {
    const Node arena = call.Me()["ActiveArena"];
    Require(arena["Id"].Text() == call.Text("CampaignId"), "That season is not running.", "5290008");
    const std::int64_t best = arena["HighestRank"].Int();
    ClaimMilestones(call, "arena_mode_highest_rank_reward", arena["ClaimedRewardIds"], IS_ALL,
                    [best](View row) { return best > 0 && best <= row["highest_rank_required"].Int(); });
    return call.Me().Report({"UpdatedAt", "Reward", "PlayerInventory", "PlayerArena", "PlayerWallet"});
}

Json ClaimSeasonReward(Call& call) {
    const Node season = call.Me()["PreviousArenaSeason"];
    Require(season["Id"].Text() == call.Text("CampaignId") && season["IsClaimable"].Flag(),
            "There is nothing to claim.");
    season["IsClaimable"].Set(false);
    call.Me().Grant(
        TierOfRank(call.world.Table("arena_mode_ranking_tier").Items(), season["Rank"].Int())["reward_group_id"]
            .Text());
    return call.Me().Report({"PlayerArenaSeason", "Reward", "PlayerInventory", "PlayerWallet"});
}

Json CountDefenses(Call& call) {
    const Player& me = call.ActAs(PlayerByCode(call.world, call.Text("PlayerCode")).Id());
    const std::int64_t unclaimed = me.Private("DefensesUnclaimed").Int();
    return Object{{"Count", call.Flag("Claimable") ? unclaimed : me.Private("Defenses").Int() - unclaimed}};
}

Json ClaimDefenses(Call& call) {
    Player& me = call.Me();
    const std::int64_t count = me.Private("DefensesUnclaimed").Int();
    Require(count > 0, "There is nothing to claim.");
    me.Private("DefensesUnclaimed").Set(0);
    me.Grant(call.world.Config("arena_defense_success_reward").Text(), count);
    // The client takes nothing of this reply into its player.
    call.world.Push(me.Id(), "GET_PLAYER", me.Record(), Payload::Compressed);
    return me.Report({"ClaimRewardResult"}, {{"ClaimedCount", count}});
}

Json ListLadder(Call& call) {
    const Node ladder = ArenaLadder(call.world, call.Text("CampaignId"));
    return LeaderboardRange(call, "arena_leaderboard", ladder.Size(),
                            [&](std::size_t position) { return RowAt(call.world, ladder, position); });
}

Json OpponentRank(Call& call) {
    Object standing = Standing(PlayerByCode(call.world, call.Text("OpponentCode")));
    standing["ChannelId"] = call.Me()["ActiveArena"]["ChannelId"].Text();
    return standing;
}

} // namespace

Routes ArenaRoutes() {
    return {
        {"GET /api/Arena/get", "5290006", GetArena},
        {"GET /api/Arena/list_opponent_pool", "5290004", ListOpponentPools},
        {"GET /api/Arena/list_opponent_squad", "5290005", ListOpponentSquads},
        {"POST /api/arena/start", "5290002", StartMatch},
        {"POST /api/arena/end", "5290003", EndMatch},
        {"GET /api/arena/search_match_history", "5290007", SearchMatches},
        {"POST /api/ArenaReward/claim", "9999999", ClaimRankRewards<false>},
        {"POST /api/ArenaReward/claim_all", "9999999", ClaimRankRewards<true>},
        {"POST /api/ArenaSeasonReward/claim", "9999999", ClaimSeasonReward},
        {"GET /api/PlayerArenaDefenseRecord/claim", "9999999", CountDefenses},
        {"POST /api/PlayerArenaDefenseReward/claim", "9999999", ClaimDefenses},
        {"GET /api/ArenaLeaderboard/list_range_by_server", "5210003", ListLadder},
        {"GET /api/ArenaLeaderboard/get_rank_by_server", "5210004",
         [](Call& call) { return Json(Standing(call.Me())); }},
        {"GET /api/ArenaLeaderboard/get_opponent_rank_by_server", "5210004", OpponentRank},
    };
}

} // namespace sandbox
