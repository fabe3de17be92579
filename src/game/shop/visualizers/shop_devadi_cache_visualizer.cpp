/*
 * Turns the products filed under one shop condition into cards and shows them in their panel. The
 * visualizer finds the panel on first use and hands the products to the converter, which builds
 * each card's text, purchase status and images and counts the cards that can still be bought. That
 * count is kept per condition and later answers HasShopConditionAvailableItem, so a condition has
 * to be populated before it can report any items. Purchase clicks travel back out through the
 * visualizer's own event.
 */
#include "game/shop/visualizers/shop_devadi_cache_visualizer.h"

#include "game/backend/enums/shop_enums.h"
#include "game/foundation/logging.h"
#include "game/shop/shop_condition_helper.h"
#include "game/shop/shop_product_helper.h"
#include "game/shop/visualizers/shop_main_visualizer.h"

#include <fmt/format.h>

namespace pellinor {
namespace {

constexpr Logger CONVERTER_LOG("{0}| ", "ShopDevadiCacheConverter");
constexpr Logger LOG("{0}| ", "ShopDevadiCacheVisualizer");

} // namespace

// ---- Converter

UIShopDevadiCachePanelModel
ShopDevadiCacheConverter::GetUIShopDevadiCachePanelModel(const ShopManager::ProductsByCampaign& productsByCampaign,
                                                         ShopConditionEnum shopCondition) {
    // Restarts the count of this condition alone, so populating twice does not add up and other
    // conditions keep theirs. The reference taken next points into the map; the card builders
    // called in the loop are const and add no entry while it is in use.
    availableItemCountByShopCondition.erase(shopCondition);
    int& available = availableItemCountByShopCondition[shopCondition];
    available = 0;
    UIShopDevadiCachePanelModel model;
    for (const auto& [campaign, products] : productsByCampaign) {
        // A campaign takes part only if its conditions include the requested one; otherwise it is
        // left out with all its products.
        if (!campaign || !campaign->Conditions().contains(shopCondition))
            continue;
        for (const Shared<PlayerProductPrice>& product : products) {
            if (!product)
                continue;
            UIShopDevadiCacheProductNodeModel card = GetUIShopDevadiCacheProductNodeModel(*product, shopCondition);
            // A card that is locked or at its limit is shown but not counted: three products with
            // one at its limit give three cards and a count of 2.
            if (!card.ProductStatusModel.IsReachLimit && !card.ProductStatusModel.IsLock)
                ++available;
            model.ProductNodeModels.push_back(std::move(card));
        }
    }
    return model;
}

UIShopDevadiCacheProductNodeModel
ShopDevadiCacheConverter::GetUIShopDevadiCacheProductNodeModel(const PlayerProductPrice& product,
                                                               ShopConditionEnum shopCondition) const {
    // The braces fill the model by position, so the order of info, status and image has to match
    // its declaration.
    return {GetUIShopDevadiCacheProductInfoModel(product),
            GetUIShopDevadiCacheProductStatusModel(product, shopCondition),
            GetUIShopDevadiCacheProductImageModel(product)};
}

UIShopDevadiCacheProductInfoModel
ShopDevadiCacheConverter::GetUIShopDevadiCacheProductInfoModel(const PlayerProductPrice& product) const {
    UIShopDevadiCacheProductInfoModel model;
    model.ProductId = product.ProductId;
    model.ProductName = ShopProductHelper::GetProductName(product);
    model.ProductPrice = GetProductPrice(product.ProductId, product.PriceList);
    // Text and flag are set together: the call writes Bonus through its reference and returns
    // false when that text is empty.
    model.HasBonus = TryGetProductBonus(product.Bonus, model.Bonus);
    return model;
}

UIShopDevadiCacheProductStatusModel
ShopDevadiCacheConverter::GetUIShopDevadiCacheProductStatusModel(const PlayerProductPrice& product,
                                                                 ShopConditionEnum shopCondition) const {
    UIShopDevadiCacheProductStatusModel model;
    // Both Verify calls write their text into the model while returning a flag, but the flags
    // point opposite ways: true means the limit is reached in the first and the condition is met
    // in the second, hence the negation.
    model.IsReachLimit = VerifyProductLimit(product, shopCondition, model.ProductLimit);
    model.IsLock = !VerifyProductCondition(shopCondition, model.UnlockCondition);
    model.HasNotification = HasNotification(product);
    return model;
}

UIShopDevadiCacheProductImageModel
ShopDevadiCacheConverter::GetUIShopDevadiCacheProductImageModel(const PlayerProductPrice& product) const {
    const auto [productAtlas, productSprite] = GetProductSprite(product);
    const auto [bgAtlas, bgSprite] = GetProductTierSprite(product);
    return {productAtlas, productSprite, bgAtlas, bgSprite};
}

bool ShopDevadiCacheConverter::TryGetProductBonus(const std::string& bonus, std::string& bonusText) {
    bonusText = bonus;
    return !bonusText.empty();
}

// A product without a display price gets an empty price text and still keeps its card.
std::string ShopDevadiCacheConverter::GetProductPrice(const std::string& productId,
                                                      const Map<std::string, float>& priceList) {
    const std::optional<ProductPriceInfo> price = ShopProductHelper::TryGetDisplayPrice(productId, &priceList);
    return price ? price->PriceText : std::string();
}

bool ShopDevadiCacheConverter::VerifyProductLimit(const PlayerProductPrice& product, ShopConditionEnum shopCondition,
                                                  std::string& limitText) {
    ShopConditionHelper::Limit limit;
    const bool isReachLimit = ShopConditionHelper::IsProductReachLimit(product, &limit);
    // The text is built whether or not the limit is reached. Its arguments go in as purchases
    // left, maximum and condition text, so 2 left of 5 passes 2 and then 5. With fmt::runtime the
    // format is checked only when this runs, so a PRODUCT_LIMIT_FORMAT that does not fit these
    // arguments throws instead of failing to compile.
    limitText = fmt::format(fmt::runtime(PRODUCT_LIMIT_FORMAT), limit.availablePurchaseLeft, limit.maxPurchaseAmount,
                            ShopConditionHelper::GetLimitConditionString(shopCondition));
    return isReachLimit;
}

bool ShopDevadiCacheConverter::VerifyProductCondition(ShopConditionEnum, std::string& reason) {
    reason.clear();
    return true;
}

// Marks a product that is free and can still be taken. The limit is checked last, so a paid
// product or one without a price is ruled out before that.
bool ShopDevadiCacheConverter::HasNotification(const PlayerProductPrice& product) {
    const std::optional<ProductPriceInfo> price =
        ShopProductHelper::TryGetDisplayPrice(product.ProductId, &product.PriceList);
    return price && price->IsFree && !ShopConditionHelper::IsProductReachLimit(product);
}

std::pair<std::string, std::string> ShopDevadiCacheConverter::GetProductSprite(const PlayerProductPrice& product) {
    return {product.IconAtlas, product.IconName};
}

std::pair<std::string, std::string> ShopDevadiCacheConverter::GetProductTierSprite(const PlayerProductPrice& product) {
    const ProductPackTierEnum tier = ProductPackTierEnum::FromString(product.Tier);
    // A tier text that is not recognised is logged and falls back to the default sprite, so the
    // card still gets a background; both paths use the same atlas.
    if (!tier) {
        CONVERTER_LOG.Error("GetProductTierSprite: product[{0}] not have tier", product.ProductId);
        return {PRODUCT_TIER_ATLAS, PRODUCT_TIER_SPRITE};
    }
    return {PRODUCT_TIER_ATLAS, std::string(tier->PackBgSpriteName)};
}

bool ShopDevadiCacheConverter::HasShopConditionAvailableItem(ShopConditionEnum shopCondition) const {
    // TryGet is used because this method is const and a lookup must not add an entry. No entry
    // means the condition has not been populated, and the answer is then false.
    const int* count = availableItemCountByShopCondition.TryGet(shopCondition);
    return count && *count > 0;
}

// ---- Visualizer

ShopDevadiCacheVisualizer::ShopDevadiCacheVisualizer(ShopMainVisualizer* mainVisualizer)
    : mainVisualizer(mainVisualizer), devadiCacheConverter(std::in_place) {}

// Populating, showing and hiding all come through here, so whichever runs first initialises the
// panel. If a link to the panel is missing, the result is null and those calls do nothing.
Ref<UIShopDevadiCachePanel> ShopDevadiCacheVisualizer::GetUIShopDevadiCachePanel() {
    if (devadiCachePanel)
        return devadiCachePanel;
    if (!mainVisualizer) {
        LOG.Error("GetUIShopDevadiCachePanel : mainVisualizer is null");
        return nullptr;
    }
    const Ref<UIShopPanel>& mainPanel = mainVisualizer->MainShopPanel();
    if (!mainPanel) {
        LOG.Error("GetUIShopDevadiCachePanel : mainPanel is null");
        return nullptr;
    }
    if (!mainPanel->DevadiCachePanel()) {
        LOG.Error("GetUIShopDevadiCachePanel : devadiCachePanel is null");
        return nullptr;
    }
    devadiCachePanel = mainPanel->DevadiCachePanel();
    devadiCachePanel->Init();
    // One handler is added between construction and Dispose, which keeps a click from being
    // relayed twice.
    if (!isSubscribed) {
        isSubscribed = true;
        devadiCachePanel->EventPurchaseButtonClicked.Add(
            this, [this](const std::string& id) { EventPurchaseButtonClicked(id); });
    }
    return devadiCachePanel;
}

void ShopDevadiCacheVisualizer::PopulateDevadiCachePanel(
    const ShopManager::ProductsByCampaign& currentProductsByCampaign, ShopConditionEnum shopCondition) {
    // The panel is fetched first; without it the conversion is skipped and the condition's count
    // stays as it was.
    if (const Ref<UIShopDevadiCachePanel> panel = GetUIShopDevadiCachePanel(); panel && devadiCacheConverter)
        panel->Populate(devadiCacheConverter->GetUIShopDevadiCachePanelModel(currentProductsByCampaign, shopCondition));
}

void ShopDevadiCacheVisualizer::ShowDevadiCachePanel() {
    if (const Ref<UIShopDevadiCachePanel> panel = GetUIShopDevadiCachePanel())
        panel->Show();
}

void ShopDevadiCacheVisualizer::HideDevadiCachePanel() {
    if (const Ref<UIShopDevadiCachePanel> panel = GetUIShopDevadiCachePanel())
        panel->Hide();
}

// Answers from the last time the condition was populated, not from the current shop data. After
// Dispose there is no converter and the answer is false.
bool ShopDevadiCacheVisualizer::HasShopConditionAvailableItem(ShopConditionEnum shopCondition) const {
    return devadiCacheConverter && devadiCacheConverter->HasShopConditionAvailableItem(shopCondition);
}

void ShopDevadiCacheVisualizer::Dispose() {
    // The handler captures this object, so it is removed while the panel can still be reached and
    // before the panel is disposed.
    if (isSubscribed && devadiCachePanel.IsLive())
        devadiCachePanel->EventPurchaseButtonClicked.Remove(this);
    isSubscribed = false;
    if (devadiCachePanel.IsLive())
        devadiCachePanel->Dispose();
    devadiCachePanel = nullptr;
    // The converter's own Dispose has to run before the reset destroys it. The emptied member is
    // what populating and the availability query test afterwards.
    if (devadiCacheConverter)
        devadiCacheConverter->Dispose();
    devadiCacheConverter.reset();
    mainVisualizer = nullptr;
}

} // namespace pellinor
