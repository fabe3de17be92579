/*
 * Connects the plus buttons of the header bar, and shortcuts elsewhere, to the shop or a refill
 * popup. Initialize creates the visualizer and the three purchase handlers, subscribes to the plus
 * event and starts loading the bar; Dispose takes all of it down. A press arrives as a string, is
 * parsed into a CurrencyId and ends in ShowPurchaseCurrency, which picks one destination. This
 * class owns the four objects, so the accessors give nothing usable before Initialize or after
 * Dispose.
 */
#include "game/ui/header/header_bar_handler.h"

#include "game/foundation/logging.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/purchase/arena_ticket_currency_purchase_handler.h"
#include "game/ui/purchase/drills_ticket_currency_purchase_handler.h"
#include "game/ui/purchase/stamina_currency_purchase_handler.h"

namespace pellinor {
namespace {

constexpr auto HARD_CURRENCY_SHOP_STATE = "ShopRezozadaState";

} // namespace

HeaderBarHandler::HeaderBarHandler() = default;
HeaderBarHandler::~HeaderBarHandler() = default;

void HeaderBarHandler::Initialize() {
    headerBarVisualizer = MakeOwned<pellinor::HeaderBarVisualizer>();
    headerBarVisualizer->Initialize();
    staminaCurrencyPurchaseHandler = MakeOwned<pellinor::StaminaCurrencyPurchaseHandler>();
    staminaCurrencyPurchaseHandler->Initialize();
    arenaTicketCurrencyPurchaseHandler = MakeOwned<pellinor::ArenaTicketCurrencyPurchaseHandler>();
    arenaTicketCurrencyPurchaseHandler->Initialize();
    drillsTicketCurrencyPurchaseHandler = MakeOwned<pellinor::DrillsTicketCurrencyPurchaseHandler>();
    drillsTicketCurrencyPurchaseHandler->Initialize();
    // The flag keeps the subscription single, and only Dispose clears it, so call Dispose before
    // initializing again.
    if (!std::exchange(isSubscribed, true))
        headerBarVisualizer->EventCurrencyPlusButtonClicked.Add(this, &HeaderBarHandler::OnCurrencyPlusButtonClicked);
    // The bar loads hidden; the menus that want it show it.
    loadRoutine.Restart(
        headerBarVisualizer->LoadUIHeaderBar(Bind(this, &HeaderBarHandler::OnLoadUIHeaderBarCompleted)));
}

void HeaderBarHandler::Dispose() {
    if (std::exchange(isSubscribed, false) && headerBarVisualizer)
        headerBarVisualizer->EventCurrencyPlusButtonClicked.Remove(this);
    // Stop the load before the visualizer goes, because the routine resumes on that object's
    // members and then calls back into this one.
    loadRoutine.Stop();
    // The exchange empties the member first, so code that runs during the dispose no longer finds
    // the old object here, and a second Dispose skips it.
    if (headerBarVisualizer)
        std::exchange(headerBarVisualizer, nullptr)->Dispose();
    if (staminaCurrencyPurchaseHandler)
        std::exchange(staminaCurrencyPurchaseHandler, nullptr)->Dispose();
    if (arenaTicketCurrencyPurchaseHandler)
        std::exchange(arenaTicketCurrencyPurchaseHandler, nullptr)->Dispose();
    if (drillsTicketCurrencyPurchaseHandler)
        std::exchange(drillsTicketCurrencyPurchaseHandler, nullptr)->Dispose();
}

Ref<HeaderBarVisualizer> HeaderBarHandler::HeaderBarVisualizer() const {
    return headerBarVisualizer.Get();
}

Ref<StaminaCurrencyPurchaseHandler> HeaderBarHandler::StaminaCurrencyPurchaseHandler() const {
    return staminaCurrencyPurchaseHandler.Get();
}

Ref<ArenaTicketCurrencyPurchaseHandler> HeaderBarHandler::ArenaTicketCurrencyPurchaseHandler() const {
    return arenaTicketCurrencyPurchaseHandler.Get();
}

Ref<DrillsTicketCurrencyPurchaseHandler> HeaderBarHandler::DrillsTicketCurrencyPurchaseHandler() const {
    return drillsTicketCurrencyPurchaseHandler.Get();
}

// The load routine calls this only when the page exists; after a failed load it is not reached.
void HeaderBarHandler::OnLoadUIHeaderBarCompleted() {
    headerBarVisualizer->DisableHeaderBar();
}

void HeaderBarHandler::ShowPurchaseCurrency(CurrencyId currencyId) {
    // A counter with nothing to sell, as the arena's and the tower's points and the standard arena ticket, takes the
    // tap and does nothing.
    if (currencyId == CurrencyId::SoftCurrency ||
        (currencyId && !HeaderBarVisualizer::IsRefillableCurrency(currencyId.Value())))
        return;
    // Hard currency has no popup here, so its plus leads to a shop state.
    if (currencyId == CurrencyId::HardCurrency) {
        StateNavigationHelper::Navigate(HARD_CURRENCY_SHOP_STATE);
        return;
    }
    if (currencyId == CurrencyId::StaminaCurrency) {
        staminaCurrencyPurchaseHandler->ShowPurchasePopup();
        return;
    }
    // The bar offers the prime arena ticket alone; the arena's menus choose the kind they sell.
    if (currencyId == CurrencyId::PrimeArenaTicket) {
        arenaTicketCurrencyPurchaseHandler->SetArenaTicketTypeToRefill(ArenaTicketTypeEnum::PrimeArenaTicket);
        arenaTicketCurrencyPurchaseHandler->ShowPurchasePopup();
        return;
    }
    // Both drill tickets share one handler, so the type must be set before the popup opens;
    // otherwise it would keep the type of the previous request.
    if (currencyId == CurrencyId::TacticalDrillsTicket || currencyId == CurrencyId::GauntletDrillsTicket) {
        drillsTicketCurrencyPurchaseHandler->SetDrillsTicketTypeToRefill(
            currencyId == CurrencyId::TacticalDrillsTicket ? DrillsTicketTypeEnum::TacticalDrillTicket
                                                           : DrillsTicketTypeEnum::GauntletDrillsTicket);
        drillsTicketCurrencyPurchaseHandler->ShowPurchasePopup();
        return;
    }
    // Reached by an id that tests false, which the filter at the top lets through, or by a
    // refillable currency without a branch above. Adding a name to REFILLABLE_CURRENCIES therefore
    // needs a branch here too.
    DebugLogHelper::LogError(fmt::format("{0} : {1} - No handle case for type {2}.", "HeaderBarHandler",
                                         "ShowPurchaseCurrency", currencyId.Value()));
}

void HeaderBarHandler::OnCurrencyPlusButtonClicked(const std::string& currencyString) {
    ShowPurchaseCurrency(CurrencyId::FromString(currencyString));
}

} // namespace pellinor
