/*
 * Keeps the player's currencies, items, tickets, stamina and mail as plain copies of what the
 * backend sent. A full `SetData` marks the part filled, replaces what was held and, except for the
 * mail, raises the part's event so that listeners read the new state. Smaller setters change one
 * entry or table and leave the filled mark alone. `Reset` empties a part without raising its
 * event.
 */
#include "game/data/player/player_possessions.h"

#include "game/backend/models/player_model.h"
#include "game/foundation/logging.h"

namespace pellinor {

namespace {

constexpr Logger INVENTORY_LOG("{0}| {1}: ", "PlayerInventory");

} // namespace

void PlayerWallet::SetData(const CurrencyAmounts& amounts) {
    // Marked before the wallet is set, because setting it raises the event and listeners should
    // find the part already filled.
    MarkFilled();
    SetPlayerWallet(amounts);
}

void PlayerWallet::SetData(const Map<std::string, int>& amountsByText) {
    CurrencyAmounts amounts;
    for (const auto& [text, amount] : amountsByText) {
        // A text that yields no currency is dropped here, so the rest of the reply still gets
        // through.
        if (const CurrencyId currency = CurrencyId::FromString(text))
            amounts[currency] = amount;
    }
    SetData(amounts);
}

void PlayerWallet::SetPlayerWallet(const CurrencyAmounts& amounts) {
    // Replaces the whole wallet: a currency that is absent from `amounts` is no longer held,
    // rather than keeping its old amount.
    wallet = amounts;
    RaisePlayerWalletUpdated();
}

void PlayerWallet::SetPlayerCurrency(CurrencyId currencyId, int value) {
    wallet[currencyId] = value;
    RaisePlayerWalletUpdated();
}

int PlayerWallet::GetPlayerCurrency(CurrencyId currencyId) const {
    return wallet.GetOr(currencyId);
}

void PlayerWallet::Reset() {
    wallet.clear();
}

void PlayerInventory::SetData(const PlayerModel& player) {
    // The event is raised twice, once per table. At the first, the stacks are new while the
    // details are still the earlier ones.
    MarkFilled();
    SetItemData(player.InventoryItems);
    SetItemDetailData(player.InventoryItemDetails);
}

// Leaves `hasItemData` as it is, so a single stack does not make the inventory count as received.
// The item must not be empty, as its amount is read at once.
void PlayerInventory::SetData(Shared<InventoryModel> item) {
    if (item->Amount < 1)
        inventoryItems.erase(item->ItemId);
    else
        inventoryItems[item->ItemId] = item;
    EventPlayerInventoryUpdated();
}

void PlayerInventory::SetItemData(const InventoryTable& items) {
    inventoryItems = items;
    // Tells an inventory that arrived empty from one that has not arrived, which the table alone
    // cannot show.
    hasItemData = true;
    EventPlayerInventoryUpdated();
}

void PlayerInventory::SetItemDetailData(const InventoryDetailTable& details) {
    inventoryItemDetails = details;
    EventPlayerInventoryUpdated();
}

void PlayerInventory::AddItemDetail(const std::string& itemDetailId, Shared<InventoryItemDetailModel> itemDetail) {
    // An id that is already held keeps its old detail; the attempt is logged and raises no event.
    if (inventoryItemDetails.TryAdd(itemDetailId, std::move(itemDetail)))
        EventPlayerInventoryUpdated();
    else
        INVENTORY_LOG.Error("Failed to add item detail.");
}

void PlayerInventory::RemoveItemDetail(const std::string& itemDetailId) {
    // The erase count decides: an id that was not held changes nothing, so it is logged and
    // listeners are not called.
    if (inventoryItemDetails.erase(itemDetailId))
        EventPlayerInventoryUpdated();
    else
        INVENTORY_LOG.Error("Failed to remove item detail.");
}

int PlayerInventory::GetOwnedAmount(std::string_view itemId) const {
    const Shared<InventoryModel> item = inventoryItems.GetOr(itemId);
    return item ? item->Amount : 0;
}

Shared<InventoryModel> PlayerInventory::TryGetInventoryItem(std::string_view itemId) const {
    // An empty id is treated as the caller's mistake and logged, whereas an id that is merely not
    // held gives an empty result without a word.
    if (itemId.empty()) {
        INVENTORY_LOG.Error("id of inventory item should not be null or empty.");
        return nullptr;
    }
    return inventoryItems.GetOr(itemId);
}

Shared<InventoryItemDetailModel> PlayerInventory::TryGetInventoryItemDetail(std::string_view itemDetailId) const {
    if (itemDetailId.empty()) {
        INVENTORY_LOG.Error("Unique id of inventory item detail should not be null or empty.");
        return nullptr;
    }
    return inventoryItemDetails.GetOr(itemDetailId);
}

std::vector<Shared<InventoryItemDetailModel>>
PlayerInventory::TryGetInventoryItemDetailsByGameDataId(std::string_view gameDataId) const {
    if (gameDataId.empty()) {
        INVENTORY_LOG.Error("GameData id of inventory item should not be null or empty.");
        return {};
    }
    // The table is keyed by the detail's own id, so finding details by `GameDataId` means going
    // through all of them; several may share one.
    return Filter(inventoryItemDetails.Values(), [&](const auto& detail) { return detail->GameDataId == gameDataId; });
}

std::optional<std::vector<Shared<InventoryModel>>>
PlayerInventory::TryGetAllInventoryItemWithType(RewardTypeEnum rewardType) const {
    if (!hasItemData) {
        Logger("PlayerInventory| ")
            .Error("TryGetAllInventoryItemWithType]: can't get all inventory items due to inventoryItems is missing.");
        return std::nullopt;
    }
    return Filter(inventoryItems.Values(), [&](const auto& item) { return item->Type == rewardType; });
}

void PlayerInventory::Reset() {
    inventoryItems.clear();
    inventoryItemDetails.clear();
    // Must fall together with the tables, or queries by type would give an empty list instead of
    // nothing after a reset.
    hasItemData = false;
}

void PlayerDrillsTicket::SetData(const DrillsTicketTable& tickets) {
    MarkFilled();
    drillsTickets = tickets;
    EventPlayerDrillTicketUpdated();
}

Shared<PlayerDrillsTicketModel>
PlayerDrillsTicket::TryGetDrillsTicketModelByType(DrillsTicketTypeEnum ticketType) const {
    return drillsTickets.GetOr(ticketType);
}

void PlayerDrillsTicket::Reset() {
    drillsTickets.clear();
}

void PlayerArenaTicket::SetData(const ArenaTicketTable& tickets) {
    MarkFilled();
    arenaTickets = tickets;
    EventPlayerArenaTicketUpdated();
}

Shared<PlayerArenaTicketModel> PlayerArenaTicket::TryGetArenaTicketModelByType(ArenaTicketTypeEnum ticketType) const {
    return arenaTickets.GetOr(ticketType);
}

void PlayerArenaTicket::Reset() {
    arenaTickets.clear();
}

void PlayerStamina::SetData(Shared<StaminaModel> stamina) {
    // Marking and the event happen even when the record is empty; only the stored values are then
    // left alone.
    MarkFilled();
    SetStaminaData(std::move(stamina));
    EventPlayerStaminaDataUpdated();
}

void PlayerStamina::SetStaminaData(Shared<StaminaModel> stamina) {
    // Returns before touching a field, so the record and the values taken from it stay in step.
    if (!stamina) {
        Logger().Error("SetStaminaData: StaminaModel is null");
        return;
    }
    model = std::move(stamina);
    lastUpdatedStamina = model->Current;
    lastUpdatedAt = model->LastUpdatedAt;
    refillNumber = model->RefillNumber;
}

void PlayerStamina::Reset() {
    model = nullptr;
    lastUpdatedStamina = 0;
    // No time, rather than a zero time, stands for stamina that has not been received.
    lastUpdatedAt.reset();
    refillNumber = 0;
}

void PlayerInbox::SetData(const Items& items) {
    MarkFilled();
    inboxList = items;
}

void PlayerInbox::AddData(const Items& items) {
    // Puts the new mail behind what is held, and neither marks the part filled nor raises an
    // event.
    AppendAll(inboxList, items);
}

void PlayerInbox::Reset() {
    inboxList.clear();
}

} // namespace pellinor
