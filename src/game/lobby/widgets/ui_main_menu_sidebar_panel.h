#pragma once

#include "game/shop/widgets/ui_special_offer_grid.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/widgets/base_ui_sidebar_banner.h"

namespace pellinor {

class UISpecialEventSidebarSlideShow;

struct UIMainMenuSidebarPanelModel {
    std::optional<std::vector<UISidebarBannerModel>> EventBannerModels;
    std::optional<UISpecialOfferGridModel> OfferGridModel;
};

/// The lobby's sidebar: a slide show of the running special events, and the grid of featured offers with the tile of
/// the special-offers popup. Each touch is relayed as the panel's own event.
class UIMainMenuSidebarPanel : public Component {
public:
    Event<std::string> EventSpecialEventButtonClicked;
    Event<int> EventSpecialEventPaginationButtonClicked;
    Event<> EventSpecialEventBeginDragTriggered;
    Event<int> EventSpecialEventEndDragTriggered;
    Event<int> EventSpecialEventShownIndexChanged;
    Event<const std::string&> EventOfferButtonClicked;
    Event<> EventOfferPopupButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void ShowEventBanner();
    void HideEventBanner();
    void Populate(const UIMainMenuSidebarPanelModel& model);
    void PopulateEventBanner(const std::vector<UISidebarBannerModel>& models);
    void ShowOfferGrid();
    void HideOfferGrid();
    void PopulateOfferGrid(const UISpecialOfferGridModel* model);
    void Depopulate() {
        DepopulateEventBanner();
        DepopulateOfferGrid();
    }
    void DepopulateEventBanner();
    void DepopulateOfferGrid();
    void SetPopupPackageText(const std::string& text);
    void SetEventBannerTagBar(const std::string& bannerId, const std::optional<UIBannerTagBarModel>& model);
    void AutoScrollEventBannerToIndex(int index);

private:
    Ref<UISpecialEventSidebarSlideShow> eventSlideShow;
    Ref<UISpecialOfferGrid> offerGrid;
    bool isInitialized = false;
};

/// A canvas of its own that holds the sidebar, for a screen that shows it apart from the lobby's panel.
class UIMainMenuSidebarCanvas : public BaseUICanvas {
public:
    void Describe(Fields& fields) override;
    const Ref<UIMainMenuSidebarPanel>& MainPanel() const { return mainPanel; }

private:
    Ref<UIMainMenuSidebarPanel> mainPanel;
};

} // namespace pellinor
