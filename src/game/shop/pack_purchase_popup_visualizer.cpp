/*
 * Shows the pack purchase popup once it is loaded, and forwards its three button events without
 * the popup argument they carry.
 */
#include "game/shop/pack_purchase_popup_visualizer.h"

namespace pellinor {

void PackPurchasePopupVisualizer::ShowPackPurchasePopup(UIPackPurchasePopupModel model) {
    // The model is captured by copy, so it outlives this call if loading ends later. Populate runs
    // before Show, so the popup appears already filled.
    LoadAndShow(Bind(this, [model](UIPackPurchasePopup& popup) {
        popup.Init();
        popup.Populate(model);
        popup.Show();
    }));
}

void PackPurchasePopupVisualizer::HidePopup() {
    // The popup is disposed before the base hides it, and the base call runs even when there is
    // none.
    if (const Ref<UIPackPurchasePopup> popup = CurrentPopup())
        popup->Dispose();
    BasePopupVisualizer::HidePopup();
}

void PackPurchasePopupVisualizer::SubscribePopupEvents(UIPackPurchasePopup& popup) {
    subscriptions.Add(popup.EventConfirmButtonClicked, this,
                      [this](Ref<UIPackPurchasePopup>) { RaiseEventConfirmButtonClicked(); });
    subscriptions.Add(popup.EventCancelButtonClicked, this,
                      [this](Ref<UIPackPurchasePopup>) { RaiseEventCancelButtonClicked(); });
    subscriptions.Add(popup.EventCloseButtonClicked, this,
                      [this](Ref<UIPackPurchasePopup>) { RaiseEventCloseButtonClicked(); });
}

} // namespace pellinor
