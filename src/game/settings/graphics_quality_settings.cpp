/*
 * Keeps the main preset and seven sub-settings in step, in both directions. Selecting a preset
 * runs its action, which finds the preset's levels in a lookup and selects each of them. A change
 * to a single sub-setting comes back as an event and turns the preset into Custom. A flag tells
 * the two cases apart while a preset is being applied. Init builds the sub-settings, the lookup
 * and the actions, so it must run before anything is selected or loaded.
 */
#include "game/settings/graphics_quality_settings.h"

#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/foundation/logging.h"
#include "game/settings/default_graphics_quality_selector.h"
#include "game/settings/graphics_sub_settings.h"

namespace pellinor {

namespace {

using namespace GraphicSettingsValues;

constexpr Logger LOG("GraphicsQualitySettings| ");

// Every name here becomes an action in Init and needs an entry in the details lookup. Custom has
// no row in the table below and gets its entry separately.
const std::vector<std::string> PRESETS = {VeryLow, Low, Medium, High, VeryHigh, Custom};

// One preset and the level it gives each sub-setting. The levels need not equal the preset:
// VeryLow sets rendering to VeryLow but character to Low, and VeryHigh leaves shader at High.
struct PresetRow {
    const char* preset;
    const char* rendering;
    const char* character;
    const char* environment;
    const char* antialiasing;
    const char* lightAndShadow;
    const char* specialEffects;
    const char* shader;
};

// No preset turns temporal antialiasing on; only Custom can hold it.
constexpr PresetRow PRESET_TABLE[] = {
    {VeryLow, VeryLow, Low, Low, AntialiasingNone, VeryLow, Low, Low},
    {Low, Low, Low, Low, AntialiasingNone, Low, Low, Low},
    {Medium, Medium, Medium, Medium, AntialiasingNone, Medium, Medium, Medium},
    {High, High, High, High, AntialiasingNone, High, High, High},
    {VeryHigh, VeryHigh, High, VeryHigh, AntialiasingNone, VeryHigh, VeryHigh, High},
};

} // namespace

GraphicsQualitySettings::GraphicsQualitySettings() = default;
GraphicsQualitySettings::~GraphicsQualitySettings() = default;

const std::vector<std::string>& GraphicsQualitySettings::AvailableSettings() const {
    return PRESETS;
}

std::string GraphicsQualitySettings::DefaultSavedSetting() const {
    // Medium is the answer as long as SaveDefaultSetting has stored nothing under this key.
    return Service<Preferences>().GetString(DEFAULT_GRAPHIC_QUALITY_KEY, Medium);
}

template <class T, class... Args>
Ref<T> GraphicsQualitySettings::Register(Args&&... args) {
    Owned<T> setting = MakeOwned<T>(std::forward<Args>(args)...);
    Ref<T> ref = setting.Get();
    // Runs before the subscription, so nothing that a sub-setting raises while it sets itself up
    // is mistaken for a manual change.
    setting->Init();
    setting->EventSettingChanged.Add(this, &GraphicsQualitySettings::OnManualSubSettingChanged);
    // Read before the move, which leaves the local owner empty. The reference taken above stays
    // good, since only ownership moves and not the object.
    const std::string name = setting->SettingsName();
    graphicsSettingsLookup[name] = std::move(setting);
    return ref;
}

void GraphicsQualitySettings::Init() {
    BaseGraphicsSettings::Init();
    renderingQualitySettings = Register<RenderingQualitySettings>();
    characterQualitySettings = Register<CharacterQualitySettings>();
    environmentQualitySettings = Register<EnvironmentQualitySettings>();
    antialiasingQualitySettings = Register<AntialiasingQualitySettings>();
    // Takes the rendering settings by reference, so those must have been registered first.
    lightAndShadowQualitySettings = Register<LightAndShadowQualitySettings>(*renderingQualitySettings);
    specialEffectsQualitySettings = Register<SpecialEffectsQualitySettings>();
    shaderQualitySettings = Register<ShaderQualitySettings>();

    detailsLookup.clear();
    for (const PresetRow& row : PRESET_TABLE) {
        // Keyed by the names under which TryGetGraphicsSetting searches; a name that does not
        // match is skipped when the preset is applied.
        detailsLookup[row.preset] = {row.preset,
                                     {{RenderingQualitySettings::SETTING_NAME, row.rendering},
                                      {CharacterQualitySettings::SETTING_NAME, row.character},
                                      {EnvironmentQualitySettings::SETTING_NAME, row.environment},
                                      {AntialiasingQualitySettings::SETTING_NAME, row.antialiasing},
                                      {LightAndShadowQualitySettings::SETTING_NAME, row.lightAndShadow},
                                      {SpecialEffectsQualitySettings::SETTING_NAME, row.specialEffects},
                                      {ShaderQualitySettings::SETTING_NAME, row.shader}}};
    }
    // The empty list lets Custom be applied without touching a sub-setting; with no entry at all
    // ApplyPreset would log an error.
    detailsLookup[Custom] = {Custom, {}};
    // Each action keeps its own copy of the preset's name, but only a pointer to this object, so
    // it must not run after the object is gone.
    for (const std::string& preset : PRESETS)
        AddAction(preset, [this, preset] { ApplyPreset(preset); });
}

void GraphicsQualitySettings::Dispose() {
    for (const auto& [name, setting] : graphicsSettingsLookup) {
        // Unsubscribed first, so that a change during the sub-setting's own Dispose cannot switch
        // the preset to Custom.
        setting->EventSettingChanged.Remove(this);
        setting->Dispose();
    }
    graphicsSettingsLookup.clear();
    detailsLookup.clear();
    // These point to objects that the cleared lookup owned, so they are reset along with it.
    renderingQualitySettings = nullptr;
    characterQualitySettings = nullptr;
    environmentQualitySettings = nullptr;
    antialiasingQualitySettings = nullptr;
    lightAndShadowQualitySettings = nullptr;
    specialEffectsQualitySettings = nullptr;
    shaderQualitySettings = nullptr;
    defaultGraphicsQualitySelector = nullptr;
    BaseGraphicsSettings::Dispose();
}

void GraphicsQualitySettings::ApplyPreset(const std::string& level) {
    const GraphicSelectedDetails* details = detailsLookup.TryGet(level);
    if (!details)
        return LOG.Error("Unable to find details for setting value: {}", level);
    // Choosing High selects High for rendering first. Without the flag that change would come back
    // through OnManualSubSettingChanged and turn the preset into Custom halfway through the list.
    isIgnoreManualSubSettingChanged = true;
    for (const auto& [name, subLevel] : details->Settings) {
        if (const Ref<BaseGraphicsSettings> setting = TryGetGraphicsSetting(name))
            setting->SelectSetting(subLevel, true);
    }
    isIgnoreManualSubSettingChanged = false;
}

void GraphicsQualitySettings::OnManualSubSettingChanged(const std::string& name, int index, const std::string& value) {
    // The preset moves to Custom before the change is passed on, so a listener that asks for the
    // preset in its handler gets the new one.
    if (!isIgnoreManualSubSettingChanged)
        SelectSetting(std::string(Custom), true);
    // Scene objects that follow a sub-setting hear of every change, so that they follow the settings menu at once.
    EventSubQualitySettingChanged(name, index, value);
}

void GraphicsQualitySettings::LoadSetting() {
    const std::string preset = GetSaveSetting();
    SelectSetting(preset, true);
    // Any other preset has already set the sub-settings from its row. Only Custom leaves them
    // open, so each loads its own stored value; changes raised by this count as manual, which
    // fits, as the preset is Custom already.
    if (preset != Custom)
        return;
    for (const auto& [name, setting] : graphicsSettingsLookup)
        setting->LoadSetting();
}

void GraphicsQualitySettings::SetIsLockSetting(bool isLock) {
    // The lock has to reach the sub-settings too, as they can be selected directly, without going
    // through the preset.
    for (const auto& [name, setting] : graphicsSettingsLookup)
        setting->SetIsLockSetting(isLock);
    BaseGraphicsSettings::SetIsLockSetting(isLock);
}

Ref<BaseGraphicsSettings> GraphicsQualitySettings::TryGetGraphicsSetting(std::string_view settingName) const {
    // The map's keys are strings, so the view is copied for the search. An unknown name gives
    // null, which callers have to check.
    const Owned<BaseGraphicsSettings>* found = graphicsSettingsLookup.TryGet(std::string(settingName));
    return found ? Ref<BaseGraphicsSettings>(*found) : nullptr;
}

void GraphicsQualitySettings::SaveDefaultSetting(const std::string& value) const {
    // Stored under the key that DefaultSavedSetting reads; the preset in use is not changed by it.
    Service<Preferences>().SetString(DEFAULT_GRAPHIC_QUALITY_KEY, value);
    Service<Preferences>().Save();
}

} // namespace pellinor
