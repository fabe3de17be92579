/*
 * Plays purchases through the real popups, from choosing an offer to the reward, and compares the
 * wallet on the server with the client's own. A test enters the lobby with a set wallet,
 * initializes the handler, gives it a product with its campaign, and then opens the popup and
 * presses its buttons. The handler holds one offer at a time, and that offer is cleared when a
 * purchase finishes or a new one cannot be resolved.
 */
#include "game/data/player/player_shop.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/shop/pack_purchase_popup_visualizer.h"
#include "game/shop/shop_manager.h"
#include "game/shop/shop_purchase_handler.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"
#include "journeys/lobby_journey.h"

namespace pellinor {
namespace {

constexpr char CARDS[] = "store-card-cadet-1"; // 1500 SoftCurrency for five cards, five at most

class ShopPurchaseJourney : public LobbyJourney {
protected:
    // The handler is disposed before the lobby is torn down, while the game it works with still
    // exists.
    void TearDown() override {
        if (handler)
            handler->Dispose();
        LobbyJourney::TearDown();
    }
    // Offers the product under the first campaign of its category. A product of a later campaign
    // has to be set by hand, as the pack test does.
    void Prepare(const std::string& productId, const std::string& category) {
        ShopManager& shop = *Game().GetShopManager();
        handler->SetPurchaseProductData(shop.ShopData()->PlayerProductPriceList.at(productId),
                                        shop.ShopData()->PlayerShopCampaignList.at(category).at(0));
    }
    // Reads the client's wallet, to be held against what the server has stored.
    int Held(CurrencyId currency) {
        return Game().GetUserDataManager()->UserData().GetPlayerWallet().GetPlayerCurrency(currency);
    }

    // Created with the fixture, before there is a lobby, so each test calls Initialize after
    // entering it.
    Owned<ShopPurchaseHandler> handler = MakeOwned<ShopPurchaseHandler>();
};

TEST_F(ShopPurchaseJourney, TheQuantityPopupBuysUpToTheLimitAndShowsTheRewards) {
    EnterLobby(R"({"Wallet": {"SoftCurrency": 5000}})");
    handler->Initialize();
    std::vector<std::string> confirmed;
    handler->EventPurchaseConfirmButtonClicked.Add(
        Bind(&listener, [&](const std::string& id) { confirmed.push_back(id); }));
    // Stores 2 as the part of the limit already used, so 5 - 2 = 3 cards can still be bought.
    Game().GetUserDataManager()->UserData().GetPlayerShopConditions().SetData(
        {{CARDS,
          {MakeShared<PlayerShopConditionModel>(
              PlayerShopConditionModel{ShopConditionEnum::Restriction, JsonValue::Parse("2")})}}});
    Prepare(CARDS, "SoftCurrency");
    EXPECT_EQ(handler->MaxPurchaseAmount(), 5);
    EXPECT_EQ(handler->AvailablePurchaseLeft(), 3) << "two of five are bought already";
    handler->ShowPurchasePopup();
    WaitFor("DefaultPurchasePopup");
    Seconds(0.6);
    EXPECT_EQ(TextOf("DefaultPurchasePopup/popupHeaderText"), "Confirm Purchase");
    Picture("shop-purchase-popup");

    // Both bounds meet at 3 here: three are left of the limit, and 5,000 pays for three at 1,500
    // with 500 over. The button for more is therefore off, while confirming stays possible.
    Tap("maxButton");
    EXPECT_EQ(handler->CurrentPurchaseCount(), 3);
    EXPECT_FALSE(Find<UIGenericSecondaryButton>("increaseButton")->IsInteractable());
    EXPECT_TRUE(Find<UIGenericSecondaryButton>("confirmButton")->IsInteractable()) << "4500 of the 5000 held";
    Picture("shop-purchase-popup-max");

    Press("DefaultPurchasePopup/confirmButton");
    // Three purchases of the product are confirmed by a single event, which carries the product's
    // id and not the quantity.
    EXPECT_EQ(confirmed, std::vector<std::string>{CARDS});
    WaitFor("GenericRewardPopup");
    // The server's record is read once its pending answers are in; 5,000 - 3 x 1,500 = 500 must
    // then stand on both sides.
    AwaitBackend();
    Picture("shop-purchase-reward");
    EXPECT_EQ(Server().ReadPlayer("/Wallet/SoftCurrency"), "500");
    EXPECT_EQ(Held(CurrencyId::SoftCurrency), 500);
    WaitUntilGone("DefaultPurchasePopup");
    EXPECT_EQ(handler->PurchaseProductRewardType(), RewardTypeEnum::None) << "a finished purchase clears the offer";
}

TEST_F(ShopPurchaseJourney, AnUnaffordableOrRefusedOfferOpensNothingAndSendsNothing) {
    EnterLobby(R"({"Wallet": {"SoftCurrency": 1000}})");
    handler->Initialize();
    std::vector<std::string> confirmed;
    handler->EventPurchaseConfirmButtonClicked.Add(
        Bind(&listener, [&](const std::string& id) { confirmed.push_back(id); }));
    Prepare(CARDS, "SoftCurrency");
    // Proves that an offer is really held, so that finding it gone further down means it was
    // cleared.
    ASSERT_EQ(handler->PurchaseItemId(), "card_cadet_1") << handler->AvailablePurchaseLeft();
    handler->ShowPurchasePopup();
    WaitFor("DefaultPurchasePopup");
    Seconds(0.6);
    // An offer that costs too much still opens its popup; what it loses is the confirm button.
    EXPECT_FALSE(Find<UIGenericSecondaryButton>("confirmButton")->IsInteractable()) << "1000 of 1500";

    // A product whose reward is unknown keeps nothing of the previous offer.
    Press("DefaultPurchasePopup/closeButton");
    WaitUntilGone("DefaultPurchasePopup");
    // A copy takes the unknown reward id, so the catalogue's own product stays whole.
    auto broken =
        MakeShared<PlayerProductPrice>(*Game().GetShopManager()->ShopData()->PlayerProductPriceList.at(CARDS));
    broken->RewardId = "no-such-reward";
    ExpectError("RewardGroupData for rewardID:no-such-reward doesn't exist in gamedata.");
    ExpectError("due to missing purchaseProductAssetData.");
    handler->SetPurchaseProductData(
        broken, Game().GetShopManager()->ShopData()->PlayerShopCampaignList.at("SoftCurrency").at(0));
    // The earlier offer had a reward type and purchases left. Both must fall back to their empty
    // values, or the popup could sell the old product under the new one's name.
    EXPECT_EQ(handler->PurchaseProductRewardType(), RewardTypeEnum::None);
    EXPECT_EQ(handler->AvailablePurchaseLeft(), 0);
    handler->ShowPurchasePopup();
    // Waits as long as the popup was given before, so that its absence is a result and not a
    // matter of looking too soon.
    Seconds(0.6);
    EXPECT_FALSE(IsVisible("DefaultPurchasePopup"));
    EXPECT_TRUE(confirmed.empty());
}

TEST_F(ShopPurchaseJourney, APackPopupListsEveryRewardAndBuysOnePack) {
    EnterLobby(R"({"Wallet": {"HardCurrency": 5000}})");
    handler->Initialize();
    // The offer is taken from the second campaign of the category, so the list must hold two
    // before it is indexed.
    ASSERT_EQ(Game().GetShopManager()->ShopData()->PlayerShopCampaignList.at("SpecialOffer").size(), 2u);
    ShopManager& shop = *Game().GetShopManager();
    handler->SetPurchaseProductData(shop.ShopData()->PlayerProductPriceList.at("offer-maple-box"),
                                    shop.ShopData()->PlayerShopCampaignList.at("SpecialOffer").at(1));
    handler->ShowPackPurchasePopup();
    WaitFor("PackPurchasePopup");
    Seconds(0.6);
    ASSERT_TRUE(handler->PackPopup()->CurrentPopup());
    EXPECT_EQ(Count(handler->PackPopup()->CurrentPopup()->RewardInfoNodes()), 2) << "tickets and shards";
    EXPECT_EQ(TextOf("purchaseLimitText"), "1/1 Daily") << "a bare restriction reads as daily";
    // The first character is Unicode's object replacement character, which holds the place of the
    // inline currency icon in the text.
    EXPECT_EQ(TextOf("confirmButtonText"), "\uFFFC 1,500") << "the price with its currency, as on the card";
    Picture("shop-pack-purchase-popup");

    Press("PackPurchasePopup/confirmButton");
    WaitFor("GenericRewardPopup");
    AwaitBackend();
    // One pack at 1,500 leaves 5,000 - 1,500 = 3,500, on the server and in the client's wallet
    // alike.
    EXPECT_EQ(Server().ReadPlayer("/Wallet/HardCurrency"), "3500");
    EXPECT_EQ(Held(CurrencyId::HardCurrency), 3500);
    WaitUntilGone("PackPurchasePopup");
}

} // namespace
} // namespace pellinor
