#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"

#include <vector>

namespace engine {

class Canvas;
class DrawList;
class RectTransform;
class SceneObject;
class Transform;
struct CanvasDraw;
struct DrawState;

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

    /// A root canvas that nothing marked since it was painted hands on the lists it painted then. Checking, it also
    /// paints such a canvas anew, and where the two differ it logs an error, counts it and shows the new picture.
    void SetChecking(bool value) { isChecking = value; }
    /// The kept pictures that checking found out of date.
    int StaleCount() const { return staleCount; }
    /// How many root canvases have been painted, rather than kept, so far.
    int PaintCount() const { return paintCount; }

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
};

} // namespace engine
