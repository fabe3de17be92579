/*
 * Maps the player's holdings, namely stamina, tickets, items and subscriptions, to their wire keys
 * for reading and writing.
 */
#include "game/backend/models/holding_models.h"

namespace pellinor {

void StaminaModel::Describe(Fields& fields) {
    fields("LastUpdatedAt", LastUpdatedAt);
    fields("Current", Current);
    fields("RefillNumber", RefillNumber);
}

// Drill and arena tickets both inherit this mapping, yet stay separate types, so their tables
// cannot be mixed up.
void PlayerTicketModel::Describe(Fields& fields) {
    fields("Id", Id);
    fields("Current", Current);
    fields("LastUpdatedAt", LastUpdatedAt);
    fields("LastRefillAt", LastRefillAt);
    fields("RefillNumber", RefillNumber);
}

void InventoryModel::Describe(Fields& fields) {
    fields("ItemId", ItemId);
    fields("Type", Type);
    fields("Amount", Amount);
}

void InventoryItemDetailModel::Describe(Fields& fields) {
    // Id names this one held item and GameDataId its kind, so two items may share a GameDataId.
    fields("Id", Id);
    fields("GameDataId", GameDataId);
    fields("AcquiredDate", AcquiredDate);
    fields("ExpireDate", ExpireDate);
}

void SubscriptionModel::Describe(Fields& fields) {
    fields("ClaimedIndexes", ClaimedIndexes);
    fields("LastClaimedAt", LastClaimedAt);
    fields("IsActive", IsActive);
}

} // namespace pellinor
