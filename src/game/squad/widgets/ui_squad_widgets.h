/*
 * Declares the squad screen's widgets, each a component that holds references to scene objects and
 * exposes setters and events. The owner pushes state in through the setters and subscribes to the
 * public events to learn of input. The private click handlers just pass the press on, so changes
 * such as opening a tooltip or marking a selection wait for the owner to call back. The inline
 * setters use their references without a null check, so those must be set first.
 */
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/squad/squad_ui_models.h"

namespace engine {
class Animator;
class CanvasGroup;
} // namespace engine

namespace pellinor {

class ButtonWithEvent;

/// The bond bar between the two partners of a pair; shown only when both are there.
class UISquadBondLevel : public Component {
public:
    void Describe(Fields& fields) override;
    // Accepts null, which hides the bar.
    void SetData(const UISquadPairModel* data);
    void SetBondText(std::string_view text) { bondText->SetText(text); }
    void SetSliderValue(float value) { slider->SetFillAmount(value); }
    void SetSliderColor(Color color) { slider->SetColor(color); }
    void SetEnableMaxLevelText(bool isEnabled) { maxLevelObject->SetActive(isEnabled); }

private:
    Ref<Text> bondText;
    Ref<Image> slider;
    Ref<SceneObject> maxLevelObject;
};

/// The element-bonus badge of a squad, with the tooltip that explains it.
class UISquadBonusElement : public Component {
public:
    // Raised on each press of the badge. The press does not open the tooltip; the listener does
    // that with SetAndOpenTooltip, since it has the texts.
    Event<> EventBonusElementButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose() { ClearListener(); }
    void ClearListener();
    void AddListener();
    void SetBonusValue(int value);
    void SetBonusText(std::string_view text) { bonusText->SetText(text); }
    // The key and its single parameter make up the description; statText is shown as given,
    // without localization.
    void SetAndOpenTooltip(std::string_view localizationKey, const std::string& param, std::string_view statText);
    void SetTooltipDescription(std::string_view localizationKey, const std::string& param);
    void SetBonusStatText(std::string_view text) { bonusStatText->SetText(text); }
    void CloseTooltip() { tooltipObject->SetActive(false); }

private:
    void OnClicked() { EventBonusElementButtonClicked(); }

    Ref<ButtonWithEvent> button;
    Ref<Text> bonusText;
    Ref<SceneObject> tooltipObject;
    Ref<Text> tooltipDesc;
    Ref<Text> bonusStatText;
    int bonusValue = 0;
};

/// One preset tab of the squad display; tabs count from 1.
class UISquadNumber : public Component {
public:
    static constexpr float SELECTED_ALPHA = 1.0f;
    static constexpr float UNSELECTED_ALPHA = 0.6f;

    // Carries the zero-based index given to Initialize, not the number on the label: the tab
    // labelled "3" sends 2.
    Event<int> EventSquadSelected;

    void Describe(Fields& fields) override;
    // Takes a zero-based index and shows the tab as unselected until it is toggled on.
    void Initialize(int index);
    void Dispose();
    /// A selection is announced once.
    void Toggle(bool isOn);
    void SetText(std::string_view value) { text->SetText(value); }
    void SetAlpha(float alpha);
    void SetActiveNumber(bool isActive) { GetSceneObject()->SetActive(isActive); }
    int Index() const { return index; }

private:
    void OnToggleValueChanged(bool isOn);

    Ref<engine::Toggle> toggle;
    Ref<Text> text;
    Ref<engine::CanvasGroup> canvasGroup;
    int index = 0;
    // The last state handled. It tells a new selection from a repeated one, so that only the new
    // one raises EventSquadSelected.
    bool isSelected = false;
};

/// The recommended level and elements of the stage.
class UISquadStageRecommendation : public Component {
public:
    void Describe(Fields& fields) override;
    void SetData(int level, const std::vector<Shared<Sprite>>& sprites);
    // Hides the slots that have no sprite and ignores sprites beyond the last slot.
    void SetRecommendElements(const std::vector<Shared<Sprite>>& sprites);
    void SetLevelText(std::string_view value) { levelText->SetText(value); }
    void SetSpriteNull();

private:
    Ref<Text> levelText;
    // The slots laid out in the scene; their number caps how many elements can be shown.
    std::vector<Ref<Image>> recommendElements;
};

/// One blitz squad selector.
class UIBlitzSquadButton : public Component {
public:
    // Carries the index given to Init.
    Event<int> EventSelectButtonClicked;

    void Describe(Fields& fields) override;
    void Init(int buttonIndex);
    // Paired with Unsubscribe. Init already calls it, so a caller needs it only after an
    // Unsubscribe.
    void Subscribe();
    void Unsubscribe();
    void Dispose() { Unsubscribe(); }
    // A press does not move the indicator; the owner sets it on each button, switching off the old
    // one as well as marking the new.
    void SetIsSelected(bool isSelected) { selectedIndicator->SetActive(isSelected); }

private:
    void OnClicked() { EventSelectButtonClicked(index); }

    Ref<ButtonWithEvent> selectButton;
    Ref<SceneObject> selectedIndicator;
    int index = 0;
};

/// The draft's keep-or-discard question about unsaved changes.
class UISquadConfirmPopup : public Component {
public:
    static constexpr std::string_view showTriggerKey = "popup-show";
    static constexpr std::string_view hideTriggerKey = "popup-hide";

    // Neither this event nor the discard event hides the popup. The listener calls
    // TogglePopup(false) once it has acted.
    Event<> EventConfirmChangeButtonClicked;
    Event<> EventDiscardChangeButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize();
    void TogglePopup(bool isShow);
    void Dispose();
    // Reads the scene object's own active flag, so there is no separate "shown" state to keep in
    // step.
    bool IsShown() const { return GetSceneObject()->IsActiveSelf(); }

private:
    void OnConfirm() { EventConfirmChangeButtonClicked(); }
    void OnDiscard() { EventDiscardChangeButtonClicked(); }
    void OnClose();

    Ref<ButtonWithEvent> confirmButton;
    Ref<ButtonWithEvent> discardButton;
    Ref<ButtonWithEvent> cancelButton;
    Ref<ButtonWithEvent> closeButton;
    // Optional; without it the popup appears with no animation.
    Ref<engine::Animator> animator;
};

} // namespace pellinor
