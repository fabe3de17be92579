#pragma once

#include "engine/ui/button.h"

namespace engine {

/// A value along a track, from left to right. It draws its own track, fill and knob; a `fillRect` or `handleRect`
/// takes the place of the one or the other, and is moved by its anchors.
class Slider : public Selectable, public IDragHandler {
public:
    Event<float> EventValueChanged;

    void Describe(Fields& fields) override;
    void OnFieldsChanged() override { MoveParts(); }
    void Draw(DrawList& list, const DrawState& state) override;

    float Value() const { return value; }
    /// Keeps the value in range, and notifies on a change.
    void SetValue(float newValue) { Set(newValue, true); }
    void SetValueWithoutNotify(float newValue) { Set(newValue, false); }
    float NormalizedValue() const { return InverseLerp(minValue, maxValue, value); }
    void SetNormalizedValue(float share) { SetValue(Lerp(minValue, maxValue, share)); }
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float max) { SetRange(minValue, max); }
    void SetRange(float min, float max);
    void SetFillColor(Color start, std::optional<Color> end = std::nullopt);
    /// The fill's colour, or the colour it starts from when it runs to another.
    Color FillColor() const { return accent; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    void Set(float newValue, bool notify);
    void MoveParts();
    /// The stretch that the knob's centre travels.
    Rect Track() const;

    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect, handleRect;
    Color trackColor = Color::CLEAR;
    Color accent = Color::WHITE;
    std::optional<Color> accentEnd;
    /// 0 for the rectangle's height.
    float trackHeight = 0;
    float knobSize = 0;
};

} // namespace engine
