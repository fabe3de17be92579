/*
 * Plays the bag and alchemy screens of the game through their buttons and compares what the player
 * sees with what the sandbox server stores. Tests that need special items or game data prepare the
 * server first, then enter the lobby, select tiles by their place in the listed keys, and act
 * through popups that must be gone before the next press. Amounts are read on two sides, from the
 * server's player record and from the game's own inventory, and a spend or a gain must show in
 * both. Two fixtures build on the lobby journey, the alchemy one extending the inventory one; a
 * third runs the game from its first start, so that refusals reach the error popup.
 */
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/backend/models/item_models.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_possessions.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/reward_data.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/inventory/material_finder_helper.h"
#include "game/inventory/states/alchemy_menu_state.h"
#include "game/inventory/states/inventory_menu_state.h"
#include "game/inventory/visualizers/alchemy_menu_visualizer.h"
#include "game/inventory/visualizers/inventory_visualizer.h"
#include "game/inventory/visualizers/item_selection_box_popup_visualizer.h"
#include "game/inventory/widgets/ui_material_finder.h"
#include "game/recruitment/visualizers/recruitment_character_select_visualizer.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/purchase/character_shard_convert_handler.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/game_toggle.h"
#include "journeys/lobby_journey.h"
#include "journeys/road_journey.h"
#include "sandbox/sandbox.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

// Helpers for tests that begin in the lobby and work in the bag. They act through the visible
// controls and wait for the game's state to follow, so a test can read state straight after a
// helper returns. The fatal checks inside them end the helper alone, and the test itself goes on
// after a failure there.
class InventoryJourney : public LobbyJourney {
protected:
    // The cast is unchecked, so the index asked for and the type cast to must name the same menu.
    // The state is fetched anew at each call, so no test holds it across a change of menu.
    InventoryMenuState& Inventory() const {
        return static_cast<InventoryMenuState&>(*Menus().TryGetStateByIndex(MenuStateTypeEnum::Inventory));
    }
    // Enters the lobby itself, so changes to the starter items or to the published game data have
    // to be made before this call; the player then enters with them already in place.
    void OpenInventory() {
        EnterLobby();
        Press("rightSideMenuButton");
        Press("inventoryButton");
        // Being the current menu is not enough: the second condition makes sure the pages stand on
        // the screen before anything is pressed. The order matters too, as the inventory is asked
        // whether it is shown only once it is current.
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Inventory) && Inventory().IsShown(); },
                  "the inventory");
        Seconds(0.6);
    }
    // Takes the button and the group separately, because the press goes by the control's name
    // while the wait goes by the state. A caller that pairs the wrong two waits for a group that
    // the press does not bring.
    void OpenTab(std::string_view tab, InventoryGroupEnum group) {
        Press(tab);
        WaitUntil([this, group] { return Inventory().CurrentInventoryGroup() == group; }, "the tab");
        Seconds(0.3);
    }
    // The keys come in the order in which the tiles stand, so a key's index here is also the index
    // of its button and its node in the grid. SelectItem and several tests rely on that, and the
    // list must be read again after a change of tab or sort.
    std::vector<std::string> ListedKeys() const { return Inventory().CachedInventoryItems().Keys(); }
    // Works on the open tab only: an item of another tab gives the index -1 and stops here with
    // its name in the message. Without that check the press would go to a button numbered -1.
    void SelectItem(const std::string& itemId) {
        const int index = IndexOf(ListedKeys(), itemId);
        ASSERT_GE(index, 0) << itemId << " is not listed";
        Press(fmt::format("nodeContainer/button[{0}]", index));
        // The item id is captured by value and the selection is read from the state, so the wait
        // ends only when the item asked for is the one selected, not when just some tile has been
        // pressed.
        WaitUntil([this, itemId] { return Inventory().CurrentSelectedItemId() == itemId; }, "the selection");
    }
    // The server's side of an amount. The record is read as text, so an item that has no record,
    // or whose answer does not begin with a digit, counts as 0 instead of making stoi throw; "27"
    // gives 27. The cast to unsigned char is needed because isdigit is undefined for negative char
    // values.
    int Stored(const std::string& itemId) {
        const std::string amount = Server().ReadPlayer("/InventoryItems/" + itemId + "/Amount");
        return amount.empty() || !std::isdigit(static_cast<unsigned char>(amount[0])) ? 0 : std::stoi(amount);
    }
    // The game's side of the same amount. A test that checks both this and Stored shows that the
    // reply was applied in the game as well as written on the server; either alone would miss a
    // difference between the two.
    int Held(const std::string& itemId) const { return SharedContext::Get<InventoryManager>()->GetOwnedAmount(itemId); }
    // Ends only when the popup is gone, since a popup still closing could take the next press or
    // hide what the test wants to see. Callers therefore need a reward to be on its way, or the
    // first wait fails.
    void CloseRewards() {
        WaitFor("GenericRewardPopup/closeButton");
        Seconds(0.8);
        Tap("GenericRewardPopup/closeButton");
        WaitUntilGone("GenericRewardPopup");
    }
    // The text on the closed dropdown, which is in the language on show. It suits comparison with
    // an English word only while the game is in English.
    std::string SortCaption() { return Find<DropdownWithEvent>("sortDropDown")->CaptionText()->GetText(); }
    // For items whose footer opens the box popup. Vials, cadet letters and shards use the same
    // footer button but lead elsewhere, so their tests press it directly and wait for something
    // else.
    void UseSelected() {
        Press("itemInformationGroup/footerButton");
        WaitFor("SelectionBoxPopup/confirmButton");
        Seconds(0.6);
    }
    /// The box popup's confirm: the consume text, the box's icon and the number of boxes, live or faint.
    void ExpectBoxConfirm(const std::string& boxId, const std::string& count, bool isLive) {
        // The button holds two groups of the same make-up, one for the live look and one for the
        // faint look. Choosing the path here lets the checks of text, count and icon below serve
        // both, while the plain captions have to stay hidden in either case.
        const std::string group = std::string("SelectionBoxPopup/confirmButton/") +
                                  (isLive ? "textWithSpriteGroup" : "disableTextWithSpriteGroup");
        EXPECT_TRUE(IsVisible(group)) << boxId;
        EXPECT_FALSE(IsVisible("SelectionBoxPopup/confirmButton/buttonText")) << boxId;
        EXPECT_FALSE(IsVisible("SelectionBoxPopup/confirmButton/disabledButtonText")) << boxId;
        EXPECT_EQ(TextOf(group + "/leftText"), "Use") << boxId;
        EXPECT_EQ(TextOf(group + "/rightText"), count) << boxId;
        const Shared<Sprite>& icon = Find<Image>(group + "/icon")->GetSprite();
        // A fatal check, because the next line reads the sprite's name and a missing sprite would
        // end the whole run instead of failing one test.
        ASSERT_TRUE(icon) << boxId << ": the box's icon";
        // The expected name comes from the game data rather than from a literal, so the check
        // holds for any box and follows a change of its art.
        EXPECT_EQ(icon->Name(), SharedContext::Get<GameDataManager>()->TryGetItemAssetData(boxId)->SpriteIconName);
    }
};

// The pages of one visit load once: a second load is refused in the words that name the state it found.
TEST_F(InventoryJourney, ASecondLoadOfTheLoadedPagesIsRefusedByName) {
    // Opening the screen has already loaded the pages once, which is what makes the call below the
    // second load. The error is announced before that call, because the call is what logs it.
    OpenInventory();
    ExpectError("InventoryVisualizer| LoadUIComponent: Can't perform loading process in Loaded state.");
    Inventory().InventoryVisualizer()->LoadUIComponent();
    Seconds(0.2);
    // The refusal must leave the state as it was: a load that began again and failed would show
    // here as another state, even with the pages still in view.
    EXPECT_EQ(Inventory().InventoryVisualizer()->CurrentState(), InventoryVisualizer::State::Loaded);
    EXPECT_TRUE(Inventory().IsShown());
}

// Walks the four tabs other than the shards in one visit, so that the sort chosen on the first can
// be looked for again after the others have been opened. The order of the steps therefore matters.
TEST_F(InventoryJourney, TheInventoryListsEachTabWithItsSortAndTheSelectedItemsDetails) {
    OpenInventory();
    ASSERT_EQ(Inventory().CurrentInventoryGroup(), InventoryGroupEnum::TacticalMaterial);
    // A copy taken before any sorting, as the later steps compare the live list with this first
    // order.
    const std::vector<std::string> tactical = ListedKeys();
    ASSERT_FALSE(tactical.empty());
    // Cadet cards come before tomes and scrolls, by item type.
    EXPECT_LT(IndexOf(tactical, std::string("card_cadet_1")), IndexOf(tactical, std::string("tome_enforcer_1")));
    EXPECT_EQ(Inventory().CurrentSelectedItemId(), tactical.front()) << "the first entry is selected";
    EXPECT_EQ(TextOf("itemInformationGroup/itemAmountText"), fmt::format("Owned: {0}", Held(tactical.front())));
    EXPECT_FALSE(TextOf("itemInformationGroup/headerText").empty());
    Picture("inventory-tactical");

    SelectItem("card_cadet_2");
    EXPECT_EQ(TextOf("itemInformationGroup/itemAmountText"), "Owned: 10");
    Press("sortDirectionButton");
    // The old last key at the front is taken as the sign that the direction was turned. The
    // previous selection is then checked by id, because its place in the list has changed while
    // the item has not.
    WaitUntil([&] { return ListedKeys().front() == tactical.back(); }, "the reversed list");
    EXPECT_EQ(Inventory().CurrentSelectedItemId(), "card_cadet_2") << "the selection stays with its item";
    Tap("sortDropDown");
    WaitFor("text=Rarity");
    Tap("text=Rarity");
    // Waits on the caption and not on the order of the tiles, since two sorts may happen to give
    // the same order. This choice is the one that the return to the tab looks for further down.
    WaitUntil([this] { return SortCaption() == "Rarity"; }, "the rarity sort");

    OpenTab("gearTab", InventoryGroupEnum::GearMaterial);
    EXPECT_TRUE(Contains(ListedKeys(), std::string("card_gear_1")));
    OpenTab("consumableTab", InventoryGroupEnum::Consumable);
    EXPECT_TRUE(Contains(ListedKeys(), std::string("box_random")));
    EXPECT_TRUE(IsVisible("itemInformationGroup/footerButton")) << "consumables can be used";
    OpenTab("valuableTab", InventoryGroupEnum::Valuable);
    EXPECT_TRUE(Contains(ListedKeys(), std::string("RegularGachaTicket")));
    SelectItem("RegularGachaTicket");
    EXPECT_EQ(TextOf("itemInformationGroup/itemAmountText"), "Owned: 10");
    Picture("inventory-valuables");

    // Coming back keeps each tab's sort for as long as the screen is open.
    OpenTab("tacticalTab", InventoryGroupEnum::TacticalMaterial);
    // Only the first tab was given this sort. Three other tabs have been opened since, so the
    // caption shows that the choice is kept by tab and is not lost on the way.
    EXPECT_EQ(SortCaption(), "Rarity");

    // From here the test changes the screen's shape and the language. The width and height are put
    // back to 1920 by 1080 before the way out.
    Service<Screen>().SetSize(1440, 1080);
    Seconds(0.5);
    Picture("inventory-4x3");
    LocalizationHelper::SetLanguage("TH");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    Frames(2);
    // The sort's options and caption follow the language, and the chosen sort stays.
    const Ref<DropdownWithEvent> sort = Find<DropdownWithEvent>("sortDropDown");
    // Guards the indexing on the next line: a chosen value past the end of the rebuilt options
    // would read outside the vector.
    ASSERT_LT(sort->Value(), int(sort->Options().size()));
    // The two lines together tell a translated caption from a stale one. It must equal the option
    // at the chosen index and must no longer be the English word; the first alone would pass if
    // neither the options nor the caption had changed.
    EXPECT_EQ(SortCaption(), sort->Options()[sort->Value()]);
    EXPECT_NE(SortCaption(), "Rarity");
    // An option with this English word would be one that the change of language had passed over.
    EXPECT_FALSE(Contains(sort->Options(), std::string("Default")));
    Picture("inventory-4x3-thai");
    Service<Screen>().SetSize(1920, 1080);

    Press("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
}

// An item's count and the line under it keep within its place in the grid: past it, the line lay under the next
// row's tiles, showing only where the row below had none, and the list's end cut the last row's counts.
TEST_F(InventoryJourney, EachItemsCountAndItsLineStandInItsPlaceAndTheLastRowScrollsWhole) {
    // Opened once, outside the loop over the shapes, so every shape looks at the same list. Each
    // round has to leave the list scrolled back to its top for the next one.
    OpenInventory();
    AtEachShape([&] {
        ASSERT_TRUE(IsVisible("nodeContainer/node[0]"));
        for (int i = 0; i < 3; ++i) {
            const Rect node = RectOf(fmt::format("nodeContainer/node[{}]", i));
            for (const char* part : {"itemCountText", "itemCountUnderline"}) {
                const Rect shown = RectOf(fmt::format("nodeContainer/node[{}]/{}", i, part));
                // The vertical coordinate grows upwards, so y is the lower edge, and a part that
                // hangs below its node has the smaller y. Half a pixel is allowed for rounding:
                // with the node's edge at 300, a part at 299.5 passes and one at 299 fails.
                EXPECT_GE(shown.y, node.y - 0.5f) << part << " of item " << i << " hangs below its place";
            }
        }
        // The amount is meant to be far more than the list is long, so that the scroll ends at the
        // foot. The tile with the highest index is then in the last row, and its count can be held
        // against the lower edge of the view.
        Scroll("scrollRect", -40);
        Seconds(0.5);
        const Rect view = RectOf("scrollRect");
        const int last = int(ListedKeys().size()) - 1;
        const Rect count = RectOf(fmt::format("nodeContainer/node[{}]/itemCountText", last));
        EXPECT_GE(count.y, view.y - 0.5f) << "the last row's count is cut by the list's end";
        // Brings the first row back into view. Without it the next shape would start at the foot
        // of the list, where node 0, which the round begins with, may not be visible.
        Scroll("scrollRect", 40);
        Seconds(0.5);
    });
}

// The grid's columns span the list whatever the screen's shape, where a wide screen left a strip beyond the last
// column: as many columns as fit, the room left over between them.
TEST_F(InventoryJourney, TheItemColumnsSpanTheListAtEveryShape) {
    OpenInventory();
    // Counts the tiles of the first row by walking the indexes until one is not visible or lies on
    // another height. With five columns, nodes 0 to 4 share the first height and node 5 lies
    // lower, so the loop ends with columns at 5 and last holding node 4, whose right edge is then
    // compared with the list's.
    const auto expectColumns = [this](int expected) {
        const Rect list = RectOf("scrollRect");
        const float top = RectOf("nodeContainer/node[0]").y;
        int columns = 0;
        Rect last;
        for (; IsVisible(fmt::format("nodeContainer/node[{}]", columns)); ++columns) {
            const Rect node = RectOf(fmt::format("nodeContainer/node[{}]", columns));
            // The row is told by height with half a pixel to spare, as places computed in
            // fractions need not be exactly equal.
            if (std::abs(node.y - top) > 0.5f)
                break;
            last = node;
        }
        EXPECT_EQ(columns, expected);
        // Both ends are needed. A row that is only centred has the right number of columns too,
        // yet leaves a strip on each side.
        EXPECT_NEAR(RectOf("nodeContainer/node[0]").x, list.x, 0.5f);
        EXPECT_NEAR(last.XMax(), list.XMax(), 0.5f) << "a strip is left beyond the last column";
    };
    AtEachShape([&] {
        const float ratio = float(Service<Screen>().Width()) / float(Service<Screen>().Height());
        // The ratio of width to height picks the expected count: 1920 by 1080 gives 1.78 and so
        // five columns, and a shape wider than two to one gives seven.
        expectColumns(ratio > 2 ? 7 : 5);
    });
    Screen& screen = Service<Screen>();
    const int width = screen.Width(), height = screen.Height();
    // 1600 by 720 gives a ratio of 2.22, where eight columns fit. It is checked apart from the
    // shapes above, because the rule there would expect seven of anything wider than two to one.
    screen.SetSize(1600, 720);
    Seconds(0.2);
    SCOPED_TRACE("20:9");
    expectColumns(8);
    Picture("inventory-20x9");
    // Puts back the size read before the change instead of a fixed one, so the test leaves the
    // screen as it was given to it.
    screen.SetSize(width, height);
    Seconds(0.2);
}

// Opens one box of each kind in the same visit. The first part spends all the random boxes, so the
// second part begins with an item that still stands in the list at a count of zero.
TEST_F(InventoryJourney, ItemBoxesOpenByTheCountOrTheChoiceAndBothSidesAgree) {
    OpenInventory();
    OpenTab("consumableTab", InventoryGroupEnum::Consumable);

    // A random box: its contents only show, and the count goes from 1 up to the boxes held.
    SelectItem("box_random");
    UseSelected();
    EXPECT_EQ(TextOf("SelectionBoxPopup/itemAmountText"), "1");
    EXPECT_EQ(TextOf("SelectionBoxPopup/ownedAmountText"), "Owned: 2");
    EXPECT_FALSE(IsVisible("SelectionBoxPopup/availableAmountGroup")) << "the owned count already says the boxes held";
    EXPECT_EQ(TextOf("SelectionBoxPopup/nodeParent/itemCountText"), "x5,000")
        << "the coins it may give, grouped as the rewards it gives are";
    EXPECT_THAT(BadgesOffScreen(*this, "SelectionBoxPopup"), testing::IsEmpty());
    ExpectBoxConfirm("box_random", "1", true);
    Picture("inventory-random-box");
    Press("SelectionBoxPopup/increaseButton");
    WaitUntil([this] { return TextOf("SelectionBoxPopup/itemAmountText") == "2"; }, "two boxes");
    ExpectBoxConfirm("box_random", "2", true);
    // A press at the limit must change nothing, and a wait for a change would have nothing to see.
    // A short pause and a second look at the number take its place.
    Press("SelectionBoxPopup/increaseButton");
    Seconds(0.3);
    EXPECT_EQ(TextOf("SelectionBoxPopup/itemAmountText"), "2") << "no more than the boxes held";
    Press("SelectionBoxPopup/confirmButton");
    CloseRewards();
    // Two boxes were held and the count stood at two, so both sides must be at zero. A claim that
    // opened one box whatever the count said would leave 1 here.
    EXPECT_EQ(Stored("box_random"), 0);
    EXPECT_EQ(Held("box_random"), 0);
    EXPECT_EQ(TextOf("itemInformationGroup/itemAmountText"), "Owned: 0") << "the panel follows the inventory";
    EXPECT_FALSE(Find<GameButton>("itemInformationGroup/footerButton")->Interactable()) << "no box is left to open";

    // A choose-one box: nothing can be confirmed until an entry is chosen, and until then the stand-in takes the
    // place of the entry's icon, with no tier stars; the entry chosen shows its own icon and tier.
    const auto chosenStars = [this] {
        // Adds up the visible stars, each true counting as one, so the result can be compared with
        // the tier's number. It tells how many are lit but not which.
        int lit = 0;
        for (int star = 1; star <= 5; ++star)
            lit += IsVisible(fmt::format("SelectionBoxPopup/chosenStar{}", star));
        return lit;
    };
    // Read before the box is opened, because the starter may already hold some of these; the check
    // afterwards is on the gain of five and not on a fixed total.
    const int fangsBefore = Stored("crystal_fang_2");
    SelectItem("box_choice");
    UseSelected();
    EXPECT_FALSE(Find<UIItemSelectionBoxPopup>("SelectionBoxPopup")->IsConfirmInteractable());
    // The same popup served the random box just before, so these checks also show that its live
    // button and its count did not stay behind for a box that still waits for a choice.
    ExpectBoxConfirm("box_choice", "1", false);
    EXPECT_TRUE(IsVisible("SelectionBoxPopup/availableAmountGroup")) << "the boxes held beside the chosen entry's own";
    EXPECT_EQ(TextOf("SelectionBoxPopup/availableAmountText"), "x1");
    const Shared<Sprite>& boxIcon = Find<Image>("SelectionBoxPopup/availableAmountGroup/boxIcon")->GetSprite();
    ASSERT_TRUE(boxIcon) << "the boxes held stand beside the box's own icon";
    EXPECT_EQ(boxIcon->Name(), Game().GetGameDataManager()->TryGetItemAssetData("box_choice")->SpriteIconName);
    EXPECT_TRUE(IsVisible("SelectionBoxPopup/defaultItemSprite"));
    EXPECT_EQ(chosenStars(), 0);
    // The second entry, counting from 0. The tier looked up below and the amount gained at the end
    // both belong to crystal_fang_2, so a new order of the box's contents would need all three
    // changed.
    Press("SelectionBoxPopup/nodeParent/button[1]");
    WaitUntil([this] { return Find<UIItemSelectionBoxPopup>("SelectionBoxPopup")->IsConfirmInteractable(); },
              "a choice");
    ExpectBoxConfirm("box_choice", "1", true);
    EXPECT_FALSE(IsVisible("SelectionBoxPopup/defaultItemSprite"));
    EXPECT_EQ(chosenStars(), Game().GetGameDataManager()->TryGetItemAssetData("crystal_fang_2")->Tier->TierValue);
    EXPECT_THAT(BadgesOffScreen(*this, "SelectionBoxPopup"), testing::IsEmpty());
    Picture("inventory-choice-box");
    Press("SelectionBoxPopup/confirmButton");
    CloseRewards();
    // The gain and the spent box are checked as a pair: five crystals more on both sides, and no
    // choice box left on the server.
    EXPECT_EQ(Stored("crystal_fang_2"), fangsBefore + 5);
    EXPECT_EQ(Held("crystal_fang_2"), fangsBefore + 5);
    EXPECT_EQ(Stored("box_choice"), 0);
}

// A random box held three times: the count starts at one; holding the increase steps at once, again after a second,
// and stops at the boxes held; the least and the most set the ends, and the boxes counted are the boxes opened.
TEST_F(InventoryJourney, HoldingARandomBoxsIncreaseStepsAtOnceThenAfterASecondUpToTheBoxesHeld) {
    // Three boxes are the fewest that show both the step at once and one repeat, and then leave
    // the hold at its limit: 1, 2, 3 and no further.
    Server().EditStarter(R"({"items": {"box_random": 3}})");
    OpenInventory();
    OpenTab("consumableTab", InventoryGroupEnum::Consumable);
    SelectItem("box_random");
    UseSelected();
    // The four answers stand in the order decrease, least, increase, most. At a count of 1 of 3
    // the first two are off and the last two on; at 3 of 3 it is the other way round. Comparing
    // the whole array catches a button that did not follow its partner.
    const auto buttons = [this] {
        return std::array{Find<UIHoldableButton>("SelectionBoxPopup/decreaseButton")->Button()->IsInteractable(),
                          Find<UIGenericSecondaryButton>("SelectionBoxPopup/minButton")->IsInteractable(),
                          Find<UIHoldableButton>("SelectionBoxPopup/increaseButton")->Button()->IsInteractable(),
                          Find<UIGenericSecondaryButton>("SelectionBoxPopup/maxButton")->IsInteractable()};
    };
    EXPECT_EQ(TextOf("SelectionBoxPopup/itemAmountText"), "1");
    EXPECT_EQ(buttons(), (std::array{false, false, true, true}));
    ItemSelectionBoxPopupVisualizer& popup = *Inventory().SelectionBoxVisualizer();
    // The pointer is put down through the visualizer's own event and stays down until the matching
    // call further on, so that the test can look at the count while the hold goes on. A press
    // would let go at once.
    popup.EventIncreasePointerDown();
    EXPECT_EQ(TextOf("SelectionBoxPopup/itemAmountText"), "2");
    Seconds(0.9);
    EXPECT_EQ(TextOf("SelectionBoxPopup/itemAmountText"), "2") << "no repeat before the hold threshold";
    // Together with the wait before it this makes 1.05 seconds, just past the one second after
    // which the hold repeats. The two waits bracket the threshold, at 0.9 and at 1.05 seconds, so
    // either cannot be stretched much without losing that.
    Seconds(0.15);
    EXPECT_EQ(TextOf("SelectionBoxPopup/itemAmountText"), "3");
    Seconds(0.5);
    EXPECT_EQ(TextOf("SelectionBoxPopup/itemAmountText"), "3") << "no more than the boxes held";
    // Ends the hold before the least and most buttons are tried; a hold still running would go on
    // raising the count under them.
    popup.EventIncreasePointerUp();
    EXPECT_EQ(buttons(), (std::array{true, true, false, false}));
    EXPECT_EQ(TextOf("SelectionBoxPopup/totalAmountText"), "You get ×3");
    Press("SelectionBoxPopup/minButton");
    WaitUntil([this] { return TextOf("SelectionBoxPopup/itemAmountText") == "1"; }, "the least");
    Press("SelectionBoxPopup/maxButton");
    WaitUntil([this] { return TextOf("SelectionBoxPopup/itemAmountText") == "3"; }, "the most");
    Press("SelectionBoxPopup/confirmButton");
    CloseRewards();
    EXPECT_EQ(Stored("box_random"), 0);
    EXPECT_EQ(Held("box_random"), 0);
}

// A claim that cannot be sent, as for more boxes than are now held, leaves nothing to wait for behind it.
TEST_F(InventoryJourney, AClaimRefusedBeforeItIsSentLeavesNothingOutstanding) {
    // The popup is first set to two boxes, and then the game's own record is lowered to one behind
    // it. The server's record is not touched, so the refusal tested here is the one the game makes
    // itself.
    OpenInventory();
    OpenTab("consumableTab", InventoryGroupEnum::Consumable);
    SelectItem("box_random");
    UseSelected();
    Press("SelectionBoxPopup/increaseButton");
    WaitUntil([this] { return TextOf("SelectionBoxPopup/itemAmountText") == "2"; }, "two boxes");
    // One of the two is spent elsewhere meanwhile.
    Game().GetUserDataManager()->UserData().GetPlayerInventory().SetData(MakeShared<InventoryModel>(
        InventoryModel{.ItemId = "box_random", .Type = RewardTypeEnum::Consumable, .Amount = 1}));
    // Taken after the record was changed and just before the confirm. The same number afterwards
    // shows that the claim never left the game, where a refusal by the server would have raised it
    // by one.
    const std::size_t sent = Server().RequestCount("/api/ConsumableItem/claim-item");
    Press("SelectionBoxPopup/confirmButton");
    // Past the time the screen would have waited for an answer, nothing is still thought outstanding.
    Seconds(20);
    EXPECT_EQ(Server().RequestCount("/api/ConsumableItem/claim-item"), sent);
    // Opening the popup again shows that the footer still takes presses, and the owned count of
    // one shows that the popup reads the changed record and not the count it had before.
    UseSelected();
    EXPECT_EQ(TextOf("SelectionBoxPopup/ownedAmountText"), "Owned: 1");
}

// A box with more contents than its row shows brings the chosen one whole into view.
TEST_F(InventoryJourney, AChosenEntryOfALongBoxIsBroughtIntoView) {
    // Uses the real popup for its layout but fills it by hand, as the test needs more entries than
    // the box has. Nothing is confirmed here, so the made-up contents never reach the server.
    OpenInventory();
    OpenTab("consumableTab", InventoryGroupEnum::Consumable);
    SelectItem("box_choice");
    UseSelected();
    const Ref<UIItemSelectionBoxPopup> popup = Find<UIItemSelectionBoxPopup>("SelectionBoxPopup");
    std::vector<Shared<RewardItemData>> entries;
    for (int i = 0; i < 14; i++)
        entries.push_back(MakeShared<RewardItemData>(
            RewardItemData{.ItemID = "crystal_fang_2", .Type = RewardTypeEnum::Material, .Amount = 5}));
    // The entries go through the same conversion as a real box's, so the nodes have their usual
    // size and the row its true length.
    popup->PopulateSelectableItemNodes(
        Inventory().SelectionBoxVisualizer()->ConvertToUIInventoryItemNodeModelList(entries, ""));
    Frames(2);
    const RectTransform& viewport = Find<engine::ScrollView>("SelectionBoxPopup/scrollRect")->Viewport();
    // Only the horizontal edges are compared, since the row scrolls sideways. Both must lie inside
    // the viewport, within half a pixel, so an entry cut at either end does not count as shown.
    const auto isWhollyShown = [&](int index) {
        const Rect view = viewport.ScreenRect(), node = popup->Nodes()[index]->ThisRectTransform().ScreenRect();
        return node.x >= view.x - 0.5f && node.XMax() <= view.XMax() + 0.5f;
    };
    // Fatal, because if all fourteen entries fitted in view, the checks below would pass without
    // any scrolling.
    ASSERT_FALSE(isWhollyShown(13)) << "the last entry starts out of sight";
    // The last entry forces a scroll to the far end, and the other two bring the row back, first
    // part of the way and then to its start. Choosing in rising order would test one direction
    // only.
    for (const int index : {13, 6, 0}) {
        popup->SetSelectedNode(index);
        Frames(2);
        EXPECT_TRUE(isWhollyShown(index)) << index;
        if (index == 13)
            Picture("inventory-long-box");
    }
}

// Hidden by the game rather than by its buttons, a box fades out before it lets go, and counts as closed.
TEST_F(InventoryJourney, AnItemBoxHiddenWithoutItsButtonsFadesOutAndCountsAsClosed) {
    // Hides the popup through a direct call, the way the game itself would, and watches two
    // things: when the visualizer lets the popup go, and how often it reports the closing.
    OpenInventory();
    OpenTab("consumableTab", InventoryGroupEnum::Consumable);
    SelectItem("box_random");
    UseSelected();
    ItemSelectionBoxPopupVisualizer& boxes = *Inventory().SelectionBoxVisualizer();
    int closed = 0;
    // Subscribed before the popup is hidden, or the event could pass unseen. The count, rather
    // than a flag, also catches a closing that is reported twice.
    boxes.EventCloseButtonClicked.Add(&listener, [&] { closed++; });
    boxes.HidePopup();
    Frames(2);
    // Two frames after the call the popup must still be held. If it were dropped at once the fade
    // would have nothing to show, and the wait after this would pass without telling the
    // difference.
    EXPECT_TRUE(boxes.HasPopup()) << "held while it fades";
    WaitUntil([&] { return !boxes.HasPopup(); }, "the box to fade out");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(IsVisible("SelectionBoxPopup"));

    UseSelected();
    EXPECT_EQ(TextOf("SelectionBoxPopup/itemAmountText"), "1") << "the box opens afresh";
    EXPECT_EQ(TextOf("SelectionBoxPopup/ownedAmountText"), "Owned: 2");
}

TEST_F(InventoryJourney, HowToGetListsTheItemsSourcesAndARowLeadsThereAndBack) {
    OpenInventory();
    // The routes have to be generated before a row of the finder is pressed, since the rows go to
    // other screens through the navigation manager. The cast turns the lobby into the interface
    // that the manager takes, and gives null if the lobby did not implement it.
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    SelectItem("card_cadet_2");
    const Ref<UIItemInformationGroup> info = Inventory().InventoryVisualizer()->ItemInfoGroup();
    ASSERT_TRUE(info->IsHowToGetButtonShown());
    EXPECT_FALSE(info->IsFooterButtonShown()) << "materials have nothing to use";
    EXPECT_FALSE(info->IsShardCountBarShown());
    EXPECT_FALSE(info->IsMaterialFinderShown());

    Press("itemInformationGroup/howToGetButton");
    WaitUntil([&] { return info->IsMaterialFinderShown(); }, "the finder");
    const Ref<UIMaterialFinder> finder = info->MaterialFinder();
    // Fatal, as the next line takes the first row, which an empty list does not have.
    ASSERT_FALSE(finder->DropAreas().empty());
    EXPECT_TRUE(finder->DropAreas().front()->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(TextOf("materialFinder/itemName"), TextOf("itemInformationGroup/headerText"));
    Seconds(0.4);
    const Ref<Image> icon = Find<Image>("materialFinder/itemNode/itemIcon");
    ASSERT_TRUE(icon->GetSprite()) << "the box was filled before it was first shown";
    EXPECT_EQ(icon->GetSprite()->Name(), "card_cadet");
    Pictures("inventory-how-to-get");
    // Beside the box, where only the finder's background lies.
    Seconds(0.6);
    TapAt({20, 540});
    WaitUntil([&] { return !info->IsMaterialFinderShown(); }, "the finder to close");

    // A valuable has no sources, so no how-to-get.
    OpenTab("valuableTab", InventoryGroupEnum::Valuable);
    EXPECT_FALSE(info->IsHowToGetButtonShown());

    // The recipe row opens the alchemy on the item; back there comes back to the tab and the selection.
    OpenTab("tacticalTab", InventoryGroupEnum::TacticalMaterial);
    SelectItem("tome_enforcer_3");
    Press("itemInformationGroup/howToGetButton");
    WaitUntil([&] { return info->IsMaterialFinderShown(); }, "the finder");
    // Finds the first active row whose navigation object holds the wanted kind of source, and
    // gives its index or -1. Inactive rows are passed over, because the list may hold more rows
    // than the item has sources. The kind appears only as a template argument, so callers have to
    // name it through operator().
    const auto rowOf = [&]<typename Source>() {
        // The page is loaded afresh after a trip away.
        const std::vector<Ref<UIMaterialDropArea>>& rows =
            Inventory().InventoryVisualizer()->ItemInfoGroup()->MaterialFinder()->DropAreas();
        const auto found = std::ranges::find_if(rows, [](const Ref<UIMaterialDropArea>& row) {
            return row->GetSceneObject()->IsActiveSelf() && std::holds_alternative<Source>(row->NavigationObject());
        });
        return found == rows.end() ? -1 : int(found - rows.begin());
    };
    const int recipeRow = rowOf.operator()<RecipeDataMaterialFinderModel>();
    ASSERT_GE(recipeRow, 0);
    Seconds(0.4);
    Picture("inventory-how-to-get-recipe");
    // The index found among the finder's rows is also the index of the button in the list, which
    // holds because the search starts from the first row and counts the inactive ones as well.
    Press(fmt::format("materialFinder/rowList/button[{0}]", recipeRow));
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Alchemy); }, "the alchemy");
    Seconds(1);
    Picture("inventory-how-to-get-alchemy");
    Press("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Inventory) && Inventory().IsShown(); },
              "the inventory again");
    // The tab and the item are checked apart: the way back has to bring both, and the right tab
    // with its first item selected would be only half of it.
    EXPECT_EQ(Inventory().CurrentInventoryGroup(), InventoryGroupEnum::TacticalMaterial);
    EXPECT_EQ(Inventory().CurrentSelectedItemId(), "tome_enforcer_3");

    // A stage row opens its act.
    SelectItem("card_cadet_1");
    Press("itemInformationGroup/howToGetButton");
    // Asks the visualizer for the group again instead of using the one fetched at the start, which
    // belongs to the pages from before the trip to the alchemy.
    WaitUntil([&] { return Inventory().InventoryVisualizer()->ItemInfoGroup()->IsMaterialFinderShown(); },
              "the finder");
    // The stage row must be the very first, as the press on the next line goes to button 0.
    ASSERT_EQ(rowOf.operator()<ActDataMaterialFinderModel>(), 0);
    Press("materialFinder/rowList/button[0]");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Operation); }, "the act's operation");
    Seconds(1.5);
    Picture("inventory-how-to-get-act");
}

// Looks first at a cadet with no shards and then at one with thirty, so the footer is seen both
// with its conversion off and with it on. Three shards are then converted, and the change is
// followed to the server, the wallet and the panel.
TEST_F(InventoryJourney, AnOwnedCadetsShardsConvertFromTheInformationFooterAndBothSidesAgree) {
    OpenInventory();
    OpenTab("shardTab", InventoryGroupEnum::CharacterShard);
    const Ref<UIItemInformationGroup> info = Inventory().InventoryVisualizer()->ItemInfoGroup();
    // Lily is owned but none of her shards are held: nothing to convert.
    SelectItem("shard_lily");
    EXPECT_EQ(TextOf("itemInformationGroup/footerButton/buttonText"), "View Cadet");
    EXPECT_TRUE(info->IsFooterExtraButtonShown());
    EXPECT_FALSE(info->ExtraFooterButton()->IsInteractable());
    EXPECT_TRUE(TextOf("itemInformationGroup/shardCountText").starts_with("0/"));
    SelectItem("shard_ashford");
    ASSERT_TRUE(info->IsFooterButtonShown());
    EXPECT_EQ(TextOf("itemInformationGroup/footerButton/buttonText"), "View Cadet");
    ASSERT_TRUE(info->IsFooterExtraButtonShown());
    EXPECT_TRUE(info->ExtraFooterButton()->IsInteractable());
    EXPECT_EQ(TextOf("itemInformationGroup/itemAmountText"), "Owned: 30");
    // The bar counts towards Ashford's next quality.
    ASSERT_TRUE(info->IsShardCountBarShown());
    // Drops the three characters "30/" to get the number needed without writing it into the test;
    // from a text such as "30/50" it would keep "50". This relies on exactly two digits before the
    // slash, which the next line confirms by putting the text together again.
    const std::string needed = TextOf("itemInformationGroup/shardCountText").substr(3);
    EXPECT_EQ(TextOf("itemInformationGroup/shardCountText"), "30/" + needed);
    // The bar is the held share of the needed amount, stopped at full: 30 of 50 would be 0.6, and
    // 30 of 20 would be 1 and not 1.5. The small tolerance is for float rounding.
    EXPECT_NEAR(info->ShardCountBar()->FillAmount(), std::min(1.0f, 30.0f / std::stof(needed)), 1e-4);
    Seconds(0.3);
    Pictures("inventory-shard-footer");

    // A wallet without this currency reads as 0 instead of failing, so the amount before the first
    // conversion can be taken in the same way as the one after.
    const auto recurring = [this] { return TryParseInt(Server().ReadPlayer("/Wallet/RecurringShard")).value_or(0); };
    const int before = recurring();
    Press("itemInformationGroup/extraFooterButton");
    WaitFor("DefaultPurchasePopup/confirmButton");
    Seconds(0.6);
    Tap("DefaultPurchasePopup/increaseButton");
    Tap("DefaultPurchasePopup/increaseButton");
    // The count begins at one and two taps bring it to three. It is checked before the confirm
    // because the amounts that follow, 30 less 3, depend on it.
    ASSERT_EQ(Inventory().ShardConvertHandler()->CurrentPurchaseCount(), 3);
    Tap("DefaultPurchasePopup/confirmButton");
    // Ashford can still rise a quality, so a reminder comes first.
    WaitFor("ConfirmPopup/confirmButton");
    Seconds(0.6);
    Tap("ConfirmPopup/confirmButton");
    WaitUntil([this] { return Server().ReadPlayer("/InventoryItems/shard_ashford/Amount") == "27"; }, "the conversion");
    WaitFor("GenericRewardPopup");
    CloseRewards();
    EXPECT_EQ(Held("shard_ashford"), 27);
    // Only a rise is asked for, so the test does not depend on the rate of conversion. The next
    // check is exact: the game's wallet must show the same balance as the server's.
    EXPECT_GT(recurring(), before);
    EXPECT_EQ(SharedContext::Get<UserDataManager>()->UserData().GetPlayerWallet().GetPlayerCurrency(
                  CurrencyId::RecurringShard),
              recurring());
    WaitUntil([this] { return TextOf("itemInformationGroup/itemAmountText") == "Owned: 27"; }, "the panel to follow");
    EXPECT_EQ(TextOf("itemInformationGroup/shardCountText"), "27/" + needed);
    EXPECT_EQ(Inventory().CurrentSelectedItemId(), "shard_ashford");
}

// Game data without the cadets' upgrade materials cannot tell whose a shard is: the footer offers the unlock with no
// bar, and the conversion stays shown but disabled, each saying so in the log.
TEST_F(InventoryJourney, ShardsWithoutTheUpgradeMaterialsOfferTheUnlockAndNoConversion) {
    // Published before the lobby is entered, so that the game loads its data already without these
    // records.
    Server().PublishGameData(R"({"player_character_upgrade_materials": null})");
    ExpectError("HandleCharacterShardInfo: Fail to get upgrade material data.");
    ExpectError("HandleCharacterShardConvertInfo: Fail to get upgrade material data.");
    // The lobby's red dots miss the same records.
    AllowError("doesn't contain upgrade material data");
    AllowError("Can't get shard amount of");
    OpenInventory();
    OpenTab("shardTab", InventoryGroupEnum::CharacterShard);
    const Ref<UIItemInformationGroup> info = Inventory().InventoryVisualizer()->ItemInfoGroup();
    SelectItem("shard_ashford");
    ASSERT_TRUE(info->IsFooterButtonShown());
    EXPECT_EQ(TextOf("itemInformationGroup/footerButton/buttonText"), "Unlock Cadet");
    EXPECT_FALSE(info->IsShardCountBarShown());
    ASSERT_TRUE(info->IsFooterExtraButtonShown());
    EXPECT_FALSE(info->ExtraFooterButton()->IsInteractable()) << "30 shards of an owned cadet, but no record of whose";
    // The two messages come in pairs, one for the information and one for the conversion.
    // Comparing their counts, instead of expecting one of each, lets the panel refresh as often as
    // it likes while still catching a refresh that ran only half of it.
    EXPECT_EQ(CountLogged("HandleCharacterShardConvertInfo: Fail to get upgrade material data."),
              CountLogged("HandleCharacterShardInfo: Fail to get upgrade material data."));
    Seconds(0.3);
    Picture("inventory-shard-without-materials");
}

// Two separate matters share one visit: the timer on an item that expires, and the fixed order of
// the valuables in both directions.
TEST_F(InventoryJourney, AnExpiringVialShowsItsDaysLeftAndValuablesComeInTheTabsOrder) {
    Server().EditStarter(R"({"items": {"vial_volatile": 2, "vial_stable": 3}})");
    OpenInventory();
    OpenTab("consumableTab", InventoryGroupEnum::Consumable);
    // The vial's units are one entry, the one that lasts longest; it shows a count of one and its days left.
    const std::vector<std::string> listed = ListedKeys();
    // Two vials are held but only one entry may carry the key. Fatal, because the index found next
    // would otherwise point at just one of several.
    ASSERT_EQ(std::ranges::count(listed, std::string("vial_volatile")), 1);
    const int index = IndexOf(listed, std::string("vial_volatile"));
    const Ref<UIInventoryItemList> list = Inventory().InventoryVisualizer()->InventoryGroup()->ItemList();
    const Ref<UIInventoryItemNode> vial = list->ItemNodes().at(index);
    EXPECT_TRUE(vial->IsTimerShown());
    // Time has passed since the vial was given, so a little less than seven days is left and the
    // text rounds down to six. Rounding up would read "7d".
    EXPECT_EQ(vial->TimerText(), "6d") << "whole days left of seven";
    EXPECT_EQ(TextOf(fmt::format("nodeContainer/node[{0}]/itemCountText", index)), "×1");
    const Ref<UIInventoryItemNode> stable = list->ItemNodes().at(IndexOf(listed, std::string("vial_stable")));
    EXPECT_FALSE(stable->IsTimerShown()) << "a stable vial does not expire";
    SelectItem("vial_volatile");
    Pictures("inventory-expiring-vial");

    // With the direction flag off the valuables list their order backwards; the flag turns it round.
    OpenTab("valuableTab", InventoryGroupEnum::Valuable);
    const std::vector<std::string> backwards = {"PrimeArenaTicket",     "StandardArenaTicket", "GauntletDrillsTicket",
                                                "TacticalDrillsTicket", "BeginnerGachaTicket", "RegularGachaTicket",
                                                "EpicPlusGachaTicket",  "LimitGachaTicket"};
    std::vector<std::string> expected;
    // Keeps the given order and leaves out the tickets that the player does not hold, so the
    // expected list fits the starter. A key that the tab shows but the order above lacks still
    // makes the comparison fail, as it is missing from the expected side.
    std::ranges::copy_if(backwards, std::back_inserter(expected),
                         [&](const std::string& key) { return Contains(ListedKeys(), key); });
    // Makes sure enough tickets are left for the order to mean something; an empty or very short
    // expected list would say little.
    ASSERT_GE(expected.size(), 5u);
    EXPECT_EQ(ListedKeys(), expected);
    EXPECT_EQ(Inventory().CurrentSelectedItemId(), expected.front());
    Pictures("inventory-valuables-sorted");
    Press("sortDirectionButton");
    // Turned round in place before the wait, which captures the list by reference and so compares
    // with the reversed order.
    std::ranges::reverse(expected);
    WaitUntil([&] { return ListedKeys() == expected; }, "the valuables turned round");
}

// A vial used from the bag shows the anima power it gave, through the header bar's stamina refill, as a bought refill.
TEST_F(InventoryJourney, AVialUsedFromTheBagShowsTheAnimaPowerItGave) {
    // One of the three vials is used, so two must be left on both sides. With a single vial the
    // entry could be used up, which is another case.
    Server().EditStarter(R"({"items": {"vial_stable": 3}})");
    OpenInventory();
    OpenTab("consumableTab", InventoryGroupEnum::Consumable);
    SelectItem("vial_stable");
    Press("itemInformationGroup/footerButton");
    WaitFor("GenericRewardPopup/amountText");
    EXPECT_EQ(TextOf("GenericRewardPopup/amountText"), "×60");
    // Read while the reward popup is still open: the server had taken the vial before the gain was
    // shown.
    EXPECT_EQ(Stored("vial_stable"), 2);
    Seconds(1);
    Picture("inventory-vial-used");
    CloseRewards();
    // Neither the waiting circle nor the purchase popup may stay behind, although the refill is
    // the same one that the header bar uses for a bought one.
    EXPECT_FALSE(IsVisible("loadingCirclePanel"));
    EXPECT_FALSE(IsVisible("DefaultPurchasePopup"));
    EXPECT_EQ(Held("vial_stable"), 2);
}

// A vial whose reply leaves out the stamina was used all the same: the bag counts it gone, what the reply says was
// gained is shown, and no refill error comes up.
TEST_F(InventoryJourney, AVialWhoseReplyLeavesOutTheStaminaIsTakenAndShowsWhatItGave) {
    // The missing record is logged by the part that stores the stamina. That error is expected,
    // and the test is about what still works after it: the vial's count and the reward popup.
    ExpectError("SetStaminaData: StaminaModel is null");
    Server().EditStarter(R"({"items": {"vial_stable": 3}})");
    OpenInventory();
    OpenTab("consumableTab", InventoryGroupEnum::Consumable);
    SelectItem("vial_stable");
    // This draw removes the reply's stamina record, and leaves the rest of it as it was.
    Server().InjectFault({.path = "/api/stamina/refill_with_item", .kind = sandbox::FaultKind::Mutate, .seed = 280});
    Press("itemInformationGroup/footerButton");
    WaitFor("GenericRewardPopup/amountText");
    // The fault is chosen by a seed, so a change in the reply's make-up could make the same seed
    // remove something else. This check stops the test then, instead of letting the rest of it
    // judge a different reply.
    ASSERT_THAT(Server().Mutations().back(), testing::StartsWith("a value removed at /data/Stamina of"));
    EXPECT_EQ(TextOf("GenericRewardPopup/amountText"), "×0") << "without the stamina only the excess counts, none here";
    EXPECT_FALSE(IsVisible("errorPopup/okButton"));
    Seconds(1);
    Picture("inventory-vial-reply-without-stamina");
    CloseRewards();
    EXPECT_FALSE(IsVisible("loadingCirclePanel"));
    // The inventory part of the reply must be applied even though the stamina part could not be.
    // Skipping the whole reply would leave 3 here while the server already says 2.
    EXPECT_EQ(Held("vial_stable"), 2);
    EXPECT_EQ(Stored("vial_stable"), 2);
    Picture("inventory-vial-reply-without-stamina-after");
}

// Covers the two kinds of cadet box in one visit. The letter's outcome is known, as the player
// marks the card; the papers' is drawn, so the second half checks that the two sides agree and not
// which cadet came.
TEST_F(InventoryJourney, CadetBoxesGiveTheCadetChosenOrDrawnAndBothSidesAgree) {
    Server().EditStarter(R"({"items": {"box_gift": 1, "box_cadet": 1}})");
    OpenInventory();
    OpenTab("consumableTab", InventoryGroupEnum::Consumable);
    const auto owns = [](const std::string& id) {
        return bool(SharedContext::Get<UserDataManager>()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(id));
    };
    // Searches the server's character record as text. The quotes around the id are part of the
    // search, so an id that is only the beginning or the end of a longer one does not match.
    const auto stored = [this](const std::string& id) {
        return Server().ReadPlayer("/Characters").find("\"" + id + "\"") != std::string::npos;
    };
    // The reveal of a new cadet and the ownership check further on mean something only if the
    // player does not have her at the start.
    ASSERT_FALSE(owns("lucille"));

    // A letter offers its cadets; nothing can be chosen until a card is marked, and the choice is asked again.
    SelectItem("box_gift");
    Press("itemInformationGroup/footerButton");
    WaitFor("Recruitment_CharacterSelect_Canvas/chooseButton");
    Seconds(0.6);
    const Ref<RecruitmentCharacterSelectVisualizer>& select = Inventory().CharacterSelectVisualizer();
    ASSERT_EQ(select->Popup()->Cards().size(), 3u);
    EXPECT_FALSE(Find<GameButton>("Recruitment_CharacterSelect_Canvas/chooseButton")->Interactable());
    EXPECT_TRUE(IsVisible("Recruitment_CharacterSelect_Canvas/closeButton"));
    // The second of the three cards, which is Lucille's, as the ownership checks below show;
    // Rosetta's must stay unchosen.
    Tap("Recruitment_CharacterSelect_Canvas/cardParent/button[1]");
    WaitUntil([this] { return Find<GameButton>("Recruitment_CharacterSelect_Canvas/chooseButton")->Interactable(); },
              "a marked card");
    ExpectThaiIn({"Recruitment_CharacterSelect_Canvas/boxText/leftText"});
    Pictures("inventory-cadet-letter");
    Tap("Recruitment_CharacterSelect_Canvas/chooseButton");
    WaitFor("ConfirmPopup/confirmButton");
    Seconds(0.6);
    Picture("inventory-cadet-letter-confirm");
    Tap("ConfirmPopup/confirmButton");
    WaitFor("ResultRecruitOverlayCanvas/okButton");
    // While the reveal is up the inventory is held back, and the same flag tells later when it has
    // returned. The test waits for it to drop before it selects another item.
    EXPECT_TRUE(Inventory().IsShowCharacterUnlockedActive());
    EXPECT_TRUE(IsVisible("ResultRecruitOverlayCanvas/fullCharacterInfo/newTag")) << "the reveal of a new cadet";
    EXPECT_FALSE(IsVisible("ResultRecruitOverlayCanvas/recruitButton")) << "a cadet from a box is only acknowledged";
    Pictures("inventory-cadet-unlocked");
    Press("ResultRecruitOverlayCanvas/okButton");
    WaitUntil([this] { return !Inventory().IsShowCharacterUnlockedActive(); }, "the inventory back");
    EXPECT_TRUE(owns("lucille"));
    EXPECT_TRUE(stored("lucille"));
    EXPECT_EQ(Stored("box_gift"), 0);
    EXPECT_EQ(Held("box_gift"), 0);
    EXPECT_FALSE(owns("rosetta")) << "only the marked cadet";

    // Sealed papers draw one of their cadets, shown like any other box's contents.
    SelectItem("box_cadet");
    UseSelected();
    EXPECT_EQ(TextOf("SelectionBoxPopup/ownedAmountText"), "Owned: 1");
    Picture("inventory-cadet-papers");
    Press("SelectionBoxPopup/confirmButton");
    // A cadet already held comes as the shards that stand for it.
    WaitUntil([this] { return IsVisible("ResultRecruitOverlayCanvas/okButton") || IsVisible("GenericRewardPopup"); },
              "the draw");
    // The draw may end in either of two popups, so the test looks at which one came and closes
    // that one. Handling a single one would make the test fail on some draws.
    if (IsVisible("ResultRecruitOverlayCanvas/okButton"))
        Press("ResultRecruitOverlayCanvas/okButton");
    else
        CloseRewards();
    WaitUntil([this] { return !Inventory().IsShowCharacterUnlockedActive(); }, "the inventory back");
    // Compares the two sides for each cadet by name. A cadet that the server gave but the game did
    // not take over, or the reverse, fails with that cadet's id.
    for (const std::string id : {"rosetta", "lucille", "vistamaria"})
        EXPECT_EQ(owns(id), stored(id)) << id;
    EXPECT_EQ(Stored("box_cadet"), 0);
    EXPECT_EQ(Held("box_cadet"), 0);
}

// A cadet not yet held is unlocked with its shards from the footer; once held, the footer leads to its advance, and
// back from there comes back to the shard that was shown.
TEST_F(InventoryJourney, ShardsUnlockTheirCadetAndThenLeadToItsAdvanceAndBack) {
    // Fifty is exactly what the unlock asks for, as the text "50/50" shows below, so the footer
    // offers the unlock with nothing to spare.
    Server().EditStarter(R"({"items": {"shard_nora": 50}})");
    OpenInventory();
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    OpenTab("shardTab", InventoryGroupEnum::CharacterShard);
    const auto owns = [](const std::string& id) {
        return bool(SharedContext::Get<UserDataManager>()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(id));
    };
    ASSERT_FALSE(owns("nora"));
    SelectItem("shard_nora");
    const Ref<UIItemInformationGroup> info = Inventory().InventoryVisualizer()->ItemInfoGroup();
    EXPECT_EQ(TextOf("itemInformationGroup/footerButton/buttonText"), "Unlock Cadet");
    EXPECT_TRUE(Find<GameButton>("itemInformationGroup/footerButton")->Interactable());
    EXPECT_FALSE(info->ExtraFooterButton()->IsInteractable()) << "nothing to convert for a cadet not held";
    EXPECT_EQ(TextOf("itemInformationGroup/shardCountText"), "50/50");
    Press("itemInformationGroup/footerButton");
    // The unlock by shards ends in the same reveal as a cadet from a box, and it too has to be
    // acknowledged before the inventory comes back.
    WaitFor("ResultRecruitOverlayCanvas/okButton");
    EXPECT_TRUE(Inventory().IsShowCharacterUnlockedActive());
    Seconds(0.6);
    Press("ResultRecruitOverlayCanvas/okButton");
    WaitUntil([this] { return !Inventory().IsShowCharacterUnlockedActive(); }, "the inventory back");
    Seconds(0.6);
    EXPECT_TRUE(owns("nora"));
    EXPECT_FALSE(IsVisible("loadingCirclePanel"));
    // The same shard must still be selected after the reveal, since the changed caption and amount
    // below are read from the panel of the selected item.
    EXPECT_EQ(Inventory().CurrentSelectedItemId(), "shard_nora");
    EXPECT_EQ(TextOf("itemInformationGroup/footerButton/buttonText"), "View Cadet");
    EXPECT_TRUE(Find<GameButton>("itemInformationGroup/footerButton")->Interactable());
    // The remaining shards are compared between the two sides and then with the panel, with no
    // fixed number, so the test does not say what the unlock costs.
    EXPECT_EQ(Stored("shard_nora"), Held("shard_nora"));
    EXPECT_EQ(TextOf("itemInformationGroup/itemAmountText"), fmt::format("Owned: {}", Held("shard_nora")));

    Press("itemInformationGroup/footerButton");
    WaitFor("PlayerCharacterStatPanel/advancePanel");
    // The footer must carry the shard's cadet along, not merely open the cadet screen with whoever
    // was chosen there last.
    EXPECT_EQ(Lobby().GetCadetMenuHandler()->SelectedCharacterId(), "nora");
    Seconds(1);
    // The header's back first closes the advance, as anywhere on the cadet screen, then leaves it.
    Press("backButton");
    WaitFor("PlayerCharacterStatPanel/defaultPanel");
    Seconds(0.6);
    Press("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Inventory) && Inventory().IsShown(); },
              "the inventory again");
    EXPECT_EQ(Inventory().CurrentInventoryGroup(), InventoryGroupEnum::CharacterShard);
    EXPECT_EQ(Inventory().CurrentSelectedItemId(), "shard_nora");
}

// Adds the alchemy screen to the inventory helpers, which stay useful here: Stored and Held read
// the materials that a craft takes and gives, and CloseRewards ends its result.
class AlchemyJourney : public InventoryJourney {
protected:
    AlchemyMenuState& Alchemy() const {
        return static_cast<AlchemyMenuState&>(*Menus().TryGetStateByIndex(MenuStateTypeEnum::Alchemy));
    }
    void WaitForAlchemy() {
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Alchemy) && Alchemy().IsShown(); },
                  "the alchemy screen");
        Seconds(0.6);
    }
    // The counterpart of SelectItem for the list of results. The index holds only for the recipe
    // type and the filter on show, so it is looked up anew at each call.
    void SelectResult(const std::string& itemId) {
        const int index = IndexOf(Alchemy().Visualizer()->ListedItemIds(), itemId);
        ASSERT_GE(index, 0) << itemId << " is not listed";
        Press(fmt::format("craftingList/nodeParent/button[{0}]", index));
        WaitUntil([this, itemId] { return Alchemy().CurrentResultMaterialID() == itemId; }, "the result item");
    }
};

// The craft dims the header bar under its animation; a back press in the middle of it leaves the header of the next
// screen as bright as ever.
TEST_F(AlchemyJourney, LeavingInTheMiddleOfACraftLeavesTheNextHeaderBright) {
    // Gives the greatest mean of red, green and blue among the pixels of the header's text. The
    // maximum is used because letters cover only part of the area, and an average would mostly
    // measure the background. A white pixel gives 1, and the same pixel dimmed to half gives 0.5,
    // which falls under the limit of 0.6 used below.
    const auto brightest = [this](const TexturePtr& picture) {
        const Rect area = RectOf("headerBarPanel/headerText");
        float most = 0;
        for (int y = int(area.y); y < int(area.YMax()); y++)
            for (int x = int(area.x); x < int(area.XMax()); x++) {
                const Color pixel = picture->GetPixel(x, y);
                most = std::max(most, (pixel.r + pixel.g + pixel.b) / 3);
            }
        return most;
    };
    EnterLobby();
    Press("rightSideMenuButton");
    Press("alchemyButton");
    WaitForAlchemy();
    EXPECT_GT(brightest(Shot()), 0.8f) << "the title reads brightly before the craft";
    Press("materialCalculator/convertButton");
    Seconds(0.3);
    // Proves that the dimming is under way when back is pressed. Without it the last check would
    // also pass for a craft that never dimmed anything.
    EXPECT_LT(brightest(Shot()), 0.6f) << "dimmed under the animation";
    Tap("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the lobby");
    // The craft's request may still be on its way when the screen is left, so its answer is
    // awaited before the next screen is opened and measured.
    AwaitBackend();
    Seconds(0.6);
    Press("inventoryButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Inventory) && Inventory().IsShown(); },
              "the inventory");
    Seconds(0.6);
    EXPECT_EQ(TextOf("headerBarPanel/headerText"), "Inventory");
    // Measured by the same function and against the same limit as the first title, so any dimming
    // left over from the craft would show as a lower value.
    EXPECT_GT(brightest(Shot()), 0.8f) << "the inventory's title reads brightly";
}

// Follows one craft at its largest count from the selection to the wallet, and uses the same visit
// to check the list's layout, the hold on the increase button and the change of language.
TEST_F(AlchemyJourney, ACraftByTheMaximumCountPaysOutAndBothSidesAgree) {
    EnterLobby();
    Press("rightSideMenuButton");
    Press("alchemyButton");
    WaitForAlchemy();
    ASSERT_EQ(Alchemy().CurrentRecipeType(), RecipeTypeEnum::Refine);
    SelectResult("tome_enforcer_2");
    // Three first tomes and 300 coins a craft; twelve tomes allow four.
    EXPECT_EQ(Alchemy().CurrentMaxCraftingCount(), 4);
    EXPECT_EQ(TextOf("numberSelector/numberText"), "1");
    // The recipes' rows stand in the middle of their list, with no empty column left on one side.
    const Rect list = RectOf("craftingList/scrollRect");
    const Rect first = RectOf("craftingList/nodeParent/nodeTemplate[0]");
    const Rect last = RectOf("craftingList/nodeParent/nodeTemplate[3]");
    EXPECT_FLOAT_EQ(first.y, last.y) << "four recipes in the first row";
    // The room to the left of the first tile and the room to the right of the fourth must be alike
    // within two pixels. The check on their heights comes first, as the fourth tile would say
    // nothing about the right side if it stood in another row.
    EXPECT_NEAR(first.x - list.x, list.XMax() - last.XMax(), 2);
    Picture("alchemy-refine");
    // Every recipe type's name has room for its full size, so no tab is drawn smaller than its siblings.
    for (const char* language : {"EN", "TH"}) {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        AtEachShape([this] {
            for (const Ref<SceneObject>& name : FindAll("typeList/nameText")) {
                const Ref<Text> label = name->GetComponent<Text>();
                // A label that does not fit is drawn with a smaller fitted size than the one it
                // was given, so equal sizes mean that the name has room. This is done for each
                // language and shape because the length of the names and the width of the tabs
                // both change.
                EXPECT_EQ(label->FittedFontSize(), label->FontSize()) << label->PlainText() << " is shrunk to fit";
            }
        });
    }
    SwitchLanguage("EN");
    // Holding the increase button steps once at once, again after a second, then faster, and stops at the maximum.
    Alchemy().Visualizer()->EventIncreasePointerDown();
    EXPECT_EQ(TextOf("numberSelector/numberText"), "2");
    // The waits add up to 0.9, 1.05 and 1.25 seconds of holding, where the count must be 2, 3 and
    // 4. The second repeat therefore comes well under a second after the first, which is the
    // quicker pace.
    Seconds(0.9);
    EXPECT_EQ(TextOf("numberSelector/numberText"), "2") << "no repeat before the hold threshold";
    Seconds(0.15);
    EXPECT_EQ(TextOf("numberSelector/numberText"), "3");
    Seconds(0.2);
    EXPECT_EQ(TextOf("numberSelector/numberText"), "4");
    Seconds(0.5);
    EXPECT_EQ(TextOf("numberSelector/numberText"), "4") << "the hold stops at the maximum";
    Alchemy().Visualizer()->EventIncreasePointerUp();
    Press("numberSelector/minButton");
    WaitUntil([this] { return TextOf("numberSelector/numberText") == "1"; }, "the minimum");
    Press("numberSelector/maxButton");
    WaitUntil([this] { return TextOf("numberSelector/numberText") == "4"; }, "the maximum");
    // Both amounts are read just before the craft, so the checks after it are on the change alone.
    // Four crafts at 300 coins take 1200, use up the twelve first tomes at three each, and make
    // four second tomes.
    const int coins = std::stoi(Server().ReadPlayer("/Wallet/SoftCurrency"));
    const int made = Stored("tome_enforcer_2");
    Press("materialCalculator/convertButton");
    // The crafts move a weekly task on; its news waits for the rewards, then leaves the filter uncovered.
    WaitFor("GenericRewardPopup/closeButton");
    Seconds(1);
    EXPECT_FALSE(IsVisible("ToastPopup_Panel/messageText"));
    CloseRewards();
    WaitFor("ToastPopup_Panel/messageText");
    Picture("alchemy-task-news");
    EXPECT_THAT(MisplacedPressables("filterDropDown"), testing::IsEmpty());
    const Transform* toast = Find("ToastPopup_Panel/messageText")->GetTransform()->Parent();
    // The toast's whole box is compared, not just its text, which is why the parent of the message
    // is taken: the box could cover the filter while the words stand clear of it.
    EXPECT_FALSE(RectTransform::Of(toast->GetSceneObject())->ScreenRect().Overlaps(RectOf("filterDropDown")));
    EXPECT_EQ(Stored("tome_enforcer_1"), 0);
    EXPECT_EQ(Stored("tome_enforcer_2"), made + 4);
    EXPECT_EQ(std::stoi(Server().ReadPlayer("/Wallet/SoftCurrency")), coins - 1200);
    EXPECT_EQ(Held("tome_enforcer_1"), 0);
    EXPECT_EQ(Held("tome_enforcer_2"), made + 4);
    EXPECT_EQ(TextOf("numberSelector/numberText"), "1") << "the count starts again";
    EXPECT_FALSE(Alchemy().Visualizer()->Calculator()->IsConvertInteractable()) << "no tomes are left";

    Press("convertRow");
    WaitUntil([this] { return Alchemy().CurrentRecipeType() == RecipeTypeEnum::Convert; }, "the synthesis tab");
    Seconds(0.5);
    Picture("alchemy-synthesis");
    Service<Screen>().SetSize(1440, 1080);
    LocalizationHelper::SetLanguage("TH");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    Seconds(0.5);
    // The filter's options follow the language without the menu being entered again.
    const std::vector<std::string> filters = Alchemy().Visualizer()->FilterOptions();
    // Guards the index 1 used next, the first option after the one for everything.
    ASSERT_GT(filters.size(), 1u);
    // The expected text is looked up in the current language, and the line after it rules out the
    // English name, so options that were simply never rebuilt cannot pass.
    EXPECT_EQ(filters[1],
              LocalizationHelper::GetLocalizedString(UpgradeMaterialTypeEnum::ActionRole->FilterLocalizationKey));
    EXPECT_NE(filters[1], "Action Role");
    Picture("alchemy-4x3-thai");
    Service<Screen>().SetSize(1920, 1080);
    Press("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
}

// Goes through the screen in the order a player would: narrow the list, choose an item, choose its
// recipe, set the count, craft. Each step rests on the one before, above all the recipe, without
// which there is no maximum count.
TEST_F(AlchemyJourney, TheFilterSelectorAndCountLeadToACraftWhoseAnimationEndsInItsResult) {
    EnterLobby();
    Press("rightSideMenuButton");
    Press("alchemyButton");
    WaitForAlchemy();
    const std::vector<std::string> everything = Alchemy().Visualizer()->ListedItemIds();
    EXPECT_EQ(
        Alchemy().Visualizer()->FilterOptions(),
        (std::vector<std::string>{"All", "Action Role", "General Role", "Anima Gear", "Runic Stones", "Miscellany"}));

    // The filter keeps to one kind of material, and its first item is selected.
    Tap("filterDropDown");
    WaitFor("text=Action Role");
    Tap("text=Action Role");
    WaitUntil([this] { return Alchemy().CurrentMaterialType() == UpgradeMaterialTypeEnum::ActionRole; }, "the filter");
    const std::vector<std::string> tomes = Alchemy().Visualizer()->ListedItemIds();
    ASSERT_FALSE(tomes.empty());
    // A filter that did nothing would also give a list with tomes in it, so the list has to be
    // shorter than before as well as hold nothing but tomes.
    EXPECT_LT(tomes.size(), everything.size());
    for (const std::string& id : tomes)
        EXPECT_TRUE(id.starts_with("tome_")) << id;
    EXPECT_EQ(Alchemy().CurrentResultMaterialID(), tomes.front());
    Seconds(0.4);
    Pictures("alchemy-filter");
    Tap("filterDropDown");
    WaitFor("text=All");
    Tap("text=All");
    WaitUntil([this] { return Alchemy().CurrentMaterialType() == UpgradeMaterialTypeEnum::None; }, "all again");

    // A crystal made two ways asks for its recipe before anything can be crafted.
    Press("convertRow");
    WaitUntil([this] { return Alchemy().CurrentRecipeType() == RecipeTypeEnum::Convert; }, "the synthesis tab");
    SelectResult("crystal_fang_1");
    const Ref<UIAlchemyMaterialCalculator> calculator = Alchemy().Visualizer()->Calculator();
    // With two recipes to choose from, nothing is chosen for the player: there is no crafting
    // info, the empty slot is shown and the convert button stays off until the selector has been
    // used.
    EXPECT_FALSE(Alchemy().CurrentCraftingInfo());
    EXPECT_TRUE(calculator->IsEmptyButtonShown());
    EXPECT_FALSE(calculator->IsConvertInteractable());
    Press("materialCalculator/emptyButton");
    WaitUntil([&] { return calculator->MaterialSelector()->IsShown(); }, "the recipes");
    // Nodes 0 and 1 stand for the two recipes, and node 2 must be inactive. Checking both sides of
    // that edge catches a recipe left out as well as a node left over from an item with more
    // recipes.
    ASSERT_TRUE(calculator->MaterialSelector()->Nodes()[1]->GetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(calculator->MaterialSelector()->Nodes()[2]->GetSceneObject()->IsActiveSelf());
    Seconds(0.4);
    Pictures("alchemy-selector");
    Tap("selector1/button");
    WaitUntil([&] { return !calculator->MaterialSelector()->IsShown(); }, "the chosen recipe");
    ASSERT_TRUE(Alchemy().CurrentCraftingInfo());
    EXPECT_EQ(Alchemy().CurrentCraftingInfo()->RecipeID, "convert-crystal_fang_1");

    // Twelve blood crystals at two a craft allow six; the count steps one at a time.
    EXPECT_EQ(Alchemy().CurrentMaxCraftingCount(), 6);
    Tap("numberSelector/increaseButton");
    Tap("numberSelector/increaseButton");
    WaitUntil([this] { return TextOf("numberSelector/numberText") == "3"; }, "three crafts");
    // The number after the slash is the need of a single craft and stays 2 at a count of three; it
    // would be 6 if it followed the count.
    EXPECT_EQ(TextOf("material1/itemTypeCountText"), "12/2") << "held against needed for one craft";
    Seconds(0.4);
    Pictures("alchemy-amount");

    // The same balance goes by two names, CraftingCurrency in the server's wallet and
    // AlchemyCurrency in the game, and the checks after the craft compare the two.
    const auto essence = [this] { return std::stoi(Server().ReadPlayer("/Wallet/CraftingCurrency")); };
    const int essenceBefore = essence();
    const int fangs = Stored("crystal_fang_1");
    Press("materialCalculator/convertButton");
    WaitUntil([this] { return IsVisible("craftingAnimator"); }, "the crafting animation");
    Seconds(0.3);
    Picture("alchemy-crafting");
    WaitFor("GenericRewardPopup/closeButton");
    // The result may come only once the animation is over, so the animation must already be gone
    // at the moment the popup can be closed.
    EXPECT_FALSE(IsVisible("craftingAnimator")) << "the animation plays out before the result";
    Seconds(0.8);
    Picture("alchemy-crafted");
    CloseRewards();
    // Three crafts give three fang crystals, take six of the twelve blood crystals at two each,
    // and cost 30 of the currency, which is ten a craft.
    EXPECT_EQ(Stored("crystal_fang_1"), fangs + 3);
    EXPECT_EQ(Stored("crystal_blood_1"), 6);
    EXPECT_EQ(essence(), essenceBefore - 30);
    EXPECT_EQ(SharedContext::Get<UserDataManager>()->UserData().GetPlayerWallet().GetPlayerCurrency(
                  CurrencyId::AlchemyCurrency),
              essence());
    EXPECT_EQ(Held("crystal_fang_1"), fangs + 3);
    EXPECT_EQ(Held("crystal_blood_1"), 6);
    EXPECT_EQ(TextOf("numberSelector/numberText"), "1") << "the count starts again";
    EXPECT_EQ(TextOf("ownedNumberText"), std::to_string(fangs + 3));
}

// The choice of recipes covers the calculator alone, so the list beside it still takes taps: another item chosen there,
// or another tab, closes the choice that held the first item's recipes.
TEST_F(AlchemyJourney, TheRecipeChoiceClosesWhenTheListChoosesAnotherItem) {
    EnterLobby();
    Press("rightSideMenuButton");
    Press("alchemyButton");
    WaitForAlchemy();
    Press("convertRow");
    WaitUntil([this] { return Alchemy().CurrentRecipeType() == RecipeTypeEnum::Convert; }, "the synthesis tab");
    SelectResult("crystal_fang_1");
    const Ref<UIAlchemyMaterialCalculator> calculator = Alchemy().Visualizer()->Calculator();
    // The same opening is needed twice, once before another item is tapped and once before another
    // tab is, as each of these closes the choice.
    const auto openChoice = [&] {
        Press("materialCalculator/emptyButton");
        WaitUntil([&] { return calculator->MaterialSelector()->IsShown(); }, "the recipes");
        Seconds(0.4);
    };
    openChoice();
    const int shadow = IndexOf(Alchemy().Visualizer()->ListedItemIds(), "crystal_shadow_1");
    ASSERT_GE(shadow, 0);
    // Tapped directly while the choice is open, which is the point of the test: the list beside
    // the calculator has to answer without the choice being closed first.
    Tap(fmt::format("craftingList/nodeParent/button[{0}]", shadow));
    WaitUntil([this] { return Alchemy().CurrentResultMaterialID() == "crystal_shadow_1"; }, "the other item");
    EXPECT_FALSE(calculator->MaterialSelector()->IsShown()) << "the fang crystal's recipes are gone with it";
    // This crystal gets its crafting info as soon as it is selected, unlike the fang crystal. The
    // recipe's id shows that the calculator moved to the new item and did not keep the old choice.
    ASSERT_TRUE(Alchemy().CurrentCraftingInfo());
    EXPECT_EQ(Alchemy().CurrentCraftingInfo()->RecipeID, "convert-crystal_shadow_1");

    SelectResult("crystal_fang_1");
    openChoice();
    Tap("refineRow");
    WaitUntil([this] { return Alchemy().CurrentRecipeType() == RecipeTypeEnum::Refine; }, "the refinement tab");
    EXPECT_FALSE(calculator->MaterialSelector()->IsShown()) << "another tab closes the choice";
}

// A tab whose filter lists nothing selects nothing, and the calculator's empty slot then opens no recipes.
TEST_F(AlchemyJourney, AFilterThatListsNothingLeavesTheEmptySlotQuiet) {
    // Which filter of which tab is empty depends on the recipes in the data, so the test tries
    // every pair of them and looks closer only at those that list nothing.
    EnterLobby();
    Press("rightSideMenuButton");
    Press("alchemyButton");
    WaitForAlchemy();
    const std::vector<std::string> filters = Alchemy().Visualizer()->FilterOptions();
    bool found = false;
    for (const std::string row : {"refineRow", "fragmentRow", "convertRow"}) {
        Press(row);
        Seconds(0.3);
        for (const std::string& filter : filters) {
            Tap("filterDropDown");
            WaitFor("text=" + filter);
            Tap("text=" + filter);
            Seconds(0.3);
            // A pair that lists something is of no interest here. Skipping it keeps the press on
            // the empty slot to the case where no item is selected.
            if (!Alchemy().Visualizer()->ListedItemIds().empty())
                continue;
            found = true;
            EXPECT_EQ(Alchemy().CurrentResultMaterialID(), "") << row << " " << filter;
            Press("materialCalculator/emptyButton");
            Seconds(0.3);
            EXPECT_FALSE(Alchemy().Visualizer()->Calculator()->MaterialSelector()->IsShown()) << row << " " << filter;
        }
    }
    // Without this the test would pass when every pair listed something, having checked nothing at
    // all.
    EXPECT_TRUE(found) << "the sample recipes leave some filter of some tab empty";
}

TEST_F(AlchemyJourney, TheSquadScreensTripOpensTheRecipeAndBackReturnsToTheSquad) {
    EnterLobby();
    // Generated before the trip, since both the way to the alchemy and the way back go through the
    // navigation manager.
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    Press("rightSideMenuButton");
    Press("squadButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Squad); }, "the squad screen");
    Seconds(1);
    // The recipe itself is handed over with the item's id, so it is looked up in the game data
    // first, and the check after it keeps a null recipe out of the trip.
    const Shared<RecipeModel> recipe =
        SharedContext::Get<GameDataManager>()->TryGetRecipeDataByID("refine-tome_enforcer_3");
    ASSERT_TRUE(recipe);
    // The squad screen's material finder takes this way, with its own back record.
    MaterialFinderHelper::OnMaterialFinderAlchemyNodeClicked(
        RecipeDataMaterialFinderModel{"tome_enforcer_3", recipe}, "SquadMenuState", MakeNavigationData({}),
        *Game().GetSaveNavigationDataManager(), *Game().GetStateNavigationManager());
    WaitForAlchemy();
    EXPECT_EQ(Alchemy().CurrentRecipeType(), RecipeTypeEnum::Refine);
    EXPECT_EQ(Alchemy().CurrentResultMaterialID(), "tome_enforcer_3") << "the trip opens on the recipe's item";
    Press("backButton");
    // Back must lead to the screen named in the trip's record. The plain way out of the alchemy
    // goes to the main menu, so arriving at the squad shows that the record was used.
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Squad); }, "the squad screen again");
}

// One item tile serves three places: the recipes, which show no counts, leave no band below a tile, so that rows stand
// as far apart as columns; the finder's tile, without a count, stands in the middle of its box; a box's row of
// contents holds each tile whole with its count and line, in the middle of the row.
TEST_F(AlchemyJourney, TheItemTileFitsTheRecipesTheFinderAndABoxsRow) {
    // The alchemy fixture inherits the bag's helpers, so one test can measure the tile in the box
    // popup first and then in the recipes and the finder.
    OpenInventory();
    OpenTab("consumableTab", InventoryGroupEnum::Consumable);
    SelectItem("box_choice");
    UseSelected();
    const Rect row = RectOf("SelectionBoxPopup/scrollRect");
    int entries = 0;
    // Goes on until an index is no longer visible, and so leaves the number of entries in view in
    // entries. The button is only the plate of a tile; the tile itself, with room for the count
    // and its line, is the plate's parent.
    for (; IsVisible(fmt::format("SelectionBoxPopup/nodeParent/button[{}]", entries)); ++entries) {
        const std::string plate = fmt::format("SelectionBoxPopup/nodeParent/button[{}]", entries);
        const Rect tile = RectTransform::Of(Find(plate)->GetTransform()->Parent()->GetSceneObject())->ScreenRect();
        for (const char* part : {"itemCountText", "itemCountUnderline"}) {
            const Rect shown = RectOf(fmt::format("SelectionBoxPopup/nodeParent/{}[{}]", part, entries));
            EXPECT_GE(shown.y, tile.y - 0.5f) << part << " of entry " << entries << " hangs below its tile";
        }
        // Equal room below and above, within a pixel, means that the tile stands in the middle of
        // the row.
        EXPECT_NEAR(tile.y - row.y, row.YMax() - tile.YMax(), 1)
            << "entry " << entries << " stands off the row's middle";
        if (entries == 0)
            EXPECT_NEAR(tile.x - row.x, tile.y - row.y, 1) << "the first entry stands against the row's end";
    }
    // If no entry were visible, the loop above would end at once without checking anything, so its
    // count is checked too.
    EXPECT_GT(entries, 1);
    Press("SelectionBoxPopup/cancelButton");
    WaitUntilGone("SelectionBoxPopup");

    Press("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
    Seconds(1);
    // The side menu stays open from the way in.
    if (!IsVisible("alchemyButton"))
        Press("rightSideMenuButton");
    Press("alchemyButton");
    WaitForAlchemy();
    const auto plate = [this](int i) { return RectOf(fmt::format("craftingList/nodeParent/button[{}]", i)); };
    const Rect first = plate(0), beside = plate(1);
    // Looks for the first tile of the second row by going on while the height stays that of the
    // first. With four recipes in a row, indexes 1 to 3 match and it stops at 4. It needs a list
    // of more than one row.
    int below = 1;
    while (std::abs(plate(below).y - first.y) < 0.5f)
        ++below;
    const Rect tile =
        RectTransform::Of(Find("craftingList/nodeParent/button[0]")->GetTransform()->Parent()->GetSceneObject())
            ->ScreenRect();
    EXPECT_NEAR(tile.y, first.y, 0.5f) << "an empty band lies below a recipe's tile";
    // The left side is the gap from the first plate down to the top of the one below, the right
    // side the gap to its neighbour. With a first plate from 700 to 800 and a top of 680 below it,
    // the gap is 20, and the columns must stand 20 apart as well.
    EXPECT_NEAR(first.y - plate(below).YMax(), beside.x - first.XMax(), 0.5f)
        << "rows stand further apart than columns";

    Press("materialCalculator/material1/infoButton");
    WaitFor("materialFinder/itemNode/button");
    Seconds(0.6);
    const Rect box = RectOf("materialFinder/details");
    const Rect finderPlate = RectOf("materialFinder/itemNode/button");
    EXPECT_NEAR(finderPlate.y - box.y, box.YMax() - finderPlate.YMax(), 1) << "the finder's tile stands off the middle";
    Pictures("alchemy-finder");
}

/// The whole game, so that a refusal reaches the player as the error popup.
class InventoryRoadJourney : public RoadJourney {
protected:
    /// A player who has played every lesson through.
    InventoryRoadJourney() { FinishTutorials(); }
    // Takes a picture only when the environment names a folder for it, so an ordinary run writes
    // no files and the call costs nothing.
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("PELLINOR_PICTURES"))
            Shot(std::filesystem::path(folder) / (name + ".png"));
    }
};

TEST_F(InventoryRoadJourney, ARefusedBoxEndsInAnErrorThePlayerCanDismissAndKeepsTheBoxes) {
    // The refusal is logged on its way through the request, the backend and the inventory, so
    // errors from all three are allowed before the game starts.
    AllowError("NetworkBackendManager");
    AllowError("NetworkBackendRequestBase");
    AllowError("InventoryManager");
    FirstStart();
    WaitForLobby();
    Press("rightSideMenuButton");
    Press("inventoryButton");
    Press("consumableTab");
    Press("nodeContainer/button[3]");
    // The tile was pressed by its number alone, so the header is awaited to make sure that the
    // fourth tile is the random box. A change in the starter's items could put something else
    // there.
    WaitUntil([this] { return TextOf("itemInformationGroup/headerText") == "Supply Crate"; }, "the box");
    Press("itemInformationGroup/footerButton");
    WaitFor("SelectionBoxPopup/confirmButton");
    // Set only once the popup is open, so that the claim sent by the confirm is the request that
    // meets it.
    Server().InjectFault({.path = "/api/ConsumableItem/claim-item", .kind = sandbox::FaultKind::Refuse});
    Press("SelectionBoxPopup/confirmButton");
    WaitFor("errorPopup/okButton");
    EXPECT_EQ(TextOf("errorPopup/errorCodeText"), "5280001");
    Picture("inventory-refused");
    Press("errorPopup/okButton");
    Seconds(1);
    EXPECT_FALSE(IsVisible("errorPopup/okButton"));
    // The server still holds the two boxes: a refused claim must not have spent any of them.
    EXPECT_EQ(Server().ReadPlayer("/InventoryItems/box_random/Amount"), "2");
    // The screen takes taps again: the box opens once more.
    Press("itemInformationGroup/footerButton");
    WaitFor("SelectionBoxPopup/confirmButton");
}

// A refill that the server refuses raises nothing to wait for: its error shows, and the screen is free behind it.
TEST_F(InventoryRoadJourney, ARefusedRefillTakesTheLoadingCircleAwayWithItsError) {
    AllowError("NetworkBackendManager");
    AllowError("NetworkBackendRequestBase");
    AllowError("InventoryManager");
    Server().EditStarter(R"({"items": {"vial_stable": 3}})");
    FirstStart();
    WaitForLobby();
    Press("rightSideMenuButton");
    Press("inventoryButton");
    Press("consumableTab");
    WaitFor("nodeContainer/button[0]");
    // This fixture has no list of keys to look in, so the tiles are tried in turn until the header
    // names the vial. The header is read before each press, so an item that is already selected
    // needs none. The loop gives up after eight tiles, and the check below tells that end from a
    // find.
    for (int index = 0; TextOf("itemInformationGroup/headerText") != "Stable Anima Vial" && index < 8; index++) {
        Press(fmt::format("nodeContainer/button[{0}]", index));
        Seconds(0.3);
    }
    ASSERT_EQ(TextOf("itemInformationGroup/headerText"), "Stable Anima Vial");
    Server().InjectFault({.path = "/api/stamina/refill_with_item", .kind = sandbox::FaultKind::Refuse});
    Press("itemInformationGroup/footerButton");
    WaitFor("errorPopup/okButton");
    EXPECT_EQ(TextOf("errorPopup/errorCodeText"), "5090001");
    Picture("inventory-refill-refused");
    Press("errorPopup/okButton");
    Seconds(1);
    // The error's button has been pressed and a second has passed. A circle still shown would
    // cover a screen that has nothing left to wait for.
    EXPECT_FALSE(IsVisible("loadingCirclePanel")) << "the screen is the player's again";
    Picture("inventory-refill-refused-after");
    Press("consumableTab");
    // Past the time the screen would have waited for an answer, nothing is still thought outstanding.
    Seconds(20);
    // None of the three vials was spent, and the long wait before this gives a late change time to
    // show itself.
    EXPECT_EQ(Server().ReadPlayer("/InventoryItems/vial_stable/Amount"), "3");
}

// An unlock by shards that the server refuses shows its error and gives the screen back: the circle goes, the unlock
// can be pressed again, and the cadet and the shards stay as they were.
TEST_F(InventoryRoadJourney, ARefusedUnlockByShardsShowsItsErrorAndLeavesTheUnlockToPressAgain) {
    AllowError("NetworkBackendManager");
    AllowError("NetworkBackendRequestBase");
    AllowError("InventoryManager");
    Server().EditStarter(R"({"items": {"shard_nora": 50}})");
    FirstStart();
    WaitForLobby();
    Press("rightSideMenuButton");
    Press("inventoryButton");
    Press("shardTab");
    WaitFor("nodeContainer/button[0]");
    // The same search as for the vial, with up to thirty tiles tried. It ends at the first tile
    // whose header matches, or at the limit, where the check on the header fails.
    for (int index = 0; TextOf("itemInformationGroup/headerText") != "Nora Shard" && index < 30; index++) {
        Press(fmt::format("nodeContainer/button[{0}]", index));
        Seconds(0.3);
    }
    ASSERT_EQ(TextOf("itemInformationGroup/headerText"), "Nora Shard");
    // The footer's caption is checked before the fault is set, as the same button would lead to
    // the cadet screen if the cadet were already held.
    ASSERT_EQ(TextOf("itemInformationGroup/footerButton/buttonText"), "Unlock Cadet");
    Server().InjectFault({.path = "/api/character/unlock_character_by_shard", .kind = sandbox::FaultKind::Refuse});
    Press("itemInformationGroup/footerButton");
    WaitFor("errorPopup/okButton");
    EXPECT_EQ(TextOf("errorPopup/errorCodeText"), "5030006");
    Press("errorPopup/okButton");
    Seconds(1);
    EXPECT_FALSE(IsVisible("loadingCirclePanel"));
    // The caption and the live button are checked together: a button that stayed disabled, or one
    // that already offered to view the cadet, would leave the player without a second try.
    EXPECT_TRUE(Find<GameButton>("itemInformationGroup/footerButton")->Interactable());
    EXPECT_EQ(TextOf("itemInformationGroup/footerButton/buttonText"), "Unlock Cadet");
    EXPECT_EQ(Server().ReadPlayer("/InventoryItems/shard_nora/Amount"), "50");
    // The id is searched for with its quotes in the server's record, and npos means that it is not
    // there: the refusal gave no cadet, just as it took no shards.
    EXPECT_EQ(Server().ReadPlayer("/Characters").find("\"nora\""), std::string::npos);
}

} // namespace
} // namespace pellinor
