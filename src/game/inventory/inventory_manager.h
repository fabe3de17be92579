#pragma once

#include "game/backend/enums/currency_id.h"
#include "game/backend/enums/game_mode_enums.h"
#include "game/backend/enums/item_enums.h"
#include "game/backend/enums/item_tier_enum.h"
#include "game/backend/enums/reward_enums.h"
#include "game/backend/models/holding_models.h"
#include "game/backend/request_slot.h"
#include "game/data/game_data_types.h"

namespace pellinor {

class ErrorMessageController;
class GameDataManager;
class PlayerInventory;
class TimeManager;
class UserDataManager;
struct BaseItemData;
struct CharacterShardConversionResultModel;
struct ClaimRewardModel;
struct GameplayModeActData;
struct PlayerModel;
struct StaminaInfo;
struct StaminaRefillWithExpirableItemResponseModel;
struct StaminaRefillWithItemResponseModel;

/// What the inventory shows, and which currencies and tabs count for its badge.
namespace InventoryConfig {
const Set<CurrencyId>& CURRENCY_SHOWN_IN_INVENTORY();
const Set<CurrencyId>& CURRENCY_SHOWN_WHEN_NOT_OWNED();
const Set<InventoryGroupEnum>& NEW_ITEM_NOTIFICATION_INVENTORY_GROUP();
/// Holding fewer than this counts as seen.
inline constexpr int MINIMUM_COUNT_AS_SEEN = 1;
} // namespace InventoryConfig

/// One displayable entry of a tab.
struct InventoryItemModel {
    std::string Id;
    ItemTierEnum Tier;
    int SortOrder = 0;
    bool IsItemSeen = false;
    Shared<InventoryModel> ItemInfo;
    /// One expirable unit, or empty.
    Shared<InventoryItemDetailModel> ItemDetail;
};

struct InventoryItemWithGroupAndTypeModel {
    InventoryGroupEnum Group;
    InventoryItemTypeEnum ItemType;
    InventoryItemModel InventoryItem;
};

/// The service behind everything the player owns that is not a character: queries by item, type and tab, the items
/// already seen on each tab, whether a shard can be used, where an item drops, and the five inventory requests.
class InventoryManager : public Object {
public:
    static constexpr char ITEMS_SEEN_PLAYER_PREF_KEY[] = "items-seen";
    static constexpr char MAIN_DROPS_GROUP_ID[] = "mainDropReward";

    Event<> EventInventoryUpdated;
    Event<bool> EventCharacterUnlocked;
    /// The stamina gained; not raised on failure.
    Event<int> EventStaminaRefillRespond;
    Event<bool, Shared<ClaimRewardModel>> EventConsumableItemClaimed;
    Event<bool, Shared<CharacterShardConversionResultModel>> EventCharacterShardConvertFinished;

    InventoryManager(GameDataManager* gameDataManager, UserDataManager* userDataManager,
                     ErrorMessageController* errorMessageController);
    void Init();
    void Dispose();

    PlayerInventory& GetPlayerInventory() const;
    /// The player inventory's own two tables.
    std::pair<const InventoryTable&, const InventoryDetailTable&> GetInventoryItems() const;
    int GetOwnedAmount(std::string_view itemId) const;
    /// Two new tables: the held items of the type, and the units of those that expire.
    std::pair<InventoryTable, InventoryDetailTable> GetInventoryItemWithType(RewardTypeEnum type) const;
    static InventoryDetailTable GetExpirableItemsWithId(std::string_view itemId, const PlayerInventory& inventory);
    [[nodiscard]] Shared<InventoryItemDetailModel> TryGetExpirableItemWithUniqueId(std::string_view uniqueId) const;
    /// Every mode of the game data has a list, possibly empty; true when one of them is not.
    bool TryGetStageFromRewardItemId(std::string_view itemId,
                                     Map<GameModeEnum, Rows<GameplayModeActData>>& actsByMode) const;
    /// The entries of one tab by item id: every active item of the tab, held or not, without expired units.
    bool TryActiveGetInventoryItemsOfInventoryGroup(InventoryGroupEnum group, const std::vector<std::string>& seenItems,
                                                    Map<std::string, InventoryItemWithGroupAndTypeModel>& items) const;
    static RewardTypeEnum GetRewardTypeFromItemType(InventoryItemTypeEnum itemType);
    Map<std::string, InventoryItemModel> GetItemInfos(const Shared<InventoryModel>& record, ItemTierEnum tier,
                                                      int sortOrder, const PlayerInventory& inventory,
                                                      const std::vector<std::string>& seenItems) const;
    Map<std::string, InventoryItemModel> RemoveExpiredItems(InventoryItemTypeEnum itemType,
                                                            const Map<std::string, InventoryItemModel>& items) const;
    StaminaInfo CalculateCurrentStamina() const;

    void LoadItemsSeenFromPlayerPref();
    void SaveItemSeenToPlayerPref();
    /// The stored list itself, created empty when the tab has none.
    std::vector<std::string>& GetSeenItems(InventoryGroupEnum tab);
    bool IsItemSeen(InventoryGroupEnum tab, const std::string& itemId);
    bool IsItemSeen(const std::string& itemId);
    void MarkItemAsSeen(InventoryGroupEnum tab, const std::string& itemId);
    void MarkValuableAsSeen(InventoryGroupEnum tab, CurrencyId currency, int amount);
    /// Whether a held shard can be used now: to unlock its character, or to raise its quality.
    bool GetShardItemNotification(InventoryGroupEnum tab, const std::string& itemId, int amount) const;

    // Each refuses silently while a request of its own kind is in flight.
    void UnlockCharacterByShard(const std::string& characterID);
    void RefillStaminaWithItem(const std::string& refillItemId, int useCount,
                               const std::vector<std::string>& refillItemUniqueIds);
    /// A refill of either kind is awaiting its answer. A failed refill raises no event; this tells that it is over.
    bool IsRefillingStamina() const {
        return staminaRefillWithItemBackendRequest.IsRequesting() ||
               staminaRefillWithExpirableItemBackendRequest.IsRequesting();
    }
    /// False when the claim is refused before it is sent; it then raises no claimed event.
    bool ClaimConsumableItem(const std::string& itemId, int rewardIndex, int amount);
    void SendCharacterShardConvertRequestToBackend(const std::string& playerId, const std::string& characterId,
                                                   int convertAmount);

private:
    void SendUnlockCharacterByShardRequestToBackend(const std::string& playerID, const std::string& characterID);
    void SendStaminaRefillWithItemRequestToBackend(const std::string& playerID, const std::string& refillItemId,
                                                   int refillCount);
    void SendStaminaRefillWithExpirableItemRequestToBackend(const std::string& playerID,
                                                            const std::vector<std::string>& refillItemUniqueIds);
    void SendConsumableItemClaimRequestToBackend(const std::string& playerId, const std::string& itemId,
                                                 int rewardIndex, int amount);
    void OnUserCleared(bool isAccountChanged);
    void OnInventoryUpdated() { EventInventoryUpdated(); }
    void EnsureItemsSeenLoaded();
    bool ValidateOwnedItem(const std::string& itemId, int amount) const;

    void OnUnlockCharacterByShardResponsed(const EventResponseModel<PlayerModel>& response);
    void OnStaminaRefillWithItemResponsed(const EventResponseModel<StaminaRefillWithItemResponseModel>& response);
    void OnStaminaRefillWithExpirableItemResponsed(
        const EventResponseModel<StaminaRefillWithExpirableItemResponseModel>& response);
    void OnConsumableItemClaimResponded(const EventResponseModel<ClaimRewardModel>& response);
    void OnCharacterShardConvertFinished(const EventResponseModel<CharacterShardConversionResultModel>& response);

    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<TimeManager> timeManager;
    Ref<ErrorMessageController> errorMessageController;
    RequestSlot unlockCharacterByShardBackendRequest;
    RequestSlot staminaRefillWithItemBackendRequest;
    RequestSlot staminaRefillWithExpirableItemBackendRequest;
    RequestSlot consumableItemClaimBackendRequest;
    RequestSlot characterShardConvertBackendRequest;
    /// Tab name to item ids (currency values on the valuables tab); empty until first loaded.
    std::optional<Map<std::string, std::vector<std::string>>> cachedItemsSeen;
    Subscriptions subscriptions;
    bool isDisposed = false;
};

} // namespace pellinor
