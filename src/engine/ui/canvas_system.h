#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/draw_list.h"
#include "engine/ui/ui_component.h"

#include <optional>
#include <vector>

namespace engine {

class Canvas;
class DrawList;
class RectTransform;
class SceneObject;
class Transform;
struct CanvasDraw;
struct DrawState;

/// A canvas's notes on the branches that it painted into its list: where each one's triangles lie and what it was
/// painted with, so that a branch in which nothing changed can be handed on from one painting to the next.
struct PaintedBranches {
    struct Branch {
        const RectTransform* rect = nullptr;
        Matrix4 toCanvas{1};
        DrawState state;
        std::optional<Rect> nearMask;
        std::optional<DrawList::ClipArea> clip;
        float coverage = 1, coverageAfter = 1;
        uint32_t vertexBegin = 0, vertexEnd = 0, indexBegin = 0, indexEnd = 0;
    };

    /// The list as the painting before the present one left it, and the notes of both.
    DrawList previous;
    std::vector<Branch> previousBranches, branches;
    uint64_t previousPainting = 0, painting = 0;
};

/// Lays out, draws and hit-tests every canvas. Reach it with `Service<CanvasSystem>()`.
class CanvasSystem : public Object {
public:
    CanvasSystem();

    /// Fits the canvases to the screen and settles every layout that is waiting. Each frame ends with it.
    void UpdateLayout();
    /// The targets of all canvases under a screen point, topmost first.
    std::vector<Ref<SceneObject>> Raycast(Vector2 screenPoint) const;
    /// Fills the draw lists, which stay valid until the next call.
    void Collect(std::vector<CanvasDraw>& draws);
    /// The canvases that are drawn on their own, oldest first.
    std::vector<Canvas*> RootCanvases() const;

    /// How many layouts have been run so far.
    int LayoutCount() const { return layoutCount; }

    /// A root canvas that nothing marked since it was painted hands on the lists it painted then, and one painted anew
    /// hands on the triangles of each branch in which nothing was marked. Checking, it paints such a canvas or branch
    /// anew as well, and where the two differ it logs an error, counts it and shows the new picture.
    void SetChecking(bool value) { isChecking = value; }
    /// The kept pictures that checking found out of date.
    int StaleCount() const { return staleCount; }
    /// How many root canvases have been painted, rather than kept, so far.
    int PaintCount() const { return paintCount; }
    /// How many branches of painted canvases have been handed on from the painting before, so far; checking, how many
    /// would have been.
    int KeptBranchCount() const { return keptBranchCount; }

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    void QueueLayout(RectTransform& rect);
    void LayOutNow(RectTransform& rect);

private:
    class Painter;

    /// Whether a new painting of the canvas would give the lists that it kept.
    bool IsUpToDate(Canvas& root);

    /// Oldest first, which settles equal sorting orders.
    std::vector<Ref<Canvas>> canvases;
    std::vector<Ref<RectTransform>> queue;
    bool isLayingOut = false;
    int layoutCount = 0;
    bool isChecking = false;
    int staleCount = 0;
    int paintCount = 0;
    int keptBranchCount = 0;
};

} // namespace engine
