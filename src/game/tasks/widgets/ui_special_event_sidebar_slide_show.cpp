/*
 * Runs the banner carousel: its filling, dots, drags, glides and fades, and the wrap that brings
 * the last banner round to the front. A banner's number is its place from the left, and a dot's
 * number is the place it stands for. The wrap changes the numbers and the order of the banners'
 * transforms while both lists keep their order, so lookups go by number. A finished drag and a
 * finished glide both lead to TryAdjustLayout, which starts the wrap once the last place is
 * reached. Init must come before Populate, since it sets the hooks that prepare new banners and
 * dots.
 */
#include "game/tasks/widgets/ui_special_event_sidebar_slide_show.h"

#include "engine/animation/animator.h"
#include "engine/ui/layout_group.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/ui/widgets/snap_scroll_rect.h"
#include "game/ui/widgets/ui_auto_smooth_scroll.h"
#include "game/ui/widgets/ui_scroll_rect_helper.h"

namespace pellinor {
namespace {

using ScrollMode = UIAutoSmoothScroll::UIAutoScrollingModeEnum;

} // namespace

void UISpecialEventSidebarSlideShow::Describe(Fields& fields) {
    fields.Optional("animator", animator);
    banners.Describe(fields, "bannerTemplate", "content");
    fields("scrollRect", scrollRect);
    fields("dragHandler", dragHandler);
    fields("autoSmoothScroll", autoSmoothScroll);
    fields("carouselBar", carouselBar);
    dots.Describe(fields, "dotTemplate", "paginationButtonHolder");
}

void UISpecialEventSidebarSlideShow::LogError(std::string_view message) const {
    DebugLogHelper::LogError(fmt::format("UISpecialEventSidebarSlideShow | {}", message));
}

void UISpecialEventSidebarSlideShow::Init() {
    autoSmoothScroll->Init();
    dragHandler->Init();
    banners.OnCreated(Bind(this, [this](UISpecialEventSidebarBanner& banner) {
        banner.GetTransform()->SetLocalPosition({0, 0, 0});
        banner.GetTransform()->SetLocalScale({1, 1, 1});
        banner.EventBannerButtonClicked.Relay(this, EventBannerButtonClicked);
    }));
    dots.OnCreated(Bind(this, [this](UIPaginationButton& dot) {
        dot.Init(Count(dots) - 1);
        dot.TriggerDeselectAnimation();
        dot.EventButtonClicked.Relay(this, EventPaginationButtonClicked);
    }));
    if (isSubscribed)
        return;
    isSubscribed = true;
    dragHandler->EventBeginDragTriggered.Add(this, &UISpecialEventSidebarSlideShow::OnBeginDrag);
    dragHandler->EventDragTriggered.Add(this, &UISpecialEventSidebarSlideShow::OnDrag);
    dragHandler->EventEndDragTriggered.Add(this, &UISpecialEventSidebarSlideShow::OnEndDrag);
    autoSmoothScroll->EventSmoothScrollFinished.Add(this, &UISpecialEventSidebarSlideShow::OnSmoothScrollFinished);
}

void UISpecialEventSidebarSlideShow::Dispose() {
    if (isSubscribed) {
        isSubscribed = false;
        if (dragHandler) {
            dragHandler->EventBeginDragTriggered.Remove(this);
            dragHandler->EventDragTriggered.Remove(this);
            dragHandler->EventEndDragTriggered.Remove(this);
        }
        if (autoSmoothScroll)
            autoSmoothScroll->EventSmoothScrollFinished.Remove(this);
    }
    if (autoSmoothScroll)
        autoSmoothScroll->Dispose();
    if (dragHandler)
        dragHandler->Dispose();
    // The routines stop before the banners and dots are disposed of, so a wrap waiting for its
    // next frame cannot resume without them.
    StopRoutines();
    banners.Dispose();
    dots.Dispose();
    currentDisplayedIndex = -1;
}

void UISpecialEventSidebarSlideShow::StopRoutines() {
    layoutRoutine.Stop();
    showRoutine.Stop();
    hideRoutine.Stop();
}

void UISpecialEventSidebarSlideShow::Populate(const std::vector<UISidebarBannerModel>& models) {
    if (models.empty())
        return;
    // A wrap may be stopped here between its two halves, when it has switched the scroll rect off
    // and not yet on again; the lines below switch it back on.
    StopRoutines();
    if (scrollRect)
        scrollRect->SetEnabled(true);
    const int count = Count(models);
    banners.Resize(count);
    carouselBar->SetActive(count >= MINIMUM_CAROUSEL_BUTTON_AMOUNT);
    // A wrap moved banners and renumbered dots; a new filling puts both back in order.
    dots.Resize(count >= MINIMUM_CAROUSEL_BUTTON_AMOUNT ? count : 0);
    for (int index = 0; index < Count(dots); ++index) {
        dots[index]->SetIndex(index);
        dots[index]->TriggerDeselectAnimation();
    }
    if (!dots.empty()) {
        dots[0]->TriggerSelectAnimation();
        currentDisplayedIndex = 0;
    }
    for (int index = 0; index < count; ++index) {
        UISpecialEventSidebarBanner& banner = *banners[index];
        banner.GetTransform()->SetSiblingIndex(index);
        banner.Populate(models[index]);
        banner.SetCurrentIndex(index);
    }
    // With four banners this is 3, the place that triggers a wrap. With one banner it is 0, which
    // TryAdjustLayout takes as nothing to wrap.
    lastChildIndex = count - 1;
    scrollRect->SetHorizontal(count > 1);
    scrollRect->ForceResetCurrentTransitionDirection();
    if (RectTransform* content = RectTransform::Of(banners.Container().Get()))
        RebuildLayout(*content);
    autoSmoothScroll->SetPositionTo(0, ScrollMode::ScrollToCenterTarget);
}

void UISpecialEventSidebarSlideShow::Depopulate() {
    for (const Ref<UISpecialEventSidebarBanner>& banner : banners)
        banner->Depopulate();
}

void UISpecialEventSidebarSlideShow::Show() {
    // A hide still waiting for its fade would otherwise switch the object off after it had been
    // shown.
    hideRoutine.Stop();
    showRoutine.Restart(ShowRoutine());
}

void UISpecialEventSidebarSlideShow::Hide() {
    showRoutine.Stop();
    hideRoutine.Restart(HideRoutine());
}

// A slide show already in view is filled again without fading out and in.
Routine UISpecialEventSidebarSlideShow::ShowRoutine() {
    GetSceneObject()->SetActive(true);
    co_await NextFrame();
    if (animator && !animator->IsInState("Show") && !animator->IsInState("Showing"))
        ResetAndSetTrigger(animator, FADE_IN_ANIM);
}

Routine UISpecialEventSidebarSlideShow::HideRoutine() {
    if (animator)
        ResetAndSetTrigger(animator, FADE_OUT_ANIM);
    // The trigger takes effect when the animator updates, so a frame passes before the current
    // state's length is read. Without an animator the object goes off after that one frame.
    co_await NextFrame();
    if (animator)
        co_await WaitSeconds(animator->CurrentState().length);
    GetSceneObject()->SetActive(false);
}

void UISpecialEventSidebarSlideShow::SetBannerTagBar(const std::string& bannerId, const UIBannerTagBarModel& model) {
    for (const Ref<UISpecialEventSidebarBanner>& banner : banners)
        if (banner->Id() == bannerId)
            return banner->SetBannerTagBar(model);
}

void UISpecialEventSidebarSlideShow::AutoScrollEventBannerToIndex(int index) {
    if (banners.empty())
        return;
    if (index < 0 || index >= BannerCount()) {
        LogError(fmt::format("{}: index {} is negative or out of range!!", "AutoScrollEventBannerToIndex", index));
        return;
    }
    autoSmoothScroll->SmoothScrollTo(index, ScrollMode::ScrollToCenterTarget);
    // The dot changes as the glide starts, not when it arrives. A glide to the last place wraps
    // the carousel on arrival, through OnSmoothScrollFinished.
    SetPaginationButtons(index);
}

void UISpecialEventSidebarSlideShow::SetPaginationButtons(int index) {
    if (index == currentDisplayedIndex || Count(dots) < MINIMUM_CAROUSEL_BUTTON_AMOUNT)
        return;
    if (index < 0 || index >= Count(dots)) {
        LogError(fmt::format("{}: index {} is negative or out of range!!", "SetPaginationButtons", index));
        return;
    }
    // Dots are searched by number because a wrap renumbers them where they stand: with three, the
    // list reads 0, 1, 2 at first and 1, 2, 0 after one wrap.
    const auto dotNumbered = [this](int number) -> UIPaginationButton* {
        for (const Ref<UIPaginationButton>& dot : dots)
            if (dot->Index() == number)
                return dot.Get();
        return nullptr;
    };
    if (currentDisplayedIndex >= 0 && currentDisplayedIndex < Count(dots))
        if (UIPaginationButton* shown = dotNumbered(currentDisplayedIndex))
            shown->TriggerDeselectAnimation();
    if (UIPaginationButton* next = dotNumbered(index))
        next->TriggerSelectAnimation();
    currentDisplayedIndex = index;
}

void UISpecialEventSidebarSlideShow::OnBeginDrag(int /*index*/) {
    EventBeginDragTriggered();
}

void UISpecialEventSidebarSlideShow::OnDrag(int index) {
    SetPaginationButtons(index);
}

// The carousel may have lent the last banner to the place before the first; the banner most in view is the one kept.
void UISpecialEventSidebarSlideShow::OnEndDrag(int /*index*/) {
    const int shown = GetMostVisibleBannerIndex();
    scrollRect->OnContentSnapped();
    if (shown >= 0)
        autoSmoothScroll->SetPositionTo(shown, ScrollMode::ScrollToCenterTarget);
    SetPaginationButtons(std::max(shown, 0));
    // With four banners, settling on 1 reports 1; settling on 3 starts the wrap and reports -1.
    // With no banner in view, shown is already -1, and the test in front keeps TryAdjustLayout
    // from being called.
    EventEndDragTriggered(shown >= 0 && TryAdjustLayout(shown) ? -1 : shown);
}

int UISpecialEventSidebarSlideShow::GetMostVisibleBannerIndex() const {
    return UIScrollRectHelper::GetMostVisibleChildIndex(*scrollRect);
}

bool UISpecialEventSidebarSlideShow::TryAdjustLayout(int index) {
    if (index != lastChildIndex || lastChildIndex == 0)
        return false;
    layoutRoutine.Restart(AdjustLayoutRoutine());
    return true;
}

// The last banner goes in front of the first and every number moves up one, so the next turn forward shows the banner
// that was first: the carousel never runs out.
Routine UISpecialEventSidebarSlideShow::AdjustLayoutRoutine() {
    // Scrolling stays off until the frame after the move, so that no drag works on the content
    // while its order and numbers change.
    scrollRect->SetEnabled(false);
    for (const Ref<UISpecialEventSidebarBanner>& banner : banners)
        if (banner->CurrentIndex() == lastChildIndex) {
            banner->GetTransform()->SetAsFirstSibling();
            break;
        }
    // Banners A, B, C, D numbered 0 to 3 now stand as D, A, B, C: D's 3 becomes 0 and the others
    // go to 1, 2 and 3, so number and place agree again.
    for (const Ref<UISpecialEventSidebarBanner>& banner : banners)
        banner->SetCurrentIndex(banner->CurrentIndex() == lastChildIndex ? 0 : banner->CurrentIndex() + 1);
    for (const Ref<UIPaginationButton>& dot : dots)
        dot->SetIndex(dot->Index() == lastChildIndex ? 0 : dot->Index() + 1);
    // The dot of the banner in view is now number 0. Setting the last index here keeps
    // SetPaginationButtons(0) from returning early as if nothing had changed; it deselects the dot
    // now numbered last and selects dot 0.
    currentDisplayedIndex = lastChildIndex;
    scrollRect->SetHorizontalNormalizedPosition(0);
    scrollRect->ForceResetCurrentTransitionDirection();
    if (RectTransform* content = RectTransform::Of(banners.Container().Get()))
        RebuildLayout(*content);
    autoSmoothScroll->SetPositionTo(0, ScrollMode::ScrollToCenterTarget);
    SetPaginationButtons(0);
    // Raised after the renumbering, so a listener that asks BannerIdAt(0) gets the banner just
    // moved to the front.
    EventShownIndexChanged(0);
    co_await NextFrame();
    scrollRect->SetEnabled(true);
    if (RectTransform* content = RectTransform::Of(banners.Container().Get()))
        RebuildLayout(*content);
}

std::string UISpecialEventSidebarSlideShow::BannerIdAt(int index) const {
    // The list keeps its own order through a wrap, so a position in it is no guide to the place in
    // the carousel. A place that no banner holds gives an empty id.
    for (const Ref<UISpecialEventSidebarBanner>& banner : banners)
        if (banner->CurrentIndex() == index)
            return banner->Id();
    return {};
}

std::string UISpecialEventSidebarSlideShow::ShownBannerId() const {
    const int shown = GetMostVisibleBannerIndex();
    const Transform* content = banners.Container().Get();
    if (shown < 0 || !content)
        return {};
    // The most visible index counts the content's children, so it is looked up among them and not
    // by a banner's number.
    const Ref<UISpecialEventSidebarBanner> banner =
        content->GetChild(shown)->GetSceneObject()->GetComponent<UISpecialEventSidebarBanner>();
    return banner ? banner->Id() : std::string();
}

REGISTER_COMPONENT(UISpecialEventSidebarBanner);
REGISTER_COMPONENT(UISpecialEventSidebarSlideShow);

} // namespace pellinor
