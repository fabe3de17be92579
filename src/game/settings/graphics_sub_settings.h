#pragma once

#include "game/settings/base_graphics_settings.h"

namespace pellinor {

class CameraRenderData;
class GlobalVolumeAssetManager;
class RenderPipelineAssetProvider;

/// A sub-setting whose name, key, levels and default are fixed.
class FixedGraphicsSettings : public BaseGraphicsSettings {
public:
    struct Description {
        std::string_view name;
        std::string_view key;
        std::vector<std::string> levels;
        std::string_view defaultLevel;
    };

    explicit FixedGraphicsSettings(Description description) : description(std::move(description)) {}

    const std::vector<std::string>& AvailableSettings() const override { return description.levels; }
    std::string SettingsName() const override { return std::string(description.name); }
    std::string PlayerPrefSaveKey() const override { return std::string(description.key); }
    std::string DefaultSavedSetting() const override { return std::string(description.defaultLevel); }

private:
    Description description;
};

/// The share of the screen that the 3D scene is drawn at.
class RenderingQualitySettings : public FixedGraphicsSettings {
public:
    static constexpr char SETTING_NAME[] = "Rendering";

    RenderingQualitySettings();
    void Init() override;
    /// Stores the kind of scene now loaded and writes its scale for the current level.
    void UpdateRenderScale(bool isScene3D);
    bool Is3DScene() const { return is3DScene; }

private:
    void ApplyRenderScale(float flatScale, float sceneScale) const;

    bool is3DScene = false;
};

/// The detail of character textures.
class CharacterQualitySettings : public FixedGraphicsSettings {
public:
    static constexpr char SETTING_NAME[] = "Character";

    CharacterQualitySettings();
    void Init() override;
};

/// The detail of scenery textures; battle stages also read it to decide on grass.
class EnvironmentQualitySettings : public FixedGraphicsSettings {
public:
    static constexpr char SETTING_NAME[] = "Environment";

    EnvironmentQualitySettings();
    void Init() override;
};

/// Temporal antialiasing on the registered cameras, or none.
class AntialiasingQualitySettings : public FixedGraphicsSettings {
public:
    static constexpr char SETTING_NAME[] = "Antialiasing";

    AntialiasingQualitySettings();
    void Init() override;
    void Dispose() override;
    /// The camera takes the level in force.
    void RegisterCameraData(CameraRenderData& cameraData);
    void UnregisterCameraData(const CameraRenderData& cameraData);
    size_t RegisteredCameraCount() const { return registeredCameraData.size(); }

private:
    void SetAntialiasingOnCameras(bool isTemporal);
    void SetAntialiasing(CameraRenderData& cameraData, bool isTemporal) const;

    std::vector<Ref<CameraRenderData>> registeredCameraData;
};

/// Lighting and shadows: each level swaps the render-pipeline asset.
class LightAndShadowQualitySettings : public FixedGraphicsSettings {
public:
    static constexpr char SETTING_NAME[] = "LightAndShadow";

    explicit LightAndShadowQualitySettings(RenderingQualitySettings& rendering);
    void Init() override;
    void Dispose() override;

private:
    void ApplyLevel(const std::string& level);

    Ref<RenderingQualitySettings> renderingQualitySettings;
    Ref<RenderPipelineAssetProvider> renderPipelineAssetProvider;
};

/// Texture detail of effects and how many particle collisions are tested.
class SpecialEffectsQualitySettings : public FixedGraphicsSettings {
public:
    static constexpr char SETTING_NAME[] = "SpecialEffects";

    SpecialEffectsQualitySettings();
    void Init() override;
};

/// Switches the global shader keyword of the level and the post-processing profile.
class ShaderQualitySettings : public FixedGraphicsSettings {
public:
    static constexpr char SETTING_NAME[] = "Shader";
    static constexpr char GLOBAL_SHADER_KEYWORD_PREFIX[] = "_SHADERQUALITY_";

    ShaderQualitySettings();
    void Init() override;
    static std::string GetShaderKeyword(std::string_view level);
    void SetShaderQuality(const std::string& level);
    void SetShaderKeyword(const std::string& level);
    void SetGlobalVolumeProfile(const std::string& level);

private:
    std::string currentEnabledKeyword;
    Ref<GlobalVolumeAssetManager> globalVolumeAssetManager;
};

} // namespace pellinor
