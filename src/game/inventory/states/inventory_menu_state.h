/*
 * Holds the data that several groups of callbacks work on: the current tab, a status per tab, the
 * cached item list, and the selected box with its amounts. Presses that differ just by an amount
 * run into one method, as the minimum and maximum buttons do with ChangeSelectedAmount. The popup
 * and list visualizers and the shard handler are owned here, while the managers, the header bar
 * and the cadet handler are held by Ref. Work that spans time, such as entering, a held button or
 * waiting for an answer, is declared as coroutines with a slot for each. Other code reads the
 * state through getters, several of which return references to live members.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/backend/enums/currency_id.h"
#include "game/backend/enums/item_enums.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/inventory/cached_inventory_state_model.h"
#include "game/inventory/inventory_manager.h"
#include "game/lobby/states/base_menu_state.h"

#include <any>

namespace pellinor {

// Forward declarations are enough because this header uses these types through handles, references
// and signatures alone. Code that dereferences one of them has to include its header.
class ArenaTicketManager;
class BaseGameEventServiceModule;
class CadetMenuHandler;
class ConfirmPopupVisualizer;
class RecruitmentCharacterSelectVisualizer;
struct PlayableCharacterAssetData;
struct PurchasePopupButtonModel;
class CharacterShardConvertHandler;
class DrillsTicketManager;
class HeaderBarVisualizer;
class InventoryVisualizer;
class ItemSelectionBoxPopupVisualizer;
class RewardPopupVisualizer;
class ToastPopupVisualizer;
struct ActDataMaterialFinderModel;
struct ConsumableItemData;
struct RecipeDataMaterialFinderModel;
struct ShopDataMaterialFinderModel;
struct RewardItemData;

/// The lobby's inventory screen: the player's items tab by tab with a sort and a selection kept per tab, the
/// information panel of the selected item, and the use of vials, item boxes and shards.
class InventoryMenuState : public BaseMenuState, public IStateTraversal {
public:
    static constexpr std::string_view STATE_NAME = "InventoryMenuState";
    // The starting value of currentInventoryGroup. It differs from DEFAULT_INVENTORY_GROUP, so a
    // state that has not picked a tab yet can be told from one that shows the default tab.
    static constexpr InventoryGroupEnum INITIAL_INVENTORY_GROUP = InventoryGroupEnum::None;
    static constexpr InventoryGroupEnum DEFAULT_INVENTORY_GROUP = InventoryGroupEnum::TacticalMaterial;
    static constexpr int DEFAULT_ITEM_AMOUNT = 1;
    static constexpr int MINIMUM_SELECTED_AMOUNT = 1;
    static constexpr double SELECT_HOLD_TIME_THRESHOLD = 1.0;
    static constexpr double SELECT_COUNT_INCREASE_INTERVAL = 0.2;
    static constexpr double SELECT_COUNT_DECREASE_INTERVAL = 0.2;
    /// How long the loading circle waits for an answer that may never come, as for a refill the manager refused.
    static constexpr double REQUEST_ANSWER_TIMEOUT = 15.0;
    static constexpr float FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA = 1.0f;
    /// The header bar's currencies, without repeats.
    static const std::vector<std::string>& DEFAULT_HEADER_BAR_CURRENCY_IDS();
    /// The sounds loaded while the screen is open.
    static const Set<std::string>& SFXs();

    explicit InventoryMenuState(const MenuStateParam& param);
    ~InventoryMenuState() override;

    // The index is read from the enum's own entry, so it follows MenuStateTypeEnum if the entries
    // are renumbered.
    int Type() const override { return MenuStateTypeEnum::Inventory->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    // A literal of its own, not derived from STATE_NAME: renaming the state leaves the reported
    // screen name unchanged.
    std::string AnalyticScreenName() const override { return "inventory"; }

    InventoryGroupEnum CurrentInventoryGroup() const { return currentInventoryGroup; }
    // Returns the live cache and not a copy. A caller that loops over it must not trigger anything
    // that refills the cache meanwhile, and must copy what it wants to keep.
    const Map<std::string, InventoryItemWithGroupAndTypeModel>& CachedInventoryItems() const {
        return cachedInventoryItems;
    }
    const std::string& CurrentSelectedItemId() const { return currentSelectedItemId; }
    bool IsShown() const { return isShown; }
    // Within this class the plain name InventoryVisualizer means this method, so the type has to
    // be written with its namespace, here and at the field. The getters for Owned members return a
    // const reference to the handle, so ownership stays with this state.
    const Owned<pellinor::InventoryVisualizer>& InventoryVisualizer() const { return inventoryVisualizer; }
    const Owned<CharacterShardConvertHandler>& ShardConvertHandler() const { return characterShardConvertHandler; }
    const Owned<ItemSelectionBoxPopupVisualizer>& SelectionBoxVisualizer() const {
        return itemSelectionBoxPopupVisualizer;
    }
    /// The back-data that brings the player back to this tab, sort and selection.
    NavigationData CreateNavigateBackAdditionalDataContainer() const;

    /// The valuables in the tab's order: the sorted cache's keys first, then any amount it lacks. The valuables'
    /// default order is reversed while the direction flag is false, the opposite of the item tabs.
    Map<std::string, int> SortCurrencies(const Map<std::string, int>& amounts);
    /// The list entry of a valuable, as the item tabs have theirs.
    static InventoryItemWithGroupAndTypeModel
    ConvertCurrencyToInventoryItemModel(CurrencyId currency, const std::string& value, int amount, bool isItemSeen);
    // Writes through the index operator, so a second write to a key replaces the first: storing 3
    // and then 5 under one key leaves a single entry with 5.
    template <class Key, class Value>
    static void AddOrOverwriteDictElement(Map<Key, Value>& map, const Key& key, const Value& value) {
        map[key] = value;
    }
    bool IsShowCharacterUnlockedActive() const { return isShowCharacterUnlockedActive; }
    const Owned<RecruitmentCharacterSelectVisualizer>& CharacterSelectVisualizer() const {
        return recruitmentCharacterSelectVisualizer;
    }

    /// Stable sorts of one tab's entries.
    static void SortByDefault(InventoryGroupEnum group, Map<std::string, InventoryItemWithGroupAndTypeModel>& items);
    // Both sorts return nothing and reorder the map they are given. That relies on Map keeping its
    // entries in a settable order and not ordering them by key.
    static void SortByRarity(InventoryGroupEnum group, bool isAscending,
                             Map<std::string, InventoryItemWithGroupAndTypeModel>& items);

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    // These four coroutines have matching RoutineSlot fields below. A new routine needs a slot of
    // its own, since sharing one would tie its lifetime to the other's.
    Routine EnterRoutine();
    // One coroutine serves both directions of the amount stepper, and the flag picks the
    // direction.
    Routine HoldRoutine(bool isIncrease);
    Routine AnswerTimeoutRoutine();
    Routine RefillAnswerRoutine();
    void Subscribe();
    void Unsubscribe();
    void SetInitialValues();
    InventoryTabStatusModel& GetCurrentTabStatus();
    // Reads the selection out of the current tab's status, so the answer changes with the tab. It
    // can't be const because GetCurrentTabStatus hands out a writable reference. The returned
    // reference points into that status; copy the string before changing the tab or the selection.
    const std::string& GetCurrentSelectedKeyId() { return GetCurrentTabStatus().SelectedKeyId; }
    // An empty result stands for an id without an index, which keeps 0 free to mean the first
    // item.
    [[nodiscard]] std::optional<int> TryGetItemIndexFromId(const std::string& keyId) const;
    void DisableHeaderBar();
    void SendAnalyticCharacterUnlocked(const std::string& characterId) const;
    [[nodiscard]] Shared<PlayableCharacterAssetData> GetPlayableCharacterAssetData(const std::string& id) const;
    void PopulateInventory(InventoryGroupEnum group);
    void RefreshCurrentTab();
    Map<std::string, InventoryItemModel> GetSortedItemInfos(InventoryGroupEnum group);
    void OnValuableTabSelected();
    int GetCurrencyAmount(CurrencyId currency) const;
    void ShowEmptyInventory();
    void EnableHeaderBar();
    void GoToMainMenu(bool isForceCloseRightSide);
    void ShowLoadingCircle();
    void HideLoadingCircle();

    void OnInventoryUpdated();
    void OnTypeRowClicked(InventoryGroupEnum group);
    void OnItemNodeSelected(int index);
    void OnItemSelected();
    void OnSortButtonClicked();
    void OnSortDropDownValueChanged(int index);
    void OnButtonPressed(int amount);
    // Enters the same handler as a press that carries an amount, with the amount fixed at one.
    void OnInformationButtonPressed() { OnButtonPressed(1); }
    void OnButtonPressedInShardsMenu();
    void OnButtonPressedInConsumablesMenu(int amount);
    void OnInformationExtraButtonPressed();
    void OnExtraButtonPressedInShardsMenu();

    // Where the selected item can be had.
    void PopulateMaterialFinder(const std::string& itemId);
    void OnHowToGetButtonPressed();
    void OnMaterialFinderBgButtonPressed();
    void OnMaterialDropAreaNodePressed(const ActDataMaterialFinderModel& act);
    void OnAlchemyMaterialFinderNodePressed(const RecipeDataMaterialFinderModel& recipe);
    void OnShopMaterialFinderNodePressed(const ShopDataMaterialFinderModel& shop);
    // The receiver gets the value as std::any and must cast it to the exact type stored: an int
    // passed here can't be read back as a long. Changing the type at a call means changing each
    // listener of that event too.
    void RaiseLobbyEvent(std::string_view eventId, const std::any& value) const;
    void HideForNavigation();
    bool IsSelectedItemExpired() const;
    void OnUseItemExpired();
    [[nodiscard]] std::optional<std::string> TryGetCharacterFromShardId(const std::string& shardId) const;
    void NavigateToCharacterAdvance(const std::string& characterId);
    void OnBackButtonClicked();
    void OnMainMenuButtonClicked();
    void OnCharacterUnlockedByShards(bool success);
    void OnConsumableItemClaimed(bool success, Shared<ClaimRewardModel> claim);
    void ShowCharacterUnlockResult(const std::string& characterId, Callback<> completion);
    void OnShowUnlockedCharacterStarted();
    void OnShowUnlockedCharacterCompleted();
    void OnStaminaRefilled(int stamina);

    // Item boxes.
    void PopulateItemSelectionPopup(const ConsumableItemData& box);
    /// The item-selection popup for a box that is opened by count; false when the box's entry is missing.
    bool ShowBoxByCount(const ConsumableItemData& box, const char* caller);
    void PopulateCharacterRandomBox(const ConsumableItemData& box);
    [[nodiscard]] PurchasePopupButtonModel ConvertToSelectionButtonModel() const;
    void UpdateSelectedBoxItemInfo();
    void ChangeSelectedAmount(int amount);
    void OnDecreasePointerDown();
    void OnIncreasePointerDown();
    void OnHoldPointerUp();
    void OnMinButtonClicked() { ChangeSelectedAmount(MINIMUM_SELECTED_AMOUNT); }
    // Passes on the amount cached at the moment of the press: with 7 available the call carries 7,
    // where the minimum button would carry 1.
    void OnMaxButtonClicked() { ChangeSelectedAmount(cachedAvailableAmount); }
    void OnItemSelectionNodeClicked(int index, const Ref<Transform>& referencePoint);
    void OnItemSelectionClosed();
    void OnItemSelectionConfirmed();
    void ClearItemSelection();

    // Boxes that give a character of the player's choice.
    void PopulateCharacterOrShardSelectionBox();
    void OnCharacterSelected(const std::string& characterId);
    void ShowCadetFeatureCharacter();
    void OnCadetMenuHandlerHideCadetMenu();
    void OnChooseCharacterButtonClicked();
    void OnConfirmButtonClicked();
    void OnConfirmPopupDeclined();
    void OnCharacterSelectClosed();

    // Ref members are borrowed and belong to someone else; the Owned members further down live and
    // end with this state.
    Ref<InventoryManager> inventoryManager;
    Ref<DrillsTicketManager> drillsTicketManager;
    Ref<ArenaTicketManager> arenaTicketManager;
    Ref<HeaderBarVisualizer> headerBarVisualizer;
    Owned<pellinor::InventoryVisualizer> inventoryVisualizer;
    Owned<ItemSelectionBoxPopupVisualizer> itemSelectionBoxPopupVisualizer;
    Owned<RewardPopupVisualizer> rewardPopupVisualizer;
    Owned<ToastPopupVisualizer> toastPopupVisualizer;
    Owned<CharacterShardConvertHandler> characterShardConvertHandler;
    Owned<RecruitmentCharacterSelectVisualizer> recruitmentCharacterSelectVisualizer;
    Owned<ConfirmPopupVisualizer> confirmPopupVisualizer;
    Ref<CadetMenuHandler> cadetMenuHandler;
    /// The lobby's header-bar events; none when the module is missing, and the material finder then raises none.
    Ref<BaseGameEventServiceModule> lobbyEventModule;
    RoutineSlot enterRoutine;
    RoutineSlot holdRoutine;
    RoutineSlot answerTimeoutRoutine;
    RoutineSlot refillAnswerRoutine;
    bool isHoldingIncrease = false;
    bool isSubscribed = false;
    bool isShown = false;
    bool isLoadingCircleShown = false;
    bool isSoundLoaded = false;
    Guid soundLoadId;

    InventoryGroupEnum currentInventoryGroup = INITIAL_INVENTORY_GROUP;
    // Keyed by tab, so changing currentInventoryGroup switches the selection and sort in use
    // without touching those of other tabs.
    Map<InventoryGroupEnum, InventoryTabStatusModel> cachedInventoryGroupStatus;
    Map<std::string, InventoryItemWithGroupAndTypeModel> cachedInventoryItems;
    std::string currentSelectedItemId;
    // The optional separates having no list from having an empty one, so test has_value before
    // looking at the contents.
    std::optional<std::vector<std::string>> currentSelectedUniqueItemId;
    std::optional<std::string> cachedShardCharacterId;
    std::optional<std::vector<Shared<RewardItemData>>> cachedItemSelectionList;
    Shared<RewardItemData> cachedSelectedBoxItem;
    bool isRandomBox = false;
    bool isShowCharacterUnlockedActive = false;
    // Both amounts start at 0, which is below MINIMUM_SELECTED_AMOUNT, so 0 can't be mistaken for
    // an amount picked with the minimum button.
    int cachedSelectedAmount = 0;
    int cachedAvailableAmount = 0;
};

} // namespace pellinor
