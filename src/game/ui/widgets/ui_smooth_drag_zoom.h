#pragma once

#include "engine/ui/pointer_events.h"
#include "game/foundation/prelude.h"

namespace engine {
class Camera;
class RectTransform;
} // namespace engine

namespace pellinor {

/// Pans a target rectangle by dragging over an area, easing it to where the pointer puts it.
///
///     drag->Setup(artContainer, RectTransform::Of(panel));   // the container's position becomes the default
///     drag->ResetPosition();
class UISmoothDrag : public Component, public IBeginDragHandler, public IDragHandler {
public:
    void Describe(Fields& fields) override;
    void Setup(RectTransform* target, RectTransform* dragArea);
    void SetReferenceCamera(Camera* camera) { referenceCamera = camera; }
    /// At once, without easing.
    void ResetPosition();
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    Vector2 TargetPosition() const { return targetPosition; }
    Vector2 DefaultPosition() const { return defaultPosition; }

protected:
    void OnUpdate() override;

private:
    std::optional<Vector2> ToAreaPoint(Vector2 screenPoint) const;

    Ref<RectTransform> target;
    Ref<RectTransform> dragArea;
    Ref<Camera> referenceCamera;
    /// How fast the target closes on where the drag puts it, per second.
    float smoothSpeed = 14;
    Vector2 defaultPosition{0, 0};
    Vector2 targetPosition{0, 0};
    std::optional<Vector2> lastPoint;
};

/// Scales a target between a minimum and a maximum by pinching or by the wheel, easing to the asked size.
class UISmoothZoom : public Component, public IScrollHandler {
public:
    void Describe(Fields& fields) override;
    /// The target's current scale becomes the default.
    void Setup(RectTransform* target);
    void SetReferenceCamera(Camera* camera) { referenceCamera = camera; }
    /// At once, without easing.
    void ResetScale();
    void ZoomBy(float amount);
    void OnScroll(PointerEventData& eventData) override;

    float TargetScale() const { return targetScale; }
    float DefaultScale() const { return defaultScale; }

protected:
    void OnUpdate() override;

private:
    void OnPinching(float distanceChange);

    Ref<RectTransform> target;
    Ref<Camera> referenceCamera;
    Ref<class UIPinchEventTrigger> pinchTrigger;
    float minScale = 1;
    float maxScale = 3;
    /// Scale gained per wheel step, and per pixel of pinch.
    float wheelSpeed = 0.1f;
    float pinchSpeed = 0.004f;
    float smoothSpeed = 14;
    float defaultScale = 1;
    float targetScale = 1;
};

} // namespace pellinor
