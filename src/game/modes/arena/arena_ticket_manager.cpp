/*
 * Instantiates the shared ticket manager for arena tickets, and defines the two arena methods that
 * the header only declares.
 */
#include "game/modes/arena/arena_ticket_manager.h"

#include "game/backend/requests/item_requests.h"

namespace pellinor {

template class TicketManager<ArenaTicketTraits>;

PlayerArenaTicket* ArenaTicketManager::GetPlayerArenaTicket() const {
    return userDataManager ? &userDataManager->UserData().GetPlayerArenaTicket() : nullptr;
}

void ArenaTicketManager::RefillArenaTicket(ArenaTicketTypeEnum kind, int refillCount) {
    Refill(kind, refillCount);
}

} // namespace pellinor
