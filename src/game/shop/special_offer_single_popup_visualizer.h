#pragma once

#include "game/shop/widgets/ui_special_offer_single_popup.h"
#include "game/ui/pages/ui_configuration.h"
#include "game/ui/popups/base_popup_visualizer.h"

namespace pellinor {

class GameDataManager;
class ShopManager;
class ShopSpecialOfferModelConverter;
struct PlayerShopCampaign;

/// Shows one special offer in its popup with its time left, and reports the player's choice. A second offer while the
/// popup is up repopulates it, and so does a change of language, as the pack's texts are composed here.
class SpecialOfferSinglePopupVisualizer : public BasePopupVisualizer<UISpecialOfferSinglePopup> {
public:
    Event<const std::string&, TimeSpan> EventPurchaseButtonClicked;

    void Init() override;
    void Dispose() override;
    void ShowPopup(const std::string& productId, const Shared<PlayerShopCampaign>& campaign, TimeSpan remainingTime);
    void HidePopup() override;
    /// Shown or loading.
    bool IsShowingPopup() const { return isShowingPopup; }
    bool IsHiding() const { return hideRoutine.IsRunning(); }

protected:
    void SubscribePopupEvents(UISpecialOfferSinglePopup& popup) override;
    void UnsubscribePopupEvents(UISpecialOfferSinglePopup& popup) override;

private:
    [[nodiscard]] std::optional<UISpecialOfferSinglePopupModel>
    CreatePackModel(const std::string& productId, const PlayerShopCampaign& campaign, TimeSpan remainingTime) const;
    void PopulatePopup(UISpecialOfferSinglePopup& popup, const std::string& productId,
                       const PlayerShopCampaign& campaign, TimeSpan remainingTime) const;
    Routine HidePopupRoutine();
    void FinishHide();
    void OnLanguageChanged();

    Ref<GameDataManager> gameDataManager;
    Ref<ShopManager> shopManager;
    UIConfigurationEnum currentUIConfiguration = UIConfigurationEnum::Mobile16By9;
    Owned<ShopSpecialOfferModelConverter> specialOfferModelConverter;
    RoutineSlot hideRoutine;
    bool isShowingPopup = false;
    /// The offer in the popup.
    std::string shownProductId;
    Shared<PlayerShopCampaign> shownCampaign;
};

} // namespace pellinor
