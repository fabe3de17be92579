/*
 * Fades a mesh copy by writing a falling value into its material once a frame, then deactivates
 * the object. `Init` settles the renderer and the value writer, and `Play` restarts one routine,
 * so a second call begins the fade anew.
 */
#include "game/combat/presentation/effects/clone_mesh_player.h"

#include "engine/core/clock.h"

namespace pellinor {

REGISTER_COMPONENT(CloneMeshPlayer);

void CloneMeshPlayer::Describe(Fields& fields) {
    fields.Optional("meshRenderer", meshRenderer);
    fields.Optional("shaderValueName", shaderValueName);
}

void CloneMeshPlayer::Init() {
    if (!meshRenderer)
        meshRenderer = GetComponent<engine::MeshRenderer>();
    // A writer that is already set is kept. The name is captured by copy, so later changes to
    // `shaderValueName` do not reach the writer.
    if (!onControlShaderWithValue && !shaderValueName.empty())
        onControlShaderWithValue = [name = shaderValueName](engine::Material& material, float value) {
            material.SetFloat(name, value);
        };
}

void CloneMeshPlayer::Play(float lifeTime) {
    SetActive(true);
    playRoutine.Restart(PlayRoutine(lifeTime));
}

Routine CloneMeshPlayer::PlayRoutine(float lifeTime) {
    isPlaying = true;
    float elapsed = 0;
    // A lifetime of 0 or less skips the loop, which also keeps 0 out of the division.
    while (elapsed < lifeTime) {
        // Time is added before the value is written: with a lifetime of 0.5 and a step of 0.125,
        // the first value is 0.75, not 1.
        elapsed += engine::Clock::DeltaTime();
        SetShaderValue(1 - Clamp(elapsed / lifeTime, 0.0f, 1.0f));
        co_await NextFrame();
    }
    SetActive(false);
    isPlaying = false;
}

void CloneMeshPlayer::Stop() {
    playRoutine.Stop();
}

void CloneMeshPlayer::SetMesh(const engine::ShapeOptions& mesh) {
    if (meshRenderer)
        meshRenderer->SetShape(mesh);
}

// The engine's renderer draws one material.
void CloneMeshPlayer::SetMaterials(const std::vector<engine::Material>& materials) {
    if (meshRenderer && !materials.empty())
        meshRenderer->SetMaterial(materials.front());
}

void CloneMeshPlayer::SetShaderValue(float value) {
    if (meshRenderer && onControlShaderWithValue)
        onControlShaderWithValue(meshRenderer->GetMaterial(), value);
}

} // namespace pellinor
