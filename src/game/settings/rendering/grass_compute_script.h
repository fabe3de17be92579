#pragma once

#include "engine/render/camera.h"
#include "engine/render/compute.h"
#include "game/foundation/prelude.h"
#include "game/settings/rendering/culling_tree_node.h"

#include <array>

namespace engine {
class MaterialAsset;
} // namespace engine

namespace pellinor {

/// One painted grass point, as the kernel reads it: 44 bytes. As text it is its eleven numbers in this order.
struct GrassData {
    Vector3 position{0, 0, 0};
    Vector3 normal{0, 1, 0};
    /// Width and height.
    Vector2 length{0.1f, 0.5f};
    Vector3 color{1, 1, 1};

    [[nodiscard]] static std::optional<GrassData> TryParse(std::string_view text);
    std::string ToString() const;
};
static_assert(sizeof(GrassData) == 44);

/// How the blades of a grass field look and move, and the program and material that make them.
class SO_GrassSettings : public Asset {
public:
    void Describe(Fields& fields) override;

    Shared<ComputeShaderAsset> shaderToUse;
    Shared<MaterialAsset> materialToUse;
    float grassRandomHeightMin = 0, grassRandomHeightMax = 0;
    float bladeRadius = 0.2f;
    float bladeForwardAmount = 0.38f;
    float bladeCurveAmount = 2;
    float bottomWidth = 0.1f;
    float MinWidth = 0.01f, MinHeight = 0.01f;
    float MaxWidth = 1, MaxHeight = 1;
    float windSpeed = 10, windStrength = 0.05f;
    int allowedBladesPerVertex = 4;
    int allowedSegmentsPerBlade = 4;
    float affectStrength = 1;
    Color topTint{1, 1, 1, 1};
    Color bottomTint{0, 0, 1, 1};
    bool drawBounds = false;
    float minFadeDistance = 40;
    /// Also the far distance of the culling frustum.
    float maxDrawDistance = 125;
    int cullingTreeDepth = 1;
    ShadowCasting castShadow = ShadowCasting::Off;
};

/// Which painted channel a grass painting layer follows.
enum class VertexColorSetting { None, Red, Blue, Green };

/// The brush of the grass painting tool, kept with the content. The game itself never reads it.
class SO_GrassToolSettings : public Asset {
public:
    void Describe(Fields& fields) override;
    /// Eight blocking layers at full strength, of which only the first fades.
    void CreateNewLayers();

    std::vector<float> layerBlocking;
    /// One flag for each layer.
    std::vector<int> layerFading;
    VertexColorSetting VertexColorSettings = VertexColorSetting::None;
    VertexColorSetting VertexFade = VertexColorSetting::None;
    float sizeWidth = 1, sizeLength = 1;
    float adjustWidth = 0, adjustLength = 0;
    float adjustWidthMax = 2, adjustHeightMax = 2;
    float reprojectOffset = 1;
    float rangeR = 0, rangeG = 0, rangeB = 0;
    Color AdjustedColor{1, 1, 1, 1};
    int paintBlockMask = 0, hitMask = 1, paintMask = 1;
    float brushSize = 4, brushFalloffSize = 0.8f;
    float Flow = 0;
    float density = 1;
    float normalLimit = 1;
    int grassAmountToGenerate = 100000;
    float generationDensity = 1;
};

/// Bends the grass around the object.
class ShaderInteractor : public Component {
public:
    void Describe(Fields& fields) override;
    float Radius() const { return radius; }

private:
    float radius = 1;
};

/// A field of grass whose blades the graphics card makes anew every frame from the painted points that the camera
/// sees. The points are culled with a tree only when the camera has moved or turned; each frame costs one kernel and
/// one draw.
class GrassComputeScript : public Component {
public:
    static constexpr int SOURCE_VERT_STRIDE = 44;
    static constexpr int DRAW_STRIDE = 84;
    /// Above this many points a fast set-up shortens the fade to these distances.
    static constexpr int FAST_MODE_POINT_LIMIT = 200000;
    static constexpr float FAST_MIN_FADE_DISTANCE = 40, FAST_MAX_FADE_DISTANCE = 50;

    void Describe(Fields& fields) override;

    /// Buffers, shader values and culling; a full set-up also measures the field and builds the tree.
    void MainSetup(bool full);
    void Reset();
    void ResetFaster();

    /// Empty until a set-up has copied the material. The draws already queued keep the values they were queued with.
    Material* InstantiatedMaterial() { return m_InstantiatedMaterial ? &OwnMaterial() : nullptr; }
    /// False for a field that no set-up can give a material: one without points, or whose settings lack the program
    /// or the material.
    bool CanBeSetUp() const {
        return !grassData.empty() && currentPresets && currentPresets->shaderToUse && currentPresets->materialToUse;
    }
    const std::vector<GrassData>& SetGrassPaintedDataList() const { return grassData; }
    void SetGrassPaintedDataList(std::vector<GrassData> data) { grassData = std::move(data); }
    void SetCamera(Camera* camera);
    bool IsInitialized() const { return m_Initialized; }
    const std::vector<int>& VisibleIds() const { return grassVisibleIDList; }
    const Bounds& FieldBounds() const { return bounds; }
    const GraphicsBufferPtr& VisibleIdBuffer() const { return m_VisibleIDBuffer; }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

    void ReleaseAll();
    void SetGrassDataBase(bool full);
    void ComputeBounds();
    void SetupQuadTree(bool full);
    void UpdateFrustumCulling();
    void SetPerFrameData();
    Vector3 WorldPositionOf(int index) const;
    /// The material, this script's alone: a queued draw shares it until either changes it.
    Material& OwnMaterial();

    bool isTesting = false;
    bool autoUpdate = false;
    Ref<Camera> m_MainCamera;
    Shared<SO_GrassSettings> currentPresets;
    std::vector<GrassData> grassData;
    int maxBufferSize = 2500000;

    std::vector<Ref<ShaderInteractor>> interactors;
    std::vector<int> grassVisibleIDList;
    bool m_Initialized = false;
    GraphicsBufferPtr m_SourceVertBuffer, m_DrawBuffer, m_ArgsBuffer, m_VisibleIDBuffer;
    std::optional<ComputeShader> m_InstantiatedComputeShader;
    std::shared_ptr<Material> m_InstantiatedMaterial;
    int m_IdGrassKernel = -1;
    int m_DispatchSize = 0;
    unsigned threadGroupSize = 1;
    Bounds bounds;
    std::array<uint32_t, 5> argsBufferReset{0, 1, 0, 0, 0};
    std::optional<CullingTreeNode> cullingTree;
    std::vector<Bounds> BoundsListVis;
    Frustum cameraFrustumPlanes{};
    float cameraOriginalFarPlane = 0;
    std::vector<int> empty;
    std::optional<Vector3> m_cachedCamPos;
    Quaternion m_cachedCamRot{1, 0, 0, 0};
    bool m_fastMode = false;
};

} // namespace pellinor
