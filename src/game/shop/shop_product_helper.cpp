/*
 * Turns price lists, campaigns and purchase limits into the values and texts that a shop page
 * shows. It keeps no state: the functions work from their arguments and from managers looked up in
 * SharedContext during the call. For prices, TryGetDisplayPrice formats paid currencies itself and
 * leaves the rest to TryGetProductPriceByProductId, which finds the currency and passes it to
 * TryGetProductPrice. The three sorting functions share Sorted, and the map they return is the
 * kind TryGetProduct searches.
 */
#include "game/shop/shop_product_helper.h"

#include "engine/core/format.h"
#include "game/backend/enums/currency_id.h"
#include "game/data/player/player_shop.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/time_manager.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/shop/shop_condition_helper.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| {1}", "ShopProductHelper");
constexpr std::string_view FREE_KEY = LocalizationKeys::Shop::PRICE_FREE;

// Flattens the campaigns into product and campaign pairs, sorts the pairs, then keys them by
// product id. The pair keeps the campaign beside the product because the id alone does not tell
// which campaign offered it.
ShopProductHelper::ProductsById Sorted(const ShopManager::ProductsByCampaign& productsByCampaign, bool isByLimit,
                                       std::optional<ShopConditionEnum> condition) {
    std::vector<ShopProductHelper::ProductAndCampaign> pairs;
    for (const auto& [campaign, products] : productsByCampaign) {
        // The condition belongs to the campaign, so a campaign without it drops out with all its
        // products. Without a condition every campaign passes.
        if (condition && !campaign->Conditions().contains(*condition))
            continue;
        for (const Shared<PlayerProductPrice>& product : products)
            pairs.push_back({product, campaign});
    }
    // The sort is stable, so products with equal SortOrder stay in the order they were collected.
    std::ranges::stable_sort(pairs, [isByLimit](const auto& a, const auto& b) {
        // The limit outranks SortOrder: a sold out product with order 1 comes after an available
        // one with order 9. SortOrder decides only between two products on the same side of the
        // limit.
        if (isByLimit) {
            const bool aReached = ShopConditionHelper::IsProductReachLimit(*a.product);
            const bool bReached = ShopConditionHelper::IsProductReachLimit(*b.product);
            if (aReached != bReached)
                return !aReached;
        }
        return a.product->SortOrder < b.product->SortOrder;
    });
    ShopProductHelper::ProductsById byId;
    for (const auto& pair : pairs) {
        // A product offered by several campaigns keeps the pair that sorted first. With SortOrder
        // 3 in one campaign and 1 in another, the entry with 1 stays and the later one is ignored.
        if (!byId.contains(pair.product->ProductId))
            byId[pair.product->ProductId] = pair;
    }
    return byId;
}

// An empty key is logged and returned as it is, so the caller gets an empty text and not a
// failure. The argument named what only fills the log line.
std::string Text(const std::string& key, const PlayerProductPrice& product, std::string_view what) {
    if (key.empty()) {
        LOG.Error(": GetProductName: product[{}] not have {}", product.ProductId, what);
        return key;
    }
    return LocalizationHelper::GetLocalizedString(key);
}

} // namespace

std::optional<CurrencyId> ShopProductHelper::TryGetProductCurrency(const PriceList* priceList) {
    // An empty list names no currency either, so it is refused as a missing one is.
    if (!priceList || priceList->empty()) {
        LOG.Error(": TryGetProductCurrency : priceList is empty");
        return std::nullopt;
    }
    // The first key of the list names the currency, and further entries are not read. The result
    // holds a value for any list that is not empty, so callers still have to look at the currency
    // itself.
    return CurrencyId::FromString(priceList->begin()->first);
}

std::optional<ProductPriceInfo> ShopProductHelper::TryGetProductPriceByProductId(const std::string& productId,
                                                                                 const PriceList* priceList) {
    const std::optional<CurrencyId> currency = TryGetProductCurrency(priceList);
    if (!currency) {
        LOG.Error(": TryGetProductCurrency : priceList is empty");
        return std::nullopt;
    }
    return TryGetProductPrice(productId, *currency);
}

// Prices only the free case, CurrencyId::None, with amount 0 and the localized free text. Any
// other currency is logged and gets no price here, which is why TryGetDisplayPrice formats paid
// currencies before it falls back to this path. The product id plays no part in the result.
std::optional<ProductPriceInfo> ShopProductHelper::TryGetProductPrice(const std::string&, CurrencyId currency) {
    if (currency == CurrencyId::None)
        return ProductPriceInfo{true, 0, LocalizationHelper::GetLocalizedString(FREE_KEY)};
    LOG.Error(" : not support currency[{}]", currency.Value());
    return std::nullopt;
}

std::optional<ProductPriceInfo> ShopProductHelper::TryGetDisplayPrice(const std::string& productId,
                                                                      const PriceList* priceList) {
    // Only a recognised currency other than None is handled here. A missing or empty list, an
    // unknown currency and a free product all fall through to the last line, which logs or returns
    // the free text.
    if (priceList && !priceList->empty())
        if (const CurrencyId currency = CurrencyId::FromString(priceList->begin()->first);
            currency && currency != CurrencyId::None) {
            const float amount = priceList->begin()->second;
            const int icon = currency->SpriteIconIndex;
            // The text drops the fraction while the returned amount keeps it: 99.9 is shown as 99.
            // A negative icon index means there is no icon to embed, so the number then stands
            // alone.
            const std::string amountText = ToText(int64_t(amount), "n0");
            return ProductPriceInfo{
                false, amount,
                icon >= 0
                    ? fmt::format(fmt::runtime(CurrencyTextIconSheet::Format::CurrencyWithAmount), icon, amountText)
                    : amountText};
        }
    return TryGetProductPriceByProductId(productId, priceList);
}

std::optional<ShopProductHelper::PriceList>
ShopProductHelper::TryGetPriceListByProductId(const std::string& productId) {
    const Ref<ShopManager> shop = SharedContext::Get<ShopManager>();
    // A missing manager, missing shop data and an unknown id all end in the same log line and an
    // empty result. On success the caller receives its own copy of the list, so changing it does
    // not touch the shop data.
    if (const Shared<ShopModel> model = shop ? shop->ShopData() : nullptr) {
        if (const auto price = model->PlayerProductPriceList.find(productId);
            price != model->PlayerProductPriceList.end())
            return price->second->PriceList;
    }
    LOG.Error(": TryGetPriceListByProductId : There is no product price of id [{}]", productId);
    return std::nullopt;
}

std::optional<float> ShopProductHelper::TryGetProductDiscount(const PriceList* discounts) {
    // Having no discount is a normal case, so unlike the price lookups this returns empty without
    // logging.
    if (!discounts || discounts->empty())
        return std::nullopt;
    return discounts->begin()->second;
}

ShopProductHelper::ProductsById
ShopProductHelper::GetSortedProducts(const ShopManager::ProductsByCampaign& productsByCampaign) {
    return Sorted(productsByCampaign, true, std::nullopt);
}

ShopProductHelper::ProductsById
ShopProductHelper::GetSortedProductsWithoutLimit(const ShopManager::ProductsByCampaign* productsByCampaign) {
    if (!productsByCampaign) {
        LOG.Error(": GetSortedProductsWithoutLimit: can't get products due to missing productsByCampaign");
        return {};
    }
    // Sold out products are still included here; they are just not moved behind the others, so
    // SortOrder alone decides.
    return Sorted(*productsByCampaign, false, std::nullopt);
}

ShopProductHelper::ProductsById
ShopProductHelper::GetSortedProductsWithShopCondition(const ShopManager::ProductsByCampaign* productsByCampaign,
                                                      ShopConditionEnum condition) {
    if (!productsByCampaign) {
        LOG.Error(": GetSortedProductsWithShopCondition:can't get products due to missing productsByCampaign");
        return {};
    }
    return Sorted(*productsByCampaign, true, condition);
}

std::optional<ShopProductHelper::ProductAndCampaign>
ShopProductHelper::TryGetProduct(const std::string& productId, const ProductsById* productsById) {
    // A missing map and an id that is not in it give the same log line and the same empty result.
    if (productsById) {
        if (const auto found = productsById->find(productId); found != productsById->end())
            return found->second;
    }
    LOG.Error(": productsById | TryGetProduct: can't get products due to missing shopCampaign");
    return std::nullopt;
}

std::string ShopProductHelper::GetProductName(const PlayerProductPrice& product) {
    return Text(product.LocalizationName, product, "name");
}

std::string ShopProductHelper::GetProductDescription(const PlayerProductPrice& product) {
    return Text(product.LocalizationDescription, product, "description");
}

std::string ShopProductHelper::GetProductSummary(const PlayerProductPrice& product) {
    return Text(product.LocalizationSummary, product, "summary");
}

TimeSpan ShopProductHelper::GetExpirationTimeSpan(const PlayerShopCampaign& campaign) {
    // Outside popup packages the time left is EndDate minus the server's time, so it turns
    // negative once the date has passed. A campaign with no end date gives zero, so zero alone
    // does not prove that it has ended.
    if (!campaign.Conditions().contains(ShopConditionEnum::PopupPackage))
        return campaign.EndDate ? *campaign.EndDate - ServerNow() : TimeSpan();
    const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>();
    const Ref<TimeManager> time = SharedContext::Get<TimeManager>();
    TimeSpan remaining;
    // Both managers are tested before IsExpired is called, as the call dereferences them.
    // IsExpired also fills remaining, which is used only when it returns false; the other cases
    // give zero.
    if (!users || !time ||
        users->UserData().GetPlayerSpecialOffer().IsExpired(campaign.ShopCampaignId, *time, remaining))
        return TimeSpan();
    return remaining;
}

bool ShopProductHelper::IsAllProductsReachLimit(const PlayerShopCampaign& campaign,
                                                const Map<std::string, Shared<PlayerProductPrice>>& prices) {
    for (const std::string& productId : campaign.ProductIdList) {
        const auto price = prices.find(productId);
        if (price == prices.end()) {
            LOG.Error(": IsAllProductsReachLimit: product[{}] does not have product price data", productId);
            return true;
        }
        // One product below its limit settles the answer, so the loop stops there. A campaign with
        // no products never enters the loop and counts as fully reached.
        if (!ShopConditionHelper::IsProductReachLimit(*price->second))
            return false;
    }
    return true;
}

} // namespace pellinor
