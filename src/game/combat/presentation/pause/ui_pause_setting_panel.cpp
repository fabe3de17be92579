/*
 * Connects the setting tab with the sound manager and the gameplay settings. Changes travel
 * outwards: the widgets raise the panel's events, and the visualizer passes these on as its own,
 * turning the cut-scene dropdown's index into a play mode. Values travel inwards: Populate reads
 * the current state into a model and hands it to the panel. SetUIComponent must come before
 * Populate, which does nothing without a panel, and Init must come before it for the volumes to be
 * read.
 */
#include "game/combat/presentation/pause/ui_pause_setting_panel.h"

#include "engine/ui/slider.h"
#include "game/app/game_controller.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/sound/mixer_sound_manager.h"

namespace pellinor {

REGISTER_COMPONENT(UIPausePopupSettingPanel);

namespace {

constexpr Logger LOG = Logger("{0}| ", "GameplayPauseSettingVisualizer").On(LogChannel::All);

/// The dropdown's index of each cut-scene mode; once a day shows as the full cut-scene, with its box ticked.
int CutsceneModeIndex(CutscenePlayModeEnum mode) {
    // There is no default case, so a compiler that checks enum switches can point out a mode added
    // later. A value outside the enum is logged and shown as index 0.
    switch (mode) {
    case CutscenePlayModeEnum::FullCutscene:
    case CutscenePlayModeEnum::OnceADayCutscene: return 0;
    case CutscenePlayModeEnum::SkipCutscene: return 1;
    }
    LOG.Error("{}: Invalid cutscene play mode {}", "Populate", static_cast<int>(mode));
    return 0;
}

} // namespace

void UIPausePopupSettingPanel::Describe(Fields& fields) {
    // Each volume row registers its own slider, mute toggle and mute mark under the names given
    // here, so the names must match the stored fields.
    master.Describe(fields, "masterSlider", "masterMuteToggle", "selectedMasterMute");
    bgm.Describe(fields, "bgmSlider", "bgmMuteToggle", "selectedBGMMute");
    sfx.Describe(fields, "sfxSlider", "sfxMuteToggle", "selectedSFXMute");
    voice.Describe(fields, "voiceSlider", "voiceMuteToggle", "selectedVoiceMute");
    fields("voiceContainer", voiceContainer);
    fields("cutsceneOptionDropdown", cutsceneOptionDropdown);
    fields("cameraShakingOptionDropdown", cameraShakingOptionDropdown);
    fields("onceADayCheckbox", onceADayCheckbox);
}

void UIPausePopupSettingPanel::OnCreated() {
    // Each row is given the two panel events it has to raise, one for the volume and one for
    // muting, so the panel needs no handlers of its own. This is done once per panel, not on each
    // Populate.
    master.Subscribe(this, EventMasterVolumeChanged, EventMasterVolumeMuteChanged);
    bgm.Subscribe(this, EventBGMVolumeChanged, EventBGMVolumeMuteChanged);
    sfx.Subscribe(this, EventSFXVolumeChanged, EventSFXVolumeMuteChanged);
    voice.Subscribe(this, EventVoiceVolumeChanged, EventVoiceVolumeMuteChanged);
    cutsceneOptionDropdown->Init();
    cameraShakingOptionDropdown->Init();
    onceADayCheckbox->Init(false);
    cutsceneOptionDropdown->EventDropdownValueChanged.Relay(this, EventCutsceneOptionChanged);
    cameraShakingOptionDropdown->EventDropdownValueChanged.Relay(this, EventCameraShakingOptionChanged);
    onceADayCheckbox->EventCheckboxToggled.Relay(this, EventOnceADayToggled);
}

void UIPausePopupSettingPanel::OnDestroyed() {
    for (UISettingsVolumeRow* row : Rows())
        row->Unsubscribe(this);
    // The widgets may be gone before the panel, so each is checked. The relay is removed before
    // Dispose, so that nothing raised during disposal is passed on.
    for (UISettingsDropdown* dropdown : {cutsceneOptionDropdown.Get(), cameraShakingOptionDropdown.Get()})
        if (dropdown) {
            dropdown->EventDropdownValueChanged.Remove(this);
            dropdown->Dispose();
        }
    if (onceADayCheckbox) {
        onceADayCheckbox->EventCheckboxToggled.Remove(this);
        onceADayCheckbox->Dispose();
    }
    BaseUIPausePopupPanel::OnDestroyed();
}

void UIPausePopupSettingPanel::Populate(const UIPausePopupSettingPanelModel& model) {
    master.Populate(model.MasterVolumeValue);
    bgm.Populate(model.BGMVolumeValue);
    sfx.Populate(model.SFXVolumeValue);
    voice.Populate(model.VoiceVolumeValue);
    cutsceneOptionDropdown->Populate(model.CutsceneOptionModel);
    cameraShakingOptionDropdown->Populate(model.CameraShakingModel);
    onceADayCheckbox->Populate(model.OnceADayModel);
}

// Only the dropdowns are cleared; the volume rows and the checkbox keep their values until the
// next Populate.
void UIPausePopupSettingPanel::Depopulate() {
    cutsceneOptionDropdown->Depopulate();
    cameraShakingOptionDropdown->Depopulate();
}

void UIPausePopupSettingPanel::SetInteractableCutsceneOption(bool isInteractable) {
    cutsceneOptionDropdown->SetInteractable(isInteractable);
}

void GameplayPauseSettingVisualizer::Init() {
    // Held until Dispose. It may be null, in which case CreateModel leaves the volumes at the
    // model's defaults.
    soundManager = SharedContext::Get<MixerSoundManager>();
}

void GameplayPauseSettingVisualizer::Dispose() {
    ResetUIComponent();
    soundManager = nullptr;
}

void GameplayPauseSettingVisualizer::SetUIComponent(UIPausePopupPanel* uiPausePanel) {
    // A null popup is refused before anything changes, so the current panel and its subscriptions
    // stay. Letting go of a panel is the task of ResetUIComponent.
    if (!uiPausePanel) {
        LOG.Error("SetUIComponent: uiPausePanel can't be null.");
        return;
    }
    uiPanel = uiPausePanel->UISettingPanel();
    // Keeps the relays from being added twice, which would report each change twice. Call
    // ResetUIComponent before connecting another popup, as it clears both the subscriptions and
    // this flag.
    if (isSubscribed) {
        LOG.Error("already subscribed.");
        return;
    }
    // A popup without a setting panel leaves the visualizer unconnected and the flag off, so a
    // later call can still connect one.
    if (!uiPanel)
        return;
    UIPausePopupSettingPanel& panel = *uiPanel;
    panelSubscriptions.Relay(panel.EventMasterVolumeChanged, this, EventMasterVolumeChanged);
    panelSubscriptions.Relay(panel.EventBGMVolumeChanged, this, EventBGMVolumeChanged);
    panelSubscriptions.Relay(panel.EventSFXVolumeChanged, this, EventSFXVolumeChanged);
    panelSubscriptions.Relay(panel.EventVoiceVolumeChanged, this, EventVoiceVolumeChanged);
    panelSubscriptions.Relay(panel.EventMasterVolumeMuteChanged, this, EventMasterVolumeMuteChanged);
    panelSubscriptions.Relay(panel.EventBGMVolumeMuteChanged, this, EventBGMVolumeMuteChanged);
    panelSubscriptions.Relay(panel.EventSFXVolumeMuteChanged, this, EventSFXVolumeMuteChanged);
    panelSubscriptions.Relay(panel.EventVoiceVolumeMuteChanged, this, EventVoiceVolumeMuteChanged);
    // The dropdown reports an index while the visualizer's event carries a play mode, so this
    // needs a handler where the volumes need only a relay.
    panelSubscriptions.Add(panel.EventCutsceneOptionChanged, this,
                           &GameplayPauseSettingVisualizer::OnCutsceneOptionChanged);
    panelSubscriptions.Add(panel.EventCameraShakingOptionChanged, this,
                           &GameplayPauseSettingVisualizer::OnCameraShakingOptionChanged);
    panelSubscriptions.Relay(panel.EventOnceADayToggled, this, EventOnceADayToggled);
    isSubscribed = true;
}

// The subscriptions are cleared while the panel is still referenced, and only then is the panel
// let go.
void GameplayPauseSettingVisualizer::ResetUIComponent() {
    panelSubscriptions.Clear();
    isSubscribed = false;
    uiPanel = nullptr;
}

void GameplayPauseSettingVisualizer::OnCutsceneOptionChanged(int index) {
    // The inverse of CutsceneModeIndex, except that 0 always gives the full cut-scene: once a day
    // has no index of its own and is reported by the checkbox through EventOnceADayToggled.
    switch (index) {
    case 0: return EventCutsceneOptionChanged(CutscenePlayModeEnum::FullCutscene);
    case 1: return EventCutsceneOptionChanged(CutscenePlayModeEnum::SkipCutscene);
    // An unknown index is logged and no event is raised, so the mode in use stays.
    default: LOG.Error("{}: Invalid index {} for cutscene play mode.", "OnCutsceneOptionChanged", index);
    }
}

// The cut-scene mode comes from the caller; the other values are read at the time of the call from
// the sound manager and the gameplay settings.
UIPausePopupSettingPanelModel GameplayPauseSettingVisualizer::CreateModel(CutscenePlayModeEnum currentMode) const {
    UIPausePopupSettingPanelModel model;
    if (soundManager) {
        const MixerSoundManager& sound = *soundManager;
        model.MasterVolumeValue = {sound.GetMasterVolume(), sound.GetMasterVolumeMuteStatus()};
        // The music row shows the playlist's master volume, which is separate from the overall
        // master volume in the row above.
        model.BGMVolumeValue = {sound.GetPlaylistMasterVolume(), sound.GetPlaylistMuteStatus()};
        model.SFXVolumeValue = {sound.GetSFXVolume(), sound.GetSFXMuteStatus()};
        model.VoiceVolumeValue = {sound.GetVoiceVolume(), sound.GetVoiceMuteStatus()};
    }
    // The order of the keys is a contract with CutsceneModeIndex and OnCutsceneOptionChanged: 0 is
    // full, 1 is skip. Reordering the keys alone would make the labels disagree with the modes
    // reported.
    model.CutsceneOptionModel = {
        .DropdownKeys = {LocalizationKeys::MainMenu::Settings::Gameplay::CutsceneOption::FULL_CUTSCENE,
                         LocalizationKeys::MainMenu::Settings::Gameplay::CutsceneOption::SKIP_CUTSCENE},
        .DropdownActiveIndex = CutsceneModeIndex(currentMode)};
    const Ref<pellinor::GameController> game = SharedContext::Get<pellinor::GameController>();
    // Both the game controller and its settings may be absent. The options below then fall back to
    // camera shaking on and once a day unticked.
    const Ref<GameplaySettingManager> settings = game ? game->GetGameplaySettingManager().Get() : nullptr;
    // Index 0 is on and 1 is off. Only existing settings with shaking disabled give 1; shaking
    // enabled or no settings gives 0.
    model.CameraShakingModel = {
        .DropdownKeys = {LocalizationKeys::MainMenu::Settings::Gameplay::CameraShakingOption::ON,
                         LocalizationKeys::MainMenu::Settings::Gameplay::CameraShakingOption::OFF},
        .DropdownActiveIndex = settings && !settings->IsCameraShakingEnabled() ? 1 : 0};
    // The tick follows the stored setting, not currentMode. With OnceADayCutscene passed in, the
    // dropdown shows index 0 whether or not the box is ticked.
    model.OnceADayModel = {.IsChecked = settings && settings->IsCutscenePlayOncePerDay(),
                           .TextLocalizationKey =
                               LocalizationKeys::MainMenu::Settings::Gameplay::CutsceneOption::ONCE_A_DAY_CUTSCENE};
    return model;
}

void GameplayPauseSettingVisualizer::Populate(CutscenePlayModeEnum currentMode) {
    // The model is built anew on each call, so a volume changed elsewhere since the last time is
    // shown correctly when the tab is filled again.
    if (uiPanel)
        uiPanel->Populate(CreateModel(currentMode));
}

void GameplayPauseSettingVisualizer::Depopulate() {
    if (uiPanel)
        uiPanel->Depopulate();
}

void GameplayPauseSettingVisualizer::SetInteractableCutsceneOption(bool isInteractable) {
    // Unlike Populate and Depopulate, which quietly skip a missing panel, this logs an error.
    if (!uiPanel) {
        LOG.Error("SetInteractableCutsceneOption: uiPanel is null.");
        return;
    }
    uiPanel->SetInteractableCutsceneOption(isInteractable);
}

void GameplayPauseSettingVisualizer::ForceDisableVoiceSetting() {
    // Without a panel the request is dropped and not remembered, so it has to come after
    // SetUIComponent.
    if (uiPanel)
        uiPanel->DisableVoiceSetting();
}

} // namespace pellinor
