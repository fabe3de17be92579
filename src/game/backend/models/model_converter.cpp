#include "game/backend/models/model_converter.h"

#include "engine/core/json.h"

namespace pellinor {

void ModelConverter::Describe(Fields& fields, std::string_view name, std::optional<CurrencyAmounts>& wallet) {
    fields(name, wallet);
    if (wallet && wallet->contains(CurrencyId()))
        ThrowUnknownKey(name);
}

CurrencyAmounts ModelConverter::ConvertWallet(const Map<std::string, int>& raw) {
    CurrencyAmounts wallet;
    for (const auto& [text, amount] : raw) {
        const CurrencyId currency = CurrencyId::FromString(text);
        if (!currency)
            ThrowUnknownKey("Wallet");
        wallet[currency] = amount;
    }
    return wallet;
}

void ModelConverter::ThrowUnknownKey(std::string_view tableName) {
    throw JsonError(fmt::format("In {}: not a valid key", tableName));
}

} // namespace pellinor
