/*
 * Turns painted grass points into one indirect draw a frame. MainSetup copies the program and the
 * material, uploads the points and sets the values that stay fixed; OnUpdate then finds the
 * visible point ids, resets the output buffers, runs the kernel and queues the draw. The length of
 * grassVisibleIDList sets the size of the dispatch, and OnUpdate does nothing until m_Initialized
 * is set. A full set-up builds a tree for culling, while a fast one lists every point as visible.
 * New points or blade values take effect only with another set-up.
 */
#include "game/settings/rendering/grass_compute_script.h"

#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_world.h"
#include "game/combat/battle/stage/substage_container.h"
#include "game/settings/rendering/render_terrain_map.h"

#include <cstring>

namespace pellinor {

REGISTER_ASSET(SO_GrassSettings);
REGISTER_ASSET(SO_GrassToolSettings);
REGISTER_COMPONENT(ShaderInteractor);
REGISTER_COMPONENT(GrassComputeScript);

std::optional<GrassData> GrassData::TryParse(std::string_view text) {
    std::array<float, 11> numbers{};
    const std::vector<std::string> parts = SplitNonEmpty(text, " ");
    if (parts.size() != numbers.size())
        return std::nullopt;
    for (size_t i = 0; i < parts.size(); i++) {
        const std::optional<float> number = TryParseFloat(parts[i]);
        if (!number)
            return std::nullopt;
        numbers[i] = *number;
    }
    GrassData data;
    std::memcpy(&data, numbers.data(), sizeof data);
    return data;
}

std::string GrassData::ToString() const {
    std::array<float, 11> numbers{};
    std::memcpy(numbers.data(), this, sizeof numbers);
    return fmt::format("{}", fmt::join(numbers, " "));
}

void SO_GrassSettings::Describe(Fields& fields) {
    fields.Optional("shaderToUse", shaderToUse);
    fields.Optional("materialToUse", materialToUse);
    fields.Optional("grassRandomHeightMin", grassRandomHeightMin);
    fields.Optional("grassRandomHeightMax", grassRandomHeightMax);
    fields.Optional("bladeRadius", bladeRadius);
    fields.Optional("bladeForwardAmount", bladeForwardAmount);
    fields.Optional("bladeCurveAmount", bladeCurveAmount);
    fields.Optional("bottomWidth", bottomWidth);
    fields.Optional("MinWidth", MinWidth);
    fields.Optional("MinHeight", MinHeight);
    fields.Optional("MaxWidth", MaxWidth);
    fields.Optional("MaxHeight", MaxHeight);
    fields.Optional("windSpeed", windSpeed);
    fields.Optional("windStrength", windStrength);
    fields.Optional("allowedBladesPerVertex", allowedBladesPerVertex);
    fields.Optional("allowedSegmentsPerBlade", allowedSegmentsPerBlade);
    fields.Optional("affectStrength", affectStrength);
    fields.Optional("topTint", topTint);
    fields.Optional("bottomTint", bottomTint);
    fields.Optional("drawBounds", drawBounds);
    fields.Optional("minFadeDistance", minFadeDistance);
    fields.Optional("maxDrawDistance", maxDrawDistance);
    fields.Optional("cullingTreeDepth", cullingTreeDepth);
    fields.Optional("castShadow", castShadow);
}

void SO_GrassToolSettings::Describe(Fields& fields) {
    fields.Optional("layerBlocking", layerBlocking);
    fields.Optional("layerFading", layerFading);
    fields.Optional("VertexColorSettings", VertexColorSettings);
    fields.Optional("VertexFade", VertexFade);
    fields.Optional("sizeWidth", sizeWidth);
    fields.Optional("sizeLength", sizeLength);
    fields.Optional("adjustWidth", adjustWidth);
    fields.Optional("adjustLength", adjustLength);
    fields.Optional("adjustWidthMax", adjustWidthMax);
    fields.Optional("adjustHeightMax", adjustHeightMax);
    fields.Optional("reprojectOffset", reprojectOffset);
    fields.Optional("rangeR", rangeR);
    fields.Optional("rangeG", rangeG);
    fields.Optional("rangeB", rangeB);
    fields.Optional("AdjustedColor", AdjustedColor);
    fields.Optional("paintBlockMask", paintBlockMask);
    fields.Optional("hitMask", hitMask);
    fields.Optional("paintMask", paintMask);
    fields.Optional("brushSize", brushSize);
    fields.Optional("brushFalloffSize", brushFalloffSize);
    fields.Optional("Flow", Flow);
    fields.Optional("density", density);
    fields.Optional("normalLimit", normalLimit);
    fields.Optional("grassAmountToGenerate", grassAmountToGenerate);
    fields.Optional("generationDensity", generationDensity);
}

void SO_GrassToolSettings::CreateNewLayers() {
    Log::Info("Setting up initial tool settings");
    // Replaces whatever layers were there, so calling this again discards edited values.
    layerBlocking.assign(8, 1.0f);
    layerFading.assign(8, 0);
    layerFading[0] = 1;
}

void ShaderInteractor::Describe(Fields& fields) {
    fields.Optional("radius", radius);
}

void GrassComputeScript::Describe(Fields& fields) {
    fields.Optional("isTesting", isTesting);
    fields.Optional("autoUpdate", autoUpdate);
    fields.Optional("m_MainCamera", m_MainCamera);
    fields.Optional("currentPresets", currentPresets);
    fields.Optional("grassData", grassData);
    fields.Optional("maxBufferSize", maxBufferSize);
}

void GrassComputeScript::SetCamera(Camera* camera) {
    m_MainCamera = camera;
}

Vector3 GrassComputeScript::WorldPositionOf(int index) const {
    // The points are painted on the field; the field may lie anywhere in the stage.
    return GetTransform()->TransformPoint(grassData[size_t(index)].position);
}

// Both early returns come before the release, so a direct call that cannot proceed leaves an
// earlier set-up in place. Reset and ResetFaster release first, and after such a failure the field
// stays off.
void GrassComputeScript::MainSetup(bool full) {
    if (isTesting) {
        if (const Ref<RenderTerrainMap> map = FindComponent<RenderTerrainMap>())
            m_MainCamera = map->CamToDrawWith();
    }
    if (grassData.empty())
        return;
    if (!currentPresets || !currentPresets->shaderToUse || !currentPresets->materialToUse) {
        Log::Warning("Missing Compute Shader/Material in grass Settings");
        return;
    }
    if (m_Initialized)
        ReleaseAll();
    const int points = Count(grassData);
    // One -1 for each point, used by UpdateFrustumCulling to wipe the id buffer.
    empty.assign(size_t(points), -1);
    m_Initialized = true;
    m_InstantiatedComputeShader = static_cast<const ComputeShader&>(*currentPresets->shaderToUse);
    m_InstantiatedMaterial = std::make_shared<Material>(static_cast<const Material&>(*currentPresets->materialToUse));

    using Target = GraphicsBuffer::Target;
    m_SourceVertBuffer = std::make_shared<GraphicsBuffer>(Target::Structured, points, SOURCE_VERT_STRIDE);
    m_SourceVertBuffer->SetData(grassData);
    // Room for maxBufferSize elements whatever the number of points: the default 2500000 at 84
    // bytes takes 210000000 bytes.
    m_DrawBuffer = std::make_shared<GraphicsBuffer>(Target::Append, maxBufferSize, DRAW_STRIDE);
    m_ArgsBuffer =
        std::make_shared<GraphicsBuffer>(Target::IndirectArguments, 1, int(sizeof(uint32_t) * argsBufferReset.size()));
    m_VisibleIDBuffer = std::make_shared<GraphicsBuffer>(Target::Structured, points, int(sizeof(int)));

    ComputeShader& shader = *m_InstantiatedComputeShader;
    m_IdGrassKernel = shader.FindKernel("Main");
    shader.SetBuffer(m_IdGrassKernel, "_SourceVertices", m_SourceVertBuffer);
    shader.SetBuffer(m_IdGrassKernel, "_DrawTriangles", m_DrawBuffer);
    shader.SetBuffer(m_IdGrassKernel, "_IndirectArgsBuffer", m_ArgsBuffer);
    shader.SetBuffer(m_IdGrassKernel, "_VisibleIDBuffer", m_VisibleIDBuffer);
    // The kernel and the material share this buffer: what the kernel appends is what the draw
    // reads.
    OwnMaterial().SetBuffer("_DrawTriangles", m_DrawBuffer);
    shader.SetInt("_NumSourceVertices", points);

    threadGroupSize = shader.GetKernelThreadGroupSizes(m_IdGrassKernel).x;
    m_DispatchSize = points / int(threadGroupSize);

    // The order matters: the values go to the shader copy made above, and the tree is built over
    // the bounds, so these must be measured first.
    SetGrassDataBase(full);
    if (full)
        ComputeBounds();
    SetupQuadTree(full);
}

void GrassComputeScript::SetGrassDataBase(bool full) {
    ComputeShader& shader = *m_InstantiatedComputeShader;
    const SO_GrassSettings& settings = *currentPresets;
    shader.SetFloat("_Time", float(Clock::Time()));
    shader.SetFloat("_GrassRandomHeightMin", settings.grassRandomHeightMin);
    shader.SetFloat("_GrassRandomHeightMax", settings.grassRandomHeightMax);
    shader.SetFloat("_WindSpeed", settings.windSpeed);
    shader.SetFloat("_WindStrength", settings.windStrength);
    if (full) {
        shader.SetFloat("_MinFadeDist", settings.minFadeDistance);
        shader.SetFloat("_MaxFadeDist", settings.maxDrawDistance);
        // Interactors are looked up only in a full set-up; one that appears later has no effect
        // until the next.
        interactors = FindComponents<ShaderInteractor>();
    } else {
        // Exactly 200000 points still use the distances from the settings; 200001 fade between 40
        // and 50.
        const bool isLarge = Count(grassData) > FAST_MODE_POINT_LIMIT;
        shader.SetFloat("_MinFadeDist", isLarge ? FAST_MIN_FADE_DISTANCE : settings.minFadeDistance);
        shader.SetFloat("_MaxFadeDist", isLarge ? FAST_MAX_FADE_DISTANCE : settings.maxDrawDistance);
    }
    shader.SetFloat("_InteractorStrength", settings.affectStrength);
    shader.SetFloat("_BladeRadius", settings.bladeRadius);
    shader.SetFloat("_BladeForward", settings.bladeForwardAmount);
    shader.SetFloat("_BladeCurve", std::max(settings.bladeCurveAmount, 0.0f));
    shader.SetFloat("_BottomWidth", settings.bottomWidth);
    shader.SetInt("_MaxBladesPerVertex", settings.allowedBladesPerVertex);
    shader.SetInt("_MaxSegmentsPerBlade", settings.allowedSegmentsPerBlade);
    shader.SetFloat("_MinHeight", settings.MinHeight);
    shader.SetFloat("_MinWidth", settings.MinWidth);
    shader.SetFloat("_MaxHeight", settings.MaxHeight);
    shader.SetFloat("_MaxWidth", settings.MaxWidth);
    Material& material = OwnMaterial();
    material.SetVector("_TopTint", settings.topTint.ToVector());
    material.SetVector("_BottomTint", settings.bottomTint.ToVector());
}

// Needs at least one point, which MainSetup has checked. Starting from a unit box around the first
// point keeps the origin out of the bounds and gives a single point some volume. The box is in
// world space as of now, so it does not follow a field that moves later.
void GrassComputeScript::ComputeBounds() {
    bounds = Bounds::FromSize(WorldPositionOf(0), VECTOR_ONE);
    for (int i = 0; i < Count(grassData); i++)
        bounds.Encapsulate(WorldPositionOf(i));
}

void GrassComputeScript::SetupQuadTree(bool full) {
    if (!full) {
        // Without culling the ids are simply 0 to n - 1, and the list stays so, since
        // UpdateFrustumCulling leaves it alone in fast mode.
        grassVisibleIDList.resize(grassData.size());
        for (int i = 0; i < Count(grassData); i++)
            grassVisibleIDList[size_t(i)] = i;
        m_VisibleIDBuffer->SetData(grassVisibleIDList);
        return;
    }
    cullingTree.emplace(bounds, currentPresets->cullingTreeDepth);
    for (int i = 0; i < Count(grassData); i++)
        cullingTree->FindLeaf(WorldPositionOf(i), i);
    cullingTree->ClearEmpty();
}

void GrassComputeScript::UpdateFrustumCulling() {
    if (!m_MainCamera)
        return;
    const Transform& eye = *m_MainCamera->GetTransform();
    const Quaternion rotation = eye.Rotation();
    const Vector3 position = eye.Position();
    // The dot product of two rotations is the cosine of half the angle between them, so 0.999999
    // allows a turn of about 0.16 degrees; the distance allowed is 0.00001. The cached pose
    // changes only when culling runs, so slow drift adds up until it passes a limit. An empty
    // m_cachedCamPos, as after ReleaseAll, forces a pass.
    if (m_cachedCamPos && glm::dot(rotation, m_cachedCamRot) > 0.999999f &&
        Dot(position - *m_cachedCamPos, position - *m_cachedCamPos) < 1e-10f)
        return;

    // The camera's far plane is borrowed for a moment: with a far plane of 1000 and a
    // maxDrawDistance of 125, the planes are taken at 125 and 1000 is put back. Without the last
    // step the camera itself would see only that far.
    cameraOriginalFarPlane = m_MainCamera->FarClip();
    m_MainCamera->SetClipRange(m_MainCamera->NearClip(), currentPresets->maxDrawDistance);
    cameraFrustumPlanes = m_MainCamera->FrustumPlanes();
    m_MainCamera->SetClipRange(m_MainCamera->NearClip(), cameraOriginalFarPlane);

    if (!m_fastMode && cullingTree) {
        BoundsListVis.clear();
        // The new list is usually shorter than the buffer, so old ids are wiped first. With five
        // points of which 3 and 1 are visible, the buffer ends as 3, 1, -1, -1, -1.
        m_VisibleIDBuffer->SetData(empty);
        grassVisibleIDList.clear();
        cullingTree->RetrieveLeaves(cameraFrustumPlanes, BoundsListVis, grassVisibleIDList);
        m_VisibleIDBuffer->SetData(grassVisibleIDList);
    }
    m_cachedCamPos = position;
    m_cachedCamRot = rotation;
}

void GrassComputeScript::SetPerFrameData() {
    ComputeShader& shader = *m_InstantiatedComputeShader;
    shader.SetFloat("_Time", float(Clock::Time()));
    shader.SetMatrix("_LocalToWorld", GetTransform()->LocalToWorld());
    if (!interactors.empty()) {
        std::vector<Vector4> positions;
        for (const Ref<ShaderInteractor>& interactor : interactors) {
            if (interactor)
                positions.emplace_back(interactor->GetTransform()->Position(), interactor->Radius());
        }
        // The count must be read before the vector is moved away. It is written even when every
        // interactor has gone, so that the shader sees 0 and not the last count.
        shader.SetFloat("_InteractorsLength", float(positions.size()));
        shader.SetVectorArray("_PositionsMoving", std::move(positions));
    }
    if (m_MainCamera)
        shader.SetVector("_CameraPositionWS", Vector4(m_MainCamera->GetTransform()->Position(), 0));
}

// A use count above one means that a queued draw still holds the material. If it does so even
// after the queue has been asked, the script moves on to a copy and the draw keeps the old one. A
// reference from here may therefore be out of date after the next draw; fetch it anew for each
// change.
Material& GrassComputeScript::OwnMaterial() {
    if (m_InstantiatedMaterial.use_count() > 1) {
        // The draws of earlier frames are done with: once they are let go, they need no copy.
        Service<RenderWorld>().QueuedProceduralDraws();
        if (m_InstantiatedMaterial.use_count() > 1)
            m_InstantiatedMaterial = std::make_shared<Material>(*m_InstantiatedMaterial);
    }
    return *m_InstantiatedMaterial;
}

void GrassComputeScript::OnUpdate() {
    if (!m_Initialized)
        return;
    UpdateFrustumCulling();
    SetPerFrameData();

    // The append buffer and the arguments go back to their start, or this frame's triangles would
    // be added to those of the last.
    m_DrawBuffer->SetCounterValue(0);
    m_ArgsBuffer->SetData(std::vector<uint32_t>(argsBufferReset.begin(), argsBufferReset.end()));
    const int visible = Count(grassVisibleIDList);
    // The extra group covers the remainder of the division: with groups of 64, 100 visible points
    // give 1 + 1 = 2 and 10 give 0 + 1 = 1. No visible points give 0, and then neither the kernel
    // nor the draw runs.
    m_DispatchSize = visible / int(threadGroupSize) + (visible > 0 ? 1 : 0);
    if (m_DispatchSize < 1)
        return;
    m_InstantiatedComputeShader->Dispatch(m_IdGrassKernel, m_DispatchSize, 1, 1);
    Service<RenderWorld>().DrawProceduralIndirect(
        {m_InstantiatedMaterial, bounds, m_ArgsBuffer, 0, currentPresets->castShadow, true, GetSceneObject()->Layer()});
}

// m_fastMode is what later turns culling on or off, and MainSetup does not set it, so the flag and
// the argument have to agree.
void GrassComputeScript::Reset() {
    m_fastMode = false;
    ReleaseAll();
    MainSetup(true);
}

void GrassComputeScript::ResetFaster() {
    m_fastMode = true;
    ReleaseAll();
    MainSetup(false);
}

// Only a testing field sets itself up. Any other stays idle after being enabled, even if it was
// set up before, until a set-up is called.
void GrassComputeScript::OnEnabled() {
    if (m_Initialized)
        ReleaseAll();
    if (isTesting)
        MainSetup(true);
}

void GrassComputeScript::OnDisabled() {
    ReleaseAll();
}

// May be called repeatedly. The points, bounds, tree and visible ids are kept; clearing the camera
// position makes the next set-up cull on its first frame with a camera.
void GrassComputeScript::ReleaseAll() {
    if (!m_Initialized)
        return;
    m_InstantiatedComputeShader.reset();
    m_InstantiatedMaterial.reset();
    m_SourceVertBuffer = m_DrawBuffer = m_ArgsBuffer = m_VisibleIDBuffer = nullptr;
    m_cachedCamPos.reset();
    m_Initialized = false;
}

} // namespace pellinor
