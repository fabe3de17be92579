/*
 * Runs the popups in which a text is typed: a shared base for the field, its frame and the
 * validation message, with a name and a signature popup on top. A change in the field is relayed
 * as EventInputTextChanged, and the owner answers by calling Populate with a new model. Init
 * subscribes and creates the sprite loader, which the fills need for their images; Dispose undoes
 * both. The name popup works out its character count itself, while the signature popup shows a
 * count that the owner has already written.
 */
#include "game/social/widgets/base_ui_text_adjustment_popup.h"

#include "engine/core/text.h"
#include "engine/ui/input_field.h"
#include "game/foundation/logging.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/localization/localized_components.h"
#include "game/ui/text_style_utilities.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {
namespace {

constexpr Logger NAME_LOG("{0}| ", "UINameAdjustmentPopup");
constexpr Logger SIGNATURE_LOG("{0}| ", "UISignatureAdjustmentPopup");

/// Empty hides the text.
void ShowTextOrHide(const Ref<Text>& text, const std::string& value) {
    if (!text)
        return;
    // When hidden, the text component keeps its old string, so visibility is what tells whether
    // there is a message.
    text->GetSceneObject()->SetActive(!value.empty());
    if (!value.empty())
        text->SetText(value);
}

} // namespace

void BaseUITextAdjustmentPopup::Describe(Fields& fields) {
    BaseSelectorUIPopup::Describe(fields);
    fields("inputField", inputField);
    fields("inputFieldBackground", inputFieldBackground);
    fields("validationDescriptionText", validationDescriptionText);
}

void BaseUITextAdjustmentPopup::Init() {
    // The base Init does nothing but subscribe, so calling it as well would add the handlers
    // twice. Subscribe is virtual, and in the name popup this call also adds the character count
    // handler.
    Subscribe();
    SpriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
}

void BaseUITextAdjustmentPopup::Dispose() {
    if (SpriteLoader)
        SpriteLoader->Dispose();
    // Populate and Depopulate test the loader, so after this reset they skip their sprite work.
    SpriteLoader.Reset();
    Unsubscribe();
}

void BaseUITextAdjustmentPopup::Subscribe() {
    BaseSelectorUIPopup::Subscribe();
    inputField->EventValueChanged.Relay(this, EventInputTextChanged);
}

void BaseUITextAdjustmentPopup::Unsubscribe() {
    if (inputField)
        inputField->EventValueChanged.Remove(this);
    BaseSelectorUIPopup::Unsubscribe();
}

void BaseUITextAdjustmentPopup::Populate(const BaseUITextAdjustmentPopupModel& model) {
    if (SpriteLoader)
        SpriteLoader->LoadSprite(inputFieldBackground.Get(), model.InputFieldBackgroundAtlasName,
                                 model.InputFieldBackgroundSpriteName);
    // Without a key the ready-made string is shown, or the text is hidden if that string is empty
    // too.
    if (model.ValidationDescriptionKey.empty() || !validationDescriptionText) {
        // The text may carry a LocalizedText with values from an earlier fill by key; they are
        // cleared before the plain string goes in.
        if (validationDescriptionText && validationDescriptionText->GetComponent<LocalizedText>())
            LocalizationHelper::ClearLocalizedTextValues(validationDescriptionText.Get());
        ShowTextOrHide(validationDescriptionText, model.LocalizedValidationDescriptionText);
        return;
    }
    std::vector<ParameterDetails> parameters;
    for (const std::string& value : model.ValidationDescriptionParameters)
        parameters.push_back(ParameterDetails::Plain(value));
    ParameterDetails::PostProcess style;
    if (!model.ValidationDescriptionStyle.empty())
        style = [name = model.ValidationDescriptionStyle](std::string text) {
            TextStyleUtilities::ApplyStyleToString(text, name);
            return text;
        };
    // An earlier fill without a message, or Depopulate, may have left the text inactive.
    validationDescriptionText->GetSceneObject()->SetActive(true);
    LocalizationHelper::SetLocalizedText(validationDescriptionText.Get(), model.ValidationDescriptionKey,
                                         std::move(parameters), std::move(style));
}

void BaseUITextAdjustmentPopup::Depopulate() {
    if (SpriteLoader)
        SpriteLoader->UnloadSprite(inputFieldBackground.Get());
    if (validationDescriptionText)
        validationDescriptionText->GetSceneObject()->SetActive(false);
}

void BaseUITextAdjustmentPopup::SetDefaultInputFieldText(const std::string& value) {
    // Setting the text this way does not raise EventInputTextChanged, so an owner that checks the
    // text on that event has to check a default value itself.
    inputField->SetTextWithoutNotify(value);
}

const std::string& BaseUITextAdjustmentPopup::InputText() const {
    return inputField->GetText();
}

REGISTER_COMPONENT(BaseUITextAdjustmentPopup);

// ---- Name

void UINameAdjustmentPopup::Describe(Fields& fields) {
    BaseUITextAdjustmentPopup::Describe(fields);
    fields("validationIcon", validationIcon);
    fields("characterCountText", characterCountText);
}

void UINameAdjustmentPopup::Subscribe() {
    BaseUITextAdjustmentPopup::Subscribe();
    // The count is refreshed straight from the field, without waiting for the owner to populate
    // the popup again.
    inputField->EventValueChanged.Add(this, [this](const std::string&) { RefreshCharacterCount(); });
}

void UINameAdjustmentPopup::SetDefaultInputFieldText(const std::string& value) {
    BaseUITextAdjustmentPopup::SetDefaultInputFieldText(value);
    // The base sets the text silently, so the change handler does not run and the count would stay
    // at the old text.
    RefreshCharacterCount();
}

void UINameAdjustmentPopup::RefreshCharacterCount() {
    if (!characterCountText)
        return;
    // Without a limit there is nothing to count against, so the count is hidden rather than shown
    // alone.
    if (nameLengthLimit <= 0 || !inputField) {
        characterCountText->GetSceneObject()->SetActive(false);
        return;
    }
    // The field counts as it limits, so the figure reaches the limit exactly when the field stops taking letters.
    const int length = Utf16Length(inputField->GetText());
    std::string count = LocalizationHelper::GetLocalizedString(
        LocalizationKeys::MainMenu::PlayerProfile::NAME_CHARACTER_COUNT,
        std::vector<std::string>{std::to_string(length), std::to_string(nameLengthLimit)});
    // The warning style starts at the limit itself: with a limit of 12, a length of 11 is plain
    // and 12 is styled.
    if (length >= nameLengthLimit)
        TextStyleUtilities::ApplyStyleToString(count, "ColorStatusWarningText");
    characterCountText->GetSceneObject()->SetActive(true);
    characterCountText->SetText(count);
}

// A null model is logged and leaves the popup as it was. This overload hides the base Populate,
// which takes a reference, so the shared part has to be called by name.
void UINameAdjustmentPopup::Populate(const UINameAdjustmentPopupModel* model) {
    if (!model) {
        NAME_LOG.Error("Populate: Model can't be null.");
        return;
    }
    BaseUITextAdjustmentPopup::Populate(*model);
    // An icon needs both names; with either one empty it is hidden and its sprite is unloaded.
    const bool isShowIcon = !model->ValidationIconAtlasName.empty() && !model->ValidationIconSpriteName.empty();
    validationIcon->GetSceneObject()->SetActive(isShowIcon);
    if (SpriteLoader && isShowIcon)
        SpriteLoader->LoadSprite(validationIcon.Get(), model->ValidationIconAtlasName, model->ValidationIconSpriteName);
    else if (SpriteLoader)
        SpriteLoader->UnloadSprite(validationIcon.Get());
    confirmButton->SetInteractable(model->IsConfirmButtonInteractable);
    if (inputField && model->NameLengthLimit > 0)
        inputField->SetCharacterLimit(model->NameLengthLimit);
    nameLengthLimit = model->NameLengthLimit;
    // The refresh reads nameLengthLimit, so it has to follow the assignment above.
    RefreshCharacterCount();
}

void UINameAdjustmentPopup::Depopulate() {
    BaseUITextAdjustmentPopup::Depopulate();
    validationIcon->GetSceneObject()->SetActive(false);
    if (SpriteLoader)
        SpriteLoader->UnloadSprite(validationIcon.Get());
    // Confirming stays off until the next fill allows it.
    confirmButton->SetInteractable(false);
    nameLengthLimit = 0;
    if (characterCountText)
        characterCountText->GetSceneObject()->SetActive(false);
}

REGISTER_COMPONENT(UINameAdjustmentPopup);

// ---- Signature

void UISignatureAdjustmentPopup::Describe(Fields& fields) {
    BaseUITextAdjustmentPopup::Describe(fields);
    fields("characterCountText", characterCountText);
}

void UISignatureAdjustmentPopup::Populate(const UISignatureAdjustmentPopupModel* model) {
    if (!model) {
        SIGNATURE_LOG.Error("Populate: Model can't be null.");
        return;
    }
    BaseUITextAdjustmentPopup::Populate(*model);
    // Both limits are passed on as they are, 0 included, so each fill replaces the limits of the
    // one before.
    inputField->SetLineLimit(model->LineCountLimit);
    inputField->SetCharacterLimit(model->CharacterCountLimit);
    ShowTextOrHide(characterCountText, model->LocalizedCharacterCountText);
}

void UISignatureAdjustmentPopup::Depopulate() {
    BaseUITextAdjustmentPopup::Depopulate();
    // Zero lifts the limits, so those of the last signature do not stay on the field.
    inputField->SetLineLimit(0);
    inputField->SetCharacterLimit(0);
    if (characterCountText)
        characterCountText->GetSceneObject()->SetActive(false);
}

REGISTER_COMPONENT(UISignatureAdjustmentPopup);

} // namespace pellinor
