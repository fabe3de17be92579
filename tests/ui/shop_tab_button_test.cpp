/*
 * Checks how the tabs of a folding shop group look and report. A tab's label changes colour and
 * outline as the tab is selected and deselected, and a notification on a tab is passed on to the
 * dot of its group. The fixture builds one screen with the group and its two tabs, and the tests
 * reach them through the Tab and Label lookups. The group is itself fetched as a UIShopTabButton,
 * so its notification is read in the same way as a tab's.
 */
#include "engine/ui/text.h"
#include "game/data/enums/color_style_enum.h"
#include "game/shop/widgets/ui_shop_panel.h"
#include "game/ui/text_style_utilities.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

/// A folding group over two tabs of the shop's bar: one with a badge, one drawn without.
class ShopTabButtons : public UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        // The weekly tab is written out by hand with a selected outline, no deselected one and no
        // badge, while the daily tab comes whole from its template. The tests rest on these
        // differences.
        screen = Build(R"(<canvas><panel layout="column" anchor="top" size="400 auto">
            <panel id="root" layout="column">
              <use id="group" template="ShopTabGroup" list="list" root="root" tabs="daily weekly"/>
              <panel id="list" layout="column">
                <use id="daily" template="ShopSubTab"/>
                <panel id="weekly" height="68">
                  <UIShopTabButton gameButton="button" buttonText="label">
                    <SelectedFontMaterial OutlineColor="#000000" OutlineWidth="3"/>
                  </UIShopTabButton>
                  <button id="button" look="plain" anchor="fill"><text id="label" text="Weekly"/></button>
                </panel>
              </panel>
            </panel></panel></canvas>)");
        Frames(2);
    }
    Ref<UIShopTabButton> Tab(std::string_view id) { return screen->FindById(id)->GetComponent<UIShopTabButton>(); }
    Ref<Text> Label(std::string_view tab) { return Find<Text>(std::string(tab) + "/label"); }

    Ref<SceneObject> screen;
};

TEST_F(ShopTabButtons, ALabelTakesTheStyleSheetColoursAndItsOutlineWithTheSelection) {
    const Color selected = TextStyleUtilities::GetColor(ColorStyleEnum::ColorShopTabSelected);
    const Color deselected = TextStyleUtilities::GetColor(ColorStyleEnum::ColorShopTabNotSelected);
    // With one colour for both states the colour checks below would pass even if the label never
    // changed.
    ASSERT_NE(selected, deselected);
    screen->FindById("group")->GetComponent<UIShopTabDropDownButton>()->SetDropdownStatus(true);
    Seconds(1);
    // Read before the first selection, since deselecting the weekly tab later does not bring this
    // width back.
    const float pageOutline = Label("weekly")->OutlineWidth();

    Tab("weekly")->SetButtonStatus(true);
    EXPECT_EQ(Label("weekly")->GetColor(), selected);
    EXPECT_EQ(Label("weekly")->OutlineWidth(), 3);
    EXPECT_EQ(Label("weekly")->OutlineColor(), Color::FromHex(0x000000));
    Tab("weekly")->SetButtonStatus(false);
    EXPECT_EQ(Label("weekly")->GetColor(), deselected);
    EXPECT_EQ(Label("weekly")->OutlineWidth(), 3) << "without a deselected outline the label keeps the last one";

    Tab("daily")->SetButtonStatus(true);
    EXPECT_EQ(Label("daily")->GetColor(), selected);
    EXPECT_EQ(Label("daily")->OutlineWidth(), pageOutline) << "a tab without outlines keeps the page's";
}

TEST_F(ShopTabButtons, OnlyATabWithABadgeLightsItsGroup) {
    Tab("weekly")->SetNotification(true);
    EXPECT_FALSE(Tab("weekly")->HasNotification()) << "a tab drawn without a badge has none to show";
    EXPECT_FALSE(Tab("group")->HasNotification());

    Tab("daily")->SetNotification(true);
    EXPECT_TRUE(Tab("group")->HasNotification());
    EXPECT_TRUE(IsVisible("group/dot"));
    Tab("daily")->SetNotification(false);
    EXPECT_FALSE(Tab("group")->HasNotification());
    EXPECT_FALSE(IsVisible("group/dot"));
}

} // namespace
} // namespace pellinor
