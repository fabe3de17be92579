/*
 * Applies gains and costs to one player's JSON document and builds the replies that report them.
 * The id alone decides where an amount goes: TypeOf classifies it by the game data, and Change
 * writes it to stamina, tickets, the wallet or the item stacks. Costs go through Charge, which
 * checks the balance first; gains go through Give or Grant, which also open reward groups, carry
 * out actions and exchange duplicate characters. What was given gathers in the shared list
 * granted, so Report and Claim must run after the gains they are to show. The squad methods check
 * a squad against owned and lent characters before KeptSquad rebuilds it from known members.
 */
#include "sandbox/rules/player.h"

#include "sandbox/rules/progress.h"
#include "sandbox/rules/roster.h"
#include "sandbox/util/encoding.h"

#include <algorithm>
#include <array>
#include <set>

namespace sandbox {

using namespace std::chrono;

namespace {

// An id listed here is kept in the wallet; TypeOf looks here before any game table, so a table row
// with the same id does not change that.
constexpr auto CURRENCIES = std::to_array<std::string_view>(
    {"SoftCurrency", "HardCurrency", "Pity", "CraftingCurrency", "CharacterShard", "AnimaPower", "BlitzTicket", "Blitz",
     "ArenaCurrency", "TowerCurrency", "BeginnerGachaTicket", "RegularGachaTicket", "LimitGachaTicket",
     "EpicPlusGachaTicket", "RecurringShard"});

// TypeOf searches these in order and the first table holding the id wins, so the order settles an
// id that stands in two tables.
constexpr auto ITEM_TABLES = std::to_array<std::pair<std::string_view, RewardType>>({
    {"player_character_stats_data", RewardType::Character},
    {"character_shards_data", RewardType::CharacterShard},
    {"anima_power_consumables_data", RewardType::Consumable},
    {"item_consumable", RewardType::Consumable},
    {"level_up_materials_data", RewardType::Material},
    {"action_role_materials_data", RewardType::Material},
    {"general_role_materials_data", RewardType::Material},
    {"stone_materials_data", RewardType::Material},
    {"misc_materials_data", RewardType::Material},
    {"element_materials_data", RewardType::Material},
    {"enhancement_selection_materials_data", RewardType::Material},
});

constexpr auto PROFILE_GROUPS = std::to_array<std::pair<std::string_view, RewardType>>({
    {"ProfileAvatar", RewardType::ProfileAvatar},
    {"ProfileShowcase", RewardType::ProfileShowcase},
    {"ProfileBackground", RewardType::ProfileBackground},
    {"ProfileMemory", RewardType::ProfileMemory},
});

/// The game data names an action; replies write its number as text.
constexpr std::string_view SUBSCRIPTION_ACTION = "3", GROWTH_PASS_ACTION = "4", INSTANT_STAMINA_ACTION = "5";
// Roll looks a reward line's action up here; a line whose action is not a key is handled as a
// plain item.
const std::map<std::string, std::string_view> ACTION_NUMBERS = {{"Subscription", SUBSCRIPTION_ACTION},
                                                                {"GrowthPass", GROWTH_PASS_ACTION},
                                                                {"InstantStamina", INSTANT_STAMINA_ACTION}};

/// The other names under which replies carry a member of the player record.
const std::map<std::string_view, std::string_view> ALIASES = {
    {"wallet", "Wallet"},
    {"PlayerWallet", "Wallet"},
    {"inventoryItems", "InventoryItems"},
    {"PlayerInventory", "InventoryItems"},
    {"PlayerInventoryItems", "InventoryItems"},
    {"characters", "Characters"},
    {"PlayerCharacters", "Characters"},
    {"PlayerStamina", "Stamina"},
    {"PlayerDrillsTickets", "DrillsTickets"},
    {"PlayerGameProgressions", "GameProgressions"},
    {"PlayerTasks", "TasksEvents"},
    {"UpdatedPlayerTasks", "TasksEvents"},
    {"PlayerGrowthPass", "GrowthPasses"},
    {"PlayerEventLogin", "EventLoginStatus"},
    {"PlayerSpecialEvent", "SpecialEvents"},
    {"UpdatedSpecialEvent", "SpecialEvents"},
    {"PlayerSubscriptions", "Subscriptions"},
    {"PlayerShopCondition", "ShopConditions"},
    {"PlayerSpecialOfferShown", "SpecialOffersShown"},
    {"PlayerPopupPackageExpire", "PopupPackageExpire"},
    {"lootBoxGuaranteePool", "LootBoxGuaranteePool"},
    {"UpdatedFriends", "Friends"},
    {"BossRaid", "ActiveBossRaid"},
    {"PlayerBossRaid", "ActiveBossRaid"},
    {"PlayerBossRaidSeason", "PreviousBossRaidSeason"},
    {"ArenaModel", "ActiveArena"},
    {"PlayerArena", "ActiveArena"},
    {"PlayerArenaSeason", "PreviousArenaSeason"},
};

// Id holds where the reward came from, while ItemId holds what it is. The null Action marks a
// plain item for Give; Roll fills in both action members for the other kind.
Object RewardRecord(std::string_view source, std::string_view itemId, RewardType type, std::int64_t amount) {
    return {{"Id", source},     {"ItemId", itemId},  {"Type", int(type)},
            {"Amount", amount}, {"Action", nullptr}, {"ActionParameters", nullptr}};
}

} // namespace

// The checks run from the narrowest kind to the widest, and the first match wins. Reward groups
// come last, so an id that is both an item and a group counts as the item. An unknown id gives
// None, which Give refuses.
RewardType TypeOf(const World& world, const std::string& id) {
    if (std::ranges::find(CURRENCIES, id) != CURRENCIES.end()) {
        return RewardType::Currency;
    }
    for (const auto& [table, type] : {std::pair(DRILLS_TICKETS.table, RewardType::DrillsTicket),
                                      std::pair(ARENA_TICKETS.table, RewardType::ArenaTicket)}) {
        // A ticket may be named by its row id or by the row's type, and both must give the same
        // answer; Ticket accepts the same two forms.
        if (world.Table(table)[id] || world.Table(table).First("type", id)) {
            return type;
        }
    }
    for (const auto& [table, type] : ITEM_TABLES) {
        if (world.Table(table)[id]) {
            return type;
        }
    }
    const View profiles = world.Table("profile_data");
    for (const auto& [group, type] : PROFILE_GROUPS) {
        // The group may be keyed by its name or by the number of its reward type written as text.
        if (profiles[group][id] || profiles[std::to_string(int(type))][id]) {
            return type;
        }
    }
    for (const View& titles : world.Table("title_data").Items()) {
        if (titles[id]) {
            return RewardType::Title;
        }
    }
    return world.Table("rewards")[id] ? RewardType::Reward : RewardType::None;
}

// Copies just the members that show how far a character has grown, for handing to other players;
// Card and PactMember share it so that both show the same set.
Object ProgressionOf(View character) {
    Object progression;
    for (const char* key : {"Id", "XP", "Quality", "LimitBreak", "Skills", "EnhancementPresets", "EnhancementPreset"}) {
        progression[key] = *character[key];
    }
    return progression;
}

// XP beyond the configured top level does not raise the level; without that setting there is in
// effect no cap.
std::int64_t Player::Level() const {
    return std::min(world.LevelOf("player_xp_data", document["XP"].Int()), world.Config("max_level").Int(INT32_MAX));
}

// The counter is advanced before it is read, so two calls never return the same number, even for
// different prefixes. With the counter at 6, the prefix "item" gives "item-CODE-7", where CODE is
// the player's code. The method is const, yet it changes the document.
std::string Player::NewId(std::string_view prefix) const {
    Private("LastId").Add(1);
    return fmt::format("{}-{}-{}", prefix, Code(), Private("LastId").Int());
}

// Works out the regenerated stamina without storing it; Change writes the result back. With a
// cycle of 300 seconds, 10 stored, a maximum of 100 and 750 seconds passed, two cycles count:
// Current is 12 and LastUpdatedAt moves forward by 600 seconds, leaving 150 towards the next
// point.
Object Player::StaminaNow() const {
    const View config = world.Table("stamina_config");
    // At least one second, because a missing or zero setting would otherwise divide by zero below.
    const seconds cycle(std::max<std::int64_t>(config["recovery_cycle_sec"].Int(), 1));
    // A missing date, or one in the future, counts as now, so the number of cycles is never
    // negative.
    const Time since = std::min(document["Stamina"]["LastUpdatedAt"].Date().value_or(world.Now()), world.Now());
    const std::int64_t stored = document["Stamina"]["Current"].Int(), most = config["max"].Int();
    const std::int64_t cycles = (world.Now() - since) / cycle;
    // Regeneration stops at the maximum, but a stored amount already above it is kept: 130 of 100
    // stays 130. The clock restarts at now, so time spent full earns nothing once stamina is used.
    if (stored + cycles >= most) {
        return {{"Current", std::max(stored, most)}, {"LastUpdatedAt", world.NowText()}};
    }
    // The part of a cycle that has already run is kept.
    return {{"Current", stored + cycles}, {"LastUpdatedAt", FormatTime(since + cycles * cycle)}};
}

// Finds the player's own record of a ticket. The record is keyed by type, so a row id is first
// translated to its type, and an id with no row is taken to be the type itself. The result is
// empty when the player has no such record.
std::optional<Node> Player::Ticket(const std::string& id) const {
    for (const TicketFamily& family : {DRILLS_TICKETS, ARENA_TICKETS}) {
        if (Node ticket = document[family.member][world.Table(family.table)[id]["type"].Text(id)]) {
            return ticket;
        }
    }
    return std::nullopt;
}

// Must look in the same places that Change writes to, or a balance check would pass on one store
// and the cost come off another. The wallet is asked first, and the item stack's amount is the
// fallback.
std::int64_t Player::Count(const std::string& id) const {
    if (id == STAMINA) {
        return View(StaminaNow().at("Current")).Int();
    }
    if (const auto ticket = Ticket(id)) {
        return (*ticket)["Current"].Int();
    }
    return document["Wallet"][id].Int(document["InventoryItems"][id]["Amount"].Int());
}

void Player::RequireAmount(const std::string& id, std::int64_t amount) const {
    // A negative amount would pass the comparison below, and Charge would then add to the balance
    // instead of taking from it.
    Require(amount >= 0, "An amount is negative.");
    Require(Count(id) >= amount, fmt::format("That takes {} of {}, and the player has {}.", amount, id, Count(id)));
}

// The balance is checked before anything is written, so a refused charge leaves the document as it
// was. A cost of zero skips Change and so creates no empty entry.
void Player::Charge(const std::string& id, std::int64_t amount) {
    RequireAmount(id, amount);
    if (amount > 0) {
        Change(id, -amount);
    }
}

// Adds a signed amount to the store that the id belongs to, without checking the balance and
// without a record in granted. Costs should come through Charge and gains through Give.
void Player::Change(const std::string& id, std::int64_t amount) {
    if (id == STAMINA) {
        // The regenerated value must be stored before the amount is added. With 10 stored and 2
        // regenerated, a cost of 12 leaves 0; on the old value it would leave -2.
        document["Stamina"].Update(StaminaNow());
        document["Stamina"]["Current"].Add(amount);
    } else if (const auto ticket = Ticket(id)) {
        (*ticket)["Current"].Add(amount);
        (*ticket)["LastUpdatedAt"].Set(world.Now());
    } else if (TypeOf(world, id) == RewardType::Currency) {
        document["Wallet"][id].Add(amount);
    } else {
        ChangeItem(id, amount);
    }
}

// Keeps the stack and the records of single units in step. The stack holds the total, and a stack
// that falls to zero or below is removed altogether.
void Player::ChangeItem(const std::string& id, std::int64_t amount) {
    const Node stack = document["InventoryItems"][id];
    stack.Update({{"ItemId", id}, {"Type", int(TypeOf(world, id))}});
    stack["Amount"].Add(amount);
    // Read before the erase, because the loop further down still needs the number once the stack
    // is gone.
    const std::int64_t left = stack["Amount"].Int();
    if (left <= 0) {
        document["InventoryItems"].Erase(id);
    }
    const View expirable = world.Table("expirable_item")[id];
    if (!expirable) {
        return;
    }
    // Each unit of an expirable item has a record of its own, and the oldest go first.
    const Node details = document["InventoryItemDetails"];
    // Drops records until there are no more than units left. From 5 units, a change of -2 leaves
    // 3, so the two first records go. A gain removes none here, since the total has already grown.
    while (std::ssize(details.Where("GameDataId", id)) > std::max<std::int64_t>(left, 0)) {
        details.Erase(details.First("GameDataId", id)["Id"].Text());
    }
    // Runs for gains only, as a negative amount ends the loop at once. Each unit gets its own id,
    // so that units acquired together can still be removed one by one.
    for (std::int64_t unit = 0; unit < amount; ++unit) {
        const std::string unitId = NewId("item");
        details[unitId].Update({{"Id", unitId},
                                {"GameDataId", id},
                                {"AcquiredDate", world.NowText()},
                                {"ExpireDate", FormatTime(world.Now() + days(expirable["days_to_expire"].Int(1)))}});
    }
}

// Gives an item, currency, character or whole reward group by id, and records it in granted.
// Nothing happens for zero or less, which the exchange of duplicates below relies on.
void Player::Give(const std::string& id, std::int64_t amount, const std::string& source) {
    if (amount <= 0) {
        return;
    }
    const RewardType type = TypeOf(world, id);
    Require(type != RewardType::None, fmt::format("The game data has no item \"{}\".", id));
    // The group itself gets no record; what it yields is recorded as it is given, and the amount
    // is the number of rolls.
    if (type == RewardType::Reward) {
        return Grant(id, amount);
    }
    if (type != RewardType::Character) {
        const View instant = world.Table("anima_power_consumables_data")[id];
        // An instant stamina item never enters the inventory: 2 of an item worth 60 add 120
        // stamina. The record below still names the item and its count.
        instant["is_instant_stamina"].Flag() ? Change(std::string(STAMINA), instant["amount"].Int() * amount)
                                             : Change(id, amount);
        granted.push_back(RewardRecord(source, id, type, amount));
        return;
    }
    // Only the first copy of a character not yet owned becomes a character. Of 3 copies, one is
    // added and 2 go on to the exchange; a character already owned sends all 3 there.
    if (!Owns(id)) {
        AddCharacter(id);
        granted.push_back(RewardRecord(source, id, type, 1));
        --amount;
    }
    // The exchange is worth one copy, so it is multiplied by the copies left. When none are left,
    // the product is zero and the inner Give returns without a record.
    for (const auto& [itemId, each] : DuplicateExchange(id)) {
        Give(itemId, View(each).Int() * amount, source);
    }
}

// Takes a reward record as Roll builds it. A plain one goes to the other Give, which records it;
// one with an action is carried out and recorded here.
void Player::Give(View reward) {
    if (reward["Action"].Text().empty()) {
        return Give(reward["ItemId"].Text(), reward["Amount"].Int(), reward["Id"].Text());
    }
    // An action runs at least once, even when its record has an amount of zero, which Roll lets
    // through for actions.
    for (std::int64_t done = 0; done < std::max<std::int64_t>(reward["Amount"].Int(), 1); ++done) {
        DoAction(reward);
    }
    granted.push_back(*reward);
}

// Compares the action's number as text, as Roll wrote it. A number that is none of the three
// changes nothing.
void Player::DoAction(View reward) {
    const std::string action = reward["Action"].Text(), subject = reward["ActionParameters"].Text();
    if (action == INSTANT_STAMINA_ACTION) {
        Change(std::string(STAMINA), world.Row("anima_power_consumables_data", subject)["amount"].Int());
    } else if (action == SUBSCRIPTION_ACTION) {
        const Node periods = document["Subscriptions"][subject];
        // Ended periods go first, so that they do not count towards the stacking limit checked
        // next.
        periods.RemoveIf([](View period) { return !period["IsActive"].Flag(); });
        Require(std::ssize(periods.Items()) < world.Row("subscription_data", subject)["max_stack"].Int(1),
                "The membership cannot be stacked any higher.");
        periods.Append(Object{{"ClaimedIndexes", Array()}, {"LastClaimedAt", nullptr}, {"IsActive", true}});
    } else if (action == GROWTH_PASS_ACTION) {
        // The parameter names one tier, or a pass with all its tiers.
        for (const auto& [tierId, tier] : world.Table("growth_pass_tier").Members()) {
            // Matching either the tier or its pass lets one loop serve both cases; unlocking a
            // tier that is already unlocked changes nothing.
            if (tierId == subject || tier["growth_pass_id"].Text() == subject) {
                document["GrowthPasses"][tier["growth_pass_id"].Text()]["Tiers"][tierId].Set(true);
            }
        }
    }
}

// Draws one result of a reward group without giving it, so the player is unchanged until the
// caller passes the records on to Give.
Array Player::Roll(const std::string& groupId) const {
    Array rewards;
    for (const View& line : world.Table("rewards")[groupId]["Items"].Items()) {
        // A chance is a fraction, or a percentage when above 1. A line without one always drops.
        const double rate = line["rate"].Number(), chance = rate > 1 ? rate / 100 : rate;
        // A rate of 25 becomes 0.25, and the line drops when the draw is below that. A rate of
        // zero, of 1 or of 100 uses no random number and lets the line through.
        if (chance > 0 && chance < 1 && world.random.Fraction() >= chance) {
            continue;
        }
        const std::int64_t most = line["max_amount"].Int();
        // A positive maximum means a random amount in the range; otherwise the fixed amount
        // applies.
        const std::int64_t amount =
            most > 0 ? world.random.Between(line["min_amount"].Int(), most) : line["amount"].Int();
        const std::string itemId = line["item_id"].Text();
        const auto action = ACTION_NUMBERS.find(line["action"].Text());
        // An action is kept whatever its amount, while a plain item with nothing to give is left
        // out.
        if (action != ACTION_NUMBERS.end()) {
            Object reward = RewardRecord(groupId, itemId, RewardType::None, amount);
            reward["Action"] = action->second;
            reward["ActionParameters"] = line["action_parameters"].Text();
            rewards.push_back(std::move(reward));
        } else if (amount > 0) {
            rewards.push_back(RewardRecord(groupId, itemId, TypeOf(world, itemId), amount));
        }
    }
    return rewards;
}

void Player::Grant(const std::string& groupId, std::int64_t times) {
    // Repeated rolls are summed, so that a sweep of fifty lists each item once.
    Json totals = Object();
    for (std::int64_t roll = 0; roll < times; ++roll) {
        for (const Json& rolled : Roll(groupId)) {
            const View reward(rolled);
            // The parameters are part of the key because action rewards may share an item id yet
            // act on different subjects, and those must not be summed.
            const Node total = Node(totals)[reward["ItemId"].Text() + "/" + reward["ActionParameters"].Text()];
            // The first roll stores the whole record and later ones add only to its amount, so
            // rolls of 5 and 7 give one record of 12.
            total ? total["Amount"].Add(reward["Amount"].Int()) : total.Set(rolled);
        }
    }
    // Giving starts after all rolls are done. A record that names another reward group leads back
    // here through Give, with its summed amount as the number of rolls.
    for (const View& reward : View(totals).Items()) {
        Give(reward);
    }
}

// States what one duplicate copy is worth by the character's rarity. Characters without a shard id
// yield only Pity; the caller multiplies by the number of copies.
Object Player::DuplicateExchange(const std::string& characterId) const {
    const std::string rarity = world.Table("player_character_stats_data")[characterId]["character_rarity"].Text();
    const std::string shardId = world.Table("player_character_upgrade_materials")[characterId]["shards"].Text();
    const View rule = world.Rule("duplicate_character")[rarity];
    Object exchange;
    if (!shardId.empty()) {
        exchange[shardId] = rule["shards"].Int();
    }
    exchange["Pity"] = rule["pity"].Int();
    return exchange;
}

void Player::SendMail(const std::string& inboxId, const Array& attachments) {
    const std::string id = NewId("mail");
    const Json mail = Object{{"Id", id},
                             {"InboxId", inboxId},
                             {"Attachements", attachments},
                             {"CreatedAt", world.NowText()},
                             {"ExpiredAt", FormatTime(world.Now() + days(world.Rule("mail_days").Int(30)))},
                             {"ReadAt", nullptr},
                             {"ClaimedAt", nullptr},
                             {"IsSentAnalytics", false}};
    const Node inbox = document["Inbox"];
    inbox.Append(mail);
    // At least 1, so that the mail just added always has room.
    const auto limit = static_cast<std::size_t>(std::max<std::int64_t>(world.Config("max_inbox").Int(100), 1));
    const Time now = world.Now();
    // A mail without a readable expiry date counts as never expiring.
    const auto hasExpired = [now](View held) { return held["ExpiredAt"].Date().value_or(Time::max()) <= now; };
    // Spent means that nothing is left to collect: the mail had no attachments or was already
    // claimed.
    const auto isSpent = [](View held) { return held["Attachements"].Size() == 0 || held["ClaimedAt"]; };
    // Expired mail goes before spent mail, and only as much as exceeds the limit. With a limit of
    // 100, 103 mails and 2 expired, the first pass drops 2 and the second at most 1. Mail that is
    // neither is kept, even if the inbox then stays over the limit.
    for (const auto& isDroppable : {std::function<bool(View)>(hasExpired), std::function<bool(View)>(isSpent)}) {
        std::size_t over = inbox.Size() > limit ? inbox.Size() - limit : 0;
        // The inbox runs from the oldest mail to the newest, which is never dropped.
        inbox.RemoveIf([&](View other) {
            if (over == 0 || other["Id"].Text() == id || !isDroppable(other))
                return false;
            --over;
            return true;
        });
    }
    // Sends the new mail alone, not the whole inbox, and only once it is stored.
    world.Push(Id(), "INBOX_NOTIFICATION", Array(1, mail));
}

bool Player::Owns(const std::string& characterId) const {
    return document["Characters"].FindElement("Id", characterId).has_value();
}

// Returns the record inside the document, so writes through it change the player; requires that
// the character is owned.
Node Player::Character(const std::string& characterId) const {
    const auto character = document["Characters"].FindElement("Id", characterId);
    Require(character, fmt::format("The player does not own \"{}\".", characterId));
    return *character;
}

// Appends without looking for an existing record, so the caller must check Owns first, as Give
// does.
void Player::AddCharacter(const std::string& characterId) {
    document["Characters"].Append(Object{
        {"Id", characterId},
        {"IsLocked", false},
        {"XP", 0},
        {"Rarity", world.Row("player_character_stats_data", characterId)["character_rarity"].Text("Rare")},
        {"LimitBreak", 0},
        {"EnhancementPresets", Object()},
        {"EnhancementPreset", 0},
        {"EnhancementCount", 0},
    });
    const Node character = Character(characterId);
    for (const char* path : {"Offensive", "Defensive", "Utility"}) {
        character["characterEquipmentProgression"][path].Update({{"Quality", 1}, {"XP", 0}});
    }
    for (const char* skill : {"basic_attack", "flash", "cross", "passive", "machina", "combat"}) {
        character["Skills"][skill].Update({{"Level", 1}, {"IsLocked", false}});
    }
    for (std::int64_t preset = 0; preset < world.Table("enhancement_config")["preset_count"].Int(1); ++preset) {
        character["EnhancementPresets"][std::to_string(preset)]["Enhancements"].Set(Object());
    }
    // Must follow the loop over the skills, which unlocks all six; this call then locks the two
    // that depend on quality.
    SetQuality(character, world.Table("player_character_global_data")["starting_quality"].Int(1));

    const std::string showcase = world.Table("player_character_assets_data")[characterId]["profile_showcase_id"].Text();
    // Given once only, and through Change, so it does not show up among the granted rewards.
    if (TypeOf(world, showcase) == RewardType::ProfileShowcase && Count(showcase) == 0) {
        Change(showcase, 1);
    }
}

// The two locks are derived from quality, so quality should be set here rather than written
// directly, or they would fall out of step.
void Player::SetQuality(Node character, std::int64_t quality) const {
    character["Quality"].Set(quality);
    character["Skills"]["machina"]["IsLocked"].Set(quality < world.Config("machina_unlock_quality").Int());
    character["Skills"]["passive"]["IsLocked"].Set(quality < world.Config("passive_unlock_quality").Int());
}

// XP above the cap of the current limit break stays stored but does not count towards the level
// until the cap rises.
std::int64_t Player::CharacterLevel(View character) const {
    return world.LevelOf("player_character_xp_data", std::min(character["XP"].Int(), CharacterXpCap(character)));
}

// A limit break without a row or a maximum level in effect leaves the level uncapped.
std::int64_t Player::CharacterXpCap(View character) const {
    const View limit = world.Table("player_character_limit_break_data")[character["LimitBreak"].Text()];
    return world.XpOf("player_character_xp_data", limit["max_level"].Int(INT32_MAX));
}

// Does nothing unless the game data lets the first character bond with the second. The total is
// read from one direction and written to both, so the two always agree after a gain; it stops at
// the XP of the highest bond level.
void Player::AddBond(const std::string& characterId, const std::string& partnerId, double xp) const {
    const View characters = world.Table("player_character_stats_data");
    const std::string one = characters[characterId]["bond_id"].Text(), other = characters[partnerId]["bond_id"].Text();
    if (!world.Table("character_bond_type_data")[one]["bond_to"][other]) {
        return;
    }
    const double total =
        std::min(document["Bonds"][one][other].Number() + xp, double(world.XpOf("player_bond_xp_data", INT32_MAX)));
    document["Bonds"][one][other].Set(total);
    document["Bonds"][other][one].Set(total);
}

bool Player::IsLentToMe(View rented) const {
    const std::string ownerCode = rented["OwnerCode"].Text(), id = rented["Id"].Text();
    if (id.empty()) {
        return false;
    }
    // A pact member already standing in one of the player's squads stays valid, even if its owner
    // has since stopped lending it.
    for (const auto& [type, presets] : document["Squad"].Members()) {
        for (const View& preset : presets["Squads"].Items()) {
            if (preset["RentedCharacter"]["OwnerCode"].Text() == ownerCode &&
                preset["RentedCharacter"]["Id"].Text() == id) {
                return true;
            }
        }
    }
    // Otherwise the owner must be another existing player who lends this very character now. The
    // code is checked before the lookup that relies on it.
    return ownerCode != Code() && CodeExists(world, ownerCode) &&
           PlayerByCode(world, ownerCode).Private("LentCharacterId").Text() == id;
}

// Prefers the lender's present record, so that XP and quality are up to date. If it is no longer
// lent, the copy in one of the player's squads is used, and the given record comes last.
Json Player::PactMember(View rented) const {
    const std::string ownerCode = rented["OwnerCode"].Text(), id = rented["Id"].Text();
    if (ownerCode != Code() && CodeExists(world, ownerCode)) {
        const Player lender = PlayerByCode(world, ownerCode);
        if (const View lent = lender["Characters"].First("Id", id);
            lent && lender.Private("LentCharacterId").Text() == id) {
            Object record = ProgressionOf(lent);
            record["OwnerCode"] = ownerCode;
            return record;
        }
    }
    for (const auto& [type, presets] : document["Squad"].Members()) {
        for (const View& preset : presets["Squads"].Items()) {
            if (preset["RentedCharacter"]["OwnerCode"].Text() == ownerCode &&
                preset["RentedCharacter"]["Id"].Text() == id) {
                return *preset["RentedCharacter"];
            }
        }
    }
    return *rented;
}

void Player::CheckSquad(View squad) const {
    Require((*squad["Characters"]).is_array(), "A squad has no slots.");
    Require(!squad["RentedCharacter"] || IsLentToMe(squad["RentedCharacter"]), "No one lends that pact member.");
    // Empty slots count towards this limit, though they are passed over in the checks below.
    Require(std::ssize(squad["Characters"].Items()) <= world.Config("squad_character_count").Int(4),
            "A squad has too many slots.");
    std::set<std::string> seen;
    for (const std::string& id : squad["Characters"].Texts()) {
        if (!id.empty()) {
            // The pact member may fill a slot without being owned, but only the one named by this
            // squad.
            Require(Owns(id) || squad["RentedCharacter"]["Id"].Text() == id,
                    fmt::format("The player does not own \"{}\".", id));
            Require(seen.insert(id).second, "A character stands in a squad twice.");
        }
    }
}

// Builds a new object from the known members instead of copying the squad, so members not named
// here are dropped. Any failed check stops it before a result exists.
Json Player::KeptSquad(View squad) const {
    // Its texts are short: the client names each squad by the game data's default name, a word, which it has no way
    // to change, and its formation and machina settings by the game's own ids.
    constexpr std::size_t MAX_TEXT_LENGTH = 64;
    CheckSquad(squad);
    // A missing member passes, so the checks apply only to what was sent.
    const auto isOf = [&](std::string_view key, bool (Json::*isOfType)() const noexcept) {
        return !squad[key] || ((*squad[key]).*isOfType)();
    };
    // A text whose length cannot be determined counts as the longest possible and so fails the
    // limit.
    const auto isShort = [&](View text) { return Utf8Length(text.Text()).value_or(SIZE_MAX) <= MAX_TEXT_LENGTH; };
    const std::int64_t slots = world.Config("squad_character_count").Int(4);
    // An empty slot may come as null, as well as empty.
    Require(std::ranges::all_of((*squad["Characters"]).as_array(),
                                [](const Json& slot) { return slot.is_string() || slot.is_null(); }),
            "A squad's slot is not a text.");
    Require(isOf("AutoMachinaSettings", &Json::is_array) && std::ssize(squad["AutoMachinaSettings"].Items()) <= slots,
            "A squad's machina settings are not one for each slot.");
    Array settings;
    for (const View& setting : squad["AutoMachinaSettings"].Items()) {
        Require((*setting["Item1"]).is_string() && isShort(setting["Item1"]) && (*setting["Item2"]).is_bool(),
                "A squad's machina setting is not a character and a flag.");
        settings.emplace_back(Object{{"Item1", *setting["Item1"]}, {"Item2", *setting["Item2"]}});
    }
    Require(isOf("SquadIndex", &Json::is_int64) && isOf("IsActive", &Json::is_bool) &&
                isOf("IsDirty", &Json::is_bool) && isOf("Formation", &Json::is_string) &&
                isOf("SquadName", &Json::is_string) && isOf("RentedCharacter", &Json::is_object),
            "A member of the squad is of another type.");
    Require(isShort(squad["SquadName"]) && isShort(squad["Formation"]), "A text of the squad is too long.");
    Object kept{{"Characters", *squad["Characters"]}, {"AutoMachinaSettings", std::move(settings)}};
    for (const std::string_view key : {"IsDirty", "SquadIndex", "SquadName", "Formation", "IsActive"}) {
        if (squad[key]) {
            kept[key] = *squad[key];
        }
    }
    // Always written, as null without a pact member. The record comes from PactMember, so the
    // progress sent with the squad gives way to the lender's or the stored one where there is one.
    kept["RentedCharacter"] = squad["RentedCharacter"] ? PactMember(squad["RentedCharacter"]) : Json();
    return kept;
}

// The first squad marked active wins; if none is marked, the first in the list serves.
View Player::ActiveSquad(std::string_view type) const {
    const View presets = document["Squad"][type]["Squads"];
    for (const View& preset : presets.Items()) {
        if (preset["IsActive"].Flag()) {
            return preset;
        }
    }
    return presets.At(0);
}

// Progress is brought up to date before the copy is taken. Private is removed from the copy only,
// so the player keeps it.
Object Player::Record() {
    UpdateProgress(*this);
    Object record = (*document).as_object();
    record.stable_erase("Private");
    return record;
}

// Fills a reply with the named members, on top of those already in extra; a name that is in both
// is overwritten. Progress is updated first so that the members reflect it.
Object Player::Report(std::initializer_list<std::string_view> names, Object extra) {
    UpdateProgress(*this);
    for (const std::string_view name : names) {
        const auto alias = ALIASES.find(name);
        if (name == "Rewards" || name == "rewards") {
            extra[name] = granted;
        } else if (name == "Reward" || name == "RewardResult" || name == "ClaimRewardResult") {
            // Claim calls Report again, but asks only for the plain list "rewards", so the nesting
            // ends after one level.
            extra[name] = Claim();
        } else if (name == "UpdatedAt") {
            extra[name] = world.Stamp();
        } else {
            // The reply keeps the name that was asked for, while the value is read under the
            // document's own name. A name that is no member there makes at throw.
            extra[name] = (*document).at(alias == ALIASES.end() ? name : alias->second);
        }
    }
    return extra;
}

// Sums the granted currencies by id: records of 100 and 50 SoftCurrency give a gain of 150. Other
// kinds of reward appear only in the list of rewards.
Object Player::Claim() {
    Json gains = Object();
    for (const Json& reward : granted) {
        if (View(reward)["Type"].Int() == int(RewardType::Currency)) {
            Node{gains}[View(reward)["ItemId"].Text()].Add(View(reward)["Amount"].Int());
        }
    }
    return Report({"rewards", "Characters", "PlayerInventoryItems", "InventoryItemDetails", "Stamina", "Subscriptions",
                   "Wallet", "DrillsTickets", "ArenaTickets"},
                  {{"currencyGain", gains}});
}

// The public summary of a player. A bot's last login is made up from its level, so a bot of level
// 12 seems to have logged in 12 hours ago. RentalCharacter is null unless the lent character is
// found among the player's own.
Object Player::Card() const {
    const View lent = document["Characters"].First("Id", Private("LentCharacterId").Text());
    const View titles = document["Title"]["TitleByType"];
    return {{"Code", Code()},
            {"Name", *document["Name"]},
            {"LastLogin", IsBot() ? FormatTime(world.Now() - hours(Level())) : document["LastLogin"].Text()},
            {"AvatarId", document["Avatar"]["Id"].Text()},
            {"XP", *document["XP"]},
            {"PrefixTitleId", titles["Prefix"].Text()},
            {"SuffixTitleId", titles["Suffix"].Text()},
            {"RentalCharacter", lent ? Json(ProgressionOf(lent)) : Json()}};
}

} // namespace sandbox
