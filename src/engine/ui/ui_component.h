#pragma once

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_types.h"

namespace engine {

class DrawList;

/// How an element is drawn, as handed down by the elements around it.
struct DrawState {
    Color tint = Color::WHITE;
    /// The colour of labels that have none of their own.
    Color ink = Color::FromHex(0xF2F4FA);
    float greyscale = 0;
    /// Scales the picture about the element's centre, without moving what is hit or laid out.
    float scale = 1;
};

/// A component on a rectangle, which may take part in its layout and its picture.
class UIComponent : public Component {
public:
    RectTransform& GetRectTransform() const;

    /// The size that the content would like, if it has any. The height is that at the rectangle's present width.
    virtual std::optional<float> MeasureContent(Axis axis) { return std::nullopt; }
    /// Changes how the element and everything under it is drawn.
    virtual void ModifyDraw(DrawState& state) {}
    /// Adds to the picture, in the rectangle's local space, before the children.
    virtual void Draw(DrawList& list, const DrawState& state) {}
    virtual void DrawOverChildren(DrawList& list, const DrawState& state) {}

protected:
    void MarkLayoutDirty() const { GetRectTransform().MarkLayoutDirty(); }
    /// Has the element drawn anew: every change to what it draws calls this, and so does drawing that changes with
    /// time, for as long as it does.
    void MarkDrawChanged() const;
    /// Sets a field that the layout and the picture depend on.
    template <class T>
    void SetAndRelayout(T& field, T value) {
        if (field == value)
            return;
        field = std::move(value);
        MarkLayoutDirty();
        MarkDrawChanged();
    }
};

/// Fades, disables or lets presses through a whole branch.
class CanvasGroup final : public UIComponent {
public:
    void Describe(Fields& fields) override;
    void ModifyDraw(DrawState& state) override { state.tint.a *= Clamp01(alpha); }

    float Alpha() const { return alpha; }
    void SetAlpha(float value);
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

private:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

/// Cuts off what its children show, and what of them can be hit, at its rectangle.
class RectMask : public UIComponent {};

/// Keeps its rectangle over the part of the screen that no notch or rounded corner covers.
class SafeArea : public UIComponent {
protected:
    void OnEnabled() override { Follow(); }
    void OnUpdate() override { Follow(); }

private:
    void Follow();
};

} // namespace engine
