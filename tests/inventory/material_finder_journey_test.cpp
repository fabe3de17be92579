/*
 * Follows an item's sources from game data to the screen: the helper gathers the item's data,
 * turns it into a model with one row per source, and the finder panel shows those rows and raises
 * an event with the target when a row's button is tapped. The first test takes that whole path for
 * one item and then refills the same panel with no sources. The second checks the helper's
 * conversions directly, without a panel. Both enter the lobby before reading game data.
 */
#include "engine/ui/scroll_view.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/reward_data.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/material_finder_helper.h"
#include "game/inventory/navigation_to_alchemy_state_model.h"
#include "game/inventory/widgets/ui_material_finder.h"
#include "game/shop/shop_manager.h"
#include "journeys/lobby_journey.h"

namespace pellinor {
namespace {

class MaterialFinderJourney : public LobbyJourney {
protected:
    // Works in two steps, gathering the item's data and then converting it, and gives nullopt when
    // the helper finds none. The acts are passed by address out of the local `datas`, so that
    // pointer is good only during the call.
    std::optional<MaterialFinderDropAreaModel> FinderModel(const std::string& itemId) {
        const auto datas = MaterialFinderHelper::TryGetMaterialDatas(
            *Game().GetInventoryManager(), *Game().GetGameDataManager(), Game().GetShopManager().Get(), itemId);
        if (!datas)
            return std::nullopt;
        return MaterialFinderHelper::ConvertToMaterialFinderModel(
            itemId, datas->assetData->LocalizationNameKey, datas->assetData->LocalizationDescriptionKey,
            MaterialFinderHelper::ConvertToItemNodeModel(*datas->itemData), &datas->actsByMode, datas->recipe,
            datas->shopCategory, datas->productPrice);
    }
    // Makes a new finder under the popup parent on each call, so a test that refills a finder must
    // keep the one it got.
    Ref<UIMaterialFinder> ShowFinder() {
        const Ref<SceneObject> finder = Instantiate("MaterialFinder", Find("popupParent")->GetTransform());
        return finder->GetComponent<UIMaterialFinder>();
    }
    // Collects text keys in row order, not translated text, so the checks do not depend on the
    // language.
    static std::vector<std::string> Headers(const MaterialFinderDropAreaModel& model) {
        std::vector<std::string> headers;
        for (const UIMaterialDropAreaModel& row : model.DropAreas)
            headers.push_back(row.HeaderTextKey);
        return headers;
    }
};

// Row order matters here: the first row is a locked act and the last one the shop, and the test
// taps both to compare a shortcut that is closed with one that is open.
TEST_F(MaterialFinderJourney, AnItemsSourcesAreListedAndEachShortcutLeadsThere) {
    EnterLobby();
    // Cadet cards drop in the expedition's acts first, and the general store sells them last.
    const std::optional<MaterialFinderDropAreaModel> model = FinderModel("card_cadet_2");
    ASSERT_TRUE(model);
    const std::vector<std::string> headers = Headers(*model);
    // At least two rows are needed for the front and the back to be different sources.
    ASSERT_GE(headers.size(), 2u);
    EXPECT_TRUE(headers.front().starts_with("generic/game-mode/expedition"));
    EXPECT_EQ(headers.back(), "shop/header");
    EXPECT_EQ(model->DropAreas.back().DescriptionTextKey, "shop/tab/normal");
    EXPECT_TRUE(model->DropAreas.front().IsShowStars);
    EXPECT_TRUE(model->DropAreas.front().ButtonModel.IsButtonDisabled) << "a new player has no hard act open";
    EXPECT_EQ(model->DropAreas.front().ButtonModel.DisabledButtonTextKey,
              "alchemy/result/mat-calculator/finder/locked");

    const Ref<UIMaterialFinder> finder = ShowFinder();
    finder->Populate(&*model, true);
    Seconds(0.5);
    // The panel must make one row for each drop area in the model.
    EXPECT_EQ(Count(finder->DropAreas()), Count(model->DropAreas));
    EXPECT_FALSE(IsVisible("noSourceText"));
    // The finder names no count, so its tile shows neither a count nor the line under one.
    EXPECT_FALSE(IsVisible("itemNode/itemCountUnderline"));
    EXPECT_EQ(TextOf("itemNode"), "");
    Picture("material-finder");

    std::vector<MaterialFinderNavigationObject> clicked;
    finder->EventDropAreaButtonClicked.Add(
        Bind(&listener, [&](const MaterialFinderNavigationObject& target) { clicked.push_back(target); }));
    // A tap on the locked first row must raise no event, so the list is still empty when the
    // shop's row is tapped.
    Tap("rowList/MaterialDropArea/button");
    EXPECT_TRUE(clicked.empty()) << "a locked shortcut takes no click";
    // Position 0 is the bottom of the list. The last row has to be in view, because the tap below
    // goes to a point on the screen.
    Find<ScrollView>("rows")->SetVerticalNormalizedPosition(0);
    Seconds(0.3);
    Picture("material-finder-bottom");
    // Every row has a child called "button", so the last row is taken by index first and searched
    // from there.
    const Ref<SceneObject> shortcut =
        finder->DropAreas().at(model->DropAreas.size() - 1)->GetSceneObject()->FindById("button");
    TapAt(RectTransform::Of(shortcut.Get())->ScreenRect().Center());
    ASSERT_EQ(clicked.size(), 1u);
    // The target is a variant, and get_if gives null for any other kind, so this also proves that
    // the row leads to the shop and not to an act or a recipe.
    const auto* shop = std::get_if<ShopDataMaterialFinderModel>(&clicked.back());
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->ShopCategoryTypeEnum, ShopCategoryType::SoftCurrency);

    // An item with no source shows the note and switches every row off.
    MaterialFinderDropAreaModel empty{.ItemDetail = model->ItemDetail};
    // Only the item's detail is carried over, so the model has no rows. Refilling the same finder
    // shows that old rows are switched off but kept, which means the size of DropAreas() does not
    // tell how many are visible.
    finder->Populate(&empty, true);
    Seconds(0.3);
    EXPECT_TRUE(IsVisible("noSourceText"));
    EXPECT_EQ(Count(finder->DropAreas()), Count(model->DropAreas)) << "rows are kept for the next filling";
    Picture("material-finder-empty");
}

// Checks the recipe's row and the table of game modes by calling the helper alone; nothing is
// tapped or opened.
TEST_F(MaterialFinderJourney, ARecipeRowLeadsToAlchemyAndEachModeToItsOwnScreen) {
    EnterLobby();
    const Shared<RecipeModel> recipe = Game().GetGameDataManager()->TryGetRecipeDataByID("refine-tome_enforcer_2");
    ASSERT_TRUE(recipe);
    const UIMaterialDropAreaModel row =
        MaterialFinderHelper::ConvertRecipeDataToUIDropAreaModel("tome_enforcer_2", recipe);
    EXPECT_EQ(row.HeaderTextKey, "alchemy/title");
    EXPECT_EQ(row.DescriptionTextKey, "alchemy/recipe-type/refinement");
    EXPECT_FALSE(row.IsShowStars);
    // The row carries the recipe itself as its target, and the recipe's result must be the item
    // that was asked about.
    const auto* target = std::get_if<RecipeDataMaterialFinderModel>(&row.NavigationObject);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->RecipeModel->ResultItemId(), "tome_enforcer_2");

    // The story type matters to the Story rows, which appear twice with types 1 and 2 and expect
    // different answers; the other modes pass 0.
    struct Case {
        GameModeEnum mode;
        int storyType;
        std::string state;
    };
    for (const Case& c : {Case{GameModeEnum::Mission, 0, "OperationExpeditionState"},
                          Case{GameModeEnum::TacticalDrill, 0, "TacticalDrillActSelectionState"},
                          Case{GameModeEnum::Gauntlet, 0, "GauntletActSelectionState"},
                          Case{GameModeEnum::Story, 1, "SideStoryActSelectionState"}, Case{GameModeEnum::Story, 2, ""},
                          Case{GameModeEnum::Arena, 0, ""}})
        EXPECT_EQ(MaterialFinderHelper::GetNavigationStateByGameMode(c.mode, c.storyType), c.state);
}

} // namespace
} // namespace pellinor
