#pragma once

#include "game/backend/models/holding_models.h"
#include "game/data/player/base_player_data.h"

namespace pellinor {

struct InboxItemModel;

/// How much the player holds of each currency.
class PlayerWallet : public BasePlayerData {
public:
    Event<> EventPlayerWalletUpdated;

    void SetData(const CurrencyAmounts& amounts);
    /// Skips a key that names no currency.
    void SetData(const Map<std::string, int>& amountsByText);
    /// Does not mark the part filled.
    void SetPlayerWallet(const CurrencyAmounts& amounts);
    void SetPlayerCurrency(CurrencyId currencyId, int value);
    void RaisePlayerWalletUpdated() { EventPlayerWalletUpdated(); }

    int GetPlayerCurrency(CurrencyId currencyId) const;
    bool HasEnoughCurrency(int64_t targetAmount, CurrencyId currencyId) const {
        return GetPlayerCurrency(currencyId) >= targetAmount;
    }

private:
    void Reset() override;

    CurrencyAmounts wallet;
};

/// The player's stacks of items, and the single items that expire.
class PlayerInventory : public BasePlayerData {
public:
    Event<> EventPlayerInventoryUpdated;

    void SetData(const PlayerModel& player);
    /// Replaces one stack; an amount below 1 removes it.
    void SetData(Shared<InventoryModel> item);
    void SetItemData(const InventoryTable& items);
    void SetItemDetailData(const InventoryDetailTable& details);
    void AddItemDetail(const std::string& itemDetailId, Shared<InventoryItemDetailModel> itemDetail);
    void RemoveItemDetail(const std::string& itemDetailId);

    int GetOwnedAmount(std::string_view itemId) const;
    const InventoryTable& InventoryItems() const { return inventoryItems; }
    const InventoryDetailTable& InventoryItemDetails() const { return inventoryItemDetails; }
    [[nodiscard]] Shared<InventoryModel> TryGetInventoryItem(std::string_view itemId) const;
    [[nodiscard]] Shared<InventoryItemDetailModel> TryGetInventoryItemDetail(std::string_view itemDetailId) const;
    [[nodiscard]] std::vector<Shared<InventoryItemDetailModel>>
    TryGetInventoryItemDetailsByGameDataId(std::string_view gameDataId) const;
    /// Nothing before any items have arrived; after that a list, which may be empty.
    [[nodiscard]] std::optional<std::vector<Shared<InventoryModel>>>
    TryGetAllInventoryItemWithType(RewardTypeEnum rewardType) const;

private:
    void Reset() override;

    InventoryTable inventoryItems;
    InventoryDetailTable inventoryItemDetails;
    bool hasItemData = false;
};

class PlayerDrillsTicket : public BasePlayerData {
public:
    Event<> EventPlayerDrillTicketUpdated;

    void SetData(const DrillsTicketTable& tickets);
    const DrillsTicketTable& DrillsTickets() const { return drillsTickets; }
    [[nodiscard]] Shared<PlayerDrillsTicketModel> TryGetDrillsTicketModelByType(DrillsTicketTypeEnum ticketType) const;

private:
    void Reset() override;

    DrillsTicketTable drillsTickets;
};

class PlayerArenaTicket : public BasePlayerData {
public:
    Event<> EventPlayerArenaTicketUpdated;

    void SetData(const ArenaTicketTable& tickets);
    const ArenaTicketTable& ArenaTickets() const { return arenaTickets; }
    [[nodiscard]] Shared<PlayerArenaTicketModel> TryGetArenaTicketModelByType(ArenaTicketTypeEnum ticketType) const;

private:
    void Reset() override;

    ArenaTicketTable arenaTickets;
};

/// The stamina as the backend last counted it. `StaminaManager` knows how much there is now.
class PlayerStamina : public BasePlayerData {
public:
    Event<> EventPlayerStaminaDataUpdated;

    /// Without a record the previous values stay.
    void SetData(Shared<StaminaModel> stamina);

    int LastUpdatedStamina() const { return lastUpdatedStamina; }
    /// On the server's clock. Without it, the stamina does not regenerate.
    std::optional<DateTime> LastUpdatedAt() const { return lastUpdatedAt; }
    /// How many rungs of the refill ladder have been used.
    int RefillNumber() const { return refillNumber; }
    Shared<StaminaModel> GetStaminaModel() const { return model; }

private:
    void SetStaminaData(Shared<StaminaModel> stamina);
    void Reset() override;

    Shared<StaminaModel> model;
    int lastUpdatedStamina = 0;
    std::optional<DateTime> lastUpdatedAt;
    int refillNumber = 0;
};

/// The mail, in the backend's order. The inbox manager tells of changes.
class PlayerInbox : public BasePlayerData {
public:
    using Items = std::vector<Shared<InboxItemModel>>;

    void SetData(const Items& items);
    void AddData(const Items& items);
    const Items& InboxList() const { return inboxList; }

private:
    void Reset() override;

    Items inboxList;
};

} // namespace pellinor
