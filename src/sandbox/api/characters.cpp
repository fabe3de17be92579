/*
 * Handles the requests that improve a character: experience, quality, limit breaks, skills, gear,
 * enhancements and shards. Each handler finds its target through the call's player, which also
 * checks the token, then tests the conditions, charges the price from the game data tables, and
 * only then changes the record. Feed does the level-up arithmetic for both characters and gear,
 * and ChargeUpgrade prices the steps that cost materials. Replies are built last, so that they
 * show the state after the change.
 */
#include "sandbox/api/call.h"
#include "sandbox/rules/progress.h"
#include "sandbox/util/encoding.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

namespace sandbox {

namespace {

Node NamedCharacter(Call& call) {
    return call.Me().Character(call.Text("CharacterId"));
}

// Call this after the upgrade has been charged and applied: the deed is counted first and the
// report is taken from the player as it then stands.
Json Upgraded(Call& call, std::string_view deed, Object extra = {}) {
    CountDeed(call.Me(), deed, 1, {call.Text("CharacterId")});
    return call.Me().Report({"Characters", "InventoryItems", "Wallet"}, std::move(extra));
}

// The two lists run in parallel: the amount at an index belongs to the currency at that index.
void ChargeCurrencies(Player& player, View currencies, View amounts) {
    for (std::size_t index = 0; index < currencies.Size(); ++index) {
        player.Charge(currencies.At(index).Text(), amounts.At(index).Int());
    }
}

/// Charges the materials and currencies of one step of an upgrade.
void ChargeUpgrade(Call& call, const std::string& type, std::int64_t level) {
    const View step = call.world.Table("character_upgradable_requirement")[type].First("level", std::to_string(level));
    Require(step, "There is no such upgrade.");
    const View materials = call.world.Table("character_upgradable_data")[call.Text("CharacterId")][type];
    for (std::size_t index = 0; index < step["materials_type"].Size(); ++index) {
        // The requirement names a material only by type and tier; the character's own table turns
        // that pair into the item to charge. The type, tier and amount lists share one index.
        const View material =
            materials[step["materials_type"].At(index).Text()][step["materials_tier"].At(index).Text()];
        call.Me().Charge(material["id"].Text(), step["materials_amount"].At(index).Int());
    }
    ChargeCurrencies(call.Me(), step["currencies"], step["currencies_amount"]);
}

/// Turns the materials in the body into experience, up to `cap`. The price is worked out here, whatever the body
/// offers. Of the materials offered, the level-up takes those that reach the cap with the least experience and hands
/// the others back as they came; the experience that the last of them brings past the cap, as the auto-select's pick
/// may, comes back as the largest smaller materials that it makes up.
Object Feed(Call& call, Node xp, std::int64_t cap, bool isGear) {
    Player& me = call.Me();
    auto materials = call.world.Table("level_up_materials_data").Items();
    // Keeps only the kind of material asked for, gear or character. Dropping rows without positive
    // experience also keeps the divisions by amount below from dividing by zero.
    std::erase_if(materials, [&](View material) {
        return (ToLower(material["sub_type"].Text()).find("gear") != std::string::npos) != isGear ||
               material["xp_amount"].Int() <= 0;
    });
    // The passes below depend on this order: walking forward goes from the largest material to the
    // smallest, walking backward the other way.
    std::ranges::stable_sort(materials, std::greater(), [](View material) { return material["xp_amount"].Int(); });

    // By material, the largest first: how many the body offers, and how many of them the level-up takes.
    std::vector<std::int64_t> offered(materials.size()), taken(materials.size());
    for (const auto& [id, count] : call.Body()["Items"].Members()) {
        const auto material = std::ranges::find(materials, id, [](View row) { return row["id"].Text(); });
        Require(material != materials.end(), fmt::format("\"{}\" gives no such experience.", id));
        // Everything offered is charged at once; the last loop gives back whatever was not used.
        me.Charge(id, count.Int());
        offered[material - materials.begin()] += count.Int();
    }
    const auto amount = [&](std::size_t at) { return materials[at]["xp_amount"].Int(); };
    // Zero when the experience is already at the cap, which leads to the refusal below since
    // nothing can be gained.
    const std::int64_t needed = std::max<std::int64_t>(cap - xp.Int(), 0);
    // The largest that fit within the need, then the smallest one left that covers what they leave; then the smallest
    // of those taken that the others make unnecessary go back.
    std::int64_t left = needed;
    // Example for all the passes: 650 is needed, and two materials of 500 and one of 100 are
    // offered. This pass takes one 500 and the one 100, which leaves 50.
    for (std::size_t at = 0; at < materials.size(); ++at) {
        taken[at] = std::min(offered[at], left / amount(at));
        left -= taken[at] * amount(at);
    }
    // Adds at most one material. One with stock left was limited by the need, so a single piece of
    // it covers the rest. In the example no 100 remains, so a second 500 is taken and `left`
    // becomes -450. If the offer is too small altogether, nothing is added and `left` stays
    // positive.
    for (std::size_t at = materials.size(); left > 0 && at-- > 0;) {
        if (taken[at] < offered[at]) {
            ++taken[at];
            left -= amount(at);
        }
    }
    // A negative `left` counts as surplus: 650 + 450 = 1100 in the example.
    std::int64_t worth = needed - left;
    // The surplus of 450 makes the 100 unnecessary, so it goes back and the worth falls to 1000.
    // Removing another 500 would drop below the need, so both stay.
    for (std::size_t at = materials.size(); at-- > 0;) {
        const std::int64_t spare = std::min(taken[at], std::max<std::int64_t>(worth - needed, 0) / amount(at));
        taken[at] -= spare;
        worth -= spare * amount(at);
    }
    const std::int64_t gained = std::min(worth, needed);
    Require(gained > 0, "No experience can be gained.");
    // The price follows the experience gained, not the materials offered: 650 costs 4550 at the
    // fallback rate of 7.
    me.Charge("SoftCurrency", gained * call.world.Config("character_xp_to_curency_multiplier").Int(7));
    xp.Add(gained);

    Object change;
    std::int64_t past = worth - gained;
    // The 350 past the cap becomes three materials of 100, and with the unused one the player gets
    // four back. The last 50 is less than the smallest material and is lost.
    for (std::size_t at = 0; at < materials.size(); ++at) {
        const std::int64_t made = past / amount(at);
        past -= made * amount(at);
        if (const std::int64_t back = offered[at] - taken[at] + made) {
            me.Give(materials[at]["id"].Text(), back);
            change[materials[at]["id"].Text()] = back;
        }
    }
    return change;
}

Json LevelUp(Call& call) {
    const Node character = NamedCharacter(call);
    // Feed has to finish before Upgraded runs, because the report must include the new experience
    // and the returned items.
    const Object change = Feed(call, character["XP"], call.Me().CharacterXpCap(character), false);
    return Upgraded(call, "LevelUpCharacter", {{"NewInventoryItems", change}});
}

std::string ShardOf(Call& call) {
    return call.world.Row("player_character_upgrade_materials", call.Text("CharacterId"))["shards"].Text();
}

/// The record of a quality holds what it takes to go from it to the next; the highest quality has one too, which
/// nothing charges.
View QualityRequirement(Call& call, View character) {
    const View byQuality = call.world.Table("player_character_quality_upgrade_requirement")[character["Rarity"].Text()];
    const View records = byQuality["upgrade_requirement_by_quality"];
    // The qualities are text keys, so they are compared as numbers; as text, "10" would sort
    // before "9".
    std::int64_t highest = 0;
    for (const std::string& quality : records.Keys())
        highest = std::max<std::int64_t>(highest, std::stoll(quality));
    // The top record exists as well, so finding a record does not prove that there is a next
    // quality. This comparison does.
    Require(character["Quality"].Int() < highest, "The character has the highest quality.");
    return records[std::to_string(character["Quality"].Int())];
}

Json AdvanceQuality(Call& call) {
    const Node character = NamedCharacter(call);
    // Read while the character still has its old quality, since the price is stored under the
    // quality being left.
    const View requirement = QualityRequirement(call, character);
    Require(requirement, "The character's quality has no requirement.");
    call.Me().Charge(ShardOf(call), requirement["character_shards_require"].Int());
    ChargeCurrencies(call.Me(), requirement["currencies"], requirement["currency_amounts"]);
    call.Me().SetQuality(character, character["Quality"].Int() + 1);
    return Upgraded(call, "AdvanceCharacter");
}

Json BreakLimit(Call& call) {
    const Node character = NamedCharacter(call);
    const std::int64_t next = character["LimitBreak"].Int() + 1;
    // With the fallback of 5, a character at 4 may go to 5, and one at 5 is refused because `next`
    // would be 6.
    Require(next <= call.world.Config("character_max_limit_break").Int(5), "The last limit is broken.");
    Require(character["XP"].Int() >= call.Me().CharacterXpCap(character), "The character has not reached the limit.");
    ChargeUpgrade(call, "limit_break", next);
    character["LimitBreak"].Set(next);
    return Upgraded(call, "LimitBreakCharacter");
}

Json UpgradeSkill(Call& call) {
    const std::string type = call.Text("SkillId");
    const Node skill = NamedCharacter(call)["Skills"][type];
    Require(skill && !skill["IsLocked"].Flag(), "That skill is not open.");
    // The skill named "flash" has a maximum of its own; the others share the generic one.
    Require(skill["Level"].Int() <
                call.world.Config(type == "flash" ? "max_flash_skill_level" : "max_generic_skill_level").Int(),
            "The skill has the highest level.");
    // Must come before the level is raised, as the price is looked up by the current level.
    ChargeUpgrade(call, type, skill["Level"].Int());
    skill["Level"].Add(1);
    CountDeed(call.Me(), "LevelUpSkill", 1, {call.Text("CharacterId"), type});
    return call.Me().Record();
}

/// The record calls a gear path's tier its "Quality".
Node NamedGear(Call& call) {
    const Node gear = NamedCharacter(call)["characterEquipmentProgression"][call.Text("Attribute")];
    Require(gear, "There is no such gear path.");
    return gear;
}

// The tier sets a top level, and the experience table turns that level into the cap that both Feed
// and AdvanceGear use.
std::int64_t GearXpCap(const World& world, View gear) {
    const View tier = world.Row("character_equipment_tier_level_data", gear["Quality"].Text());
    return world.XpOf("character_equipment_xp_data", tier["max_level"].Int());
}

Json LevelUpGear(Call& call) {
    const Node gear = NamedGear(call);
    return Upgraded(call, "LevelUpGear",
                    {{"NewInventoryItems", Feed(call, gear["XP"], GearXpCap(call.world, gear), true)}});
}

Json AdvanceGear(Call& call) {
    const Node gear = NamedGear(call);
    const std::int64_t next = gear["Quality"].Int() + 1;
    Require(next <= call.world.Config("max_equipment_tier").Int(6), "The gear has the highest tier.");
    Require(gear["XP"].Int() >= GearXpCap(call.world, gear), "The gear has not reached the top of its tier.");
    ChargeUpgrade(call, "gear", next);
    gear["Quality"].Set(next);
    return Upgraded(call, "LevelUpGear");
}

// Each listed quality that the character has reached opens one more slot, up to the maximum. With
// 3 default slots, extra ones at qualities 2 and 4, and a character of quality 3, the result is 4.
std::int64_t OpenSlots(const World& world, View character) {
    const View config = world.Table("enhancement_config");
    const auto extra = std::ranges::count_if(config["character_qualities_to_unlock_extra_slots"].Items(),
                                             [&](View quality) { return quality.Int() <= character["Quality"].Int(); });
    return std::min(config["default_slots"].Int() + extra, config["max_slots"].Int());
}

/// The slots of the preset that the call names, which becomes the one in use.
Node NamedPreset(Call& call) {
    const View config = call.world.Table("enhancement_config");
    const Node character = NamedCharacter(call);
    Require(call.Me().CharacterLevel(character) >= config["character_enhanceable_level"].Int(),
            "The character's level is too low.");
    const std::int64_t index = call.Int("PresetIndex", 0, config["preset_count"].Int(1) - 1);
    character["EnhancementPreset"].Set(index);
    return character["EnhancementPresets"][std::to_string(index)]["Enhancements"];
}

// `percent` runs along the stat's range, where 0 gives the minimum and 100 the maximum, and the
// value is rounded to one decimal. A range of 4 to 12 at 33 percent gives 6.64, stored as 6.6.
Json Enhancement(View stat, View tier, double percent) {
    const double least = stat["min_stat"].Number(), most = stat["max_stat"].Number();
    // Replies write the tier in upper case, the game data in lower case.
    const std::string name(1, char(std::toupper(static_cast<unsigned char>(tier["tier"].Text("d").front()))));
    return Object{{"StatType", *stat["stat_type"]},
                  {"Value", std::round(((most - least) * percent / 100 + least) * 10) / 10},
                  {"icon_atlas_name", *tier["icon_atlas_name"]},
                  {"icon_asset_name", *tier["icon_asset_name"]},
                  {"Tier", name}};
}

// The tier is drawn by its weight and the stat with equal chances. The tier then limits how far
// along the stat's range the value may fall: a tier of 40 to 60 percent and a fraction of 0.5 give
// 50 percent.
Json RollEnhancement(World& world) {
    const View stats = world.Table("enhancement_stat"), tiers = world.Table("enhancement_tier");
    std::vector<double> chances;
    std::ranges::transform(tiers.Items(), std::back_inserter(chances),
                           [](View tier) { return tier["chance"].Number(); });
    const View tier = tiers.At(world.random.Weighted(chances).value_or(0));
    const View stat = stats.At(world.random.Between(0, std::int64_t(stats.Size()) - 1));
    Require(stat && tier, "The game data has no enhancements.");
    return Enhancement(stat, tier,
                       std::lerp(tier["min_quantity_percent"].Number(), tier["max_quantity_percent"].Number(),
                                 world.random.Fraction()));
}

Json Enhance(Call& call) {
    const Node slots = NamedPreset(call);
    const std::int64_t open = OpenSlots(call.world, NamedCharacter(call));
    // A set, so that a slot named twice counts once towards both the limit and the price.
    std::set<std::string> locked;
    for (const std::string& slot : call.request.Fields("LockIndexes")) {
        Require(slots[slot], "An empty slot cannot be locked.");
        locked.insert(slot);
    }
    // With 5 open slots and an offset of 1, at most 4 can be locked. A call that locks nothing
    // passes even if the offset exceeds the open slots.
    const std::int64_t lockable = open - call.world.Table("enhancement_config")["max_lock_slots_offset"].Int();
    Require(locked.empty() || std::ssize(locked) <= lockable, "Too many slots are locked.");
    ChargeUpgrade(call, "enhancement", std::ssize(locked));
    // Rolls each open slot that is not locked, including those still empty, so a first enhancement
    // fills the whole preset.
    for (std::int64_t slot = 0; slot < open; ++slot) {
        if (!locked.contains(std::to_string(slot))) {
            slots[std::to_string(slot)].Set(RollEnhancement(call.world));
        }
    }
    NamedCharacter(call)["EnhancementCount"].Add(1);
    CountDeed(call.Me(), "EnhanceCharacter", 1, {call.Text("CharacterId")});
    return call.Me().Record();
}

// Sets one slot to a chosen stat instead of rolling it; the tier and the percentage are fixed by
// the configuration. The preset must hold at least one enhancement, but the chosen slot itself may
// be empty as long as it is open.
Json ChooseEnhancement(Call& call) {
    const Node slots = NamedPreset(call);
    Require(slots.Size() > 0, "The preset has not been enhanced yet.");
    const std::int64_t slot = call.Int("SlotIndex", 0, OpenSlots(call.world, NamedCharacter(call)) - 1);
    const View stat = call.world.Table("enhancement_stat").First("stat_type", call.Text("StatType"));
    Require(stat, "No enhancement raises that stat.");
    const View config = call.world.Table("enhancement_selection_config");
    call.Me().Charge(config["require_material_item"].Text(), config["require_material_item_amount"].Int());
    const View tier = call.world.Table("enhancement_tier").First("tier", config["fixed_stat_tier"].Text());
    slots[std::to_string(slot)].Set(Enhancement(stat, tier, config["fixed_stat_quantity"].Number()));
    return call.Me().Record();
}

Json UnlockByShards(Call& call) {
    const std::string id = call.Text("CharacterId");
    const View exchange = call.world.Row("character_shards_exchange_data", id);
    // Checked before the charge, so that no shards are spent on a character already owned.
    Require(!call.Me().Owns(id), "The player owns that character.");
    call.Me().Charge(exchange["character_shard_id"].Text(), exchange["character_shards_require"].Int());
    call.Me().Give(id, 1);
    return call.Me().Record();
}

Json ConvertShards(Call& call) {
    const View character = NamedCharacter(call);
    const View rate =
        call.world.Table("character_shards_conversion_data").First("character_rarity", character["Rarity"].Text());
    Require(rate, "Those shards cannot be converted.");
    // Count keeps the amount between 1 and 9999. At a rate of 5 for the character's rarity, 30
    // shards yield 150 of the currency.
    const std::int64_t shards = call.Count("ConvertAmount"), yield = shards * rate["conversion_amount_per_shard"].Int();
    const std::string currency = rate["currency_acquire"].Text();
    call.Me().Charge(ShardOf(call), shards);
    call.Me().Give(currency, yield);
    return call.Me().Report({"InventoryItems", "Wallet"}, {{"ConvertResult", Object{{currency, yield}}}});
}

} // namespace

// Characters and gear have paths with the same endings but separate handlers, so a change to one
// upgrade rule may need its counterpart checked too.
Routes CharacterRoutes() {
    return {
        {"POST /api/characterprogression/update_xp_from_item", "5030001", LevelUp},
        {"POST /api/characterprogression/upgrade_quality", "5030002", AdvanceQuality},
        {"POST /api/characterprogression/limit_break", "5030008", BreakLimit},
        {"POST /api/character/upgrade_skill", "5030003", UpgradeSkill},
        {"POST /api/character/enhance", "5030007", Enhance},
        {"POST /api/character/enhance_selection", "5030009", ChooseEnhancement},
        {"POST /api/character/unlock_character_by_shard", "5030006", UnlockByShards},
        {"POST /api/characterequipmentprogression/update_xp_from_item", "5030004", LevelUpGear},
        {"POST /api/characterequipmentprogression/upgrade_quality", "5030005", AdvanceGear},
        {"POST /api/charactershard/convert", "5310001", ConvertShards},
    };
}

} // namespace sandbox
