#pragma once

#include "game/backend/enums/currency_id.h"
#include "game/backend/enums/reward_enums.h"
#include "game/backend/models/model_converter.h"

namespace pellinor {

struct StaminaModel {
    void Describe(Fields& fields);

    std::optional<DateTime> LastUpdatedAt;
    /// The amount at `LastUpdatedAt`.
    int Current = 0;
    int RefillNumber = 0;
};

/// The tickets of one kind.
struct PlayerTicketModel {
    void Describe(Fields& fields);

    std::string Id;
    /// The amount at `LastUpdatedAt`.
    int Current = 0;
    std::optional<DateTime> LastUpdatedAt;
    std::optional<DateTime> LastRefillAt;
    int RefillNumber = 0;
};

struct PlayerDrillsTicketModel : PlayerTicketModel {};

struct PlayerArenaTicketModel : PlayerTicketModel {};

/// One stack of an item.
struct InventoryModel {
    void Describe(Fields& fields);

    std::string ItemId;
    RewardTypeEnum Type = RewardTypeEnum::None;
    int Amount = 0;
};

/// One item that is held on its own, because it expires.
struct InventoryItemDetailModel {
    void Describe(Fields& fields);

    std::string Id;
    std::string GameDataId;
    DateTime AcquiredDate;
    DateTime ExpireDate;
};

/// One purchase of a membership.
struct SubscriptionModel {
    void Describe(Fields& fields);

    /// Positions in the membership's list of rewards.
    std::vector<int> ClaimedIndexes;
    std::optional<DateTime> LastClaimedAt;
    bool IsActive = false;
};

using DrillsTicketTable = Map<DrillsTicketTypeEnum, Shared<PlayerDrillsTicketModel>>;
using ArenaTicketTable = Map<ArenaTicketTypeEnum, Shared<PlayerArenaTicketModel>>;
/// By item id.
using InventoryTable = Map<std::string, Shared<InventoryModel>>;
/// By the held item's own id.
using InventoryDetailTable = Map<std::string, Shared<InventoryItemDetailModel>>;
/// By membership id, with one entry for each stacked purchase.
using SubscriptionTable = Map<std::string, std::vector<Shared<SubscriptionModel>>>;

} // namespace pellinor
