/*
 * Declares the class that stands between the inventory menu's logic and its widgets, together with
 * the entry type it remembers for each node. The expected order is Init, LoadUIComponent, a wait
 * until CurrentState is Loaded, then the populate and setter calls, and Dispose at the end. A
 * click comes back as an index through EventItemSelected; the owner looks it up with
 * GetNodeInfoAtIndex and can pass the id and count to PopulateInformationPanel.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/material_finder_helper.h"
#include "game/inventory/widgets/ui_inventory_panels.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/badges/dot_notification_manager.h"
#include "game/ui/pages/ui_page_set.h"
#include "game/ui/ui_sprite_atlas_enum.h"

#include <variant>

namespace pellinor {

// These types are used here only through pointers and Ref, so their headers are included by the
// source file alone.
class GameDataManager;
class TimeManager;
class UIPageLoader;
class UserDataManager;

/// The node-info entry of a valuable: the currency value and the amount held.
struct CurrencyNodeInfoModel {
    // The id is taken by value and moved into place, so a temporary string is not copied again.
    CurrencyNodeInfoModel(std::string id, int amount) : Id(std::move(id)), Amount(amount) {}
    std::string Id;
    int Amount = 0;
};

using InventoryNodeInfo = std::variant<InventoryItemModel, CurrencyNodeInfoModel>;

/// The inventory screen's pages: it loads the overlay and camera pages, turns items and valuables into nodes, fills
/// the information panel and the tab dots, and re-raises the widgets' events for the menu state. Order, selection and
/// requests belong to the state.
class InventoryVisualizer : public Object {
public:
    // Follows the load only: None before it, Loading while the pages are fetched, Loaded once the
    // process has ended. UnloadUIComponent does not change it.
    enum class State { None = 0, Loading = 1, Loaded = 2 };

    // Used wherever an item or asset record has no tier of its own.
    static constexpr ItemTierEnum DEFAULT_ITEM_TIER = ItemTierEnum::FirstTier;
    static constexpr std::string_view ITEM_TIER_BG_ATLAS_NAME = UISpriteAtlasEnum::ItemTierBackgroundAtlas->AtlasName;
    static constexpr char CURRENCY_SPRITE_SHEET_NAME[] = "DefaultTextIcon";
    static constexpr const char* FOOTER_BUTTON_TEXT_USE = LocalizationKeys::MainMenu::Inventory::BUTTON_USE;
    static constexpr const char* FOOTER_BUTTON_TEXT_TO_CHARACTER =
        LocalizationKeys::MainMenu::Inventory::BUTTON_TO_CHARACTER;
    static constexpr const char* FOOTER_BUTTON_TEXT_UNLOCK_CHARACTER =
        LocalizationKeys::MainMenu::Inventory::BUTTON_UNLOCK_CHARACTER;
    // The bar's maximum for everything but shards. HandleCharacterShardInfo replaces it once it
    // finds the required amount.
    static constexpr float DEFAULT_SHARD_MAX_VALUE = -1;
    // Lies outside any list, so GetNodeInfoAtIndex gives null for it.
    static constexpr int DEFAULT_INVALID_INDEX = -1;
    /// Groups whose nodes light no tier stars.
    static const Set<InventoryGroupEnum>& IGNORE_TIER_STARS_INVENTORY_GROUPS();
    /// The earliest expiry among the units, or the smallest date when there are none.
    static DateTime GetMinExpireTime(const Map<std::string, Shared<InventoryItemDetailModel>>* items);

    Event<InventoryGroupEnum> EventTabPressed;
    // Carries the node's position in the list, not an item id. It is valid against the cache of
    // the latest populate call.
    Event<int> EventItemSelected;
    Event<> EventInformationButtonPressed;
    Event<> EventInformationExtraButtonPressed;
    Event<> EventHowToGetButtonPressed;
    Event<> EventMaterialFinderBgButtonPressed;
    // A click on a drop area raises one of these three events, depending on the kind of target it
    // carries. The argument is passed by reference to the clicked target, so a handler that needs
    // it later should copy it.
    Event<const ActDataMaterialFinderModel&> EventMaterialDropAreaNodePressed;
    Event<const RecipeDataMaterialFinderModel&> EventAlchemyMaterialFinderNodePressed;
    Event<const ShopDataMaterialFinderModel&> EventShopMaterialFinderNodePressed;
    Event<> EventSortDirectionButtonPressed;
    Event<int> EventSortDropDownValueChanged;

    void Init(GameDataManager* gameDataManager, UserDataManager* userDataManager);
    void LoadUIComponent();
    void ShowUI();
    void HideUI();
    void PopulateItemList(InventoryGroupEnum group, const Map<std::string, InventoryItemModel>& items);
    void PopulateValuables(InventoryGroupEnum group, const Map<std::string, int>& amounts,
                           const std::vector<std::string>& seenKeys);
    void PopulateSorting(const std::vector<std::string>& optionKeys, int index, bool isAscending);
    void SetSortDirection(bool isAscending);
    void PopulateInformationPanel(InventoryGroupEnum group, const std::string& itemId, int count);
    void SetSelectedItemType(InventoryGroupEnum group);
    void SetSelectedItem(int index);
    void HideSelectedItemNotification(int index);
    void SetUseButtonInteractable(bool isInteractable);
    void PopulateMaterialFinder(const MaterialFinderDropAreaModel& model);
    void SetMaterialFinderActive(bool isActive);
    void SetHowToGetButtonActive(bool isActive);
    // The result is either an item or a currency entry, so the caller has to check which
    // alternative the variant holds.
    [[nodiscard]] const InventoryNodeInfo* GetNodeInfoAtIndex(int index) const;
    void UpdateDotNotifications();
    void UpdateDotNotificationForGroup(InventoryGroupEnum group);
    void Depopulate();
    void UnloadUIComponent();
    void Dispose();

    State CurrentState() const { return currentState; }
    // Counts the cached entries, which leaves out items that were skipped for missing assets or
    // expiry. It can therefore be lower than the size of the map passed in.
    int NodeCount() const { return Count(cachedInventoryNodeInfo); }
    Ref<UIInventoryGroup> InventoryGroup() const;
    Ref<UIItemTypeGroup> ItemTypeGroup() const;
    Ref<UIItemInformationGroup> ItemInfoGroup() const;
    Ref<UIInventoryPanel> InventoryPanel() const { return inventoryPanel; }

private:
    Routine LoadUIComponentProcess();
    void OnOverlayPageLoaded();
    void Subscribe();
    void Unsubscribe();
    // Reduces the widget's callback model to the index, which is all that listeners receive.
    void OnItemNodeClicked(const UIItemNodeClickedCallbackModel& model) { EventItemSelected(model.NodeIndex); }
    void OnDropAreaButtonClicked(const MaterialFinderNavigationObject& navigation);
    std::vector<std::optional<UIInventoryItemNodeModel>>
    ConvertToUIInventoryItemNodeListModel(InventoryGroupEnum group, const Map<std::string, InventoryItemModel>& items);
    [[nodiscard]] std::optional<UIInventoryItemNodeModel>
    GetUIInventoryItemNodeModelFromItemID(const std::string& itemId, int count) const;
    void HandleShardsNotification(InventoryGroupEnum group,
                                  std::vector<std::optional<UIInventoryItemNodeModel>>* models) const;
    std::vector<std::optional<UIInventoryItemNodeModel>>
    ConvertCurrencyToItemNodeListModel(const Map<std::string, int>& amounts, const std::vector<std::string>& seenKeys);
    [[nodiscard]] std::optional<UIInformationGroupModel>
    GetItemUIInformationGroupModel(InventoryGroupEnum group, const std::string& itemId, int count) const;
    [[nodiscard]] std::optional<UIInformationGroupModel> GetCurrencyUIInformationGroupModel(const std::string& key,
                                                                                            int amount) const;
    /// The footer unlocks the shard's cadet, or opens it once owned; the bar counts the shards towards the next step.
    void HandleCharacterShardInfo(const std::string& shardId, int count, UIInformationGroupModel& model) const;
    /// The extra footer button converts the shards of an owned character.
    void HandleCharacterShardConvertInfo(const std::string& shardId, int count, UIInformationGroupModel& model) const;

    Ref<UIPageLoader> uiPageLoader;
    Ref<GameDataManager> gameDataManager;
    Ref<TimeManager> timeManager;
    Ref<UserDataManager> userDataManager;
    Ref<InventoryManager> inventoryManager;
    RoutineSlot loadRoutine;
    // Set just before the pages are requested and cleared by UnloadUIComponent, which uses it to
    // decide whether there is anything to unload.
    bool isLoadPageCalled = false;
    // These three flags record which parts of the view hold content, so that Depopulate touches no
    // others.
    bool isItemListPopulated = false;
    bool isItemInfoPopulated = false;
    bool isMaterialFinderPopulated = false;
    bool isSubscribed = false;
    UIPageSet pages;
    // The canvases and the panel are set by the load process and reset together in
    // UnloadUIComponent. Null means not loaded or not found.
    Ref<UIInventoryOverlayCanvas> inventoryOverlayCanvas;
    Ref<UIInventoryCameraCanvas> inventoryCameraCanvas;
    Ref<UIInventoryPanel> inventoryPanel;
    // Runs parallel to the nodes in the list: the entry at index 3 is the source of node 3. Both
    // conversions must add to it exactly when they add a node.
    std::vector<InventoryNodeInfo> cachedInventoryNodeInfo;
    // The last computed dot status per group, written by both update methods before the tabs are
    // changed.
    Map<InventoryGroupEnum, DotNotificationStatus> cacheDotNotificationStatus;
    State currentState = State::None;
};

} // namespace pellinor
