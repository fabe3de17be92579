#pragma once

#include "game/shop/widgets/ui_pack_purchase_popup.h"
#include "game/ui/popups/base_popup_visualizer.h"

namespace pellinor {

/// Loads the pack purchase popup and passes on its confirm, cancel and close.
class PackPurchasePopupVisualizer : public BasePopupVisualizer<UIPackPurchasePopup> {
public:
    void ShowPackPurchasePopup(UIPackPurchasePopupModel model);
    void HidePopup() override;

protected:
    void SubscribePopupEvents(UIPackPurchasePopup& popup) override;
};

} // namespace pellinor
