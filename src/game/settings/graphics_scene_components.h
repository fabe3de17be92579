#pragma once

#include "engine/render/quality.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class AntialiasingQualitySettings;

/// How one lighting-and-shadow level draws: the render scale lives on it, so that changing the asset writes the scale
/// again. The shadow values are kept by the engine for renderers that use them.
struct RenderPipelineAsset : Asset {
    void Describe(Fields& fields) override;

    float renderScale = 1;
    /// How the edges of the 3D picture are smoothed at this level; a camera's own post pass can only raise it.
    engine::Antialiasing antialiasing = engine::Antialiasing::None;
    float shadowDistance = 50;
    int shadowCascadeCount = 1;
    bool isSoftShadow = false;

    /// The asset that the engine draws with, and makes it so.
    static const Shared<RenderPipelineAsset>& Active();
    static void SetActive(Shared<RenderPipelineAsset> asset);
};

/// The look that the global post-processing volume gives the picture at one shader level.
struct VolumeProfile : Asset {
    void Describe(Fields& fields) override;

    float bloomIntensity = 0;
    float vignetteIntensity = 0;
    float saturation = 1;
};

/// The render-pipeline asset of each level, set in the first scene.
class RenderPipelineAssetProvider : public Component {
public:
    void Describe(Fields& fields) override;
    [[nodiscard]] Shared<RenderPipelineAsset> TryGetRenderPipelineAsset(std::string_view level) const;

private:
    void OnCreated() override;
    void OnDestroyed() override;

    Shared<RenderPipelineAsset> veryLow, low, medium, high, veryHigh;
    Map<std::string, Shared<RenderPipelineAsset>> assets;
};

/// The post-processing of the whole picture and its three profiles, set in the first scene.
class GlobalVolumeAssetManager : public Component {
public:
    /// Shared values that the full-screen pass reads.
    static constexpr char BLOOM_PROPERTY[] = "_BloomIntensity";
    static constexpr char VIGNETTE_PROPERTY[] = "_VignetteIntensity";
    static constexpr char SATURATION_PROPERTY[] = "_Saturation";

    void Describe(Fields& fields) override;
    /// An unknown level gets the medium profile.
    void SetProfile(std::string_view level);

private:
    void OnCreated() override;
    void OnDestroyed() override;

    Shared<VolumeProfile> lowProfile, mediumProfile, highProfile;
    Shared<VolumeProfile> currentProfile;
    Map<std::string, Shared<VolumeProfile>> profilesLookup;
};

/// What the render pipeline keeps for one camera. Its antialiasing is a pass after the picture is drawn: the camera
/// that was enabled or set last decides it, and the active render-pipeline asset's antialiasing is the least it gets.
class CameraRenderData : public Component {
public:
    enum class AntialiasingMode { None, Temporal };
    enum class AntialiasingQuality { Low, Medium, High };

    void Describe(Fields& fields) override;
    AntialiasingMode Antialiasing() const { return antialiasing; }
    AntialiasingQuality Quality() const { return quality; }
    void SetAntialiasing(AntialiasingMode mode, AntialiasingQuality level);

private:
    void OnEnabled() override { Apply(); }
    void OnDisabled() override { Release(); }
    void OnDestroyed() override { Release(); }
    void Apply() const;
    /// Takes back this camera's post pass when it was the one that decided.
    void Release() const;

    AntialiasingMode antialiasing = AntialiasingMode::None;
    AntialiasingQuality quality = AntialiasingQuality::High;
};

/// Put on a camera, it has the camera follow the antialiasing setting while it lives.
class CameraDataSettingRegistration : public Component {
private:
    void OnCreated() override;
    void OnDestroyed() override;

    Ref<AntialiasingQualitySettings> antialiasingSettings;
    Ref<CameraRenderData> cameraData;
};

} // namespace pellinor
