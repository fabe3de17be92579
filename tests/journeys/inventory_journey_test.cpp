#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/reward_data.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/inventory/material_finder_helper.h"
#include "game/inventory/states/alchemy_menu_state.h"
#include "game/inventory/states/inventory_menu_state.h"
#include "game/inventory/visualizers/alchemy_menu_visualizer.h"
#include "game/inventory/visualizers/inventory_visualizer.h"
#include "game/inventory/visualizers/item_selection_box_popup_visualizer.h"
#include "game/services/localization/localization_helper.h"
#include "journeys/lobby_journey.h"
#include "journeys/road_journey.h"
#include "sandbox/sandbox.h"

namespace pellinor {
namespace {

class InventoryJourney : public LobbyJourney {
protected:
    InventoryMenuState& Inventory() const {
        return static_cast<InventoryMenuState&>(*Menus().TryGetStateByIndex(MenuStateTypeEnum::Inventory));
    }
    void OpenInventory() {
        EnterLobby();
        Press("rightSideMenuButton");
        Press("inventoryButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Inventory) && Inventory().IsShown(); },
                  "the inventory");
        Seconds(0.6);
    }
    void OpenTab(std::string_view tab, InventoryGroupEnum group) {
        Press(tab);
        WaitUntil([this, group] { return Inventory().CurrentInventoryGroup() == group; }, "the tab");
        Seconds(0.3);
    }
    std::vector<std::string> ListedKeys() const { return Inventory().CachedInventoryItems().Keys(); }
    void SelectItem(const std::string& itemId) {
        const int index = IndexOf(ListedKeys(), itemId);
        ASSERT_GE(index, 0) << itemId << " is not listed";
        Press(fmt::format("inventoryGroup/nodeParent/button[{0}]", index));
        WaitUntil([this, itemId] { return Inventory().CurrentSelectedItemId() == itemId; }, "the selection");
    }
    int Stored(const std::string& itemId) {
        const std::string amount = Server().ReadPlayer("/InventoryItems/" + itemId + "/Amount");
        return amount.empty() || !std::isdigit(static_cast<unsigned char>(amount[0])) ? 0 : std::stoi(amount);
    }
    int Held(const std::string& itemId) const { return SharedContext::Get<InventoryManager>()->GetOwnedAmount(itemId); }
    void CloseRewards() {
        WaitFor("GenericRewardPopup/closeButton");
        Seconds(0.8);
        Tap("GenericRewardPopup/closeButton");
        WaitUntilGone("GenericRewardPopup");
    }
    void UseSelected() {
        Press("itemInfoGroup/footerButton");
        WaitFor("SelectionBoxPopup/confirmButton");
        Seconds(0.6);
    }
};

TEST_F(InventoryJourney, TheInventoryListsEachTabWithItsSortAndTheSelectedItemsDetails) {
    OpenInventory();
    ASSERT_EQ(Inventory().CurrentInventoryGroup(), InventoryGroupEnum::TacticalMaterial);
    const std::vector<std::string> tactical = ListedKeys();
    ASSERT_FALSE(tactical.empty());
    // Cadet cards come before tomes and scrolls, by item type.
    EXPECT_LT(IndexOf(tactical, std::string("card_cadet_1")), IndexOf(tactical, std::string("tome_enforcer_1")));
    EXPECT_EQ(Inventory().CurrentSelectedItemId(), tactical.front()) << "the first entry is selected";
    EXPECT_EQ(TextOf("itemInfoGroup/countText"), fmt::format("Owned: {0}", Held(tactical.front())));
    EXPECT_FALSE(TextOf("itemInfoGroup/nameText").empty());
    Picture("inventory-tactical");

    SelectItem("card_cadet_2");
    EXPECT_EQ(TextOf("itemInfoGroup/countText"), "Owned: 10");
    Press("sortDirectionButton");
    WaitUntil([&] { return ListedKeys().front() == tactical.back(); }, "the reversed list");
    EXPECT_EQ(Inventory().CurrentSelectedItemId(), "card_cadet_2") << "the selection stays with its item";
    Press("sortOptionButton");
    WaitUntil([this] { return TextOf("sortOptionText") == "Rarity"; }, "the rarity sort");

    OpenTab("gearTab", InventoryGroupEnum::GearMaterial);
    EXPECT_TRUE(Contains(ListedKeys(), std::string("card_gear_1")));
    OpenTab("consumableTab", InventoryGroupEnum::Consumable);
    EXPECT_TRUE(Contains(ListedKeys(), std::string("box_random")));
    EXPECT_TRUE(IsVisible("itemInfoGroup/footerButton")) << "consumables can be used";
    OpenTab("valuableTab", InventoryGroupEnum::Valuable);
    EXPECT_TRUE(Contains(ListedKeys(), std::string("RegularGachaTicket")));
    SelectItem("RegularGachaTicket");
    EXPECT_EQ(TextOf("itemInfoGroup/countText"), "Owned: 10");
    Picture("inventory-valuables");

    // Coming back keeps each tab's sort for as long as the screen is open.
    OpenTab("tacticalTab", InventoryGroupEnum::TacticalMaterial);
    EXPECT_EQ(TextOf("sortOptionText"), "Rarity");

    Service<Screen>().SetSize(1440, 1080);
    Seconds(0.5);
    Picture("inventory-4x3");
    LocalizationHelper::SetLanguage("TH");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    Frames(2);
    Picture("inventory-4x3-thai");
    Service<Screen>().SetSize(1920, 1080);

    Press("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
}

TEST_F(InventoryJourney, ItemBoxesOpenByTheCountOrTheChoiceAndBothSidesAgree) {
    OpenInventory();
    OpenTab("consumableTab", InventoryGroupEnum::Consumable);

    // A random box: its contents only show, and the count goes from 1 up to the boxes held.
    SelectItem("box_random");
    UseSelected();
    EXPECT_EQ(TextOf("SelectionBoxPopup/itemAmountText"), "1");
    EXPECT_EQ(TextOf("SelectionBoxPopup/availableAmountText"), "x2");
    Picture("inventory-random-box");
    Press("SelectionBoxPopup/increaseButton");
    WaitUntil([this] { return TextOf("SelectionBoxPopup/itemAmountText") == "2"; }, "two boxes");
    Press("SelectionBoxPopup/increaseButton");
    Seconds(0.3);
    EXPECT_EQ(TextOf("SelectionBoxPopup/itemAmountText"), "2") << "no more than the boxes held";
    Press("SelectionBoxPopup/confirmButton");
    CloseRewards();
    EXPECT_EQ(Stored("box_random"), 0);
    EXPECT_EQ(Held("box_random"), 0);
    EXPECT_EQ(TextOf("itemInfoGroup/countText"), "Owned: 0") << "the panel follows the inventory";

    // A choose-one box: nothing can be confirmed until an entry is chosen.
    const int fangsBefore = Stored("crystal_fang_2");
    SelectItem("box_choice");
    UseSelected();
    EXPECT_FALSE(Find<UIItemSelectionBoxPopup>("SelectionBoxPopup")->IsConfirmInteractable());
    Press("SelectionBoxPopup/nodeParent/button[1]");
    WaitUntil([this] { return Find<UIItemSelectionBoxPopup>("SelectionBoxPopup")->IsConfirmInteractable(); },
              "a choice");
    Picture("inventory-choice-box");
    Press("SelectionBoxPopup/confirmButton");
    CloseRewards();
    EXPECT_EQ(Stored("crystal_fang_2"), fangsBefore + 5);
    EXPECT_EQ(Held("crystal_fang_2"), fangsBefore + 5);
    EXPECT_EQ(Stored("box_choice"), 0);
}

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
    void SelectResult(const std::string& itemId) {
        const int index = IndexOf(Alchemy().Visualizer()->ListedItemIds(), itemId);
        ASSERT_GE(index, 0) << itemId << " is not listed";
        Press(fmt::format("craftingList/nodeParent/button[{0}]", index));
        WaitUntil([this, itemId] { return Alchemy().CurrentResultMaterialID() == itemId; }, "the result item");
    }
};

TEST_F(AlchemyJourney, ACraftByTheMaximumCountPaysOutAndBothSidesAgree) {
    EnterLobby();
    Press("rightSideMenuButton");
    Press("alchemyButton");
    WaitForAlchemy();
    ASSERT_EQ(Alchemy().CurrentRecipeType(), RecipeTypeEnum::Refine);
    SelectResult("tome_enforcer_2");
    // Three first tomes and 300 coins a craft; twelve tomes allow four.
    EXPECT_EQ(Alchemy().CurrentMaxCraftingCount(), 4);
    EXPECT_EQ(TextOf("calculator/countText"), "1");
    Picture("alchemy-refine");
    Press("calculator/maxButton");
    WaitUntil([this] { return TextOf("calculator/countText") == "4"; }, "the maximum");
    const int coins = std::stoi(Server().ReadPlayer("/Wallet/SoftCurrency"));
    const int made = Stored("tome_enforcer_2");
    Press("calculator/convertButton");
    CloseRewards();
    EXPECT_EQ(Stored("tome_enforcer_1"), 0);
    EXPECT_EQ(Stored("tome_enforcer_2"), made + 4);
    EXPECT_EQ(std::stoi(Server().ReadPlayer("/Wallet/SoftCurrency")), coins - 1200);
    EXPECT_EQ(Held("tome_enforcer_1"), 0);
    EXPECT_EQ(Held("tome_enforcer_2"), made + 4);
    EXPECT_EQ(TextOf("calculator/countText"), "1") << "the count starts again";
    EXPECT_FALSE(Alchemy().Visualizer()->Calculator()->IsConvertInteractable()) << "no tomes are left";

    Press("convertRow");
    WaitUntil([this] { return Alchemy().CurrentRecipeType() == RecipeTypeEnum::Convert; }, "the synthesis tab");
    Seconds(0.5);
    Picture("alchemy-synthesis");
    Service<Screen>().SetSize(1440, 1080);
    LocalizationHelper::SetLanguage("TH");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    Seconds(0.5);
    Picture("alchemy-4x3-thai");
    Service<Screen>().SetSize(1920, 1080);
    Press("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
}

TEST_F(AlchemyJourney, TheSquadScreensTripOpensTheRecipeAndBackReturnsToTheSquad) {
    EnterLobby();
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    Press("rightSideMenuButton");
    Press("squadButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Squad); }, "the squad screen");
    Seconds(1);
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
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Squad); }, "the squad screen again");
}

/// The whole game, so that a refusal reaches the player as the error popup.
class InventoryRoadJourney : public RoadJourney {
protected:
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("PELLINOR_PICTURES"))
            Shot(std::filesystem::path(folder) / (name + ".png"));
    }
};

TEST_F(InventoryRoadJourney, ARefusedBoxEndsInAnErrorThePlayerCanDismissAndKeepsTheBoxes) {
    AllowError("NetworkBackendManager");
    AllowError("NetworkBackendRequestBase");
    AllowError("InventoryManager");
    FirstStart();
    WaitForLobby();
    Press("rightSideMenuButton");
    Press("inventoryButton");
    Press("consumableTab");
    Press("inventoryGroup/nodeParent/button[3]");
    WaitUntil([this] { return TextOf("itemInfoGroup/nameText") == "Supply Crate"; }, "the box");
    Press("itemInfoGroup/footerButton");
    WaitFor("SelectionBoxPopup/confirmButton");
    Server().InjectFault({.path = "/api/ConsumableItem/claim-item", .kind = sandbox::FaultKind::Refuse});
    Press("SelectionBoxPopup/confirmButton");
    WaitFor("errorPopup/okButton");
    EXPECT_EQ(TextOf("errorPopup/errorCodeText"), "5280001");
    Picture("inventory-refused");
    Press("errorPopup/okButton");
    Seconds(1);
    EXPECT_FALSE(IsVisible("errorPopup/okButton"));
    EXPECT_EQ(Server().ReadPlayer("/InventoryItems/box_random/Amount"), "2");
    // The screen takes taps again: the box opens once more.
    Press("itemInfoGroup/footerButton");
    WaitFor("SelectionBoxPopup/confirmButton");
}

} // namespace
} // namespace pellinor
