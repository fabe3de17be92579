/*
 * Fits the generic ticket manager to drill tickets. The traits struct supplies the types, names
 * and accessors for TicketManager, and DrillsTicketManager derives from that instantiation and
 * adds drill-named wrappers. The calls for models, counts and refills forward to the base.
 */
#pragma once

#include "game/backend/models/item_models.h"
#include "game/modes/ticket_manager.h"

namespace pellinor {

// Declared ahead because the traits name the manager as a type before the class, which itself
// derives from a template over those traits, can be defined.
class DrillsTicketManager;
struct DrillsTicketRefillBackendRequest;

using DrillsTicketRefillInfo = TicketRefillInfo;

struct DrillsTicketTraits {
    using Manager = DrillsTicketManager;
    using Kind = DrillsTicketTypeEnum;
    using Model = PlayerDrillsTicketModel;
    using Reply = DrillsTicketRefillResponseModel;
    using Request = DrillsTicketRefillBackendRequest;
    // These are plain strings, so renaming a method does not change the name given here.
    static constexpr std::string_view CLASS_NAME = "DrillsTicketManager";
    static constexpr std::string_view NAME = "drills ticket";
    static constexpr std::string_view INFO_NAME = "drillsTicketRefillInfo";
    static constexpr std::string_view INFO_METHOD = "TryGetDrillsTicketRefillInfo";
    static constexpr std::string_view REFILL_METHOD = "RefillDrillsTicket";
    static constexpr std::string_view RESPOND_METHOD = "OnDrillsTicketRefillResponsed";
    static constexpr const char* REFILL_ERROR = ErrorCodes::DrillsTicket::DRILLS_TICKET_REFILL_EXCEPTION;

    static Shared<Model> Find(UserDataModel& user, Kind kind) {
        return user.GetPlayerDrillsTicket().TryGetDrillsTicketModelByType(kind);
    }
    static Event<>& Updated(UserDataModel& user) { return user.GetPlayerDrillsTicket().EventPlayerDrillTicketUpdated; }
    static Shared<BaseTicketData> Data(GameDataManager& data, Kind kind) {
        return data.TryGetDrillsTicketDataByType(kind);
    }
    static const DrillsTicketTable& Tickets(const Reply& reply) { return reply.PlayerDrillsTickets; }
    static void Apply(UserDataModel& user, const Reply& reply) {
        user.UpdatePlayerFromDrillsTicketRefillResponse(reply);
    }
};

// Keeps each including file from instantiating the manager itself; the one instantiation is in the
// .cpp.
extern template class TicketManager<DrillsTicketTraits>;

/// The player's drill tickets, the entry of the tactical drill and the gauntlet: the twin of the arena tickets.
class DrillsTicketManager : public TicketManager<DrillsTicketTraits> {
public:
    // Both names are references to the base events, so a handler added under either name sits on
    // the same event. Reference members also rule out default copy assignment.
    Event<DrillsTicketTypeEnum, int>& EventPlayerDrillsTicketRefilled = EventTicketRefilled;
    Event<>& EventPlayerDrillTicketUpdated = EventTicketUpdated;

    PlayerDrillsTicket* GetPlayerDrillsTicket() const;
    [[nodiscard]] Shared<PlayerDrillsTicketModel> TryGetDrillsTicketModelByType(DrillsTicketTypeEnum kind) const {
        return TryGetModelByType(kind);
    }
    int GetCurrentDrillTicket(DrillsTicketTypeEnum kind) const { return GetCurrentTicket(kind); }
    [[nodiscard]] std::optional<DrillsTicketRefillInfo> TryGetDrillsTicketRefillInfo(DrillsTicketTypeEnum kind,
                                                                                     int refillCount) const {
        return TryGetRefillInfo(kind, refillCount);
    }
    void RefillDrillsTicket(DrillsTicketTypeEnum kind, int refillCount);
};

} // namespace pellinor
