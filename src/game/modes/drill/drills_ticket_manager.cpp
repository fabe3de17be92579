/*
 * Instantiates the ticket manager for drill tickets and defines the two calls kept out of the
 * header, reading the player's tickets and refilling them.
 */
#include "game/modes/drill/drills_ticket_manager.h"

#include "game/backend/requests/item_requests.h"

namespace pellinor {

template class TicketManager<DrillsTicketTraits>;

PlayerDrillsTicket* DrillsTicketManager::GetPlayerDrillsTicket() const {
    return userDataManager ? &userDataManager->UserData().GetPlayerDrillsTicket() : nullptr;
}

void DrillsTicketManager::RefillDrillsTicket(DrillsTicketTypeEnum kind, int refillCount) {
    Refill(kind, refillCount);
}

} // namespace pellinor
