/*
 * Turns pointer positions and calls from code into a value held between two bounds, and shows it
 * as a track, a fill and a knob. A press or a drag becomes a share of the track, the share becomes
 * a value, and Set() stores it, moves the anchored parts and raises the event. Drawing reads the
 * stored value back as a share, so the picture follows the value.
 */
#include "engine/ui/slider.h"

#include "engine/render/draw_list.h"

namespace engine {

REGISTER_COMPONENT(Slider);

void Slider::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields("value", value);
    fields("min", minValue);
    fields("max", maxValue);
    fields("wholeNumbers", wholeNumbers);
    fields.Optional("fillRect", fillRect);
    fields.Optional("handleRect", handleRect);
    fields("track", trackColor);
    fields("accent", accent);
    fields("accent2", accentEnd);
    fields("trackHeight", trackHeight);
    fields("knobSize", knobSize);
}

// The clamp comes after the rounding, so the bounds have the last word, and NaN becomes the
// minimum. The redraw and MoveParts() run even for an equal value, because SetRange() may have
// changed its share: 5 is half of 0 to 10, but a quarter of 0 to 20.
void Slider::Set(float newValue, bool notify) {
    newValue = std::isnan(newValue) ? minValue : Clamp(wholeNumbers ? Round(newValue) : newValue, minValue, maxValue);
    const bool hasChanged = std::exchange(value, newValue) != newValue;
    MarkDrawChanged();
    MoveParts();
    // Raised last, so that a listener finds the value stored and the parts already moved.
    if (hasChanged && notify)
        EventValueChanged(value);
}

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    MarkDrawChanged();
    // Sends the old value through the new bounds: 8 becomes 5 when the maximum drops to 5, and
    // listeners hear of it.
    SetValue(value);
}

void Slider::SetFillColor(Color start, std::optional<Color> end) {
    accent = start;
    accentEnd = end;
    MarkDrawChanged();
}

void Slider::MoveParts() {
    const float share = NormalizedValue();
    if (fillRect)
        fillRect->SetAnchors({0, fillRect->AnchorMin().y}, {share, fillRect->AnchorMax().y});
    if (handleRect)
        handleRect->SetAnchors({share, handleRect->AnchorMin().y}, {share, handleRect->AnchorMax().y});
}

Rect Slider::Track() const {
    const Rect rect = GetRectTransform().GetRect();
    const float height = trackHeight > 0 ? trackHeight : rect.height;
    // Half a knob stays free at each end, so that the knob does not leave the rectangle: a width
    // of 200 and a knob of 20 give a track of 180.
    return {rect.x + knobSize / 2, rect.Center().y - height / 2, rect.width - knobSize, height};
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    // A press alone already brings the value to the pointer.
    OnDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    const std::optional<Vector2> point = GetRectTransform().TryScreenToLocal(eventData.position);
    if (point && IsInteractable())
        SetNormalizedValue(InverseLerp(Track().x, Track().XMax(), point->x));
}

void Slider::Draw(DrawList& list, const DrawState& state) {
    const Rect track = Track();
    const Rect filled{track.x, track.y, track.width * NormalizedValue(), track.height};
    const Vector4 radii(track.height / 2);
    if (trackColor.a > 0)
        list.AddBox(track, {.fill = trackColor, .radii = radii});
    if (!fillRect && filled.width > 0)
        list.AddBox(filled, {.fill = accent, .fillEnd = accentEnd, .gradientAngle = 90, .radii = radii});
    if (handleRect || knobSize <= 0)
        return;
    const Vector2 center(filled.XMax(), track.Center().y);
    list.AddBox(Rect::FromMinMax(center - knobSize / 2, center + knobSize / 2), {.radii = Vector4(knobSize),
                                                                                 .borderWidth = 5,
                                                                                 .border = accentEnd.value_or(accent),
                                                                                 .shadowSize = 10,
                                                                                 .shadow = Color(0, 0, 0, 0.5f)});
}

} // namespace engine
