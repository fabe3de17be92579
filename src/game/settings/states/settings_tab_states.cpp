#include "game/settings/states/settings_tab_states.h"

#include "game/app/game_controller.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_manager.h"
#include "game/services/sound/mixer_sound_manager.h"
#include "game/settings/base_graphics_settings.h"
#include "game/settings/default_graphics_quality_selector.h"
#include "game/settings/graphic_settings_manager.h"
#include "game/settings/visualizers/settings_tab_visualizers.h"
#include "game/settings/visualizers/settings_visualizer.h"

namespace pellinor {

namespace {

/// Whether the game data switches off one of the options.
bool IsOptionForceDisabled(const GameDataManager* gameData, std::string_view option) {
    if (!gameData)
        return false;
    const Shared<ForceDisableConfigs>& config = gameData->TryGetForceDisableConfig();
    return config && std::ranges::find(config->DisableOptionSettings, option) != config->DisableOptionSettings.end();
}

} // namespace

SettingsGameplayState::SettingsGameplayState(const SettingsStateParam& param) : BaseSettingsState(param) {}
SettingsGameplayState::~SettingsGameplayState() = default;

void SettingsGameplayState::Initialize() {
    BaseSettingsState::Initialize();
    AddTransitionsToOtherTabs();
}

void SettingsGameplayState::OnEnterState() {
    BaseSettingsState::OnEnterState();
    gameplaySettingManager = GameController->GetGameplaySettingManager().Get();
    optionSettingController = GameController->GetOptionSettingController().Get();
    graphicSettingsManager = SharedContext::Get<GraphicSettingsManager>();
    localizationManager = SharedContext::Get<LocalizationManager>();
    settingsGameplayVisualizer = MakeOwned<SettingsGameplayVisualizer>();
    if (SettingsVisualizer* visualizer = Visualizer())
        settingsGameplayVisualizer->Init(*visualizer);
    Populate();
    if (localizationManager)
        subscriptions.Add(localizationManager->DataUpdated, this, &SettingsGameplayState::OnLanguageDataUpdated);
    SubscribeSettingsVisualizer();
    SettingsGameplayVisualizer& view = *settingsGameplayVisualizer;
    subscriptions.Add(view.EventCutsceneOptionDropdownValueChanged, this,
                      &SettingsGameplayState::OnCutsceneOptionDropdownValueChanged);
    subscriptions.Add(view.EventCameraShakingOptionDropdownValueChanged, this,
                      &SettingsGameplayState::OnCameraShakingOptionDropdownValueChanged);
    subscriptions.Add(view.EventExplorationControlDropdownValueChanged, this,
                      &SettingsGameplayState::OnExplorationControlDropdownValueChanged);
    subscriptions.Add(view.EventLanguageOptionDropdownValueChanged, this,
                      &SettingsGameplayState::OnLanguageOptionDropdownValueChanged);
    subscriptions.Add(view.EventOnceADayCheckboxToggled, this, &SettingsGameplayState::OnOnceADayCheckboxToggled);
}

void SettingsGameplayState::Populate() {
    if (!settingsGameplayVisualizer || !gameplaySettingManager || !optionSettingController)
        return;
    settingsGameplayVisualizer->Populate(
        gameplaySettingManager->CurrentCutscenePlayMode(), optionSettingController->GetExplorationControllerSetting(),
        OptionSettingController::GetLanguageSetting(), gameplaySettingManager->IsCameraShakingEnabled(),
        gameplaySettingManager->IsCutscenePlayOncePerDay());
    UpdateCutsceneInteractableStatus();
}

void SettingsGameplayState::UpdateCutsceneInteractableStatus() {
    const bool isEnabled = graphicSettingsManager && graphicSettingsManager->DefaultQualitySelector() &&
                           graphicSettingsManager->DefaultQualitySelector()->ShouldEnableCutscene();
    if (settingsGameplayVisualizer)
        settingsGameplayVisualizer->SetInteractableCutsceneOption(isEnabled);
}

void SettingsGameplayState::OnCutsceneOptionDropdownValueChanged(CutscenePlayModeEnum cutscenePlayMode) {
    if (gameplaySettingManager)
        gameplaySettingManager->SetCutscenePlayMode(cutscenePlayMode);
}

void SettingsGameplayState::OnCameraShakingOptionDropdownValueChanged(int index) {
    if (gameplaySettingManager)
        gameplaySettingManager->SetCameraShakingStatusFromPlayerPref(index < 1);
}

void SettingsGameplayState::OnExplorationControlDropdownValueChanged(int index) {
    if (optionSettingController)
        optionSettingController->SetExplorationControllerType(static_cast<ExplorationControllerTypeEnum>(index));
}

void SettingsGameplayState::OnLanguageOptionDropdownValueChanged(std::string language) {
    if (optionSettingController)
        optionSettingController->SetLanguage(language);
}

void SettingsGameplayState::OnOnceADayCheckboxToggled(bool isOn) {
    if (gameplaySettingManager)
        gameplaySettingManager->SetOncePerDayCutscene(isOn);
}

void SettingsGameplayState::OnExitState() {
    subscriptions.Clear();
    UnsubscribeSettingsVisualizer();
    if (settingsGameplayVisualizer)
        settingsGameplayVisualizer->Dispose();
    settingsGameplayVisualizer = nullptr;
    gameplaySettingManager = nullptr;
    optionSettingController = nullptr;
    graphicSettingsManager = nullptr;
    localizationManager = nullptr;
    BaseSettingsState::OnExitState();
}

SettingsGraphicsState::SettingsGraphicsState(const SettingsStateParam& param) : BaseSettingsState(param) {}
SettingsGraphicsState::~SettingsGraphicsState() = default;

void SettingsGraphicsState::Initialize() {
    BaseSettingsState::Initialize();
    AddTransitionsToOtherTabs();
}

void SettingsGraphicsState::OnEnterState() {
    BaseSettingsState::OnEnterState();
    graphicSettingsManager = GameController->GetGraphicSettingManager().Get();
    optionSettingController = GameController->GetOptionSettingController().Get();
    settingsGraphicsVisualizer = MakeOwned<SettingsGraphicsVisualizer>();
    if (SettingsVisualizer* visualizer = Visualizer())
        settingsGraphicsVisualizer->Init(*visualizer, graphicSettingsManager);
    Populate();
    UpdateForceDisableStatus();
    SubscribeSettingsVisualizer();
    SettingsGraphicsVisualizer& view = *settingsGraphicsVisualizer;
    subscriptions.Add(view.EventGraphicSettingDropdownValueChanged, this,
                      &SettingsGraphicsState::OnGraphicSettingDropdownValueChanged);
    subscriptions.Add(view.EventFrameRateDropdownValueChanged, this,
                      &SettingsGraphicsState::OnFrameRateDropdownValueChanged);
    const std::pair<Event<int>*, std::string_view> groups[] = {
        {&view.EventRenderQualityDropdownValueChanged, "Rendering"},
        {&view.EventCharacterQualityDropdownValueChanged, "Character"},
        {&view.EventEnvironmentDetailDropdownValueChanged, "Environment"},
        {&view.EventLightAndShadowQualityDropdownValueChanged, "LightAndShadow"},
        {&view.EventAntiAliasingDropdownValueChanged, "Antialiasing"},
        {&view.EventSpecialEffectsQualityDropdownValueChanged, "SpecialEffects"},
        {&view.EventShaderQualityDropdownValueChanged, "Shader"}};
    for (const auto& [event, name] : groups)
        subscriptions.Add(*event, this, [this, name](int index) { OnSubGraphicSettingChosen(name, index); });
    if (graphicSettingsManager) {
        subscriptions.Add(graphicSettingsManager->EventMainGraphicSettingChanged, this,
                          &SettingsGraphicsState::OnMainGraphicsSettingChanged);
        subscriptions.Add(graphicSettingsManager->EventSubGraphicSettingChanged, this,
                          &SettingsGraphicsState::OnSubGraphicSettingChanged);
    }
    if (optionSettingController)
        subscriptions.Add(optionSettingController->EventShowGraphicSettingWarning, this,
                          &SettingsGraphicsState::OnShowGraphicSettingWarning);
}

void SettingsGraphicsState::Populate() {
    if (!settingsGraphicsVisualizer || !graphicSettingsManager || !optionSettingController)
        return;
    const auto level = [this](std::string_view name) {
        const Ref<BaseGraphicsSettings> group = graphicSettingsManager->TryGetSubGraphicSetting(name);
        const auto current = group ? group->TryGetCurrentSetting<GraphicQualityEnum>() : std::nullopt;
        return current ? current->Value : GraphicQualityEnum::Custom;
    };
    settingsGraphicsVisualizer->Populate({
        .SelectedGraphicsSettings = graphicSettingsManager->CurrentGraphicSetting(),
        .SelectedFrameRateSetting = optionSettingController->GetFpsSetting(),
        .SelectedRenderSettings = level("Rendering"),
        .SelectedCharacterSettings = level("Character"),
        .SelectedEnvironmentSettings = level("Environment"),
        .SelectedAntialiasingSettings = level("Antialiasing"),
        .SelectedLightAndShadowSettings = level("LightAndShadow"),
        .SelectedSpecialEffectsSettings = level("SpecialEffects"),
        .SelectedShaderSettings = level("Shader"),
    });
}

void SettingsGraphicsState::UpdateForceDisableStatus() {
    if (IsOptionForceDisabled(GameController->GetGameDataManager(), "graphics/graphic-settings") &&
        settingsGraphicsVisualizer)
        settingsGraphicsVisualizer->ForceDisableSettings();
}

void SettingsGraphicsState::OnGraphicSettingDropdownValueChanged(GraphicQualityEnum setting) {
    if (graphicSettingsManager)
        graphicSettingsManager->SelectMainGraphicQuality(setting);
}

void SettingsGraphicsState::OnFrameRateDropdownValueChanged(FrameRateSettingEnum setting) {
    if (optionSettingController)
        optionSettingController->SetFps(setting);
}

void SettingsGraphicsState::OnSubGraphicSettingChosen(std::string_view settingName, int index) {
    if (graphicSettingsManager)
        graphicSettingsManager->SelectSubGraphicQuality(std::string(settingName), index);
}

void SettingsGraphicsState::OnShowGraphicSettingWarning() {
    if (SettingsVisualizer* visualizer = Visualizer())
        visualizer->ShowGraphicsWarningPopup();
}

void SettingsGraphicsState::OnExitState() {
    subscriptions.Clear();
    UnsubscribeSettingsVisualizer();
    if (settingsGraphicsVisualizer)
        settingsGraphicsVisualizer->Dispose();
    settingsGraphicsVisualizer = nullptr;
    if (SettingsVisualizer* visualizer = Visualizer())
        visualizer->HideGraphicsWarningPopup();
    graphicSettingsManager = nullptr;
    optionSettingController = nullptr;
    BaseSettingsState::OnExitState();
}

SettingsAudioState::SettingsAudioState(const SettingsStateParam& param) : BaseSettingsState(param) {}
SettingsAudioState::~SettingsAudioState() = default;

void SettingsAudioState::Initialize() {
    BaseSettingsState::Initialize();
    AddTransitionsToOtherTabs();
}

void SettingsAudioState::OnEnterState() {
    BaseSettingsState::OnEnterState();
    soundManager = SharedContext::Get<MixerSoundManager>();
    gameDataManager = GameController->GetGameDataManager();
    settingsAudioVisualizer = MakeOwned<SettingsAudioVisualizer>();
    if (SettingsVisualizer* visualizer = Visualizer())
        settingsAudioVisualizer->Init(*visualizer);
    settingsAudioVisualizer->Populate();
    UpdateForceDisableStatus();
    SubscribeSettingsVisualizer();
    SettingsAudioVisualizer& view = *settingsAudioVisualizer;
    subscriptions.Add(view.EventMasterVolumeChanged, this, &SettingsAudioState::OnMasterVolumeChanged);
    subscriptions.Add(view.EventBGMVolumeChanged, this, &SettingsAudioState::OnBGMVolumeChanged);
    subscriptions.Add(view.EventSFXVolumeChanged, this, &SettingsAudioState::OnSFXVolumeChanged);
    subscriptions.Add(view.EventVoiceVolumeChanged, this, &SettingsAudioState::OnVoiceVolumeChanged);
    subscriptions.Add(view.EventMasterVolumeMuteChanged, this, &SettingsAudioState::OnMasterVolumeMuteChanged);
    subscriptions.Add(view.EventBGMVolumeMuteChanged, this, &SettingsAudioState::OnBGMVolumeMuteChanged);
    subscriptions.Add(view.EventSFXVolumeMuteChanged, this, &SettingsAudioState::OnSFXVolumeMuteChanged);
    subscriptions.Add(view.EventVoiceVolumeMuteChanged, this, &SettingsAudioState::OnVoiceVolumeMuteChanged);
}

void SettingsAudioState::UpdateForceDisableStatus() {
    if (IsOptionForceDisabled(gameDataManager, "audio/voice-over") && settingsAudioVisualizer)
        settingsAudioVisualizer->ForceDisableVoiceOver();
}

void SettingsAudioState::OnMasterVolumeChanged(float value) {
    if (!soundManager)
        return;
    soundManager->SaveMasterVolume(value);
    soundManager->SetMasterVolume(value);
    soundManager->ApplySFXVolume();
    soundManager->ApplyVoiceVolume();
    soundManager->ApplyPlaylistVolume();
}

void SettingsAudioState::OnBGMVolumeChanged(float value) {
    if (!soundManager)
        return;
    soundManager->SavePlaylistMasterVolume(value);
    soundManager->SetPlaylistMasterVolume(value);
}

void SettingsAudioState::OnSFXVolumeChanged(float value) {
    if (!soundManager)
        return;
    soundManager->SaveSFXVolume(value);
    soundManager->SetSFXVolume(value);
}

void SettingsAudioState::OnVoiceVolumeChanged(float value) {
    if (!soundManager)
        return;
    soundManager->SaveVoiceVolume(value);
    soundManager->SetVoiceVolume(value);
}

void SettingsAudioState::OnMasterVolumeMuteChanged(bool isMuted) {
    if (!soundManager)
        return;
    soundManager->SaveMasterVolumeMuteStatus(isMuted);
    soundManager->ApplySFXVolume();
    soundManager->ApplyVoiceVolume();
    soundManager->ApplyPlaylistVolume();
}

void SettingsAudioState::OnBGMVolumeMuteChanged(bool isMuted) {
    if (soundManager)
        soundManager->SavePlaylistMuteStatus(isMuted);
}

void SettingsAudioState::OnSFXVolumeMuteChanged(bool isMuted) {
    if (soundManager)
        soundManager->SaveSFXMuteStatus(isMuted);
}

void SettingsAudioState::OnVoiceVolumeMuteChanged(bool isMuted) {
    if (soundManager)
        soundManager->SaveVoiceMuteStatus(isMuted);
}

void SettingsAudioState::OnExitState() {
    subscriptions.Clear();
    UnsubscribeSettingsVisualizer();
    if (settingsAudioVisualizer)
        settingsAudioVisualizer->Dispose();
    settingsAudioVisualizer = nullptr;
    soundManager = nullptr;
    gameDataManager = nullptr;
    BaseSettingsState::OnExitState();
}

} // namespace pellinor
