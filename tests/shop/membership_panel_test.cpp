/*
 * Drives a membership tab, built from markup, through its calls and its buttons, and reads the
 * outcome from the cards' texts and from two events. The fixture sets the tab up and records the
 * product ids sent for purchase and the number of tooltip openings. One test fills the cards from
 * lists of models, the other sets product and price on the page's two cards directly. In both, a
 * press on a purchase button passes on the product the card holds at that moment.
 */
#include "engine/ui/text.h"
#include "game/services/localization/localization_helper.h"
#include "game/shop/widgets/ui_shop_membership_panel.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/tooltips.h"
#include "ui/ui_kit_test.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

using Card = UIShopMembershipCardNode;

/// The shop's membership tab as the shop page lays it out: the two cards of the page, and a card template for more.
class MembershipPanel : public UIKitTest {
protected:
    // The cards share one template but not their slots: the deluxe card names daily1 and daily2,
    // the others daily1 alone, so the same number of daily items is cut at different lengths.
    void SetUp() override {
        UIKitTest::SetUp();
        const Ref<SceneObject> screen = Build(R"(<canvas><panel id="membership" anchor="fill" layout="row">
            <UIShopMembershipPanel nodeTemplate="membershipTemplate" initialNodes="essentialCard deluxeCard"
                                   essentialCardNode="essentialCard" deluxeCardNode="deluxeCard"
                                   container="membershipCards"/>
            <panel id="membershipCards" grow="1" layout="row" gap="24">
              <use id="essentialCard" template="ShopMembershipCard" grow="1" dailySlots="daily1"/>
              <use id="deluxeCard" template="ShopMembershipCard" grow="1" dailySlots="daily1 daily2" extraDaily="yes"/>
            </panel>
            <use id="membershipTemplate" template="ShopMembershipCard" active="false" dailySlots="daily1"/>
            </panel></canvas>)");
        Frames(1); // the page has come in, its authored texts with it, before the tab fills it
        panel = screen->FindById("membership")->GetComponent<UIShopMembershipPanel>();
        panel->Init();
        panel->EventPurchaseButtonClicked.Add(&listener, [this](const std::string& id) { purchases.push_back(id); });
        panel->EventTooltipButtonClicked.Add(&listener, [this] { ++tooltips; });
    }
    // The reverse of SetUp: the panel is disposed of before the kit that built its scene is torn
    // down.
    void TearDown() override {
        panel->Dispose();
        UIKitTest::TearDown();
    }
    // Product, price, items and three of the texts carry the index, so a mix-up between cards
    // shows. Index 1 gives "pack-1", the price "100", an instant amount of "1000" and daily
    // amounts "10", "11" and "12". Index 0 gives strings such as "000", which works because they
    // are compared as text.
    static Card::UIShopMembershipCardModel CardModel(int index) {
        const std::string n = std::to_string(index);
        return {.ProductId = "pack-" + n,
                .DetailModel = {.ProductValueText = "Worth " + n,
                                .HeaderText = "Card " + n,
                                .DetailText = "About " + n,
                                .GrantedInstanlyText = "At once",
                                .GrantedDailyText = "Each day",
                                .RewardDetailText = "Sent daily",
                                .PriceText = n + "00"},
                .GrantedInstantlyItemModelList = {{"DefaultTextIcon", "SoftCurrency", n + "000"}},
                // One more than the deluxe card's slots: what lies past a card's slots is left out.
                .GrantedDailyItemModelList = {{"DefaultTextIcon", "HardCurrency", n + "0"},
                                              {"DefaultTextIcon", "HardCurrency", n + "1"},
                                              {"DefaultTextIcon", "HardCurrency", n + "2"}}};
    }
    // The search starts at the card and not at the screen, because cards from one template share
    // their ids. The id must exist on the card, as the result is used without a check.
    static std::string TextIn(const Card& card, std::string_view id) {
        return card.GetSceneObject()->FindById(id)->GetComponent<Text>()->GetText();
    }
    // Takes two steps, as the slots each have an "amount" of their own. The text comes back as
    // shown, with the "x" in front of the number.
    static std::string AmountIn(const Card& card, std::string_view slot) {
        return card.GetSceneObject()->FindById(slot)->FindById("amount")->GetComponent<Text>()->GetText();
    }
    // Raises the button's click directly, with no pointer involved, so neither the layout nor
    // anything lying over the button plays a part.
    static void PressOn(const Card& card, std::string_view button) {
        card.GetSceneObject()->FindById(button)->GetComponent<GameButton>()->RaiseButtonClicked();
    }

    Ref<UIShopMembershipPanel> panel;
    std::vector<std::string> purchases;
    // Counts the openings the panel reports, which can be fewer than the presses.
    int tooltips = 0;
};

// Filled from a model, each card takes its texts, its price and its items, a card is made for a model beyond the page's
// two, and a card the next model has no place for lets its product go and keeps its texts.
TEST_F(MembershipPanel, AModelFillsACardForEachEntryAndACardLeftOverSellsNothing) {
    UIShopMembershipPanel::UIShopMembershipPanelModel model;
    for (int index = 0; index < 3; ++index)
        model.CardModelList.push_back(CardModel(index));
    panel->Show(model);
    Frames(2);
    // Asserted before the loop, which dereferences the nodes: a third card that was not made then
    // fails the test instead of crashing it.
    ASSERT_TRUE(panel->GetNode(2));
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        const Card& card = *panel->GetNode(index);
        const std::string n = std::to_string(index);
        EXPECT_EQ(card.ProductId(), "pack-" + n);
        EXPECT_EQ(TextIn(card, "header"), "Card " + n);
        EXPECT_EQ(TextIn(card, "value"), "Worth " + n);
        EXPECT_EQ(TextIn(card, "detail"), "About " + n);
        EXPECT_EQ(TextIn(card, "instantTitle"), "At once");
        EXPECT_EQ(TextIn(card, "dailyTitle"), "Each day");
        EXPECT_EQ(TextIn(card, "rewardDetail"), "Sent daily");
        EXPECT_EQ(TextIn(card, "price"), n + "00");
        EXPECT_EQ(AmountIn(card, "instant1"), "x" + n + "000");
        EXPECT_EQ(AmountIn(card, "daily1"), "x" + n + "0");
    }
    // The second slot takes the second daily item, "11" for index 1, and the third item, "12", has
    // no slot. The reference is still used after the list shrinks, which relies on the panel
    // keeping the card.
    const Card& deluxe = *panel->GetNode(1);
    EXPECT_EQ(AmountIn(deluxe, "daily2"), "x11");
    LocalizationHelper::SetLanguage("TH");
    Frames(1);
    EXPECT_EQ(TextIn(*panel->GetNode(0), "header"), "Card 0") << "the model's words outlast a change of language";
    // The language is set by a static call and not on this panel, so it is put back for whatever
    // runs next.
    LocalizationHelper::SetLanguage("EN");

    // The card made from the template must reach the panel's event just as the two authored ones
    // do.
    PressOn(*panel->GetNode(2), "purchaseButton");
    EXPECT_THAT(purchases, testing::ElementsAre("pack-2"));

    // One model is left for three cards. No frame passes before the next check, so Show itself has
    // to clear the product of the card at index 1.
    model.CardModelList.resize(1);
    panel->Show(model);
    EXPECT_EQ(panel->GetNode(1)->ProductId(), "");
    EXPECT_EQ(TextIn(deluxe, "header"), "Card 1") << "the card keeps its texts";
    // The error has to be announced before the press that causes it.
    ExpectError("UIShopMembershipCardNode | OnPurchaseButtonClicked : productId is empty");
    PressOn(deluxe, "purchaseButton");
    EXPECT_THAT(purchases, testing::ElementsAre("pack-2")) << "a card without a product sells nothing";
}

// The tab gives each of its two cards a product and a price and nothing else; a tooltip opens once, however often its
// button is pressed, and all of them close together.
TEST_F(MembershipPanel, EachCardKeepsItsOwnProductAndATooltipOpensOnce) {
    Card& essential = *panel->GetNode(0);
    Card& deluxe = *panel->GetNode(1);
    // No model is shown in this test, so this is the text the card came with; it is noted to see
    // that setting product and price leaves it alone.
    const std::string deluxeHeader = TextIn(deluxe, "header");
    panel->SetEssentialCardNodeData("membership-essential", "600");
    EXPECT_EQ(essential.ProductId(), "membership-essential");
    EXPECT_EQ(TextIn(essential, "price"), "600");
    EXPECT_EQ(deluxe.ProductId(), "") << "the other card keeps its own";
    panel->SetDeluxeCardNodeData("membership-deluxe", "1,400");
    EXPECT_EQ(TextIn(deluxe, "price"), "1,400");
    EXPECT_EQ(TextIn(deluxe, "header"), deluxeHeader);
    PressOn(deluxe, "purchaseButton");
    EXPECT_THAT(purchases, testing::ElementsAre("membership-deluxe"));

    const auto tooltipOf = [](const Card& card) {
        return card.GetSceneObject()->FindById("tooltipBox")->GetComponent<UIGenericTooltip>();
    };
    EXPECT_FALSE(tooltipOf(essential)->IsShow()) << "a card starts with its tooltip closed";
    // Hiding with nothing open must leave the tooltip closed and not flip it.
    panel->HideAllTooltips();
    EXPECT_FALSE(tooltipOf(essential)->IsShow());
    PressOn(essential, "tooltipButton");
    PressOn(essential, "tooltipButton");
    EXPECT_TRUE(tooltipOf(essential)->IsShow());
    EXPECT_EQ(tooltips, 1) << "an open tooltip's button does nothing";
    // A second tooltip does not close the first, so the page needs one call that closes both.
    PressOn(deluxe, "tooltipButton");
    EXPECT_TRUE(tooltipOf(deluxe)->IsShow());
    EXPECT_TRUE(tooltipOf(essential)->IsShow());
    EXPECT_EQ(tooltips, 2);
    panel->HideAllTooltips();
    EXPECT_FALSE(tooltipOf(essential)->IsShow());
    EXPECT_FALSE(tooltipOf(deluxe)->IsShow());
}

} // namespace
} // namespace pellinor
