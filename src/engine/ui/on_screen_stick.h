#pragma once

#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_component.h"

namespace engine {

/// A knob that follows a drag as far as `movementRange`, and feeds the stick actions. A larger touch area may forward
/// its own events to it.
class OnScreenStick : public UIComponent, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    void Describe(Fields& fields) override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override { Release(); }
    /// Returns the knob to its rest.
    void Release();

protected:
    void OnDisabled() override { Release(); }

private:
    std::optional<Vector2> TryGetPoint(const PointerEventData& eventData) const;

    float movementRange = 100;
    std::optional<Vector2> pressPoint;
    Vector2 restPosition{0, 0};
};

} // namespace engine
