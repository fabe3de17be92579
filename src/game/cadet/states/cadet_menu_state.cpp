/*
 * Connects the character screen to the lobby's menu states: entering shows the screen, leaving
 * hides it, and the handler's events in between turn into navigation. The handler is looked up
 * through the parent lobby at each use and may be missing. On entry the state reads a request
 * stored under its own name. Jumps to an operation, alchemy, the shop or the inventory pack the
 * open character and tab into that same form, so the way back reopens the same place.
 */
#include "game/cadet/states/cadet_menu_state.h"

#include "game/app/game_controller.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/shared_context.h"
#include "game/inventory/material_finder_helper.h"
#include "game/lobby/states/lobby_state.h"
#include "game/services/analytics/pel_analytic_helper.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/localization/localization_manager.h"
#include "game/story/storytelling_manager.h"

namespace pellinor {
namespace {

// Serves both as the key for the back data and as the navigation target, so it has to match the
// name the inventory state goes by.
constexpr std::string_view INVENTORY_STATE = "InventoryMenuState";

} // namespace

void CadetMenuState::Initialize() {
    BaseMenuState::Initialize();
    // The main menu is the one direct transition added here; the jumps to other screens go through
    // the navigation manager.
    AddTransitionTo(MenuStateTypeEnum::MainMenu);
}

void CadetMenuState::Dispose() {
    // Covers a state disposed while still entered; after a normal exit the flag makes this a
    // no-op. It comes before the base's disposal because it finds the handler through the parent
    // state.
    Unsubscribe();
    BaseMenuState::Dispose();
}

Ref<CadetMenuHandler> CadetMenuState::cadetMenuHandler() const {
    const Ref<LobbyState> lobby = ParentState();
    return lobby ? lobby->GetCadetMenuHandler().Get() : nullptr;
}

void CadetMenuState::OnEnterState() {
    BaseMenuState::OnEnterState();
    // Subscribed before the screen opens, so that events raised while it is being shown are heard.
    Subscribe();
    const Ref<CadetMenuHandler> handler = cadetMenuHandler();
    if (!handler)
        return;
    // Data under another key, or of another kind, is not this state's.
    std::optional<NavigationToCadetStateModel> requested;
    if (const NavigationData data = GetNavigationAdditionalData())
        requested = data->TryGetAdditionalDataValue<NavigationToCadetStateModel>(STATE_NAME);
    if (!requested)
        return handler->ShowPlayerCadet({});
    // A submenu takes precedence: a request that carries both a submenu and a substate opens the
    // submenu, and its substate is not read.
    if (requested->Submenu)
        return handler->ShowPlayerCadetOnSubMenu(requested->SelectedCharacterId, requested->Submenu);
    handler->ShowPlayerCadetOnState(requested->SelectedCharacterId, requested->Substate);
}

void CadetMenuState::OnExitState() {
    // Listeners come off before `Hide`, so an event raised by hiding cannot come back through
    // `OnHideCadetMenu` and start a second navigation.
    Unsubscribe();
    if (const Ref<CadetMenuHandler> handler = cadetMenuHandler())
        handler->Hide();
    BaseMenuState::OnExitState();
}

void CadetMenuState::Subscribe() {
    const Ref<CadetMenuHandler> handler = cadetMenuHandler();
    // The flag keeps a repeated call from adding the listeners twice. It is set only once a
    // handler was found, so a call that came too early can be repeated.
    if (isSubscribed || !handler)
        return;
    isSubscribed = true;
    handler->EventHideCadetMenu.Add(this, &CadetMenuState::OnHideCadetMenu);
    handler->EventGoFromCadetToMainMenu.Add(this, &CadetMenuState::OnGoFromCadetToMainMenu);
    handler->EventNavigateToOperation.Add(this, &CadetMenuState::OnNavigateToOperation);
    handler->EventNavigateToAlchemy.Add(this, &CadetMenuState::OnNavigateToAlchemy);
    handler->EventNavigateToShop.Add(this, &CadetMenuState::OnNavigateToShop);
    handler->EventNavigateToInventory.Add(this, &CadetMenuState::OnNavigateToInventory);
    // The tabs' models carry finished texts (names, roles, stat names), so a new language fills the open tab again.
    if (const Ref<LocalizationManager> localization = SharedContext::Get<LocalizationManager>())
        localization->DataUpdated.Add(this, &CadetMenuState::OnLanguageChanged);
}

void CadetMenuState::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    const Ref<CadetMenuHandler> handler = cadetMenuHandler();
    if (!handler)
        return;
    // This list mirrors the handler events added in `Subscribe`; an event added there must be
    // added here too, or its listener outlives the visit.
    for (EventBase* event : std::initializer_list<EventBase*>{
             &handler->EventHideCadetMenu, &handler->EventGoFromCadetToMainMenu, &handler->EventNavigateToOperation,
             &handler->EventNavigateToAlchemy, &handler->EventNavigateToShop, &handler->EventNavigateToInventory})
        event->Remove(this);
    if (const Ref<LocalizationManager> localization = SharedContext::Get<LocalizationManager>())
        localization->DataUpdated.Remove(this);
}

void CadetMenuState::OnLanguageChanged() {
    if (!IsStateActive())
        return;
    if (const Ref<CadetMenuHandler> handler = cadetMenuHandler(); handler && handler->IsShown())
        handler->PopulateUI();
}

void CadetMenuState::OnHideCadetMenu() {
    if (!IsStateActive())
        return;
    // A player who came from another screen goes back there, behind the transition screen. Without
    // back data, closing leads to the main menu and leaves its right side panel free to stay open.
    if (HasNavigationBackData()) {
        if (const Ref<CadetMenuHandler> handler = cadetMenuHandler())
            handler->EnableTransitionScreen();
        NavigateBack();
        return;
    }
    GoToMainMenu(false);
}

// Unlike closing, this path ignores any back data and asks for the right side panel to be closed.
void CadetMenuState::OnGoFromCadetToMainMenu() {
    if (IsStateActive())
        GoToMainMenu(true);
}

void CadetMenuState::GoToMainMenu(bool isForceCloseRightSide) {
    // Set before the change of state, since the main menu may be entered within `SetState` and
    // would then see the old value.
    if (menuStateController)
        menuStateController->SetForceCloseRightSidePanelStatus(isForceCloseRightSide);
    SetState(MenuStateTypeEnum::MainMenu);
}

// The key must be the one `OnEnterState` reads. If character "A" is open on the stats tab, the
// model holds "A" and that tab, and the return calls `ShowPlayerCadetOnState` with the same pair.
// Without a handler the model keeps its defaults.
NavigationData CadetMenuState::CreateBackData() const {
    const Ref<CadetMenuHandler> handler = cadetMenuHandler();
    NavigationToCadetStateModel model;
    if (handler) {
        model.SelectedCharacterId = handler->SelectedCharacterId();
        model.Substate = handler->CurrentSubstate();
    }
    return MakeNavigationData({{std::string(STATE_NAME), model}});
}

void CadetMenuState::OnNavigateToOperation(const ActDataMaterialFinderModel& actData) {
    // Taken before `Hide`, while the handler still describes the open character and tab. The
    // alchemy and shop jumps below keep the same order.
    const NavigationData backData = CreateBackData();
    int storyType = int(StoryType::Main);
    // Only story acts ask which story is current; an act of any other mode keeps `Main`, even
    // while a different story is selected. The value then picks both the reported screen and the
    // navigation target, so the two agree.
    if (actData.GameMode == GameModeEnum::Story && gameController && gameController->GetStorytellingManager())
        storyType = int(gameController->GetStorytellingManager()->CurrentStoryType());
    const Ref<CadetMenuHandler> handler = cadetMenuHandler();
    if (handler) {
        // The transition screen goes up before the character screen is hidden, so it covers the
        // gap until the next one appears.
        handler->EnableTransitionScreen();
        handler->Hide();
    }
    if (!gameController)
        return;
    if (const Ref<PelAnalyticsHandler> analytics = gameController->GetPelAnalyticsHandler())
        analytics->SendItemMaterialFinder(
            AnalyticScreenName(),
            PelAnalyticHelper::GetAnalyticScreenByStateName(
                MaterialFinderHelper::GetNavigationStateByGameMode(actData.GameMode, storyType)),
            actData.ItemId);
    MaterialFinderHelper::OnMaterialDropAreaNodeClicked(actData, std::string(STATE_NAME), backData,
                                                        *gameController->GetSaveNavigationDataManager(),
                                                        *gameController->GetStateNavigationManager(), storyType);
}

void CadetMenuState::OnNavigateToAlchemy(const RecipeDataMaterialFinderModel& recipeData) {
    const NavigationData backData = CreateBackData();
    if (const Ref<CadetMenuHandler> handler = cadetMenuHandler()) {
        handler->EnableTransitionScreen();
        handler->Hide();
    }
    if (!gameController)
        return;
    // Reporting is optional: without an analytics handler the jump still takes place.
    if (const Ref<PelAnalyticsHandler> analytics = gameController->GetPelAnalyticsHandler())
        analytics->SendItemMaterialFinder(AnalyticScreenName(), "alchemy", recipeData.ItemId);
    MaterialFinderHelper::OnMaterialFinderAlchemyNodeClicked(recipeData, std::string(STATE_NAME), backData,
                                                             *gameController->GetSaveNavigationDataManager(),
                                                             *gameController->GetStateNavigationManager());
}

void CadetMenuState::OnNavigateToShop(const ShopDataMaterialFinderModel& shopData) {
    const NavigationData backData = CreateBackData();
    if (const Ref<CadetMenuHandler> handler = cadetMenuHandler()) {
        handler->EnableTransitionScreen();
        handler->Hide();
    }
    if (!gameController)
        return;
    if (const Ref<PelAnalyticsHandler> analytics = gameController->GetPelAnalyticsHandler())
        analytics->SendItemMaterialFinder(AnalyticScreenName(), "shop", shopData.ItemId);
    MaterialFinderHelper::OnMaterialFinderShopNodeClicked(shopData, std::string(STATE_NAME), backData,
                                                          *gameController->GetSaveNavigationDataManager(),
                                                          *gameController->GetStateNavigationManager());
}

// The screen is not hidden here: leaving the state hides it.
void CadetMenuState::OnNavigateToInventory(const Shared<AdditionalDataContainer>& container) {
    if (!gameController)
        return;
    // The back data has to be on the stack before `Navigate`, which leaves this state. The other
    // jumps hand theirs to `MaterialFinderHelper` along with the navigation managers; this one
    // pushes it directly.
    gameController->GetSaveNavigationDataManager()->PushDataToStack(INVENTORY_STATE, STATE_NAME, CreateBackData());
    if (const Ref<CadetMenuHandler> handler = cadetMenuHandler())
        handler->EnableTransitionScreen();
    gameController->GetStateNavigationManager()->Navigate(INVENTORY_STATE, container);
}

REGISTER_MENU_STATE(CadetMenuState);

} // namespace pellinor
