/*
 * Declares the five tabs of a settings screen as states over BaseSettingsState, plus the routine
 * that restarts the game. Each tab reports its index through Type(), overrides Initialize() and
 * has its own enter and exit hooks. A user's choice arrives in a private handler, while the
 * settings themselves belong to managers the tab reaches through Ref; the visualizers are held as
 * Owned. Changes also travel the other way: the gameplay and graphics tabs fill themselves again
 * through Populate() when a manager's data changes.
 */
#pragma once

#include "game/combat/battle/cutscene_play_mode_enum.h"
#include "game/services/settings/option_setting_controller.h"
#include "game/services/sound/sound_config_keys.h"
#include "game/settings/states/settings_state_controller.h"

namespace pellinor {

// Names are enough here, because the members only wrap these types in Ref and Owned. A source file
// that calls into one of them has to include its full header.
class GameDataManager;
class GameplaySettingManager;
class GraphicSettingsManager;
class LocalizationManager;
class MixerSoundManager;
class SettingsAudioVisualizer;
class SettingsGameplayVisualizer;
class SettingsGraphicsVisualizer;
class ConfirmPopupVisualizer;
class CreditsVisualizer;
class GameDataSoundManager;
class InboxManager;
class NetworkBackendManager;
class SettingsAccountVisualizer;
class SettingsOthersVisualizer;
class ToastPopupVisualizer;
class UserDataManager;
class UserSignInManager;
class WebViewPopupVisualizer;

/// Skill cut-scenes, camera shaking, the exploration control and the language, each applied and saved at once.
class SettingsGameplayState : public BaseSettingsState {
public:
    explicit SettingsGameplayState(const SettingsStateParam& param);
    // Defined in the source file, so that destroying the owned visualizer is compiled there and
    // not in every includer, where its type is only declared. The other four tabs follow the same
    // pattern.
    ~SettingsGameplayState() override;

    int Type() const override { return SettingsStateTypeEnum::Gameplay->TypeIndex; }
    void Initialize() override;
    // Runs again whenever the language data changes, so it has to work on a tab that is already
    // filled as well as on a fresh one.
    void Populate();
    void UpdateCutsceneInteractableStatus();

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void OnCutsceneOptionDropdownValueChanged(CutscenePlayModeEnum cutscenePlayMode);
    // Only a position in the list arrives here, unlike the cut-scene handler with its enum.
    // Reordering the dropdown's options therefore changes what a given index means.
    void OnCameraShakingOptionDropdownValueChanged(int index);
    void OnExplorationControlDropdownValueChanged(int index);
    // Taken by value, so the handler keeps its own string even if the language change leads to
    // Populate() and the dropdown is refilled meanwhile.
    void OnLanguageOptionDropdownValueChanged(std::string language);
    void OnOnceADayCheckboxToggled(bool isOn);
    void OnLanguageDataUpdated() { Populate(); }

    Ref<GameplaySettingManager> gameplaySettingManager;
    Ref<OptionSettingController> optionSettingController;
    Ref<GraphicSettingsManager> graphicSettingsManager;
    Ref<LocalizationManager> localizationManager;
    Owned<SettingsGameplayVisualizer> settingsGameplayVisualizer;
    // Members are destroyed in reverse order, so this goes before the visualizer and the managers
    // above. Keep it below them, or handlers could stay registered while the objects they use are
    // already gone.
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
    // Shared end of the seven handlers below, which differ only in the name they pass: index 2 in
    // the shader dropdown becomes ("Shader", 2). The names act as keys and must match exactly;
    // note "Antialiasing", spelled unlike its handler. They are string literals, so the view stays
    // valid after the call.
    void OnSubGraphicSettingChosen(std::string_view settingName, int index);
    void OnRenderQualityDropdownValueChanged(int index) { OnSubGraphicSettingChosen("Rendering", index); }
    void OnCharacterQualityDropdownValueChanged(int index) { OnSubGraphicSettingChosen("Character", index); }
    void OnEnvironmentDetailDropdownValueChanged(int index) { OnSubGraphicSettingChosen("Environment", index); }
    void OnLightAndShadowQualityDropdownValueChanged(int index) { OnSubGraphicSettingChosen("LightAndShadow", index); }
    void OnAntiAliasingDropdownValueChanged(int index) { OnSubGraphicSettingChosen("Antialiasing", index); }
    void OnSpecialEffectsQualityDropdownValueChanged(int index) { OnSubGraphicSettingChosen("SpecialEffects", index); }
    void OnShaderQualityDropdownValueChanged(int index) { OnSubGraphicSettingChosen("Shader", index); }
    // The new value is ignored and the whole tab is filled again. A choice made in this tab can
    // come back through here, so Populate() must not set off the dropdown handlers, or the change
    // would go round in a loop.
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
    // Mute comes as a flag of its own and carries no level, so the volume to return to after
    // unmuting has to be kept separately and not overwritten with 0.
    void OnMasterVolumeMuteChanged(bool isMuted);
    void OnBGMVolumeMuteChanged(bool isMuted);
    void OnSFXVolumeMuteChanged(bool isMuted);
    void OnVoiceVolumeMuteChanged(bool isMuted);

    Ref<MixerSoundManager> soundManager;
    Ref<GameDataManager> gameDataManager;
    Owned<SettingsAudioVisualizer> settingsAudioVisualizer;
    Subscriptions subscriptions;
};

/// The UID, linking a provider to the account, sign-out, support and deleting the account.
class SettingsAccountState : public BaseSettingsState {
public:
    // {0} takes the first format argument, so "name" gives "mailto:name".
    static constexpr const char* MAIL_TO_FORMAT = "mailto:{0}";

    explicit SettingsAccountState(const SettingsStateParam& param);
    ~SettingsAccountState() override;

    int Type() const override { return SettingsStateTypeEnum::Account->TypeIndex; }
    void Initialize() override;
    void UpdateForceDisableStatus();

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void OnUIDCopyButtonClicked();
    void OnGoogleSignInButtonClicked();
    void OnFacebookSignInButtonClicked();
    void OnAppleSignInButtonClicked();
    void OnSignOutButtonClicked();
    void OnContactSupportButtonClicked();
    void OnDeleteAccountButtonClicked();
    void OnConfirmButtonClicked();
    // Tells only whether linking worked, not for which of the three providers.
    void OnBindProviderResultReceived(bool isSuccess);
    // The outcome comes in a separate call after the request, so the account counts as deleted
    // only once isSuccess is true here.
    void OnDeleteUserResult(bool isSuccess);
    void Populate();
    std::string UID() const;

    Ref<GameDataManager> gameDataManager;
    Ref<UserSignInManager> userSignInManager;
    Owned<SettingsAccountVisualizer> settingsAccountVisualizer;
    Owned<ConfirmPopupVisualizer> confirmPopupVisualizer;
    Owned<ToastPopupVisualizer> toastPopupVisualizer;
    Subscriptions subscriptions;
    // All three providers start enabled and stay so until code clears their flag.
    bool enableGoogle = true;
    bool enableFacebook = true;
    bool enableApple = true;
};

/// The restart after a sign-out or a deletion; it outlives the tab, which the restart leaves.
Routine RestartGameRoutine(bool isAccountChanged);

/// Four notification switches, the social links, the web pages and the credits with their own music.
class SettingsOthersState : public BaseSettingsState {
public:
    static constexpr const char* LOBBY_BGM_ID = SoundConfigKeys::BGM::MainMenu::LOBBY_BGM_SOUND_ID;
    static constexpr const char* CREDITS_BGM_ID = SoundConfigKeys::BGM::MainMenu::CREDITS_BGM_SOUND_ID;

    explicit SettingsOthersState(const SettingsStateParam& param);
    ~SettingsOthersState() override;

    int Type() const override { return SettingsStateTypeEnum::Others->TypeIndex; }
    void Initialize() override;
    void UpdateForceDisableStatus();
    /// Empty without a hub connection.
    std::string GetConnectionId() const;
    /// The redeem page with the player's code and hub connection as its query; each value is escaped, so that a
    /// "+", "&" or "=" in it reaches the page as it is and cannot add or end a parameter.
    static std::string GetRedeemCodeUrl(const std::string& baseUrl, std::string_view uid,
                                        std::string_view connectionId);
    /// The shared close handler under the name this tab gives it.
    void OnSettingCloseButtonClicked() { OnCloseButtonClicked(); }

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    // The notification handlers get no new state, so it must come from flipping the current one;
    // handling one click twice would switch on to off and back to on.
    void OnFullResourceNotiButtonClicked();
    void OnUpdateNotiButtonClicked();
    void OnDailyTaskNotiButtonClicked();
    void OnItemAcquiredButtonClicked();
    void OnDiscordButtonClicked();
    void OnFacebookButtonClicked();
    void OnYoutubeButtonClicked();
    void OnTermOfServiceButtonClicked();
    void OnPrivacyButtonClicked();
    void OnRedeemCodeButtonClicked();
    void OpenURL(const std::string& url);
    // The header is given as a localization key, not as finished text.
    void OpenWebview(const std::string& headerLocalizationKey, const std::string& url);
    void OnWebviewCloseButtonClicked();
    void OnCreditsButtonClicked();
    void OnCreditsSkipButtonClicked();
    // Credits end either here or through the skip button, so whatever starting them changed, the
    // music included, needs restoring on both paths.
    void OnCreditsSequenceEnd();

    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<NetworkBackendManager> networkBackendManager;
    Ref<InboxManager> inboxManager;
    Ref<OptionSettingController> optionSettingController;
    Ref<GameDataSoundManager> gameDataSoundManager;
    Owned<SettingsOthersVisualizer> settingsOthersVisualizer;
    Owned<WebViewPopupVisualizer> webviewPopupVisualizer;
    Owned<CreditsVisualizer> creditsVisualizer;
    // An own copy of a music id, empty until one is stored.
    std::string cachedBGMId;
    Subscriptions subscriptions;
};

} // namespace pellinor
