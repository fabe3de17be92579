#pragma once

#include "engine/core/guid.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/material_finder_helper.h"
#include "game/inventory/widgets/ui_inventory_panels.h"

#include <variant>

namespace pellinor {

class GameDataManager;
class UIPageLoader;
class UserDataManager;

/// The node-info entry of a valuable: the currency value and the amount held.
struct CurrencyNodeInfoModel {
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
    enum class State { None = 0, Loading = 1, Loaded = 2 };

    static constexpr char ITEM_TIER_BG_ATLAS_NAME[] = "ItemsIcon_Atlas";
    static constexpr char CURRENCY_SPRITE_SHEET_NAME[] = "DefaultTextIcon";
    static constexpr char FOOTER_BUTTON_TEXT_USE[] = "inventory/information/footer/button/use";
    static constexpr char FOOTER_BUTTON_TEXT_TO_CHARACTER[] = "inventory/information/footer/button/to-character";
    static constexpr char FOOTER_BUTTON_TEXT_UNLOCK_CHARACTER[] =
        "inventory/information/footer/button/unlock-character";

    Event<InventoryGroupEnum> EventTabPressed;
    Event<int> EventItemSelected;
    Event<> EventInformationButtonPressed;
    Event<> EventInformationExtraButtonPressed;
    Event<> EventHowToGetButtonPressed;
    Event<> EventMaterialFinderBgButtonPressed;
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
    void SetUseButtonInteractable(bool isInteractable);
    void PopulateMaterialFinder(const MaterialFinderDropAreaModel& model);
    void SetMaterialFinderActive(bool isActive);
    void SetHowToGetButtonActive(bool isActive);
    [[nodiscard]] const InventoryNodeInfo* GetNodeInfoAtIndex(int index) const;
    void UpdateDotNotifications();
    void UpdateDotNotificationForGroup(InventoryGroupEnum group);
    void Depopulate();
    void UnloadUIComponent();
    void Dispose();

    State CurrentState() const { return currentState; }
    int NodeCount() const { return Count(cachedInventoryNodeInfo); }
    Ref<UIInventoryGroup> InventoryGroup() const;
    Ref<UIItemTypeGroup> ItemTypeGroup() const;
    Ref<UIItemInformationGroup> ItemInfoGroup() const;

private:
    Routine LoadUIComponentProcess();
    void Subscribe();
    void Unsubscribe();
    void OnDropAreaButtonClicked(const MaterialFinderNavigationObject& navigation);
    /// The footer unlocks the shard's cadet, or opens it once owned; the bar counts the shards towards the next step.
    void HandleCharacterShardInfo(const std::string& shardId, int count, UIInformationGroupModel& model) const;
    /// The extra footer button converts the shards of an owned character.
    void HandleCharacterShardConvertInfo(const std::string& shardId, int count, UIInformationGroupModel& model) const;
    UIAlchemyItemNodeModel CreateNodeModel(InventoryGroupEnum group, const std::string& itemId,
                                           std::optional<int> count) const;

    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<InventoryManager> inventoryManager;
    Ref<UIPageLoader> uiPageLoader;
    RoutineSlot loadRoutine;
    bool isLoadPageCalled = false;
    bool isSubscribed = false;
    Guid inventoryPageLoadedId;
    Guid inventoryEnvironmentLoadedId;
    Ref<UIInventoryOverlayCanvas> inventoryOverlayCanvas;
    Ref<UIInventoryCameraCanvas> inventoryCameraCanvas;
    Ref<UIInventoryPanel> inventoryPanel;
    std::vector<InventoryNodeInfo> cachedInventoryNodeInfo;
    State currentState = State::None;
};

} // namespace pellinor
