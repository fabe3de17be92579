/*
 * Checks how a shop price is worked out and shown, and how the shop manager keeps ownership and
 * the catalogue up to date. The first tests build small records by hand and need no backend, so
 * their sums can be followed in the code. The later ones sign in and fetch the catalogue, then
 * apply the same pricing to its campaigns, which ties the rule for discounts to the data it is
 * used on.
 */
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/shop/shop_manager.h"
#include "game/shop/shop_product_helper.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

// Prices and discounts are keyed by currency name. A discount is the share taken off, so 0.25 on a
// price of 100 leaves 75.
Shared<ProductData> Product(std::string id, Map<std::string, float> prices, Map<std::string, float> discounts = {}) {
    auto product = MakeShared<ProductData>();
    product->Id = std::move(id);
    product->PriceDict = std::move(prices);
    product->DiscountDict = std::move(discounts);
    return product;
}

TEST(ShopPricing, ACampaignCostsItsProductsPricedInTheCurrencyLessTheirDiscounts) {
    CampaignData campaign;
    campaign.SetId("bundle");
    campaign.SetPurchaseType(ShopPurchaseTypeEnum::SpecialOffer);
    // In HardCurrency, a costs 100 less a quarter, 75, and b costs its full 40, since its discount
    // is for the other currency. In SoftCurrency, b costs 900 less half, 450, and c adds 300. A
    // product without a price in the currency adds nothing.
    campaign.SetProducts({Product("a", {{"HardCurrency", 100}}, {{"HardCurrency", 0.25f}}),
                          Product("b", {{"HardCurrency", 40}, {"SoftCurrency", 900}}, {{"SoftCurrency", 0.5f}}),
                          Product("c", {{"SoftCurrency", 300}})});
    EXPECT_EQ(campaign.PurchaseType, ShopPurchaseTypeEnum::SpecialOffer);
    EXPECT_FLOAT_EQ(campaign.GetPrice(CurrencyId::HardCurrency), 75 + 40);
    EXPECT_FLOAT_EQ(campaign.GetPrice(CurrencyId::SoftCurrency), 450 + 300);
    // A currency in which no product is priced comes to zero and is not an error.
    EXPECT_FLOAT_EQ(campaign.GetPrice(CurrencyId::PityCurrency), 0);
    EXPECT_EQ(campaign.TryGetProductData("b"), campaign.Products[1]);
    EXPECT_FALSE(campaign.TryGetProductData("z"));
    // Setting the products replaces the earlier list, so an empty one brings the price back to
    // zero.
    campaign.SetProducts({});
    EXPECT_FLOAT_EQ(campaign.GetPrice(CurrencyId::HardCurrency), 0);
}

TEST(ShopPricing, TheProductDiscountIsTheFirstRateOfTheList) {
    // The answer is the rate of the first entry, and the second is not added to it. An empty list
    // and a null one both give no value, which is different from a discount of zero.
    const ShopProductHelper::PriceList discounts = {{"HardCurrency", 0.3f}, {"SoftCurrency", 0.1f}};
    const ShopProductHelper::PriceList none;
    EXPECT_EQ(ShopProductHelper::TryGetProductDiscount(&discounts), 0.3f);
    EXPECT_EQ(ShopProductHelper::TryGetProductDiscount(&none), std::nullopt);
    EXPECT_EQ(ShopProductHelper::TryGetProductDiscount(nullptr), std::nullopt);
}

TEST(ShopPricing, AGameCurrencyPriceShowsItsInlineIconBeforeTheAmount) {
    const ShopProductHelper::PriceList gems = {{"HardCurrency", 1200}};
    const std::optional<ProductPriceInfo> price = ShopProductHelper::TryGetDisplayPrice("gem-pack", &gems);
    ASSERT_TRUE(price);
    EXPECT_EQ(price->PriceText, "<sprite=2> 1,200");
    EXPECT_FLOAT_EQ(price->Price, 1200);
}

class ShopOwnership : public BackendTest {
protected:
    ShopOwnership() { SignIn(); }
    ShopManager& Shop() { return *Game().GetShopManager(); }
};

TEST_F(ShopOwnership, AnItemIsOwnedOnceTheInventoryHoldsItAndAForcedFetchBringsTheCatalogueAgain) {
    // This changes the server's record alone; the client's inventory learns of the potions from
    // the refresh that follows.
    Server().EditPlayer(R"({"InventoryItems": {"stamina_potion_s": {"ItemId": "stamina_potion_s", "Amount": 2}}})");
    RefreshPlayer();
    EXPECT_TRUE(Shop().IsItemAlreadyOwned("stamina_potion_s"));
    EXPECT_FALSE(Shop().IsItemAlreadyOwned("never_held_item"));

    // Adding the success flag counts successful answers only, so a failed fetch adds 0 and the
    // wait goes on until it times out.
    int received = 0;
    Shop().EventShopReceived.Add(Bind(&listener, [&](bool isSuccess, Shared<ShopModel>) { received += isSuccess; }));
    Shop().ForceGetShopData();
    ASSERT_TRUE(RunUntil([&] { return received > 0; }));
    EXPECT_TRUE(Shop().IsReadyToUseShop());
    Shop().ForceGetShopData();
    // Waiting for a count above 1 shows that a catalogue already held does not stop a forced
    // fetch.
    ASSERT_TRUE(RunUntil([&] { return received > 1; })) << "forcing again fetches again";
}

// The sandbox's catalogue gives its discounts as the rates that the game reads, so that a discounted campaign still
// costs something: the festival's box of 1,500 gems at 30% off comes to 1,050.
TEST_F(ShopOwnership, TheCataloguesDiscountsAreRatesThatLeaveEveryCampaignAPrice) {
    int received = 0;
    // The listener is added before the fetch is asked for, so the answer cannot arrive unheard.
    Shop().EventShopReceived.Add(Bind(&listener, [&](bool isSuccess, Shared<ShopModel>) { received += isSuccess; }));
    Shop().ForceGetShopData();
    ASSERT_TRUE(RunUntil([&] { return received > 0; }));
    int discounted = 0;
    for (const auto& [id, product] : Shop().ShopData()->PlayerProductPriceList) {
        for (const auto& [currency, rate] : product->DiscountList) {
            ++discounted;
            // A rate of 0 takes nothing off and a rate of 1 would give the product away. A
            // percentage in its place would turn the price negative: 1,500 x (1 - 30) = -43,500.
            EXPECT_GE(rate, 0) << id << " " << currency;
            EXPECT_LT(rate, 1) << id << " " << currency;
        }
    }
    // Without a single discount the range checks above would pass without having checked anything.
    EXPECT_GT(discounted, 0) << "the catalogue has discounts to check";
    for (const auto& [category, campaigns] : Shop().ShopData()->PlayerShopCampaignList) {
        for (const Shared<PlayerShopCampaign>& campaign : campaigns) {
            const Shared<CampaignData> data = Shop().GetCampaignData(*campaign);
            // Zero is allowed, because a campaign sold in another currency costs nothing in this
            // one.
            EXPECT_GE(data->GetPrice(CurrencyId::HardCurrency), 0) << campaign->ShopCampaignId;
            if (campaign->ShopCampaignId == "offer-maple")
                EXPECT_FLOAT_EQ(data->GetPrice(CurrencyId::HardCurrency), 1050);
        }
    }
}

} // namespace
} // namespace pellinor
