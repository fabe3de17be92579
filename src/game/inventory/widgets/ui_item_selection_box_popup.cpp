/*
 * Shows the entries of an item box as a row of nodes, with a detail area for the chosen one and
 * buttons for the amount. Init must run first, as it makes the sprite loader that the detail area
 * draws on; the nodes and the details are then filled by separate calls from ready-made models.
 * Node clicks go out through the popup's own event, and nothing in this class answers one by
 * moving the selection: that takes a call to SetSelectedNode. Depopulate empties the view but
 * keeps nodes and loader for reuse, while Dispose also gives up the loader.
 */
#include "game/inventory/widgets/ui_item_selection_box_popup.h"

#include "engine/ui/scroll_view.h"
#include "game/foundation/logging.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/tooltips.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"
#include "game/ui/widgets/ui_holdable_button.h"

namespace pellinor {
namespace {
constexpr Logger LOG("UIItemSelectionBoxPopup| ");
} // namespace

REGISTER_COMPONENT(UIItemSelectionBoxPopup);

void UIItemSelectionBoxPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("popupHeaderText", popupHeaderText);
    fields("descriptionText", descriptionText);
    fields("nodeTemplate", nodeTemplate);
    fields("nodeParent", nodeParent);
    fields("scrollRect", scrollRect);
    fields("itemBG", itemBG);
    fields("itemIcon", itemIcon);
    fields("defaultItemSprite", defaultItemSprite);
    fields("tierStars", tierStars);
    fields("itemNameText", itemNameText);
    fields("itemAmountText", itemAmountText);
    fields("totalAmountText", totalAmountText);
    fields("ownedAmountText", ownedAmountText);
    fields("availableAmountText", availableAmountText);
    fields("availableAmountGroup", availableAmountGroup);
    fields("boxIcon", boxIcon);
    DescribeStepperButtons(fields);
    fields("tooltipPanel", tooltipPanel);
}

void UIItemSelectionBoxPopup::Init() {
    // Stands ahead of the isInitialized check because Dispose drops the loader but leaves that
    // flag set. A later Init then makes a new loader and skips the rest; behind the check, a
    // reopened popup would load sprites through a null pointer.
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    if (isInitialized)
        return;
    // Nothing in this class resets the flag, so the template, the button relays and the tooltip
    // panel are set up once in the component's life.
    isInitialized = true;
    // The template is the source for the copies made in PopulateSelectableItemNodes; left on, it
    // would stand in the row as an extra entry.
    nodeTemplate->GetSceneObject()->SetActive(false);
    RelayStepperButtons(*this);
    tooltipPanel->Initialize();
}

void UIItemSelectionBoxPopup::OnDestroyed() {
    // The panel is a component of its own and may be gone before the popup is, so it is asked
    // whether it still lives.
    if (tooltipPanel.IsLive())
        tooltipPanel->Dispose();
    Popup::OnDestroyed();
}

// Fills the header and the row of entries but leaves the detail area alone, so the chosen entry
// can change without the nodes being filled again.
void UIItemSelectionBoxPopup::PopulateItemSelection(const UIItemSelectionInfoModel& model) {
    popupHeaderText->SetText(model.PopupTitleText);
    LocalizationHelper::SetLocalizedText(descriptionText.Get(), model.IsRandomItemSelection
                                                                    ? "inventory/item-selection/random-description"
                                                                    : "inventory/item-selection/choose-description");
    // A random box gives one entry a box, so the boxes held are all its owned count says.
    availableAmountGroup->SetActive(!model.IsRandomItemSelection);
    PopulateSelectableItemNodes(model.SelectableItemModels);
}

// Grows the pool to the number of models and never shrinks it. With 3 nodes held and 5 models, two
// more are made with indices 3 and 4; if 2 models follow, nodes 0 and 1 are filled and 2 to 4 are
// switched off.
void UIItemSelectionBoxPopup::PopulateSelectableItemNodes(const std::vector<UIInventoryItemNodeModel>& models) {
    while (Count(nodes) < Count(models)) {
        Ref<UIAlchemyItemNode> node = Instantiate(nodeTemplate.Get(), nodeParent.Get());
        // The count is read before push_back, so it equals the place the node is about to take,
        // the same index that SetSelectedNode compares.
        node->SetNodeIndex(Count(nodes));
        // Wired at creation and not in the fill loop below, so a reused node is not hooked up
        // again with each populate.
        node->EventNodeClicked.Relay(this, EventNodeClicked);
        nodes.push_back(node);
    }
    for (int i = 0; i < Count(nodes); ++i) {
        if (!nodes[i])
            continue;
        const bool isShown = i < Count(models);
        nodes[i]->GetSceneObject()->SetActive(isShown);
        if (isShown)
            nodes[i]->Populate(models[i]);
    }
}

// Emptied nodes stay in the list with their index and click relay, ready for the next populate.
void UIItemSelectionBoxPopup::DepopulateSelectableItemNodes() {
    for (const Ref<UIAlchemyItemNode>& node : nodes) {
        if (!node)
            continue;
        node->DePopulate();
        node->GetSceneObject()->SetActive(false);
    }
}

// Rewrites the whole detail area without comparing it to what was shown, so the model must carry
// the unchanged fields too. The button states arrive already decided; no amount is worked out
// here.
void UIItemSelectionBoxPopup::PopulateSelectedItemDetailed(const UISelectedItemInfoModel& model) {
    SetItemIcon(model);
    spriteLoader->LoadSprite(itemBG.Get(), model.ItemBGAtlasName, model.ItemBGSpriteName);
    // Stars count from 0: tier 3 lights stars 0, 1 and 2, tier 0 lights none, and a tier above the
    // number of stars lights them all.
    for (int star = 0; star < Count(tierStars); ++star)
        tierStars[star]->SetActive(star < model.ItemTier);
    itemNameText->SetText(model.ItemNameText);
    itemAmountText->SetText(model.SelectedAmountText);
    LocalizationHelper::SetLocalizedText(totalAmountText.Get(), "inventory/item-selection/total-amount",
                                         {model.TotalAmountText});
    // The amount is put into a localized text, which would show with a gap in it if the line
    // stayed on for an empty value.
    ownedAmountText->GetSceneObject()->SetActive(!model.OwnedAmountText.empty());
    LocalizationHelper::SetLocalizedText(ownedAmountText.Get(), LocalizationKeys::MainMenu::Inventory::ITEM_COUNT_TEXT,
                                         {model.OwnedAmountText});
    availableAmountText->SetText(model.AvailableAmountText);
    // The boxes held stand beside the box's own icon; a box without art shows the count alone.
    const bool hasBoxIcon = !model.BoxIconAtlasName.empty() && !model.BoxIconAssetName.empty();
    if (hasBoxIcon)
        spriteLoader->LoadSprite(boxIcon.Get(), model.BoxIconAtlasName, model.BoxIconAssetName);
    else
        spriteLoader->UnloadSprite(boxIcon.Get());
    boxIcon->GetSceneObject()->SetActive(hasBoxIcon);
    const UIOperationCostButtonModel& buttons = model.ButtonModel;
    decreaseButton->SetInteractable(buttons.IsEnableDecreaseButton, false);
    increaseButton->SetInteractable(buttons.IsEnableIncreaseButton, false);
    minButton->SetInteractable(buttons.IsEnableMinButton);
    maxButton->SetInteractable(buttons.IsEnableMaxButton);
    // The confirm shows the box's icon between the consume text and the number of boxes.
    UIGenericSecondaryButtonModel confirm;
    confirm.IsButtonDisabled = !buttons.IsEnableConfirmButton;
    confirm.IsUsingTextWithSpriteGroup = true;
    confirm.TextWithSpriteGroupModel = model.ConfirmButtonTextModel;
    confirmButton->Populate(confirm);
    // Comes after Populate so that this is the last state written to the button;
    // IsConfirmInteractable reads it back.
    confirmButton->SetInteractable(buttons.IsEnableConfirmButton, true);
}

// Before an entry is chosen the box has no item to show: the page's stand-in takes the icon's place.
void UIItemSelectionBoxPopup::SetItemIcon(const UISelectedItemInfoModel& model) {
    // A sprite is looked up by holder and name together, so one empty string is enough to count
    // the icon as missing.
    const bool isMissing = model.SpriteHolderName.empty() || model.ItemIconName.empty();
    defaultItemSprite->SetActive(isMissing);
    if (isMissing) {
        // The previous entry's sprite is let go here, not just hidden, before the early return.
        spriteLoader->UnloadSprite(itemIcon.Get());
        itemIcon->GetSceneObject()->SetActive(false);
        return;
    }
    switch (model.SpriteHolderType) {
    // Sheets and atlases load the same way, by holder name and sprite name. Another type falls out
    // of the switch to the logged error.
    case SpriteHolderTypeEnum::SpriteSheet:
    case SpriteHolderTypeEnum::SpriteAtlas:
        spriteLoader->LoadSprite(itemIcon.Get(), model.SpriteHolderName, model.ItemIconName);
        itemIcon->GetSceneObject()->SetActive(true);
        return;
    }
    LOG.Error("{0}: Cannot set item of this type : {1}", "SetItemIcon", int(model.SpriteHolderType));
}

// Walks the whole pool, hidden nodes included, so no mark from an earlier choice survives. An
// index that matches no node, such as -1, deselects them all, marks them all disabled and skips
// the scroll.
void UIItemSelectionBoxPopup::SetSelectedNode(int index) {
    for (int i = 0; i < Count(nodes); ++i) {
        nodes[i]->SetSelected(i == index);
        nodes[i]->SetDisabled(i != index);
    }
    if (index >= 0 && index < Count(nodes) && nodes[index])
        ScrollToElementInView(nodes[index]->ThisRectTransform());
}

void UIItemSelectionBoxPopup::ScrollToElementInView(const RectTransform& target) {
    if (!scrollRect)
        return;
    // Only something under nodeParent can be reached by scrolling this row, so another target is
    // logged and the position stays.
    if (!target.IsChildOf(nodeParent.Get())) {
        LOG.Error("ScrollToElementInView: Target element is not part of the scroll content");
        return;
    }
    // The contents run across, so the chosen one is brought whole into view along the row.
    scrollRect->ScrollIntoView(target);
}

void UIItemSelectionBoxPopup::Depopulate() {
    DepopulateSelectableItemNodes();
    for (const Ref<Text>& text :
         {totalAmountText, popupHeaderText, itemNameText, itemAmountText, ownedAmountText, availableAmountText})
        if (text)
            text->SetText("");
    // The check lets this run before Init or after Dispose, when there is no loader.
    if (spriteLoader)
        spriteLoader->UnloadAll();
    if (tooltipPanel)
        tooltipPanel->HideTooltip();
}

void UIItemSelectionBoxPopup::Dispose() {
    Depopulate();
    // The member is emptied before the loader's own Dispose runs, so a second call finds nothing
    // to do and Init sees that a new loader is due.
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
}

bool UIItemSelectionBoxPopup::IsConfirmInteractable() const {
    return confirmButton->IsInteractable();
}

} // namespace pellinor
