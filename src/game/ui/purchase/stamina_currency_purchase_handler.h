#pragma once

#include "game/ui/purchase/currency_purchase_handler.h"

namespace pellinor {

class InventoryManager;
class StaminaManager;

/// Sells anima power in refills along the day's ladder of refill steps. The popup shows the stamina against its
/// maximum, what the chosen refills give, the refills left today, the cost, and two live countdowns. A refill made
/// with an anima vial from the bag shows its gain here too.
class StaminaCurrencyPurchaseHandler : public CurrencyPurchaseHandler {
public:
    void Initialize() override;
    void Dispose() override;
    void ShowPurchasePopup() override;

protected:
    void SubscribeEvent() override;
    void UnsubscribeEvent() override;
    void SetupVariables() override;
    void SetPurchaseData() override;
    bool IsIncreasePurchaseButtonAvailable() override { return availablePurchaseLeft >= currentPurchaseCount + 1; }
    void StopCoroutines() override;
    void OnCurrencyPurchaseCloseButtonClicked() override;
    void OnCurrencyPurchaseConfirmButtonClicked() override;

private:
    void OnStaminaRefillResponsed(int staminaGain);
    void OnPopupShown() { rechargeRoutine.Restart(RechargeCountdown()); }
    void HideLoadingAndPopup();
    Routine RechargeCountdown();

    Ref<StaminaManager> staminaManager;
    Ref<InventoryManager> inventoryManager;
    RoutineSlot rechargeRoutine;
    int maxStamina = 0;
    int cachedPreviousPurchaseCount = 0;
};

} // namespace pellinor
