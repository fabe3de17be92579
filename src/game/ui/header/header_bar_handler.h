#pragma once

#include "game/backend/enums/currency_id.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class ArenaTicketCurrencyPurchaseHandler;
class DrillsTicketCurrencyPurchaseHandler;
class HeaderBarVisualizer;
class StaminaCurrencyPurchaseHandler;

/// The header bar of a lobby visit and its refill popups: it turns a "+" press into the refill or the shop.
class HeaderBarHandler : public Object {
public:
    HeaderBarHandler();
    ~HeaderBarHandler() override;

    void Initialize();
    void Dispose();
    /// Also for the shortcut buttons of tasks and events.
    void ShowPurchaseCurrency(CurrencyId currencyId);

    Ref<pellinor::HeaderBarVisualizer> HeaderBarVisualizer() const;
    Ref<pellinor::StaminaCurrencyPurchaseHandler> StaminaCurrencyPurchaseHandler() const;
    /// The arena and drill menus sell their tickets through these too.
    Ref<pellinor::ArenaTicketCurrencyPurchaseHandler> ArenaTicketCurrencyPurchaseHandler() const;
    Ref<pellinor::DrillsTicketCurrencyPurchaseHandler> DrillsTicketCurrencyPurchaseHandler() const;

private:
    void OnCurrencyPlusButtonClicked(const std::string& currencyString);
    void OnLoadUIHeaderBarCompleted();

    Owned<pellinor::HeaderBarVisualizer> headerBarVisualizer;
    Owned<pellinor::StaminaCurrencyPurchaseHandler> staminaCurrencyPurchaseHandler;
    Owned<pellinor::ArenaTicketCurrencyPurchaseHandler> arenaTicketCurrencyPurchaseHandler;
    Owned<pellinor::DrillsTicketCurrencyPurchaseHandler> drillsTicketCurrencyPurchaseHandler;
    RoutineSlot loadRoutine;
    bool isSubscribed = false;
};

} // namespace pellinor
