#pragma once

#include "engine/ui/pointer_events.h"
#include "game/ui/widgets/base_ui_sidebar_banner.h"

namespace pellinor {

/// The banner of a running special event in the lobby's sidebar.
class UISpecialEventSidebarBanner : public BaseUISidebarBanner {};

/// The special events' banners, one in view at a time, with a dot for each; a sideways drag turns to the next or the
/// previous one.
class UISpecialEventSidebarSlideShow : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    /// The distance in canvas units that a drag must cover to turn a banner.
    static constexpr float DRAG_TURN_DISTANCE = 60;

    Event<std::string> EventBannerButtonClicked;
    Event<int> EventPaginationButtonClicked;
    Event<> EventBeginDragTriggered;
    /// The index shown once the drag has ended.
    Event<int> EventEndDragTriggered;
    Event<int> EventShownIndexChanged;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    /// Numbers the banners from 0 in the order given; an empty list changes nothing.
    void Populate(const std::vector<UISidebarBannerModel>& models);
    void Depopulate();
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    void SetBannerTagBar(const std::string& bannerId, const UIBannerTagBarModel& model);
    void AutoScrollEventBannerToIndex(int index);
    int CurrentIndex() const { return currentIndex; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

private:
    void ShowIndex(int index);

    RowList<UISpecialEventSidebarBanner> banners;
    RowList<GameButton> dots;
    int currentIndex = 0;
    int count = 0;
};

} // namespace pellinor
