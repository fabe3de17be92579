/*
 * Fits the generic TicketManager to arena tickets. ArenaTicketTraits gives the template its types,
 * its log and error names, and the calls that reach arena tickets in the user and game data.
 * ArenaTicketManager derives from the result and offers it under arena names, mostly by
 * forwarding, so the ticket rules themselves belong to the template.
 */
#pragma once

#include "game/backend/models/item_models.h"
#include "game/modes/ticket_manager.h"

namespace pellinor {

// Declared ahead because the traits name both types before either is complete.
class ArenaTicketManager;
struct ArenaTicketRefillBackendRequest;

using ArenaTicketRefillInfo = TicketRefillInfo;

// Holds no state: its members are types, constants and static functions that work on the data
// passed in.
struct ArenaTicketTraits {
    using Manager = ArenaTicketManager;
    using Kind = ArenaTicketTypeEnum;
    using Model = PlayerArenaTicketModel;
    using Reply = ArenaTicketRefillResponseModel;
    using Request = ArenaTicketRefillBackendRequest;
    static constexpr std::string_view CLASS_NAME = "ArenaTicketManager";
    static constexpr std::string_view NAME = "arena ticket";
    static constexpr std::string_view INFO_NAME = "ArenaTicketRefillInfo";
    static constexpr std::string_view INFO_METHOD = "TryGetArenaTicketRefillInfo";
    static constexpr std::string_view REFILL_METHOD = "RefillArenaTicket";
    static constexpr std::string_view RESPOND_METHOD = "OnArenaTicketRefillRespond";
    static constexpr const char* REFILL_ERROR = ErrorCodes::ArenaTicket::ARENA_TICKET_REFILL_EXCEPTION;

    static Shared<Model> Find(UserDataModel& user, Kind kind) {
        return user.GetPlayerArenaTicket().TryGetArenaTicketModelByType(kind);
    }
    static Event<>& Updated(UserDataModel& user) { return user.GetPlayerArenaTicket().EventPlayerArenaTicketUpdated; }
    static Shared<BaseTicketData> Data(GameDataManager& data, Kind kind) {
        return data.TryGetArenaTicketDataByType(kind);
    }
    static const ArenaTicketTable& Tickets(const Reply& reply) { return reply.PlayerArenaTickets; }
    static void Apply(UserDataModel& user, const Reply& reply) {
        user.UpdatePlayerFromArenaTicketRefillResponse(reply);
    }
};

// Keeps the files that include this header from instantiating the template themselves; they link
// to the instantiation in arena_ticket_manager.cpp.
extern template class TicketManager<ArenaTicketTraits>;

/// The player's arena tickets, the entry of arena battles: their counts, the price of refills, and the refill request.
class ArenaTicketManager : public TicketManager<ArenaTicketTraits> {
public:
    // These are references to the base class's events, so subscribing under either name reaches
    // the same event.
    Event<ArenaTicketTypeEnum, int>& EventPlayerArenaTicketRefilled = EventTicketRefilled;
    Event<>& EventPlayerArenaTicketUpdated = EventTicketUpdated;

    // Null without a user data manager. Otherwise it points into the user data, and the caller
    // must not delete it.
    PlayerArenaTicket* GetPlayerArenaTicket() const;
    [[nodiscard]] Shared<PlayerArenaTicketModel> TryGetArenaTicketModelByType(ArenaTicketTypeEnum kind) const {
        return TryGetModelByType(kind);
    }
    int GetCurrentArenaTicket(ArenaTicketTypeEnum kind) const { return GetCurrentTicket(kind); }
    [[nodiscard]] std::optional<ArenaTicketRefillInfo> TryGetArenaTicketRefillInfo(ArenaTicketTypeEnum kind,
                                                                                   int refillCount) const {
        return TryGetRefillInfo(kind, refillCount);
    }
    void RefillArenaTicket(ArenaTicketTypeEnum kind, int refillCount);
};

} // namespace pellinor
