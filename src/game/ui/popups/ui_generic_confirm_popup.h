/*
 * Declares the dialog's model and the dialog itself, whose three answer events share one signature
 * so that a single Answer method can raise whichever it is given. A caller subscribes, calls
 * ShowConfirmPopup with a model, and gets the popup back as the event's argument. Close, Confirm
 * and Cancel differ only in the event they pass on.
 */
#pragma once

#include "game/ui/popups/popup.h"
#include "game/ui/popups/popup_type_enum.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

// With the defaults, cancel and the background show, the primary confirm button is used, and the
// check box and the text-with-sprite group are hidden.
struct UIConfirmPopupModel {
    PopupTypeEnum PopupType;
    std::string PopupIconAtlas;
    std::string PopupIconName;
    std::string TitleString;
    std::string DescriptionString;
    bool IsDisableCancel = false;
    bool IsUseSecondaryConfirmButton = false;
    bool IsDisableBackground = false;
    // Goes to both the primary and the secondary confirm button, whichever is visible.
    UIGenericSecondaryButtonModel ConfirmButtonModel;
    UIGenericSecondaryButtonModel CancelButtonModel;
    bool IsShowingCheckBox = false;
    bool IsCheckBoxChecked = false;
    bool IsShowTextWithSpriteGroup = false;
    // Read only when IsShowTextWithSpriteGroup is true; a model given without the flag is ignored.
    std::optional<UITextWithSpriteGroupModel> TextWithSpriteGroupModel;
    std::string CheckBoxTextStr;
};

/// The dialog that asks yes or no. It answers once, after it has faded out, and then destroys itself.
class UIGenericConfirmPopup : public Popup {
public:
    using AnswerEvent = Event<Ref<UIGenericConfirmPopup>>;

    // The popup handed over is disposed of as soon as the event returns.
    AnswerEvent EventConfirmButtonClicked, EventCancelButtonClicked, EventCloseButtonClicked;
    Event<Ref<UIGenericConfirmPopup>, bool> EventCheckBoxValueChanged;
    /// A question has been shown, in place of any earlier one. Carries whoever asks it.
    Event<const Object*> EventQuestionShown;

    void Describe(Fields& fields) override;
    // The asker is only passed on to EventQuestionShown and is not stored.
    void ShowConfirmPopup(const UIConfirmPopupModel& model, const Object* asker = nullptr);
    // Closing is an answer of its own, so listeners can tell it from a cancel.
    void Close() override { Answer(EventCloseButtonClicked); }
    void CloseImmediately();
    void Dispose();

    PopupTypeEnum PopupType() const { return popupType; }
    /// Raises nothing.
    void SetCheckBoxChecked(bool isChecked) { checkImage->SetActive(isChecked); }
    void SetTextWithSpriteGroup(bool isShowTextWithSpriteGroup, const std::optional<UITextWithSpriteGroupModel>& model);

private:
    void OnCreated() override;
    void Confirm() { Answer(EventConfirmButtonClicked); }
    void Cancel() { Answer(EventCancelButtonClicked); }
    void Answer(AnswerEvent& answer);
    void OnCheckBoxClicked();

    Ref<Image> popupIcon;
    Ref<Text> titleText, descriptionText, checkBoxText;
    Ref<UIGenericSecondaryButton> confirmButton, secondaryConfirmButton, cancelButton;
    Ref<GameButton> closeButton, checkBoxButton;
    Ref<SceneObject> background, checkImage;
    Ref<UITextWithSpriteGroup> textWithSpriteGroup;
    UISimpleAtlasSpriteLoader spriteLoader;
    PopupTypeEnum popupType;
};

} // namespace pellinor
