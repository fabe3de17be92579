/*
 * Sells stamina refills, reading the price and the stamina afresh from StaminaManager whenever the
 * popup is drawn. ShowPurchasePopup builds the whole popup for one refill; later changes of the
 * count or of the stamina go through SetPurchaseData. A confirm sends the refill behind a loading
 * screen, and the response shows the reward popup, whose load callback takes down the loading
 * screen and the purchase popup. Meanwhile a countdown coroutine keeps the recharge times current,
 * and it has to be stopped before staminaManager is cleared.
 */
#include "game/ui/purchase/stamina_currency_purchase_handler.h"

#include "engine/core/format.h"

#include "game/data/game_data_manager.h"
#include "game/data/player/stamina_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/shared_context.h"
#include "game/inventory/inventory_manager.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {
namespace {

namespace Keys {
constexpr auto TITLE = LocalizationKeys::Generic::RECHARGE_TITLE;
constexpr auto RECHARGE_AMOUNT = LocalizationKeys::Generic::RECHARGE_AMOUNT;
constexpr auto DAILY_LIMIT = LocalizationKeys::Generic::DAILY_RECHARGE_LIMIT;
constexpr auto CONFIRM = LocalizationKeys::Generic::RECHARGE_CONFIRM_BUTTON;
} // namespace Keys

constexpr auto ICON_SPRITE_SHEET = "DefaultTextIcon";

TimeSpan Span(int seconds) {
    return TimeSpan::FromSeconds(seconds);
}

} // namespace

void StaminaCurrencyPurchaseHandler::Initialize() {
    // Fetched ahead of the base call, which subscribes SetPurchaseData to stamina updates; without
    // this manager SetPurchaseData returns at once.
    staminaManager = SharedContext::Get<StaminaManager>();
    CurrencyPurchaseHandler::Initialize();
    inventoryManager = SharedContext::Get<InventoryManager>();
    currencyPurchasePopupVisualizer->SetShouldUnsubscribePopupWhenConfirmClicked(false);
    // Refills bought here, and those made with a vial from the bag.
    if (staminaManager)
        staminaManager->EventStaminaRefillRespond.Add(this, &StaminaCurrencyPurchaseHandler::OnStaminaRefillResponsed);
    if (inventoryManager)
        inventoryManager->EventStaminaRefillRespond.Add(this,
                                                        &StaminaCurrencyPurchaseHandler::OnStaminaRefillResponsed);
}

// The two managers are cleared only after the base call, because that call stops the countdown,
// which reads staminaManager without a check. It also runs UnsubscribeEvent while userDataManager
// is still set.
void StaminaCurrencyPurchaseHandler::Dispose() {
    if (staminaManager)
        staminaManager->EventStaminaRefillRespond.Remove(this);
    if (inventoryManager)
        inventoryManager->EventStaminaRefillRespond.Remove(this);
    maxStamina = 0;
    cachedPreviousPurchaseCount = 0;
    CurrencyPurchaseHandler::Dispose();
    staminaManager = nullptr;
    inventoryManager = nullptr;
}

// Runs inside the base Initialize, once gameDataManager and userDataManager are set. Each entry of
// RefillSteps is one allowed refill: 6 entries with 2 already used leave 4.
void StaminaCurrencyPurchaseHandler::SetupVariables() {
    const Shared<StaminaConfig>& config = gameDataManager->GetStaminaConfig();
    maxStamina = config ? config->MaxStamina : 0;
    maxPurchaseAmount = config ? static_cast<int>(config->RefillSteps.size()) : 0;
    availablePurchaseLeft = maxPurchaseAmount - userDataManager->UserData().GetPlayerStamina().RefillNumber();
}

// Stamina can change without a click, for example after a refill, so each update redraws the popup
// for the current count.
void StaminaCurrencyPurchaseHandler::SubscribeEvent() {
    CurrencyPurchaseHandler::SubscribeEvent();
    userDataManager->UserData().GetPlayerStamina().EventPlayerStaminaDataUpdated.Add(
        this, &StaminaCurrencyPurchaseHandler::SetPurchaseData);
}

// The check on userDataManager matters because the base Dispose clears it; a later call then has
// nothing to remove from.
void StaminaCurrencyPurchaseHandler::UnsubscribeEvent() {
    CurrencyPurchaseHandler::UnsubscribeEvent();
    if (userDataManager)
        userDataManager->UserData().GetPlayerStamina().EventPlayerStaminaDataUpdated.Remove(this);
}

// Brings the countdown under the same stop as the holds, so close, confirm and Dispose in the base
// class end it too.
void StaminaCurrencyPurchaseHandler::StopCoroutines() {
    CurrencyPurchaseHandler::StopCoroutines();
    rechargeRoutine.Stop();
}

// Opens at a count of 1, whatever was chosen last time. Missing refill info or an empty cost is
// logged and the popup is not shown.
void StaminaCurrencyPurchaseHandler::ShowPurchasePopup() {
    selectedPurchaseCurrency = CurrencyId::StaminaCurrency;
    currentPurchaseCount = 1;
    const std::optional<StaminaRefillInfo> refill = staminaManager->TryGetStaminaRefillInfo(1);
    if (!refill) {
        LogError("CurrencyPurchaseHandler| ShowPurchasePopup: can't show stamina purchase popup cause "
                 "stamianaRefillInfo is null.");
        return;
    }
    const StaminaInfo stamina = staminaManager->CalculateCurrentStamina();
    // Refreshed before the model is built, since the max button and the availability text read it.
    // The number left from Initialize may be out of date by now.
    availablePurchaseLeft = maxPurchaseAmount - refill->RefillNumber;
    if (refill->RefillCost.empty()) {
        LogError("CurrencyPurchaseHandler| ShowPurchasePopup: can't show stamina purchase popup due to missing refill "
                 "cost.");
        return;
    }
    // The popup has room for one price, so only the first entry of the cost is shown; the empty
    // case has returned above.
    const auto& [costCurrency, costAmount] = *refill->RefillCost.begin();
    const CurrencyId stamCurrency = CurrencyId::StaminaCurrency;
    // With all refills used, for example 6 of 6, the popup still opens but plus, max and confirm
    // are disabled.
    const bool hasRefillsLeft = refill->RefillNumber < maxPurchaseAmount;
    // The item amounts are in stamina points, and CurrentPurchaseCount also carries the current
    // stamina, not the number of refills. With 40 points and a refill of 60 the amount after the
    // purchase is 100; it is not cut off at maxStamina.
    const PurchasePopupModel model{
        .HeaderLocalizationKey = Keys::TITLE,
        .ButtonModel =
            {
                .IsEnableDecreaseButton = IsDecreasePurchaseButtonAvailable(),
                .IsEnableIncreaseButton = IsIncreasePurchaseButtonAvailable() && hasRefillsLeft,
                .IsEnableMinButton = currentPurchaseCount > 1,
                .IsEnableMaxButton = currentPurchaseCount < availablePurchaseLeft && hasRefillsLeft,
                .HasEnoughCurrency = refill->HasEnoughCurrency,
                .IsEnableConfirmButton = hasRefillsLeft,
                .ConfirmButtonLocalizationKey = Keys::CONFIRM,
                .TotalCurrencyRequired = costAmount,
                .PurchaseCurrencyRequired = costCurrency,
            },
        .ItemModel =
            {
                .IconSpriteLoadName = ICON_SPRITE_SHEET,
                .IconName = std::string(stamCurrency->SpriteIconName),
                .ItemNameLocalizationKey = Keys::RECHARGE_AMOUNT,
                .ItemNameParams = {ToText(refill->RefillAmount, "N0")},
                .ItemDescriptionLocalizationKey = Keys::DAILY_LIMIT,
                .ItemTier = stamCurrency->Tier,
                .AvailablePurchaseLeft = availablePurchaseLeft,
                .MaxPurchaseAmount = maxPurchaseAmount,
                .ItemAmount = refill->RefillAmount,
                .CurrentPurchaseCount = stamina.CurrentStamina,
                .MaxAmount = maxStamina,
                .BeforePurchaseAmount = stamina.CurrentStamina,
                .AfterPurchaseAmount = stamina.CurrentStamina + refill->RefillAmount,
                .ItemValueAmount = 0,
            },
        .RechargeModel = PurchasePopupRechargeModel{Span(stamina.ReplenishedTimeInSeconds),
                                                    Span(stamina.FullyReplenishedTimeInSeconds)},
    };
    currencyPurchasePopupVisualizer->ShowCurrencyPurchasePopup(
        CurrencyId::StaminaCurrency, model, Bind(this, &StaminaCurrencyPurchaseHandler::OnPopupShown));
}

// Called for count changes, stamina updates and the countdown, so it can run when nothing was
// clicked. Without a manager or refill info it returns quietly and the popup keeps what it showed.
void StaminaCurrencyPurchaseHandler::SetPurchaseData() {
    if (!staminaManager)
        return;
    // Asked for the whole current count, so the amount and the cost below cover all the chosen
    // refills and are not multiplied again.
    const std::optional<StaminaRefillInfo> refill = staminaManager->TryGetStaminaRefillInfo(currentPurchaseCount);
    if (!refill)
        return;
    const StaminaInfo stamina = staminaManager->CalculateCurrentStamina();
    // Follows the refills already used: with a maximum of 6 and 2 used, 4 are left, and the max
    // button is enabled for counts 1 to 3 and disabled at 4.
    availablePurchaseLeft = maxPurchaseAmount - refill->RefillNumber;
    PurchasePopupPurchaseModel model{
        .ItemNameLocalizedKey = Keys::RECHARGE_AMOUNT,
        .ItemNameParams = {ToText(refill->RefillAmount, "N0")},
        .ItemDescription = Keys::DAILY_LIMIT,
        .ItemDescriptionParams =
            CurrencyPurchasePopupVisualizer::GetAvailabilityParams(availablePurchaseLeft, maxPurchaseAmount),
        .ItemAmount = refill->RefillAmount,
        .CurrentAmount = stamina.CurrentStamina,
        .MaxAmount = maxStamina,
        .AfterPurchaseAmount = stamina.CurrentStamina + refill->RefillAmount,
        .IsEnableDecreaseButton = IsDecreasePurchaseButtonAvailable(),
        .IsEnableIncreaseButton = IsIncreasePurchaseButtonAvailable(),
        .IsEnableMinButton = currentPurchaseCount > 1,
        .IsEnableMaxButton = currentPurchaseCount < availablePurchaseLeft,
        .HasEnoughCurrency = refill->HasEnoughCurrency,
        .IsEnableConfirmButton = refill->RefillNumber < maxPurchaseAmount,
    };
    // An empty cost has no first entry to read, so the model then keeps its default price fields.
    if (!refill->RefillCost.empty()) {
        model.TotalCurrencyRequired = refill->RefillCost.begin()->second;
        model.PurchaseCurrency = refill->RefillCost.begin()->first;
    }
    currencyPurchasePopupVisualizer->SetPurchaseData(model);
}

void StaminaCurrencyPurchaseHandler::OnCurrencyPurchaseCloseButtonClicked() {
    rechargeRoutine.Stop();
    CurrencyPurchaseHandler::OnCurrencyPurchaseCloseButtonClicked();
}

// The price is looked up again at the click, so the check uses the wallet's present state and not
// what the popup last showed. Too little currency opens the other popup and sends nothing; the
// chosen count stays, so the player can return to it.
void StaminaCurrencyPurchaseHandler::OnCurrencyPurchaseConfirmButtonClicked() {
    const std::optional<StaminaRefillInfo> refill = staminaManager->TryGetStaminaRefillInfo(currentPurchaseCount);
    if (!refill)
        return;
    if (!refill->HasEnoughCurrency) {
        ShowCurrencyInsufficientPopup(refill->RefillCost);
        return;
    }
    // Stays up until HideLoadingAndPopup, which runs on a negative gain or once the reward popup
    // has loaded.
    loadingVisualizer->EnableLoadingCircleScreen();
    // The count is sent and remembered before the base call resets it to 1. With 3 chosen, 3
    // refills are requested and 3 is kept for the analytics, while currentPurchaseCount ends at 1.
    staminaManager->RefillStamina(currentPurchaseCount);
    cachedPreviousPurchaseCount = currentPurchaseCount;
    rechargeRoutine.Stop();
    CurrencyPurchaseHandler::OnCurrencyPurchaseConfirmButtonClicked();
}

// Also handed to the reward popup as a callback, so the checks cover a call that comes after
// Dispose has emptied the visualizers.
void StaminaCurrencyPurchaseHandler::HideLoadingAndPopup() {
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingCircleScreen();
    if (currencyPurchasePopupVisualizer)
        currencyPurchasePopupVisualizer->HidePopup();
}

// A negative gain is treated as a failure: it is logged, the screens are closed and no reward is
// shown. A gain of 0 goes on like any other.
void StaminaCurrencyPurchaseHandler::OnStaminaRefillResponsed(int staminaGain) {
    if (staminaGain < 0) {
        LogError("CurrencyPurchaseHandler| OnStaminaRefillResponsed: stamina gain is negative");
        HideLoadingAndPopup();
        return;
    }
    // The second argument is true when the cached count and the refills left add up to the
    // maximum: 2 cached and 4 left of 6 gives true, while 2 cached and 3 left means another refill
    // was used and gives false.
    if (pelAnalyticsHandler)
        pelAnalyticsHandler->SendAPRechargeRecharge(
            cachedPreviousPurchaseCount, cachedPreviousPurchaseCount + availablePurchaseLeft == maxPurchaseAmount);
    const std::string stamina = CurrencyId(CurrencyId::StaminaCurrency).Value();
    // The response brings only a number, so the reward is built here for the popup to show it like
    // any other currency reward.
    Shared<RewardModel> reward = MakeShared<RewardModel>();
    reward->ID = stamina;
    reward->ItemID = stamina;
    reward->Type = RewardTypeEnum::Currency;
    reward->Amount = staminaGain;
    // The loading screen and the purchase popup stay until the reward popup has loaded, so there
    // is no gap between them.
    ShowRewardPopup({reward}, false, Bind(this, &StaminaCurrencyPurchaseHandler::HideLoadingAndPopup));
}

// Counts down while the popup is open; it ends once the stamina is full. A point regenerated meanwhile also moves
// the amount after the purchase on, so that it stays the amount now plus what the refills give.
Routine StaminaCurrencyPurchaseHandler::RechargeCountdown() {
    // Empty on the first pass, so the first reading only sets the comparison and does not redraw
    // the purchase data.
    std::optional<int> shownStamina;
    while (true) {
        const StaminaInfo stamina = staminaManager->CalculateCurrentStamina();
        currencyPurchasePopupVisualizer->SetRechargeData(Span(stamina.ReplenishedTimeInSeconds),
                                                         Span(stamina.FullyReplenishedTimeInSeconds));
        currencyPurchasePopupVisualizer->SetCurrentAmount(stamina.CurrentStamina, maxStamina);
        // SetCurrentAmount moves only the current value. When 40 becomes 41 with a refill of 60,
        // SetPurchaseData has to run as well to turn 100 into 101.
        if (shownStamina && *shownStamina != stamina.CurrentStamina)
            SetPurchaseData();
        shownStamina = stamina.CurrentStamina;
        // Checked after the display is updated, so stamina that is already full is still drawn
        // once before the loop ends.
        if (stamina.FullyReplenishedTimeInSeconds <= 0)
            break;
        // Counts real seconds, whereas the hold steps of the base class use game time.
        co_await WaitRealSeconds(1);
    }
    // Reached only when the stamina is full; it sets both times to zero so that no leftover value
    // stays on screen. A stopped coroutine never gets here.
    currencyPurchasePopupVisualizer->SetRechargeData(TimeSpan::Zero(), TimeSpan::Zero());
}

} // namespace pellinor
