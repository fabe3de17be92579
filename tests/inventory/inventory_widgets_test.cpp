/*
 * Exercises the inventory's item list, active-consumable row, item node and page panels on scene
 * objects built from markup, and checks which objects are switched on, where the list scrolls and
 * what a press reports. The first fixture mounts two small node templates, then shows one list and
 * one row that refer to them by address. Its tests fill a widget through Populate or PopulateNodes
 * and read the result back through ItemNodes(). The page test at the end works on the page's own
 * templates instead. Where an error is part of the behaviour, ExpectError comes just before the
 * call that logs it.
 */
#include "engine/ui/scroll_view.h"
#include "game/inventory/widgets/ui_alchemy_item_node.h"
#include "game/inventory/widgets/ui_inventory_active_consumables.h"
#include "game/inventory/widgets/ui_inventory_item_list.h"
#include "game/inventory/widgets/ui_inventory_panels.h"
#include "support/engine/ui_test.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

// The addresses here are what SetUp's page names with a leading @, and the tests look the inner
// ids up by name, so renaming either means changing both places. The 100 by 100 node size also
// feeds the scrolling test's positions.
constexpr const char* NODE = R"(
  <panel address="TestInventoryNode" id="node" size="100 100">
    <UIInventoryItemNode thisRectTransform="node" tooltipReferencePoint="node" tierStars="star"/>
    <button id="button" anchor="fill">
      <image id="bg"/><image id="itemIcon"/><image id="itemIconFullSize"/><image id="itemTypeIcon"/>
      <panel id="itemDisabled"/><panel id="itemSelected"/><panel id="star"/><panel id="notificationDot"/>
      <panel id="timer"><text id="timerText"/></panel>
    </button>
    <text id="itemCountText"/>
    <panel id="itemCountUnderline"/>
  </panel>
  <panel address="TestActiveButton" size="80 80">
    <UIInventoryActiveItemButtonNode/>
    <button id="button" anchor="fill"><image id="buttonBg"/><image id="buttonIcon"/><image id="buttonPlusIcon"/></button>
    <text id="timerText"/>
  </panel>)";

class InventoryWidgets : public UITest {
protected:
    // The templates are mounted before the page is shown because the page refers to them by
    // address. The list is fetched last, once the page that holds it exists.
    void SetUp() override {
        // The buttons play no sound here.
        AllowError("soundPlayingManager is null");
        Mount(NODE);
        // The view is 300 high and nodes stack at 100 plus a gap of 10, so three nodes need 320
        // and do not quite fit. The scrolling test relies on this.
        Show(R"(<panel id="list" anchor="center" size="400 300">
                  <UIInventoryItemList nodeTemplate="@TestInventoryNode" viewport="scrollRect"/>
                  <scroll id="scrollRect" anchor="fill"><panel id="nodeContainer" layout="column" gap="10" height="auto"/></scroll>
                </panel>
                <panel id="row" anchor="bottom" size="600 100" layout="row">
                  <UIInventoryActiveConsumables buttonTemplate="@TestActiveButton" nodeContainer="buttons"/>
                  <text id="countText"/><panel id="buttons" layout="row" size="auto 80"/>
                </panel>)");
        list = Get<UIInventoryItemList>("list");
    }
    // Each entry is an engaged optional holding a default model; a test resets one to make a gap.
    // PopulateNodes takes a pointer, so callers keep the vector in a named variable.
    static std::vector<std::optional<UIInventoryItemNodeModel>> Models(int count) {
        std::vector<std::optional<UIInventoryItemNodeModel>> models(count, UIInventoryItemNodeModel{});
        return models;
    }
    // One flag per node the list has made, in index order, so a node kept beyond the current
    // models shows up as false instead of being absent. IsActiveSelf reads the node's own switch,
    // whatever its parents are set to.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const Ref<UIInventoryItemNode>& node : list->ItemNodes())
            shown.push_back(node->GetSceneObject()->IsActiveSelf());
        return shown;
    }

    Ref<UIInventoryItemList> list;
};

// Eight nodes are made first, and the later, shorter fillings must reuse them: the list stays at
// eight entries while the number switched on follows the models.
TEST_F(InventoryWidgets, TheItemListKeepsItsNodesAndSwitchesOffTheSurplusAndTheGaps) {
    auto eight = Models(8);
    list->PopulateNodes(&eight);
    ASSERT_EQ(list->ItemNodes().size(), 8u);
    // Held across the next filling so that the same object, and not just an equal count, can be
    // recognised at index 0.
    const Ref<UIInventoryItemNode> first = list->ItemNodes().front();
    auto five = Models(5);
    list->PopulateNodes(&five);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true, true, false, false, false}));
    EXPECT_EQ(list->ItemNodes().front(), first) << "nodes are made once per index";

    // An empty entry keeps its place: with models at 0 and 2, nodes 0 and 2 are on and node 1 is
    // off, so an index means the same thing in the models and in the nodes.
    auto gap = Models(3);
    gap[1].reset();
    gap[0]->HasNotification = true;
    list->PopulateNodes(&gap);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true, false, false, false, false, false}));
    EXPECT_TRUE(list->ItemNodes()[0]->IsDotShown());
    list->HideTargetNodeNotification(0);
    EXPECT_FALSE(list->ItemNodes()[0]->IsDotShown());
    // Eight nodes have indexes 0 to 7, so 8 is the first one past the end; it is reported as an
    // error and nothing is hidden.
    ExpectError("HideTargetNodeNotification: Node index out of range!");
    list->HideTargetNodeNotification(8);
    // A null list is reported as an error, unlike a list that is merely short.
    ExpectError("Nodes cannot be null");
    list->PopulateNodes(nullptr);
}

// Positions follow from the fixture's sizes: twelve nodes take 12 * 100 + 11 * 10 = 1310, of which
// 300 is in view, leaving 1010 to scroll. A frame passes after each change before anything is
// measured.
TEST_F(InventoryWidgets, SelectingANodeOutOfViewScrollsJustEnoughAndOneInViewStays) {
    auto twelve = Models(12);
    list->PopulateNodes(&twelve);
    Frame();
    const Ref<ScrollView> scroll = Get<ScrollView>("scrollRect");
    // Node 1 spans 110 to 210 from the top, inside the 300 in view, so the position must stay at
    // 1, which is the top.
    list->SetSelectedNode(1);
    Frame();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1) << "the second node is in view at the top";
    // Index 9 is the tenth node and spans 990 to 1090. Showing its lower edge takes a scroll of
    // 1090 - 300 = 790 out of 1010, which puts the position near 0.22.
    list->SetSelectedNode(9);
    Frame();
    const Rect view = Get<RectTransform>("scrollRect")->ScreenRect();
    const Rect ninth = list->ItemNodes()[9]->ThisRectTransform().ScreenRect();
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 1);
    // Screen y grows upwards, so y is the lower edge and YMax the upper one. Matching lower edges
    // prove that the list moved no further than it had to; the tolerance of 1 absorbs rounding.
    EXPECT_NEAR(ninth.y, view.y, 1) << "a node below the view comes in at the bottom";
    EXPECT_TRUE(list->ItemNodes()[9]->ThisRectTransform().ScreenRect().YMax() <= view.YMax() + 1);
    // Node 0 is now above the view, so this covers the other direction, where the node comes in at
    // the top edge.
    list->SetSelectedNode(0);
    Frame();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4) << "the first node scrolls back to the top";
}

// Covers a full cycle of the row: fill, press, empty, fill again. Buttons are on loan while the
// row shows them, so emptying must both clear the row's list and end the loan.
TEST_F(InventoryWidgets, TheActiveConsumableRowRentsItsButtonsAndGivesThemBackOnEmptying) {
    const Ref<UIInventoryActiveConsumables> row = Get<UIInventoryActiveConsumables>("row");
    std::vector<UIActiveConsumableItemNodeModel> three(3);
    row->Populate(&three);
    ASSERT_EQ(row->ItemNodes().size(), 3u);
    EXPECT_EQ(row->ItemNodes()[2]->NodeIndex(), 2);
    std::vector<int> clicked;
    row->EventNodeClicked.Add(&listener, [&](int index) { clicked.push_back(index); });
    // The handler receives the index of the pressed button, so a press on the middle one of three
    // must report 1.
    row->ItemNodes()[1]->Button()->ButtonClicked();
    EXPECT_EQ(clicked, (std::vector<int>{1}));

    // The reference is taken before emptying because ItemNodes() no longer leads to the button
    // afterwards.
    const Ref<UIInventoryActiveItemButtonNode> rented = row->ItemNodes()[0];
    row->DePopulate();
    EXPECT_TRUE(row->ItemNodes().empty());
    EXPECT_FALSE(rented->IsRented());
    std::vector<UIActiveConsumableItemNodeModel> two(2);
    // Numbering starts again at 0 on a second filling, whatever index a button had before.
    row->Populate(&two);
    ASSERT_EQ(row->ItemNodes().size(), 2u);
    EXPECT_EQ(row->ItemNodes()[0]->NodeIndex(), 0);
    // This switches the inner button object, not the node around it, which is why the check goes
    // through Button().
    row->SetActiveItemButton(1, false);
    EXPECT_FALSE(row->ItemNodes()[1]->Button()->GetSceneObject()->IsActiveSelf());
    ExpectError("Nodes cannot be null");
    row->Populate(nullptr);
}

TEST_F(InventoryWidgets, TheRowForwardsLooksToTheButtonAtAnIndexAndIgnoresOthers) {
    const Ref<UIInventoryActiveConsumables> row = Get<UIInventoryActiveConsumables>("row");
    std::vector<UIActiveConsumableItemNodeModel> two(2);
    row->Populate(&two);
    ASSERT_EQ(row->ItemNodes().size(), 2u);
    // Searches below one node, since both buttons contain the same ids and a search of the whole
    // page could not tell them apart.
    const auto active = [&](int index, const char* id) {
        return row->ItemNodes()[index]->GetSceneObject()->FindById(id)->IsActiveSelf();
    };
    // The icon goes off on one button and the plus icon on the other, so each button serves as the
    // control for its neighbour.
    row->SetActiveItemButtonIcon(1, false);
    row->SetActiveItemButtonPlusIcon(0, false);
    row->SetActiveItemButtonBgColor(1, Color::FromHex(0xF2606B));
    EXPECT_TRUE(active(0, "buttonIcon"));
    EXPECT_FALSE(active(1, "buttonIcon"));
    EXPECT_FALSE(active(0, "buttonPlusIcon"));
    EXPECT_TRUE(active(1, "buttonPlusIcon"));
    EXPECT_EQ(row->ItemNodes()[1]->GetSceneObject()->FindById("buttonBg")->GetComponent<Image>()->GetColor(),
              Color::FromHex(0xF2606B));
    // With two buttons the valid indexes are 0 and 1, so -1 and 2 are the nearest ones outside.
    // They are ignored without an error, which is why none is announced here.
    for (const int outside : {-1, 2}) {
        row->SetActiveItemButtonIcon(outside, false);
        row->SetActiveItemButtonPlusIcon(outside, false);
        row->SetActiveItemButtonBgColor(outside, Color());
    }
    EXPECT_TRUE(active(0, "buttonIcon"));

    const Ref<UIInventoryActiveItemButtonNode> button = row->ItemNodes()[0];
    button->SetButtonTimerText("04:59");
    // Text and visibility are separate: hiding the timer leaves "04:59" in place.
    button->SetButtonTimerTextActive(false);
    const Ref<SceneObject> timer = button->GetSceneObject()->FindById("timerText");
    EXPECT_EQ(timer->GetComponent<Text>()->GetText(), "04:59");
    EXPECT_FALSE(timer->IsActiveSelf());
    button->SetButtonTimerTextActive(true);
    EXPECT_TRUE(timer->IsActiveSelf());

    // Replaces the row's list with the former second button alone, which becomes index 0. Its icon
    // was switched off above, so seeing it come on proves that index 0 now reaches this button.
    row->SetActiveItemButtons({row->ItemNodes()[1]});
    ASSERT_EQ(row->ItemNodes().size(), 1u);
    row->SetActiveItemButtonIcon(0, true);
    EXPECT_TRUE(row->ItemNodes()[0]->GetSceneObject()->FindById("buttonIcon")->IsActiveSelf())
        << "the index now names the button given";
}

// The plain item node: its stars count its tier unless they are switched off, the full-size picture stands in for the
// normal one, no count takes the count and its line away, and a press names the node and its tooltip's anchor.
TEST_F(InventoryWidgets, AnItemNodeLightsItsTierStarsSwapsToTheFullPictureAndNamesItselfWhenPressed) {
    // The star ids are listed in the order in which they light. The tooltip's anchor is a panel of
    // its own, so the press can be shown to report that panel and not the node itself.
    Show(R"(<panel id="item" size="100 100">
              <UIAlchemyItemNode thisRectTransform="item" tooltipReferencePoint="anchor" tierStars="s0 s1 s2 s3 s4"/>
              <button id="button" anchor="fill">
                <image id="bg"/><image id="itemIcon"/><image id="itemIconFullSize"/><image id="itemTypeIcon"/>
                <panel id="itemDisabled"/><panel id="itemSelected"/>
                <panel id="s0"/><panel id="s1"/><panel id="s2"/><panel id="s3"/><panel id="s4"/>
              </button>
              <panel id="anchor"/><text id="itemCountText"/><panel id="itemCountUnderline"/>
            </panel>)");
    const Ref<UIAlchemyItemNode> node = Get<UIAlchemyItemNode>("item");
    const auto shown = [this](std::string_view id) { return page->FindById(id)->IsActiveSelf(); };
    // Flags run from the first star to the last, so tier 3 reads as three true and two false.
    const auto stars = [&] {
        std::vector<bool> lit;
        for (const char* id : {"s0", "s1", "s2", "s3", "s4"})
            lit.push_back(shown(id));
        return lit;
    };
    node->Populate({.IsDisabled = true, .Tier = 3, .ItemCount = 4});
    EXPECT_EQ(stars(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(shown("itemIcon"));
    EXPECT_FALSE(shown("itemIconFullSize"));
    EXPECT_TRUE(shown("itemDisabled"));
    EXPECT_FALSE(shown("itemSelected"));
    EXPECT_TRUE(shown("itemCountText"));
    EXPECT_TRUE(shown("itemCountUnderline"));

    // The tier stays at 3, so the dark stars can come only from the switch. Leaving IsDisabled and
    // ItemCount out returns them to their defaults, which must undo what the first filling showed.
    node->Populate({.IsSelected = true, .Tier = 3, .IsShowStars = false, .IsFullSizeIcon = true});
    EXPECT_EQ(stars(), (std::vector<bool>(5, false)));
    EXPECT_FALSE(shown("itemIcon"));
    EXPECT_TRUE(shown("itemIconFullSize"));
    EXPECT_FALSE(shown("itemDisabled"));
    EXPECT_TRUE(shown("itemSelected"));
    EXPECT_FALSE(shown("itemCountText"));
    EXPECT_FALSE(shown("itemCountUnderline"));

    std::vector<UIItemNodeClickedCallbackModel> pressed;
    node->EventNodeClicked.Add(&listener,
                               [&](const UIItemNodeClickedCallbackModel& model) { pressed.push_back(model); });
    // No list numbers this node, so the index is given by hand before the press that has to carry
    // it.
    node->SetNodeIndex(6);
    Get<GameButton>("button")->ButtonClicked();
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0].NodeIndex, 6);
    EXPECT_EQ(pressed[0].TooltipReferencePoint.Get(), page->FindById("anchor")->GetTransform());
}

using InventoryPage = UIKitTest;

// What the inventory page offers beyond what its menu drives: its three areas switch one by one, a tab is found by its
// group and wears an expiry tag, and the information's finder box turns on and off.
TEST_F(InventoryPage, ItsAreasSwitchAloneAndATabOfAGroupWearsItsExpiryTag) {
    const Ref<SceneObject> screen = Build(R"(<use template="Inventory_Overlay_Default_Canvas"/>)");
    UIInventoryPanel& panel = *screen->GetComponentInChildren<UIInventoryPanel>();
    // Pairs a setter with the id of the object it should switch, so one loop can check all three.
    struct Area {
        void (UIInventoryPanel::*set)(bool);
        const char* id;
    };
    for (const Area area : {Area{&UIInventoryPanel::SetItemInformationGroupActive, "itemInformationGroup"},
                            Area{&UIInventoryPanel::SetItemTypeGroupActive, "itemTypeGroup"},
                            Area{&UIInventoryPanel::SetInventoryGroupActive, "inventoryGroup"}}) {
        (panel.*area.set)(false);
        // For itemTypeGroup, say, the expected states are on, off, on. The area is switched back
        // on afterwards so that the next round starts with all three showing.
        for (const char* other : {"itemInformationGroup", "itemTypeGroup", "inventoryGroup"})
            EXPECT_EQ(screen->FindById(other)->IsActiveSelf(), std::string_view(other) != area.id) << area.id;
        (panel.*area.set)(true);
    }
    panel.SetToastPanelActive(); // the page has no toast panel: nothing to switch

    UIItemTypeGroup& tabs = *screen->GetComponentInChildren<UIItemTypeGroup>();
    EXPECT_TRUE(tabs.ContainsTabType(InventoryGroupEnum::Consumable));
    EXPECT_FALSE(tabs.ContainsTabType(InventoryGroupEnum::None));
    const Ref<UIInventoryItemTypeTab> consumables = tabs.GetTabOfType(InventoryGroupEnum::Consumable);
    ASSERT_TRUE(consumables);
    consumables->SetExpireText("2d");
    consumables->SetActiveExpireTag(true);
    const Ref<SceneObject> tag = consumables->GetSceneObject()->FindById("expireTag");
    EXPECT_TRUE(tag->IsActiveSelf());
    EXPECT_EQ(tag->FindById("expireText")->GetComponent<Text>()->GetText(), "2d");
    // Another tab's tag stays off, so the tag belongs to the tab and is not shared by the group.
    EXPECT_FALSE(
        tabs.GetTabOfType(InventoryGroupEnum::Valuable)->GetSceneObject()->FindById("expireTag")->IsActiveSelf());
    consumables->SetActiveExpireTag(false);
    EXPECT_FALSE(tag->IsActiveSelf());

    UIItemInformationGroup& information = *screen->GetComponentInChildren<UIItemInformationGroup>();
    // Sets a known starting state, so the two toggles must give shown and then hidden.
    information.SetMaterialFinderActive(false);
    information.ToggleMaterialFinderActive();
    EXPECT_TRUE(information.IsMaterialFinderShown());
    information.ToggleMaterialFinderActive();
    EXPECT_FALSE(information.IsMaterialFinderShown());

    const Ref<SceneObject> item = Build(R"(<canvas><use template="InventoryItemNode"/></canvas>)");
    UIInventoryItemNode& node = *item->GetComponentInChildren<UIInventoryItemNode>();
    const Ref<SceneObject> locked = item->FindById("lockedUsageTimer");
    // Checked before any call: the template itself starts with this object off.
    EXPECT_FALSE(locked->IsActiveSelf());
    node.SetLockedUsageTimer(true);
    EXPECT_TRUE(locked->IsActiveSelf());
    node.SetLockedUsageTimer(false);
    EXPECT_FALSE(locked->IsActiveSelf());
}

} // namespace
} // namespace pellinor
