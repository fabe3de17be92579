/*
 * Declares the arena variant of the ticket purchase handler, mostly as hooks through which the
 * base class gets its texts, lookups, limits and requests. What the class adds for its users is
 * the choice of a ticket kind, which has to come after `Initialize`, since that clears it.
 */
#pragma once

#include "game/services/localization/localization_keys.h"
#include "game/ui/purchase/ticket_currency_purchase_handler.h"

namespace pellinor {

class ArenaTicketManager;

/// Sells arena tickets in the day's refills, never above the kind's maximum.
class ArenaTicketCurrencyPurchaseHandler : public TicketCurrencyPurchaseHandler {
public:
    void Initialize() override;
    void Dispose() override;
    /// Picks the kind that the next popup sells.
    void SetArenaTicketTypeToRefill(ArenaTicketTypeEnum arenaTicketType);

protected:
    std::string_view ClassName() const override { return "ArenaTicketCurrencyPurchaseHandler"; }
    std::string_view TicketWord() const override { return "Arena ticket"; }
    std::string_view RefilledMethod() const override { return "OnPlayerArenaTicketRefilled"; }
    Shared<PlayerTicketModel> TicketModel() const override;
    Shared<BaseTicketData> TicketData() const override;
    [[nodiscard]] std::optional<TicketRefillInfo> RefillInfo(int refillCount) const override;
    std::string HeaderKey() const override {
        return LocalizationKeys::MainMenu::Operation::Arena::BUY_TICKET_POPUP_HEADER;
    }
    std::string ItemKey() const override {
        return LocalizationKeys::MainMenu::Operation::Arena::BUY_TICKET_POPUP_TICKET;
    }
    std::string AvailabilityKey() const override {
        return LocalizationKeys::MainMenu::Operation::Arena::BUY_TICKET_POPUP_AVAILABILITY;
    }
    // Stores the limits in the fields as well as returning the daily pair, so it is not a plain
    // query.
    Limits RefreshLimits(const PlayerTicketModel& model, const BaseTicketData& data) override;
    bool IsSoldOut(const PlayerTicketModel& model, const BaseTicketData& data) const override;
    bool IsConfirmAllowed(const PlayerTicketModel& model, const BaseTicketData& data,
                          const TicketRefillInfo& refill) const override;
    void SendRefill(int refillCount) override;
    void SendAnalytics(int ticketGain) override;

private:
    // The base class learns only whether a kind was given. The kind is not compared with
    // `ticketTypeToRefill`.
    void OnPlayerArenaTicketRefilled(ArenaTicketTypeEnum ticketType, int ticketGain) {
        OnTicketRefilled(static_cast<bool>(ticketType), ticketGain);
    }

    // Null after `Dispose`; the ticket model and refill lookups then come back empty.
    Ref<ArenaTicketManager> arenaTicketManager;
    ArenaTicketTypeEnum ticketTypeToRefill;
    int maxArenaTicket = 0;
    int dailyMaxPurchaseAmount = 0;
    int dailyAvailablePurchaseLeft = 0;
    // Carries the answer from `SendRefill` over to `SendAnalytics`, which runs without looking at
    // the ticket model.
    bool isFirstTimeOfDayPurchase = false;
};

} // namespace pellinor
