#pragma once

#include "engine/core/containers.h"
#include "game/backend/enums/item_enums.h"

#include <string>

namespace pellinor {

/// What the inventory remembers of one tab while the player is away: the selected entry and the sort.
struct InventoryTabStatusModel {
    /// The item id, or the currency value on the valuables tab; empty selects the first entry.
    std::string SelectedKeyId;
    int SortingTypeIndex = 0;
    bool IsSortAscending = false;
};

/// The inventory's display state, kept in the navigation data so that a trip away comes back to the same tab.
/// Other screens build one to open the inventory on a given tab and item.
struct CachedInventoryStateModel {
    CachedInventoryStateModel() = default;
    CachedInventoryStateModel(InventoryGroupEnum inventoryGroup,
                              Map<InventoryGroupEnum, InventoryTabStatusModel> status)
        : InventoryGroup(inventoryGroup), GroupNodeStatus(std::move(status)) {}

    InventoryGroupEnum InventoryGroup;
    Map<InventoryGroupEnum, InventoryTabStatusModel> GroupNodeStatus;
};

} // namespace pellinor
