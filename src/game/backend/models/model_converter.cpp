/*
 * Holds the parts of the key conversion that are not templates. Each Convert function only picks
 * the enumeration and the table name for the error; ConvertKeys does the work.
 */
#include "game/backend/models/model_converter.h"

#include "engine/core/json.h"
#include "game/backend/models/holding_models.h"
#include "game/backend/models/squad_models.h"

namespace pellinor {

void ModelConverter::Describe(Fields& fields, std::string_view name, std::optional<CurrencyAmounts>& wallet) {
    fields(name, wallet);
    // An absent wallet passes, and the caller decides what that means: LootBoxResultModel throws.
    if (wallet && wallet->contains(CurrencyId()))
        ThrowUnknownKey(name);
}

CurrencyAmounts ModelConverter::ConvertWallet(const Map<std::string, int>& raw) {
    return ConvertKeys<CurrencyId>(raw, "Wallet");
}

DrillsTicketTable ModelConverter::ConvertDrillsTickets(const Map<std::string, Shared<PlayerDrillsTicketModel>>& raw) {
    return ConvertKeys<DrillsTicketTypeEnum>(raw, "DrillsTickets");
}

ArenaTicketTable ModelConverter::ConvertArenaTickets(const Map<std::string, Shared<PlayerArenaTicketModel>>& raw) {
    return ConvertKeys<ArenaTicketTypeEnum>(raw, "ArenaTickets");
}

SquadTable ModelConverter::ConvertSquad(const Map<std::string, Shared<SquadTypeInfo>>& raw) {
    return ConvertKeys<SquadTypeEnum>(raw, "Squads");
}

void ModelConverter::ThrowUnknownKey(std::string_view tableName) {
    // The message names the table but not the key, as in "In Wallet: not a valid key".
    throw JsonError(fmt::format("In {}: not a valid key", tableName));
}

} // namespace pellinor
