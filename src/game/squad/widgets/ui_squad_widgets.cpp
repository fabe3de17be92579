/*
 * Fills the small squad widgets with data and turns their button presses and toggles into events.
 * The widgets that take input attach their listeners in Initialize or Init and detach them in
 * Dispose, so those calls belong in pairs. The bond bar and the stage recommendation have no input
 * and only show what SetData hands them. Apart from the popup hiding itself on cancel or close,
 * what a press leads to is left to the listeners of the events.
 */
#include "game/squad/widgets/ui_squad_widgets.h"

#include "engine/animation/animator.h"
#include "engine/ui/ui_component.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

void UISquadBondLevel::Describe(Fields& fields) {
    fields("bondText", bondText);
    fields("slider", slider);
    fields("maxLevelObject", maxLevelObject);
}

void UISquadBondLevel::SetData(const UISquadPairModel* data) {
    // A null pair is valid input and hides the bar, just as a pair with one partner missing does.
    // The early return below also keeps the null pointer from being read.
    const bool isShown = data && data->FirstCharacter && data->SecondCharacter;
    GetSceneObject()->SetActive(isShown);
    if (!isShown)
        return;
    SetBondText(data->BondLocalizedString);
    SetSliderValue(data->CurrentBondLevelPercent);
    SetSliderColor(data->BondColor);
    SetEnableMaxLevelText(data->IsBondLevelMax);
}

REGISTER_COMPONENT(UISquadBondLevel);

void UISquadBonusElement::Describe(Fields& fields) {
    fields("button", button);
    fields("bonusText", bonusText);
    fields("tooltipObject", tooltipObject);
    fields("tooltipDesc", tooltipDesc);
    fields("bonusStatText", bonusStatText);
}

void UISquadBonusElement::Initialize() {
    // Removing first means a second Initialize still leaves one listener, so one press raises the
    // event once.
    ClearListener();
    AddListener();
}

void UISquadBonusElement::ClearListener() {
    if (button)
        button->ButtonClicked.Remove(this);
}

void UISquadBonusElement::AddListener() {
    // Unlike ClearListener, this needs the button reference to be set.
    button->ButtonClicked.Add(this, &UISquadBonusElement::OnClicked);
}

void UISquadBonusElement::SetBonusValue(int value) {
    bonusValue = value;
    SetBonusText(std::to_string(value));
}

void UISquadBonusElement::SetAndOpenTooltip(std::string_view localizationKey, const std::string& param,
                                            std::string_view statText) {
    // Both texts are filled in before the object is activated, so the tooltip does not appear with
    // the text of an earlier call.
    SetTooltipDescription(localizationKey, param);
    SetBonusStatText(statText);
    tooltipObject->SetActive(true);
}

void UISquadBonusElement::SetTooltipDescription(std::string_view localizationKey, const std::string& param) {
    tooltipDesc->SetText(LocalizationHelper::GetLocalizedString(localizationKey, std::vector<std::string>{param}));
}

REGISTER_COMPONENT(UISquadBonusElement);

void UISquadNumber::Describe(Fields& fields) {
    fields("toggle", toggle);
    fields("text", text);
    fields("canvasGroup", canvasGroup);
}

void UISquadNumber::Initialize(int numberIndex) {
    index = numberIndex;
    // Clear drops the listeners of everyone, not just this widget's. Anyone else who listens to
    // this toggle has to subscribe after Initialize.
    toggle->EventValueChanged.Clear();
    toggle->EventValueChanged.Add(this, &UISquadNumber::OnToggleValueChanged);
    // The index counts from 0 and the label from 1, so index 0 reads "1".
    SetText(std::to_string(numberIndex + 1));
    SetAlpha(UNSELECTED_ALPHA);
}

void UISquadNumber::Dispose() {
    if (toggle)
        toggle->EventValueChanged.Remove(this);
}

void UISquadNumber::OnToggleValueChanged(bool isOn) {
    // The alpha is set before the early return, so a repeated "on" still corrects the look even
    // though it announces nothing.
    SetAlpha(isOn ? SELECTED_ALPHA : UNSELECTED_ALPHA);
    if (isSelected && isOn)
        return;
    // Switching off clears the flag silently, which lets the next "on" be announced again.
    isSelected = isOn;
    if (isOn)
        EventSquadSelected(index);
}

void UISquadNumber::Toggle(bool isOn) {
    toggle->SetIsOn(isOn);
    // Called directly so the state is right even if SetIsOn raises no event. If it does raise one,
    // Toggle(true) gets here with isSelected already true, and the second call returns before
    // announcing.
    OnToggleValueChanged(isOn);
}

void UISquadNumber::SetAlpha(float alpha) {
    canvasGroup->SetAlpha(alpha);
}

REGISTER_COMPONENT(UISquadNumber);

void UISquadStageRecommendation::Describe(Fields& fields) {
    fields("levelText", levelText);
    fields("recommendElements", recommendElements);
}

void UISquadStageRecommendation::SetData(int level, const std::vector<Shared<Sprite>>& sprites) {
    SetLevelText(std::to_string(level));
    SetRecommendElements(sprites);
}

void UISquadStageRecommendation::SetRecommendElements(const std::vector<Shared<Sprite>>& sprites) {
    // The slots set the limit. With 3 slots and 2 sprites the third slot is hidden; with 3 slots
    // and 5 sprites the last two sprites are not shown.
    for (int i = 0; i < Count(recommendElements); ++i) {
        const bool isShown = i < Count(sprites);
        recommendElements[i]->GetSceneObject()->SetActive(isShown);
        if (isShown)
            recommendElements[i]->SetSprite(sprites[i]);
    }
}

// Drops the sprite references but leaves each slot's active state as it was.
void UISquadStageRecommendation::SetSpriteNull() {
    for (const Ref<Image>& image : recommendElements)
        if (image)
            image->SetSprite(nullptr);
}

REGISTER_COMPONENT(UISquadStageRecommendation);

void UIBlitzSquadButton::Describe(Fields& fields) {
    fields("selectButton", selectButton);
    fields("selectedIndicator", selectedIndicator);
}

void UIBlitzSquadButton::Init(int buttonIndex) {
    index = buttonIndex;
    Subscribe();
}

void UIBlitzSquadButton::Subscribe() {
    selectButton->ButtonClicked.Add(this, &UIBlitzSquadButton::OnClicked);
}

void UIBlitzSquadButton::Unsubscribe() {
    if (selectButton)
        selectButton->ButtonClicked.Remove(this);
}

REGISTER_COMPONENT(UIBlitzSquadButton);

void UISquadConfirmPopup::Describe(Fields& fields) {
    fields("confirmButton", confirmButton);
    fields("discardButton", discardButton);
    fields("cancelButton", cancelButton);
    fields("closeButton", closeButton);
    // The animator may be absent, which is why TogglePopup tests it before use.
    fields.Optional("animator", animator);
}

void UISquadConfirmPopup::Initialize() {
    confirmButton->ButtonClicked.Add(this, &UISquadConfirmPopup::OnConfirm);
    discardButton->ButtonClicked.Add(this, &UISquadConfirmPopup::OnDiscard);
    cancelButton->ButtonClicked.Add(this, &UISquadConfirmPopup::OnClose);
    closeButton->ButtonClicked.Add(this, &UISquadConfirmPopup::OnClose);
}

// Cancel and close only take the question away; neither keeps nor discards anything.
void UISquadConfirmPopup::OnClose() {
    TogglePopup(false);
}

void UISquadConfirmPopup::TogglePopup(bool isShow) {
    // The object is activated before the trigger is set, so the animator is on an active object
    // when it receives it. Hiding sets no trigger and takes effect at once.
    GetSceneObject()->SetActive(isShow);
    if (animator && isShow)
        animator->SetTrigger(showTriggerKey);
}

void UISquadConfirmPopup::Dispose() {
    // Walks over pointers to the members, so the references are not copied; a button that is not
    // set is skipped.
    for (const Ref<ButtonWithEvent>* button : {&confirmButton, &discardButton, &cancelButton, &closeButton})
        if (*button)
            (*button)->ButtonClicked.Remove(this);
}

REGISTER_COMPONENT(UISquadConfirmPopup);

} // namespace pellinor
