/*
 * Declares the five settings panels and the plain models that fill them. An owner subscribes to a
 * panel's public events, calls Populate with a model, and answers each event itself. Where a panel
 * has many similar widgets, a private table of rows ties every widget to its event and its model
 * field, so one loop serves them all. Those tables hold pointers to events of the same object, so
 * a panel has to stay where it was constructed.
 */
#pragma once

#include "game/settings/widgets/ui_settings_popup.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"
#include "game/ui/widgets/ui_settings_widgets.h"

namespace engine {
// A forward declaration is enough here because the header only names Animator through Ref and
// pointers; the source file that calls it includes the full definition.
class Animator;
class Slider;
} // namespace engine

namespace pellinor {

// An aggregate whose first four members share a type, so a positional initialiser with two of them
// swapped would compile and fill the wrong dropdowns. Naming the fields when filling it avoids
// that.
struct UISettingsPopupGameplayPanelModel {
    UISettingsDropdownModel CutsceneOptionDropdownModel;
    UISettingsDropdownModel CameraShakingOptionDropdownModel;
    UISettingsDropdownModel ExplorationControlDropdownModel;
    UISettingsDropdownModel LanguageOptionDropdownModel;
    UISettingCheckboxModel OnceADayCheckboxModel;
};

/// Skill cut-scenes with their once-a-day box, camera shaking, the exploration control and the language.
class UISettingsPopupGameplayPanel : public BaseUISettingsPopupPanel {
public:
    Event<int> EventCutsceneOptionDropdownValueChanged;
    Event<int> EventCameraShakingOptionDropdownValueChanged;
    Event<int> EventExplorationControlDropdownValueChanged;
    Event<int> EventLanguageOptionDropdownValueChanged;
    Event<bool> EventOnceADayCheckboxToggled;
    // Shared by all dropdowns of the panel. A listener receives a string and a position but not
    // the dropdown itself, so it has to tell the sources apart by the string.
    Event<std::string, Vector3> EventTooltipButtonClicked;

    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void Populate(const UISettingsPopupGameplayPanelModel& model);
    void Depopulate();
    // Works in both directions, unlike the ForceDisable methods of the other panels, so the owner
    // can lock the dropdown and release it later.
    void SetInteractableCutsceneOption(bool isInteractable);

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    // The dropdowns in one list, for steps that treat them alike. The checkbox has another type
    // and is handled separately wherever this list is used.
    std::array<UISettingsDropdown*, 4> Dropdowns() const;

    Ref<UISettingsDropdown> cutsceneOptionDropdown;
    Ref<UISettingsDropdown> cameraShakingOptionDropdown;
    Ref<UISettingsDropdown> explorationControlDropdown;
    Ref<UISettingsDropdown> languageOptionDropdown;
    Ref<UISettingCheckbox> onceADayCheckbox;
};

struct UISettingsPopupGraphicsPanelModel {
    UISettingsDropdownModel GraphicSettingDropdownModel;
    UISettingsDropdownModel FrameRateDropdownModel;
    UISettingsDropdownModel RenderQualityDropdownModel;
    UISettingsDropdownModel CharacterQualityDropdownModel;
    UISettingsDropdownModel EnvironmentDetailDropdownModel;
    UISettingsDropdownModel LightAndShadowQualityDropdownModel;
    UISettingsDropdownModel AntiAliasingDropdownModel;
    UISettingsDropdownModel SpecialEffectsQualityDropdownModel;
    UISettingsDropdownModel ShaderQualityDropdownModel;
};

/// The graphics preset, the frame-rate cap and the seven parts of the graphics.
class UISettingsPopupGraphicsPanel : public BaseUISettingsPopupPanel {
public:
    // Sizes both rows and the name table in Describe. After raising it, add an entry to each: a
    // missing row would have a null event pointer, which Subscribe dereferences, and a missing
    // name would be an empty key. Surplus entries fail to compile.
    static constexpr int DROPDOWN_COUNT = 9;

    Event<int> EventGraphicSettingDropdownValueChanged;
    Event<int> EventFrameRateDropdownValueChanged;
    Event<int> EventRenderQualityDropdownValueChanged;
    Event<int> EventCharacterQualityDropdownValueChanged;
    Event<int> EventEnvironmentDetailDropdownValueChanged;
    Event<int> EventLightAndShadowQualityDropdownValueChanged;
    Event<int> EventAntiAliasingDropdownValueChanged;
    Event<int> EventSpecialEffectsQualityDropdownValueChanged;
    Event<int> EventShaderQualityDropdownValueChanged;
    Event<std::string, Vector3> EventTooltipButtonClicked;

    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void Populate(const UISettingsPopupGraphicsPanelModel& model);
    void Depopulate();
    /// For good: nothing makes them interactable again.
    void ForceDisableSettings();

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    // Everything the loops need to know about one dropdown: the widget, where its changes are
    // reported and which model field fills it.
    struct Row {
        Ref<UISettingsDropdown> dropdown;
        // Points to an event member of the panel that holds the row; not owned.
        Event<int>* event;
        // A pointer to a member, not to a model: it says which field to read and is combined with
        // an actual model only in Populate, so the same table serves every model passed in.
        UISettingsDropdownModel UISettingsPopupGraphicsPanelModel::* model;
    };

    // The references start empty and are bound through Describe, while the event and the model
    // field are fixed here. The order has to match the names in Describe. Each entry must name an
    // event and a field of the same setting, since both have the same type for all rows and the
    // compiler would accept a mix-up.
    std::array<Row, DROPDOWN_COUNT> rows{{
        {{}, &EventGraphicSettingDropdownValueChanged, &UISettingsPopupGraphicsPanelModel::GraphicSettingDropdownModel},
        {{}, &EventFrameRateDropdownValueChanged, &UISettingsPopupGraphicsPanelModel::FrameRateDropdownModel},
        {{}, &EventRenderQualityDropdownValueChanged, &UISettingsPopupGraphicsPanelModel::RenderQualityDropdownModel},
        {{},
         &EventCharacterQualityDropdownValueChanged,
         &UISettingsPopupGraphicsPanelModel::CharacterQualityDropdownModel},
        {{},
         &EventEnvironmentDetailDropdownValueChanged,
         &UISettingsPopupGraphicsPanelModel::EnvironmentDetailDropdownModel},
        {{},
         &EventLightAndShadowQualityDropdownValueChanged,
         &UISettingsPopupGraphicsPanelModel::LightAndShadowQualityDropdownModel},
        {{}, &EventAntiAliasingDropdownValueChanged, &UISettingsPopupGraphicsPanelModel::AntiAliasingDropdownModel},
        {{},
         &EventSpecialEffectsQualityDropdownValueChanged,
         &UISettingsPopupGraphicsPanelModel::SpecialEffectsQualityDropdownModel},
        {{}, &EventShaderQualityDropdownValueChanged, &UISettingsPopupGraphicsPanelModel::ShaderQualityDropdownModel},
    }};
};

// The volume is kept beside the mute flag instead of being replaced by zero, so a muted entry such
// as 0.5 and true still tells what the volume is.
struct UISettingsPopupAudioPanelModel {
    /// Volume and muted, for the master, music, effects and voice.
    std::pair<float, bool> MasterVolumeValue;
    std::pair<float, bool> BGMVolumeValue;
    std::pair<float, bool> SFXVolumeValue;
    std::pair<float, bool> VoiceVolumeValue;
};

/// Four volumes, each with its mute switch; a muted volume is drawn grey.
class UISettingsPopupAudioPanel : public BaseUISettingsPopupPanel {
public:
    // Volume and mute are reported through separate events. A listener that needs the full state
    // of a row has to follow both, since neither event carries the other value.
    Event<float> EventMasterVolumeChanged;
    Event<float> EventBGMVolumeChanged;
    Event<float> EventSFXVolumeChanged;
    Event<float> EventVoiceVolumeChanged;
    Event<bool> EventMasterVolumeMuteChanged;
    Event<bool> EventBGMVolumeMuteChanged;
    Event<bool> EventSFXVolumeMuteChanged;
    Event<bool> EventVoiceVolumeMuteChanged;

    void Describe(Fields& fields) override;
    /// Raises nothing.
    void Populate(const UISettingsPopupAudioPanelModel& model);
    void DisableVoiceOver();

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    // Like the graphics row, but with two events, because a slider and a mute switch share one
    // row. The widget set is a direct member rather than a reference, so it lives and dies with
    // the panel.
    struct Row {
        UISettingsVolumeRow volume;
        Event<float>* volumeEvent;
        Event<bool>* muteEvent;
        std::pair<float, bool> UISettingsPopupAudioPanelModel::* model;
    };

    // The position decides which keys Describe uses, so master, music, effects and voice must stay
    // in this order in both tables.
    std::array<Row, 4> rows{{
        {{},
         &EventMasterVolumeChanged,
         &EventMasterVolumeMuteChanged,
         &UISettingsPopupAudioPanelModel::MasterVolumeValue},
        {{}, &EventBGMVolumeChanged, &EventBGMVolumeMuteChanged, &UISettingsPopupAudioPanelModel::BGMVolumeValue},
        {{}, &EventSFXVolumeChanged, &EventSFXVolumeMuteChanged, &UISettingsPopupAudioPanelModel::SFXVolumeValue},
        {{}, &EventVoiceVolumeChanged, &EventVoiceVolumeMuteChanged, &UISettingsPopupAudioPanelModel::VoiceVolumeValue},
    }};
    // Separate from the fourth row: DisableVoiceOver switches this object off without going
    // through the row's widgets.
    Ref<SceneObject> voiceOverContainer;
};

struct UISettingsPopupAccountPanelModel {
    // Takes the three providers in turn, each as signed-in flag, name and button model, and then
    // the three show flags together. Those last three are adjacent bools, so swapping two of them
    // goes unnoticed by the compiler. The guest flag is not a parameter because it follows from
    // the others.
    UISettingsPopupAccountPanelModel(std::string uid, bool isGoogleSignedIn, std::string googleAccountName,
                                     UIGenericSecondaryButtonModel googleSignInButtonModel, bool isFacebookSignedIn,
                                     std::string facebookAccountName,
                                     UIGenericSecondaryButtonModel facebookSignInButtonModel, bool isAppleSignedIn,
                                     std::string appleAccountName, UIGenericSecondaryButtonModel appleSignInButtonModel,
                                     bool isShowGoogleSignInButton, bool isShowFacebookSignInButton,
                                     bool isShowAppleSignInButton);

    std::string UID;
    bool IsGoogleSignedIn;
    std::string GoogleAccountName;
    UIGenericSecondaryButtonModel GoogleSignInButtonModel;
    bool IsFacebookSignedIn;
    std::string FacebookAccountName;
    UIGenericSecondaryButtonModel FacebookSignInButtonModel;
    bool IsAppleSignedIn;
    std::string AppleAccountName;
    UIGenericSecondaryButtonModel AppleSignInButtonModel;
    /// True exactly when no provider is signed in.
    bool IsGuestAccount;
    // Decides whether the provider's button is visible, apart from whether the player is signed in
    // there. A provider can be signed in while its button is hidden, and the player then still
    // does not count as a guest.
    bool IsShowGoogleSignInButton;
    bool IsShowFacebookSignInButton;
    bool IsShowAppleSignInButton;
};

/// The UID with its copy button, a sign-in button for each provider, sign-out, support and deletion.
class UISettingsPopupAccountPanel : public BaseUISettingsPopupPanel {
public:
    Event<> EventUIDCopyButtonClicked;
    Event<> EventGoogleSignInButtonClicked;
    Event<> EventFacebookSignInButtonClicked;
    Event<> EventAppleSignInButtonClicked;
    Event<> EventSignOutButtonClicked;
    Event<> EventContactSupportButtonClicked;
    Event<> EventDeleteAccountButtonClicked;

    void Describe(Fields& fields) override;
    void Populate(const UISettingsPopupAccountPanelModel& model);
    // Lasts as long as the panel does, as no method here shows the component again.
    void ForceDisableContactSupport();

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    Ref<Text> uidText;
    Ref<GameButton> uidCopyButton;
    Ref<UIGenericSecondaryButton> googleSignInButton;
    Ref<Text> googleAccountNameText;
    Ref<UIGenericSecondaryButton> facebookSignInButton;
    Ref<Text> facebookAccountNameText;
    Ref<UIGenericSecondaryButton> appleSignInButton;
    Ref<Text> appleAccountNameText;
    Ref<SceneObject> accountNamesComponent;
    Ref<SceneObject> guestAccountComponent;
    Ref<SceneObject> signOutComponent;
    Ref<GameButton> signOutButton;
    Ref<SceneObject> contactSupportComponent;
    Ref<GameButton> contactSupportButton;
    Ref<GameButton> deleteAccountButton;
};

// The flags default to off, so a model left unfilled shows all four switches in the off pose.
struct UISettingsPopupOthersPanelModel {
    bool IsFullResourceNotiEnabled = false;
    bool IsUpdateNotiEnabled = false;
    bool IsDailyTaskNotiEnabled = false;
    bool IsItemAcquiredNotiEnabled = false;
};

/// Four notification switches, the social links, the web pages and the credits. A tap on a switch only reports it:
/// the owner decides and plays the switch's animation.
class UISettingsPopupOthersPanel : public BaseUISettingsPopupPanel {
public:
    // Trigger names for an animated change, as opposed to the clip names below, which are for
    // jumping straight to a pose. The strings have to match the animator's own names exactly.
    static constexpr std::string_view HASH_TRIGGER_ON = "On";
    static constexpr std::string_view HASH_TRIGGER_OFF = "Off";
    // The same two clips serve all four switches, so each switch's animator must have clips under
    // these names.
    static constexpr std::string_view AUTO_ON_ANIM_ID = "Anim_AutoSkillButton_On";
    static constexpr std::string_view AUTO_OFF_ANIM_ID = "Anim_AutoSkillButton_Off";
    static constexpr int ANIMATION_LAYER = -1;
    // Normalised time counts in clip lengths, so 1 is the end of the clip whatever its duration in
    // seconds.
    static constexpr float FINISHED_NORMALIZED_TIME = 1.0f;

    Event<> EventFullResourceNotiButtonClicked;
    Event<> EventUpdateNotiButtonClicked;
    Event<> EventDailtyTaskNotiButtonClicked;
    Event<> EventItemAcquiredNotiButtonClicked;
    Event<> EventDiscordButtonClicked;
    Event<> EventFacebookButtonClicked;
    Event<> EventYoutubeButtonClicked;
    Event<> EventCreditsButtonClicked;
    Event<> EventTermOfServiceButtonClicked;
    Event<> EventPrivacyButtonClicked;
    Event<> EventRedeemCodeButtonClicked;

    void Describe(Fields& fields) override;
    /// The switches jump to their end poses.
    void Populate(const UISettingsPopupOthersPanelModel& model);
    void ForceDisableInGameNotification();
    void ForceDisableCredits();
    // The four Play methods take the new state from the caller because the panel does not remember
    // it. After a tap that turns updates on, the owner calls PlayUpdateNotiButtonAnimation(true),
    // which fires the On trigger on that switch's animator.
    void PlayFullResourceNotiButtonAnimation(bool isEnabled) { Animate(fullResourceNotiButtonAnimator, isEnabled); }
    void PlayUpdateNotiButtonAnimation(bool isEnabled) { Animate(updateNotiButtonAnimator, isEnabled); }
    void PlayDailyTaskNotiButtonAnimation(bool isEnabled) { Animate(dailyTaskNotiButtonAnimator, isEnabled); }
    void PlayItemAcquiredNotiButtonAnimation(bool isEnabled) { Animate(itemAcquiredNotiButtonAnimator, isEnabled); }

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    // Not const because it hands out pointers to the panel's events that relays will raise
    // through. It builds a new vector on each call, which is fine for subscribing but not meant
    // for each frame.
    std::vector<std::pair<GameButton*, Event<>*>> Buttons();
    static void ShowEndPose(engine::Animator* animator, bool isEnabled);
    static void Animate(engine::Animator* animator, bool isEnabled);

    Ref<GameButton> fullResourceNotiButton;
    Ref<engine::Animator> fullResourceNotiButtonAnimator;
    Ref<GameButton> updateNotiButton;
    Ref<engine::Animator> updateNotiButtonAnimator;
    Ref<SceneObject> inGameNotiComponent;
    Ref<GameButton> dailyTaskNotiButton;
    Ref<engine::Animator> dailyTaskNotiButtonAnimator;
    Ref<GameButton> itemAcquiredNotiButton;
    Ref<engine::Animator> itemAcquiredNotiButtonAnimator;
    // Plain buttons with no on or off state, hence no animator beside them; they take part only
    // through their entries in Buttons, and the credits button also through ForceDisableCredits.
    Ref<GameButton> discordButton, facebookButton, youtubeButton, creditsButton, termOfServiceButton, privacyButton,
        codeRedeemButton;
};

} // namespace pellinor
