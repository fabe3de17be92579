#pragma once

#include "engine/render/camera.h"
#include "engine/render/private/frame.h"

namespace engine {

class LightingVolume;
class RenderWorld;

/// Gathers what one camera sees into a `View`. Renderers add themselves through it.
class ViewBuilder {
public:
    /// Shadows, then decals, lie under everything else of their sorting order.
    static constexpr float SHADOW_DISTANCE = 2e6f, DECAL_DISTANCE = 1e6f;

    /// `rendererLayers` holds at least the layers of the world's renderers; a camera that sees none of them skips them.
    static void Build(View& view, const RenderWorld& world, const Camera& camera, glm::ivec2 size,
                      std::span<const CanvasDraw> canvases, LayerMask rendererLayers);

    bool Sees(Vector3 center, float radius) const { return frustum.Intersects(center, radius); }
    float DistanceTo(Vector3 point) const { return Dot(point - view.position, view.forward); }
    /// The level of detail for a round thing of this radius.
    int LevelFor(Vector3 center, float radius) const;
    /// How many pixels of the picture a length at this place spans.
    float PixelsFor(Vector3 center, float length) const;
    Vector3 DirectionToEye(Vector3 point) const;

    void AddSolid(const MeshDraw& draw) { view.solids.push_back(draw); }
    void AddBlended(const MeshDraw& draw, int sortingOrder, float distance);
    /// A new list to fill in world space.
    DrawList& AddList(int sortingOrder, float distance);

    const Vector3 right, up;
    /// How far models that are no target are darkened, and how bright the scenery is.
    const float aiming, sceneryBrightness;

private:
    ViewBuilder(View& view, const RenderWorld& world, const Camera& camera, glm::ivec2 size);

    bool SeesLayerOf(const Component& component) const;
    void AddLighting();
    void AddSky(const LightingVolume& volume);
    void AddStars(int count);
    void AddBackdrop(const Sprite& sprite);
    void AddCanvas(const CanvasDraw& canvas);
    void Sort();

    View& view;
    const RenderWorld& world;
    const Camera& camera;
    Vector2 size;
    Frustum frustum;
};

} // namespace engine
