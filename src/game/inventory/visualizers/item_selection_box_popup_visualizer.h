/*
 * Connects the item box popup with the menu behind it: requests come in as ShowPopup and the
 * Update calls, player input goes out as events. The const builders turn ids and amounts into
 * popup models without touching an open popup. Init must come before them, as they read the game
 * data manager, and Dispose ends both the hide routine and the popup.
 */
#pragma once

#include "game/inventory/widgets/ui_item_selection_box_popup.h"
#include "game/ui/popups/base_popup_visualizer.h"
#include "game/ui/popups/currency_purchase_popup_visualizer.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {

class GameDataManager;
struct RewardItemData;

/// Opens an item box for the inventory: the box's possible contents, the detail of the chosen entry, and the
/// quantity buttons relayed to the menu, which keeps the amounts and the choice.
class ItemSelectionBoxPopupVisualizer : public BasePopupVisualizer<UIItemSelectionBoxPopup> {
public:
    static constexpr ItemTierEnum DEFAULT_ITEM_TIER = ItemTierEnum::FirstTier;
    // Goes with the first tier's plate while no item is chosen, so that view has a tier number of
    // 0.
    static constexpr int DEFAULT_TIER_VALUE = 0;
    static constexpr std::string_view ITEM_TIER_BG_ATLAS_NAME = UISpriteAtlasEnum::ItemTierBackgroundAtlas->AtlasName;
    static constexpr int MINIMUM_SELECTED_AMOUNT = 1;
    static constexpr char DEFAULT_TOTAL_ITEM_AMOUNT_TEXT[] = "??";
    static constexpr char AVAILABLE_AMOUNT_FORMAT[] = "x{0}";

    // Press and release are separate events, so a listener can tell a held button from a tap.
    Event<> EventDecreasePointerDown, EventDecreasePointerUp, EventIncreasePointerDown, EventIncreasePointerUp;
    Event<> EventMinButtonClicked, EventMaxButtonClicked;
    // Carries the node's index and the transform to place a tooltip at.
    Event<int, const Ref<Transform>&> EventItemNodeClicked;

    void Init() override;
    void Dispose() override;
    /// Fades the popup out, then empties and releases it and raises `EventCloseButtonClicked`. The buttons release
    /// it at once instead.
    void HidePopup() override;
    void ShowPopup(const std::string& titleKey, const std::string& itemBoxId, int itemBoxAmount,
                   const std::vector<Shared<RewardItemData>>& itemDataList);
    void UpdateItemSelectionInfo(int index);
    void UpdateSelectedItemInfo(const std::string& itemId, int selectedAmount, int totalAmount, int ownedAmount,
                                const std::string& boxId, int availableItemBoxAmount,
                                const PurchasePopupButtonModel& buttonModel);
    void ShowTooltip(const std::string& itemId, const Ref<Transform>& referencePoint);
    bool IsRandomItemBox(const std::string& itemBoxId) const;

    // A non-empty selectItemId marks that entry and disables the others; an empty one leaves the
    // flags alone.
    UIItemSelectionInfoModel ConvertToUIItemSelectionInfoModel(const std::string& titleKey,
                                                               const std::string& itemBoxId,
                                                               const std::vector<Shared<RewardItemData>>& itemDataList,
                                                               const std::string& selectItemId) const;
    std::vector<UIInventoryItemNodeModel>
    ConvertToUIInventoryItemNodeModelList(const std::vector<Shared<RewardItemData>>& itemDataList,
                                          const std::string& selectItemId) const;
    UISelectedItemInfoModel CreateDefaultSelectedItemInfoModel(const std::string& itemBoxId, int available) const;
    // An empty itemId stands for no choice; empty buttons keep the model's own flags.
    UISelectedItemInfoModel
    ConvertToUISelectedItemInfoModel(const std::string& itemId, int selectedAmount, const std::string& totalAmountText,
                                     const std::string& ownedAmountText, const std::string& boxId, int available,
                                     const std::optional<PurchasePopupButtonModel>& buttons) const;

protected:
    void SubscribePopupEvents(UIItemSelectionBoxPopup& popup) override;

private:
    // Set from Init to Dispose; while it is null, lookups count as not found.
    Ref<GameDataManager> gameDataManager;
    // Holds the fade begun by HidePopup, so that Dispose can stop it.
    RoutineSlot hideRoutine;
};

} // namespace pellinor
