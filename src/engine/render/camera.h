#pragma once

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/layer.h"

#include <array>

namespace engine {

/// The six planes around what a camera sees. A point p is inside one where dot(xyz, p) + w >= 0.
struct Frustum {
    static Frustum FromMatrix(const Matrix4& worldToClip);

    bool Intersects(const Bounds& bounds) const;
    bool Intersects(Vector3 center, float radius) const;

    std::array<Vector4, 6> planes;
};

/// Looks along its +z. Of the enabled base cameras the one with the greatest depth is shown, then every enabled overlay
/// camera on top of it, by rising depth.
class Camera : public Component {
public:
    static constexpr char MAIN_TAG[] = "MainCamera";

    /// The enabled camera tagged "MainCamera", or else the base camera that is shown; empty when there is neither.
    static Ref<Camera> Main();
    /// The base camera drawn under the overlays: of the enabled base cameras the one of the greatest depth, the later
    /// enabled of equals; empty when none is enabled. It costs no walk of the scene, so it may be asked every frame.
    static Ref<Camera> Shown();

    void Describe(Fields& fields) override;

    float Depth() const { return depth; }
    void SetDepth(float value) { depth = value; }
    bool IsOverlay() const { return isOverlay; }
    void SetOverlay(bool value) { isOverlay = value; }
    LayerMask CullingMask() const { return cullingMask; }
    void SetCullingMask(LayerMask value) { cullingMask = value; }
    Color BackgroundColor() const { return background; }

    /// Vertical, in degrees. A physical camera's comes from its lens and sensor instead of the value set.
    float FieldOfView() const;
    void SetFieldOfView(float value) { fieldOfView = value; }
    /// A physical camera frames the scene through a lens of a focal length over a sensor, both in millimetres.
    bool UsesPhysicalProperties() const { return usePhysicalProperties; }
    void SetUsePhysicalProperties(bool value) { usePhysicalProperties = value; }
    void SetFocalLength(float value) { focalLength = value; }
    bool IsOrthographic() const { return isOrthographic; }
    /// Half the height that is seen.
    float OrthographicSize() const { return orthographicSize; }
    float NearClip() const { return nearClip; }
    float FarClip() const { return farClip; }
    void SetClipRange(float near, float far);

    float Aspect() const;
    /// The height of what is seen at a distance in front of the camera.
    float ViewHeightAt(float distance) const { return ViewHeightAt(distance, Aspect()); }
    float ViewHeightAt(float distance, float aspect) const;
    Matrix4 WorldToClip(float aspect) const;
    Frustum FrustumPlanes() const { return Frustum::FromMatrix(WorldToClip(Aspect())); }

    /// Screen points are pixels and viewport points shares of the screen, both from the bottom left. Their z is the
    /// distance in front of the camera, negative behind it.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    /// Starts on the near plane.
    Ray ScreenPointToRay(Vector2 screen) const;

    /// Draws what this camera sees now, also while it is disabled. With no window the picture is blank.
    TexturePtr RenderToTexture(int width, int height) const;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    float depth = 0;
    bool isOverlay = false;
    LayerMask cullingMask = LayerMask::Everything();
    Color background = Color::FromHex(0x0E1428);
    float fieldOfView = 40;
    bool usePhysicalProperties = false;
    float focalLength = 50;
    Vector2 sensorSize = {36, 24};
    /// On a screen narrower than this the view grows taller, so that its width stays in the picture.
    float minimumAspect = 0;
    bool isOrthographic = false;
    float orthographicSize = 5;
    float nearClip = 0.3f, farClip = 500;
};

} // namespace engine
