#pragma once

#include "game/foundation/prelude.h"

namespace engine {
class Renderer;
class TrailRenderer;
} // namespace engine

namespace pellinor {

/// Scrolls the texture of trails by the distance that their owner travels.
class MoveToTrailUV : public Component {
public:
    struct MaterialData {
        Ref<TrailRenderer> m_trailRenderer;
        Vector2 m_uvTiling{1, 1};
        /// The scroll, from 0 to 1.
        float m_move = 0;

        void Describe(Fields& fields);
    };

    void Describe(Fields& fields) override;
    void Initialize();
    void ResetMaterial();

private:
    void OnStart() override { Initialize(); }
    void OnLateUpdate() override;
    void OnDestroyed() override { ResetMaterial(); }

    Ref<Transform> m_moveObject;
    std::string m_shaderPropertyName = "_MoveToMaterialUV";
    std::vector<MaterialData> m_materialData{MaterialData{}};
    /// The mover's last position; the first move is measured from the origin.
    Vector3 m_beforePosW{0, 0, 0};
};

/// Tells a face's material where the head points.
class HeadTowards : public Component {
public:
    void Describe(Fields& fields) override;
    void SetHeadDirection();

private:
    void OnUpdate() override { SetHeadDirection(); }

    /// The renderer whose material is the face's.
    Ref<Renderer> FaceMaterial;
};

/// Shows the mouth expression that an animation event names.
class GIFaceExpression : public Component {
public:
    static constexpr char FACE_OFFSET[] = "_FaceOffset";
    static constexpr int DEFAULT_FACE_VALUE = 0;

    void Describe(Fields& fields) override;
    void OnChangeFace(int faceValue) { SetFaceValue(float(faceValue)); }
    void SetFaceValue(float faceValue);

private:
    void OnStart() override;
    void OnDestroyed() override { SetFaceValue(DEFAULT_FACE_VALUE); }
    void OnApplicationQuit() override { SetFaceValue(DEFAULT_FACE_VALUE); }

    Ref<Renderer> mouthRenderer;
    /// A renderer here has one material, so only 0 names one.
    int mouthMaterialArrayPos = 0;
    bool disableExpression = false;
};

/// Forces the rim light on or off on every material below the object, a frame after it is enabled.
class ToggleKeyword : public Component {
public:
    void Describe(Fields& fields) override;
    void ApplyShaderKeywords();
    bool HasApplied() const { return hasApplied; }

private:
    void OnEnabled() override;
    Routine ApplyNextFrame();

    bool enableRimLight = false;
    bool showDebugLog = false;
    bool hasApplied = false;
    RoutineSlot applying;
};

/// Moves a machine's mesh to the outline layer and back.
class EffectOutlineOcclusion : public Component {
public:
    static constexpr char OUTLINE_LAYER[] = "MachineOutline";

    void Describe(Fields& fields) override;
    void OutlineEnable();
    void OutlineDisable();
    bool IsOutlineEnable() const { return isEnable; }

private:
    void OnEnabled() override;

    /// The layer that the mesh had when this was enabled.
    int layerMask = 0;
    Ref<SceneObject> meshObject;
    bool isEnable = false;
};

} // namespace pellinor
