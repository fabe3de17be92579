#include "game/tasks/widgets/ui_special_event_sidebar_slide_show.h"

#include "engine/ui/image.h"

namespace pellinor {
namespace {

constexpr Color SHOWN_DOT_COLOR = Color::FromHex(0x5BD6F2);
constexpr Color OTHER_DOT_COLOR = Color::FromHex(0x9AA6C8, 0.55f);

} // namespace

void UISpecialEventSidebarSlideShow::Describe(Fields& fields) {
    banners.Describe(fields, "bannerTemplate", "bannerContainer");
    dots.Describe(fields, "dotTemplate", "dotContainer");
}

void UISpecialEventSidebarSlideShow::Init() {
    banners.OnCreated(Bind(this, [this](UISpecialEventSidebarBanner& banner) {
        banner.Init();
        banner.EventBannerButtonClicked.Relay(this, EventBannerButtonClicked);
    }));
    dots.OnCreated(Bind(this, [this](GameButton& dot) {
        dot.ButtonClicked.Add(this, [this, tapped = Ref<GameButton>(&dot)] {
            int index = 0;
            for (const Ref<GameButton>& shown : dots) {
                if (shown == tapped)
                    break;
                ++index;
            }
            ShowIndex(index);
            EventPaginationButtonClicked(index);
        });
    }));
}

void UISpecialEventSidebarSlideShow::Dispose() {
    for (const Ref<UISpecialEventSidebarBanner>& banner : banners)
        banner->Dispose();
    banners.Clear();
    dots.Clear();
}

void UISpecialEventSidebarSlideShow::Populate(const std::vector<UISidebarBannerModel>& models) {
    if (models.empty())
        return;
    count = Count(models);
    // A banner kept from an earlier showing was disposed with it, and listens again here.
    banners.Populate(models, [](UISpecialEventSidebarBanner& banner, const UISidebarBannerModel& model) {
        banner.Init();
        banner.Populate(model);
    });
    dots.Resize(count);
    ShowIndex(0);
}

void UISpecialEventSidebarSlideShow::Depopulate() {
    banners.Clear();
    dots.Clear();
    count = 0;
    currentIndex = 0;
}

void UISpecialEventSidebarSlideShow::SetBannerTagBar(const std::string& bannerId, const UIBannerTagBarModel& model) {
    for (const Ref<UISpecialEventSidebarBanner>& banner : banners)
        if (banner->Id() == bannerId)
            return banner->SetBannerTagBar(model);
}

void UISpecialEventSidebarSlideShow::AutoScrollEventBannerToIndex(int index) {
    ShowIndex(index);
}

void UISpecialEventSidebarSlideShow::ShowIndex(int index) {
    if (count == 0)
        return;
    currentIndex = std::clamp(index, 0, count - 1);
    int position = 0;
    for (const Ref<UISpecialEventSidebarBanner>& banner : banners)
        banner->SetActive(position++ == currentIndex);
    position = 0;
    for (const Ref<GameButton>& dot : dots)
        if (const Ref<Image> image = dot->GetComponent<Image>())
            image->SetColor(position++ == currentIndex ? SHOWN_DOT_COLOR : OTHER_DOT_COLOR);
}

void UISpecialEventSidebarSlideShow::OnBeginDrag(PointerEventData& /*eventData*/) {
    EventBeginDragTriggered();
}

void UISpecialEventSidebarSlideShow::OnEndDrag(PointerEventData& eventData) {
    const float distance = eventData.position.x - eventData.pressPosition.x;
    const int previous = currentIndex;
    if (count > 1 && std::abs(distance) >= DRAG_TURN_DISTANCE)
        ShowIndex((currentIndex + (distance < 0 ? 1 : count - 1)) % count);
    EventEndDragTriggered(currentIndex);
    if (currentIndex != previous)
        EventShownIndexChanged(currentIndex);
}

REGISTER_COMPONENT(UISpecialEventSidebarBanner);
REGISTER_COMPONENT(UISpecialEventSidebarSlideShow);

} // namespace pellinor
