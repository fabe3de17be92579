/*
 * Drives the special-offer tab: it resolves the tab's panel through the main shop visualizer,
 * fills it with models from a converter and relays its clicks. Every public call but Dispose goes
 * through GetUIShopSpecialOfferPanel, which finds, initialises and subscribes the panel on first
 * use and quietly ends the call when there is none. The populate methods first take the
 * converter's model and then overwrite expiration times for offers that have a remaining time of
 * their own. Dispose unsubscribes before it lets the panel and converter go.
 */
#include "game/shop/visualizers/shop_special_offer_visualizer.h"

#include "game/data/game_data_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/shop/shop_special_offer_model_converter.h"
#include "game/shop/visualizers/shop_main_visualizer.h"
#include "game/ui/pages/ui_page_loader.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "ShopSpecialOfferVisualizer");

} // namespace

ShopSpecialOfferVisualizer::ShopSpecialOfferVisualizer(ShopMainVisualizer* mainVisualizer)
    : mainVisualizer(mainVisualizer) {
    // The configuration is read first because the converter takes it as an argument. Without a
    // page loader the member keeps its default, and without game data no converter is made, so
    // both populate methods return early.
    if (const Ref<UIPageLoader> pages = SharedContext::Get<UIPageLoader>())
        currentUIConfiguration = pages->CurrentUIConfiguration();
    if (const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>())
        specialOfferModelConverter = MakeOwned<ShopSpecialOfferModelConverter>(*gameData, currentUIConfiguration);
}

// Defaulted here, where the converter's full type is included; the class header only
// forward-declares it.
ShopSpecialOfferVisualizer::~ShopSpecialOfferVisualizer() = default;

Ref<UIShopSpecialOfferPanel> ShopSpecialOfferVisualizer::GetUIShopSpecialOfferPanel() {
    if (specialOfferPanel)
        return specialOfferPanel;
    // A missing main visualizer, as after Dispose, returns null without a log line, unlike a
    // missing panel below.
    if (!mainVisualizer)
        return nullptr;
    const Ref<UIShopPanel>& mainPanel = mainVisualizer->MainShopPanel();
    if (!mainPanel) {
        LOG.Error("GetUIShopSpecialOfferPanel : mainPanel is null");
        return nullptr;
    }
    if (!mainPanel->SpecialOfferPanel()) {
        LOG.Error("GetUIShopSpecialOfferPanel : specialOfferPanel is null");
        return nullptr;
    }
    specialOfferPanel = mainPanel->SpecialOfferPanel();
    specialOfferPanel->Init();
    Subscribe();
    return specialOfferPanel;
}

void ShopSpecialOfferVisualizer::Subscribe() {
    if (isSubscribed || !specialOfferPanel)
        return;
    // Set before the handlers are added and cleared in Unsubscribe, so each handler is attached at
    // most once.
    isSubscribed = true;
    specialOfferPanel->EventPackButtonClicked.Add(
        this, [this](const std::string& id) { EventSpecialOfferPackButtonClicked(id); });
    specialOfferPanel->EventPurchaseButtonClicked.Add(
        this, [this](const std::string& id) { EventPurchaseButtonClicked(id); });
}

void ShopSpecialOfferVisualizer::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    // The flag is cleared even when the panel is already gone; only a live panel has handlers to
    // remove.
    if (specialOfferPanel.IsLive()) {
        specialOfferPanel->EventPackButtonClicked.Remove(this);
        specialOfferPanel->EventPurchaseButtonClicked.Remove(this);
    }
}

void ShopSpecialOfferVisualizer::ShowSpecialOfferPanel() {
    if (const Ref<UIShopSpecialOfferPanel> panel = GetUIShopSpecialOfferPanel())
        panel->Show();
}

void ShopSpecialOfferVisualizer::HideSpecialOfferPanel() {
    if (const Ref<UIShopSpecialOfferPanel> panel = GetUIShopSpecialOfferPanel())
        panel->Hide();
}

void ShopSpecialOfferVisualizer::PopulateSpecialOfferPanel(
    const ShopProductHelper::ProductsById& productsById, const std::string& selectedProductId,
    const std::optional<Map<std::string, RemainingProductData>>& remainingPopupProducts) {
    const Ref<UIShopSpecialOfferPanel> panel = GetUIShopSpecialOfferPanel();
    if (!panel || !specialOfferModelConverter)
        return;
    std::optional<UISpecialOfferPanelModel> model =
        specialOfferModelConverter->GetUIShopSpecialOfferPanelModel(productsById, selectedProductId);
    // The player's own offers run out by their own time, not by the campaign's end.
    if (model && remainingPopupProducts) {
        // Buttons are matched by product id. One with no entry in the map keeps the date text that
        // the converter gave it.
        if (model->PackButtonModels)
            for (UISpecialOfferPackButtonModel& button : *model->PackButtonModels)
                if (const RemainingProductData* remaining = remainingPopupProducts->TryGet(button.PackProductId))
                    button.ExpirationDateString =
                        ShopSpecialOfferModelConverter::GetPackButtonExpirationDateString(remaining->RemainingTime);
        // The info area describes the selected product, so its time is looked up by
        // selectedProductId and should agree with that product's button.
        if (model->PackInfoModel)
            if (const RemainingProductData* remaining = remainingPopupProducts->TryGet(selectedProductId))
                model->PackInfoModel->ExpirationTimeSpan = remaining->RemainingTime;
    }
    // The model is passed on even when it is empty, which leaves that case to the panel.
    panel->Populate(model);
}

void ShopSpecialOfferVisualizer::PopulateSpecialOfferSelectedPack(
    const PlayerProductPrice& productPrice, const PlayerShopCampaign& shopCampaign,
    const std::optional<Map<std::string, TimeSpan>>& remainingPopupCampaigns) {
    const Ref<UIShopSpecialOfferPanel> panel = GetUIShopSpecialOfferPanel();
    if (!panel || !specialOfferModelConverter)
        return;
    std::optional<UISpecialOfferPackInfoModel> model =
        specialOfferModelConverter->GetUIShopSpecialOfferPackInfoModel(productPrice, shopCampaign);
    // The times here are keyed by campaign id, not by product id as in PopulateSpecialOfferPanel.
    // A campaign without an entry keeps the converter's time span.
    if (model && remainingPopupCampaigns)
        if (const TimeSpan* remaining = remainingPopupCampaigns->TryGet(shopCampaign.ShopCampaignId))
            model->ExpirationTimeSpan = *remaining;
    panel->PopulateInfoPanel(model);
    // The button is marked after the info is filled, and this happens even when the converter
    // returned no info model.
    panel->SetPackButtonStatus(productPrice.ProductId, true);
}

void ShopSpecialOfferVisualizer::DepopulateSpecialOfferPanel() {
    if (const Ref<UIShopSpecialOfferPanel> panel = GetUIShopSpecialOfferPanel())
        panel->Depopulate();
}

void ShopSpecialOfferVisualizer::AutoScrollToPack(const std::string& productId) {
    if (const Ref<UIShopSpecialOfferPanel> panel = GetUIShopSpecialOfferPanel())
        panel->AutoScrollToPack(productId);
}

void ShopSpecialOfferVisualizer::Dispose() {
    // Must run before the reference is cleared below, as Unsubscribe reaches the events through
    // it.
    Unsubscribe();
    if (specialOfferPanel.IsLive())
        specialOfferPanel->Dispose();
    specialOfferPanel = nullptr;
    if (specialOfferModelConverter)
        specialOfferModelConverter->Dispose();
    specialOfferModelConverter = nullptr;
    mainVisualizer = nullptr;
}

} // namespace pellinor
