/*
 * Renders what a map camera sees into one shared texture and hands that texture to the materials
 * of the grass fields in a substage container. In testing mode the component sets up its camera
 * and draws by itself; otherwise SetUpCam has to come before DrawToMap unless a camera is already
 * assigned, since drawing without one returns silently. DrawToMap renders and assigns, while
 * UpdateTex, which the timed routine repeats, only assigns the texture again.
 */
#include "game/settings/rendering/render_terrain_map.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/combat/battle/stage/substage_container.h"
#include "game/settings/rendering/grass_compute_script.h"

namespace pellinor {

REGISTER_COMPONENT(RenderTerrainMap);

void RenderTerrainMap::Describe(Fields& fields) {
    fields.Optional("isTesting", isTesting);
    fields.Optional("substageContainer", substageContainer);
    fields.Optional("camToDrawWith", camToDrawWith);
    fields.Optional("layer", layer);
    fields.Optional("renderers", renderers);
    fields.Optional("terrains", terrains);
    fields.Optional("resolution", resolution);
    fields.Optional("adjustScaling", adjustScaling);
    fields.Optional("RealTimeDiffuse", RealTimeDiffuse);
    fields.Optional("repeatRate", repeatRate);
}

void RenderTerrainMap::OnEnabled() {
    tempTex = std::make_shared<Texture>(resolution, resolution);
    if (isTesting) {
        SetUpCam();
        DrawDiffuseMap();
    }
}

void RenderTerrainMap::OnStart() {
    if (isTesting) {
        SetUpCam();
        DrawDiffuseMap();
    }
    if (RealTimeDiffuse)
        updateTex.Restart(UpdateTexRoutine(), this);
    if (isTesting)
        Log::Warning("<color=orange>RenderTerrainMap <{}> is on Testing mode</color>", GetSceneObject()->Name());
}

Routine RenderTerrainMap::UpdateTexRoutine() {
    // With the default repeat rate of 5 the texture is handed over about 1, 6 and 11 seconds after
    // the start.
    co_await WaitSeconds(1);
    while (true) {
        UpdateTex();
        co_await WaitSeconds(repeatRate);
    }
}

void RenderTerrainMap::SetUpCam() {
    // A camera that is already assigned wins; the search among the children is only the fallback.
    if (!camToDrawWith)
        camToDrawWith = GetComponentInChildren<Camera>(true);
    if (camToDrawWith)
        camToDrawWith->SetCullingMask(layer);
}

void RenderTerrainMap::DrawToMap(const std::string& target) {
    if (!camToDrawWith)
        return;
    // The camera is enabled just for this call and switched off again at the end, so it doesn't
    // keep rendering between maps.
    camToDrawWith->SetEnabled(true);
    if (substageContainer) {
        for (const Ref<GrassComputeScript>& grass : substageContainer->Grasses()) {
            if (!grass)
                continue;
            Material* material = grass->InstantiatedMaterial();
            if (!material) {
                Log::Error("No material has been instantiated in grass object: <{}>", grass->GetSceneObject()->Name());
                continue;
            }
            material->SetFloat("_OrthographicCamSizeTerrain", camToDrawWith->OrthographicSize());
            material->SetVector("_OrthographicCamPosTerrain", Vector4(camToDrawWith->GetTransform()->Position(), 0));
            // Drawing comes before the assignment because DrawIntoMap may replace `tempTex`; the
            // other way round, the material would be given the texture that was just dropped.
            DrawIntoMap();
            material->SetTexture(target, tempTex);
        }
    }
    camToDrawWith->SetEnabled(false);
}

// The map stays one picture: every material given it before sees each new drawing.
void RenderTerrainMap::DrawIntoMap() {
    // The size is compared with at least 1, so a resolution of 0 matches a 1x1 texture. Changing
    // the resolution from 512 to 256 makes a new texture at the next drawing.
    if (!tempTex || tempTex->Width() != std::max(resolution, 1) || tempTex->Height() != std::max(resolution, 1))
        tempTex = std::make_shared<Texture>(resolution, resolution);
    const TexturePtr drawn = camToDrawWith->RenderToTexture(tempTex->Width(), tempTex->Height());
    const std::span<const uint32_t> pixels = drawn->Pixels();
    // The camera was asked for exactly the size of `tempTex`, so the pixels fit the buffer they
    // are copied into.
    std::ranges::copy(pixels, tempTex->Edit().begin());
}

void RenderTerrainMap::UpdateTex() {
    if (!substageContainer)
        return;
    for (const Ref<GrassComputeScript>& grass : substageContainer->Grasses()) {
        if (!grass)
            continue;
        Material* material = grass->InstantiatedMaterial();
        if (!material) {
            Log::Error("No material has been instantiated in grass object: <{}>", grass->GetSceneObject()->Name());
            continue;
        }
        material->SetTexture(TERRAIN_DIFFUSE, tempTex);
    }
}

} // namespace pellinor
