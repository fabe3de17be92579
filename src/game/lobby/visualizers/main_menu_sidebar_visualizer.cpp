/*
 * Runs the main menu's sidebar, with its event banner and offer grid, and the special offers popup
 * that opens from it. The sidebar panel is borrowed from the main menu visualizer through
 * SetupUIPanelComponents, and until then the sidebar calls do nothing. The popup is loaded on
 * demand through the base class and filled with packs built from the shop's campaigns. Its state
 * is shared between isShowingPopup and hidePopupRoutine, which let ShowPopup tell an open or
 * loading popup from one that is still hiding. Init must precede popup use, because it fetches the
 * shop manager and creates the converter that builds the packs.
 */
#include "game/lobby/visualizers/main_menu_sidebar_visualizer.h"

#include "game/app/game_controller.h"
#include "game/backend/models/shop_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/task_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/lobby/visualizers/main_menu_visualizer.h"
#include "game/lobby/widgets/ui_main_menu_sidebar_panel.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/shop/shop_manager.h"
#include "game/shop/shop_special_offer_model_converter.h"
#include "game/ui/pages/ui_page_enum.h"
#include "game/ui/pages/ui_page_loader.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr std::string_view EXPIRATION_KEY = LocalizationKeys::Shop::SpecialOffer::PACK_BANNER_EXPIRATION;

// Shared by the banner tags and the popup package tile, so both word their remaining time the same
// way.
std::string GetExpirationText(TimeSpan remainingTime) {
    return LocalizationHelper::GetLocalizedString(EXPIRATION_KEY,
                                                  {DateTimeHelper::GetGenericDateTimeFormat(remainingTime)});
}

UIBannerTagBarModel CreateBannerTagBarModel(TimeSpan remainingTime) {
    return {GetExpirationText(remainingTime)};
}

} // namespace

void MainMenuSidebarVisualizer::Init() {
    BasePopupVisualizer::Init();
    gameDataManager = SharedContext::Get<GameDataManager>();
    // Each service lookup tolerates absence. Without a shop manager, CreatePackModels logs an
    // error and returns no packs, so the popup does not open.
    if (const Ref<GameController> game = SharedContext::Get<GameController>())
        shopManager = game->GetShopManager().Get();
    // Read before the converter is created, since the converter takes the configuration as an
    // argument. CreatePackModels also uses it to find each page's asset name.
    if (const Ref<UIPageLoader> pages = SharedContext::Get<UIPageLoader>())
        currentUIConfiguration = pages->CurrentUIConfiguration();
    // The converter needs a reference to the game data, so it exists only when that data does.
    // Without it every pack is skipped later on.
    if (gameDataManager)
        shopSpecialOfferModelConverter =
            MakeOwned<ShopSpecialOfferModelConverter>(*gameDataManager, currentUIConfiguration);
}

void MainMenuSidebarVisualizer::Dispose() {
    // Comes first because it needs the panel pointer, which is cleared further down.
    UnsubscribeSidebar();
    // Stopped before the popup is disposed, so that a hide waiting for its animation does not
    // resume and clean up the same popup again.
    hidePopupRoutine.Stop();
    if (const Ref<UISpecialOffersPopup> popup = CurrentPopup())
        popup->Dispose();
    isShowingPopup = false;
    if (uiMainMenuSidebarPanel)
        uiMainMenuSidebarPanel->Dispose();
    uiMainMenuSidebarPanel = nullptr;
    gameDataManager = nullptr;
    shopManager = nullptr;
    if (shopSpecialOfferModelConverter)
        shopSpecialOfferModelConverter->Dispose();
    shopSpecialOfferModelConverter = nullptr;
    // The base is disposed last, since the steps above still ask it for the current popup.
    BasePopupVisualizer::Dispose();
}

void MainMenuSidebarVisualizer::SetupUIPanelComponents(MainMenuVisualizer* mainMenuVisualizer) {
    // A null visualizer and a visualizer without a sidebar panel end alike: the error is logged
    // and nothing is subscribed.
    uiMainMenuSidebarPanel = mainMenuVisualizer ? mainMenuVisualizer->GetMainMenuSidebarPanel() : nullptr;
    if (!uiMainMenuSidebarPanel) {
        LogError("SetupUIPanelComponents: UIMainMenuSidebarPanel is null");
        return;
    }
    uiMainMenuSidebarPanel->Init();
    SubscribeSidebar();
}

void MainMenuSidebarVisualizer::SubscribeSidebar() {
    // Guards against relaying the same click twice when setup runs again, and leaves the flag
    // unset while there is no panel.
    if (isSubscribed || !uiMainMenuSidebarPanel)
        return;
    isSubscribed = true;
    UIMainMenuSidebarPanel& panel = *uiMainMenuSidebarPanel;
    // Registered under this object, the key by which UnsubscribeSidebar removes each relay; the
    // two lists have to stay matched.
    panel.EventSpecialEventButtonClicked.Relay(this, EventSpecialEventButtonClicked);
    panel.EventSpecialEventPaginationButtonClicked.Relay(this, EventSpecialEventPaginationButtonClicked);
    panel.EventOfferButtonClicked.Relay(this, EventOfferButtonClicked);
    panel.EventOfferPopupButtonClicked.Relay(this, EventOfferPopupButtonClicked);
    panel.EventSpecialEventBeginDragTriggered.Relay(this, EventSpecialEventBeginDragTriggered);
    panel.EventSpecialEventEndDragTriggered.Relay(this, EventSpecialEventEndDragTriggered);
    panel.EventSpecialEventShownIndexChanged.Relay(this, EventSpecialEventShownIndexChanged);
}

void MainMenuSidebarVisualizer::UnsubscribeSidebar() {
    // Cleared even without a panel, so a later setup can subscribe afresh.
    isSubscribed = false;
    if (UIMainMenuSidebarPanel* panel = uiMainMenuSidebarPanel) {
        panel->EventSpecialEventButtonClicked.Remove(this);
        panel->EventSpecialEventPaginationButtonClicked.Remove(this);
        panel->EventOfferButtonClicked.Remove(this);
        panel->EventOfferPopupButtonClicked.Remove(this);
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
        // An event needs both dates to be shown, though only EndDate feeds the tag bar. One
        // incomplete event is logged and skipped while the others keep their order. Null entries
        // are not expected, as the pointer is dereferenced here.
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
    // Called even when no event qualified, so the panel receives the empty list too.
    uiMainMenuSidebarPanel->PopulateEventBanner(models);
}

void MainMenuSidebarVisualizer::PopulateOfferGrid(const std::vector<Shared<PlayerProductPrice>>& featuredProducts,
                                                  bool hasPopupPackage, TimeSpan popupPackageRemainingTime) {
    if (!uiMainMenuSidebarPanel)
        return;
    UISpecialOfferGridModel model;
    // Null products are dropped silently, without the error that an incomplete event causes above.
    for (const Shared<PlayerProductPrice>& product : featuredProducts)
        if (product)
            model.OfferModels.push_back(
                {.Id = product->ProductId,
                 .LocalizedText = LocalizationHelper::GetLocalizedString(product->LocalizationName),
                 .AtlasName = product->FeaturedIconAtlas,
                 .SpriteName = product->FeaturedIconName});
    // popupPackageRemainingTime matters only when the flag is set; otherwise PopupPackageModel
    // keeps its default and the time is ignored.
    if (hasPopupPackage)
        model.PopupPackageModel =
            UISpecialOfferGridNodeModel{.LocalizedText = GetExpirationText(popupPackageRemainingTime)};
    // The model is a local whose address is passed, so the pointer is valid only for the duration
    // of this call.
    uiMainMenuSidebarPanel->PopulateOfferGrid(&model);
}

void MainMenuSidebarVisualizer::SetEventBannerTagBar(const std::string& bannerId, TimeSpan remainingTime) {
    // Renews the time on a single banner, found by the event id that PopulateEventBanner used as
    // BannerId, without rebuilding the rest.
    if (uiMainMenuSidebarPanel)
        uiMainMenuSidebarPanel->SetEventBannerTagBar(bannerId, CreateBannerTagBarModel(remainingTime));
}

void MainMenuSidebarVisualizer::SetPopupPackageText(TimeSpan remainingTime) {
    if (uiMainMenuSidebarPanel)
        uiMainMenuSidebarPanel->SetPopupPackageText(GetExpirationText(remainingTime));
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

void MainMenuSidebarVisualizer::ShowOfferGrid() {
    if (uiMainMenuSidebarPanel)
        uiMainMenuSidebarPanel->ShowOfferGrid();
}

void MainMenuSidebarVisualizer::HideOfferGrid() {
    if (uiMainMenuSidebarPanel)
        uiMainMenuSidebarPanel->HideOfferGrid();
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

void MainMenuSidebarVisualizer::DepopulateOfferGrid() {
    if (uiMainMenuSidebarPanel)
        uiMainMenuSidebarPanel->DepopulateOfferGrid();
}

// A popup still hiding finishes that first, so that its clean-up cannot take the new one away.
void MainMenuSidebarVisualizer::ShowPopup(const Map<std::string, TimeSpan>& campaigns, int startingIndex) {
    // HidePopup has already cleared isShowingPopup when this routine runs, so after the clean-up
    // control passes the next block and loads a fresh popup.
    if (hidePopupRoutine.IsRunning()) {
        hidePopupRoutine.Stop();
        if (const Ref<UISpecialOffersPopup> popup = CurrentPopup()) {
            popup->Depopulate();
            popup->Dispose();
        }
        BasePopupVisualizer::HidePopup();
    }
    if (isShowingPopup) {
        // An open popup is refilled in place with the new campaigns instead of being loaded again.
        if (const Ref<UISpecialOffersPopup> popup = CurrentPopup()) {
            UISpecialOffersPopupModel model = CreatePopupModel(campaigns, startingIndex);
            // With no pack left to show, the open popup goes rather than keep offering the packs of before.
            if (model.PackModels.empty())
                return HidePopup();
            popup->Init();
            popup->Populate(model);
            return;
        }
        // The pending callback holds its own copies of campaigns and startingIndex, taken by the
        // call that began the load.
        if (HasPopup())
            return; // still loading; it is filled when it arrives
    }
    // Set before loading starts, so that another ShowPopup during the load is recognised above and
    // does not begin a second one.
    isShowingPopup = true;
    LoadPopup(Bind(this, [this, campaigns, startingIndex](const Ref<UISpecialOffersPopup>& popup) {
        // Clearing the flag after a failed load lets the next ShowPopup try again.
        if (!popup) {
            isShowingPopup = false;
            return;
        }
        // The packs are built when the popup arrives, not when it was requested, so they reflect
        // the shop data of that moment.
        UISpecialOffersPopupModel model = CreatePopupModel(campaigns, startingIndex);
        // Without a pack the popup never shows itself; it is let go, so that the tile can open it again.
        if (model.PackModels.empty()) {
            isShowingPopup = false;
            BasePopupVisualizer::HidePopup();
            // Raised after the popup has been let go and the flag cleared, so a listener that
            // calls ShowPopup in response starts from a clean state.
            RaiseEventPopupFailed();
            return;
        }
        popup->Init();
        popup->Populate(model);
        RaiseEventPopupSuccessed();
    }));
}

UISpecialOffersPopupModel MainMenuSidebarVisualizer::CreatePopupModel(const Map<std::string, TimeSpan>& campaigns,
                                                                      int startingIndex) const {
    return {.PackModels = CreatePackModels(campaigns), .StartingIndex = startingIndex};
}

// The campaigns' packs, soonest-ending first. A pack whose page is unknown empties the whole popup.
std::vector<UISpecialOffersPopupPackModel>
MainMenuSidebarVisualizer::CreatePackModels(const Map<std::string, TimeSpan>& campaigns) const {
    // Flattens the shop's campaigns, matches them to the requested ids and makes one pack per
    // usable product. Gaps in campaign or price data cost just the entry concerned, but a page
    // problem returns an empty list and discards packs already collected.
    std::vector<UISpecialOffersPopupPackModel> packs;
    const ShopModel* shop = shopManager ? shopManager->ShopData().Get() : nullptr;
    if (!shop) {
        LogError("GetShopData: ShopData is null");
        return packs;
    }
    std::vector<Shared<PlayerShopCampaign>> shopCampaigns;
    // Campaigns are stored by category but requested by id alone, so the lists are joined for the
    // search below.
    for (const auto& [category, list] : shop->PlayerShopCampaignList)
        shopCampaigns.insert(shopCampaigns.end(), list.begin(), list.end());
    std::vector<std::pair<std::string, TimeSpan>> ordered(campaigns.begin(), campaigns.end());
    // Sorts by remaining time, and the stable sort keeps the map's order for ties. With A at 5
    // hours, B at 2 and C at 2, iterated in that order, the result is B, C, A.
    std::ranges::stable_sort(ordered, {}, [](const auto& entry) { return entry.second; });
    for (const auto& [campaignId, remaining] : ordered) {
        // The null test guards the id comparison, as the joined list may hold empty entries. If an
        // id occurs twice, the first match is used.
        const auto found = std::ranges::find_if(shopCampaigns, [&](const Shared<PlayerShopCampaign>& campaign) {
            return campaign && campaign->ShopCampaignId == campaignId;
        });
        if (found == shopCampaigns.end()) {
            LogError("CreatePackModels: Cannot find campaign data for id " + campaignId);
            continue;
        }
        const PlayerShopCampaign& campaign = **found;
        if (campaign.ProductIdList.empty()) {
            LogError("CreatePackModels: Campaign id " + campaignId + " doesn't contain product ids");
            continue;
        }
        // Products keep the order of the campaign's list, so a campaign with two valid products
        // contributes two neighbouring packs.
        for (const std::string& productId : campaign.ProductIdList) {
            const Shared<PlayerProductPrice> price = shop->PlayerProductPriceList.GetOr(productId);
            if (!price) {
                LogError("CreatePackModels: Cannot find product price for product id " + productId);
                continue;
            }
            const UIPageEnum page = UIPageEnum::FromString(price->AssetPageId);
            if (!page) {
                LogError("CreatePackModels: Cannot find UIPageEnum for page id <" + price->AssetPageId + ">");
                return {};
            }
            // A known page may still have no asset for the current UI configuration, and that
            // empties the popup just as an unknown page does.
            const std::optional<std::string> assetName = page->TryGetAssetName(currentUIConfiguration);
            if (!assetName) {
                LogError("CreatePackModels : Unable to get asset name of page Id <" + std::string(page.Value()) + ">");
                return {};
            }
            std::optional<UISpecialOfferPackInfoModel> info =
                shopSpecialOfferModelConverter
                    ? shopSpecialOfferModelConverter->GetUIShopSpecialOfferPackInfoModel(*price, campaign)
                    : std::nullopt;
            // The converter can decline a product, and a missing converter counts as declining;
            // either way the pack is skipped without a log entry here.
            if (!info)
                continue;
            // Replaces whatever the converter set with the caller's remaining time, so all packs
            // of a campaign show the value they were sorted by.
            info->ExpirationTimeSpan = remaining;
            packs.push_back({.TemplateAssetName = *assetName, .PackInfo = std::move(*info)});
        }
    }
    return packs;
}

void MainMenuSidebarVisualizer::HidePopup() {
    // A null popup means that it is still loading or that none is open. The base is asked to drop
    // it only in the first case, which the flag reveals.
    const Ref<UISpecialOffersPopup> popup = CurrentPopup();
    if (!popup) {
        // A popup still loading is dropped at once.
        if (isShowingPopup)
            BasePopupVisualizer::HidePopup();
        isShowingPopup = false;
        return;
    }
    // Cleared before the routine starts rather than when it ends, so a ShowPopup during the hide
    // does not mistake the leaving popup for an open one.
    isShowingPopup = false;
    hidePopupRoutine.Restart(HidePopupRoutine());
}

Routine MainMenuSidebarVisualizer::HidePopupRoutine() {
    if (const Ref<UISpecialOffersPopup> popup = CurrentPopup()) {
        popup->Hide();
        // Suspends until the popup has finished hiding, so its content is not removed while it can
        // still be seen.
        co_await popup->WaitHideAndSetDisable();
    }
    // Looked up again because the popup may have changed or gone during the wait; the earlier
    // reference is not reused.
    if (const Ref<UISpecialOffersPopup> popup = CurrentPopup()) {
        popup->Depopulate();
        popup->Dispose();
    }
    // The base lets the popup go last, after its content has been cleared and it has been
    // disposed.
    BasePopupVisualizer::HidePopup();
}

void MainMenuSidebarVisualizer::HideSpecialOfferPopup() {
    if (uiMainMenuSidebarPanel)
        HidePopup();
}

void MainMenuSidebarVisualizer::HideAllSpecialOffers() {
    if (!uiMainMenuSidebarPanel)
        return;
    // The popup goes through its usual hide, which may take a while, whereas the grid is told to
    // hide at once.
    HidePopup();
    uiMainMenuSidebarPanel->HideOfferGrid();
}

void MainMenuSidebarVisualizer::SubscribePopupEvents(UISpecialOffersPopup& popup) {
    // Close and purchase pass through methods of this class, while the shop button is relayed
    // straight to the outer event. All three are keyed to this object for removal below.
    popup.EventCloseButtonClicked.Add(this, &MainMenuSidebarVisualizer::RaiseEventCloseButtonClicked);
    popup.EventToShopButtonClicked.Relay(this, EventToShopButtonClicked);
    popup.EventPurchaseButtonClicked.Add(this, &MainMenuSidebarVisualizer::OnPopupPurchaseButtonClicked);
}

void MainMenuSidebarVisualizer::UnsubscribePopupEvents(UISpecialOffersPopup& popup) {
    popup.EventCloseButtonClicked.Remove(this);
    popup.EventToShopButtonClicked.Remove(this);
    popup.EventPurchaseButtonClicked.Remove(this);
}

void MainMenuSidebarVisualizer::LogError(std::string_view message) const {
    DebugLogHelper::LogError(fmt::format("MainMenuSidebarVisualizer| {}", message));
}

} // namespace pellinor
