/*
 * Carries the chosen graphics levels into the engine: a pipeline asset is copied into
 * engine::Quality, a volume profile into global shader floats, and a camera can add a post pass on
 * top. The active asset, the deciding camera and its pass share one ActivePipeline service, and
 * ApplyAntialiasing combines them when an asset or a camera takes effect. The two providers
 * publish themselves in SharedContext on creation, where the sub-settings look them up during
 * Init. A registration component ties its camera to the antialiasing setting, which then pushes
 * later level changes to it.
 */
#include "game/settings/graphics_scene_components.h"

#include <algorithm>

#include "engine/core/service.h"
#include "engine/render/quality.h"
#include "engine/render/render_world.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/settings/graphic_settings_manager.h"
#include "game/settings/graphics_quality_settings.h"
#include "game/settings/graphics_sub_settings.h"

namespace pellinor {

namespace {

using namespace GraphicSettingsValues;

constexpr Logger LOG("GraphicsSceneComponents| ");

/// What the engine draws with this run: the active render-pipeline asset, and the post pass asked for by the camera
/// that decided last.
struct ActivePipeline {
    Shared<RenderPipelineAsset> asset;
    // Only compared by address, never dereferenced; Release clears it when the deciding camera is
    // disabled or destroyed.
    const CameraRenderData* camera = nullptr;
    engine::Antialiasing postPass = engine::Antialiasing::None;
};

ActivePipeline& Pipeline() {
    return Service<ActivePipeline>();
}

Shared<RenderPipelineAsset>& ActiveAsset() {
    return Pipeline().asset;
}

/// The active asset's antialiasing, raised by the camera's post pass; without an asset the engine keeps its own.
void ApplyAntialiasing() {
    engine::Quality& quality = Service<engine::Quality>();
    const ActivePipeline& pipeline = Pipeline();
    const engine::Antialiasing least = pipeline.asset ? pipeline.asset->antialiasing : quality.antialiasing;
    // Taking the larger value relies on the enumerators rising in strength: an asset at None with
    // a temporal camera gives Fast, while a camera that asks for None leaves the asset's own value
    // standing.
    quality.antialiasing = std::max(least, pipeline.postPass);
}

} // namespace

REGISTER_ASSET(RenderPipelineAsset);
REGISTER_ASSET(VolumeProfile);
REGISTER_COMPONENT(RenderPipelineAssetProvider);
REGISTER_COMPONENT(GlobalVolumeAssetManager);
REGISTER_COMPONENT(CameraRenderData);
REGISTER_COMPONENT(CameraDataSettingRegistration);

void RenderPipelineAsset::Describe(Fields& fields) {
    fields.Optional("renderScale", renderScale);
    fields.Optional("antialiasing", antialiasing);
    fields.Optional("shadowDistance", shadowDistance);
    fields.Optional("shadowCascadeCount", shadowCascadeCount);
    fields.Optional("isSoftShadow", isSoftShadow);
}

const Shared<RenderPipelineAsset>& RenderPipelineAsset::Active() {
    return ActiveAsset();
}

void RenderPipelineAsset::SetActive(Shared<RenderPipelineAsset> asset) {
    // A null asset is stored too, but the engine values then stay as they were.
    ActiveAsset() = std::move(asset);
    if (const auto& active = ActiveAsset()) {
        Quality& quality = Service<Quality>();
        // Overwrites the engine's current scale with the asset's own, which is why
        // LightAndShadowQualitySettings::ApplyLevel runs the rendering setting's action again
        // afterwards.
        quality.renderScale = active->renderScale;
        quality.storedValues["ShadowDistance"] = active->shadowDistance;
        quality.storedValues["ShadowCascadeCount"] = static_cast<float>(active->shadowCascadeCount);
        quality.storedValues["SoftShadow"] = active->isSoftShadow ? 1.0f : 0.0f;
        ApplyAntialiasing();
    }
}

void VolumeProfile::Describe(Fields& fields) {
    fields.Optional("bloomIntensity", bloomIntensity);
    fields.Optional("vignetteIntensity", vignetteIntensity);
    fields.Optional("saturation", saturation);
}

void RenderPipelineAssetProvider::Describe(Fields& fields) {
    fields("veryLow", veryLow);
    fields("low", low);
    fields("medium", medium);
    fields("high", high);
    fields("veryHigh", veryHigh);
}

Shared<RenderPipelineAsset> RenderPipelineAssetProvider::TryGetRenderPipelineAsset(std::string_view level) const {
    return assets.GetOr(std::string(level));
}

// Both providers live as long as the application: the graphics settings keep using them after the first scene goes.
void RenderPipelineAssetProvider::OnCreated() {
    KeepAcrossLoads(this);
    SharedContext::Add(this);
    // The map copies the references as they are now, so the five fields must already be filled in.
    assets = {{VeryLow, veryLow}, {Low, low}, {Medium, medium}, {High, high}, {VeryHigh, veryHigh}};
}

void RenderPipelineAssetProvider::OnDestroyed() {
    assets.clear();
    // Only the published instance withdraws itself; destroying another one must not remove the
    // entry that others look up.
    if (SharedContext::Get<RenderPipelineAssetProvider>() == this)
        SharedContext::Remove(this);
}

void GlobalVolumeAssetManager::Describe(Fields& fields) {
    fields("lowProfile", lowProfile);
    fields("mediumProfile", mediumProfile);
    fields("highProfile", highProfile);
}

void GlobalVolumeAssetManager::OnCreated() {
    KeepAcrossLoads(this);
    SharedContext::Add(this);
    profilesLookup = {{Low, lowProfile}, {Medium, mediumProfile}, {High, highProfile}};
}

void GlobalVolumeAssetManager::OnDestroyed() {
    profilesLookup.clear();
    if (SharedContext::Get<GlobalVolumeAssetManager>() == this)
        SharedContext::Remove(this);
}

void GlobalVolumeAssetManager::SetProfile(std::string_view level) {
    const Shared<VolumeProfile>* found = profilesLookup.TryGet(std::string(level));
    if (!found)
        LOG.Error("SetProfile in GlobalVolumeAssetManager can't get profile, use default as medium profile.");
    // Medium stands in only for a level without an entry, such as VeryHigh. An entry whose profile
    // was left unset is not replaced: it ends at the null check below, and the shader values keep
    // the previous look.
    currentProfile = found ? *found : mediumProfile;
    if (!currentProfile)
        return;
    RenderWorld& world = Service<RenderWorld>();
    world.SetGlobalFloat(BLOOM_PROPERTY, currentProfile->bloomIntensity);
    world.SetGlobalFloat(VIGNETTE_PROPERTY, currentProfile->vignetteIntensity);
    world.SetGlobalFloat(SATURATION_PROPERTY, currentProfile->saturation);
}

void CameraRenderData::Describe(Fields& fields) {
    fields.Optional("antialiasing", antialiasing);
    fields.Optional("quality", quality);
}

void CameraRenderData::SetAntialiasing(AntialiasingMode mode, AntialiasingQuality level) {
    antialiasing = mode;
    quality = level;
    // A disabled camera just remembers the values; OnEnabled applies them later. An enabled one
    // becomes the deciding camera by this call.
    if (IsActiveAndEnabled())
        Apply();
}

// The engine smooths the edges of the whole picture, so the camera that was set last decides. The temporal pass is
// drawn as the engine's edge pass.
void CameraRenderData::Apply() const {
    ActivePipeline& pipeline = Pipeline();
    pipeline.camera = this;
    // A camera without the temporal mode resets the pass, so enabling one after a temporal camera
    // takes the smoothing back to the asset's level.
    pipeline.postPass =
        antialiasing == AntialiasingMode::Temporal ? engine::Antialiasing::Fast : engine::Antialiasing::None;
    ApplyAntialiasing();
}

void CameraRenderData::Release() const {
    // Nothing to take back once the run is shutting down.
    ActivePipeline* pipeline = FindService<ActivePipeline>();
    // Disabling and then destroying a camera calls this twice; the second call stops here because
    // the first cleared the pointer. It also stops when another camera has taken over, whose pass
    // must stay.
    if (!pipeline || pipeline->camera != this || !FindService<engine::Quality>())
        return;
    pipeline->camera = nullptr;
    pipeline->postPass = engine::Antialiasing::None;
    ApplyAntialiasing();
}

void CameraDataSettingRegistration::OnCreated() {
    const auto manager = SharedContext::Get<GraphicSettingsManager>();
    cameraData = GetComponent<CameraRenderData>();
    if (!cameraData)
        return LOG.Error("CameraDataSettingRegistration: {} has no camera data.", GetSceneObject()->Name());
    if (!manager)
        return LOG.Error("CameraDataSettingRegistration: no graphics settings service for {}.",
                         GetSceneObject()->Name());
    antialiasingSettings = manager->MainGraphicsQualitySettings().GetAntialiasingQualitySettings();
    // Registering also sets the level in force on the camera at once, so no separate call is
    // needed here.
    if (antialiasingSettings)
        antialiasingSettings->RegisterCameraData(*cameraData);
}

void CameraDataSettingRegistration::OnDestroyed() {
    // Either reference can be empty, since OnCreated returns early when the camera data or the
    // manager is not found.
    if (antialiasingSettings && cameraData)
        antialiasingSettings->UnregisterCameraData(*cameraData);
}

} // namespace pellinor
