#pragma once

#include "game/shop/shop_product_helper.h"
#include "game/shop/widgets/ui_shop_special_offer_panel.h"
#include "game/ui/pages/ui_configuration.h"

namespace pellinor {

class GameDataManager;
struct PlayerProductPrice;
struct PlayerShopCampaign;

/// Builds what an offer pack's panel shows from the shop's product and campaign: texts, limit, price button, time left
/// and the reward lines, which are capped at a height that depends on the screen configuration.
class ShopSpecialOfferModelConverter : public Object {
public:
    /// A space, a bullet and a space before each reward of the tooltip.
    static constexpr std::string_view PACK_TOOLTIP_ITME_PREFIX = " \u2022 ";

    struct RewardInfos {
        std::optional<std::string> TooltipText;
        std::optional<std::vector<UIGenericTextWithIconNodeModel>> Lines;
    };

    ShopSpecialOfferModelConverter(GameDataManager& gameDataManager, UIConfigurationEnum currentUIConfiguration);
    void Dispose() { gameDataManager = nullptr; }

    [[nodiscard]] std::optional<UISpecialOfferPackInfoModel>
    GetUIShopSpecialOfferPackInfoModel(const PlayerProductPrice& productPrice, const PlayerShopCampaign& shopCampaign);
    /// With the first pack selected when none is named.
    [[nodiscard]] std::optional<UISpecialOfferPanelModel>
    GetUIShopSpecialOfferPanelModel(const ShopProductHelper::ProductsById& productsById, std::string selectedProductId);
    UISpecialOfferPackButtonModel GetUIShopSpecialOfferPackButtonModel(const PlayerProductPrice& productPrice,
                                                                       const PlayerShopCampaign& shopCampaign,
                                                                       bool isSelected) const;
    RewardInfos GetUIRewardInfos(const PlayerProductPrice& productPrice) const;
    /// Answers whether the pack is sold out.
    static bool VerifyProductLimit(const PlayerProductPrice& productData, std::string& limitText);
    static bool IsDisableExpirationTag(TimeSpan timeSpan);
    static std::string GetPackButtonExpirationDateString(TimeSpan expirationTimeSpan);

private:
    Map<UIConfigurationEnum, float> maxLayoutHeights;
    Ref<GameDataManager> gameDataManager;
    UIConfigurationEnum currentUIConfiguration;
};

} // namespace pellinor
