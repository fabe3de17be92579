#pragma once

#include "engine/render/renderer.h"
#include "game/foundation/prelude.h"

namespace pellinor {

/// Plays a copy of a mesh that fades out over its lifetime, then hides: a shader value runs from 1 down to 0.
///
///     <object active="false"><mesh shape="capsule"/><CloneMeshPlayer shaderValueName="_Alpha"/></object>
///     clone->SetMesh(caster.GetShape());
///     clone->Play(0.5f);
class CloneMeshPlayer : public Component {
public:
    using ShaderValueWriter = std::function<void(engine::Material&, float)>;

    void Describe(Fields& fields) override;
    /// Takes the object's own mesh when none was given.
    void Init();
    /// Shows the copy and starts its fade; a lifetime of 0 or less hides it at once.
    void Play(float lifeTime);
    /// Ends the fade where it is: the object stays as it is, and so does `IsPlaying`.
    void Stop();
    void SetMesh(const engine::ShapeOptions& mesh);
    void SetMaterials(const std::vector<engine::Material>& materials);
    void SetShaderValue(float value);
    /// What writes the value into a material; by default the named value `shaderValueName`, when it is set.
    void SetOnControlShaderWithValue(ShaderValueWriter writer) { onControlShaderWithValue = std::move(writer); }

    bool IsPlaying() const { return isPlaying; }

protected:
    void OnCreated() override { Init(); }

private:
    Routine PlayRoutine(float lifeTime);

    Ref<engine::MeshRenderer> meshRenderer;
    std::string shaderValueName;
    ShaderValueWriter onControlShaderWithValue;
    RoutineSlot playRoutine;
    bool isPlaying = false;
};

} // namespace pellinor
