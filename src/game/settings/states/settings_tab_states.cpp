/*
 * Implements the five tabs of the settings popup as states that connect a view to the managers
 * holding the settings. On entry a tab fetches its managers, creates its view, fills it and only
 * then subscribes to its events. User input travels from the view's event through a handler to a
 * manager. On exit the subscriptions go first, then the views, then the manager references,
 * because the state objects are reused for the next visit. Game data can force single options off,
 * which is applied after the view is filled.
 */
#include "game/settings/states/settings_tab_states.h"

#include "engine/core/encoding.h"
#include "engine/core/service.h"
#include "engine/os/device.h"
#include "engine/os/process_settings.h"
#include "game/app/eula_manager.h"
#include "game/app/game_controller.h"
#include "game/app/user_sign_in_manager.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/hub/network_signalr_controller.h"
#include "game/backend/network_backend_manager.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/shared_context.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/localization/localization_manager.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/mixer_sound_manager.h"
#include "game/settings/base_graphics_settings.h"
#include "game/settings/default_graphics_quality_selector.h"
#include "game/settings/graphic_settings_manager.h"
#include "game/settings/visualizers/credits_visualizer.h"
#include "game/settings/visualizers/settings_tab_visualizers.h"
#include "game/settings/visualizers/settings_visualizer.h"
#include "game/social/inbox_manager.h"
#include "game/ui/popups/confirm_popup_visualizer.h"
#include "game/ui/popups/toast_popup_visualizer.h"
#include "game/ui/popups/web_view_popup_visualizer.h"

namespace pellinor {

namespace {

/// Whether the game data switches off one of the options.
bool IsOptionForceDisabled(const GameDataManager* gameData, std::string_view option) {
    // Nothing counts as disabled without game data or without a config, so options stay available
    // by default.
    if (!gameData)
        return false;
    const Shared<ForceDisableConfigs>& config = gameData->TryGetForceDisableConfig();
    // The whole name has to match: an entry "audio" doesn't disable "audio/voice-over".
    return config && std::ranges::find(config->DisableOptionSettings, option) != config->DisableOptionSettings.end();
}

// Used for any platform that isn't IPhone, so other platforms also ask for this login config.
constexpr int ANDROID_LOGIN_PLATFORM = 11;
constexpr int IOS_LOGIN_PLATFORM = 8;

} // namespace

SettingsGameplayState::SettingsGameplayState(const SettingsStateParam& param) : BaseSettingsState(param) {}
SettingsGameplayState::~SettingsGameplayState() = default;

// The transitions are added once here, not on entry, since entering repeats with each visit while
// the set of tabs stays the same.
void SettingsGameplayState::Initialize() {
    BaseSettingsState::Initialize();
    AddTransitionsToOtherTabs();
}

void SettingsGameplayState::OnEnterState() {
    BaseSettingsState::OnEnterState();
    // The references are fetched anew on each entry and dropped in OnExitState, so none is kept
    // between visits.
    gameplaySettingManager = GameController->GetGameplaySettingManager().Get();
    optionSettingController = GameController->GetOptionSettingController().Get();
    graphicSettingsManager = SharedContext::Get<GraphicSettingsManager>();
    localizationManager = SharedContext::Get<LocalizationManager>();
    // The view lives for one visit only. It attaches to the popup's visualizer, which the
    // controller owns and which outlives a change of tab.
    settingsGameplayVisualizer = MakeOwned<SettingsGameplayVisualizer>();
    if (SettingsVisualizer* visualizer = Visualizer())
        settingsGameplayVisualizer->Init(*visualizer);
    // The view is filled before its events are subscribed, so setting the initial values can't run
    // the handlers below and write the settings back.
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
    // Filling needs the view and both managers; if one is absent, the controls and the cutscene
    // lock are left as they are.
    if (!settingsGameplayVisualizer || !gameplaySettingManager || !optionSettingController)
        return;
    settingsGameplayVisualizer->Populate(
        gameplaySettingManager->SavedCutscenePlayMode(), optionSettingController->GetExplorationControllerSetting(),
        OptionSettingController::GetLanguageSetting(), gameplaySettingManager->IsCameraShakingEnabled(),
        gameplaySettingManager->IsCutscenePlayOncePerDay());
    // Whether the cutscene option can be used depends on the device's quality selector rather than
    // on the saved mode, so it is set apart from the values.
    UpdateCutsceneInteractableStatus();
}

void SettingsGameplayState::UpdateCutsceneInteractableStatus() {
    // A missing graphics manager or quality selector counts as not enabled, which locks the
    // option.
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
    // The first entry turns shaking on and later ones turn it off: index 0 gives true and index 1
    // gives false.
    if (gameplaySettingManager)
        gameplaySettingManager->SetCameraShakingStatusFromPlayerPref(index < 1);
}

void SettingsGameplayState::OnExplorationControlDropdownValueChanged(int index) {
    // The index is cast directly, so the entries of the dropdown must stay in the order of the
    // enum's values.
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
    // Subscriptions are cleared while the view and the managers are still there; after that, no
    // event can reach a handler whose pointers are being dropped.
    subscriptions.Clear();
    UnsubscribeSettingsVisualizer();
    if (settingsGameplayVisualizer)
        settingsGameplayVisualizer->Dispose();
    settingsGameplayVisualizer = nullptr;
    gameplaySettingManager = nullptr;
    optionSettingController = nullptr;
    graphicSettingsManager = nullptr;
    localizationManager = nullptr;
    // The base class exits last, once this tab has let go of its own objects.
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
    // This view takes the graphics manager as well as the popup's visualizer, so the manager has
    // to be fetched before it.
    if (SettingsVisualizer* visualizer = Visualizer())
        settingsGraphicsVisualizer->Init(*visualizer, graphicSettingsManager);
    Populate();
    // Comes after Populate so that the forced lock has the last word over the values just filled
    // in.
    UpdateForceDisableStatus();
    SubscribeSettingsVisualizer();
    SettingsGraphicsVisualizer& view = *settingsGraphicsVisualizer;
    subscriptions.Add(view.EventGraphicSettingDropdownValueChanged, this,
                      &SettingsGraphicsState::OnGraphicSettingDropdownValueChanged);
    subscriptions.Add(view.EventFrameRateDropdownValueChanged, this,
                      &SettingsGraphicsState::OnFrameRateDropdownValueChanged);
    // The seven quality groups share one handler shape, an int from a dropdown, so the table pairs
    // each event with its method and one loop subscribes them. A new group needs an entry here and
    // a level in Populate.
    const std::pair<Event<int>*, void (SettingsGraphicsState::*)(int)> groups[] = {
        {&view.EventRenderQualityDropdownValueChanged, &SettingsGraphicsState::OnRenderQualityDropdownValueChanged},
        {&view.EventCharacterQualityDropdownValueChanged,
         &SettingsGraphicsState::OnCharacterQualityDropdownValueChanged},
        {&view.EventEnvironmentDetailDropdownValueChanged,
         &SettingsGraphicsState::OnEnvironmentDetailDropdownValueChanged},
        {&view.EventLightAndShadowQualityDropdownValueChanged,
         &SettingsGraphicsState::OnLightAndShadowQualityDropdownValueChanged},
        {&view.EventAntiAliasingDropdownValueChanged, &SettingsGraphicsState::OnAntiAliasingDropdownValueChanged},
        {&view.EventSpecialEffectsQualityDropdownValueChanged,
         &SettingsGraphicsState::OnSpecialEffectsQualityDropdownValueChanged},
        {&view.EventShaderQualityDropdownValueChanged, &SettingsGraphicsState::OnShaderQualityDropdownValueChanged}};
    for (const auto& [event, handler] : groups)
        subscriptions.Add(*event, this, handler);
    // The manager's events are followed too, since a quality is chosen through the manager and its
    // changes come back by these events rather than as a return value.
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
    // Looks up a group's current quality by name. An unknown group, or one without a current
    // setting of this type, shows as Custom, so one missing group doesn't keep the others from
    // being filled.
    const auto level = [this](std::string_view name) {
        const Ref<BaseGraphicsSettings> group = graphicSettingsManager->TryGetSubGraphicSetting(name);
        const auto current = group ? group->TryGetCurrentSetting<GraphicQualityEnum>() : std::nullopt;
        return current ? current->Value : GraphicQualityEnum::Custom;
    };
    // Designated initializers have to follow the order in which the fields are declared, so these
    // lines can't be reordered freely.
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
    // The game data is read straight from the game controller, because this tab keeps no reference
    // of its own to it.
    if (IsOptionForceDisabled(GameController->GetGameDataManager(), "graphics/graphic-settings") &&
        settingsGraphicsVisualizer)
        settingsGraphicsVisualizer->ForceDisableSettings();
}

void SettingsGraphicsState::OnGraphicSettingDropdownValueChanged(GraphicQualityEnum setting) {
    // The handler only passes the choice on; it doesn't touch the view, which is left to the
    // manager's change events.
    if (graphicSettingsManager)
        graphicSettingsManager->SelectMainGraphicQuality(setting);
}

void SettingsGraphicsState::OnFrameRateDropdownValueChanged(FrameRateSettingEnum setting) {
    if (optionSettingController)
        optionSettingController->SetFps(setting);
}

// Common path for the single quality groups: the name selects the group and the index is the
// dropdown entry chosen in it. The manager is given its own string, so the view needs to be valid
// only during the call.
void SettingsGraphicsState::OnSubGraphicSettingChosen(std::string_view settingName, int index) {
    if (graphicSettingsManager)
        graphicSettingsManager->SelectSubGraphicQuality(std::string(settingName), index);
}

void SettingsGraphicsState::OnShowGraphicSettingWarning() {
    // The warning belongs to the popup's visualizer and not to this tab's view, so disposing the
    // view doesn't remove it; OnExitState hides it separately.
    if (SettingsVisualizer* visualizer = Visualizer())
        visualizer->ShowGraphicsWarningPopup();
}

void SettingsGraphicsState::OnExitState() {
    subscriptions.Clear();
    UnsubscribeSettingsVisualizer();
    if (settingsGraphicsVisualizer)
        settingsGraphicsVisualizer->Dispose();
    settingsGraphicsVisualizer = nullptr;
    // Without this the warning could stay up over the next tab. When the whole popup is closed
    // through CloseAndExitCurrentState, the visualizer is already released and the step is
    // skipped.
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
    // Comes from the shared context instead of the game controller and may be absent; the handlers
    // below test it for that reason.
    soundManager = SharedContext::Get<MixerSoundManager>();
    gameDataManager = GameController->GetGameDataManager();
    settingsAudioVisualizer = MakeOwned<SettingsAudioVisualizer>();
    if (SettingsVisualizer* visualizer = Visualizer())
        settingsAudioVisualizer->Init(*visualizer);
    // No values are passed here, unlike in the gameplay and graphics tabs. It still has to precede
    // the subscriptions, or filling the sliders could save volumes again.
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
    // Only voice-over can be forced off in this tab; the other sliders aren't affected by the game
    // data.
    if (IsOptionForceDisabled(gameDataManager, "audio/voice-over") && settingsAudioVisualizer)
        settingsAudioVisualizer->ForceDisableVoiceOver();
}

// Stores the master volume, sets it, and then applies the effects, voice and playlist volumes
// again so that the change reaches these channels. The new value must be in place before they are
// applied.
void SettingsAudioState::OnMasterVolumeChanged(float value) {
    if (!soundManager)
        return;
    soundManager->SaveMasterVolume(value);
    soundManager->SetMasterVolume(value);
    soundManager->ApplySFXVolume();
    soundManager->ApplyVoiceVolume();
    soundManager->ApplyPlaylistVolume();
}

// A single channel needs no new pass over the others: its value is saved for later and set for
// now. The effects and voice handlers work in the same way.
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

// Muting stores a flag and leaves the master volume alone, so the slider's value survives. The
// three channels are applied again afterwards because the flag concerns them all.
void SettingsAudioState::OnMasterVolumeMuteChanged(bool isMuted) {
    if (!soundManager)
        return;
    soundManager->SaveMasterVolumeMuteStatus(isMuted);
    soundManager->ApplySFXVolume();
    soundManager->ApplyVoiceVolume();
    soundManager->ApplyPlaylistVolume();
}

// Passes only the flag, so muting the music here doesn't overwrite its volume. The effects and
// voice handlers do the same for their channels.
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
    // Cutting the slider events before the view is disposed keeps its teardown from saving a
    // volume.
    subscriptions.Clear();
    UnsubscribeSettingsVisualizer();
    if (settingsAudioVisualizer)
        settingsAudioVisualizer->Dispose();
    settingsAudioVisualizer = nullptr;
    soundManager = nullptr;
    gameDataManager = nullptr;
    BaseSettingsState::OnExitState();
}

// Restarts the game one frame later, so the event handler that started the routine can return
// before the restart begins. The controller is looked up after the wait and not captured before
// it; if it has gone by then, nothing happens.
Routine RestartGameRoutine(bool isAccountChanged) {
    co_await NextFrame();
    if (const Ref<GameController> game = SharedContext::Get<GameController>())
        game->RestartGame(true, isAccountChanged, false);
}

SettingsAccountState::SettingsAccountState(const SettingsStateParam& param) : BaseSettingsState(param) {}
SettingsAccountState::~SettingsAccountState() = default;

void SettingsAccountState::Initialize() {
    BaseSettingsState::Initialize();
    AddTransitionsToOtherTabs();
}

void SettingsAccountState::OnEnterState() {
    BaseSettingsState::OnEnterState();
    gameDataManager = GameController->GetGameDataManager();
    userSignInManager = GameController->GetUserSignInManager();
    settingsAccountVisualizer = MakeOwned<SettingsAccountVisualizer>();
    if (SettingsVisualizer* visualizer = Visualizer())
        settingsAccountVisualizer->Init(*visualizer);
    // The confirm and toast popups belong to this tab, separate from its view, so each needs its
    // own Init here and its own Dispose on exit.
    confirmPopupVisualizer = MakeOwned<ConfirmPopupVisualizer>();
    confirmPopupVisualizer->Init();
    toastPopupVisualizer = MakeOwned<ToastPopupVisualizer>();
    toastPopupVisualizer->Init(false);
    // All sign-in providers start enabled, also on a later visit, and only a login config narrows
    // them; if none is found, all three stay on.
    enableGoogle = enableFacebook = enableApple = true;
    const bool isIPhone = Service<ProcessSettings>().platform == RuntimePlatform::IPhone;
    if (const Shared<LoginConfig> config =
            LoginHelper::TryGetLoginConfig(isIPhone ? IOS_LOGIN_PLATFORM : ANDROID_LOGIN_PLATFORM)) {
        enableGoogle = config->EnableGoogle;
        enableFacebook = config->EnableFacebook;
        enableApple = config->EnableApple;
    }
    // Has to follow the config lookup above, as it passes the three provider flags to the view.
    Populate();
    UpdateForceDisableStatus();
    SubscribeSettingsVisualizer();
    SettingsAccountVisualizer& view = *settingsAccountVisualizer;
    subscriptions.Add(view.EventUIDCopyButtonClicked, this, &SettingsAccountState::OnUIDCopyButtonClicked);
    subscriptions.Add(view.EventGoogleSignInButtonClicked, this, &SettingsAccountState::OnGoogleSignInButtonClicked);
    subscriptions.Add(view.EventFacebookSignInButtonClicked, this,
                      &SettingsAccountState::OnFacebookSignInButtonClicked);
    subscriptions.Add(view.EventAppleSignInButtonClicked, this, &SettingsAccountState::OnAppleSignInButtonClicked);
    subscriptions.Add(view.EventSignOutButtonClicked, this, &SettingsAccountState::OnSignOutButtonClicked);
    subscriptions.Add(view.EventContactSupportButtonClicked, this,
                      &SettingsAccountState::OnContactSupportButtonClicked);
    subscriptions.Add(view.EventDeleteAccountButtonClicked, this, &SettingsAccountState::OnDeleteAccountButtonClicked);
    // Account deletion is the only question this tab asks through the confirm popup, so its
    // confirm event can lead straight to the deletion. A second use of the popup would need a way
    // to tell the two apart.
    subscriptions.Add(confirmPopupVisualizer->EventConfirmButtonClicked, this,
                      &SettingsAccountState::OnConfirmButtonClicked);
    // Binding and deleting report back through these events and not through return values, so the
    // handlers that start them end without knowing the outcome.
    if (userSignInManager) {
        subscriptions.Add(userSignInManager->EventBindProviderResult, this,
                          &SettingsAccountState::OnBindProviderResultReceived);
        subscriptions.Add(userSignInManager->EventDeleteUserResult, this, &SettingsAccountState::OnDeleteUserResult);
    }
}

// Runs on entry and again after a provider has been bound, so it must be able to refresh a view
// that is already filled.
void SettingsAccountState::Populate() {
    if (settingsAccountVisualizer)
        settingsAccountVisualizer->Populate(enableGoogle, enableFacebook, enableApple);
}

void SettingsAccountState::UpdateForceDisableStatus() {
    if (IsOptionForceDisabled(gameDataManager, "account/support") && settingsAccountVisualizer)
        settingsAccountVisualizer->ForceDisableContactSupport();
}

std::string SettingsAccountState::UID() const {
    const Ref<UserDataManager>& userData = GameController->GetUserDataManager();
    // The player data is read only after VerifyPlayerData has accepted it; otherwise the result is
    // an empty string, which callers treat as no UID.
    return userData && userData->VerifyPlayerData() ? userData->UserData().GetPlayerData().Code() : std::string();
}

void SettingsAccountState::OnUIDCopyButtonClicked() {
    const std::string uid = UID();
    // Returning here also skips the analytics event and the toast, so the player is never told
    // that something was copied when nothing was.
    if (uid.empty())
        return LogError(
            fmt::format("{}|{}: Unable to copy UID. UID is null or empty.", ClassName(), "OnUIDCopyButtonClicked"));
    Service<Device>().SetClipboardText(uid);
    // Analytics is optional: without a handler the copy and the toast still take place.
    if (const Ref<PelAnalyticsHandler>& analytics = GameController->GetPelAnalyticsHandler())
        analytics->SendMainMenuCopyUID(AnalyticsEventValues::WhereUIDcopied::Other);
    toastPopupVisualizer->ShowToastMessage(LocalizationKeys::MainMenu::PlayerProfile::COPIED);
}

// Only starts the sign-in with the provider's id, as the Facebook and Apple handlers do. The tab
// changes later, if a successful bind is reported.
void SettingsAccountState::OnGoogleSignInButtonClicked() {
    if (userSignInManager)
        userSignInManager->SignIn(UserSignInManager::GoogleProviderId);
}

void SettingsAccountState::OnFacebookSignInButtonClicked() {
    if (userSignInManager)
        userSignInManager->SignIn(UserSignInManager::FacebookProviderId);
}

void SettingsAccountState::OnAppleSignInButtonClicked() {
    if (userSignInManager)
        userSignInManager->SignIn(UserSignInManager::AppleProviderId);
}

void SettingsAccountState::OnBindProviderResultReceived(bool isSuccess) {
    // A failed bind leaves the view as it was, since no provider has changed.
    if (isSuccess)
        Populate();
}

// The order matters: the logout is reported while the account is still signed in, then the
// sign-out runs, and the restart comes last so that the game starts again without the old account.
void SettingsAccountState::OnSignOutButtonClicked() {
    if (const Ref<PelAnalyticsHandler>& analytics = GameController->GetPelAnalyticsHandler())
        analytics->SendAccountLogout();
    if (userSignInManager)
        userSignInManager->SignOutAll(false, false);
    // The second argument says that the account has changed, as in RestartGameRoutine. Here the
    // restart is called directly, without waiting a frame.
    if (const Ref<pellinor::GameController> game = SharedContext::Get<pellinor::GameController>())
        game->RestartGame(true, true, false);
}

void SettingsAccountState::OnContactSupportButtonClicked() {
    // Missing game data and an empty address end the same way: an error is logged and no mail link
    // is opened.
    const std::string email = gameDataManager ? gameDataManager->GetSupportEmail() : std::string();
    if (email.empty())
        return LogError(fmt::format("{}|{}: Unable to contact support. Support email is null or empty.", ClassName(),
                                    "OnContactSupportButtonClicked"));
    // The format is checked only at run time, so a wrong placeholder in MAIL_TO_FORMAT wouldn't
    // stop the build. It receives one argument, the address.
    Service<Device>().OpenUrl(fmt::format(fmt::runtime(MAIL_TO_FORMAT), email));
}

// Deletes nothing yet: it only shows the warning, and the account is touched in
// OnConfirmButtonClicked.
void SettingsAccountState::OnDeleteAccountButtonClicked() {
    confirmPopupVisualizer->ShowConfirmPopup(
        PopupTypeEnum::Warning,
        ConfirmPopupKeys{
            .descriptionKey = LocalizationKeys::MainMenu::Settings::Account::DELETE_ACCOUNT_POPUP_DESCRIPTION,
            .titleKey = LocalizationKeys::MainMenu::Settings::Account::DELETE_ACCOUNT_POPUP_HEADER,
            .confirmButtonKey = LocalizationKeys::MainMenu::Settings::Account::DELETE_ACCOUNT_POPUP_DELETE_BUTTON,
        });
}

void SettingsAccountState::OnConfirmButtonClicked() {
    // Reported when the player confirms, before the result is known, so the event counts requests
    // and not finished deletions.
    if (const Ref<PelAnalyticsHandler>& analytics = GameController->GetPelAnalyticsHandler())
        analytics->SendAccountDelete();
    if (userSignInManager)
        userSignInManager->DeleteUser();
}

void SettingsAccountState::OnDeleteUserResult(bool isSuccess) {
    // After a failure the account still exists, so the error is shown and the player stays in the
    // tab with no restart.
    if (!isSuccess) {
        if (const Owned<ErrorMessageController>& errors = GameController->GetErrorMessageController())
            errors->ShowError(ErrorCodes::Authentication::DELETE_USER_EXCEPTION);
        return;
    }
    // Runs from the sign-in manager's own event, so the restart is put off by a frame rather than
    // called inside it. The account counts as changed because it no longer exists.
    StartRoutine(RestartGameRoutine(true));
}

void SettingsAccountState::OnExitState() {
    subscriptions.Clear();
    UnsubscribeSettingsVisualizer();
    // The popup can go now because its confirm event was among the subscriptions cleared above;
    // the toast popup is disposed in the same way.
    if (confirmPopupVisualizer)
        confirmPopupVisualizer->Dispose();
    confirmPopupVisualizer = nullptr;
    if (settingsAccountVisualizer)
        settingsAccountVisualizer->Dispose();
    settingsAccountVisualizer = nullptr;
    if (toastPopupVisualizer)
        toastPopupVisualizer->Dispose();
    toastPopupVisualizer = nullptr;
    gameDataManager = nullptr;
    userSignInManager = nullptr;
    BaseSettingsState::OnExitState();
}

SettingsOthersState::SettingsOthersState(const SettingsStateParam& param) : BaseSettingsState(param) {}
SettingsOthersState::~SettingsOthersState() = default;

void SettingsOthersState::Initialize() {
    BaseSettingsState::Initialize();
    AddTransitionsToOtherTabs();
}

void SettingsOthersState::OnEnterState() {
    BaseSettingsState::OnEnterState();
    gameDataManager = GameController->GetGameDataManager();
    userDataManager = GameController->GetUserDataManager();
    networkBackendManager = GameController->GetNetworkBackendManager();
    inboxManager = GameController->GetInboxManager().Get();
    optionSettingController = GameController->GetOptionSettingController().Get();
    gameDataSoundManager = GameController->GetGameDataSoundManager().Get();
    settingsOthersVisualizer = MakeOwned<SettingsOthersVisualizer>();
    if (SettingsVisualizer* visualizer = Visualizer())
        settingsOthersVisualizer->Init(*visualizer);
    // The web page popup and the credits are created on entry, before they are asked for, so that
    // their events can be subscribed below along with the view's.
    webviewPopupVisualizer = MakeOwned<WebViewPopupVisualizer>();
    webviewPopupVisualizer->Init();
    creditsVisualizer = MakeOwned<CreditsVisualizer>();
    creditsVisualizer->Init();
    if (optionSettingController)
        settingsOthersVisualizer->Populate(
            optionSettingController->IsFullResourceNotiEnable(), optionSettingController->IsUpdateNotiEnable(),
            optionSettingController->IsDailyTaskNotiEnable(), optionSettingController->IsItemAcquiredNotiEnable());
    // Loaded ahead because OnCreditsSequenceEnd falls back to the lobby music when no earlier
    // track was noted.
    if (gameDataSoundManager)
        gameDataSoundManager->LoadSoundId(LOBBY_BGM_ID);
    // Comes after Populate, so a forced lock isn't overwritten by the stored switch positions.
    UpdateForceDisableStatus();
    SubscribeSettingsVisualizer();
    SettingsOthersVisualizer& view = *settingsOthersVisualizer;
    subscriptions.Add(view.EventFullResourceNotiButtonClicked, this,
                      &SettingsOthersState::OnFullResourceNotiButtonClicked);
    subscriptions.Add(view.EventUpdateNotiButtonClicked, this, &SettingsOthersState::OnUpdateNotiButtonClicked);
    subscriptions.Add(view.EventDailtyTaskNotiButtonClicked, this, &SettingsOthersState::OnDailyTaskNotiButtonClicked);
    subscriptions.Add(view.EventItemAcquiredNotiButtonClicked, this, &SettingsOthersState::OnItemAcquiredButtonClicked);
    subscriptions.Add(view.EventDiscordButtonClicked, this, &SettingsOthersState::OnDiscordButtonClicked);
    subscriptions.Add(view.EventFacebookButtonClicked, this, &SettingsOthersState::OnFacebookButtonClicked);
    subscriptions.Add(view.EventYoutubeButtonClicked, this, &SettingsOthersState::OnYoutubeButtonClicked);
    subscriptions.Add(view.EventCreditsButtonClicked, this, &SettingsOthersState::OnCreditsButtonClicked);
    subscriptions.Add(view.EventTermOfServiceButtonClicked, this, &SettingsOthersState::OnTermOfServiceButtonClicked);
    subscriptions.Add(view.EventPrivacyButtonClicked, this, &SettingsOthersState::OnPrivacyButtonClicked);
    subscriptions.Add(view.EventRedeemCodeButtonClicked, this, &SettingsOthersState::OnRedeemCodeButtonClicked);
    subscriptions.Add(creditsVisualizer->EventSkipButtonClicked, this,
                      &SettingsOthersState::OnCreditsSkipButtonClicked);
    subscriptions.Add(creditsVisualizer->EventsCreditsSequenceEnd, this, &SettingsOthersState::OnCreditsSequenceEnd);
    subscriptions.Add(webviewPopupVisualizer->EventCloseButtonClicked, this,
                      &SettingsOthersState::OnWebviewCloseButtonClicked);
}

// Forcing in-game notifications off changes the settings as well as the view: daily task and item
// notifications are stored as false. The full resource and update switches aren't touched. It uses
// the view directly, so it may run only between the view's creation and the exit.
void SettingsOthersState::UpdateForceDisableStatus() {
    if (IsOptionForceDisabled(gameDataManager, "others/notification/in-game")) {
        settingsOthersVisualizer->ForceDisableInGameNotification();
        if (optionSettingController) {
            optionSettingController->SetDailyTaskNotiEnable(false);
            optionSettingController->SetItemAcquiredNotiEnable(false);
        }
    }
    if (IsOptionForceDisabled(gameDataManager, "others/credits"))
        settingsOthersVisualizer->ForceDisableCredits();
}

// Flips the stored setting and then shows the result, so the setting decides and not the look of
// the button: stored true becomes false, and the button follows. The other three switches work in
// the same way.
void SettingsOthersState::OnFullResourceNotiButtonClicked() {
    const bool isEnabled = !optionSettingController->IsFullResourceNotiEnable();
    optionSettingController->SetFullResourceNotiEnable(isEnabled);
    settingsOthersVisualizer->SetFullResourceNotiButtonStatus(isEnabled);
}

void SettingsOthersState::OnUpdateNotiButtonClicked() {
    const bool isEnabled = !optionSettingController->IsUpdateNotiEnable();
    // Written before the button changes, so the view never shows a state that hasn't been passed
    // to the controller.
    optionSettingController->SetUpdateNotiEnable(isEnabled);
    settingsOthersVisualizer->SetUpdateNotiButtonStatus(isEnabled);
}

void SettingsOthersState::OnDailyTaskNotiButtonClicked() {
    // Reads the value afresh at each tap, which also takes in the false that a forced lock may
    // have stored.
    const bool isEnabled = !optionSettingController->IsDailyTaskNotiEnable();
    optionSettingController->SetDailyTaskNotiEnable(isEnabled);
    settingsOthersVisualizer->SetDailyTaskNotiButtonStatus(isEnabled);
}

void SettingsOthersState::OnItemAcquiredButtonClicked() {
    const bool isEnabled = !optionSettingController->IsItemAcquiredNotiEnable();
    optionSettingController->SetItemAcquiredNotiEnable(isEnabled);
    settingsOthersVisualizer->SetItemAcquiredNotiButtonStatus(isEnabled);
}

// The community pages open outside the game through OpenURL, while terms, privacy and code
// redemption use the popup inside it. The address comes from the game data, and an empty one is
// only logged.
void SettingsOthersState::OnDiscordButtonClicked() {
    OpenURL(gameDataManager->GetPublisherUrl(URLEnum::DiscordURL));
}

void SettingsOthersState::OnFacebookButtonClicked() {
    OpenURL(gameDataManager->GetPublisherUrl(URLEnum::FacebookURL));
}

void SettingsOthersState::OnYoutubeButtonClicked() {
    OpenURL(gameDataManager->GetPublisherUrl(URLEnum::YoutubeURL));
}

void SettingsOthersState::OnTermOfServiceButtonClicked() {
    // Only "EN" selects the English page; any other language setting gets the Thai one. The
    // privacy page follows the same rule, so a further language needs a change in both.
    const bool isEnglish = OptionSettingController::GetLanguageSetting() == "EN";
    OpenWebview(LocalizationKeys::MainMenu::Settings::Others::TERMS_OF_SERVICE_BUTTON,
                gameDataManager->GetPublisherUrl(isEnglish ? URLEnum::TermsURLEn : URLEnum::TermsURLTh));
}

void SettingsOthersState::OnPrivacyButtonClicked() {
    const bool isEnglish = OptionSettingController::GetLanguageSetting() == "EN";
    OpenWebview(LocalizationKeys::MainMenu::Settings::Others::PRIVACY_POLICY_BUTTON,
                gameDataManager->GetPublisherUrl(isEnglish ? URLEnum::PrivacyURLEn : URLEnum::PrivacyURLTh));
}

// Returns an empty string when the backend manager or its SignalR controller is absent or there is
// no connection id, so the caller can always build an address.
std::string SettingsOthersState::GetConnectionId() const {
    if (!networkBackendManager || !networkBackendManager->SignalRController())
        return {};
    return networkBackendManager->SignalRController()->TryGetConnectionId().value_or("");
}

void SettingsOthersState::OnRedeemCodeButtonClicked() {
    // Both identifiers may be empty; the page is then still opened, with empty parameters.
    const std::string uid = userDataManager && userDataManager->VerifyPlayerData()
                                ? userDataManager->UserData().GetPlayerData().Code()
                                : std::string();
    OpenWebview(LocalizationKeys::MainMenu::Settings::Others::REDEEM_CODE_BUTTON,
                GetRedeemCodeUrl(gameDataManager->GetPublisherUrl(URLEnum::RedeemCodeURL), uid, GetConnectionId()));
}

std::string SettingsOthersState::GetRedeemCodeUrl(const std::string& baseUrl, std::string_view uid,
                                                  std::string_view connectionId) {
    // Both values are percent-encoded so that characters such as & or = can't break the query: a
    // UID "A&1" becomes "?UID=A%261&ConnectionId=" followed by the id. The base must not have a
    // query of its own, since a question mark is added here.
    return baseUrl + "?UID=" + PercentEncode(uid) + "&ConnectionId=" + PercentEncode(connectionId);
}

void SettingsOthersState::OpenURL(const std::string& url) {
    // Stops an unset address before it reaches the device; the player sees no message, only the
    // log has it.
    if (url.empty())
        return LogError(fmt::format("{}|{}: Unable to open URL. URL is null or empty.", ClassName(), "OpenURL"));
    Service<Device>().OpenUrl(url);
}

// The header is a localization key and not a finished text, so callers pass keys such as those of
// the buttons that open the page.
void SettingsOthersState::OpenWebview(const std::string& headerLocalizationKey, const std::string& url) {
    if (url.empty())
        return LogError(
            fmt::format("{}|{}: Unable to open webview. URL is null or empty.", ClassName(), "OpenWebview"));
    webviewPopupVisualizer->ShowPopup(headerLocalizationKey, url);
}

void SettingsOthersState::OnWebviewCloseButtonClicked() {
    // The inbox is listed again after any of the web pages closes, terms and privacy included,
    // because the handler isn't told which page was open. Player data has to be valid for that.
    if (userDataManager && userDataManager->VerifyPlayerData() && inboxManager)
        inboxManager->ListInbox();
}

void SettingsOthersState::OnCreditsButtonClicked() {
    // The rest waits until the canvas has loaded; if loading never finishes, neither the sequence
    // nor the change of music starts.
    creditsVisualizer->LoadCreditsCanvas(Bind(this, [this] {
        creditsVisualizer->StartCreditsSequence();
        if (!gameDataSoundManager)
            return;
        // Noted before the credits track starts, as afterwards the current track would be the
        // credits music itself.
        cachedBGMId = gameDataSoundManager->CurrentBGMId();
        gameDataSoundManager->PlayBGMByState(this, CREDITS_BGM_ID, true, false, false, false);
    }));
}

// Only asks the sequence to skip. Unloading the canvas and bringing the music back are left to
// OnCreditsSequenceEnd.
void SettingsOthersState::OnCreditsSkipButtonClicked() {
    creditsVisualizer->SkipCreditsSequence();
}

// Undoes what the start of the credits did: the canvas is unloaded and the noted track plays
// again, or the lobby music if none was noted.
void SettingsOthersState::OnCreditsSequenceEnd() {
    creditsVisualizer->UnloadCreditsCanvas();
    if (gameDataSoundManager)
        gameDataSoundManager->StartPlayBGM(cachedBGMId.empty() ? LOBBY_BGM_ID : cachedBGMId, true, false, true, false);
    // Cleared so that a later run without a noted track falls back to the lobby music instead of
    // an old one.
    cachedBGMId.clear();
}

void SettingsOthersState::OnExitState() {
    // Covers the credits and web popup events as well as the view's, so disposing these three
    // objects below can't call back into the tab.
    subscriptions.Clear();
    UnsubscribeSettingsVisualizer();
    if (creditsVisualizer)
        creditsVisualizer->Dispose();
    creditsVisualizer = nullptr;
    if (webviewPopupVisualizer)
        webviewPopupVisualizer->Dispose();
    webviewPopupVisualizer = nullptr;
    if (settingsOthersVisualizer)
        settingsOthersVisualizer->Dispose();
    settingsOthersVisualizer = nullptr;
    gameDataManager = nullptr;
    userDataManager = nullptr;
    networkBackendManager = nullptr;
    inboxManager = nullptr;
    optionSettingController = nullptr;
    gameDataSoundManager = nullptr;
    // The state object outlives the visit, so a track noted during credits that were left early
    // must not carry over to the next one.
    cachedBGMId.clear();
    BaseSettingsState::OnExitState();
}

} // namespace pellinor
