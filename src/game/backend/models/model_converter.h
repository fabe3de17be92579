#pragma once

#include "game/backend/enums/currency_id.h"
#include "game/foundation/prelude.h"

namespace pellinor {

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

    /// For the replies that keep their wallet keyed by text. Throws `JsonError`.
    static CurrencyAmounts ConvertWallet(const Map<std::string, int>& raw);

private:
    [[noreturn]] static void ThrowUnknownKey(std::string_view tableName);
};

} // namespace pellinor
