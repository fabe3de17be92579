#pragma once

#include "game/ui/purchase/currency_purchase_handler.h"

namespace pellinor {

struct BaseTicketData;
struct PlayerTicketModel;
struct TicketRefillInfo;

/// Sells entry tickets for a currency along the day's refill steps. The purchase popup's confirm first asks a confirm
/// popup that states the price and the tickets; only its confirm sends the refill. The arena and the drills each derive
/// one, which names its ticket kind, its limits and its texts.
class TicketCurrencyPurchaseHandler : public CurrencyPurchaseHandler {
public:
    void Initialize() override;
    void ShowPurchasePopup() override;

protected:
    /// The limits that the popups show.
    struct Limits {
        int AvailablePurchaseLeft = 0;
        int MaxPurchaseAmount = 0;
    };

    // What a ticket family answers.
    virtual std::string_view ClassName() const = 0;
    /// As the messages start a sentence with it, such as "Arena ticket".
    virtual std::string_view TicketWord() const = 0;
    virtual std::string_view RefilledMethod() const = 0;
    virtual Shared<PlayerTicketModel> TicketModel() const = 0;
    virtual Shared<BaseTicketData> TicketData() const = 0;
    [[nodiscard]] virtual std::optional<TicketRefillInfo> RefillInfo(int refillCount) const = 0;
    virtual std::string HeaderKey() const = 0;
    /// The title of the popup that opens when nothing more may be bought.
    virtual std::string SoldOutHeaderKey() const { return HeaderKey(); }
    virtual std::string ItemKey() const = 0;
    virtual std::string AvailabilityKey() const = 0;
    /// Sets `availablePurchaseLeft` and `maxPurchaseAmount` from the player's model, and answers what the item shows.
    virtual Limits RefreshLimits(const PlayerTicketModel& model, const BaseTicketData& data) = 0;
    virtual bool IsSoldOut(const PlayerTicketModel& model, const BaseTicketData& data) const = 0;
    /// Whether the tickets that the chosen refills give may be had.
    virtual bool IsConfirmAllowed(const PlayerTicketModel& model, const BaseTicketData& data,
                                  const TicketRefillInfo& refill) const;
    virtual void SendRefill(int refillCount) = 0;
    virtual void SendAnalytics(int ticketGain) = 0;

    void SetupVariables() override {}
    void SetPurchaseData() override;
    bool IsIncreasePurchaseButtonAvailable() override { return availablePurchaseLeft >= currentPurchaseCount + 1; }
    void OnCurrencyPurchaseConfirmButtonClicked() override;
    void OnConfirmPopupConfirmButtonClicked();
    /// The refilled event of either family: a failed refill comes as a negative gain.
    void OnTicketRefilled(bool hasKind, int ticketGain);
    void LogHandlerError(std::string_view method, std::string_view message) const;

    int cachedPreviousPurchaseCount = 0;

private:
    void ShowPurchasablePopup(const PlayerTicketModel& model, const BaseTicketData& data);
    void ShowUnpurchasablePopup(const PlayerTicketModel& model, const BaseTicketData& data);
    void ShowPopup(PurchasePopupModel model, const PlayerTicketModel& ticket, const BaseTicketData& data);
    void OnPopupShown();
    void HideLoadingAndPopup();
    std::string TicketName(const BaseTicketData& data) const;
    /// The word inside a sentence, such as "arena ticket".
    std::string LowerWord() const;
};

} // namespace pellinor
