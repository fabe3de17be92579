/*
 * Runs the lobby's squad screen for as long as this menu state is active. Entering borrows the
 * SquadMenuHandler from the parent lobby, subscribes to its events and shows it, with the place to
 * reopen taken from the navigation data stored under this state's name. Those events then drive
 * the ways out: hiding goes to the main menu, deploying to the operations, and the material finder
 * and inventory trips build a back record first and leave through the navigation manager. Leaving
 * unsubscribes and hides the screen, while the handler pointer stays for the next entry until
 * Dispose.
 */
#include "game/squad/states/squad_menu_state.h"

#include "game/app/game_controller.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/inventory/material_finder_helper.h"
#include "game/lobby/states/lobby_state.h"
#include "game/services/analytics/pel_analytic_helper.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/squad/squad_menu_handler.h"
#include "game/story/storytelling_manager.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {
namespace {

constexpr std::string_view INVENTORY_MENU_STATE = "InventoryMenuState";

} // namespace

void SquadMenuState::Initialize() {
    BaseMenuState::Initialize();
    // The two targets that OnHideSquadMenu and OnDeployButtonClicked pass to SetState.
    AddTransitionTo(MenuStateTypeEnum::MainMenu);
    AddTransitionTo(MenuStateTypeEnum::Operation);
}

void SquadMenuState::Dispose() {
    // Must run before the pointer is cleared, because it needs the handler to remove the callbacks
    // from.
    Unsubscribe();
    squadMenuHandler = nullptr;
    BaseMenuState::Dispose();
}

void SquadMenuState::OnEnterState() {
    BaseMenuState::OnEnterState();
    // Looked up only while empty, so later entries reuse the handler and a failed lookup is tried
    // again on the next entry.
    if (!squadMenuHandler)
        if (const Ref<LobbyState> lobby = ParentState())
            squadMenuHandler = lobby->GetSquadMenuHandler().Get();

    // Back data under another name, or of another kind, is not this state's.
    SquadMenuSubstateTypeEnum subMenu;
    // Without a matching record the screen opens with slot 0, an empty character id and an empty
    // sub-menu.
    int slotIndex = 0;
    std::string characterId;
    if (const NavigationData data = GetNavigationAdditionalData())
        if (const auto cached = data->TryGetAdditionalDataValue<CachedSquadMenuStateModel>(Name())) {
            subMenu = cached->SquadMenuType;
            slotIndex = cached->SquadCharacterSlotIndex;
            characterId = cached->CadetsMenuSelectedCharacterId;
        }
    if (!squadMenuHandler)
        return;
    // The flag stops a second entry without an exit between them from adding the callbacks twice.
    if (!isSubscribed) {
        isSubscribed = true;
        SquadMenuHandler& handler = *squadMenuHandler;
        handler.EventHideSquadMenu.Add(this, &SquadMenuState::OnHideSquadMenu);
        handler.EventMaterialFinderNavigateToOperation.Add(this, &SquadMenuState::OnMaterialFinderNavigateToOperation);
        handler.EventMaterialFinderNavigateToAlchemy.Add(this, &SquadMenuState::OnMaterialFinderNavigateToAlchemy);
        handler.EventMaterialFinderNavigateToShop.Add(this, &SquadMenuState::OnMaterialFinderNavigateToShop);
        handler.EventNavigateToInventory.Add(this, &SquadMenuState::OnNavigateToInventory);
        handler.EventDeployButtonClicked.Add(this, &SquadMenuState::OnDeployButtonClicked);
    }
    // Comes after subscribing, so an event raised while the screen opens already finds its
    // callbacks.
    squadMenuHandler->Show(SquadMenuHandler::SquadMenuHandlerParams(SquadTypeEnum::Main, {}, {}, {}, {}, {}, nullptr,
                                                                    {}, {}, true, subMenu, slotIndex, characterId));
}

void SquadMenuState::OnExitState() {
    // Before Hide, so that a hide event raised by it cannot come back into OnHideSquadMenu while
    // this state is leaving.
    Unsubscribe();
    if (squadMenuHandler)
        squadMenuHandler->Hide();
    BaseMenuState::OnExitState();
}

void SquadMenuState::Unsubscribe() {
    if (!isSubscribed)
        return;
    // Cleared even when the handler is gone, so the next entry subscribes afresh.
    isSubscribed = false;
    if (SquadMenuHandler* handler = squadMenuHandler) {
        handler->EventHideSquadMenu.Remove(this);
        handler->EventMaterialFinderNavigateToOperation.Remove(this);
        handler->EventMaterialFinderNavigateToAlchemy.Remove(this);
        handler->EventMaterialFinderNavigateToShop.Remove(this);
        handler->EventNavigateToInventory.Remove(this);
        handler->EventDeployButtonClicked.Remove(this);
    }
}

void SquadMenuState::OnHideSquadMenu(bool isGoToMainMenu) {
    // A late event from the screen must not change the menu once another state is active.
    if (!IsStateActive())
        return;
    // The flag is handed over first, so it is in place before SetState starts the change.
    if (menuStateController)
        menuStateController->SetForceCloseRightSidePanelStatus(isGoToMainMenu);
    SetState(MenuStateTypeEnum::MainMenu);
}

// The record is filed under Name(), the key OnEnterState reads; change one and the other finds
// nothing. With the handler on slot 2, coming back passes slot 2 to Show again; without a handler
// the record holds the model's defaults.
NavigationData SquadMenuState::CreateNavigateBackAdditionalDataContainer() const {
    CachedSquadMenuStateModel cached;
    if (squadMenuHandler)
        cached = CachedSquadMenuStateModel(squadMenuHandler->ActiveSquadMenu(),
                                           squadMenuHandler->CurrentCharacterSlotIndex(),
                                           squadMenuHandler->CurrentCadetMenuSelectedCharacterId());
    return MakeNavigationData({{Name(), cached}});
}

void SquadMenuState::ShowTransitionScreen() {
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
}

// A story act opens the story menu that is playing; any other act the main story's own menus.
void SquadMenuState::OnMaterialFinderNavigateToOperation(const ActDataMaterialFinderModel& actData) {
    // Taken first, while the screen still reports its open sub-menu, slot and character.
    const NavigationData back = CreateNavigateBackAdditionalDataContainer();
    ShowTransitionScreen();
    if (!gameController)
        return;
    // For a mode other than Story, or without a storytelling manager, the type stays Main. The
    // same value picks the analytics screen name and the navigation target, so the two agree.
    int storyType = static_cast<int>(StoryType::Main);
    if (actData.GameMode == GameModeEnum::Story && gameController->GetStorytellingManager())
        storyType = static_cast<int>(gameController->GetStorytellingManager()->CurrentStoryType());
    if (const Ref<PelAnalyticsHandler> analytics = gameController->GetPelAnalyticsHandler())
        analytics->SendItemMaterialFinder(
            AnalyticScreenName(),
            PelAnalyticHelper::GetAnalyticScreenByStateName(
                MaterialFinderHelper::GetNavigationStateByGameMode(actData.GameMode, storyType)),
            actData.ItemId);
    MaterialFinderHelper::OnMaterialDropAreaNodeClicked(actData, Name(), back,
                                                        *gameController->GetSaveNavigationDataManager(),
                                                        *gameController->GetStateNavigationManager(), storyType);
}

void SquadMenuState::OnMaterialFinderNavigateToAlchemy(const RecipeDataMaterialFinderModel& recipeModel) {
    const NavigationData back = CreateNavigateBackAdditionalDataContainer();
    ShowTransitionScreen();
    if (!gameController)
        return;
    if (const Ref<PelAnalyticsHandler> analytics = gameController->GetPelAnalyticsHandler())
        analytics->SendItemMaterialFinder(AnalyticScreenName(), "alchemy", recipeModel.ItemId);
    MaterialFinderHelper::OnMaterialFinderAlchemyNodeClicked(recipeModel, Name(), back,
                                                             *gameController->GetSaveNavigationDataManager(),
                                                             *gameController->GetStateNavigationManager());
}

void SquadMenuState::OnMaterialFinderNavigateToShop(const ShopDataMaterialFinderModel& shopModel) {
    const NavigationData back = CreateNavigateBackAdditionalDataContainer();
    ShowTransitionScreen();
    if (!gameController)
        return;
    if (const Ref<PelAnalyticsHandler> analytics = gameController->GetPelAnalyticsHandler())
        analytics->SendItemMaterialFinder(AnalyticScreenName(), "shop", shopModel.ItemId);
    MaterialFinderHelper::OnMaterialFinderShopNodeClicked(shopModel, Name(), back,
                                                          *gameController->GetSaveNavigationDataManager(),
                                                          *gameController->GetStateNavigationManager());
}

void SquadMenuState::OnNavigateToInventory(const Shared<AdditionalDataContainer>& additionalDataContainer) {
    const NavigationData back = CreateNavigateBackAdditionalDataContainer();
    ShowTransitionScreen();
    if (!gameController)
        return;
    // Two containers travel in opposite directions: this one is what the inventory opens with,
    // back is what returns here.
    const NavigationData destination = additionalDataContainer;
    // Pushed before Navigate, so the way back is already on the stack when the inventory state
    // takes over.
    gameController->GetSaveNavigationDataManager()->PushDataToStack(std::string(INVENTORY_MENU_STATE), Name(), back);
    gameController->GetStateNavigationManager()->Navigate(std::string(INVENTORY_MENU_STATE), destination);
}

// The shown preset is the active squad by now (the display saved it first); a squad of the main menu serves no
// stage yet, so deploying it leads to the operations, where the player picks where it goes.
void SquadMenuState::OnDeployButtonClicked() {
    if (IsStateActive())
        SetState(MenuStateTypeEnum::Operation);
}

REGISTER_MENU_STATE(SquadMenuState);

} // namespace pellinor
