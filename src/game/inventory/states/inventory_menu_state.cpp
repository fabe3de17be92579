/*
 * Runs the lobby's inventory screen: it lists what the player holds by group, shows details of the
 * selected entry and carries out its use. Entering builds the visualizers, subscribes to events
 * and starts a routine that loads, fills and shows the screen; leaving undoes this. Changing the
 * tab or sort refills cachedInventoryItems, whose order must match the nodes on screen, because a
 * click arrives as an index. Requests go through the inventory manager behind a loading circle,
 * and answers return as events. Opening an item box fills a second shared state, the item
 * selection, which the box popups work on.
 */
#include "game/inventory/states/inventory_menu_state.h"

#include "game/app/game_controller.h"
#include "game/backend/models/reward_models.h"
#include "game/backend/reward_type_helper.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/cadet/cadet_navigation.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/reward_data.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/time_manager.h"
#include "game/inventory/material_finder_helper.h"
#include "game/inventory/visualizers/inventory_visualizer.h"
#include "game/inventory/visualizers/item_selection_box_popup_visualizer.h"
#include "game/lobby/menu_state_controller.h"
#include "game/lobby/states/lobby_state.h"
#include "game/modes/arena/arena_ticket_manager.h"
#include "game/modes/drill/drills_ticket_manager.h"
#include "game/recruitment/visualizers/recruitment_character_select_visualizer.h"
#include "game/services/analytics/pel_analytic_helper.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/sound_config_keys.h"
#include "game/shop/shop_manager.h"
#include "game/story/storytelling_manager.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/confirm_popup_visualizer.h"
#include "game/ui/popups/currency_purchase_popup_visualizer.h"
#include "game/ui/popups/reward_popup_visualizer.h"
#include "game/ui/popups/toast_popup_visualizer.h"
#include "game/ui/purchase/character_shard_convert_handler.h"

#include <algorithm>

namespace pellinor {
namespace {
constexpr Logger LOG("{0}| ", "InventoryMenuState");
constexpr std::string_view TITLE_KEY = LocalizationKeys::MainMenu::Inventory::TITLE;
constexpr std::string_view EXPIRED_TOAST_KEY = LocalizationKeys::MainMenu::Inventory::ITEM_ALREADY_EXPIRED;
// HoldRoutine plays this on a step down. SFXs() must list it as well, since that set is what
// EnterRoutine loads before the screen appears.
constexpr std::string_view MINUS_SOUND = SoundConfigKeys::UISFX::Button::MINUS_BUTTON_CLICK_SFX_SOUND_ID;
constexpr std::string_view CHARACTER_PREVIEW_SOUND =
    SoundConfigKeys::SFX::Recruitment::GACHA_SFX_CHARACTER_PREVIEW_SOUND_ID;
constexpr std::string_view PLUS_SOUND = SoundConfigKeys::UISFX::Button::PLUS_BUTTON_CLICK_SFX_SOUND_ID;
constexpr std::string_view LOBBY_MODULE_ID = "lobby/module";
// Raised with a bool: true when the material finder opens, false when it closes or one of its
// sources is followed.
constexpr std::string_view SET_ENABLED_HEADER_BAR = "lobby/set-enabled-header-bar-canvas-group";
constexpr std::string_view SET_HEADER_BAR_ALPHA = "lobby/set-header-bar-canvas-group-alpha";

constexpr std::string_view CHARACTER_CONFIRM_TEXT_KEY =
    LocalizationKeys::MainMenu::Inventory::CHARACTER_SELECTION_CONFIRM_POPUP_TEXT;
constexpr std::string_view CONFIRM_KEY = LocalizationKeys::System::ConfirmPopup::TITLE;

using ItemCache = Map<std::string, InventoryItemWithGroupAndTypeModel>;

// Rebuilds the map in the order of `entries`.
ItemCache FromEntries(const std::vector<std::pair<std::string, InventoryItemWithGroupAndTypeModel>>& entries) {
    // The screen relies on Map keeping insertion order, so that the first entry here is also the
    // first when iterating. A repeated key would end up with the value of its last entry.
    ItemCache result;
    for (const auto& [key, value] : entries)
        result[key] = value;
    return result;
}

// Copies the pairs into a vector, where they can be filtered and reordered. The sort methods work
// on this copy and turn it back into a map with FromEntries.
std::vector<std::pair<std::string, InventoryItemWithGroupAndTypeModel>> ToEntries(const ItemCache& items) {
    std::vector<std::pair<std::string, InventoryItemWithGroupAndTypeModel>> entries;
    for (const auto& [key, value] : items)
        entries.emplace_back(key, value);
    return entries;
}

/// The item an entry stands for and its unit amount; an action entry stands for its replacement item.
std::pair<std::string, int> ShownItemOf(const RewardItemData& entry) {
    if (const Shared<ActionRewardItemData> action = RewardTypeHelper::TryGetActionRewardItemData(entry))
        return {action->ReplacedItemId, action->Amount};
    return {entry.ItemID, entry.Amount};
}

} // namespace

InventoryMenuState::InventoryMenuState(const MenuStateParam& param) : BaseMenuState(param) {}

const std::vector<std::string>& InventoryMenuState::DEFAULT_HEADER_BAR_CURRENCY_IDS() {
    static const std::vector<std::string> IDS = [] {
        std::vector<std::string> ids;
        // Keeps the order written here and skips a currency whose string value is already in the
        // list, so two ids with one value would give one entry in the header bar.
        for (const CurrencyId currency : {CurrencyId::RecurringShard, CurrencyId::StaminaCurrency,
                                          CurrencyId::SoftCurrency, CurrencyId::HardCurrency})
            if (!Contains(ids, std::string(currency.Value())))
                ids.emplace_back(currency.Value());
        return ids;
    }();
    return IDS;
}

const Set<std::string>& InventoryMenuState::SFXs() {
    static const Set<std::string> SOUNDS{std::string(CHARACTER_PREVIEW_SOUND), std::string(PLUS_SOUND),
                                         std::string(MINUS_SOUND)};
    return SOUNDS;
}

// Defined here, where the includes above make the visualizer types complete, as destroying owned
// objects of those types requires.
InventoryMenuState::~InventoryMenuState() = default;

// Looks up the two ticket managers that GetCurrencyAmount reads and registers the transition that
// GoToMainMenu takes. These last until Dispose, unlike the objects made in OnEnterState, which
// live for one visit.
void InventoryMenuState::Initialize() {
    BaseMenuState::Initialize();
    drillsTicketManager = SharedContext::Get<DrillsTicketManager>();
    arenaTicketManager = SharedContext::Get<ArenaTicketManager>();
    cachedShardCharacterId.reset();
    AddTransitionTo(MenuStateTypeEnum::MainMenu);
}

void InventoryMenuState::Dispose() {
    drillsTicketManager = nullptr;
    arenaTicketManager = nullptr;
    cachedShardCharacterId.reset();
    ClearItemSelection();
    BaseMenuState::Dispose();
}

// ---- Entering and leaving

void InventoryMenuState::OnEnterState() {
    BaseMenuState::OnEnterState();
    // Fetched again on each visit, because OnExitState clears it. It is null without a game
    // controller, so later uses test it.
    inventoryManager = gameController ? gameController->GetInventoryManager().Get() : nullptr;
    const Ref<LobbyState> lobby = ParentState();
    headerBarVisualizer = lobby ? lobby->GetHeaderBarVisualizer() : nullptr;
    // Subscribe dereferences the list, popup and character choice visualizers without a null test,
    // so they must exist before it runs.
    inventoryVisualizer = MakeOwned<pellinor::InventoryVisualizer>();
    inventoryVisualizer->Init(gameDataManager.Get(), userDataManager.Get());
    toastPopupVisualizer = MakeOwned<ToastPopupVisualizer>();
    toastPopupVisualizer->Init(false);
    itemSelectionBoxPopupVisualizer = MakeOwned<ItemSelectionBoxPopupVisualizer>();
    itemSelectionBoxPopupVisualizer->Init();
    recruitmentCharacterSelectVisualizer = MakeOwned<RecruitmentCharacterSelectVisualizer>();
    rewardPopupVisualizer = MakeOwned<RewardPopupVisualizer>();
    rewardPopupVisualizer->Init();
    confirmPopupVisualizer = MakeOwned<ConfirmPopupVisualizer>();
    confirmPopupVisualizer->Init();
    characterShardConvertHandler = MakeOwned<CharacterShardConvertHandler>();
    characterShardConvertHandler->Initialize();
    cadetMenuHandler = lobby ? lobby->GetCadetMenuHandler().Get() : nullptr;
    Subscribe();
    // Restores the seen marks before EnterRoutine lists anything; OnExitState saves them again.
    // Loading them later would make items already seen look new.
    if (inventoryManager)
        inventoryManager->LoadItemsSeenFromPlayerPref();
    lobbyEventModule =
        gameEventServiceManager ? gameEventServiceManager->TryGetEventServiceModule(LOBBY_MODULE_ID) : nullptr;
    // A missing module is logged but does not stop the screen: RaiseLobbyEvent tests the pointer
    // and then simply sends nothing.
    if (!lobbyEventModule)
        LOG.Error("{0}: Event module {1} doesn't exist.", "OnEnterState", LOBBY_MODULE_ID);
    enterRoutine.Restart(EnterRoutine());
}

// Brings the screen up in a fixed order: restore the remembered tab, wait for the interface and
// the sounds, fill the tab, then show it. Filling needs the loaded interface, so it cannot move
// above the wait.
Routine InventoryMenuState::EnterRoutine() {
    cachedInventoryItems.clear();
    SetInitialValues();
    const NavigationData data = navigationManager ? navigationManager->GetCurrentAdditionalData() : nullptr;
    // Present when the player left for another screen from here and is now coming back.
    // CreateNavigateBackAdditionalDataContainer stores it under the same key.
    std::optional<CachedInventoryStateModel> cached =
        data ? data->TryGetAdditionalDataValue<CachedInventoryStateModel>(STATE_NAME) : std::nullopt;
    // Coming back restores the tab together with the remembered sort and selection of the tabs. On
    // a fresh entry the defaults from SetInitialValues stand, and the transition screen covers the
    // loading.
    if (cached && cached->InventoryGroup && cached->InventoryGroup != InventoryGroupEnum::None) {
        currentInventoryGroup = cached->InventoryGroup;
        cachedInventoryGroupStatus = cached->GroupNodeStatus;
    } else if (loadingVisualizer) {
        loadingVisualizer->EnableLoadingTransitionScreen();
    }
    inventoryVisualizer->LoadUIComponent();
    // Set before the request, so a callback that fires at once is not overwritten. Without a sound
    // manager there is nothing to wait for, and the flag is true from the start.
    isSoundLoaded = !gameDataSoundManager;
    if (gameDataSoundManager)
        soundLoadId = gameDataSoundManager->LoadSoundId(SFXs(), Bind(this, [this] { isSoundLoaded = true; }));
    // The two loads may finish in either order. The visualizer pointer is tested too, because
    // OnExitState clears it.
    co_await WaitUntil([this] {
        return isSoundLoaded && inventoryVisualizer &&
               inventoryVisualizer->CurrentState() == InventoryVisualizer::State::Loaded;
    });
    EnableHeaderBar();
    PopulateInventory(currentInventoryGroup);
    inventoryVisualizer->UpdateDotNotifications();
    inventoryVisualizer->ShowUI();
    // Set after the first fill, so OnInventoryUpdated ignores updates that arrive while the
    // interface is still loading. The fill above reads the current inventory anyway.
    isShown = true;
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
}

void InventoryMenuState::SetInitialValues() {
    currentInventoryGroup = DEFAULT_INVENTORY_GROUP;
    cachedInventoryGroupStatus.clear();
}

void InventoryMenuState::OnExitState() {
    currentInventoryGroup = INITIAL_INVENTORY_GROUP;
    isShown = false;
    // An empty id means no load was requested. The id is cleared afterwards, so a second exit does
    // not unload the same sounds twice.
    if (!soundLoadId.IsEmpty() && gameDataSoundManager)
        gameDataSoundManager->UnloadSoundId(soundLoadId);
    soundLoadId = {};
    // The routines stop before the visualizers are disposed; otherwise they could resume and touch
    // objects that are gone.
    enterRoutine.Stop();
    holdRoutine.Stop();
    answerTimeoutRoutine.Stop();
    refillAnswerRoutine.Stop();
    // A request may still be waiting for its answer, and its circle must not stay over the next
    // screen.
    HideLoadingCircle();
    // Writes out the marks gathered while listing and selecting. It has to come before
    // inventoryManager is cleared below.
    if (inventoryManager)
        inventoryManager->SaveItemSeenToPlayerPref();
    // Reads inventoryManager and headerBarVisualizer, so it runs before they are set to null.
    // Afterwards the handlers could no longer be removed from objects that outlive this visit.
    Unsubscribe();
    // The header bar comes from the lobby, so it is switched off and let go here, not disposed.
    if (headerBarVisualizer)
        headerBarVisualizer->DisableHeaderBar();
    headerBarVisualizer = nullptr;
    if (inventoryVisualizer)
        inventoryVisualizer->Dispose();
    inventoryVisualizer = nullptr;
    cachedInventoryItems.clear();
    cachedInventoryGroupStatus.clear();
    ClearItemSelection();
    // The unary plus turns each captureless lambda into a plain function pointer. Without it the
    // five lambdas would have five different types and could not share one braced list. Each entry
    // disposes one visualizer if it exists; the pointers are cleared further down.
    for (const auto dispose : {+[](InventoryMenuState& s) {
                                   if (s.toastPopupVisualizer)
                                       s.toastPopupVisualizer->Dispose();
                               },
                               +[](InventoryMenuState& s) {
                                   if (s.itemSelectionBoxPopupVisualizer)
                                       s.itemSelectionBoxPopupVisualizer->Dispose();
                               },
                               +[](InventoryMenuState& s) {
                                   if (s.recruitmentCharacterSelectVisualizer)
                                       s.recruitmentCharacterSelectVisualizer->Dispose();
                               },
                               +[](InventoryMenuState& s) {
                                   if (s.rewardPopupVisualizer)
                                       s.rewardPopupVisualizer->Dispose();
                               },
                               +[](InventoryMenuState& s) {
                                   if (s.confirmPopupVisualizer)
                                       s.confirmPopupVisualizer->Dispose();
                               }})
        dispose(*this);
    // Leaving during the presentation of an unlocked character skips the completed event that
    // would normally reset this.
    isShowCharacterUnlockedActive = false;
    recruitmentCharacterSelectVisualizer = nullptr;
    confirmPopupVisualizer = nullptr;
    // The member is emptied before Dispose runs, so a call back into this state during the
    // disposal finds no handler.
    if (characterShardConvertHandler)
        std::exchange(characterShardConvertHandler, nullptr)->Dispose();
    toastPopupVisualizer = nullptr;
    itemSelectionBoxPopupVisualizer = nullptr;
    rewardPopupVisualizer = nullptr;
    inventoryManager = nullptr;
    lobbyEventModule = nullptr;
    BaseMenuState::OnExitState();
}

void InventoryMenuState::Subscribe() {
    // Guards against a second registration, which would make the handlers run twice for one event.
    if (isSubscribed)
        return;
    isSubscribed = true;
    // The manager outlives this visit, so Unsubscribe has to take these four handlers off again by
    // hand.
    if (inventoryManager) {
        inventoryManager->EventInventoryUpdated.Add(this, &InventoryMenuState::OnInventoryUpdated);
        inventoryManager->EventCharacterUnlocked.Add(this, &InventoryMenuState::OnCharacterUnlockedByShards);
        inventoryManager->EventConsumableItemClaimed.Add(this, &InventoryMenuState::OnConsumableItemClaimed);
        inventoryManager->EventStaminaRefillRespond.Add(this, &InventoryMenuState::OnStaminaRefilled);
    }
    inventoryVisualizer->EventTabPressed.Add(this, &InventoryMenuState::OnTypeRowClicked);
    inventoryVisualizer->EventItemSelected.Add(this, &InventoryMenuState::OnItemNodeSelected);
    inventoryVisualizer->EventInformationButtonPressed.Add(this, &InventoryMenuState::OnInformationButtonPressed);
    inventoryVisualizer->EventInformationExtraButtonPressed.Add(this,
                                                                &InventoryMenuState::OnInformationExtraButtonPressed);
    inventoryVisualizer->EventHowToGetButtonPressed.Add(this, &InventoryMenuState::OnHowToGetButtonPressed);
    inventoryVisualizer->EventMaterialFinderBgButtonPressed.Add(this,
                                                                &InventoryMenuState::OnMaterialFinderBgButtonPressed);
    inventoryVisualizer->EventMaterialDropAreaNodePressed.Add(this, &InventoryMenuState::OnMaterialDropAreaNodePressed);
    inventoryVisualizer->EventAlchemyMaterialFinderNodePressed.Add(
        this, &InventoryMenuState::OnAlchemyMaterialFinderNodePressed);
    inventoryVisualizer->EventShopMaterialFinderNodePressed.Add(this,
                                                                &InventoryMenuState::OnShopMaterialFinderNodePressed);
    inventoryVisualizer->EventSortDirectionButtonPressed.Add(this, &InventoryMenuState::OnSortButtonClicked);
    inventoryVisualizer->EventSortDropDownValueChanged.Add(this, &InventoryMenuState::OnSortDropDownValueChanged);
    if (headerBarVisualizer) {
        headerBarVisualizer->EventBackButtonClicked.Add(this, &InventoryMenuState::OnBackButtonClicked);
        headerBarVisualizer->EventMainMenuButtonClicked.Add(this, &InventoryMenuState::OnMainMenuButtonClicked);
    }
    // Pointer down starts a repeating step and pointer up ends it whatever the direction, so both
    // buttons share OnHoldPointerUp. Cancel and close share a handler too, as both just drop the
    // selection.
    ItemSelectionBoxPopupVisualizer& popup = *itemSelectionBoxPopupVisualizer;
    popup.EventConfirmButtonClicked.Add(this, &InventoryMenuState::OnItemSelectionConfirmed);
    popup.EventCancelButtonClicked.Add(this, &InventoryMenuState::OnItemSelectionClosed);
    popup.EventCloseButtonClicked.Add(this, &InventoryMenuState::OnItemSelectionClosed);
    popup.EventDecreasePointerDown.Add(this, &InventoryMenuState::OnDecreasePointerDown);
    popup.EventDecreasePointerUp.Add(this, &InventoryMenuState::OnHoldPointerUp);
    popup.EventIncreasePointerDown.Add(this, &InventoryMenuState::OnIncreasePointerDown);
    popup.EventIncreasePointerUp.Add(this, &InventoryMenuState::OnHoldPointerUp);
    popup.EventMinButtonClicked.Add(this, &InventoryMenuState::OnMinButtonClicked);
    popup.EventMaxButtonClicked.Add(this, &InventoryMenuState::OnMaxButtonClicked);
    popup.EventItemNodeClicked.Add(this, &InventoryMenuState::OnItemSelectionNodeClicked);
    // The started and completed events form a pair: the first hides this screen and its header
    // bar, the second brings them back.
    rewardPopupVisualizer->EventShowUnlockedCharacterStarted.Add(this,
                                                                 &InventoryMenuState::OnShowUnlockedCharacterStarted);
    rewardPopupVisualizer->EventShowUnlockedCharacterCompleted.Add(
        this, &InventoryMenuState::OnShowUnlockedCharacterCompleted);
    RecruitmentCharacterSelectVisualizer& select = *recruitmentCharacterSelectVisualizer;
    select.EventChooseCharacterButtonClicked.Add(this, &InventoryMenuState::OnChooseCharacterButtonClicked);
    select.EventCharacterSelected.Add(this, &InventoryMenuState::OnCharacterSelected);
    select.EventCharacterDetailButtonClicked.Add(this, [this] { ShowCadetFeatureCharacter(); });
    select.EventCloseButtonClicked.Add(this, &InventoryMenuState::OnCharacterSelectClosed);
    confirmPopupVisualizer->EventConfirmButtonClicked.Add(this, &InventoryMenuState::OnConfirmButtonClicked);
    confirmPopupVisualizer->EventCancelButtonClicked.Add(this, &InventoryMenuState::OnConfirmPopupDeclined);
    confirmPopupVisualizer->EventCloseButtonClicked.Add(this, &InventoryMenuState::OnConfirmPopupDeclined);
}

void InventoryMenuState::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    // Removal needs no argument types, so the differing events can be gathered as EventBase
    // pointers and handled in one loop.
    if (inventoryManager)
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &inventoryManager->EventInventoryUpdated, &inventoryManager->EventCharacterUnlocked,
                 &inventoryManager->EventConsumableItemClaimed, &inventoryManager->EventStaminaRefillRespond})
            event->Remove(this);
    if (headerBarVisualizer) {
        headerBarVisualizer->EventBackButtonClicked.Remove(this);
        headerBarVisualizer->EventMainMenuButtonClicked.Remove(this);
    }
    // Registered by ShowCadetFeatureCharacter, not by Subscribe. It is removed here for the case
    // that the state is left while the character preview is open.
    if (cadetMenuHandler)
        cadetMenuHandler->EventHideCadetMenu.Remove(this);
    // The visualizers' own events go with them when they are disposed.
}

// ---- Tabs and listing

InventoryTabStatusModel& InventoryMenuState::GetCurrentTabStatus() {
    // Creates the status on first use, so a tab opened for the first time gets default values. The
    // result refers to the stored entry: writing through it is how a tab's sort and selection are
    // remembered.
    if (InventoryTabStatusModel* status = cachedInventoryGroupStatus.TryGet(currentInventoryGroup))
        return *status;
    cachedInventoryGroupStatus[currentInventoryGroup] = InventoryTabStatusModel{};
    return cachedInventoryGroupStatus[currentInventoryGroup];
}

// Switches to a tab. The current group is set first, because GetCurrentTabStatus and
// RefreshCurrentTab work on it. The sort drop-down is rebuilt with this group's options and
// remembered choice before the list is filled.
void InventoryMenuState::PopulateInventory(InventoryGroupEnum group) {
    currentInventoryGroup = group;
    inventoryVisualizer->SetSelectedItemType(group);
    std::vector<std::string> optionKeys;
    // The order matters: the drop-down reports an index, and OnSortDropDownValueChanged stores it
    // as an index into this same list of sorting types.
    for (const InventorySortingTypeEnum sorting : group->SortingTypes())
        optionKeys.emplace_back(sorting->OptionTextKey);
    const InventoryTabStatusModel& status = GetCurrentTabStatus();
    inventoryVisualizer->PopulateSorting(optionKeys, status.SortingTypeIndex, status.IsSortAscending);
    RefreshCurrentTab();
}

// Refills the current tab and reapplies its remembered selection; tab changes, sort changes and
// inventory updates all end here. Valuables take their own path because they are built from
// currency amounts, not from inventory records.
void InventoryMenuState::RefreshCurrentTab() {
    if (!inventoryVisualizer || currentInventoryGroup == InventoryGroupEnum::None)
        return;
    if (currentInventoryGroup == InventoryGroupEnum::Valuable) {
        OnValuableTabSelected();
        return;
    }
    const Map<std::string, InventoryItemModel> listing = GetSortedItemInfos(currentInventoryGroup);
    // OnItemSelected must not run on an empty cache, so the empty view is shown instead. A failure
    // in GetSortedItemInfos ends here too, as it returns an empty map.
    if (listing.empty()) {
        ShowEmptyInventory();
        return;
    }
    inventoryVisualizer->PopulateItemList(currentInventoryGroup, listing);
    OnItemSelected();
}

// Clears the cache as well as the view, so a late click fails the range check in
// OnItemNodeSelected.
void InventoryMenuState::ShowEmptyInventory() {
    cachedInventoryItems.clear();
    if (const Ref<UIInventoryGroup> list = inventoryVisualizer->InventoryGroup())
        list->Populate({});
    if (const Ref<UIItemInformationGroup> info = inventoryVisualizer->ItemInfoGroup())
        info->SetItemSelected(false);
}

// Keeps the entries of one group and orders them by type, then by the item's own sort order. An
// entry with type order 2 and item order 1 comes after one with type order 1 and item order 9,
// because the type is compared first.
void InventoryMenuState::SortByDefault(InventoryGroupEnum group, ItemCache& items) {
    auto entries = ToEntries(items);
    std::erase_if(entries, [group](const auto& entry) { return entry.second.Group != group; });
    // Stable, so entries equal in both orders keep the sequence they had in the map. An entry
    // without a type counts as 0.
    std::ranges::stable_sort(entries, [](const auto& a, const auto& b) {
        const int typeA = a.second.ItemType ? a.second.ItemType->SortOrder : 0;
        const int typeB = b.second.ItemType ? b.second.ItemType->SortOrder : 0;
        if (typeA != typeB)
            return typeA < typeB;
        return a.second.InventoryItem.SortOrder < b.second.InventoryItem.SortOrder;
    });
    items = FromEntries(entries);
}

// Sorts twice: by default order, then by tier. The second sort is stable, so items of one tier
// stay in default order. Tiers 3, 1, 3 sorted ascending become 1, 3, 3, with the two 3s in their
// earlier sequence. An item without a tier counts as 0.
void InventoryMenuState::SortByRarity(InventoryGroupEnum group, bool isAscending, ItemCache& items) {
    SortByDefault(group, items);
    auto entries = ToEntries(items);
    const auto tierOf = [](const auto& entry) {
        const ItemTierEnum tier = entry.second.InventoryItem.Tier;
        return tier ? tier->TierValue : 0;
    };
    std::ranges::stable_sort(entries, [&](const auto& a, const auto& b) {
        return isAscending ? tierOf(a) < tierOf(b) : tierOf(a) > tierOf(b);
    });
    items = FromEntries(entries);
}

// Fills cachedInventoryItems for a group, sorts it by the tab's choice and returns a listing in
// the same order. That shared order is essential: nodes are built from the listing, while clicks
// are resolved by position in the cache. The result is empty on a bad sort index, a missing
// manager or an unknown sorting type.
Map<std::string, InventoryItemModel> InventoryMenuState::GetSortedItemInfos(InventoryGroupEnum group) {
    Map<std::string, InventoryItemModel> listing;
    const InventoryTabStatusModel status = GetCurrentTabStatus();
    const std::vector<InventorySortingTypeEnum> sortings = group->SortingTypes();
    // The index can come from saved navigation data as well as from the drop-down, so it is
    // checked again before it is used.
    if (status.SortingTypeIndex < 0 || status.SortingTypeIndex >= Count(sortings)) {
        LOG.Error("{0}: Invalid sorting type index <{1}> for <{2}>.", "GetSortedItemInfos", status.SortingTypeIndex,
                  group.Value());
        return listing;
    }
    cachedInventoryItems.clear();
    if (!inventoryManager)
        return listing;
    const std::vector<std::string>& seen = inventoryManager->GetSeenItems(group);
    // Reads the seen list before the marking below changes it. Marking first would make items
    // shown for the first time count as already seen.
    inventoryManager->TryActiveGetInventoryItemsOfInventoryGroup(group, seen, cachedInventoryItems);
    const InventorySortingTypeEnum sorting = sortings[status.SortingTypeIndex];
    if (sorting == InventorySortingTypeEnum::Rarity) {
        SortByRarity(group, status.IsSortAscending, cachedInventoryItems);
    } else if (sorting == InventorySortingTypeEnum::Default) {
        SortByDefault(group, cachedInventoryItems);
        if (status.IsSortAscending) {
            auto entries = ToEntries(cachedInventoryItems);
            std::ranges::reverse(entries);
            cachedInventoryItems = FromEntries(entries);
        }
    } else {
        LOG.Error("{0}: Invalid sorting type <{1}>.", "GetSortedItemInfos", status.SortingTypeIndex);
        cachedInventoryItems.clear();
        return listing;
    }
    for (const auto& [key, entry] : cachedInventoryItems)
        listing[key] = entry.InventoryItem;
    // Listing an item counts as seeing it. The flags copied into the listing above are unaffected,
    // so this fill still shows what was new.
    for (const auto& [key, entry] : listing)
        inventoryManager->MarkItemAsSeen(group, key);
    return listing;
}

// Finds the player's amount of a currency where it is kept: drill and arena tickets have their own
// managers, gacha tickets sit in the wallet. A missing manager gives 0, and so does a currency
// outside these groups, which is also logged. A currency newly listed in the inventory therefore
// needs a branch here.
int InventoryMenuState::GetCurrencyAmount(CurrencyId currency) const {
    if (currency == CurrencyId::TacticalDrillsTicket || currency == CurrencyId::GauntletDrillsTicket) {
        if (!drillsTicketManager)
            return 0;
        return drillsTicketManager->GetCurrentDrillTicket(currency == CurrencyId::TacticalDrillsTicket
                                                              ? DrillsTicketTypeEnum::TacticalDrillTicket
                                                              : DrillsTicketTypeEnum::GauntletDrillsTicket);
    }
    if (currency == CurrencyId::StandardArenaTicket || currency == CurrencyId::PrimeArenaTicket) {
        if (!arenaTicketManager)
            return 0;
        return arenaTicketManager->GetCurrentArenaTicket(currency == CurrencyId::StandardArenaTicket
                                                             ? ArenaTicketTypeEnum::StandardArenaTicket
                                                             : ArenaTicketTypeEnum::PrimeArenaTicket);
    }
    if (currency == CurrencyId::BeginnerGachaTicket || currency == CurrencyId::RegularGachaTicket ||
        currency == CurrencyId::LimitGachaTicket || currency == CurrencyId::EpicPlusGachaTicket)
        return userDataManager ? userDataManager->UserData().GetPlayerWallet().GetPlayerCurrency(currency) : 0;
    LOG.Error("{0}: Unimplemented or invalid currencyType type <{1}.", "OnValuableTabSelected", currency.Value());
    return 0;
}

// Wraps a currency in the record shape used for items, so SortByDefault and SortByRarity can order
// it too. Tier and sort order come from the currency itself, and there is no detail record, hence
// the null.
InventoryItemWithGroupAndTypeModel InventoryMenuState::ConvertCurrencyToInventoryItemModel(CurrencyId currency,
                                                                                           const std::string& value,
                                                                                           int amount,
                                                                                           bool isItemSeen) {
    InventoryModel record;
    record.ItemId = value;
    record.Type = RewardTypeEnum::Currency;
    record.Amount = amount;
    InventoryItemModel item{value,  currency->Tier, currency->SortOrder, isItemSeen, MakeShared<InventoryModel>(record),
                            nullptr};
    return InventoryItemWithGroupAndTypeModel{InventoryGroupEnum::Valuable, InventoryItemTypeEnum::Currency, item};
}

// Builds the valuables tab. One loop fills the amounts and cachedInventoryItems under the same
// keys, SortCurrencies orders both, and then the nodes are shown and the selection is restored.
void InventoryMenuState::OnValuableTabSelected() {
    if (!inventoryManager)
        return;
    // A copy, because the loop below marks currencies as seen while PopulateValuables needs the
    // state from before.
    const std::vector<std::string> seenCopy = inventoryManager->GetSeenItems(InventoryGroupEnum::Valuable);
    cachedInventoryItems.clear();
    Map<std::string, int> amounts;
    for (const CurrencyId currency : InventoryConfig::CURRENCY_SHOWN_IN_INVENTORY()) {
        const int amount = GetCurrencyAmount(currency);
        // Currencies the player has none of are left out, unless the configuration lists them as
        // shown even when not owned.
        if (amount < 1 && !InventoryConfig::CURRENCY_SHOWN_WHEN_NOT_OWNED().contains(currency))
            continue;
        const std::string value(currency.Value());
        amounts[value] = amount;
        // The seen flag is read here, before MarkValuableAsSeen below changes it. Swapping the two
        // would make a new amount look old.
        AddOrOverwriteDictElement(
            cachedInventoryItems, value,
            ConvertCurrencyToInventoryItemModel(currency, value, amount,
                                                inventoryManager->IsItemSeen(InventoryGroupEnum::Valuable, value)));
        inventoryManager->MarkValuableAsSeen(InventoryGroupEnum::Valuable, currency, amount);
    }
    if (amounts.empty()) {
        ShowEmptyInventory();
        return;
    }
    inventoryVisualizer->PopulateValuables(InventoryGroupEnum::Valuable, SortCurrencies(amounts), seenCopy);
    OnItemSelected();
}

// Orders the amounts like cachedInventoryItems, which it sorts in place on the way, so nodes and
// cache agree. It expects the cache to hold the same keys as the amounts. On an unknown sorting
// type the amounts come back in the order they were given.
Map<std::string, int> InventoryMenuState::SortCurrencies(const Map<std::string, int>& amounts) {
    const InventoryTabStatusModel status = GetCurrentTabStatus();
    const std::vector<InventorySortingTypeEnum> sortings = InventoryGroupEnum::Valuable->SortingTypes();
    const InventorySortingTypeEnum sorting = status.SortingTypeIndex >= 0 && status.SortingTypeIndex < Count(sortings)
                                                 ? sortings[status.SortingTypeIndex]
                                                 : InventorySortingTypeEnum{};
    if (sorting == InventorySortingTypeEnum::Rarity) {
        SortByRarity(InventoryGroupEnum::Valuable, status.IsSortAscending, cachedInventoryItems);
    } else if (sorting == InventorySortingTypeEnum::Default) {
        SortByDefault(InventoryGroupEnum::Valuable, cachedInventoryItems);
        if (!status.IsSortAscending) {
            auto entries = ToEntries(cachedInventoryItems);
            std::ranges::reverse(entries);
            cachedInventoryItems = FromEntries(entries);
        }
    } else {
        LOG.Error("{0}: Invalid sorting type <{1}>.", "GetSortedItemInfos", status.SortingTypeIndex);
        return amounts;
    }
    // Walking the sorted cache and inserting in that sequence carries the sort over to the
    // amounts. A key missing from the cache is appended at the end and so is not lost.
    Map<std::string, int> sorted;
    for (const auto& [key, entry] : cachedInventoryItems)
        if (const int* amount = amounts.TryGet(key))
            sorted[key] = *amount;
    for (const auto& [key, amount] : amounts)
        if (!sorted.TryGet(key))
            sorted[key] = amount;
    return sorted;
}

// A refresh rebuilds the cache but finds the selection again by key, so the selected item stays
// selected even if its position has moved.
void InventoryMenuState::OnInventoryUpdated() {
    if (isShown)
        RefreshCurrentTab();
}

void InventoryMenuState::OnTypeRowClicked(InventoryGroupEnum group) {
    if (group != currentInventoryGroup)
        PopulateInventory(group);
}

// ---- Selection and sorting

void InventoryMenuState::OnItemNodeSelected(int index) {
    // The index is a position in cachedInventoryItems. With 3 entries, 0 to 2 pass, while -1 and 3
    // are logged and dropped.
    if (index < 0 || index >= Count(cachedInventoryItems)) {
        LOG.Error("{0} : index out or range, at index = {1}", "OnItemNodeSelected", index);
        return;
    }
    // The key is stored and not the index, so the selection survives a new sort order.
    GetCurrentTabStatus().SelectedKeyId = (cachedInventoryItems.begin() + index)->first;
    OnItemSelected();
    // A shard's dot tells that it can be used, and stays until it cannot.
    if (currentInventoryGroup != InventoryGroupEnum::CharacterShard && inventoryVisualizer)
        inventoryVisualizer->HideSelectedItemNotification(index);
}

// Turns a stored key into its present position by iterator distance. The result is empty when the
// key is no longer listed, and the caller then falls back to the first entry.
std::optional<int> InventoryMenuState::TryGetItemIndexFromId(const std::string& keyId) const {
    const auto found = cachedInventoryItems.find(keyId);
    if (found == cachedInventoryItems.end())
        return std::nullopt;
    return int(found - cachedInventoryItems.begin());
}

// Applies the tab's remembered selection to the node highlight, information panel, material finder
// and notification dots. It also sets currentSelectedItemId and currentSelectedUniqueItemId, which
// the use and claim methods read. The list must already be populated, since the node is fetched
// from the visualizer by index.
void InventoryMenuState::OnItemSelected() {
    if (cachedInventoryItems.empty()) {
        LOG.Error("OnItemSelected : Inventory is empty or not updated. Selection should not be possible.");
        return;
    }
    InventoryTabStatusModel& status = GetCurrentTabStatus();
    const std::optional<int> found = TryGetItemIndexFromId(status.SelectedKeyId);
    const int index = found.value_or(0);
    // Nothing was chosen yet or the remembered item is gone, so the first entry takes over and is
    // remembered in turn.
    if (!found)
        status.SelectedKeyId = cachedInventoryItems.begin()->first;
    const InventoryNodeInfo* node = inventoryVisualizer->GetNodeInfoAtIndex(index);
    int count = 0;
    // A node holds either an item or a currency. For an item the id and amount come from its stack
    // record; without one, the node's own id and an amount of 0 are used.
    if (const auto* item = node ? std::get_if<InventoryItemModel>(node) : nullptr) {
        currentSelectedItemId = item->ItemInfo ? item->ItemInfo->ItemId : item->Id;
        // Set for an item that has a detail record. IsSelectedItemExpired and the stamina refill
        // use it to address the exact unit, not just the kind of item.
        currentSelectedUniqueItemId =
            item->ItemDetail ? std::optional<std::vector<std::string>>({item->ItemDetail->Id}) : std::nullopt;
        count = item->ItemInfo ? item->ItemInfo->Amount : 0;
    } else if (const auto* currency = node ? std::get_if<CurrencyNodeInfoModel>(node) : nullptr) {
        currentSelectedItemId = currency->Id;
        currentSelectedUniqueItemId.reset();
        count = currency->Amount;
    } else {
        LOG.Error("{0}: Invalid cached node info type <{1}>.", "OnItemSelected", node ? "unknown" : "none");
        return;
    }
    inventoryVisualizer->PopulateInformationPanel(currentInventoryGroup, currentSelectedItemId, count);
    PopulateMaterialFinder(currentSelectedItemId);
    if (inventoryManager)
        inventoryManager->MarkItemAsSeen(currentInventoryGroup, currentSelectedItemId);
    inventoryVisualizer->SetSelectedItem(index);
    inventoryVisualizer->UpdateDotNotificationForGroup(currentInventoryGroup);
}

void InventoryMenuState::OnSortButtonClicked() {
    InventoryTabStatusModel& status = GetCurrentTabStatus();
    status.IsSortAscending = !status.IsSortAscending;
    inventoryVisualizer->SetSortDirection(status.IsSortAscending);
    RefreshCurrentTab();
}

// Rejects an index outside the group's sort options before it is stored, since GetSortedItemInfos
// would answer a bad one with an empty tab.
void InventoryMenuState::OnSortDropDownValueChanged(int index) {
    if (index < 0 || index >= Count(currentInventoryGroup->SortingTypes())) {
        LOG.Error("{0}: Invalid index <{1}> for sorting types.", "OnSortDropDownValueChanged", index);
        return;
    }
    GetCurrentTabStatus().SortingTypeIndex = index;
    RefreshCurrentTab();
}

// ---- Using the selected item

void InventoryMenuState::OnButtonPressed(int amount) {
    // Using is defined for shards and consumables. The amount matters to consumables; the shard
    // path takes no count from here.
    if (currentInventoryGroup == InventoryGroupEnum::CharacterShard)
        OnButtonPressedInShardsMenu();
    else if (currentInventoryGroup == InventoryGroupEnum::Consumable)
        OnButtonPressedInConsumablesMenu(amount);
    else
        LOG.Error("{0}: using <{1}> is not supported.", "OnButtonPressed", currentInventoryGroup.Value());
}

// Walks the upgrade records and returns the character of the first one whose shard id matches.
// Null records are skipped, and no match gives an empty result that callers must test.
std::optional<std::string> InventoryMenuState::TryGetCharacterFromShardId(const std::string& shardId) const {
    if (!gameDataManager) {
        LOG.Error("TryGetCharacterFromShardId: Fail to get upgrade material data.");
        return std::nullopt;
    }
    for (const auto& [id, record] : gameDataManager->GetAllCharacterUpgradeMaterialData())
        if (record && record->Shards == shardId)
            return record->ID;
    return std::nullopt;
}

// A shard's button has two meanings. If the character is already unlocked, the player is taken to
// its advance page; otherwise an unlock is requested, and the answer arrives in
// OnCharacterUnlockedByShards.
void InventoryMenuState::OnButtonPressedInShardsMenu() {
    const std::string shard = GetCurrentTabStatus().SelectedKeyId;
    const std::optional<std::string> character = TryGetCharacterFromShardId(shard);
    if (!character) {
        LOG.Error("OnButtonPressedInShardsMenu: Failed to get character id matched from shard id.");
        return;
    }
    if (userDataManager && userDataManager->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(*character)) {
        NavigateToCharacterAdvance(*character);
        return;
    }
    if (!inventoryManager)
        return;
    ShowLoadingCircle();
    // Stored before the request, because the answer event carries just a success flag and its
    // handler takes the character from here.
    cachedShardCharacterId = *character;
    // Blocks a second press while the request is open. The answer handler enables the button
    // again, or the timeout does.
    inventoryVisualizer->SetUseButtonInteractable(false);
    inventoryManager->UnlockCharacterByShard(*character);
}

void InventoryMenuState::OnInformationExtraButtonPressed() {
    if (currentInventoryGroup == InventoryGroupEnum::CharacterShard)
        OnExtraButtonPressedInShardsMenu();
    else
        LOG.Error("{0}: using <{1}> is not supported.", "OnInformationExtraButtonPressed",
                  currentInventoryGroup.Value());
}

// Offers to convert the selected shards. The popup opens only if the shard maps to a character, a
// stack with at least one shard exists and the convert handler accepts the pair.
void InventoryMenuState::OnExtraButtonPressedInShardsMenu() {
    const std::string shard = GetCurrentTabStatus().SelectedKeyId;
    const std::optional<std::string> character = TryGetCharacterFromShardId(shard);
    if (!character) {
        LOG.Error("OnExtraButtonPressedInShardsMenu: Failed to get character id matched from shard id {0}.", shard);
        return;
    }
    const Shared<InventoryModel> record =
        inventoryManager ? inventoryManager->GetInventoryItemWithType(RewardTypeEnum::CharacterShard).first.GetOr(shard)
                         : nullptr;
    if (!record) {
        LOG.Error("OnExtraButtonPressedInShardsMenu: Failed to get inventory item data from shard id {0}.", shard);
        return;
    }
    const int amount = record->Amount;
    if (amount < 1) {
        LOG.Error("{0}: Failed to convert shard because the current amount is {1}.", "OnExtraButtonPressedInShardsMenu",
                  amount);
        return;
    }
    if (characterShardConvertHandler && characterShardConvertHandler->TrySetSelectedCharacterData(*character, shard))
        characterShardConvertHandler->ShowPurchasePopup();
}

// An item without a unique id is treated as not expiring. For the others, a time left of zero or
// less means expired. If the manager does not find the unit or there is no time manager, the
// answer is false.
bool InventoryMenuState::IsSelectedItemExpired() const {
    if (!currentSelectedUniqueItemId)
        return false;
    if (currentSelectedUniqueItemId->empty()) {
        LOG.Error("IsSelectedItemExpired : missing selected unique item id.");
        return false;
    }
    const Shared<InventoryItemDetailModel> unit =
        inventoryManager ? inventoryManager->TryGetExpirableItemWithUniqueId(currentSelectedUniqueItemId->front())
                         : nullptr;
    const Ref<TimeManager> time = SharedContext::Get<TimeManager>();
    return unit && time && time->GetTimeLeftBeforeDate(unit->ExpireDate) <= TimeSpan{};
}

void InventoryMenuState::OnUseItemExpired() {
    if (toastPopupVisualizer)
        toastPopupVisualizer->ShowToastMessage(EXPIRED_TOAST_KEY);
    cachedInventoryItems.erase(GetCurrentSelectedKeyId());
    RefreshCurrentTab();
}

// Sends the selected consumable down one of two paths. A stamina item is used at once with the
// given amount, while an item box opens a popup that handles its own count. Other items are
// logged.
void InventoryMenuState::OnButtonPressedInConsumablesMenu(int amount) {
    if (currentInventoryGroup != InventoryGroupEnum::Consumable || !gameDataManager || !inventoryManager)
        return;
    // Checked at the moment of use, since an item can run out while the screen is open.
    if (IsSelectedItemExpired()) {
        OnUseItemExpired();
        return;
    }
    // The group test keeps out an item that has stamina data but belongs to another inventory
    // group.
    if (const Shared<ConsumableAnimaPowerItemData> vial =
            gameDataManager->TryGetConsumableAnimaPowerItemData(currentSelectedItemId);
        vial && vial->InventoryGroup == InventoryGroupEnum::Consumable) {
        ShowLoadingCircle();
        inventoryManager->RefillStaminaWithItem(currentSelectedItemId, amount,
                                                currentSelectedUniqueItemId.value_or(std::vector<std::string>{}));
        // Started after the request: before it no refill would be pending, so the wait would end
        // at once and hide the circle too early.
        refillAnswerRoutine.Restart(RefillAnswerRoutine());
        return;
    }
    const Shared<ConsumableItemData> box = gameDataManager->TryGetConsumableItemData(currentSelectedItemId);
    if (box && box->ItemType == InventoryItemTypeEnum::ItemBox) {
        PopulateItemSelectionPopup(*box);
        return;
    }
    if (box)
        LOG.Error("OnButtonPressedInConsumablesMenu: Failed to use item, item type: {0} is not support as <{1}>.",
                  box->ItemType.Value(), InventoryGroupEnum::Consumable.Value());
    else
        LOG.Error("OnButtonPressedInConsumablesMenu: Failed to use item due to gamedata doesn't contain comsumeable "
                  "with item id <{0}>.",
                  currentSelectedItemId);
}

// ---- Where the selected item can be had

void InventoryMenuState::PopulateMaterialFinder(const std::string& itemId) {
    if (!inventoryManager || !gameDataManager || !inventoryVisualizer)
        return;
    const Ref<ShopManager> shop = gameController ? gameController->GetShopManager().Get() : nullptr;
    // Collects the item's sources, which are stages by game mode, a recipe and a shop product, to
    // be combined into one model for the finder panel.
    const std::optional<MaterialFinderHelper::MaterialDatas> datas =
        MaterialFinderHelper::TryGetMaterialDatas(*inventoryManager, *gameDataManager, shop.Get(), itemId);
    std::optional<MaterialFinderDropAreaModel> model;
    // A model needs both the name data and the item data. If either is missing it stays empty, and
    // the button that opens the finder is hidden below.
    if (datas && datas->assetData && datas->itemData)
        model = MaterialFinderHelper::ConvertToMaterialFinderModel(
            itemId, datas->assetData->LocalizationNameKey, datas->assetData->LocalizationDescriptionKey,
            MaterialFinderHelper::ConvertToItemNodeModel(*datas->itemData), &datas->actsByMode, datas->recipe,
            datas->shopCategory, datas->productPrice);
    if (model) {
        inventoryVisualizer->PopulateMaterialFinder(*model);
        return;
    }
    // Valuables have no sources to show.
    inventoryVisualizer->SetHowToGetButtonActive(false);
    // Currencies are expected to end up here, so the error is kept for other items.
    if (!GameDataManager::IsCurrency(itemId))
        LOG.Error("PopulateMaterialFinder: failed to get required item data for item <{0}>.", itemId);
}

// std::any keeps the exact type passed in, so the switch must go out as a bool and the alpha as a
// float. Nothing is sent when the lobby module was not found on entry.
void InventoryMenuState::RaiseLobbyEvent(std::string_view eventId, const std::any& value) const {
    if (lobbyEventModule)
        lobbyEventModule->RaiseEvent(eventId, value);
}

// Opens the finder and switches on the header bar's canvas group at full alpha. Closing the finder
// or following one of its three kinds of source switches the group off again.
void InventoryMenuState::OnHowToGetButtonPressed() {
    inventoryVisualizer->SetMaterialFinderActive(true);
    RaiseLobbyEvent(SET_ENABLED_HEADER_BAR, true);
    RaiseLobbyEvent(SET_HEADER_BAR_ALPHA, FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
}

void InventoryMenuState::OnMaterialFinderBgButtonPressed() {
    inventoryVisualizer->SetMaterialFinderActive(false);
    RaiseLobbyEvent(SET_ENABLED_HEADER_BAR, false);
}

// The transition screen goes up before the interface is hidden, so the cover is already there when
// the list disappears.
void InventoryMenuState::HideForNavigation() {
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
    if (inventoryVisualizer)
        inventoryVisualizer->HideUI();
}

// Jumps to the stage that drops the item. The header bar's canvas group is reset first, since the
// bar belongs to the lobby and outlives this screen.
void InventoryMenuState::OnMaterialDropAreaNodePressed(const ActDataMaterialFinderModel& act) {
    RaiseLobbyEvent(SET_ENABLED_HEADER_BAR, false);
    if (!gameController)
        return;
    // Captures the tab, sort and selection for the way back; EnterRoutine restores them from it.
    const NavigationData back = CreateNavigateBackAdditionalDataContainer();
    // Stays 0 outside story mode. The analytics name and the navigation below both take it, so
    // they agree on the target screen.
    int storyType = 0;
    if (act.GameMode == GameModeEnum::Story && gameController->GetStorytellingManager())
        storyType = int(gameController->GetStorytellingManager()->CurrentStoryType());
    HideForNavigation();
    if (const Ref<PelAnalyticsHandler> analytics = gameController->GetPelAnalyticsHandler())
        analytics->SendItemMaterialFinder(
            AnalyticScreenName(),
            PelAnalyticHelper::GetAnalyticScreenByStateName(
                MaterialFinderHelper::GetNavigationStateByGameMode(act.GameMode, storyType)),
            act.ItemId);
    MaterialFinderHelper::OnMaterialDropAreaNodeClicked(act, std::string(STATE_NAME), back,
                                                        *gameController->GetSaveNavigationDataManager(),
                                                        *gameController->GetStateNavigationManager(), storyType);
}

// Follows the same sequence as for stages: reset the header bar, capture the return data, cover
// the screen, report, then navigate. The literal sent to analytics equals the alchemy screen's own
// AnalyticScreenName.
void InventoryMenuState::OnAlchemyMaterialFinderNodePressed(const RecipeDataMaterialFinderModel& recipe) {
    RaiseLobbyEvent(SET_ENABLED_HEADER_BAR, false);
    if (!gameController)
        return;
    const NavigationData back = CreateNavigateBackAdditionalDataContainer();
    HideForNavigation();
    if (const Ref<PelAnalyticsHandler> analytics = gameController->GetPelAnalyticsHandler())
        analytics->SendItemMaterialFinder(AnalyticScreenName(), "alchemy", recipe.ItemId);
    MaterialFinderHelper::OnMaterialFinderAlchemyNodeClicked(recipe, std::string(STATE_NAME), back,
                                                             *gameController->GetSaveNavigationDataManager(),
                                                             *gameController->GetStateNavigationManager());
}

void InventoryMenuState::OnShopMaterialFinderNodePressed(const ShopDataMaterialFinderModel& shop) {
    RaiseLobbyEvent(SET_ENABLED_HEADER_BAR, false);
    if (!gameController)
        return;
    const NavigationData back = CreateNavigateBackAdditionalDataContainer();
    HideForNavigation();
    if (const Ref<PelAnalyticsHandler> analytics = gameController->GetPelAnalyticsHandler())
        analytics->SendItemMaterialFinder(AnalyticScreenName(), "shop", shop.ItemId);
    MaterialFinderHelper::OnMaterialFinderShopNodeClicked(shop, std::string(STATE_NAME), back,
                                                          *gameController->GetSaveNavigationDataManager(),
                                                          *gameController->GetStateNavigationManager());
}

// Opens the advance page of an already unlocked character. Unlike the finder jumps it does not go
// through MaterialFinderHelper, so it pushes the return data itself.
void InventoryMenuState::NavigateToCharacterAdvance(const std::string& characterId) {
    if (!gameController)
        return;
    const NavigationData back = CreateNavigateBackAdditionalDataContainer();
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
    if (inventoryVisualizer)
        inventoryVisualizer->HideUI();
    const NavigationData target = MakeNavigationData(
        {{"CadetMenuState",
          NavigationToCadetStateModel{characterId, CadetMenuSubmenuEnum::StatsAdvance, CadetMenuSubstateTypeEnum{}}}});
    // Pushed before navigating, so the return data is on the stack by the time the other screen
    // becomes active.
    gameController->GetSaveNavigationDataManager()->PushDataToStack("CadetMenuState", STATE_NAME, back);
    gameController->GetStateNavigationManager()->Navigate("CadetMenuState", target);
}

// Packs the current tab and the statuses of the tabs under STATE_NAME. EnterRoutine reads the same
// key and type, so a change here needs the same change there.
NavigationData InventoryMenuState::CreateNavigateBackAdditionalDataContainer() const {
    return MakeNavigationData(
        {{std::string(STATE_NAME), CachedInventoryStateModel(currentInventoryGroup, cachedInventoryGroupStatus)}});
}

// ---- Answers

void InventoryMenuState::ShowLoadingCircle() {
    // Records that this state put the circle up. The timeout is restarted below, so a new request
    // gets the full waiting time.
    isLoadingCircleShown = true;
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingCircleScreen();
    answerTimeoutRoutine.Restart(AnswerTimeoutRoutine());
}

// Can run more than once for a single request, for example from OnStaminaRefilled and again from
// RefillAnswerRoutine. The flag lets the first call through and keeps later ones from switching
// off a circle this state did not show.
void InventoryMenuState::HideLoadingCircle() {
    answerTimeoutRoutine.Stop();
    if (!isLoadingCircleShown)
        return;
    isLoadingCircleShown = false;
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingCircleScreen();
}

// Gives the screen back when no answer arrives within REQUEST_ANSWER_TIMEOUT. In the normal course
// HideLoadingCircle stops this routine first.
Routine InventoryMenuState::AnswerTimeoutRoutine() {
    co_await WaitSeconds(REQUEST_ANSWER_TIMEOUT);
    LOG.Error("AnswerTimeoutRoutine: no answer came for the request; the screen is usable again.");
    isLoadingCircleShown = true;
    // Switched off here directly, because HideLoadingCircle begins by stopping the very slot in
    // which this routine runs.
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingCircleScreen();
    isLoadingCircleShown = false;
    // The shard unlock disabled this button, and the answer that would have enabled it again did
    // not come.
    if (inventoryVisualizer)
        inventoryVisualizer->SetUseButtonInteractable(true);
}

Routine InventoryMenuState::RefillAnswerRoutine() {
    // A refill refused before it was sent, or one the server refused (whose error the manager shows), raises nothing:
    // the screen is given back once no refill awaits an answer.
    co_await WaitUntil([this] { return !inventoryManager || !inventoryManager->IsRefillingStamina(); });
    HideLoadingCircle();
}

void InventoryMenuState::OnStaminaRefilled(int /*stamina*/) {
    HideLoadingCircle();
}

void InventoryMenuState::SendAnalyticCharacterUnlocked(const std::string& characterId) const {
    if (const Ref<PelAnalyticsHandler> analytics = gameController ? gameController->GetPelAnalyticsHandler() : nullptr)
        analytics->SendCharacterUnlocked(characterId);
}

// Handles the answer to the unlock request. Each path runs completion, directly or by handing it
// to the reward popup, because the circle and the disabled button would otherwise stay.
void InventoryMenuState::OnCharacterUnlockedByShards(bool success) {
    const Callback<> completion = Bind(this, [this] {
        HideLoadingCircle();
        if (inventoryVisualizer)
            inventoryVisualizer->SetUseButtonInteractable(true);
    });
    if (!success) {
        cachedShardCharacterId.reset();
        completion();
        return;
    }
    if (currentInventoryGroup != InventoryGroupEnum::CharacterShard) {
        LOG.Error("OnCharacterUnlockedByShards: Invalid item type. When unlocking character with shards.");
        cachedShardCharacterId.reset();
        completion();
        return;
    }
    if (!cachedShardCharacterId) {
        LOG.Error("OnCharacterUnlockedByShards: missing cached shard characterId");
        completion();
        return;
    }
    // Takes the id and clears the field in one step, so a second answer cannot be credited to the
    // same character.
    const std::string character = *std::exchange(cachedShardCharacterId, std::nullopt);
    SendAnalyticCharacterUnlocked(character);
    ShowCharacterUnlockResult(character, completion);
    RefreshCurrentTab();
}

// The reward popup takes ids with amounts, so the character is passed as a reward of 1. Without a
// popup completion runs at once, which keeps the screen from staying blocked.
void InventoryMenuState::ShowCharacterUnlockResult(const std::string& characterId, Callback<> completion) {
    if (rewardPopupVisualizer)
        rewardPopupVisualizer->ShowRewards(Map<std::string, int>{{characterId, 1}}, std::move(completion));
    else
        completion();
}

// Handles the answer to a claim. A failure, an empty claim or a missing popup just hides the
// circle; otherwise that is left to the reward popup through completion. Characters among the
// rewards are reported to analytics one by one.
void InventoryMenuState::OnConsumableItemClaimed(bool success, Shared<ClaimRewardModel> claim) {
    const Callback<> completion = Bind(this, [this] { HideLoadingCircle(); });
    if (!success || !claim || !rewardPopupVisualizer) {
        completion();
        return;
    }
    rewardPopupVisualizer->ShowRewards(claim->Rewards, true, completion);
    for (const Shared<RewardModel>& reward : claim->Rewards)
        if (reward && reward->Type == RewardTypeEnum::Character)
            SendAnalyticCharacterUnlocked(reward->ItemID);
}

void InventoryMenuState::OnShowUnlockedCharacterStarted() {
    // Read by OnCharacterSelectClosed, which must not bring the screen back in the middle of the
    // presentation.
    isShowCharacterUnlockedActive = true;
    DisableHeaderBar();
    if (inventoryVisualizer)
        inventoryVisualizer->HideUI();
}

void InventoryMenuState::OnShowUnlockedCharacterCompleted() {
    isShowCharacterUnlockedActive = false;
    EnableHeaderBar();
    if (inventoryVisualizer)
        inventoryVisualizer->ShowUI();
}

// ---- Header bar

void InventoryMenuState::EnableHeaderBar() {
    if (!headerBarVisualizer)
        return;
    headerBarVisualizer->Populate(std::string(TITLE_KEY), true, true, true, DEFAULT_HEADER_BAR_CURRENCY_IDS(), false);
    headerBarVisualizer->EnableHeaderBar();
}

void InventoryMenuState::DisableHeaderBar() {
    if (headerBarVisualizer)
        headerBarVisualizer->DisableHeaderBar();
}

// Back leads to the screen that left return data, or to the main menu if there is none. The header
// bar is shared, so presses are ignored while this state is not active.
void InventoryMenuState::OnBackButtonClicked() {
    if (!IsStateActive())
        return;
    if (HasNavigationBackData()) {
        NavigateBack();
        return;
    }
    GoToMainMenu(false);
}

void InventoryMenuState::OnMainMenuButtonClicked() {
    if (IsStateActive())
        GoToMainMenu(true);
}

// The right-side flag is set before the state change, so it is in place when the main menu opens.
// The main menu button asks for it, the back button does not.
void InventoryMenuState::GoToMainMenu(bool isForceCloseRightSide) {
    if (inventoryVisualizer)
        inventoryVisualizer->HideUI();
    if (menuStateController && isForceCloseRightSide)
        menuStateController->SetForceCloseRightSidePanelStatus(true);
    SetState(MenuStateTypeEnum::MainMenu);
}

// ---- Item boxes

void InventoryMenuState::PopulateItemSelectionPopup(const ConsumableItemData& box) {
    if (box.Rewards.empty()) {
        LOG.Error("PopulateItemSelectionPopup: Fail to show item selection popup, there's no item reward data for "
                  "item Id <{0}>.",
                  currentSelectedItemId);
        return;
    }
    // Joins the items of the box's rewards into one flat list. A reward with 2 items followed by
    // one with 3 gives indices 0 to 4, and clicks and claims use these indices. Rewards without
    // data or items are logged and add nothing.
    std::vector<Shared<RewardItemData>> list;
    for (const Shared<ConsumableItemRewardData>& entry : box.Rewards) {
        if (!entry)
            continue;
        const Shared<RewardGameDataModel> reward = gameDataManager->TryGetRewardDataByRewardID(entry->RewardId);
        if (!reward)
            LOG.Error("PopulateItemSelectionPopup: There's no reward data with Id <{0}>.", entry->RewardId);
        else if (reward->Items.empty())
            LOG.Error("PopulateItemSelectionPopup: There's no items in reward Id <{0}>.", entry->RewardId);
        else
            list.insert(list.end(), reward->Items.begin(), reward->Items.end());
    }
    // Stored before the branches below, since the popups they open read it. A branch that gives up
    // calls ClearItemSelection to take it back.
    cachedItemSelectionList = list;
    cachedSelectedBoxItem = nullptr;
    // The first entry's type decides which popup serves the whole box.
    const RewardTypeEnum firstType = !list.empty() && list.front() ? list.front()->Type : RewardTypeEnum::None;
    if (list.empty() || !list.front()) {
        LOG.Error("{0}: Item selection box does not support item type <{1}>.", "PopulateItemSelectionPopup",
                  int(firstType));
        ClearItemSelection();
        return;
    }
    if (firstType == RewardTypeEnum::Character) {
        if (box.IsRandom)
            PopulateCharacterRandomBox(box);
        else
            PopulateCharacterOrShardSelectionBox();
        return;
    }
    if (firstType == RewardTypeEnum::CharacterShard) {
        PopulateCharacterOrShardSelectionBox();
        return;
    }
    // A random box of the sample data starts with a currency; it is drawn like any other entry.
    const bool isSelectionPopupType = firstType == RewardTypeEnum::None || firstType == RewardTypeEnum::Consumable ||
                                      firstType == RewardTypeEnum::Material ||
                                      (firstType == RewardTypeEnum::Currency && box.IsRandom);
    if (!isSelectionPopupType) {
        LOG.Error("{0}: Item selection box does not support item type <{1}>.", "PopulateItemSelectionPopup",
                  int(firstType));
        ClearItemSelection();
        return;
    }
    // Type None is accepted only for an action entry, whose real item comes from a separate record
    // that ShownItemOf reads later.
    if (firstType == RewardTypeEnum::None && !RewardTypeHelper::TryGetActionRewardItemData(*list.front())) {
        LOG.Error("PopulateItemSelectionPopup: Cached item list contains invalid item. Item with reward type <{0}> "
                  "should be an action reward item.",
                  int(firstType));
        ClearItemSelection();
        return;
    }
    ShowBoxByCount(box, "PopulateItemSelectionPopup");
}

// Opens the popup that offers the box's content and a count. The amount held comes from the cached
// tab entry, or is DEFAULT_ITEM_AMOUNT when that entry is missing. cachedItemSelectionList must be
// set, as it is dereferenced here without a test.
bool InventoryMenuState::ShowBoxByCount(const ConsumableItemData& box, const char* caller) {
    const auto held = cachedInventoryItems.TryGet(currentSelectedItemId);
    if ((!held || !held->InventoryItem.ItemInfo) && std::string_view(caller) == "PopulateCharacterRandomBox")
        LOG.Error("PopulateCharacterRandomBox: Something's wrong, cached inventory data doesn't contain Id <{0}>.",
                  currentSelectedItemId);
    else if (!held || !held->InventoryItem.ItemInfo)
        LOG.Error("PopulateItemSelectionPopup: Something's wrong, cached inventory data doesn't contain Id <{0}>.",
                  currentSelectedItemId);
    cachedAvailableAmount =
        held && held->InventoryItem.ItemInfo ? held->InventoryItem.ItemInfo->Amount : DEFAULT_ITEM_AMOUNT;
    isRandomBox = itemSelectionBoxPopupVisualizer->IsRandomItemBox(box.ID);
    // A box of choice starts at 0 because nothing is picked yet; the first pick in
    // OnItemSelectionNodeClicked raises it to the minimum.
    cachedSelectedAmount = isRandomBox ? DEFAULT_ITEM_AMOUNT : 0;
    itemSelectionBoxPopupVisualizer->ShowPopup(box.LocalizationNameKey, currentSelectedItemId, cachedAvailableAmount,
                                               *cachedItemSelectionList);
    return bool(held);
}

void InventoryMenuState::PopulateCharacterRandomBox(const ConsumableItemData& box) {
    ShowBoxByCount(box, "PopulateCharacterRandomBox");
    cachedSelectedAmount = MINIMUM_SELECTED_AMOUNT;
}

PurchasePopupButtonModel InventoryMenuState::ConvertToSelectionButtonModel() const {
    PurchasePopupButtonModel buttons;
    // Each pair of buttons is off at its own end of the range. With a minimum of 1 and 5 held, a
    // count of 1 disables decrease and min, 5 disables increase and max, and 3 leaves all four on.
    buttons.IsEnableDecreaseButton = buttons.IsEnableMinButton = MINIMUM_SELECTED_AMOUNT < cachedSelectedAmount;
    buttons.IsEnableIncreaseButton = buttons.IsEnableMaxButton = cachedSelectedAmount < cachedAvailableAmount;
    buttons.HasEnoughCurrency = true;
    buttons.IsEnableConfirmButton = true;
    return buttons;
}

// Pushes the current pick and count into the popup. A random box shows the box itself with a unit
// amount of 1; a box of choice shows the picked entry, or the replacement item if that is an
// action entry.
void InventoryMenuState::UpdateSelectedBoxItemInfo() {
    std::string itemId;
    int unitAmount = 1;
    if (isRandomBox) {
        itemId = currentSelectedItemId;
    } else {
        if (!cachedSelectedBoxItem) {
            LOG.Error("UpdateSelectedBoxItemInfo: cachedSelectedBoxItem is null.");
            return;
        }
        std::tie(itemId, unitAmount) = ShownItemOf(*cachedSelectedBoxItem);
    }
    if (itemId.empty()) {
        LOG.Error("UpdateSelectedBoxItemInfo: selectedItemId is null or empty.");
        return;
    }
    int owned = 0;
    if (GameDataManager::IsCurrency(itemId)) {
        if (const CurrencyId currency = CurrencyId::FromString(itemId))
            owned = GetCurrencyAmount(currency);
    } else if (inventoryManager) {
        owned = inventoryManager->GetOwnedAmount(itemId);
    }
    // The total is the unit amount times the count: an entry worth 10, chosen 3 times, shows 30.
    itemSelectionBoxPopupVisualizer->UpdateSelectedItemInfo(
        itemId, cachedSelectedAmount, unitAmount * cachedSelectedAmount, owned, currentSelectedItemId,
        cachedAvailableAmount, ConvertToSelectionButtonModel());
}

// Sets the count within its limits and refreshes the popup. It does nothing until there is
// something to count, which is a random box or a picked entry.
void InventoryMenuState::ChangeSelectedAmount(int amount) {
    if (!cachedItemSelectionList || (!isRandomBox && !cachedSelectedBoxItem))
        return;
    // The upper bound is raised to the minimum when fewer are available, because std::clamp is
    // undefined if the upper bound lies below the lower. With a minimum of 1 and 5 held, 7 becomes
    // 5 and 0 becomes 1.
    cachedSelectedAmount =
        std::clamp(amount, MINIMUM_SELECTED_AMOUNT, std::max(MINIMUM_SELECTED_AMOUNT, cachedAvailableAmount));
    UpdateSelectedBoxItemInfo();
}

// Steps once at once, so a short tap counts. If the button is still held after the threshold, it
// steps again and repeats at the interval for its direction. The loop has no exit of its own and
// runs until holdRoutine is stopped.
Routine InventoryMenuState::HoldRoutine(bool isIncrease) {
    const auto step = [this, isIncrease] {
        ChangeSelectedAmount(cachedSelectedAmount + (isIncrease ? 1 : -1));
        if (gameDataSoundManager)
            gameDataSoundManager->StartPlay(std::string(isIncrease ? PLUS_SOUND : MINUS_SOUND));
    };
    step();
    co_await WaitSeconds(SELECT_HOLD_TIME_THRESHOLD);
    while (true) {
        step();
        co_await WaitSeconds(isIncrease ? SELECT_COUNT_INCREASE_INTERVAL : SELECT_COUNT_DECREASE_INTERVAL);
    }
}

// A repeated pointer down for the same direction is ignored, since a restart would add an extra
// step and begin the threshold again. A press in the other direction replaces the running one.
// OnIncreasePointerDown mirrors this.
void InventoryMenuState::OnDecreasePointerDown() {
    if (holdRoutine.IsRunning() && !isHoldingIncrease)
        return;
    isHoldingIncrease = false;
    holdRoutine.Restart(HoldRoutine(false));
}

void InventoryMenuState::OnIncreasePointerDown() {
    if (holdRoutine.IsRunning() && isHoldingIncrease)
        return;
    isHoldingIncrease = true;
    holdRoutine.Restart(HoldRoutine(true));
}

void InventoryMenuState::OnHoldPointerUp() {
    holdRoutine.Stop();
}

// Picks an entry in a box of choice. In a random box there is nothing to pick, so a click shows a
// tooltip instead.
void InventoryMenuState::OnItemSelectionNodeClicked(int index, const Ref<Transform>& referencePoint) {
    if (!cachedItemSelectionList || index < 0 || index >= Count(*cachedItemSelectionList)) {
        LOG.Error("{0}: Item selection index <{1}> is out of range.", "OnItemSelectionNodeClicked", index);
        return;
    }
    const Shared<RewardItemData>& entry = (*cachedItemSelectionList)[index];
    // Clicking the entry already picked changes nothing, so the count the player has set is kept.
    if (entry == cachedSelectedBoxItem)
        return;
    if (isRandomBox) {
        itemSelectionBoxPopupVisualizer->ShowTooltip(entry->ItemID, referencePoint);
        return;
    }
    cachedSelectedBoxItem = entry;
    cachedSelectedAmount = MINIMUM_SELECTED_AMOUNT;
    itemSelectionBoxPopupVisualizer->UpdateItemSelectionInfo(index);
    UpdateSelectedBoxItemInfo();
}

// Stops a held button as well; otherwise its loop would go on after the popup is closed.
void InventoryMenuState::OnItemSelectionClosed() {
    holdRoutine.Stop();
    ClearItemSelection();
}

void InventoryMenuState::OnItemSelectionConfirmed() {
    holdRoutine.Stop();
    if (!inventoryManager || !cachedItemSelectionList) {
        ClearItemSelection();
        return;
    }
    // -1 stands for no picked entry, as with a random box. Otherwise the index points into the
    // flat list built in PopulateItemSelectionPopup.
    int rewardIndex = -1;
    if (cachedSelectedBoxItem)
        rewardIndex = IndexOf(*cachedItemSelectionList, cachedSelectedBoxItem);
    // Shown before the claim is sent, so an answer that arrives during the call finds a circle to
    // hide.
    ShowLoadingCircle();
    // A claim refused before it is sent raises no answer to wait for.
    if (!inventoryManager->ClaimConsumableItem(currentSelectedItemId, rewardIndex, cachedSelectedAmount))
        HideLoadingCircle();
    // Comes after the claim, because the claim passes the count that this resets.
    ClearItemSelection();
}

// Returns the box state to nothing open. currentSelectedItemId is left alone, since it belongs to
// the tab's selection and OnConfirmButtonClicked still needs it after this call.
void InventoryMenuState::ClearItemSelection() {
    cachedItemSelectionList.reset();
    cachedSelectedBoxItem = nullptr;
    cachedSelectedAmount = 0;
    cachedAvailableAmount = 0;
    isRandomBox = false;
}

// ---- Boxes that give a character of the player's choice

void InventoryMenuState::PopulateCharacterOrShardSelectionBox() {
    if (!cachedItemSelectionList || !recruitmentCharacterSelectVisualizer)
        return;
    std::vector<std::string> candidates;
    for (const Shared<RewardItemData>& entry : *cachedItemSelectionList)
        if (entry && entry->Type == RewardTypeEnum::Character)
            candidates.push_back(entry->ItemID);
    std::string iconAtlas, iconName;
    if (const Shared<AssetDataModel> asset =
            gameDataManager ? gameDataManager->TryGetItemAssetData(currentSelectedItemId) : nullptr) {
        iconAtlas = asset->SpriteHolderName;
        iconName = asset->SpriteIconName;
    } else {
        // Missing icon data is logged but does not stop the popup, which then opens with empty
        // icon names.
        LOG.Error("PopulateCharacterOrShardSelectionBox: Unable to find item asset data with Id <{0}>.",
                  currentSelectedItemId);
    }
    recruitmentCharacterSelectVisualizer->ShowPopup(candidates, "", iconAtlas, iconName);
    // The bar stays off while the choice is open. OnCharacterSelectClosed or
    // OnConfirmButtonClicked brings it back.
    DisableHeaderBar();
}

// Turns the character id reported by the popup back into its list entry. With no match the pick
// becomes null, and the detail and choose buttons then do nothing.
void InventoryMenuState::OnCharacterSelected(const std::string& characterId) {
    if (!cachedItemSelectionList)
        return;
    const auto found = std::ranges::find_if(*cachedItemSelectionList, [&](const Shared<RewardItemData>& entry) {
        return entry && entry->ItemID == characterId;
    });
    cachedSelectedBoxItem = found == cachedItemSelectionList->end() ? nullptr : *found;
    recruitmentCharacterSelectVisualizer->SelectCharacter(characterId);
}

// Shows the picked character in the cadet menu's preview and hides the inventory and the choice.
// OnCadetMenuHandlerHideCadetMenu brings them back when the preview closes.
void InventoryMenuState::ShowCadetFeatureCharacter() {
    if (!cachedSelectedBoxItem || !cadetMenuHandler)
        return;
    cadetMenuHandler->EventHideCadetMenu.Add(this, &InventoryMenuState::OnCadetMenuHandlerHideCadetMenu);
    // A back press during the preview must not leave the inventory, so this state's header
    // handlers come off until the preview ends.
    if (headerBarVisualizer) {
        headerBarVisualizer->EventBackButtonClicked.Remove(this);
        headerBarVisualizer->EventMainMenuButtonClicked.Remove(this);
    }
    cadetMenuHandler->ShowPreviewCadet(cachedSelectedBoxItem->ItemID);
    if (inventoryVisualizer)
        inventoryVisualizer->HideUI();
    recruitmentCharacterSelectVisualizer->HidePopup();
}

void InventoryMenuState::OnCadetMenuHandlerHideCadetMenu() {
    SendAnalyticGenericScreenVisit();
    cadetMenuHandler->Hide();
    // ShowCadetFeatureCharacter adds this handler for each preview, so it is taken off again here
    // and does not pile up.
    cadetMenuHandler->EventHideCadetMenu.Remove(this);
    if (headerBarVisualizer) {
        headerBarVisualizer->EventBackButtonClicked.Add(this, &InventoryMenuState::OnBackButtonClicked);
        headerBarVisualizer->EventMainMenuButtonClicked.Add(this, &InventoryMenuState::OnMainMenuButtonClicked);
    }
    EnableHeaderBar();
    if (inventoryVisualizer)
        inventoryVisualizer->ShowUI();
    recruitmentCharacterSelectVisualizer->ReOpenPopup();
    DisableHeaderBar();
}

void InventoryMenuState::OnChooseCharacterButtonClicked() {
    if (!cachedSelectedBoxItem || !confirmPopupVisualizer)
        return;
    const Shared<PlayableCharacterAssetData> asset = GetPlayableCharacterAssetData(cachedSelectedBoxItem->ItemID);
    // Missing asset data gives an empty name; the question is still asked.
    const std::string name = asset ? LocalizationHelper::GetLocalizedString(asset->LocalizedNameKey) : "";
    ConfirmPopupKeys keys;
    keys.descriptionKey = CHARACTER_CONFIRM_TEXT_KEY;
    keys.descriptionParams = {name};
    keys.titleKey = CONFIRM_KEY;
    keys.confirmButtonKey = CONFIRM_KEY;
    // The question lies below the choice's canvas, so the choice steps aside until it is answered.
    recruitmentCharacterSelectVisualizer->HidePopup();
    confirmPopupVisualizer->ShowConfirmPopup(PopupTypeEnum::Confirm, keys);
}

// The choice was only hidden for the question, so it is reopened with the pick intact. If it is no
// longer active, there is nothing to return to.
void InventoryMenuState::OnConfirmPopupDeclined() {
    if (recruitmentCharacterSelectVisualizer && recruitmentCharacterSelectVisualizer->HasActivePopup())
        recruitmentCharacterSelectVisualizer->ReOpenPopup();
}

// Claims the box for the confirmed character. The count is fixed at the minimum, because this path
// has no count to choose.
void InventoryMenuState::OnConfirmButtonClicked() {
    if (!cachedItemSelectionList || !cachedSelectedBoxItem || !inventoryManager)
        return;
    // Worked out before ClearItemSelection empties both the list and the pick.
    const int rewardIndex = IndexOf(*cachedItemSelectionList, cachedSelectedBoxItem);
    if (inventoryVisualizer)
        inventoryVisualizer->ShowUI();
    // The claim is under way: closing must not give the choice back.
    ClearItemSelection();
    recruitmentCharacterSelectVisualizer->ClosePopup();
    EnableHeaderBar();
    ShowLoadingCircle();
    if (!inventoryManager->ClaimConsumableItem(currentSelectedItemId, rewardIndex, MINIMUM_SELECTED_AMOUNT))
        HideLoadingCircle();
}

void InventoryMenuState::OnCharacterSelectClosed() {
    // While an unlocked character is being presented the screen stays hidden;
    // OnShowUnlockedCharacterCompleted shows it again.
    if (!isShowCharacterUnlockedActive) {
        if (inventoryVisualizer)
            inventoryVisualizer->ShowUI();
        EnableHeaderBar();
    }
    cachedSelectedBoxItem = nullptr;
}

Shared<PlayableCharacterAssetData> InventoryMenuState::GetPlayableCharacterAssetData(const std::string& id) const {
    const Shared<PlayableCharacterAssetData> asset =
        gameDataManager ? gameDataManager->TryGetPlayableCharacterAssetData(id) : nullptr;
    if (!asset)
        LOG.Error("GetPlayableCharacterAssetData : PlayableCharacterAssetData of Id <{0}> not found.", id);
    return asset;
}

REGISTER_MENU_STATE(InventoryMenuState);

} // namespace pellinor
