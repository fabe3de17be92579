/*
 * Drives the membership tab through a panel that is looked up on first use instead of at
 * construction. Apart from Dispose, the methods reach it through GetUIShopMembershipPanel and do
 * nothing when that returns null. Nothing is queued, so prices or standings set before the shop
 * page has its panel must be set again later. Clicks travel the other way, from the panel's events
 * to this object's own.
 */
#include "game/shop/visualizers/shop_membership_visualizer.h"

#include "game/foundation/logging.h"
#include "game/shop/visualizers/shop_main_visualizer.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "ShopMembershipVisualizer");

} // namespace

// Only a successful lookup is cached, so Init and the two subscriptions run once for the panel
// found, while a failed call leaves no trace and the next one tries again.
Ref<UIShopMembershipPanel> ShopMembershipVisualizer::GetUIShopMembershipPanel() {
    if (membershipPanel)
        return membershipPanel;
    // Null after Dispose, so late calls end here quietly, whereas a missing panel further down is
    // logged as an error.
    if (!mainVisualizer)
        return nullptr;
    const Ref<UIShopPanel>& mainPanel = mainVisualizer->MainShopPanel();
    if (!mainPanel) {
        LOG.Error("GetUIShopMembershipPanel : mainPanel is null");
        return nullptr;
    }
    if (!mainPanel->MembershipPanel()) {
        LOG.Error("GetUIShopMembershipPanel : membershipPanel is null");
        return nullptr;
    }
    membershipPanel = mainPanel->MembershipPanel();
    membershipPanel->Init();
    // The lambda captures this as a plain pointer, so the subscription must not outlive this
    // object; the first argument is the key by which Dispose removes it.
    membershipPanel->EventPurchaseButtonClicked.Add(this,
                                                    [this](const std::string& id) { EventPurchaseButtonClicked(id); });
    membershipPanel->EventTooltipButtonClicked.Add(this, [this] { EventTooltipButtonClicked(); });
    return membershipPanel;
}

void ShopMembershipVisualizer::SetEssentialCardNodeData(const std::string& productId, const std::string& priceText) {
    if (const Ref<UIShopMembershipPanel> panel = GetUIShopMembershipPanel())
        panel->SetEssentialCardNodeData(productId, priceText);
}

void ShopMembershipVisualizer::SetDeluxeCardNodeData(const std::string& productId, const std::string& priceText) {
    if (const Ref<UIShopMembershipPanel> panel = GetUIShopMembershipPanel())
        panel->SetDeluxeCardNodeData(productId, priceText);
}

// The cards are tested separately, so one missing card does not stop the other. With 12 and an
// unset value, Essential receives 12 and Deluxe receives the empty optional, which is passed on
// unchanged.
void ShopMembershipVisualizer::SetCardStandings(std::optional<int> essentialDays, std::optional<int> deluxeDays) {
    const Ref<UIShopMembershipPanel> panel = GetUIShopMembershipPanel();
    if (!panel)
        return;
    if (panel->EssentialCard())
        panel->EssentialCard()->SetStanding(essentialDays);
    if (panel->DeluxeCard())
        panel->DeluxeCard()->SetStanding(deluxeDays);
}

void ShopMembershipVisualizer::Show() {
    if (const Ref<UIShopMembershipPanel> panel = GetUIShopMembershipPanel())
        panel->Show();
}

// Hiding also goes through the lookup, so if this is the first call it initialises and subscribes
// to the panel before hiding it.
void ShopMembershipVisualizer::Hide() {
    if (const Ref<UIShopMembershipPanel> panel = GetUIShopMembershipPanel())
        panel->Hide();
}

void ShopMembershipVisualizer::HideAllTooltips() {
    if (const Ref<UIShopMembershipPanel> panel = GetUIShopMembershipPanel())
        panel->HideAllTooltips();
}

// Reads the cached member directly, so a panel that was never looked up is not initialised just to
// be torn down.
void ShopMembershipVisualizer::Dispose() {
    if (membershipPanel.IsLive()) {
        membershipPanel->EventPurchaseButtonClicked.Remove(this);
        membershipPanel->EventTooltipButtonClicked.Remove(this);
    }
    // Clearing this as well as the cached panel keeps a later call from finding the panel again
    // and subscribing anew.
    mainVisualizer = nullptr;
    if (membershipPanel.IsLive())
        membershipPanel->Dispose();
    membershipPanel = nullptr;
}

} // namespace pellinor
