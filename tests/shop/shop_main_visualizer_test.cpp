/*
 * Checks the texts, button states and counts that the exchange list, the arena groups and the
 * refresh area would show, without opening the page. A test enters the lobby, creates the
 * visualizer, sets the wallet and the purchase record, and then has copies of catalogue entries
 * converted into display models. The conversion reads the player's state at that moment, so the
 * state has to be set first. The arena visualizer is built on the exchange list's one and is
 * disposed before it.
 */
#include "game/data/player/player_shop.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/shop/shop_manager.h"
#include "game/shop/visualizers/shop_arena_visualizer.h"
#include "game/shop/visualizers/shop_main_visualizer.h"
#include "game/ui/text_style_utilities.h"
#include "journeys/lobby_journey.h"

namespace pellinor {
namespace {

constexpr char CARDS[] = "store-card-cadet-1"; // five at most

/// The exchange list's models as the catalogue and the wallet make them, without the page.
class ShopMainVisualizerTest : public LobbyJourney {
protected:
    // The visualizer is disposed without a check for null, so each test has to create one. It goes
    // first, while the lobby it was made in still stands.
    void TearDown() override {
        visualizer->Dispose();
        LobbyJourney::TearDown();
    }
    UserDataModel& User() { return Game().GetUserDataManager()->UserData(); }
    // Copies the catalogue's card product and replaces its prices with a single one. The copy
    // keeps the product's id and its limit of five, and the shared catalogue is left untouched for
    // later reads.
    Shared<PlayerProductPrice> Product(float price, const std::string& currency = "SoftCurrency") {
        auto product =
            MakeShared<PlayerProductPrice>(*Game().GetShopManager()->ShopData()->PlayerProductPriceList.at(CARDS));
        product->PriceList = {{currency, price}};
        return product;
    }
    // Copies the first SoftCurrency campaign and replaces its conditions as a whole, so an empty
    // argument gives a campaign with none rather than with those of the catalogue.
    Shared<PlayerShopCampaign> Campaign(ShopConditionValues conditions) {
        auto campaign = MakeShared<PlayerShopCampaign>(
            *Game().GetShopManager()->ShopData()->PlayerShopCampaignList.at("SoftCurrency").at(0));
        campaign->ShopConditions = std::move(conditions);
        return campaign;
    }
    // Records how many of the cards the player has bought, as the used part of the product's
    // restriction. Bought(4) leaves 5 - 4 = 1 for sale. The player's whole set of shop conditions
    // is replaced, so nothing carries over from one case to the next.
    void Bought(int count) {
        User().GetPlayerShopConditions().SetData(
            {{CARDS,
              {MakeShared<PlayerShopConditionModel>(PlayerShopConditionModel{
                  ShopConditionEnum::Restriction, JsonValue::Parse(std::to_string(count))})}}});
    }
    // Runs the full conversion on a list of one. Besides giving the model, this leaves the
    // visualizer with a converted SoftCurrency category, which the availability check reads
    // afterwards.
    UIShopProductNodeModel Node(const Shared<PlayerProductPrice>& product) {
        const auto model = visualizer->ConvertToPanelModel(Campaign({}), {product}, ShopCategoryType::SoftCurrency);
        EXPECT_TRUE(model && model->ProductModels.size() == 1);
        return model->ProductModels.at(0);
    }

    // Empty until a test fills it, which has to wait until the lobby has been entered.
    Owned<ShopMainVisualizer> visualizer;
};

TEST_F(ShopMainVisualizerTest, PriceStockAndTheAvailableCountFollowTheWalletAndTheLimit) {
    EnterLobby();
    visualizer = MakeOwned<ShopMainVisualizer>();
    struct Case {
        int held;
        float price;
        int bought;
        bool isBuyable;
        std::string amount;
        std::string priceText;
    };
    // The price is coloured when the wallet falls short and not when the stock has run out, so the
    // sold-out rows below expect a plain 10.
    const std::string red = TextStyleUtilities::Colored("2.9", ColorStyleEnum::ColorStatusErrorText);
    // The 2.9 rows show the rounding: the charge is the whole part, 2, so a wallet of 2 can buy
    // and a wallet of 1 cannot, while the label keeps 2.9 in both. The amount text is what is left
    // over the limit: with 7 bought it is 5 - 7 = -2, which is shown as it is and not raised to
    // zero.
    for (const Case& c : {
             Case{1500, 1500, 0, true, "5/5", "1500"}, // exactly the price is enough
             Case{250000, 100000, 0, true, "5/5", "100000"},
             Case{250000, 250000, 0, true, "5/5", "250000"}, // no exponent
             Case{2, 2.9f, 0, true, "5/5", "2.9"},           // the whole part of the price is paid
             Case{1, 2.9f, 0, false, "5/5", red}, Case{0, 0, 4, true, "1/5", "0"},          // free, with one left
             Case{9999, 10, 5, false, "0/5", "10"}, Case{9999, 10, 7, false, "-2/5", "10"}, // bought past the limit
         }) {
        // Wallet and purchase count go in before the conversion, because the model holds finished
        // texts and does not follow later changes.
        User().GetPlayerWallet().SetPlayerCurrency(CurrencyId::SoftCurrency, c.held);
        Bought(c.bought);
        const UIShopProductNodeModel node = Node(Product(c.price));
        const std::string label = std::to_string(c.held) + " for " + std::to_string(c.price);
        EXPECT_EQ(node.ItemAmountString, c.amount) << label;
        EXPECT_EQ(node.PurchasePriceString, c.priceText) << label;
        ASSERT_TRUE(node.PurchaseButton);
        EXPECT_EQ(node.PurchaseButton->IsButtonDisabled, !c.isBuyable) << label;
        // Answers from the products of the last conversion, so it must come after the Node call of
        // the same case.
        EXPECT_EQ(visualizer->HasShopCategoryAvailableItem(ShopCategoryType::SoftCurrency), c.isBuyable) << label;
        EXPECT_EQ(visualizer->GetAvailableProductAmount(CARDS), 5 - c.bought) << label;
    }

    // Without a restriction a product shows no amount and cannot be bought; an unknown currency cannot pay.
    auto unlimited = Product(10);
    unlimited->ShopConditions.clear();
    EXPECT_EQ(Node(unlimited).ItemAmountString, "");
    EXPECT_TRUE(Node(unlimited).PurchaseButton->IsButtonDisabled);
    EXPECT_TRUE(Node(Product(10, "NoSuchCoin")).PurchaseButton->IsButtonDisabled);
    EXPECT_FALSE(visualizer->HasShopCategoryAvailableItem(ShopCategoryType::Blitz)) << "nothing converted yet";
}

// An arena group reads its campaign as the server sent it: a campaign sent without conditions has no refresh text,
// one whose conditions name no refresh says it refreshes, with no time.
TEST_F(ShopMainVisualizerTest, AnArenaGroupHasARefreshTextUnlessItsCampaignCameWithoutConditions) {
    EnterLobby();
    visualizer = MakeOwned<ShopMainVisualizer>();
    // Takes the exchange list's visualizer by pointer, so that one must be created earlier and
    // outlive this one. Disposing the arena at the end of the body and the other in TearDown keeps
    // that order.
    ShopArenaVisualizer arena(visualizer.Get());
    // Each `conditions` text is spliced into a JSON object after the campaign's id, which is why
    // it starts with a comma. The empty text leaves the field out altogether.
    const struct {
        std::string conditions;
        std::optional<std::string> text;
    } cases[] = {{"", std::nullopt},
                 {R"(, "ShopConditions": null)", std::nullopt},
                 {R"(, "ShopConditions": {})", "Refreshes in "},
                 {R"(, "ShopConditions": {"Restriction": "3"})", "Refreshes in "}};
    for (const auto& c : cases) {
        const auto campaign = FromJson<PlayerShopCampaign>(R"({"ShopCampaignId": "arena-1")" + c.conditions + "}");
        // A missing field and an explicit null both read as no conditions, while an empty object
        // reads as conditions that are present but hold nothing. The refresh text depends on that
        // difference.
        EXPECT_EQ(campaign.ShopConditions.has_value(), c.text.has_value()) << c.conditions;
        EXPECT_EQ(arena.GetRefreshDetailString(campaign), c.text) << c.conditions;
    }
    // Its products write their prices as the exchange list does.
    User().GetPlayerWallet().SetPlayerCurrency(CurrencyId::SoftCurrency, 250000);
    // The list is handed over by address, so it needs a name that lives through the call. Holding
    // 250,000 against a price of 100,000 keeps the price text uncoloured.
    const std::vector<Shared<PlayerProductPrice>> products = {Product(100000)};
    const auto nodes = arena.ConvertDatasToUIShopProductNodeModels(&products);
    ASSERT_TRUE(nodes && nodes->size() == 1);
    EXPECT_EQ(nodes->at(0).PurchasePriceString, "100000");
    arena.Dispose();
}

// A refresh whose value cannot be read is logged with the condition's name, by the arena's groups and the refresh area.
TEST_F(ShopMainVisualizerTest, AnUnreadableRefreshIsLoggedWithTheConditionsName) {
    EnterLobby();
    visualizer = MakeOwned<ShopMainVisualizer>();
    ShopArenaVisualizer arena(visualizer.Get());
    // Expected errors are announced before the calls that log them. The first comes from reading
    // the value as a time span, and the other two name the caller that was left without a text.
    ExpectError("can't get time span with shopCondition : RefreshWeekly and value : someday");
    ExpectError("GetRefreshDetailString: can't get refresh time string with refresh shopCondition RefreshWeekly and "
                "value someday");
    ExpectError("ConvertShopCampaignToUIRefreshModel: can't get refresh time string with refresh shopCondition "
                "RefreshWeekly and value someday");
    const Shared<PlayerShopCampaign> campaign =
        Campaign({{ShopConditionEnum::RefreshWeekly, JsonValue::Parse("\"someday\"")}});
    // An unreadable time leaves the arena group without a text and the refresh area without a
    // model, rather than with a text that lacks its time.
    EXPECT_EQ(arena.GetRefreshDetailString(*campaign), std::nullopt);
    EXPECT_FALSE(visualizer->ConvertShopCampaignToUIRefreshModel(*campaign));
    arena.Dispose();
}

TEST_F(ShopMainVisualizerTest, TheRefreshAreaSaysWhenAndWhatARefreshCosts) {
    EnterLobby();
    visualizer = MakeOwned<ShopMainVisualizer>();
    // Empty conditions give no refresh area at all, whereas an arena group with empty conditions
    // still gets its text.
    EXPECT_FALSE(visualizer->ConvertShopCampaignToUIRefreshModel(*Campaign({})));

    // Neither a refresh nor a cost: the text without a time and no button.
    const auto bare = visualizer->ConvertShopCampaignToUIRefreshModel(
        *Campaign({{ShopConditionEnum::Restriction, JsonValue::Parse("\"3\"")}}));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->RefreshDetailString, "Refreshes in ");
    EXPECT_FALSE(bare->IsRefreshButtonAvailable);

    const auto seasonal = visualizer->ConvertShopCampaignToUIRefreshModel(
        *Campaign({{ShopConditionEnum::RefreshSeasonal, JsonValue::Parse("\"BossRaid\"")}}));
    ASSERT_TRUE(seasonal);
    // Compared by its beginning, because the rest of the text tells the time left and changes with
    // the clock.
    EXPECT_TRUE(seasonal->RefreshDetailString.starts_with(
        TextStyleUtilities::Colored("Next season in", ColorStyleEnum::ColorShopNextSeasonIn)))
        << seasonal->RefreshDetailString;

    // One coin short of the refresh cost of 2,000, the closest amount that must still disable the
    // button.
    User().GetPlayerWallet().SetPlayerCurrency(CurrencyId::SoftCurrency, 1999);
    const auto paid = visualizer->ConvertShopCampaignToUIRefreshModel(
        *Game().GetShopManager()->ShopData()->PlayerShopCampaignList.at("SoftCurrency").at(0));
    ASSERT_TRUE(paid);
    EXPECT_TRUE(paid->IsRefreshButtonAvailable);
    EXPECT_TRUE(paid->RefreshButton.IsButtonDisabled) << "2000 to refresh, 1999 held";
    // The cost is the second text parameter. It is written with a thousands separator, unlike the
    // product prices, where 100000 has none.
    EXPECT_EQ(paid->RefreshButton.ButtonTextParam.at(1),
              TextStyleUtilities::Colored("2,000", ColorStyleEnum::ColorStatusErrorText));
}

} // namespace
} // namespace pellinor
