/*
 * Checks the special offer manager without any screens: which campaigns and products it offers as
 * they are pushed and bought, and when its seen record comes from memory or from the preferences.
 * Server edits and pushes reach the manager through the player data, so the tests wait for the
 * backend before they read it. Both tests restart the game midway, to look for doubled listeners
 * and to drop the cached record.
 */
#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/data/player/user_data_manager.h"
#include "game/shop/shop_manager.h"
#include "game/shop/shop_product_helper.h"
#include "game/shop/special_offer_popup_manager.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

class SpecialOffersTest : public BackendTest {
protected:
    SpecialOffersTest() {
        // The special events look for their player while a restart clears it.
        AllowError("TryGetSpecialEventRefreshDuration: no player data");
        SignIn();
        // The edit touches the server's copy alone, and the refresh brings it to the client. The
        // balance has to cover the kit bought below.
        Server().EditPlayer(R"({"Wallet": {"HardCurrency": 5000}})");
        RefreshPlayer();
    }
    SpecialOfferPopupManager& Offers() { return *Game().GetSpecialOfferPopupManager(); }
};

TEST_F(SpecialOffersTest, APopupPackageIsOfferedWhileItHasTimeAndSomethingToBuy) {
    EXPECT_TRUE(Offers().GetSortedPurchasableRemainingCampaigns()->empty()) << "nothing shown to the player yet";
    int updates = 0;
    Offers().EventSpecialOfferUpdated.Add(Bind(&listener, [&] { ++updates; }));
    Game().RestartGame(false, false, false);
    SignIn();
    // Signing in twice after a restart is deliberate: a listener added at each sign-in would relay
    // one push several times.
    SignIn();
    // Drops the updates that the sign-ins themselves raised, so that the count covers the push
    // alone.
    updates = 0;
    Server().SendSpecialOffer("offer-freshman");
    AwaitBackend();
    EXPECT_EQ(updates, 1) << "one relay however often the player signed in";

    const auto campaigns = Offers().GetSortedPurchasableRemainingCampaigns();
    ASSERT_TRUE(campaigns);
    ASSERT_EQ(campaigns->Keys(), std::vector<std::string>{"offer-freshman"});
    EXPECT_GT(campaigns->at("offer-freshman").TotalSeconds(), 0);
    const auto products = Offers().GetSortedRemainingProductsByCampaigns(*campaigns);
    ASSERT_EQ(products.Keys(), std::vector<std::string>{"offer-freshman-kit"});
    // The product carries its campaign, and the time left on it must agree to the tick with the
    // time in the campaign table.
    EXPECT_EQ(ShopProductHelper::GetExpirationTimeSpan(*products.at("offer-freshman-kit").Campaign).Ticks(),
              campaigns->at("offer-freshman").Ticks());

    EXPECT_EQ(Offers().GetAvailableFeaturedProducts().size(), 1u) << "the popup package's kit is not featured";
    EXPECT_EQ(Offers().GetSortedRemainingFeaturedProductsByCampaigns().Keys(),
              std::vector<std::string>{"offer-maple-box"});

    ShopManager& shop = *Game().GetShopManager();
    // A true result comes before the backend has answered. The sale is proved by the empty
    // campaign table after the wait.
    ASSERT_TRUE(
        shop.Purchase(*products.at("offer-freshman-kit").Campaign, "offer-freshman-kit", CurrencyId::HardCurrency, 1));
    AwaitBackend();
    EXPECT_TRUE(Offers().GetSortedPurchasableRemainingCampaigns()->empty()) << "bought out, though time is left";
}

TEST_F(SpecialOffersTest, TheSeenRecordIsReadUntilASaveCachesIt) {
    PlayerPrefsSpecialOfferSeenData record = Offers().GetPlayerPrefsSeenData();
    EXPECT_TRUE(record.SeenOffers.empty());
    record.SeenOffers = {"offer-freshman-kit"};
    Offers().SavePlayerPrefsSeenData(record);
    EXPECT_EQ(Offers().GetPlayerPrefsSeenData().SeenOffers, record.SeenOffers);
    // The save above cached the record, so the raw writes below would go unseen without a restart
    // to drop the cache.
    Game().RestartGame(false, false, false);
    SignIn();
    // The key ends in the player's code, so it is built after the sign-in.
    const std::string key = "SeenOffersData:" + Game().GetUserDataManager()->GetUserCode();
    Service<Preferences>().SetString(key, R"({"SeenOffers": ["a"], "SeenDailyOffers": []})");
    EXPECT_EQ(Offers().GetPlayerPrefsSeenData().SeenOffers, std::vector<std::string>{"a"});
    Service<Preferences>().SetString(key, R"({"SeenOffers": ["b"], "SeenDailyOffers": []})");
    EXPECT_EQ(Offers().GetPlayerPrefsSeenData().SeenOffers, std::vector<std::string>{"b"}) << "not cached by a read";
}

} // namespace
} // namespace pellinor
