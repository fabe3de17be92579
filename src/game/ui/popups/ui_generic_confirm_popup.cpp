/*
 * Fills a yes-or-no dialog from a model, then sends confirm, cancel and close through Answer,
 * which waits for the popup to close before it raises the matching event and disposes of the
 * dialog. The check box keeps no flag of its own: the active state of the check image is the
 * value. CloseImmediately takes a shorter path that raises the close event at once. Both paths end
 * in Dispose, which releases the sprite loader and destroys the scene object.
 */
#include "game/ui/popups/ui_generic_confirm_popup.h"

namespace pellinor {

REGISTER_COMPONENT(UIGenericConfirmPopup);

void UIGenericConfirmPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("popupIcon", popupIcon);
    fields("titleText", titleText);
    fields("descriptionText", descriptionText);
    fields("confirmButton", confirmButton);
    fields("secondaryConfirmButton", secondaryConfirmButton);
    fields("cancelButton", cancelButton);
    fields("closeButton", closeButton);
    fields("background", background);
    fields("checkBoxButton", checkBoxButton);
    fields("checkImage", checkImage);
    // The only field registered as optional, which is why ShowConfirmPopup tests it before use.
    fields.Optional("checkBoxText", checkBoxText);
    fields("textWithSpriteGroup", textWithSpriteGroup);
}

void UIGenericConfirmPopup::OnCreated() {
    Popup::OnCreated();
    confirmButton->EventButtonClicked.Add(this, &UIGenericConfirmPopup::Confirm);
    // Both confirm buttons lead to the same answer, since ShowConfirmPopup activates just one of
    // them.
    secondaryConfirmButton->EventButtonClicked.Add(this, &UIGenericConfirmPopup::Confirm);
    cancelButton->EventButtonClicked.Add(this, &UIGenericConfirmPopup::Cancel);
    closeButton->ButtonClicked.Add(this, &UIGenericConfirmPopup::Close);
    checkBoxButton->ButtonClicked.Add(this, &UIGenericConfirmPopup::OnCheckBoxClicked);
}

void UIGenericConfirmPopup::ShowConfirmPopup(const UIConfirmPopupModel& model, const Object* asker) {
    Show();
    popupType = model.PopupType;

    cancelButton->Populate(model.CancelButtonModel);
    confirmButton->Populate(model.ConfirmButtonModel);
    secondaryConfirmButton->Populate(model.ConfirmButtonModel);
    cancelButton->SetActive(!model.IsDisableCancel);
    confirmButton->SetActive(!model.IsUseSecondaryConfirmButton);
    secondaryConfirmButton->SetActive(model.IsUseSecondaryConfirmButton);

    titleText->SetText(model.TitleString);
    descriptionText->SetText(model.DescriptionString);
    spriteLoader.LoadSprite(popupIcon, model.PopupIconAtlas, model.PopupIconName);
    background->SetActive(!model.IsDisableBackground);

    checkBoxButton->SetActive(model.IsShowingCheckBox);
    SetCheckBoxChecked(model.IsCheckBoxChecked);
    if (checkBoxText)
        checkBoxText->SetText(model.CheckBoxTextStr);
    SetTextWithSpriteGroup(model.IsShowTextWithSpriteGroup, model.TextWithSpriteGroupModel);
    // Raised last, so a listener finds the widgets already filled.
    EventQuestionShown(asker);
}

void UIGenericConfirmPopup::SetTextWithSpriteGroup(bool isShowTextWithSpriteGroup,
                                                   const std::optional<UITextWithSpriteGroupModel>& model) {
    textWithSpriteGroup->SetActive(isShowTextWithSpriteGroup);
    // With the flag set but no model, the group shows with whatever content it already has.
    if (isShowTextWithSpriteGroup && model)
        textWithSpriteGroup->Populate(*model);
}

void UIGenericConfirmPopup::Answer(AnswerEvent& answer) {
    // The lambda holds answer by reference. That works because callers pass one of this popup's
    // own event members, which lives as long as the popup.
    CloseThen(Bind(this, [this, &answer] {
        answer(this);
        Dispose();
    }));
}

void UIGenericConfirmPopup::CloseImmediately() {
    PlayAnimFadeOut();
    EventCloseButtonClicked(this);
    Dispose();
}

void UIGenericConfirmPopup::OnCheckBoxClicked() {
    // The new value is the opposite of what the image shows: a visible check is hidden and
    // reported as false.
    const bool isChecked = !checkImage->IsActiveSelf();
    SetCheckBoxChecked(isChecked);
    EventCheckBoxValueChanged(this, isChecked);
}

void UIGenericConfirmPopup::Dispose() {
    CancelClose();
    spriteLoader.Dispose();
    Destroy(GetSceneObject());
}

} // namespace pellinor
