#pragma once

#include "game/services/analytics/pel_analytics_manager.h"
#include "game/services/settings/option_setting_controller.h"

namespace pellinor {

class BaseGraphicsSettings;
class DefaultGraphicsQualitySelector;
class GameDataManager;
class GraphicsQualitySettings;

/// The graphics of this device: restores the stored preset when it is built, locks the graphics to Medium when the game
/// data says so, and lets the menus and the start-up change the preset, a sub-setting or the render scale of a scene.
/// It tells the analytics the stored preset and the device's memory.
class GraphicSettingsManager : public Object, public IGraphicPresetSource, public IDeviceQuality {
public:
    /// Setting name, index, level.
    Event<const std::string&, int, GraphicQualityEnum> EventSubGraphicSettingChanged;

    GraphicSettingsManager();
    ~GraphicSettingsManager() override;
    void Dispose();

    /// Medium, with an error, while the preset has no level.
    GraphicQualityEnum CurrentGraphicSetting() const;
    void SelectMainGraphicQuality(GraphicQualityEnum target);
    /// Without comparing with the current preset.
    void SelectMainGraphicQuality(const std::string& level);
    void SelectSubGraphicQuality(const std::string& settingName, int settingIndex);
    void SelectSubGraphicQuality(const std::string& settingName, GraphicQualityEnum level);
    [[nodiscard]] Ref<BaseGraphicsSettings> TryGetSubGraphicSetting(std::string_view settingName) const;
    void UpdateRenderScaleSetting(bool is3DScene);
    std::string GetDefaultGraphicSetting() const;
    /// What the device's memory allows, skill cut-scenes included.
    const Owned<DefaultGraphicsQualitySelector>& DefaultQualitySelector() const {
        return defaultGraphicsQualitySelector;
    }
    std::string DefaultPresetName() const override { return GetDefaultGraphicSetting(); }
    int GetRoundedTotalRAM() const;
    bool IsBelowMinimumSpecRequirement() const;
    std::string DefaultGraphicSettingsName() const override { return GetDefaultGraphicSetting(); }
    int RoundedMemoryGigabytes() const override { return GetRoundedTotalRAM(); }

    GraphicsQualitySettings& MainGraphicsQualitySettings() const { return *graphicsQualitySettings; }

private:
    void OnLoadGameDataCompleted();
    void OnMainSettingChanged(const std::string& name, int index, const std::string& value);
    void OnSubQualitySettingChanged(const std::string& name, int index, const std::string& value);

    Owned<GraphicsQualitySettings> graphicsQualitySettings;
    Owned<DefaultGraphicsQualitySelector> defaultGraphicsQualitySelector;
    Ref<GameDataManager> gameDataManager;
};

} // namespace pellinor
