/*
 * Small components that pass scene state on to renderers: distance travelled, head direction, a
 * mouth offset and rim light keywords go into materials, and an outline is switched through the
 * mesh's layer. They work independently and share no state. Some act every frame, others only when
 * enabled or called, and missing references are skipped.
 */
#include "game/settings/rendering/material_property_drivers.h"

#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/layer.h"

#include <cmath>

namespace pellinor {

REGISTER_COMPONENT(MoveToTrailUV);
REGISTER_COMPONENT(HeadTowards);
REGISTER_COMPONENT(GIFaceExpression);
REGISTER_COMPONENT(ToggleKeyword);
REGISTER_COMPONENT(EffectOutlineOcclusion);

namespace {

/// The main texture's tiling of a material, (1, 1) unless it sets "_MainTex_ST".
Vector2 MainTextureScale(const Material& material) {
    const Vector4 tiling = material.GetVector("_MainTex_ST");
    // All four numbers at zero count as unset, so a stretched or repeated texture is recognised by
    // any of them being nonzero.
    return tiling == Vector4(0) ? Vector2(1, 1) : Vector2(tiling.x, tiling.y);
}

} // namespace

void MoveToTrailUV::MaterialData::Describe(Fields& fields) {
    fields.Optional("m_trailRenderer", m_trailRenderer);
    fields.Optional("m_uvTiling", m_uvTiling);
    fields.Optional("m_move", m_move);
}

void MoveToTrailUV::Describe(Fields& fields) {
    fields.Optional("m_moveObject", m_moveObject);
    fields.Optional("m_shaderPropertyName", m_shaderPropertyName);
    fields.Optional("m_materialData", m_materialData);
}

// Overwrites the stored tiling with the material's own; an entry without a renderer keeps the
// stored one.
void MoveToTrailUV::Initialize() {
    for (MaterialData& data : m_materialData) {
        data.m_move = 0;
        if (data.m_trailRenderer)
            data.m_uvTiling = MainTextureScale(data.m_trailRenderer->GetMaterial());
    }
}

void MoveToTrailUV::OnLateUpdate() {
    if (!m_moveObject || m_materialData.empty())
        return;
    const Vector3 position = m_moveObject->Position();
    const Vector3 moved = position - m_beforePosW;
    // Returning before m_beforePosW is updated lets very slow movement add up until it counts.
    if (Dot(moved, moved) < 1e-10f)
        return;
    const float distance = glm::length(moved);
    m_beforePosW = position;
    for (MaterialData& data : m_materialData) {
        if (!data.m_trailRenderer)
            continue;
        // Each entry keeps its own scroll because the tilings differ. From 0.9, a move of 0.3 at a
        // tiling of 2 gives 1.5, which wraps to 0.5; exactly 1 is left as it is.
        data.m_move += distance * data.m_uvTiling.x;
        if (data.m_move > 1)
            data.m_move = std::fmod(data.m_move, 1.0f);
        data.m_trailRenderer->GetMaterial().SetFloat(m_shaderPropertyName, data.m_move);
    }
}

// Clears only the value in the materials. m_move stays, so a later movement carries on from the
// old scroll unless Initialize runs first.
void MoveToTrailUV::ResetMaterial() {
    for (const MaterialData& data : m_materialData) {
        if (data.m_trailRenderer)
            data.m_trailRenderer->GetMaterial().SetFloat(m_shaderPropertyName, 0);
    }
}

void HeadTowards::Describe(Fields& fields) {
    fields.Optional("FaceMaterial", FaceMaterial);
}

void HeadTowards::SetHeadDirection() {
    if (!FaceMaterial)
        return;
    Material& material = FaceMaterial->GetMaterial();
    // The fourth component is 0 because these are directions, not positions.
    material.SetVector("_HeadForward", Vector4(GetTransform()->Forward(), 0));
    material.SetVector("_HeadRight", Vector4(GetTransform()->Right(), 0));
}

void GIFaceExpression::Describe(Fields& fields) {
    fields.Optional("mouthRenderer", mouthRenderer);
    fields.Optional("mouthMaterialArrayPos", mouthMaterialArrayPos);
    fields.Optional("disableExpression", disableExpression);
}

void GIFaceExpression::OnStart() {
    // Every renderer already has a material of its own, so an expression touches only this character.
    if (!disableExpression && !mouthRenderer)
        Log::Error("The mouth renderer reference is missing in the object template {}",
                   GetTransform()->Root()->GetSceneObject()->Name());
}

void GIFaceExpression::SetFaceValue(float faceValue) {
    // The reset to the default face on destruction passes through here too, so a disabled
    // expression never touches the material.
    if (disableExpression || !mouthRenderer || mouthMaterialArrayPos != 0)
        return;
    mouthRenderer->GetMaterial().SetFloat(FACE_OFFSET, faceValue);
}

void ToggleKeyword::Describe(Fields& fields) {
    fields.Optional("enableRimLight", enableRimLight);
    fields.Optional("showDebugLog", showDebugLog);
}

void ToggleKeyword::OnEnabled() {
    hasApplied = false;
    applying.Restart(ApplyNextFrame(), this);
}

Routine ToggleKeyword::ApplyNextFrame() {
    co_await NextFrame();
    if (hasApplied)
        co_return;
    ApplyShaderKeywords();
    hasApplied = true;
}

// Can be called directly to apply at once; hasApplied is set only by the delayed run.
void ToggleKeyword::ApplyShaderKeywords() {
    for (const Ref<Renderer>& renderer : GetComponentsInChildren<Renderer>(true)) {
        Material& material = renderer->GetMaterial();
        // Both keywords are cleared first, so exactly one of the pair is on afterwards, whatever
        // the material had before.
        material.DisableKeyword("_RIMLIGHT_ON");
        material.DisableKeyword("_RIMLIGHT_OFF");
        material.EnableKeyword(enableRimLight ? "_RIMLIGHT_ON" : "_RIMLIGHT_OFF");
        if (showDebugLog)
            Log::Info("[Apply] {}:| RimLight {} | Queue: {}", renderer->GetSceneObject()->Name(),
                      enableRimLight ? "ON" : "OFF", renderer->SortingOrder());
    }
}

void EffectOutlineOcclusion::Describe(Fields& fields) {
    fields.Optional("meshObject", meshObject);
    fields.Optional("isEnable", isEnable);
}

void EffectOutlineOcclusion::OnEnabled() {
    if (!meshObject)
        return;
    // Must be read before OutlineEnable changes the layer. Despite its name it holds a layer
    // number, which OutlineDisable hands back to SetLayer.
    layerMask = meshObject->Layer();
    isEnable ? OutlineEnable() : OutlineDisable();
}

void EffectOutlineOcclusion::OutlineEnable() {
    if (meshObject)
        meshObject->SetLayer(LayerByName(OUTLINE_LAYER));
    isEnable = true;
}

// Relies on OnEnabled having stored the layer; until then layerMask is 0. The flag changes even
// without a mesh.
void EffectOutlineOcclusion::OutlineDisable() {
    if (meshObject)
        meshObject->SetLayer(layerMask);
    isEnable = false;
}

} // namespace pellinor
