#pragma once

#include "game/shop/shop_product_helper.h"
#include "game/shop/special_offer_popup_manager.h"
#include "game/shop/widgets/ui_shop_special_offer_panel.h"
#include "game/ui/pages/ui_configuration.h"

namespace pellinor {

class ShopMainVisualizer;
class ShopSpecialOfferModelConverter;

/// The special-offer tab: it finds its panel in the shop page, fills the list of packs and the selected pack, with the
/// time that the player's own offers have left, and relays the pack and purchase clicks.
class ShopSpecialOfferVisualizer : public Object {
public:
    Event<const std::string&> EventSpecialOfferPackButtonClicked;
    Event<const std::string&> EventPurchaseButtonClicked;

    explicit ShopSpecialOfferVisualizer(ShopMainVisualizer* mainVisualizer);
    ~ShopSpecialOfferVisualizer() override;

    void ShowSpecialOfferPanel();
    void HideSpecialOfferPanel();
    void PopulateSpecialOfferPanel(const ShopProductHelper::ProductsById& productsById,
                                   const std::string& selectedProductId,
                                   const std::optional<Map<std::string, RemainingProductData>>& remainingPopupProducts);
    void PopulateSpecialOfferSelectedPack(const PlayerProductPrice& productPrice,
                                          const PlayerShopCampaign& shopCampaign,
                                          const std::optional<Map<std::string, TimeSpan>>& remainingPopupCampaigns);
    void DepopulateSpecialOfferPanel();
    void AutoScrollToPack(const std::string& productId);
    void Dispose();
    Ref<UIShopSpecialOfferPanel> GetUIShopSpecialOfferPanel();

private:
    void Subscribe();
    void Unsubscribe();

    Ref<ShopMainVisualizer> mainVisualizer;
    Owned<ShopSpecialOfferModelConverter> specialOfferModelConverter;
    UIConfigurationEnum currentUIConfiguration = UIConfigurationEnum::Desktop16By9;
    Ref<UIShopSpecialOfferPanel> specialOfferPanel;
    bool isSubscribed = false;
};

} // namespace pellinor
