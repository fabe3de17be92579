#pragma once

#include "game/services/localization/localization_keys.h"
#include "game/ui/purchase/ticket_currency_purchase_handler.h"

namespace pellinor {

class DrillsTicketManager;

/// Sells tactical drill and gauntlet tickets in the day's refills; a full ticket count does not stop a purchase.
class DrillsTicketCurrencyPurchaseHandler : public TicketCurrencyPurchaseHandler {
public:
    void Initialize() override;
    void Dispose() override;
    /// Picks the kind that the next popup sells.
    void SetDrillsTicketTypeToRefill(DrillsTicketTypeEnum drillsTicketType);

protected:
    std::string_view ClassName() const override { return "DrillsTicketCurrencyPurchaseHandler"; }
    std::string_view TicketWord() const override { return "Drills ticket"; }
    std::string_view RefilledMethod() const override { return "OnPlayerDrillsTicketRefilled"; }
    Shared<PlayerTicketModel> TicketModel() const override;
    Shared<BaseTicketData> TicketData() const override;
    [[nodiscard]] std::optional<TicketRefillInfo> RefillInfo(int refillCount) const override;
    /// By the kind.
    std::string HeaderKey() const override;
    /// The sold-out popup carries the drills' shared title, whatever the kind.
    std::string SoldOutHeaderKey() const override {
        return LocalizationKeys::MainMenu::Operation::TacticalDrills::BUY_TICKET_POPUP_HEADER;
    }
    std::string ItemKey() const override {
        return LocalizationKeys::MainMenu::Operation::TacticalDrills::BUY_TICKET_POPUP_TICKET;
    }
    std::string AvailabilityKey() const override {
        return LocalizationKeys::MainMenu::Operation::TacticalDrills::BUY_TICKET_POPUP_AVAILABILITY;
    }
    Limits RefreshLimits(const PlayerTicketModel& model, const BaseTicketData& data) override;
    bool IsSoldOut(const PlayerTicketModel& model, const BaseTicketData& data) const override;
    void SendRefill(int refillCount) override;
    void SendAnalytics(int ticketGain) override;

private:
    void OnPlayerDrillsTicketRefilled(DrillsTicketTypeEnum ticketType, int ticketGain) {
        OnTicketRefilled(static_cast<bool>(ticketType), ticketGain);
    }

    Ref<DrillsTicketManager> drillsTicketManager;
    DrillsTicketTypeEnum ticketTypeToRefill;
    int maxDrillsTicket = 0;
};

} // namespace pellinor
