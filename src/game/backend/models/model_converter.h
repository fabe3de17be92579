#pragma once

#include "game/backend/enums/currency_id.h"
#include "game/backend/enums/game_mode_enums.h"
#include "game/foundation/prelude.h"

namespace pellinor {

struct PlayerDrillsTicketModel;
struct PlayerArenaTicketModel;
struct SquadTypeInfo;

using CurrencyAmounts = Map<CurrencyId, int>;

/// Reads the tables that the wire keys by the text of a string enumeration: wallets, tickets, squads and skills.
/// A key that names no member fails the whole document.
class ModelConverter {
public:
    template <AnyStringEnum Key, class Value>
    static void Describe(Fields& fields, std::string_view name, Map<Key, Value>& table) {
        fields(name, table);
        // The reader refuses every other unknown text, but takes the empty one for the empty value.
        if (table.contains(Key()))
            ThrowUnknownKey(name);
    }
    static void Describe(Fields& fields, std::string_view name, std::optional<CurrencyAmounts>& wallet);

    /// For the replies that keep a table keyed by text. The values are taken over; where two texts name one member,
    /// the later wins. Each throws `JsonError` for a text that names no member.
    static CurrencyAmounts ConvertWallet(const Map<std::string, int>& raw);
    static Map<DrillsTicketTypeEnum, Shared<PlayerDrillsTicketModel>>
    ConvertDrillsTickets(const Map<std::string, Shared<PlayerDrillsTicketModel>>& raw);
    static Map<ArenaTicketTypeEnum, Shared<PlayerArenaTicketModel>>
    ConvertArenaTickets(const Map<std::string, Shared<PlayerArenaTicketModel>>& raw);
    static Map<SquadTypeEnum, Shared<SquadTypeInfo>> ConvertSquad(const Map<std::string, Shared<SquadTypeInfo>>& raw);

private:
    template <AnyStringEnum Key, class Value>
    static Map<Key, Value> ConvertKeys(const Map<std::string, Value>& raw, std::string_view tableName) {
        Map<Key, Value> table;
        for (const auto& [text, value] : raw) {
            const Key key = Key::FromString(text);
            if (!key)
                ThrowUnknownKey(tableName);
            table[key] = value;
        }
        return table;
    }
    [[noreturn]] static void ThrowUnknownKey(std::string_view tableName);
};

} // namespace pellinor
