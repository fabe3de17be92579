#pragma once

#include "game/shop/widgets/ui_special_offers_popup.h"
#include "game/ui/pages/ui_configuration.h"
#include "game/ui/popups/base_popup_visualizer.h"

namespace pellinor {

class GameDataManager;
class MainMenuVisualizer;
class ShopManager;
class ShopSpecialOfferModelConverter;
struct PlayerProductPrice;
struct SpecialEventData;
class UIMainMenuSidebarPanel;

/// Drives the lobby's sidebar for the main menu: builds the banners of the running special events and the tiles of the
/// featured offers, keeps their ribbons of time left current when told to, relays the sidebar's touches, and loads,
/// fills and hides the special-offers popup.
class MainMenuSidebarVisualizer : public BasePopupVisualizer<UISpecialOffersPopup> {
public:
    Event<std::string> EventSpecialEventButtonClicked;
    Event<int> EventSpecialEventPaginationButtonClicked;
    /// With the product id.
    Event<const std::string&> EventOfferButtonClicked;
    Event<> EventOfferPopupButtonClicked;
    Event<> EventToShopButtonClicked;
    /// A pack's purchase button in the special-offers popup, with the product id.
    Event<const std::string&> EventOfferPurchaseButtonClicked;
    Event<> EventSpecialEventBeginDragTriggered;
    Event<int> EventSpecialEventEndDragTriggered;
    Event<int> EventSpecialEventShownIndexChanged;

    void Init() override;
    void Dispose() override;
    /// Takes the sidebar of the main menu's lobby panel; logs when there is none.
    void SetupUIPanelComponents(MainMenuVisualizer* mainMenuVisualizer);
    /// Connects the sidebar's touches once; the popup's own are connected as it arrives.
    void SubscribeSidebar();
    void UnsubscribeSidebar();
    bool HasUIMainMenuSidebarPanel() const { return static_cast<bool>(uiMainMenuSidebarPanel); }

    /// An event without both dates is left out.
    void PopulateEventBanner(const std::vector<Shared<SpecialEventData>>& events);
    /// A tile for each featured product, and last the special-offers tile when there is a popup package.
    void PopulateOfferGrid(const std::vector<Shared<PlayerProductPrice>>& featuredProducts, bool hasPopupPackage,
                           TimeSpan popupPackageRemainingTime);
    void SetEventBannerTagBar(const std::string& bannerId, TimeSpan remainingTime);
    void SetPopupPackageText(TimeSpan remainingTime);
    void AutoScrollEventBannerToIndex(int index);
    void ShowEventBanner();
    void HideEventBanner();
    void ShowOfferGrid();
    void HideOfferGrid();
    void SetActivePanel(bool isActive);
    void Depopulate();
    void DepopulateEventBanner();
    void DepopulateOfferGrid();

    /// `campaigns` maps campaign ids to their time left; their packs show soonest-ending first. Asked for while shown
    /// or loading, the popup is filled again in place.
    void ShowPopup(const Map<std::string, TimeSpan>& campaigns, int startingIndex);
    void HidePopup() override;
    void HideSpecialOfferPopup();
    /// The popup and the offer grid.
    void HideAllSpecialOffers();
    /// Shown or loading.
    bool IsShowingPopup() const { return isShowingPopup; }
    [[nodiscard]] UISpecialOffersPopupModel CreatePopupModel(const Map<std::string, TimeSpan>& campaigns,
                                                             int startingIndex) const;
    [[nodiscard]] std::vector<UISpecialOffersPopupPackModel>
    CreatePackModels(const Map<std::string, TimeSpan>& campaigns) const;

protected:
    void SubscribePopupEvents(UISpecialOffersPopup& popup) override;
    void UnsubscribePopupEvents(UISpecialOffersPopup& popup) override;

private:
    void LogError(std::string_view message) const;
    Routine HidePopupRoutine();
    void OnPopupPurchaseButtonClicked(const std::string& productId, TimeSpan) {
        EventOfferPurchaseButtonClicked(productId);
    }

    Ref<GameDataManager> gameDataManager;
    Ref<ShopManager> shopManager;
    UIConfigurationEnum currentUIConfiguration = UIConfigurationEnum::Mobile16By9;
    Owned<ShopSpecialOfferModelConverter> shopSpecialOfferModelConverter;
    Ref<UIMainMenuSidebarPanel> uiMainMenuSidebarPanel;
    RoutineSlot hidePopupRoutine;
    bool isSubscribed = false;
    bool isShowingPopup = false;
};

} // namespace pellinor
