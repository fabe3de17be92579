#pragma once

#include "game/data/records/item_data.h"
#include "game/inventory/widgets/ui_inventory_item_list.h"
#include "game/ui/popups/popup.h"
#include "game/ui/popups/ui_operation_cost_exchange_popup.h"

namespace pellinor {

class UIGenericSecondaryButton;
class UIHoldableButton;
class UIOperationTooltipPanel;

struct UIItemSelectionInfoModel {
    std::string PopupTitleText;
    std::vector<UIInventoryItemNodeModel> SelectableItemModels;
    bool IsRandomItemSelection = false;
};

/// The detail area of an item box: the entry chosen (or the box itself), the amounts and the quantity buttons.
struct UISelectedItemInfoModel {
    SpriteHolderTypeEnum SpriteHolderType = SpriteHolderTypeEnum::SpriteAtlas;
    std::string SpriteHolderName;
    std::string ItemIconName;
    std::string ItemBGAtlasName;
    std::string ItemBGSpriteName;
    int ItemTier = 0;
    std::string ItemNameText;
    std::string SelectedAmountText;
    std::string TotalAmountText;
    std::string OwnedAmountText;
    std::string AvailableAmountText;
    std::string BoxIconAtlasName;
    std::string BoxIconAssetName;
    UIOperationCostButtonModel ButtonModel;
    UITextWithSpriteGroupModel ConfirmButtonTextModel;
};

/// The popup that opens an item box: the box's contents as nodes, the chosen entry with its amounts, and how many
/// boxes to open.
class UIItemSelectionBoxPopup : public Popup, private UIAmountStepperButtons {
public:
    using AnswerEvent = Event<Ref<UIItemSelectionBoxPopup>>;

    Event<> EventDecreasePointerDown, EventDecreasePointerUp, EventIncreasePointerDown, EventIncreasePointerUp;
    Event<> EventMinButtonClicked, EventMaxButtonClicked;
    Event<const UIItemNodeClickedCallbackModel&> EventNodeClicked;
    AnswerEvent EventConfirmButtonClicked, EventCancelButtonClicked, EventCloseButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void PopulateItemSelection(const UIItemSelectionInfoModel& model);
    void PopulateSelectedItemDetailed(const UISelectedItemInfoModel& model);
    void SetSelectedNode(int index);
    void Depopulate();
    /// Empties the popup and lets its sprites go; `Init` makes it ready again.
    void Dispose();
    /// The box's contents; nodes are made once per index and the surplus is switched off.
    void PopulateSelectableItemNodes(const std::vector<UIInventoryItemNodeModel>& models);
    void DepopulateSelectableItemNodes();
    const Ref<UIOperationTooltipPanel>& TooltipPanel() const { return tooltipPanel; }
    const std::vector<Ref<UIAlchemyItemNode>>& Nodes() const { return nodes; }
    bool IsConfirmInteractable() const;

protected:
    void OnDestroyed() override;

private:
    void ScrollToElementInView(const RectTransform& target);
    void SetItemIcon(const UISelectedItemInfoModel& model);

    Ref<engine::ScrollView> scrollRect;
    Ref<Text> popupHeaderText;
    Ref<Text> descriptionText;
    Ref<UIAlchemyItemNode> nodeTemplate;
    Ref<Transform> nodeParent;
    Ref<Image> itemBG;
    Ref<Image> itemIcon;
    Ref<SceneObject> defaultItemSprite;
    std::vector<Ref<SceneObject>> tierStars;
    Ref<Text> itemNameText;
    Ref<Text> itemAmountText;
    Ref<Text> totalAmountText;
    Ref<Text> ownedAmountText;
    Ref<Text> availableAmountText;
    Ref<SceneObject> availableAmountGroup;
    Ref<Image> boxIcon;
    Ref<UIOperationTooltipPanel> tooltipPanel;
    std::vector<Ref<UIAlchemyItemNode>> nodes;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    bool isInitialized = false;
};

} // namespace pellinor
