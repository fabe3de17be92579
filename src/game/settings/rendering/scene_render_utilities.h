#pragma once

#include "game/foundation/prelude.h"

namespace engine {
class Image;
class LineRenderer;
class RectTransform;
class Renderer;
class RenderTexture;
} // namespace engine

namespace pellinor {

/// Moves a pair of light spots round the border of a frame, one leg a second at the default speed: anticlockwise
/// along a diamond, with the second light mirrored opposite the first.
class GIBorderEffect : public Component {
public:
    enum class MovingPathEnum { Top, Bottom, Left, Right };

    void Describe(Fields& fields) override;

    void MoveToTop();
    void MoveToLeft();
    void MoveToBottom();
    void MoveToRight();

    MovingPathEnum MovingPath() const { return movingPathEnum; }

private:
    void OnUpdate() override;
    void MoveLeg(Vector2 from, Vector2 to, MovingPathEnum next);

    Ref<RectTransform> lightMovingAround;
    Ref<RectTransform> lightMovingAroundReverse;
    float moveAroundXValue = 28;
    float moveAroundYValue = 0;
    float maxBorderHeight = 28;
    float maxBorderWidth = 28;
    float minBorderHeight = -28;
    float minBorderWidth = -28;
    float speed = 1;
    float lerpValue = 0;
    Vector2 movingVector{28, 0};
    MovingPathEnum movingPathEnum = MovingPathEnum::Top;
};

/// Sizes a render texture to the screen, divided by a factor, when the scene starts, and gives it to a material and
/// to images that then cover the screen.
class RenderTextureAutoScaler : public Component {
public:
    static constexpr char TEXTURE_PROPERTY_NAME[] = "_MainTex";
    static constexpr char TEXEL_SIZE_PROPERTY_NAME[] = "_RT_TexelSize";

    void Describe(Fields& fields) override;
    void UpdateRenderTextureSize();

private:
    void OnStart() override { UpdateRenderTextureSize(); }

    Shared<RenderTexture> targetRenderTexture;
    /// The renderer whose material shows the texture.
    Ref<Renderer> targetMaterial;
    std::vector<Ref<Image>> targetRawImages;
    /// A positive divisor.
    int downscaleMultiplier = 1;
};

/// Merges the static meshes below its object into one mesh with a sub-mesh for each material, drawn by the object
/// itself; the merged objects are switched off. A tool runs it when the scenery is laid out.
class CombineMeshesStatic : public Component {
public:
    static constexpr char COMBINED_MESH_NAME[] = "Combined_Mesh";

    void Combine();
};

/// Draws a line through a list of moving transforms.
class LineController : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnUpdate() override;

    Ref<LineRenderer> _lineRenderer;
    std::vector<Ref<Transform>> transforms;
};

} // namespace pellinor
