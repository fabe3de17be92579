#pragma once

#include "game/backend/enums/currency_id.h"
#include "game/ui/popups/base_popup_visualizer.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

struct UIGenericCurrencyInsufficientPopupModel {
    std::string TitleString;
    std::string DescriptionString;
    /// The balance line; none when empty.
    std::string CurrencyMessageString;
    std::string PopupIconAtlas;
    std::string PopupIconName;
    UIGenericSecondaryButtonModel ConfirmButtonModel;
    bool IsDisableCancel = false;
};

/// Says that the player lacks a currency, how much is needed or what an exchange would cost, and the balance. It
/// answers once, after it has faded out, and then destroys itself.
class UIGenericCurrencyInsufficientPopup : public Popup {
public:
    using AnswerEvent = Event<Ref<UIGenericCurrencyInsufficientPopup>>;

    AnswerEvent EventConfirmButtonClicked, EventCancelButtonClicked, EventCloseButtonClicked;

    void Describe(Fields& fields) override;
    void ShowPopup(const UIGenericCurrencyInsufficientPopupModel& model);
    /// Answers as the close button does, at once.
    void Hide() override;
    void Dispose();

protected:
    void OnDestroyed() override;

private:
    enum class ButtonActionType { Confirm = 0, Cancel = 1, Close = 2 };

    void Subscribe();
    void Unsubscribe();
    Routine ButtonAction(ButtonActionType type);
    AnswerEvent& AnswerOf(ButtonActionType type);

    Ref<UIGenericSecondaryButton> confirmButton;
    Ref<GameButton> cancelButton, closeButton, outerAreaButton;
    Ref<Image> iconImage;
    Ref<Text> titleText, descriptionText, currencyMessageText;
    Ref<SceneObject> currencyPanel;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    RoutineSlot buttonAction;
    bool isSubscribed = false;
};

/// The texts of the currency-insufficient popup.
class CurrencyInsufficientPopupHelper {
public:
    static std::string GetTitleString(const std::vector<std::string>& titleParams);
    static std::string GetDescriptionString(const std::vector<std::string>& descriptionParams);
    static std::string GetExchangeDescriptionString(const std::vector<std::string>& descriptionParams);
    static std::string GetCurrencyMessageString(const std::vector<std::string>& currencyMessageParams);
};

/// Tells the player that a currency is short, one popup at a time; the caller decides what the confirm leads to.
///
///     insufficient.EventConfirmButtonClicked.Add(this, &ShopState::OpenCurrencyShop);
///     insufficient.ShowPopup(CurrencyId::HardCurrency, owned, price, true);
class CurrencyInsufficientPopupVisualizer : public BasePopupVisualizer<UIGenericCurrencyInsufficientPopup> {
public:
    void ShowPopup(CurrencyId currencyId, int currentAmount, int requiredAmount, bool isDisableCancel,
                   GameButtonSFXTypeEnum customConfirmSFX = GameButtonSFXTypeEnum::None);
    /// Names the target currency when the exchange can be made, else the one that it would be paid with.
    void ShowExchangePopup(bool isExchangeAble, CurrencyId exchangeCurrency, CurrencyId targetCurrency,
                           int exchangePrice, int exchangeAmount, int currentExchangeCurrencyAmount,
                           GameButtonSFXTypeEnum customConfirmSFX = GameButtonSFXTypeEnum::None);
    void ShowPopup(CurrencyId currencyId, const std::string& titleString, const std::string& descriptionString,
                   const std::string& currencyString, bool isDisableCancel, bool isExchangeAble,
                   GameButtonSFXTypeEnum customConfirmSFX = GameButtonSFXTypeEnum::None);

protected:
    void SubscribePopupEvents(UIGenericCurrencyInsufficientPopup& popup) override;
};

} // namespace pellinor
