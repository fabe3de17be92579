#include "game/backend/requests/item_requests.h"

#include "game/backend/api_path.h"

namespace pellinor {

using namespace BackendParameters;

namespace {

constexpr ApiPath STAMINA = ApiPath::Main("/api/stamina/");
constexpr ApiPath DRILLS_TICKET = ApiPath::Main("/api/DrillsTicket/");
constexpr ApiPath ARENA_TICKET = ApiPath::Main("/api/ArenaTicket/");
constexpr ApiPath CRAFTING = ApiPath::Main("/api/crafting/");
constexpr ApiPath CONSUMABLE_ITEM = ApiPath::Main("/api/ConsumableItem/");
constexpr ApiPath CHARACTER_SHARD = ApiPath::Main("/api/charactershard/");

} // namespace

StaminaRefillBackendRequest::StaminaRefillBackendRequest(const std::string& playerId, int refillCount,
                                                         ResponseCallback responseCallback)
    : BackendRequest(STAMINA.Post("refill", {{PLAYER_ID, playerId}, {REFILL_COUNT, refillCount}}),
                     std::move(responseCallback)) {}

StaminaRefillWithItemBackendRequest::StaminaRefillWithItemBackendRequest(const std::string& playerId,
                                                                         const std::string& itemId, int useCount,
                                                                         ResponseCallback responseCallback)
    : BackendRequest(
          STAMINA.Post("refill_with_item", {{PLAYER_ID, playerId}, {REFILL_ITEM_ID, itemId}, {USE_COUNT, useCount}}),
          std::move(responseCallback)) {}

StaminaRefillWithExpirableItemBackendRequest::StaminaRefillWithExpirableItemBackendRequest(
    const std::string& playerId, const std::vector<std::string>& uniqueIds, ResponseCallback responseCallback)
    : BackendRequest(STAMINA.Post("refill_with_expirable_item",
                                  WithRepeated({{PLAYER_ID, playerId}}, REFILL_UNIQUE_IDS, uniqueIds)),
                     std::move(responseCallback)) {}

DrillsTicketRefillBackendRequest::DrillsTicketRefillBackendRequest(const std::string& playerId,
                                                                   const std::string& ticketId, int refillCount,
                                                                   ResponseCallback responseCallback)
    : BackendRequest(
          DRILLS_TICKET.Post("refill", {{PLAYER_ID, playerId}, {TICKET_ID, ticketId}, {REFILL_COUNT, refillCount}}),
          std::move(responseCallback)) {}

ArenaTicketRefillBackendRequest::ArenaTicketRefillBackendRequest(const std::string& playerId,
                                                                 const std::string& ticketId, int refillCount,
                                                                 ResponseCallback responseCallback)
    : BackendRequest(
          ARENA_TICKET.Post("refill", {{PLAYER_ID, playerId}, {TICKET_ID, ticketId}, {REFILL_COUNT, refillCount}}),
          std::move(responseCallback)) {}

CraftingItemBackendRequest::CraftingItemBackendRequest(const std::string& playerId, const std::string& recipeId,
                                                       int craftCount, ResponseCallback responseCallback)
    : BackendRequest(CRAFTING.Post("craft", {{PLAYER_ID, playerId}, {CRAFT_COUNT, craftCount}, {RECIPE_ID, recipeId}}),
                     std::move(responseCallback)) {}

ConsumableItemClaimBackendRequest::ConsumableItemClaimBackendRequest(const std::string& playerId,
                                                                     const std::string& itemId, int rewardIndex,
                                                                     int amount, ResponseCallback responseCallback)
    : BackendRequest(CONSUMABLE_ITEM.Post("claim-item", {{PLAYER_ID, playerId},
                                                         {ITEM_ID, itemId},
                                                         {CONSUMABLE_ITEM_REWARD_INDEX, rewardIndex},
                                                         {AMOUNT, amount}}),
                     std::move(responseCallback)) {}

CharacterShardConvertBackendRequest::CharacterShardConvertBackendRequest(const std::string& playerId,
                                                                         const std::string& characterId,
                                                                         int convertAmount,
                                                                         ResponseCallback responseCallback)
    : BackendRequest(CHARACTER_SHARD.Post("convert", {{PLAYER_ID, playerId},
                                                      {CHARACTER_ID, characterId},
                                                      {CHARACTER_SHARD_CONVERT_AMOUNT, convertAmount}}),
                     std::move(responseCallback)) {}

} // namespace pellinor
