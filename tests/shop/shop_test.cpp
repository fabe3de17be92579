/*
 * Runs the shop manager against the test backend, from a purchase to the swap of the catalogue,
 * and checks the helper that reads limits and refresh costs. Purchase answers at once whether a
 * request was started, and its outcome comes through events once the backend has been awaited. The
 * fixture turns those events into short strings in one list, so a test can compare what was
 * announced and in which order. Balances are read from the client's wallet and from the server's
 * player. The refresh tests push a catalogue with a near refresh time and then let the seconds
 * pass.
 */
#include "engine/core/json.h"
#include "game/backend/hub/shop_getter.h"
#include "game/backend/models/shop_models.h"
#include "game/data/player/player_shop.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/foundation/time/time_manager.h"
#include "game/shop/shop_condition_helper.h"
#include "game/shop/shop_manager.h"
#include "sandbox/sandbox.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

// Used to count requests, which shows whether a refused purchase was sent at all.
constexpr char PURCHASE_PATH[] = "/api/Shop/purchase_campaign";
constexpr char CARDS[] = "store-card-cadet-1"; // 1500 SoftCurrency each, five at most

class ShopTest : public BackendTest {
protected:
    // The wallet is set on the server and then fetched, so both sides start from the same balance.
    // The listeners join after signing in, and a test that compares events clears the list just
    // before the step it watches.
    ShopTest() {
        SignIn();
        Server().EditPlayer(R"({"Wallet": {"SoftCurrency": 10000, "HardCurrency": 5000}})");
        RefreshPlayer();
        Shop().EventShopReceived.Add(Bind(
            &listener, [this](bool isSuccess, Shared<ShopModel>) { heard.push_back(isSuccess ? "shop" : "no shop"); }));
        Shop().EventPurchaseFinished.Add(
            Bind(&listener, [this](bool isSuccess, PurchaseStatusEnum status, Shared<PurchaseSuccessInfo>) {
                // The number of the status goes into the text, so "bought 1" checks the success
                // flag and the status in one comparison.
                heard.push_back(isSuccess ? "bought " + std::to_string(static_cast<int>(status)) : "not bought");
            }));
        Shop().EventPurchaseFailed.Add(Bind(&listener, [this](std::string id, PurchaseInternalFailureReason reason) {
            heard.push_back("failed " + id + " " + std::to_string(static_cast<int>(reason)));
        }));
        Shop().EventCurrencyInsufficient.Add(
            Bind(&listener, [this](CurrencyId currency) { heard.push_back("short of " + currency.Value()); }));
    }

    ShopManager& Shop() { return *Game().GetShopManager(); }
    // Looks in the current catalogue on each call. A purchase or a refresh can change that
    // catalogue, so tests call this again instead of keeping the reference.
    const PlayerShopCampaign& Campaign(const std::string& category) {
        return *Shop().ShopData()->PlayerShopCampaignList.at(category).at(0);
    }
    // The client's balance; the server's own is read with ReadPlayer.
    int Wallet(CurrencyId currency) {
        return Game().GetUserDataManager()->UserData().GetPlayerWallet().GetPlayerCurrency(currency);
    }
    /// A catalogue whose next refresh comes in `seconds`, pushed as the backend would.
    void PushCatalogue(int seconds, bool withNext) {
        // The copy shares its campaign objects with the current catalogue, so the end date set
        // below shows up there too, and in the successor made from it.
        ShopModel model = *Shop().ShopData();
        model.NextShopRefreshTime = ServerNow().AddSeconds(seconds);
        // The campaign ends at the very moment of the refresh, which makes it the one whose
        // standing the swap has to clear.
        model.PlayerShopCampaignList.at("SoftCurrency").at(0)->EndDate = model.NextShopRefreshTime;
        model.Next = withNext ? MakeShared<ShopModel>(*Shop().ShopData()) : nullptr;
        // Sends along the standing the player already has, so that losing it later is the work of
        // the swap and not of this push.
        model.PlayerShopConditions = Game().GetUserDataManager()->UserData().GetPlayerShopConditions().ShopConditions();
        Server().Push("GET_SHOP", ToJson(model), true);
        AwaitBackend();
    }
    // True once the player has condition records under this id, as after buying a limited product.
    bool HasStanding(const std::string& id) {
        return Game().GetUserDataManager()->UserData().GetPlayerShopConditions().ShopConditions().contains(id);
    }

    std::vector<std::string> heard;
};

TEST_F(ShopTest, AProductIsBoughtUpToItsLimitAndBothSidesAgree) {
    ASSERT_TRUE(Shop().IsReadyToUseShop()) << "signing in fetches the catalogue";
    // Held across the purchases on purpose: what is left is worked out from this product and the
    // player's records, so the same object must give 2 after three cards and 0 after five.
    const Shared<PlayerProductPrice> cards = Shop().ShopData()->PlayerProductPriceList.at(CARDS);
    heard.clear();
    EXPECT_TRUE(Shop().Purchase(Campaign("SoftCurrency"), CARDS, CurrencyId::SoftCurrency, 3));
    // The first request is still unanswered here, since the backend is awaited only afterwards.
    EXPECT_FALSE(Shop().Purchase(Campaign("SoftCurrency"), CARDS, CurrencyId::SoftCurrency, 1))
        << "one purchase at a time";
    AwaitBackend();
    // Searches the list because other events may be recorded around the purchase.
    ASSERT_TRUE(std::ranges::find(heard, "bought 1") != heard.end());
    EXPECT_EQ(ShopConditionHelper::TryGetProductLimit(*cards)->availablePurchaseLeft, 2);

    // Three and two make the limit of five, at a cost of 7500, which leaves 2500.
    EXPECT_TRUE(Shop().Purchase(Campaign("SoftCurrency"), CARDS, CurrencyId::SoftCurrency, 2));
    AwaitBackend();
    EXPECT_EQ(Wallet(CurrencyId::SoftCurrency), 10000 - 5 * 1500);
    EXPECT_EQ(Server().ReadPlayer("/Wallet/SoftCurrency"), std::to_string(10000 - 5 * 1500));
    ShopConditionHelper::Limit limit;
    EXPECT_TRUE(ShopConditionHelper::IsProductReachLimit(*cards, &limit));
    EXPECT_EQ(limit.maxPurchaseAmount, 5);
    EXPECT_EQ(limit.availablePurchaseLeft, 0);

    // The manager leaves the limit to the backend, which refuses the sixth.
    heard.clear();
    // The remaining 2500 covers another card at 1500, so the wallet check lets the request through
    // and the limit is the only reason left to refuse it.
    AllowError("NetworkBackendManager");
    ExpectError("ShopManager| Backend: Purchase has failed.");
    EXPECT_TRUE(Shop().Purchase(Campaign("SoftCurrency"), CARDS, CurrencyId::SoftCurrency, 1));
    AwaitBackend();
    // A refusal is announced twice, first as a finished purchase without success, then as a
    // failure with the product and the reason.
    EXPECT_EQ(heard, (std::vector<std::string>{"not bought", std::string("failed ") + CARDS + " 9"}));
    EXPECT_EQ(ShownErrors().back(), "6000002");
    // The refused purchase costs nothing, so the balance is the one from before it.
    EXPECT_EQ(Wallet(CurrencyId::SoftCurrency), 10000 - 5 * 1500);
}

TEST_F(ShopTest, TheLimitTextIsTheFirstLimitConditionsAndDailyWithoutOne) {
    const auto conditions = [](std::string_view json) { return FromJson<ShopConditionValues>(json); };
    // Restriction gives only the number of purchases and no period, so the text falls back to
    // daily, just as it does with no conditions at all.
    EXPECT_EQ(ShopConditionHelper::GetLimitConditionLocalizationKey(conditions(R"({"Restriction": "3"})")),
              "shop/refresh/daily");
    EXPECT_EQ(ShopConditionHelper::GetLimitConditionLocalizationKey({}), "shop/refresh/daily");
    EXPECT_EQ(ShopConditionHelper::GetLimitConditionString(conditions(R"({"Restriction": "3"})")), "Daily");
    EXPECT_EQ(ShopConditionHelper::GetLimitConditionLocalizationKey(
                  conditions(R"({"Restriction": "3", "RefreshMonthly": 1})")),
              "shop/refresh/monthly");
    EXPECT_EQ(ShopConditionHelper::GetLimitConditionLocalizationKey(
                  conditions(R"({"Restriction": "1", "FirstTimePurchase": "crowns-small"})")),
              "shop/limit/first-purchase");
}

// Each refresh takes the next step of the cost list, and past the last one the last step's price stays.
TEST_F(ShopTest, ACampaignRefreshCostsItsNextStepAndThenTheLastOne) {
    // The value is a JSON string that holds the list as text, hence the escaped quotes. In each
    // step Key is the currency and Value the price.
    const auto value = FromJson<JsonValue>(
        R"("[{\"Key\": \"1\", \"Value\": 50}, {\"Key\": \"1\", \"Value\": 100}, {\"Key\": \"2\", \"Value\": 20}]")");
    PlayerShopConditions& conditions = Game().GetUserDataManager()->UserData().GetPlayerShopConditions();
    // Gives the campaign a single RefreshCost record with the count written as a string, the way
    // the helper reads how many refreshes were used.
    const auto refreshedTimes = [&](int count) {
        auto refreshed = MakeShared<PlayerShopConditionModel>();
        refreshed->Condition = ShopConditionEnum::RefreshCost;
        refreshed->Value = FromJson<JsonValue>("\"" + std::to_string(count) + "\"");
        PlayerShopConditionTable table;
        table["a-campaign"].push_back(refreshed);
        conditions.SetData(table);
    };
    struct Case {
        int refreshes;
        int price;
        int currency;
        int left;
    };
    // No refresh yet gives step one, 50 of currency 1 with three left. One refresh gives step two
    // at 100 with two left. After three there is no fourth step, so the last one stays, 20 of
    // currency 2, with none left.
    for (const Case& c : {Case{0, 50, 1, 3}, Case{1, 100, 1, 2}, Case{3, 20, 2, 0}}) {
        SCOPED_TRACE(c.refreshes);
        refreshedTimes(c.refreshes);
        const auto info = ShopConditionHelper::TryGetRefreshInfoFromShopCondition(value, "a-campaign");
        ASSERT_TRUE(info);
        EXPECT_EQ(info->refreshPrice, c.price);
        EXPECT_EQ(info->refreshCurrency, CurrencyIdFromInt(c.currency));
        EXPECT_EQ(info->availableRefreshLeft, c.left);
        EXPECT_EQ(info->maxRefreshCount, 3);
    }
    // With no steps there is no price to offer, so the result is empty instead of a free refresh.
    EXPECT_FALSE(ShopConditionHelper::TryGetRefreshInfoFromShopCondition(FromJson<JsonValue>(R"("[]")"), "a-campaign"))
        << "an empty cost list";
}

TEST_F(ShopTest, TheWalletMustCoverEveryUnitBought) {
    // Enough for one card at 1500 but not for two at 3000, so the refusal below shows that the
    // amount is multiplied in.
    Server().EditPlayer(R"({"Wallet": {"SoftCurrency": 2000}})");
    RefreshPlayer();
    heard.clear();
    const std::size_t sent = Server().RequestCount(PURCHASE_PATH);
    ExpectError("ShopManager| Purchase : insufficient currencyId: SoftCurrency.");
    EXPECT_FALSE(Shop().Purchase(Campaign("SoftCurrency"), CARDS, CurrencyId::SoftCurrency, 2));
    EXPECT_EQ(heard, std::vector<std::string>{"short of SoftCurrency"});
    // Gives a request that was sent by mistake the time to arrive before the count is compared.
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount(PURCHASE_PATH), sent);

    ExpectError(
        "ShopManager| Purchase : price not found for CurrencyId: HardCurrency for productId: store-card-cadet-1.");
    EXPECT_FALSE(Shop().Purchase(Campaign("SoftCurrency"), CARDS, CurrencyId::HardCurrency, 1));
    // Neither refusal above may leave the shop busy: a purchase the wallet can pay for starts
    // right away and takes 1500 of the 2000.
    EXPECT_TRUE(Shop().Purchase(Campaign("SoftCurrency"), CARDS, CurrencyId::SoftCurrency, 1));
    AwaitBackend();
    EXPECT_EQ(Server().ReadPlayer("/Wallet/SoftCurrency"), "500");
}

TEST_F(ShopTest, AOneTimeProductGivesWayToItsSuccessorInTheCatalogue) {
    const std::string first = "crowns-small-first";
    heard.clear();
    EXPECT_TRUE(Shop().Purchase(Campaign("Rezozada"), first, CurrencyId::HardCurrency, 1));
    AwaitBackend();
    // Looked up after the backend has answered, so it is the list of the patched catalogue.
    const std::vector<std::string>& listed = Campaign("Rezozada").ProductIdList;
    EXPECT_TRUE(std::ranges::find(listed, first) == listed.end());
    // Counted, not just found, because adding the successor twice would also pass a search.
    EXPECT_EQ(std::ranges::count(listed, "crowns-small"), 1);
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[0], "shop") << "the catalogue is patched before the purchase is announced";
    EXPECT_EQ(heard[1], "bought 1");
}

TEST_F(ShopTest, TheNextCatalogueTakesOverAtItsTimeAndOnlyThenClearsTheStandingItEnds) {
    // Creates the standing that the rest of the test watches.
    ASSERT_TRUE(Shop().Purchase(Campaign("SoftCurrency"), CARDS, CurrencyId::SoftCurrency, 1));
    AwaitBackend();
    ASSERT_TRUE(HasStanding(CARDS));

    // Without a successor the catalogue and the player's standing stay, and the shop can be asked for again.
    AllowError("ShopGetter: ");
    PushCatalogue(30, false);
    // The getter counts as running while it waits for the refresh time.
    EXPECT_TRUE(Shop().Getter().IsProcessRunning());
    heard.clear();
    // One second past the refresh time, so the moment has surely been handled.
    Seconds(31);
    EXPECT_EQ(heard, std::vector<std::string>{"no shop"});
    EXPECT_TRUE(HasStanding(CARDS));
    EXPECT_FALSE(Shop().Getter().IsProcessRunning());
    // The getter has stopped by now, so asking for the shop must send exactly one new request.
    const std::size_t queued = Server().RequestCount("/api/ShopQueue/get");
    Shop().GetShopData();
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/ShopQueue/get"), queued + 1);

    // With one, the campaign that ends then loses its standing and its products' as the swap comes.
    PushCatalogue(30, true);
    heard.clear();
    // One second short of the refresh: the standing must still be there, although the successor is
    // already known.
    Seconds(29);
    EXPECT_TRUE(HasStanding(CARDS));
    // Brings the total to 31 seconds, just past the swap.
    Seconds(2);
    EXPECT_EQ(heard, std::vector<std::string>{"shop"});
    EXPECT_FALSE(HasStanding(CARDS));
    EXPECT_TRUE(Shop().Getter().IsProcessRunning()) << "the next fetch is waiting";
}

} // namespace
} // namespace pellinor
