/*
 * Loads, fills and hides the popup for one special offer. ShowPopup either refills the popup that
 * is up or loads one, and the content comes from the shop data by way of the converter. Hiding
 * runs as a routine, whose clean-up step a new offer can also run early. The product id and
 * campaign last asked for are remembered, so that a language change can compose the same pack
 * again.
 */
#include "game/shop/special_offer_single_popup_visualizer.h"

#include "game/app/game_controller.h"
#include "game/backend/models/shop_models.h"
#include "game/data/game_data_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_manager.h"
#include "game/shop/shop_manager.h"
#include "game/shop/shop_special_offer_model_converter.h"
#include "game/shop/widgets/ui_shop_special_offer_pack_info_panel.h"
#include "game/ui/pages/ui_page_enum.h"
#include "game/ui/pages/ui_page_loader.h"

namespace pellinor {
namespace {

constexpr Logger LOG = Logger("SpecialOfferSinglePopupVisualizer| ").On(LogChannel::All);

} // namespace

void SpecialOfferSinglePopupVisualizer::Init() {
    BasePopupVisualizer::Init();
    gameDataManager = SharedContext::Get<GameDataManager>();
    if (const Ref<GameController> game = SharedContext::Get<GameController>())
        shopManager = game->GetShopManager().Get();
    // The configuration has to be known before the converter is made, because the converter is
    // given its value at construction.
    if (const Ref<UIPageLoader> pages = SharedContext::Get<UIPageLoader>())
        currentUIConfiguration = pages->CurrentUIConfiguration();
    if (gameDataManager)
        specialOfferModelConverter =
            MakeOwned<ShopSpecialOfferModelConverter>(*gameDataManager, currentUIConfiguration);
    if (const Ref<LocalizationManager> localization = SharedContext::Get<LocalizationManager>())
        localization->DataUpdated.Add(this, &SpecialOfferSinglePopupVisualizer::OnLanguageChanged);
}

void SpecialOfferSinglePopupVisualizer::Dispose() {
    if (const Ref<LocalizationManager> localization = SharedContext::Get<LocalizationManager>())
        localization->DataUpdated.Remove(this);
    // The routine is stopped before the popup goes, so its clean-up cannot run on a disposed
    // visualizer.
    hideRoutine.Stop();
    if (const Ref<UISpecialOfferSinglePopup> popup = CurrentPopup())
        popup->Dispose();
    isShowingPopup = false;
    shownCampaign = nullptr;
    gameDataManager = nullptr;
    shopManager = nullptr;
    if (specialOfferModelConverter)
        specialOfferModelConverter->Dispose();
    specialOfferModelConverter = nullptr;
    BasePopupVisualizer::Dispose();
}

// An offer asked for while the last one is still hiding first finishes that hiding, so that the old clean-up cannot
// take the popup of the new offer away.
void SpecialOfferSinglePopupVisualizer::ShowPopup(const std::string& productId,
                                                  const Shared<PlayerShopCampaign>& campaign, TimeSpan remainingTime) {
    if (!campaign)
        return;
    shownProductId = productId;
    shownCampaign = campaign;
    if (hideRoutine.IsRunning()) {
        hideRoutine.Stop();
        FinishHide();
    }
    // A popup already up is refilled in place: it is not shown again and raises no success event.
    // When the flag is set but there is no popup yet, the call goes on to load.
    if (isShowingPopup) {
        if (const Ref<UISpecialOfferSinglePopup> popup = CurrentPopup()) {
            PopulatePopup(*popup, productId, *campaign, remainingTime);
            return;
        }
    }
    isShowingPopup = true;
    // The offer is captured by value, because the references passed in need not outlive a load
    // that ends later. A failed load clears the flag, so that the visualizer does not count as
    // showing.
    LoadPopup(Bind(this, [this, productId, campaign, remainingTime](const Ref<UISpecialOfferSinglePopup>& popup) {
        if (!popup) {
            isShowingPopup = false;
            return;
        }
        PopulatePopup(*popup, productId, *campaign, remainingTime);
        popup->Show();
        RaiseEventPopupSuccessed();
    }));
}

void SpecialOfferSinglePopupVisualizer::PopulatePopup(UISpecialOfferSinglePopup& popup, const std::string& productId,
                                                      const PlayerShopCampaign& campaign,
                                                      TimeSpan remainingTime) const {
    popup.Init();
    if (const std::optional<UISpecialOfferSinglePopupModel> model = CreatePackModel(productId, campaign, remainingTime))
        popup.Populate(*model);
}

// Shop data, product, page, asset name and pack info are all required. The first one missing ends
// the call without a model, and PopulatePopup then skips the fill.
std::optional<UISpecialOfferSinglePopupModel>
SpecialOfferSinglePopupVisualizer::CreatePackModel(const std::string& productId, const PlayerShopCampaign& campaign,
                                                   TimeSpan remainingTime) const {
    const ShopModel* shop = shopManager ? shopManager->ShopData().Get() : nullptr;
    if (!shop) {
        LOG.Error("GetShopData: ShopData is null");
        return std::nullopt;
    }
    const Shared<PlayerProductPrice> product = shop->PlayerProductPriceList.GetOr(productId);
    if (!product) {
        LOG.Error("CreatePackModel: Cannot find product price for id {}", productId);
        return std::nullopt;
    }
    const UIPageEnum page = UIPageEnum::FromString(product->AssetPageId);
    if (!page) {
        LOG.Error("CreatePackModel: Cannot find UIPageEnum for page id <{}>", product->AssetPageId);
        return std::nullopt;
    }
    const std::optional<std::string> assetName = page->TryGetAssetName(currentUIConfiguration);
    if (!assetName) {
        LOG.Error("CreatePackModel : Unable to get asset name of page Id {}", page.Value());
        return std::nullopt;
    }
    std::optional<UISpecialOfferPackInfoModel> info =
        specialOfferModelConverter ? specialOfferModelConverter->GetUIShopSpecialOfferPackInfoModel(*product, campaign)
                                   : std::nullopt;
    if (!info)
        return std::nullopt;
    // The caller's time replaces the one the converter worked out from the campaign, which lets a
    // language change pass in the countdown's current value.
    info->ExpirationTimeSpan = remainingTime;
    return UISpecialOfferSinglePopupModel{*assetName, std::move(*info)};
}

// The pack is composed again in the new language; its countdown goes on from where it stands.
void SpecialOfferSinglePopupVisualizer::OnLanguageChanged() {
    const Ref<UISpecialOfferSinglePopup> popup = isShowingPopup ? CurrentPopup() : nullptr;
    if (!popup || !popup->CurrentPack() || !shownCampaign)
        return;
    PopulatePopup(*popup, shownProductId, *shownCampaign, popup->CurrentPack()->RemainingTimeSpan());
}

void SpecialOfferSinglePopupVisualizer::HidePopup() {
    const Ref<UISpecialOfferSinglePopup> popup = CurrentPopup();
    if (!popup)
        return;
    // The flag falls before the hiding is over, so a language change in between no longer refills
    // the popup. The base clean-up is left to the routine.
    isShowingPopup = false;
    hideRoutine.Restart(HidePopupRoutine());
}

Routine SpecialOfferSinglePopupVisualizer::HidePopupRoutine() {
    if (const Ref<UISpecialOfferSinglePopup> popup = CurrentPopup()) {
        popup->Hide();
        co_await popup->WaitHideAndSetDisable();
    }
    FinishHide();
}

// Reached at the end of the routine, or straight from ShowPopup when a new offer cuts the hiding
// short. The base version is named in full because this class's own HidePopup would start the
// routine again.
void SpecialOfferSinglePopupVisualizer::FinishHide() {
    if (const Ref<UISpecialOfferSinglePopup> popup = CurrentPopup()) {
        popup->Depopulate();
        popup->Dispose();
    }
    BasePopupVisualizer::HidePopup();
}

// Both handlers are registered under this object, so the removal below needs no more than the same
// pointer.
void SpecialOfferSinglePopupVisualizer::SubscribePopupEvents(UISpecialOfferSinglePopup& popup) {
    popup.EventPurchaseButtonClicked.Relay(this, EventPurchaseButtonClicked);
    popup.EventCancelButtonClicked.Add(this, &SpecialOfferSinglePopupVisualizer::RaiseEventCancelButtonClicked);
}

void SpecialOfferSinglePopupVisualizer::UnsubscribePopupEvents(UISpecialOfferSinglePopup& popup) {
    popup.EventPurchaseButtonClicked.Remove(this);
    popup.EventCancelButtonClicked.Remove(this);
}

} // namespace pellinor
