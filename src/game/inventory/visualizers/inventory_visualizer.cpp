/*
 * Builds and drives the inventory screen, from loading its two pages to releasing them. A load
 * fetches the pages, finds the main panel and connects the widgets, after which the populate
 * methods can reach the view. Items and currencies are turned into node models, and a parallel
 * cache keeps the source entry of each node, so that a clicked index can be traced back to its
 * data. The information panel is built separately from an id and a count. View calls made while no
 * panel is loaded are ignored, and teardown must detach handlers before the panel and managers are
 * dropped.
 */
#include "game/inventory/visualizers/inventory_visualizer.h"

#include "engine/core/enum_names.h"
#include "engine/core/format.h"

#include "game/data/game_data_manager.h"
#include "game/data/player/player_character.h"
#include "game/data/player/player_character_model.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/progression_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/time_manager.h"
#include "game/inventory/widgets/ui_material_finder.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/badges/economy_dot_notification_verifiers.h"
#include "game/ui/pages/ui_page_loader.h"

namespace pellinor {
namespace {
constexpr Logger LOG("{0}| ", "InventoryVisualizer");
constexpr const char* ITEM_COUNT_TEXT_KEY = LocalizationKeys::MainMenu::Inventory::ITEM_COUNT_TEXT;
constexpr const char* SHARD_BAR_TEXT_KEY = LocalizationKeys::MainMenu::Inventory::SHARDS_BAR_TEXT;
constexpr const char* SHARD_BAR_MAXED_TEXT_KEY = LocalizationKeys::MainMenu::Inventory::MAX_SHARDS_BAR_TEXT;
constexpr char STORY_FIRST_HALF_KEY[] = "test story first half";
constexpr char STORY_SECOND_HALF_KEY[] = "test story second half";
} // namespace

// The set lives in a function-local static, so it is built on first use, not during static
// initialisation, and the returned reference stays valid for later callers.
const Set<InventoryGroupEnum>& InventoryVisualizer::IGNORE_TIER_STARS_INVENTORY_GROUPS() {
    static const Set<InventoryGroupEnum> GROUPS{InventoryGroupEnum::CharacterShard};
    return GROUPS;
}

// Takes two managers from the caller and looks up the rest in the shared context. Any of them may
// turn out null, so the methods below test a manager before using it.
void InventoryVisualizer::Init(GameDataManager* gameData, UserDataManager* userData) {
    gameDataManager = gameData;
    userDataManager = userData;
    inventoryManager = SharedContext::Get<InventoryManager>();
    uiPageLoader = SharedContext::Get<UIPageLoader>();
    timeManager = SharedContext::Get<TimeManager>();
    // LoadUIComponent accepts only the None state, and after construction this is the one place
    // that returns to it. A further load therefore needs Init as well as UnloadUIComponent, which
    // clears isLoadPageCalled.
    currentState = State::None;
    cachedInventoryNodeInfo.clear();
}

// Starts the load and returns without waiting for the pages; callers watch CurrentState for
// Loaded. A call while loading, or after a finished load, is logged and ignored.
void InventoryVisualizer::LoadUIComponent() {
    if (currentState != State::None) {
        LOG.Error("{0}: Can't perform loading process in {1} state.", "LoadUIComponent", EnumName(currentState));
        return;
    }
    if (loadRoutine.IsRunning()) {
        LOG.Error("{0}: Can't perform loading process due to {1} is not null.", "LoadUIComponent", "loadRoutine");
        return;
    }
    // Set before the routine starts, because the process can reach its end without waiting, as it
    // does when there is no page loader. Setting it afterwards could overwrite Loaded with
    // Loading.
    currentState = State::Loading;
    loadRoutine.Restart(LoadUIComponentProcess());
}

Routine InventoryVisualizer::LoadUIComponentProcess() {
    if (isLoadPageCalled) {
        LOG.Error("LoadUIComponentProcess: Load process should not be called multiple times without unloading.");
        co_return;
    }
    // Without a page loader there is nothing to show, but the load still counts as finished, so
    // code waiting for Loaded is not held up. The canvases and the panel stay null, and the view
    // methods then do nothing.
    if (!uiPageLoader) {
        currentState = State::Loaded;
        co_return;
    }
    isLoadPageCalled = true;
    // The routine is suspended here until both pages are in. Everything that follows relies on the
    // loader being able to hand the pages out.
    co_await pages.Load(*uiPageLoader, {{UIPageEnum::InventoryOverlayCanvas}, {UIPageEnum::InventoryCameraCanvas}});
    OnOverlayPageLoaded();
    // The cast gives null both for a page that is absent and for one of another type. Either case
    // is only logged, since ShowUI and HideUI test each canvas separately.
    inventoryCameraCanvas =
        dynamic_cast<UIInventoryCameraCanvas*>(uiPageLoader->TryGetUIPage(UIPageEnum::InventoryCameraCanvas).Get());
    if (!inventoryCameraCanvas)
        LOG.Error("LoadUIComponentProcess: Camera Canvas can not be null.");
    // Loaded means that the process has ended, not that both canvases and the panel were found.
    currentState = State::Loaded;
}

// Finds the overlay canvas and its main panel, then connects them. A missing canvas or panel ends
// the setup early, leaving inventoryPanel null and no handlers attached.
void InventoryVisualizer::OnOverlayPageLoaded() {
    inventoryOverlayCanvas =
        dynamic_cast<UIInventoryOverlayCanvas*>(uiPageLoader->TryGetUIPage(UIPageEnum::InventoryOverlayCanvas).Get());
    if (!inventoryOverlayCanvas) {
        LOG.Error("LoadUIComponentProcess: Overlay Canvas can not be null.");
        return;
    }
    if (!(inventoryPanel = inventoryOverlayCanvas->InventoryPanel())) {
        LOG.Error("LoadUIComponentProcess: Main panel can not be null.");
        return;
    }
    // The finder belongs to the overlay canvas, but the information group operates it. It must be
    // handed over before Subscribe, which asks the information group for the finder and skips its
    // events if there is none.
    inventoryPanel->ItemInformationGroup()->SetMaterialFinder(inventoryOverlayCanvas->MaterialFinder().Get());
    Subscribe();
}

// Connects the widgets to this object's own events, with a handler in between where the argument
// has to be unpacked. The flag keeps a second call from attaching everything twice. Each handler
// is registered under this, which is the key Unsubscribe removes it by.
void InventoryVisualizer::Subscribe() {
    if (isSubscribed || !inventoryPanel)
        return;
    isSubscribed = true;
    inventoryPanel->ItemTypeGroup()->EventTabPressed.Relay(this, EventTabPressed);
    const Ref<UIInventoryGroup> group = inventoryPanel->InventoryGroup();
    group->ItemList()->EventNodeClicked.Add(this, &InventoryVisualizer::OnItemNodeClicked);
    group->ItemSort()->EventSortButtonClicked.Relay(this, EventSortDirectionButtonPressed);
    group->ItemSort()->EventDropDownValueChanged.Relay(this, EventSortDropDownValueChanged);
    const Ref<UIItemInformationGroup> info = inventoryPanel->ItemInformationGroup();
    info->HowToGetButton()->ButtonClicked.Relay(this, EventHowToGetButtonPressed);
    if (const Ref<UIMaterialFinder> finder = info->MaterialFinder()) {
        finder->EventBackgroundButtonClicked.Relay(this, EventMaterialFinderBgButtonPressed);
        finder->EventDropAreaButtonClicked.Add(this, &InventoryVisualizer::OnDropAreaButtonClicked);
    }
    info->FooterButton()->EventButtonClicked.Relay(this, EventInformationButtonPressed);
    info->ExtraFooterButton()->EventButtonClicked.Relay(this, EventInformationExtraButtonPressed);
    // Changes to the inventory, the wallet or the characters can each alter what the tab dots
    // should show, so all three lead to a full refresh of the dots.
    if (userDataManager) {
        UserDataModel& data = userDataManager->UserData();
        data.GetPlayerInventory().EventPlayerInventoryUpdated.Add(this, &InventoryVisualizer::UpdateDotNotifications);
        data.GetPlayerWallet().EventPlayerWalletUpdated.Add(this, &InventoryVisualizer::UpdateDotNotifications);
        data.GetPlayerCharacter().EventPlayerCharacterUpdated.Add(this, &InventoryVisualizer::UpdateDotNotifications);
    }
}

// Mirrors Subscribe and must run while inventoryPanel and userDataManager are still set, since
// both are needed to reach the events. The flag makes a repeated call harmless.
void InventoryVisualizer::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    // The user data handlers are removed before the panel is tested, so they are detached even
    // when the panel is already gone.
    if (userDataManager) {
        UserDataModel& data = userDataManager->UserData();
        data.GetPlayerInventory().EventPlayerInventoryUpdated.Remove(this);
        data.GetPlayerWallet().EventPlayerWalletUpdated.Remove(this);
        data.GetPlayerCharacter().EventPlayerCharacterUpdated.Remove(this);
    }
    if (!inventoryPanel)
        return;
    if (const Ref<UIItemTypeGroup> tabs = inventoryPanel->ItemTypeGroup())
        tabs->EventTabPressed.Remove(this);
    if (const Ref<UIInventoryGroup> group = inventoryPanel->InventoryGroup()) {
        group->ItemList()->EventNodeClicked.Remove(this);
        group->ItemSort()->EventSortButtonClicked.Remove(this);
        group->ItemSort()->EventDropDownValueChanged.Remove(this);
    }
    if (const Ref<UIItemInformationGroup> info = inventoryPanel->ItemInformationGroup()) {
        info->HowToGetButton()->ButtonClicked.Remove(this);
        if (const Ref<UIMaterialFinder> finder = info->MaterialFinder()) {
            finder->EventBackgroundButtonClicked.Remove(this);
            finder->EventDropAreaButtonClicked.Remove(this);
        }
        info->FooterButton()->EventButtonClicked.Remove(this);
        info->ExtraFooterButton()->EventButtonClicked.Remove(this);
    }
}

// Raises the one event that matches the kind of target held in the variant: a recipe, a shop or an
// act. get_if gives null for the other kinds, and a value that is none of the three is logged
// without raising an event.
void InventoryVisualizer::OnDropAreaButtonClicked(const MaterialFinderNavigationObject& navigation) {
    if (const auto* recipe = std::get_if<RecipeDataMaterialFinderModel>(&navigation))
        EventAlchemyMaterialFinderNodePressed(*recipe);
    else if (const auto* shop = std::get_if<ShopDataMaterialFinderModel>(&navigation))
        EventShopMaterialFinderNodePressed(*shop);
    else if (const auto* act = std::get_if<ActDataMaterialFinderModel>(&navigation))
        EventMaterialDropAreaNodePressed(*act);
    else
        LOG.Error("OnDropAreaButtonClicked: Missing navigation info from Drop Area");
}

// The flag is set only when the model really reached the view, so Depopulate clears the finder
// only if there is something to clear.
void InventoryVisualizer::PopulateMaterialFinder(const MaterialFinderDropAreaModel& model) {
    if (const Ref<UIItemInformationGroup> info = ItemInfoGroup()) {
        info->PopulateMaterialFinder(model);
        isMaterialFinderPopulated = true;
    }
}

void InventoryVisualizer::SetMaterialFinderActive(bool isActive) {
    if (const Ref<UIItemInformationGroup> info = ItemInfoGroup())
        info->SetMaterialFinderActive(isActive);
}

void InventoryVisualizer::SetHowToGetButtonActive(bool isActive) {
    if (const Ref<UIItemInformationGroup> info = ItemInfoGroup())
        info->SetHowToGetButtonActive(isActive);
}

// The canvases are tested one by one, so one that failed to load does not keep the other from
// being shown.
void InventoryVisualizer::ShowUI() {
    if (inventoryOverlayCanvas)
        inventoryOverlayCanvas->Show();
    if (inventoryCameraCanvas)
        inventoryCameraCanvas->Show();
}

void InventoryVisualizer::HideUI() {
    if (inventoryOverlayCanvas)
        inventoryOverlayCanvas->Hide();
    if (inventoryCameraCanvas)
        inventoryCameraCanvas->Hide();
}

// ---- Item list

std::optional<UIInventoryItemNodeModel>
InventoryVisualizer::GetUIInventoryItemNodeModelFromItemID(const std::string& itemId, int count) const {
    const Shared<AssetDataModel> asset = gameDataManager ? gameDataManager->TryGetItemAssetData(itemId) : nullptr;
    if (!asset) {
        LOG.Error("GetUIInventoryItemNodeModelFromItemID: Can't get asset data of item {0}.", itemId);
        return std::nullopt;
    }
    // An asset without a tier is drawn as DEFAULT_ITEM_TIER, so the background sprite and the tier
    // value can be read without a further test.
    const ItemTierEnum tier = asset->Tier ? asset->Tier : DEFAULT_ITEM_TIER;
    UIInventoryItemNodeModel node;
    node.ItemID = itemId;
    node.BGAtlas = ITEM_TIER_BG_ATLAS_NAME;
    node.BGSprite = std::string(tier->ItemBgSpriteName);
    node.ItemIconSpriteSheet = asset->SpriteHolderName;
    node.ItemIconSprite = asset->SpriteIconName;
    node.Tier = tier->TierValue;
    node.ItemCount = count;
    return node;
}

std::vector<std::optional<UIInventoryItemNodeModel>>
InventoryVisualizer::ConvertToUIInventoryItemNodeListModel(InventoryGroupEnum group,
                                                           const Map<std::string, InventoryItemModel>& items) {
    const bool isTierSuppressed = IGNORE_TIER_STARS_INVENTORY_GROUPS().contains(group);
    std::vector<std::optional<UIInventoryItemNodeModel>> models;
    // An entry without ItemInfo falls back to its own Id and an amount of 0, which gives a
    // disabled node instead of none.
    for (const auto& [key, item] : items) {
        const int amount = item.ItemInfo ? item.ItemInfo->Amount : 0;
        std::optional<UIInventoryItemNodeModel> node =
            GetUIInventoryItemNodeModelFromItemID(item.ItemInfo ? item.ItemInfo->ItemId : item.Id, amount);
        // An item without art is left out of both lists, so that node and entry indices stay equal.
        if (!node)
            continue;
        // Only the tier number is zeroed. The background sprite was already chosen from the real
        // tier and keeps its look.
        if (isTierSuppressed)
            node->Tier = 0;
        // An entry with ItemDetail is a single unit with its own expiry, so it is counted as 1 and
        // carries its unique id. If there is no time manager, a span of one tick stands in, which
        // is just enough to pass the expiry test below.
        if (item.ItemDetail) {
            const TimeSpan left =
                timeManager ? timeManager->GetTimeLeftBeforeDate(item.ItemDetail->ExpireDate) : TimeSpan(1);
            // Expired units are skipped before either list is extended, which keeps the indices of
            // nodes and cached entries in step.
            if (left.Ticks() <= 0)
                continue;
            node->IsExpirable = true;
            node->ExpireDate = item.ItemDetail->ExpireDate;
            // The cast drops the fraction, so 2 days and 18 hours left reads as 2, and less than a
            // full day reads as 0.
            node->TimerTextValue = std::to_string(int(left.TotalDays()));
            node->UniqueIDs = {item.ItemDetail->Id};
            node->ItemCount = 1;
        }
        node->HasNotification = !item.IsItemSeen;
        // Uses the stored amount, not the node's count: an amount of 0 is greyed out, while 1 or
        // more is active.
        node->IsDisabled = amount < 1;
        models.push_back(std::move(node));
        cachedInventoryNodeInfo.emplace_back(item);
    }
    return models;
}

// Runs after the conversion and replaces the unseen-item dot that it set. Groups other than
// CharacterShard return at once and keep that dot.
void InventoryVisualizer::HandleShardsNotification(InventoryGroupEnum group,
                                                   std::vector<std::optional<UIInventoryItemNodeModel>>* models) const {
    if (group != InventoryGroupEnum::CharacterShard)
        return;
    if (!inventoryManager) {
        LOG.Error("HandleShardsNotification: InventoryManager is null.");
        return;
    }
    if (!models) {
        LOG.Error("HandleShardsNotification: Item models list is null.");
        return;
    }
    // A shard's dot means it can be used, not that it is new.
    for (std::optional<UIInventoryItemNodeModel>& node : *models) {
        // Tests whether a count is present, not whether it is above zero, so a shard with a count
        // of 0 is still passed on. An invalid node is logged and keeps the dot it had.
        if (!node || node->ItemID.empty() || !node->ItemCount) {
            LOG.Error("HandleShardsNotification: Invalid item model found in the list.");
            continue;
        }
        node->HasNotification = inventoryManager->GetShardItemNotification(group, node->ItemID, *node->ItemCount);
    }
}

// Replaces the whole list. The cache is emptied first because the conversion appends to it; old
// entries left in front would shift every index against the new nodes.
void InventoryVisualizer::PopulateItemList(InventoryGroupEnum group,
                                           const Map<std::string, InventoryItemModel>& items) {
    cachedInventoryNodeInfo.clear();
    std::vector<std::optional<UIInventoryItemNodeModel>> models = ConvertToUIInventoryItemNodeListModel(group, items);
    HandleShardsNotification(group, &models);
    // By now the cache is filled, so GetNodeInfoAtIndex and NodeCount reflect the new items even
    // if there is no view to draw them.
    const Ref<UIInventoryGroup> list = InventoryGroup();
    if (!list)
        return;
    list->Populate(&models);
    isItemListPopulated = true;
}

std::vector<std::optional<UIInventoryItemNodeModel>>
InventoryVisualizer::ConvertCurrencyToItemNodeListModel(const Map<std::string, int>& amounts,
                                                        const std::vector<std::string>& seenKeys) {
    std::vector<std::optional<UIInventoryItemNodeModel>> models;
    for (const auto& [key, amount] : amounts) {
        const CurrencyId currency = CurrencyId::FromString(key);
        const DrillsTicketTypeEnum ticket = DrillsTicketTypeEnum::FromString(key);
        // A key that names neither is skipped before both pushes, so it leaves no gap between the
        // nodes and the cache.
        if (!currency && !ticket) {
            LOG.Error("ConvertCurrencyToItemNodeListModel : Invalid CurrencyId: {0}", key);
            continue;
        }
        UIInventoryItemNodeModel node;
        if (ticket) {
            const Shared<AssetDataModel> asset = gameDataManager ? gameDataManager->TryGetItemAssetData(key) : nullptr;
            // A ticket prefers the tier in its asset data and falls back to the tier of its type
            // when the asset or its tier is missing.
            const ItemTierEnum tier = asset && asset->Tier ? asset->Tier : ticket->Tier;
            node.BGSprite = std::string(tier->ItemBgSpriteName);
            node.ItemIconSprite = std::string(ticket->SpriteIconName);
            node.Tier = tier->TierValue;
        }
        // A drills ticket is a currency too, and is drawn as the currency.
        if (currency) {
            node.BGSprite = std::string(currency->Tier->ItemBgSpriteName);
            node.ItemIconSprite = std::string(currency->SpriteIconName);
            node.Tier = currency->Tier->TierValue;
        }
        node.ItemIconSpriteSheet = CURRENCY_SPRITE_SHEET_NAME;
        node.ItemID = key;
        node.BGAtlas = ITEM_TIER_BG_ATLAS_NAME;
        node.ItemCount = amount;
        // A valuable shows a dot until its key appears among the seen keys; the amount plays no
        // part in it.
        node.HasNotification = !Contains(seenKeys, key);
        models.push_back(std::move(node));
        cachedInventoryNodeInfo.emplace_back(CurrencyNodeInfoModel(key, amount));
    }
    return models;
}

// Works like PopulateItemList and shares its cache, so filling the list with valuables discards
// the item entries, and the other way round.
void InventoryVisualizer::PopulateValuables(InventoryGroupEnum /*group*/, const Map<std::string, int>& amounts,
                                            const std::vector<std::string>& seenKeys) {
    cachedInventoryNodeInfo.clear();
    const std::vector<std::optional<UIInventoryItemNodeModel>> models =
        ConvertCurrencyToItemNodeListModel(amounts, seenKeys);
    const Ref<UIInventoryGroup> list = InventoryGroup();
    if (!list)
        return;
    list->Populate(&models);
    isItemListPopulated = true;
}

// Scans all units, since the map is ordered by key and not by date. With expiries on the 9th, the
// 3rd and the 5th the result is the 3rd. Null details are skipped, and a map holding nothing else
// gives the smallest date, just like an empty one.
DateTime InventoryVisualizer::GetMinExpireTime(const Map<std::string, Shared<InventoryItemDetailModel>>* items) {
    if (!items || items->empty())
        return DateTime::MinValue();
    std::optional<DateTime> earliest;
    for (const auto& [id, detail] : *items)
        if (detail && (!earliest || detail->ExpireDate < *earliest))
            earliest = detail->ExpireDate;
    return earliest.value_or(DateTime::MinValue());
}

void InventoryVisualizer::PopulateSorting(const std::vector<std::string>& optionKeys, int index, bool isAscending) {
    if (const Ref<UIInventoryGroup> list = InventoryGroup())
        list->PopulateDropDown(optionKeys, index, isAscending);
}

void InventoryVisualizer::SetSortDirection(bool isAscending) {
    if (const Ref<UIInventoryGroup> list = InventoryGroup())
        list->SetSortDirection(isAscending);
}

// ---- Information panel

std::optional<UIInformationGroupModel> InventoryVisualizer::GetItemUIInformationGroupModel(InventoryGroupEnum group,
                                                                                           const std::string& itemId,
                                                                                           int count) const {
    // Valuables leave here because their ids are currency keys, whose texts come from asset data
    // and not from an item record.
    if (group == InventoryGroupEnum::Valuable)
        return GetCurrencyUIInformationGroupModel(itemId, count);
    if (!gameDataManager || !gameDataManager->TryGetItemAssetData(itemId)) {
        LOG.Error("GetItemUIInformationGroupModel: Can't get asset data of item {0}.", itemId);
        return std::nullopt;
    }
    const Shared<BaseItemData> item = gameDataManager->TryGetItemData(itemId);
    if (!item) {
        LOG.Error("GetItemUIInformationGroupModel: Can't get item data of item {0}.", itemId);
        return std::nullopt;
    }
    const ItemTierEnum tier = item->Tier ? item->Tier : DEFAULT_ITEM_TIER;
    UIInformationGroupModel model;
    model.HeaderText = item->LocalizationNameKey;
    model.ItemSpriteAtlas = item->ItemAtlasName;
    model.ItemSpriteName = item->IconSpriteName;
    model.ItemBgSpriteAtlas = ITEM_TIER_BG_ATLAS_NAME;
    model.ItemBgSpriteName = std::string(tier->ItemSquareBgSpriteName);
    model.ItemAmountTextKey = ITEM_COUNT_TEXT_KEY;
    model.ItemAmountTextValue = std::to_string(count);
    model.ShardCountBarKey = SHARD_BAR_TEXT_KEY;
    model.ShardCountBarMaxedKey = SHARD_BAR_MAXED_TEXT_KEY;
    model.ShardCountBarMaxValue = DEFAULT_SHARD_MAX_VALUE;
    model.ItemDescriptionText = item->LocalizationDescriptionKey;
    model.ItemStoryTextFirstHalf = STORY_FIRST_HALF_KEY;
    model.ItemStoryTextSecondHalf = STORY_SECOND_HALF_KEY;
    model.ButtonModel = UIGenericSecondaryButtonModel::FromKey(FOOTER_BUTTON_TEXT_USE, {}, true);
    model.ExtraButtonModel = UIGenericSecondaryButtonModel::FromKey("", {}, true);
    // A consumable can be used as soon as one is held: a count of 1 enables the button and 0
    // disables it.
    if (group == InventoryGroupEnum::Consumable) {
        model.IsFooterShown = true;
        model.ButtonModel->IsButtonDisabled = count < 1;
    } else if (group == InventoryGroupEnum::CharacterShard) {
        // Both take the model by reference and change different parts of it: the first the bar and
        // the main button, the second the extra button.
        HandleCharacterShardInfo(itemId, count, model);
        HandleCharacterShardConvertInfo(itemId, count, model);
    }
    return model;
}

// The tier comes from the ticket type if the key names one, otherwise from the currency, and an
// unknown key keeps the default tier. All texts and the icon need asset data, so its absence gives
// an empty result.
std::optional<UIInformationGroupModel> InventoryVisualizer::GetCurrencyUIInformationGroupModel(const std::string& key,
                                                                                               int amount) const {
    ItemTierEnum tier = DEFAULT_ITEM_TIER;
    if (const DrillsTicketTypeEnum ticket = DrillsTicketTypeEnum::FromString(key))
        tier = ticket->Tier;
    else if (const CurrencyId currency = CurrencyId::FromString(key))
        tier = currency->Tier;
    const Shared<AssetDataModel> asset = gameDataManager ? gameDataManager->TryGetItemAssetData(key) : nullptr;
    if (!asset) {
        LOG.Error("GetItemUIInformationGroupModel: Can't get asset data of currency {0}.", key);
        return std::nullopt;
    }
    UIInformationGroupModel model;
    model.HeaderText = asset->LocalizationNameKey;
    model.ItemDescriptionText = asset->LocalizationDescriptionKey;
    model.ItemSpriteAtlas = CURRENCY_SPRITE_SHEET_NAME;
    model.ItemSpriteName = asset->SpriteIconName;
    model.ItemBgSpriteAtlas = ITEM_TIER_BG_ATLAS_NAME;
    model.ItemBgSpriteName = std::string(tier->ItemSquareBgSpriteName);
    model.ItemAmountTextKey = ITEM_COUNT_TEXT_KEY;
    // The amount goes through the N0 number format here, while the item panel uses a plain
    // conversion.
    model.ItemAmountTextValue = ToText(amount, "N0");
    model.ShardCountBarKey = SHARD_BAR_TEXT_KEY;
    model.ShardCountBarMaxedKey = SHARD_BAR_MAXED_TEXT_KEY;
    model.ShardCountBarMaxValue = DEFAULT_SHARD_MAX_VALUE;
    model.ItemStoryTextFirstHalf = STORY_FIRST_HALF_KEY;
    model.ItemStoryTextSecondHalf = STORY_SECOND_HALF_KEY;
    model.ButtonModel = UIGenericSecondaryButtonModel::FromKey(FOOTER_BUTTON_TEXT_USE, {}, true);
    return model;
}

// The id is an item id or, for the Valuable group, a currency key. The model is built before the
// view is tested, so missing records are logged even while no panel is loaded.
void InventoryVisualizer::PopulateInformationPanel(InventoryGroupEnum group, const std::string& itemId, int count) {
    const std::optional<UIInformationGroupModel> model = GetItemUIInformationGroupModel(group, itemId, count);
    const Ref<UIItemInformationGroup> info = ItemInfoGroup();
    if (!info)
        return;
    if (!model) {
        // Nothing can be told of an item without its records.
        info->SetItemSelected(false);
        return;
    }
    info->Populate(*model);
    isItemInfoPopulated = true;
}

// Narrows the model step by step, from the plain count to the unlock price and then to the upgrade
// price of an owned character. Each early return leaves the model as far as it was filled.
void InventoryVisualizer::HandleCharacterShardInfo(const std::string& shardId, int count,
                                                   UIInformationGroupModel& model) const {
    model.ShardCountBarValue = float(count);
    model.IsFooterShown = true;
    model.ButtonModel = UIGenericSecondaryButtonModel::FromKey(FOOTER_BUTTON_TEXT_UNLOCK_CHARACTER, {}, false);
    if (!gameDataManager)
        return;
    const Shared<CharacterShardExchangeData> exchange =
        gameDataManager->TryGetShardRequiredToUnlockCharacterByItemID(shardId);
    if (!exchange) {
        LOG.Error("HandleCharacterShardInfo: Can't get shard data of item {0}.", shardId);
        return;
    }
    if (gameDataManager->GetAllCharacterUpgradeMaterialData().empty()) {
        LOG.Error("HandleCharacterShardInfo: Fail to get upgrade material data.");
        return;
    }
    // The shard id is not a character id. The link between them is the upgrade material record
    // whose Shards field names this item, and the first match is taken.
    std::optional<std::string> characterId;
    for (const auto& [id, record] : gameDataManager->GetAllCharacterUpgradeMaterialData())
        if (record && record->Shards == shardId) {
            characterId = record->ID;
            break;
        }
    if (!characterId)
        return;
    // Until the character is owned, the bar runs up to the unlock price. With a price of 50, a
    // count of 30 shows 30 of 50 with the button disabled, and a count of 50 enables it.
    model.ShardCountBarMaxValue = float(exchange->Amount);
    model.ButtonModel->IsButtonDisabled = count < exchange->Amount;
    const Shared<PlayerCharacterModel> owned =
        userDataManager ? userDataManager->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(*characterId)
                        : nullptr;
    if (!owned)
        return;
    // The whole button is replaced, including its disabled state, so an owned character can be
    // opened even when the count is below the unlock price.
    model.ButtonModel = UIGenericSecondaryButtonModel::FromKey(FOOTER_BUTTON_TEXT_TO_CHARACTER, {}, false);
    const Shared<BaseCharacterData> character = gameDataManager->TryGetCharacterData(owned->CharacterID);
    if (!character) {
        LOG.Error("HandleCharacterShardInfo: Can't get player character data for character {0}", owned->CharacterID);
        return;
    }
    // For an owned character the target becomes the shards required at its rarity and present
    // quality: with a requirement of 20, a count of 5 shows 5 of 20. If no requirement is found,
    // the bar keeps the unlock price.
    if (const Shared<PlayerCharacterQualityUpgradeRequirementData> requirement =
            gameDataManager->TryGetQualityUpgradeRequirementData(character->CharacterRarity, owned->Quality))
        model.ShardCountBarMaxValue = float(requirement->CharacterShardsRequire);
}

// Adds the extra button for every shard but leaves it disabled unless a record links the shard to
// an owned character and at least one shard is held. Missing records or user data therefore also
// end in a disabled button.
void InventoryVisualizer::HandleCharacterShardConvertInfo(const std::string& shardId, int count,
                                                          UIInformationGroupModel& model) const {
    model.IsFooterExtraButtonShown = true;
    bool isDisabled = true;
    if (!gameDataManager || gameDataManager->GetAllCharacterUpgradeMaterialData().empty()) {
        LOG.Error("HandleCharacterShardConvertInfo: Fail to get upgrade material data.");
    } else {
        for (const auto& [id, record] : gameDataManager->GetAllCharacterUpgradeMaterialData()) {
            if (!record || record->Shards != shardId)
                continue;
            const bool isOwned =
                userDataManager && userDataManager->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(record->ID);
            isDisabled = !isOwned || count < 1;
            break;
        }
    }
    // The sprite index is passed as a text argument for the localized label.
    model.ExtraButtonModel = UIGenericSecondaryButtonModel::FromKey(
        LocalizationKeys::Generic::SHARD_CONVERSION_BUTTON,
        {std::to_string(CurrencyTextIconSheet::SpriteIndex::RecurringShard)}, isDisabled);
}

// Unlike the other view setters, this one logs when the tabs are not loaded.
void InventoryVisualizer::SetSelectedItemType(InventoryGroupEnum group) {
    const Ref<UIItemTypeGroup> tabs = ItemTypeGroup();
    if (!tabs) {
        LOG.Error("SetSelectedItemType: Can't set selected item type because UI is not loaded.");
        return;
    }
    tabs->SetSelectedType(group);
}

// The index is a position in the populated list, the same one that GetNodeInfoAtIndex takes.
void InventoryVisualizer::SetSelectedItem(int index) {
    if (const Ref<UIInventoryGroup> list = InventoryGroup())
        list->ItemList()->SetSelectedNode(index);
}

// Clears the dot of one node only. The tab's dot is separate and is refreshed through
// UpdateDotNotificationForGroup.
void InventoryVisualizer::HideSelectedItemNotification(int index) {
    if (const Ref<UIInventoryGroup> list = InventoryGroup())
        list->ItemList()->HideTargetNodeNotification(index);
}

void InventoryVisualizer::SetUseButtonInteractable(bool isInteractable) {
    if (const Ref<UIItemInformationGroup> info = ItemInfoGroup())
        info->SetUseButtonInteractable(isInteractable);
}

// Any index outside the cache, negative ones included, gives null. The pointer leads into the
// vector, so it must not be kept past the next populate call or Dispose, which clear it.
const InventoryNodeInfo* InventoryVisualizer::GetNodeInfoAtIndex(int index) const {
    if (index < 0 || index >= Count(cachedInventoryNodeInfo))
        return nullptr;
    return &cachedInventoryNodeInfo[index];
}

namespace {
// Picks the rule for a group's dot: shards and valuables each have their own check, and the
// remaining groups share the new-item check.
DotNotificationStatus NotificationStatusOf(InventoryGroupEnum group) {
    if (group == InventoryGroupEnum::CharacterShard)
        return InventoryDotNotificationHelper::GetShardNotification();
    if (group == InventoryGroupEnum::Valuable)
        return InventoryDotNotificationHelper::GetValuableNotification();
    return InventoryDotNotificationHelper::GetNewItemNotification(group);
}
} // namespace

// Recomputes the status of every group and then applies it to the tabs. Nothing is computed while
// the tabs are not loaded, so the cache keeps its earlier values until then.
void InventoryVisualizer::UpdateDotNotifications() {
    const Ref<UIItemTypeGroup> tabs = ItemTypeGroup();
    if (!tabs)
        return;
    for (const InventoryGroupEnum group : AllInventoryGroups())
        cacheDotNotificationStatus[group] = NotificationStatusOf(group);
    for (const InventoryGroupEnum group : AllInventoryGroups()) {
        const auto status = cacheDotNotificationStatus.TryGet(group);
        if (!status) {
            LOG.Error("{0}: No notification status found for {1}.", "UpdateDotNotifications", group.Value());
            continue;
        }
        tabs->SetActiveNotification(group, status->HasNotification());
    }
}

// Refreshes a single tab with the same rule as the full update, sparing the checks for the other
// groups. A group that is empty or not in the list of inventory groups is logged and ignored.
void InventoryVisualizer::UpdateDotNotificationForGroup(InventoryGroupEnum group) {
    const Ref<UIItemTypeGroup> tabs = ItemTypeGroup();
    if (!tabs)
        return;
    if (!Contains(AllInventoryGroups(), group)) {
        LOG.Error("{0}: Invalid item type {1}.", "UpdateDotNotificationForGroup", group ? group.Value() : "");
        return;
    }
    const DotNotificationStatus status = NotificationStatusOf(group);
    cacheDotNotificationStatus[group] = status;
    tabs->SetActiveNotification(group, status.HasNotification());
}

// Clears only the parts that were filled. Each flag is reset as it is read, so a second call does
// nothing until something is populated again.
void InventoryVisualizer::Depopulate() {
    if (!inventoryPanel)
        return;
    if (std::exchange(isItemListPopulated, false))
        inventoryPanel->InventoryGroup()->DePopulate();
    if (std::exchange(isMaterialFinderPopulated, false))
        inventoryPanel->ItemInformationGroup()->DePopulateMaterialFinder();
    if (std::exchange(isItemInfoPopulated, false))
        inventoryPanel->ItemInformationGroup()->DePopulate();
}

// The widgets are emptied while the panel is still set, then the pages are released, and only then
// are the references to them dropped. Handlers are not detached here; Dispose does that
// beforehand.
void InventoryVisualizer::UnloadUIComponent() {
    Depopulate();
    if (isLoadPageCalled && uiPageLoader)
        pages.Unload();
    isLoadPageCalled = false;
    inventoryOverlayCanvas = nullptr;
    inventoryCameraCanvas = nullptr;
    inventoryPanel = nullptr;
    pages = {};
}

// The order matters. Unsubscribe needs the panel and the user data, the routine is stopped so that
// a pending load cannot go on to fill fields being cleared, and unloading still needs
// uiPageLoader. The managers are therefore released last.
void InventoryVisualizer::Dispose() {
    Unsubscribe();
    loadRoutine.Stop();
    UnloadUIComponent();
    cachedInventoryNodeInfo.clear();
    gameDataManager = nullptr;
    userDataManager = nullptr;
    inventoryManager = nullptr;
    uiPageLoader = nullptr;
    timeManager = nullptr;
}

// This and the two accessors below give null until the overlay page has been loaded and again
// after unloading, so callers test the result before each use.
Ref<UIInventoryGroup> InventoryVisualizer::InventoryGroup() const {
    return inventoryPanel ? inventoryPanel->InventoryGroup() : nullptr;
}

Ref<UIItemTypeGroup> InventoryVisualizer::ItemTypeGroup() const {
    return inventoryPanel ? inventoryPanel->ItemTypeGroup() : nullptr;
}

Ref<UIItemInformationGroup> InventoryVisualizer::ItemInfoGroup() const {
    return inventoryPanel ? inventoryPanel->ItemInformationGroup() : nullptr;
}

} // namespace pellinor
