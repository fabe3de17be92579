/*
 * Checks which currency a player is offered when they hold too few invitations for a roll. Each
 * case sets the wallet on the test server, puts a price list on the exchange product, asks for an
 * offer for a roll of ten, and compares the currency, price and amounts. Wallet and price list are
 * shared state, so both must be in place before the offer is requested.
 */
#include "game/backend/models/shop_models.h"
#include "game/data/player/user_data_manager.h"
#include "game/recruitment/states/recruitment_menu_state.h"
#include "game/shop/shop_manager.h"
#include "game/shop/shop_product_helper.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

constexpr char EXCHANGE[] = "exchange-gilded-invitation";

/// A roll of ten invitations with four held, against an exchange product whose prices are gems then crowns.
class RecruitmentExchangeOfferTest : public BackendTest {
protected:
    RecruitmentExchangeOfferTest() {
        SignIn();
        // Sign-in starts backend work that has to finish before the shop data can be edited.
        AwaitBackend();
    }
    // The argument is a bare JSON fragment that is joined to the ticket count; doubled braces are
    // how fmt writes a literal brace. The refresh brings the server's edit into the player data
    // that the offer reads.
    void Hold(std::string_view wallet) {
        Server().EditPlayer(fmt::format(R"({{"Wallet": {{"LimitGachaTicket": 4, {}}}}})", wallet));
        RefreshPlayer();
    }
    // Replaces the product's list in the live shop data, so it holds for later offers in the same
    // test until it is called again.
    void Price(ShopProductHelper::PriceList prices) {
        const Shared<ShopModel>& shop = Game().GetShopManager()->ShopData();
        ASSERT_TRUE(shop);
        shop->PlayerProductPriceList.at(EXCHANGE)->PriceList = std::move(prices);
    }
    static RecruitmentExchangeOffer Offer(const std::string& product = EXCHANGE) {
        return BaseRecruitmentState::TryExchangeCurrency(CurrencyId::LimitGachaTicket, 10, product);
    }
};

// The player lacks 10 - 4 = 6 invitations, and prices are per invitation: 6 * 30 = 180
// HardCurrency or 6 * 50 = 300 SoftCurrency. Prices are tried in list order, and the first one the
// wallet covers wins.
TEST_F(RecruitmentExchangeOfferTest, TheFirstPriceThatCanBePaidIsOfferedOrElseTheLastTried) {
    Price({{"HardCurrency", 30}, {"SoftCurrency", 50}});
    struct Case {
        const char* wallet;
        CurrencyId currency;
        int price;
        int shownAmount;
        bool isEnough;
    };
    for (const Case& each : {
             // Neither pays: the last currency tried is named, with what the player holds of it.
             Case{R"("HardCurrency": 100, "SoftCurrency": 100)", CurrencyId::SoftCurrency, 300, 100, false},
             // The first pays: the amount shown is the roll currency's.
             Case{R"("HardCurrency": 200, "SoftCurrency": 100)", CurrencyId::HardCurrency, 180, 4, true},
             // The second pays when the first does not.
             Case{R"("HardCurrency": 100, "SoftCurrency": 300)", CurrencyId::SoftCurrency, 300, 4, true},
         }) {
        Hold(each.wallet);
        const RecruitmentExchangeOffer offer = Offer();
        EXPECT_TRUE(offer.HasOffer) << each.wallet;
        EXPECT_EQ(offer.ExchangeAmount, 6) << each.wallet;
        EXPECT_EQ(offer.ExchangeCurrency, each.currency) << each.wallet;
        EXPECT_EQ(offer.ExchangePrice, each.price) << each.wallet;
        // The meaning of this amount depends on the outcome: 100 is the SoftCurrency held when
        // nothing can be paid, while 4 is the invitations held when a price can be.
        EXPECT_EQ(offer.CurrentAmount, each.shownAmount) << each.wallet;
        EXPECT_EQ(offer.IsEnoughCurrency, each.isEnough) << each.wallet;
    }
}

// An empty list still counts as an offer, but one with no currency that cannot be paid, however
// much the player holds. A product that cannot be found gives no offer at all, so callers must
// check HasOffer and IsEnoughCurrency separately.
TEST_F(RecruitmentExchangeOfferTest, AnEmptyPriceListOffersNothingPayableAndAnUnknownProductNoExchange) {
    Hold(R"("HardCurrency": 1000)");
    Price({});
    const RecruitmentExchangeOffer empty = Offer();
    EXPECT_TRUE(empty.HasOffer);
    EXPECT_EQ(empty.ExchangeCurrency, CurrencyId::None);
    EXPECT_FALSE(empty.IsEnoughCurrency);

    ExpectError("There is no product price of id [exchange-unknown]");
    ExpectError("There is an product id [exchange-unknown] for exchange");
    EXPECT_FALSE(Offer("exchange-unknown").HasOffer);
    EXPECT_FALSE(Offer("").HasOffer);
}

} // namespace
} // namespace pellinor
