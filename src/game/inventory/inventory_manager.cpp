/*
 * Answers questions about what the player holds, remembers which items were already seen on each
 * tab, and sends the unlock, refill, claim and shard conversion requests. Item records come from
 * the game data, amounts from the player inventory in the user data. The seen lists load from the
 * preferences on first need, change in memory and go back through SaveItemSeenToPlayerPref. Every
 * request has its own slot and handler, which applies a good reply to the user data first and then
 * raises the matching event.
 */
#include "game/inventory/inventory_manager.h"

#include "engine/core/json.h"
#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/models/character_models.h"
#include "game/backend/models/item_models.h"
#include "game/backend/models/reward_models.h"
#include "game/backend/requests/character_requests.h"
#include "game/backend/requests/item_requests.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/stamina_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/act_data.h"
#include "game/data/records/character_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/progression_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/time_manager.h"

namespace pellinor {
namespace {

constexpr Logger LOG("InventoryManager| ");

using SeenItems = Map<std::string, std::vector<std::string>>;

bool Contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace

namespace InventoryConfig {

// A local static is built at the first call, so the set does not depend on the order in which
// static objects of other source files are initialised.
const Set<CurrencyId>& CURRENCY_SHOWN_IN_INVENTORY() {
    static const Set<CurrencyId> currencies{
        CurrencyId::TacticalDrillsTicket, CurrencyId::GauntletDrillsTicket, CurrencyId::StandardArenaTicket,
        CurrencyId::PrimeArenaTicket,     CurrencyId::BeginnerGachaTicket,  CurrencyId::LimitGachaTicket,
        CurrencyId::RegularGachaTicket,   CurrencyId::EpicPlusGachaTicket,
    };
    return currencies;
}

const Set<CurrencyId>& CURRENCY_SHOWN_WHEN_NOT_OWNED() {
    static const Set<CurrencyId> currencies{CurrencyId::TacticalDrillsTicket, CurrencyId::GauntletDrillsTicket,
                                            CurrencyId::StandardArenaTicket};
    return currencies;
}

const Set<InventoryGroupEnum>& NEW_ITEM_NOTIFICATION_INVENTORY_GROUP() {
    static const Set<InventoryGroupEnum> groups{InventoryGroupEnum::TacticalMaterial, InventoryGroupEnum::GearMaterial,
                                                InventoryGroupEnum::OtherMaterial, InventoryGroupEnum::Consumable};
    return groups;
}

} // namespace InventoryConfig

InventoryManager::InventoryManager(GameDataManager* gameDataManager, UserDataManager* userDataManager,
                                   ErrorMessageController* errorMessageController)
    : gameDataManager(gameDataManager), userDataManager(userDataManager),
      errorMessageController(errorMessageController) {}

void InventoryManager::Init() {
    SharedContext::Add(this);
    // Looked up once, so TimeManager::Init must have run before; RemoveExpiredItems reads the
    // clock through this pointer.
    timeManager = SharedContext::Get<TimeManager>();
    // The player inventory lives as long as the user data, so one subscription serves every sign-in.
    subscriptions.Add(userDataManager->EventUserCleared, this, &InventoryManager::OnUserCleared);
    subscriptions.Add(GetPlayerInventory().EventPlayerInventoryUpdated, this, &InventoryManager::OnInventoryUpdated);
    isDisposed = false;
}

void InventoryManager::Dispose() {
    // Subscriptions and requests end before the pointers are cleared, because their handlers use
    // them. The isDisposed flag lets a reply that still arrives stop at once.
    subscriptions.Clear();
    for (RequestSlot* slot : {&unlockCharacterByShardBackendRequest, &staminaRefillWithItemBackendRequest,
                              &staminaRefillWithExpirableItemBackendRequest, &consumableItemClaimBackendRequest,
                              &characterShardConvertBackendRequest}) {
        slot->Cancel();
    }
    gameDataManager = nullptr;
    userDataManager = nullptr;
    timeManager = nullptr;
    errorMessageController = nullptr;
    SharedContext::Remove(this);
    isDisposed = true;
}

void InventoryManager::OnUserCleared(bool isAccountChanged) {
    // When the same account remains, its seen lists stay valid and are kept.
    if (!isAccountChanged)
        return;
    // The stored text must go as well as the memory, since EnsureItemsSeenLoaded would otherwise
    // read the old lists back.
    Service<Preferences>().DeleteKey(ITEMS_SEEN_PLAYER_PREF_KEY);
    // The next account must not read this one's lists from memory either.
    cachedItemsSeen.reset();
}

PlayerInventory& InventoryManager::GetPlayerInventory() const {
    return userDataManager->UserData().GetPlayerInventory();
}

// The pair refers to the inventory's own tables and copies nothing, so it must not be kept beyond
// the inventory; GetInventoryItemWithType returns tables of its own.
std::pair<const InventoryTable&, const InventoryDetailTable&> InventoryManager::GetInventoryItems() const {
    const PlayerInventory& inventory = GetPlayerInventory();
    return {inventory.InventoryItems(), inventory.InventoryItemDetails()};
}

int InventoryManager::GetOwnedAmount(std::string_view itemId) const {
    return itemId.empty() ? 0 : GetPlayerInventory().GetOwnedAmount(itemId);
}

// The first table is keyed by item id, the second by the unique id of single units, and the second
// is filled just for expirable items. An expirable item with three units gives one entry in the
// first and three in the second. Units past their date are included, as no date is checked here.
std::pair<InventoryTable, InventoryDetailTable> InventoryManager::GetInventoryItemWithType(RewardTypeEnum type) const {
    std::pair<InventoryTable, InventoryDetailTable> result;
    const PlayerInventory& inventory = GetPlayerInventory();
    if (!inventory.Verify()) {
        LOG.Error("GetInventoryItemWithType : missing player inventory");
        return result;
    }
    for (const auto& [id, item] : inventory.InventoryItems()) {
        if (item->Type != type)
            continue;
        result.first[id] = item;
        if (gameDataManager->IsExpirableItem(id)) {
            for (const auto& [uniqueId, unit] : GetExpirableItemsWithId(id, inventory))
                result.second[uniqueId] = unit;
        }
    }
    return result;
}

// The details are keyed by unique id, so finding the units of one item takes a pass over the whole
// table. An item without units gives an empty table, which GetItemInfos reads as a plain item.
InventoryDetailTable InventoryManager::GetExpirableItemsWithId(std::string_view itemId,
                                                               const PlayerInventory& inventory) {
    InventoryDetailTable units;
    for (const auto& [uniqueId, unit] : inventory.InventoryItemDetails()) {
        if (unit->GameDataId == itemId)
            units[uniqueId] = unit;
    }
    return units;
}

Shared<InventoryItemDetailModel> InventoryManager::TryGetExpirableItemWithUniqueId(std::string_view uniqueId) const {
    return uniqueId.empty() ? nullptr : GetPlayerInventory().TryGetInventoryItemDetail(uniqueId);
}

// Collects, for each game mode, the acts whose main drops contain the item. A mode without a match
// still gets an entry with an empty list, so callers must look at the list and not just at the
// key. With two matching acts in one mode and none in another, the map has two entries and the
// result is true.
bool InventoryManager::TryGetStageFromRewardItemId(std::string_view itemId,
                                                   Map<GameModeEnum, Rows<GameplayModeActData>>& actsByMode) const {
    actsByMode.clear();
    const Map<GameModeEnum, Rows<GameplayModeActData>> source = gameDataManager->GetAllRewardsActData();
    if (source.empty()) {
        LOG.Error("TryGetStageFromRewardItemId : missing game data");
        return false;
    }
    bool isFound = false;
    for (const auto& [mode, acts] : source) {
        Rows<GameplayModeActData>& found = actsByMode[mode];
        for (const Shared<GameplayModeActData>& act : acts) {
            // Other reward groups of the act are not searched, so an item that appears just there
            // does not count.
            const auto group = act->Rewards.find(MAIN_DROPS_GROUP_ID);
            if (group != act->Rewards.end() && group->second.contains(std::string(itemId)))
                found.push_back(act);
        }
        isFound |= !found.empty();
    }
    return isFound;
}

// TryActiveGetInventoryItemsOfInventoryGroup uses this for items the player does not hold, whose
// record has to be made up. Types not named here fall to Material, so a new consumable type needs
// its own case.
RewardTypeEnum InventoryManager::GetRewardTypeFromItemType(InventoryItemTypeEnum itemType) {
    if (itemType == InventoryItemTypeEnum::Currency)
        return RewardTypeEnum::Currency;
    if (itemType == InventoryItemTypeEnum::VolatileAnimaVial || itemType == InventoryItemTypeEnum::StableAnimaVail)
        return RewardTypeEnum::Consumable;
    return RewardTypeEnum::Material;
}

bool InventoryManager::TryActiveGetInventoryItemsOfInventoryGroup(
    InventoryGroupEnum group, const std::vector<std::string>& seenItems,
    Map<std::string, InventoryItemWithGroupAndTypeModel>& items) const {
    items.clear();
    const PlayerInventory& inventory = GetPlayerInventory();
    // Runs over the active game data and not over the holdings, so items the player lacks are
    // considered too, with an amount of 0.
    for (const auto& [id, record] : gameDataManager->ActiveItemData()) {
        if (record->InventoryGroup != group)
            continue;
        Shared<InventoryModel> held = inventory.TryGetInventoryItem(record->ID);
        if (!held) {
            held = MakeShared<InventoryModel>(
                InventoryModel{.ItemId = record->ID, .Type = GetRewardTypeFromItemType(record->ItemType), .Amount = 0});
        }
        // An item whose units have all expired leaves no entries here and so is missing from the
        // result, while an item without units keeps its plain entry.
        const auto entries = RemoveExpiredItems(
            record->ItemType, GetItemInfos(held, record->Tier, record->SortOrder, inventory, seenItems));
        for (const auto& [key, entry] : entries)
            items[record->ID] = InventoryItemWithGroupAndTypeModel{group, record->ItemType, entry};
    }
    return true;
}

Map<std::string, InventoryItemModel> InventoryManager::GetItemInfos(const Shared<InventoryModel>& record,
                                                                    ItemTierEnum tier, int sortOrder,
                                                                    const PlayerInventory& inventory,
                                                                    const std::vector<std::string>& seenItems) const {
    // An amount below the minimum counts as seen whatever the list says. The flag belongs to the
    // item id, so all units of the item share it.
    const bool isSeen = Contains(seenItems, record->ItemId) || record->Amount < InventoryConfig::MINIMUM_COUNT_AS_SEEN;
    Map<std::string, InventoryItemModel> entries;
    const InventoryDetailTable units = GetExpirableItemsWithId(record->ItemId, inventory);
    // A plain item is keyed by its item id and has no detail. Otherwise the keys are unique ids,
    // so two units give two entries with the same record and their own details.
    if (units.empty()) {
        entries[record->ItemId] = {record->ItemId, tier, sortOrder, isSeen, record, nullptr};
        return entries;
    }
    for (const auto& [uniqueId, unit] : units)
        entries[uniqueId] = {record->ItemId, tier, sortOrder, isSeen, record, unit};
    return entries;
}

Map<std::string, InventoryItemModel>
InventoryManager::RemoveExpiredItems(InventoryItemTypeEnum itemType,
                                     const Map<std::string, InventoryItemModel>& items) const {
    if (!itemType->ShouldBeExpirable)
        return items;
    Map<std::string, InventoryItemModel> kept;
    for (const auto& [key, entry] : items) {
        // GetTimeLeftBeforeDate stops at zero, so a unit stays only while its date is still ahead
        // on the server's clock, and one that expires at this moment goes. Entries without a
        // detail have no date and are kept.
        if (!entry.ItemDetail || timeManager->GetTimeLeftBeforeDate(entry.ItemDetail->ExpireDate).Ticks() > 0)
            kept[key] = entry;
    }
    return kept;
}

StaminaInfo InventoryManager::CalculateCurrentStamina() const {
    return Require<StaminaManager>().CalculateCurrentStamina();
}

void InventoryManager::LoadItemsSeenFromPlayerPref() {
    // An empty map is set up first, so a missing key counts as loaded and EnsureItemsSeenLoaded
    // does not read again.
    cachedItemsSeen.emplace();
    const Preferences& preferences = Service<Preferences>();
    if (!preferences.HasKey(ITEMS_SEEN_PLAYER_PREF_KEY))
        return;
    try {
        cachedItemsSeen = FromJson<SeenItems>(preferences.GetString(ITEMS_SEEN_PLAYER_PREF_KEY));
    } catch (const JsonError&) {
        // Text that does not parse is treated like no text: the items count as unseen again, and
        // the next save replaces it.
        cachedItemsSeen.emplace();
    }
}

void InventoryManager::SaveItemSeenToPlayerPref() {
    // Without loaded lists there is nothing to write, and the stored ones are left as they are.
    if (!cachedItemsSeen) {
        LOG.Error("SaveItemSeenToPlayerPref : Invalid input cachedSeenItems");
        return;
    }
    // The whole map is written, all tabs at once. MarkItemAsSeen and MarkValuableAsSeen change
    // memory alone, so new marks are lost unless this runs after them.
    Service<Preferences>().SetString(ITEMS_SEEN_PLAYER_PREF_KEY, ToJson(*cachedItemsSeen));
}

void InventoryManager::EnsureItemsSeenLoaded() {
    if (!cachedItemsSeen)
        LoadItemsSeenFromPlayerPref();
}

std::vector<std::string>& InventoryManager::GetSeenItems(InventoryGroupEnum tab) {
    EnsureItemsSeenLoaded();
    // The index adds an empty list for a tab not met before, so the caller can append at once. The
    // lists are stored under the tab's name, so a renamed tab would start with an empty one. The
    // reference ends when the map is reset or loaded again.
    return (*cachedItemsSeen)[std::string(tab->TabName)];
}

bool InventoryManager::IsItemSeen(InventoryGroupEnum tab, const std::string& itemId) {
    EnsureItemsSeenLoaded();
    // Uses find and not GetSeenItems, so that a question adds no empty list that would later be
    // saved.
    const auto list = cachedItemsSeen->find(std::string(tab->TabName));
    return list != cachedItemsSeen->end() && Contains(list->second, itemId);
}

bool InventoryManager::IsItemSeen(const std::string& itemId) {
    EnsureItemsSeenLoaded();
    for (const auto& [tab, list] : *cachedItemsSeen) {
        if (Contains(list, itemId))
            return true;
    }
    return false;
}

void InventoryManager::MarkItemAsSeen(InventoryGroupEnum tab, const std::string& itemId) {
    if (IsItemSeen(tab, itemId))
        return;
    const Shared<InventoryModel> held = GetPlayerInventory().TryGetInventoryItem(itemId);
    // An item not held in the minimum amount stays unmarked, so it can still show as new once the
    // player gets it.
    if (!held || held->Amount < InventoryConfig::MINIMUM_COUNT_AS_SEEN)
        return;
    GetSeenItems(tab).push_back(itemId);
}

// Currencies are not looked up in the inventory here, so the caller passes the amount. The seen
// list holds the currency's value as text, the same key by which the valuables tab remembers its
// selection.
void InventoryManager::MarkValuableAsSeen(InventoryGroupEnum tab, CurrencyId currency, int amount) {
    if (tab != InventoryGroupEnum::Valuable || amount < InventoryConfig::MINIMUM_COUNT_AS_SEEN)
        return;
    const std::string value(currency.Value());
    if (!IsItemSeen(tab, value))
        GetSeenItems(tab).push_back(value);
}

// Tells whether the shards held suffice for the next step of their character: the unlock while it
// is not owned, else the upgrade from its present quality. With an unlock price of 30, an amount
// of 29 gives false and 30 gives true.
bool InventoryManager::GetShardItemNotification(InventoryGroupEnum tab, const std::string& itemId, int amount) const {
    if (tab != InventoryGroupEnum::CharacterShard)
        return false;
    const auto& materials = gameDataManager->GetAllCharacterUpgradeMaterialData();
    if (materials.empty())
        return false;
    std::string characterId;
    // The caller gives no character id, so the upgrade records are searched for the one that names
    // this shard, and the first match is taken.
    for (const auto& [id, material] : materials) {
        if (material->Shards == itemId) {
            characterId = material->ID;
            break;
        }
    }
    if (characterId.empty())
        return false;

    const Shared<PlayerCharacterModel> owned =
        userDataManager->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(characterId);
    if (!owned) {
        const Shared<CharacterShardExchangeData> unlock =
            gameDataManager->TryGetShardRequiredToUnlockCharacterByItemID(itemId);
        if (!unlock) {
            LOG.Error("GetShardItemNotification: Can't get shard data of item {}.", itemId);
            return false;
        }
        return amount >= unlock->Amount;
    }
    const Shared<BaseCharacterData> character = gameDataManager->TryGetCharacterData(characterId);
    if (!character) {
        LOG.Error("GetShardItemNotification: Can't get player character data for character {}", characterId);
        return false;
    }
    // At the highest quality no further upgrade can use the shards, so no requirement is looked
    // up.
    if (owned->Quality >= CharacterHelper::GetCharacterMaxQuality(characterId))
        return false;
    // The need depends on rarity and present quality. A missing requirement reads as not enough,
    // without an error.
    const auto requirement =
        gameDataManager->TryGetQualityUpgradeRequirementData(character->CharacterRarity, owned->Quality);
    return requirement && amount >= requirement->CharacterShardsRequire;
}

bool InventoryManager::ValidateOwnedItem(const std::string& itemId, int amount) const {
    if (!userDataManager->UserData().GetPlayerInventory().Verify()) {
        LOG.Error("ValidateOwnedItem: Can't get item model due to missing player inventory.");
        return false;
    }
    const Shared<InventoryModel> held = GetPlayerInventory().TryGetInventoryItem(itemId);
    if (!held) {
        LOG.Error("ValidateOwnedItem: Can't get item model with id <{}>.", itemId);
        return false;
    }
    // Holding exactly the amount is enough: 3 held pass for 3 and fail for 4.
    return held->Amount >= amount;
}

void InventoryManager::UnlockCharacterByShard(const std::string& characterID) {
    SendUnlockCharacterByShardRequestToBackend(userDataManager->GetUserID(), characterID);
}

void InventoryManager::SendUnlockCharacterByShardRequestToBackend(const std::string& playerID,
                                                                  const std::string& characterID) {
    unlockCharacterByShardBackendRequest.Send<UnlockCharacterByShardBackendRequest>(
        playerID, characterID, Bind(this, &InventoryManager::OnUnlockCharacterByShardResponsed));
}

void InventoryManager::SendStaminaRefillWithItemRequestToBackend(const std::string& playerID,
                                                                 const std::string& refillItemId, int refillCount) {
    staminaRefillWithItemBackendRequest.Send<StaminaRefillWithItemBackendRequest>(
        playerID, refillItemId, refillCount, Bind(this, &InventoryManager::OnStaminaRefillWithItemResponsed));
}

// Expirable items are spent unit by unit, so the request names unique ids where the plain one
// sends an item id and a count.
void InventoryManager::SendStaminaRefillWithExpirableItemRequestToBackend(
    const std::string& playerID, const std::vector<std::string>& refillItemUniqueIds) {
    staminaRefillWithExpirableItemBackendRequest.Send<StaminaRefillWithExpirableItemBackendRequest>(
        playerID, refillItemUniqueIds, Bind(this, &InventoryManager::OnStaminaRefillWithExpirableItemResponsed));
}

void InventoryManager::SendConsumableItemClaimRequestToBackend(const std::string& playerId, const std::string& itemId,
                                                               int rewardIndex, int amount) {
    consumableItemClaimBackendRequest.Send<ConsumableItemClaimBackendRequest>(
        playerId, itemId, rewardIndex, amount, Bind(this, &InventoryManager::OnConsumableItemClaimResponded));
}

void InventoryManager::OnUnlockCharacterByShardResponsed(const EventResponseModel<PlayerModel>& response) {
    if (isDisposed)
        return;
    if (response.IsSuccess && response.Data) {
        // Applied before the event, so that listeners find the user data already updated.
        userDataManager->UserData().UpdatePlayerFromUnlockCharacterResponse(*response.Data);
        EventCharacterUnlocked(true);
        return;
    }
    // A success without data can fall through to here too. ShowError is called when the network
    // worked; after a network failure a log line has to do. Either way the listeners hear false.
    if (response.IsNetworkSuccess) {
        LOG.Error("OnUnlockCharacterByShardResponsed: unlock character by shard request has failed due to {}",
                  response.Error);
        errorMessageController->ShowError(ErrorCodes::Character::UNLOCK_CHARACTER_BY_SHARD_EXCEPTION);
    } else {
        LOG.Error("OnUnlockCharacterByShardResponsed: unlock character by shard request has failed");
    }
    EventCharacterUnlocked(false);
}

void InventoryManager::RefillStaminaWithItem(const std::string& refillItemId, int useCount,
                                             const std::vector<std::string>& refillItemUniqueIds) {
    const Shared<ConsumableAnimaPowerItemData> record =
        gameDataManager->TryGetConsumableAnimaPowerItemData(refillItemId);
    // A refill refused by these checks ends with a log line and raises no event, so a caller must
    // not wait for EventStaminaRefillRespond.
    if (!record) {
        LOG.Error("ValidateRefillItemInfo: Item id <{}> is invalid or missing game data.", refillItemId);
        return;
    }
    if (!record->IsActive)
        LOG.Error("ValidateRefillItemInfo: Item id <{}> is not active.", refillItemId);
    if (!ValidateOwnedItem(refillItemId, useCount))
        return;
    const std::string playerId = userDataManager->GetUserID();
    // The two kinds go to different requests. For expirable items useCount serves the check above,
    // and the request carries the unique ids instead.
    if (gameDataManager->IsExpirableItem(refillItemId))
        SendStaminaRefillWithExpirableItemRequestToBackend(playerId, refillItemUniqueIds);
    else
        SendStaminaRefillWithItemRequestToBackend(playerId, refillItemId, useCount);
}

void InventoryManager::OnStaminaRefillWithItemResponsed(
    const EventResponseModel<StaminaRefillWithItemResponseModel>& response) {
    if (isDisposed)
        return;
    // A failed refill changes no user data and raises no event; unless the network failed,
    // ShowError reports it.
    if (!response.IsSuccess || !response.Data) {
        if (!response.IsNetworkSuccess)
            return LOG.Error("OnStaminaRefillWithItemResponsed: refill stamina request has failed due to {}",
                             response.Error);
        LOG.Error("OnStaminaRefillWithItemResponsed:refill stamina request has failed due to {}", response.Error);
        errorMessageController->ShowError(ErrorCodes::Stamina::STAMINA_REFILL_EXCEPTION);
        return;
    }
    const StaminaRefillWithItemResponseModel& reply = *response.Data;
    // Read before the update, which may change what this figure is worked out from; afterwards the
    // gain could no longer be told.
    const int before = CalculateCurrentStamina().CurrentStamina;
    userDataManager->UserData().UpdatePlayerFromStaminaRefillWithItemResponse(reply);
    // The vial was used even when the reply leaves out the stamina: the figures stay as they were, so nothing but the
    // excess counts as gained.
    const int after = reply.Stamina ? reply.Stamina->Current : before;
    // The gain counts the excess too: from 40 to 100 with 20 in excess gives 100 + 20 - 40 = 80.
    // Without stamina in the reply it is 40 + 20 - 40 = 20.
    EventStaminaRefillRespond(after + reply.ExceedStaminaAmount - before);
}

void InventoryManager::OnStaminaRefillWithExpirableItemResponsed(
    const EventResponseModel<StaminaRefillWithExpirableItemResponseModel>& response) {
    if (isDisposed)
        return;
    if (!response.IsSuccess || !response.Data) {
        if (!response.IsNetworkSuccess)
            return LOG.Error("OnStaminaRefillWithExpirableItemResponsed: refill stamina request has failed due to {}",
                             response.Error);
        LOG.Error("OnStaminaRefillWithExpirableItemResponsed:refill stamina request has failed due to {}",
                  response.Error);
        errorMessageController->ShowError(ErrorCodes::Stamina::STAMINA_REFILL_EXCEPTION);
        return;
    }
    const StaminaRefillWithExpirableItemResponseModel& reply = *response.Data;
    const int before = CalculateCurrentStamina().CurrentStamina;
    userDataManager->UserData().UpdatePlayerFromStaminaRefillWithExpirableItemResponse(reply);
    // The vial was used even when the reply leaves out the stamina: the figures stay as they were, so nothing but the
    // excess counts as gained.
    const int after = reply.Stamina ? reply.Stamina->Current : before;
    // From 90 to 120 with no excess, the listeners get 30.
    EventStaminaRefillRespond(after + reply.ExceedStaminaAmount - before);
}

// True means that the checks passed and the request was handed over, not that the reward was
// granted; the outcome comes by EventConsumableItemClaimed. A false return raises no event.
bool InventoryManager::ClaimConsumableItem(const std::string& itemId, int rewardIndex, int amount) {
    const Shared<ConsumableItemData> record = gameDataManager->TryGetConsumableItemData(itemId);
    if (!record) {
        LOG.Error("ValidateConsumableItem: Fail to find consumable item data with id <{}>.", itemId);
        return false;
    }
    if (!record->IsActive)
        LOG.Error("ValidateConsumableItem: Item id <{}> is not active.", itemId);
    // The index must fall within the listed rewards, so 3 rewards allow 0 to 2. For a random item
    // it is not checked.
    if (!record->IsRandom && (rewardIndex < 0 || rewardIndex >= Count(record->Rewards))) {
        LOG.Error("{}: Reward index <{}> for consumable item with id <{}> is invalid.", "ValidateConsumableItem",
                  rewardIndex, itemId);
        return false;
    }
    if (!ValidateOwnedItem(itemId, amount))
        return false;
    SendConsumableItemClaimRequestToBackend(userDataManager->GetUserID(), itemId, rewardIndex, amount);
    return true;
}

void InventoryManager::OnConsumableItemClaimResponded(const EventResponseModel<ClaimRewardModel>& response) {
    if (isDisposed)
        return;
    if (response.IsSuccess && response.Data) {
        userDataManager->UserData().UpdatePlayerFromClaimRewardResponse(*response.Data);
        EventConsumableItemClaimed(true, response.Data);
        return;
    }
    // Three failures are told apart for the log: success without data, a refusal by the backend,
    // and no network. The first two also call ShowError; all three end in the event with false and
    // no data.
    if (response.IsSuccess) {
        LOG.Error("OnConsumableItemClaimResponded : Claim consumable item has succeed but response data is null.");
        errorMessageController->ShowError(ErrorCodes::Item::ITEM_CONSUMABLE_CLAIM_EXCEPTION);
    } else if (response.IsNetworkSuccess) {
        LOG.Error("OnConsumableItemClaimResponded : Claim consumable item has failed due to {}.", response.Error);
        errorMessageController->ShowError(ErrorCodes::Item::ITEM_CONSUMABLE_CLAIM_EXCEPTION);
    } else {
        LOG.Error("OnConsumableItemClaimResponded : Claim consumable item has failed due to network error.");
    }
    EventConsumableItemClaimed(false, nullptr);
}

void InventoryManager::SendCharacterShardConvertRequestToBackend(const std::string& playerId,
                                                                 const std::string& characterId, int convertAmount) {
    characterShardConvertBackendRequest.Send<CharacterShardConvertBackendRequest>(
        playerId, characterId, convertAmount, Bind(this, &InventoryManager::OnCharacterShardConvertFinished));
}

void InventoryManager::OnCharacterShardConvertFinished(
    const EventResponseModel<CharacterShardConversionResultModel>& response) {
    if (isDisposed)
        return;
    if (response.IsSuccess && response.Data) {
        // The user data changes first, so a listener that reads amounts on this event gets the
        // converted state.
        userDataManager->UserData().UpdatePlayerFromCharacterShardConvertResponse(*response.Data);
        EventCharacterShardConvertFinished(true, response.Data);
        return;
    }
    if (response.IsSuccess) {
        LOG.Error("OnCharacterShardConvertFinished : Character shard convert has succeed but response data is null.");
        errorMessageController->ShowError(ErrorCodes::CharacterShard::CHARACTER_SHARD_CONVERT_EXCEPTION);
    } else if (response.IsNetworkSuccess) {
        LOG.Error("OnCharacterShardConvertFinished : Character shard convert has failed due to {}.", response.Error);
        errorMessageController->ShowError(ErrorCodes::CharacterShard::CHARACTER_SHARD_CONVERT_EXCEPTION);
    } else {
        LOG.Error("OnCharacterShardConvertFinished : Character shard convert has failed due to network error.");
    }
    EventCharacterShardConvertFinished(false, nullptr);
}

} // namespace pellinor
