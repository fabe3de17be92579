#pragma once

#include "game/social/widgets/base_selector_ui_popup.h"

namespace engine {
class InputField;
}

namespace pellinor {

/// How a text popup's field looks: its frame, which tells the state of the check, and the word on what is wrong.
struct BaseUITextAdjustmentPopupModel {
    BaseUITextAdjustmentPopupModel(std::string inputFieldBackgroundAtlasName,
                                   std::string inputFieldBackgroundSpriteName,
                                   std::string localizedValidationDescriptionText)
        : InputFieldBackgroundAtlasName(std::move(inputFieldBackgroundAtlasName)),
          InputFieldBackgroundSpriteName(std::move(inputFieldBackgroundSpriteName)),
          LocalizedValidationDescriptionText(std::move(localizedValidationDescriptionText)) {}

    std::string InputFieldBackgroundAtlasName;
    std::string InputFieldBackgroundSpriteName;
    /// Already localized; empty hides the text.
    std::string LocalizedValidationDescriptionText;
    /// When set, it is shown instead of the localized text, and follows a change of language.
    std::string ValidationDescriptionKey;
    std::vector<std::string> ValidationDescriptionParameters;
    /// The text style around the whole description; empty for none.
    std::string ValidationDescriptionStyle;
};

struct UINameAdjustmentPopupModel : BaseUITextAdjustmentPopupModel {
    UINameAdjustmentPopupModel(std::string inputFieldBackgroundAtlasName, std::string inputFieldBackgroundSpriteName,
                               std::string localizedValidationDescriptionText, std::string validationIconAtlasName,
                               std::string validationIconSpriteName, bool isConfirmButtonInteractable)
        : BaseUITextAdjustmentPopupModel(std::move(inputFieldBackgroundAtlasName),
                                         std::move(inputFieldBackgroundSpriteName),
                                         std::move(localizedValidationDescriptionText)),
          ValidationIconAtlasName(std::move(validationIconAtlasName)),
          ValidationIconSpriteName(std::move(validationIconSpriteName)),
          IsConfirmButtonInteractable(isConfirmButtonInteractable) {}

    /// The longest name the field takes; 0 for no limit.
    int NameLengthLimit = 0;
    /// Either name empty hides the icon.
    std::string ValidationIconAtlasName;
    std::string ValidationIconSpriteName;
    bool IsConfirmButtonInteractable = false;
};

struct UISignatureAdjustmentPopupModel : BaseUITextAdjustmentPopupModel {
    UISignatureAdjustmentPopupModel(std::string inputFieldBackgroundAtlasName,
                                    std::string inputFieldBackgroundSpriteName,
                                    std::string localizedValidationDescriptionText, int lineCountLimit,
                                    int characterCountLimit, std::string localizedCharacterCountText)
        : BaseUITextAdjustmentPopupModel(std::move(inputFieldBackgroundAtlasName),
                                         std::move(inputFieldBackgroundSpriteName),
                                         std::move(localizedValidationDescriptionText)),
          LineCountLimit(lineCountLimit), CharacterCountLimit(characterCountLimit),
          LocalizedCharacterCountText(std::move(localizedCharacterCountText)) {}

    /// 0 for no limit.
    int LineCountLimit = 0;
    int CharacterCountLimit = 0;
    /// Already localized; empty hides the count.
    std::string LocalizedCharacterCountText;
};

/// A popup with one text field, its themed frame and a word on what is wrong with the text. It reports every change
/// of the text; the owner checks it and populates the popup again.
class BaseUITextAdjustmentPopup : public BaseSelectorUIPopup {
public:
    Event<std::string> EventInputTextChanged;

    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void Subscribe() override;
    void Unsubscribe() override;
    void Populate(const BaseUITextAdjustmentPopupModel& model);
    virtual void Depopulate();
    virtual void SetDefaultInputFieldText(const std::string& value);

    const std::string& InputText() const;
    const Ref<engine::InputField>& InputField() const { return inputField; }

protected:
    Ref<engine::InputField> inputField;
    Ref<Image> inputFieldBackground;
    Ref<Text> validationDescriptionText;
    Owned<UISimpleAtlasSpriteLoader> SpriteLoader;
};

/// The player's name: the field, the check's icon, the count of what is typed against the longest name, and a
/// confirm that waits for a name that passes. The count follows every change of the field, so the player sees the
/// limit coming instead of a field that stops taking letters.
class UINameAdjustmentPopup : public BaseUITextAdjustmentPopup {
public:
    void Describe(Fields& fields) override;
    void Subscribe() override;
    void Populate(const UINameAdjustmentPopupModel* model);
    void Depopulate() override;
    void SetDefaultInputFieldText(const std::string& value) override;

    const Ref<Text>& CharacterCountText() const { return characterCountText; }

private:
    void RefreshCharacterCount();

    Ref<Image> validationIcon;
    Ref<Text> characterCountText;
    int nameLengthLimit = 0;
};

/// The profile's signature: a field of a few lines, held to its limits, with the count of what is typed.
class UISignatureAdjustmentPopup : public BaseUITextAdjustmentPopup {
public:
    void Describe(Fields& fields) override;
    void Populate(const UISignatureAdjustmentPopupModel* model);
    void Depopulate() override;

private:
    Ref<Text> characterCountText;
};

} // namespace pellinor
