#pragma once

#include "game/settings/base_graphics_settings.h"

namespace pellinor {

class AntialiasingQualitySettings;
class CharacterQualitySettings;
class EnvironmentQualitySettings;
class IDefaultGraphicsQualitySelector;
class LightAndShadowQualitySettings;
class RenderingQualitySettings;
class ShaderQualitySettings;
class SpecialEffectsQualitySettings;

/// The graphics preset: each of its levels sets all seven sub-settings, and a change made by hand to one of them
/// turns the preset into Custom.
class GraphicsQualitySettings : public BaseGraphicsSettings {
public:
    static constexpr char Name[] = "Graphics";
    static constexpr char DEFAULT_GRAPHIC_QUALITY_KEY[] = "default_graphic_quality";

    struct GraphicSelectedDetails {
        std::string SettingName;
        /// Sub-setting name to level, in the order applied.
        Map<std::string, std::string> Settings;
    };

    /// Raised after a sub-setting took a new level, by hand or from a preset (then before the preset's own event).
    Event<const std::string&, int, const std::string&> EventSubQualitySettingChanged;

    GraphicsQualitySettings();
    ~GraphicsQualitySettings() override;

    const std::vector<std::string>& AvailableSettings() const override;
    std::string SettingsName() const override { return Name; }
    std::string PlayerPrefSaveKey() const override { return "GraphicsSetting"; }
    /// The benchmark's choice, Medium before it has run.
    std::string DefaultSavedSetting() const override;
    void Init() override;
    void Dispose() override;
    void LoadSetting() override;
    void SetIsLockSetting(bool isLock) override;

    [[nodiscard]] Ref<BaseGraphicsSettings> TryGetGraphicsSetting(std::string_view settingName) const;
    /// Writes and flushes the default preset.
    void SaveDefaultSetting(const std::string& value) const;
    void SetDefaultGraphicsQualitySelector(Ref<IDefaultGraphicsQualitySelector> selector) {
        defaultGraphicsQualitySelector = std::move(selector);
    }
    const Ref<IDefaultGraphicsQualitySelector>& DefaultGraphicsQualitySelector() const {
        return defaultGraphicsQualitySelector;
    }

    const Ref<RenderingQualitySettings>& GetRenderingQualitySettings() const { return renderingQualitySettings; }
    const Ref<AntialiasingQualitySettings>& GetAntialiasingQualitySettings() const {
        return antialiasingQualitySettings;
    }

private:
    template <class T, class... Args>
    Ref<T> Register(Args&&... args);
    void ApplyPreset(const std::string& level);
    void OnManualSubSettingChanged(const std::string& name, int index, const std::string& value);

    Map<std::string, GraphicSelectedDetails> detailsLookup;
    Map<std::string, Owned<BaseGraphicsSettings>> graphicsSettingsLookup;
    bool isIgnoreManualSubSettingChanged = false;
    Ref<RenderingQualitySettings> renderingQualitySettings;
    Ref<CharacterQualitySettings> characterQualitySettings;
    Ref<EnvironmentQualitySettings> environmentQualitySettings;
    Ref<AntialiasingQualitySettings> antialiasingQualitySettings;
    Ref<LightAndShadowQualitySettings> lightAndShadowQualitySettings;
    Ref<SpecialEffectsQualitySettings> specialEffectsQualitySettings;
    Ref<ShaderQualitySettings> shaderQualitySettings;
    Ref<IDefaultGraphicsQualitySelector> defaultGraphicsQualitySelector;
};

} // namespace pellinor
