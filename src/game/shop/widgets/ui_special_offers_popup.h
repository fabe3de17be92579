#pragma once

#include "game/services/assets/asset_manager.h"
#include "game/shop/widgets/ui_shop_special_offer_pack_info_panel.h"
#include "game/ui/popups/popup.h"

namespace engine {
class ToggleGroup;
} // namespace engine

namespace pellinor {

class GameToggle;
class UIAutoSmoothScroll;
class UISpecialOfferPopupSidebarBanner;
class UISpecialOfferPopupSidebarMoreOffer;

struct UISpecialOffersPopupPackModel {
    /// The address of the pack's own panel layout.
    std::string TemplateAssetName;
    UISpecialOfferPackInfoModel PackInfo;
};

struct UISpecialOffersPopupModel {
    std::vector<UISpecialOffersPopupPackModel> PackModels;
    int StartingIndex = 0;
};

/// Several offer packs side by side, a page each, with page dots and previous and next buttons. Each pack is shown in
/// the layout it names; a layout is loaded once for all the packs that name it, and kept until `Dispose`. The popup
/// shows itself only once its pages are laid out, and stays hidden when no pack could be shown.
class UISpecialOffersPopup : public Popup {
public:
    /// With the time left of the page shown.
    Event<const std::string&, TimeSpan> EventPurchaseButtonClicked;
    Event<> EventCloseButtonClicked;
    Event<> EventToShopButtonClicked;
    /// When the popup is first shown, and after previous or next.
    Event<const std::string&, TimeSpan> EventFocusPackChanged;

    void Describe(Fields& fields) override;
    bool IsInitialized() const { return isInitialized; }
    /// Acts once.
    void Init();
    void Populate(const UISpecialOffersPopupModel& model);
    void Depopulate();
    /// Acts only after `Init`.
    void Dispose();

    int CurrentIndex() const { return currentIndex; }
    /// The corner that teases the next page: shown while one follows, with that pack's name, art and time left.
    const Ref<UISpecialOfferPopupSidebarMoreOffer>& MoreOffer() const { return moreOffer; }
    const Ref<UISpecialOfferPopupSidebarBanner>& NextPackBanner() const { return nextPackBanner; }
    bool IsMoreOfferShown() const { return isMoreOfferShown; }
    bool IsLoading() const { return loadRoutine.IsRunning(); }
    const std::vector<Ref<UIShopSpecialOfferPackInfoPanel>>& InstantiatedPacks() const { return instantiatedPacks; }

private:
    using Handle = AssetComponentHandle<UIShopSpecialOfferPackInfoPanel>;

    Routine LoadRoutine(UISpecialOffersPopupModel model);
    Routine ShowRoutine(UISpecialOffersPopupModel model);
    void SetupPaginations(int startingIndex);
    void OnPaginationChanged(int position, bool isOn);
    void OnPreviousButtonClicked();
    void OnNextButtonClicked();
    void OnCloseButtonClicked() { EventCloseButtonClicked(); }
    void OnToShopButtonClicked() { EventToShopButtonClicked(); }
    void OnPurchaseButtonClicked(const std::string& productId);
    void RaiseFocusPackChanged();
    void ShowPage(int index);
    void ShowMoreOffer(int index);
    void LogError(std::string_view message) const;

    Ref<RectTransform> packHolder;
    Ref<GameButton> closeButton;
    Ref<GameButton> previousButton;
    Ref<GameButton> nextButton;
    Ref<GameButton> toShopButton;
    Ref<engine::ToggleGroup> toggleGroup;
    Ref<GameToggle> togglePaginationTemplate;
    Ref<UIAutoSmoothScroll> smoothScroll;
    Ref<UISpecialOfferPopupSidebarMoreOffer> moreOffer;
    Ref<UISpecialOfferPopupSidebarBanner> nextPackBanner;
    /// The pack of each page, in page order.
    std::vector<UISpecialOfferPackInfoModel> shownPackInfos;
    bool isMoreOfferShown = false;

    Ref<AssetManager> assetManager;
    Map<std::string, Shared<Handle>> handles;
    std::vector<Ref<UIShopSpecialOfferPackInfoPanel>> instantiatedPacks;
    std::vector<Ref<GameToggle>> paginations;
    RoutineSlot loadRoutine;
    int currentIndex = 0;
    int minIndex = 0;
    int maxIndex = 0;
    bool isInitialized = false;
};

} // namespace pellinor
