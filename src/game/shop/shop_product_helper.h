#pragma once

#include "game/shop/shop_manager.h"

namespace pellinor {

/// Answers the product questions of the shop pages: prices and currencies, free products, discounts, the order of a
/// page, names and texts, a campaign's time left and whether it is sold out. It changes nothing.
class ShopProductHelper {
public:
    struct ProductAndCampaign {
        Shared<PlayerProductPrice> product;
        Shared<PlayerShopCampaign> campaign;
    };
    using ProductsById = Map<std::string, ProductAndCampaign>;
    using PriceList = Map<std::string, float>;

    [[nodiscard]] static std::optional<ProductPriceInfo> TryGetProductPriceByProductId(const std::string& productId,
                                                                                       const PriceList* priceList);
    /// `None` and false for a missing or an empty list.
    [[nodiscard]] static std::optional<CurrencyId> TryGetProductCurrency(const PriceList* priceList);
    [[nodiscard]] static std::optional<ProductPriceInfo> TryGetProductPrice(const std::string& productId,
                                                                            CurrencyId currency);
    /// The price as the shop pages show it: the free text, or the game currency's icon and amount.
    [[nodiscard]] static std::optional<ProductPriceInfo> TryGetDisplayPrice(const std::string& productId,
                                                                            const PriceList* priceList);
    [[nodiscard]] static std::optional<PriceList> TryGetPriceListByProductId(const std::string& productId);
    [[nodiscard]] static std::optional<float> TryGetProductDiscount(const PriceList* discounts);

    /// Products that can still be bought first, then by their sort order.
    static ProductsById GetSortedProducts(const ShopManager::ProductsByCampaign& productsByCampaign);
    static ProductsById GetSortedProductsWithoutLimit(const ShopManager::ProductsByCampaign* productsByCampaign);
    static ProductsById GetSortedProductsWithShopCondition(const ShopManager::ProductsByCampaign* productsByCampaign,
                                                           ShopConditionEnum condition);
    [[nodiscard]] static std::optional<ProductAndCampaign> TryGetProduct(const std::string& productId,
                                                                         const ProductsById* productsById);

    static std::string GetProductName(const PlayerProductPrice& product);
    static std::string GetProductDescription(const PlayerProductPrice& product);
    static std::string GetProductSummary(const PlayerProductPrice& product);
    /// A popup package runs out by the player's own expiry; any other campaign at its end date.
    static TimeSpan GetExpirationTimeSpan(const PlayerShopCampaign& campaign);
    static bool IsAllProductsReachLimit(const PlayerShopCampaign& campaign,
                                        const Map<std::string, Shared<PlayerProductPrice>>& prices);
};

} // namespace pellinor
