#pragma once

#include "game/ui/row_list.h"
#include "game/ui/widgets/base_ui_sidebar_banner.h"
#include "game/ui/widgets/ui_pagination_button.h"

namespace pellinor {

class CarouselScrollRect;
class UIAutoSmoothScroll;
class UIScrollRectDragEventTrigger;

/// The banner of a running special event in the lobby's sidebar, with its place in the carousel.
class UISpecialEventSidebarBanner : public BaseUISidebarBanner {
public:
    int CurrentIndex() const { return currentIndex; }
    void SetCurrentIndex(int index) { currentIndex = index; }

private:
    int currentIndex = 0;
};

/// The special events' banners as a carousel with a dot for each. It follows a drag, glides to a banner when told to,
/// and never runs out going forward: once the last banner is reached it is moved in front of the first.
class UISpecialEventSidebarSlideShow : public Component {
public:
    static constexpr std::string_view FADE_IN_ANIM = "popup-show";
    static constexpr std::string_view FADE_OUT_ANIM = "popup-hide";
    /// The fewest banners that get dots.
    static constexpr int MINIMUM_CAROUSEL_BUTTON_AMOUNT = 2;

    Event<std::string> EventBannerButtonClicked;
    /// The slide show does not turn for a dot; its owner does.
    Event<int> EventPaginationButtonClicked;
    Event<> EventBeginDragTriggered;
    /// The banner the drag settled on, or -1 when that was the last and the carousel wrapped.
    Event<int> EventEndDragTriggered;
    /// 0 once the carousel has wrapped.
    Event<int> EventShownIndexChanged;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    /// Numbers the banners from 0 in the order given; an empty list changes nothing.
    void Populate(const std::vector<UISidebarBannerModel>& models);
    /// Lets the banners' art go; the banners stay.
    void Depopulate();
    void Show();
    void Hide();
    void SetBannerTagBar(const std::string& bannerId, const UIBannerTagBarModel& model);
    void AutoScrollEventBannerToIndex(int index);

    int CurrentIndex() const { return currentDisplayedIndex; }
    int BannerCount() const { return static_cast<int>(banners.size()); }
    /// The banner's id at a place in the carousel, counted from its left.
    std::string BannerIdAt(int index) const;
    /// The id of the banner most in view.
    std::string ShownBannerId() const;

private:
    void SetPaginationButtons(int index);
    void OnBeginDrag(int index);
    void OnDrag(int index);
    void OnEndDrag(int index);
    void OnSmoothScrollFinished(int index) { TryAdjustLayout(index); }
    int GetMostVisibleBannerIndex() const;
    bool TryAdjustLayout(int index);
    Routine AdjustLayoutRoutine();
    Routine ShowRoutine();
    Routine HideRoutine();
    void StopRoutines();
    void LogError(std::string_view message) const;

    Ref<Animator> animator;
    RowList<UISpecialEventSidebarBanner> banners;
    Ref<CarouselScrollRect> scrollRect;
    Ref<UIScrollRectDragEventTrigger> dragHandler;
    Ref<UIAutoSmoothScroll> autoSmoothScroll;
    Ref<SceneObject> carouselBar;
    RowList<UIPaginationButton> dots;
    RoutineSlot layoutRoutine;
    RoutineSlot showRoutine;
    RoutineSlot hideRoutine;
    int lastChildIndex = 0;
    int currentDisplayedIndex = -1;
    bool isSubscribed = false;
};

} // namespace pellinor
