/*
 * Lays out a set of offer packs as scrolling pages and keeps the page dots, the arrow buttons and
 * the teaser corner in step with the page in view. `Populate` starts a routine that loads the
 * layouts, rents a panel for each pack, positions the scroll view and shows the popup. Page
 * changes run through the dots: an arrow switches on the neighbouring dot, whose callback sets
 * `currentIndex`, updates the buttons and scrolls. `Init` has to come before `Populate`, because
 * the routine ends early without the asset manager that `Init` fetches.
 */
#include "game/shop/widgets/ui_special_offers_popup.h"

#include "engine/ui/layout_group.h"
#include "engine/ui/toggle.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/shop/widgets/ui_special_offer_grid.h"
#include "game/ui/widgets/game_toggle.h"
#include "game/ui/widgets/ui_auto_smooth_scroll.h"

namespace pellinor {
namespace {

using ScrollMode = UIAutoSmoothScroll::UIAutoScrollingModeEnum;

} // namespace

REGISTER_COMPONENT(UISpecialOffersPopup);

void UISpecialOffersPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("packHolder", packHolder);
    fields("closeButton", closeButton);
    fields("previousButton", previousButton);
    fields("nextButton", nextButton);
    fields("toShopButton", toShopButton);
    fields("toggleGroup", toggleGroup);
    fields("togglePaginationTemplate", togglePaginationTemplate);
    fields("smoothScroll", smoothScroll);
    // A layout may lack these two, so they are checked for null wherever this class uses them.
    fields.Optional("moreOffer", moreOffer);
    fields.Optional("nextPackBanner", nextPackBanner);
}

void UISpecialOffersPopup::LogError(std::string_view message) const {
    DebugLogHelper::LogError(fmt::format("{}| {}", TypeName<UISpecialOffersPopup>(), message));
}

void UISpecialOffersPopup::Init() {
    if (isInitialized)
        return;
    isInitialized = true;
    assetManager = SharedContext::Get<AssetManager>();
    smoothScroll->Init();
    closeButton->ButtonClicked.Add(this, &UISpecialOffersPopup::OnCloseButtonClicked);
    previousButton->ButtonClicked.Add(this, &UISpecialOffersPopup::OnPreviousButtonClicked);
    nextButton->ButtonClicked.Add(this, &UISpecialOffersPopup::OnNextButtonClicked);
    toShopButton->ButtonClicked.Add(this, &UISpecialOffersPopup::OnToShopButtonClicked);
    if (nextPackBanner)
        nextPackBanner->Init();
    if (moreOffer) {
        moreOffer->Init();
        // The corner shares the next button's handler, so a touch on it turns the page and raises
        // the focus event in the same way.
        moreOffer->EventMoreOfferButtonClicked.Add(this, &UISpecialOffersPopup::OnNextButtonClicked);
    }
}

void UISpecialOffersPopup::Populate(const UISpecialOffersPopupModel& model) {
    // The routine takes its model by value, since it can outlive this call and the caller's model.
    loadRoutine.Restart(LoadRoutine(model));
}

// Every layout that the packs name is asked for at once; a layout named by several packs is loaded once.
Routine UISpecialOffersPopup::LoadRoutine(UISpecialOffersPopupModel model) {
    if (model.PackModels.empty() || !assetManager)
        co_return;
    std::vector<Shared<Handle>> waited;
    for (const UISpecialOffersPopupPackModel& pack : model.PackModels) {
        // A name seen for the first time gets a null entry here, which is what triggers the load.
        // Packs naming A, B, A cause two loads and three entries in `waited`.
        Shared<Handle>& handle = handles[pack.TemplateAssetName];
        if (!handle)
            handle = assetManager->LoadComponentAsync<UIShopSpecialOfferPackInfoPanel>(pack.TemplateAssetName);
        waited.push_back(handle);
    }
    // Null and invalid handles count as finished; otherwise one bad layout would keep the popup
    // waiting for good.
    co_await WaitUntil([waited] {
        return std::ranges::all_of(
            waited, [](const Shared<Handle>& handle) { return !handle || !handle->IsValid() || handle->IsDone(); });
    });
    // A failed layout is only logged. `ShowRoutine` leaves out the packs that need it and still
    // shows the rest.
    for (const auto& [name, handle] : handles)
        if (!handle || !handle->Component())
            LogError(
                fmt::format("LoadRoutine: Fail to load {} of {}", name, TypeName<UIShopSpecialOfferPackInfoPanel>()));
    co_await ShowRoutine(std::move(model));
}

Routine UISpecialOffersPopup::ShowRoutine(UISpecialOffersPopupModel model) {
    // The old panels go back before new ones are rented, and the member list is already empty
    // while they do.
    for (const Ref<UIShopSpecialOfferPackInfoPanel>& pack : std::exchange(instantiatedPacks, {}))
        if (pack)
            pack->Return();
    shownPackInfos.clear();
    for (const UISpecialOffersPopupPackModel& packModel : model.PackModels) {
        const Shared<Handle> handle = handles.GetOr(packModel.TemplateAssetName);
        const Ref<UIShopSpecialOfferPackInfoPanel> panelTemplate = handle ? handle->Component() : nullptr;
        if (!panelTemplate) {
            LogError(fmt::format("ShowRoutine: No layout {} of {}", packModel.TemplateAssetName,
                                 TypeName<UIShopSpecialOfferPackInfoPanel>()));
            // A skipped pack takes up no page number: if the second of three packs has no layout,
            // the third becomes page 1.
            continue;
        }
        const Ref<UIShopSpecialOfferPackInfoPanel> pack = panelTemplate->Rent(packHolder.Get());
        // A rented panel may have been set up in an earlier showing. Subscribing only alongside
        // `Init` keeps one purchase click from being reported twice.
        if (!pack->IsInitialized()) {
            pack->Init();
            pack->EventPurchaseButtonClicked.Add(this, &UISpecialOffersPopup::OnPurchaseButtonClicked);
        }
        // Both anchors sit on the same point, so the size delta is the page's actual size: an 800
        // by 600 view gives an 800 by 600 page.
        if (RectTransform* rect = RectTransform::Of(pack->GetSceneObject())) {
            // A page is as large as the view that shows it.
            rect->SetAnchors({0, 1}, {0, 1});
            rect->SetPivot({0.5f, 0.5f});
            rect->SetSizeDelta(RectTransform::Of(packHolder->Parent())->Size());
        }
        pack->GetTransform()->SetLocalScale({1, 1, 1});
        pack->GetTransform()->SetLocalRotation(Quaternion(1, 0, 0, 0));
        pack->Show();
        // The two lists grow together, so one index finds both the panel and the info of a page.
        // `ShowMoreOffer` relies on this.
        instantiatedPacks.push_back(pack);
        shownPackInfos.push_back(packModel.PackInfo);
        pack->Populate(&packModel.PackInfo);
    }
    // Past this point there is at least one page, so `maxIndex` is not below `minIndex` and the
    // clamp has a valid range.
    if (instantiatedPacks.empty())
        co_return;
    // The scroll position is worked out from the laid-out pages, so the layout has to be brought
    // up to date first.
    co_await smoothScroll->ForceUpdateCanvasAndLayout();
    maxIndex = Count(instantiatedPacks) - 1;
    // A starting page past the packs that could be shown opens on the last of them.
    const int startingIndex = std::clamp(model.StartingIndex, minIndex, maxIndex);
    smoothScroll->SetPositionTo(startingIndex, ScrollMode::ScrollToCenterTarget);
    SetupPaginations(startingIndex);
    Show();
    RaiseFocusPackChanged();
}

// Dots are made as pages need them and kept until `Dispose`; those beyond the pages are hidden.
void UISpecialOffersPopup::SetupPaginations(int startingIndex) {
    const int pageCount = Count(instantiatedPacks);
    while (Count(paginations) < pageCount) {
        const int position = Count(paginations);
        const Ref<GameToggle> dot = Instantiate(togglePaginationTemplate, toggleGroup->GetTransform());
        dot->SetActive(true);
        dot->SetGroup(toggleGroup.Get());
        // The callback captures the dot's position by value. It stays right when the dot is
        // reused, because dots keep their place in `paginations`.
        dot->EventToggleValueChanged.Add(this, [this, position](bool isOn) { OnPaginationChanged(position, isOn); });
        paginations.push_back(dot);
    }
    for (int position = 0; position < Count(paginations); ++position)
        paginations[position]->SetActive(position < pageCount);
    currentIndex = startingIndex;
    // The starting dot goes on before the others go off, so the group is not left without a
    // selected dot in between. No callback is wanted here, as it would start a smooth scroll;
    // `ShowPage` is called directly instead.
    paginations[startingIndex]->SetIsOnWithoutNotify(true);
    for (int position = 0; position < pageCount; ++position)
        if (position != startingIndex)
            paginations[position]->SetIsOnWithoutNotify(false);
    ShowPage(startingIndex);
}

void UISpecialOffersPopup::OnPaginationChanged(int position, bool isOn) {
    // Turning a page switches one dot on and another off; only the one going on decides the page.
    if (!isOn)
        return;
    currentIndex = position;
    ShowPage(position);
    smoothScroll->SmoothScrollTo(position, ScrollMode::ScrollToCenterTarget);
}

void UISpecialOffersPopup::ShowPage(int index) {
    // With a single page both limits are 0, so both arrows are hidden.
    previousButton->SetActive(index != minIndex);
    nextButton->SetActive(index != maxIndex);
    ShowMoreOffer(index);
}

// While a page follows, the corner names the next pack with its art and its time left; a touch turns to it.
void UISpecialOffersPopup::ShowMoreOffer(int index) {
    // With three pages, page 1 teases pack 2 and page 2 teases nothing. The second test keeps the
    // lookup below inside `shownPackInfos`.
    const bool hasNext = index < maxIndex && index + 1 < Count(shownPackInfos);
    // The banner is filled before the early return below, because the next pack differs on each
    // page even while the corner stays visible.
    if (hasNext && nextPackBanner) {
        const UISpecialOfferPackInfoModel& next = shownPackInfos[static_cast<size_t>(index + 1)];
        nextPackBanner->Populate({.BannerId = next.PackProductId,
                                  .LocalizedTitleText = next.PackNameString,
                                  .AtlasName = next.PackBackgroundIconAtlas,
                                  .SpriteName = next.PackBackgroundIconName,
                                  .BannerTagBarModel = {LocalizationHelper::GetLocalizedString(
                                      LocalizationKeys::Shop::SpecialOffer::PACK_BANNER_EXPIRATION,
                                      {DateTimeHelper::GetGenericDateTimeFormat(next.ExpirationTimeSpan)})}});
    }
    // Show and hide are called only when the state flips, so paging from 0 to 1 of three does not
    // show the corner again.
    if (!moreOffer || hasNext == isMoreOfferShown)
        return;
    isMoreOfferShown = hasNext;
    if (hasNext)
        moreOffer->Show();
    else
        moreOffer->Hide();
}

void UISpecialOffersPopup::OnPreviousButtonClicked() {
    if (currentIndex <= minIndex)
        return;
    // Switching the dot on runs `OnPaginationChanged`, which moves `currentIndex`. The focus event
    // has to follow, since it reads that index.
    paginations[currentIndex - 1]->SetIsOn(true);
    RaiseFocusPackChanged();
}

void UISpecialOffersPopup::OnNextButtonClicked() {
    if (currentIndex >= maxIndex)
        return;
    paginations[currentIndex + 1]->SetIsOn(true);
    RaiseFocusPackChanged();
}

// Reached from the first showing and the arrows; a touch on a dot goes through
// `OnPaginationChanged`, which does not raise this event.
void UISpecialOffersPopup::RaiseFocusPackChanged() {
    if (currentIndex < 0 || currentIndex >= Count(instantiatedPacks))
        return;
    const UIShopSpecialOfferPackInfoPanel& pack = *instantiatedPacks[currentIndex];
    EventFocusPackChanged(pack.ProductId(), pack.RemainingTimeSpan());
}

void UISpecialOffersPopup::OnPurchaseButtonClicked(const std::string& productId) {
    // The product comes from the panel that was clicked, the time from the page in view; a default
    // time span is sent if the index matches no page.
    const TimeSpan remaining = currentIndex >= 0 && currentIndex < Count(instantiatedPacks)
                                   ? instantiatedPacks[currentIndex]->RemainingTimeSpan()
                                   : TimeSpan();
    EventPurchaseButtonClicked(productId, remaining);
}

// Clears the contents of the panels but keeps them, the dots and the loaded layouts for the next
// `Populate`.
void UISpecialOffersPopup::Depopulate() {
    for (const Ref<UIShopSpecialOfferPackInfoPanel>& pack : instantiatedPacks)
        if (pack)
            pack->Depopulate();
}

void UISpecialOffersPopup::Dispose() {
    if (!isInitialized)
        return;
    // Clearing the flag makes a second call do nothing and lets `Init` set the popup up again.
    isInitialized = false;
    for (const Ref<GameButton>* button : {&closeButton, &previousButton, &nextButton, &toShopButton})
        if (*button)
            (*button)->ButtonClicked.Remove(this);
    if (moreOffer) {
        moreOffer->EventMoreOfferButtonClicked.Remove(this);
        moreOffer->Dispose();
    }
    if (nextPackBanner)
        nextPackBanner->Dispose();
    shownPackInfos.clear();
    isMoreOfferShown = false;
    // The routine is stopped before the lists are emptied, so it cannot resume and fill them
    // again.
    loadRoutine.Stop();
    for (const Ref<UIShopSpecialOfferPackInfoPanel>& pack : std::exchange(instantiatedPacks, {})) {
        if (!pack)
            continue;
        // Rented panels can be handed out again, so this popup's subscription must be gone before
        // the panel is returned.
        pack->EventPurchaseButtonClicked.Remove(this);
        pack->Dispose();
        pack->Return();
    }
    // Layouts are released only after the panels rented from them have been returned.
    for (const auto& [name, handle] : handles)
        if (handle)
            handle->Release();
    handles.clear();
    for (const Ref<GameToggle>& dot : std::exchange(paginations, {}))
        if (dot)
            Destroy(dot->GetSceneObject());
    if (smoothScroll)
        smoothScroll->Dispose();
    assetManager = nullptr;
}

} // namespace pellinor
