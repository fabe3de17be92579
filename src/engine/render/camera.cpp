/*
 * Turns a camera's settings and its transform into projection matrices, frustum planes, picking
 * rays and pictures, and chooses which camera is shown. Cameras enter the list in `RenderWorld`
 * when enabled and leave it when disabled, and the choice of the main and the shown camera walks
 * that list. The projection and the viewport conversions both take their size from `ViewHeightAt`,
 * so a change to the framing there reaches drawing and picking alike. Screen points go through
 * viewport points, and rays through screen points.
 */
#include "engine/render/camera.h"

#include "engine/animation/animation_system.h"
#include "engine/core/service.h"
#include "engine/render/private/view_builder.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/scene/element.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

void BuildCamera(ElementBuilder& element) {
    element.Add<Camera>();
    SceneObject* object = element.GetSceneObject();
    if (element.Take<bool>("main").value_or(false))
        object->SetTag(Camera::MAIN_TAG);
    // The target is measured from the local position, so it lies in the parent's space. The
    // position is read when the deferred step runs, not here.
    if (const auto target = element.Take<Vector3>("lookAt")) {
        element.Later([transform = object->GetTransform(), target = *target] {
            transform->SetLocalRotation(LookRotation(target - transform->LocalPosition()));
        });
    }
}

} // namespace

REGISTER_COMPONENT(Camera);
REGISTER_ELEMENT(camera, Transform, BuildCamera);

// In clip space a visible point keeps -w <= x, y, z <= w, so each plane is the matrix's last row
// plus or minus one of the first three: i = 0 gives w + x >= 0, i = 5 gives w - z >= 0. glm stores
// columns, hence the transpose.
Frustum Frustum::FromMatrix(const Matrix4& worldToClip) {
    const Matrix4 rows = glm::transpose(worldToClip);
    Frustum frustum;
    for (int i = 0; i < 6; i++) {
        const Vector4 plane = i % 2 ? rows[3] - rows[i / 2] : rows[3] + rows[i / 2];
        // With a normal of length one a plane's value is a distance in world units, which the
        // sphere test needs to compare it with a radius.
        frustum.planes[i] = plane / Magnitude(Vector3(plane));
    }
    return frustum;
}

// The extents weighed by the normal's absolute parts are the box's reach towards the plane. With
// the plane x >= 0, a centre at x = -2 and an extent of 3, -2 >= -3 holds and the box counts as
// seen. A box beyond a corner may pass too, as each plane is tried alone.
bool Frustum::Intersects(const Bounds& bounds) const {
    return std::ranges::all_of(planes, [&](const Vector4& plane) {
        return Dot(Vector3(plane), bounds.center) + plane.w >= -Dot(glm::abs(Vector3(plane)), bounds.extents);
    });
}

bool Frustum::Intersects(Vector3 center, float radius) const {
    return std::ranges::all_of(planes,
                               [&](const Vector4& plane) { return glm::dot(plane, Vector4(center, 1)) >= -radius; });
}

Ref<Camera> Camera::Main() {
    const RenderWorld& world = Service<RenderWorld>();
    for (Camera* camera : world.cameras) {
        // An overlay camera with the tag counts as well, and the first in the list wins.
        if (camera->GetSceneObject()->Tag() == MAIN_TAG)
            return camera;
    }
    return Shown();
}

Ref<Camera> Camera::Shown() {
    Camera* shown = nullptr;
    for (Camera* camera : Service<RenderWorld>().cameras) {
        // Equal depths pass the comparison, so the later in the list replaces the earlier.
        if (!camera->isOverlay && (!shown || camera->depth >= shown->depth))
            shown = camera;
    }
    return shown;
}

void Camera::Describe(Fields& fields) {
    fields("depth", depth);
    fields("overlay", isOverlay);
    fields("mask", cullingMask);
    fields("background", background);
    fields("fov", fieldOfView);
    fields("physical", usePhysicalProperties);
    fields("focalLength", focalLength);
    fields("sensorSize", sensorSize);
    fields("minimumAspect", minimumAspect);
    fields("orthographic", isOrthographic);
    fields("orthographicSize", orthographicSize);
    fields("near", nearClip);
    fields("far", farClip);
}

void Camera::OnEnabled() {
    // Appending keeps the list in the order of enabling, on which `Shown` relies to settle equal
    // depths.
    Service<RenderWorld>().cameras.push_back(this);
}

void Camera::OnDisabled() {
    std::erase(Service<RenderWorld>().cameras, this);
}

void Camera::SetClipRange(float near, float far) {
    nearClip = near;
    farClip = far;
}

float Camera::Aspect() const {
    return Service<Screen>().Aspect();
}

float Camera::FieldOfView() const {
    // A lens of no length has no angle of its own; the value set stands in for it.
    if (!usePhysicalProperties || focalLength <= 0 || sensorSize.y <= 0)
        return fieldOfView;
    // Half the sensor's height over the focal length is the tangent of half the angle: 24 over a
    // 50 mm lens gives atan(0.24), about 13.5 degrees, doubled to 27.
    return 2 * std::atan(sensorSize.y / (2 * focalLength)) / DEG_TO_RAD;
}

float Camera::ViewHeightAt(float distance, float aspect) const {
    const float half = isOrthographic ? orthographicSize : std::tan(FieldOfView() * DEG_TO_RAD / 2) * distance;
    // With a minimum aspect of 1.5 on a square screen the height grows 1.5 times, which keeps the
    // width; a minimum of 0 changes nothing.
    return 2 * half * std::max(minimumAspect / aspect, 1.0f);
}

Matrix4 Camera::WorldToClip(float aspect) const {
    const Vector2 half = Vector2(aspect, 1) * ViewHeightAt(nearClip, aspect) / 2.0f;
    const Matrix4 projection = isOrthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip)
                                              : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip);
    const Transform* transform = GetTransform();
    // Only the rotation and position are undone, so a scale on the transform does not alter the
    // view.
    return projection * glm::translate(glm::mat4_cast(Inverse(transform->Rotation())), -transform->Position());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 local = GetTransform()->InverseTransformDirection(world - GetTransform()->Position());
    const float height = ViewHeightAt(local.z);
    // A perspective view has no height at the camera's own plane, so the centre stands in for a
    // division by zero.
    if (height == 0)
        return {0.5f, 0.5f, local.z};
    return {local.x / (height * Aspect()) + 0.5f, local.y / height + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // Undoes `WorldToViewportPoint`: behind a perspective camera the height is negative in both,
    // and the signs cancel on the way back.
    const Vector2 across = (Vector2(viewport) - 0.5f) * Vector2(Aspect(), 1) * ViewHeightAt(viewport.z);
    return GetTransform()->Position() + GetTransform()->TransformDirection({across, viewport.z});
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return WorldToViewportPoint(world) * Vector3(Service<Screen>().Size(), 1);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(screen / Vector3(Service<Screen>().Size(), 1));
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Vector3 origin = ScreenToWorldPoint({screen, nearClip});
    // Taking the same pixel on both clip planes serves both projections; an orthographic camera's
    // rays come out parallel.
    return {origin, Normalize(ScreenToWorldPoint({screen, farClip}) - origin)};
}

TexturePtr Camera::RenderToTexture(int width, int height) const {
    Window* window = Window::Current();
    if (!window || width < 1 || height < 1)
        return std::make_shared<Texture>(width, height);
    Service<AnimationSystem>().ShowPoses();
    Frame frame{{width, height}, 1, Antialiasing::Multisample};
    View& view = frame.views.emplace_back();
    ViewBuilder::Build(view, Service<RenderWorld>(), *this, frame.size, {}, LayerMask::Everything());
    view.isBase = true;
    return window->Capture(frame);
}

} // namespace engine
