/*
 * Fits the base class's ticket purchase to arena tickets of one chosen kind.
 * `SetArenaTicketTypeToRefill` picks the kind, and the lookups of the player's ticket model and of
 * the ticket data read it from then on. Two ceilings bound a purchase: the refill steps in the
 * data and the room left under the maximum amount. `SendRefill` notes whether the player had
 * refilled yet before it sends the request, and `SendAnalytics` reports that note and clears it.
 */
#include "game/ui/purchase/arena_ticket_currency_purchase_handler.h"

#include "game/modes/arena/arena_ticket_manager.h"
#include "game/services/analytics/pel_analytics_handler.h"

namespace pellinor {

void ArenaTicketCurrencyPurchaseHandler::Initialize() {
    TicketCurrencyPurchaseHandler::Initialize();
    arenaTicketManager = SharedContext::Get<ArenaTicketManager>();
    // The kind starts out unset, so a choice made before `Initialize` is lost and has to be made
    // again.
    ticketTypeToRefill = ArenaTicketTypeEnum();
    if (arenaTicketManager)
        arenaTicketManager->EventPlayerArenaTicketRefilled.Add(
            this, &ArenaTicketCurrencyPurchaseHandler::OnPlayerArenaTicketRefilled);
}

void ArenaTicketCurrencyPurchaseHandler::Dispose() {
    // The subscription goes while the pointer is still there to remove it through.
    if (arenaTicketManager)
        arenaTicketManager->EventPlayerArenaTicketRefilled.Remove(this);
    arenaTicketManager = nullptr;
    ticketTypeToRefill = ArenaTicketTypeEnum();
    maxArenaTicket = dailyMaxPurchaseAmount = dailyAvailablePurchaseLeft = 0;
    isFirstTimeOfDayPurchase = false;
    TicketCurrencyPurchaseHandler::Dispose();
}

void ArenaTicketCurrencyPurchaseHandler::SetArenaTicketTypeToRefill(ArenaTicketTypeEnum arenaTicketType) {
    ticketTypeToRefill = arenaTicketType;
    selectedPurchaseCurrency = arenaTicketType ? arenaTicketType->CurrencyId : CurrencyId::None;
    // An unset kind does not return here. `TicketData` gives null for it, so the call ends at the
    // next check, before the limits are touched.
    if (!arenaTicketType)
        LogError("[ArenaTicketCurrencyPurchaseHandler.GetCurrencyByArenaType] Unsupported arena ticket type");
    const Shared<BaseTicketData> data = TicketData();
    if (!data)
        return LogHandlerError("SetArenaTicketTypeToRefill",
                               fmt::format("Arena ticket data for ticket type {} does not exist", arenaTicketType));
    const Shared<PlayerTicketModel> model = TicketModel();
    if (!model)
        return LogHandlerError("SetArenaTicketTypeToRefill", "Arena ticket model could not be found");
    // Called for the fields that it fills; the returned pair is not needed here.
    RefreshLimits(*model, *data);
}

Shared<PlayerTicketModel> ArenaTicketCurrencyPurchaseHandler::TicketModel() const {
    // The kind is checked as well as the manager, so an unset kind gives null without a lookup.
    return arenaTicketManager && ticketTypeToRefill
               ? arenaTicketManager->TryGetArenaTicketModelByType(ticketTypeToRefill)
               : nullptr;
}

Shared<BaseTicketData> ArenaTicketCurrencyPurchaseHandler::TicketData() const {
    return gameDataManager && ticketTypeToRefill ? gameDataManager->TryGetArenaTicketDataByType(ticketTypeToRefill)
                                                 : nullptr;
}

std::optional<TicketRefillInfo> ArenaTicketCurrencyPurchaseHandler::RefillInfo(int refillCount) const {
    return arenaTicketManager ? arenaTicketManager->TryGetArenaTicketRefillInfo(ticketTypeToRefill, refillCount)
                              : std::nullopt;
}

TicketCurrencyPurchaseHandler::Limits ArenaTicketCurrencyPurchaseHandler::RefreshLimits(const PlayerTicketModel& model,
                                                                                        const BaseTicketData& data) {
    maxArenaTicket = data.MaxAmount;
    dailyMaxPurchaseAmount = static_cast<int>(data.RefillSteps.size());
    // With 5 refill steps, 4 of them used, and 8 tickets of at most 10, the maximum is min(5, 2) =
    // 2, the day has 5 - 4 = 1 left, and min(1, 2) = 1 can be bought. The returned pair is {1, 5},
    // which leaves the room for tickets out.
    maxPurchaseAmount = std::min(dailyMaxPurchaseAmount, data.MaxAmount - model.Current);
    dailyAvailablePurchaseLeft = dailyMaxPurchaseAmount - model.RefillNumber;
    availablePurchaseLeft = std::min(dailyAvailablePurchaseLeft, maxPurchaseAmount);
    return {dailyAvailablePurchaseLeft, dailyMaxPurchaseAmount};
}

bool ArenaTicketCurrencyPurchaseHandler::IsSoldOut(const PlayerTicketModel& model, const BaseTicketData& data) const {
    // Either ceiling is enough by itself: a player with refills left is still sold out at the
    // maximum amount.
    return model.RefillNumber >= static_cast<int>(data.RefillSteps.size()) || model.Current >= data.MaxAmount;
}

// The chosen refills must be left today, and what they give must fit under the maximum.
bool ArenaTicketCurrencyPurchaseHandler::IsConfirmAllowed(const PlayerTicketModel& model, const BaseTicketData& data,
                                                          const TicketRefillInfo& refill) const {
    // The base class's rule must hold too. With 8 tickets of at most 10, a refill that gives 2
    // passes, while one that gives 3 would make 11 and is refused.
    return TicketCurrencyPurchaseHandler::IsConfirmAllowed(model, data, refill) &&
           model.Current + refill.RefillAmount <= data.MaxAmount;
}

void ArenaTicketCurrencyPurchaseHandler::SendRefill(int refillCount) {
    const Shared<PlayerTicketModel> model = TicketModel();
    // Read before the request goes out, because a completed refill is expected to raise
    // `RefillNumber`, and the first one could then no longer be told from later ones.
    if (model)
        isFirstTimeOfDayPurchase = model->RefillNumber == 0;
    else
        LogHandlerError("OnConfirmPopupConfirmButtonClicked", "arena ticket model does not exist");
    arenaTicketManager->RefillArenaTicket(ticketTypeToRefill, refillCount);
}

void ArenaTicketCurrencyPurchaseHandler::SendAnalytics(int ticketGain) {
    if (ticketTypeToRefill != ArenaTicketTypeEnum::PrimeArenaTicket)
        LogHandlerError("SendAnalyticTicketRecharge", "ticket type is not prime arena ticket");
    else if (ticketGain <= 0)
        LogHandlerError("SendAnalyticTicketRecharge", "ticket gain is less than or equal to 0");
    else if (pelAnalyticsHandler)
        pelAnalyticsHandler->SendArenaTicketRecharge(ticketGain, isFirstTimeOfDayPurchase);
    // Cleared on every path, also when nothing was sent, so that the note does not carry over to a
    // later refill.
    isFirstTimeOfDayPurchase = false;
}

} // namespace pellinor
