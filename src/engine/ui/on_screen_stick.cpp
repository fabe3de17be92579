/*
 * Turns a drag of the knob into a stick vector no longer than 1, and puts the knob back and feeds
 * zero when the drag ends.
 */
#include "engine/ui/on_screen_stick.h"

#include "engine/core/service.h"
#include "engine/input/input_action.h"

namespace engine {

REGISTER_COMPONENT(OnScreenStick);

void OnScreenStick::Describe(Fields& fields) {
    fields("movementRange", movementRange);
}

// Measured in the parent, because the knob's own space moves with the drag.
std::optional<Vector2> OnScreenStick::TryGetPoint(const PointerEventData& eventData) const {
    const RectTransform* parent = GetRectTransform().ParentRect();
    return parent ? parent->TryScreenToLocal(eventData.position) : std::nullopt;
}

void OnScreenStick::OnPointerDown(PointerEventData& eventData) {
    // Must come before the rest position is read, or a second press during a drag would take the
    // displaced knob for its rest.
    Release();
    pressPoint = TryGetPoint(eventData);
    restPosition = GetRectTransform().AnchoredPosition();
}

void OnScreenStick::OnDrag(PointerEventData& eventData) {
    const std::optional<Vector2> point = TryGetPoint(eventData);
    if (!pressPoint || !point)
        return;
    const Vector2 offset = ClampMagnitude(*point - *pressPoint, movementRange);
    GetRectTransform().SetAnchoredPosition(restPosition + offset);
    Service<InputActions>().FeedStick(offset / movementRange);
}

void OnScreenStick::Release() {
    if (!std::exchange(pressPoint, std::nullopt))
        return;
    GetRectTransform().SetAnchoredPosition(restPosition);
    Service<InputActions>().FeedStick({0, 0});
}

} // namespace engine
