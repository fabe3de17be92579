/*
 * Connects the tabs of the settings popup to the rest of the game. Each visualizer takes its panel
 * from the popup in Init, passes the panel's events on as its own, hands the panel a model in
 * Populate, and drops connections and pointers in Dispose. Dropdowns report list positions, so
 * mappers translate between a position and an enum value or language code; key lists and mappers
 * must therefore keep the same order. Init has to run before Populate, and without a popup or
 * panel Populate returns without effect.
 */
#include "game/settings/visualizers/settings_tab_visualizers.h"

#include "game/app/user_sign_in_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/language_keys.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/sound/mixer_sound_manager.h"
#include "game/settings/base_graphics_settings.h"
#include "game/settings/graphic_settings_manager.h"
#include "game/settings/graphics_quality_settings.h"
#include "game/settings/visualizers/settings_visualizer.h"

namespace pellinor {

namespace {

/// The key of every graphics level that a dropdown may list.
std::optional<std::string_view> TryGetGraphicQualityKey(GraphicQualityEnum level) {
    // There is no default case, so a compiler can warn when a new level is added without a key. A
    // value that matches no case leaves the switch and gives no key, which the caller logs.
    switch (level) {
    case GraphicQualityEnum::VeryLow: return LocalizationKeys::MainMenu::Settings::Graphics::GraphicsOption::VERY_LOW;
    case GraphicQualityEnum::Low: return LocalizationKeys::MainMenu::Settings::Graphics::GraphicsOption::LOW;
    case GraphicQualityEnum::Medium: return LocalizationKeys::MainMenu::Settings::Graphics::GraphicsOption::MEDIUM;
    case GraphicQualityEnum::High: return LocalizationKeys::MainMenu::Settings::Graphics::GraphicsOption::HIGH;
    case GraphicQualityEnum::VeryHigh: return LocalizationKeys::MainMenu::Settings::Graphics::GraphicsOption::VERY_HIGH;
    case GraphicQualityEnum::Custom: return LocalizationKeys::MainMenu::Settings::Graphics::GraphicsOption::CUSTOM;
    case GraphicQualityEnum::AntialiasingNone:
        return LocalizationKeys::MainMenu::Settings::Graphics::GraphicsOption::ANTI_ALIASING_NONE;
    case GraphicQualityEnum::AntialiasingTAA:
        return LocalizationKeys::MainMenu::Settings::Graphics::GraphicsOption::ANTI_ALIASING_TAA;
    }
    return std::nullopt;
}

} // namespace

UISettingsDropdownModel
SettingsDropdownVisualizerBase::ConvertDataToUISettingsDropdownModel(const std::vector<std::string>& keys,
                                                                     int activeIndex, SettingsDropdownEnum category) {
    // The index is stored as given, with no check against the number of keys. A value of -1 from
    // the language list therefore reaches the panel unchanged.
    UISettingsDropdownModel model{.DropdownActiveIndex = activeIndex,
                                  .HasTooltip = category->HasTooltip(),
                                  .TooltipLocalizationKey = std::string(category->TooltipLocalizationKey)};
    // Keys and texts are parallel lists: the text at position i is the localized form of the key
    // at position i. An empty key still adds an entry to both, so the positions after it do not
    // shift.
    model.DropdownKeys = keys;
    for (const std::string& key : keys)
        model.DropdownTexts.push_back(LocalizationHelper::GetLocalizedString(key));
    return model;
}

void SettingsDropdownVisualizerBase::OnTooltipButtonClicked(std::string tooltipLocalizationKey,
                                                            Vector3 tooltipHolderPosition) {
    // The popup, its tooltip panel and its holder must all exist; otherwise the click is dropped
    // without a log line.
    if (!settingsPopup || !settingsPopup->TooltipPanel() || !settingsPopup->TooltipHolder())
        return;
    const UITooltipInfoModel model{.LocalizedStringList = std::vector<std::optional<std::string>>{
                                       LocalizationHelper::GetLocalizedString(tooltipLocalizationKey)}};
    // The holder is what ShowTooltip receives to place the tooltip by, so it has to be moved to
    // the new position before the tooltip is shown.
    settingsPopup->TooltipHolder()->SetPosition(tooltipHolderPosition);
    settingsPopup->TooltipPanel()->ShowTooltip(model, settingsPopup->TooltipHolder(), TOOLTIP_PLACEMENT);
}

void SettingsDropdownVisualizerBase::LogError(std::string_view message) const {
    // The class name in front tells the tabs apart, since the gameplay and graphics visualizers
    // both log through this function.
    DebugLogHelper::LogError(fmt::format("{}| {}", ClassName(), message), LogChannel::All);
}

// The order of these calls fixes the dropdown indexes: FullCutscene is 0 and SkipCutscene is 1.
// OnceADayCutscene is left out because the player sets it with a checkbox, not a list entry. The
// key list in ConvertDataToUISettingsPopupGameplayPanelModel has to follow the same order.
SettingsGameplayVisualizer::SettingsGameplayVisualizer() {
    CUTSCENE_PLAY_MODE_MAPPER.Add(CutscenePlayModeEnum::FullCutscene);
    CUTSCENE_PLAY_MODE_MAPPER.Add(CutscenePlayModeEnum::SkipCutscene);
}

// Handlers of this class take the events whose index needs translating, and the other events are
// relayed unchanged. The language list is filled before the panel check, so it exists even when
// the popup has no gameplay panel.
void SettingsGameplayVisualizer::Init(SettingsVisualizer& settingsVisualizer) {
    settingsPopup = settingsVisualizer.SettingsPopup();
    settingsGameplayPanel = settingsPopup ? settingsPopup->GameplayPanel() : nullptr;
    InitLanguageLocalizationKeyMapper();
    if (!settingsGameplayPanel)
        return;
    UISettingsPopupGameplayPanel& panel = *settingsGameplayPanel;
    panel.Init();
    panel.EventCutsceneOptionDropdownValueChanged.Add(
        this, &SettingsGameplayVisualizer::OnCutsceneOptionDropdownValueChanged);
    // This event and the next are relayed as raw list positions, so listeners depend on the order
    // of the keys in the model. For camera shaking 0 is on and 1 is off; for exploration control 0
    // is Analog and 1 is ScreenTap.
    panel.EventCameraShakingOptionDropdownValueChanged.Relay(this, EventCameraShakingOptionDropdownValueChanged);
    panel.EventExplorationControlDropdownValueChanged.Relay(this, EventExplorationControlDropdownValueChanged);
    panel.EventLanguageOptionDropdownValueChanged.Add(
        this, &SettingsGameplayVisualizer::OnLanguageOptionDropdownValueChanged);
    panel.EventTooltipButtonClicked.Add(this, &SettingsGameplayVisualizer::OnTooltipButtonClicked);
    panel.EventOnceADayCheckboxToggled.Relay(this, EventOnceADayCheckboxToggled);
}

// Builds the pairs of language code and localization key whose order is also the order of the
// language dropdown. Entries are appended and the list is not cleared first, so a second call
// without Dispose in between would list the languages twice.
void SettingsGameplayVisualizer::InitLanguageLocalizationKeyMapper() {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    if (!gameData)
        return;
    namespace Languages = LocalizationKeys::MainMenu::Settings::Gameplay::LanguageOption;
    for (const std::string& code : gameData->GetActiveLanguages()) {
        // A language without a key is logged and skipped, so it takes no dropdown position. With
        // codes A, B and C where B has no key, A is at index 0 and C at index 1.
        if (const std::optional<std::string_view> key = Languages::TryGetLanguageLocalzationKey(code)) {
            languageLocalizationKeyMapper.emplace_back(code, std::string(*key));
            continue;
        }
        LogError("InitLanguageLocalizationKeyMapper : Unable to get localized key of language '" + code + "'");
    }
}

// Handles OnceADayCutscene as well, although the dropdown list filters it out. A value that
// matches no case is logged and gives an empty key, so the caller still gets a string to put in
// its list.
std::string SettingsGameplayVisualizer::GetLocalizationKeyFromCutscenePlayModeEnum(CutscenePlayModeEnum mode) const {
    switch (mode) {
    case CutscenePlayModeEnum::FullCutscene:
        return LocalizationKeys::MainMenu::Settings::Gameplay::CutsceneOption::FULL_CUTSCENE;
    case CutscenePlayModeEnum::OnceADayCutscene:
        return LocalizationKeys::MainMenu::Settings::Gameplay::CutsceneOption::ONCE_A_DAY_CUTSCENE;
    case CutscenePlayModeEnum::SkipCutscene:
        return LocalizationKeys::MainMenu::Settings::Gameplay::CutsceneOption::SKIP_CUTSCENE;
    }
    LogError(fmt::format("{}: Invalid cutscene play mode {}", "GetLocalizationKeyFromCutscenePlayModeEnum",
                         static_cast<int>(mode)));
    return {};
}

// As with the cutscene modes, an unknown type is logged and gives an empty key, which keeps its
// place in the list built by the caller.
std::string SettingsGameplayVisualizer::GetLocalizationKeyFromExplorationControllerTypeEnum(
    ExplorationControllerTypeEnum type) const {
    switch (type) {
    case ExplorationControllerTypeEnum::Analog:
        return LocalizationKeys::MainMenu::Settings::Gameplay::ExplorationControl::ANALOG;
    case ExplorationControllerTypeEnum::ScreenTap:
        return LocalizationKeys::MainMenu::Settings::Gameplay::ExplorationControl::SCREEN_TAP;
    }
    LogError(fmt::format("{}: Invalid exploration controller type {}",
                         "GetLocalizationKeyFromExplorationControllerTypeEnum", static_cast<int>(type)));
    return {};
}

UISettingCheckboxModel
SettingsGameplayVisualizer::ConvertDataToUISettingCheckboxModel(bool isChecked,
                                                                const std::string& textLocalizationKey) {
    return {.IsChecked = isChecked, .TextLocalizationKey = textLocalizationKey};
}

// Turns the current settings into models for four dropdowns and a checkbox. Each dropdown needs a
// key list and an active index that agree, and each of them gets its index in a different way, so
// a change to a list has to be matched in the index next to it.
UISettingsPopupGameplayPanelModel SettingsGameplayVisualizer::ConvertDataToUISettingsPopupGameplayPanelModel(
    CutscenePlayModeEnum selectedCutsceneMode, ExplorationControllerTypeEnum selectedControllerType,
    const std::string& selectedLanguage, bool isCameraShakingEnabled, bool isOnceADayCutscene) const {
    std::vector<std::string> cutsceneKeys;
    // With OnceADayCutscene filtered out, the keys come in the order of the mapper filled by the
    // constructor: full at 0, skip at 1. If a mode were added to only one of the two, the entry
    // shown and the mode reported on a change would no longer match.
    for (const CutscenePlayModeEnum mode : {CutscenePlayModeEnum::FullCutscene, CutscenePlayModeEnum::OnceADayCutscene,
                                            CutscenePlayModeEnum::SkipCutscene})
        if (mode != CutscenePlayModeEnum::OnceADayCutscene)
            cutsceneKeys.push_back(GetLocalizationKeyFromCutscenePlayModeEnum(mode));
    // A once-a-day choice has no list entry, so it is shown as FullCutscene, which is index 0. The
    // checkbox state does not follow from this mode but from isOnceADayCutscene, so the caller has
    // to pass two values that agree.
    const CutscenePlayModeEnum shownMode = selectedCutsceneMode == CutscenePlayModeEnum::OnceADayCutscene
                                               ? CutscenePlayModeEnum::FullCutscene
                                               : selectedCutsceneMode;
    // A mode missing from the mapper is logged, and the dropdown then uses DEFAULT_INDEX, so a
    // complete model is returned in that case too.
    std::optional<int> cutsceneIndex = CUTSCENE_PLAY_MODE_MAPPER.TryGetIndex(shownMode);
    if (!cutsceneIndex)
        LogError(fmt::format("{}: Invalid cutscene play mode {}", "ConvertDataToUISettingsPopupGameplayPanelModel",
                             static_cast<int>(shownMode)));

    std::vector<std::string> explorationKeys;
    for (const ExplorationControllerTypeEnum type :
         {ExplorationControllerTypeEnum::Analog, ExplorationControllerTypeEnum::ScreenTap})
        explorationKeys.push_back(GetLocalizationKeyFromExplorationControllerTypeEnum(type));

    std::vector<std::string> languageKeys;
    // Stays at -1 when the selected language is not in the list, for example because it had no
    // localization key. Unlike the cutscene mode, this case is not logged and does not fall back
    // to DEFAULT_INDEX.
    int languageIndex = -1;
    for (const auto& [code, key] : languageLocalizationKeyMapper) {
        // The count is taken before the key is added, so it equals the position the key is about
        // to get. If the selected code is the second in the list, one key is already stored and
        // the index becomes 1.
        if (code == selectedLanguage)
            languageIndex = Count(languageKeys);
        languageKeys.push_back(key);
    }

    // The camera index of 0 or 1 follows the order of the ON and OFF keys. The controller type is
    // cast to an index without a mapper, which holds only while Analog is 0 and ScreenTap is 1 in
    // the enum, the order used for explorationKeys.
    return {
        .CutsceneOptionDropdownModel = ConvertDataToUISettingsDropdownModel(
            cutsceneKeys, cutsceneIndex.value_or(DEFAULT_INDEX), SettingsDropdownEnum::CutsceneOptionDropdown),
        .CameraShakingOptionDropdownModel = ConvertDataToUISettingsDropdownModel(
            {LocalizationKeys::MainMenu::Settings::Gameplay::CameraShakingOption::ON,
             LocalizationKeys::MainMenu::Settings::Gameplay::CameraShakingOption::OFF},
            isCameraShakingEnabled ? 0 : 1, SettingsDropdownEnum::CameraShakingOptionDropdown),
        .ExplorationControlDropdownModel =
            ConvertDataToUISettingsDropdownModel(explorationKeys, static_cast<int>(selectedControllerType),
                                                 SettingsDropdownEnum::ExplorationControlDropdown),
        .LanguageOptionDropdownModel = ConvertDataToUISettingsDropdownModel(
            languageKeys, languageIndex, SettingsDropdownEnum::LanguageOptionDropdown),
        .OnceADayCheckboxModel = ConvertDataToUISettingCheckboxModel(
            isOnceADayCutscene, LocalizationKeys::MainMenu::Settings::Gameplay::CutsceneOption::ONCE_A_DAY_CUTSCENE),
    };
}

// Does nothing before Init has found a panel or after Dispose. The whole model is built first,
// then the popup switches to the gameplay tab, and the panel is filled last.
void SettingsGameplayVisualizer::Populate(CutscenePlayModeEnum selectedCutsceneMode,
                                          ExplorationControllerTypeEnum selectedControllerType,
                                          const std::string& selectedLanguage, bool isCameraShakingEnabled,
                                          bool isOnceADayCutscene) {
    if (!settingsPopup || !settingsGameplayPanel)
        return;
    const UISettingsPopupGameplayPanelModel model = ConvertDataToUISettingsPopupGameplayPanelModel(
        selectedCutsceneMode, selectedControllerType, selectedLanguage, isCameraShakingEnabled, isOnceADayCutscene);
    settingsPopup->SwitchToTab(UISettingsPopup::TabTypeEnum::Gameplay);
    settingsGameplayPanel->Populate(model);
}

void SettingsGameplayVisualizer::SetInteractableCutsceneOption(bool isInteractable) {
    if (settingsGameplayPanel)
        settingsGameplayPanel->SetInteractableCutsceneOption(isInteractable);
}

// Turns the list position back into a mode before raising this class's own event: 0 gives
// FullCutscene and 1 gives SkipCutscene. Another index is logged and raises nothing.
// OnceADayCutscene cannot come from here, since it is not in the mapper; the checkbox reports it
// through a separate event.
void SettingsGameplayVisualizer::OnCutsceneOptionDropdownValueChanged(int index) {
    const std::optional<CutscenePlayModeEnum> mode = CUTSCENE_PLAY_MODE_MAPPER.TryGetValue(index);
    if (!mode) {
        LogError(
            fmt::format("{}: Invalid index {} for cutscene play mode", "OnCutsceneOptionDropdownValueChanged", index));
        return;
    }
    EventCutsceneOptionDropdownValueChanged(*mode);
}

void SettingsGameplayVisualizer::OnLanguageOptionDropdownValueChanged(int index) {
    // The check has to come before the cast to size_t, which would turn -1 into a very large
    // index. Returning the result of LogError is allowed because both functions return void; it
    // logs and leaves in one statement.
    if (index < 0 || index >= Count(languageLocalizationKeyMapper))
        return LogError(
            fmt::format("{}: Invalid index {} for language", "OnLanguageOptionDropdownValueChanged", index));
    // Listeners receive the language code, the first half of the pair, and not the list position
    // or the localization key.
    EventLanguageOptionDropdownValueChanged(languageLocalizationKeyMapper[static_cast<size_t>(index)].first);
}

// Undoes Init. The handlers come off before the panel is emptied and disposed, so changes made to
// the controls during that work are not passed on. The pointers end as null, which makes a second
// call skip the panel and makes Populate return early.
void SettingsGameplayVisualizer::Dispose() {
    if (settingsGameplayPanel) {
        UISettingsPopupGameplayPanel& panel = *settingsGameplayPanel;
        // These events share the type Event<int>, so one loop can serve them; the tooltip and
        // checkbox events carry other arguments and are removed singly below. An event newly
        // connected in Init needs a matching removal here, or the panel keeps a connection to this
        // object.
        for (Event<int>* event :
             {&panel.EventCutsceneOptionDropdownValueChanged, &panel.EventCameraShakingOptionDropdownValueChanged,
              &panel.EventExplorationControlDropdownValueChanged, &panel.EventLanguageOptionDropdownValueChanged})
            event->Remove(this);
        panel.EventTooltipButtonClicked.Remove(this);
        panel.EventOnceADayCheckboxToggled.Remove(this);
        panel.Depopulate();
        panel.Dispose();
    }
    languageLocalizationKeyMapper.clear();
    CUTSCENE_PLAY_MODE_MAPPER.Clear();
    settingsGameplayPanel = nullptr;
    settingsPopup = nullptr;
}

// Parses setting names into levels and gives each one the next dropdown position. A name that does
// not parse is skipped without a log line and takes no position: for Low, an unknown name and
// High, Low is index 0 and High is index 1.
DropdownIndexMapper<GraphicQualityEnum>
SettingsGraphicsVisualizer::GetIndexMapper(const std::vector<std::string>& availableSettings) {
    DropdownIndexMapper<GraphicQualityEnum> mapper;
    for (const std::string& setting : availableSettings)
        if (const std::optional<GraphicQualityEnum> level = TryParseEnumExactName<GraphicQualityEnum>(setting))
            mapper.Add(*level);
    return mapper;
}

// Prepares the mappers before connecting the panel, so that an index arriving from a dropdown can
// be resolved. The mappers are filled even when there is no panel. When graphics is null, the
// level mappers are left as they are, which is empty on a first call.
void SettingsGraphicsVisualizer::Init(SettingsVisualizer& settingsVisualizer, GraphicSettingsManager* graphics) {
    settingsPopup = settingsVisualizer.SettingsPopup();
    settingsGraphicsPanel = settingsPopup ? settingsPopup->GraphicsPanel() : nullptr;
    graphicSettingsManager = graphics;
    if (settingsGraphicsPanel)
        settingsGraphicsPanel->Init();
    if (graphics) {
        graphicQualityIndexMapper = GetIndexMapper(graphics->MainGraphicsQualitySettings().AvailableSettings());
        // Pairs each mapper with the name under which its group is looked up, so a name has to
        // match the one the settings manager uses. A group that is not found is passed over
        // silently and its mapper is not filled; the error then appears in ActiveIndex, when a
        // selected value is searched for.
        const std::pair<DropdownIndexMapper<GraphicQualityEnum>*, std::string_view> groups[] = {
            {&renderQualityIndexMapper, "Rendering"},
            {&characterQualityIndexMapper, "Character"},
            {&environmentQualityIndexMapper, "Environment"},
            {&antialiasingQualityIndexMapper, "Antialiasing"},
            {&lightAndShadowQualityIndexMapper, "LightAndShadow"},
            {&specialEffectsQualityIndexMapper, "SpecialEffects"},
            {&shaderQualityIndexMapper, "Shader"}};
        for (const auto& [mapper, name] : groups)
            if (const Ref<BaseGraphicsSettings> group = graphics->TryGetSubGraphicSetting(name))
                *mapper = GetIndexMapper(group->AvailableSettings());
    }
    // Low is added first, so 30 FPS is index 0 and 60 FPS is index 1. These entries do not come
    // from the settings manager, so the frame rate list is filled without one too.
    frameRateSettingIndexMapper.Add(FrameRateSettingEnum::Low);
    frameRateSettingIndexMapper.Add(FrameRateSettingEnum::High);
    if (!settingsGraphicsPanel)
        return;
    UISettingsPopupGraphicsPanel& panel = *settingsGraphicsPanel;
    // The preset and frame rate events go through handlers that turn the index into an enum value,
    // so their listeners do not need to know the list order.
    panel.EventGraphicSettingDropdownValueChanged.Add(
        this, &SettingsGraphicsVisualizer::OnGraphicSettingDropdownValueChanged);
    panel.EventFrameRateDropdownValueChanged.Add(this, &SettingsGraphicsVisualizer::OnFrameRateDropdownValueChanged);
    // The events of the separate quality groups are relayed as raw positions. What a position
    // means depends on the levels that group offers, so a listener has to resolve it against the
    // same group: index 1 is Medium in a list of Low, Medium, High, but High in a list of Medium,
    // High.
    panel.EventRenderQualityDropdownValueChanged.Relay(this, EventRenderQualityDropdownValueChanged);
    panel.EventCharacterQualityDropdownValueChanged.Relay(this, EventCharacterQualityDropdownValueChanged);
    panel.EventEnvironmentDetailDropdownValueChanged.Relay(this, EventEnvironmentDetailDropdownValueChanged);
    panel.EventLightAndShadowQualityDropdownValueChanged.Relay(this, EventLightAndShadowQualityDropdownValueChanged);
    panel.EventAntiAliasingDropdownValueChanged.Relay(this, EventAntiAliasingDropdownValueChanged);
    panel.EventSpecialEffectsQualityDropdownValueChanged.Relay(this, EventSpecialEffectsQualityDropdownValueChanged);
    panel.EventShaderQualityDropdownValueChanged.Relay(this, EventShaderQualityDropdownValueChanged);
    panel.EventTooltipButtonClicked.Add(this, &SettingsGraphicsVisualizer::OnTooltipButtonClicked);
}

// A level without a key is logged and gives an empty string instead of being dropped. LevelKeys
// relies on this to add exactly one key per level.
std::string SettingsGraphicsVisualizer::GetLocalizationKeyFromGraphicQualityEnum(GraphicQualityEnum level) const {
    if (const std::optional<std::string_view> key = TryGetGraphicQualityKey(level))
        return std::string(*key);
    LogError(fmt::format("{}: Invalid graphics setting {}", "GetLocalizationKeyFromGraphicQualityEnum",
                         static_cast<int>(level)));
    return {};
}

std::string SettingsGraphicsVisualizer::GetLocalizationKeyFromFrameRateSettingEnum(FrameRateSettingEnum rate) const {
    switch (rate) {
    case FrameRateSettingEnum::High: return LocalizationKeys::MainMenu::Settings::Graphics::FrameRate::FPS_60;
    case FrameRateSettingEnum::Low: return LocalizationKeys::MainMenu::Settings::Graphics::FrameRate::FPS_30;
    // Named as a case so that the switch covers it, but treated like an unknown value: it goes on
    // to the log line and an empty key.
    case FrameRateSettingEnum::None: break;
    }
    LogError(fmt::format("{}: Invalid frame rate setting {}", "GetLocalizationKeyFromFrameRateSettingEnum",
                         static_cast<int>(rate)));
    return {};
}

// Finds the position of the selected level in its dropdown. A level that the mapper does not hold,
// which includes any level when the mapper is empty, is logged and replaced by DEFAULT_INDEX. The
// log line carries the name of the model builder that calls this method, not of the method itself.
int SettingsGraphicsVisualizer::ActiveIndex(const DropdownIndexMapper<GraphicQualityEnum>& mapper,
                                            GraphicQualityEnum value) const {
    if (const std::optional<int> index = mapper.TryGetIndex(value))
        return *index;
    LogError(fmt::format("{}: Unable to get index for {}.", "ConvertDataToUISettingsPopupGraphicsPanelModel",
                         EnumName(value)));
    return DEFAULT_INDEX;
}

// Gives one key per level in mapper order, so position i in the result and index i in the mapper
// mean the same level. Leaving out a level here would shift the later entries and make the panel
// report wrong levels.
std::vector<std::string>
SettingsGraphicsVisualizer::LevelKeys(const DropdownIndexMapper<GraphicQualityEnum>& mapper) const {
    std::vector<std::string> keys;
    for (const GraphicQualityEnum level : mapper.Values())
        keys.push_back(GetLocalizationKeyFromGraphicQualityEnum(level));
    return keys;
}

// Builds the models for the preset, frame rate and quality group dropdowns. The group dropdowns
// take their list and index from one mapper through a small helper, while the preset and frame
// rate lists are filtered and so are built by hand.
UISettingsPopupGraphicsPanelModel SettingsGraphicsVisualizer::ConvertDataToUISettingsPopupGraphicsPanelModel(
    const SelectedGraphicsSettingsModel& settings) const {
    // Custom is the last level, so leaving it out keeps the other indexes.
    std::vector<std::string> presetKeys;
    // Custom is listed only while it is the active preset. With Low, Medium, High and Custom at 0
    // to 3, a Medium selection gives three keys and index 1, while a Custom selection gives four
    // keys and index 3, so the active entry is in the list.
    for (const GraphicQualityEnum level : graphicQualityIndexMapper.Values())
        if (level != GraphicQualityEnum::Custom || settings.SelectedGraphicsSettings == GraphicQualityEnum::Custom)
            presetKeys.push_back(GetLocalizationKeyFromGraphicQualityEnum(level));
    std::vector<std::string> frameRateKeys;
    // Init adds only Low and High, so the filter removes nothing and the key positions equal the
    // mapper indexes. If None were added ahead of them, the keys would shift and the index looked
    // up below would no longer fit.
    for (const FrameRateSettingEnum rate : frameRateSettingIndexMapper.Values())
        if (rate != FrameRateSettingEnum::None)
            frameRateKeys.push_back(GetLocalizationKeyFromFrameRateSettingEnum(rate));
    // The lookup gives 0 for Low and 1 for High. Another value, such as None, is logged, and the
    // dropdown uses DEFAULT_INDEX.
    std::optional<int> frameRateIndex = frameRateSettingIndexMapper.TryGetIndex(settings.SelectedFrameRateSetting);
    if (!frameRateIndex)
        LogError(fmt::format("{}: Unable to get index for {}.", "ConvertDataToUISettingsPopupGraphicsPanelModel",
                             static_cast<int>(settings.SelectedFrameRateSetting)));
    // Takes the keys and the active index from the same mapper, so the two cannot disagree. The
    // preset dropdown does not use it, because it sometimes has to hide Custom.
    const auto dropdown = [this](const DropdownIndexMapper<GraphicQualityEnum>& mapper, GraphicQualityEnum value,
                                 SettingsDropdownEnum category) {
        return ConvertDataToUISettingsDropdownModel(LevelKeys(mapper), ActiveIndex(mapper, value), category);
    };
    return {
        .GraphicSettingDropdownModel = ConvertDataToUISettingsDropdownModel(
            presetKeys, ActiveIndex(graphicQualityIndexMapper, settings.SelectedGraphicsSettings),
            SettingsDropdownEnum::GraphicsSettingsDropdown),
        .FrameRateDropdownModel = ConvertDataToUISettingsDropdownModel(
            frameRateKeys, frameRateIndex.value_or(DEFAULT_INDEX), SettingsDropdownEnum::FrameRateDropdown),
        .RenderQualityDropdownModel = dropdown(renderQualityIndexMapper, settings.SelectedRenderSettings,
                                               SettingsDropdownEnum::RenderQualityDropdown),
        .CharacterQualityDropdownModel = dropdown(characterQualityIndexMapper, settings.SelectedCharacterSettings,
                                                  SettingsDropdownEnum::CharacterQualityDropdown),
        .EnvironmentDetailDropdownModel = dropdown(environmentQualityIndexMapper, settings.SelectedEnvironmentSettings,
                                                   SettingsDropdownEnum::EnvironmentDetailDropdown),
        .LightAndShadowQualityDropdownModel =
            dropdown(lightAndShadowQualityIndexMapper, settings.SelectedLightAndShadowSettings,
                     SettingsDropdownEnum::LightAndShadowQualityDropdown),
        .AntiAliasingDropdownModel = dropdown(antialiasingQualityIndexMapper, settings.SelectedAntialiasingSettings,
                                              SettingsDropdownEnum::AntiAliasingDropdown),
        .SpecialEffectsQualityDropdownModel =
            dropdown(specialEffectsQualityIndexMapper, settings.SelectedSpecialEffectsSettings,
                     SettingsDropdownEnum::SpecialEffectsQualityDropdown),
        .ShaderQualityDropdownModel = dropdown(shaderQualityIndexMapper, settings.SelectedShaderSettings,
                                               SettingsDropdownEnum::ShaderQualityDropdown),
    };
}

// Returns without effect before Init has found a panel or after Dispose. The selected values are
// turned into a full model before the popup changes tab, and the panel is filled after the switch.
void SettingsGraphicsVisualizer::Populate(const SelectedGraphicsSettingsModel& settingsModel) {
    if (!settingsPopup || !settingsGraphicsPanel)
        return;
    const UISettingsPopupGraphicsPanelModel model = ConvertDataToUISettingsPopupGraphicsPanelModel(settingsModel);
    settingsPopup->SwitchToTab(UISettingsPopup::TabTypeEnum::Graphics);
    settingsGraphicsPanel->Populate(model);
}

void SettingsGraphicsVisualizer::ForceDisableSettings() {
    if (settingsGraphicsPanel)
        settingsGraphicsPanel->ForceDisableSettings();
}

// The index is looked up in the full mapper although the panel may have shown a list without
// Custom. This works only because the hidden level is the last one: index 1 of Low, Medium, High
// is Medium with or without Custom behind it. An index outside the mapper is logged and raises no
// event.
void SettingsGraphicsVisualizer::OnGraphicSettingDropdownValueChanged(int index) {
    const std::optional<GraphicQualityEnum> level = graphicQualityIndexMapper.TryGetValue(index);
    if (!level)
        return LogError(fmt::format("{}: Unable to get graphics settings from index {}.",
                                    "OnGraphicSettingDropdownValueChanged", index));
    EventGraphicSettingDropdownValueChanged(*level);
}

// Index 0 raises the event with Low and index 1 with High. Another index is logged and dropped, so
// listeners do not see an invalid rate.
void SettingsGraphicsVisualizer::OnFrameRateDropdownValueChanged(int index) {
    const std::optional<FrameRateSettingEnum> rate = frameRateSettingIndexMapper.TryGetValue(index);
    if (!rate)
        return LogError(fmt::format("{}: Unable to get frame rate setting from index {}.",
                                    "OnFrameRateDropdownValueChanged", index));
    EventFrameRateDropdownValueChanged(*rate);
}

// Removes the handlers first, then empties and disposes the panel, then resets this object's own
// state. The mappers are cleared even when there was no panel, because Init can fill them without
// one.
void SettingsGraphicsVisualizer::Dispose() {
    if (settingsGraphicsPanel) {
        UISettingsPopupGraphicsPanel& panel = *settingsGraphicsPanel;
        // This list has to name each Event<int> that Init connected, whether it was added with a
        // handler or relayed, since both kinds are registered under this object. The tooltip event
        // has other arguments and is removed after the loop.
        for (Event<int>* event :
             {&panel.EventGraphicSettingDropdownValueChanged, &panel.EventFrameRateDropdownValueChanged,
              &panel.EventRenderQualityDropdownValueChanged, &panel.EventCharacterQualityDropdownValueChanged,
              &panel.EventEnvironmentDetailDropdownValueChanged, &panel.EventLightAndShadowQualityDropdownValueChanged,
              &panel.EventAntiAliasingDropdownValueChanged, &panel.EventSpecialEffectsQualityDropdownValueChanged,
              &panel.EventShaderQualityDropdownValueChanged})
            event->Remove(this);
        panel.EventTooltipButtonClicked.Remove(this);
        panel.Depopulate();
        panel.Dispose();
    }
    for (DropdownIndexMapper<GraphicQualityEnum>* mapper :
         {&graphicQualityIndexMapper, &renderQualityIndexMapper, &characterQualityIndexMapper,
          &environmentQualityIndexMapper, &antialiasingQualityIndexMapper, &lightAndShadowQualityIndexMapper,
          &specialEffectsQualityIndexMapper, &shaderQualityIndexMapper})
        mapper->Clear();
    // Init adds to this mapper instead of assigning a new one, so it has to be empty before Init
    // runs again, or the old entries would still be there.
    frameRateSettingIndexMapper.Clear();
    settingsGraphicsPanel = nullptr;
    settingsPopup = nullptr;
    graphicSettingsManager = nullptr;
}

// The sound manager is fetched before the panel check and is kept until Dispose. The panel's
// events are all relayed unchanged: this class does not write volumes itself but leaves that to
// the listeners.
void SettingsAudioVisualizer::Init(SettingsVisualizer& settingsVisualizer) {
    settingsPopup = settingsVisualizer.SettingsPopup();
    settingsAudioPanel = settingsPopup ? settingsPopup->AudioPanel() : nullptr;
    soundManager = SharedContext::Get<MixerSoundManager>();
    if (!settingsAudioPanel)
        return;
    UISettingsPopupAudioPanel& panel = *settingsAudioPanel;
    panel.Init();
    panel.EventMasterVolumeChanged.Relay(this, EventMasterVolumeChanged);
    panel.EventBGMVolumeChanged.Relay(this, EventBGMVolumeChanged);
    panel.EventSFXVolumeChanged.Relay(this, EventSFXVolumeChanged);
    panel.EventVoiceVolumeChanged.Relay(this, EventVoiceVolumeChanged);
    panel.EventMasterVolumeMuteChanged.Relay(this, EventMasterVolumeMuteChanged);
    panel.EventBGMVolumeMuteChanged.Relay(this, EventBGMVolumeMuteChanged);
    panel.EventSFXVolumeMuteChanged.Relay(this, EventSFXVolumeMuteChanged);
    panel.EventVoiceVolumeMuteChanged.Relay(this, EventVoiceVolumeMuteChanged);
}

// Reads volumes and mute flags from the mixer at the moment of the call, so the panel shows
// current values and nothing is cached here. The music pair comes from the mixer's playlist volume
// and mute state. Without a sound manager the result is a default model.
UISettingsPopupAudioPanelModel SettingsAudioVisualizer::CreateUISettingsPopupAudioPanelModel() const {
    if (!soundManager)
        return {};
    const MixerSoundManager& sound = *soundManager;
    return {.MasterVolumeValue = {sound.GetMasterVolume(), sound.GetMasterVolumeMuteStatus()},
            .BGMVolumeValue = {sound.GetPlaylistMasterVolume(), sound.GetPlaylistMuteStatus()},
            .SFXVolumeValue = {sound.GetSFXVolume(), sound.GetSFXMuteStatus()},
            .VoiceVolumeValue = {sound.GetVoiceVolume(), sound.GetVoiceMuteStatus()}};
}

// Takes no arguments, unlike the other tabs, because the values come from the sound manager. A
// missing manager does not stop it: the tab is still opened, with the default model.
void SettingsAudioVisualizer::Populate() {
    if (!settingsPopup || !settingsAudioPanel)
        return;
    const UISettingsPopupAudioPanelModel model = CreateUISettingsPopupAudioPanelModel();
    settingsPopup->SwitchToTab(UISettingsPopup::TabTypeEnum::Audio);
    settingsAudioPanel->Populate(model);
}

// Acts on the panel directly and stores nothing here, so a call made before Init has found the
// panel is lost and is not repeated later.
void SettingsAudioVisualizer::ForceDisableVoiceOver() {
    if (settingsAudioPanel)
        settingsAudioPanel->DisableVoiceOver();
}

void SettingsAudioVisualizer::Dispose() {
    if (settingsAudioPanel) {
        UISettingsPopupAudioPanel& panel = *settingsAudioPanel;
        // Volume events carry a float and mute events a bool, so they need a loop each. Together
        // the two loops cover the events relayed in Init.
        for (Event<float>* event : {&panel.EventMasterVolumeChanged, &panel.EventBGMVolumeChanged,
                                    &panel.EventSFXVolumeChanged, &panel.EventVoiceVolumeChanged})
            event->Remove(this);
        for (Event<bool>* event : {&panel.EventMasterVolumeMuteChanged, &panel.EventBGMVolumeMuteChanged,
                                   &panel.EventSFXVolumeMuteChanged, &panel.EventVoiceVolumeMuteChanged})
            event->Remove(this);
        panel.Dispose();
    }
    settingsAudioPanel = nullptr;
    settingsPopup = nullptr;
    soundManager = nullptr;
}

// Events are passed on as they are; the sign-in, sign-out and support actions belong to the
// listeners. The sign-in manager is kept only so that Populate can ask which providers are already
// linked.
void SettingsAccountVisualizer::Init(SettingsVisualizer& settingsVisualizer) {
    settingsPopup = settingsVisualizer.SettingsPopup();
    settingsAccountPanel = settingsPopup ? settingsPopup->AccountPanel() : nullptr;
    userSignInManager = SharedContext::Get<UserSignInManager>();
    if (!settingsAccountPanel)
        return;
    UISettingsPopupAccountPanel& panel = *settingsAccountPanel;
    panel.Init();
    panel.EventUIDCopyButtonClicked.Relay(this, EventUIDCopyButtonClicked);
    panel.EventGoogleSignInButtonClicked.Relay(this, EventGoogleSignInButtonClicked);
    panel.EventFacebookSignInButtonClicked.Relay(this, EventFacebookSignInButtonClicked);
    panel.EventAppleSignInButtonClicked.Relay(this, EventAppleSignInButtonClicked);
    panel.EventSignOutButtonClicked.Relay(this, EventSignOutButtonClicked);
    panel.EventContactSupportButtonClicked.Relay(this, EventContactSupportButtonClicked);
    panel.EventDeleteAccountButtonClicked.Relay(this, EventDeleteAccountButtonClicked);
}

// Whether a sign-in button is shown and whether its provider is linked are separate matters: the
// caller decides the first through the arguments, and the second is read from the sign-in manager.
// A button can thus be shown but disabled.
void SettingsAccountVisualizer::Populate(bool isShowGoogleSignInButton, bool isShowFacebookSignInButton,
                                         bool isShowAppleSignInButton) {
    if (!settingsPopup || !settingsAccountPanel)
        return;
    const Ref<UserDataManager> userData = SharedContext::Get<UserDataManager>();
    // The checks run from left to right, so the player code is read only when the user data
    // manager exists and its player data passes verification. Otherwise the panel gets an empty
    // UID.
    const std::string uid =
        userData && userData->VerifyPlayerData() ? userData->UserData().GetPlayerData().Code() : std::string();
    // Both texts are set every time, and the disabled flag decides between them: a linked provider
    // has a disabled button with the signed-in text, while an unlinked one keeps the active
    // sign-in text.
    const auto buttonModel = [](bool isLinkedProvider, const char* key, const char* linkedKey) {
        UIGenericSecondaryButtonModel model;
        model.IsButtonDisabled = isLinkedProvider;
        model.ButtonTextKey = key;
        model.DisabledButtonTextKey = linkedKey;
        return model;
    };
    // Without a sign-in manager each provider counts as not linked, so the sign-in buttons stay
    // enabled.
    const bool isGoogle = userSignInManager && userSignInManager->IsAlreadyBindedGoogleProvider();
    const bool isFacebook = userSignInManager && userSignInManager->IsAlreadyBindedFacebookProvider();
    const bool isApple = userSignInManager && userSignInManager->IsAlreadyBindedAppleProvider();
    // The arguments are matched by position alone: a group each for Google, Facebook and Apple,
    // then the three show flags in the same order. Several neighbours are plain bools, so two
    // swapped flags would still compile and would show the wrong button.
    const UISettingsPopupAccountPanelModel model(
        uid, isGoogle, isGoogle ? MOCKUP_GOOGLE_ID : "",
        buttonModel(isGoogle, LocalizationKeys::MainMenu::Settings::Account::SIGN_IN_WITH_GOOGLE_BUTTON,
                    LocalizationKeys::MainMenu::Settings::Account::SIGNED_IN_WITH_GOOGLE_BUTTON),
        isFacebook, isFacebook ? MOCKUP_FACEBOOK_ID : "",
        buttonModel(isFacebook, LocalizationKeys::MainMenu::Settings::Account::SIGN_IN_WITH_FACEBOOK_BUTTON,
                    LocalizationKeys::MainMenu::Settings::Account::SIGNED_IN_WITH_FACEBOOK_BUTTON),
        isApple, isApple ? MOCKUP_APPLE_ID : "",
        buttonModel(isApple, LocalizationKeys::MainMenu::Settings::Account::SIGN_IN_WITH_APPLE_BUTTON,
                    LocalizationKeys::MainMenu::Settings::Account::SIGNED_IN_WITH_APPLE_BUTTON),
        isShowGoogleSignInButton, isShowFacebookSignInButton, isShowAppleSignInButton);
    settingsPopup->SwitchToTab(UISettingsPopup::TabTypeEnum::Account);
    settingsAccountPanel->Populate(model);
}

// Like the other force-disable calls, this goes straight to the panel and is not remembered, so it
// has an effect only between Init and Dispose.
void SettingsAccountVisualizer::ForceDisableContactSupport() {
    if (settingsAccountPanel)
        settingsAccountPanel->ForceDisableContactSupport();
}

// Removes the relays before the panel is disposed, then clears the pointers. A second call finds
// no panel and only sets the pointers to null again.
void SettingsAccountVisualizer::Dispose() {
    if (settingsAccountPanel) {
        UISettingsPopupAccountPanel& panel = *settingsAccountPanel;
        // None of the account events carries an argument, so a single loop covers everything that
        // Init relayed.
        for (Event<>* event : {&panel.EventUIDCopyButtonClicked, &panel.EventGoogleSignInButtonClicked,
                               &panel.EventFacebookSignInButtonClicked, &panel.EventAppleSignInButtonClicked,
                               &panel.EventSignOutButtonClicked, &panel.EventContactSupportButtonClicked,
                               &panel.EventDeleteAccountButtonClicked})
            event->Remove(this);
        panel.Dispose();
    }
    settingsAccountPanel = nullptr;
    settingsPopup = nullptr;
    userSignInManager = nullptr;
}

// Pairs each panel event with the event of this class that repeats it. Init connects from this
// list and Dispose disconnects from it, so an event added here is handled in both places. The
// panel is dereferenced without a check, so callers must have made sure that it is not null. The
// pointers are meant for use at once, since they refer to members of the panel and of this object.
std::vector<std::pair<Event<>*, Event<>*>> SettingsOthersVisualizer::Relays() {
    UISettingsPopupOthersPanel& panel = *settingsOthersPanel;
    return {{&panel.EventFullResourceNotiButtonClicked, &EventFullResourceNotiButtonClicked},
            {&panel.EventUpdateNotiButtonClicked, &EventUpdateNotiButtonClicked},
            {&panel.EventDailtyTaskNotiButtonClicked, &EventDailtyTaskNotiButtonClicked},
            {&panel.EventItemAcquiredNotiButtonClicked, &EventItemAcquiredNotiButtonClicked},
            {&panel.EventDiscordButtonClicked, &EventDiscordButtonClicked},
            {&panel.EventFacebookButtonClicked, &EventFacebookButtonClicked},
            {&panel.EventYoutubeButtonClicked, &EventYoutubeButtonClicked},
            {&panel.EventCreditsButtonClicked, &EventCreditsButtonClicked},
            {&panel.EventTermOfServiceButtonClicked, &EventTermOfServiceButtonClicked},
            {&panel.EventPrivacyButtonClicked, &EventPrivacyButtonClicked},
            {&panel.EventRedeemCodeButtonClicked, &EventRedeemCodeButtonClicked}};
}

// Leaves early when there is no panel, which also meets the condition of Relays. The panel is
// initialized before its events are connected.
void SettingsOthersVisualizer::Init(SettingsVisualizer& settingsVisualizer) {
    settingsPopup = settingsVisualizer.SettingsPopup();
    settingsOthersPanel = settingsPopup ? settingsPopup->OtherersPanel() : nullptr;
    if (!settingsOthersPanel)
        return;
    settingsOthersPanel->Init();
    for (const auto& [from, to] : Relays())
        from->Relay(this, *to);
}

// The flags come from the caller and go into the model unchanged; no state is kept here. The tab
// is switched before the panel is filled, as in the other visualizers.
void SettingsOthersVisualizer::Populate(bool isFullResourseNotiEnabled, bool isUpdateNotiEnabled,
                                        bool isDailyTaskNotiEnabled, bool isItemAcquiredNotiEnabled) {
    if (!settingsPopup || !settingsOthersPanel)
        return;
    settingsPopup->SwitchToTab(UISettingsPopup::TabTypeEnum::Others);
    settingsOthersPanel->Populate({.IsFullResourceNotiEnabled = isFullResourseNotiEnabled,
                                   .IsUpdateNotiEnabled = isUpdateNotiEnabled,
                                   .IsDailyTaskNotiEnabled = isDailyTaskNotiEnabled,
                                   .IsItemAcquiredNotiEnabled = isItemAcquiredNotiEnabled});
}

void SettingsOthersVisualizer::ForceDisableInGameNotification() {
    if (settingsOthersPanel)
        settingsOthersPanel->ForceDisableInGameNotification();
}

// The credits entry is disabled on the panel only. The relay for its click event stays connected
// until Dispose.
void SettingsOthersVisualizer::ForceDisableCredits() {
    if (settingsOthersPanel)
        settingsOthersPanel->ForceDisableCredits();
}

// Updates one button by playing its animation towards the given state, without switching tabs or
// filling the panel again. The click event is only relayed by this class, so the button does not
// change until a caller reports the new state here. The three setters below work in the same way.
void SettingsOthersVisualizer::SetFullResourceNotiButtonStatus(bool isEnabled) {
    if (settingsOthersPanel)
        settingsOthersPanel->PlayFullResourceNotiButtonAnimation(isEnabled);
}

void SettingsOthersVisualizer::SetUpdateNotiButtonStatus(bool isEnabled) {
    if (settingsOthersPanel)
        settingsOthersPanel->PlayUpdateNotiButtonAnimation(isEnabled);
}

void SettingsOthersVisualizer::SetDailyTaskNotiButtonStatus(bool isEnabled) {
    if (settingsOthersPanel)
        settingsOthersPanel->PlayDailyTaskNotiButtonAnimation(isEnabled);
}

void SettingsOthersVisualizer::SetItemAcquiredNotiButtonStatus(bool isEnabled) {
    if (settingsOthersPanel)
        settingsOthersPanel->PlayItemAcquiredNotiButtonAnimation(isEnabled);
}

// Relays reads the panel pointer, so the loop has to run before the pointer is set to null, and
// only inside this check. The relays are removed before the panel is disposed.
void SettingsOthersVisualizer::Dispose() {
    if (settingsOthersPanel) {
        for (const auto& [from, to] : Relays())
            from->Remove(this);
        settingsOthersPanel->Dispose();
    }
    settingsOthersPanel = nullptr;
    settingsPopup = nullptr;
}

} // namespace pellinor
