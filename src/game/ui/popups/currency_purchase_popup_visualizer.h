#pragma once

#include "game/backend/enums/currency_id.h"
#include "game/backend/enums/reward_enums.h"
#include "game/ui/popups/base_popup_visualizer.h"
#include "game/ui/popups/ui_operation_cost_exchange_popup.h"

namespace pellinor {

struct PurchasePopupButtonModel {
    bool IsEnableDecreaseButton = false;
    bool IsEnableIncreaseButton = false;
    bool IsEnableMinButton = false;
    bool IsEnableMaxButton = false;
    bool HasEnoughCurrency = true;
    bool IsEnableConfirmButton = false;
    std::string ConfirmButtonLocalizationKey;
    int TotalCurrencyRequired = 0;
    CurrencyId PurchaseCurrencyRequired;
    bool IsUsingTextWithSpriteGroup = false;
    std::string TextWithSpriteGroupIconAtlasName;
    std::string TextWithSpriteGroupIconAssetName;
    std::string TextWithSpriteGroupLeftText;
    std::string TextWithSpriteGroupRightText;
};

struct PurchasePopupItemModel {
    std::string IconSpriteLoadName;
    std::string IconName;
    std::string ItemNameLocalizationKey;
    std::vector<std::string> ItemNameParams;
    std::string ItemDescriptionLocalizationKey;
    ItemTierEnum ItemTier = ItemTierEnum::FirstTier;
    int AvailablePurchaseLeft = 0;
    int MaxPurchaseAmount = 0;
    int ItemAmount = 0;
    /// The first number of the "{0}/{1}" text of refill popups.
    int CurrentPurchaseCount = 0;
    int MaxAmount = 0;
    int BeforePurchaseAmount = 0;
    int AfterPurchaseAmount = 0;
    int ItemValueAmount = 0;
};

struct PurchasePopupRechargeModel {
    TimeSpan NextRechargeTime;
    TimeSpan FullyRechargeTime;
};

struct PurchasePopupModel {
    std::string HeaderLocalizationKey;
    PurchasePopupButtonModel ButtonModel;
    PurchasePopupItemModel ItemModel;
    /// Carried only: the timers come through `SetRechargeData`.
    std::optional<PurchasePopupRechargeModel> RechargeModel;
};

/// What changes with the chosen count.
struct PurchasePopupPurchaseModel {
    std::string ItemNameLocalizedKey;
    std::vector<std::string> ItemNameParams;
    std::string ItemDescription;
    std::vector<std::string> ItemDescriptionParams;
    int ItemAmount = 0;
    int CurrentAmount = 0;
    int MaxAmount = 0;
    int AfterPurchaseAmount = 0;
    bool IsEnableDecreaseButton = false;
    bool IsEnableIncreaseButton = false;
    bool IsEnableMinButton = false;
    bool IsEnableMaxButton = false;
    int TotalCurrencyRequired = 0;
    CurrencyId PurchaseCurrency;
    bool HasEnoughCurrency = true;
    bool IsEnableConfirmButton = false;
    bool IsUsingTextWithSpriteGroup = false;
    std::string TextWithSpriteGroupIconAtlasName;
    std::string TextWithSpriteGroupIconAssetName;
    std::string TextWithSpriteGroupLeftText;
    std::string TextWithSpriteGroupRightText;
};

/// Shows the one purchase popup of its owner and rewrites its numbers when the owner recomputes them. It computes no
/// price, bound or count. After a confirm, cancel or close the popup stays on screen, inert, until `HidePopup`.
///
///     purchase.EventIncreasePointerDown.Add(this, &StaminaCurrencyPurchaseHandler::OnIncreasePurchasePointerDown);
///     purchase.ShowCurrencyPurchasePopup(CurrencyId::StaminaCurrency, model, Bind(this, &...::OnShown));
class CurrencyPurchasePopupVisualizer : public BasePopupVisualizer<UIOperationCostExchangePopup> {
public:
    Event<> EventShowPurchasePopupFailed;
    Event<> EventDecreasePointerUp, EventDecreasePointerDown, EventIncreasePointerUp, EventIncreasePointerDown;
    Event<> EventMinButtonClicked, EventMaxButtonClicked;

    void Init() override;
    void Dispose() override;
    void SetShouldUnsubscribePopupWhenConfirmClicked(bool shouldUnsubscribe) {
        shouldUnsubscribePopupWhenConfirmClicked = shouldUnsubscribe;
    }

    void ShowCurrencyPurchasePopup(CurrencyId currencyType, const PurchasePopupModel& popupModel,
                                   Callback<> callback = {});
    /// `isCloseWhenConfirm` is not acted on: the confirm follows `SetShouldUnsubscribePopupWhenConfirmClicked`.
    void ShowShopPurchasePopup(RewardTypeEnum rewardTypeEnum, const PurchasePopupModel& popupModel,
                               bool isCloseWhenConfirm, Callback<> callback = {});
    /// Fades the popup out and lets it go; a new popup can be asked for once it has.
    void HidePopup() override;
    /// Loading, shown or hiding.
    bool IsBusy() const { return HasPopup() || hideRoutine.IsRunning(); }

    void SetPurchaseData(const PurchasePopupPurchaseModel& purchaseModel);
    /// Also rewrites the owned amount where a shop popup shows it: the inventory line, or the shards and their bar.
    void SetCurrentAmount(int currentAmount, int maxAmount);
    void SetRechargeData(TimeSpan nextRechargeTime, TimeSpan fullyRechargeTime);
    void SetCurrentAmountText(const std::string& currentAmountText);
    void SetPurchaseAmount(int amount);
    void SetActiveItemDescription(bool isActive);

    static PopupTypeEnum GetPopupTypeByCurrency(CurrencyId currencyType);
    static PopupTypeEnum GetPopupTypeByRewardType(RewardTypeEnum rewardType);
    static UIOperationCostItemModel ConvertItemModel(const PurchasePopupItemModel& item, PopupTypeEnum popupType,
                                                     SpriteHolderTypeEnum holderType);
    static UIOperationCostButtonModel ConvertButtonModel(const PurchasePopupButtonModel& buttons);
    /// The arguments of the line of purchases left: the number left, in the error colour once none is, and the limit
    /// of the period. The popup shows them so when it opens, and the refreshes of its owner keep them so.
    static std::vector<std::string> GetAvailabilityParams(int availablePurchaseLeft, int maxPurchaseAmount);

private:
    void Show(PopupTypeEnum popupType, SpriteHolderTypeEnum holderType, const PurchasePopupModel& popupModel,
              Callback<> callback);
    void SubscribeToPopup(UIOperationCostExchangePopup& popup);
    void OnConfirm(const Ref<UIOperationCostExchangePopup>& popup);
    void OnCancel();
    void OnClose();
    Routine HideRoutine();

    Subscriptions popupSubscriptions;
    RoutineSlot hideRoutine;
    /// The confirm label and the kind of the popup shown, for the refreshes.
    std::string confirmButtonKey;
    PopupTypeEnum popupType = PopupTypeEnum::None;
    bool shouldUnsubscribePopupWhenConfirmClicked = true;
};

} // namespace pellinor
