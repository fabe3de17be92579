/*
 * Prices a run of refills by adding up consecutive refill steps, with one running total per
 * currency.
 */
#include "game/modes/ticket_manager.h"

namespace pellinor {

std::optional<TicketRefillInfo> SumTicketRefillSteps(const PlayerTicketModel& model, const BaseTicketData& data,
                                                     int refillCount, const PlayerWallet& wallet) {
    const auto steps = data.RefillSteps.Values();
    const int first = model.RefillNumber;
    // With 5 steps and `RefillNumber` 3, a count of 2 passes (3 + 2 = 5) and a count of 3 does
    // not.
    if (refillCount < 0 || first < 0 || first + refillCount > Count(steps))
        return std::nullopt;
    TicketRefillInfo info{.TicketID = model.Id};
    for (int index = first; index < first + refillCount; ++index) {
        const RefillStepModel& step = *steps.at(index);
        // The running total, not the single step, is checked against the wallet.
        const int total = info.RefillCost[step.RefillCurrency] += step.RefillCost;
        info.RefillAmount += step.RefillAmount;
        // One step that the wallet cannot cover makes the whole refill unaffordable.
        info.HasEnoughCurrency = info.HasEnoughCurrency && wallet.HasEnoughCurrency(total, step.RefillCurrency);
    }
    return info;
}

} // namespace pellinor
