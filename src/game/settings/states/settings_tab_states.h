#pragma once

#include "game/combat/battle/cutscene_play_mode_enum.h"
#include "game/services/settings/option_setting_controller.h"
#include "game/settings/states/settings_state_controller.h"

namespace pellinor {

class GameDataManager;
class GameplaySettingManager;
class GraphicSettingsManager;
class LocalizationManager;
class MixerSoundManager;
class SettingsAudioVisualizer;
class SettingsGameplayVisualizer;
class SettingsGraphicsVisualizer;

/// Skill cut-scenes, camera shaking, the exploration control and the language, each applied and saved at once.
class SettingsGameplayState : public BaseSettingsState {
public:
    explicit SettingsGameplayState(const SettingsStateParam& param);
    ~SettingsGameplayState() override;

    int Type() const override { return SettingsStateTypeEnum::Gameplay->TypeIndex; }
    void Initialize() override;
    void Populate();
    void UpdateCutsceneInteractableStatus();

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void OnCutsceneOptionDropdownValueChanged(CutscenePlayModeEnum cutscenePlayMode);
    void OnCameraShakingOptionDropdownValueChanged(int index);
    void OnExplorationControlDropdownValueChanged(int index);
    void OnLanguageOptionDropdownValueChanged(std::string language);
    void OnOnceADayCheckboxToggled(bool isOn);
    void OnLanguageDataUpdated() { Populate(); }

    Ref<GameplaySettingManager> gameplaySettingManager;
    Ref<OptionSettingController> optionSettingController;
    Ref<GraphicSettingsManager> graphicSettingsManager;
    Ref<LocalizationManager> localizationManager;
    Owned<SettingsGameplayVisualizer> settingsGameplayVisualizer;
    Subscriptions subscriptions;
};

/// The graphics preset, the frame-rate cap and the seven parts of the graphics, applied at once.
class SettingsGraphicsState : public BaseSettingsState {
public:
    explicit SettingsGraphicsState(const SettingsStateParam& param);
    ~SettingsGraphicsState() override;

    int Type() const override { return SettingsStateTypeEnum::Graphics->TypeIndex; }
    void Initialize() override;
    void Populate();
    void UpdateForceDisableStatus();

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void OnGraphicSettingDropdownValueChanged(GraphicQualityEnum setting);
    void OnFrameRateDropdownValueChanged(FrameRateSettingEnum setting);
    void OnSubGraphicSettingChosen(std::string_view settingName, int index);
    void OnMainGraphicsSettingChanged(GraphicQualityEnum) { Populate(); }
    void OnSubGraphicSettingChanged(const std::string&, int, GraphicQualityEnum) { Populate(); }
    void OnShowGraphicSettingWarning();

    Ref<GraphicSettingsManager> graphicSettingsManager;
    Ref<OptionSettingController> optionSettingController;
    Owned<SettingsGraphicsVisualizer> settingsGraphicsVisualizer;
    Subscriptions subscriptions;
};

/// Four volumes with their mutes, applied and saved at once.
class SettingsAudioState : public BaseSettingsState {
public:
    explicit SettingsAudioState(const SettingsStateParam& param);
    ~SettingsAudioState() override;

    int Type() const override { return SettingsStateTypeEnum::Audio->TypeIndex; }
    void Initialize() override;
    void UpdateForceDisableStatus();

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void OnMasterVolumeChanged(float value);
    void OnBGMVolumeChanged(float value);
    void OnSFXVolumeChanged(float value);
    void OnVoiceVolumeChanged(float value);
    void OnMasterVolumeMuteChanged(bool isMuted);
    void OnBGMVolumeMuteChanged(bool isMuted);
    void OnSFXVolumeMuteChanged(bool isMuted);
    void OnVoiceVolumeMuteChanged(bool isMuted);

    Ref<MixerSoundManager> soundManager;
    Ref<GameDataManager> gameDataManager;
    Owned<SettingsAudioVisualizer> settingsAudioVisualizer;
    Subscriptions subscriptions;
};

} // namespace pellinor
