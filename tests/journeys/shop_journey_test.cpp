#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "game/data/player/player_shop.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/services/localization/localization_helper.h"
#include "game/shop/shop_manager.h"
#include "game/shop/states/shop_menu_state.h"
#include "game/shop/visualizers/shop_main_visualizer.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"
#include "journeys/lobby_journey.h"

namespace pellinor {
namespace {

constexpr char CARDS[] = "store-card-cadet-1"; // 1500 SoftCurrency each, five at most

class ShopJourney : public LobbyJourney {
protected:
    void EnterLobby(std::string_view playerPatch = {}) {
        LobbyJourney::EnterLobby(playerPatch);
        Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    }
    ShopMenuState& Shop() const {
        return static_cast<ShopMenuState&>(*Menus().TryGetStateByIndex(MenuStateTypeEnum::Shop));
    }
    void WaitForShop() {
        WaitUntil(
            [this] { return Menus().IsCurrentState(MenuStateTypeEnum::Shop) && Shop().IsShopPanelLoadCompleted(); },
            "the shop");
        WaitFor("productTemplate");
        Seconds(0.9);
    }
    bool IsTab(ShopStateTypeEnum tab) const {
        return Shop().TabsController() && Shop().TabsController()->IsCurrentState(tab);
    }
    UIShopPanel& Panel() const { return *Shop().ShopMainVisualizer()->MainShopPanel(); }
    int Held(CurrencyId currency) {
        return Game().GetUserDataManager()->UserData().GetPlayerWallet().GetPlayerCurrency(currency);
    }
    int Bought(const std::string& productId) {
        return Game().GetUserDataManager()->UserData().GetPlayerShopConditions().GetShopProductRestrictionCount(
            productId);
    }
    int NodeOf(const std::string& productId) const {
        const auto& nodes = Panel().ProductNodes();
        for (int position = 0; position < Count(nodes); ++position)
            if (nodes[position]->ProductID() == productId)
                return position;
        return -1;
    }
    void Buy(int quantity) {
        const int node = NodeOf(CARDS);
        ASSERT_GE(node, 0);
        Press("productTemplate[" + std::to_string(node) + "]/purchaseButton");
        WaitFor("DefaultPurchasePopup");
        Seconds(0.6);
        for (int step = 1; step < quantity; ++step)
            Press("increaseButton");
        Press("DefaultPurchasePopup/confirmButton");
        WaitFor("GenericRewardPopup");
        AwaitBackend();
        WaitFor("GenericRewardPopup/closeButton");
        Seconds(0.8);
        Tap("GenericRewardPopup/closeButton");
        WaitUntilGone("GenericRewardPopup");
        Seconds(0.3);
    }
};

TEST_F(ShopJourney, TheLobbyOpensTheGeneralStoreAndTheTabsSwitchTheGoods) {
    EnterLobby(R"({"Wallet": {"SoftCurrency": 20000}})");
    Press("shopButton");
    WaitForShop();
    ASSERT_TRUE(IsTab(ShopStateTypeEnum::General)) << "the general store sorts first among the exchange tabs";
    EXPECT_EQ(Panel().CurrentTab(), UIShopTabTypeEnum::General);
    EXPECT_TRUE(Panel().IsExchangeShopShown());
    const int shown = Count(Panel().ProductNodes());
    EXPECT_GE(shown, 6);
    const int cards = NodeOf(CARDS);
    ASSERT_GE(cards, 0);
    EXPECT_EQ(TextOf("productTemplate[" + std::to_string(cards) + "]/amount"), "5/5");
    EXPECT_TRUE(Find<UIGenericSecondaryButton>("productTemplate[" + std::to_string(cards) + "]/purchaseButton")
                    ->IsInteractable());
    EXPECT_TRUE(TextOf("refreshText").starts_with("Refreshes in ")) << TextOf("refreshText");
    EXPECT_TRUE(IsVisible("refreshButton")) << "the general store sells a refresh";
    Picture("shop-general");

    // A paid refresh asks first, then pays the first of its prices and re-rolls the goods.
    Press("refreshButton");
    WaitFor("ConfirmPopup");
    Seconds(0.6);
    EXPECT_EQ(TextOf("ConfirmPopup/titleText"), "Refresh Shop");
    Picture("shop-refresh-confirm");
    Press("ConfirmPopup/confirmButton");
    AwaitBackend();
    WaitUntilGone("ConfirmPopup");
    Seconds(0.6);
    EXPECT_EQ(Server().ReadPlayer("/Wallet/SoftCurrency"), "18000");
    EXPECT_EQ(Held(CurrencyId::SoftCurrency), 18000);

    Press("blitzTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::Blitz); }, "the blitz store");
    Seconds(0.6);
    EXPECT_EQ(Panel().CurrentTab(), UIShopTabTypeEnum::Blitz);
    EXPECT_EQ(Count(Panel().ProductNodes()), 4);
    EXPECT_FALSE(IsVisible("refreshButton")) << "the blitz store has no paid refresh";
    EXPECT_FALSE(Find<UIGenericSecondaryButton>("productTemplate[0]/purchaseButton")->IsInteractable())
        << "no blitz coins held";
    Picture("shop-blitz");

    Press("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
    EXPECT_FALSE(IsVisible("productTemplate"));
}

TEST_F(ShopJourney, TheHeaderBarsHardCurrencyPlusOpensTheShopFromTheLobbyAndFromInside) {
    EnterLobby();
    Press("lobbyCurrency3/plusButton");
    WaitForShop();
    ASSERT_TRUE(Shop().TabsController());
    Picture("shop-from-plus");
    Press("towerTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::Tower); }, "the tower store");
    Press("headerBarPanel/currency1/plusButton");
    Seconds(1);
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Shop)) << "the shop stays open";
}

TEST_F(ShopJourney, TheQuantityPopupBuysAgainstTheServerAndTheSixthOfFiveIsRefused) {
    EnterLobby(R"({"Wallet": {"SoftCurrency": 20000}})");
    Press("shopButton");
    WaitForShop();
    Buy(3);
    EXPECT_EQ(Server().ReadPlayer("/Wallet/SoftCurrency"), "15500");
    EXPECT_EQ(Held(CurrencyId::SoftCurrency), 15500);
    EXPECT_EQ(Bought(CARDS), 3);
    const std::string node = "productTemplate[" + std::to_string(NodeOf(CARDS)) + "]";
    EXPECT_EQ(TextOf(node + "/amount"), "2/5") << "the tab is refreshed after the purchase";
    EXPECT_EQ(Shop().ShopMainVisualizer()->GetAvailableProductAmount(CARDS), 2);

    Buy(2);
    EXPECT_EQ(Server().ReadPlayer("/Wallet/SoftCurrency"), "12500");
    EXPECT_EQ(Bought(CARDS), 5);
    EXPECT_EQ(TextOf(node + "/amount"), "0/5");
    EXPECT_FALSE(Find<UIGenericSecondaryButton>(node + "/purchaseButton")->IsInteractable());
    Picture("shop-general-sold-out");

    // The tile itself still opens the popup, which refuses a sixth.
    Press(node + "/tile");
    WaitFor("DefaultPurchasePopup");
    Seconds(0.6);
    EXPECT_FALSE(Find<UIGenericSecondaryButton>("DefaultPurchasePopup/confirmButton")->IsInteractable());
    Picture("shop-sixth-refused");
    Press("DefaultPurchasePopup/closeButton");
    WaitUntilGone("DefaultPurchasePopup");
    EXPECT_EQ(Server().ReadPlayer("/Wallet/SoftCurrency"), "12500");
}

TEST_F(ShopJourney, TheRefreshCountdownTicksAndTheTowerTripOpensTheTowerStore) {
    EnterLobby(R"({"Wallet": {"SoftCurrency": 20000}})");
    Press("operationButton");
    WaitFor("towerButton/operationButton");
    Seconds(1);
    Press("towerButton/operationButton");
    WaitFor("TowerModePanel/rightTower/enterButton");
    Seconds(0.5);
    Press("TowerModePanel/shopButton");
    WaitForShop();
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::Tower); }, "the tower store");
    Seconds(0.6);
    EXPECT_EQ(Panel().CurrentTab(), UIShopTabTypeEnum::Tower);
    EXPECT_EQ(Count(Panel().ProductNodes()), 4);
    Picture("shop-tower");
    Press("backButton");
    WaitFor("TowerModePanel/rightTower/enterButton");
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Operation)) << "back returns to the towers";

    // Once more through the tower's store, and over to the general store for its countdown.
    Press("TowerModePanel/shopButton");
    WaitForShop();
    Press("normalTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::General); }, "the general store");
    Seconds(0.6);
    const std::string before = TextOf("refreshText");
    Seconds(61);
    EXPECT_NE(TextOf("refreshText"), before) << "the countdown is written again as the minute turns";
    EXPECT_TRUE(TextOf("refreshText").starts_with("Refreshes in "));

    Service<Screen>().SetSize(1440, 1080);
    Seconds(0.5);
    Picture("shop-general-4x3");
    LocalizationHelper::SetLanguage("TH");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    Press("blitzTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::Blitz); }, "the blitz store");
    Seconds(0.6);
    EXPECT_TRUE(TextOf("refreshText").starts_with("ฤดูกาลหน้าเริ่มใน")) << TextOf("refreshText");
    Picture("shop-blitz-4x3-thai");
}

} // namespace
} // namespace pellinor
