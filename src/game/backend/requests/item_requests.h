/*
 * Declares the requests for refilling stamina and tickets, crafting, claiming from consumable
 * items and converting character shards. Each type fixes its reply model through the
 * BackendRequest base, so a caller supplies only the arguments and a callback. The player id comes
 * first and the callback last in each constructor. Ids are plain strings and counts plain ints, so
 * two ids passed in the wrong order still compile.
 */
#pragma once

#include "game/backend/models/item_models.h"
#include "game/backend/request_slot.h"

namespace pellinor {

// Takes just a count and names no item. The three stamina refills each have their own reply model,
// so reply handling written for one does not fit another.
struct StaminaRefillBackendRequest : BackendRequest<StaminaRefillResponseModel> {
    StaminaRefillBackendRequest(const std::string& playerId, int refillCount, ResponseCallback responseCallback);
};

struct StaminaRefillWithItemBackendRequest : BackendRequest<StaminaRefillWithItemResponseModel> {
    StaminaRefillWithItemBackendRequest(const std::string& playerId, const std::string& itemId, int useCount,
                                        ResponseCallback responseCallback);
};

// Has no count argument: the vector lists unique ids, where the request above takes one item id
// and a use count.
struct StaminaRefillWithExpirableItemBackendRequest : BackendRequest<StaminaRefillWithExpirableItemResponseModel> {
    StaminaRefillWithExpirableItemBackendRequest(const std::string& playerId, const std::vector<std::string>& uniqueIds,
                                                 ResponseCallback responseCallback);
};

struct DrillsTicketRefillBackendRequest : BackendRequest<DrillsTicketRefillResponseModel> {
    DrillsTicketRefillBackendRequest(const std::string& playerId, const std::string& ticketId, int refillCount,
                                     ResponseCallback responseCallback);
};

// Same argument list as the drills ticket request, so the compiler cannot tell when a ticket id is
// given to the wrong one of the two.
struct ArenaTicketRefillBackendRequest : BackendRequest<ArenaTicketRefillResponseModel> {
    ArenaTicketRefillBackendRequest(const std::string& playerId, const std::string& ticketId, int refillCount,
                                    ResponseCallback responseCallback);
};

struct CraftingItemBackendRequest : BackendRequest<CraftingResponseModel> {
    CraftingItemBackendRequest(const std::string& playerId, const std::string& recipeId, int craftCount,
                               ResponseCallback responseCallback);
};

/// `rewardIndex` is the chosen entry of a selection box.
struct ConsumableItemClaimBackendRequest : BackendRequest<ClaimRewardModel> {
    // The two ints sit side by side: 2, 5 means entry 2 and amount 5, and swapping them still
    // compiles.
    ConsumableItemClaimBackendRequest(const std::string& playerId, const std::string& itemId, int rewardIndex,
                                      int amount, ResponseCallback responseCallback);
};

struct CharacterShardConvertBackendRequest : BackendRequest<CharacterShardConversionResultModel> {
    CharacterShardConvertBackendRequest(const std::string& playerId, const std::string& characterId, int convertAmount,
                                        ResponseCallback responseCallback);
};

} // namespace pellinor
