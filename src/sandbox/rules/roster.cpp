/*
 * Creates, finds, refreshes and deletes the stored records of players, and makes bots that pass
 * for players. Both kinds start from the same blank record and are filled by `Outfit`; a new
 * player then gets the starter kit and a first `CatchUp`, while a bot gets its experience, limit
 * breaks and quality from its level. A `Node` is a handle into the store, so writes through a
 * `Player` or through the node it was built from land in the same record, and nothing is saved at
 * the end. Friend code lookups try the bots first and then the store's "code" entries, which lead
 * to a player id.
 */
#include "sandbox/rules/roster.h"

#include "sandbox/rules/progress.h"
#include "sandbox/rules/seasons.h"
#include "sandbox/rules/shop.h"
#include "sandbox/rules/special_events.h"
#include "sandbox/util/encoding.h"

#include <algorithm>

namespace sandbox {

namespace {

constexpr std::string_view BOT_PREFIX = "BOT";
constexpr std::size_t BOT_FRIENDS_KEPT = 100;

/// The ids of a group of "profile_data" or "title_data", which goes by its name or by its number.
std::vector<std::string> IdsOfGroup(const World& world, std::string_view table, std::string_view name, int number) {
    // The name is tried first, and the number only when the table has no group of that name.
    const View groups = world.Table(table);
    return (groups[name] ? groups[name] : groups[std::to_string(number)]).Keys();
}

/// Gives the first few items of each profile group, and wears the `choice`th.
void Dress(Player& player, std::size_t choice) {
    const auto giveFirst = [&](std::string_view table, std::string_view group, int number) {
        auto ids = IdsOfGroup(player.world, table, group, number);
        // The worn id is picked from the whole group, before the list is cut below. The remainder
        // keeps any `choice` in range: with 5 ids, choice 7 wears index 2. An empty group wears an
        // empty id.
        const std::string worn = ids.empty() ? "" : ids[choice % ids.size()];
        ids.resize(std::min<std::size_t>(ids.size(), player.world.Rule("starter_profile_items").Int()));
        for (const std::string& id : ids) {
            // Tops the holding up to one: an item not yet held is given once (1 - 0), and one held
            // already is asked for with amount 0, so that it does not pile up.
            player.Give(id, 1 - player.Count(id));
        }
        return worn;
    };
    const auto giveProfile = [&](std::string_view group, RewardType type) {
        return giveFirst("profile_data", group, int(type));
    };
    player["Avatar"]["Id"].Set(giveProfile("ProfileAvatar", RewardType::ProfileAvatar));
    player["Title"]["TitleByType"]["Prefix"].Set(giveFirst("title_data", "Prefix", 0));
    player["Title"]["TitleByType"]["Suffix"].Set(giveFirst("title_data", "Suffix", 1));
    const std::string background = giveProfile("ProfileBackground", RewardType::ProfileBackground);
    const std::string memory = giveProfile("ProfileMemory", RewardType::ProfileMemory);
    // No showcases are given here. The layouts can only show those that the inventory holds by
    // now, and show fewer when there are too few.
    const auto showcases = player["InventoryItems"].Where("Type", std::to_string(int(RewardType::ProfileShowcase)));

    Object layouts;
    for (const auto& [name, figures] : {std::pair("Solo", 1u), std::pair("Duo", 2u), std::pair("Memory", 0u)}) {
        Array shown;
        for (std::size_t index = 0; index < figures && index < showcases.size(); ++index) {
            shown.push_back(*showcases[index]["ItemId"]);
        }
        // The right side of an assignment is evaluated before `layouts[name]` adds its entry, so
        // the numbers run 0 for Solo, 1 for Duo and 2 for Memory. `CurrentLayout` 0 below
        // therefore means Solo.
        layouts[name] = Object{{"Layout", layouts.size()},
                               {"ShowcaseIds", shown},
                               {"BackgroundId", background},
                               {"MemoryId", memory},
                               {"IsShowData", true}};
    }
    player["Profile"].Update({{"CurrentLayout", 0}, {"Layouts", layouts}});
}

void AddPreset(Player& player, std::string_view type, std::vector<std::string> characters) {
    const World& world = player.world;
    // Each preset has exactly the configured number of slots. With 4 slots, a squad of three gets
    // an empty id in the last one, and a fifth character is cut off. The list is taken by value,
    // so the caller's squad keeps its length.
    characters.resize(world.Config("squad_character_count").Int(4));
    Array slots, machina;
    for (const std::string& id : characters) {
        slots.emplace_back(id);
        machina.push_back(Object{{"Item1", id}, {"Item2", true}});
    }
    const Node presets = player["Squad"][type];
    presets["Type"].Set(Json(type));
    // Both uses of the size are evaluated before the append, so they count the presets already
    // there: the first of a type gets index 0 and is active, the next gets index 1 and is not.
    presets["Squads"].Append(Object{{"Characters", slots},
                                    {"AutoMachinaSettings", machina},
                                    {"IsDirty", false},
                                    {"SquadIndex", presets["Squads"].Size()},
                                    {"SquadName", world.Config("default_squad_name").Text("Squad")},
                                    {"Formation", world.Config("default_squad_formation").Text("Formation01")},
                                    {"RentedCharacter", nullptr},
                                    {"IsActive", presets["Squads"].Size() == 0}});
}

/// What bots and players share: the empty record, the characters, their squads and a profile.
void Outfit(Player& player, const std::vector<std::string>& characters, const std::vector<std::string>& squad,
            std::size_t look) {
    const World& world = player.world;
    player["CreatedAt"].Set(world.Now());
    player["LastLogin"].Set(world.Now());
    player["Bonds"].Set(world.Table("default_bonds") ? *world.Table("default_bonds") : Json(Object()));
    for (const char* mode : {"Missions", "Story", "Harvest", "Training", "Blitz", "Arena", "Tower"}) {
        player["GameProgressions"][mode].Update({{"LastPlayed", Object()},
                                                 {"ActProgression", Object()},
                                                 {"PlayedCounts", Object()},
                                                 {"ClaimedRewards", Array()}});
    }
    std::vector<std::string> reserves;
    for (const std::string& id : characters) {
        // A second gift of an owned character would turn into shards, so an id that is listed
        // twice or already owned is given with amount 0.
        player.Give(id, player.Owns(id) ? 0 : 1);
        if (std::ranges::find(squad, id) == squad.end()) {
            reserves.push_back(id);
        }
    }
    for (const char* type : {"Main", "BossRaid", "ArenaOffense", "ArenaDefense", "Tower"}) {
        AddPreset(player, type, squad);
    }
    // Adds a second BossRaid preset, inactive at index 1 after the one from the loop. A bot passes
    // the same list as characters and as squad, so its reserves are empty and so are the slots of
    // this preset.
    AddPreset(player, "BossRaid", reserves);
    const std::string leader = squad.empty() ? "" : squad.front();
    const std::string walker = world.Config("default_exploration_character_id").Text();
    // The configured character is used only when this player owns it; otherwise the squad's first
    // one steps in, or an empty id if there is no squad.
    player["ExplorationCharacterId"].Set(player.Owns(walker) ? walker : leader);
    player.Private("LentCharacterId").Set(leader);
    Dress(player, look);
}

Player BlankPlayer(World& world, Node document, const std::string& id, const std::string& code) {
    // Replaces the whole record, so it has to come before any other write. The id and code follow
    // because the template would overwrite them.
    document.Set(*world.Setting("blank_player"));
    document.Update({{"Id", id}, {"Code", code}});
    return Player(world, document);
}

std::optional<std::size_t> BotIndex(const World& world, const std::string& code) {
    const auto number = code.starts_with(BOT_PREFIX) ? ParseInteger(code.substr(BOT_PREFIX.size())) : std::nullopt;
    // The lower bound is checked before the cast, as a negative number would turn into a huge
    // unsigned one. Formatting the number again leaves each bot a single spelling: "BOT00007"
    // gives index 6, while "BOT7" parses to 7 but is refused, so one bot cannot end up with two
    // records.
    if (!number || *number < 1 || std::size_t(*number) > world.Setting("bots").Size() ||
        code != fmt::format("{}{:05}", BOT_PREFIX, *number)) {
        return std::nullopt;
    }
    return *number - 1;
}

/// A bot is made when somebody first looks at it.
Player OpenBot(World& world, const std::string& code, std::size_t index) {
    const Node document = world.store.Open("bot", code);
    if (document) {
        // Once made, a bot is read from the store, and its settings row is not consulted here
        // again.
        return Player(world, document);
    }
    const View row = world.Setting("bots").At(index);
    const std::int64_t level = row["level"].Int(1);
    Player bot = BlankPlayer(world, document, code, code);
    document.Update({{"Name", *row["name"]}, {"XP", world.XpOf("player_xp_data", level)}, {"MasterLevel", level}});
    bot.Private("IsBot").Set(true);
    Outfit(bot, row["characters"].Texts(), row["characters"].Texts(), index);
    const std::int64_t xp = world.XpOf("player_character_xp_data", level);
    for (const Node& character : bot["Characters"].Elements()) {
        // Limit breaks are added one by one until the cap covers the experience of the bot's
        // level, so that the value set next fits under the cap.
        while (bot.CharacterXpCap(character) < xp) {
            character["LimitBreak"].Add(1);
        }
        character["XP"].Set(xp);
        // Integer division gives one step of quality per 15 levels, up to 5: at level 40 a
        // character of quality 1 gains 2 and reaches 3, and one of quality 4 stops at 5.
        bot.SetQuality(character, std::min<std::int64_t>(character["Quality"].Int() + level / 15, 5));
    }
    return bot;
}

/// The starter's characters, and those that a tutorial still ahead of the new player has them place, such as the
/// cadet whom the squad tutorial puts into the squad.
std::vector<std::string> StarterCharacters(const World& world, View starter) {
    std::vector<std::string> characters = starter["characters"].Texts();
    // Falls back to the general list in the same way as `GiveStarterKit`, which marks these
    // tutorials as done. The two must agree, or a tutorial could lie ahead without its characters.
    // Characters added here are not in the starter squad unless it names them, so `Outfit` counts
    // them among the reserves.
    const View done = starter["tutorials"] ? starter["tutorials"] : world.Rule("tutorials");
    for (const auto& [tutorialId, ids] : world.Rule("tutorial_characters").Members()) {
        if (done.Contains(tutorialId)) {
            continue;
        }
        for (const std::string& id : ids.Texts()) {
            if (std::ranges::find(characters, id) == characters.end()) {
                characters.push_back(id);
            }
        }
    }
    return characters;
}

void GiveStarterKit(Player& player, View starter) {
    World& world = player.world;
    // Set before the holdings are given: stamina is also given by its id, and a gift made earlier
    // would be overwritten by the starting amount.
    player["Stamina"].Update(
        {{"Current", world.Table("stamina_config")["start"].Int()}, {"LastUpdatedAt", world.NowText()}});
    for (const char* holdings : {"wallet", "items"}) {
        for (const auto& [id, amount] : starter[holdings].Members()) {
            player.Give(id, amount.Int());
        }
    }
    for (const std::string& id : (starter["tutorials"] ? starter["tutorials"] : world.Rule("tutorials")).Texts()) {
        player["Tutorials"].AddOnce(id);
    }
    const View welcome = world.Rule("welcome_mail");
    const View templates = world.Table("inbox");
    // Without any inbox template no welcome mail is sent, which also keeps `front()` below from
    // reading an empty list. A template id that the table lacks is replaced by the table's first
    // one.
    if (templates.Size() > 0) {
        Array attachments;
        for (const auto& [id, amount] : welcome["attachments"].Members()) {
            attachments.push_back(
                Object{{"Id", "welcome"}, {"ItemId", id}, {"Type", int(TypeOf(world, id))}, {"Amount", *amount}});
        }
        const std::string wanted = welcome["inbox_id"].Text();
        player.SendMail(templates[wanted] ? wanted : templates.Keys().front(), attachments);
    }
    // Friends come from the weakest bots, so that a borrowed character does not decide the first battles.
    auto bots = BotCodes(world);
    // Each status uses up one bot from the end of the list, where the weakest stand. Statuses left
    // over when the bots run out are skipped.
    for (const View& status : world.Rule("starter_friend_statuses").Items()) {
        if (!bots.empty()) {
            // Both sides, as a friendship made by asking: the bot's profile counts the player, and a bot that asked
            // holds its request.
            Player bot = PlayerByCode(world, bots.back());
            const auto mine = FriendStatus(status.Int());
            SetFriendStatus(player, bot, mine);
            SetFriendStatus(bot, player,
                            mine == FriendStatus::Pending     ? FriendStatus::Requested
                            : mine == FriendStatus::Requested ? FriendStatus::Pending
                                                              : mine);
            bots.pop_back();
        }
    }
}

// Creates missing tickets with their starting amount and refills the others for the days that have
// passed. On a further call the same day, existing tickets are left untouched, their time stamp
// included.
void StockTickets(Player& player, std::int64_t daysPassed) {
    for (const TicketFamily& family : {DRILLS_TICKETS, ARENA_TICKETS}) {
        for (const View& row : player.world.Table(family.table).Items()) {
            const Node ticket = player[family.member][row["type"].Text()];
            if (!ticket) {
                ticket.Update({{"Id", *row["type"]}, {"Current", row["start"].Int()}, {"LastRefillAt", nullptr}});
            } else if (daysPassed > 0) {
                const std::int64_t held = ticket["Current"].Int();
                const std::int64_t recovered =
                    std::min(held + daysPassed * row["recovery_amount"].Int(), row["max"].Int());
                // Recovery stops at the maximum but never takes tickets away. With a maximum of 5
                // and 2 a day, 3 held after two days become min(3 + 4, 5) = 5, while 8 held stay
                // 8.
                ticket["Current"].Set(std::max(held, recovered));
            } else {
                continue;
            }
            ticket.Update({{"LastUpdatedAt", player.world.NowText()}, {"RefillNumber", 0}});
        }
    }
}

// Clears what is counted per day. `CatchUp` runs it at most once per stored day, and after
// `ScheduleProgress`, so that the login counts toward tasks which that call has just opened.
void StartDay(Player& player) {
    player["Stamina"]["RefillNumber"].Set(0);
    for (const std::string& mode : player["GameProgressions"].Keys()) {
        player["GameProgressions"][mode]["PlayedCounts"].Set(Object());
    }
    player.Private("MetToday").Set(Array());
    if (player["ActiveBossRaid"]) {
        player["ActiveBossRaid"].Update(
            {{"HighestDailyScore", 0}, {"HighestDailyRecord", Object()}, {"ClaimedDailyRewardIds", Array()}});
    }
    CountDeed(player, "Login");
}

void DropExpired(Player& player) {
    const Time now = player.world.Now();
    // A missing date reads as the latest possible time and so does not expire. A date equal to the
    // present moment counts as expired.
    const auto hasExpired = [now](View date) { return date.Date().value_or(Time::max()) <= now; };
    player["Inbox"].RemoveIf([&](View mail) { return hasExpired(mail["ExpiredAt"]); });
    const Node details = player["InventoryItemDetails"];
    for (const std::string& unitId : details.Keys()) {
        if (hasExpired(details[unitId]["ExpireDate"])) {
            // The item id is copied out before its detail entry is erased, since the charge below
            // still needs it.
            const std::string itemId = details[unitId]["GameDataId"].Text();
            details.Erase(unitId);
            // Takes one unit from the count for the erased entry, or none when the count is
            // already 0, so the charge does not exceed what is held.
            player.Charge(itemId, std::min<std::int64_t>(player.Count(itemId), 1));
        }
    }
}

} // namespace

Player CreatePlayer(World& world, const std::string& playerId, const std::string& userId) {
    const Node document = world.store.Open("player", playerId);
    Require(!document, "That player exists already.", "4000501");
    std::string code;
    do {
        // Draws nine-digit codes until one is free. They hold digits alone, so they cannot collide
        // with a bot's code. The entry written next is what `PlayerByCode` follows to the player
        // id.
        code = std::to_string(world.random.Between(100'000'000, 999'999'999));
    } while (world.store.Open("code", code));
    world.store.Open("code", code).Set(playerId);

    const View starter = world.Setting("starter");
    Player player = BlankPlayer(world, document, playerId, code);
    // Without a name in the starter settings, the default name gets the last four digits of the
    // code: 123456789 adds "6789".
    player["Name"].Set(starter["name"].Text(world.Rule("default_name").Text() + code.substr(5)));
    player.Private("UserId").Set(userId);
    Outfit(player, StarterCharacters(world, starter), starter["squad"].Texts(), 0);
    GiveStarterKit(player, starter);
    // The new record normally has no "Day" yet, which counts as one day passed, so this call also
    // opens the player's first day.
    CatchUp(player);
    PayFirstLoginRewards(player);
    // The starter gifts are not rewards of the call, so they are dropped from the list that
    // replies are built from.
    player.granted.clear();
    return player;
}

void DeletePlayer(World& world, const std::string& playerId) {
    Player player = PlayerById(world, playerId);
    for (const std::string& code : player["Friends"].Keys()) {
        // `PlayerByCode` refuses a code that leads to no player, and one stale friend would then
        // stop the whole deletion.
        if (CodeExists(world, code)) {
            PlayerByCode(world, code)["Friends"].Erase(player.Code());
        }
    }
    for (const std::string& campaignId : world.store.Keys("ladder")) {
        world.store.Open("ladder", campaignId).RemoveIf([&](View code) { return code.Text() == player.Code(); });
    }
    // The player's code is read from the document, so the document is emptied only after the
    // friends, the ladders and this entry are done with it.
    world.store.Open("code", player.Code()).Set(Json());
    player.Document().Set(Json());
    world.online.erase(playerId);
}

Player PlayerById(World& world, const std::string& playerId) {
    const Node document = world.store.Open("player", playerId);
    Require(document, "There is no such player.", "3000404");
    return Player(world, document);
}

Player PlayerByCode(World& world, const std::string& code) {
    const auto bot = BotIndex(world, code);
    return bot ? OpenBot(world, code, *bot) : PlayerById(world, world.store.Open("code", code).Text());
}

bool CodeExists(World& world, const std::string& code) {
    // A bot's code exists as soon as the settings list the bot, even before `OpenBot` has made its
    // record.
    return BotIndex(world, code) || world.store.Open("code", code);
}

std::vector<std::string> BotCodes(const World& world) {
    std::vector<std::string> codes;
    for (std::size_t number = 1; number <= world.Setting("bots").Size(); ++number) {
        codes.push_back(fmt::format("{}{:05}", BOT_PREFIX, number));
    }
    // Sorts by level from strongest to weakest, and equal levels keep their number order: levels
    // 5, 9, 5 give BOT00002, BOT00001, BOT00003. `GiveStarterKit` relies on the weakest standing
    // last. The index can be dereferenced because the codes were built just above in the form that
    // `BotIndex` accepts.
    std::ranges::stable_sort(codes, std::greater(), [&](const std::string& code) {
        return world.Setting("bots").At(*BotIndex(world, code))["level"].Int();
    });
    return codes;
}

// Writes only `player`'s side of the friendship; a caller that wants both sides calls it twice
// with the roles swapped.
void SetFriendStatus(Player& player, const Player& other, FriendStatus status) {
    if (status == FriendStatus::None) {
        return player["Friends"].Erase(other.Code());
    }
    const Node entry = player["Friends"][other.Code()];
    // `Set` replaces the whole entry with a fresh card, so the status and date have to be written
    // after it.
    entry.Set(other.Card());
    entry.Update({{"Status", int(status)}, {"CreatedAt", player.world.NowText()}});
    // Every new player befriends the same weakest bots, whose record is read at each sign-up and each look at them: a
    // bot keeps the newest of its friends, so that its record does not grow with the number of players. Only the
    // bot's own profile reads its side.
    if (!player.IsBot()) {
        return;
    }
    const std::vector<std::string> codes = player["Friends"].Keys();
    // Erases from the front of the key list, which is taken to run from oldest to newest: with 103
    // friends, indexes 0 to 2 go and 100 stay. Adding on the left avoids an unsigned subtraction
    // that would wrap around below 100 friends.
    for (std::size_t at = 0; at + BOT_FRIENDS_KEPT < codes.size(); ++at) {
        player["Friends"].Erase(codes[at]);
    }
}

void RefreshFriendCards(Player& player) {
    for (const std::string& code : player["Friends"].Keys()) {
        // `Update` overwrites only the members that the card has, so the entry keeps its
        // friendship status, which `Set` would lose.
        player["Friends"][code].Update(PlayerByCode(player.world, code).Card());
    }
}

void CatchUp(Player& player) {
    const World& world = player.world;
    const auto lastDay = player.Private("Day").Date();
    // A record without a stored day counts as one day behind, so the daily steps run for it too.
    const std::int64_t daysPassed = lastDay ? world.DaysSince(*lastDay) : 1;
    DropExpired(player);
    StockTickets(player, daysPassed);
    CatchUpSeasons(player);
    CatchUpShop(player);
    ScheduleProgress(player);
    CatchUpSpecialEvents(player);
    if (daysPassed > 0) {
        // Storing today makes a later call on the same day find no day passed, so the daily counts
        // are not cleared again and the login is not counted twice.
        player.Private("Day").Set(world.Today());
        StartDay(player);
    }
    // Keeps the stored level in step with the computed one, after the steps above have made their
    // changes. Bots do not pass through here when they are made, so `OpenBot` writes this member
    // itself.
    player["MasterLevel"].Set(player.Level());
}

} // namespace sandbox
