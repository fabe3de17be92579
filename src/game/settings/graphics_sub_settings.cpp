/*
 * Turns the levels of the seven sub-settings into engine changes. Each Init runs the base Init and
 * then adds one action per level, which ApplyCurrentSettingAction can run again when something it
 * depends on changes. Most actions write straight to the engine, but antialiasing goes through a
 * list of registered cameras, and light and shadow swaps the pipeline asset and then has the
 * rendering setting write its scale again. The providers for assets and profiles are fetched once,
 * in Init, so they must be in SharedContext by then.
 */
#include "game/settings/graphics_sub_settings.h"

#include "engine/core/service.h"
#include "engine/render/render_world.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/settings/graphics_scene_components.h"

#include <algorithm>

namespace pellinor {

namespace {

using namespace GraphicSettingsValues;

constexpr Logger LOG("GraphicsSettings| ");

// The same at all character levels, so the level itself changes only the texture bias.
constexpr int CHARACTER_SKIN_WEIGHTS = 4;

} // namespace

// The description keeps views of the name and key, not copies, so both must be constants that
// outlive the object, as they are here.
RenderingQualitySettings::RenderingQualitySettings()
    : FixedGraphicsSettings({SETTING_NAME, "RenderingSetting", {VeryLow, Low, Medium, High, VeryHigh}, Medium}) {}

void RenderingQualitySettings::Init() {
    FixedGraphicsSettings::Init();
    // Until UpdateRenderScale reports a 3D scene, the flat scale of each level is used.
    is3DScene = false;
    // Scales for a scene that is not 3D, then for a 3D one.
    AddAction(VeryLow, [this] { ApplyRenderScale(0.7f, 0.5f); });
    // From Low upwards both kinds of scene get the same scale; only VeryLow tells them apart, with
    // 0.7 for a flat scene and 0.5 for a 3D one.
    AddAction(Low, [this] { ApplyRenderScale(0.7f, 0.7f); });
    AddAction(Medium, [this] { ApplyRenderScale(1.0f, 1.0f); });
    AddAction(High, [this] { ApplyRenderScale(1.0f, 1.0f); });
    AddAction(VeryHigh, [this] { ApplyRenderScale(1.2f, 1.2f); });
}

// The scene kind is read when the action runs, not when it is added, so the same stored action
// gives the right scale after a scene change.
void RenderingQualitySettings::ApplyRenderScale(float flatScale, float sceneScale) const {
    SetRenderScale(is3DScene ? sceneScale : flatScale);
}

void RenderingQualitySettings::UpdateRenderScale(bool isScene3D) {
    // Must be stored before the action runs, because ApplyRenderScale picks the scale by it.
    is3DScene = isScene3D;
    ApplyCurrentSettingAction();
}

CharacterQualitySettings::CharacterQualitySettings()
    : FixedGraphicsSettings({SETTING_NAME, "CharacterSetting", {Low, Medium, High}, Medium}) {}

void CharacterQualitySettings::Init() {
    FixedGraphicsSettings::Init();
    // The bias falls as the level rises and reaches 0 at the top level. Each action captures its
    // own copy, since it outlives the loop variable.
    for (const auto& [level, bias] : {std::pair(Low, 2), std::pair(Medium, 1), std::pair(High, 0)}) {
        AddAction(level, [bias] {
            SetTextureMipmapLimitBias("Character", bias);
            SetSkinWeights(CHARACTER_SKIN_WEIGHTS);
        });
    }
}

EnvironmentQualitySettings::EnvironmentQualitySettings()
    : FixedGraphicsSettings({SETTING_NAME, "EnvironmentSetting", {Low, Medium, High, VeryHigh}, Medium}) {}

void EnvironmentQualitySettings::Init() {
    FixedGraphicsSettings::Init();
    for (const auto& [level, bias] :
         {std::pair(Low, 3), std::pair(Medium, 2), std::pair(High, 1), std::pair(VeryHigh, 0)})
        AddAction(level, [bias] { SetTextureMipmapLimitBias("Env", bias); });
}

AntialiasingQualitySettings::AntialiasingQualitySettings()
    : FixedGraphicsSettings(
          {SETTING_NAME, "AntialiasingSetting", {AntialiasingNone, AntialiasingTAA}, AntialiasingNone}) {}

void AntialiasingQualitySettings::Init() {
    FixedGraphicsSettings::Init();
    AddAction(AntialiasingNone, [this] { SetAntialiasingOnCameras(false); });
    AddAction(AntialiasingTAA, [this] { SetAntialiasingOnCameras(true); });
}

void AntialiasingQualitySettings::Dispose() {
    registeredCameraData.clear();
    FixedGraphicsSettings::Dispose();
}

void AntialiasingQualitySettings::RegisterCameraData(CameraRenderData& cameraData) {
    // Registering a camera twice keeps one entry, so it is not set twice per change; the level
    // below is still applied.
    if (std::ranges::find(registeredCameraData, Ref(&cameraData)) == registeredCameraData.end())
        registeredCameraData.emplace_back(&cameraData);
    // A camera of a newly loaded scene takes the level in force, so that the setting outlives scene loads.
    SetAntialiasing(cameraData, CurrentSettingValue() == AntialiasingTAA);
}

void AntialiasingQualitySettings::UnregisterCameraData(const CameraRenderData& cameraData) {
    // Also sweeps out entries whose camera is already gone, not just the one asked for.
    std::erase_if(registeredCameraData,
                  [&](const Ref<CameraRenderData>& camera) { return !camera || camera.Get() == &cameraData; });
}

void AntialiasingQualitySettings::SetAntialiasingOnCameras(bool isTemporal) {
    // Walks a copy, so the loop stays valid even if setting a camera leads to one being registered
    // or unregistered.
    for (const Ref<CameraRenderData>& camera : std::vector(registeredCameraData)) {
        if (!camera) {
            LOG.Error("Camera data is null while SetAntialiasing()");
            continue;
        }
        SetAntialiasing(*camera, isTemporal);
    }
}

void AntialiasingQualitySettings::SetAntialiasing(CameraRenderData& cameraData, bool isTemporal) const {
    cameraData.SetAntialiasing(isTemporal ? CameraRenderData::AntialiasingMode::Temporal
                                          : CameraRenderData::AntialiasingMode::None,
                               CameraRenderData::AntialiasingQuality::High);
}

LightAndShadowQualitySettings::LightAndShadowQualitySettings(RenderingQualitySettings& rendering)
    : FixedGraphicsSettings(
          {SETTING_NAME, "LightAndShadowQualitySetting", {VeryLow, Low, Medium, High, VeryHigh}, Medium}),
      renderingQualitySettings(&rendering) {}

void LightAndShadowQualitySettings::Init() {
    FixedGraphicsSettings::Init();
    renderPipelineAssetProvider = SharedContext::Get<RenderPipelineAssetProvider>();
    for (const std::string& level : AvailableSettings())
        AddAction(level, [this, level] { ApplyLevel(level); });
}

void LightAndShadowQualitySettings::Dispose() {
    renderPipelineAssetProvider = nullptr;
    FixedGraphicsSettings::Dispose();
}

void LightAndShadowQualitySettings::ApplyLevel(const std::string& level) {
    const Shared<RenderPipelineAsset> asset =
        renderPipelineAssetProvider ? renderPipelineAssetProvider->TryGetRenderPipelineAsset(level) : nullptr;
    // Returning before anything is touched leaves the previous asset and its render scale in
    // force.
    if (!asset)
        return LOG.Error("LightAndShadow: no render pipeline asset for level {}.", level);
    // Has to come before the rendering action, because it writes the asset's own scale, 1 by
    // default. With rendering at VeryLow in a 3D scene, the action then asks for 0.5 again.
    RenderPipelineAsset::SetActive(asset);
    // The render scale belongs to the asset, so the new one is given it again.
    if (renderingQualitySettings)
        renderingQualitySettings->ApplyCurrentSettingAction();
}

SpecialEffectsQualitySettings::SpecialEffectsQualitySettings()
    : FixedGraphicsSettings({SETTING_NAME, "SpecialEffectsSetting", {Low, Medium, High, VeryHigh}, Medium}) {}

void SpecialEffectsQualitySettings::Init() {
    FixedGraphicsSettings::Init();
    struct Level {
        const char* name;
        int bias;
        int raycastBudget;
    };
    // Each step up lowers the texture bias by one and multiplies the raycast budget by four, from
    // 4 at Low to 256 at VeryHigh.
    for (const Level level : {Level{Low, 3, 4}, Level{Medium, 2, 16}, Level{High, 1, 64}, Level{VeryHigh, 0, 256}}) {
        AddAction(level.name, [level] {
            SetTextureMipmapLimitBias("Effect", level.bias);
            SetParticleRaycastBudget(level.raycastBudget);
        });
    }
}

ShaderQualitySettings::ShaderQualitySettings()
    : FixedGraphicsSettings({SETTING_NAME, "ShaderSetting", {Low, Medium, High}, Medium}) {}

void ShaderQualitySettings::Init() {
    FixedGraphicsSettings::Init();
    // May be null; the keyword is then still switched and only the volume profile is skipped.
    globalVolumeAssetManager = SharedContext::Get<GlobalVolumeAssetManager>();
    for (const std::string& level : AvailableSettings())
        AddAction(level, [this, level] { SetShaderQuality(level); });
}

std::string ShaderQualitySettings::GetShaderKeyword(std::string_view level) {
    std::string keyword = fmt::format("{}{}", GLOBAL_SHADER_KEYWORD_PREFIX, level);
    // A level "High" becomes "_SHADERQUALITY_HIGH". The unsigned char parameter matters because
    // toupper is undefined for negative values other than EOF.
    std::ranges::transform(keyword, keyword.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return keyword;
}

void ShaderQualitySettings::SetShaderQuality(const std::string& level) {
    SetShaderKeyword(level);
    SetGlobalVolumeProfile(level);
}

void ShaderQualitySettings::SetShaderKeyword(const std::string& level) {
    const std::string keyword = GetShaderKeyword(level);
    // Without this check, choosing the same level again would enable the keyword and then disable
    // it as the old one.
    if (keyword == currentEnabledKeyword)
        return;
    // The new keyword goes on before the old one goes off, so no frame is drawn with none.
    RenderWorld& world = Service<RenderWorld>();
    world.EnableKeyword(keyword);
    if (!currentEnabledKeyword.empty())
        world.DisableKeyword(currentEnabledKeyword);
    // Updated last, since the old name is needed above to switch it off.
    currentEnabledKeyword = keyword;
}

void ShaderQualitySettings::SetGlobalVolumeProfile(const std::string& level) {
    if (globalVolumeAssetManager)
        globalVolumeAssetManager->SetProfile(level);
}

} // namespace pellinor
