/*
 * Forwards between the lobby's screens and two child widgets, a slide show of events and a grid of
 * offers. Init starts both widgets and relays their events to the panel's own, so a screen
 * subscribes to the panel and need not know the children. Commands and models go the other way,
 * each passed to the widget that owns that part. Dispose takes the relays off again, and the
 * initialized flag keeps the pair balanced.
 */
#include "game/lobby/widgets/ui_main_menu_sidebar_panel.h"

#include "game/tasks/widgets/ui_special_event_sidebar_slide_show.h"

namespace pellinor {

void UIMainMenuSidebarPanel::Describe(Fields& fields) {
    fields("eventSlideShow", eventSlideShow);
    fields("offerGrid", offerGrid);
}

// A second call returns at once, since relaying again would tie the same child events to the panel
// twice. After Dispose the flag is down and Init can run anew.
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
    UISpecialOfferGrid& grid = *offerGrid;
    grid.Init();
    grid.EventOfferButtonClicked.Relay(this, EventOfferButtonClicked);
    grid.EventOfferPopupButtonClicked.Relay(this, EventOfferPopupButtonClicked);
}

void UIMainMenuSidebarPanel::Dispose() {
    if (!isInitialized)
        return;
    isInitialized = false;
    // Init dereferences both widgets, but here each is tested first, so the panel can still be
    // torn down when a child is already gone. Relays come off before the child's own Dispose.
    if (UISpecialEventSidebarSlideShow* slides = eventSlideShow) {
        slides->EventBannerButtonClicked.Remove(this);
        slides->EventPaginationButtonClicked.Remove(this);
        slides->EventBeginDragTriggered.Remove(this);
        slides->EventEndDragTriggered.Remove(this);
        slides->EventShownIndexChanged.Remove(this);
        slides->Dispose();
    }
    if (UISpecialOfferGrid* grid = offerGrid) {
        grid->EventOfferButtonClicked.Remove(this);
        grid->EventOfferPopupButtonClicked.Remove(this);
        grid->Dispose();
    }
}

void UIMainMenuSidebarPanel::ShowEventBanner() {
    eventSlideShow->Show();
}

void UIMainMenuSidebarPanel::HideEventBanner() {
    eventSlideShow->Hide();
}

// A part missing from the model keeps what it shows now; emptying it takes a Depopulate call.
void UIMainMenuSidebarPanel::Populate(const UIMainMenuSidebarPanelModel& model) {
    if (model.EventBannerModels)
        PopulateEventBanner(*model.EventBannerModels);
    if (model.OfferGridModel)
        PopulateOfferGrid(&*model.OfferGridModel);
}

void UIMainMenuSidebarPanel::ShowOfferGrid() {
    offerGrid->SetActive(true);
}

void UIMainMenuSidebarPanel::HideOfferGrid() {
    offerGrid->SetActive(false);
}

// Null leaves the grid as it is and does not clear it.
void UIMainMenuSidebarPanel::PopulateOfferGrid(const UISpecialOfferGridModel* model) {
    if (model)
        offerGrid->Populate(model);
}

void UIMainMenuSidebarPanel::DepopulateOfferGrid() {
    offerGrid->Depopulate();
}

void UIMainMenuSidebarPanel::SetPopupPackageText(const std::string& text) {
    offerGrid->SetPopupPackageText(text);
}

void UIMainMenuSidebarPanel::PopulateEventBanner(const std::vector<UISidebarBannerModel>& models) {
    eventSlideShow->Populate(models);
}

void UIMainMenuSidebarPanel::DepopulateEventBanner() {
    eventSlideShow->Depopulate();
}

// Without a model the banner keeps its present tag bar, so this call cannot remove one.
void UIMainMenuSidebarPanel::SetEventBannerTagBar(const std::string& bannerId,
                                                  const std::optional<UIBannerTagBarModel>& model) {
    if (model)
        eventSlideShow->SetBannerTagBar(bannerId, *model);
}

void UIMainMenuSidebarPanel::AutoScrollEventBannerToIndex(int index) {
    eventSlideShow->AutoScrollEventBannerToIndex(index);
}

REGISTER_COMPONENT(UIMainMenuSidebarPanel);

void UIMainMenuSidebarCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("mainPanel", mainPanel);
}

REGISTER_COMPONENT(UIMainMenuSidebarCanvas);

} // namespace pellinor
