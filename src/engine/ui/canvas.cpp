/*
 * Places a canvas and converts between screen points and its plane. FitToScreen gives a root
 * overlay or camera canvas its size, pose and scale; it runs on enabling, on changes of mode,
 * camera or parent, and from CanvasSystem's layout update. EventCamera decides for the fitting and
 * both conversions whether a camera is involved at all. Painting and hit testing are left to
 * CanvasSystem, where canvases register while enabled.
 */
#include "engine/ui/canvas.h"

#include "engine/core/service.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_system.h"

namespace engine {
namespace {

// The distance along the ray is the plane's offset along the normal divided by the ray's approach
// to it. A ray almost parallel to the plane has no usable crossing and gives nothing.
std::optional<Vector3> TryHitPlane(const Ray& ray, Vector3 point, Vector3 normal) {
    const float approach = Dot(ray.direction, normal);
    if (std::abs(approach) < 1e-6f)
        return std::nullopt;
    return ray.GetPoint(Dot(point - ray.origin, normal) / approach);
}

} // namespace

REGISTER_COMPONENT(Canvas);
REGISTER_COMPONENT(CanvasScaler);
REGISTER_COMPONENT(GraphicRaycaster);

Canvas::Canvas() : drawList(std::make_unique<DrawList>()), branches(std::make_unique<PaintedBranches>()) {}
// Defined here because the header only forward-declares PaintedBranches, and unique_ptr needs the
// complete type to delete it.
Canvas::~Canvas() = default;

void Canvas::Describe(Fields& fields) {
    fields("mode", mode);
    fields.Optional("renderCamera", renderCamera);
    fields("planeDistance", planeDistance);
    fields("order", sortingOrder);
    fields("overrideSorting", overrideSorting);
}

void Canvas::SetMode(CanvasMode value) {
    mode = value;
    GetRectTransform().MarkAppearanceChanged();
    FitToScreen();
}

void Canvas::SetRenderCamera(Camera* camera) {
    renderCamera = camera;
    GetRectTransform().MarkAppearanceChanged();
    FitToScreen();
}

void Canvas::SetOverrideSorting(bool value) {
    overrideSorting = value;
    GetRectTransform().MarkAppearanceChanged();
}

float Canvas::ScaleFactor() const {
    // The root's scaler is asked, so nested canvases share its scale.
    const auto* scaler = GetRectTransform().RootCanvas()->GetRectTransform().FindEnabled<CanvasScaler>();
    if (!scaler)
        return 1;
    // A screen of 960x1080 against 1920x1080 gives ratios 0.5 and 1; the smaller, 0.5, makes the
    // canvas 1920x2160 units in FitToScreen.
    const Vector2 ratios = Service<Screen>().Size() / scaler->ReferenceResolution();
    return std::min(ratios.x, ratios.y);
}

Camera* Canvas::EventCamera() const {
    if (mode == CanvasMode::Overlay)
        return nullptr;
    // A camera that has been destroyed counts as none: a Camera canvas then acts as an overlay,
    // and a World canvas falls back to the main camera.
    if (renderCamera.IsLive())
        return renderCamera;
    return mode == CanvasMode::World ? static_cast<Camera*>(Camera::Main()) : nullptr;
}

std::optional<Vector3> Canvas::TryScreenToWorld(Vector2 screenPoint) const {
    const Camera* camera = EventCamera();
    // An overlay's world space is the screen's pixels, so the point is its own answer; a World
    // canvas without a camera has none.
    if (!camera)
        return mode == CanvasMode::World ? std::nullopt : std::optional(Vector3(screenPoint, 0));
    return TryHitPlane(camera->ScreenPointToRay(screenPoint), GetTransform()->Position(), GetTransform()->Forward());
}

Vector2 Canvas::WorldToScreen(Vector3 worldPoint) const {
    const Camera* camera = EventCamera();
    return Vector2(camera ? camera->WorldToScreenPoint(worldPoint) : worldPoint);
}

void Canvas::OnEnabled() {
    needsRepaint = true;
    Service<CanvasSystem>().Add(*this);
    FitToScreen();
}

void Canvas::OnDisabled() {
    Service<CanvasSystem>().Remove(*this);
}

void Canvas::OnParentChanged() {
    if (IsActiveAndEnabled())
        FitToScreen();
}

void Canvas::FitToScreen() {
    RectTransform& rect = GetRectTransform();
    // The flag is cleared in either case, but a canvas switched to World keeps the pose it had.
    if (mode == CanvasMode::World || !IsRoot()) {
        // Moved into another canvas, it gives up the pose that the screen gave it.
        if (std::exchange(isFitted, false) && mode != CanvasMode::World) {
            rect.SetLocalScale(VECTOR_ONE);
            rect.SetLocalRotation(QUATERNION_IDENTITY);
            rect.SetLocalPosition(VECTOR_ZERO);
            rect.Stretch();
        }
        return;
    }

    const Vector2 screen = Service<Screen>().Size();
    float scale = ScaleFactor();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    // Sized with the plain pixel scale, before the camera's factor is multiplied into it below.
    rect.SetSize(HORIZONTAL, screen.x / scale);
    rect.SetSize(VERTICAL, screen.y / scale);

    Vector3 center(screen / 2.0f, 0);
    Quaternion rotation = QUATERNION_IDENTITY;
    if (const Camera* camera = EventCamera()) {
        const Transform* eye = camera->GetTransform();
        rotation = eye->Rotation();
        center = eye->Position() + eye->Forward() * planeDistance;
        // The top middle of the screen, cast onto the plane, gives half the visible height in
        // world units. If that is 54 on a screen 1080 pixels high, a pixel is 54 / 540 = 0.1
        // units, and the canvas just fills the view.
        const auto top = TryHitPlane(camera->ScreenPointToRay(Vector2(screen.x / 2, screen.y)), center, eye->Forward());
        scale *= Distance(top.value_or(center), center) / (screen.y / 2);
    }
    // The wanted scale is a world scale, so the parent's is divided out: 1 under a parent of 2
    // becomes a local 0.5. A parent scaled to 0 cannot be divided by.
    const float parentScale = rect.Parent() ? rect.Parent()->WorldScale().y : 1;
    // Root canvases come through here at every layout update, so pose and scale are written only
    // when they differ.
    if (!Approximately(rect.Position(), center) || rect.Rotation() != rotation)
        rect.SetPositionAndRotation(center, rotation);
    if (const Vector3 localScale(parentScale != 0 ? scale / parentScale : scale); rect.LocalScale() != localScale)
        rect.SetLocalScale(localScale);
    isFitted = true;
}

void CanvasScaler::Describe(Fields& fields) {
    fields("referenceResolution", referenceResolution);
}

std::vector<Ref<SceneObject>> GraphicRaycaster::Raycast(Vector2 screenPoint) const {
    std::vector<Ref<SceneObject>> hits = Service<CanvasSystem>().Raycast(screenPoint);
    // The system's hits span all canvases; dropping the foreign ones keeps the topmost-first
    // order.
    std::erase_if(hits, [&](const Ref<SceneObject>& hit) { return !hit->GetTransform()->IsChildOf(GetTransform()); });
    return hits;
}

} // namespace engine
