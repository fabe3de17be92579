/*
 * Sends the player from the squad screen to an act, the alchemy or shop screen, or the inventory,
 * and builds the record that brings them back. Callers describe themselves with an Origin, whose
 * loading screen may be null; each navigation returns without doing anything when the game
 * controller is null. The three material finder routes show loading, report to analytics, then let
 * MaterialFinderHelper do the navigation. The inventory route pushes its own back entry and
 * navigates directly, with no analytics call.
 */
#include "game/operation/states/operation_squad_menu_navigation.h"

#include "game/app/game_controller.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/inventory/material_finder_helper.h"
#include "game/services/analytics/pel_analytic_helper.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/squad/squad_menu_handler.h"
#include "game/squad/squad_menu_types.h"
#include "game/story/storytelling_manager.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor::OperationSquadMenuNavigation {
namespace {

constexpr std::string_view INVENTORY_STATE = "InventoryMenuState";

// A null loading visualizer only skips the screen; the navigation that called this still goes on.
void ShowLoading(const Origin& origin) {
    if (origin.Loading)
        origin.Loading->EnableLoadingTransitionScreen();
}

// Dereferences origin.Game unchecked, so each caller must test it first. A missing analytics
// handler drops the report and nothing else.
void SendAnalytics(const Origin& origin, std::string_view destination, std::string_view itemId) {
    if (const Ref<PelAnalyticsHandler> analytics = origin.Game->GetPelAnalyticsHandler())
        analytics->SendItemMaterialFinder(origin.AnalyticScreenName, destination, itemId);
}

} // namespace

// The key must be the name of the state that will look for its own entry on the way back. Without
// a squad handler the entry still exists, holding a default substate, slot 0 and an empty
// character id, so the reader finds a model either way.
NavigationData CreateNavigateBackAdditionalDataContainer(const std::string& stateName, const SquadMenuHandler* squad) {
    auto container = MakeShared<AdditionalDataContainer>();
    container->AdditionalData[stateName] =
        squad ? CachedSquadMenuStateModel(squad->ActiveSquadMenu(), squad->CurrentCharacterSlotIndex(),
                                          squad->CurrentCadetMenuSelectedCharacterId())
              : CachedSquadMenuStateModel(SquadMenuSubstateTypeEnum(), 0, std::string());
    return container;
}

// A story act opens the story menu that is playing; any other act the main story's own menus.
void NavigateToOperation(const Origin& origin, const ActDataMaterialFinderModel& actData) {
    if (!origin.Game)
        return;
    const Ref<StorytellingManager> story = origin.Game->GetStorytellingManager().Get();
    // The running story's type counts only for a Story act with a storytelling manager at hand.
    // While a side story is current, a Story act therefore gives the side type, and an act of
    // another game mode still gives Main.
    const int storyType = actData.GameMode == GameModeEnum::Story && story ? static_cast<int>(story->CurrentStoryType())
                                                                           : static_cast<int>(StoryType::Main);
    ShowLoading(origin);
    // The screen name is derived from the same game mode and story type that the navigation below
    // receives, so the two must change together.
    SendAnalytics(origin,
                  PelAnalyticHelper::GetAnalyticScreenByStateName(
                      MaterialFinderHelper::GetNavigationStateByGameMode(actData.GameMode, storyType)),
                  actData.ItemId);
    MaterialFinderHelper::OnMaterialDropAreaNodeClicked(actData, origin.StateName, nullptr,
                                                        *origin.Game->GetSaveNavigationDataManager(),
                                                        *origin.Game->GetStateNavigationManager(), storyType);
}

// The back record is taken by value and moved on, so a caller that still needs its container has
// to pass a copy.
void NavigateToAlchemy(const Origin& origin, const RecipeDataMaterialFinderModel& recipeModel, NavigationData back) {
    if (!origin.Game)
        return;
    ShowLoading(origin);
    SendAnalytics(origin, "alchemy", recipeModel.ItemId);
    MaterialFinderHelper::OnMaterialFinderAlchemyNodeClicked(recipeModel, origin.StateName, std::move(back),
                                                             *origin.Game->GetSaveNavigationDataManager(),
                                                             *origin.Game->GetStateNavigationManager());
}

void NavigateToShop(const Origin& origin, const ShopDataMaterialFinderModel& shopModel, NavigationData back) {
    if (!origin.Game)
        return;
    ShowLoading(origin);
    SendAnalytics(origin, "shop", shopModel.ItemId);
    MaterialFinderHelper::OnMaterialFinderShopNodeClicked(shopModel, origin.StateName, std::move(back),
                                                          *origin.Game->GetSaveNavigationDataManager(),
                                                          *origin.Game->GetStateNavigationManager());
}

void NavigateToInventory(const Origin& origin, const NavigationData& additionalDataContainer, NavigationData back) {
    if (!origin.Game)
        return;
    // The back entry goes on the stack before Navigate, so it is already there when the inventory
    // state takes over.
    origin.Game->GetSaveNavigationDataManager()->PushDataToStack(INVENTORY_STATE, origin.StateName, std::move(back));
    ShowLoading(origin);
    origin.Game->GetStateNavigationManager()->Navigate(INVENTORY_STATE, additionalDataContainer);
}

} // namespace pellinor::OperationSquadMenuNavigation
