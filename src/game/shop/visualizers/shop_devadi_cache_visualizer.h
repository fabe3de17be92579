/*
 * Declares the pair behind the Devadi Cache pages: a converter that produces plain card and panel
 * models, and a visualizer that holds the converter and the panel. The converter's one piece of
 * state is a count for each refresh condition. Its const and static methods can't alter that map,
 * so it changes only when the panel model is built or when Dispose clears it. A question about
 * available items is therefore about pages that were converted earlier.
 */
#pragma once

#include "game/shop/shop_manager.h"
#include "game/shop/widgets/ui_shop_devadi_cache_panel.h"

namespace pellinor {

class ShopMainVisualizer;

/// Turns the Devadi Cache pages' products into card models, and counts the cards that can still be bought per
/// refresh period.
class ShopDevadiCacheConverter {
public:
    static constexpr char PRODUCT_TIER_ATLAS[] = "ShopUI_Atlas";
    static constexpr char PRODUCT_TIER_SPRITE[] = "Cache_BG-Tier_1";
    // Three placeholders: filled with 3, 5 and a word, the text reads "3/5 word".
    static constexpr char PRODUCT_LIMIT_FORMAT[] = "{0}/{1} {2}";

    // The one conversion that is not const, as it may write the counts; the card conversions below
    // it leave the converter unchanged.
    UIShopDevadiCachePanelModel
    GetUIShopDevadiCachePanelModel(const ShopManager::ProductsByCampaign& productsByCampaign,
                                   ShopConditionEnum shopCondition);
    UIShopDevadiCacheProductNodeModel GetUIShopDevadiCacheProductNodeModel(const PlayerProductPrice& product,
                                                                           ShopConditionEnum shopCondition) const;
    UIShopDevadiCacheProductInfoModel GetUIShopDevadiCacheProductInfoModel(const PlayerProductPrice& product) const;
    UIShopDevadiCacheProductStatusModel GetUIShopDevadiCacheProductStatusModel(const PlayerProductPrice& product,
                                                                               ShopConditionEnum shopCondition) const;
    UIShopDevadiCacheProductImageModel GetUIShopDevadiCacheProductImageModel(const PlayerProductPrice& product) const;
    static bool TryGetProductBonus(const std::string& bonus, std::string& bonusText);
    static std::string GetProductPrice(const std::string& productId, const Map<std::string, float>& priceList);
    static bool VerifyProductLimit(const PlayerProductPrice& product, ShopConditionEnum shopCondition,
                                   std::string& limitText);
    static bool VerifyProductCondition(ShopConditionEnum shopCondition, std::string& reason);
    static bool HasNotification(const PlayerProductPrice& product);
    static std::pair<std::string, std::string> GetProductSprite(const PlayerProductPrice& product);
    static std::pair<std::string, std::string> GetProductTierSprite(const PlayerProductPrice& product);
    bool HasShopConditionAvailableItem(ShopConditionEnum shopCondition) const;
    // The map is the converter's only data member, so after this it is back in the state of a new
    // one.
    void Dispose() { availableItemCountByShopCondition.clear(); }

private:
    Map<ShopConditionEnum, int> availableItemCountByShopCondition;
};

/// The Devadi Cache pages: it finds their panel in the shop page, fills it for one refresh period and relays the
/// cards' purchase clicks.
class ShopDevadiCacheVisualizer : public Object {
public:
    // The text is passed by reference, so a handler that needs it after the call has to copy it.
    Event<const std::string&> EventPurchaseButtonClicked;

    explicit ShopDevadiCacheVisualizer(ShopMainVisualizer* mainVisualizer);

    void PopulateDevadiCachePanel(const ShopManager::ProductsByCampaign& currentProductsByCampaign,
                                  ShopConditionEnum shopCondition);
    void ShowDevadiCachePanel();
    void HideDevadiCachePanel();
    bool HasShopConditionAvailableItem(ShopConditionEnum shopCondition) const;
    void Dispose();
    Ref<UIShopDevadiCachePanel> GetUIShopDevadiCachePanel();

private:
    Ref<ShopMainVisualizer> mainVisualizer;
    // Optional, so the converter can be created and dropped separately from the visualizer that
    // holds it.
    std::optional<ShopDevadiCacheConverter> devadiCacheConverter;
    Ref<UIShopDevadiCachePanel> devadiCachePanel;
    bool isSubscribed = false;
};

} // namespace pellinor
