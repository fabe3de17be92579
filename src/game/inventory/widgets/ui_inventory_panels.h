#pragma once

#include "game/backend/enums/item_enums.h"
#include "game/inventory/widgets/ui_alchemy_item_node.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace engine {
class ScrollView;
}

namespace pellinor {

class GameButton;
class UIMaterialFinder;
struct MaterialFinderDropAreaModel;

/// One tab: its button, the selection mark and the new-item dot.
class UIInventoryTab : public Component {
public:
    Event<> EventClicked;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void SetSelected(bool isSelected);
    void SetDot(bool isShown);
    bool IsDotShown() const;

private:
    Ref<GameButton> button;
    Ref<SceneObject> selected;
    Ref<SceneObject> dot;
    Ref<Text> label;
    Color selectedColor{0.357f, 0.839f, 0.949f, 1};
    Color notSelectedColor{0.949f, 0.957f, 0.98f, 1};
};

/// The inventory's tabs, one for each group in the order of `AllInventoryGroups`.
class UIItemTypeGroup : public Component {
public:
    Event<InventoryGroupEnum> EventTabPressed;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void SetSelected(InventoryGroupEnum group);
    void SetDotNotification(InventoryGroupEnum group, bool isShown);
    bool IsDotShown(InventoryGroupEnum group) const;

private:
    std::vector<Ref<UIInventoryTab>> tabs;
};

/// The item list of a tab with its sort controls and its empty state. The sort option is a button that moves to the
/// next option of the tab.
class UIInventoryGroup : public Component {
public:
    Event<int> EventItemNodeClicked;
    Event<> EventSortDirectionButtonPressed;
    Event<int> EventSortDropDownValueChanged;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnStart() override;
    void Populate(const std::vector<UIAlchemyItemNodeModel>& models);
    void Depopulate();
    void SetSelected(int index);
    void SetEmptyInventory(bool isEmpty);
    void PopulateDropDown(const std::vector<std::string>& optionKeys, int index, bool isAscending);
    void SetSortDirection(bool isAscending);
    int ShownNodeCount() const;
    const std::vector<Ref<UIAlchemyItemNode>>& Nodes() const { return nodes; }

private:
    void OnNodeClicked(const UIItemNodeClickedCallbackModel& model) { EventItemNodeClicked(model.NodeIndex); }
    void OnSortOptionClicked();

    Ref<UIAlchemyItemNode> nodeTemplate;
    Ref<Transform> nodeParent;
    Ref<engine::ScrollView> scrollRect;
    Ref<SceneObject> emptyState;
    Ref<GameButton> sortOptionButton;
    Ref<Text> sortOptionText;
    Ref<GameButton> sortDirectionButton;
    Ref<SceneObject> sortAscendingIcon;
    Ref<SceneObject> sortDescendingIcon;
    std::vector<Ref<UIAlchemyItemNode>> nodes;
    std::vector<std::string> sortOptionKeys;
    int sortOptionIndex = 0;
};

/// The shards held against those needed next: a fill and its "held/needed" text, or the maxed text when none are.
class UIInventoryShardCount : public Component {
public:
    void Describe(Fields& fields) override;
    void SetBarValue(const std::string& key, const std::string& maxedKey, float value, float maxValue);
    float FillAmount() const;

private:
    Ref<Image> fill;
    Ref<Text> countText;
};

/// What the information panel shows of the selected item.
struct UIInformationGroupModel {
    UIAlchemyItemNodeModel Node;
    std::string NameKey;
    std::string DescriptionKey;
    std::string ItemAmountTextKey = "inventory/information/item-count-text";
    std::string ItemAmountTextValue;
    std::string ShardCountBarKey = "inventory/information/shards-bar-text";
    std::string ShardCountBarMaxedKey = "inventory/information/max-shards-bar-text";
    float ShardCountBarValue = 0;
    /// Below 0 the bar is hidden.
    float ShardCountBarMaxValue = -1;
    bool IsFooterShown = false;
    bool IsFooterExtraButtonShown = false;
    /// The footer button's text.
    std::string FooterButtonKey;
    bool IsFooterButtonInteractable = true;
    std::optional<UIGenericSecondaryButtonModel> ExtraButtonModel;
};

/// The selected item: its picture, name, description, the count held, the footer buttons that use it, and the
/// how-to-get button that opens the finder of its sources.
class UIItemInformationGroup : public Component {
public:
    Event<> EventFooterButtonPressed;
    Event<> EventExtraFooterButtonPressed;
    Event<> EventHowToGetButtonPressed;

    void Describe(Fields& fields) override;
    void OnCreated() override;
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
    bool IsFooterButtonShown() const;
    bool IsFooterExtraButtonShown() const;
    bool IsHowToGetButtonShown() const;
    bool IsMaterialFinderShown() const;
    const Ref<UIGenericSecondaryButton>& ExtraFooterButton() const { return extraFooterButton; }
    const Ref<UIMaterialFinder>& MaterialFinder() const { return materialFinder; }
    const Ref<UIInventoryShardCount>& ShardCountBar() const { return shardCountBar; }

private:
    Ref<SceneObject> content;
    Ref<SceneObject> emptyContent;
    Ref<UIAlchemyItemNode> itemNode;
    Ref<Text> nameText;
    Ref<Text> descriptionText;
    Ref<Text> countText;
    Ref<UIInventoryShardCount> shardCountBar;
    Ref<SceneObject> informationFooter;
    Ref<GameButton> footerButton;
    Ref<Text> footerButtonText;
    Ref<UIGenericSecondaryButton> extraFooterButton;
    Ref<GameButton> howToGetButton;
    Ref<UIMaterialFinder> materialFinder;
};

class UIInventoryPanel : public Component {
public:
    void Describe(Fields& fields) override;
    const Ref<UIItemTypeGroup>& ItemTypeGroup() const { return itemTypeGroup; }
    const Ref<UIInventoryGroup>& InventoryGroup() const { return inventoryGroup; }
    const Ref<UIItemInformationGroup>& ItemInfoGroup() const { return itemInfoGroup; }

private:
    Ref<UIItemTypeGroup> itemTypeGroup;
    Ref<UIInventoryGroup> inventoryGroup;
    Ref<UIItemInformationGroup> itemInfoGroup;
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
