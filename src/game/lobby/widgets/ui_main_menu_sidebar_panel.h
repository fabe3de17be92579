#pragma once

#include "game/ui/widgets/base_ui_sidebar_banner.h"

namespace pellinor {

class UISpecialEventSidebarSlideShow;

struct UIMainMenuSidebarPanelModel {
    std::optional<std::vector<UISidebarBannerModel>> EventBannerModels;
};

/// The lobby's sidebar: a slide show of the running special events. Each touch is relayed as the panel's own event.
class UIMainMenuSidebarPanel : public Component {
public:
    Event<std::string> EventSpecialEventButtonClicked;
    Event<int> EventSpecialEventPaginationButtonClicked;
    Event<> EventSpecialEventBeginDragTriggered;
    Event<int> EventSpecialEventEndDragTriggered;
    Event<int> EventSpecialEventShownIndexChanged;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void ShowEventBanner();
    void HideEventBanner();
    void Populate(const UIMainMenuSidebarPanelModel& model);
    void PopulateEventBanner(const std::vector<UISidebarBannerModel>& models);
    void Depopulate() { DepopulateEventBanner(); }
    void DepopulateEventBanner();
    void SetEventBannerTagBar(const std::string& bannerId, const std::optional<UIBannerTagBarModel>& model);
    void AutoScrollEventBannerToIndex(int index);

private:
    Ref<UISpecialEventSidebarSlideShow> eventSlideShow;
    bool isInitialized = false;
};

} // namespace pellinor
