/*
 * Drives a button that has separate objects for its enabled and disabled looks, and fills both
 * from one model. `Populate` works in order: `SetInteractable` picks the look,
 * `SetActiveTextWithSpriteGroup` decides about the groups of icon and text, `SetLabels` writes the
 * texts, and the notification objects follow. `SetInteractable` can also be called alone later,
 * and then switches between contents that are already in place. Pointer down and up only toggle an
 * optional pressed object.
 */
#include "game/ui/widgets/ui_generic_secondary_button.h"

#include "engine/ui/image.h"
#include "game/foundation/logging.h"
#include "game/services/localization/localized_components.h"

namespace pellinor {
namespace {

constexpr Logger LOG;

void SetFinishedText(Text& label, const std::string& text) {
    // A key from an earlier model would come back with the next change of language.
    if (label.GetComponent<LocalizedText>())
        LocalizationHelper::ClearLocalizedTextValues(&label);
    label.SetText(text);
}

} // namespace

REGISTER_COMPONENT(UIGenericSecondaryButton);

UIGenericSecondaryButtonModel UIGenericSecondaryButtonModel::FromKey(const std::string& key,
                                                                     const std::vector<std::string>& parameters,
                                                                     bool isDisabled) {
    // The braces fill the first five fields by position, so the declaration order in the struct
    // must match: disabled flag, key, parameters, then key and parameters again for the disabled
    // look. The remaining fields keep their defaults.
    return {isDisabled, key, parameters, key, parameters};
}

UIGenericSecondaryButtonModel UIGenericSecondaryButtonModel::FromText(const std::string& text, bool isDisabled) {
    UIGenericSecondaryButtonModel model = FromKey(text, {}, isDisabled);
    // Without this flag `SetLabels` would hand the finished text to the localization lookup as a
    // key.
    model.IsButtonTextAlreadyLocalized = true;
    return model;
}

void UIGenericSecondaryButton::Describe(Fields& fields) {
    fields("button", button);
    fields("buttonText", buttonText);
    fields.Optional("textWithSpriteGroup", textWithSpriteGroup);
    fields("disabledButton", disabledButton);
    fields("disabledButtonText", disabledButtonText);
    fields.Optional("disableTextWithSpriteGroup", disableTextWithSpriteGroup);
    fields.Optional("pressButton", pressButton);
    fields.Optional("pressButtonText", pressButtonText);
    fields("normalNotification", normalNotification);
    fields("alternateNotification", alternateNotification);
    fields("notificationBlurBackground", notificationBlurBackground);
    fields.Optional("activeVFX", activeVFX);
    fields.Optional("disabledShadow", disabledShadow);
}

void UIGenericSecondaryButton::OnCreated() {
    button->ButtonClicked.Relay(this, EventButtonClicked);
}

void UIGenericSecondaryButton::Populate(const UIGenericSecondaryButtonModel& model) {
    // This leaves both groups hidden, because its second argument defaults to false, so the call
    // that shows one of them has to come after it.
    SetInteractable(!model.IsButtonDisabled);
    SetActiveTextWithSpriteGroup(model.IsButtonDisabled, model.IsUsingTextWithSpriteGroup,
                                 model.TextWithSpriteGroupModel);
    SetLabels(model);
    normalNotification->SetActive(model.IsNormalNotificationActive);
    alternateNotification->SetActive(model.IsAlternateNotificationActive);
    notificationBlurBackground->SetActive(model.IsNormalNotificationActive || model.IsAlternateNotificationActive);
    if (model.ButtonSFXType != GameButtonSFXTypeEnum::None)
        button->SetSFXType(model.ButtonSFXType);
}

void UIGenericSecondaryButton::SetLabels(const UIGenericSecondaryButtonModel& model) {
    if (model.IsButtonTextAlreadyLocalized) {
        SetFinishedText(*buttonText, model.ButtonTextKey);
        SetFinishedText(*disabledButtonText, model.DisabledButtonTextKey);
        return;
    }
    // An empty key leaves its label as it was, whereas the finished text above is written even
    // when empty.
    if (!model.ButtonTextKey.empty())
        LocalizationHelper::SetLocalizedText(buttonText, model.ButtonTextKey, model.ButtonTextParam);
    if (!model.DisabledButtonTextKey.empty())
        LocalizationHelper::SetLocalizedText(disabledButtonText, model.DisabledButtonTextKey,
                                             model.DisabledButtonTextParam);
}

void UIGenericSecondaryButton::SetInteractable(bool isInteractable, bool isUsingTextWithSpriteGroup) {
    button->SetInteractable(isInteractable);
    disabledButton->SetActive(!isInteractable);
    // Exactly one of the two labels shows in plain mode; in group mode both are hidden and
    // `ShowGroups` shows one group instead.
    buttonText->SetActive(isInteractable && !isUsingTextWithSpriteGroup);
    disabledButtonText->SetActive(!isInteractable && !isUsingTextWithSpriteGroup);
    ShowGroups(!isInteractable, isUsingTextWithSpriteGroup);
    if (activeVFX)
        activeVFX->SetActive(isInteractable);
    if (disabledShadow)
        if (const Ref<Image> face = button->GetSceneObject()->GetComponent<Image>()) {
            // Noted once, before the first overwrite. Read again later, the face could already
            // carry `disabledShadow`, and the enabled look would never get its own shadow back.
            if (!enabledShadow)
                enabledShadow = face->Shadow();
            face->SetShadow(isInteractable ? *enabledShadow : *disabledShadow);
        }
}

void UIGenericSecondaryButton::ShowGroups(bool isDisable, bool isUsingTextWithSpriteGroup) {
    const auto show = [this](UITextWithSpriteGroup* group, std::string_view name, bool isShown) {
        if (group)
            group->SetActive(isShown);
        else
            LOG.Error("gameObject {} is missing {} ref", GetSceneObject()->Name(), name);
    };
    show(textWithSpriteGroup, "textWithSpriteGroup", isUsingTextWithSpriteGroup && !isDisable);
    show(disableTextWithSpriteGroup, "disableTextWithSpriteGroup", isUsingTextWithSpriteGroup && isDisable);
}

void UIGenericSecondaryButton::SetActiveTextWithSpriteGroup(bool isDisable, bool isUsingTextWithSpriteGroup,
                                                            const std::optional<UITextWithSpriteGroupModel>& model) {
    ShowGroups(isDisable, isUsingTextWithSpriteGroup);
    // Only the group on show is filled. If `SetInteractable` flips the look afterwards, the other
    // group appears with whatever it last held.
    if (model && isUsingTextWithSpriteGroup && textWithSpriteGroup && disableTextWithSpriteGroup)
        (isDisable ? disableTextWithSpriteGroup : textWithSpriteGroup)->Populate(*model);
}

void UIGenericSecondaryButton::OnPointerDown(PointerEventData& eventData) {
    if (!pressButton)
        return;
    // Copied at each press, so the pressed object repeats the enabled label even after `SetLabels`
    // changed it.
    if (pressButtonText)
        pressButtonText->SetText(buttonText->GetText());
    pressButton->SetActive(true);
}

void UIGenericSecondaryButton::OnPointerUp(PointerEventData& eventData) {
    if (pressButton)
        pressButton->SetActive(false);
}

} // namespace pellinor
