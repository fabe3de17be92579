#pragma once

#include "engine/core/event.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_component.h"

namespace engine {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

/// Moves a content rectangle behind its own, by drag and wheel. A drag across its one direction goes to the scroll
/// view around it, if there is one.
class ScrollView : public UIComponent,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    /// The normalised position, in each frame in which it has changed.
    Event<Vector2> EventValueChanged;

    void Describe(Fields& fields) override;
    std::optional<float> MeasureContent(Axis axis) override;
    void DrawOverChildren(DrawList& list, const DrawState& state) override;
    /// Where the bar of an axis is drawn, in this rectangle's space, while the content is longer than the view and a
    /// colour is set. It runs in a gutter just outside the view's right or bottom edge, so that it lies over no row.
    std::optional<Rect> ScrollbarRect(Axis axis) const;

    const Ref<RectTransform>& Content() const { return content; }
    void SetContent(RectTransform* value) { content = value; }
    /// The content's parent.
    RectTransform& Viewport() const;
    bool IsHorizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool IsVertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }
    void SetMovement(ScrollMovement value) { movement = value; }
    void SetInertia(bool value) { inertia = value; }

    /// Units a second.
    Vector2 Velocity() const { return velocity; }
    void SetVelocity(Vector2 value) { velocity = value; }
    void StopMovement() { velocity = {0, 0}; }

    /// 0 at the left and the bottom, 1 at the right and the top, and beyond those in an overshoot. The setters settle
    /// the layout first, so they may follow right after filling the content.
    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 value);
    float HorizontalNormalizedPosition() const { return NormalizedPosition(HORIZONTAL); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(HORIZONTAL, value); }
    float VerticalNormalizedPosition() const { return NormalizedPosition(VERTICAL); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(VERTICAL, value); }
    /// Leaves an axis that does not scroll unchanged.
    void SetContentAnchoredPosition(Vector2 position);
    /// Moves the content, and the place a drag under way started from with it, so that the drag goes on from where the
    /// content now is: for lists that move their rows while dragged.
    void ShiftContent(Vector2 shift);
    /// A drag under way starts again from where the content and the pointer now are: for a list whose content was
    /// just placed anew, which the drag would otherwise take back to where it held it, overshoot and all.
    void RestartDragFromHere();
    /// Moves just far enough to show something in the content.
    void ScrollIntoView(const RectTransform& target);

    void OnInitializePotentialDrag(PointerEventData& eventData) override { StopMovement(); }
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override { isDragging = false; }
    void OnScroll(PointerEventData& eventData) override;

protected:
    void OnDisabled() override;
    void OnLateUpdate() override;

private:
    bool Scrolls(Axis axis) const { return axis == HORIZONTAL ? horizontal : vertical; }
    /// In the viewport's space, and at least as large as it.
    Rect ContentBounds() const;
    /// The move that would bring the content back within its limits, were it first moved by `shift`.
    Vector2 Overshoot(Vector2 shift = {0, 0}) const;
    float NormalizedPosition(Axis axis) const;
    void SetNormalizedPosition(Axis axis, float value);
    bool TryHandOutwards(PointerEventData& eventData);
    void Coast(float deltaTime);

    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movement = ScrollMovement::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    /// The share of the speed that is left after a second.
    float decelerationRate = 0.135f;
    /// Units to a notch of the wheel.
    float scrollSensitivity = 120;
    Color scrollbar = Color::CLEAR;

    Vector2 velocity{0, 0};
    bool isDragging = false;
    Vector2 dragStartPointer{0, 0};
    Vector2 dragStartContent{0, 0};
    /// The pointer's travel that has not yet gone into the velocity.
    Vector2 dragTravel{0, 0};
    Vector2 lastPointer{0, 0};
    std::optional<Vector2> reportedPosition;
};

} // namespace engine
