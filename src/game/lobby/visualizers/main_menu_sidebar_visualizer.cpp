#include "game/lobby/visualizers/main_menu_sidebar_visualizer.h"

#include "game/data/game_data_manager.h"
#include "game/data/records/task_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/lobby/visualizers/main_menu_visualizer.h"
#include "game/lobby/widgets/ui_main_menu_sidebar_panel.h"
#include "game/services/localization/localization_helper.h"

namespace pellinor {
namespace {

constexpr std::string_view EXPIRATION_KEY = "shop/special-offer/pack-banner-expiration";

UIBannerTagBarModel CreateBannerTagBarModel(TimeSpan remainingTime) {
    return {LocalizationHelper::GetLocalizedString(EXPIRATION_KEY,
                                                   {DateTimeHelper::GetGenericDateTimeFormat(remainingTime)})};
}

} // namespace

void MainMenuSidebarVisualizer::Init() {
    gameDataManager = SharedContext::Get<GameDataManager>();
}

void MainMenuSidebarVisualizer::Dispose() {
    Unsubscribe();
    if (uiMainMenuSidebarPanel)
        uiMainMenuSidebarPanel->Dispose();
    uiMainMenuSidebarPanel = nullptr;
    gameDataManager = nullptr;
}

void MainMenuSidebarVisualizer::SetupUIPanelComponents(MainMenuVisualizer* mainMenuVisualizer) {
    uiMainMenuSidebarPanel = mainMenuVisualizer ? mainMenuVisualizer->GetMainMenuSidebarPanel() : nullptr;
    if (!uiMainMenuSidebarPanel) {
        LogError("SetupUIPanelComponents: UIMainMenuSidebarPanel is null");
        return;
    }
    uiMainMenuSidebarPanel->Init();
    Subscribe();
}

void MainMenuSidebarVisualizer::Subscribe() {
    if (isSubscribed || !uiMainMenuSidebarPanel)
        return;
    isSubscribed = true;
    UIMainMenuSidebarPanel& panel = *uiMainMenuSidebarPanel;
    panel.EventSpecialEventButtonClicked.Relay(this, EventSpecialEventButtonClicked);
    panel.EventSpecialEventPaginationButtonClicked.Relay(this, EventSpecialEventPaginationButtonClicked);
    panel.EventSpecialEventBeginDragTriggered.Relay(this, EventSpecialEventBeginDragTriggered);
    panel.EventSpecialEventEndDragTriggered.Relay(this, EventSpecialEventEndDragTriggered);
    panel.EventSpecialEventShownIndexChanged.Relay(this, EventSpecialEventShownIndexChanged);
}

void MainMenuSidebarVisualizer::Unsubscribe() {
    isSubscribed = false;
    if (UIMainMenuSidebarPanel* panel = uiMainMenuSidebarPanel) {
        panel->EventSpecialEventButtonClicked.Remove(this);
        panel->EventSpecialEventPaginationButtonClicked.Remove(this);
        panel->EventSpecialEventBeginDragTriggered.Remove(this);
        panel->EventSpecialEventEndDragTriggered.Remove(this);
        panel->EventSpecialEventShownIndexChanged.Remove(this);
    }
}

void MainMenuSidebarVisualizer::PopulateEventBanner(const std::vector<Shared<SpecialEventData>>& events) {
    if (!uiMainMenuSidebarPanel)
        return;
    std::vector<UISidebarBannerModel> models;
    for (const Shared<SpecialEventData>& event : events) {
        if (!event->StartDate || !event->EndDate) {
            LogError("CreateEventBannerModels: Cannot create model due to missing StartDate or EndDate for event id " +
                     event->Id);
            continue;
        }
        models.push_back(
            {.BannerId = event->Id,
             .LocalizedTitleText = LocalizationHelper::GetLocalizedString(event->LocalizationName),
             .AtlasName = event->BannerButtonAtlasName,
             .SpriteName = event->BannerButtonIconName,
             .BannerTagBarModel = CreateBannerTagBarModel(DateTimeHelper::GetRemainingTime(*event->EndDate))});
    }
    uiMainMenuSidebarPanel->PopulateEventBanner(models);
}

void MainMenuSidebarVisualizer::SetEventBannerTagBar(const std::string& bannerId, TimeSpan remainingTime) {
    if (uiMainMenuSidebarPanel)
        uiMainMenuSidebarPanel->SetEventBannerTagBar(bannerId, CreateBannerTagBarModel(remainingTime));
}

void MainMenuSidebarVisualizer::AutoScrollEventBannerToIndex(int index) {
    if (uiMainMenuSidebarPanel)
        uiMainMenuSidebarPanel->AutoScrollEventBannerToIndex(index);
}

void MainMenuSidebarVisualizer::ShowEventBanner() {
    if (uiMainMenuSidebarPanel)
        uiMainMenuSidebarPanel->ShowEventBanner();
}

void MainMenuSidebarVisualizer::HideEventBanner() {
    if (uiMainMenuSidebarPanel)
        uiMainMenuSidebarPanel->HideEventBanner();
}

void MainMenuSidebarVisualizer::SetActivePanel(bool isActive) {
    if (uiMainMenuSidebarPanel)
        uiMainMenuSidebarPanel->SetActive(isActive);
}

void MainMenuSidebarVisualizer::Depopulate() {
    if (uiMainMenuSidebarPanel)
        uiMainMenuSidebarPanel->Depopulate();
}

void MainMenuSidebarVisualizer::DepopulateEventBanner() {
    if (uiMainMenuSidebarPanel)
        uiMainMenuSidebarPanel->DepopulateEventBanner();
}

void MainMenuSidebarVisualizer::LogError(std::string_view message) const {
    DebugLogHelper::LogError(fmt::format("MainMenuSidebarVisualizer| {}", message));
}

} // namespace pellinor
