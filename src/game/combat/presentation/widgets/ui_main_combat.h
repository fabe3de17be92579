/*
 * Declares the battle screen and the drop area that cancels an aimed skill. Callers run Initialize
 * first, then steer the screen through small show, hide and set methods, and listen to its events
 * for what the player pressed. Most of the show and hide pairs fire a trigger on one of four
 * animators, so they start a transition and return without waiting for it. The accessors hand out
 * the child widgets, so that callers can also reach them directly.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/combat/battle/time_controller.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/ui_kit.h"

namespace engine {
class CanvasGroup;
}

namespace pellinor {

// These types are only named here, so the source file has to include their headers before it calls
// into them.
class UICharacterFlashSkillPanel;
class UIGameplaySong;
class UIGameplayTimer;
class UIMachinaSkillPanel;
class UISettingsGroup;
class UISkipCutsceneButton;

/// Where a flash skill that is being aimed is dropped to call it off. It shows only while a skill is aimed.
class UIReleaseToCancelArea : public Component {
public:
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
};

/// The screen over a running battle: the squad's portraits, the machina wheel, the stage's name and enemies left,
/// the timer, the music credit and the battle's buttons. It raises what the player presses and holds no rules.
class UIMainCombat : public BaseUIPage {
public:
    // The keys repeat because each set belongs to its own animator: "Show" on the panel and "Show"
    // on the settings do not meet. The stage data and the stage name share one animator, so the
    // name needs keys of its own. ShowAsAfterStartSequence also uses some of these keys as state
    // names, so a trigger and its state must be renamed together.
    static constexpr std::string_view SHOW_UI_PANEL_TRIGGER_KEY = "Show";
    static constexpr std::string_view HIDE_UI_PANEL_TRIGGER_KEY = "Hide";
    static constexpr std::string_view DISABLE_INTERACTABLE_TRIGGER_KEY = "Disable";
    static constexpr std::string_view SHOW_STAGE_DATA_TRIGGER_KEY = "Show";
    static constexpr std::string_view HIDE_STAGE_DATA_TRIGGER_KEY = "Hide";
    static constexpr std::string_view SHOW_STAGE_NAME_TRIGGER_KEY = "ShowStageName";
    static constexpr std::string_view HIDE_STAGE_NAME_TRIGGER_KEY = "HideStageName";
    static constexpr std::string_view SHOW_SETTING_TRIGGER_KEY = "Show";
    static constexpr std::string_view HIDE_SETTING_TRIGGER_KEY = "Hide";
    static constexpr std::string_view SHOW_CHARACTER_GROUP_TRIGGER_KEY = "Show";
    static constexpr std::string_view HIDE_CHARACTER_GROUP_TRIGGER_KEY = "Hide";

    Event<> EventPauseButtonClicked;
    Event<> EventAutoButtonClicked;
    // Carries the level shown at the moment of the click, not the next one. The new level comes
    // back through UpdateGameSpeed.
    Event<CombatSpeedLevel> EventCombatSpeedLevelUpdated;
    Event<> EventFlashSkillBlockerClicked;
    Event<> EventSkipCutsceneButtonClicked;

    void Describe(Fields& fields) override;
    // Call it before ShowUIComponents or HideUIComponents, which work on the list it builds.
    void Initialize();
    void Dispose();

    // Switches the whole screen at once through the canvas group, without an animation; ShowPanel
    // and HidePanel animate instead.
    void ShowRootCanvasGroup();
    void HideRootCanvasGroup();
    void ShowPanel() { Trigger(panelAnimator, SHOW_UI_PANEL_TRIGGER_KEY); }
    void HidePanel() { Trigger(panelAnimator, HIDE_UI_PANEL_TRIGGER_KEY); }
    void DisableInteractable() { Trigger(panelAnimator, DISABLE_INTERACTABLE_TRIGGER_KEY); }
    void ShowStageData() { Trigger(stageDataAnimator, SHOW_STAGE_DATA_TRIGGER_KEY); }
    void HideStageData() { Trigger(stageDataAnimator, HIDE_STAGE_DATA_TRIGGER_KEY); }
    void ShowStageName() { Trigger(stageDataAnimator, SHOW_STAGE_NAME_TRIGGER_KEY); }
    void HideStageName() { Trigger(stageDataAnimator, HIDE_STAGE_NAME_TRIGGER_KEY); }
    void ShowSetting() { Trigger(settingAnimator, SHOW_SETTING_TRIGGER_KEY); }
    void HideSetting() { Trigger(settingAnimator, HIDE_SETTING_TRIGGER_KEY); }
    void ShowCharacterGroup() { Trigger(characterGroupAnimator, SHOW_CHARACTER_GROUP_TRIGGER_KEY); }
    void HideCharacterGroup() { Trigger(characterGroupAnimator, HIDE_CHARACTER_GROUP_TRIGGER_KEY); }
    // Switches the stage data's object off directly, where HideStageData only plays its animation.
    void DisableStageData();
    /// Sets the panel, the stage data, the buttons and the portraits at once where the start-of-stage sequence leaves
    /// them: all shown, with the stage's name gone.
    void ShowAsAfterStartSequence();
    void SetRemainingEnemyText(const std::string& text);
    void SetStageName(const std::string& text);
    void ShowMachinaPanel();
    void HideMachinaPanel();
    // Only stores the flag. A panel that is already visible stays so until HideMachinaPanel or
    // HideUIComponents is called, and clearing the flag does not show it.
    void SetMachinaSkillPanelDisableStatus(bool isDisable) { isDisableMachinaPanel = isDisable; }
    void ShowCancelSkillButton();
    void HideCancelButton();
    void SetFlashSkillCharacterInputStatus(const std::string& characterId, bool isActive);
    void SetMachinaSkillCharacterInputStatus(Guid characterUId, bool isActive);
    void UpdateGameSpeed(CombatSpeedLevel level);
    void ShowUIComponents();
    void HideUIComponents();

    const Ref<engine::CanvasGroup>& RootCanvas() const { return rootCanvas; }
    const Ref<UICharacterFlashSkillPanel>& UIFlashSkillPanel() const { return uiFlashSkillPanel; }
    // The accessor has the same name as the class, and inside this class it hides the type's name.
    // The pellinor:: prefix is what lets the return type and the field below still name the class;
    // UISettingsGroup needs it for the same reason.
    const Ref<pellinor::UIMachinaSkillPanel>& UIMachinaSkillPanel() const { return uiMachinaSkillPanel; }
    const Ref<UIReleaseToCancelArea>& CancelButton() const { return cancelButton; }
    const Ref<UISkipCutsceneButton>& SkipCutsceneButton() const { return skipCutsceneButton; }
    const Ref<pellinor::UISettingsGroup>& UISettingsGroup() const { return uiSettingsGroup; }
    const Ref<UIGameplayTimer>& GameplayTimer() const { return gameplayTimer; }
    const Ref<UIGameplaySong>& GameplaySong() const { return gameplaySong; }
    const Ref<Animator>& PanelAnimator() const { return panelAnimator; }
    const Ref<Animator>& StageDataAnimator() const { return stageDataAnimator; }
    const Ref<Animator>& SettingAnimator() const { return settingAnimator; }
    const Ref<Animator>& CharacterGroupAnimator() const { return characterGroupAnimator; }

private:
    static void Trigger(const Ref<Animator>& animator, std::string_view trigger);
    void Subscribe();
    void Unsubscribe();
    void OnFlashSkillBlockerClicked() { EventFlashSkillBlockerClicked(); }
    void OnSkipCutsceneButtonClicked() { EventSkipCutsceneButtonClicked(); }

    Ref<engine::CanvasGroup> rootCanvas;
    Ref<UICharacterFlashSkillPanel> uiFlashSkillPanel;
    Ref<pellinor::UIMachinaSkillPanel> uiMachinaSkillPanel;
    Ref<UIReleaseToCancelArea> cancelButton;
    Ref<UISkipCutsceneButton> skipCutsceneButton;
    Ref<SceneObject> stageDataGroupObject;
    Ref<engine::Text> remainingEnemy;
    Ref<engine::Text> stageNameText;
    Ref<pellinor::UISettingsGroup> uiSettingsGroup;
    Ref<UIGameplayTimer> gameplayTimer;
    Ref<UIGameplaySong> gameplaySong;
    Ref<Animator> panelAnimator;
    Ref<Animator> stageDataAnimator;
    Ref<Animator> settingAnimator;
    Ref<Animator> characterGroupAnimator;
    // Filled by Initialize and emptied by Dispose: the flash skill panel, the settings group, the
    // stage data, the machina panel and the skip button. Entries may be null, so both loops over
    // it check them.
    std::vector<Ref<SceneObject>> hideDuringCutsceneObjects;
    // Read by ShowMachinaPanel and ShowUIComponents, the two ways in which this class shows the
    // machina panel.
    bool isDisableMachinaPanel = false;
};

} // namespace pellinor
