/*
 * Turns the world as one camera sees it into the lists of a `View`. `Build` takes over the
 * camera's values, adds lighting and sky, canvases, renderers and procedural draws, and sorts
 * last, when the lists are complete. Renderers are handed the builder and can call back into it to
 * test visibility, choose a level of detail and add draws. The builder only refers to the caller's
 * view, so it is needed no longer than `Build` runs.
 */
#include "engine/render/private/view_builder.h"

#include "engine/core/random.h"
#include "engine/render/lighting.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/render/stamp.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

constexpr float FAR_CLIP_DEPTH = 0.999999f;

Vector3 Rgb(Color color) {
    return {color.r, color.g, color.b};
}

/// Orders `draws` by `keyOf`, keeping those with equal keys in the order given. A draw is large, so the keys are
/// sorted with the draws' places, and each draw is then moved once.
template <class Draw, class KeyOf>
void SortByKey(std::vector<Draw>& draws, KeyOf keyOf) {
    using Key = std::decay_t<std::invoke_result_t<KeyOf, const Draw&>>;
    std::vector<std::pair<Key, uint32_t>> order;
    order.reserve(draws.size());
    for (size_t i = 0; i < draws.size(); i++)
        order.emplace_back(keyOf(draws[i]), uint32_t(i));
    const auto key = [](const std::pair<Key, uint32_t>& entry) -> const Key& { return entry.first; };
    // Leaves a list that is already in order alone, which saves moving every draw.
    if (std::ranges::is_sorted(order, {}, key))
        return;
    std::ranges::stable_sort(order, {}, key);
    std::vector<Draw> sorted;
    sorted.reserve(draws.size());
    for (const auto& entry : order)
        sorted.push_back(std::move(draws[entry.second]));
    draws = std::move(sorted);
}

} // namespace

ViewBuilder::ViewBuilder(View& view, const RenderWorld& world, const Camera& camera, glm::ivec2 size)
    : right(camera.GetTransform()->Right()), up(camera.GetTransform()->Up()),
      aiming(world.GetGlobalFloat("_DefaultAimingLightValue")),
      sceneryBrightness(world.GetGlobalFloat("_GlowbalLightVolume", 1)), view(view), world(world), camera(camera),
      size(size) {
    const float aspect = float(size.x) / float(size.y);
    view.worldToClip = camera.WorldToClip(aspect);
    view.position = camera.GetTransform()->Position();
    view.forward = camera.GetTransform()->Forward();
    view.isOrthographic = camera.IsOrthographic();
    view.unitHeight = camera.ViewHeightAt(1, aspect);
    view.isBase = !camera.IsOverlay();
    view.background = camera.BackgroundColor();
    frustum = Frustum::FromMatrix(view.worldToClip);
}

void ViewBuilder::Build(View& view, const RenderWorld& world, const Camera& camera, glm::ivec2 size,
                        std::span<const CanvasDraw> canvases, LayerMask rendererLayers) {
    ViewBuilder builder(view, world, camera, size);
    builder.AddLighting();
    for (const CanvasDraw& canvas : canvases)
        builder.AddCanvas(canvas);
    if (camera.CullingMask().bits & rendererLayers.bits) {
        for (const Renderer* renderer : world.renderers) {
            // Only layers and flags are tested here, with no frustum test as for the procedural
            // draws below; `Collect` can ask `Sees` for that.
            if (builder.SeesLayerOf(*renderer) && !renderer->IsHiddenByModel() &&
                renderer->GetShadowCasting() != ShadowCasting::ShadowsOnly)
                renderer->Collect(builder);
        }
    }
    for (const ProceduralDraw& draw : world.QueuedProceduralDraws()) {
        if (camera.CullingMask().Contains(draw.layer) && builder.frustum.Intersects(draw.bounds) &&
            draw.shadows != ShadowCasting::ShadowsOnly)
            view.procedurals.push_back(draw);
    }
    builder.Sort();
}

bool ViewBuilder::SeesLayerOf(const Component& component) const {
    return camera.CullingMask().Contains(component.GetSceneObject()->Layer());
}

float ViewBuilder::PixelsFor(Vector3 center, float length) const {
    // In perspective, size falls with depth: a length of 0.5 at depth 10, in a picture 1080 high
    // with a unit height of 1, spans 54 pixels. The floor of 0.01 keeps points at or behind the
    // eye from dividing by zero or giving a negative size.
    return length * size.y / view.unitHeight / (view.isOrthographic ? 1 : std::max(DistanceTo(center), 0.01f));
}

int ViewBuilder::LevelFor(Vector3 center, float radius) const {
    const float pixels = PixelsFor(center, radius);
    // Counts the thresholds reached, so the level is 0 for the smallest things and rises with
    // their size in the picture.
    return int(std::ranges::count_if(Mesh::DETAIL_RADII, [&](float least) { return pixels >= least; }));
}

Vector3 ViewBuilder::DirectionToEye(Vector3 point) const {
    return view.isOrthographic ? -view.forward : Normalize(view.position - point);
}

void ViewBuilder::AddBlended(const MeshDraw& draw, int sortingOrder, float distance) {
    view.blended.push_back({.sortingOrder = sortingOrder, .distance = distance, .mesh = draw});
}

DrawList& ViewBuilder::AddList(int sortingOrder, float distance) {
    // The entry holds a pointer to the new list, so the caller can fill the list after its place
    // in the order is set.
    view.blended.push_back({sortingOrder, distance, &view.lists.emplace_back()});
    return view.lists.back();
}

void ViewBuilder::AddCanvas(const CanvasDraw& canvas) {
    const bool isMine = canvas.mode == CanvasDraw::Mode::Camera && canvas.camera == &camera;
    const bool isInSight = canvas.mode == CanvasDraw::Mode::World && camera.CullingMask().Contains(canvas.layer);
    // Overlay canvases fail both tests and stay out of the views; `RenderWorld::BuildFrame` hands
    // them on separately.
    if (!(isMine || isInSight) || canvas.list->Runs().empty())
        return;
    view.hasCameraCanvas |= isMine;
    // Rounding keeps canvases that share a plane in the order given.
    const float distance = std::round(DistanceTo(Vector3(canvas.transform[3])) * 100) / 100;
    view.blended.push_back({canvas.sortingOrder, distance, canvas.list, canvas.transform});
}

void ViewBuilder::AddLighting() {
    const Light* light = nullptr;
    for (const Light* each : world.lights) {
        // Of equally bright lights the first wins, while of volumes with equal priority the last
        // does.
        if (SeesLayerOf(*each) && (!light || each->intensity > light->intensity))
            light = each;
    }
    const LightingVolume* volume = nullptr;
    for (const LightingVolume* each : world.volumes) {
        if (SeesLayerOf(*each) && (!volume || each->priority >= volume->priority))
            volume = each;
    }

    Lighting& lighting = view.lighting;
    lighting.toLight =
        light ? -light->GetTransform()->Forward() : Normalize(up * 0.65f - right * 0.55f - view.forward * 0.6f);
    lighting.light = light ? Rgb(light->color) * light->intensity : Rgb(Light::DEFAULT_COLOR);
    lighting.ambient = Rgb(volume ? volume->ambient : LightingVolume::DEFAULT_AMBIENT);
    lighting.rim = Rgb(volume ? volume->rim : LightingVolume::DEFAULT_RIM);
    // Overlay cameras keep the light, ambient and rim colours but add no fog or sky.
    if (!volume || !view.isBase)
        return;

    lighting.fog = Rgb(volume->fog) * sceneryBrightness;
    // Holds the start and the inverse of the length, so 10 to 60 becomes 10 and 0.02. The floor of
    // 0.01 avoids dividing by zero when both ends meet.
    lighting.fogRange = {volume->fogRange.x, 1 / std::max(volume->fogRange.y - volume->fogRange.x, 0.01f),
                         volume->fog.a};
    view.sky.SetTint({sceneryBrightness, sceneryBrightness, sceneryBrightness});
    view.sky.SetTransform(Compose({0, 0, FAR_CLIP_DEPTH}, QUATERNION_IDENTITY, VECTOR_ONE));
    if (volume->backdrop) {
        AddBackdrop(*volume->backdrop);
    } else if (volume->sky.a > 0) {
        AddSky(*volume);
    }
    // Comes last because it switches the sky list to additive and does not switch it back.
    AddStars(volume->stars);
}

void ViewBuilder::AddSky(const LightingVolume& volume) {
    constexpr uint32_t BANDS = 16;
    constexpr float GRADIENT_TOP = 0.25f; // the sine of the elevation at which the overhead colour is reached
    const Color horizon = volume.horizon.a > 0 ? volume.horizon : volume.fog.a > 0 ? volume.fog : volume.sky;
    std::vector<DrawVertex> corners;
    std::vector<uint32_t> triangles;
    for (uint32_t band = 0; band <= BANDS; band++) {
        const float y = float(band) / BANDS * 2 - 1;
        // The direction seen at the middle of this row. An orthographic camera looks the same way
        // everywhere, which would give a single colour, so a fixed spread of 0.4 is used for it.
        const Vector3 direction = Normalize(view.forward + up * y * (view.isOrthographic ? 0.4f : view.unitHeight / 2));
        // This is 1 at the horizon and below, and 0 from the gradient's top upwards. Squared
        // below, it leaves a quarter of the horizon colour halfway up.
        const float low = 1 - Clamp01(direction.y / GRADIENT_TOP);
        const Color color = Lerp(volume.sky, horizon, low * low).WithAlpha(1);
        corners.insert(corners.end(), {{{-1, y}, {}, color}, {{1, y}, {}, color}});
        if (const uint32_t i = band * 2; band < BANDS)
            triangles.insert(triangles.end(), {i, i + 1, i + 2, i + 1, i + 3, i + 2});
    }
    view.sky.AddMesh(corners, triangles, nullptr);
    // Its bands span the whole picture, opaque and drawn over what they cover.
    view.isSkyOpaque = true;
}

void ViewBuilder::AddStars(int count) {
    RandomStream sameEveryFrame(1);
    view.sky.SetAdditive(true);
    for (int i = 0; i < count; i++) {
        Vector3 direction = sameEveryFrame.OnUnitSphere();
        direction.y = std::abs(direction.y);
        // The random size is taken before any star is skipped, so the stars that follow do not
        // depend on where the camera looks. Scaling the width by the picture's shape makes the
        // quad square in pixels.
        const Vector2 extent = Vector2(size.y / size.x, 1) * sameEveryFrame.Range(0.006f, 0.022f);
        // With a fourth component of 0 the camera's position drops out, so stars do not shift as
        // it moves.
        const Vector4 clip = view.worldToClip * Vector4(direction, 0);
        if (clip.w < 0.1f)
            continue;
        const Vector2 center = Vector2(clip) / clip.w;
        // A star wholly off the picture would only be set up and thrown away by the driver, every frame; the camera
        // of a battle looks down on the ground, which puts the whole sky off it.
        if (glm::any(glm::greaterThanEqual(glm::abs(center) - extent, Vector2(1))))
            continue;
        // Stars fade towards the horizon: full from a height of 0.2, a quarter at 0.05.
        view.sky.AddQuad(Rect::FromMinMax(center - extent, center + extent), TextureOf(Stamp::Spark),
                         Color::WHITE.WithAlpha(Clamp01(direction.y * 5)));
    }
}

void ViewBuilder::AddBackdrop(const Sprite& sprite) {
    // The larger ratio makes the sprite cover the picture: 1000 by 500 in 1920 by 1080 grows by
    // 2.16 to 2160 by 1080, so the quad reaches 1.125 sideways and its sides are cut off.
    const Vector2 covering = sprite.Size() * std::max(size.x / sprite.Size().x, size.y / sprite.Size().y);
    view.sky.AddQuad(Rect::FromMinMax(-covering / size, covering / size), sprite.Rasterize(covering));
}

void ViewBuilder::Sort() {
    // Plain meshes come before patterned ones, which are mostly floors and cost more for each pixel left uncovered.
    SortByKey(view.solids, [](const MeshDraw& draw) { return draw.key; });
    // The distance is negated so that, within a sorting order, what is at 30 comes before what is
    // at 10 and nearer things blend over farther ones.
    SortByKey(view.blended, [](const BlendedDraw& draw) { return std::pair(draw.sortingOrder, -draw.distance); });
}

} // namespace engine
