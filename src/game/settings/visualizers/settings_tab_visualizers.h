/*
 * Declares the classes that sit between the panels of the settings popup and the code that applies
 * a setting. Each tab class is tied to a SettingsVisualizer in Init, takes the current choices in
 * Populate, raises its public events when the player changes something, and is let go with
 * Dispose. The tabs with dropdowns share a base class, and they keep DropdownIndexMapper objects
 * because a dropdown speaks in indexes while the settings speak in values. Current values go in
 * through Populate and come out only as events, so listeners have to be attached to the events to
 * hear of a change.
 */
#pragma once

#include "game/combat/battle/cutscene_play_mode_enum.h"
#include "game/services/settings/option_setting_controller.h"
#include "game/settings/settings_dropdown_enum.h"
#include "game/settings/widgets/ui_settings_panels.h"
#include "game/ui/widgets/tooltips.h"

namespace pellinor {

class GraphicSettingsManager;
class MixerSoundManager;
class PlayerData;
class SettingsVisualizer;
class UserSignInManager;

/// A two-way map between the options of a dropdown and their values, in the order of the options.
template <class T>
class DropdownIndexMapper {
public:
    // The position of a value becomes its index, so values have to be added in the order in which
    // the dropdown lists its options. Duplicates are not rejected, but TryGetIndex then finds only
    // the first of them.
    void Add(T value) { values.push_back(value); }
    // Needed before a mapper is filled again: Add appends, so with three old values left in place
    // the first new one would get index 3 and not 0.
    void Clear() { values.clear(); }
    [[nodiscard]] std::optional<T> TryGetValue(int index) const {
        // The test for a negative index must come before the cast below, which would turn -1 into
        // a huge unsigned number. With three values, indexes 0 to 2 give a value, while -1 and 3
        // give nullopt, as does any index on an empty mapper.
        if (index < 0 || index >= Count(values))
            return std::nullopt;
        return values[static_cast<size_t>(index)];
    }
    // Searches from the front and compares with ==, so T needs that operator. A value that was
    // never added gives nullopt, which callers must handle before they use the result as an active
    // index.
    [[nodiscard]] std::optional<int> TryGetIndex(const T& value) const {
        const auto found = std::find(values.begin(), values.end(), value);
        if (found == values.end())
            return std::nullopt;
        return static_cast<int>(found - values.begin());
    }
    // Refers to the mapper's own storage, so it must not outlive the mapper, and a later Add or
    // Clear invalidates iterators taken from it.
    const std::vector<T>& Values() const { return values; }

private:
    std::vector<T> values;
};

/// The parts shared by the tabs whose options are dropdowns.
class SettingsDropdownVisualizerBase : public Object {
public:
    // Index of the first option. It is a valid choice only for a dropdown with at least one
    // option: on an empty mapper TryGetValue(0) still gives nullopt.
    static constexpr int DEFAULT_INDEX = 0;
    static constexpr UITooltipPlacementTypeEnum TOOLTIP_PLACEMENT = UITooltipPlacementTypeEnum::Right;

    /// The localized options, the active index, and the tooltip of the dropdown.
    static UISettingsDropdownModel ConvertDataToUISettingsDropdownModel(const std::vector<std::string>& keys,
                                                                        int activeIndex, SettingsDropdownEnum category);

protected:
    /// One line, shown to the right of the button.
    void OnTooltipButtonClicked(std::string tooltipLocalizationKey, Vector3 tooltipHolderPosition);
    void LogError(std::string_view message) const;

    Ref<UISettingsPopup> settingsPopup;
};

/// Fills the gameplay tab and passes its changes on in the settings' own terms.
class SettingsGameplayVisualizer : public SettingsDropdownVisualizerBase {
public:
    // Carries the enum value, whereas the dropdown reports an index; the private handler below
    // takes that index, and CUTSCENE_PLAY_MODE_MAPPER relates the two.
    Event<CutscenePlayModeEnum> EventCutsceneOptionDropdownValueChanged;
    // This event and the exploration one carry a plain int, so the compiler will not notice a
    // listener that reads the number in the wrong sense.
    Event<int> EventCameraShakingOptionDropdownValueChanged;
    Event<int> EventExplorationControlDropdownValueChanged;
    Event<std::string> EventLanguageOptionDropdownValueChanged;
    Event<bool> EventOnceADayCheckboxToggled;

    SettingsGameplayVisualizer();

    void Init(SettingsVisualizer& settingsVisualizer);
    // The two trailing bools can be swapped without a compile error: camera shaking comes first,
    // the once-a-day option second.
    void Populate(CutscenePlayModeEnum selectedCutsceneMode, ExplorationControllerTypeEnum selectedControllerType,
                  const std::string& selectedLanguage, bool isCameraShakingEnabled, bool isOnceADayCutscene);
    void SetInteractableCutsceneOption(bool isInteractable);
    void Dispose();

    // Being const, it can read the language list and the cutscene mapper but not fill them, so
    // they have to be filled before it is called.
    UISettingsPopupGameplayPanelModel ConvertDataToUISettingsPopupGameplayPanelModel(
        CutscenePlayModeEnum selectedCutsceneMode, ExplorationControllerTypeEnum selectedControllerType,
        const std::string& selectedLanguage, bool isCameraShakingEnabled, bool isOnceADayCutscene) const;
    static UISettingCheckboxModel ConvertDataToUISettingCheckboxModel(bool isChecked,
                                                                      const std::string& textLocalizationKey);
    std::string GetLocalizationKeyFromCutscenePlayModeEnum(CutscenePlayModeEnum mode) const;
    std::string GetLocalizationKeyFromExplorationControllerTypeEnum(ExplorationControllerTypeEnum type) const;
    /// Language code to the key of its name, in the order of the options.
    const std::vector<std::pair<std::string, std::string>>& LanguageLocalizationKeyMapper() const {
        return languageLocalizationKeyMapper;
    }

private:
    void InitLanguageLocalizationKeyMapper();
    void OnCutsceneOptionDropdownValueChanged(int index);
    void OnLanguageOptionDropdownValueChanged(int index);

    Ref<UISettingsPopupGameplayPanel> settingsGameplayPanel;
    // A vector of pairs keeps the order of the options, which a std::map would replace with the
    // order of the codes. Finding a language by its code therefore means scanning the pairs.
    std::vector<std::pair<std::string, std::string>> languageLocalizationKeyMapper;
    // Despite its capitals this is an ordinary member of each object and not a shared constant, so
    // it starts empty and has to be filled for each visualizer.
    DropdownIndexMapper<CutscenePlayModeEnum> CUTSCENE_PLAY_MODE_MAPPER;
};

/// The choices of the graphics tab, as the state hands them to its visualizer.
struct SelectedGraphicsSettingsModel {
    // Eight of the nine fields share one type, so a mix-up compiles. Fill them by name:
    // antialiasing stands before light and shadow here, while the events of
    // SettingsGraphicsVisualizer list those two the other way round.
    GraphicQualityEnum SelectedGraphicsSettings;
    FrameRateSettingEnum SelectedFrameRateSetting;
    GraphicQualityEnum SelectedRenderSettings;
    GraphicQualityEnum SelectedCharacterSettings;
    GraphicQualityEnum SelectedEnvironmentSettings;
    GraphicQualityEnum SelectedAntialiasingSettings;
    GraphicQualityEnum SelectedLightAndShadowSettings;
    GraphicQualityEnum SelectedSpecialEffectsSettings;
    GraphicQualityEnum SelectedShaderSettings;
};

/// Fills the graphics tab from the graphics settings and passes its choices on as levels.
class SettingsGraphicsVisualizer : public SettingsDropdownVisualizerBase {
public:
    Event<GraphicQualityEnum> EventGraphicSettingDropdownValueChanged;
    Event<FrameRateSettingEnum> EventFrameRateDropdownValueChanged;
    // The seven detail events carry an int, which cannot tell a level from a dropdown index. The
    // two differ once a mapper leaves out the lowest level, so keep the meaning the same on both
    // sides when changing either.
    Event<int> EventRenderQualityDropdownValueChanged;
    Event<int> EventCharacterQualityDropdownValueChanged;
    Event<int> EventEnvironmentDetailDropdownValueChanged;
    Event<int> EventLightAndShadowQualityDropdownValueChanged;
    Event<int> EventAntiAliasingDropdownValueChanged;
    Event<int> EventSpecialEffectsQualityDropdownValueChanged;
    Event<int> EventShaderQualityDropdownValueChanged;

    void Init(SettingsVisualizer& settingsVisualizer, GraphicSettingsManager* graphicSettingsManager);
    // Returns a separate mapper by value, so a later change to the list of available settings does
    // not reach it; the mapper has to be built again.
    static DropdownIndexMapper<GraphicQualityEnum> GetIndexMapper(const std::vector<std::string>& availableSettings);
    void Populate(const SelectedGraphicsSettingsModel& settingsModel);
    void ForceDisableSettings();
    void Dispose();

    UISettingsPopupGraphicsPanelModel
    ConvertDataToUISettingsPopupGraphicsPanelModel(const SelectedGraphicsSettingsModel& settingsModel) const;
    std::string GetLocalizationKeyFromGraphicQualityEnum(GraphicQualityEnum level) const;
    std::string GetLocalizationKeyFromFrameRateSettingEnum(FrameRateSettingEnum rate) const;

private:
    // Returns a plain int although TryGetIndex can come up empty, so a value that the mapper does
    // not hold has to be settled in here and not by the caller.
    int ActiveIndex(const DropdownIndexMapper<GraphicQualityEnum>& mapper, GraphicQualityEnum value) const;
    // The keys have to follow the order of mapper.Values(), or the option the player picks would
    // stand for another level.
    std::vector<std::string> LevelKeys(const DropdownIndexMapper<GraphicQualityEnum>& mapper) const;
    void OnGraphicSettingDropdownValueChanged(int index);
    void OnFrameRateDropdownValueChanged(int index);

    Ref<UISettingsPopupGraphicsPanel> settingsGraphicsPanel;
    Ref<GraphicSettingsManager> graphicSettingsManager;
    // An index has meaning only together with the mapper of its own dropdown, since each may hold
    // a different set. If one holds A, B, C and another only B, C, index 1 is B in the first and C
    // in the second.
    DropdownIndexMapper<GraphicQualityEnum> graphicQualityIndexMapper;
    DropdownIndexMapper<FrameRateSettingEnum> frameRateSettingIndexMapper;
    DropdownIndexMapper<GraphicQualityEnum> renderQualityIndexMapper, characterQualityIndexMapper,
        environmentQualityIndexMapper, antialiasingQualityIndexMapper, lightAndShadowQualityIndexMapper,
        specialEffectsQualityIndexMapper, shaderQualityIndexMapper;
};

/// Fills the audio tab from the sound settings and passes its changes on.
class SettingsAudioVisualizer : public Object {
public:
    // Volume and mute are reported separately for each channel, so a listener can mute a channel
    // without overwriting the volume it has stored.
    Event<float> EventMasterVolumeChanged;
    Event<float> EventBGMVolumeChanged;
    Event<float> EventSFXVolumeChanged;
    Event<float> EventVoiceVolumeChanged;
    Event<bool> EventMasterVolumeMuteChanged;
    Event<bool> EventBGMVolumeMuteChanged;
    Event<bool> EventSFXVolumeMuteChanged;
    Event<bool> EventVoiceVolumeMuteChanged;

    void Init(SettingsVisualizer& settingsVisualizer);
    // Takes no values, unlike Populate in the other tabs, so the sound settings have to be up to
    // date before the call.
    void Populate();
    UISettingsPopupAudioPanelModel CreateUISettingsPopupAudioPanelModel() const;
    void ForceDisableVoiceOver();
    void Dispose();

private:
    Ref<MixerSoundManager> soundManager;
    Ref<UISettingsPopup> settingsPopup;
    Ref<UISettingsPopupAudioPanel> settingsAudioPanel;
};

/// Fills the account tab: the UID, a sign-in button for each provider, and what a linked account may do.
class SettingsAccountVisualizer : public Object {
public:
    static constexpr const char* MOCKUP_GOOGLE_ID = "cadet@pellinor.example";
    static constexpr const char* MOCKUP_FACEBOOK_ID = "Mockup Facebook";
    static constexpr const char* MOCKUP_APPLE_ID = "MockupAppleID";

    Event<> EventUIDCopyButtonClicked;
    Event<> EventGoogleSignInButtonClicked;
    Event<> EventFacebookSignInButtonClicked;
    Event<> EventAppleSignInButtonClicked;
    Event<> EventSignOutButtonClicked;
    Event<> EventContactSupportButtonClicked;
    Event<> EventDeleteAccountButtonClicked;

    void Init(SettingsVisualizer& settingsVisualizer);
    // Three bools in the order Google, Facebook, Apple; the compiler does not catch a swap.
    void Populate(bool isShowGoogleSignInButton, bool isShowFacebookSignInButton, bool isShowAppleSignInButton);
    void ForceDisableContactSupport();
    void Dispose();

private:
    Ref<UserSignInManager> userSignInManager;
    Ref<UISettingsPopup> settingsPopup;
    Ref<UISettingsPopupAccountPanel> settingsAccountPanel;
};

/// Fills the others tab and reports its buttons; the state decides what a switch becomes.
class SettingsOthersVisualizer : public Object {
public:
    // The four notification events carry no new state, and this class keeps no bool for them. A
    // listener works out the new value itself and hands it back through the matching
    // Set...ButtonStatus method.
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

    void Init(SettingsVisualizer& settingsVisualizer);
    void Populate(bool isFullResourseNotiEnabled, bool isUpdateNotiEnabled, bool isDailyTaskNotiEnabled,
                  bool isItemAcquiredNotiEnabled);
    void ForceDisableInGameNotification();
    void ForceDisableCredits();
    void SetFullResourceNotiButtonStatus(bool isEnabled);
    void SetUpdateNotiButtonStatus(bool isEnabled);
    void SetDailyTaskNotiButtonStatus(bool isEnabled);
    void SetItemAcquiredNotiButtonStatus(bool isEnabled);
    void Dispose();

private:
    // The pointers lead to events that live inside other objects, so the list must not outlive
    // them. Both halves of a pair have the same type, so swapping them would compile and relay in
    // the wrong direction.
    std::vector<std::pair<Event<>*, Event<>*>> Relays();

    Ref<UISettingsPopup> settingsPopup;
    Ref<UISettingsPopupOthersPanel> settingsOthersPanel;
};

} // namespace pellinor
