/*
 * Builds the view models for the Rezozada tab's cards and drives the panel that shows them.
 * ShowRezozadaPanel resolves the panel through the main shop visualizer, has the converter turn
 * the product map into models and hands those to the panel. The panel is looked up on first use
 * and then kept, with its purchase click hooked up once and relayed through the visualizer's own
 * event. Dispose drops the panel, the converter and the main visualizer, so a later show or hide
 * finds no panel.
 */
#include "game/shop/visualizers/shop_rezozada_visualizer.h"

#include "engine/core/format.h"
#include "game/foundation/logging.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/shop/shop_condition_helper.h"
#include "game/shop/visualizers/shop_main_visualizer.h"

#include <fmt/format.h>

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "ShopRezozadaVisualizer");

} // namespace

// ---- Converter

UIShopRezozadaPanelModel
ShopRezozadaConverter::GetUIShopRezozadaPanelModel(const ShopProductHelper::ProductsById& productsById) const {
    UIShopRezozadaPanelModel model;
    // Cards follow the iteration order of the map, and an entry without a product yields no card,
    // so the model can hold fewer nodes than the map has entries.
    for (const auto& [id, entry] : productsById)
        if (entry.product)
            model.ProductNodeModels.emplace_back(GetUIShopRezozadaProductNodeModel(*entry.product));
    return model;
}

UIShopRezozadaProductNodeModel
ShopRezozadaConverter::GetUIShopRezozadaProductNodeModel(const PlayerProductPrice& product) const {
    return {GetUIShopRezozadaProductInfoModel(product), GetUIShopRezozadaProductStatusModel(product),
            GetUIShopRezozadaProductImageModel(product)};
}

UIShopRezozadaProductInfoModel
ShopRezozadaConverter::GetUIShopRezozadaProductInfoModel(const PlayerProductPrice& product) const {
    UIShopRezozadaProductInfoModel model;
    model.ProductId = product.ProductId;
    model.ProductPrice = GetProductPrice(product.ProductId, product.PriceList);
    model.RezozadaAmount = GetProductAmount(product);
    // The call fills Bonus and ExtraAmount in place through its output parameters, while its
    // result becomes HasBonus.
    model.HasBonus = TryGetProductBonus(product, model.Bonus, model.ExtraAmount);
    return model;
}

UIShopRezozadaProductStatusModel
ShopRezozadaConverter::GetUIShopRezozadaProductStatusModel(const PlayerProductPrice& product) const {
    UIShopRezozadaProductStatusModel model;
    model.HaveLimit = VerifyProductLimit(product, model.ProductLimit);
    return model;
}

UIShopRezozadaProductImageModel
ShopRezozadaConverter::GetUIShopRezozadaProductImageModel(const PlayerProductPrice& product) const {
    return {product.IconAtlas, product.IconName};
}

namespace {

/// An amount the catalogue writes as plain digits reads with its thousands grouped, as the header's do.
std::string GroupedAmount(const std::string& amount) {
    // Text that is empty, longer than 18 characters or not purely digits comes back unchanged, so
    // "x500" stays "x500". Eighteen digits always fit a signed 64-bit integer, so the parse below
    // cannot overflow and throw.
    if (amount.empty() || amount.size() > 18 ||
        !std::ranges::all_of(amount, [](char c) { return c >= '0' && c <= '9'; }))
        return amount;
    return ToText(std::stoll(amount), "N0");
}

} // namespace

bool ShopRezozadaConverter::TryGetProductBonus(const PlayerProductPrice& product, std::string& bonusText,
                                               std::string& extraAmountText) {
    // Both texts are written whatever the result is. The result depends on the bonus text alone,
    // so an extra amount without a bonus still returns false.
    bonusText = product.Bonus;
    extraAmountText = GroupedAmount(product.ExtraAmount);
    return !bonusText.empty();
}

std::string ShopRezozadaConverter::GetProductPrice(const std::string& productId,
                                                   const ShopProductHelper::PriceList& priceList) {
    // A product with no display price gives an empty text rather than an error.
    const std::optional<ProductPriceInfo> price = ShopProductHelper::TryGetDisplayPrice(productId, &priceList);
    return price ? price->PriceText : std::string();
}

std::string ShopRezozadaConverter::GetProductAmount(const PlayerProductPrice& product) {
    return GroupedAmount(product.ItemAmount);
}

// The period text comes from the pack's own first limit condition; a pack with only a restriction reads as daily.
bool ShopRezozadaConverter::VerifyProductLimit(const PlayerProductPrice& product, std::string& limitText) {
    // Without a limit the text is still written, from a default Limit, and the false result tells
    // the caller that it does not apply. With 2 purchases left of 5, the text is "2/5 " followed
    // by the period.
    const std::optional<ShopConditionHelper::Limit> limit = ShopConditionHelper::TryGetProductLimit(product);
    const ShopConditionHelper::Limit shown = limit.value_or(ShopConditionHelper::Limit{});
    limitText = fmt::format(fmt::runtime("{0}/{1} {2}"), shown.availablePurchaseLeft, shown.maxPurchaseAmount,
                            ShopConditionHelper::GetLimitConditionString(product.ShopConditions));
    return limit.has_value();
}

// ---- Visualizer

ShopRezozadaVisualizer::ShopRezozadaVisualizer(ShopMainVisualizer* mainVisualizer)
    : mainVisualizer(mainVisualizer), rezozadaConverter(std::in_place) {}

Ref<UIShopRezozadaPanel> ShopRezozadaVisualizer::GetUIShopRezozadaPanel() {
    // Later calls end here, so the lookup and Init below are not repeated while the panel is held.
    if (rezozadaPanel)
        return rezozadaPanel;
    if (!mainVisualizer) {
        LOG.Error("GetUIShopRezozadaPanel : mainVisualizer is null");
        return nullptr;
    }
    const Ref<UIShopPanel>& mainPanel = mainVisualizer->MainShopPanel();
    if (!mainPanel) {
        LOG.Error("GetUIShopRezozadaPanel : mainPanel is null");
        return nullptr;
    }
    if (!mainPanel->RezozadaPanel()) {
        LOG.Error("GetUIShopRezozadaPanel : rezozadaPanel is null");
        return nullptr;
    }
    rezozadaPanel = mainPanel->RezozadaPanel();
    rezozadaPanel->Init();
    // The flag keeps the handler from being added twice, which would relay each click twice.
    if (!isSubscribed) {
        isSubscribed = true;
        rezozadaPanel->EventPurchaseButtonClicked.Add(this, &ShopRezozadaVisualizer::OnPurchaseButtonClicked);
    }
    return rezozadaPanel;
}

void ShopRezozadaVisualizer::ShowRezozadaPanel(const ShopProductHelper::ProductsById& productsById, ShopCategoryType) {
    if (const Ref<UIShopRezozadaPanel> panel = GetUIShopRezozadaPanel(); panel && rezozadaConverter)
        panel->Show(rezozadaConverter->GetUIShopRezozadaPanelModel(productsById));
}

void ShopRezozadaVisualizer::HideRezozadaPanel() {
    // Hiding resolves the panel too, so a hide that comes first also initialises and subscribes
    // it.
    if (const Ref<UIShopRezozadaPanel> panel = GetUIShopRezozadaPanel())
        panel->Hide();
}

void ShopRezozadaVisualizer::Dispose() {
    // The handler is removed while the reference is still held. IsLive guards each use, since the
    // panel may be gone before this object is disposed.
    if (isSubscribed && rezozadaPanel.IsLive())
        rezozadaPanel->EventPurchaseButtonClicked.Remove(this);
    isSubscribed = false;
    if (rezozadaPanel.IsLive())
        rezozadaPanel->Dispose();
    rezozadaPanel = nullptr;
    rezozadaConverter.reset();
    mainVisualizer = nullptr;
}

} // namespace pellinor
