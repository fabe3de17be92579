#pragma once

#include "game/backend/enums/item_enums.h"
#include "game/inventory/widgets/ui_inventory_item_list.h"
#include "game/inventory/widgets/ui_item_sort.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

class GameButton;
class UIMaterialFinder;
struct MaterialFinderDropAreaModel;

/// One tab of the inventory: its name and icon, the dot, and an expiry tag. The group it stands for is set on the page.
class UIInventoryItemTypeTab : public Component {
public:
    Event<InventoryGroupEnum> EventButtonPressed;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    /// Read from the page's text every time.
    InventoryGroupEnum Type() const { return InventoryGroupEnum::FromString(type); }
    void SetTabColor(const Color& color);
    void SetActiveNotification(bool isActive);
    void SetActiveExpireTag(bool isActive);
    void SetExpireText(const std::string& text);
    void SetSelectedMark(bool isSelected);

private:
    Ref<GameButton> button;
    Ref<Text> tabNameText;
    Ref<Text> icon;
    Ref<SceneObject> notification;
    Ref<SceneObject> expireTag;
    Ref<Text> expireText;
    Ref<SceneObject> selectedMark;
    std::string type;
};

/// The inventory's tabs, one for each tab group.
class UIItemTypeGroup : public Component {
public:
    Event<InventoryGroupEnum> EventTabPressed;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnDestroyed() override;
    void SetSelectedType(InventoryGroupEnum group);
    void SetActiveNotification(InventoryGroupEnum group, bool isActive);
    bool ContainsTabType(InventoryGroupEnum group) const;
    [[nodiscard]] Ref<UIInventoryItemTypeTab> GetTabOfType(InventoryGroupEnum group) const;

private:
    void OnTabPressed(InventoryGroupEnum group) { EventTabPressed(group); }

    Color defaultColor{0.949f, 0.957f, 0.98f, 1};
    Color selectedColor{0.357f, 0.839f, 0.949f, 1};
    std::vector<Ref<UIInventoryItemTypeTab>> itemTypeTabs;
};

/// A tab's items with the sort control, or the empty view.
class UIInventoryGroup : public Component {
public:
    void Describe(Fields& fields) override;
    const Ref<UIInventoryItemList>& ItemList() const { return itemList; }
    const Ref<UIItemSort>& ItemSort() const { return itemSortGroup; }
    void SetEmptyInventory(bool isEmpty);
    void Populate(const std::vector<std::optional<UIInventoryItemNodeModel>>* nodeModels);
    void PopulateDropDown(const std::vector<std::string>& dropDownTexts, int currentIndex, bool isSortAscending);
    void SetSortDirection(bool isAscending);
    void DePopulate();

private:
    Ref<UIInventoryItemList> itemList;
    Ref<SceneObject> emptyInventoryGroup;
    Ref<UIItemSort> itemSortGroup;
};

/// The shards held against those needed next: a fill and its "held/needed" text, or the maxed text when none are.
class UIInventoryShardCount : public Component {
public:
    void Describe(Fields& fields) override;
    void SetBarValue(float value);
    void SetShardCountText(const std::string& key, const std::vector<std::string>& values);
    float FillAmount() const;

private:
    Ref<Image> bar;
    Ref<Text> shardCountText;
};

/// What the information panel shows of the selected item.
struct UIInformationGroupModel {
    std::string HeaderText;
    std::string ItemSpriteName;
    std::string ItemSpriteAtlas;
    std::string ItemBgSpriteName;
    std::string ItemBgSpriteAtlas;
    std::string ItemAmountTextKey;
    std::string ItemAmountTextValue;
    std::string ShardCountBarKey;
    std::string ShardCountBarMaxedKey;
    float ShardCountBarValue = 0;
    /// Below 0 the bar is hidden.
    float ShardCountBarMaxValue = -1;
    std::string ItemDescriptionText;
    std::string ItemStoryTextFirstHalf;
    std::string ItemStoryTextSecondHalf;
    bool IsFooterShown = false;
    bool IsFooterExtraButtonShown = false;
    std::optional<UIGenericSecondaryButtonModel> ButtonModel;
    std::optional<UIGenericSecondaryButtonModel> ExtraButtonModel;
};

/// The selected item: its picture, name, description, the count held, the footer buttons that use it, and the
/// how-to-get button that opens the finder of its sources.
class UIItemInformationGroup : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnDestroyed() override;
    void Populate(const UIInformationGroupModel& model);
    /// The information replaces the no-selection view, and the finder is closed.
    void SetItemSelected(bool isSelected);
    void SetUseButtonInteractable(bool isInteractable);
    void SetShowFooter(bool isActive);
    void SetShowFooterExtraButton(bool isActive);
    void SetShardCountBarActive(bool isActive);
    void SetShardCountBarValue(const std::string& key, const std::string& maxedKey, float value, float maxValue);
    bool IsShardCountBarShown() const;
    void SetHowToGetButtonActive(bool isActive);
    /// The finder lies over the whole screen, outside the panel; the screen hands it over once loaded.
    void SetMaterialFinder(UIMaterialFinder* finder);
    void PopulateMaterialFinder(const MaterialFinderDropAreaModel& model);
    void DePopulateMaterialFinder();
    void SetMaterialFinderActive(bool isActive);
    void ToggleMaterialFinderActive();
    virtual void DePopulate();
    bool IsFooterButtonShown() const;
    bool IsFooterExtraButtonShown() const;
    bool IsHowToGetButtonShown() const;
    bool IsMaterialFinderShown() const;
    const Ref<UIGenericSecondaryButton>& FooterButton() const { return footerButton; }
    const Ref<UIGenericSecondaryButton>& ExtraFooterButton() const { return extraFooterButton; }
    const Ref<GameButton>& HowToGetButton() const { return howToGetButton; }
    const Ref<UIMaterialFinder>& MaterialFinder() const { return materialFinder; }
    const Ref<UIInventoryShardCount>& ShardCountBar() const { return shardCountBar; }

private:
    void SetText(const Ref<Text>& text, const std::string& key);

    Ref<SceneObject> noSelectedItemGroup;
    Ref<SceneObject> informationViewPort;
    Ref<SceneObject> informationFooter;
    Ref<Text> headerText;
    Ref<Image> itemImageBg;
    Ref<Image> itemImage;
    Ref<Text> itemAmountText;
    Ref<GameButton> howToGetButton;
    Ref<UIMaterialFinder> materialFinder;
    Ref<UIInventoryShardCount> shardCountBar;
    Ref<Text> itemDescriptionText;
    Ref<Text> itemStoryTextFirstHalf;
    Ref<Text> itemStoryTextSecondHalf;
    Ref<UIGenericSecondaryButton> footerButton;
    Ref<UIGenericSecondaryButton> extraFooterButton;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    bool isFocusGroupVersion = false;
};

/// The inventory screen's three areas, and the panel its toasts show on.
class UIInventoryPanel : public Component {
public:
    void Describe(Fields& fields) override;
    const Ref<UIItemTypeGroup>& ItemTypeGroup() const { return itemTypeGroup; }
    const Ref<UIInventoryGroup>& InventoryGroup() const { return inventoryGroup; }
    const Ref<UIItemInformationGroup>& ItemInformationGroup() const { return itemInformationGroup; }
    void SetActive(bool isActive);
    void SetItemInformationGroupActive(bool isActive);
    void SetItemTypeGroupActive(bool isActive);
    void SetInventoryGroupActive(bool isActive);
    void SetToastPanelActive();

private:
    Ref<UIItemInformationGroup> itemInformationGroup;
    Ref<UIItemTypeGroup> itemTypeGroup;
    Ref<UIInventoryGroup> inventoryGroup;
    Ref<SceneObject> toastPopupPanel;
};

class UIInventoryOverlayCanvas : public BaseUICanvas {
public:
    void Describe(Fields& fields) override;
    const Ref<UIInventoryPanel>& InventoryPanel() const { return inventoryPanel; }
    const Ref<UIMaterialFinder>& MaterialFinder() const { return materialFinder; }

private:
    Ref<UIInventoryPanel> inventoryPanel;
    Ref<UIMaterialFinder> materialFinder;
};

class UIInventoryCameraCanvas : public BaseUICanvas {};

} // namespace pellinor
