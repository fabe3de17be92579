/*
 * Decides what the shop sells to a player, takes payment for it, and renews what has been sold
 * out. Products and campaigns come from the world's shop setting, while the player's record holds
 * the counts per product or campaign id in ShopConditions and the time of the last change in the
 * private ShopVisits. Purchase and RefreshCampaign raise those counts. CatchUpShop and
 * RefreshCampaign erase them again, which is all that a restock is. Products and campaigns share
 * both maps, so the same helpers serve either.
 */
#include "sandbox/rules/shop.h"

#include <algorithm>

namespace sandbox {

using namespace std::chrono;

namespace {

/// A shop condition is written as its name or as its number.
struct Condition {
    std::string_view name;
    int number;

    View In(View owner) const {
        const View conditions = owner["ShopConditions"];
        // The name wins when both spellings are present. With neither, the result is an empty
        // view, which callers read as the condition not being set.
        return conditions[name] ? conditions[name] : conditions[std::to_string(number)];
    }
};

constexpr Condition REFRESH_DAILY{"RefreshDaily", 0}, REFRESH_WEEKLY{"RefreshWeekly", 1},
    REFRESH_MONTHLY{"RefreshMonthly", 2}, REFRESH_SEASONAL{"RefreshSeasonal", 3}, RESTRICTION{"Restriction", 4},
    REFRESH_COST{"RefreshCost", 5}, FIRST_TIME_PURCHASE{"FirstTimePurchase", 6}, POPUP_PACKAGE{"PopupPackage", 9};

/// Refresh prices name their currency by number.
const std::map<std::int64_t, std::string> CURRENCY_NUMBERS = {
    {1, "SoftCurrency"},      {20, "ArenaCurrency"}, {21, "Pity"},          {22, "HardCurrency"},
    {24, "CraftingCurrency"}, {31, "TowerCurrency"}, {32, "RecurringShard"}};

View Products(const World& world) {
    return world.Setting("shop")["PlayerProductPriceList"];
}

// The setting groups campaigns by shop tab. This flattens them for callers that do not care about
// the tab.
std::vector<View> Campaigns(const World& world) {
    std::vector<View> campaigns;
    for (const View& tab : world.Setting("shop")["PlayerShopCampaignList"].Items()) {
        std::ranges::copy(tab.Items(), std::back_inserter(campaigns));
    }
    return campaigns;
}

View CampaignById(const World& world, const std::string& campaignId) {
    for (const View& campaign : Campaigns(world)) {
        if (campaign["ShopCampaignId"].Text() == campaignId) {
            return campaign;
        }
    }
    Refuse("The shop has no such campaign.");
}

std::int64_t Standing(const Player& player, const std::string& id, const Condition& condition) {
    // The player's entries know a condition by its number only, unlike the shop's definitions. A
    // condition without an entry counts as zero.
    return player["ShopConditions"][id].First("Condition", std::to_string(condition.number))["Value"].Int();
}

void RaiseStanding(Player& player, const std::string& id, const Condition& condition, std::int64_t amount) {
    const Node standings = player["ShopConditions"][id];
    if (const auto entry = standings.FindElement("Condition", std::to_string(condition.number))) {
        (*entry)["Value"].Add(amount);
    } else {
        standings.Append(Object{{"Condition", condition.number}, {"Value", amount}});
    }
    // CatchUpShop compares this time with the last restock. Without the stamp, a purchase made
    // today would be forgotten at the next catch-up.
    player.Private("ShopVisits")[id].Set(player.world.Now());
}

/// Forgets all but a first-time purchase, which holds for good.
void Restock(Player& player, const std::string& id) {
    // The whole entry stays, including the count of units bought, so a first-time product remains
    // sold out after every restock.
    if (!Standing(player, id, FIRST_TIME_PURCHASE)) {
        player["ShopConditions"].Erase(id);
    }
}

// The moment from which earlier purchases no longer count. The first schedule found decides, from
// daily to seasonal. Time::min means there is no restock, since no recorded visit lies before it.
Time LastRestock(const World& world, View owner) {
    if (const View time = REFRESH_DAILY.In(owner)) {
        // A daily condition may name its own time of day. Text that does not parse as one falls
        // back to the world's reset time.
        return LastDailyReset(world.Now(), ParseTimeOfDay(time.Text()).value_or(world.ResetTimeOfDay()));
    }
    if (const View day = REFRESH_WEEKLY.In(owner)) {
        return LastWeeklyReset(world.Now(), world.ResetTimeOfDay(), ParseWeekday(day.Text()));
    }
    if (const View day = REFRESH_MONTHLY.In(owner)) {
        return LastMonthlyReset(world.Now(), world.ResetTimeOfDay(), unsigned(day.Int(1)));
    }
    // Seasonal stock follows the blitz campaign that is running now, and is not renewed while
    // there is none.
    if (REFRESH_SEASONAL.In(owner)) {
        return world.RunningCampaign("blitz_mode_campaign")["start_date"].Date().value_or(Time::min());
    }
    return Time::min();
}

/// A first-time product stands in for its successor until it is bought, whether or not the campaign lists both.
std::vector<std::string> ProductsOnSale(const Player& player, View campaign) {
    // If A names B as its successor and the campaign lists A and B, the player sees only A before
    // buying it and only B afterwards. If just A is listed, B still takes its place. B is erased
    // before the replacement so that it cannot appear twice. The loop walks the untouched list
    // while the copy changes.
    const auto listed = campaign["ProductIdList"].Texts();
    auto ids = listed;
    for (const std::string& id : listed) {
        const std::string successor = FIRST_TIME_PURCHASE.In(Products(player.world)[id]).Text();
        if (successor != id && Products(player.world)[successor]) {
            std::erase(ids, successor);
            if (Standing(player, id, FIRST_TIME_PURCHASE)) {
                std::ranges::replace(ids, id, successor);
            }
        }
    }
    return ids;
}

Json CampaignFor(const Player& player, View campaign) {
    const auto ids = ProductsOnSale(player, campaign);
    // Works on a copy, because the product list differs per player and the setting is shared by
    // all of them.
    Json shown = *campaign;
    shown.as_object()["ProductIdList"] = Array(ids.begin(), ids.end());
    return shown;
}

bool IsOnSale(const Player& player, View campaign) {
    const auto offerEnds = player["PopupPackageExpire"][campaign["ShopCampaignId"].Text()].Date();
    // A popup package also needs a personal offer that has not run out. Without an expiry date the
    // comparison is false, so a package that was never offered is not on sale.
    return player.world.IsRunning(campaign, "StartDate", "EndDate") &&
           (!POPUP_PACKAGE.In(campaign) || player.world.Now() < offerEnds);
}

bool Sells(const Player& player, View campaign, const std::string& productId) {
    return IsOnSale(player, campaign) && std::ranges::count(ProductsOnSale(player, campaign), productId) > 0;
}

/// A product that no campaign lists is sold from other screens; any other needs a campaign that sells it now.
void RequireOnSale(const Player& player, const std::string& campaignId, const std::string& productId) {
    // Without a campaign id every campaign is searched. With one, only that campaign counts, and
    // the exception for unlisted products does not apply.
    const auto campaigns =
        campaignId.empty() ? Campaigns(player.world) : std::vector{CampaignById(player.world, campaignId)};
    // This looks at the plain list, whatever the dates. A product whose only campaign has ended
    // therefore still counts as listed and is refused.
    const auto lists = [&](View campaign) { return campaign["ProductIdList"].Contains(productId); };
    const auto sells = [&](View campaign) { return Sells(player, campaign, productId); };
    Require(std::ranges::any_of(campaigns, sells) || (campaignId.empty() && std::ranges::none_of(campaigns, lists)),
            "That product is not on sale.");
}

} // namespace

Object Catalogue(const Player& player) {
    const World& world = player.world;
    Json tabs = Object();
    for (const auto& [tab, campaigns] : world.Setting("shop")["PlayerShopCampaignList"].Members()) {
        for (const View& campaign : campaigns.Items()) {
            Node{tabs}[tab].Append(CampaignFor(player, campaign));
        }
    }
    Object catalogue{{"PlayerProductPriceList", Products(world) ? *Products(world) : Json(Object())},
                     {"PlayerShopCampaignList", tabs},
                     {"PlayerShopConditions", *player["ShopConditions"]}};
    // The copy is taken before the Next member is added, so the catalogue nests once.
    Json next = catalogue;
    catalogue["Next"] = std::move(next);
    catalogue["NextShopRefreshTime"] = FormatTime(world.Today() + days(1));
    return catalogue;
}

void CatchUpShop(Player& player) {
    const World& world = player.world;
    const auto restockIfDue = [&](const std::string& id, View schedule) {
        if (player["ShopConditions"][id] && player.Private("ShopVisits")[id].Date() < LastRestock(world, schedule)) {
            Restock(player, id);
        }
    };
    // Each entry is first checked against its product's own schedule. Campaign ids are found here
    // too, but they match no product and so have no schedule until the loop below.
    for (const std::string& id : player["ShopConditions"].Keys()) {
        restockIfDue(id, Products(world)[id]);
    }
    for (const View& campaign : Campaigns(world)) {
        const std::string campaignId = campaign["ShopCampaignId"].Text();
        // The campaign's own entry counts its paid refreshes, so renewing it brings the price back
        // to the first one. Its products follow the campaign's schedule in addition to their own.
        restockIfDue(campaignId, campaign);
        for (const std::string& id : ProductsOnSale(player, campaign)) {
            restockIfDue(id, campaign);
        }
        // OfferPackage records the campaign as shown, so this automatic offer is made once per
        // campaign, even after it has expired unused.
        if (POPUP_PACKAGE.In(campaign) && !player["SpecialOffersShown"][campaignId] &&
            world.IsRunning(campaign, "StartDate", "EndDate") &&
            player.Level() >= world.Rule("special_offer")["level"].Int()) {
            OfferPackage(player, campaignId);
        }
    }
}

void OfferPackage(Player& player, const std::string& campaignId) {
    World& world = player.world;
    Require(POPUP_PACKAGE.In(CampaignById(world, campaignId)), "That campaign is not a popup package.");
    // Both marks are written before the push, whose report is drawn from them. A repeated direct
    // call starts the hours anew.
    player["SpecialOffersShown"][campaignId].Set(world.Now());
    player["PopupPackageExpire"][campaignId].Set(world.Now() + hours(world.Rule("special_offer")["hours"].Int()));
    world.Push(player.Id(), "SEND_SPECIAL_OFFER",
               player.Report({"PlayerSpecialOfferShown", "PlayerPopupPackageExpire"}, {{"PlayerId", player.Id()}}),
               Payload::Compressed);
}

View Purchase(Player& player, const std::string& campaignId, const std::string& productId, const std::string& currency,
              std::int64_t quantity) {
    World& world = player.world;
    const View product = Products(world)[productId];
    Require(product, "The shop has no such product.");
    RequireOnSale(player, campaignId, productId);
    Require(product["PriceList"][currency], "The product has no price in that currency.");
    const bool isFirstTime = !FIRST_TIME_PURCHASE.In(product).Text().empty();

    // A first-time product can be bought once, whatever its restriction says, and a product
    // without a restriction is practically unlimited. With a limit of 5 and 3 already bought, a
    // quantity of 2 passes and 3 is refused.
    const std::int64_t limit = isFirstTime ? 1 : RESTRICTION.In(product).Int(INT32_MAX);
    Require(Standing(player, productId, RESTRICTION) + quantity <= limit, "That product is sold out.");

    // A free product carries the currency None in its price list, so it passes the price check
    // above and skips the charge.
    if (currency != "None") {
        player.Charge(currency, product["PriceList"][currency].Int() * quantity);
    }
    RaiseStanding(player, productId, RESTRICTION, quantity);
    const std::string content = product["ItemId"].Text();
    // The item id may name a reward group, which is granted once per unit, or a plain item. For an
    // item, an amount of 50 and a quantity of 3 give 150.
    if (world.Table("rewards")[content]) {
        player.Grant(content, quantity);
    } else {
        player.Give(content, product["Amount"].Int(1) * quantity, productId);
    }
    // This purchase makes the successor take the product's place, so the client is sent a new
    // catalogue. The standing has to be raised first, or the catalogue would still show the old
    // product.
    if (isFirstTime) {
        RaiseStanding(player, productId, FIRST_TIME_PURCHASE, 1);
        world.Push(player.Id(), "GET_SHOP", Catalogue(player), Payload::Compressed);
    }
    return product;
}

Json RefreshCampaign(Player& player, const std::string& campaignId) {
    const View campaign = CampaignById(player.world, campaignId);
    Require(IsOnSale(player, campaign), "That campaign is not running.");
    // The list of prices may also come as a text that holds its JSON.
    const View written = REFRESH_COST.In(campaign);
    const Json prices = (*written).is_string() ? ParseJson(written.Text()) : *written;
    // The number of refreshes already paid is the index into the prices: none paid picks the first
    // price, two paid the third. Past the end of the list the price is empty, its key matches no
    // currency, and the call is refused below.
    const View price = View(prices).At(Standing(player, campaignId, REFRESH_COST));
    const auto currency = CURRENCY_NUMBERS.find(price["Key"].Int());
    Require(currency != CURRENCY_NUMBERS.end(), "The campaign has no refresh left.");
    player.Charge(currency->second, price["Value"].Int());
    // Only the campaign's own count goes up here, and it is not among the products restocked next,
    // so each further refresh moves on to the next price.
    RaiseStanding(player, campaignId, REFRESH_COST, 1);
    for (const std::string& id : ProductsOnSale(player, campaign)) {
        Restock(player, id);
    }
    return CampaignFor(player, campaign);
}

} // namespace sandbox
