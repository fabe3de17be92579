/*
 * Handles requests that spend what a player holds (currency, items, materials) and give stamina,
 * tickets, crafted goods or rewards in return. Each handler reads its fields from the Call, looks
 * up the terms in the world's game data, changes the player and answers with a report of the parts
 * it touched. Stamina and ticket refills share one ladder routine, and the stamina handlers also
 * share one reply. ItemRoutes at the end binds the handlers to their paths.
 */
#include "sandbox/api/call.h"
#include "sandbox/rules/progress.h"
#include "sandbox/rules/shop.h"

#include <algorithm>

namespace sandbox {

namespace {

/// Buys the next rungs of a refill ladder. `record` counts the rungs bought today.
void BuyRefills(Call& call, const std::string& id, Node record, View ladder) {
    // RefillNumber is the zero-based index of the next rung, so it must be read anew on each pass.
    // With RefillNumber 1 and RefillCount 2, rungs 1 and 2 are paid at their own prices and
    // RefillNumber ends at 3; on a ladder of three rungs the next purchase is then refused.
    for (std::int64_t left = call.Count("RefillCount"); left > 0; --left) {
        const View rung = ladder.At(record["RefillNumber"].Int());
        Require(rung, "No refill is left today.");
        call.Me().Charge(rung["refill_currency"].Text(), rung["refill_cost"].Int());
        call.Me().Give(id, rung["refill_amount"].Int());
        record["RefillNumber"].Add(1);
    }
}

/// Refills may lift stamina above the level that it regenerates to, so none is ever left over.
Json Recharged(Call& call) {
    // Counts one deed per request, however many refills or items the request used.
    CountDeed(call.Me(), "RechargeStamina");
    return call.Me().Report({"Stamina", "Wallet", "InventoryItems", "InventoryItemDetails", "Inbox"},
                            {{"ExceedStaminaAmount", 0}});
}

Json BuyStamina(Call& call) {
    BuyRefills(call, std::string(STAMINA), call.Me()["Stamina"], call.world.Table("stamina_config")["refill_steps"]);
    return Recharged(call);
}

// The price is paid in the item itself: three items of amount 60 take 3 from the inventory and
// give 180 stamina.
void Drink(Player& player, const std::string& itemId, std::int64_t count) {
    const std::int64_t each = player.world.Row("anima_power_consumables_data", itemId)["amount"].Int();
    player.Charge(itemId, count);
    player.Give(std::string(STAMINA), each * count);
}

Json RefillWithItem(Call& call) {
    Drink(call.Me(), call.Text("RefillItemId"), call.Count("UseCount"));
    return Recharged(call);
}

// Spends single units, named by their unique ids, where RefillWithItem spends a number of one
// item.
Json RefillWithExpirableItems(Call& call) {
    const Node details = call.Me()["InventoryItemDetails"];
    const auto unitIds = call.request.Fields("RefillItemUniqueIds");
    Require(!unitIds.empty(), "No item is named.");
    for (const std::string& unitId : unitIds) {
        // The item id has to be read before the unit's entry is erased. A unique id listed twice
        // finds no entry the second time and is refused like one the player never held.
        const std::string itemId = details[unitId]["GameDataId"].Text();
        Require(!itemId.empty(), "The player does not hold that item.");
        details.Erase(unitId);
        Drink(call.Me(), itemId, 1);
    }
    return Recharged(call);
}

// One handler for every ticket family: FAMILY names the game data table and the player's member
// that holds the tickets. As a template argument it leaves a plain function of Call, which the
// route table can take.
template <const TicketFamily& FAMILY>
Json BuyTickets(Call& call) {
    const View table = call.world.Table(FAMILY.table);
    // The field may name a ticket or a type: without a "type" in the table, the id itself is taken
    // as the type. The player's record, the ladder and the tickets given all go by the type.
    const std::string type = table[call.Text("TicketId")]["type"].Text(call.Text("TicketId"));
    const Node ticket = call.Me()[FAMILY.member][type];
    Require(ticket, "There is no such ticket.");
    BuyRefills(call, type, ticket, table.First("type", type)["refill_steps"]);
    ticket["LastRefillAt"].Set(call.world.Now());
    return call.Me().Report({FAMILY.member, "Wallet"});
}

Json Craft(Call& call) {
    Player& me = call.Me();
    const View recipe = call.world.Row("all_recipe_data", call.Text("RecipeId"));
    const std::int64_t times = call.Count("CraftCount");
    // Costs and results are all per craft: a recipe that takes 5 of a material and yields 2 takes
    // 15 and yields 6 when crafted 3 times.
    me.Charge(recipe["currency_type"].Text(), recipe["currency_amount"].Int() * times);
    for (const auto& [id, amount] : recipe["material"].Members()) {
        me.Charge(id, amount.Int() * times);
    }
    Object crafted;
    for (const auto& [id, amount] : recipe["result"].Members()) {
        me.Give(id, amount.Int() * times);
        crafted[id] = amount.Int() * times;
    }
    CountDeed(me, "CraftItem", times, recipe["result"].Keys());
    return me.Report({"InventoryItems", "Wallet"}, {{"CraftingResult", crafted}});
}

/// A choice that would give a character who is already owned pays its exchange reward, when it has one.
std::string RewardOf(const Player& player, View choice) {
    const auto lines = player.world.Table("rewards")[choice["id"].Text()]["Items"].Items();
    // One owned line is enough to exchange the whole choice.
    const bool isOwned = std::ranges::any_of(lines, [&](View line) { return player.Owns(line["item_id"].Text()); });
    const std::string exchange = choice["exchange_reward_id"].Text();
    return isOwned && !exchange.empty() ? exchange : choice["id"].Text();
}

Json OpenConsumable(Call& call) {
    Player& me = call.Me();
    const View box = call.world.Row("item_consumable", call.Text("ItemId")), choices = box["rewards"];
    const std::int64_t amount = call.Count("Amount");
    Require(amount == 1 || box["is_consume_many_allowed"].Flag(), "That item is used one at a time.");
    me.Charge(call.Text("ItemId"), amount);
    std::vector<double> weights;
    for (const View& choice : choices.Items()) {
        // Floor and ceiling are both inside the range, hence the 1: a choice from 1 to 30 weighs
        // 30, one from 31 to 40 weighs 10.
        weights.push_back(choice["random_weight_ceiling"].Number() - choice["random_weight_floor"].Number() + 1);
    }
    // Openings are tallied by choice before anything is granted. Ownership is thus looked up once
    // per distinct choice, and equal picks all pay the same reward.
    std::map<std::size_t, std::int64_t> picks;
    for (std::int64_t opened = 0; opened < amount; ++opened) {
        // A random box falls back to its first choice when the draw yields none; any other box
        // takes the player's RewardIndex, which must be a valid index, for all its openings.
        ++picks[box["is_random"].Flag() ? call.world.random.Weighted(weights).value_or(0)
                                        : call.Int("RewardIndex", 0, std::int64_t(choices.Size()) - 1)];
    }
    for (const auto& [index, times] : picks) {
        me.Grant(RewardOf(me, choices.At(index)), times);
    }
    return me.Claim();
}

Json Buy(Call& call) {
    constexpr int PURCHASE_SUCCEEDED = 1;
    Player& me = call.Me();
    const std::string productId = call.Text("ProductId");
    const std::int64_t quantity = call.Count("Quantity");
    const View product = Purchase(me, call.Optional("CampaignId"), productId, call.Text("Currency"), quantity);
    // A product without an amount counts as one per purchase; amount 10 bought 3 times is shown as
    // 30.
    const Object received{{"ItemId", *product["ItemId"]},
                          {"Type", int(TypeOf(call.world, product["ItemId"].Text()))},
                          {"Amount", product["Amount"].Int(1) * quantity}};
    return me.Report({"InventoryItems", "Characters", "Wallet", "DrillsTickets", "ArenaTickets", "ShopConditions",
                      "GrowthPasses", "Subscriptions", "Stamina"},
                     {{"PurchaseStatus", PURCHASE_SUCCEEDED},
                      {"ReceiveProductList", Object{{productId, received}}},
                      {"ReceiveRewardList", me.granted},
                      {"SpecialOffersPurchased", Object()}});
}

Json RefreshShop(Call& call) {
    const Json campaign = RefreshCampaign(call.Me(), call.Text("CampaignId"));
    return call.Me().Report({"PlayerShopCondition", "PlayerWallet"}, {{"Current", campaign}, {"Next", campaign}});
}

} // namespace

// The shop catalogue needs only the player, so a lambda adapts it to the handler's form.
Routes ItemRoutes() {
    return {
        {"POST /api/stamina/refill", "5090001", BuyStamina},
        {"POST /api/stamina/refill_with_item", "5090001", RefillWithItem},
        {"POST /api/stamina/refill_with_expirable_item", "5090001", RefillWithExpirableItems},
        {"POST /api/DrillsTicket/refill", "5100001", BuyTickets<DRILLS_TICKETS>},
        {"POST /api/ArenaTicket/refill", "5290001", BuyTickets<ARENA_TICKETS>},
        {"POST /api/crafting/craft", "5120001", Craft},
        {"POST /api/ConsumableItem/claim-item", "5280001", OpenConsumable},
        {"GET /api/Shop/get", "6000001", [](Call& call) { return Json(Catalogue(call.Me())); }},
        {"GET /api/Shop/refresh", "6000003", RefreshShop},
        {"POST /api/Shop/purchase_campaign", "6000002", Buy},
    };
}

} // namespace sandbox
