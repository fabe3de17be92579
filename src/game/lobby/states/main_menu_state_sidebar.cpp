// The sidebar of the lobby: banners of the running special events, their countdowns and the slide show's turning.

#include "game/data/game_data_manager.h"
#include "game/data/records/task_data.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/foundation/time/time_manager.h"
#include "game/lobby/states/main_menu_state.h"
#include "game/lobby/visualizers/main_menu_sidebar_visualizer.h"
#include "game/lobby/visualizers/main_menu_visualizer.h"

#include <algorithm>

namespace pellinor {

// The shop and its offers are not in the game yet, so the sidebar holds the banners alone and needs no catalogue.
void MainMenuState::UpdateSidebarPanel() {
    if (IsNavigating())
        return;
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
    if (!sidebarVisualizer->HasUIMainMenuSidebarPanel()) {
        sidebarVisualizer->SetupUIPanelComponents(mainMenuVisualizer.Get());
        if (!sidebarVisualizer->HasUIMainMenuSidebarPanel())
            return;
    }
    sidebarVisualizer->SetActivePanel(true);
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

void MainMenuState::OnSpecialEventButtonClicked(const std::string& /*eventId*/) {
    if (navigationManager)
        navigationManager->Navigate("SpecialEventMenuState");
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
