/*
 * Fills in the drill-ticket side of the ticket purchase flow: where the model and data come from,
 * how many refills are left, which texts are shown and which call sends the refill.
 * SetDrillsTicketTypeToRefill has to pick a type before the popup opens, because the model and
 * data lookups give null without one. The result of a refill arrives through an event of
 * DrillsTicketManager, subscribed from Initialize to Dispose, and is passed on to
 * OnTicketRefilled.
 */
#include "game/ui/purchase/drills_ticket_currency_purchase_handler.h"

#include "game/modes/drill/drills_ticket_manager.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/localization/localization_keys.h"

namespace pellinor {

void DrillsTicketCurrencyPurchaseHandler::Initialize() {
    TicketCurrencyPurchaseHandler::Initialize();
    drillsTicketManager = SharedContext::Get<DrillsTicketManager>();
    ticketTypeToRefill = DrillsTicketTypeEnum();
    if (drillsTicketManager)
        drillsTicketManager->EventPlayerDrillsTicketRefilled.Add(
            this, &DrillsTicketCurrencyPurchaseHandler::OnPlayerDrillsTicketRefilled);
}

// The handler is removed before the reference is cleared; with the reference gone the removal
// would be skipped and the manager's event would still point at this object.
void DrillsTicketCurrencyPurchaseHandler::Dispose() {
    if (drillsTicketManager)
        drillsTicketManager->EventPlayerDrillsTicketRefilled.Remove(this);
    drillsTicketManager = nullptr;
    ticketTypeToRefill = DrillsTicketTypeEnum();
    maxDrillsTicket = 0;
    cachedPreviousPurchaseCount = 0;
    TicketCurrencyPurchaseHandler::Dispose();
}

// The type is stored first because TicketData and TicketModel both read it. If either lookup
// fails, the error is logged and the limits keep their previous values.
void DrillsTicketCurrencyPurchaseHandler::SetDrillsTicketTypeToRefill(DrillsTicketTypeEnum drillsTicketType) {
    ticketTypeToRefill = drillsTicketType;
    selectedPurchaseCurrency = drillsTicketType ? drillsTicketType->CurrencyId : CurrencyId::None;
    const Shared<BaseTicketData> data = TicketData();
    if (!data)
        return LogHandlerError("SetDrillsTicketTypeToRefill",
                               fmt::format("Drills ticket data for ticket type {} does not exist", drillsTicketType));
    const Shared<PlayerTicketModel> model = TicketModel();
    if (!model)
        return LogHandlerError("SetDrillsTicketTypeToRefill", "Drills ticket model could not be found");
    RefreshLimits(*model, *data);
}

Shared<PlayerTicketModel> DrillsTicketCurrencyPurchaseHandler::TicketModel() const {
    return drillsTicketManager && ticketTypeToRefill
               ? drillsTicketManager->TryGetDrillsTicketModelByType(ticketTypeToRefill)
               : nullptr;
}

Shared<BaseTicketData> DrillsTicketCurrencyPurchaseHandler::TicketData() const {
    return gameDataManager && ticketTypeToRefill ? gameDataManager->TryGetDrillsTicketDataByType(ticketTypeToRefill)
                                                 : nullptr;
}

// Prices the whole refillCount at once. An empty type is not filtered here, unlike in the two
// lookups above, but left to the manager.
std::optional<TicketRefillInfo> DrillsTicketCurrencyPurchaseHandler::RefillInfo(int refillCount) const {
    return drillsTicketManager ? drillsTicketManager->TryGetDrillsTicketRefillInfo(ticketTypeToRefill, refillCount)
                               : std::nullopt;
}

// A new ticket type needs its own branch here; until then it logs an error and gets an empty key.
std::string DrillsTicketCurrencyPurchaseHandler::HeaderKey() const {
    if (ticketTypeToRefill == DrillsTicketTypeEnum::TacticalDrillTicket)
        return LocalizationKeys::MainMenu::Operation::TacticalDrills::BUY_TICKET_POPUP_HEADER;
    if (ticketTypeToRefill == DrillsTicketTypeEnum::GauntletDrillsTicket)
        return LocalizationKeys::MainMenu::Operation::Gauntlet::BUY_TICKET_POPUP_HEADER;
    LogHandlerError("GetLocalizationTitleKey", fmt::format("Unhandled drills ticket type {}", ticketTypeToRefill));
    return {};
}

// Each entry of RefillSteps stands for one allowed refill. With 5 entries and a RefillNumber of 2,
// the maximum is 5, 3 are left, and the result is {3, 5}.
TicketCurrencyPurchaseHandler::Limits DrillsTicketCurrencyPurchaseHandler::RefreshLimits(const PlayerTicketModel& model,
                                                                                         const BaseTicketData& data) {
    maxDrillsTicket = data.MaxAmount;
    maxPurchaseAmount = static_cast<int>(data.RefillSteps.size());
    availablePurchaseLeft = maxPurchaseAmount - model.RefillNumber;
    return {availablePurchaseLeft, maxPurchaseAmount};
}

// Agrees with RefreshLimits: with 5 steps, a RefillNumber of 4 can still buy and 5 cannot. A
// number above the steps counts as sold out too.
bool DrillsTicketCurrencyPurchaseHandler::IsSoldOut(const PlayerTicketModel& model, const BaseTicketData& data) const {
    return model.RefillNumber >= static_cast<int>(data.RefillSteps.size());
}

void DrillsTicketCurrencyPurchaseHandler::SendRefill(int refillCount) {
    drillsTicketManager->RefillDrillsTicket(ticketTypeToRefill, refillCount);
}

// The ticket gain is not needed, since the report is about refills. The flag is true when the
// model's RefillNumber equals the count just bought, so it relies on the model already including
// that purchase: 2 bought with a RefillNumber of 2 gives true, while a RefillNumber of 3 means one
// came earlier and gives false.
void DrillsTicketCurrencyPurchaseHandler::SendAnalytics(int) {
    const Shared<PlayerTicketModel> model = TicketModel();
    if (!model)
        return LogHandlerError("SendAnalyticTicketRecharge", "Drills ticket model could not be found");
    if (pelAnalyticsHandler)
        pelAnalyticsHandler->SendTicketRecharge(cachedPreviousPurchaseCount,
                                                cachedPreviousPurchaseCount == model->RefillNumber);
}

} // namespace pellinor
