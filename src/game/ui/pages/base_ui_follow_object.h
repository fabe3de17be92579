#pragma once

#include <vector>

#include "engine/ui/ui_types.h"
#include "game/foundation/scene/pool.h"

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace pellinor {

/// A pooled element of an overlay canvas that glides after a point of the world, and hides while that is off screen or
/// while the element, standing at that point, would reach into a band of the screen's edge that other canvases cover or
/// meet one of the parts of other pages that are set as covering it.
class BaseUIFollowObject : public PoolObject<BaseUIFollowObject> {
public:
    static constexpr float SHOW_BAR_ALPHA = 1;
    static constexpr float HIDE_BAR_ALPHA = 0;

    void Describe(Fields& fields) override;
    void SetUpdatePositionStatus(bool isFollowing);
    void SetTargetTransform(Transform* transform) { targetTransform = transform; }
    /// Parts of pages drawn near the element, such as buttons: it hides while its box meets one of those that are
    /// active.
    void SetCoveringRects(std::vector<Ref<RectTransform>> rects) { coveringRects = std::move(rects); }

protected:
    void OnCreated() override;
    void OnUpdate() override { UpdatePosition(); }

    Ref<CanvasGroup> content;
    /// A share of the screen's size.
    Vector2 screenOffset{0, 0};
    /// In the target's space.
    Vector3 localOffset{0, 0, 0};
    float lerpSpeed = 1;
    /// In the units of the element's canvas, along each edge of the screen; zero leaves that edge open.
    Insets coveredInsets;
    Ref<Transform> targetTransform;

private:
    void UpdatePosition();
    /// Whether the element, standing at `point`, reaches into a covered band or meets a covering part.
    bool IsCovered(Vector2 point, Vector2 screen) const;

    bool isEnable = false;
    Vector2 pixelOffset{0, 0};
    std::vector<Ref<RectTransform>> coveringRects;
};

} // namespace pellinor
