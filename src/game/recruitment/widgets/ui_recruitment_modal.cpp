/*
 * Fills a question modal from a model, shows it, and turns its button presses into a confirm or a
 * cancel event. Init connects the buttons and Dispose disconnects them; Display writes the icon,
 * texts and button visibility, then calls Show. A press hides the page before its event is raised.
 * The currency variant runs the same Display and then sets its extra balance line from the derived
 * model type.
 */
#include "game/recruitment/widgets/ui_recruitment_modal.h"

#include "engine/animation/animator.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

REGISTER_COMPONENT(UIRecruitmentModal);
REGISTER_COMPONENT(UIRecruitmentCurrencyModal);

// ---- UIRecruitmentModal

UIRecruitmentModal::UIRecruitmentModal()
    : HASH_TRIGGER_SHOW(HashName("popup-show")), HASH_TRIGGER_HIDE(HashName("popup-hide")) {}

// The buttons and the animator may be absent from a layout, so the code that uses them tests each
// for null first.
void UIRecruitmentModal::Describe(Fields& fields) {
    BaseUIPage::Describe(fields);
    fields.Optional("confirmButton", confirmButton);
    fields.Optional("cancelButton", cancelButton);
    fields.Optional("closeButton", closeButton);
    fields.Optional("outerAreaButton", outerAreaButton);
    fields("iconImage", iconImage);
    fields("confirmButtonText", confirmButtonText);
    fields("cancelButtonText", cancelButtonText);
    fields("titleText", titleText);
    fields("messageText", messageText);
    fields.Optional("animator", animator);
}

void UIRecruitmentModal::Subscribe() {
    if (confirmButton)
        confirmButton->ButtonClicked.Add(this, &UIRecruitmentModal::OnConfirm);
    // Three buttons share one handler, so listeners can't tell a cancel press from a close or an
    // outer-area press.
    for (const Ref<GameButton>& button : {cancelButton, closeButton, outerAreaButton})
        if (button)
            button->ButtonClicked.Add(this, &UIRecruitmentModal::OnCancel);
}

void UIRecruitmentModal::Unsubscribe() {
    for (const Ref<GameButton>& button : {confirmButton, cancelButton, closeButton, outerAreaButton})
        if (button)
            button->ButtonClicked.Remove(this);
}

void UIRecruitmentModal::Display(const UIRecruitmentModalModel* model) {
    if (!model) {
        DebugLogHelper::LogError("[UIRecruitmentModal].Display : invalid modal model");
        return;
    }
    if (model->ModalTypeIconSprite)
        iconImage->SetSprite(model->ModalTypeIconSprite);
    LocalizationHelper::SetLocalizedText(titleText, model->TitleLocalizationKey, model->TitleLocalizationParams);
    LocalizationHelper::SetLocalizedText(messageText, model->MessageLocalizationKey, model->MessageLocalizationParams);
    const std::pair<const Ref<GameButton>&, const Ref<Text>&> buttons[] = {{confirmButton, confirmButtonText},
                                                                           {cancelButton, cancelButtonText}};
    // The entries point into the model and match the buttons by index: 0 is confirm, 1 is cancel.
    // They are used only within this call.
    const std::pair<const std::string*, const std::vector<std::string>*> texts[] = {
        {&model->ConfirmButtonLocalizationKey, &model->ConfirmButtonLocalizationParams},
        {&model->CancelButtonLocalizationKey, &model->CancelButtonLocalizationParams}};
    for (int index = 0; index < 2; ++index) {
        const auto& [button, text] = buttons[index];
        if (!button)
            continue;
        // With a confirm key and an empty cancel key, index 0 is shown with its text and index 1
        // is hidden, its old text left untouched. The close and outer-area buttons are not
        // affected.
        const bool isShown = !texts[index].first->empty();
        button->SetActive(isShown);
        if (isShown)
            LocalizationHelper::SetLocalizedText(text, *texts[index].first, *texts[index].second);
    }
    Show();
}

void UIRecruitmentModal::Show() {
    if (!animator) {
        SetActive(true);
        return;
    }
    SetActive(true);
    ResetAndSetTrigger(animator.Get(), HASH_TRIGGER_SHOW);
}

// With an animator this only sets the hide trigger; the object is not deactivated here. Without
// one it is deactivated at once.
void UIRecruitmentModal::Hide() {
    if (!animator) {
        SetActive(false);
        return;
    }
    ResetAndSetTrigger(animator.Get(), HASH_TRIGGER_HIDE);
}

// Hiding comes first so that a listener may display another question from the event; in the
// reverse order, Hide would close that new question.
void UIRecruitmentModal::OnConfirm() {
    Hide();
    EventConfirmButtonClick();
}

void UIRecruitmentModal::OnCancel() {
    Hide();
    EventCancelButtonClick();
}

// ---- UIRecruitmentCurrencyModal

void UIRecruitmentCurrencyModal::Describe(Fields& fields) {
    UIRecruitmentModal::Describe(fields);
    fields("contentObject", contentObject);
    fields("currencyPanel", currencyPanel);
    fields("currencyMessageText", currencyMessageText);
}

void UIRecruitmentCurrencyModal::Display(const UIRecruitmentModalModel* model) {
    UIRecruitmentModal::Display(model);
    // The cast yields null for a null model as well as for a plain one, so a null model logs an
    // error in both classes.
    const auto* currency = dynamic_cast<const UIRecruitmentCurrencyModalModel*>(model);
    if (!currency) {
        DebugLogHelper::LogError("[UIRecruitmentCurrencyModal].Display : invalid currency modal model");
        return;
    }
    contentObject->SetActive(true);
    const bool isShown = !currency->CurrencyMessageLocalizationKey.empty();
    currencyPanel->SetActive(isShown);
    if (isShown)
        LocalizationHelper::SetLocalizedText(currencyMessageText, currency->CurrencyMessageLocalizationKey,
                                             currency->CurrencyMessageLocalizationParams);
}

} // namespace pellinor
