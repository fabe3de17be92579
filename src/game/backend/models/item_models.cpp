/*
 * Maps the replies to refills, crafting and shard conversion to their wire keys. The stamina
 * refills form a chain: the base describes the stamina fields, the item refill adds the inventory,
 * and the expirable refill adds item details. Tables of currencies and tickets go through
 * ModelConverter, while those keyed by item id are passed to fields directly.
 */
#include "game/backend/models/item_models.h"

namespace pellinor {

void BaseStaminaRefillResponseModel::Describe(Fields& fields) {
    fields("Stamina", Stamina);
    fields("ExceedStaminaAmount", ExceedStaminaAmount);
    fields("Inbox", Inbox);
}

void StaminaRefillResponseModel::Describe(Fields& fields) {
    BaseStaminaRefillResponseModel::Describe(fields);
    ModelConverter::Describe(fields, "Wallet", Wallets);
}

void StaminaRefillWithItemResponseModel::Describe(Fields& fields) {
    BaseStaminaRefillResponseModel::Describe(fields);
    fields("InventoryItems", InventoryItems);
}

void StaminaRefillWithExpirableItemResponseModel::Describe(Fields& fields) {
    // Calling the direct base is enough, since it calls the stamina base in turn; calling both
    // would describe the stamina fields twice.
    StaminaRefillWithItemResponseModel::Describe(fields);
    fields("InventoryItemDetails", InventoryItemDetails);
}

void DrillsTicketRefillResponseModel::Describe(Fields& fields) {
    ModelConverter::Describe(fields, "DrillsTickets", PlayerDrillsTickets);
    ModelConverter::Describe(fields, "Wallet", Wallets);
}

void ArenaTicketRefillResponseModel::Describe(Fields& fields) {
    ModelConverter::Describe(fields, "ArenaTickets", PlayerArenaTickets);
    ModelConverter::Describe(fields, "Wallet", Wallets);
}

void CraftingResponseModel::Describe(Fields& fields) {
    fields("CraftingResult", CraftingResult);
    fields("InventoryItems", InventoryItems);
    // Wallets is optional here, unlike in the other replies, so crafting can leave it unset.
    ModelConverter::Describe(fields, "Wallet", Wallets);
}

void CharacterShardConversionResultModel::Describe(Fields& fields) {
    fields("InventoryItems", InventoryItems);
    ModelConverter::Describe(fields, "Wallet", Wallets);
    fields("ConvertResult", ConvertResult);
}

} // namespace pellinor
