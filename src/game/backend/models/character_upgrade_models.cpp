/*
 * Maps the spending requests and the results of character upgrades to their wire keys, for reading
 * and writing alike.
 */
#include "game/backend/models/character_upgrade_models.h"

namespace pellinor {

void UpdateCharacterXPModel::Describe(Fields& fields) {
    fields("CurrencyUsages", CurrencyUsages);
    fields("Items", Items);
}

void UpgradeCharacterProgressModel::Describe(Fields& fields) {
    fields("CurrencyUsages", CurrencyUsages);
    fields("Shards", Shards);
}

void UpgradeCharacterProgressionResultModel::Describe(Fields& fields) {
    fields("Characters", Characters);
    fields("InventoryItems", InventoryItems);
    fields("Wallet", Wallet);
}

void UpdateCharacterXPResultModel::Describe(Fields& fields) {
    // Describe is not virtual and this one hides the base's, so the shared fields need this
    // explicit call.
    UpgradeCharacterProgressionResultModel::Describe(fields);
    fields("NewInventoryItems", NewInventoryItems);
}

} // namespace pellinor
