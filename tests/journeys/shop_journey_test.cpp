/*
 * Drives the shop through its on-screen controls and checks what comes of it in three places: the
 * screen, the client's player data and the test server's stored player. Each test enters the lobby
 * first, most of them with a JSON patch that sets the wallet or progress, then opens a shop tab
 * and waits until it is ready before reading it. Purchases go through a popup to the reward popup,
 * which has to be closed before the next press. Server balances are read as text and client
 * balances as integers, so one amount appears in both forms. Timed behaviour is tested by letting
 * seconds pass, by moving the clock or by changing campaign start dates in the client's shop
 * model.
 */
#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/sdk/telemetry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/data/player/player_shop.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/scene/camera_helper.h"
#include "game/foundation/time/daily_reset_time_manager.h"
#include "game/foundation/time/time_manager.h"
#include "game/services/localization/localization_helper.h"
#include "game/shop/shop_manager.h"
#include "game/shop/states/shop_menu_state.h"
#include "game/shop/states/shop_tab_states.h"
#include "game/shop/visualizers/shop_main_visualizer.h"
#include "game/shop/widgets/ui_growth_pass_panel.h"
#include "game/shop/widgets/ui_shop_arena_panel.h"
#include "game/shop/widgets/ui_shop_devadi_cache_panel.h"
#include "game/shop/widgets/ui_shop_membership_panel.h"
#include "game/shop/widgets/ui_shop_rezozada_panel.h"
#include "game/shop/widgets/ui_shop_special_offer_panel.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"
#include "journeys/lobby_journey.h"

#include <tuple>

namespace pellinor {
namespace {

constexpr char CARDS[] = "store-card-cadet-1"; // 1500 SoftCurrency each, five at most

// The fixture has no fields of its own. Its helpers look the shop up afresh on each call, so they
// stay right when a test leaves the shop and opens it again. The references they return point at
// live objects, and what is read through them changes as the tab is redrawn.
class ShopJourney : public LobbyJourney {
protected:
    // Runs the base class's entry and then builds the navigation route from the lobby, so tests of
    // this fixture start with a route in place. The base call has to be qualified, or the method
    // would call itself without end. The dynamic_cast gives null if the lobby is not an
    // IStateTraversal.
    void EnterLobby(std::string_view playerPatch = {}) {
        LobbyJourney::EnterLobby(playerPatch);
        Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    }
    // Neither the lookup nor the cast is checked here, so the menu controller must already hold a
    // ShopMenuState under the Shop index. The helpers below reach the shop through this method and
    // share that precondition.
    ShopMenuState& Shop() const {
        return static_cast<ShopMenuState&>(*Menus().TryGetStateByIndex(MenuStateTypeEnum::Shop));
    }
    void WaitForShop() {
        // The shop has to be the current menu before it is asked whether its panel has loaded. The
        // && keeps that order, so Shop() is not touched while another menu is still current.
        WaitUntil(
            [this] { return Menus().IsCurrentState(MenuStateTypeEnum::Shop) && Shop().IsShopPanelLoadCompleted(); },
            "the shop");
        // A loaded panel does not yet mean an open tab. Both the controller and its current state
        // can still be null here, and the tests dereference them right after this method returns.
        WaitUntil([this] { return Shop().TabsController() && Shop().TabsController()->CurrentShopState(); },
                  "a tab of the shop");
        Seconds(0.9);
    }
    /// The shop opens on its first tab by sort order; the exchange tabs fold away under their group.
    void OpenExchangeTab(const std::string& tab) {
        // The group's header is pressed only if the tab is not on show, so a call that finds the
        // group open leaves it alone. The arena test that goes pvpTab, towerTab, pvpTab relies on
        // this for its later calls.
        if (!IsVisible(tab)) {
            Press("exchangeGroup");
            Seconds(1);
        }
        // The bar holds every tab now, so the group's lower tabs lie below its fold.
        Scroll("tabScroll", -10);
        Seconds(0.5);
        // The press is followed by a fixed pause and no check that the tab has changed. A caller
        // that must be sure of the tab waits on IsTab itself.
        Press(tab);
        Seconds(0.6);
    }
    // Answers false while there is no tabs controller, which makes it fit for polling in WaitUntil
    // while the shop is still being built.
    bool IsTab(ShopStateTypeEnum tab) const {
        return Shop().TabsController() && Shop().TabsController()->IsCurrentState(tab);
    }
    // Dereferences the visualizer and its main panel unchecked, so call it after WaitForShop. The
    // panel holds the sub-panels of the special tabs as well as the exchange goods, and CurrentTab
    // on it tells which of them was last shown.
    UIShopPanel& Panel() const { return *Shop().ShopMainVisualizer()->MainShopPanel(); }
    // Reads the client's copy of the wallet. Tests pair it with Server().ReadPlayer on the same
    // currency, so a purchase that the server booked but the client did not take over shows up as
    // a difference between the two.
    int Held(CurrencyId currency) {
        return Game().GetUserDataManager()->UserData().GetPlayerWallet().GetPlayerCurrency(currency);
    }
    // Reads the count that the client holds against the product's purchase limit: 3 after three
    // card packs are bought. It is not a lifetime total, for the daily parcel's count is back at 0
    // after the daily reset.
    int Bought(const std::string& productId) {
        return Game().GetUserDataManager()->UserData().GetPlayerShopConditions().GetShopProductRestrictionCount(
            productId);
    }
    // Gives the position of the first node with this product, or -1 if none has it. The position
    // is also the index in the "productTemplate[n]" names, which is how tests find a product's
    // card. It holds only as long as the goods keep their order, so look it up again after they
    // change.
    int NodeOf(const std::string& productId) const {
        const auto& nodes = Panel().ProductNodes();
        for (int position = 0; position < Count(nodes); ++position)
            if (nodes[position]->ProductID() == productId)
                return position;
        return -1;
    }
    // Buys the card pack from the open general tab and closes the reward popup, so that the next
    // press meets the shop again. It needs the tab on view, enough coins and enough purchases
    // left, for it expects the purchase to go through.
    void Buy(int quantity) {
        const int node = NodeOf(CARDS);
        // In a helper a failed ASSERT returns from the helper alone. The test that called Buy goes
        // on with its next line, so its later checks can fail as well when the product is not on
        // the shelf.
        ASSERT_GE(node, 0);
        Press("productTemplate[" + std::to_string(node) + "]/purchaseButton");
        WaitFor("DefaultPurchasePopup");
        Seconds(0.6);
        // The popup opens with a count of one, so the button is pressed one time less than the
        // quantity. For 3 the loop runs with step 1 and 2; for 1 it does not run at all.
        for (int step = 1; step < quantity; ++step)
            Press("increaseButton");
        Press("DefaultPurchasePopup/confirmButton");
        WaitFor("GenericRewardPopup");
        // The server's answer is awaited before the popup is closed, so that a caller can compare
        // wallet and counts as soon as Buy returns.
        AwaitBackend();
        WaitFor("GenericRewardPopup/closeButton");
        Seconds(0.8);
        Tap("GenericRewardPopup/closeButton");
        WaitUntilGone("GenericRewardPopup");
        Seconds(0.3);
    }
};

// Goes from the general store to the blitz store and back to the main menu. The wallet holds 20000
// coins, enough for the refresh that costs 2000, and is given no blitz coins, which is why the
// blitz store's first button must be disabled at the end.
TEST_F(ShopJourney, TheLobbyOpensTheGeneralStoreAndTheTabsSwitchTheGoods) {
    EnterLobby(R"({"Wallet": {"SoftCurrency": 20000}})");
    Press("shopButton");
    WaitForShop();
    OpenExchangeTab("normalTab");
    ASSERT_TRUE(IsTab(ShopStateTypeEnum::General));
    EXPECT_EQ(Panel().CurrentTab(), UIShopTabTypeEnum::General);
    EXPECT_TRUE(Panel().IsExchangeShopShown());
    // Kept for the comparison further down: the tab's product list may hold more than the panel
    // shows, but never fewer.
    const int shown = Count(Panel().ProductNodes());
    EXPECT_GE(shown, 6);
    // The card pack is looked up by its id, since its place among the goods is not fixed by the
    // test. Its amount text reads purchases left over the limit, so "5/5" means that none has been
    // bought.
    const int cards = NodeOf(CARDS);
    ASSERT_GE(cards, 0);
    EXPECT_EQ(TextOf("productTemplate[" + std::to_string(cards) + "]/amount"), "5/5");
    EXPECT_TRUE(Find<UIGenericSecondaryButton>("productTemplate[" + std::to_string(cards) + "]/purchaseButton")
                    ->IsInteractable());
    EXPECT_TRUE(TextOf("refreshText").starts_with("Refreshes in ")) << TextOf("refreshText");
    EXPECT_TRUE(IsVisible("refreshButton")) << "the general store sells a refresh";
    Picture("shop-general");
    // The background page took its canvas and draws with the UI camera.
    const Ref<UIShopBGCanvas>& background = Shop().ShopMainVisualizer()->MainShopBGCanvas();
    ASSERT_TRUE(background);
    ASSERT_TRUE(background->GetCanvas());
    const Ref<Camera> uiCamera = CameraHelper::TryGetOverlayCamera(OverlayCameraType::UI);
    ASSERT_TRUE(uiCamera);
    // The two raw pointers are compared, so this holds only if the canvas draws with the very same
    // camera object, not one that is merely set up alike.
    EXPECT_EQ(background->GetCanvas()->RenderCamera().Get(), uiCamera.Get());
    // The tab keeps its campaign and the products it shows, all together and campaign by campaign.
    const Ref<BaseShopState> general = Shop().TabsController()->CurrentShopState();
    ASSERT_TRUE(general->CurrentShopCampaign());
    ASSERT_TRUE(general->CurrentProducts());
    // The products are counted campaign by campaign and the sum is compared with the flat list. A
    // product left out of its campaign, or listed under two, makes the totals differ.
    size_t byCampaign = 0;
    for (const ShopManager::CampaignProducts& campaign : general->CurrentProductsByCampaign())
        byCampaign += campaign.products.size();
    EXPECT_EQ(byCampaign, general->CurrentProducts()->size());
    EXPECT_GE(Count(*general->CurrentProducts()), shown);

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
    // The first price is 2000, so 20000 becomes 18000. The server's figure is compared as text and
    // the client's as a number, and both must have moved by the same amount.
    EXPECT_EQ(Server().ReadPlayer("/Wallet/SoftCurrency"), "18000");
    EXPECT_EQ(Held(CurrencyId::SoftCurrency), 18000);

    Press("blitzTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::Blitz); }, "the blitz store");
    Seconds(0.6);
    EXPECT_EQ(Panel().CurrentTab(), UIShopTabTypeEnum::Blitz);
    EXPECT_EQ(Count(Panel().ProductNodes()), 4);
    // The refresh button belongs to the panel that both stores share, so it has to be hidden on
    // the way from the general store to this one.
    EXPECT_FALSE(IsVisible("refreshButton")) << "the blitz store has no paid refresh";
    EXPECT_FALSE(Find<UIGenericSecondaryButton>("productTemplate[0]/purchaseButton")->IsInteractable())
        << "no blitz coins held";
    Picture("shop-blitz");

    Press("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
    EXPECT_FALSE(IsVisible("productTemplate"));
}

// Offers that another tab puts where the last tab's stood ignore clicks a moment, as a list's new rows do, so the
// second click of a double click on a tab buys nothing of what came under it.
TEST_F(ShopJourney, TheOffersOfAnotherTabIgnoreClicksAMoment) {
    EnterLobby(R"({"Wallet": {"SoftCurrency": 20000}})");
    Press("shopButton");
    WaitForShop();
    OpenExchangeTab("normalTab");
    Seconds(1);
    // Collects whether each card on show can be clicked, in the order of the cards. Cards that are
    // inactive are skipped, so the length of the result is the number of offers on show, and the
    // comparisons below check that count together with the flags.
    const auto canClick = [this] {
        std::vector<bool> can;
        for (const Ref<UIShopProductNode>& node : Panel().ProductNodes())
            if (node->GetSceneObject()->IsActiveInHierarchy())
                can.push_back(node->GetComponentInChildren<GameButton>(true)->CanInteract());
        return can;
    };
    Press("blitzTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::Blitz); }, "the blitz store");
    // Read straight after the tab changes, with no pause before it. The clicks are ignored for a
    // short time only, and a wait here would let that time run out and turn the expected false
    // into true.
    EXPECT_EQ(canClick(), std::vector<bool>(4, false));
    // This pause is longer than the time for which the clicks are ignored, so the same four cards
    // must all answer now.
    Seconds(0.6);
    EXPECT_EQ(canClick(), std::vector<bool>(4, true));
}

// Presses the plus twice, from two places. From the lobby it has to open the shop on the Rezozada
// tab; from the header bar inside the shop, with the tower store open, it must not close the shop.
// The second part checks only that the shop is still the current menu, not which tab it ends on.
TEST_F(ShopJourney, TheHeaderBarsHardCurrencyPlusOpensTheShopFromTheLobbyAndFromInside) {
    EnterLobby();
    Press("lobbyCurrency3/plusButton");
    WaitForShop();
    ASSERT_TRUE(Shop().TabsController());
    EXPECT_TRUE(IsTab(ShopStateTypeEnum::Rezozada)) << "the plus opens the packs of that currency";
    Picture("shop-from-plus");
    OpenExchangeTab("towerTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::Tower); }, "the tower store");
    Press("headerBarPanel/currency1/plusButton");
    Seconds(1);
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Shop)) << "the shop stays open";
}

// Buys the whole stock of one product in two steps and follows the coins: 20000 less 3 × 1500 is
// 15500, and less 2 × 1500 is 12500. After the fifth the card's button is disabled, and so is the
// confirm button of the popup that its tile still opens.
TEST_F(ShopJourney, TheQuantityPopupBuysAgainstTheServerAndTheSixthOfFiveIsRefused) {
    EnterLobby(R"({"Wallet": {"SoftCurrency": 20000}})");
    Press("shopButton");
    WaitForShop();
    OpenExchangeTab("normalTab");
    // The price on the confirm button and the coins owned are grouped in thousands, as the header writes them.
    Press("productTemplate[" + std::to_string(NodeOf(CARDS)) + "]/purchaseButton");
    WaitFor("DefaultPurchasePopup");
    Seconds(0.6);
    // The space before the figure is part of the check. It marks where the number begins, so a
    // price such as "11,500" would not pass as "1,500".
    EXPECT_THAT(TextOf("DefaultPurchasePopup/confirmButton"), testing::HasSubstr(" 1,500"));
    Press("increaseButton");
    EXPECT_THAT(TextOf("DefaultPurchasePopup/confirmButton"), testing::HasSubstr(" 3,000"));
    Picture("shop-quantity-grouped");
    Press("DefaultPurchasePopup/closeButton");
    WaitUntilGone("DefaultPurchasePopup");
    Buy(3);
    EXPECT_EQ(Server().ReadPlayer("/Wallet/SoftCurrency"), "15500");
    EXPECT_EQ(Held(CurrencyId::SoftCurrency), 15500);
    EXPECT_EQ(Bought(CARDS), 3);
    // The card's path is built once, after the first purchase, and used until the end. That works
    // because the product keeps its place on the shelf even when it is sold out.
    const std::string node = "productTemplate[" + std::to_string(NodeOf(CARDS)) + "]";
    EXPECT_EQ(TextOf(node + "/amount"), "2/5") << "the tab is refreshed after the purchase";
    // The visualizer is asked as well as the card's text: five allowed less three bought leaves 2
    // in both.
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
    // The chosen count reads as one, its label just left of it on the same line.
    EXPECT_EQ(TextOf("purchaseCountLabel"), "Quantity");
    EXPECT_EQ(TextOf("beforePurchaseAmountText"), "1");
    const Rect label = RectOf("purchaseCountLabel"), count = RectOf("beforePurchaseAmountText");
    // The label must end to the left of the count with a gap of less than 40, and the centres of
    // the two may differ by 8 at most in height, so that they read as one line.
    EXPECT_LT(label.XMax(), count.x);
    EXPECT_LT(count.x - label.XMax(), 40);
    EXPECT_NEAR(label.Center().y, count.Center().y, 8);
    // Between − and + stands what the count brings, said so, rather than a second count.
    EXPECT_EQ(TextOf("itemAmountText"), "x5");
    EXPECT_EQ(TextOf("itemAmountLabel"), "You get");
    // Heights grow upwards in these rectangles, so the greater y is the one nearer the top of the
    // screen.
    EXPECT_GT(RectOf("itemAmountLabel").y, RectOf("itemAmountText").y) << "the label stands above the amount";
    Picture("shop-sixth-refused");
    Press("DefaultPurchasePopup/closeButton");
    WaitUntilGone("DefaultPurchasePopup");
    EXPECT_EQ(Server().ReadPlayer("/Wallet/SoftCurrency"), "12500");
}

// A cadet's shards for sale show how many are owned against the next star, as a count and as a bar drawn that far.
TEST_F(ShopJourney, AShardForSaleFillsItsBarAsFarAsTheShardsOwned) {
    EnterLobby(R"({"Wallet": {"Pity": 40},
                   "InventoryItems": {"shard_ashford": {"ItemId": "shard_ashford", "Type": 10, "Amount": 5}}})");
    Press("shopButton");
    WaitForShop();
    OpenExchangeTab("shardsTab");
    // The tab can be current before its goods are on the shelf, so the wait covers both. Without
    // the second half NodeOf could give -1 and the press below would go to "productTemplate[-1]".
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::Shards) && NodeOf("keepsake-shard-ashford") >= 0; },
              "the keepsakes");
    Press("productTemplate[" + std::to_string(NodeOf("keepsake-shard-ashford")) + "]/purchaseButton");
    WaitFor("DefaultPurchasePopup/currentShardText");
    Seconds(0.8);
    const std::string owned = TextOf("currentShardText");
    // The text has the form owned/needed. The part before the slash and the part after it are read
    // as numbers, so "5/20" would give a share of 0.25. The slash is asserted first, because
    // cutting at npos would throw instead of reporting the text.
    const auto slash = owned.find('/');
    ASSERT_NE(slash, std::string::npos) << owned;
    const float have = std::stof(owned.substr(0, slash)), need = std::stof(owned.substr(slash + 1));
    ASSERT_GT(have, 0) << owned;
    // Someone who owns more shards than the next star needs has a ratio above 1, while a bar
    // cannot be more than full, so the share stops at 1.
    const float share = std::min(1.0f, have / need);

    const TexturePtr picture = Shot();
    const Rect bar = RectOf("currentShardFillImage");
    const Color cyan = Color::FromHex(0x5BD6F2);
    int lit = 0, all = 0;
    // One row of pixels through the middle of the bar is enough, since the bar fills from side to
    // side and each column is either lit or not.
    const int row = int(bar.Center().y);
    // Two pixels are left out at both ends, where the edge of the bar blends with what lies around
    // it. The loop counts each column it visits in all, so the share is taken of the columns that
    // were really read.
    for (int x = int(bar.x) + 2; x < int(bar.XMax()) - 2; ++x, ++all) {
        const Color pixel = picture->GetPixel(x, row);
        // A pixel counts as lit if its red, green and blue together differ from the cyan by less
        // than 0.25. The comparison gives 0 or 1, which is added to the count.
        lit += std::abs(pixel.r - cyan.r) + std::abs(pixel.g - cyan.g) + std::abs(pixel.b - cyan.b) < 0.25f;
    }
    ASSERT_GT(all, 0);
    // The tolerance of 0.1 leaves room for the trimmed ends and for blended pixels where the fill
    // stops. A bar that is always full or always empty fails unless the share is itself close to 1
    // or 0.
    EXPECT_NEAR(float(lit) / float(all), share, 0.1f) << owned << ": " << lit << " of " << all << " pixels lit";
    Picture("shop-shard-bar");
}

// Reaches the shop by way of the tower panel, which must open it on the tower store, and checks
// that back returns to the towers and not to the lobby. The second visit is for the countdown: it
// is read, more than a minute passes, and the text must have changed.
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
    // The tower's tab lies low in the exchange group, below the bar's fold until the bar brings it into view.
    const Rect bar = RectOf("tabScroll"), tab = RectOf("towerTab");
    EXPECT_GE(tab.y, bar.y) << "the tab at " << tab.y << ".." << tab.YMax() << ", the bar " << bar.y << ".."
                            << bar.YMax();
    EXPECT_LE(tab.YMax(), bar.YMax()) << "the tab at " << tab.y << ".." << tab.YMax() << ", the bar " << bar.y << ".."
                                      << bar.YMax();
    Picture("shop-tower");
    Press("backButton");
    WaitFor("TowerModePanel/rightTower/enterButton");
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Operation)) << "back returns to the towers";

    // Once more through the tower's store, and over to the general store for its countdown.
    Press("TowerModePanel/shopButton");
    WaitForShop();
    // The tab is pressed directly, without OpenExchangeTab: the tower store was opened from its
    // panel, so the exchange group that holds both tabs is already unfolded.
    Press("normalTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::General); }, "the general store");
    Seconds(0.6);
    const std::string before = TextOf("refreshText");
    // 61 seconds cross the turn of a minute whatever second the countdown stands at, so a text
    // written in minutes must differ afterwards.
    Seconds(61);
    EXPECT_NE(TextOf("refreshText"), before) << "the countdown is written again as the minute turns";
    EXPECT_TRUE(TextOf("refreshText").starts_with("Refreshes in "));

    Service<Screen>().SetSize(1440, 1080);
    Seconds(0.5);
    Picture("shop-general-4x3");
    LocalizationHelper::SetLanguage("TH");
    // The language changes over some time and not at the call. Texts read before it has finished
    // could still be the English ones.
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    Press("blitzTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::Blitz); }, "the blitz store");
    Seconds(0.6);
    // The Thai words mean "next season starts in". The blitz store's countdown runs to a season,
    // so its text differs from the "Refreshes in" of the general store in more than the language.
    EXPECT_TRUE(TextOf("refreshText").starts_with("ฤดูกาลหน้าเริ่มใน")) << TextOf("refreshText");
    Picture("shop-blitz-4x3-thai");
}

// The popup that a purchase ends in, closed.
void ShopJourney_CloseRewards(LobbyJourney& journey) {
    journey.WaitFor("GenericRewardPopup");
    journey.AwaitBackend();
    journey.WaitFor("GenericRewardPopup/closeButton");
    journey.Seconds(0.8);
    journey.Tap("GenericRewardPopup/closeButton");
    journey.WaitUntilGone("GenericRewardPopup");
    journey.Seconds(0.3);
}

// Buys the first-time pack and then tries one that is too dear. The pack costs 100 of the 1000
// held, leaving 900, and brings 20,000 coins with a bonus of the same size, so the empty coin
// balance becomes 40000. The refused purchase must leave both figures as they are.
TEST_F(ShopJourney, TheRezozadaTabSellsPacksAndTheFirstTimeBonusIsBoughtOnce) {
    EnterLobby(R"({"Wallet": {"HardCurrency": 1000, "SoftCurrency": 0}})");
    Press("lobbyCurrency3/plusButton");
    WaitForShop();
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::Rezozada); }, "the Rezozada tab");
    Seconds(0.8);
    // The panel is kept by reference for the whole test. Its nodes are asked for again after the
    // purchase, when the first card has taken on another product.
    const UIShopRezozadaPanel& panel = *Panel().RezozadaPanel();
    ASSERT_TRUE(panel.IsShown());
    EXPECT_FALSE(Panel().IsExchangeShopShown());
    EXPECT_EQ(Panel().CurrentTab(), UIShopTabTypeEnum::Rezozada);
    ASSERT_EQ(Count(panel.ProductNodes()), 3) << "a first-time pack stands in for its plain pack until it is bought";
    EXPECT_EQ(panel.ProductNodes()[0]->ProductId(), "crowns-small-first") << "packs come by their sort order";
    EXPECT_EQ(TextOf("rezozadaTemplate[0]/amount"), "20,000") << "grouped as the header's amounts are";
    EXPECT_EQ(TextOf("rezozadaTemplate[0]/extraAmount"), "20,000");
    EXPECT_EQ(TextOf("rezozadaTemplate[0]/limit"), "1/1 First Purchase");
    EXPECT_TRUE(IsVisible("rezozadaTemplate[0]/bonusTag"));
    // The bonus reads "+100%", one figure, not "+ 100 %".
    EXPECT_EQ(TextOf("rezozadaTemplate[0]/bonus"), "100");
    const Rect sign = RectOf("rezozadaTemplate[0]/bonusSign"), number = RectOf("rezozadaTemplate[0]/bonus"),
               percent = RectOf("rezozadaTemplate[0]/bonusPercent");
    // Sign, figure and percent mark are three separate texts. Each must begin where the one before
    // it ends, within half a unit, or the bonus would fall apart into "+ 100 %".
    EXPECT_NEAR(sign.XMax(), number.x, 0.5f);
    EXPECT_NEAR(number.XMax(), percent.x, 0.5f);
    // The pack stands below its bonus tag, and the card holds its button.
    EXPECT_LE(RectOf("rezozadaTemplate[0]/image").YMax(), RectOf("rezozadaTemplate[0]/bonusTag").y);
    EXPECT_GE(RectOf("rezozadaTemplate[0]/purchaseButton").y, RectOf("rezozadaTemplate[0]").y);
    Picture("shop-rezozada");

    Press("rezozadaTemplate[0]/purchaseButton");
    WaitFor("PackPurchasePopup");
    Seconds(0.6);
    Press("PackPurchasePopup/confirmButton");
    ShopJourney_CloseRewards(*this);
    EXPECT_EQ(Server().ReadPlayer("/Wallet/HardCurrency"), "900");
    EXPECT_EQ(Server().ReadPlayer("/Wallet/SoftCurrency"), "40000");
    EXPECT_EQ(Held(CurrencyId::SoftCurrency), 40000);
    EXPECT_EQ(Held(CurrencyId::HardCurrency), 900);
    // Buying the first-time pack uses up its single purchase, and the plain pack then moves into
    // the same position. The card's path stays "rezozadaTemplate[0]" while the product behind it
    // changes.
    EXPECT_EQ(panel.ProductNodes()[0]->ProductId(), "crowns-small")
        << "the plain pack takes the first-time pack's place";
    EXPECT_FALSE(IsVisible("rezozadaTemplate[0]/bonusTag")) << "the plain pack has no bonus";
    EXPECT_EQ(TextOf("rezozadaTemplate[0]/limit"), "999/999 Daily") << "a bare restriction reads as daily";
    Picture("shop-rezozada-bought");

    // A pack dearer than the wallet is refused with the not-enough popup, and the player gets past the refusal.
    Press("rezozadaTemplate[2]/purchaseButton");
    WaitFor("PackPurchasePopup");
    Seconds(0.6);
    Picture("shop-rezozada-too-dear");
    Press("PackPurchasePopup/confirmButton");
    WaitFor("CurrencyInsufficientPopup/closeButton");
    Seconds(0.6);
    Press("CurrencyInsufficientPopup/closeButton");
    WaitUntilGone("CurrencyInsufficientPopup");
    // Closing the not-enough popup leaves the purchase popup open below it, so that one has to be
    // cancelled separately before the shop can be used again.
    Press("PackPurchasePopup/cancelButton");
    WaitUntilGone("PackPurchasePopup");
    EXPECT_EQ(Server().ReadPlayer("/Wallet/HardCurrency"), "900");
    EXPECT_EQ(Server().ReadPlayer("/Wallet/SoftCurrency"), "40000");
}

// Follows 200 arena coins through two groups: the vial of the first group costs 60 and leaves 140,
// the one of the second group costs 30 and leaves 110. The 12345 coins are there only to be shown
// in the crowns' popup and are not spent.
TEST_F(ShopJourney, TheArenaTabGroupsItsCampaignsAndBuysWithArenaCoins) {
    EnterLobby(R"({"Wallet": {"ArenaCurrency": 200, "SoftCurrency": 12345}})");
    Press("shopButton");
    WaitForShop();
    OpenExchangeTab("pvpTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::Arena); }, "the arena store");
    Seconds(0.8);
    const UIShopArenaPanel& panel = *Panel().ArenaPanel();
    ASSERT_TRUE(panel.IsShown());
    EXPECT_FALSE(Panel().IsExchangeShopShown());
    EXPECT_EQ(Panel().CurrentTab(), UIShopTabTypeEnum::PVP);
    // The panel holds three groups but the arena has two campaigns, so the third exists and is
    // switched off. Counting the groups is therefore not the same as counting what is on sale, and
    // the tests look at IsActiveSelf as well.
    ASSERT_EQ(Count(panel.Groups()), 3);
    EXPECT_TRUE(panel.Groups()[0]->GetSceneObject()->IsActiveSelf());
    EXPECT_TRUE(panel.Groups()[1]->GetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(panel.Groups()[2]->GetSceneObject()->IsActiveSelf()) << "two arena campaigns, two groups";
    ASSERT_EQ(Count(panel.Groups()[0]->ProductNodes()), 4) << "the campaign that lasts longer comes first";
    ASSERT_EQ(Count(panel.Groups()[1]->ProductNodes()), 2);
    EXPECT_EQ(panel.Groups()[1]->ProductNodes()[0]->ProductID(), "arena-bounty-tear");
    for (const std::string group : {"arenaGroup0", "arenaGroup1"})
        EXPECT_TRUE(TextOf(group + "/refreshText").starts_with("Refreshes in ")) << TextOf(group + "/refreshText");
    // The two campaigns refresh at different times, so equal texts would mean that both groups
    // show one and the same countdown.
    EXPECT_NE(TextOf("arenaGroup0/refreshText"), TextOf("arenaGroup1/refreshText")) << "a countdown each";
    Picture("shop-arena");

    // The toggle folds the group away and opens it again.
    Press("arenaGroup0/toggleButton");
    Seconds(0.5);
    EXPECT_FALSE(IsVisible("arenaGroup0/cards"));
    Press("arenaGroup0/toggleButton");
    Seconds(0.5);
    EXPECT_TRUE(IsVisible("arenaGroup0/cards"));

    const std::string vial = "arenaGroup0/cardTemplate[2]";
    // The path above names the card by its index alone. This makes sure that the card at that
    // index is the vial, so that a change in the order fails here and not as a puzzling price
    // further down.
    ASSERT_EQ(panel.Groups()[0]->ProductNodes()[2]->ProductID(), "arena-vial-stable");
    EXPECT_EQ(TextOf(vial + "/amount"), "3/3");
    Press(vial + "/tile");
    WaitFor("DefaultPurchasePopup");
    Seconds(0.6);
    Press("DefaultPurchasePopup/confirmButton");
    ShopJourney_CloseRewards(*this);
    EXPECT_EQ(Server().ReadPlayer("/Wallet/ArenaCurrency"), "140");
    EXPECT_EQ(Held(CurrencyId::ArenaCurrency), 140);
    EXPECT_EQ(Bought("arena-vial-stable"), 1);
    EXPECT_EQ(TextOf(vial + "/amount"), "2/3") << "the group shows the purchases left again";

    // Crowns are held in the wallet: their popup counts what the wallet holds, without the stamina's mark.
    ASSERT_EQ(panel.Groups()[0]->ProductNodes()[3]->ProductID(), "arena-softcurrency");
    Press("arenaGroup0/cardTemplate[3]/tile");
    WaitFor("DefaultPurchasePopup");
    Seconds(0.6);
    EXPECT_EQ(TextOf("DefaultPurchasePopup/currentCurrencyText"), "12,345");
    EXPECT_FALSE(IsVisible("DefaultPurchasePopup/currentCurrencyGlyph"));
    // A change of count leaves the crowns owned as they were written, not over a ceiling of none.
    Press("increaseButton");
    // Two purchases of 20,000 coins make 40,000. What the wallet holds must not move with the
    // count, so it is read again after this step and after the jump to the maximum.
    EXPECT_EQ(TextOf("itemAmountText"), "x40,000");
    EXPECT_EQ(TextOf("DefaultPurchasePopup/currentCurrencyText"), "12,345");
    Press("maxButton");
    EXPECT_EQ(TextOf("DefaultPurchasePopup/currentCurrencyText"), "12,345");
    Picture("shop-arena-crowns-popup");
    Press("DefaultPurchasePopup/cancelButton");
    WaitUntilGone("DefaultPurchasePopup");

    // A product of the second group is bought within its own campaign.
    ASSERT_EQ(panel.Groups()[1]->ProductNodes()[1]->ProductID(), "arena-bounty-vial");
    Press("arenaGroup1/cardTemplate[1]/tile");
    WaitFor("DefaultPurchasePopup");
    Seconds(0.6);
    Press("DefaultPurchasePopup/confirmButton");
    ShopJourney_CloseRewards(*this);
    EXPECT_EQ(Server().ReadPlayer("/Wallet/ArenaCurrency"), "110");
    EXPECT_EQ(Bought("arena-bounty-vial"), 1);
    EXPECT_EQ(TextOf("arenaGroup1/cardTemplate[1]/amount"), "0/1");

    const std::string before = TextOf("arenaGroup1/refreshText");
    Seconds(61);
    EXPECT_NE(TextOf("arenaGroup1/refreshText"), before)
        << "each group's countdown is written again as the minute turns";
}

// A campaign whose refresh the clock cannot place (a season of a mode that has none) starts no countdown, and the arena
// tab opens with its groups as ever instead of re-applying its campaigns without end.
TEST_F(ShopJourney, AnArenaCampaignWhoseRefreshCannotBePlacedLeavesTheTabStanding) {
    // Gives one campaign a refresh rule that cannot be worked out, by changing the client's shop
    // model before the arena tab is first opened. The weekly campaign beside it is left alone and
    // must keep its countdown.
    EnterLobby();
    Press("shopButton");
    WaitForShop();
    const Shared<ShopModel> shop = Game().GetShopManager()->ShopData();
    ASSERT_TRUE(shop);
    const std::vector<Shared<PlayerShopCampaign>>* arena = shop->PlayerShopCampaignList.TryGet("Arena");
    // TryGet gives a pointer to the list, null if there is no entry for the arena. The campaigns
    // in it are shared with the shop, so changing one here changes what the tab will read.
    ASSERT_TRUE(arena);
    const auto bounty = std::ranges::find_if(
        *arena, [](const Shared<PlayerShopCampaign>& campaign) { return campaign->ShopCampaignId == "arena-bounty"; });
    ASSERT_NE(bounty, arena->end());
    (*bounty)->ShopConditions =
        ShopConditionValues{{ShopConditionEnum::RefreshSeasonal, JsonValue::From(std::string("Arena"))}};
    // The error is logged while the tab sets itself up, so it has to be allowed before the tab is
    // opened.
    AllowError("Doesn't support gameMode");
    OpenExchangeTab("pvpTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::Arena); }, "the arena store");
    Seconds(0.8);
    const UIShopArenaPanel& panel = *Panel().ArenaPanel();
    ASSERT_TRUE(panel.IsShown());
    EXPECT_TRUE(panel.Groups()[0]->GetSceneObject()->IsActiveSelf());
    EXPECT_TRUE(panel.Groups()[1]->GetSceneObject()->IsActiveSelf());
    // The limit tells a few reads for the groups on show from a loop. It is checked again after
    // two more seconds, since a tab that keeps setting itself up would go on adding lines.
    EXPECT_LE(CountLogged("Doesn't support gameMode"), 4) << "the span is read for the groups shown, not over and over";
    EXPECT_TRUE(TextOf("arenaGroup0/refreshText").starts_with("Refreshes in ")) << "the weekly campaign's countdown";
    Seconds(2);
    EXPECT_LE(CountLogged("Doesn't support gameMode"), 4);
}

// An arena opened before any of its campaigns has begun holds no campaign, which is not one to keep: once they have
// begun the arena shows them at its next visit.
TEST_F(ShopJourney, AnArenaOpenedBeforeItsCampaignsBeginShowsThemAtTheNextVisitOnceTheyHave) {
    EnterLobby();
    Press("shopButton");
    WaitForShop();
    const Shared<ShopModel> shop = Game().GetShopManager()->ShopData();
    ASSERT_TRUE(shop);
    const std::vector<Shared<PlayerShopCampaign>>* arena = shop->PlayerShopCampaignList.TryGet("Arena");
    ASSERT_TRUE(arena && !arena->empty());
    const DateTime now = Game().GetTimeManager()->CurrentServerTime();
    // All of the arena's campaigns are moved 90 seconds ahead in the client's model. If one were
    // left out, the tab would have something to show and the empty case would not be tested.
    for (const Shared<PlayerShopCampaign>& campaign : *arena)
        campaign->StartDate = now.AddSeconds(90);
    AllowError("doesn't have any available products");
    OpenExchangeTab("pvpTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::Arena); }, "the arena store");
    Seconds(0.8);
    const UIShopArenaPanel& panel = *Panel().ArenaPanel();
    // The groups may exist without being on show, so the check is that none is active, not that
    // the list is empty.
    EXPECT_TRUE(std::ranges::none_of(panel.Groups(), [](const auto& group) {
        return group->GetSceneObject()->IsActiveSelf();
    })) << "nothing is on sale yet";

    // 91 seconds take the clock past the start set above, 90 seconds after now. The tab is then
    // left for the tower store and opened again, because the arena chooses its campaigns when it
    // is visited.
    Seconds(91);
    OpenExchangeTab("towerTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::Tower); }, "the tower store");
    OpenExchangeTab("pvpTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::Arena); }, "the arena store again");
    Seconds(0.8);
    ASSERT_TRUE(panel.IsShown());
    ASSERT_GE(Count(panel.Groups()), 2);
    EXPECT_TRUE(panel.Groups()[0]->GetSceneObject()->IsActiveSelf()) << "the campaigns that began are on sale";
    EXPECT_TRUE(panel.Groups()[1]->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(Count(panel.Groups()[0]->ProductNodes()), 4);
}

// When one group reaches its refresh time the whole arena is set up again: that group counts towards its next refresh
// and every group's countdown starts over.
TEST_F(ShopJourney, AnArenaGroupReachingItsRefreshTimeSetsTheWholeArenaUpAgain) {
    EnterLobby();
    Press("shopButton");
    WaitForShop();
    OpenExchangeTab("pvpTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::Arena); }, "the arena store");
    Seconds(0.8);
    // The text pins the starting point: less than 12 hours are left to the daily refresh. Only
    // then does the jump of 12 hours below go past it.
    const std::string daily = TextOf("arenaGroup1/refreshText");
    ASSERT_TRUE(daily.starts_with("Refreshes in 11h")) << daily;
    // The number of times the arena's campaign has been chosen so far, counted by its log line. A
    // higher count after the jump proves that the whole arena was set up again, not just the one
    // group.
    const int repopulated = CountLogged("Current campaign : arena-store");

    // The client's clock moves with the server's at its next answer; here it is moved at once.
    Server().SetTime(Server().Now() + std::chrono::hours(12));
    SharedContext::Get<TimeManager>()->SetTimestamp(ServerNow().AddSeconds(12 * 3600).Ticks());
    // The countdown notices that its time is up when it next runs, so more than a minute is let
    // pass before the text is read.
    Seconds(61);
    const std::string next = TextOf("arenaGroup1/refreshText");
    EXPECT_TRUE(next.starts_with("Refreshes in 23h")) << next;
    EXPECT_GT(CountLogged("Current campaign : arena-store"), repopulated) << "the arena's campaigns are chosen again";
    // The weekly group had not reached its own refresh. Its text must still follow the new clock,
    // since it is started again along with the daily one.
    EXPECT_TRUE(TextOf("arenaGroup0/refreshText").starts_with("Refreshes in 3d 23h")) << "the weekly group too";
    Picture("shop-arena-after-refresh");
    Seconds(61);
    EXPECT_NE(TextOf("arenaGroup1/refreshText"), next) << "the new countdown goes on";
}

// Goes through the daily cache and then the weekly one. The free parcel brings 2000 coins without
// a question; the energy pack costs 60 of the 100 held and leaves 40. The presses that must do
// nothing, on the claimed card and on the hidden one, are checked by counts and balances that stay
// the same.
TEST_F(ShopJourney, TheDevadiCachePagesClaimTheFreePackAndSellTheRestThroughThePackPopup) {
    EnterLobby(R"({"Wallet": {"HardCurrency": 100, "SoftCurrency": 0}})");
    Press("shopButton");
    WaitForShop();
    EXPECT_TRUE(IsVisible("devadiCacheGroup/dot")) << "the folded group shows no badge for its unseen pages";
    Press("devadiCacheGroup");
    Seconds(1);
    Press("devadiDailyTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::DevadiDaily); }, "the daily cache");
    Seconds(0.8);
    const UIShopDevadiCachePanel& panel = *Panel().DevadiCachePanel();
    ASSERT_TRUE(panel.IsShown());
    EXPECT_EQ(Panel().CurrentTab(), UIShopTabTypeEnum::DevadiCacheDaily);
    ASSERT_EQ(Count(panel.ProductNodes()), 2) << "only the daily campaign's products";
    EXPECT_EQ(panel.ProductNodes()[0]->ProductId(), "cache-free");
    EXPECT_EQ(TextOf("devadiTemplate[0]/limit"), "1/1 Daily");
    EXPECT_TRUE(IsVisible("devadiTemplate[0]/dot")) << "a free claim is waiting";
    Picture("shop-devadi-daily");

    // The free pack is claimed at once, with no popup before it.
    Press("devadiTemplate[0]/purchaseButton");
    ShopJourney_CloseRewards(*this);
    EXPECT_EQ(Server().ReadPlayer("/Wallet/SoftCurrency"), "2000");
    EXPECT_EQ(Held(CurrencyId::SoftCurrency), 2000);
    EXPECT_EQ(Bought("cache-free"), 1);
    // The claimed parcel may have moved behind the other one, so its place is looked up again.
    // There are two cards, so 1 - freeCard further down is always the other one.
    const int freeCard = panel.ProductNodes()[0]->ProductId() == "cache-free" ? 0 : 1;
    EXPECT_TRUE(IsVisible("devadiTemplate[" + std::to_string(freeCard) + "]/soldOut"));
    EXPECT_FALSE(IsVisible("devadiTemplate[" + std::to_string(freeCard) + "]/dot"));
    const std::string claimedCard = "devadiTemplate[" + std::to_string(freeCard) + "]";
    EXPECT_FALSE(RectOf(claimedCard + "/soldOut").Overlaps(RectOf(claimedCard + "/name")))
        << "the sold-out mark hides the parcel's name";
    Picture("shop-devadi-claimed");

    // The claimed card's cover takes the presses on its button: a press there asks the server for nothing, so no
    // "Purchase failed" follows.
    const std::string claimedButton = "devadiTemplate[" + std::to_string(freeCard) + "]/purchaseButton";
    // Reach throws when something lies over the button. The tap below goes to the point on the
    // screen instead, as a player's finger would, and so lands on the cover.
    EXPECT_ANY_THROW(Reach(claimedButton)) << "the claimed parcel's button still takes presses";
    Seconds(0.6);
    TapAt(RectOf(claimedButton).Center());
    AwaitBackend();
    Seconds(0.6);
    // Three things show that the tap did nothing: no error popup, the purchase count still at 1
    // and the coins still at 2000.
    EXPECT_FALSE(IsVisible("errorPopup/okButton")) << "a sold-out parcel was bought again";
    EXPECT_EQ(Bought("cache-free"), 1);
    EXPECT_EQ(Server().ReadPlayer("/Wallet/SoftCurrency"), "2000");

    // A priced pack opens the pack popup; two buys of two, and the third is refused.
    const int energy = 1 - freeCard;
    Press("devadiTemplate[" + std::to_string(energy) + "]/purchaseButton");
    WaitFor("PackPurchasePopup");
    Seconds(0.6);
    Picture("shop-devadi-pack-popup");
    Press("PackPurchasePopup/confirmButton");
    ShopJourney_CloseRewards(*this);
    EXPECT_EQ(Server().ReadPlayer("/Wallet/HardCurrency"), "40");
    EXPECT_EQ(Held(CurrencyId::HardCurrency), 40);
    EXPECT_EQ(Bought("cache-energy"), 1);

    Press("devadiWeeklyTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::DevadiWeekly); }, "the weekly cache");
    Seconds(0.6);
    // The daily page needed two cards and the weekly campaign has one product. The second card is
    // kept and hidden, so the number of nodes stays at 2 while one is active.
    ASSERT_EQ(Count(panel.ProductNodes()), 2) << "the pool keeps its cards";
    EXPECT_EQ(panel.ProductNodes()[0]->ProductId(), "cache-study");
    EXPECT_TRUE(panel.ProductNodes()[0]->GetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(panel.ProductNodes()[1]->GetSceneObject()->IsActiveSelf()) << "the surplus card is hidden";
    EXPECT_EQ(TextOf("devadiTemplate[0]/limit"), "2/2 Weekly");
    // Its purchase question counts the same week, not a day.
    Press("devadiTemplate[0]/purchaseButton");
    WaitFor("PackPurchasePopup");
    Seconds(0.6);
    EXPECT_EQ(TextOf("PackPurchasePopup/purchaseLimitText"), "2/2 Weekly");
    Press("PackPurchasePopup/cancelButton");
    WaitUntilGone("PackPurchasePopup");
    // The hidden card holds no product: a click that reaches its button asks for nothing.
    ExpectError("UIShopDevadiCacheProductNode | OnPurchaseButtonClicked : productId is empty");
    // The button is called directly, as a hidden card cannot be reached by a press. This is the
    // click that arrives when the card is already put away, and it must end in the expected error
    // and not in a purchase.
    panel.ProductNodes()[1]->GetComponentInChildren<GameButton>(true)->ButtonClicked();
    AwaitBackend();
    Seconds(0.6);
    EXPECT_FALSE(IsVisible("PackPurchasePopup/confirmButton"));
    EXPECT_EQ(Bought("cache-energy"), 1);

    Service<Screen>().SetSize(1440, 1080);
    LocalizationHelper::SetLanguage("TH");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    Press("devadiDailyTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::DevadiDaily); }, "the daily cache again");
    Seconds(0.8);
    Picture("shop-devadi-4x3-thai");
}

// The day turns while the daily cache is on view: the lobby reads the player again, and the page shows the new day's
// stock at once, so that the free parcel can be claimed again without leaving the page.
TEST_F(ShopJourney, TheDailyCacheOnViewShowsTheNewDaysStockAfterTheDailyReset) {
    EnterLobby(R"({"Wallet": {"HardCurrency": 100, "SoftCurrency": 0}})");
    Press("shopButton");
    WaitForShop();
    Press("devadiCacheGroup");
    Seconds(1);
    Press("devadiDailyTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::DevadiDaily); }, "the daily cache");
    Seconds(0.8);
    const UIShopDevadiCachePanel& panel = *Panel().DevadiCachePanel();
    // Two cards are asserted here because the line below takes the free parcel to be in the second
    // place if it is not in the first. The path is then used for the rest of the test, before and
    // after the reset.
    ASSERT_EQ(Count(panel.ProductNodes()), 2);
    const std::string card =
        "devadiTemplate[" + std::to_string(panel.ProductNodes()[0]->ProductId() == "cache-free" ? 0 : 1) + "]";
    Press(card + "/purchaseButton");
    ShopJourney_CloseRewards(*this);
    ASSERT_TRUE(IsVisible(card + "/soldOut"));
    EXPECT_EQ(Bought("cache-free"), 1);

    // The server's clock moves before the client is told of the reset. The event makes the client
    // read the player again, and a server still on the old day would answer with yesterday's
    // claim.
    Server().SetTime(Server().Now() + std::chrono::hours(24));
    Game().GetDailyResetTimeManager()->EventPassDailyResetTime();
    Seconds(4);
    AwaitBackend();
    Seconds(1);
    EXPECT_TRUE(IsTab(ShopStateTypeEnum::DevadiDaily)) << "the page stays where it was";
    EXPECT_EQ(Bought("cache-free"), 0) << "the new day's standing has come";
    EXPECT_FALSE(IsVisible(card + "/soldOut")) << "yesterday's claim still covers the parcel";
    EXPECT_EQ(TextOf(card + "/limit"), "1/1 Daily");
    EXPECT_TRUE(IsVisible(card + "/dot"));

    Press(card + "/purchaseButton");
    ShopJourney_CloseRewards(*this);
    // Both claims brought 2000 coins, so the total of 4000 shows that the second one was paid and
    // not merely stamped.
    EXPECT_EQ(Server().ReadPlayer("/Wallet/SoftCurrency"), "4000");
    EXPECT_TRUE(IsVisible(card + "/soldOut"));
}

// The cache's packs hold crowns, cards, vials and invitations, not diamonds, so their pictures show parcels, not the
// diamond that the shop draws for its own currency: hardly any of a pack's picture is the diamond's cyan.
TEST_F(ShopJourney, TheDevadiCachesPacksAreNotDrawnAsDiamonds) {
    EnterLobby();
    Press("shopButton");
    WaitForShop();
    Press("devadiCacheGroup");
    Seconds(1);
    const Color diamond = Color::FromHex(0x5BD6F2);
    // Each entry holds the tab's button, the state it must lead to and the number of cards to look
    // at. The number is written down because the panel keeps hidden cards from a page with more
    // products, and these have no picture to measure.
    for (const auto& [tab, state, products] : {std::tuple{"devadiDailyTab", ShopStateTypeEnum::DevadiDaily, 2},
                                               std::tuple{"devadiWeeklyTab", ShopStateTypeEnum::DevadiWeekly, 1},
                                               std::tuple{"devadiMonthlyTab", ShopStateTypeEnum::DevadiMonthly, 1}}) {
        Press(tab);
        WaitUntil([&] { return IsTab(state); }, tab);
        Seconds(0.8);
        const TexturePtr picture = Shot();
        for (int card = 0; card < products; ++card) {
            const Rect icon = RectOf(fmt::format("devadiTemplate[{}]/image", card));
            int cyan = 0, all = 0;
            for (int y = int(icon.y); y < int(icon.YMax()); ++y)
                for (int x = int(icon.x); x < int(icon.XMax()); ++x, ++all) {
                    const Color pixel = picture->GetPixel(x, y);
                    // The limit of 0.12 over the three colour channels is tight, so that only
                    // pixels very close to the diamond's cyan are counted and other blues in the
                    // picture are not.
                    cyan +=
                        std::abs(pixel.r - diamond.r) + std::abs(pixel.g - diamond.g) + std::abs(pixel.b - diamond.b) <
                        0.12f;
                }
            ASSERT_GT(all, 0) << tab << " " << card;
            // Less than a fiftieth of the picture may have the diamond's colour: of 10000 pixels,
            // 199 at most. A drawn diamond would cover far more than that.
            EXPECT_LT(cyan, all / 50) << tab << ": card " << card << " has " << cyan << " of " << all
                                      << " pixels in the diamond's cyan";
        }
    }
    Picture("shop-devadi-packs");
}

// A pack whose price the wallet does not cover says so at the confirm, sends nothing, and leads to the shop.
TEST_F(ShopJourney, APackBeyondTheWalletEndsInTheNotEnoughPopup) {
    // The wallet holds 40 and the energy pack costs 60, so the confirm must stop short of the
    // server.
    EnterLobby(R"({"Wallet": {"HardCurrency": 40}})");
    Press("shopButton");
    WaitForShop();
    Press("devadiCacheGroup");
    Seconds(1);
    Press("devadiDailyTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::DevadiDaily); }, "the daily cache");
    Seconds(0.8);
    const int energy = Panel().DevadiCachePanel()->ProductNodes()[0]->ProductId() == "cache-energy" ? 0 : 1;
    Press("devadiTemplate[" + std::to_string(energy) + "]/purchaseButton");
    WaitFor("PackPurchasePopup");
    Seconds(0.6);
    // The count is taken just before the confirm and compared after it. An unchanged balance alone
    // would not show whether a request was sent and then refused.
    const size_t purchases = Server().RequestCount("/api/Shop/purchase_campaign");
    Press("PackPurchasePopup/confirmButton");
    WaitFor("CurrencyInsufficientPopup/confirmButton");
    Seconds(0.6);
    Picture("shop-pack-insufficient");
    EXPECT_EQ(Server().RequestCount("/api/Shop/purchase_campaign"), purchases);
    EXPECT_EQ(Bought("cache-energy"), 0);
    Press("CurrencyInsufficientPopup/confirmButton");
    WaitUntilGone("CurrencyInsufficientPopup");
    // Going on from the not-enough popup closes the purchase popup too. Its close button, by
    // contrast, leaves the purchase popup standing, as the Rezozada test shows.
    WaitUntilGone("PackPurchasePopup");
    WaitForShop();
    EXPECT_EQ(Server().ReadPlayer("/Wallet/HardCurrency"), "40");
}

// The cost in the not-enough popup keeps its currency's icon beside its amount, whichever line the sentence breaks on.
TEST_F(ShopJourney, TheNotEnoughPopupKeepsTheCostsIconBesideItsAmount) {
    EnterLobby(R"({"Wallet": {"HardCurrency": 1060}})");
    Press("shopButton");
    WaitForShop();
    Press("devadiCacheGroup");
    Seconds(1);
    Press("devadiMonthlyTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::DevadiMonthly); }, "the monthly cache");
    Seconds(0.8);
    Press("devadiTemplate[0]/purchaseButton");
    WaitFor("PackPurchasePopup");
    Seconds(0.6);
    Press("PackPurchasePopup/confirmButton");
    WaitFor("CurrencyInsufficientPopup/descriptionText");
    Seconds(0.6);
    const Ref<Text> description = Find<Text>("CurrencyInsufficientPopup/descriptionText");
    const std::string& plain = description->PlainText();
    // U+FFFC is the character that stands in the plain text where the icon is drawn. Finding it
    // and the amount gives the two places whose positions on the screen are compared.
    const size_t icon = plain.find("\uFFFC"), amount = plain.find("1,300");
    ASSERT_NE(icon, std::string::npos) << plain;
    ASSERT_NE(amount, std::string::npos) << plain;
    // Two characters on one line have nearly the same centre height. A line break between them
    // would set them a whole line apart, far more than the 4 allowed.
    EXPECT_NEAR(description->CharacterArea(icon).Center().y, description->CharacterArea(amount).Center().y, 4)
        << "the icon and \"1,300\" stand on different lines: " << plain;
    Picture("shop-pack-insufficient-1300");
}

// Follows an offer from the server to its purchase. The server sends the freshman offer, whose
// popup is closed, and the lobby's tile then leads to the maple box, so the tab must open on the
// pack that the tile names and not simply on the newest. The box costs 1500, and once it is sold
// out the selection moves to the freshman kit.
TEST_F(ShopJourney, TheLobbysFeaturedOfferOpensItsPackOnTheSpecialOfferTabWhereItIsBought) {
    EnterLobby();
    Server().SendSpecialOffer("offer-freshman");
    AwaitBackend();
    WaitFor("SingleSpecialOfferPopup/cancelButton");
    Seconds(0.6);
    // The line under the pack's name and the note beside its rewards say different things.
    EXPECT_EQ(TextOf("SingleSpecialOfferPopup/summaryText"), "Tickets, cards and coins for a cadet just starting out.");
    EXPECT_EQ(TextOf("SingleSpecialOfferPopup/descriptionText"), "Everything for a first term.");
    Picture("shop-special-offer-popup");
    Press("SingleSpecialOfferPopup/cancelButton");
    WaitUntilGone("SingleSpecialOfferPopup");
    WaitFor("offerGrid/OfferGridTile");
    Press("offerGrid/OfferGridTile");
    WaitForShop();
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::SpecialOffer); }, "the special-offer tab");
    const UIShopSpecialOfferPanel& panel = *Panel().SpecialOfferPanel();
    // The tab is current before the selected pack's layout has been loaded. Its name and buttons
    // are read only when a pack is shown and nothing is loading any more.
    WaitUntil([&panel] { return panel.ShownPack() && !panel.IsLoading(); }, "the selected pack");
    Seconds(0.8);
    EXPECT_EQ(Panel().CurrentTab(), UIShopTabTypeEnum::SpecialOffer);
    ASSERT_EQ(Count(panel.PackButtons()), 2) << "the player's own offer is listed beside the featured pack";
    // The cast is unchecked and relies on the wait for the special-offer tab above. The reference
    // is used again after the purchase, so the test must stay on this tab.
    const auto& tab = static_cast<const ShopSpecialOfferState&>(*Shop().TabsController()->CurrentShopState());
    EXPECT_EQ(tab.SelectedProductId(), "offer-maple-box") << "the tile names the pack to show";
    EXPECT_EQ(panel.ShownPack()->ProductId(), "offer-maple-box");
    EXPECT_EQ(TextOf("offerPackInfo/nameText"), "Maple Gift Box");
    int mapleButton = -1;
    for (int index = 0; index < Count(panel.PackButtons()); ++index)
        if (panel.PackButtons()[index]->ProductId() == "offer-maple-box")
            mapleButton = index;
    // The order of the two packs is not assumed. The place of the maple box is searched for, and
    // as there are exactly two buttons, 1 - mapleButton is the freshman kit.
    ASSERT_GE(mapleButton, 0);
    EXPECT_TRUE(panel.PackButtons()[mapleButton]->IsSelected());
    EXPECT_FALSE(panel.PackButtons()[1 - mapleButton]->IsSelected());
    Picture("shop-special-offer");

    // The other pack shows in its own layout; selecting it again brings the first back.
    Press("offerPackTemplate[" + std::to_string(1 - mapleButton) + "]/button");
    // IsLoading is asked first, so the pack is looked at only once its layout is there.
    WaitUntil([&panel] { return !panel.IsLoading() && panel.ShownPack()->ProductId() == "offer-freshman-kit"; },
              "the freshman kit");
    Seconds(0.6);
    EXPECT_EQ(TextOf("offerPackInfo/nameText"), "Freshman Kit");
    EXPECT_TRUE(panel.PackButtons()[1 - mapleButton]->IsSelected());
    Picture("shop-special-offer-freshman");
    Press("offerPackTemplate[" + std::to_string(mapleButton) + "]/button");
    WaitUntil([&panel] { return !panel.IsLoading() && panel.ShownPack()->ProductId() == "offer-maple-box"; },
              "the maple box");
    Seconds(0.6);

    // The test sets no wallet of its own here, so the balance is read before the purchase and the
    // price of 1500 is taken from it.
    const std::string before = Server().ReadPlayer("/Wallet/HardCurrency");
    Press("offerPackInfo/purchaseButton");
    WaitFor("PackPurchasePopup/confirmButton");
    Seconds(0.6);
    EXPECT_EQ(TextOf("PackPurchasePopup/packNameText"), "Maple Gift Box");
    EXPECT_TRUE(IsVisible("PackPurchasePopup/text=Momiji Shard ×20")) << "written as the pack's page writes it";
    Seconds(0.6);
    Picture("shop-maple-purchase");
    Press("PackPurchasePopup/confirmButton");
    WaitFor("GenericRewardPopup/closeButton");
    AwaitBackend();
    Seconds(0.8);
    // The box's shards arrive beside its invitations, and the popup shows both.
    EXPECT_TRUE(IsVisible("GenericRewardPopup/text=×10"));
    EXPECT_TRUE(IsVisible("GenericRewardPopup/text=×20")) << "the Momiji shards";
    Picture("shop-maple-rewards");
    ShopJourney_CloseRewards(*this);
    EXPECT_EQ(std::stoi(Server().ReadPlayer("/Wallet/HardCurrency")), std::stoi(before) - 1500);
    EXPECT_EQ(Held(CurrencyId::HardCurrency), std::stoi(before) - 1500);
    EXPECT_EQ(Bought("offer-maple-box"), 1);
    WaitUntil([&panel] { return !panel.IsLoading(); }, "the tab again");
    Seconds(0.6);
    EXPECT_EQ(tab.SelectedProductId(), "offer-freshman-kit") << "a sold-out pack gives up the selection";
    Picture("shop-special-offer-after");
}

// Buys the essential card three times and then once too often. Each purchase costs 600 and brings
// 10000 coins and 30 days, so the wallet goes from 5000 to 4400, 3800 and 3200. The deluxe card is
// never bought and must show no standing and no reached limit throughout.
TEST_F(ShopJourney, TheMembershipTabSellsBothCardsUntilTheirStackIsFull) {
    EnterLobby(R"({"Wallet": {"HardCurrency": 5000, "SoftCurrency": 0}})");
    Press("shopButton");
    WaitForShop();
    Press("membershipTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::Membership); }, "the membership tab");
    Seconds(0.8);
    const UIShopMembershipPanel& panel = *Panel().MembershipPanel();
    ASSERT_TRUE(panel.IsShown());
    EXPECT_EQ(Panel().CurrentTab(), UIShopTabTypeEnum::MemberShip);
    EXPECT_EQ(panel.EssentialCard()->ProductId(), "membership-essential");
    EXPECT_EQ(panel.DeluxeCard()->ProductId(), "membership-deluxe");
    EXPECT_EQ(TextOf("essentialCard/header"), "Lantern Club");
    // The day's reward is paid without a claim, and the card says so.
    EXPECT_EQ(TextOf("essentialCard/rewardDetail"),
              "Each day's reward is sent to you by itself. Up to three memberships stack.");
    Picture("shop-membership");

    // The tooltip opens on its button and closes at the next touch anywhere.
    Press("deluxeCard/tooltipButton");
    Seconds(0.4);
    EXPECT_TRUE(panel.DeluxeCard()->IsTooltipShown());
    EXPECT_FALSE(panel.EssentialCard()->IsTooltipShown());
    Picture("shop-membership-tooltip");
    // Any touch closes the tooltip. The other card is pressed here and not its purchase button, so
    // that no popup opens on the way.
    Press("essentialCard");
    Seconds(0.4);
    EXPECT_FALSE(panel.DeluxeCard()->IsTooltipShown());

    for (int bought = 1; bought <= 3; ++bought) {
        Press("essentialCard/purchaseButton");
        WaitFor("PackPurchasePopup/confirmButton");
        Seconds(0.6);
        // The popup counts the runs that can still be stacked, and its button names the price with its currency.
        EXPECT_EQ(TextOf("PackPurchasePopup/purchaseLimitText"), std::to_string(4 - bought) + "/3");
        // U+FFFC stands in the text for the currency's icon, so the button reads as the icon
        // followed by 600.
        EXPECT_EQ(TextOf("PackPurchasePopup/confirmButtonText"), "\uFFFC 600");
        EXPECT_EQ(TextOf("PackPurchasePopup/text=Crowns"), " Crowns ×10,000") << "written as the pack's page writes it";
        Picture("shop-membership-buy-" + std::to_string(bought));
        Press("PackPurchasePopup/confirmButton");
        ShopJourney_CloseRewards(*this);
        Seconds(0.6);
        // The card says the membership runs, and for how long the stack pays.
        EXPECT_EQ(TextOf("essentialCard/standingText"), "Active · " + std::to_string(30 * bought) + " days left");
        EXPECT_FALSE(IsVisible("deluxeCard/standingText"));
        Picture("shop-membership-after-" + std::to_string(bought));
        EXPECT_EQ(std::stoi(Server().ReadPlayer("/Wallet/HardCurrency")), 5000 - 600 * bought);
        EXPECT_EQ(Held(CurrencyId::SoftCurrency), 10000 * bought);
    }
    const auto& tab = static_cast<const ShopMembershipState&>(*Shop().TabsController()->CurrentShopState());
    EXPECT_TRUE(tab.IsReachMaxLimit("membership-essential")) << "three memberships stack at most";
    EXPECT_FALSE(tab.IsReachMaxLimit("membership-deluxe"));

    // A fourth is refused with a toast, and nothing is charged.
    Press("essentialCard/purchaseButton");
    WaitFor("text=This membership cannot be extended any further.");
    // The refusal must be logged exactly once, which also shows that it was the limit of the stack
    // that stopped the purchase and not an empty wallet: 3200 would have paid for a fourth.
    EXPECT_EQ(CountLogged("ShopMembershipState | OnPurchaseButtonClicked: can't purchase due to max limit"), 1);
    Picture("shop-membership-limit");
    Seconds(4);
    EXPECT_FALSE(IsVisible("PackPurchasePopup"));
    EXPECT_EQ(Server().ReadPlayer("/Wallet/HardCurrency"), "3200");

    Service<Screen>().SetSize(1440, 1080);
    LocalizationHelper::SetLanguage("TH");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    Seconds(0.6);
    EXPECT_EQ(TextOf("essentialCard/rewardDetail"), "รางวัลประจำวันจะส่งให้คุณเองทุกวัน ซื้อซ้อนกันได้สูงสุดสามครั้ง");
    EXPECT_EQ(TextOf("essentialCard/standingText"), "ใช้งานอยู่ · เหลือ 90 วัน") << "the standing follows the language";
    EXPECT_FALSE(IsVisible("deluxeCard/standingText"));
    Picture("shop-membership-4x3-thai");
}

// The player starts with the first task of the story pass done and nothing claimed. The hard
// currency then tells the steps apart: 1000 and 30 for the free reward make 1030, the premium
// takes 800 and leaves 230, and its reward of the same level adds 150 for 380.
TEST_F(ShopJourney, TheGrowthPassTabClaimsALevelSellsThePremiumAndClaimsItsReward) {
    EnterLobby(R"({"Wallet": {"HardCurrency": 1000}, "GrowthPasses": {"pass-story": {"ObjectiveProgressions": {
        "pass-story-1": {"ClaimedAtByTier": {}, "ConditionProgressions": {"gc-pass-story-1": {"Id": "gc-pass-story-1",
        "IsCompleted": true, "LastUpdate": null, "Progression": 1}}}}}}})");
    Press("shopButton");
    WaitForShop();
    Press("growthPassGroup");
    Seconds(1);
    Press("storyClearTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::GrowthPassStoryClear); }, "the story pass");
    Seconds(0.8);
    const UIGrowthPassPanel& panel = *Panel().GrowthPassPanel();
    ASSERT_TRUE(panel.IsShown());
    EXPECT_EQ(Panel().CurrentTab(), UIShopTabTypeEnum::StoryClear);
    ASSERT_EQ(Count(panel.PackButtons()), 1);
    EXPECT_EQ(panel.PackButtons()[0]->HeaderTabId(), "pass-story");
    EXPECT_EQ(TextOf("passHeader"), "Chronicle Pass");
    // Held by reference on purpose: the same groups are looked at before and after the claims, so
    // each check reads their state at that moment.
    const auto& groups = panel.RewardPanel()->RewardGroups();
    ASSERT_EQ(Count(groups), 4);
    EXPECT_TRUE(groups[0]->IsButtonInteractable()) << "the first task is done";
    EXPECT_FALSE(groups[1]->IsButtonInteractable()) << "the second is not";
    EXPECT_TRUE(IsVisible("passLevelTemplate[0]/freeDot"));
    EXPECT_TRUE(IsVisible("passLevelTemplate[0]/premiumLock")) << "no premium held";
    Picture("shop-growth-pass");

    // The free reward of the first level.
    Press("passLevelTemplate[0]/button");
    ShopJourney_CloseRewards(*this);
    EXPECT_EQ(Server().ReadPlayer("/Wallet/HardCurrency"), "1030");
    EXPECT_EQ(Held(CurrencyId::HardCurrency), 1030);
    EXPECT_FALSE(IsVisible("passLevelTemplate[0]/freeDot"));
    // With the free reward taken, the level still has a premium reward, but the player does not
    // own the premium yet. The button must therefore be disabled now and enabled again after the
    // premium is bought.
    EXPECT_FALSE(groups[0]->IsButtonInteractable()) << "the premium reward waits for the premium";
    // The server notes the time of the claim under the tier's id. Before the claim ClaimedAtByTier
    // is empty, so a value other than null shows that the free tier was booked.
    EXPECT_NE(Server().ReadPlayer("/GrowthPasses/pass-story/ObjectiveProgressions/pass-story-1/ClaimedAtByTier/"
                                  "pass-story-free"),
              "null");

    // The premium, then its reward of the same level.
    Press("premiumButton");
    WaitFor("PackPurchasePopup/confirmButton");
    Seconds(0.6);
    Picture("shop-growth-pass-premium-popup");
    EXPECT_EQ(TextOf("PackPurchasePopup/purchaseLimitText"), "1/1 First Purchase")
        << "a pass is bought once, not daily";
    Press("PackPurchasePopup/confirmButton");
    ShopJourney_CloseRewards(*this);
    EXPECT_EQ(Server().ReadPlayer("/Wallet/HardCurrency"), "230");
    EXPECT_EQ(Server().ReadPlayer("/GrowthPasses/pass-story/Tiers/pass-story-premium"), "true");
    WaitUntil([this] { return !IsVisible("premiumButton"); }, "the premium owned");
    EXPECT_TRUE(groups[0]->IsButtonInteractable());
    EXPECT_TRUE(IsVisible("passLevelTemplate[0]/premiumDot"));
    EXPECT_EQ(TextOf("passLimit"), "Purchased");

    // Claim all meets a single reward here, the premium one of the first level. The free one was
    // taken before and must not be paid a second time, which would make the balance higher than
    // 380.
    Press("claimAllButton");
    ShopJourney_CloseRewards(*this);
    EXPECT_EQ(Server().ReadPlayer("/Wallet/HardCurrency"), "380");
    EXPECT_EQ(Held(CurrencyId::HardCurrency), 380);
    EXPECT_FALSE(groups[0]->IsButtonInteractable()) << "both rewards of the level are claimed";
    EXPECT_FALSE(Find<UIGenericSecondaryButton>("claimAllButton")->IsInteractable()) << "nothing is left to claim";
    Picture("shop-growth-pass-claimed");

    Service<Screen>().SetSize(1440, 1080);
    LocalizationHelper::SetLanguage("TH");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    Seconds(0.6);
    // The tab is left for the squad pass and opened again, so that the page is filled anew with
    // the new language in force.
    Press("squadProgressionTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::GrowthPassSquadProgression); }, "the squad pass");
    Press("storyClearTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::GrowthPassStoryClear); }, "the story pass again");
    Seconds(0.8);
    // The header is compared with the localization table and not with a fixed Thai text, so the
    // check goes on holding when the translation is reworded.
    EXPECT_EQ(TextOf("passHeader"), LocalizationHelper::GetLocalizedString("shop/pass-story/name"));
    Picture("shop-growth-pass-4x3-thai");
}

// A level claim that the server refuses pays nothing, and the level's stamp, put up at the press, goes again: the
// task tag and the dot are back, and the next press claims the level.
// A task finished elsewhere reaches the open pass through the server's push, and its level can be claimed at once.
TEST_F(ShopJourney, AGrowthPassProgressPushedWhileItsTabIsOpenRedrawsTheTab) {
    EnterLobby(R"({"GrowthPasses": {"pass-story": {"ObjectiveProgressions": {
        "pass-story-1": {"ClaimedAtByTier": {}, "ConditionProgressions": {"gc-pass-story-1": {"Id": "gc-pass-story-1",
        "IsCompleted": true, "LastUpdate": null, "Progression": 1}}}}}}})");
    Press("shopButton");
    WaitForShop();
    Press("growthPassGroup");
    Seconds(1);
    Press("storyClearTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::GrowthPassStoryClear); }, "the story pass");
    Seconds(0.8);
    const UIGrowthPassPanel& panel = *Panel().GrowthPassPanel();
    const auto& groups = panel.RewardPanel()->RewardGroups();
    ASSERT_EQ(Count(groups), 4);
    ASSERT_FALSE(groups[1]->IsButtonInteractable());
    ASSERT_FALSE(IsVisible("passLevelTemplate[1]/freeDot"));

    // The push is dated 60 seconds ahead of the server's clock, which makes it newer than the
    // progress read at the entry. It names the second task alone, so the check on the first level
    // below shows that the push is merged into what the client holds and does not replace it.
    Server().Push("UPDATE_GROWTH_PASS_PROGRESSION",
                  R"({"UpdatedAt": )" + ToJson(ServerNow().AddSeconds(60)) +
                      R"(, "UpdatedPlayerGrowthPasses": {"pass-story": {"ObjectiveProgressions": {"pass-story-2":
                      {"ClaimedAtByTier": {}, "ConditionProgressions": {"gc-pass-story-2": {"Id": "gc-pass-story-2",
                      "IsCompleted": true, "LastUpdate": null, "Progression": 1}}}}}}})");
    AwaitBackend();
    Seconds(0.6);
    EXPECT_TRUE(IsTab(ShopStateTypeEnum::GrowthPassStoryClear));
    EXPECT_TRUE(groups[1]->IsButtonInteractable()) << "the second task is done now";
    EXPECT_TRUE(IsVisible("passLevelTemplate[1]/freeDot"));
    EXPECT_TRUE(groups[0]->IsButtonInteractable()) << "the first level is kept";
    EXPECT_FALSE(groups[2]->IsButtonInteractable());
    ASSERT_EQ(Count(panel.PackButtons()), 1);
    EXPECT_EQ(panel.PackButtons()[0]->HeaderTabId(), "pass-story");
    Picture("shop-growth-pass-pushed");
}

// With two passes in one category, the pass picked by its tab stays shown when a progress push redraws the tab;
// leaving the tab forgets it.
TEST_F(ShopJourney, APassPickedByItsTabStaysShownWhenAProgressPushRedrawsTheTab) {
    // Puts the expedition pass into the story category, which gives that tab two passes. It has to
    // be published before EnterLobby so that the player enters with it.
    Server().PublishGameData(R"({"growth_pass_data": {"pass-expedition": {"growth_pass_type": "story_clear"}}})");
    EnterLobby(R"({"GrowthPasses": {"pass-story": {"ObjectiveProgressions": {
        "pass-story-1": {"ClaimedAtByTier": {}, "ConditionProgressions": {"gc-pass-story-1": {"Id": "gc-pass-story-1",
        "IsCompleted": true, "LastUpdate": null, "Progression": 1}}}}}}})");
    Press("shopButton");
    WaitForShop();
    Press("growthPassGroup");
    Seconds(1);
    Press("storyClearTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::GrowthPassStoryClear); }, "the story passes");
    Seconds(0.8);
    const UIGrowthPassPanel& panel = *Panel().GrowthPassPanel();
    const auto& groups = panel.RewardPanel()->RewardGroups();
    ASSERT_EQ(Count(panel.PackButtons()), 2);
    EXPECT_EQ(panel.PackButtons()[1]->HeaderTabId(), "pass-expedition");
    ASSERT_EQ(TextOf("passHeader"), "Chronicle Pass") << "the pass with a level to claim is shown first";

    // The picked pass has no level to claim, while the other one has. If the redraw chose its pass
    // afresh it would go back to the Chronicle Pass, so keeping this one proves that the choice is
    // remembered.
    Press("passTabTemplate[1]");
    Seconds(0.8);
    ASSERT_EQ(TextOf("passHeader"), "Pathfinder Pass");
    ASSERT_FALSE(groups.empty());
    ASSERT_FALSE(groups[0]->IsButtonInteractable());

    Server().Push("UPDATE_GROWTH_PASS_PROGRESSION",
                  R"({"UpdatedAt": )" + ToJson(ServerNow().AddSeconds(60)) +
                      R"(, "UpdatedPlayerGrowthPasses": {"pass-expedition": {"ObjectiveProgressions": {
                      "pass-expedition-1": {"ClaimedAtByTier": {}, "ConditionProgressions": {"gc-pass-expedition-1":
                      {"Id": "gc-pass-expedition-1", "IsCompleted": true, "LastUpdate": null, "Progression": 6}}}}}}})");
    AwaitBackend();
    Seconds(0.6);
    EXPECT_EQ(TextOf("passHeader"), "Pathfinder Pass") << "the picked pass is kept";
    // The id shows that the rows belong to the picked pass too. A header from one pass over the
    // levels of the other would otherwise go unnoticed.
    EXPECT_EQ(groups[0]->ObjectiveTierParentId(), "pass-expedition-1");
    EXPECT_TRUE(groups[0]->IsButtonInteractable()) << "its first task is done now";
    Picture("shop-growth-pass-picked-pushed");

    // Leaving the tab and coming back must drop the choice. Both passes have a level to claim by
    // now, so the first of them is shown again.
    Press("squadProgressionTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::GrowthPassSquadProgression); }, "the squad pass");
    Press("storyClearTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::GrowthPassStoryClear); }, "the story passes again");
    Seconds(0.8);
    EXPECT_EQ(TextOf("passHeader"), "Chronicle Pass") << "back on the tab, the first pass with a level to claim";
}

// Makes the server refuse one claim of a level and then claims the same level again. After the
// refusal the balance is still 1000 and the level looks as it did before the press; after the
// second press it is 1030 and the stamp stays.
TEST_F(ShopJourney, ARefusedLevelClaimTakesItsStampBackAndTheNextPressClaimsTheLevel) {
    EnterLobby(R"({"Wallet": {"HardCurrency": 1000}, "GrowthPasses": {"pass-story": {"ObjectiveProgressions": {
        "pass-story-1": {"ClaimedAtByTier": {}, "ConditionProgressions": {"gc-pass-story-1": {"Id": "gc-pass-story-1",
        "IsCompleted": true, "LastUpdate": null, "Progression": 1}}}}}}})");
    Press("shopButton");
    WaitForShop();
    Press("growthPassGroup");
    Seconds(1);
    Press("storyClearTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::GrowthPassStoryClear); }, "the story pass");
    Seconds(0.8);
    const auto& groups = Panel().GrowthPassPanel()->RewardPanel()->RewardGroups();
    ASSERT_FALSE(groups.empty());

    AllowError("NetworkBackendManager");
    AllowError("OnClaimRewardResponse");
    // The fault is set up after the tab is open and just before the press, so it meets this claim.
    // The test does not lift it, and the second press must succeed all the same, so the refusal is
    // spent on one request.
    Server().InjectFault({.path = "/api/GrowthPassReward/claim_level", .kind = sandbox::FaultKind::Refuse});
    Press("passLevelTemplate[0]/button");
    AwaitBackend();
    Seconds(0.8);
    EXPECT_FALSE(IsVisible("passLevelTemplate[0]/stamp")) << "nothing was claimed";
    EXPECT_TRUE(IsVisible("passLevelTemplate[0]/taskTag"));
    EXPECT_TRUE(IsVisible("passLevelTemplate[0]/freeDot"));
    EXPECT_TRUE(groups[0]->IsButtonInteractable());
    EXPECT_FALSE(IsVisible("GenericRewardPopup"));
    EXPECT_EQ(Server().ReadPlayer("/Wallet/HardCurrency"), "1000");
    EXPECT_EQ(Held(CurrencyId::HardCurrency), 1000);
    Picture("shop-growth-pass-claim-refused");

    Press("passLevelTemplate[0]/button");
    ShopJourney_CloseRewards(*this);
    EXPECT_EQ(Server().ReadPlayer("/Wallet/HardCurrency"), "1030");
    EXPECT_EQ(Held(CurrencyId::HardCurrency), 1030);
    EXPECT_TRUE(IsVisible("passLevelTemplate[0]/stamp"));
    EXPECT_FALSE(IsVisible("passLevelTemplate[0]/freeDot"));
}

// Lets an offer run out while its pack is on view. The purchase must then end in a toast, with no
// popup and no charge, and the tab must go over to the pack that is still on sale.
TEST_F(ShopJourney, AnOfferThatRanOutIsRefusedWithAToastAndLeavesTheTab) {
    EnterLobby();
    // Offered 48 hours less 40 seconds ago, the kit runs out while the tab is open.
    const sandbox::Time now = Server().Now();
    // The server's clock is set back for the sending alone and then restored. Sent at now less 48
    // hours plus 40 seconds, an offer that lasts 48 hours has 40 seconds left when the client
    // receives it.
    Server().SetTime(now - std::chrono::hours(48) + std::chrono::seconds(40));
    Server().SendSpecialOffer("offer-freshman");
    Server().SetTime(now);
    AwaitBackend();
    WaitFor("SingleSpecialOfferPopup/cancelButton");
    Seconds(0.6);
    Press("SingleSpecialOfferPopup/cancelButton");
    WaitUntilGone("SingleSpecialOfferPopup");
    Press("shopButton");
    WaitForShop();
    ASSERT_TRUE(IsTab(ShopStateTypeEnum::SpecialOffer)) << "the offers sort first";
    const UIShopSpecialOfferPanel& panel = *Panel().SpecialOfferPanel();
    WaitUntil([&panel] { return panel.ShownPack() && !panel.IsLoading(); }, "the first pack");
    Seconds(0.6);
    ASSERT_EQ(panel.ShownPack()->ProductId(), "offer-freshman-kit") << "the offer that ends first leads";

    // 45 seconds are more than the 40 that the offer had left at the start, so it has ended by the
    // time the button is pressed, though its page is still on view.
    Seconds(45);
    const std::string before = Server().ReadPlayer("/Wallet/HardCurrency");
    Press("offerPackInfo/purchaseButton");
    WaitFor("text=This offer has ended.");
    Picture("shop-special-offer-expired");
    EXPECT_FALSE(IsVisible("PackPurchasePopup"));
    WaitUntil([&panel] { return !panel.IsLoading() && panel.ShownPack()->ProductId() == "offer-maple-box"; },
              "the tab without the kit");
    // Buttons of packs that have gone may be kept and hidden, so the active ones are counted and
    // not the whole list.
    EXPECT_EQ(std::ranges::count_if(panel.PackButtons(),
                                    [](const auto& button) { return button->GetSceneObject()->IsActiveSelf(); }),
              1);
    EXPECT_EQ(Server().ReadPlayer("/Wallet/HardCurrency"), before);

    Service<Screen>().SetSize(1440, 1080);
    LocalizationHelper::SetLanguage("TH");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    Press("rezozadaTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::Rezozada); }, "the Rezozada tab");
    Seconds(0.8);
    Picture("shop-rezozada-4x3-thai");
    Press("specialOfferTab");
    WaitUntil(
        [this, &panel] { return IsTab(ShopStateTypeEnum::SpecialOffer) && panel.ShownPack() && !panel.IsLoading(); },
        "the offers again");
    Seconds(0.8);
    Picture("shop-special-offer-4x3-thai");
}

// The pack's contents keep to a panel of about the same width at every shape: a wide screen gives the room beside it
// to the pack's art, and a narrow one keeps the rewards and the price beside the pack's name readable.
TEST_F(ShopJourney, AnOfferPacksContentsKeepTheirWidthAtEveryShape) {
    EnterLobby();
    Server().SendSpecialOffer("offer-freshman");
    AwaitBackend();
    WaitFor("SingleSpecialOfferPopup/cancelButton");
    Seconds(0.6);
    Press("SingleSpecialOfferPopup/cancelButton");
    WaitUntilGone("SingleSpecialOfferPopup");
    Press("shopButton");
    WaitForShop();
    ASSERT_TRUE(IsTab(ShopStateTypeEnum::SpecialOffer));
    const UIShopSpecialOfferPanel& panel = *Panel().SpecialOfferPanel();
    WaitUntil([&panel] { return panel.ShownPack() && !panel.IsLoading(); }, "the first pack");
    float contentsAt16x9 = 0, marginAt16x9 = 0;
    // The order matters: 1280x720 comes first because its measures are what 1680x720 is compared
    // with. 1024x768 has another height and thus another scale, so it is held only to the checks
    // that need no baseline.
    for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {1680, 720}}) {
        Service<Screen>().SetSize(width, height);
        Seconds(0.8);
        const std::string shape = std::to_string(width) + "x" + std::to_string(height);
        const Rect pack = RectOf("offerPackInfo"), contents = RectOf("offerPackInfo/contentsPanel");
        const Rect button = RectOf("offerPackInfo/purchaseButton"), name = RectOf("offerPackInfo/nameText");
        EXPECT_LE(button.XMax(), contents.XMax() + 0.5f) << shape;
        EXPECT_LT(name.XMax(), contents.x) << shape;
        if (width == 1280) {
            contentsAt16x9 = contents.width;
            marginAt16x9 = pack.XMax() - contents.XMax();
        }
        if (width == 1680) {
            // The same height draws at the same scale as at 16:9.
            EXPECT_LE(contents.width, contentsAt16x9 * 1.3f) << "the contents are stretched at " << shape;
            EXPECT_NEAR(pack.XMax() - contents.XMax(), marginAt16x9, 1.0f) << "the contents stay at the right";
        }
        Picture("shop-special-offer-" + shape);
    }
}

// With more packs than the list has room for, the jump to the first pack brings it whole to the top of the list.
TEST_F(ShopJourney, AJumpToTheFirstOfManyOfferPacksShowsItWholeAtTheTop) {
    EnterLobby();
    Press("shopButton");
    WaitForShop();
    Press("specialOfferTab");
    UIShopSpecialOfferPanel& panel = *Panel().SpecialOfferPanel();
    WaitUntil(
        [this, &panel] { return IsTab(ShopStateTypeEnum::SpecialOffer) && panel.ShownPack() && !panel.IsLoading(); },
        "the offers");
    // Eight copies of one pack, none of them selected, stand in for a long list. Only the number
    // of rows matters here, so the panel is filled directly and not through the tab.
    const UISpecialOfferPanelModel eight{
        std::vector<UISpecialOfferPackButtonModel>(
            8, {.PackProductId = "offer-maple-box", .PackNameString = "Maple Gift Box", .IsSelected = false}),
        std::nullopt};
    panel.Populate(eight);
    Seconds(0.5);
    const ScrollView& list = *Find<ScrollView>("offerPackScroll");
    // Makes sure that the list really has to scroll. If eight rows fitted into it, the first row
    // would be at the top in any case and the check below would prove nothing.
    ASSERT_GT(RectTransform::Of(panel.PackButtons().front()->GetSceneObject())->Size().y * 8, list.Viewport().Size().y)
        << "more packs than the list shows";
    panel.Populate(eight);
    Seconds(0.6);
    // The corner with index 1 is the upper left one, so its y is the top edge. The row's top is
    // compared with that of the viewport: higher would mean that it is cut off, lower that a gap
    // is left above it.
    const float rowTop = RectTransform::Of(panel.PackButtons().front()->GetSceneObject())->WorldCorners()[1].y;
    EXPECT_NEAR(rowTop, list.Viewport().WorldCorners()[1].y, 4) << "not cut by the list's top edge, nor below it";
}

} // namespace
// A category opens the first of its tabs in the order the tabs are made, as a navigation naming only a category does.
// The bar shows the tabs of the categories on sale and hides the rest, a folding group as a whole; the exchange group,
// which has no category, stays even when none of its tabs is on sale.
TEST_F(ShopJourney, TheBarShowsTheTabsOfTheCategoriesOnSaleAndKeepsTheExchangeGroup) {
    EnterLobby();
    Press("shopButton");
    WaitForShop();
    ASSERT_TRUE(IsVisible("growthPassGroup"));
    // The model is made by hand with two categories and handed straight to the panel. The bar can
    // so be checked against a small choice of categories without a shop whose campaigns happen to
    // match it.
    UIShopTabButtonsModel model;
    model.AvailableShopCategory = {ShopCategoryType::Membership, ShopCategoryType::DevadiCache};
    Panel().PopulateShopTabButtons(model);
    Seconds(0.3);
    EXPECT_TRUE(IsVisible("membershipTab"));
    EXPECT_TRUE(IsVisible("devadiCacheGroup"));
    EXPECT_FALSE(IsVisible("growthPassGroup")) << "a group without its category goes whole";
    EXPECT_FALSE(IsVisible("specialOfferTab"));
    EXPECT_TRUE(IsVisible("exchangeGroup")) << "the exchange group has no category to lack";
    // These tabs sit in the exchange group, which may be folded, and a folded tab is out of sight
    // whatever its own state is. The object's own active flag is asked instead, to show that each
    // tab was hidden for want of its category.
    for (const char* tab : {"normalTab", "pvpTab", "shardsTab", "blitzTab", "towerTab", "recurringShardTab"})
        EXPECT_FALSE(Find("tabBar")->FindById(tab)->IsActiveSelf()) << tab;
}

// Checks the whole mapping from category to tab against a table. Where a category has several tabs
// the table names the first one: the daily page for the Devadi cache and the squad pass for the
// growth passes.
TEST_F(ShopJourney, ACategoryOpensTheFirstOfItsTabs) {
    EnterLobby();
    Press("shopButton");
    WaitForShop();
    const ShopStateController& tabs = *Shop().TabsController();
    const std::pair<ShopCategoryType, ShopStateTypeEnum> cases[] = {
        {ShopCategoryType::SoftCurrency, ShopStateTypeEnum::General},
        {ShopCategoryType::Pity, ShopStateTypeEnum::Shards},
        {ShopCategoryType::Blitz, ShopStateTypeEnum::Blitz},
        {ShopCategoryType::Arena, ShopStateTypeEnum::Arena},
        {ShopCategoryType::DevadiCache, ShopStateTypeEnum::DevadiDaily},
        {ShopCategoryType::Rezozada, ShopStateTypeEnum::Rezozada},
        {ShopCategoryType::GrowthPass, ShopStateTypeEnum::GrowthPassSquadProgression},
        {ShopCategoryType::Membership, ShopStateTypeEnum::Membership},
        {ShopCategoryType::SpecialOffer, ShopStateTypeEnum::SpecialOffer},
        {ShopCategoryType::Tower, ShopStateTypeEnum::Tower},
        {ShopCategoryType::RecurringShard, ShopStateTypeEnum::RecurringShard},
    };
    for (const auto& [category, tab] : cases) {
        // Starts at -1, so that a lookup which fails without writing its result cannot pass for a
        // tab left over from the entry before.
        int index = -1;
        EXPECT_TRUE(tabs.TryGetStateTypeIndexWithShopCategoryType(category, index)) << category.Value();
        EXPECT_EQ(index, tab->TypeIndex) << category.Value();
    }
    int index = -1;
    // No tab is kept under the hard currency's category, so the lookup must say so by returning
    // false. A caller has to look at that result before it uses the index.
    EXPECT_FALSE(tabs.TryGetStateTypeIndexWithShopCategoryType(ShopCategoryType::HardCurrency, index));
}

// A back with nothing stacked under the open tab says so in the navigation's own words and leaves the shop open.
TEST_F(ShopJourney, ABackWithNothingStackedForTheTabStaysInTheShop) {
    EnterLobby();
    Press("shopButton");
    WaitForShop();
    // The error is announced before the call that logs it. NavigateBack is called directly, since
    // the message itself asks callers to check HasNavigationBackData() first, and this is the case
    // where nobody did.
    ExpectError("ShopMenuState : NavigateBack - Cannot navigate back due to no stack data!!, Check "
                "HasNavigationBackData() before calling");
    Shop().NavigateBack();
    Seconds(0.5);
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Shop));
}

// A purchase is told to analytics as it goes: the product seen, confirmed and bought, each under the tab's page.
TEST_F(ShopJourney, APurchaseIsToldToAnalyticsUnderTheTabsPage) {
    EnterLobby(R"({"Wallet": {"SoftCurrency": 20000}})");
    Press("shopButton");
    WaitForShop();
    OpenExchangeTab("normalTab");
    // Entering the shop records events of its own. The number recorded so far is kept, so that the
    // loop below starts with the first event of this purchase.
    const size_t first = Service<Analytics>().Recorded().size();
    Buy(1);
    std::vector<std::string> names;
    for (size_t index = first; index < Service<Analytics>().Recorded().size(); ++index) {
        const AnalyticsEvent& event = Service<Analytics>().Recorded()[index];
        // Other events may be recorded in between. They are passed over, and the order at the end
        // is checked among the shop item events alone.
        if (!event.name.starts_with("Shop_item_"))
            continue;
        names.push_back(event.name);
        // Copied into a map so that a parameter can be found by its name. at() throws if it is
        // missing and std::get throws if it holds another type, so both cases end the test with an
        // error.
        std::map<std::string, AnalyticsValue> parameters(event.parameters.begin(), event.parameters.end());
        EXPECT_EQ(std::get<std::string>(parameters.at("shopName")), "General") << event.name;
        EXPECT_EQ(std::get<std::string>(parameters.at("shopCampaignID")), CARDS) << event.name;
        EXPECT_TRUE(parameters.contains("shopItemAmount")) << event.name;
    }
    EXPECT_THAT(names, testing::ElementsAre("Shop_item_View", "Shop_item_Purchase", "Shop_item_Purchase_Success"));
}

// A tab whose only campaign has not begun shows nothing and waits; once the campaign starts the tab shows its goods by
// itself.
TEST_F(ShopJourney, ATabWhoseCampaignStartsLaterShowsItsGoodsOnceItBegins) {
    EnterLobby();
    Press("shopButton");
    WaitForShop();
    const Shared<ShopModel> shop = Game().GetShopManager()->ShopData();
    ASSERT_TRUE(shop);
    const std::vector<Shared<PlayerShopCampaign>>* tower = shop->PlayerShopCampaignList.TryGet("Tower");
    ASSERT_TRUE(tower && !tower->empty());
    const DateTime now = Game().GetTimeManager()->CurrentServerTime();
    // All of the tower's campaigns are moved, so that the tab has nothing on sale for the next 90
    // seconds. The change is made in the client's model before the tab is opened.
    for (const Shared<PlayerShopCampaign>& campaign : *tower)
        campaign->StartDate = now.AddSeconds(90);
    OpenExchangeTab("towerTab");
    WaitUntil([this] { return IsTab(ShopStateTypeEnum::Tower); }, "the tower store");
    Seconds(1);
    const Ref<BaseShopState> tab = Shop().TabsController()->CurrentShopState();
    EXPECT_FALSE(tab->CurrentShopCampaign()) << "nothing is on sale yet";
    // With nothing on sale the tab still knows which campaign it is waiting for, and this must be
    // the same object as the first one in the shop's list.
    EXPECT_EQ(tab->NearestShopCampaign(), tower->front());
    EXPECT_EQ(Count(Panel().ProductNodes()), 0);
    EXPECT_EQ(TextOf("refreshText"), "") << "no countdown without a campaign";
    Picture("shop-tower-before-its-campaign");
    // The test stays on the tab and presses nothing while the 90 seconds run out. The goods that
    // appear must therefore come from the tab itself, unlike in the arena, which is visited again
    // for that.
    Seconds(91);
    EXPECT_EQ(tab->CurrentShopCampaign(), tower->front()) << "the campaign that began is the tab's";
    EXPECT_EQ(Count(Panel().ProductNodes()), 4);
    EXPECT_EQ(Panel().CurrentTab(), UIShopTabTypeEnum::Tower);
    EXPECT_TRUE(TextOf("refreshText").starts_with("Refreshes in ")) << TextOf("refreshText");
}

} // namespace pellinor
