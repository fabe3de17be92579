/*
 * Fills the item box popup, turning reward entries and box data into the models it draws.
 * ShowPopup builds a list model and a detail model and hands both over once the popup has loaded;
 * later updates go straight to the open popup. Init has to run first, since art, tiers and the
 * random flag are looked up in the game data manager it fetches. A missing record is logged and
 * replaced by defaults. Clicks travel the other way, from the popup's events to those of the
 * visualizer.
 */
#include "game/inventory/visualizers/item_selection_box_popup_visualizer.h"

#include "game/backend/reward_type_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/reward_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/widgets/tooltips.h"

#include <fmt/format.h>

namespace pellinor {
namespace {
constexpr Logger LOG("[BasePopupVisualizer] | ", "");
} // namespace

void ItemSelectionBoxPopupVisualizer::Init() {
    BasePopupVisualizer::Init();
    gameDataManager = SharedContext::Get<GameDataManager>();
}

void ItemSelectionBoxPopupVisualizer::Dispose() {
    // The hide routine works on the popup, so it is stopped before the popup is disposed; the base
    // goes last, as CurrentPopup is still needed here.
    hideRoutine.Stop();
    if (const Ref<UIItemSelectionBoxPopup> popup = CurrentPopup())
        popup->Dispose();
    gameDataManager = nullptr;
    BasePopupVisualizer::Dispose();
}

void ItemSelectionBoxPopupVisualizer::HidePopup() {
    if (const Ref<UIItemSelectionBoxPopup> popup = CurrentPopup())
        hideRoutine.Restart(HideAndRelease(popup, &PopupVisualizerCore::RaiseEventCloseButtonClicked));
}

void ItemSelectionBoxPopupVisualizer::ShowPopup(const std::string& titleKey, const std::string& itemBoxId,
                                                int itemBoxAmount,
                                                const std::vector<Shared<RewardItemData>>& itemDataList) {
    // A call while a popup is there is dropped, not queued: its title, box and entries are not
    // shown.
    if (HasPopup())
        return;
    const UIItemSelectionInfoModel list = ConvertToUIItemSelectionInfoModel(titleKey, itemBoxId, itemDataList, {});
    const UISelectedItemInfoModel detail = CreateDefaultSelectedItemInfoModel(itemBoxId, itemBoxAmount);
    // The models are captured by value, because the popup may finish loading after this call has
    // returned and its arguments are gone. They are filled in before Show, so the popup does not
    // appear empty.
    LoadAndShow(Bind(this, [list, detail](UIItemSelectionBoxPopup& popup) {
        popup.Init();
        popup.PopulateItemSelection(list);
        popup.PopulateSelectedItemDetailed(detail);
        popup.Show();
    }));
}

UIItemSelectionInfoModel ItemSelectionBoxPopupVisualizer::ConvertToUIItemSelectionInfoModel(
    const std::string& titleKey, const std::string& itemBoxId, const std::vector<Shared<RewardItemData>>& itemDataList,
    const std::string& selectItemId) const {
    UIItemSelectionInfoModel list;
    list.PopupTitleText = LocalizationHelper::GetLocalizedString(titleKey);
    list.IsRandomItemSelection = IsRandomItemBox(itemBoxId);
    list.SelectableItemModels = ConvertToUIInventoryItemNodeModelList(itemDataList, selectItemId);
    return list;
}

// Decides which opening detail the popup gets. An empty or unknown id is logged and counts as not
// random, which leads to the view with nothing chosen.
bool ItemSelectionBoxPopupVisualizer::IsRandomItemBox(const std::string& itemBoxId) const {
    if (itemBoxId.empty()) {
        LOG.Error("IsRandomItemBox: itemBoxId is null or empty.");
        return false;
    }
    const Shared<ConsumableItemData> box =
        gameDataManager ? gameDataManager->TryGetConsumableItemData(itemBoxId) : nullptr;
    if (!box) {
        LOG.Error("IsRandomItemBox: Unable to find consumable item data with Id: {0}.", itemBoxId);
        return false;
    }
    return box->IsRandom;
}

// Makes one node for each entry that is not null, in the same order. Null entries get no node: of
// three entries with a null second one, the third becomes node 1.
std::vector<UIInventoryItemNodeModel> ItemSelectionBoxPopupVisualizer::ConvertToUIInventoryItemNodeModelList(
    const std::vector<Shared<RewardItemData>>& itemDataList, const std::string& selectItemId) const {
    std::vector<UIInventoryItemNodeModel> nodes;
    for (const Shared<RewardItemData>& entry : itemDataList) {
        if (!entry)
            continue;
        std::string id = entry->ItemID;
        int amount = entry->Amount;
        // An action reward stands for another item, so its replaced id and amount take over. The
        // art lookup and the selection below use that id, so selectItemId has to be the replaced
        // one to match.
        if (const Shared<ActionRewardItemData> action = RewardTypeHelper::TryGetActionRewardItemData(*entry)) {
            id = action->ReplacedItemId;
            amount = action->Amount;
        }
        UIInventoryItemNodeModel node;
        node.ItemID = id;
        node.BGAtlas = ITEM_TIER_BG_ATLAS_NAME;
        node.ItemCount = amount;
        // An entry without art keeps its place as a plain node, so that node positions stay those of the entries.
        const Shared<AssetDataModel> asset = gameDataManager ? gameDataManager->TryGetItemAssetData(id) : nullptr;
        if (!asset) {
            LOG.Error("ConvertToUIInventoryItemNodeModelList: Can't get asset data of item <{0}>.", id);
            node.BGSprite = std::string(DEFAULT_ITEM_TIER->ItemBgSpriteName);
        } else {
            // Art without a tier of its own is drawn with the first tier's plate and value.
            const ItemTierEnum tier = asset->Tier ? asset->Tier : DEFAULT_ITEM_TIER;
            node.BGSprite = std::string(tier->ItemBgSpriteName);
            node.Tier = tier->TierValue;
            // A character has a separate sprite for this, drawn full size and without stars; other
            // items use the general one.
            if (const auto* character = dynamic_cast<const CharacterAssetDataModel*>(asset.Get())) {
                node.ItemIconSpriteSheet = character->CombineSpriteHolderName;
                node.ItemIconSprite = character->CombineSpriteIconName;
                node.IsShowStars = false;
                node.IsFullSizeIcon = true;
            } else {
                node.ItemIconSpriteSheet = asset->SpriteHolderName;
                node.ItemIconSprite = asset->SpriteIconName;
            }
        }
        // With a choice made, matching nodes are marked and the rest disabled: for A, B, C and the
        // choice B, only B is selected while A and C are disabled. An id that occurs twice is
        // marked twice.
        if (!selectItemId.empty()) {
            node.IsSelected = id == selectItemId;
            node.IsDisabled = id != selectItemId;
        }
        nodes.push_back(node);
    }
    return nodes;
}

UISelectedItemInfoModel
ItemSelectionBoxPopupVisualizer::CreateDefaultSelectedItemInfoModel(const std::string& itemBoxId, int available) const {
    if (!IsRandomItemBox(itemBoxId))
        return ConvertToUISelectedItemInfoModel({}, MINIMUM_SELECTED_AMOUNT, DEFAULT_TOTAL_ITEM_AMOUNT_TEXT, {},
                                                itemBoxId, available, std::nullopt);
    // A random box leaves nothing to pick, so the box itself is the shown item and can be
    // confirmed at once, with the number of boxes as the owned amount.
    PurchasePopupButtonModel buttons;
    // Going up needs a second box: with 1 available both stay off, with 5 both are on.
    buttons.IsEnableIncreaseButton = buttons.IsEnableMaxButton = 1 < available;
    buttons.HasEnoughCurrency = true;
    buttons.IsEnableConfirmButton = true;
    return ConvertToUISelectedItemInfoModel(itemBoxId, MINIMUM_SELECTED_AMOUNT, std::to_string(MINIMUM_SELECTED_AMOUNT),
                                            std::to_string(available), itemBoxId, available, buttons);
}

// Builds the whole detail view from two lookups: the box gives the box icon and the confirm
// button's picture, the item gives the plate, icon and name. What is not found keeps its default.
UISelectedItemInfoModel ItemSelectionBoxPopupVisualizer::ConvertToUISelectedItemInfoModel(
    const std::string& itemId, int selectedAmount, const std::string& totalAmountText,
    const std::string& ownedAmountText, const std::string& boxId, int available,
    const std::optional<PurchasePopupButtonModel>& buttons) const {
    UISelectedItemInfoModel model;
    if (const Shared<AssetDataModel> box = gameDataManager ? gameDataManager->TryGetItemAssetData(boxId) : nullptr) {
        model.BoxIconAtlasName = box->SpriteHolderName;
        model.BoxIconAssetName = box->SpriteIconName;
    } else {
        LOG.Error("CreateDefaultSelectedItemInfoModel: Unable to find item asset data with Id: {0}.", boxId);
    }
    ItemTierEnum tier = DEFAULT_ITEM_TIER;
    std::string nameKey = LocalizationKeys::MainMenu::Inventory::ITEM_SELECTION_DEFAULT_SELECT_ITEM_TEXT;
    model.SpriteHolderType = SpriteHolderTypeEnum::SpriteAtlas;
    model.ItemTier = DEFAULT_TIER_VALUE;
    const Shared<AssetDataModel> item =
        itemId.empty() || !gameDataManager ? nullptr : gameDataManager->TryGetItemAssetData(itemId);
    // An empty id means nothing is chosen yet and is no error, so only an id that fails to resolve
    // is logged.
    if (!itemId.empty() && !item)
        LOG.Error("CreateDefaultSelectedItemInfoModel: Unable to find item asset data with Id: {0}.", itemId);
    if (item) {
        model.SpriteHolderType = item->SpriteHolderType;
        model.SpriteHolderName = item->SpriteHolderName;
        model.ItemIconName = item->SpriteIconName;
        tier = item->Tier ? item->Tier : DEFAULT_ITEM_TIER;
        model.ItemTier = tier->TierValue;
        nameKey = item->LocalizationNameKey;
    }
    model.ItemBGAtlasName = ITEM_TIER_BG_ATLAS_NAME;
    model.ItemBGSpriteName = std::string(tier->ItemBgSpriteName);
    model.ItemNameText = LocalizationHelper::GetLocalizedString(nameKey);
    model.SelectedAmountText = std::to_string(selectedAmount);
    model.TotalAmountText = totalAmountText;
    model.OwnedAmountText = ownedAmountText;
    // Three available boxes read x3.
    model.AvailableAmountText = fmt::format(AVAILABLE_AMOUNT_FORMAT, available);
    if (buttons) {
        model.ButtonModel.IsEnableDecreaseButton = buttons->IsEnableDecreaseButton;
        model.ButtonModel.IsEnableIncreaseButton = buttons->IsEnableIncreaseButton;
        model.ButtonModel.IsEnableMinButton = buttons->IsEnableMinButton;
        model.ButtonModel.IsEnableMaxButton = buttons->IsEnableMaxButton;
        model.ButtonModel.IsEnableConfirmButton = buttons->IsEnableConfirmButton;
    }
    // Built after the box lookup, because it reuses the box icon set above. It also carries the
    // selected amount, so with 2 selected the button shows 2.
    model.ConfirmButtonTextModel = {
        model.BoxIconAtlasName, model.BoxIconAssetName,
        LocalizationHelper::GetLocalizedString(LocalizationKeys::MainMenu::Inventory::ITEM_SELECTION_CONSUME_BUTTON),
        std::to_string(selectedAmount)};
    return model;
}

// The index counts nodes in the order ConvertToUIInventoryItemNodeModelList made them.
void ItemSelectionBoxPopupVisualizer::UpdateItemSelectionInfo(int index) {
    if (const Ref<UIItemSelectionBoxPopup> popup = CurrentPopup())
        popup->SetSelectedNode(index);
}

void ItemSelectionBoxPopupVisualizer::UpdateSelectedItemInfo(const std::string& itemId, int selectedAmount,
                                                             int totalAmount, int ownedAmount, const std::string& boxId,
                                                             int availableItemBoxAmount,
                                                             const PurchasePopupButtonModel& buttonModel) {
    if (const Ref<UIItemSelectionBoxPopup> popup = CurrentPopup())
        popup->PopulateSelectedItemDetailed(
            ConvertToUISelectedItemInfoModel(itemId, selectedAmount, std::to_string(totalAmount),
                                             std::to_string(ownedAmount), boxId, availableItemBoxAmount, buttonModel));
}

void ItemSelectionBoxPopupVisualizer::ShowTooltip(const std::string& itemId, const Ref<Transform>& referencePoint) {
    const Ref<UIItemSelectionBoxPopup> popup = CurrentPopup();
    if (!popup || !popup->TooltipPanel() || !referencePoint)
        return;
    popup->TooltipPanel()->ShowTooltip(UITooltipHelper::CreateUIItemUsageTooltipInfoModel(itemId), referencePoint.Get(),
                                       UITooltipPlacementTypeEnum::Top, UITooltipAlignmentTypeEnum::Bottom);
}

// Confirm, cancel and close go through the base's AnswerOn; the quantity buttons and node clicks
// are passed on as they come.
void ItemSelectionBoxPopupVisualizer::SubscribePopupEvents(UIItemSelectionBoxPopup& popup) {
    AnswerOn(popup, popup.EventConfirmButtonClicked, &PopupVisualizerCore::RaiseEventConfirmButtonClicked);
    AnswerOn(popup, popup.EventCancelButtonClicked, &PopupVisualizerCore::RaiseEventCancelButtonClicked);
    AnswerOn(popup, popup.EventCloseButtonClicked, &PopupVisualizerCore::RaiseEventCloseButtonClicked);
    subscriptions.Add(popup.EventDecreasePointerDown, this, [this] { EventDecreasePointerDown(); });
    subscriptions.Add(popup.EventDecreasePointerUp, this, [this] { EventDecreasePointerUp(); });
    subscriptions.Add(popup.EventIncreasePointerDown, this, [this] { EventIncreasePointerDown(); });
    subscriptions.Add(popup.EventIncreasePointerUp, this, [this] { EventIncreasePointerUp(); });
    subscriptions.Add(popup.EventMinButtonClicked, this, [this] { EventMinButtonClicked(); });
    subscriptions.Add(popup.EventMaxButtonClicked, this, [this] { EventMaxButtonClicked(); });
    // The click model is taken apart into index and tooltip anchor, and a listener can give the
    // anchor back to ShowTooltip.
    subscriptions.Add(popup.EventNodeClicked, this, [this](const UIItemNodeClickedCallbackModel& clicked) {
        EventItemNodeClicked(clicked.NodeIndex, clicked.TooltipReferencePoint);
    });
}

} // namespace pellinor
