#include "game/lobby/widgets/ui_main_menu_sidebar_panel.h"

#include "game/tasks/widgets/ui_special_event_sidebar_slide_show.h"

namespace pellinor {

void UIMainMenuSidebarPanel::Describe(Fields& fields) {
    fields("eventSlideShow", eventSlideShow);
}

void UIMainMenuSidebarPanel::Init() {
    if (isInitialized)
        return;
    isInitialized = true;
    UISpecialEventSidebarSlideShow& slides = *eventSlideShow;
    slides.Init();
    slides.EventBannerButtonClicked.Relay(this, EventSpecialEventButtonClicked);
    slides.EventPaginationButtonClicked.Relay(this, EventSpecialEventPaginationButtonClicked);
    slides.EventBeginDragTriggered.Relay(this, EventSpecialEventBeginDragTriggered);
    slides.EventEndDragTriggered.Relay(this, EventSpecialEventEndDragTriggered);
    slides.EventShownIndexChanged.Relay(this, EventSpecialEventShownIndexChanged);
}

void UIMainMenuSidebarPanel::Dispose() {
    if (!isInitialized)
        return;
    isInitialized = false;
    if (UISpecialEventSidebarSlideShow* slides = eventSlideShow) {
        slides->EventBannerButtonClicked.Remove(this);
        slides->EventPaginationButtonClicked.Remove(this);
        slides->EventBeginDragTriggered.Remove(this);
        slides->EventEndDragTriggered.Remove(this);
        slides->EventShownIndexChanged.Remove(this);
        slides->Dispose();
    }
}

void UIMainMenuSidebarPanel::ShowEventBanner() {
    eventSlideShow->Show();
}

void UIMainMenuSidebarPanel::HideEventBanner() {
    eventSlideShow->Hide();
}

void UIMainMenuSidebarPanel::Populate(const UIMainMenuSidebarPanelModel& model) {
    if (model.EventBannerModels)
        PopulateEventBanner(*model.EventBannerModels);
}

void UIMainMenuSidebarPanel::PopulateEventBanner(const std::vector<UISidebarBannerModel>& models) {
    eventSlideShow->Populate(models);
}

void UIMainMenuSidebarPanel::DepopulateEventBanner() {
    eventSlideShow->Depopulate();
}

void UIMainMenuSidebarPanel::SetEventBannerTagBar(const std::string& bannerId,
                                                  const std::optional<UIBannerTagBarModel>& model) {
    if (model)
        eventSlideShow->SetBannerTagBar(bannerId, *model);
}

void UIMainMenuSidebarPanel::AutoScrollEventBannerToIndex(int index) {
    eventSlideShow->AutoScrollEventBannerToIndex(index);
}

REGISTER_COMPONENT(UIMainMenuSidebarPanel);

} // namespace pellinor
