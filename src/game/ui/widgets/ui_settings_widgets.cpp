#include "game/ui/widgets/ui_settings_widgets.h"

namespace pellinor {

REGISTER_COMPONENT(UISettingCheckbox);
REGISTER_COMPONENT(UISettingsDropdown);

void UISettingCheckbox::Describe(Fields& fields) {
    fields("checkboxButton", checkboxButton);
    fields.Optional("checkboxImage", checkboxImage);
    fields.Optional("checkedSprite", checkedSprite);
    fields.Optional("uncheckedSprite", uncheckedSprite);
    fields.Optional("checkedMark", checkedMark);
    fields("text", text);
}

void UISettingCheckbox::UpdateLook() {
    if (checkboxImage)
        checkboxImage->SetSprite(isChecked ? checkedSprite : uncheckedSprite);
    if (checkedMark)
        checkedMark->SetActive(isChecked);
}

void UISettingCheckbox::Init(bool checked) {
    isChecked = checked;
    UpdateLook();
    if (checkboxButton)
        checkboxButton->ButtonClicked.Add(this, &UISettingCheckbox::OnClicked);
}

void UISettingCheckbox::OnClicked() {
    isChecked = !isChecked;
    UpdateLook();
    EventCheckboxToggled(isChecked);
}

void UISettingCheckbox::Populate(const UISettingCheckboxModel& model) {
    isChecked = model.IsChecked;
    text->SetText(model.TextLocalizationKey);
    UpdateLook();
}

void UISettingCheckbox::Depopulate() {
    if (checkboxButton)
        checkboxButton->ClearListener();
}

void UISettingCheckbox::Dispose() {
    if (checkboxButton)
        checkboxButton->ButtonClicked.Remove(this);
}

void UISettingsDropdown::Describe(Fields& fields) {
    fields("dropdown", dropdown);
    fields("tooltipButton", tooltipButton);
}

void UISettingsDropdown::Init() {
    dropdown->AddListener(Bind(this, &UISettingsDropdown::OnValueChanged));
    tooltipButton->ButtonClicked.Add(this, &UISettingsDropdown::OnTooltipButtonClicked);
}

void UISettingsDropdown::OnTooltipButtonClicked() {
    EventTooltipButtonClicked(tooltipLocalizationKey, tooltipButton->GetTransform()->Position());
}

void UISettingsDropdown::Populate(const UISettingsDropdownModel& model) {
    dropdown->ClearOptions();
    dropdown->AddOptions(model.DropdownTexts);
    dropdown->SetValueWithoutNotify(model.DropdownActiveIndex);
    tooltipButton->SetActive(model.HasTooltip);
    tooltipLocalizationKey = model.TooltipLocalizationKey;
}

void UISettingsDropdown::Depopulate() {
    dropdown->ClearOptions();
    tooltipLocalizationKey.clear();
}

void UISettingsDropdown::SetInteractable(bool isInteractable) {
    dropdown->SetInteractable(isInteractable);
}

void UISettingsDropdown::Dispose() {
    if (dropdown)
        dropdown->RemoveListener(this);
    if (tooltipButton)
        tooltipButton->ButtonClicked.Remove(this);
}

} // namespace pellinor
