/*
 * Declares the pause popup, the base of its tab panels and the container that holds it. The popup
 * makes no decisions about the battle: taps leave it as events, and its owner calls back to select
 * a tab, show the buttons or change the auto machina icon. Initialize has to run before tabs are
 * selected or taps are reported, and Dispose ends both.
 */
#pragma once

#include "game/combat/presentation/pause/gameplay_pause_state_type_enum.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/game_toggle.h"

namespace pellinor {

// Declared only, as the popup just keeps references to them. The overview panel's header includes
// this one for its base class, so including it here would make a circle.
class UIPausePopupMachinaPanel;
class UIPausePopupOverviewPanel;
class UIPausePopupSettingPanel;
class UIPausePopupSquadPanel;

/// The common ground of the four tab panels of the pause popup.
class BaseUIPausePopupPanel : public Component {
public:
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
};

/// The battle's pause popup: four tabs, and the resume, restart and forfeit buttons.
class UIPausePopupPanel : public Component {
public:
    // Raised for the tab that was turned on, never for the one turned off.
    Event<GameplayPauseStateTypeEnum> EventTabClicked;
    Event<> EventBackgroundButtonClicked;
    Event<> EventCloseButtonClicked;
    Event<> EventResumeButtonClicked;
    Event<> EventRestartButtonClicked;
    Event<> EventForfeitButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    // Shows or hides the whole group; SetRestartButtonActive below works on the restart button
    // alone, whatever the group's state.
    void ShowButtonGroup() { buttonGroup->SetActive(true); }
    void HideButtonGroup() { buttonGroup->SetActive(false); }
    void SetRestartButtonActive(bool isActive) { restartButton->GetSceneObject()->SetActive(isActive); }
    /// Switching a tab on raises its click, unless it is on already.
    void ResetPausePopupTabState(GameplayPauseStateTypeEnum tabState);
    void UpdateAutoMachinaStatusIcon(bool isOn);
    // A false value is ignored, so only turning a tab on has an effect.
    void OnTabToggleValueChanged(bool isOn, GameplayPauseStateTypeEnum tabState);

    const Ref<UIPausePopupOverviewPanel>& UIOverviewPanel() const { return uiOverviewPanel; }
    // The squad and machina panels are optional fields, so these two references may be null and
    // callers have to check them.
    const Ref<UIPausePopupSquadPanel>& UISquadPanel() const { return uiSquadPanel; }
    const Ref<UIPausePopupMachinaPanel>& UIMachinaPanel() const { return uiMachinaPanel; }
    const Ref<UIPausePopupSettingPanel>& UISettingPanel() const { return uiSettingPanel; }
    bool IsButtonGroupShown() const { return buttonGroup->IsActiveSelf(); }

private:
    // Covers the toggles in toggleToStateTypeMapper and the five buttons. A toggle added to the
    // class but not to that list would raise no tab click.
    void Subscribe();
    void Unsubscribe();
    void OnBackgroundClicked() { EventBackgroundButtonClicked(); }
    void OnCloseClicked() { EventCloseButtonClicked(); }
    void OnResumeClicked() { EventResumeButtonClicked(); }
    void OnRestartClicked() { EventRestartButtonClicked(); }
    void OnForfeitClicked() { EventForfeitButtonClicked(); }

    Ref<ToggleWithEvent> overviewTabToggle;
    Ref<ToggleWithEvent> squadTabToggle;
    Ref<ToggleWithEvent> machinaTabToggle;
    Ref<ToggleWithEvent> settingTabToggle;
    Ref<UIPausePopupOverviewPanel> uiOverviewPanel;
    Ref<UIPausePopupSquadPanel> uiSquadPanel;
    Ref<UIPausePopupMachinaPanel> uiMachinaPanel;
    Ref<UIPausePopupSettingPanel> uiSettingPanel;
    Ref<ButtonWithEvent> backgroundButton;
    Ref<ButtonWithEvent> closeButton;
    Ref<ButtonWithEvent> resumeButton;
    Ref<ButtonWithEvent> restartButton;
    Ref<ButtonWithEvent> forfeitButton;
    Ref<SceneObject> buttonGroup;
    // Exactly one of the two icons is on after UpdateAutoMachinaStatusIcon.
    Ref<SceneObject> enabledAutoMachinaIcon;
    Ref<SceneObject> disabledAutoMachinaIcon;
    /// Each tab toggle and the tab it opens.
    std::vector<std::pair<Ref<ToggleWithEvent>, GameplayPauseStateTypeEnum>> toggleToStateTypeMapper;
};

/// Holds the pause popup on the battle's overlay canvas.
class UIPopupContainer : public Component {
public:
    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();
    void OpenPausePopup();
    void ClosePausePopup();

    const Ref<UIPausePopupPanel>& PausePopup() const { return pausePopup; }

private:
    // These switch the container's own object, while Open and Close switch the popup inside it;
    // the popup is visible only with both on.
    void EnablePopupPanel() { SetActive(true); }
    void DisablePopupPanel() { SetActive(false); }

    Ref<UIPausePopupPanel> pausePopup;
};

} // namespace pellinor
