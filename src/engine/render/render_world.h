#pragma once

#include "engine/core/containers.h"
#include "engine/core/event.h"
#include "engine/render/compute.h"
#include "engine/render/draw_list.h"

#include <string>
#include <vector>

namespace engine {

class Camera;
class Light;
class LightingVolume;
class Renderer;
struct Frame;

/// Everything that is enabled and has a part in the picture, and the values that all materials share. Reach it with
/// `Service<RenderWorld>()`. It does no work unless a window asks it for a frame.
class RenderWorld {
public:
    /// Listeners add the canvases to draw. Their lists must stay as they are until the frame has been drawn.
    Event<std::vector<CanvasDraw>&> EventCollectCanvases;

    /// `_DefaultAimingLightValue` darkens models that are no target; `_GlowbalLightVolume` is the scenery's brightness.
    void SetGlobalFloat(const std::string& name, float value) { globalFloats[name] = value; }
    float GetGlobalFloat(const std::string& name, float whenUnset = 0) const;
    void SetGlobalVector(const std::string& name, Vector4 value) { globalVectors[name] = value; }
    Vector4 GetGlobalVector(const std::string& name) const;
    void EnableKeyword(const std::string& keyword) { keywords.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords.contains(keyword); }

    /// Kernels and procedural draws are kept for the frame in which they are queued, and drawn with it.
    void QueueDispatch(ComputeDispatch dispatch);
    void DrawProceduralIndirect(ProceduralDraw draw);
    /// Of this frame.
    const std::vector<ComputeDispatch>& QueuedDispatches() const;
    const std::vector<ProceduralDraw>& QueuedProceduralDraws() const;

    /// The base camera that is shown, if any, then the overlay cameras.
    std::vector<Camera*> CameraStack() const;
    Frame BuildFrame() const;

private:
    friend class Camera;
    friend class Light;
    friend class LightingVolume;
    friend class Renderer;
    friend class ViewBuilder;

    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<LightingVolume*> volumes;
    std::vector<Renderer*> renderers;
    Map<std::string, float> globalFloats;
    Map<std::string, Vector4> globalVectors;
    Set<std::string> keywords;

    /// Empties what an earlier frame queued.
    void ForgetEarlierFrames() const;
    mutable int64_t queuedFrame = -1;
    mutable std::vector<ComputeDispatch> dispatches;
    mutable std::vector<ProceduralDraw> procedurals;
};

} // namespace engine
