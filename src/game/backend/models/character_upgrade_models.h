#pragma once

#include "game/backend/models/character_models.h"
#include "game/backend/models/holding_models.h"

namespace pellinor {

/// What a level-up spends: amounts by currency text and by item id.
struct UpdateCharacterXPModel {
    void Describe(Fields& fields);

    Map<std::string, int> CurrencyUsages;
    Map<std::string, int> Items;
};

struct UpdateCharacterEquipmentXPModel : UpdateCharacterXPModel {};

/// What a limit break spends.
struct UpgradeCharacterProgressModel {
    void Describe(Fields& fields);

    Map<std::string, int> CurrencyUsages;
    Map<std::string, int> Shards;
};

struct UpgradeCharacterProgressionResultModel {
    void Describe(Fields& fields);

    CharacterModelList Characters;
    InventoryTable InventoryItems;
    /// By currency text.
    Map<std::string, int> Wallet;
};

struct UpgradeCharacterEquipmentTierResultModel : UpgradeCharacterProgressionResultModel {};

struct UpdateCharacterXPResultModel : UpgradeCharacterProgressionResultModel {
    void Describe(Fields& fields);

    /// What the level-up hands back, by item id.
    Map<std::string, int> NewInventoryItems;
};

struct UpdateCharacterEquipmentXPResultModel : UpdateCharacterXPResultModel {};

} // namespace pellinor
