/*
 * Assembles one `Frame` from what is registered: canvases, queued work, global values and a view
 * for each camera shown. Queued dispatches and procedural draws live for one count of the clock,
 * and every call that adds or reads them first clears what an earlier frame left, so no separate
 * reset is needed. `BuildFrame` depends on its order of steps, since the canvases must be gathered
 * before the views that place them.
 */
#include "engine/render/render_world.h"

#include "engine/animation/animation_system.h"
#include "engine/core/clock.h"
#include "engine/core/service.h"
#include "engine/render/private/view_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"

namespace engine {

float RenderWorld::GetGlobalFloat(const std::string& name, float whenUnset) const {
    const auto found = globalFloats.find(name);
    return found == globalFloats.end() ? whenUnset : found->second;
}

Vector4 RenderWorld::GetGlobalVector(const std::string& name) const {
    const auto found = globalVectors.find(name);
    return found == globalVectors.end() ? Vector4(0) : found->second;
}

void RenderWorld::ForgetEarlierFrames() const {
    // The first call in a new frame empties both queues and later ones do nothing. It is const,
    // with mutable members, because the const readers call it too.
    if (queuedFrame == Clock::FrameCount())
        return;
    queuedFrame = Clock::FrameCount();
    dispatches.clear();
    procedurals.clear();
}

void RenderWorld::QueueDispatch(ComputeDispatch dispatch) {
    ForgetEarlierFrames();
    dispatches.push_back(std::move(dispatch));
}

void RenderWorld::DrawProceduralIndirect(ProceduralDraw draw) {
    ForgetEarlierFrames();
    procedurals.push_back(std::move(draw));
}

const std::vector<ComputeDispatch>& RenderWorld::QueuedDispatches() const {
    ForgetEarlierFrames();
    return dispatches;
}

const std::vector<ProceduralDraw>& RenderWorld::QueuedProceduralDraws() const {
    ForgetEarlierFrames();
    return procedurals;
}

std::vector<Camera*> RenderWorld::CameraStack() const {
    std::vector<Camera*> stack = cameras;
    std::ranges::stable_sort(stack, {},
                             [](const Camera* camera) { return std::pair(camera->IsOverlay(), camera->Depth()); });
    const auto firstOverlay = std::ranges::find_if(stack, &Camera::IsOverlay);
    // Bases sort before overlays, so the one just before the first overlay has the greatest depth
    // and is the only base kept: bases at 0 and 5 with overlays at 1 and 2 leave 5, 1, 2. With no
    // base, nothing is erased.
    if (firstOverlay != stack.begin())
        stack.erase(stack.begin(), firstOverlay - 1);
    return stack;
}

Frame RenderWorld::BuildFrame() const {
    constexpr float MIN_RENDER_SCALE = 0.1f, MAX_RENDER_SCALE = 2;
    const Quality& quality = Service<Quality>();
    Frame frame{Service<Screen>().Size(), Clamp(quality.renderScale, MIN_RENDER_SCALE, MAX_RENDER_SCALE),
                quality.antialiasing};

    Service<AnimationSystem>().ShowPoses();
    std::vector<CanvasDraw> canvases;
    EventCollectCanvases(canvases);
    frame.dispatches = QueuedDispatches();
    ScreenEffects& effects = frame.effects;
    effects.impact = {GetGlobalFloat("_ImpactFrameEnableValue"), GetGlobalFloat("_ImpactStrength"),
                      GetGlobalFloat("_ImpactDivide", 5), GetGlobalVector("_ImpactStep").x};
    // An unset vector reads as zero, so a default other than zero needs the `contains` test.
    effects.impactChannels = globalVectors.contains("_ImpactFrame_RGB_Channel")
                                 ? GetGlobalVector("_ImpactFrame_RGB_Channel")
                                 : Vector4(1, 1, 1, 0);
    effects.impactColor1 = globalVectors.contains("_ImpactColor1") ? GetGlobalVector("_ImpactColor1") : Vector4(1);
    effects.impactColor2 = GetGlobalVector("_ImpactColor2");
    const Vector4 smoothStep = GetGlobalVector("_InvertColorSmoothStep");
    effects.invert = {GetGlobalFloat("_InvertColorEnableValue"), GetGlobalFloat("_InvertColorSaturate", 1),
                      smoothStep.x, smoothStep.y};
    // Read once for all cameras: most overlay cameras see only the interface's layers, which hold no renderer.
    LayerMask rendererLayers;
    for (const Renderer* renderer : renderers)
        rendererLayers.bits |= 1u << renderer->GetSceneObject()->Layer();
    for (const Camera* camera : CameraStack())
        ViewBuilder::Build(frame.views.emplace_back(), *this, *camera, frame.size, canvases, rendererLayers);

    // Waits until the views are built, as they take the camera and world canvases from this same
    // list. Canvases with equal sorting orders keep the order in which they were collected.
    std::erase_if(canvases, [](const CanvasDraw& canvas) { return canvas.mode != CanvasDraw::Mode::Overlay; });
    std::ranges::stable_sort(canvases, {}, &CanvasDraw::sortingOrder);
    frame.overlays = std::move(canvases);
    return frame;
}

} // namespace engine
