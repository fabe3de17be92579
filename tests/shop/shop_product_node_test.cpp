/*
 * Checks that shop tiles and membership cards report clicks with the id of the product they show,
 * and how they behave when they are disabled, reused or incomplete. The fixture builds a list with
 * a hidden template, rents tiles from it and collects the ids that the two click events raise.
 * Tests then fill a tile, press its buttons by path and compare the collected ids.
 */
#include "engine/ui/text.h"
#include "game/data/records/item_data.h"
#include "game/shop/widgets/ui_shop_membership_panel.h"
#include "game/shop/widgets/ui_shop_panel.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

class ShopProductNode : public UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        // The template is inactive, so it is a source for rented tiles and not a tile on the
        // screen itself.
        screen = Build(R"(<canvas><panel id="list" anchor="fill" layout="row">
            <use id="tileTemplate" template="ShopProductNode" active="false"/></panel></canvas>)");
        prototype = screen->FindById("tileTemplate")->GetComponent<UIShopProductNode>();
    }
    // Listeners are added on each rental under the same `listener`. A test that returns a tile has
    // to remove them first, or the next rental would add a second pair to the same tile.
    Ref<UIShopProductNode> RentTile() {
        Ref<UIShopProductNode> tile = prototype->Rent(screen->FindById("list")->GetTransform());
        tile->EventPurchaseButtonClicked.Add(&listener, [this](const std::string& id) { bought.push_back(id); });
        tile->EventProductButtonClicked.Add(&listener, [this](const std::string& id) { opened.push_back(id); });
        return tile;
    }
    // Leaves the amount text unset, which stands for a product without a limit. The disabled flag
    // goes to the purchase button and not to the tile around it.
    static UIShopProductNodeModel Model(const std::string& id, bool isDisabled,
                                        SpriteHolderTypeEnum holder = SpriteHolderTypeEnum::SpriteAtlas) {
        return UIShopProductNodeModel{
            .SpriteHolderType = holder,
            .ProductID = id,
            .LocalizedItemName = id + " name",
            .PurchasePriceString = "150",
            .BgSpriteAtlas = "ItemsIcon_Atlas",
            .SpriteHolderName = "ItemsIcon_Atlas",
            .PurchaseCurrencyAtlasName = "DefaultTextIcon",
            .PurchaseButton = UIGenericSecondaryButtonModel::FromKey("shop/generic/purchase-button", {}, isDisabled),
        };
    }
    // Rented tiles answer to the template's id, so both paths start with it. The small button
    // comes first, then the tile, and each should raise its own event.
    void PressBoth() {
        PressButton("tileTemplate/purchaseButton");
        PressButton("tileTemplate/tile");
    }

    Ref<SceneObject> screen;
    Ref<UIShopProductNode> prototype;
    std::vector<std::string> bought, opened;
};

// The tile carries the id of the model it shows; a disabled purchase button takes no click, the tile still does.
TEST_F(ShopProductNode, ClicksCarryTheShownProductAndADisabledButtonRaisesNothing) {
    Ref<UIShopProductNode> tile = RentTile();
    tile->Populate(Model("potion", true));
    Frames(2);
    EXPECT_EQ(tile->ItemAmountText()->GetText(), "") << "no limit, no amount text";
    PressBoth();
    EXPECT_TRUE(bought.empty());
    EXPECT_EQ(opened, std::vector<std::string>{"potion"});

    // The same tile is filled again without being rented anew. The clicks must carry the new id,
    // so the listeners from the first rental are enough.
    tile->Populate(Model("elixir", false));
    PressBoth();
    EXPECT_EQ(bought, std::vector<std::string>{"elixir"});
    EXPECT_EQ(opened, (std::vector<std::string>{"potion", "elixir"}));
}

// Returned and rented again, the tile answers each click once, not once per rental.
TEST_F(ShopProductNode, ARentedAgainTileAnswersEachClickOnce) {
    Ref<UIShopProductNode> tile = RentTile();
    tile->Populate(Model("potion", false));
    // Removal by `listener` drops the handlers of this rental before the tile goes back; the next
    // RentTile call adds them again.
    tile->EventPurchaseButtonClicked.Remove(&listener);
    tile->EventProductButtonClicked.Remove(&listener);
    tile->Return();
    Ref<UIShopProductNode> again = RentTile();
    // The test proves something only if it gets the same object back, since a fresh tile could not
    // have kept old handlers.
    ASSERT_EQ(again, tile) << "the pool hands back the returned tile";
    again->Populate(Model("potion", false));
    PressBoth();
    EXPECT_EQ(bought.size(), 1u);
    EXPECT_EQ(opened.size(), 1u);
}

// A holder kind that this build does not know leaves the icon alone and says so; the rest of the tile is filled.
TEST_F(ShopProductNode, AnUnknownIconHolderIsLoggedAndTheRestIsShown) {
    Ref<UIShopProductNode> tile = RentTile();
    ExpectError("UIShopProductNode - SetItemSprite cannot set item of this type : 7");
    // The cast makes a value outside the kinds the tile handles. The price and the id checked
    // afterwards show that filling goes on past the icon.
    tile->Populate(Model("potion", false, static_cast<SpriteHolderTypeEnum>(7)));
    EXPECT_EQ(tile->PriceText()->GetText(), "150");
    EXPECT_EQ(tile->ProductID(), "potion");
}

// A membership card sells only the product it was given: a cleared card logs the tap in its own words and asks nothing.
TEST_F(UIKitTest, AMembershipCardWithoutAProductLogsTheTapAndRaisesNothing) {
    const Ref<SceneObject> root = Build(R"(<canvas><use id="card" template="ShopMembershipCard"/></canvas>)");
    const Ref<UIShopMembershipCardNode> card = root->FindById("card")->GetComponent<UIShopMembershipCardNode>();
    ASSERT_TRUE(card);
    card->Init();
    std::vector<std::string> bought;
    card->EventPurchaseButtonClicked.Add(&listener, [&bought](const std::string& id) { bought.push_back(id); });
    // Announced before the tap, as the card has had Init but no SetData and so holds no product
    // id.
    ExpectError("UIShopMembershipCardNode | OnPurchaseButtonClicked : productId is empty");
    PressButton("card/purchaseButton");
    EXPECT_TRUE(bought.empty());

    card->SetData("membership-essential", "600");
    PressButton("card/purchaseButton");
    EXPECT_EQ(bought, std::vector<std::string>{"membership-essential"});
    // Still one after two taps: the second had a product and logged nothing.
    EXPECT_EQ(CountLogged("productId is empty"), 1);
    // The handler refers to a local vector, so it is removed before the card is disposed and the
    // vector goes out of scope.
    card->EventPurchaseButtonClicked.Remove(&listener);
    card->Dispose();
}

} // namespace
} // namespace pellinor
