/*
 * Runs a ticket purchase through two popups and a server-style round trip of request and response.
 * ShowPurchasePopup opens the first popup in its purchasable or sold-out form, and SetPurchaseData
 * refills it for the current count. Its confirm button only opens the confirm popup, whose own
 * confirm sends the refill; OnTicketRefilled then takes the result and ends in
 * HideLoadingAndPopup. The steps share currentPurchaseCount and availablePurchaseLeft, so
 * RefreshLimits has to run before button states are computed. Ticket data, model and refill info
 * are fetched again at each step, and a missing one ends that step early.
 */
#include "game/ui/purchase/ticket_currency_purchase_handler.h"

#include "engine/core/format.h"

#include "game/foundation/logging.h"
#include "game/modes/ticket_manager.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/confirm_popup_visualizer.h"

namespace pellinor {
namespace {

namespace Keys {
constexpr auto CONFIRM_BUTTON = LocalizationKeys::Generic::RECHARGE_CONFIRM_BUTTON;
constexpr auto CONFIRM_TITLE = LocalizationKeys::System::ConfirmPopup::TITLE;
constexpr auto CONFIRM_DESCRIPTION = LocalizationKeys::Generic::PURCHASE_CONFIRM_DESCRIPTION;
} // namespace Keys

constexpr auto ICON_SPRITE_SHEET = "DefaultTextIcon";

} // namespace

// The purchase popup's confirm is not the end of the purchase here, because the player may still
// back out of the confirm popup. The flag therefore keeps the purchase popup subscribed after that
// click, so its buttons go on working.
void TicketCurrencyPurchaseHandler::Initialize() {
    CurrencyPurchaseHandler::Initialize();
    currencyPurchasePopupVisualizer->SetShouldUnsubscribePopupWhenConfirmClicked(false);
    confirmPopupVisualizer->EventConfirmButtonClicked.Add(
        this, &TicketCurrencyPurchaseHandler::OnConfirmPopupConfirmButtonClicked);
}

void TicketCurrencyPurchaseHandler::LogHandlerError(std::string_view method, std::string_view message) const {
    LogError(fmt::format("{}| {}: {}", ClassName(), method, message));
}

std::string TicketCurrencyPurchaseHandler::TicketName(const BaseTicketData& data) const {
    return LocalizationHelper::GetLocalizedString(data.LocalizationName);
}

// Lowers the first character only, so "Arena ticket" becomes "arena ticket". The cast to unsigned
// char is needed because std::tolower is undefined for negative values, which a plain char may
// hold.
std::string TicketCurrencyPurchaseHandler::LowerWord() const {
    std::string word(TicketWord());
    if (!word.empty())
        word[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
    return word;
}

// The base rule looks at the refill count alone: with 2 left, a count of 2 passes and 3 does not.
// The unnamed parameters are there for overrides that also weigh the tickets held or gained.
bool TicketCurrencyPurchaseHandler::IsConfirmAllowed(const PlayerTicketModel&, const BaseTicketData&,
                                                     const TicketRefillInfo&) const {
    return currentPurchaseCount <= availablePurchaseLeft;
}

void TicketCurrencyPurchaseHandler::ShowPurchasePopup() {
    const Shared<BaseTicketData> data = TicketData();
    if (!data)
        return LogHandlerError("ShowPurchasePopup", fmt::format("{} data could not be found", TicketWord()));
    const Shared<PlayerTicketModel> model = TicketModel();
    if (!model)
        return LogHandlerError("ShowPurchasePopup", fmt::format("{} model could not be found", TicketWord()));
    // Each opening starts from one refill, whatever count the last popup ended on. This comes
    // before the branch because both popups read the count.
    currentPurchaseCount = 1;
    if (IsSoldOut(*model, *data))
        return ShowUnpurchasablePopup(*model, *data);
    ShowPurchasablePopup(*model, *data);
}

void TicketCurrencyPurchaseHandler::ShowPurchasablePopup(const PlayerTicketModel& model, const BaseTicketData& data) {
    const std::optional<TicketRefillInfo> refill = RefillInfo(1);
    if (!refill)
        return LogHandlerError(
            "ShowPurchasePopup",
            fmt::format("can't show {} purchase popup cause refill info does not exist.", LowerWord()));
    if (refill->RefillCost.empty())
        return LogHandlerError("ShowPurchasablePopup",
                               fmt::format("can't show {} purchase popup due to missing refill cost.", LowerWord()));
    // Must precede the popup model: it sets availablePurchaseLeft, which the button checks below
    // and ShowPopup read. With 3 left and a count of 1, increase (3 >= 2) and max (1 < 3) are on
    // and min (1 > 1) is off.
    const Limits limits = RefreshLimits(model, data);
    // Only the first cost entry is shown, so a refill is priced in one currency. Dereferencing
    // begin() relies on the empty check above.
    const auto& [costCurrency, costAmount] = *refill->RefillCost.begin();
    PurchasePopupModel popup{
        .HeaderLocalizationKey = HeaderKey(),
        .ButtonModel =
            {
                .IsEnableDecreaseButton = IsDecreasePurchaseButtonAvailable(),
                .IsEnableIncreaseButton = IsIncreasePurchaseButtonAvailable(),
                .IsEnableMinButton = currentPurchaseCount > 1,
                .IsEnableMaxButton = currentPurchaseCount < availablePurchaseLeft,
                .HasEnoughCurrency = refill->HasEnoughCurrency,
                .IsEnableConfirmButton = IsConfirmAllowed(model, data, *refill),
                .ConfirmButtonLocalizationKey = Keys::CONFIRM_BUTTON,
                .TotalCurrencyRequired = costAmount,
                .PurchaseCurrencyRequired = costCurrency,
            },
        .ItemModel =
            {
                .ItemAmount = refill->RefillAmount,
                .AfterPurchaseAmount = model.Current + refill->RefillAmount,
            },
    };
    // The item shows the limits that RefreshLimits returned, while the buttons go by the member
    // availablePurchaseLeft; a derived class may let the two differ.
    popup.ItemModel.AvailablePurchaseLeft = limits.AvailablePurchaseLeft;
    popup.ItemModel.MaxPurchaseAmount = limits.MaxPurchaseAmount;
    ShowPopup(std::move(popup), model, data);
}

// With no further step to sell, the popup quotes the last refill step as its price and amount and
// keeps the confirm button off. The wallet is still asked, so that HasEnoughCurrency fits the
// price shown; without a userDataManager it is false.
void TicketCurrencyPurchaseHandler::ShowUnpurchasablePopup(const PlayerTicketModel& model, const BaseTicketData& data) {
    const std::vector<Shared<RefillStepModel>> steps = data.RefillSteps.Values();
    if (steps.empty() || !steps.back())
        return LogHandlerError("ShowUnpurchasablePopup",
                               fmt::format("can't show {} purchase popup due to missing refill cost.", LowerWord()));
    const RefillStepModel& last = *steps.back();
    const Limits limits = RefreshLimits(model, data);
    PurchasePopupModel popup{
        .HeaderLocalizationKey = SoldOutHeaderKey(),
        .ButtonModel =
            {
                .HasEnoughCurrency = userDataManager && userDataManager->UserData().GetPlayerWallet().HasEnoughCurrency(
                                                            last.RefillCost, last.RefillCurrency),
                .IsEnableConfirmButton = false,
                .ConfirmButtonLocalizationKey = Keys::CONFIRM_BUTTON,
                .TotalCurrencyRequired = last.RefillCost,
                .PurchaseCurrencyRequired = last.RefillCurrency,
            },
        .ItemModel = {.ItemAmount = last.RefillAmount, .AfterPurchaseAmount = 0},
    };
    popup.ItemModel.AvailablePurchaseLeft = limits.AvailablePurchaseLeft;
    popup.ItemModel.MaxPurchaseAmount = limits.MaxPurchaseAmount;
    ShowPopup(std::move(popup), model, data);
}

// Fills in what both forms of the popup share. The model is taken by value so it can be completed
// here, and RefreshLimits must already have run, since MaxAmount comes from availablePurchaseLeft.
void TicketCurrencyPurchaseHandler::ShowPopup(PurchasePopupModel popup, const PlayerTicketModel& ticket,
                                              const BaseTicketData& data) {
    PurchasePopupItemModel& item = popup.ItemModel;
    item.IconSpriteLoadName = ICON_SPRITE_SHEET;
    item.IconName = std::string(selectedPurchaseCurrency->SpriteIconName);
    item.ItemTier = selectedPurchaseCurrency->Tier;
    item.ItemNameLocalizationKey = ItemKey();
    item.ItemNameParams = {TicketName(data)};
    item.ItemDescriptionLocalizationKey = AvailabilityKey();
    item.CurrentPurchaseCount = currentPurchaseCount;
    item.MaxAmount = availablePurchaseLeft;
    item.BeforePurchaseAmount = ticket.Current;
    currencyPurchasePopupVisualizer->ShowCurrencyPurchasePopup(
        selectedPurchaseCurrency, popup, Bind(this, &TicketCurrencyPurchaseHandler::OnPopupShown));
}

// Runs as the popup's callback, so it looks the model and data up again instead of holding on to
// the references ShowPopup was given. If either is gone, the amounts are left as they are.
void TicketCurrencyPurchaseHandler::OnPopupShown() {
    const Shared<PlayerTicketModel> model = TicketModel();
    const Shared<BaseTicketData> data = TicketData();
    if (!model || !data)
        return;
    currencyPurchasePopupVisualizer->SetCurrentAmount(model->Current, data->MaxAmount);
    currencyPurchasePopupVisualizer->SetPurchaseAmount(currentPurchaseCount);
}

// Recomputes the open popup for the current count. All lookups come before RefreshLimits, so a
// failed one leaves both the limits and the popup untouched. At a count of 3 with 3 left, increase
// (3 >= 4) and max (3 < 3) go off while the base confirm rule (3 <= 3) still holds.
void TicketCurrencyPurchaseHandler::SetPurchaseData() {
    const std::optional<TicketRefillInfo> refill = RefillInfo(currentPurchaseCount);
    if (!refill)
        return LogHandlerError(
            "SetPurchaseData",
            fmt::format("can't set {} purchase data cause refill info does not exist.", LowerWord()));
    const Shared<PlayerTicketModel> model = TicketModel();
    if (!model)
        return LogHandlerError("SetPurchaseData", fmt::format("{} model could not be found", TicketWord()));
    const Shared<BaseTicketData> data = TicketData();
    if (!data)
        return LogHandlerError("SetPurchaseData", fmt::format("{} data could not be found", TicketWord()));
    const Limits limits = RefreshLimits(*model, *data);
    PurchasePopupPurchaseModel purchase{
        .ItemNameLocalizedKey = ItemKey(),
        .ItemNameParams = {TicketName(*data)},
        .ItemDescription = AvailabilityKey(),
        .ItemDescriptionParams = CurrencyPurchasePopupVisualizer::GetAvailabilityParams(limits.AvailablePurchaseLeft,
                                                                                        limits.MaxPurchaseAmount),
        .ItemAmount = refill->RefillAmount,
        .CurrentAmount = model->Current,
        .MaxAmount = data->MaxAmount,
        .AfterPurchaseAmount = availablePurchaseLeft,
        .IsEnableDecreaseButton = IsDecreasePurchaseButtonAvailable(),
        .IsEnableIncreaseButton = IsIncreasePurchaseButtonAvailable(),
        .IsEnableMinButton = currentPurchaseCount > 1,
        .IsEnableMaxButton = currentPurchaseCount < availablePurchaseLeft,
        .HasEnoughCurrency = refill->HasEnoughCurrency,
        .IsEnableConfirmButton = IsConfirmAllowed(*model, *data, *refill),
    };
    // An empty cost is tolerated here and leaves the price fields at their defaults, whereas
    // opening the popup and confirming both treat it as an error.
    if (!refill->RefillCost.empty()) {
        purchase.TotalCurrencyRequired = refill->RefillCost.begin()->second;
        purchase.PurchaseCurrency = refill->RefillCost.begin()->first;
    }
    currencyPurchasePopupVisualizer->SetPurchaseData(purchase);
    currencyPurchasePopupVisualizer->SetPurchaseAmount(currentPurchaseCount);
}

// Sends nothing and does not call the base version; that waits for
// OnConfirmPopupConfirmButtonClicked. An empty cost is refused first because the confirm text
// needs its first entry.
void TicketCurrencyPurchaseHandler::OnCurrencyPurchaseConfirmButtonClicked() {
    const std::optional<TicketRefillInfo> refill = RefillInfo(currentPurchaseCount);
    if (!refill || refill->RefillCost.empty())
        return LogHandlerError(
            "OnCurrencyPurchaseConfirmButtonClicked",
            fmt::format("can't show {} purchase popup cause refill info does not exist.", LowerWord()));
    if (!refill->HasEnoughCurrency)
        return ShowCurrencyInsufficientPopup(refill->RefillCost);
    const auto& [costCurrency, costAmount] = *refill->RefillCost.begin();
    // The two icon indexes place the currencies' icons inside the text.
    confirmPopupVisualizer->ShowConfirmPopup(
        PopupTypeEnum::Confirm,
        ConfirmPopupKeys{.descriptionKey = Keys::CONFIRM_DESCRIPTION,
                         .descriptionParams = {std::to_string(costCurrency->SpriteIconIndex), ToText(costAmount, "N0"),
                                               std::to_string(selectedPurchaseCurrency->SpriteIconIndex),
                                               ToText(refill->RefillAmount, "N0")},
                         .titleKey = Keys::CONFIRM_TITLE});
}

void TicketCurrencyPurchaseHandler::OnConfirmPopupConfirmButtonClicked() {
    // Asked again because the wallet or the refill steps may have changed while the confirm popup
    // was open. In that case nothing is sent and no loading screen appears.
    const std::optional<TicketRefillInfo> refill = RefillInfo(currentPurchaseCount);
    if (!refill || !refill->HasEnoughCurrency)
        return;
    // The loading screen goes up before the request, so that a response, however quick, finds it
    // there to take down.
    loadingVisualizer->EnableLoadingCircleScreen();
    // Keeps the count that was sent for derived classes, since currentPurchaseCount goes back to 1
    // when the popup is next opened.
    cachedPreviousPurchaseCount = currentPurchaseCount;
    SendRefill(currentPurchaseCount);
    // The qualified call runs the base step held back earlier. An unqualified one would reach the
    // override above and open the confirm popup again.
    CurrencyPurchaseHandler::OnCurrencyPurchaseConfirmButtonClicked();
}

void TicketCurrencyPurchaseHandler::HideLoadingAndPopup() {
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingCircleScreen();
    if (currencyPurchasePopupVisualizer)
        currencyPurchasePopupVisualizer->HidePopup();
}

// A gain of 0 counts as success; only a negative gain or a missing kind is a failure. The failure
// path must also lift the loading screen, or the player would stay stuck behind it.
void TicketCurrencyPurchaseHandler::OnTicketRefilled(bool hasKind, int ticketGain) {
    if (!hasKind || ticketGain < 0) {
        LogHandlerError(RefilledMethod(), "ticket type is null or ticket gain is negative");
        HideLoadingAndPopup();
        return;
    }
    SendAnalytics(ticketGain);
    const std::string currency = selectedPurchaseCurrency.Value();
    Shared<RewardModel> reward = MakeShared<RewardModel>();
    reward->ID = currency;
    reward->ItemID = currency;
    reward->Type = RewardTypeEnum::Currency;
    reward->Amount = ticketGain;
    // HideLoadingAndPopup is handed over as the reward popup's callback, so on success the loading
    // screen and purchase popup are not closed directly here.
    ShowRewardPopup({reward}, false, Bind(this, &TicketCurrencyPurchaseHandler::HideLoadingAndPopup));
}

} // namespace pellinor
