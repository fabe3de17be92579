/*
 * Declares the converter from products to card models and the visualizer that owns it and shows
 * its results. The converter keeps no state, so its methods depend on their arguments alone. The
 * visualizer starts with no panel, fetches it on demand and works until Dispose.
 */
#pragma once

#include "game/shop/shop_product_helper.h"
#include "game/shop/widgets/ui_shop_rezozada_panel.h"

namespace pellinor {

class ShopMainVisualizer;

/// Turns the Rezozada tab's products into the models of its pack cards.
class ShopRezozadaConverter {
public:
    static constexpr char PRODUCT_LIMIT_FORMAT[] = "{0}/{1} {2}";

    UIShopRezozadaPanelModel GetUIShopRezozadaPanelModel(const ShopProductHelper::ProductsById& productsById) const;
    UIShopRezozadaProductNodeModel GetUIShopRezozadaProductNodeModel(const PlayerProductPrice& product) const;
    UIShopRezozadaProductInfoModel GetUIShopRezozadaProductInfoModel(const PlayerProductPrice& product) const;
    UIShopRezozadaProductStatusModel GetUIShopRezozadaProductStatusModel(const PlayerProductPrice& product) const;
    UIShopRezozadaProductImageModel GetUIShopRezozadaProductImageModel(const PlayerProductPrice& product) const;
    // The result says whether there is a bonus text; both output strings are overwritten either
    // way.
    static bool TryGetProductBonus(const PlayerProductPrice& product, std::string& bonusText,
                                   std::string& extraAmountText);
    static std::string GetProductPrice(const std::string& productId, const ShopProductHelper::PriceList& priceList);
    static std::string GetProductAmount(const PlayerProductPrice& product);
    static bool VerifyProductLimit(const PlayerProductPrice& product, std::string& limitText);
    void Dispose() {}
};

/// The Rezozada tab: it finds its panel in the shop page, fills it with the packs and relays their purchase clicks.
class ShopRezozadaVisualizer : public Object {
public:
    // Carries the product id of the card whose purchase button was clicked.
    Event<const std::string&> EventPurchaseButtonClicked;

    explicit ShopRezozadaVisualizer(ShopMainVisualizer* mainVisualizer);

    void ShowRezozadaPanel(const ShopProductHelper::ProductsById& productsById, ShopCategoryType shopCategory);
    void HideRezozadaPanel();
    void Dispose();
    // Returns null when the main visualizer, the shop page or the tab's panel is missing, so
    // callers must check it.
    Ref<UIShopRezozadaPanel> GetUIShopRezozadaPanel();

private:
    void OnPurchaseButtonClicked(const std::string& productId) { EventPurchaseButtonClicked(productId); }

    Ref<ShopMainVisualizer> mainVisualizer;
    // Filled by the constructor and emptied by Dispose, after which ShowRezozadaPanel has nothing
    // to convert with.
    std::optional<ShopRezozadaConverter> rezozadaConverter;
    Ref<UIShopRezozadaPanel> rezozadaPanel;
    bool isSubscribed = false;
};

} // namespace pellinor
