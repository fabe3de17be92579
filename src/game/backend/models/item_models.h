#pragma once

#include "game/backend/models/inbox_models.h"

namespace pellinor {

/// What the three ways of refilling stamina have in common.
struct BaseStaminaRefillResponseModel {
    void Describe(Fields& fields);

    Shared<StaminaModel> Stamina;
    /// The part of the refill that lies beyond the cap.
    int ExceedStaminaAmount = 0;
    std::optional<InboxList> Inbox;
};

struct StaminaRefillResponseModel : BaseStaminaRefillResponseModel {
    void Describe(Fields& fields);

    CurrencyAmounts Wallets;
};

struct StaminaRefillWithItemResponseModel : BaseStaminaRefillResponseModel {
    void Describe(Fields& fields);

    InventoryTable InventoryItems;
};

struct StaminaRefillWithExpirableItemResponseModel : StaminaRefillWithItemResponseModel {
    void Describe(Fields& fields);

    InventoryDetailTable InventoryItemDetails;
};

struct DrillsTicketRefillResponseModel {
    void Describe(Fields& fields);

    DrillsTicketTable PlayerDrillsTickets;
    CurrencyAmounts Wallets;
};

struct ArenaTicketRefillResponseModel {
    void Describe(Fields& fields);

    ArenaTicketTable PlayerArenaTickets;
    CurrencyAmounts Wallets;
};

struct CraftingResponseModel {
    void Describe(Fields& fields);

    /// Amounts by item id.
    Map<std::string, int> CraftingResult;
    InventoryTable InventoryItems;
    std::optional<CurrencyAmounts> Wallets;
};

struct CharacterShardConversionResultModel {
    void Describe(Fields& fields);

    InventoryTable InventoryItems;
    CurrencyAmounts Wallets;
    /// Amounts by item or currency id.
    Map<std::string, int> ConvertResult;
};

} // namespace pellinor
