#pragma once

#include <optional>

#include "game/shop/widgets/ui_shop_membership_panel.h"

namespace pellinor {

class ShopMainVisualizer;

/// The membership tab: it finds its panel in the shop page, gives its two cards their products and prices, closes
/// their tooltips and relays their clicks.
class ShopMembershipVisualizer : public Object {
public:
    Event<const std::string&> EventPurchaseButtonClicked;
    Event<> EventTooltipButtonClicked;

    explicit ShopMembershipVisualizer(ShopMainVisualizer* mainVisualizer) : mainVisualizer(mainVisualizer) {}

    void SetEssentialCardNodeData(const std::string& productId, const std::string& priceText);
    void SetDeluxeCardNodeData(const std::string& productId, const std::string& priceText);
    /// The standing line of the Essential and the Deluxe card; an empty text hides it.
    void SetCardStandings(std::optional<int> essentialDays, std::optional<int> deluxeDays);
    void Show();
    void Hide();
    void HideAllTooltips();
    void Dispose();
    Ref<UIShopMembershipPanel> GetUIShopMembershipPanel();

private:
    Ref<ShopMainVisualizer> mainVisualizer;
    Ref<UIShopMembershipPanel> membershipPanel;
};

} // namespace pellinor
