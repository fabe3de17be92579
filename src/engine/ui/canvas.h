#pragma once

#include "engine/ui/ui_component.h"

#include <memory>

namespace engine {

class Camera;
struct PaintedBranches;

enum class CanvasMode {
    /// Covers the screen, over every camera.
    Overlay,
    /// Covers the screen at `planeDistance` from its camera; an overlay for as long as it has none.
    Camera,
    /// A flat object in the scene.
    World,
};

/// The root of something drawn in 2D; children are drawn in order. Inside another canvas it only switches its branch
/// on and off, and with `overrideSorting` gives it a sorting order of its own.
class Canvas final : public UIComponent {
public:
    Canvas();
    ~Canvas() override;

    void Describe(Fields& fields) override;

    CanvasMode Mode() const { return mode; }
    void SetMode(CanvasMode value);
    const Ref<Camera>& RenderCamera() const { return renderCamera; }
    void SetRenderCamera(Camera* camera);
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    bool OverridesSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool value);
    /// Has a root canvas paint itself anew for the next frame. Until then it shows what it painted last, so every
    /// change to what its elements draw has to end here.
    void MarkForRepaint() { needsRepaint = true; }

    bool IsRoot() const { return GetRectTransform().RootCanvas() == this; }
    /// Screen pixels to one unit of the canvas.
    float ScaleFactor() const;
    /// The camera that the canvas is seen and pressed through; null for an overlay.
    Camera* EventCamera() const;
    /// The point of the canvas's plane under a screen point.
    [[nodiscard]] std::optional<Vector3> TryScreenToWorld(Vector2 screenPoint) const;
    Vector2 WorldToScreen(Vector3 worldPoint) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnParentChanged() override;

private:
    friend class CanvasSystem;

    void FitToScreen();

    CanvasMode mode = CanvasMode::Overlay;
    Ref<Camera> renderCamera;
    float planeDistance = 100;
    int sortingOrder = 0;
    bool overrideSorting = false;
    bool isFitted = false;
    std::unique_ptr<DrawList> drawList;
    /// What the last two paintings of the list held, branch by branch, so that unchanged branches are handed on.
    std::unique_ptr<PaintedBranches> branches;
    /// Of a root canvas: whether what it painted last may be out of date, the scale and place it painted at, and the
    /// canvases whose lists that painting filled, itself first.
    bool needsRepaint = true;
    float paintedScale = 0;
    Matrix4 paintedToWorld{1};
    std::vector<Ref<Canvas>> paintedCanvases;
};

/// Scales a canvas so that the reference resolution just fits the screen; the canvas grows along the other axis.
class CanvasScaler : public UIComponent {
public:
    void Describe(Fields& fields) override;
    Vector2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vector2 value) { referenceResolution = value; }

private:
    Vector2 referenceResolution{1920, 1080};
};

/// Lets its canvas be pressed while it is enabled, and tells what lies under a point.
class GraphicRaycaster : public UIComponent {
public:
    /// The targets of this canvas under a screen point, topmost first.
    std::vector<Ref<SceneObject>> Raycast(Vector2 screenPoint) const;
};

} // namespace engine
