/*
 * Holds four independent scene components that share no state. The border effect and the line
 * controller work each frame, one stepping a small state machine of four legs and the other
 * copying transform positions into a line. The texture scaler does its work in one pass, fitting a
 * render texture to the screen and handing it on. The mesh combiner runs when Combine is called:
 * it groups child meshes by material, builds one mesh in this object's space and switches the
 * sources off.
 */
#include "game/settings/rendering/scene_render_utilities.h"

#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/render/combined_mesh.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace pellinor {

REGISTER_COMPONENT(CombineMeshesStatic);
REGISTER_COMPONENT(GIBorderEffect);
REGISTER_COMPONENT(LineController);
REGISTER_COMPONENT(RenderTextureAutoScaler);

void GIBorderEffect::Describe(Fields& fields) {
    fields.Optional("lightMovingAround", lightMovingAround);
    fields.Optional("lightMovingAroundReverse", lightMovingAroundReverse);
    fields.Optional("moveAroundXValue", moveAroundXValue);
    fields.Optional("moveAroundYValue", moveAroundYValue);
    fields.Optional("maxBorderHeight", maxBorderHeight);
    fields.Optional("maxBorderWidth", maxBorderWidth);
    fields.Optional("minBorderHeight", minBorderHeight);
    fields.Optional("minBorderWidth", minBorderWidth);
    fields.Optional("speed", speed);
    fields.Optional("lerpValue", lerpValue);
    fields.Optional("movingVector", movingVector);
    fields.Optional("movingPathEnum", movingPathEnum);
}

void GIBorderEffect::OnUpdate() {
    switch (movingPathEnum) {
    case MovingPathEnum::Top: return MoveToTop();
    case MovingPathEnum::Left: return MoveToLeft();
    case MovingPathEnum::Bottom: return MoveToBottom();
    case MovingPathEnum::Right: return MoveToRight();
    }
    // Reached only when `movingPathEnum` holds a value outside the four members, since each case
    // returns.
    Log::Error("GIBorderEffectError");
}

// The four leg methods form a ring: each starts where the one before it ended and names its
// successor. With the defaults this leg runs from (28, 0) to (0, 28), and MoveToLeft continues
// from there to (-28, 0).
void GIBorderEffect::MoveToTop() {
    MoveLeg({maxBorderWidth, 0}, {0, maxBorderHeight}, MovingPathEnum::Left);
}

void GIBorderEffect::MoveToLeft() {
    MoveLeg({0, maxBorderHeight}, {minBorderWidth, 0}, MovingPathEnum::Bottom);
}

void GIBorderEffect::MoveToBottom() {
    MoveLeg({minBorderWidth, 0}, {0, minBorderHeight}, MovingPathEnum::Right);
}

void GIBorderEffect::MoveToRight() {
    MoveLeg({0, minBorderHeight}, {maxBorderWidth, 0}, MovingPathEnum::Top);
}

// Advances the current leg by one frame. At speed 1 and a frame of 0.25 seconds, the first step
// from (28, 0) to (0, 28) gives a progress of 0.25 and the position (21, 7), with the reverse
// light at (-21, -7).
void GIBorderEffect::MoveLeg(Vector2 from, Vector2 to, MovingPathEnum next) {
    lerpValue += Clock::DeltaTime() * speed;
    // The clamp makes a late frame land exactly on the corner: a progress of 1.02 counts as 1.
    const Vector2 position = glm::mix(from, to, Clamp01(lerpValue));
    moveAroundXValue = position.x;
    moveAroundYValue = position.y;
    movingVector = position;
    if (lightMovingAround)
        lightMovingAround->SetAnchoredPosition(position);
    if (lightMovingAroundReverse)
        lightMovingAroundReverse->SetAnchoredPosition(-position);
    // The excess past 1 is dropped, so the next leg starts exactly at this leg's end point.
    if (lerpValue >= 1) {
        lerpValue = 0;
        movingPathEnum = next;
    }
}

void RenderTextureAutoScaler::Describe(Fields& fields) {
    fields.Optional("targetRenderTexture", targetRenderTexture);
    fields.Optional("targetMaterial", targetMaterial);
    fields.Optional("targetRawImages", targetRawImages);
    fields.Optional("downscaleMultiplier", downscaleMultiplier);
}

void RenderTextureAutoScaler::UpdateRenderTextureSize() {
    const Vector2 screen = Service<engine::Screen>().Size();
    const int screenWidth = int(screen.x), screenHeight = int(screen.y);
    if (!targetRenderTexture)
        return Log::Error("[RenderTextureAutoScaler]  RenderTexture = null");
    // A divisor below one would only stretch the texture past the screen, or divide by zero.
    const int divisor = std::max(downscaleMultiplier, 1);
    // The integer division truncates, and the lower bound of 1 catches what would become 0: a
    // height of 3 with a divisor of 4 still gives 1.
    const int width = std::max(screenWidth / divisor, 1), height = std::max(screenHeight / divisor, 1);
    if (targetRenderTexture->Width() == width && targetRenderTexture->Height() == height)
        return;
    // The size is changed between Release and Create, and the texture is fetched only after both,
    // so the material and the images are given the resized target.
    targetRenderTexture->Release();
    targetRenderTexture->SetSize(width, height);
    targetRenderTexture->Create();
    Log::Info("[RenderTextureAutoScaler] update size RenderTexture  {}x{} (Downscale x{})", width, height,
              downscaleMultiplier);
    const TexturePtr& texture = targetRenderTexture->GetTexture();
    if (targetMaterial) {
        targetMaterial->GetMaterial().SetTexture(TEXTURE_PROPERTY_NAME, texture);
        // Reciprocal sizes come first, then the sizes: a 960x540 texture gives (1/960, 1/540, 960,
        // 540).
        targetMaterial->GetMaterial().SetVector(
            TEXEL_SIZE_PROPERTY_NAME, {1.0f / float(width), 1.0f / float(height), float(width), float(height)});
    }
    if (targetRawImages.empty())
        return;
    for (const Ref<Image>& image : targetRawImages) {
        if (!image)
            continue;
        image->SetSprite(MakeShared<Sprite>("RenderTexture", texture));
        // The rectangle takes the undivided screen size. On a 1920x1080 screen with a divisor of
        // 2, the 960x540 texture is stretched over the full 1920x1080.
        if (const Ref<RectTransform> rect = image->GetSceneObject()->GetComponent<RectTransform>())
            rect->SetSize(Vector2(float(screenWidth), float(screenHeight)));
    }
    Log::Info("[RenderTextureAutoScaler] update size RawImage {}  {}x{}", Count(targetRawImages), width, height);
}

void LineController::Describe(Fields& fields) {
    fields.Optional("transforms", transforms);
}

void LineController::OnStart() {
    _lineRenderer = GetComponent<LineRenderer>();
}

void LineController::OnUpdate() {
    if (!_lineRenderer)
        return;
    // The count is set before the positions so that each index exists when it is written. An empty
    // transform keeps its index but has no position written in this frame.
    _lineRenderer->SetPositionCount(Count(transforms));
    for (int i = 0; i < Count(transforms); i++) {
        if (const Ref<Transform>& point = transforms[size_t(i)])
            _lineRenderer->SetPosition(i, point->Position());
    }
}

void CombineMeshesStatic::Combine() {
    // Taking each part into this object's space lets the merged mesh, drawn by this object, appear
    // where the parts stood. With no rotation or scale, an object at x = 10 and a part at x = 12
    // give an offset of 2.
    const Matrix4 worldToLocal = glm::inverse(GetTransform()->LocalToWorld());
    std::vector<Material> materials;
    std::vector<std::vector<CombinedMesh::Entry>> entries;
    for (const Ref<MeshRenderer>& renderer : GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->IsActiveAndEnabled())
            continue;
        const auto found = std::ranges::find(materials, renderer->GetMaterial());
        // The index is taken before the push: for a new material it equals the old size, which is
        // the slot the push fills. With two materials known, a third gets index 2, and `materials`
        // and `entries` stay parallel.
        const size_t index = static_cast<size_t>(found - materials.begin());
        if (found == materials.end()) {
            materials.push_back(renderer->GetMaterial());
            entries.emplace_back();
        }
        // The entry points at the renderer's geometry, which must stay valid until Combine below
        // has read it.
        entries[index].push_back({&renderer->FinestGeometry(), worldToLocal * renderer->CubeToWorld()});
        // A mesh on the object itself is merged too, but switching the object off would hide the merged mesh.
        if (renderer->GetSceneObject() == GetSceneObject())
            renderer->SetEnabled(false);
        else
            renderer->GetSceneObject()->SetActive(false);
    }
    const CombinedMesh& mesh = CombinedMesh::Combine(COMBINED_MESH_NAME, entries);
    const Ref<CombinedMeshRenderer> combined = GetOrAddComponent<CombinedMeshRenderer>();
    combined->SetMesh(&mesh);
    // The materials go over in the order of `entries`, so each sub-mesh meets the material it was
    // grouped under.
    combined->SetMaterials(materials);
    Log::Info("[CombineMeshesStatic] {} of {}: {} Material", mesh.Name(), GetSceneObject()->Name(), materials.size());
}

} // namespace pellinor
