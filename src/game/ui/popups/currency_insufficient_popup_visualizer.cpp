/*
 * Builds the texts for a missing currency or an exchange, and runs the popup that shows them. The
 * visualizer's two convenience calls format names, icons and amounts and meet in the last
 * `ShowPopup`, which makes the model and loads the popup. A button press fades the popup out, then
 * raises one answer and disposes it; the visualizer's subscriptions release the popup and pass
 * that answer on to the caller.
 */
#include "game/ui/popups/currency_insufficient_popup_visualizer.h"

#include "engine/core/format.h"

#include "game/services/localization/localization_keys.h"
#include "game/ui/popups/popup_type_enum.h"

namespace pellinor {
namespace {

namespace Keys {
constexpr auto TITLE = LocalizationKeys::System::CurrencyInsufficientPopup::TITLE;
constexpr auto CONSUME = LocalizationKeys::System::CurrencyInsufficientPopup::INSUFFICIENT_AND_CONSUME_TEXT;
constexpr auto EXCHANGE = LocalizationKeys::System::CurrencyInsufficientPopup::INSUFFICIENT_AND_EXCHANGE_TEXT;
constexpr auto BALANCE = LocalizationKeys::System::CurrencyInsufficientPopup::CURRENT_BALANCE_TEXT;
constexpr auto CONFIRM = LocalizationKeys::System::CurrencyInsufficientPopup::CONFIRM_BUTTON;
constexpr auto PURCHASE = LocalizationKeys::System::CurrencyInsufficientPopup::PURCHASE_BUTTON;
} // namespace Keys

std::string NameOf(CurrencyId currency) {
    return LocalizationHelper::GetLocalizedString(currency->LocalizationNameKey);
}

/// The index of the currency's inline sprite, for `<sprite={0}>` in the texts.
std::string IconOf(CurrencyId currency) {
    return std::to_string(currency->SpriteIconIndex);
}

} // namespace

REGISTER_COMPONENT(UIGenericCurrencyInsufficientPopup);

void UIGenericCurrencyInsufficientPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("confirmButton", confirmButton);
    fields("cancelButton", cancelButton);
    fields("closeButton", closeButton);
    fields("outerAreaButton", outerAreaButton);
    fields("iconImage", iconImage);
    fields("titleText", titleText);
    fields("descriptionText", descriptionText);
    fields("currencyMessageText", currencyMessageText);
    // The one field that may be absent; `ShowPopup` tests it and then leaves out the balance line.
    fields.Optional("currencyPanel", currencyPanel);
}

// Can fill the same popup again: the loader is created only if there is none, and `Subscribe` does
// nothing the second time.
void UIGenericCurrencyInsufficientPopup::ShowPopup(const UIGenericCurrencyInsufficientPopupModel& model) {
    confirmButton->Populate(model.ConfirmButtonModel);
    cancelButton->SetActive(!model.IsDisableCancel);
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    spriteLoader->LoadSprite(iconImage, model.PopupIconAtlas, model.PopupIconName);
    titleText->SetText(model.TitleString);
    descriptionText->SetText(model.DescriptionString);
    if (currencyPanel) {
        // An empty message hides the whole panel, and the text keeps its old content unseen.
        currencyPanel->SetActive(!model.CurrencyMessageString.empty());
        if (!model.CurrencyMessageString.empty())
            currencyMessageText->SetText(model.CurrencyMessageString);
    }
    Subscribe();
    SetShow();
}

void UIGenericCurrencyInsufficientPopup::Subscribe() {
    // `std::exchange` returns the old flag, so listeners are added once however often the popup is
    // filled.
    if (std::exchange(isSubscribed, true))
        return;
    // The buttons share one routine slot, so a new press restarts it and replaces the pending
    // answer.
    const auto press = [this](ButtonActionType type) {
        return Bind(this, [this, type] { buttonAction.Restart(ButtonAction(type)); });
    };
    confirmButton->EventButtonClicked.Add(press(ButtonActionType::Confirm));
    cancelButton->ButtonClicked.Add(press(ButtonActionType::Cancel));
    closeButton->ButtonClicked.Add(press(ButtonActionType::Close));
    // A press outside the popup gives the same answer as the close button.
    outerAreaButton->ButtonClicked.Add(press(ButtonActionType::Close));
}

// Runs from both `Dispose` and `OnDestroyed`; the flag makes the second run do nothing. The
// buttons are tested because they may already be gone when the scene object is destroyed.
void UIGenericCurrencyInsufficientPopup::Unsubscribe() {
    if (!std::exchange(isSubscribed, false))
        return;
    if (confirmButton)
        confirmButton->EventButtonClicked.Remove(this);
    for (const Ref<GameButton>& button : {cancelButton, closeButton, outerAreaButton}) {
        if (button)
            button->ButtonClicked.Remove(this);
    }
}

// The last press wins: an earlier one that is still fading out never answers.
Routine UIGenericCurrencyInsufficientPopup::ButtonAction(ButtonActionType type) {
    Popup::Close();
    co_await WaitHideAndSetDisable();
    // Must come before `Dispose`, which stops `buttonAction` and destroys the scene object.
    AnswerOf(type)(this);
    Dispose();
}

UIGenericCurrencyInsufficientPopup::AnswerEvent& UIGenericCurrencyInsufficientPopup::AnswerOf(ButtonActionType type) {
    switch (type) {
    case ButtonActionType::Confirm: return EventConfirmButtonClicked;
    case ButtonActionType::Cancel: return EventCancelButtonClicked;
    // Leaves the switch for the return below, so a value without a case of its own would also
    // answer as a close.
    case ButtonActionType::Close: break;
    }
    return EventCloseButtonClicked;
}

// Does not wait for the fade. If confirm was pressed and is still fading out, listeners get the
// close instead, because `Dispose` stops the pending routine before it can answer.
void UIGenericCurrencyInsufficientPopup::Hide() {
    Popup::Hide();
    EventCloseButtonClicked(this);
    Dispose();
}

// Listeners go first, so no press can start a new routine during the teardown, and the scene
// object goes last.
void UIGenericCurrencyInsufficientPopup::Dispose() {
    Unsubscribe();
    if (confirmButton)
        confirmButton->Depopulate();
    buttonAction.Stop();
    // Emptied as it is disposed, so a second call finds no loader, and a later `ShowPopup` would
    // make a new one.
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
    Destroy(GetSceneObject());
}

// Covers a popup destroyed from outside, without `Dispose`; after `Dispose` there is nothing left
// to remove.
void UIGenericCurrencyInsufficientPopup::OnDestroyed() {
    Popup::OnDestroyed();
    Unsubscribe();
}

std::string CurrencyInsufficientPopupHelper::GetTitleString(const std::vector<std::string>& titleParams) {
    return LocalizationHelper::GetLocalizedString(Keys::TITLE, titleParams);
}

// Takes, in this order, the currency's name, its sprite index and the required amount, as
// `ShowPopup` passes them.
std::string CurrencyInsufficientPopupHelper::GetDescriptionString(const std::vector<std::string>& descriptionParams) {
    return LocalizationHelper::GetLocalizedString(Keys::CONSUME, descriptionParams);
}

// Takes the paying currency's sprite index and the price, then the target's sprite index and the
// amount gained. Translations refer to these positions, so the order must not change.
std::string
CurrencyInsufficientPopupHelper::GetExchangeDescriptionString(const std::vector<std::string>& descriptionParams) {
    return LocalizationHelper::GetLocalizedString(Keys::EXCHANGE, descriptionParams);
}

// Takes the sprite index, then the amount.
std::string
CurrencyInsufficientPopupHelper::GetCurrencyMessageString(const std::vector<std::string>& currencyMessageParams) {
    return LocalizationHelper::GetLocalizedString(Keys::BALANCE, currencyMessageParams);
}

// Does not compare the amounts; the caller has already decided that the currency is short. With 50
// owned and 120 required, the description gets "120" and the balance line "50"; the missing 70 is
// not worked out.
void CurrencyInsufficientPopupVisualizer::ShowPopup(CurrencyId currencyId, int currentAmount, int requiredAmount,
                                                    bool isDisableCancel, GameButtonSFXTypeEnum customConfirmSFX) {
    using Helper = CurrencyInsufficientPopupHelper;
    ShowPopup(currencyId, Helper::GetTitleString({NameOf(currencyId)}),
              Helper::GetDescriptionString({NameOf(currencyId), IconOf(currencyId), ToText(requiredAmount, "N0")}),
              Helper::GetCurrencyMessageString({IconOf(currencyId), ToText(currentAmount, "N0")}), isDisableCancel,
              false, customConfirmSFX);
}

void CurrencyInsufficientPopupVisualizer::ShowExchangePopup(bool isExchangeAble, CurrencyId exchangeCurrency,
                                                            CurrencyId targetCurrency, int exchangePrice,
                                                            int exchangeAmount, int currentExchangeCurrencyAmount,
                                                            GameButtonSFXTypeEnum customConfirmSFX) {
    using Helper = CurrencyInsufficientPopupHelper;
    // One flag decides the whole variant. When true, the target currency is named, cancel is
    // offered and the button confirms. When false, the paying currency is named, cancel is hidden
    // and the button offers to purchase that currency.
    const CurrencyId shown = isExchangeAble ? targetCurrency : exchangeCurrency;
    ShowPopup(shown, Helper::GetTitleString({NameOf(shown)}),
              Helper::GetExchangeDescriptionString({IconOf(exchangeCurrency), ToText(exchangePrice, "N0"),
                                                    IconOf(targetCurrency), ToText(exchangeAmount, "N0")}),
              Helper::GetCurrencyMessageString({IconOf(shown), ToText(currentExchangeCurrencyAmount, "N0")}),
              !isExchangeAble, isExchangeAble, customConfirmSFX);
}

void CurrencyInsufficientPopupVisualizer::ShowPopup(CurrencyId currencyId, const std::string& titleString,
                                                    const std::string& descriptionString,
                                                    const std::string& currencyString, bool isDisableCancel,
                                                    bool isExchangeAble, GameButtonSFXTypeEnum customConfirmSFX) {
    // The confirm text takes no parameter, while the purchase text names the currency, so
    // `currencyId` affects only this second case; the title and other texts arrive finished.
    UIGenericSecondaryButtonModel button =
        isExchangeAble ? UIGenericSecondaryButtonModel::FromKey(Keys::CONFIRM)
                       : UIGenericSecondaryButtonModel::FromKey(Keys::PURCHASE, {NameOf(currencyId)});
    button.ButtonSFXType = customConfirmSFX;
    const UIGenericCurrencyInsufficientPopupModel model{
        .TitleString = titleString,
        .DescriptionString = descriptionString,
        .CurrencyMessageString = currencyString,
        .PopupIconAtlas = std::string(PopupTypeEnum::Warning->PopupIconAtlas),
        .PopupIconName = std::string(PopupTypeEnum::Warning->PopupIconName),
        .ConfirmButtonModel = button,
        .IsDisableCancel = isDisableCancel,
    };
    // The model is captured by value because the load may finish after this call has returned.
    // While a popup is already loading or shown, the request is dropped and the model with it.
    LoadAndShow(Bind(this, [model](UIGenericCurrencyInsufficientPopup& popup) { popup.ShowPopup(model); }));
}

// Called once the popup has loaded and before it is filled, so the listeners are in place ahead of
// the first possible press. Each answer releases the popup before the caller hears of it, which
// lets a listener ask for the next popup at once.
void CurrencyInsufficientPopupVisualizer::SubscribePopupEvents(UIGenericCurrencyInsufficientPopup& popup) {
    AnswerOn(popup, popup.EventConfirmButtonClicked, &PopupVisualizerCore::RaiseEventConfirmButtonClicked);
    AnswerOn(popup, popup.EventCancelButtonClicked, &PopupVisualizerCore::RaiseEventCancelButtonClicked);
    AnswerOn(popup, popup.EventCloseButtonClicked, &PopupVisualizerCore::RaiseEventCloseButtonClicked);
}

} // namespace pellinor
