#pragma once

#include "game/ui/ui_kit.h"
#include "game/ui/widgets/ui_event_triggers.h"

namespace pellinor {

/// Pans a picture inside its frame by the deltas of a drag trigger, within a box taken from a drag area. The range is
/// centred on the target's anchor point, not on where it started.
class UISmoothDrag : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(RectTransform* target, RectTransform* dragAreaRect);
    void Dispose();
    void SetReferenceCamera(Camera* camera);
    void ReturnToDefault() { SetPosition(defaultPosition); }
    void SetPosition(Vector2 position);
    void Drag(Vector3 movePosition);
    Vector2 DragArea() const { return dragArea; }

private:
    void OnDragging(const UIDragEventTriggerParams& params) { Drag(params.DeltaPosition); }

    Ref<UIDragEventTrigger> dragTrigger;
    Ref<Camera> referenceCamera;
    float dragAreaWidthOffsetPercent = 0;
    float dragAreaHeightOffsetPercent = 0;
    Ref<RectTransform> target;
    Ref<RectTransform> dragAreaRect;
    Vector2 defaultPosition{0, 0};
    Vector2 dragArea{0, 0};
};

/// Scales a picture by the distance changes of a pinch trigger, between a least and a largest scale, at once or easing
/// towards it. Every scale it sets has depth 0.
class UISmoothZoom : public Component {
public:
    /// Pinch distance per 1.0 of scale.
    static constexpr float DISTANCE_PER_SCALE = 100;

    void Describe(Fields& fields) override;
    void Init(Transform* target);
    void Dispose();
    void SetReferenceCamera(Camera* camera);
    void ReturnToDefault() { SetScale({defaultScale.x, defaultScale.y, 0}); }
    void SetScale(Vector3 scale);
    void Stop() { targetScale.reset(); }
    void Zoom(float distance);
    const std::optional<Vector3>& TargetScale() const { return targetScale; }

protected:
    void OnUpdate() override;

private:
    void OnPinch(float distance) { Zoom(distance); }
    void OnPinchEnded() { targetScale.reset(); }

    Ref<UIPinchEventTrigger> pinchTrigger;
    Ref<Camera> referenceCamera;
    bool smoothZoom = false;
    float zoomSpeed = 1;
    float minZoom = 1;
    float maxZoom = 2;
    Ref<Transform> target;
    std::optional<Vector3> targetScale;
    Vector2 defaultScale{1, 1};
};

} // namespace pellinor
