#pragma once

#include "game/services/assets/asset_manager.h"
#include "game/shop/widgets/ui_shop_special_offer_pack_info_panel.h"

namespace pellinor {

class UIAutoSmoothScroll;

struct UISpecialOfferPackButtonModel {
    std::string PackProductId;
    std::string PackNameString;
    std::string PackIconAtlas;
    std::string PackIconName;
    bool IsSelected = false;
    std::string ExpirationDateString;
    bool IsDisableExpirationTag = false;
};

struct UISpecialOfferPanelModel {
    std::optional<std::vector<UISpecialOfferPackButtonModel>> PackButtonModels;
    std::optional<UISpecialOfferPackInfoModel> PackInfoModel;
};

/// One pack of the special-offer tab's list: its icon, name and days left, and the mark of the selected pack.
class UIShopSpecialOfferPackButton : public Component {
public:
    Event<const std::string&> EventPackButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UISpecialOfferPackButtonModel& model);
    void SetStatus(bool isSelected);
    void Depopulate();
    void Dispose();

    const std::string& ProductId() const { return productId; }
    bool IsSelected() const { return selectedBackground && selectedBackground->IsActiveSelf(); }

private:
    void OnClicked();

    Ref<GameButton> gameButton;
    Ref<Image> packImage;
    Ref<Text> nameText;
    Ref<Text> expirationDateText;
    Ref<SceneObject> expirationTagGroup;
    Ref<SceneObject> selectedBackground;
    std::string productId;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// The special-offer tab: the list of packs on sale and, beside it, the selected pack in the layout that it names.
/// One pack panel is made for each layout and reused by every pack of that layout.
class UIShopSpecialOfferPanel : public Component {
public:
    Event<const std::string&> EventPurchaseButtonClicked;
    Event<const std::string&> EventPackButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const std::optional<UISpecialOfferPanelModel>& model);
    void PopulateInfoPanel(const std::optional<UISpecialOfferPackInfoModel>& infoModel);
    void SetPackButtonStatus(const std::string& productId, bool isSelected);
    void AutoScrollToPack(const std::string& productId);
    void Show();
    void Hide();
    void Depopulate();
    void Dispose();

    bool IsShown() const;
    bool IsLoading() const { return loadRoutine.IsRunning(); }
    const std::vector<Ref<UIShopSpecialOfferPackButton>>& PackButtons() const { return packButtons; }
    /// The pack panel now shown, if any.
    Ref<UIShopSpecialOfferPackInfoPanel> ShownPack() const;

private:
    using Handle = AssetComponentHandle<UIShopSpecialOfferPackInfoPanel>;

    void PopulatePackButtons(const std::optional<std::vector<UISpecialOfferPackButtonModel>>& models);
    Routine LoadAsset(UISpecialOfferPackInfoModel infoModel);
    int IndexOfPack(const std::string& productId) const;
    void OnPackButtonClicked(const std::string& productId);
    void OnPurchaseButtonClicked(const std::string& productId) { EventPurchaseButtonClicked(productId); }

    Ref<UIShopSpecialOfferPackButton> originalPackButton;
    Ref<Transform> packContainer;
    Ref<Transform> packInfoContainer;
    Ref<UIAutoSmoothScroll> smoothScroll;
    Ref<AssetManager> assetManager;
    std::vector<Ref<UIShopSpecialOfferPackButton>> packButtons;
    Map<std::string, Shared<Handle>> loadHandles;
    Map<std::string, Ref<UIShopSpecialOfferPackInfoPanel>> instantiatedPacks;
    RoutineSlot loadRoutine;
    bool isInitialized = false;
};

} // namespace pellinor
