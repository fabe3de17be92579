#pragma once

#include "game/backend/models/reward_models.h"
#include "game/ui/popups/currency_purchase_popup_visualizer.h"

namespace pellinor {

class ConfirmPopupVisualizer;
class CurrencyInsufficientPopupVisualizer;
class GameDataManager;
class GameDataSoundManager;
class LoadingVisualizer;
class PelAnalyticsHandler;
class RewardPopupVisualizer;
class UserDataManager;

/// The base of every flow in which the player buys a chosen number of something: it owns the popups of the flow,
/// keeps the count with its limits, steps it while − or + is held, and tells the owning menu how it ended. A subclass
/// decides what is bought, the limits, what the popup shows and what a confirm sends.
class CurrencyPurchaseHandler : public Object {
public:
    Event<> EventConfirmButtonClicked, EventCloseButtonClicked, EventRewardPopupOpened, EventRewardPopupClosed;

    static constexpr int MINIMUM_PURCHASE_COUNT = 1;
    /// Seconds of game time.
    static constexpr float PURCHASE_HOLD_TIME_THRESHOLD = 1.0f;
    static constexpr float PURCHASE_COUNT_INCREASE_INTERVAL = 0.2f;
    static constexpr float PURCHASE_COUNT_DECREASE_INTERVAL = 0.2f;

    CurrencyPurchaseHandler();
    ~CurrencyPurchaseHandler() override;

    virtual void Initialize();
    virtual void Dispose();
    virtual void ShowPurchasePopup() = 0;

    int CurrentPurchaseCount() const { return currentPurchaseCount; }
    int AvailablePurchaseLeft() const { return availablePurchaseLeft; }
    int MaxPurchaseAmount() const { return maxPurchaseAmount; }

protected:
    virtual void SubscribeEvent();
    virtual void UnsubscribeEvent();
    virtual void SetupVariables() = 0;
    virtual void SetPurchaseData() = 0;
    virtual bool IsIncreasePurchaseButtonAvailable() = 0;
    virtual bool IsDecreasePurchaseButtonAvailable();
    virtual void StopCoroutines();
    virtual void ShowCurrencyInsufficientPopup(const Map<CurrencyId, int>& purchaseCost);
    virtual void ShowRewardPopup(const RewardList& rewardModels, bool isGroupedAndSummed, Callback<> onLoadCompleted);
    virtual void ShowRewardPopup(const Map<std::string, int>& rewards);
    virtual void OnCurrencyPurchaseCloseButtonClicked();
    virtual void OnCurrencyPurchaseConfirmButtonClicked();
    virtual void OnCurrencyInsufficientPopupConfirmButtonClicked();

    void OnMinButtonClicked();
    void OnMaxButtonClicked();
    void OnDecreasePurchasePointerDown();
    void OnDecreasePurchasePointerUp();
    void OnIncreasePurchasePointerDown();
    void OnIncreasePurchasePointerUp();
    void OnRewardPopupClosed() { EventRewardPopupClosed(); }
    void LogError(std::string_view message) const;

    Owned<CurrencyPurchasePopupVisualizer> currencyPurchasePopupVisualizer;
    Owned<RewardPopupVisualizer> rewardPopupVisualizer;
    Owned<CurrencyInsufficientPopupVisualizer> currencyInsufficientPopupVisualizer;
    Owned<LoadingVisualizer> loadingVisualizer;
    Owned<ConfirmPopupVisualizer> confirmPopupVisualizer;

    Ref<GameDataManager> gameDataManager;
    Ref<GameDataSoundManager> gameDataSoundManager;
    Ref<UserDataManager> userDataManager;
    Ref<PelAnalyticsHandler> pelAnalyticsHandler;

    int availablePurchaseLeft = 0;
    int maxPurchaseAmount = 0;
    int currentPurchaseCount = 0;
    CurrencyId selectedPurchaseCurrency = CurrencyId::None;

private:
    Routine IncreaseRoutine();
    Routine DecreaseRoutine();
    void StepUp();
    void StepDown();
    void PlaySound(const std::string& soundId);

    Ref<CurrencyPurchasePopupVisualizer> purchasePopupRef;
    RoutineSlot increaseRoutine, decreaseRoutine;
    Guid soundUsage;
    bool isSubscribed = false;
};

} // namespace pellinor
