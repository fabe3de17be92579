/*
 * Drives three settings controls: a checkbox, a dropdown with a tooltip button, and a volume row
 * with a slider and a mute toggle. Each listens to its input widgets and passes changes on as
 * events, while Populate sets the values without reporting a change. Listeners are added in Init
 * or Subscribe and taken off by the matching Dispose or Unsubscribe.
 */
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

// State and look change before the event goes out, so its listeners already find the new value in
// place.
void UISettingCheckbox::OnClicked() {
    isChecked = !isChecked;
    UpdateLook();
    EventCheckboxToggled(isChecked);
}

// Adds no click listener; that is Init's part.
void UISettingCheckbox::Populate(const UISettingCheckboxModel& model) {
    isChecked = model.IsChecked;
    LocalizationHelper::SetLocalizedText(text.Get(), model.TextLocalizationKey);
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
    // Options go in before the value, since the index selects among them; setting it without
    // notifying keeps a refill from looking like the player's choice.
    dropdown->ShowOptions(model.DropdownKeys, model.DropdownTexts);
    dropdown->SetValueWithoutNotify(model.DropdownActiveIndex);
    tooltipButton->SetActive(model.HasTooltip);
    tooltipLocalizationKey = model.TooltipLocalizationKey;
}

void UISettingsDropdown::Depopulate() {
    dropdown->SetLocalizedOptions({});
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

namespace {

const Color VOLUME_FILL_COLOR = Color::FromHex(0x5BD6F2);
/// The grey of a muted volume.
const Color MUTED_VOLUME_FILL_COLOR = Color::FromHex(0x65719A);

} // namespace

void UISettingsVolumeRow::Describe(Fields& fields, std::string_view sliderName, std::string_view muteToggleName,
                                   std::string_view mutedMarkerName) {
    fields(sliderName, slider);
    fields(muteToggleName, muteToggle);
    fields(mutedMarkerName, mutedMarker);
}

// The callbacks hold references to the row and to both events, so all three must stay alive and in
// place until Unsubscribe is called with the same owner.
void UISettingsVolumeRow::Subscribe(Object* owner, Event<float>& volumeChanged, Event<bool>& muteChanged) {
    slider->EventValueChanged.Add(owner, [&volumeChanged](float value) { volumeChanged(value); });
    muteToggle->EventToggleValueChanged.Add(owner, [this, &muteChanged](bool isMuted) {
        ApplyMuteLook(isMuted);
        muteChanged(isMuted);
    });
}

// Accepts a missing slider or toggle, whereas Subscribe and Populate need both.
void UISettingsVolumeRow::Unsubscribe(const Object* owner) {
    if (slider)
        slider->EventValueChanged.Remove(owner);
    if (muteToggle)
        muteToggle->EventToggleValueChanged.Remove(owner);
}

void UISettingsVolumeRow::Populate(const std::pair<float, bool>& value) {
    slider->SetValueWithoutNotify(value.first);
    muteToggle->SetIsOnWithoutNotify(value.second);
    // The toggle was set without notifying, so its callback won't update the look; that is done
    // here.
    ApplyMuteLook(value.second);
}

// Changes only the marker and the fill colour; the slider keeps its value, so unmuting shows the
// earlier volume again.
void UISettingsVolumeRow::ApplyMuteLook(bool isMuted) const {
    mutedMarker->SetActive(isMuted);
    slider->SetFillColor(isMuted ? MUTED_VOLUME_FILL_COLOR : VOLUME_FILL_COLOR);
}

} // namespace pellinor
