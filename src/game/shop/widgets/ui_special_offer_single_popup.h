#pragma once

#include "game/services/assets/asset_manager.h"
#include "game/shop/widgets/ui_shop_special_offer_pack_info_panel.h"
#include "game/ui/popups/popup.h"

namespace pellinor {

struct UISpecialOfferSinglePopupModel {
    /// The address of the pack's own panel layout.
    std::string TemplateAssetName;
    UISpecialOfferPackInfoModel PackInfo;
};

/// Puts one offer pack in front of the player, in the panel layout that the pack names, with its time left. Layouts are
/// loaded once and their panels kept until `Dispose`.
class UISpecialOfferSinglePopup : public Popup {
public:
    /// With the time left of the pack shown; zero without one.
    Event<const std::string&, TimeSpan> EventPurchaseButtonClicked;
    Event<> EventCancelButtonClicked;

    void Describe(Fields& fields) override;
    bool IsInitialized() const { return isInitialized; }
    /// Acts once.
    void Init();
    void Populate(const UISpecialOfferSinglePopupModel& model);
    void Depopulate();
    /// Acts only after `Init`.
    void Dispose();
    const Ref<UIShopSpecialOfferPackInfoPanel>& CurrentPack() const { return currentPack; }
    bool IsLoading() const { return loadRoutine.IsRunning(); }

private:
    Routine LoadAndShowPack(UISpecialOfferSinglePopupModel model);
    void OnPurchaseButtonClicked(const std::string& productId);
    void OnCancelButtonClicked() { EventCancelButtonClicked(); }

    Ref<Transform> packHolder;
    Ref<GameButton> cancelButton;
    Ref<AssetManager> assetManager;
    Map<std::string, Shared<AssetComponentHandle<UIShopSpecialOfferPackInfoPanel>>> handles;
    Map<std::string, Ref<UIShopSpecialOfferPackInfoPanel>> packs;
    RoutineSlot loadRoutine;
    Ref<UIShopSpecialOfferPackInfoPanel> currentPack;
    bool isInitialized = false;
};

} // namespace pellinor
