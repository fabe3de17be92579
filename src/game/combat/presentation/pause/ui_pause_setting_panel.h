/*
 * Splits the settings tab of the pause popup into a panel that holds the controls and a visualizer
 * that deals with the battle side. Values go down to the panel as one
 * UIPausePopupSettingPanelModel, and changes come back up through events. The panel speaks in
 * floats, flags and dropdown indexes, while the visualizer's cut-scene and camera events carry an
 * enum and a bool, so listeners outside the tab need not know the order of the dropdown entries.
 */
#pragma once

#include "game/combat/battle/cutscene_play_mode_enum.h"
#include "game/combat/presentation/pause/gameplay_pause_visualizers.h"
#include "game/ui/widgets/game_toggle.h"
#include "game/ui/widgets/ui_settings_widgets.h"

namespace engine {
class Slider;
}

namespace pellinor {

class MixerSoundManager;

struct UIPausePopupSettingPanelModel {
    std::pair<float, bool> MasterVolumeValue;
    std::pair<float, bool> BGMVolumeValue;
    std::pair<float, bool> SFXVolumeValue;
    std::pair<float, bool> VoiceVolumeValue;
    UISettingsDropdownModel CutsceneOptionModel;
    UISettingsDropdownModel CameraShakingModel;
    UISettingCheckboxModel OnceADayModel;
};

/// The settings tab: four volumes with their mutes, the skill cut-scene option with its once-a-day box, and camera
/// shaking. It reports every change as it is made.
class UIPausePopupSettingPanel : public BaseUIPausePopupPanel {
public:
    Event<float> EventMasterVolumeChanged;
    Event<float> EventBGMVolumeChanged;
    Event<float> EventSFXVolumeChanged;
    Event<float> EventVoiceVolumeChanged;
    Event<bool> EventMasterVolumeMuteChanged;
    Event<bool> EventBGMVolumeMuteChanged;
    Event<bool> EventSFXVolumeMuteChanged;
    Event<bool> EventVoiceVolumeMuteChanged;
    // Carries the dropdown index, not a play mode; GameplayPauseSettingVisualizer has the event of
    // the same name that carries a CutscenePlayModeEnum.
    Event<int> EventCutsceneOptionChanged;
    Event<int> EventCameraShakingOptionChanged;
    Event<bool> EventOnceADayToggled;

    void Describe(Fields& fields) override;
    /// Moves the controls without raising anything.
    void Populate(const UIPausePopupSettingPanelModel& model);
    void Depopulate();
    void SetInteractableCutsceneOption(bool isInteractable);
    // Switches off the container object rather than the row's controls, so voiceContainer must be
    // set before this is called.
    void DisableVoiceSetting() { voiceContainer->SetActive(false); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    // The pointers lead to this panel's own members, so they must not outlive it. The order is
    // master, bgm, sfx, voice, and code that pairs the rows with another list by position depends
    // on it.
    std::array<UISettingsVolumeRow*, 4> Rows() { return {&master, &bgm, &sfx, &voice}; }

    UISettingsVolumeRow master, bgm, sfx, voice;
    Ref<SceneObject> voiceContainer;
    Ref<UISettingsDropdown> cutsceneOptionDropdown;
    Ref<UISettingsDropdown> cameraShakingOptionDropdown;
    Ref<UISettingCheckbox> onceADayCheckbox;
};

/// Fills the settings tab from the sound layer and the battle settings and passes its changes on in their terms.
class GameplayPauseSettingVisualizer : public BaseGameplayPauseVisualizer {
public:
    Event<float> EventMasterVolumeChanged;
    Event<float> EventBGMVolumeChanged;
    Event<float> EventSFXVolumeChanged;
    Event<float> EventVoiceVolumeChanged;
    Event<bool> EventMasterVolumeMuteChanged;
    Event<bool> EventBGMVolumeMuteChanged;
    Event<bool> EventSFXVolumeMuteChanged;
    Event<bool> EventVoiceVolumeMuteChanged;
    Event<CutscenePlayModeEnum> EventCutsceneOptionChanged;
    Event<bool> EventCameraShakingOptionChanged;
    Event<bool> EventOnceADayToggled;

    void Init();
    void Dispose();
    Ref<BaseUIPausePopupPanel> BaseUIPanel() const override { return uiPanel; }
    void SetUIComponent(UIPausePopupPanel* uiPausePanel) override;
    void ResetUIComponent() override;
    void Populate(CutscenePlayModeEnum currentMode);
    void Depopulate();
    void SetInteractableCutsceneOption(bool isInteractable);
    void ForceDisableVoiceSetting();
    UIPausePopupSettingPanelModel CreateModel(CutscenePlayModeEnum currentMode) const;

private:
    void OnCutsceneOptionChanged(int index);
    // The first dropdown entry stands for shaking on: index 0 raises true, index 1 raises false.
    // The entries of CameraShakingModel have to keep that order.
    void OnCameraShakingOptionChanged(int index) { EventCameraShakingOptionChanged(index == 0); }

    Ref<UIPausePopupSettingPanel> uiPanel;
    Ref<MixerSoundManager> soundManager;
    Subscriptions panelSubscriptions;
    bool isSubscribed = false;
};

} // namespace pellinor
