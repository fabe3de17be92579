// The sidebar of the lobby: banners of the running special events, their countdowns and the slide show's turning,
// built once the shop's catalogue is there.

#include "game/app/game_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/task_data.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/foundation/time/time_manager.h"
#include "game/lobby/states/main_menu_state.h"
#include "game/lobby/visualizers/main_menu_sidebar_visualizer.h"
#include "game/lobby/visualizers/main_menu_visualizer.h"
#include "game/shop/shop_manager.h"
#include "game/tasks/special_event_state_model.h"

#include <algorithm>

namespace pellinor {

void MainMenuState::UpdateSidebarPanel() {
    if (IsNavigating())
        return;
    const Ref<GameController> game = SharedContext::Get<GameController>();
    if (game && game->GetShopManager() && game->GetShopManager()->ShopData()) {
        ShowSidebarPanel();
        return;
    }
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
    for (const auto& [id, event] : gameDataManager->GetSpecialEventData())
        if (event->IsShowBannerInExploration && event->StartDate && event->EndDate &&
            DateTimeHelper::IsActive(*event->StartDate, *event->EndDate))
            events.push_back(event);
    std::ranges::stable_sort(events, std::greater{},
                             [](const Shared<SpecialEventData>& event) { return *event->StartDate; });
    lastSpecialEventIndex = Count(events) - 1;

    if (events.empty()) {
        StopSidebarRoutines();
        sidebarVisualizer->HideEventBanner();
        sidebarVisualizer->DepopulateEventBanner();
        return;
    }
    if (!sidebarVisualizer->HasUIMainMenuSidebarPanel())
        sidebarVisualizer->SetupUIPanelComponents(mainMenuVisualizer.Get());
    PopulateUISidebar(events);
}

void MainMenuState::PopulateUISidebar(const std::vector<Shared<SpecialEventData>>& events) {
    if (!sidebarVisualizer->HasUIMainMenuSidebarPanel())
        return;
    sidebarVisualizer->SetActivePanel(true);
    if (!events.empty())
        PopulateEventBanner(events);
}

void MainMenuState::PopulateEventBanner(const std::vector<Shared<SpecialEventData>>& events) {
    sidebarVisualizer->PopulateEventBanner(events);
    sidebarVisualizer->ShowEventBanner();
    StopSidebarRoutines();
    for (const Shared<SpecialEventData>& event : events) {
        countdownSpecialEventRoutines.push_back(std::make_unique<RoutineSlot>());
        countdownSpecialEventRoutines.back()->Restart(
            CountdownSpecialEventRoutine(event->Id, DateTimeHelper::GetRemainingTime(*event->EndDate)));
    }
    currentSpecialEventIndex = 0;
    RestartAutoScroll();
}

// Real seconds, so that the ribbons keep to the clock whatever the game's speed.
Routine MainMenuState::CountdownSpecialEventRoutine(std::string bannerId, TimeSpan remainingTime) {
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
        currentSpecialEventIndex = currentSpecialEventIndex >= lastSpecialEventIndex ? 0 : currentSpecialEventIndex + 1;
        sidebarVisualizer->AutoScrollEventBannerToIndex(currentSpecialEventIndex);
    }
}

void MainMenuState::StopSidebarRoutines() {
    countdownSpecialEventRoutines.clear();
    autoScrollSpecialEventRoutine.Stop();
}

void MainMenuState::SubscribeToSpecialOfferEvents() {
    if (isSubscribedToSpecialOfferEvents)
        return;
    isSubscribedToSpecialOfferEvents = true;
    MainMenuSidebarVisualizer& sidebar = *sidebarVisualizer;
    sidebarSubscriptions.Add(sidebar.EventSpecialEventButtonClicked, this, &MainMenuState::OnSpecialEventButtonClicked);
    sidebarSubscriptions.Add(sidebar.EventSpecialEventPaginationButtonClicked, this,
                             &MainMenuState::OnSpecialEventShownIndexChanged);
    sidebarSubscriptions.Add(sidebar.EventSpecialEventBeginDragTriggered, this,
                             [this] { autoScrollSpecialEventRoutine.Stop(); });
    sidebarSubscriptions.Add(sidebar.EventSpecialEventEndDragTriggered, this,
                             &MainMenuState::OnSpecialEventEndDragTriggered);
    sidebarSubscriptions.Add(sidebar.EventSpecialEventShownIndexChanged, this,
                             &MainMenuState::OnSpecialEventShownIndexChanged);
}

void MainMenuState::UnsubscribeToSpecialOfferEvents() {
    sidebarSubscriptions.Clear();
    isSubscribedToSpecialOfferEvents = false;
}

void MainMenuState::OnSpecialEventButtonClicked(const std::string& eventId) {
    if (navigationManager)
        navigationManager->Navigate(SPECIAL_EVENT_MENU_STATE, CreateSpecialEventAdditionalDataContainer(eventId));
}

NavigationData MainMenuState::CreateSpecialEventAdditionalDataContainer(const std::string& eventId) {
    return MakeNavigationData(
        {{SPECIAL_EVENT_MENU_STATE, CachedSpecialEventStateModel{.CurrentSelectedSpecialEventId = eventId}}});
}

NavigationData MainMenuState::CreateSpecialOfferAdditionalData(const std::string& offerId) {
    return MakeNavigationData({{std::string(SHOP_SPECIAL_OFFER_STATE), offerId}});
}

void MainMenuState::OnSpecialEventShownIndexChanged(int index) {
    currentSpecialEventIndex = index;
    RestartAutoScroll();
}

// A drag that ends nowhere leaves the slide show still.
void MainMenuState::OnSpecialEventEndDragTriggered(int index) {
    if (index < 0)
        return;
    currentSpecialEventIndex = index;
    RestartAutoScroll();
}

} // namespace pellinor
