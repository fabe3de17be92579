// The sidebar of the lobby: banners of the running special events, their countdowns and the slide show's turning,
// and the featured offers with the tile of the special-offers popup, built once the shop's catalogue is there.

#include "game/app/game_controller.h"
#include "game/backend/models/shop_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/task_data.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/foundation/time/time_manager.h"
#include "game/lobby/lobby_controller.h"
#include "game/lobby/states/main_menu_state.h"
#include "game/lobby/visualizers/main_menu_sidebar_visualizer.h"
#include "game/lobby/visualizers/main_menu_visualizer.h"
#include "game/shop/shop_manager.h"
#include "game/shop/special_offer_popup_manager.h"
#include "game/shop/widgets/ui_special_offers_popup.h"
#include "game/tasks/special_event_state_model.h"

#include <algorithm>

namespace pellinor {

// Fills the lobby's sidebar and keeps it current. UpdateSidebarPanel waits for the shop data if
// need be, then ShowSidebarPanel gathers the active events and the offers, hides the parts with
// nothing to show and has the rest populated. A countdown that runs out calls UpdateSidebarPanel
// again, so the panel is rebuilt from fresh data. The slide show and the banner handlers share
// currentSpecialEventIndex, and a handler that changes it also restarts the interval. Event
// banners have to be filled before the offer grid, because filling them stops the offer countdown
// too.
void MainMenuState::UpdateSidebarPanel() {
    if (IsNavigating())
        return;
    const Ref<GameController> game = SharedContext::Get<GameController>();
    if (game && game->GetShopManager() && game->GetShopManager()->ShopData()) {
        ShowSidebarPanel();
        return;
    }
    // The wait has a single slot, so repeated updates before the data arrives restart it and do
    // not pile up.
    waitForShopDataRoutine.Restart(WaitForShopDataRoutine());
}

// The offers of the sidebar come from the shop's catalogue, which the lobby fetches in the background.
Routine MainMenuState::WaitForShopDataRoutine() {
    co_await WaitUntil([] {
        const Ref<GameController> game = SharedContext::Get<GameController>();
        return game && game->GetShopManager() && game->GetShopManager()->ShopData();
    });
    ShowSidebarPanel();
}

void MainMenuState::ShowSidebarPanel() {
    std::vector<Shared<SpecialEventData>> events;
    // An event needs its banner flag, both dates and a period that includes the present; the sort
    // and the countdowns dereference those dates and rely on this filter.
    for (const auto& [id, event] : gameDataManager->GetSpecialEventData())
        if (event->IsShowBannerInExploration && event->StartDate && event->EndDate &&
            DateTimeHelper::IsActive(*event->StartDate, *event->EndDate))
            events.push_back(event);
    // Latest start first; events that start together keep the order in which the data manager gave
    // them.
    std::ranges::stable_sort(events, std::greater{},
                             [](const Shared<SpecialEventData>& event) { return *event->StartDate; });
    // Three events give 2, one gives 0 and none gives -1; RestartAutoScroll reads 0 or less as
    // nothing to turn.
    lastSpecialEventIndex = Count(events) - 1;

    std::vector<Shared<PlayerProductPrice>> featuredProducts;
    std::optional<Map<std::string, TimeSpan>> campaigns;
    const Ref<GameController> game = SharedContext::Get<GameController>();
    if (SpecialOfferPopupManager* offers = game ? game->GetSpecialOfferPopupManager().Get() : nullptr) {
        featuredProducts = offers->GetAvailableFeaturedProducts();
        if (Count(featuredProducts) > MAX_SPECIAL_OFFER_TO_SHOW)
            featuredProducts.resize(MAX_SPECIAL_OFFER_TO_SHOW);
        campaigns = offers->GetSortedPurchasableRemainingCampaigns();
    }
    const bool hasCampaigns = campaigns && !campaigns->empty();
    // Nothing to offer clears the whole offer part and its countdown. Featured products alone keep
    // the grid and close only the popup, which lists campaigns.
    if (featuredProducts.empty() && !hasCampaigns) {
        countdownSpecialOfferCampaignRoutine.Stop();
        sidebarVisualizer->HideAllSpecialOffers();
        sidebarVisualizer->DepopulateOfferGrid();
    } else if (!hasCampaigns) {
        sidebarVisualizer->HideSpecialOfferPopup();
    }
    // Without events their routines must end too, or they would go on setting tags on banners that
    // are gone. Offers, if there are some, are still filled in below.
    if (events.empty()) {
        countdownSpecialEventRoutines.clear();
        autoScrollSpecialEventRoutine.Stop();
        sidebarVisualizer->HideEventBanner();
        sidebarVisualizer->DepopulateEventBanner();
        if (featuredProducts.empty() && !hasCampaigns)
            return;
    }
    if (!sidebarVisualizer->HasUIMainMenuSidebarPanel())
        sidebarVisualizer->SetupUIPanelComponents(mainMenuVisualizer.Get());
    PopulateUISidebar(events, featuredProducts, campaigns);
}

void MainMenuState::PopulateUISidebar(const std::vector<Shared<SpecialEventData>>& events,
                                      const std::vector<Shared<PlayerProductPrice>>& featuredProducts,
                                      const std::optional<Map<std::string, TimeSpan>>& campaigns) {
    if (!sidebarVisualizer->HasUIMainMenuSidebarPanel())
        return;
    sidebarVisualizer->SetActivePanel(true);
    // Banners first: PopulateEventBanner calls StopSidebarRoutines, which stops the offer
    // countdown as well, and PopulateOfferGrid then starts that one again. In the reverse order
    // the tile's time would stand still.
    if (!events.empty())
        PopulateEventBanner(events);
    if (!featuredProducts.empty() || (campaigns && !campaigns->empty()))
        PopulateOfferGrid(featuredProducts, campaigns);
}

// The special-offers tile counts down to the end of the campaign that ends first.
void MainMenuState::PopulateOfferGrid(const std::vector<Shared<PlayerProductPrice>>& featuredProducts,
                                      const std::optional<Map<std::string, TimeSpan>>& campaigns) {
    const bool hasPopupPackage = campaigns && !campaigns->empty();
    // Taking the first entry relies on the manager handing the map over sorted: of campaigns with
    // two and five hours left, the tile gets two.
    const TimeSpan remaining = hasPopupPackage ? campaigns->begin()->second : TimeSpan::Zero();
    sidebarVisualizer->PopulateOfferGrid(featuredProducts, hasPopupPackage, remaining);
    sidebarVisualizer->ShowOfferGrid();
    if (!hasPopupPackage) {
        countdownSpecialOfferCampaignRoutine.Stop();
        return;
    }
    // An open popup is filled again with the current campaigns, which also takes it back to the
    // first one.
    if (sidebarVisualizer->IsShowingPopup())
        ShowSpecialOffersPopup();
    countdownSpecialOfferCampaignRoutine.Restart(CountdownSpecialOfferCampaignRoutine(remaining));
}

// The helper picks each wait from the time left, and the loop subtracts that planned wait, not a
// measured time.
Routine MainMenuState::CountdownSpecialOfferCampaignRoutine(TimeSpan remainingTime) {
    while (remainingTime > TimeSpan::Zero()) {
        const float wait = DateTimeHelper::GetWaitingTimeToUpdate(remainingTime);
        co_await WaitRealSeconds(wait);
        // The bound matters when the wait is longer than the time left: 40 seconds less a wait of
        // 60 becomes zero, not -20.
        remainingTime = std::max(remainingTime - TimeSpan::FromSeconds(wait), TimeSpan::Zero());
        sidebarVisualizer->SetPopupPackageText(remainingTime);
    }
    // Needed when the routine starts with no time left, as the loop then never sets the text.
    sidebarVisualizer->SetPopupPackageText(TimeSpan::Zero());
    co_await NextFrame();
    UpdateSidebarPanel();
}

void MainMenuState::PopulateEventBanner(const std::vector<Shared<SpecialEventData>>& events) {
    sidebarVisualizer->PopulateEventBanner(events);
    sidebarVisualizer->ShowEventBanner();
    // The old countdowns must go first, or they would run beside the new ones and rebuild the
    // panel for events of the previous filling.
    StopSidebarRoutines();
    for (const Shared<SpecialEventData>& event : events) {
        // The slots are held by pointer, so they keep their addresses when the vector grows under
        // countdowns already started.
        countdownSpecialEventRoutines.push_back(std::make_unique<RoutineSlot>());
        countdownSpecialEventRoutines.back()->Restart(
            CountdownSpecialEventRoutine(event->Id, DateTimeHelper::GetRemainingTime(*event->EndDate)));
    }
    currentSpecialEventIndex = 0;
    RestartAutoScroll();
}

// Real seconds, so that the ribbons keep to the clock whatever the game's speed.
Routine MainMenuState::CountdownSpecialEventRoutine(std::string bannerId, TimeSpan remainingTime) {
    // bannerId is taken by value, so the coroutine keeps its own copy through the waits, when the
    // string it came from may be gone.
    while (remainingTime > TimeSpan::Zero()) {
        const float wait = DateTimeHelper::GetWaitingTimeToUpdate(remainingTime);
        co_await WaitRealSeconds(wait);
        remainingTime = std::max(remainingTime - TimeSpan::FromSeconds(wait), TimeSpan::Zero());
        sidebarVisualizer->SetEventBannerTagBar(bannerId, remainingTime);
    }
    sidebarVisualizer->SetEventBannerTagBar(bannerId, TimeSpan::Zero());
    co_await NextFrame();
    UpdateSidebarPanel();
}

// Called whenever another banner is chosen, so that the new one gets a full interval. With no more
// than one banner there is nothing to turn and the routine stops.
void MainMenuState::RestartAutoScroll() {
    if (lastSpecialEventIndex <= 0) {
        autoScrollSpecialEventRoutine.Stop();
        return;
    }
    autoScrollSpecialEventRoutine.Restart(AutoScrollSpecialEventRoutine(AUTO_SCROLL_EVENT_BANNER_INTERVAL));
}

Routine MainMenuState::AutoScrollSpecialEventRoutine(float interval) {
    while (true) {
        co_await WaitSeconds(interval);
        // With a last index of 2 the banners go 0, 1, 2, 0; the test also brings an index beyond
        // the end back to 0.
        currentSpecialEventIndex = currentSpecialEventIndex >= lastSpecialEventIndex ? 0 : currentSpecialEventIndex + 1;
        sidebarVisualizer->AutoScrollEventBannerToIndex(currentSpecialEventIndex);
    }
}

// Clearing the vector destroys the event slots. The wait for shop data is not stopped here.
void MainMenuState::StopSidebarRoutines() {
    countdownSpecialEventRoutines.clear();
    autoScrollSpecialEventRoutine.Stop();
    countdownSpecialOfferCampaignRoutine.Stop();
}

// The flag keeps a second call from attaching the handlers twice. sidebarVisualizer must exist by
// then, for it is dereferenced here.
void MainMenuState::SubscribeToSpecialOfferEvents() {
    if (isSubscribedToSpecialOfferEvents)
        return;
    isSubscribedToSpecialOfferEvents = true;
    MainMenuSidebarVisualizer& sidebar = *sidebarVisualizer;
    sidebarSubscriptions.Add(sidebar.EventSpecialEventButtonClicked, this, &MainMenuState::OnSpecialEventButtonClicked);
    sidebarSubscriptions.Add(sidebar.EventSpecialEventPaginationButtonClicked, this,
                             &MainMenuState::OnSpecialEventPaginationButtonClicked);
    // The slide show rests while the player drags; OnSpecialEventEndDragTriggered starts it again.
    sidebarSubscriptions.Add(sidebar.EventSpecialEventBeginDragTriggered, this,
                             [this] { autoScrollSpecialEventRoutine.Stop(); });
    sidebarSubscriptions.Add(sidebar.EventSpecialEventEndDragTriggered, this,
                             &MainMenuState::OnSpecialEventEndDragTriggered);
    sidebarSubscriptions.Add(sidebar.EventSpecialEventShownIndexChanged, this,
                             &MainMenuState::OnSpecialEventShownIndexChanged);
    sidebarSubscriptions.Add(sidebar.EventOfferButtonClicked, this, &MainMenuState::OnOfferButtonClicked);
    sidebarSubscriptions.Add(sidebar.EventOfferPopupButtonClicked, this, &MainMenuState::OnOfferPopupButtonClicked);
    sidebarSubscriptions.Add(sidebar.EventCloseButtonClicked, this,
                             &MainMenuState::OnSpecialOffersPopupCloseButtonClicked);
    sidebarSubscriptions.Add(sidebar.EventToShopButtonClicked, this, &MainMenuState::OnToShopButtonClicked);
    sidebarSubscriptions.Add(sidebar.EventOfferPurchaseButtonClicked, this, &MainMenuState::PurchaseSpecialOffer);
}

void MainMenuState::UnsubscribeToSpecialOfferEvents() {
    sidebarSubscriptions.Clear();
    isSubscribedToSpecialOfferEvents = false;
}

void MainMenuState::OnSpecialEventButtonClicked(const std::string& eventId) {
    if (navigationManager)
        navigationManager->Navigate(SPECIAL_EVENT_MENU_STATE, CreateSpecialEventAdditionalDataContainer(eventId));
}

// The id travels under the name of the state that is to read it. The special-event task node hands
// its event over in the same container.
NavigationData MainMenuState::CreateSpecialEventAdditionalDataContainer(const std::string& eventId) {
    return MakeNavigationData(
        {{SPECIAL_EVENT_MENU_STATE, CachedSpecialEventStateModel{.CurrentSelectedSpecialEventId = eventId}}});
}

NavigationData MainMenuState::CreateSpecialOfferAdditionalData(const std::string& offerId) {
    return MakeNavigationData({{std::string(SHOP_SPECIAL_OFFER_STATE), offerId}});
}

// The slide show leaves a dot's banner to its owner, which turns to it at once and waits its interval from there.
void MainMenuState::OnSpecialEventPaginationButtonClicked(int index) {
    currentSpecialEventIndex = index;
    sidebarVisualizer->AutoScrollEventBannerToIndex(index);
    RestartAutoScroll();
}

// The banner is already in place, so unlike the dot's handler this one does not scroll.
void MainMenuState::OnSpecialEventShownIndexChanged(int index) {
    currentSpecialEventIndex = index;
    RestartAutoScroll();
}

// While the shop has no page of offers, the tile's pack is sold from its purchase popup here.
void MainMenuState::OnOfferButtonClicked(const std::string& offerId) {
    if (navigationManager && navigationManager->HasRoute(SHOP_SPECIAL_OFFER_STATE)) {
        navigationManager->Navigate(SHOP_SPECIAL_OFFER_STATE, CreateSpecialOfferAdditionalData(offerId));
        return;
    }
    PurchaseSpecialOffer(offerId);
}

// The opening is reported here and not in ShowSpecialOffersPopup, which also refills an open popup
// and would then report a second opening.
void MainMenuState::OnOfferPopupButtonClicked() {
    if (lobbyController)
        lobbyController->OnMenuOpened();
    ShowSpecialOffersPopup();
}

void MainMenuState::ShowSpecialOffersPopup() {
    const Ref<GameController> game = SharedContext::Get<GameController>();
    SpecialOfferPopupManager* offers = game ? game->GetSpecialOfferPopupManager().Get() : nullptr;
    const std::optional<Map<std::string, TimeSpan>> campaigns =
        offers ? offers->GetSortedPurchasableRemainingCampaigns() : std::nullopt;
    sidebarVisualizer->ShowPopup(campaigns.value_or(Map<std::string, TimeSpan>()), 0);
}

void MainMenuState::RefillSpecialOffersPopup() {
    const Ref<UISpecialOffersPopup> popup = sidebarVisualizer ? sidebarVisualizer->CurrentPopup() : nullptr;
    if (!popup || !sidebarVisualizer->IsShowingPopup())
        return;
    const Ref<GameController> game = SharedContext::Get<GameController>();
    SpecialOfferPopupManager* offers = game ? game->GetSpecialOfferPopupManager().Get() : nullptr;
    const std::optional<Map<std::string, TimeSpan>> campaigns =
        offers ? offers->GetSortedPurchasableRemainingCampaigns() : std::nullopt;
    // With no campaign left the popup closes through its own close handler, so that the lobby
    // controller hears of it.
    if (!campaigns || campaigns->empty())
        return OnSpecialOffersPopupCloseButtonClicked();
    // Keeps the player's place where possible: at index 2 of three campaigns with one sold out,
    // min(2, 1) gives 1. The map is not empty here, so the bound is never below 0.
    sidebarVisualizer->ShowPopup(*campaigns, std::min(popup->CurrentIndex(), Count(*campaigns) - 1));
}

void MainMenuState::OnSpecialOffersPopupCloseButtonClicked() {
    if (lobbyController)
        lobbyController->OnMenuClosed();
    sidebarVisualizer->HideSpecialOfferPopup();
}

// The popup is closed and the closing reported before the move, whichever of the two places it
// leads to.
void MainMenuState::OnToShopButtonClicked() {
    sidebarVisualizer->HideSpecialOfferPopup();
    if (lobbyController)
        lobbyController->OnMenuClosed();
    // Without a page of offers in the shop, the shop's own menu is the nearest place.
    if (navigationManager && navigationManager->HasRoute(SHOP_SPECIAL_OFFER_STATE))
        navigationManager->Navigate(SHOP_SPECIAL_OFFER_STATE);
    else
        ChangeMenu(MenuStateTypeEnum::Shop);
}

// A drag that ends nowhere leaves the slide show still.
void MainMenuState::OnSpecialEventEndDragTriggered(int index) {
    if (index < 0)
        return;
    currentSpecialEventIndex = index;
    RestartAutoScroll();
}

} // namespace pellinor
